#include "scene/ScriptDiffForm.h"

#include "exchange/LineMerge.h"
#include "scene/ScriptFind.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

const QColor RemovedColour(0xff, 0xd7, 0xd5);
const QColor AddedColour(0xd4, 0xf4, 0xd4);

std::string WithoutBreak(const std::string& line)
{
  size_t n = line.size();
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
    --n;
  return line.substr(0, n);
}

}  // namespace

std::vector<std::string> ScriptLines(const std::string& script)
{
  const std::string_view text = Scene::ShownScript(script);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::vector<TLineHunk> LineHunks(const std::vector<std::string>& stock, const std::vector<std::string>& mine)
{
  std::vector<std::string> a, b;
  for (const std::string& line : stock)
    a.push_back(WithoutBreak(line));
  for (const std::string& line : mine)
    b.push_back(WithoutBreak(line));
  const std::vector<int> pairs = Exchange::MatchLines(a, b);
  std::vector<TLineHunk> hunks;
  int i = 0, j = 0;
  const int n = int(a.size()), m = int(b.size());
  while (i < n || j < m) {
    if (i < n && pairs[size_t(i)] == j) {
      ++i;
      ++j;
      continue;
    }
    TLineHunk hunk{i, 0, j, 0};
    while (i < n && pairs[size_t(i)] < 0) {
      ++i;
      ++hunk.StockCount;
    }
    const int next = i < n ? pairs[size_t(i)] : m;
    hunk.MineCount = next - j;
    j = next;
    hunks.push_back(hunk);
  }
  return hunks;
}

std::string RevertLines(const std::string& stock, const std::string& mine, int first, int last)
{
  const std::vector<std::string> stockLines = ScriptLines(stock);
  const std::vector<std::string> mineLines = ScriptLines(mine);
  std::string out;
  int j = 0;
  for (const TLineHunk& hunk : LineHunks(stockLines, mineLines)) {
    const bool touched = hunk.MineCount > 0 ? hunk.MineFirst <= last && hunk.MineFirst + hunk.MineCount - 1 >= first
                                            : hunk.MineFirst >= first && hunk.MineFirst <= last + 1;
    if (!touched)
      continue;
    for (; j < hunk.MineFirst; ++j)
      out += mineLines[size_t(j)];
    if (!out.empty() && out.back() != '\n' && out.back() != '\r')
      out += "\r\n";  // a last line without a break gets one before lines that follow it
    for (int k = hunk.StockFirst; k < hunk.StockFirst + hunk.StockCount; ++k)
      out += stockLines[size_t(k)];
    j = hunk.MineFirst + hunk.MineCount;
  }
  for (; j < int(mineLines.size()); ++j)
    out += mineLines[size_t(j)];
  out += mine.substr(Scene::ShownScript(mine).size());  // a zero byte and what follows it
  return out;
}

TScriptDiffForm::TScriptDiffForm(QWidget* parent) : QDialog(parent)
{
  setObjectName("ScriptDiffForm");
  setWindowTitle("Differences from Stock");
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);
  Summary = new QLabel(this);
  Summary->setObjectName("DiffSummary");
  layout->addWidget(Summary);
  auto* splitter = new TSplitter(Qt::Horizontal, this);
  splitter->setObjectName("DiffSplitter");
  splitter->setAccessibleName("Stock script and this script");
  const auto view = [splitter](const char* name, const QString& spoken) {
    auto* editor = new TCodeEditor(splitter);
    editor->setObjectName(name);
    editor->setAccessibleName(spoken);
    editor->setReadOnly(true);
    splitter->addWidget(editor);
    return editor;
  };
  StockView = view("StockView", "Stock script");
  ScriptView = view("ScriptView", "This script");
  layout->addWidget(splitter, 1);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const QString& text, const char* name, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  PreviousButton = button("&Previous Change", "PreviousChangeButton", "The stretch before (Shift+F8)");
  NextButton = button("&Next Change", "NextChangeButton", "The next stretch that differs (F8)");
  buttons->addStretch(1);
  RevertLinesButton = button("Revert Selected &Lines", "RevertLinesButton",
                             "Put back the stock lines of the changes the selected lines of this script touch");
  RevertScriptButton = button("Revert &Script to Stock", "RevertScriptButton", "Put back the whole stock script");
  CloseButton = button("Close", "CloseButton", "Close");
  layout->addLayout(buttons);

  connect(PreviousButton, &QPushButton::clicked, this, [this] { GoToChange(false); });
  connect(NextButton, &QPushButton::clicked, this, [this] { GoToChange(true); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  connect(RevertScriptButton, &QPushButton::clicked, this, [this] {
    if (stock_)
      if (const std::optional<std::string> stock = stock_())
        emit RevertRequested(record_, *stock);
  });
  connect(RevertLinesButton, &QPushButton::clicked, this, [this] {
    const std::optional<std::string> stock = stock_ ? stock_() : std::nullopt;
    if (!stock)
      return;
    const QTextCursor cursor = ScriptView->textCursor();
    const int first = ScriptView->document()->findBlock(cursor.selectionStart()).blockNumber();
    const int last = ScriptView->document()->findBlock(cursor.selectionEnd()).blockNumber();
    const std::string mine = mine_();
    const std::string reverted = RevertLines(*stock, mine, first, last);
    if (reverted != mine)
      emit RevertRequested(record_, reverted);
  });
  auto* next = new QShortcut(QKeySequence(Qt::Key_F8), this);
  connect(next, &QShortcut::activated, this, [this] { GoToChange(true); });
  auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this);
  connect(previous, &QShortcut::activated, this, [this] { GoToChange(false); });
}

void TScriptDiffForm::Show(int record, const QString& name, std::function<std::optional<std::string>()> stock,
                           std::function<std::string()> mine)
{
  record_ = record;
  stock_ = std::move(stock);
  mine_ = std::move(mine);
  setWindowTitle("Differences from Stock - " + name);
  stockText_.clear();
  mineText_.clear();
  Refresh();
  show();
  raise();
  activateWindow();
  GoToChange(true);
}

void TScriptDiffForm::Refresh()
{
  const std::string mine = mine_ ? mine_() : std::string();
  const std::optional<std::string> stock = stock_ ? stock_() : std::nullopt;
  const std::string stockText = stock ? *stock : mine;
  const std::vector<std::string> stockLines = ScriptLines(stockText);
  const std::vector<std::string> mineLines = ScriptLines(mine);
  hunks_ = LineHunks(stockLines, mineLines);
  if (stockText != stockText_) {
    StockView->setPlainText(GameText(std::string(Scene::ShownScript(stockText))));
    stockText_ = stockText;
  }
  if (mine != mineText_) {
    const int position = ScriptView->textCursor().position();
    ScriptView->setPlainText(GameText(std::string(Scene::ShownScript(mine))));
    QTextCursor cursor = ScriptView->textCursor();
    cursor.setPosition(qMin(position, ScriptView->document()->characterCount() - 1));
    ScriptView->setTextCursor(cursor);
    mineText_ = mine;
  }
  QHash<int, QColor> removed, added;
  for (const TLineHunk& hunk : hunks_) {
    for (int k = 0; k < hunk.StockCount; ++k)
      removed[hunk.StockFirst + k] = RemovedColour;
    for (int k = 0; k < hunk.MineCount; ++k)
      added[hunk.MineFirst + k] = AddedColour;
  }
  StockView->SetLineMarks(removed);
  ScriptView->SetLineMarks(added);
  Summary->setText(hunks_.empty() ? QStringLiteral("The script is as the stock file has it.")
                                  : QString("%1 %2 from the stock script: the stock script on the left, this one on "
                                            "the right.")
                                        .arg(hunks_.size())
                                        .arg(hunks_.size() == 1 ? "change" : "changes"));
  RevertScriptButton->setEnabled(!hunks_.empty());
  RevertLinesButton->setEnabled(!hunks_.empty());
  PreviousButton->setEnabled(!hunks_.empty());
  NextButton->setEnabled(!hunks_.empty());
}

bool TScriptDiffForm::GoToChange(bool forward)
{
  if (hunks_.empty())
    return false;
  const int line = ScriptView->textCursor().blockNumber();
  const TLineHunk* target = nullptr;
  if (forward) {
    for (const TLineHunk& hunk : hunks_)
      if (hunk.MineFirst > line ||
          (!target && line == 0 && hunk.MineFirst == 0 && ScriptView->textCursor().position() == 0 &&
           !ScriptView->textCursor().hasSelection())) {
        target = &hunk;
        break;
      }
  } else {
    for (auto it = hunks_.rbegin(); it != hunks_.rend(); ++it)
      if (it->MineFirst < line) {
        target = &*it;
        break;
      }
  }
  if (!target)
    return false;
  const QTextBlock first =
      ScriptView->document()->findBlockByNumber(qMin(target->MineFirst, ScriptView->blockCount() - 1));
  const QTextBlock last = ScriptView->document()->findBlockByNumber(
      qMin(target->MineFirst + qMax(target->MineCount, 1) - 1, ScriptView->blockCount() - 1));
  QTextCursor cursor(first);
  cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
  ScriptView->setTextCursor(cursor);
  ScriptView->centerCursor();
  StockView->GoToLine(target->StockFirst + 1);
  return true;
}

/*
 * Shows a record's script beside its stock version, marks the stretches that differ, and turns the
 * user's revert choices into RevertRequested signals instead of changing the script itself. Show
 * stores the record number and two callbacks: one gives the stock bytes or none, the other gives
 * the current bytes. Refresh calls both each time, so the form always reads the script afresh.
 * RevertLines rebuilds the current script with the chosen hunks swapped for stock lines. It works
 * on lines split from the shown text, then puts back the bytes from the first zero byte on.
 */
#include "scene/ScriptDiffForm.h"

#include "exchange/LineMerge.h"
#include "scene/ScriptFind.h"
#include "ui/GameText.h"
#include "ui/SideBySide.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

std::vector<std::string> ScriptLines(const std::string& script)
{
  // Only the shown text is split, so bytes after a zero byte never enter the line diff.
  return Exchange::BreakLines(Scene::ShownScript(script));
}

std::string RevertLines(const std::string& stock, const std::string& mine, int first, int last)
{
  const std::vector<std::string> stockLines = ScriptLines(stock);
  const std::vector<std::string> mineLines = ScriptLines(mine);
  std::string out;
  // j is the next line of mine not yet copied. Untouched hunks leave j where it is, so their lines
  // of mine are copied by the catch-up loops.
  int j = 0;
  for (const Exchange::TLineHunk& hunk : Exchange::LineHunks(stockLines, mineLines)) {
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
    // The hunk's own lines of mine are skipped, so the stock lines just added stand in their
    // place.
    j = hunk.MineFirst + hunk.MineCount;
  }
  for (; j < int(mineLines.size()); ++j)
    out += mineLines[size_t(j)];
  // ShownScript's length is the offset of the first zero byte, or the whole size, so this suffix
  // is empty when there is no zero byte.
  out += mine.substr(Scene::ShownScript(mine).size());  // a zero byte and what follows it
  return out;
}

TScriptDiffForm::TScriptDiffForm(QWidget* parent) : QDialog(parent)
{
  setObjectName("ScriptDiffForm");
  setWindowTitle(tr("Differences from Stock"));
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);
  Summary = new QLabel(this);
  Summary->setObjectName("DiffSummary");
  layout->addWidget(Summary);
  Scripts = new TSideBySide(tr("Stock script and this script"), tr("Stock script"), tr("This script"), this);
  StockView = Scripts->LeftView;
  ScriptView = Scripts->RightView;
  layout->addWidget(Scripts, 1);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const QString& text, const char* name, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    // No button becomes the default when it takes focus, so Enter does not press whichever button
    // was focused last.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  PreviousButton = button(tr("&Previous Change"), "PreviousChangeButton", tr("The stretch before (Shift+F8)"));
  NextButton = button(tr("&Next Change"), "NextChangeButton", tr("The next stretch that differs (F8)"));
  buttons->addStretch(1);
  RevertLinesButton = button(tr("Revert Selected &Lines"), "RevertLinesButton",
                             tr("Put back the stock lines of the changes the selected lines of this script touch"));
  RevertScriptButton =
      button(tr("Revert &Script to Stock"), "RevertScriptButton", tr("Put back the whole stock script"));
  CloseButton = button(tr("Close"), "CloseButton", tr("Close"));
  layout->addLayout(buttons);

  connect(PreviousButton, &QPushButton::clicked, this, [this] { GoToChange(false); });
  connect(NextButton, &QPushButton::clicked, this, [this] { GoToChange(true); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  connect(RevertScriptButton, &QPushButton::clicked, this, [this] {
    // An unset callback or a stock result of none requests nothing.
    if (stock_)
      if (const std::optional<std::string> stock = stock_())
        emit RevertRequested(record_, *stock);
  });
  connect(RevertLinesButton, &QPushButton::clicked, this, [this] {
    const std::optional<std::string> stock = stock_ ? stock_() : std::nullopt;
    if (!stock)
      return;
    const QTextCursor cursor = ScriptView->textCursor();
    // Block numbers count from 0, as RevertLines' indices do. With no selection, start and end
    // fall in the same block, so first == last names the cursor's line.
    const int first = ScriptView->document()->findBlock(cursor.selectionStart()).blockNumber();
    const int last = ScriptView->document()->findBlock(cursor.selectionEnd()).blockNumber();
    const std::string mine = mine_();
    const std::string reverted = RevertLines(*stock, mine, first, last);
    // If the selection touches no hunk, the result equals mine and nothing is emitted.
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
  setWindowTitle(tr("Differences from Stock - %1").arg(name));
  Scripts->Clear();
  Refresh();
  show();
  raise();
  activateWindow();
  // Clear drops the previous record's views before Refresh fills them; GoToChange then moves to
  // the first differing stretch, if there is one.
  GoToChange(true);
}

const std::vector<Exchange::TLineHunk>& TScriptDiffForm::Hunks() const { return Scripts->Hunks(); }

void TScriptDiffForm::Refresh()
{
  const std::string mine = mine_ ? mine_() : std::string();
  const std::optional<std::string> stock = stock_ ? stock_() : std::nullopt;
  // With no stock script, the script is compared with itself, which gives no hunks and the "as the
  // stock file has it" summary.
  const std::string stockText = stock ? *stock : mine;
  Scripts->SetTexts(GameText(std::string(Scene::ShownScript(stockText))),
                    GameText(std::string(Scene::ShownScript(mine))));
  const size_t changes = Hunks().size();
  const int n = int(changes);
  Summary->setText(changes == 0 ? tr("The script is as the stock file has it.")
                   : changes == 1
                       ? tr("%n change from the stock script: the stock script on the left, this one on the "
                            "right.",
                            nullptr, n)
                       : tr("%n changes from the stock script: the stock script on the left, this one on the "
                            "right.",
                            nullptr, n));
  // With no changes, all four change and revert buttons are disabled.
  RevertScriptButton->setEnabled(changes > 0);
  RevertLinesButton->setEnabled(changes > 0);
  PreviousButton->setEnabled(changes > 0);
  NextButton->setEnabled(changes > 0);
}

bool TScriptDiffForm::GoToChange(bool forward) { return Scripts->GoToChange(forward); }

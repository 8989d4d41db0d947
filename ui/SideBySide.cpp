/*
 * Shows two texts in read-only code editors inside a splitter and marks the lines where they
 * differ. SetTexts works out the line hunks between the texts and refills each editor only when
 * its text changed. It then colours the left editor's lines from each hunk's Stock side and the
 * right editor's lines from its Mine side. GoToChange walks the same stored hunks from the right
 * editor's caret, so it follows the texts of the latest SetTexts.
 */
#include "ui/SideBySide.h"

#include "ui/CodeEditor.h"
#include "ui/EditorFrame.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QTextBlock>

namespace {

// The lines as the lines' comparison takes them (CR and LF are the same bytes in UTF-8).
std::vector<std::string> Lines(const QString& text) { return Exchange::BreakLines(text.toStdString()); }

// The text as the editor holds it: every line break one, as LF.
QString Shown(QString text)
{
  // CRLF is replaced first so it becomes one LF, not two: "a\r\nb\rc" turns into "a\nb\nc".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TSideBySide::TSideBySide(const QString& name, const QString& leftName, const QString& rightName, QWidget* parent)
    : QWidget(parent)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Splitter = new TSplitter(Qt::Horizontal, this);
  Splitter->setObjectName("SideBySideSplitter");
  Splitter->setAccessibleName(name);
  Splitter->setChildrenCollapsible(false);
  const auto view = [this](const char* objectName, const QString& spoken) {
    auto* editor = new TCodeEditor(Splitter);
    editor->setObjectName(objectName);
    editor->setAccessibleName(spoken);
    editor->setReadOnly(true);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Splitter->addWidget(editor);
    return editor;
  };
  LeftView = view("LeftView", leftName);
  RightView = view("RightView", rightName);
  layout->addWidget(Splitter);
}

void TSideBySide::SetTexts(const QString& left, const QString& right)
{
  hunks_ = Exchange::LineHunks(Lines(left), Lines(right));
  const auto show = [](TCodeEditor* view, const QString& text, QString& shown) {
    // A text equal to the one last shown stays as it is, caret and scroll too; an empty document
    // is always refilled.
    if (text == shown && !view->document()->isEmpty())
      return;
    const int position = view->textCursor().position();
    view->setPlainText(Shown(text));
    QTextCursor cursor = view->textCursor();
    // characterCount counts the closing paragraph separator, so the last caret place is one less:
    // an old caret at 50 in a new text "abc" (count 4) lands on 3.
    cursor.setPosition(qMin(position, view->document()->characterCount() - 1));
    view->setTextCursor(cursor);
    shown = text;
  };
  show(LeftView, left, left_);
  show(RightView, right, right_);
  QHash<int, TThemeColour> removed, added;
  for (const Exchange::TLineHunk& hunk : hunks_) {
    for (int k = 0; k < hunk.StockCount; ++k)
      removed[hunk.StockFirst + k] = TThemeColour::RemovedLine;
    for (int k = 0; k < hunk.MineCount; ++k)
      added[hunk.MineFirst + k] = TThemeColour::AddedLine;
  }
  LeftView->SetLineMarks(removed);
  RightView->SetLineMarks(added);
}

bool TSideBySide::GoToChange(bool forward)
{
  if (hunks_.empty())
    return false;
  const QTextCursor caret = RightView->textCursor();
  const int line = caret.blockNumber();
  const Exchange::TLineHunk* target = nullptr;
  if (forward) {
    for (const Exchange::TLineHunk& hunk : hunks_)
      if (hunk.MineFirst > line ||
          (line == 0 && hunk.MineFirst == 0 && caret.position() == 0 && !caret.hasSelection())) {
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
      RightView->document()->findBlockByNumber(qMin(target->MineFirst, RightView->blockCount() - 1));
  const QTextBlock last = RightView->document()->findBlockByNumber(
      qMin(target->MineFirst + qMax(target->MineCount, 1) - 1, RightView->blockCount() - 1));
  QTextCursor cursor(first);
  // The end of the last line before its break, so the selection covers whole lines.
  cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
  RightView->setTextCursor(cursor);
  RightView->centerCursor();
  // The hunks count lines from 0, GoToLine from 1.
  LeftView->GoToLine(target->StockFirst + 1);
  return true;
}

/*
 * Provides a plain-text code editor widget with a line-number margin, a highlighter, a
 * find-and-replace bar, key commands, conflict-marker navigation and name completion. Each
 * document the editor shows gets its own TCodeHighlighter, kept in highlighters_ so that a palette
 * change can re-highlight all of them. Keys go through CommandOf twice: once at ShortcutOverride,
 * to claim the key from window shortcuts, and once at KeyPress, to run the command. The find bar
 * and the line numbers are child overlays that PlaceOverlays positions after resizes and when the
 * bar opens. The owner plugs in behaviour through optional callables (UndoHook, IsName,
 * Completions, ExtendMenu) and through the signals it emits.
 */
#include "ui/CodeEditor.h"

#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCompleter>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Letters, digits and underscore make up a word for highlighting, word lookup and completion.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The margin with the line numbers at the editor's left.
class TLineNumberArea : public QWidget {
public:
  // The area only sizes and paints; the editor computes its width and draws the numbers.
  explicit TLineNumberArea(TCodeEditor* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return QSize(editor_->LineNumberAreaWidth(), 0); }

protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintLineNumbers(event); }

private:
  TCodeEditor* editor_;
};

// Italic is always set explicitly, so a false value clears it rather than leaving it unset.
QTextCharFormat Format(const QColor& color, bool bold = false, bool italic = false)
{
  QTextCharFormat format;
  format.setForeground(color);
  if (bold)
    format.setFontWeight(QFont::Bold);
  format.setFontItalic(italic);
  return format;
}

}  // namespace

// ---- The search

QRegularExpression TTextSearch::Expression() const
{
  // The unbalanced "(" gives an invalid expression, so callers can treat an empty search exactly
  // like a bad pattern by checking isValid.
  if (Text.isEmpty())
    return QRegularExpression(QStringLiteral("("));  // invalid: matches nothing
  // Without Regex the text is escaped, so "a.b" matches only a literal dot.
  QString pattern = Regex ? Text : QRegularExpression::escape(Text);
  // Whole word wraps the pattern in lookarounds that forbid a word character on either side. The
  // group keeps an alternation such as "a|b" inside the bounds.
  if (WholeWord)
    pattern = QStringLiteral("(?<![\\w])(?:") + pattern + QStringLiteral(")(?![\\w])");
  QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
  if (!MatchCase)
    options |= QRegularExpression::CaseInsensitiveOption;
  return QRegularExpression(pattern, options);
}

// ---- Highlighting

bool IsConflictMarker(const QString& line)
{
  // A line counts as a marker when it begins with one of the four seven-character runs; anything
  // may follow the run.
  for (const char* marker : {"<<<<<<<", "|||||||", "=======", ">>>>>>>"})
    if (line.startsWith(QLatin1String(marker)))
      return true;
  return false;
}

TCodeHighlighter::TCodeHighlighter(QTextDocument* document, const TCodeEditor* editor)
    : QSyntaxHighlighter(document), editor_(editor)
{
}

// Works on one line at a time with no state carried between blocks. Quotes and comments therefore
// end at the line's end.
void TCodeHighlighter::highlightBlock(const QString& text)
{
  // The theme's colours at the time: a theme's change highlights the text anew.
  if (editor_->MarkConflicts && IsConflictMarker(text)) {
    QTextCharFormat marker = Format(Theme::Colour(TThemeColour::ConflictMarkerText), true);
    marker.setBackground(Theme::Colour(TThemeColour::ConflictMarker));
    // A marker line is coloured as a whole and gets no other highlighting.
    setFormat(0, int(text.size()), marker);
    return;
  }
  const QTextCharFormat comment = Format(Theme::Colour(TThemeColour::Comment), false, true);
  const QTextCharFormat quoted = Format(Theme::Colour(TThemeColour::Quoted));
  const QTextCharFormat number = Format(Theme::Colour(TThemeColour::Number));
  const QTextCharFormat name = Format(Theme::Colour(TThemeColour::Name), true);
  const int n = int(text.size());
  for (int i = 0; i < n;) {
    const QChar c = text[i];
    // Quoted text is consumed before this test can see it, so a "//" inside quotes does not start
    // a comment.
    if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('/')) {
      setFormat(i, n - i, comment);
      return;
    }
    if (c == QLatin1Char('"')) {
      int end = i + 1;
      while (end < n && text[end] != QLatin1Char('"'))
        ++end;
      // An unclosed quote runs to the end of the line.
      end = end < n ? end + 1 : n;
      setFormat(i, end - i, quoted);
      i = end;
      continue;
    }
    if (IsWordChar(c)) {
      int end = i + 1;
      // Dots join a word only when it starts with a digit, so "12.5" is one word while "a.b" is
      // two.
      while (end < n && (IsWordChar(text[end]) || (text[end] == QLatin1Char('.') && c.isDigit())))
        ++end;
      const QString word = text.mid(i, end - i);
      // A word is a number only if it starts with a digit and contains nothing but digits and
      // dots. "3rd" fails that test and goes on to the name check.
      bool numeric = c.isDigit();
      for (int k = i; k < end && numeric; ++k)
        numeric = text[k].isDigit() || text[k] == QLatin1Char('.');
      if (numeric)
        setFormat(i, end - i, number);
      else if (editor_->IsName && editor_->IsName(word))
        setFormat(i, end - i, name);
      i = end;
      continue;
    }
    ++i;
  }
}

// ---- The find bar

TFindBar::TFindBar(TCodeEditor* editor) : QFrame(editor), editor_(editor)
{
  // The bar starts hidden; Open shows it, and the close button or Escape hide it again.
  setObjectName("FindBar");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* findRow = new QHBoxLayout;
  FindEdit = new QLineEdit(this);
  FindEdit->setObjectName("FindEdit");
  FindEdit->setPlaceholderText(tr("Find"));
  FindEdit->setAccessibleName(tr("Find"));
  AddClearButton(*FindEdit, tr("Clear the text to find"));
  findRow->addWidget(FindEdit, 1);
  const auto toolButton = [this](const QString& text, const char* name, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
  };
  PreviousButton = toolButton(QStringLiteral("\u2191"), "FindPreviousButton", tr("Previous match (Shift+Enter)"));
  NextButton = toolButton(QStringLiteral("\u2193"), "FindNextButton", tr("Next match (Enter)"));
  CloseButton = toolButton(QStringLiteral("\u00d7"), "FindCloseButton", tr("Close (Escape)"));
  findRow->addWidget(PreviousButton);
  findRow->addWidget(NextButton);
  findRow->addWidget(CloseButton);
  layout->addLayout(findRow);

  replaceRow_ = new QWidget(this);
  auto* replaceRow = new QHBoxLayout(replaceRow_);
  replaceRow->setContentsMargins(0, 0, 0, 0);
  ReplaceEdit = new QLineEdit(replaceRow_);
  ReplaceEdit->setObjectName("ReplaceEdit");
  ReplaceEdit->setPlaceholderText(tr("Replace with"));
  ReplaceEdit->setAccessibleName(tr("Replace with"));
  replaceRow->addWidget(ReplaceEdit, 1);
  ReplaceButton = new QPushButton(tr("&Replace"), replaceRow_);
  ReplaceButton->setObjectName("ReplaceButton");
  ReplaceAllButton = new QPushButton(tr("Replace &All"), replaceRow_);
  ReplaceAllButton->setObjectName("ReplaceAllButton");
  replaceRow->addWidget(ReplaceButton);
  replaceRow->addWidget(ReplaceAllButton);
  layout->addWidget(replaceRow_);

  auto* optionRow = new QHBoxLayout;
  MatchCaseBox = new QCheckBox(tr("Match &case"), this);
  MatchCaseBox->setObjectName("MatchCaseBox");
  WholeWordBox = new QCheckBox(tr("Whole w&ord"), this);
  WholeWordBox->setObjectName("WholeWordBox");
  RegexBox = new QCheckBox(tr("Regular e&xpression"), this);
  RegexBox->setObjectName("RegexBox");
  optionRow->addWidget(MatchCaseBox);
  optionRow->addWidget(WholeWordBox);
  optionRow->addWidget(RegexBox);
  optionRow->addStretch(1);
  layout->addLayout(optionRow);
  Status = new QLabel(this);
  Status->setObjectName("FindStatus");
  layout->addWidget(Status);

  // The filter on both fields handles Tab, Enter and Escape before the line edits see them.
  FindEdit->installEventFilter(this);
  ReplaceEdit->installEventFilter(this);
  connect(NextButton, &QToolButton::clicked, this, [this] { editor_->FindNext(false); });
  connect(PreviousButton, &QToolButton::clicked, this, [this] { editor_->FindNext(true); });
  connect(ReplaceButton, &QPushButton::clicked, this, [this] { editor_->ReplaceCurrent(); });
  connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { editor_->ReplaceAll(); });
  connect(CloseButton, &QToolButton::clicked, this, [this] {
    hide();
    editor_->setFocus(Qt::OtherFocusReason);
  });
  // Any edit of the search text clears the previous result or error message.
  connect(FindEdit, &QLineEdit::textChanged, Status, &QLabel::clear);
  hide();
}

void TFindBar::Open(bool replace, const QString& text)
{
  // The replace row is shown only for a replace; its visibility also decides where Tab goes in
  // eventFilter.
  replaceRow_->setVisible(replace);
  // An empty text keeps the previous search in the field instead of clearing it.
  if (!text.isEmpty())
    FindEdit->setText(text);
  Status->clear();
  // adjustSize runs before show, so the sizeHint read by PlaceOverlays reflects whether the
  // replace row is visible.
  adjustSize();
  show();
  raise();
  FindEdit->setFocus(Qt::ShortcutFocusReason);
  FindEdit->selectAll();
}

TTextSearch TFindBar::Search() const
{
  return {FindEdit->text(), MatchCaseBox->isChecked(), WholeWordBox->isChecked(), RegexBox->isChecked()};
}

void TFindBar::keyPressEvent(QKeyEvent* event)
{
  // A key the bar's fields leave goes no further: the editor below would type it.
  event->accept();
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::KeyPress) {
    // Tab goes between the two fields, and stays in the bar.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // From the find field, Tab goes to the replace field when that is visible, otherwise back to
      // the find field itself. From the replace field, Tab always returns to the find field.
      QLineEdit* other = watched == FindEdit && ReplaceEdit->isVisibleTo(this) ? ReplaceEdit : FindEdit;
      other->setFocus(Qt::TabFocusReason);
      other->selectAll();
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape || enter) {
      // Accepting the ShortcutOverride stops window shortcuts from taking Enter or Escape.
      // Returning false lets the matching KeyPress still arrive and be handled below.
      if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return false;
      }
      if (key->key() == Qt::Key_Escape) {
        hide();
        editor_->setFocus(Qt::OtherFocusReason);
      } else if (watched == ReplaceEdit) {
        editor_->ReplaceCurrent();
      } else {
        // Shift+Enter in the find field searches backward.
        editor_->FindNext(key->modifiers() & Qt::ShiftModifier);
      }
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

// ---- The editor

TCodeEditor::TCodeEditor(QWidget* parent) : QPlainTextEdit(parent)
{
  // A fixed-pitch font with tab stops four spaces wide and no wrapping. Line numbers and columns
  // rely on one character per cell.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 4);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  lineNumbers_ = new TLineNumberArea(this);
  lineNumbers_->setObjectName("LineNumbers");
  findBar_ = new TFindBar(this);
  // More lines can need more digits, so the margin is recomputed whenever the block count changes.
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); });
  // A non-zero dy means the text scrolled, and the number strip scrolls with it; otherwise only
  // the changed band is repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      lineNumbers_->scroll(0, dy);
    else
      lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
  });
  // The current-line highlight follows the caret, so marks are rebuilt on every caret move.
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TCodeEditor::UpdateMarks);
  highlighters_ << new TCodeHighlighter(document(), this);  // the editor's own document, for text set on it
  setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
  UpdateMarks();
}

QTextDocument* TCodeEditor::NewDocument(const QString& text, QObject* owner)
{
  auto* document = new QTextDocument(owner);
  // QPlainTextEdit accepts only documents with a plain-text layout, so a new document needs one
  // before it can be shown.
  document->setDocumentLayout(new QPlainTextDocumentLayout(document));
  document->setDefaultFont(font());
  highlighters_ << new TCodeHighlighter(document, this);
  // Setting the text after the highlighter exists makes the first layout already highlighted.
  // Clearing the modified flag afterwards makes a fresh document read as unchanged.
  document->setPlainText(text);
  document->setModified(false);
  return document;
}

void TCodeEditor::ShowDocument(QTextDocument* document)
{
  if (document == this->document())
    return;
  setDocument(document);
  // After switching documents, the tab width and the margin are set again; the margin width
  // depends on the new document's block count.
  setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 4);
  setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
  UpdateMarks();
}

int TCodeEditor::LineNumberAreaWidth() const
{
  int digits = 1;
  // Counts the decimal digits of the block count, with at least 3 columns. Example: 1234 lines
  // give 4 digits and a width of 8 plus four widths of '9'; 50 lines still give 3.
  for (int max = qMax(1, blockCount()); max >= 10; max /= 10)
    ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void TCodeEditor::PaintLineNumbers(QPaintEvent* event)
{
  QPainter painter(lineNumbers_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  QTextBlock block = firstVisibleBlock();
  // Starts from the first visible block's top in viewport coordinates and walks down one block
  // height at a time until it passes the repainted rectangle.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int current = textCursor().blockNumber();
  while (block.isValid() && top <= event->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    if (block.isVisible() && bottom >= event->rect().top()) {
      // The caret's line number uses the normal text colour; the other lines use the dimmer
      // placeholder colour.
      painter.setPen(
          palette().color(block.blockNumber() == current ? QPalette::WindowText : QPalette::PlaceholderText));
      // Numbers are 1-based, right-aligned, with a 4-pixel gap before the text.
      painter.drawText(0, top, lineNumbers_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    block = block.next();
    top = bottom;
  }
}

void TCodeEditor::resizeEvent(QResizeEvent* event)
{
  QPlainTextEdit::resizeEvent(event);
  PlaceOverlays();
}

void TCodeEditor::PlaceOverlays()
{
  const QRect r = contentsRect();
  lineNumbers_->setGeometry(QRect(r.left(), r.top(), LineNumberAreaWidth(), r.height()));
  const QSize bar = findBar_->sizeHint();
  // The bar is at least 320 pixels wide but never wider than the viewport, and sits at its
  // top-right corner. Example: a 250-pixel viewport gives a 250-pixel bar.
  const int width = qMin(qMax(bar.width(), 320), viewport()->width());
  findBar_->setGeometry(viewport()->geometry().right() - width, viewport()->geometry().top(), width, bar.height());
}

void TCodeEditor::SetLineMarks(const QHash<int, TThemeColour>& marks)
{
  lineMarks_ = marks;
  UpdateMarks();
}

void TCodeEditor::UpdateMarks()
{
  QList<QTextEdit::ExtraSelection> selections;
  for (auto it = lineMarks_.cbegin(); it != lineMarks_.cend(); ++it) {
    // Mark keys are 0-based block numbers; keys beyond the last line are skipped.
    const QTextBlock block = document()->findBlockByNumber(it.key());
    if (!block.isValid())
      continue;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(Theme::Colour(it.value()));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(block);
    selections << mark;
  }
  // A read-only editor with marks gets no current-line band, so the band never covers a mark's
  // colour.
  if (!isReadOnly() || lineMarks_.isEmpty()) {
    QTextEdit::ExtraSelection line;
    line.format.setBackground(Theme::Colour(TThemeColour::CurrentLine));
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    selections << line;
  }
  setExtraSelections(selections);
  // The number strip repaints too, because the bold-coloured current number follows the caret.
  lineNumbers_->update();
}

// ---- Commands

TCodeEditor::TCommand TCodeEditor::CommandOf(const QKeyEvent* event) const
{
  // Undo and Redo are claimed only when UndoHook is set. Without it they return None and
  // QPlainTextEdit's own undo handles the key.
  if (event->matches(QKeySequence::Undo))
    return UndoHook ? TCommand::Undo : TCommand::None;
  if (event->matches(QKeySequence::Redo) || event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
    return UndoHook ? TCommand::Redo : TCommand::None;
  const QKeyCombination key = event->keyCombination();
  if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_G))
    return TCommand::GoToLine;
  if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_F))
    return TCommand::Find;
  if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_H))
    return isReadOnly() ? TCommand::Find : TCommand::Replace;
  if (key == QKeyCombination(Qt::NoModifier, Qt::Key_F12))
    return TCommand::GoToName;
  if (key == QKeyCombination(Qt::ShiftModifier, Qt::Key_F12))
    return TCommand::Usages;
  if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Space) && !isReadOnly())
    return TCommand::Complete;
  // Escape is claimed only while the find bar is visible, so otherwise it still reaches the dialog
  // or the window.
  if (key == QKeyCombination(Qt::NoModifier, Qt::Key_Escape) && findBar_->isVisible())
    return TCommand::CloseFind;
  // The F8 keys are taken only when the editor marks conflicts.
  if (MarkConflicts && key == QKeyCombination(Qt::NoModifier, Qt::Key_F8))
    return TCommand::NextConflict;
  if (MarkConflicts && key == QKeyCombination(Qt::ShiftModifier, Qt::Key_F8))
    return TCommand::PreviousConflict;
  return TCommand::None;
}

bool TCodeEditor::event(QEvent* event)
{
  // The editor's own keys go to it before any shortcut of the window or the main window.
  if (event->type() == QEvent::ShortcutOverride && CommandOf(static_cast<QKeyEvent*>(event)) != TCommand::None) {
    event->accept();
    return true;
  }
  return QPlainTextEdit::event(event);
}

void TCodeEditor::changeEvent(QEvent* event)
{
  QPlainTextEdit::changeEvent(event);
  if (event->type() != QEvent::PaletteChange)
    return;
  // Null entries are dropped, then each remaining highlighter re-reads the theme's colours,
  // because highlightBlock looks them up only while it runs.
  highlighters_.removeAll(nullptr);
  for (TCodeHighlighter* highlighter : std::as_const(highlighters_))
    highlighter->rehighlight();
  UpdateMarks();
}

void TCodeEditor::keyPressEvent(QKeyEvent* event)
{
  // While the completion popup is open, these keys are ignored here so they stay with the
  // completer.
  if (completer_ && completer_->popup()->isVisible()) {
    switch (event->key()) {
      case Qt::Key_Enter:
      case Qt::Key_Return:
      case Qt::Key_Escape:
      case Qt::Key_Tab:
      case Qt::Key_Backtab: event->ignore(); return;  // the completer takes them
      default: break;
    }
  }
  const TCommand command = CommandOf(event);
  if (command == TCommand::None) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  RunCommand(command);
}

void TCodeEditor::RunCommand(TCommand command)
{
  switch (command) {
    case TCommand::Undo: UndoHook(false); break;
    case TCommand::Redo: UndoHook(true); break;
    case TCommand::GoToLine: AskGoToLine(); break;
    case TCommand::Find:
    case TCommand::Replace: OpenFindBar(command == TCommand::Replace); break;
    case TCommand::GoToName:
      // An empty word emits nothing.
      if (const QString word = WordUnderCaret(); !word.isEmpty())
        emit NameActivated(word);
      break;
    case TCommand::Usages:
      if (const QString word = WordUnderCaret(); !word.isEmpty())
        emit UsagesRequested(word);
      break;
    case TCommand::Complete: Complete(); break;
    case TCommand::CloseFind: findBar_->hide(); break;
    case TCommand::NextConflict:
    case TCommand::PreviousConflict: {
      const bool forward = command == TCommand::NextConflict;
      // When no further conflict exists in that direction, the owner is told through
      // ConflictsEnded.
      if (!GoToConflict(forward))
        emit ConflictsEnded(forward);
      break;
    }
    case TCommand::None: break;
  }
}

void TCodeEditor::OpenFindBar(bool replace)
{
  const QString selected = textCursor().selectedText();
  // A selection becomes the search text only if it lies within one line; Qt marks line breaks in
  // selectedText with a paragraph separator. The replace row is never offered in a read-only
  // editor.
  findBar_->Open(replace && !isReadOnly(), selected.contains(QChar::ParagraphSeparator) ? QString() : selected);
  PlaceOverlays();
}

void TCodeEditor::mouseReleaseEvent(QMouseEvent* event)
{
  QPlainTextEdit::mouseReleaseEvent(event);
  // Ctrl+left click activates the word under the mouse, not the word under the caret.
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
    const QString word = WordAt(cursorForPosition(event->position().toPoint()));
    if (!word.isEmpty())
      emit NameActivated(word);
  }
}

void TCodeEditor::contextMenuEvent(QContextMenuEvent* event)
{
  QMenu* menu = ContextMenu(event->pos());
  menu->exec(event->globalPos());
  // The menu is built afresh for each click and deleted once exec returns.
  delete menu;
}

QMenu* TCodeEditor::ContextMenu(const QPoint& pos)
{
  QMenu* menu = createStandardContextMenu(pos);
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-undo") || action->objectName() == QLatin1String("edit-redo")) {
      const bool redo = action->objectName() == QLatin1String("edit-redo");
      // The program's own texts, with Qt's keys: Qt's Czech ones give Undo and Redo the same letter.
      const QString keys = action->text().section('\t', 1);
      action->setText((redo ? tr("&Redo") : tr("&Undo")) + (keys.isEmpty() ? QString() : "\t" + keys));
      // Undo and Redo take the window's steps, as Edit > Undo does.
      if (UndoHook) {
        // Qt's own connection is removed, so only the hook runs and the editor's undo stack is not
        // touched.
        action->disconnect();
        connect(action, &QAction::triggered, this, [this, redo] { UndoHook(redo); });
      }
    }
  }
  menu->addSeparator();
  // Go to Record and Find Usages act on the word at the click position; with no word there, both
  // entries are disabled.
  const QString word = WordAt(cursorForPosition(pos));
  QAction* goTo = menu->addAction(tr("Go to Rec&ord\tF12"), this, [this, word] { emit NameActivated(word); });
  goTo->setEnabled(!word.isEmpty());
  QAction* usages = menu->addAction(tr("Find Usag&es\tShift+F12"), this, [this, word] { emit UsagesRequested(word); });
  usages->setEnabled(!word.isEmpty());
  menu->addAction(tr("&Find...\tCtrl+F"), this, [this] { RunCommand(TCommand::Find); });
  if (!isReadOnly())
    menu->addAction(tr("Rep&lace...\tCtrl+H"), this, [this] { RunCommand(TCommand::Replace); });
  menu->addAction(tr("&Go to Line...\tCtrl+G"), this, [this] { AskGoToLine(); });
  // The owner can add entries last, after the editor's own.
  if (ExtendMenu)
    ExtendMenu(menu);
  return menu;
}

// ---- Moving about

void TCodeEditor::GoToLine(int line)
{
  const QTextBlock block = document()->findBlockByNumber(qBound(1, line, blockCount()) - 1);
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
}

void TCodeEditor::AskGoToLine()
{
  QString text = QString::number(textCursor().blockNumber() + 1);
  // The field starts at the caret's line number. A cancelled prompt changes nothing.
  if (!AskText(tr("Go to Line"), tr("Line number (1 - %1):").arg(blockCount()), &text))
    return;
  bool ok = false;
  const int line = text.trimmed().toInt(&ok);
  // Non-numbers and values below 1 are ignored; values past the end are clamped by GoToLine.
  if (ok && line >= 1)
    GoToLine(line);
}

void TCodeEditor::SelectRange(int start, int end)
{
  // characterCount includes the document's final paragraph separator, so the last valid position
  // is one less.
  const int last = document()->characterCount() - 1;
  QTextCursor cursor(document());
  cursor.setPosition(qBound(0, start, last));
  // The anchor is at `start` and the caret at `end`, so start greater than end gives a backward
  // selection.
  cursor.setPosition(qBound(0, end, last), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  centerCursor();
}

QString TCodeEditor::WordAt(const QTextCursor& at) const
{
  const QTextBlock block = at.block();
  const QString text = block.text();
  // Grows left and right from the position over word characters. A position that touches no word
  // character gives an empty string.
  int start = at.positionInBlock(), end = start;
  while (start > 0 && IsWordChar(text[start - 1]))
    --start;
  while (end < text.size() && IsWordChar(text[end]))
    ++end;
  return text.mid(start, end - start);
}

QString TCodeEditor::WordUnderCaret() const { return WordAt(textCursor()); }

bool TCodeEditor::GoToConflict(bool forward)
{
  const QTextBlock here = textCursor().block();
  // The search starts one line away from the caret. The caret sits on a conflict's first line
  // after a jump, so repeating F8 or Shift+F8 moves on to the next conflict instead of finding the
  // same one.
  QTextBlock block = forward ? here.next() : here.previous();
  if (forward && !textCursor().hasSelection() && textCursor().position() == 0)
    block = here;  // from the very start, a conflict on the first line is the next one
  for (; block.isValid(); block = forward ? block.next() : block.previous()) {
    if (!block.text().startsWith(QLatin1String("<<<<<<<")))
      continue;
    QTextBlock end = block;
    // A conflict runs to the first line starting with the closing marker, or to the document's
    // last line if there is none.
    while (end.next().isValid() && !end.text().startsWith(QLatin1String(">>>>>>>")))
      end = end.next();
    // The conflict selected from its last line back to its first, where the caret stays.
    QTextCursor cursor(document());
    // The anchor goes at the end of the last line, before its line break; length includes that
    // break, hence the - 1.
    cursor.setPosition(end.position() + end.length() - 1);
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    centerCursor();
    return true;
  }
  return false;
}

// ---- Find and replace

bool TCodeEditor::FindNext(bool backward)
{
  const QRegularExpression expression = findBar_->Search().Expression();
  if (!expression.isValid()) {
    // An empty search field clears the status; only a bad pattern shows Qt's error text.
    findBar_->Status->setText(findBar_->FindEdit->text().isEmpty()
                                  ? QString()
                                  : tr("Not a regular expression: %1").arg(expression.errorString()));
    return false;
  }
  QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (findBar_->Search().MatchCase)
    flags |= QTextDocument::FindCaseSensitively;  // the document's search sets the case of the expression
  QTextCursor from = textCursor();
  if (backward)
    from.setPosition(from.selectionStart());
  QTextCursor found = document()->find(expression, from, flags);
  if (found.isNull()) {
    // With no match before the end (or start), the search wraps once from the document's other
    // end.
    QTextCursor wrap(document());
    if (backward)
      wrap.movePosition(QTextCursor::End);
    found = document()->find(expression, wrap, flags);
  }
  if (found.isNull()) {
    findBar_->Status->setText(tr("No matches"));
    return false;
  }
  findBar_->Status->clear();
  setTextCursor(found);
  centerCursor();
  return true;
}

namespace {

// The text that replaces `matched`: for a regular expression with its references (\1, \0) filled in.
QString ReplacementFor(const TTextSearch& search, const QRegularExpression& expression, const QString& matched,
                       const QString& replacement)
{
  // For a regular expression, QString::replace expands references such as \1 against the matched
  // text. Example: pattern "(\w+)=(\d+)" with "\2=\1" turns "a=1" into "1=a". Plain text is
  // inserted as typed.
  if (!search.Regex)
    return replacement;
  QString text = matched;
  return text.replace(expression, replacement);
}

}  // namespace

int TCodeEditor::ReplaceCurrent()
{
  if (isReadOnly())
    return 0;
  const TTextSearch search = findBar_->Search();
  const QRegularExpression expression = search.Expression();
  QTextCursor cursor = textCursor();
  int replaced = 0;
  // Replaces only when the selection is itself a whole match from its first character. Example:
  // searching "fo" with "foo" selected matches 2 of 3 characters, so nothing is replaced.
  if (expression.isValid() && cursor.hasSelection()) {
    const QString selected = cursor.selectedText();
    const QRegularExpressionMatch match =
        expression.match(selected, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (match.hasMatch() && match.capturedLength() == selected.size()) {
      cursor.insertText(ReplacementFor(search, expression, selected, findBar_->ReplaceEdit->text()));
      setTextCursor(cursor);
      replaced = 1;
    }
  }
  // Whether or not it replaced, the editor moves on to the next match, so repeated clicks step
  // through the text.
  FindNext(false);
  return replaced;
}

int TCodeEditor::ReplaceAll()
{
  if (isReadOnly())
    return 0;
  const TTextSearch search = findBar_->Search();
  const QRegularExpression expression = search.Expression();
  if (!expression.isValid())
    return 0;
  // Every match of the whole text, replaced from the last one back, in one step of the undo.
  QList<QPair<int, int>> matches;
  QTextCursor at(document());
  const QTextDocument::FindFlags flags =
      search.MatchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  for (;;) {
    const QTextCursor found = document()->find(expression, at, flags);
    // Collection stops at a zero-length match, which would not move `at` forward and so would be
    // found forever.
    if (found.isNull() || found.selectionEnd() == found.selectionStart())
      break;
    matches << qMakePair(found.selectionStart(), found.selectionEnd());
    at = found;
  }
  if (!matches.isEmpty()) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // Replacing from the last match back keeps the earlier collected positions valid. Example:
    // with matches at 5-8 and 20-23, a longer text put at 5 first would shift the second match.
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
      cursor.setPosition(it->first);
      cursor.setPosition(it->second, QTextCursor::KeepAnchor);
      cursor.insertText(ReplacementFor(search, expression, cursor.selectedText(), findBar_->ReplaceEdit->text()));
    }
    cursor.endEditBlock();
  }
  // The status reports the count of matches collected, or "No matches".
  findBar_->Status->setText(matches.isEmpty() ? tr("No matches") : tr("%1 replaced").arg(matches.size()));
  return int(matches.size());
}

// ---- Completion

void TCodeEditor::Complete()
{
  // The model and the completer are created once, on first use; the popup's Enter activates
  // InsertCompletion.
  if (!completer_) {
    completions_ = new QStringListModel(this);
    completer_ = new QCompleter(completions_, this);
    completer_->setWidget(this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->popup()->setObjectName("CompletionList");
    completer_->popup()->setAccessibleName(tr("Names"));
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, &TCodeEditor::InsertCompletion);
  }
  // The names are fetched again on each request; with no Completions callable the list is empty.
  completions_->setStringList(Completions ? Completions() : QStringList());
  QTextCursor cursor = textCursor();
  const QString line = cursor.block().text();
  int start = cursor.positionInBlock();
  while (start > 0 && IsWordChar(line[start - 1]))
    --start;
  // The prefix is the word characters just left of the caret and may be empty. An empty prefix
  // shows every name.
  const QString prefix = line.mid(start, cursor.positionInBlock() - start);
  completer_->setCompletionPrefix(prefix);
  // A single candidate for a typed prefix is inserted at once without showing the popup.
  if (completer_->completionCount() == 1 && !prefix.isEmpty()) {
    InsertCompletion(completer_->currentCompletion());
    return;
  }
  QRect rect = cursorRect();
  // The popup is as wide as its widest entry plus a scroll bar, and sits under the caret.
  rect.setWidth(completer_->popup()->sizeHintForColumn(0) +
                completer_->popup()->verticalScrollBar()->sizeHint().width());
  completer_->complete(rect);
}

void TCodeEditor::InsertCompletion(const QString& completion)
{
  QTextCursor cursor = textCursor();
  const QString line = cursor.block().text();
  int start = cursor.positionInBlock();
  while (start > 0 && IsWordChar(line[start - 1]))
    --start;
  // Selects from the caret back to the word's start, so inserting replaces the typed prefix.
  // Matching ignores case, so the inserted text takes the list's casing: "ve" becomes "Vehicle".
  // Text after the caret stays.
  cursor.setPosition(cursor.block().position() + start, QTextCursor::KeepAnchor);
  cursor.insertText(completion);
  setTextCursor(cursor);
}

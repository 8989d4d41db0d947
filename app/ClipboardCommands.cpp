/*
 * Drives Edit > Cut, Copy and Paste for whichever widget has the keyboard focus. The application's
 * focus changes go to WatchFocus, which keeps the widget in target_, filters its focus-out events
 * and connects its selection or text signals. Each such change, and each clipboard change, reruns
 * Update to set the three actions' enabled states. Execute acts on target_: a text control gets
 * its own cut, copy or paste, and an editor window's grid or shown table gets the cell copy and
 * paste of RecordCommands. target_ is kept while the focus sits in the menu bar, so a command
 * picked there still reaches the control.
 */
#include "app/ClipboardCommands.h"

#include "app/RecordCommands.h"
#include "ui/EditorFrame.h"
#include "ui/ErrorReport.h"
#include "views/RecordViews.h"
#include "views/table/RecordTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The focused widget as one of the text controls the commands work on.
struct TTextTarget {
  // At most one of the three pointers is set, since the three control classes do not derive from
  // one another; a subclass of any of them lands in its base's pointer.
  QLineEdit* line = nullptr;
  QPlainTextEdit* plain = nullptr;
  QTextEdit* rich = nullptr;
  bool Exists() const { return line || plain || rich; }
  bool HasSelection() const
  {
    if (line)
      return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    if (plain)
      return plain->textCursor().hasSelection();
    return rich && rich->textCursor().hasSelection();
  }
  bool ReadOnly() const
  {
    if (line)
      return line->isReadOnly();
    if (plain)
      return plain->isReadOnly();
    // With no control at all this reports read-only, so Cut and Paste stay off.
    return !rich || rich->isReadOnly();
  }
};

TTextTarget FocusedText(QWidget* w)
{
  TTextTarget t;
  t.line = qobject_cast<QLineEdit*>(w);
  t.plain = qobject_cast<QPlainTextEdit*>(w);
  t.rich = qobject_cast<QTextEdit*>(w);
  return t;
}

bool ClipboardHasText()
{
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace

TClipboardCommands::TClipboardCommands(QAction* cut, QAction* copy, QAction* paste,
                                       std::function<TEditorWin*()> activeEditor)
    : cut_(cut), copy_(copy), paste_(paste), activeEditor_(std::move(activeEditor))
{
  connect(cut_, &QAction::triggered, this, [this] { Execute(ccCut); });
  connect(copy_, &QAction::triggered, this, [this] { Execute(ccCopy); });
  connect(paste_, &QAction::triggered, this, [this] { Execute(ccPaste); });
  // Only the widget gaining the focus matters; it is null when the focus leaves the application.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { WatchFocus(now); });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { Update(); });
  // Picks up a control that already had the focus when this object was made.
  WatchFocus(QApplication::focusWidget());
}

TClipboardCommands::~TClipboardCommands()
{
  // The owner's widgets may still move the focus while they are destroyed after this.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(QApplication::clipboard(), nullptr, this, nullptr);
  // Also takes the event filter off the last control, which may outlive this object.
  StopWatching();
}

void TClipboardCommands::StopWatching()
{
  for (const auto& c : focusWatch_)
    disconnect(c);
  focusWatch_.clear();
  if (target_)
    target_->removeEventFilter(this);
  target_ = nullptr;
}

void TClipboardCommands::WatchFocus(QWidget* now)
{
  // The menu bar and its menus take the focus while the user picks a command by the keyboard.
  if (target_ && (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now))) {
    // target_ and its connections stay as they were; only the enabled states are refreshed.
    Update();
    return;
  }
  // Any widget becomes the target, a non-text one too; Update then finds neither cells nor a text
  // control and turns all three actions off.
  StopWatching();
  target_ = now;
  const TTextTarget t = FocusedText(now);
  // Only text controls get the filter, since only their focus-out to the menu bar is swallowed.
  if (t.Exists())
    target_->installEventFilter(this);
  const auto update = [this] { Update(); };
  if (TEditorWin* editor = CellsOf(now)) {
    // The values selected decide Copy and Paste.
    if (editor->Views->TableShown() && now == editor->Views->Table()->ValueView)
      focusWatch_ << connect(editor->Views->Table()->ValueView->selectionModel(),
                             &QItemSelectionModel::selectionChanged, this, update);
    else
      focusWatch_ << connect(editor->StringTree, &QTreeWidget::currentItemChanged, this, update);
  } else if (t.line) {
    focusWatch_ << connect(t.line, &QLineEdit::selectionChanged, this, update);
    focusWatch_ << connect(t.line, &QLineEdit::textChanged, this, update);
  } else if (t.plain) {
    focusWatch_ << connect(t.plain, &QPlainTextEdit::selectionChanged, this, update);
  } else if (t.rich) {
    focusWatch_ << connect(t.rich, &QTextEdit::selectionChanged, this, update);
  }
  Update();
}

bool TClipboardCommands::eventFilter(QObject* watched, QEvent* event)
{
  // A text control that loses the focus to the menu bar drops its selection, and an in-place
  // editor closes: neither happens, since the focus comes back to it from there.
  if (watched == target_ && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason)
    return true;
  return QObject::eventFilter(watched, event);
}

TEditorWin* TClipboardCommands::CellsOf(QWidget* widget) const
{
  // Without the callback or a widget, no editor window is asked for.
  TEditorWin* editor = activeEditor_ && widget ? activeEditor_() : nullptr;
  if (!editor || !editor->Views)
    return nullptr;
  if (widget == editor->StringTree)
    return editor;
  const TRecordTable* table = editor->Views->Table();
  // A table's ValueView counts only while the table is shown, even when it has the focus.
  return table && editor->Views->TableShown() && widget == table->ValueView ? editor : nullptr;
}

void TClipboardCommands::Update()
{
  if (const TEditorWin* editor = CellsOf(target_)) {
    const bool cells = RecordCommands::HasSelectedCells(*editor);
    // Cells can be copied and pasted but never cut.
    cut_->setEnabled(false);
    copy_->setEnabled(cells);
    paste_->setEnabled(cells && ClipboardHasText());
    return;
  }
  const TTextTarget t = FocusedText(target_);
  cut_->setEnabled(t.Exists() && t.HasSelection() && !t.ReadOnly());
  copy_->setEnabled(t.Exists() && t.HasSelection());
  paste_->setEnabled(t.Exists() && !t.ReadOnly() && ClipboardHasText());
}

void TClipboardCommands::Execute(TCommand command)
{
  if (TEditorWin* editor = CellsOf(target_)) {
    // A Cut on cells reaches neither branch and only refreshes the states.
    if (command == ccCopy) {
      const QString text = RecordCommands::CopyCells(*editor);
      // An empty copy leaves the clipboard as it was.
      if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    } else if (command == ccPaste) {
      const QString text = QApplication::clipboard()->text();
      Guarded([&] { RecordCommands::PasteCells(*editor, text); });
    }
    Update();
    return;
  }
  const TTextTarget t = FocusedText(target_);
  if (t.line) {
    // The nested conditional picks cut for ccCut, copy for ccCopy and paste for anything else.
    command == ccCut ? t.line->cut() : command == ccCopy ? t.line->copy() : t.line->paste();
  } else if (t.plain) {
    command == ccCut ? t.plain->cut() : command == ccCopy ? t.plain->copy() : t.plain->paste();
  } else if (t.rich) {
    command == ccCut ? t.rich->cut() : command == ccCopy ? t.rich->copy() : t.rich->paste();
  }
  // Refreshing after the command matters: after a Cut the selection is gone, so Cut and Copy turn
  // off.
  Update();
}

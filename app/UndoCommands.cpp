/*
 * Sends Edit > Undo and Redo either to the focused editable text control or to the active editor
 * window, and keeps the two actions' texts and enabled states current. FocusedText picks the
 * target again on every Update and Execute, so the choice always follows the focus of that moment.
 * WatchFocus and EditorActivated connect the target's change signals to Update. The owner calls
 * EditorActivated whenever another editor window becomes active.
 */
#include "app/UndoCommands.h"

#include "ui/CodeEditor.h"
#include "ui/EditorFrame.h"
#include "ui/ErrorReport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The focused widget as an editable text control with an undo history of its own.
struct TTextTarget {
  QLineEdit* line = nullptr;
  QTextDocument* document = nullptr;  // of a plain or a rich text edit
  QPlainTextEdit* plain = nullptr;
  QTextEdit* rich = nullptr;

  // The document is only ever set together with plain or rich, so these three pointers decide
  // whether a target exists.
  bool Exists() const { return line || plain || rich; }
  bool CanUndo() const
  {
    // A line edit answers for itself. A text edit answers through its document, and only while
    // that document keeps an undo history at all.
    return line ? line->isUndoAvailable() : document && document->isUndoAvailable() && document->isUndoRedoEnabled();
  }
  bool CanRedo() const
  {
    return line ? line->isRedoAvailable() : document && document->isRedoAvailable() && document->isUndoRedoEnabled();
  }
  void Undo() const
  {
    if (line)
      line->undo();
    else if (plain)
      plain->undo();
    else if (rich)
      rich->undo();
  }
  void Redo() const
  {
    if (line)
      line->redo();
    else if (plain)
      plain->redo();
    else if (rich)
      rich->redo();
  }
};

// A read-only control has nothing to undo: the commands then go to the editor window, as they do
// from a code editor whose steps are the window's (the scene's script editor).
TTextTarget FocusedText(QWidget* w)
{
  TTextTarget t;
  if (auto* code = qobject_cast<TCodeEditor*>(w); code && code->UndoHook)
    return t;
  if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly()) {
    t.line = line;
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !plain->isReadOnly()) {
    t.plain = plain;
    t.document = plain->document();
  } else if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !rich->isReadOnly()) {
    t.rich = rich;
    t.document = rich->document();
  }
  return t;
}

}  // namespace

TUndoCommands::TUndoCommands(QAction* undo, QAction* redo, std::function<TEditorWin*()> activeEditor)
    : undo_(undo), redo_(redo), activeEditor_(std::move(activeEditor))
{
  connect(undo_, &QAction::triggered, this, [this] { Execute(ucUndo); });
  connect(redo_, &QAction::triggered, this, [this] { Execute(ucRedo); });
  // Each focus move rewires the watched signals to the newly focused widget, which may be null.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { WatchFocus(now); });
  // Connects at once to the window that is already active when the object is made.
  EditorActivated();
}

TUndoCommands::~TUndoCommands()
{
  // The owner's widgets may still move the focus while they are destroyed after this.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(editorWatch_);
  StopWatching();
}

QString TUndoCommands::UndoText(const QString& step) { return step.isEmpty() ? tr("Undo") : tr("Undo %1").arg(step); }

QString TUndoCommands::RedoText(const QString& step) { return step.isEmpty() ? tr("Redo") : tr("Redo %1").arg(step); }

void TUndoCommands::StopWatching()
{
  for (const auto& c : focusWatch_)
    disconnect(c);
  focusWatch_.clear();
}

void TUndoCommands::WatchFocus(QWidget* now)
{
  // Drops the previous control's connections first, so that only the focused control's changes
  // update the actions.
  StopWatching();
  const TTextTarget t = FocusedText(now);
  const auto update = [this] { Update(); };
  if (t.line)
    focusWatch_ << connect(t.line, &QLineEdit::textChanged, this, update);
  if (t.document) {
    focusWatch_ << connect(t.document, &QTextDocument::undoAvailable, this, update);
    focusWatch_ << connect(t.document, &QTextDocument::redoAvailable, this, update);
  }
  Update();
}

void TUndoCommands::EditorActivated()
{
  // The window that is no longer active stops driving the actions, and with no active window
  // nothing is watched.
  disconnect(editorWatch_);
  if (TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr)
    editorWatch_ = connect(editor, &TEditorWin::UndoChanged, this, [this] { Update(); });
  Update();
}

void TUndoCommands::Update()
{
  const TTextTarget t = FocusedText(QApplication::focusWidget());
  bool canUndo = false, canRedo = false;
  QString undoName, redoName;
  // A focused text control wins even when its history is empty: both actions are then disabled,
  // and the window's steps are not offered.
  if (t.Exists()) {
    canUndo = t.CanUndo();
    canRedo = t.CanRedo();
  } else if (const TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr) {
    canUndo = editor->CanUndo();
    canRedo = editor->CanRedo();
    // Names are read only for steps that exist, so an unavailable action reads plain "Undo" or
    // "Redo".
    if (canUndo)
      undoName = editor->UndoName();
    if (canRedo)
      redoName = editor->RedoName();
  }
  undo_->setText(UndoText(undoName));
  undo_->setEnabled(canUndo);
  redo_->setText(RedoText(redoName));
  redo_->setEnabled(canRedo);
}

void TUndoCommands::Execute(TCommand command)
{
  const TTextTarget t = FocusedText(QApplication::focusWidget());
  if (t.Exists()) {
    command == ucUndo ? t.Undo() : t.Redo();
  } else if (TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr) {
    Guarded([&] { command == ucUndo ? editor->Undo() : editor->Redo(); });
  }
  // Refreshes the actions straight after the command, whether or not a watched signal follows it.
  Update();
}

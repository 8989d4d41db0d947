#pragma once
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TEditorWin;

// Edit > Undo and Edit > Redo. An editable text control with the keyboard focus (a grid's
// in-place editor) undoes and redoes its own typing, as the other Edit commands act on it;
// otherwise, and in the scene's script editor, whose typing steps are the window's, the commands
// take the active editor window's own steps.
// The actions name the step they would take ("Undo Weight", "Redo Weight"), and read plain
// "Undo" and "Redo" for a step without a name and when there is nothing to take, then disabled.
class TUndoCommands : public QObject {
  Q_OBJECT
public:
  enum TCommand { ucUndo, ucRedo };

  // The actions stay owned by the caller and must outlive this object. `activeEditor` gives
  // the active editor window, or null.
  TUndoCommands(QAction* undo, QAction* redo, std::function<TEditorWin*()> activeEditor);
  ~TUndoCommands() override;

  // Sets the actions' texts and states from the focused control or the active editor window.
  void Update();
  // Follows the steps of the editor window that is active now, and updates the actions.
  void EditorActivated();
  // Carries out `command` on the focused text control, or else on the active editor window.
  void Execute(TCommand command);

  // The actions' texts for a step's name.
  static QString UndoText(const QString& step);
  static QString RedoText(const QString& step);

private:
  void WatchFocus(QWidget* now);
  void StopWatching();

  QAction* undo_;
  QAction* redo_;
  std::function<TEditorWin*()> activeEditor_;
  QList<QMetaObject::Connection> focusWatch_;  // the focused control's changes
  QMetaObject::Connection editorWatch_;        // the active editor window's steps
};

#pragma once
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;
class TEditorWin;

// Edit > Cut, Copy and Paste on the text control that has the keyboard focus (a line edit,
// a plain or a rich text edit). Keeps the three actions' enabled states current as the
// focus, the focused control's selection and text, and the clipboard change: Cut needs a
// visible selection in an editable control, Copy a visible selection, Paste an editable
// control and text on the clipboard. Triggering an action carries it out on that control.
// Alt takes the focus to the menu bar; the commands chosen there act on the control left
// behind, which keeps its selection meanwhile, as in a native program.
class TClipboardCommands : public QObject {
  Q_OBJECT
public:
  enum TCommand { ccCut, ccCopy, ccPaste };

  // The actions stay owned by the caller and must outlive this object. With `activeEditor`, which
  // gives the active editor window (or null), Copy and Paste also work on the values selected in
  // its table or grid while one of those has the focus (app/RecordCommands.h); Cut stays off there.
  TClipboardCommands(QAction* cut, QAction* copy, QAction* paste,
                     std::function<TEditorWin*()> activeEditor = std::function<TEditorWin*()>());
  ~TClipboardCommands() override;

  // Sets the actions' states from the focused control and the clipboard.
  void Update();
  // Carries out `command` on the focused control (nothing when no text control has the focus).
  void Execute(TCommand command);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void WatchFocus(QWidget* now);
  // The active editor window when `widget` is its grid or the values of its table, else null.
  TEditorWin* CellsOf(QWidget* widget) const;
  void StopWatching();

  QAction* cut_;
  QAction* copy_;
  QAction* paste_;
  QList<QMetaObject::Connection> focusWatch_;  // the focused control's changes
  QPointer<QWidget> target_;                   // the focused control, kept while the menu bar has the focus
  std::function<TEditorWin*()> activeEditor_;
};

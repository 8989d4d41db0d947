#pragma once
#include "app/Myversioninfo.h"
#include "app/Preferences.h"
#include "app/RecentFiles.h"
#include "binfile/Binaryfile.h"
#include "ui/EditorHost.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QShortcut;
class QStatusBar;
class QToolBar;
class QToolButton;
class TClipboardCommands;
class TRecordActions;
class TUndoCommands;
class TEditorWin;
struct TKindWindow;

namespace Ui {
class MainForm;
}

// The program's main window: an MDI area holding one editor window per opened file, the
// menus, tool bar and status bar, telling a file's kind from its first bytes, routing Save
// to the active editor, and keeping the window geometry and the recent files between runs.
// It keeps no list of its editors: it walks the MDI children, and asks a child for its kind's
// row of the registry; where it reads a window's kind by the caption's first letter (finding the
// window that shows a path, Save, enabling Save), a child whose caption does not begin as its
// kind's does is of no kind. The kinds and their windows come from the registry of kinds
// (kinds/FileKinds.h, kinds/KindWindows.h).
class TMainForm : public QMainWindow, public TEditorHost {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The kind of the file at `path` by its content: the number the row of the kind the registry
  // tells by its first bytes carries (kinds/FileKinds.h, TFileKind::Number); -1 for a file of no
  // kind, for one shorter than four bytes and for one that cannot be opened.
  int DetectFileKind(const QString& path);
  // Brings every editor window showing exactly `path` to the front; whether there was one.
  bool ActivateIfOpen(const QString& path);
  // Opens `path` in a new editor window of its kind (DetectFileKind, then the creation of the
  // kind whose row carries that number), or says "Unknown File Type" followed by the path and why
  // it is of no kind.
  void OpenFile(const QString& path) override;
  // Opens `path` in a new editor window of the kind: made, captioned with the kind's prefix and
  // the path, and loaded (LoadFile). The scene's, the weapons' and the vehicles' creation;
  // OpenFile takes the kind's.
  void CreateSceneEditor(const QString& path);
  void CreateWeaponsEditor(const QString& path);
  void CreateVehiclesEditor(const QString& path);

  // Handlers of the commands.
  void FileOpenExecute();
  void MRUClick(const QString& path);
  void FileSaveActionExecute();
  // File > Merge Mods...: the merge window (app/MergeForm.h), one at a time.
  void FileMergeActionExecute();
  void HelpAboutActionExecute();

  // Window > Cascade.
  void Cascade();

  // Restores a child if it is minimised, puts it on top and makes it the active window.
  void BringToFront(QMdiSubWindow* child);
  // The editor window of the current MDI child, or null.
  TEditorWin* ActiveEditor() const override;
  // The editor windows in the MDI area, in the area's child order.
  QList<TEditorWin*> EditorWindows() const override;

  TBinaryFile ProbeFile;
  TMyVersionInfo VersionInfo;
  QString VersionText;
  int WindowLeft = 0;
  int WindowTop = 0;
  int WindowWidth = 0;
  int WindowHeight = 0;
  TRecentFiles MRU;
  TPreferences Preferences;  // read at start; Edit > Preferences... changes them

  QMdiArea* MdiArea;
  QMenuBar* MainMenu;
  QToolBar* ToolBar;
  QToolButton* OpenButton;
  QStatusBar* StatusBar;
  // At the right of the status bar: whether the active editor window has unsaved changes.
  QLabel* ModifiedLabel;
  // At the top of the first start, until the user closes it: Close and Exit discard unsaved changes
  // unless the preferences say to ask, with a button that opens them. Null once closed for good.
  QWidget* NoticeBar = nullptr;
  QMenu* MenuFile;
  QMenu* MenuEdit;
  QMenu* MenuWindow;
  QMenu* MenuHelp;
  QMenu* MenuItemRecent;
  QMenu* MenuItemOnTheWeb;
  QAction* FileOpen1;
  QAction* FileSaveAction;
  QAction* FileRevertAction;  // Revert to Backup...
  QAction* FileClose1;
  QAction* FileExit1;
  QAction* EditUndoAction;
  QAction* EditRedoAction;
  QAction* FileExportAction;
  QAction* FileImportAction;
  QAction* FileExportChangesAction;
  QAction* FileApplyPatchAction;
  QAction* FileCompareAction;
  QAction* FileMergeAction;  // Merge Mods...
  QAction* EditCut1;
  QAction* EditCopy1;
  QAction* EditPaste1;
  QAction* WindowCascade1;
  QAction* WindowTileHorizontal1;
  QAction* WindowTileVertical1;
  QAction* WindowArrangeAll1;
  QAction* WindowMinimizeAll1;
  QAction* HelpAboutAction;
  QAction* VisitWebSiteAction;
  QAction* VisitForumsAction;
  QAction* EditPreferencesAction;  // Preferences...

  // The About page; "$VERSION_NUMBER$" stands for the version text.
  static const char* const AboutHtml;

protected:
  // Runs the open dialog; the chosen path, or an empty text when cancelled.
  virtual QString ChooseOpenPath();
  void closeEvent(QCloseEvent* event) override;
  // Asks about unsaved changes before an editor window closes, when the preference says so.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Why the file at `path` is of no kind: it cannot be opened, is empty or too short, or begins
  // with bytes of no kind (shown in hexadecimal).
  QString UnknownKindReason(const QString& path);
  // The other commands.
  void FileRevertActionExecute();
  void FileMenuClick();
  // The bulk commands, routed to the active editor window (app/ExchangeCommands.h).
  void FileExportActionExecute();
  void FileImportActionExecute();
  void FileExportChangesActionExecute();
  void FileApplyPatchActionExecute();
  void FileCompareActionExecute();
  void FileExit1Execute();
  void FileClose1Execute();
  void VisitWebSiteActionExecute();
  void VisitForumsActionExecute();
  // Edit > Preferences...: shows the choices; OK keeps them in the settings store at once.
  void EditPreferencesActionExecute();
  // The other Window commands.
  void TileHorizontally();
  void TileVertically();
  void ArrangeIcons();
  void MinimizeAll();
  // Brings a child to the front with the keyboard on its records: a window opened, opened
  // again or chosen from the Window menu.
  void ActivateEditor(QMdiSubWindow* child);
  // The size of the main window at its first start, the store holding no place yet.
  QSize DefaultWindowSize() const;
  // The size, frame included, at which an editor window opens: as large as its design, its record
  // names and its grid's labels need, and at least three quarters of the area each way, within the
  // area.
  QSize OpeningSize(const TEditorWin& editor, const QMdiSubWindow& child) const;
  void FormCreate();
  // Shows NoticeBar above the editor windows.
  void ShowNotice();
  // Closes NoticeBar for good: the settings store keeps that it was closed.
  void CloseNotice();
  void FormClose();
  void SetupActions();
  void UpdateRecentMenu();
  void UpdateWindowActions();
  // Enables the bulk commands while an editor window is active.
  void UpdateExchangeActions();
  // Lists the MDI children at the end of the Window menu, the active one checked.
  void UpdateWindowList();
  QList<QMdiSubWindow*> TileableWindows() const;
  void Tile(Qt::Orientation direction);
  // Opens `path` in a new editor window of `kind`, captioned with its prefix: the kind's creation.
  void CreateEditor(const TKindWindow& kind, const QString& path);
  // Puts a new editor window a title bar's height lower and further right than the one opened
  // before it, or at the top left when there is none or the window would not fit in the area. A
  // window as large as the area is made smaller by the offset, down to half the area.
  void PlaceNewWindow(QMdiSubWindow* child);
  // Shows whether the active editor window has unsaved changes, and with the preference on,
  // enables Save by it.
  void UpdateModifiedState();
  // Ctrl+S while Save is disabled: says why when the active window has unsaved changes.
  void SaveShortcutRefused();
  // Asks whether to save the unsaved changes of `editor` (Save, Discard, Cancel) and saves them
  // on Save; whether the window may close (Discard, or a save that left nothing unsaved).
  bool AskToSave(TEditorWin* editor);

  Ui::MainForm* ui_;
  QList<QAction*> recentActions_;
  QAction* windowListSeparator_ = nullptr;
  QList<QAction*> windowListActions_;
  QPointer<QMdiSubWindow> lastPlaced_;    // the editor window opened last
  QPoint lastPlace_;                      // where it was placed
  QShortcut* saveOffShortcut_ = nullptr;  // Ctrl+S while Save is disabled
  bool exiting_ = false;                  // the main window is closing: its editors go without a question
  std::unique_ptr<TClipboardCommands> clipboardCommands_;  // Edit > Cut, Copy, Paste
  std::unique_ptr<TUndoCommands> undoCommands_;            // Edit > Undo, Redo
  std::unique_ptr<TRecordActions> recordActions_;          // View, the Edit and File commands on many records
};

extern TMainForm* MainForm;

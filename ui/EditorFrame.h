#pragma once
#include "ui/ElTree.h"

#include "binfile/FileGuard.h"

#include <QSplitter>
#include <QToolBar>
#include <QWidget>

#include <string>

// The frame the three editor windows share: a button-less tool bar on top, the record tree
// `ObjectTree` on the left, a splitter and the property grid `StringTree`, plus the contract
// the main window relies on. The caption's first letter (V, W or S) tells the window's kind.
class TEditorWin : public QWidget {
  Q_OBJECT
public:
  explicit TEditorWin(QWidget* parent = nullptr);
  ~TEditorWin() override;

  // Reads the file at `path` (UTF-8), builds the tree and sets FileName.
  virtual void LoadFile(const std::string& path) = 0;
  // Writes the pending changes to the file.
  virtual void SaveFile() = 0;
  // Lists the loaded records in ObjectTree.
  virtual void BuildObjectTree() = 0;

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  std::string FileName;   // the path given to LoadFile
  bool Modified = false;  // unsaved changes exist

  QToolBar* ToolBar;
  QSplitter* SplitterH;
  TElTree* ObjectTree;
  TElTree* StringTree;

  // ---- The file on disk
  // The checks and backup of the window's file, or null for a window without one.
  virtual TFileGuard* FileGuard() { return nullptr; }
  // Loads the window's file again, dropping unsaved changes (Modified is cleared).
  void ReloadFile();
  // After a save or copy that wrote nothing: asks whether to reload a file another program
  // changed (Yes reloads; No leaves the file and the window as they are), or says why the
  // backup could not be made. False for any other failure, which the caller reports itself.
  bool ReportRefusedWrite();
  // Shows ChangedBar when the file has been changed on disk since it was read, unless the user
  // closed the bar for that very change. Runs whenever the window is activated.
  void CheckFileOnDisk();
  // File > Revert to Backup...: after a confirmation, puts `<path>.bak` back in the file's place
  // through a safe copy and reloads the window.
  void RevertToBackup();
  // The row at the top that says the file has been changed by another program, with Reload and
  // a close button; made when first needed.
  QWidget* ChangedBar = nullptr;

protected:
  // The common end of LoadFile: builds the tree under the caption "Building Tree", hides the
  // progress pop-up and enables both trees.
  void ShowLoadedRecords();
  // Releases the window's file and records; runs when the window closes, which always succeeds.
  virtual void FormClose() {}
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  // The MDI child holding the frame changed its state; activated, the file is checked.
  void FrameStateChanged(Qt::WindowStates before, Qt::WindowStates now);
  QString ChangedQuestion() const;
  void ShowChangedBar();
  int64_t dismissedModified_ = 0;  // the file's time when the user closed ChangedBar
  int64_t dismissedSize_ = -1;
};

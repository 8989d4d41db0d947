#pragma once
#include "ui/ElTree.h"

#include "binfile/FileGuard.h"

#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

#include <memory>
#include <string>

namespace Exchange {
class TRecordsAdapter;
}
class TProgressScope;

// The frame the three editor windows share: a button-less tool bar on top, the record tree
// `ObjectTree` on the left under its filter field `ObjectFilter`, a splitter and the property grid
// `StringTree`, plus the contract the main window relies on. The caption's first letter (V, W or S)
// tells the window's kind.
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

  // Edit > Undo and Edit > Redo on the window's own changes: whether there is a step to take,
  // the step's name for the menu (empty when there is none or it has no name), and taking it.
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  virtual QString UndoName() const { return QString(); }
  virtual QString RedoName() const { return QString(); }
  virtual void Undo() {}
  virtual void Redo() {}

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // The window's size as designed: the size it opens at, its frame included.
  QSize DesignSize() const { return designSize_; }
  QSize sizeHint() const override { return designSize_.isValid() ? designSize_ : QWidget::sizeHint(); }

  std::string FileName;   // the path given to LoadFile
  bool Modified = false;  // unsaved changes exist

  QToolBar* ToolBar;
  QSplitter* SplitterH;
  QWidget* ObjectPanel;  // the splitter's left pane: ObjectFilter above ObjectTree
  QLineEdit* ObjectFilter;
  TElTree* ObjectTree;
  TElTree* StringTree;

  // Shows only the record items whose tree text contains `text` (letter case and white space at
  // its ends ignored); items that stand for no record (the scene's top nodes) stay. Items are
  // hidden, never removed, so selection, record indices and edits are untouched; a hidden item
  // that is selected stays selected. A node with matching records opens. An empty text shows
  // every item.
  void FilterObjectTree(const QString& text);

  // The window's records for export, import, change patches and comparison; null for a window
  // without records of its own. The adapter works on the window's records in memory.
  virtual std::unique_ptr<Exchange::TRecordsAdapter> ExchangeRecords();
  // Shows the records again after their values changed outside the grid (an import or a patch).
  virtual void ShowChangedRecords() {}

  // ---- The file on disk
  // The checks and backup of the window's file, or null for a window without one.
  virtual TFileGuard* FileGuard() { return nullptr; }
  // Closes the window's own handle on its file, which the load leaves open for reading; the
  // records stay, and a save opens the file itself. The next load opens it again.
  virtual void ReleaseFile() {}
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

signals:
  // What Undo and Redo would take has changed.
  void UndoChanged();

protected:
  // Sets the design size and resizes the window to it.
  void SetDesignSize(int width, int height);
  // The common end of LoadFile, whose `progress` shows the pop-up while the file is read: builds
  // the tree under the caption "Building Tree" (filtered by ObjectFilter's text), hides the
  // pop-up and enables both trees.
  void ShowLoadedRecords(TProgressScope& progress);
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
  QSize designSize_;
};

#pragma once
#include "ui/ElTree.h"

#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

#include <memory>
#include <string>

namespace Exchange {
class TRecordsAdapter;
}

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

signals:
  // What Undo and Redo would take has changed.
  void UndoChanged();

protected:
  // The common end of LoadFile: builds the tree under the caption "Building Tree" (filtered by
  // ObjectFilter's text), hides the progress pop-up and enables both trees.
  void ShowLoadedRecords();
  // Releases the window's file and records; runs when the window closes, which always succeeds.
  virtual void FormClose() {}
  void closeEvent(QCloseEvent* event) override;
};

#pragma once
#include "scene/Scene2File.h"
#include "ui/EditorFrame.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSplitter>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Editor window for one scene2.bin: its objects, object data and definitions under three top
// nodes, a display-only grid of the selected record's numbers, and below it the script of the
// selected definition in a text editor whose every change is kept in the record until Save.
class TScene2Win : public TEditorWin {
  Q_OBJECT
public:
  explicit TScene2Win(QWidget* parent = nullptr);

  void LoadFile(const std::string& path) override;
  void SaveFile() override;
  TFileGuard* FileGuard() override { return &Scene.Guard(); }
  void ReleaseFile() override { Scene.ReleaseFile(); }
  void BuildObjectTree() override;
  std::unique_ptr<Exchange::TRecordsAdapter> ExchangeRecords() override;
  void ShowChangedRecords() override;
  // The table lists the values the grid shows of every record, for reading only.
  QStringList TableColumns() const override;
  QString TableText(int record, int column) const override;

  QWidget* MainPanel;
  QSplitter* SplitterV;
  QPlainTextEdit* Editor;
  // Top nodes of ObjectTree.
  QTreeWidgetItem* ObjectsNode;
  QTreeWidgetItem* ObjectDataNode;
  QTreeWidgetItem* ScriptsNode;

  // ScriptLength of the record last shown with a script, 0 after one without.
  uint32_t SelectedScriptLength = 0;

  // The index: records in walk order, TotalLength and the window's own accessor.
  TSceneFile Scene;
  int RecordCount() const { return Scene.Count(); }
  SceneRecord* RecordAt(int index) { return Scene.RecordAt(index); }
  // The record index shown in the grid and the editor, if any.
  std::optional<int> ShownRecord() const { return shown_; }
  // The tree item listing a record, or null for a record without one.
  QTreeWidgetItem* ItemOf(int recordIndex) const;

  // Fills the grid and the editor from the record that a tree item's column text names.
  void ShowRecord(const QString& colText);
  // The editor's text as 8-bit text, line breaks as LF.
  std::string EditorText() const;

  // Undo and redo are the script editor's own, on the shown script.
  bool CanUndo() const override;
  bool CanRedo() const override;
  void Undo() override;
  void Redo() override;

protected:
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Reads the index of FileName; false when the file cannot be opened (Scene.ErrorString()).
  bool ReadRecords();
  // Shows a record; with `keepEditor` the editor keeps its text and undo history (it already
  // shows the record's script) and only the grid is filled anew.
  void ShowRecordAt(int index, bool keepEditor = false);
  // Whether the editor shows exactly the record's stored script, as ShowRecordAt would show it.
  bool EditorShows(const SceneRecord& record) const;
  void ClearShown();
  void ObjectTreeItemSelectedChange(QTreeWidgetItem* item);
  void EditorKeyDown();
  void EditorKeyPress();
  void EditorKeyUp();
  void EditorChange();
  // Stores the editor's text into the shown record and marks it changed.
  void CaptureScript();
  // The editor's text is back as it was shown (an undo or redo): the shown record gets its
  // script and changed mark back as they were then, and Modified says whether any record
  // still holds an edit.
  void ScriptAsShown();
  size_t EditorTextLength() const;

  QElapsedTimer readClock_;              // since the read began or the window was last repainted in it
  bool showing_ = false;                 // the editor's text is being set from a record
  std::optional<int> shown_;             // the record the grid and the editor show
  std::vector<QTreeWidgetItem*> items_;  // tree item per record index (null without one)
  // What each top node's items list, in order: the record's name (as in the file) and index.
  struct TListed {
    std::string Name;
    int Index;
  };
  std::vector<TListed> listed_[3];

  // The shown record's Script and ScriptChanged as they were when it was shown.
  std::string shownScript_;
  bool shownChanged_ = false;
};

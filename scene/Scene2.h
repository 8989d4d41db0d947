#pragma once
#include "scene/Scene2File.h"
#include "scene/SceneDocument.h"
#include "scene/ScriptHistory.h"
#include "ui/CodeEditor.h"
#include "ui/EditorFrame.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSplitter>

#include <optional>
#include <string>
#include <vector>

class TGridView;
class TScriptDiffForm;
class TScriptFindPane;
class TScriptView;

// Editor window for one scene2.bin: its objects, object data and definitions under three top
// nodes, a display-only grid of the selected record's numbers, and below it the script of the
// selected definition in a code editor whose every change is kept in the record until Save (the
// grid and the script editor are views on the document: views/grid, views/script). Edit > Undo
// takes the window's steps in order: typing, a replace across scripts, an import, a patch, a
// revert. Find in Scripts (Ctrl+Shift+F) searches and replaces in every script, F12 goes from a
// name to its record and Shift+F12 lists its usages; the tree marks the scripts changed since the
// last save.
class TScene2Win : public TEditorWin {
  Q_OBJECT
public:
  explicit TScene2Win(QWidget* parent = nullptr);
  ~TScene2Win() override;

  void LoadFile(const std::string& path) override;
  void SaveFile() override;
  void BuildObjectTree() override;
  void ShowChangedRecords() override;
  // A top node, or a record whose name is a top node's, stands for no record.
  int RecordOfItem(const QTreeWidgetItem* item) const override;
  // The commands on the script: Find goes to the script when the script editor (or its find bar)
  // has the keyboard, else to the record filter; Replace and Go to Line to the script shown; Find
  // in Scripts and the stock differences are the workbench's.
  bool HasCommand(const QString& name) const override;
  void RunCommand(const QString& name) override;

  QWidget* MainPanel;
  QSplitter* SplitterV;
  // The views of the values and the script, and the script editor.
  TGridView* Grid;
  TScriptView* Script;
  TCodeEditor* Editor;
  // Find in Scripts: the search row and the results, below the editor; hidden until used.
  TScriptFindPane* FindPane;
  // Top nodes of ObjectTree.
  QTreeWidgetItem* ObjectsNode;
  QTreeWidgetItem* ObjectDataNode;
  QTreeWidgetItem* ScriptsNode;

  // The index: records in walk order, TotalLength and the window's own accessor (the document's).
  TSceneFile& Scene;
  int RecordCount() const { return Scene.Count(); }
  SceneRecord* RecordAt(int index) { return Scene.RecordAt(index); }
  // The record index shown in the grid and the editor, if any.
  std::optional<int> ShownRecord() const;
  // The tree item listing a record, or null for a record without one. The items of a node that
  // lists many records are made when the node is first opened or one of them is looked up here.
  QTreeWidgetItem* ItemOf(int recordIndex) const;
  // A node that lists more records than this makes their items only when first needed.
  static constexpr int MadeWhenNeeded = 1000;
  void MakeEveryItem() const override;

  // Makes the record that a tree item's column text names the current one, which the grid and
  // the editor show.
  void ShowRecord(const QString& colText);
  // The editor's text as 8-bit text, line breaks as LF.
  std::string EditorText() const;

  // ---- The workbench
  // Shows the pane of Find in Scripts with the search field, starting on the editor's selected
  // text or word.
  void ShowFindInScripts();
  // Lists every match of the pane's search in every script; the number of matches.
  int FindInScripts();
  // Replaces every match of the pane's search in every script as one undo step, "Replace in
  // Scripts"; the number of scripts changed. Scripts that would be too short to stay scripts are
  // listed, and then nothing is replaced.
  int ReplaceInScripts();
  // Shows a record's script with [start, end) (bytes of its shown text) selected.
  void GoToScript(int record, size_t start, size_t end);
  // The record named `word` (letter case ignored, the same case first, then objects, object data
  // and definitions in file order), or none.
  std::optional<int> RecordNamed(const QString& word) const;
  // Selects the record a name names (F12, Ctrl+click); false, doing nothing, when no record has it.
  bool GoToName(const QString& word);
  // Lists every script line that uses a name as a whole word (Shift+F12) in the pane.
  int ShowUsages(const QString& word);
  // The names of the records, for the completion (each once, sorted).
  QStringList RecordNames() const;
  // Whether the tree marks a record as changed since the last save.
  bool MarkedChanged(int record) const;
  // The script shown side by side with the stock file's (after Compare With Stock), with its
  // changed lines marked; null when the record has no script or there is no stock file.
  TScriptDiffForm* ShowStockDifferences();
  TScriptDiffForm* DiffForm() const { return diffForm_; }
  // The stock file's script of a record, paired by name; none without a stock file or a pair.
  std::optional<std::string> StockScript(int record) const;
  // Sets a record's script to `script`, bytes as given, as one undo step named `step`.
  bool SetScript(int record, const std::string& script, const std::string& step);
  TScriptHistory& History() { return history_; }

protected:
  void FormClose() override;

private:
  // Reads the index of FileName; false when the file cannot be opened (Scene.Error()).
  bool ReadRecords();
  void ObjectTreeItemSelectedChange(QTreeWidgetItem* item);
  // Shows a record in the grid and the editor.
  void ShowRecordAt(int index);
  // Marks the tree items of the records whose changed state differs from the mark.
  void UpdateChangedMarks();
  static void MarkItem(QTreeWidgetItem* item, bool changed);
  // Whether the top node `node` (0: Objects, 1: Object Data, 2: Scripts) has made its items.
  bool NodeMade(int node) const { return node >= 0 && node < 3 && pending_[node].isEmpty(); }
  // Whether the tree lists a record (it has a name and a node).
  bool IsListed(int recordIndex) const;
  // The top node by its number (0: Objects, 1: Object Data, 2: Scripts).
  QTreeWidgetItem* Node(int node) const;
  // Makes the items of a top node that has not made them yet, marked as their records are.
  void MakeItems(int node) const;
  // The record's tree item if it has been made, else null.
  QTreeWidgetItem* MadeItemOf(int recordIndex) const;
  void UpdateNames();

  QElapsedTimer readClock_;                      // since the read began or the window was last repainted in it
  mutable std::vector<QTreeWidgetItem*> items_;  // tree item per record index (null without one)
  // The items each top node lists but has not made yet.
  mutable QList<TElTreeRecord> pending_[3];
  // What each top node's items list, in order: the record's name (as in the file) and index.
  struct TListed {
    std::string Name;
    int Index;
  };
  std::vector<TListed> listed_[3];

  TScriptHistory& history_;   // the document's
  std::vector<char> marked_;  // per record: the tree marks it changed
  QSet<QString> names_;       // the records' names, lower case
  bool namesValid_ = false;   // names_ lists the records loaded
  TScriptDiffForm* diffForm_ = nullptr;
};

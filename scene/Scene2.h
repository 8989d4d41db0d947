#pragma once
#include "scene/Scene2File.h"
#include "scene/ScriptHistory.h"
#include "ui/CodeEditor.h"
#include "ui/EditorFrame.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSet>
#include <QSplitter>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTextDocument;
class TScriptFindPane;
class TScriptDiffForm;

// Editor window for one scene2.bin: its objects, object data and definitions under three top
// nodes, a display-only grid of the selected record's numbers, and below it the script of the
// selected definition in a code editor whose every change is kept in the record until Save.
// Each script keeps its own typing history while other records are shown; Edit > Undo takes the
// window's steps in order: typing, a replace across scripts, an import, a patch, a revert. Find in
// Scripts (Ctrl+Shift+F) searches and replaces in every script, F12 goes from a name to its
// record and Shift+F12 lists its usages; the tree marks the scripts changed since the last save.
class TScene2Win : public TEditorWin {
  Q_OBJECT
public:
  explicit TScene2Win(QWidget* parent = nullptr);

  void LoadFile(const std::string& path) override;
  void SaveFile() override;
  const TFileKind* Kind() const override;
  TFileGuard* FileGuard() override { return &Scene.Guard(); }
  void ReleaseFile() override { Scene.ReleaseFile(); }
  void BuildObjectTree() override;
  std::unique_ptr<Exchange::TRecordsAdapter> ExchangeRecords() override;
  void ShowChangedRecords() override;
  // The table lists the values the grid shows of every record, for reading only.
  QStringList TableColumns() const override;
  QString TableText(int record, int column) const override;
  // Find goes to the script when the script editor (or its find bar) has the keyboard, else to the
  // record filter; Replace and Go to Line to the script shown; Find in Scripts and the stock
  // differences are the workbench's.
  bool HasTextCommand(TTextCommand command) const override;
  void RunTextCommand(TTextCommand command) override;

  QWidget* MainPanel;
  QSplitter* SplitterV;
  TCodeEditor* Editor;
  // Find in Scripts: the search row and the results, below the editor; hidden until used.
  TScriptFindPane* FindPane;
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
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A record's script in the editor: its document (numbered by Serial, from 1) and the record's
  // Script byte for byte at the places of the document's history where it is known (Exact, by the
  // number of undo steps the document has there): as the document was made and as it was saved,
  // which an undo or redo back to there puts back. Joined is the document's text as the script stores it but for the
  // last line break (every line break LineEnd, the script's own), kept up to date change by change, so that a key in a
  // long script stores it without converting the whole text again; not valid while the text holds a character that
  // the game's text cannot, or a line separator, and never kept (LineEnd empty) for a script whose line ends are mixed
  // or whose shown text a zero byte ends.
  struct TScriptDocument {
    QTextDocument* Document;
    int Serial;
    std::map<int, std::string> Exact;
    std::string Joined;
    bool JoinedValid = false;
    std::string LineEnd;
  };
  // Reads the index of FileName; false when the file cannot be opened (Scene.ErrorString()).
  bool ReadRecords();
  // Shows a record; with `keepEditor` the editor keeps its text and undo history (it already
  // shows the record's script) and only the grid is filled anew.
  void ShowRecordAt(int index, bool keepEditor = false);
  void ClearShown();
  void ObjectTreeItemSelectedChange(QTreeWidgetItem* item);
  void EditorKeyDown();
  void EditorKeyPress();
  void EditorKeyUp();
  void EditorChange();
  // Stores the editor's text into the shown record and marks it changed.
  void CaptureScript();
  // An undo or redo took the editor's text back to a place of its history where the record's
  // script is known byte for byte: the record gets it back, changed when the file holds another
  // one, and Modified says whether any record still holds an edit. False, changing nothing, at
  // any other place.
  bool ScriptAtKnownPlace();
  // Whether the editor's text is what the shown record's script shows: there is nothing to capture.
  bool EditorHoldsScript() const;
  // The document that keeps a record's script and typing history, made when first shown; one
  // that no longer shows the record's script is made anew, its typing steps dropped.
  QTextDocument* DocumentFor(int index);
  // The text to store for the shown document; false, with the first character the game's text
  // cannot hold in `refused`, when there is one.
  bool StoredScript(std::string* script, QString* refused);
  // Makes a document's Joined text from `text`, its whole text as 8-bit text.
  static void KeepJoined(TScriptDocument& document, const std::string& text);
  // Carries a change of a record's document into its Joined text.
  void DocumentChanged(int index, QTextDocument* document, int position, int removed, int added);
  // Drops a record's document and its typing steps.
  void DropDocument(int index);
  void DropDocuments();
  // A step of many scripts set the scripts of `changes` to their bytes after it (or before it):
  // each record's document for the other bytes is set aside in the change, and the one for these
  // comes back, with its typing.
  void ScriptsSet(std::vector<TScriptHistory::TScriptChange>& changes, bool after);
  // Sets a record's document aside, out of the editor; its serial, or 0 when it has none.
  int SetDocumentAside(int index);
  // Makes the document set aside as `serial` the record's again.
  void BringDocumentBack(int index, int serial);
  // Takes a step of the typing in a record's document back or again, in the editor showing it.
  void TakeTyping(int index, int serial, bool redo);
  // Marks the tree items of the records whose changed state differs from the mark.
  void UpdateChangedMarks();
  static void MarkItem(QTreeWidgetItem* item, bool changed);
  void UpdateNames();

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

  std::map<int, TScriptDocument> documents_;              // by record index
  std::map<int, std::pair<int, TScriptDocument>> aside_;  // by serial: the record and its document
  int nextSerial_ = 1;
  QTextDocument* blank_;  // shown for a record without a script
  TScriptHistory history_;
  std::vector<char> marked_;  // per record: the tree marks it changed
  QSet<QString> names_;       // the records' names, lower case
  bool namesValid_ = false;   // names_ lists the records loaded
  TScriptDiffForm* diffForm_ = nullptr;
};

#pragma once
#include "binfile/FileGuard.h"
#include "binfile/RecordHistory.h"
#include "exchange/Adapter.h"

#include <QObject>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An unsaved-changes flag: read and set as a bool, and telling its owner each time its value
// changes, so that what shows the flag (the status bar, the Window menu, Save) follows it however
// it was set.
class TModifiedFlag {
public:
  explicit TModifiedFlag(std::function<void()> changed) : changed_(std::move(changed)) {}
  TModifiedFlag(const TModifiedFlag&) = delete;
  TModifiedFlag& operator=(const TModifiedFlag&) = delete;
  TModifiedFlag& operator=(bool value)
  {
    if (value != value_) {
      value_ = value;
      changed_();
    }
    return *this;
  }
  operator bool() const { return value_; }

private:
  bool value_ = false;
  std::function<void()> changed_;
};

// What a change did to the records: which records and which of their fields, so that a view
// repaints only those. With `All` any record and field may have changed.
struct TRecordChanges {
  bool All = false;
  std::vector<int> Records;         // each once, in index order
  std::vector<std::string> Fields;  // the fields' names (the grid's row labels), each once

  // The places of an undo step, or of a change the history recorded.
  static TRecordChanges Of(const std::vector<TEditHistory::TPlace>& places);
  static TRecordChanges Everything();
  bool Empty() const { return !All && Records.empty(); }
  bool Touches(int record) const;
  bool TouchesField(const std::string& field) const;
};

// One open file as the windows share it, between the kind's file class and the views that show
// it: the file and its records, the one road of every change into an undo step, the undo history,
// the unsaved-changes flag and the file's checks; and it tells every view what changed. A view
// changes the records only through the document and learns of every change from its signals, so
// that an undo from any view takes back a change made in any other. Each kind's document (in the
// kind's folder) owns the kind's file class and its history; a document of no kind holds no
// records.
//
// Extension point for edits of a record's raw bytes: such an edit is one more change of the kind's
// records, made inside Change() on the file class's record (whose history compares every byte it
// keeps), so that undo, Modified and the notifications need nothing new.
class TDocument : public QObject {
  Q_OBJECT
public:
  explicit TDocument(QObject* parent = nullptr);
  ~TDocument() override;

  // ---- The file
  // The kind's row of the registry (kinds/FileKinds.h); null for a document of no kind.
  virtual const TFileKind* Kind() const { return nullptr; }
  // The records as the exchange code sees them, for the views: the same object for the document's
  // life; null for a document without records.
  Exchange::TRecordsAdapter* Records() const { return records_.get(); }
  // A new adapter on the records, for a command that keeps its own; null without records.
  virtual std::unique_ptr<Exchange::TRecordsAdapter> NewRecords() { return nullptr; }
  // The checks and backup of the file, or null for a document without a file of its own.
  virtual TFileGuard* Guard() { return nullptr; }
  // Closes the file class's handle on the file (the records stay).
  virtual void ReleaseFile() {}

  std::string FileName;                                        // the path the file was loaded from
  TModifiedFlag Modified{[this] { emit ModifiedChanged(); }};  // unsaved changes exist

  // The records were loaded (or read again): the history and the base of the document's own
  // changes start anew, and the views show the records anew.
  void Loaded();
  // The records were written to the file: they are the saved state from now on.
  void SavedFile();

  // ---- Changes
  // Runs `change`, a change of the records by the kind's rules (an edit in a view, a paste, an
  // import, a patch, a merge, an edit over many values), and records whatever it changed as one
  // undo step named `name`; a document without a history just runs it. True when a step was
  // recorded. Modified is the caller's to set, by the kind's own test of a change. An exception
  // from `change` goes on, recording nothing.
  bool Change(const std::string& name, const std::function<void()>& change);
  // Tells the views of a change made outside Change() (a script typed in the script editor).
  void Changed(const TRecordChanges& changes);

  // ---- Undo and redo, of every change whichever view made it
  bool CanUndo() const;
  bool CanRedo() const;
  // The names of the steps (empty for none), as the history keeps them (English).
  std::string UndoName() const;
  std::string RedoName() const;
  // Takes a step back or again: every field it changed gets back its value from before (or after)
  // it; Modified stays set unless the records are as last loaded or saved. The places it changed,
  // by record in index order; none when there was nothing to take.
  std::vector<TEditHistory::TPlace> Undo();
  std::vector<TEditHistory::TPlace> Redo();

  // ---- The base of the document's own changes (the records as last loaded or saved)
  // Keeps a copy of the records as they are, unless one is kept already: whatever changes the
  // records calls it first (Change does).
  void KeepBaseline();
  bool HasBaseline() const { return baseline_.has_value(); }
  const std::any& Baseline() const { return baseline_; }
  // Whether the file has been saved since it was loaded.
  bool SavedSinceLoad() const { return savedSinceLoad_; }

signals:
  // The records' values changed: a change, an undo or redo.
  void FieldsChanged(const TRecordChanges& changes);
  // The records were loaded or read again: every view shows them anew.
  void RecordsReset();
  // What Undo and Redo would take has changed.
  void UndoChanged();
  // Modified has changed its value.
  void ModifiedChanged();
  // The records were written to the file.
  void Saved();

protected:
  // The kind's document gives its records' adapter and its history (which it keeps alive as long
  // as the document).
  void SetRecords(std::unique_ptr<Exchange::TRecordsAdapter> records);
  void SetHistory(TEditHistory* history) { history_ = history; }

private:
  // After an undo or redo.
  std::vector<TEditHistory::TPlace> StepTaken(std::vector<TEditHistory::TPlace> places);

  std::unique_ptr<Exchange::TRecordsAdapter> records_;
  TEditHistory* history_ = nullptr;
  std::any baseline_;            // the records (Records()->Snapshot()) as last loaded or saved
  bool savedSinceLoad_ = false;  // the file has been saved since it was loaded
};

// The document of a kind whose file class `File` holds a vector of records told apart by a field
// table: the file class, and a history of its records.
template <class File, class Record>
class TRecordDocument : public TDocument {
public:
  template <class Adapt>
  TRecordDocument(const TRecordFields<Record>& fields, Adapt adapt) : History(fields, FileObject), adapt_(adapt)
  {
    SetRecords(adapt_(FileObject));
    SetHistory(&History);
  }
  std::unique_ptr<Exchange::TRecordsAdapter> NewRecords() override { return adapt_(FileObject); }
  TFileGuard* Guard() override { return &FileObject.Guard(); }
  void ReleaseFile() override { FileObject.ReleaseFile(); }

  File FileObject;
  TRecordHistory<Record> History;

private:
  std::function<std::unique_ptr<Exchange::TRecordsAdapter>(File&)> adapt_;
};

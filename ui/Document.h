#pragma once
#include "binfile/FileGuard.h"
#include "binfile/Reason.h"
#include "binfile/RecordHistory.h"
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"
#include "exchange/Checks.h"
#include "exchange/FieldNotes.h"
#include "ui/ChartFields.h"
#include "ui/KindWindow.h"
#include "ui/Scripts.h"

#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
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

// How the windows show one field of a record and take a value for it: the grid's row, the
// table's column.
enum class TValueEditor {
  None,    // shown only
  Number,  // typed into a line editor (numbers, and texts such as a weapon's object)
  Choice,  // picked from a drop-down of names
  Check,   // a check box
};
struct TFieldRow {
  std::string Key;  // the field's name in English: the row's label, the column's key
  TValueEditor Editor = TValueEditor::None;
  int MaxLength = 0;                 // Number: the longest entry that can be typed
  std::vector<std::string> Choices;  // Choice: the names to pick from (8-bit)
  TReason Rule;                      // what the field takes, told when an entry is refused
};

// An entry typed or picked for a value, as the kind's document takes it (TDocument::TakeEntry).
struct TEntry {
  QString Typed;    // the editor's text
  QString Current;  // the text the value shows
  // Set by the kind before the entry is applied, so that they hold also when applying it fails:
  QString Shown;          // the entry as the status bar quotes it
  QString PutBack;        // the text the editor gets back when the entry is refused
  bool TellRule = false;  // a refusal tells the field's Rule in the status bar
};

// One open file as the windows share it, between the kind's file class and the views that show
// it: the file and its records, the one road of every change into an undo step, the undo history,
// the unsaved-changes flag, where the user is (the current record and field, the records
// selected), the records the windows list and their filter, the stock file compared and the
// checks; and it tells every view what changed. A view changes the records and the selection only
// through the document and learns of every change from its signals, never from another view, so
// that an undo from any view takes back a change made in any other and a record chosen in one view
// is shown by all. Each kind's document (in the kind's folder) owns the kind's file class and its
// history; a document of no kind holds no records.
//
// Extension point for edits of a record's raw bytes (a view of a record's bytes): the kind's
// document gives the view a record's bytes, and takes an edit of them as one more change inside
// Change(), on the file class's record, whose field table then tells the history those bytes too;
// undo, Modified and the notifications need nothing new, and the views of the named fields follow
// through FieldsChanged.
class TDocument : public QObject {
  Q_OBJECT
public:
  explicit TDocument(QObject* parent = nullptr);
  ~TDocument() override;

  // ---- The file
  // The kind's row of the registry (kinds/FileKinds.h), and its windows' row (ui/KindWindow.h:
  // the names the windows show); null for a document of no kind.
  virtual const TFileKind* Kind() const { return nullptr; }
  virtual const TKindWindow* Window() const { return nullptr; }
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
  // A change of many values at once, each a record's field and its new text (8-bit), as a paste,
  // a formula or a dragged point makes them: what each would do by the kind's value rules (the
  // adapter's Check, as an import takes a value): the values that change, those refused and why,
  // and how many hold the text already. Nothing changes.
  Exchange::TCellPlan PlanValues(const std::vector<Exchange::TCellValue>& values) const;
  // Makes a plan's changes (never its refused values) as one undo step named `name`, by the kind's
  // rules (the adapter's Apply: the records of one name change together), or with `exact` each
  // value byte for byte as a file of the kind holds it (the adapter's SetValue: a script put back
  // as the stock file holds it). Sets Modified; false when the plan changes nothing.
  bool ApplyValues(const std::string& name, const Exchange::TCellPlan& plan, bool exact = false);
  // Puts `bytes` at byte `offset` of a record (the records' adapter's SetBytes: the fields they
  // cover take the values they make) as one undo step named "Bytes", and sets Modified when
  // anything changed. False, changing nothing, with `error` (UTF-8) when the edit is refused.
  bool SetBytes(int record, int32_t offset, const std::string& bytes, TReason* error);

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

  // ---- How the windows show the records (the kind's document says)
  // The rows the grid shows for a record (for -1: the rows it has before any record is shown).
  virtual std::vector<TFieldRow> Rows(int record) const
  {
    (void)record;
    return {};
  }
  // The table's columns after the record's name.
  virtual std::vector<TFieldRow> Columns() const { return Rows(-1); }
  // The text a record's field shows in the grid and the table; for a check box "1" or "0".
  virtual QString Text(int record, const std::string& key) const
  {
    (void)record;
    (void)key;
    return QString();
  }
  // Takes an entry for a record's field by the kind's rules (the character check, then the
  // change, as one undo step named after the field, setting Modified when anything changed);
  // false when it was refused. An entry that passes the check but is no number throws the
  // conversion error (EConvertError), changing nothing.
  virtual bool TakeEntry(int record, const std::string& key, TEntry& entry)
  {
    (void)record;
    (void)key;
    (void)entry;
    return false;
  }
  // A record's check box `key` was clicked to `checked`: as one undo step named after it.
  virtual void Toggle(int record, const std::string& key, bool checked)
  {
    (void)record;
    (void)key;
    (void)checked;
  }
  // Whether `record` is a record of the file.
  bool HoldsRecord(int record) const { return records_ && record >= 0 && record < records_->Count(); }
  // The document's records as scripts edited as text (ui/Scripts.h), for a kind whose records are
  // scripts; null for the others.
  virtual TScripts* Scripts() const { return nullptr; }
  // The fields a chart of a record draws (ui/ChartFields.h), for a kind whose records hold a curve;
  // null for the others.
  virtual const TChartFields* ChartFields() const { return nullptr; }

  // ---- Field notes (exchange/FieldNotes.h): names a modder gives to uninterpreted bytes of the
  // kind's records, kept for the kind in the user's settings folder (NotesPath()). The byte view
  // shows and edits them; while NotesShown(), the grid and the table show each as one more row and
  // column after the kind's own, its value read from and typed into the record's bytes.
  QString NotesPath() const;
  // Reads the kind's kept notes, unless read before (none where there is no file); false, with
  // no notes, with `error` (UTF-8) when the file cannot be read or its notes are refused (they are
  // read again when next asked for, so that the byte view can tell why).
  bool ReadKeptNotes(TReason* error);
  const std::vector<Exchange::TFieldNote>& Notes() const { return notes_; }
  void SetNotes(std::vector<Exchange::TFieldNote> notes);
  bool NotesShown() const { return notesShown_; }
  void SetNotesShown(bool shown);
  // What the grid and the table show and take: Rows(), Columns(), Text() and TakeEntry(), with the
  // notes' rows after the kind's own while NotesShown(). A note's entry is one undo step named
  // after the note; it is refused (TellRule) when it is no value of the note's type.
  std::vector<TFieldRow> ShownRows(int record) const;
  std::vector<TFieldRow> ShownColumns() const;
  QString ShownText(int record, const std::string& key) const;
  bool TakeShownEntry(int record, const std::string& key, TEntry& entry);

  // ---- Where the user is
  // The record the views show (-1 for none) and the field the user is on there (its name, empty
  // for none).
  int CurrentRecord() const { return current_; }
  const std::string& CurrentField() const { return currentField_; }
  // The position of CurrentField() among the records' fields, or -1.
  int CurrentFieldIndex() const;
  // Makes a record (and a field of it) the current one; the views follow (CurrentChanged).
  void SetCurrent(int record);
  void SetCurrent(int record, const std::string& field);
  void SetCurrentField(const std::string& field);
  // The records selected, in index order: those a view of many records has selected, else the
  // current record alone.
  std::vector<int> SelectedRecords() const;
  // A view of many records tells the records it has selected (none: the current record counts).
  void SetSelectedRecords(std::vector<int> records);
  // Goes to a record's value: makes it current, the filter no longer hiding it, and asks the views
  // to bring it into view, the one showing values taking the keyboard (Revealed).
  void Reveal(int record, const std::string& field);

  // ---- The records the windows list
  // A record as the record list shows it: its index and the text it is listed by.
  struct TListed {
    int Record;
    QString Name;
  };
  // The record list has listed the records anew: `list` gives them, in the list's order, when they
  // are first asked for (a view that shows the records listed, a filter), not before.
  void SetListed(std::function<std::vector<TListed>()> list);
  const std::vector<TListed>& Listed() const;
  // Whether a record is listed, and the text it is listed by (empty for a record not listed).
  bool IsListed(int record) const;
  QString ListedName(int record) const;
  // Shows only the listed records whose name contains `text` (letter case and white space at its
  // ends ignored); an empty text shows every one.
  void SetFilter(const QString& text);
  const QString& Filter() const { return filter_; }
  // Shows, of those, only the records for which `text` holds: a condition over their values
  // (Exchange::TExpression, "Weight > 1500 && RWD == 1"), worked out when it is set and when the
  // records are read again, not at each change, so that a record being edited stays where it is.
  // An empty text shows every record again. False, without a condition, with `error` (UTF-8: what is
  // wrong and where) when it cannot be read, or the records hold no numbers.
  bool SetCondition(const QString& text, TReason* error);
  const QString& Condition() const { return condition_; }
  // Whether the filter and the condition show a record; how many listed records they show.
  bool Shown(int record) const;
  int ShownCount() const;

  // ---- The stock file and the checks
  // The stock file to hold the records against, paired by name as change patches pair them (null
  // forgets it); its ranges become checks, widened by Margin().
  void SetStock(std::unique_ptr<Exchange::TGameFile> stock, const QString& path);
  bool HasStock() const { return stock_ != nullptr; }
  const QString& StockPath() const { return stockPath_; }
  // The stock file's records (null without one), and the stock record paired with a record (-1).
  Exchange::TRecordsAdapter* StockRecords() const;
  int StockPair(int record) const;
  // Reads a rules file's checks (JSON, Exchange::TValueChecks::AddRules) in place of those read
  // before; false, keeping those, with `error` (UTF-8) when they cannot be used.
  bool SetRules(const std::string& json, const QString& path, TReason* error);
  const QString& RulesPath() const { return rulesPath_; }
  // How far beyond the stock file's range a value may lie, in percent of the range's ends.
  void SetMargin(double percent);
  double Margin() const { return margin_; }
  // Whether there are checks to fail at all.
  bool HasChecks() const { return !checks_.Empty(); }
  // The stock file's value of a record's field when the record's value differs from it.
  std::optional<std::string> StockValue(int record, int field) const;
  // Whether a record differs from the stock file: in a value, or by having no record of its name
  // there. False without a stock file.
  bool RecordDiffers(int record) const;
  // Whether a record's value passes the checks; when not, `why` (may be null) says why (UTF-8).
  bool Passes(int record, int field, TReason* why) const;
  // Every value that fails the checks, in record order.
  std::vector<Exchange::TValueProblem> Problems() const;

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
  // The current record or field changed.
  void CurrentChanged();
  // The records selected changed.
  void SelectionChanged();
  // Reveal was asked for.
  void Revealed(int record, const std::string& field);
  // The records listed, or the filter, changed.
  void ListedChanged();
  void FilterChanged();
  // The stock file, the rules or the margin changed: the marks and the problems are anew.
  void ChecksChanged();
  // The field notes, or whether the grid and the table show them, changed.
  void NotesChanged();

protected:
  // The kind's document gives its records' adapter and its history (which it keeps alive as long
  // as the document).
  void SetRecords(std::unique_ptr<Exchange::TRecordsAdapter> records);
  void SetHistory(TEditHistory* history) { history_ = history; }

private:
  // After an undo or redo.
  std::vector<TEditHistory::TPlace> StepTaken(std::vector<TEditHistory::TPlace> places);
  // Makes the checks anew from the stock file, the margin and the rules.
  void RebuildChecks();
  // Pairs the records with the stock file's anew.
  void PairStock();
  // Forgets what is known of the records `changes` touched (whether they differ from the stock file).
  void Forget(const TRecordChanges& changes);
  // The note a row of ShownRows() stands for, or null.
  const Exchange::TFieldNote* NoteOf(const std::string& key) const;
  std::vector<TFieldRow> WithNotes(std::vector<TFieldRow> rows) const;
  // Knows the records listed, asking the record list for them when they changed.
  void KnowListed() const;
  // Which listed records the filter shows.
  void Refilter() const;
  // For which records the condition holds; false with `error` when it cannot be read.
  bool Recondition(TReason* error);

  std::unique_ptr<Exchange::TRecordsAdapter> records_;
  TEditHistory* history_ = nullptr;
  std::any baseline_;            // the records (Records()->Snapshot()) as last loaded or saved
  bool savedSinceLoad_ = false;  // the file has been saved since it was loaded
  bool namesIndexed_ = false;    // the records' adapter knows the names of the records as loaded

  int current_ = -1;
  std::string currentField_;
  std::vector<int> selected_;                   // in index order
  std::function<std::vector<TListed>()> list_;  // gives the records listed
  mutable bool listedKnown_ = true;
  mutable std::vector<TListed> listed_;
  mutable std::vector<int> listedAt_;  // per record index: its position in listed_, or -1
  QString filter_;
  mutable std::vector<char> shown_;  // per record index: the filter shows it (empty: every record)
  QString condition_;
  std::vector<char> holds_;  // per record index: the condition holds (empty: no condition)

  std::unique_ptr<Exchange::TGameFile> stock_;
  QString stockPath_;
  std::vector<int> pairs_;  // the stock record of each record, or -1
  std::string rules_;       // the rules file's text, kept to make the checks anew
  QString rulesPath_;
  double margin_ = 25;
  Exchange::TValueChecks checks_;
  mutable std::vector<signed char> differs_;  // per record: -1 not known yet, else 0 or 1

  std::vector<Exchange::TFieldNote> notes_;
  bool notesRead_ = false;   // the kept notes were read, or notes were set
  bool notesShown_ = false;  // as rows of the grid and columns of the table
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

#pragma once
#include "binfile/UndoStack.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// An editor's undo history as its window drives it, whatever its records are: steps named for
// the Edit menu, each one made of whatever one change did to the records (a grid edit, an
// import, a patch, an edit over many records) and taken back or again as a whole, field by
// field; and the saved state, at which the window has nothing to save.
class TEditHistory {
public:
  // A field that a step changed: the record's index and the field's name (its grid row label).
  struct TPlace {
    int Record;
    std::string Field;
    bool operator==(const TPlace& other) const { return Record == other.Record && Field == other.Field; }
  };

  virtual ~TEditHistory() = default;

  // Runs `change`, which changes the records through the editor's own rules, and records what it
  // changed as one step named `name`; a change that changed nothing records nothing. True when
  // a step was recorded. An exception from `change` goes on to the caller, and no step is
  // recorded: the editor's rules change nothing when they throw.
  virtual bool RecordStep(const std::string& name, const std::function<void()>& change) = 0;

  virtual bool CanUndo() const = 0;
  virtual bool CanRedo() const = 0;
  // The name of the step Undo or Redo would take; empty when there is none.
  virtual std::string UndoName() const = 0;
  virtual std::string RedoName() const = 0;
  // Takes the last step back: every field it changed gets back its value from before the step,
  // and nothing else changes. Returns the fields it put back, by record in index order; empty
  // when there was nothing to undo.
  virtual std::vector<TPlace> Undo() = 0;
  // Takes the last step undone again, as Undo takes it back.
  virtual std::vector<TPlace> Redo() = 0;
  // The fields the step done last changed (the one RecordStep has just recorded), as Undo would
  // give them; empty when no step is done.
  virtual std::vector<TPlace> LastPlaces() const = 0;

  // Whether the records are as last loaded or saved, as far as the history knows.
  virtual bool IsClean() const = 0;
  // The records as they are now are the saved state.
  virtual void MarkClean() = 0;
  // Forgets every step (the records were loaded); they are the saved state.
  virtual void Clear() = 0;
  // The steps held, done and undone.
  virtual size_t Count() const = 0;
};

// The history of an editor whose records are a vector of `Record`, told apart by a field table.
template <class Record>
class TRecordHistory : public TEditHistory {
public:
  // `records` gives the editor's records as they are now; `restore` gives the record at an index
  // new values (the file class's RestoreRecord, which ignores an index it does not hold).
  TRecordHistory(TRecordFields<Record> fields, std::function<const std::vector<Record>&()> records,
                 std::function<void(int index, const Record& record)> restore)
      : stack_(std::move(fields)), records_(std::move(records)), restore_(std::move(restore))
  {
  }
  // The history of a file class's records: its Records() and RestoreRecord(index, record).
  template <class File>
  TRecordHistory(TRecordFields<Record> fields, File& file)
      : TRecordHistory(
            std::move(fields), [&file]() -> const std::vector<Record>& { return file.Records(); },
            [&file](int index, const Record& record) { file.RestoreRecord(index, record); })
  {
  }

  bool RecordStep(const std::string& name, const std::function<void()>& change) override
  {
    const std::vector<Record> before = records_();
    change();
    return stack_.Push(name, before, records_());
  }

  bool CanUndo() const override { return stack_.CanUndo(); }
  bool CanRedo() const override { return stack_.CanRedo(); }
  std::string UndoName() const override { return stack_.UndoName(); }
  std::string RedoName() const override { return stack_.RedoName(); }
  std::vector<TPlace> Undo() override { return Take(stack_.Undo(), false); }
  std::vector<TPlace> Redo() override { return Take(stack_.Redo(), true); }
  std::vector<TPlace> LastPlaces() const override
  {
    std::vector<TPlace> places;
    if (const typename TUndoStack<Record>::TStep* step = stack_.Last())
      for (const auto& change : step->Changes)
        for (const int field : change.Fields)
          places.push_back({change.Index, stack_.Fields().Names[static_cast<size_t>(field)]});
    return places;
  }
  bool IsClean() const override { return stack_.IsClean(); }
  void MarkClean() override { stack_.MarkClean(); }
  void Clear() override { stack_.Clear(); }
  size_t Count() const override { return stack_.Count(); }

private:
  std::vector<TPlace> Take(const typename TUndoStack<Record>::TStep* step, bool after)
  {
    std::vector<TPlace> places;
    if (!step)
      return places;
    const std::vector<Record>& records = records_();
    for (const auto& change : step->Changes) {
      if (change.Index < 0 || change.Index >= static_cast<int>(records.size()))
        continue;
      Record record = records[static_cast<size_t>(change.Index)];
      stack_.PutBack(record, change, after);
      restore_(change.Index, record);
      for (const int field : change.Fields)
        places.push_back({change.Index, stack_.Fields().Names[static_cast<size_t>(field)]});
    }
    return places;
  }

  TUndoStack<Record> stack_;
  std::function<const std::vector<Record>&()> records_;
  std::function<void(int, const Record&)> restore_;
};

#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The fields of a record as an undo history tells them apart: a step keeps, for every record it
// changed, which of these fields differ, and taking the step back or again puts back only those,
// so it never takes back a change of another field made since. Fields are numbered from 0; a
// field's name is the label of the grid row that shows it.
template <class Record>
struct TRecordFields {
  std::vector<std::string> Names;
  // Whether field `field` holds the same value in both records.
  std::function<bool(const Record& a, const Record& b, int field)> Same;
  // Gives `to` the value of field `field` of `from`.
  std::function<void(Record& to, const Record& from, int field)> Copy;

  int Count() const { return static_cast<int>(Names.size()); }

  // The whole record as one unnamed field, compared with == and copied whole.
  static TRecordFields Whole()
  {
    return {{std::string()},
            [](const Record& a, const Record& b, int) { return a == b; },
            [](Record& to, const Record& from, int) { to = from; }};
  }
};

// The undo history of an editor's records. Each step has a name (what the user changed, such
// as "Weight" or "Import") and, for every record the change touched, its index, its values before
// and after and the fields that differ between them. The history also knows which position is
// the state last loaded or saved (the clean state), so that undoing or redoing back to it can
// clear the editor's unsaved-changes flag.
template <class Record>
class TUndoStack {
public:
  struct TChange {
    int Index;
    Record Before;
    Record After;
    std::vector<int> Fields;  // the fields in which Before and After differ, in field order
  };
  struct TStep {
    std::string Name;
    std::vector<TChange> Changes;  // in index order
  };

  // Without a field table the whole record is one field, which a step puts back whole.
  explicit TUndoStack(TRecordFields<Record> fields = TRecordFields<Record>::Whole()) : fields_(std::move(fields)) {}

  // Records a step named `name` from the records as they were before a change and as they are
  // now (parallel vectors; records beyond the shorter one are not compared). A step that changed
  // no record is not recorded; false then. A new step drops the steps undone before it.
  bool Push(std::string name, const std::vector<Record>& before, const std::vector<Record>& after)
  {
    std::vector<TChange> changes;
    const size_t count = before.size() < after.size() ? before.size() : after.size();
    for (size_t i = 0; i < count; ++i)
      if (!ChangedFields(before[i], after[i]).empty())
        changes.push_back({static_cast<int>(i), before[i], after[i], {}});
    return Push(std::move(name), std::move(changes));
  }
  // Records a step from the changed records given one by one (Index, Before and After; Fields is
  // worked out here), for a caller that knows which records it changed. Records in which no
  // field differs are left out; false, and nothing recorded, when none is left.
  bool Push(std::string name, std::vector<TChange> changes)
  {
    TStep step{std::move(name), {}};
    for (TChange& change : changes) {
      change.Fields = ChangedFields(change.Before, change.After);
      if (!change.Fields.empty())
        step.Changes.push_back(std::move(change));
    }
    if (step.Changes.empty())
      return false;
    steps_.resize(position_);
    if (clean_ && *clean_ > position_)
      clean_.reset();  // the saved state was among the dropped steps: no undo reaches it again
    steps_.push_back(std::move(step));
    ++position_;
    return true;
  }

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The name of the step Undo or Redo would take; empty when there is none.
  std::string UndoName() const { return CanUndo() ? steps_[position_ - 1].Name : std::string(); }
  std::string RedoName() const { return CanRedo() ? steps_[position_].Name : std::string(); }

  // Steps back over the last step done and returns it: the caller puts each change's Before
  // values back (PutBack). Null, changing nothing, when there is nothing to undo.
  const TStep* Undo()
  {
    if (!CanUndo())
      return nullptr;
    return &steps_[--position_];
  }
  // Steps forward over the last step undone and returns it: the caller puts each change's
  // After values back (PutBack). Null, changing nothing, when there is nothing to redo.
  const TStep* Redo()
  {
    if (!CanRedo())
      return nullptr;
    return &steps_[position_++];
  }

  // The step done last, or null when none is done.
  const TStep* Last() const { return position_ > 0 ? &steps_[position_ - 1] : nullptr; }

  // Gives `record` the change's fields as they were before it (`after` false) or after it; the
  // record's other fields keep their values.
  void PutBack(Record& record, const TChange& change, bool after) const
  {
    for (const int field : change.Fields)
      fields_.Copy(record, after ? change.After : change.Before, field);
  }
  const TRecordFields<Record>& Fields() const { return fields_; }

  // The records as they are now are the saved state.
  void MarkClean() { clean_ = position_; }
  // Whether the records are as they were last loaded or saved, as far as the history knows.
  bool IsClean() const { return clean_ && *clean_ == position_; }
  // Forgets every step; the records as they are now are the clean state.
  void Clear()
  {
    steps_.clear();
    position_ = 0;
    clean_ = 0;
  }

  // The steps held (done and undone), and how many of them are done.
  size_t Count() const { return steps_.size(); }
  size_t Position() const { return position_; }

private:
  std::vector<int> ChangedFields(const Record& before, const Record& after) const
  {
    std::vector<int> changed;
    for (int field = 0; field < fields_.Count(); ++field)
      if (!fields_.Same(before, after, field))
        changed.push_back(field);
    return changed;
  }

  TRecordFields<Record> fields_;
  std::vector<TStep> steps_;
  size_t position_ = 0;              // steps_[0 .. position_) are done, the rest undone
  std::optional<size_t> clean_ = 0;  // the position of the saved state; none once it is gone
};

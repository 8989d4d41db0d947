#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The undo history of an editor's records. Each step has a name (what the user changed, such
// as "Weight") and, for every record the change touched, its index and its values before and
// after. The history also knows which position is the state last loaded or saved (the clean
// state), so that undoing or redoing back to it can clear the editor's unsaved-changes flag.
// `Record` needs a copy and an operator== that tells whether two records hold the same values.
template <class Record>
class TUndoStack {
public:
  struct TChange {
    int Index;
    Record Before;
    Record After;
  };
  struct TStep {
    std::string Name;
    std::vector<TChange> Changes;  // in index order
  };

  // Records a step named `name` from the records as they were before a change and as they are
  // now (parallel vectors; records beyond the shorter one are not compared). A step that changed
  // no record is not recorded; false then. A new step drops the steps undone before it.
  bool Push(std::string name, const std::vector<Record>& before, const std::vector<Record>& after)
  {
    TStep step{std::move(name), {}};
    const size_t count = before.size() < after.size() ? before.size() : after.size();
    for (size_t i = 0; i < count; ++i)
      if (!(before[i] == after[i]))
        step.Changes.push_back({static_cast<int>(i), before[i], after[i]});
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
  // values back. Null, changing nothing, when there is nothing to undo.
  const TStep* Undo()
  {
    if (!CanUndo())
      return nullptr;
    return &steps_[--position_];
  }
  // Steps forward over the last step undone and returns it: the caller puts each change's
  // After values back. Null, changing nothing, when there is nothing to redo.
  const TStep* Redo()
  {
    if (!CanRedo())
      return nullptr;
    return &steps_[position_++];
  }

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
  std::vector<TStep> steps_;
  size_t position_ = 0;              // steps_[0 .. position_) are done, the rest undone
  std::optional<size_t> clean_ = 0;  // the position of the saved state; none once it is gone
};

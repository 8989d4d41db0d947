/*
 * Keeps one undo list, `steps_`, with `position_` marking how many steps are done. Push cuts off
 * the undone tail and tells `released_` about each step it drops. A typing step holds no bytes:
 * Take hands it back to the editor through `typing_`. A step of many scripts holds each script's
 * bytes before and after, and Take writes them into the records. `fileScripts_` keeps a record's
 * file bytes from its first change on, and ScriptChanged is measured against them after every undo
 * or redo. `scriptsSet_` hears of each such step after RecordStep, Undo and Redo.
 */
#include "scene/ScriptHistory.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The field name paired with a record index in every place these methods return.
const char* const kScriptField = "Script";

}  // namespace

TScriptHistory::TScriptHistory(TSceneFile& file, std::function<void(int, int, bool)> typing,
                               std::function<void(std::vector<TScriptChange>&, bool)> scriptsSet,
                               std::function<void(const TStep&)> released)
    : file_(file), typing_(std::move(typing)), scriptsSet_(std::move(scriptsSet)), released_(std::move(released))
{
}

// For example, with 5 steps and `position_` 3, steps 3 and 4 are moved out, the new step becomes
// index 3 and `position_` becomes 4; `released_` runs only after the history is whole again.
void TScriptHistory::Push(TStep step)
{
  // The steps undone are given up.
  std::vector<TStep> dropped(std::make_move_iterator(steps_.begin() + static_cast<std::ptrdiff_t>(position_)),
                             std::make_move_iterator(steps_.end()));
  steps_.resize(position_);
  steps_.push_back(std::move(step));
  ++position_;
  if (released_)
    for (const TStep& gone : dropped)
      released_(gone);
}

void TScriptHistory::PushTyping(int record, int document)
{
  TStep step;
  step.Typing = record;
  step.Document = document;
  Push(std::move(step));
}

void TScriptHistory::ForgetTyping(int document)
{
  // Compacts in place, and lowers the position once for each dropped step before it: with steps
  // [T(d1), S, T(d1), T(d2)] at position 3, forgetting d1 keeps [S, T(d2)] at position 1.
  size_t kept = 0, position = position_;
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (steps_[i].Typing >= 0 && steps_[i].Document == document) {
      if (i < position_)
        --position;
      continue;
    }
    if (kept != i)
      steps_[kept] = std::move(steps_[i]);
    ++kept;
  }
  steps_.resize(kept);
  position_ = position;
}

void TScriptHistory::Touch(int record)
{
  const SceneRecord* r = file_.RecordAt(record);
  // Only the first change since reading counts: once ScriptChanged is set, the record no longer
  // holds the file's bytes, so nothing is stored.
  if (r && !r->ScriptChanged && !fileScripts_.count(record))
    fileScripts_[record] = r->Script;
}

bool TScriptHistory::IsFileScript(int record, const std::string& script) const
{
  if (const auto file = fileScripts_.find(record); file != fileScripts_.end())
    return file->second == script;
  // A record never touched since the file was read holds the file's script while it is unchanged.
  const SceneRecord* r = file_.RecordAt(record);
  return r && !r->ScriptChanged && r->Script == script;
}

bool TScriptHistory::RecordStep(const std::string& name, const std::function<void()>& change)
{
  struct TBefore {
    std::string Script;
    bool Changed;
  };
  std::vector<TBefore> before;
  // A snapshot of every record, since `change` may set any script and Records() itself is the only
  // source of the earlier bytes.
  before.reserve(file_.Records().size());
  for (const SceneRecord& r : file_.Records())
    before.push_back({r.Script, r.ScriptChanged});
  change();
  TStep step;
  step.Name = name;
  // Only indices present both before and after `change` are compared.
  const size_t count = std::min(before.size(), file_.Records().size());
  for (size_t i = 0; i < count; ++i) {
    const SceneRecord& r = file_.Records()[i];
    if (r.Script == before[i].Script)
      continue;
    const int index = static_cast<int>(i);
    // The same rule as Touch, applied to the bytes from before, because `change` has already run.
    if (!before[i].Changed && !fileScripts_.count(index))
      fileScripts_[index] = before[i].Script;
    step.Changes.push_back({index, std::move(before[i].Script), r.Script});
  }
  if (step.Changes.empty())
    return false;
  // Nothing is pushed when no script differs, so an empty change leaves the redo tail in place.
  Push(std::move(step));
  if (scriptsSet_)
    scriptsSet_(steps_.back().Changes, true);
  return true;
}

std::vector<TEditHistory::TPlace> TScriptHistory::Take(TStep& step, bool redo)
{
  if (step.Typing >= 0) {
    const int record = step.Typing;  // taking the step may drop steps of the history
    if (typing_)
      typing_(record, step.Document, redo);
    return {{record, kScriptField}};
  }
  std::vector<TPlace> places;
  for (const TScriptChange& change : step.Changes) {
    SceneRecord* r = file_.RecordAt(change.Index);
    if (!r)
      continue;
    // Touch must run before the overwrite so that an unchanged record's file bytes are captured
    // first.
    Touch(change.Index);
    r->Script = redo ? change.After : change.Before;
    const auto file = fileScripts_.find(change.Index);
    // For example, with file bytes "a" and a step a→b, undo writes "a", which matches the stored
    // "a", so ScriptChanged becomes false.
    r->ScriptChanged = file == fileScripts_.end() || file->second != r->Script;
    places.push_back({change.Index, kScriptField});
  }
  if (scriptsSet_ && !places.empty())
    scriptsSet_(step.Changes, redo);
  return places;
}

std::vector<TEditHistory::TPlace> TScriptHistory::Undo()
{
  if (!CanUndo())
    return {};
  // Pre-decrement: the step undone stays in the list as the first one to redo.
  return Take(steps_[--position_], false);
}

std::vector<TEditHistory::TPlace> TScriptHistory::Redo()
{
  if (!CanRedo())
    return {};
  return Take(steps_[position_++], true);
}

std::vector<TEditHistory::TPlace> TScriptHistory::LastPlaces() const
{
  if (!CanUndo())
    return {};
  const TStep& step = steps_[position_ - 1];
  if (step.Typing >= 0)
    return {{step.Typing, kScriptField}};
  std::vector<TPlace> places;
  for (const TScriptChange& change : step.Changes)
    places.push_back({change.Index, kScriptField});
  return places;
}

// Cleanliness comes from the records' flags, not from `position_`, so stepping back to the saved
// bytes counts as clean, and MarkClean has nothing to do.
bool TScriptHistory::IsClean() const
{
  return std::none_of(file_.Records().begin(), file_.Records().end(),
                      [](const SceneRecord& r) { return r.ScriptChanged; });
}

void TScriptHistory::Clear()
{
  // Moved out before `released_` runs, so the history is already empty when it is told.
  std::vector<TStep> dropped = std::move(steps_);
  steps_.clear();
  position_ = 0;
  fileScripts_.clear();
  if (released_)
    for (const TStep& gone : dropped)
      released_(gone);
}

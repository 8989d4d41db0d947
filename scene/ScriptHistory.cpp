#include "scene/ScriptHistory.h"

#include <algorithm>
#include <utility>

namespace {

const char* const kScriptField = "Script";

}  // namespace

TScriptHistory::TScriptHistory(TSceneFile& file, std::function<void(int, bool)> typing,
                               std::function<void(const std::vector<int>&)> scriptsSet)
    : file_(file), typing_(std::move(typing)), scriptsSet_(std::move(scriptsSet))
{
}

void TScriptHistory::Push(TStep step)
{
  steps_.resize(position_);
  steps_.push_back(std::move(step));
  ++position_;
}

void TScriptHistory::PushTyping(int record)
{
  TStep step;
  step.Typing = record;
  Push(std::move(step));
}

void TScriptHistory::ForgetTyping(int record)
{
  size_t kept = 0, position = position_;
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (steps_[i].Typing == record) {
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
  if (r && !r->ScriptChanged && !fileScripts_.count(record))
    fileScripts_[record] = r->Script;
}

bool TScriptHistory::RecordStep(const std::string& name, const std::function<void()>& change)
{
  struct TBefore {
    std::string Script;
    bool Changed;
  };
  std::vector<TBefore> before;
  before.reserve(file_.Records().size());
  for (const SceneRecord& r : file_.Records())
    before.push_back({r.Script, r.ScriptChanged});
  change();
  TStep step;
  step.Name = name;
  std::vector<int> changed;
  const size_t count = std::min(before.size(), file_.Records().size());
  for (size_t i = 0; i < count; ++i) {
    const SceneRecord& r = file_.Records()[i];
    if (r.Script == before[i].Script)
      continue;
    const int index = static_cast<int>(i);
    if (!before[i].Changed && !fileScripts_.count(index))
      fileScripts_[index] = before[i].Script;
    step.Changes.push_back({index, std::move(before[i].Script), r.Script});
    changed.push_back(index);
  }
  if (step.Changes.empty())
    return false;
  Push(std::move(step));
  if (scriptsSet_)
    scriptsSet_(changed);
  return true;
}

std::vector<TEditHistory::TPlace> TScriptHistory::Take(const TStep& step, bool redo)
{
  if (step.Typing >= 0) {
    const int record = step.Typing;  // taking the step may drop steps of the history
    if (typing_)
      typing_(record, redo);
    return {{record, kScriptField}};
  }
  std::vector<TPlace> places;
  std::vector<int> set;
  for (const TScriptChange& change : step.Changes) {
    SceneRecord* r = file_.RecordAt(change.Index);
    if (!r)
      continue;
    Touch(change.Index);
    r->Script = redo ? change.After : change.Before;
    const auto file = fileScripts_.find(change.Index);
    r->ScriptChanged = file == fileScripts_.end() || file->second != r->Script;
    places.push_back({change.Index, kScriptField});
    set.push_back(change.Index);
  }
  if (scriptsSet_ && !set.empty())
    scriptsSet_(set);
  return places;
}

std::vector<TEditHistory::TPlace> TScriptHistory::Undo()
{
  if (!CanUndo())
    return {};
  const TStep& step = steps_[--position_];
  return Take(step, false);
}

std::vector<TEditHistory::TPlace> TScriptHistory::Redo()
{
  if (!CanRedo())
    return {};
  const TStep& step = steps_[position_++];
  return Take(step, true);
}

bool TScriptHistory::IsClean() const
{
  return std::none_of(file_.Records().begin(), file_.Records().end(),
                      [](const SceneRecord& r) { return r.ScriptChanged; });
}

void TScriptHistory::Clear()
{
  steps_.clear();
  position_ = 0;
  fileScripts_.clear();
}

#pragma once
#include "binfile/RecordHistory.h"
#include "scene/Scene2File.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The undo history of a scene window, in the order the user made the steps: a step of the script
// editor's typing in one record's script (the editor keeps each script's own history and takes the
// step back or again itself, through `Typing`), and changes of many scripts at once (a replace
// across scripts, an import, a patch, a revert to stock, a merge), each a step that puts back the
// bytes of every script it changed. A record's script counts as changed (ScriptChanged) while it
// differs from the file's, as last read or saved.
class TScriptHistory : public TEditHistory {
public:
  struct TScriptChange {
    int Index;
    std::string Before;
    std::string After;
  };
  struct TStep {
    std::string Name;                    // empty for typing
    int Typing = -1;                     // the record whose typing the step is, or -1
    std::vector<TScriptChange> Changes;  // the scripts a step of many scripts changed, by index
  };

  // `typing(record, redo)` takes a step of a record's typing back (or again) in its editor, which
  // stores the script; `scriptsSet(records)` is told the records whose scripts a step of many
  // scripts has just set, in index order.
  TScriptHistory(TSceneFile& file, std::function<void(int record, bool redo)> typing,
                 std::function<void(const std::vector<int>& records)> scriptsSet);

  // The script editor added a step to a record's typing.
  void PushTyping(int record);
  // The record's typing history is gone (its script was shown anew): its steps are dropped.
  void ForgetTyping(int record);
  // A record's script is about to change: its bytes, while unchanged since the file was read or
  // saved, are the file's, against which later steps tell whether it is changed.
  void Touch(int record);
  // The records were read from the file again (a load or a save): what they hold is the file's.
  void FileRead() { fileScripts_.clear(); }

  // A change of scripts (their Script and ScriptChanged) by `change`, recorded as one step.
  bool RecordStep(const std::string& name, const std::function<void()>& change) override;
  bool CanUndo() const override { return position_ > 0; }
  bool CanRedo() const override { return position_ < steps_.size(); }
  std::string UndoName() const override { return CanUndo() ? steps_[position_ - 1].Name : std::string(); }
  std::string RedoName() const override { return CanRedo() ? steps_[position_].Name : std::string(); }
  std::vector<TPlace> Undo() override;
  std::vector<TPlace> Redo() override;
  // Whether no record holds a change.
  bool IsClean() const override;
  void MarkClean() override {}
  void Clear() override;
  size_t Count() const override { return steps_.size(); }
  size_t Position() const { return position_; }
  const std::vector<TStep>& Steps() const { return steps_; }

private:
  void Push(TStep step);
  std::vector<TPlace> Take(const TStep& step, bool redo);

  TSceneFile& file_;
  std::function<void(int, bool)> typing_;
  std::function<void(const std::vector<int>&)> scriptsSet_;
  std::vector<TStep> steps_;
  size_t position_ = 0;                     // steps_[0 .. position_) are done
  std::map<int, std::string> fileScripts_;  // the file's script of each record changed since it was read
};

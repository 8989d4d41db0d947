#pragma once
#include "binfile/RecordHistory.h"
#include "scene/Scene2File.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The undo history of a scene window, in the order the user made the steps: a step of the script
// editor's typing in one of its documents (the editor keeps a document, and its own history, per
// record's script, and takes the step back or again itself, through `Typing`), and changes of many
// scripts at once (a replace across scripts, an import, a patch, a revert to stock, a merge), each
// a step that puts back the bytes of every script it changed. Such a step sets the documents of the
// scripts it changes aside, with their typing, and brings them back with the scripts they showed,
// so that undo takes back the typing before the step too. A record's script counts as changed
// (ScriptChanged) while it differs from the file's, as last read or saved.
class TScriptHistory : public TEditHistory {
public:
  struct TScriptChange {
    int Index;
    std::string Before;
    std::string After;
    // The editor's documents that showed the script before and after the step, the one not shown
    // set aside (0: none was made).
    int BeforeDocument = 0;
    int AfterDocument = 0;
  };
  struct TStep {
    std::string Name;                    // empty for typing
    int Typing = -1;                     // the record whose typing the step is, or -1
    int Document = 0;                    // the document of the typing
    std::vector<TScriptChange> Changes;  // the scripts a step of many scripts changed, by index
  };

  // `typing(record, document, redo)` takes a step of the typing in a record's document back (or
  // again) in the editor, which stores the script. `scriptsSet(changes, after)` is told the scripts
  // a step of many scripts has just set, in index order, to their bytes after the step (or before
  // it): it keeps each record's document for the other bytes aside in the change and brings back
  // the one for these. `released(step)` is told a step that is gone (undone and given up, or
  // cleared), so that the documents its changes keep aside go with it.
  TScriptHistory(TSceneFile& file, std::function<void(int record, int document, bool redo)> typing,
                 std::function<void(std::vector<TScriptChange>& changes, bool after)> scriptsSet,
                 std::function<void(const TStep& step)> released = nullptr);

  // The script editor added a step to the typing in a record's document.
  void PushTyping(int record, int document);
  // The document is gone (its record's script was shown anew): its typing steps are dropped.
  void ForgetTyping(int document);
  // A record's script is about to change: its bytes, while unchanged since the file was read or
  // saved, are the file's, against which later steps tell whether it is changed.
  void Touch(int record);
  // Whether `script` is the record's script as the file holds it (as last read or saved).
  bool IsFileScript(int record, const std::string& script) const;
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
  std::vector<TPlace> LastPlaces() const override;
  // Whether no record holds a change.
  bool IsClean() const override;
  void MarkClean() override {}
  void Clear() override;
  size_t Count() const override { return steps_.size(); }
  size_t Position() const { return position_; }
  const std::vector<TStep>& Steps() const { return steps_; }

private:
  void Push(TStep step);
  std::vector<TPlace> Take(TStep& step, bool redo);

  TSceneFile& file_;
  std::function<void(int, int, bool)> typing_;
  std::function<void(std::vector<TScriptChange>&, bool)> scriptsSet_;
  std::function<void(const TStep&)> released_;
  std::vector<TStep> steps_;
  size_t position_ = 0;                     // steps_[0 .. position_) are done
  std::map<int, std::string> fileScripts_;  // the file's script of each record changed since it was read
};

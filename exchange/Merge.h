#pragma once
#include "exchange/Adapter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Merging mods: several modded copies of one stock game file (or change patches made against it),
// in load order, put together field by field against the stock file. Records are paired by name
// (records sharing a name by their order among those of that name). A mod that lacks a record, or
// leaves a field as the stock file has it, changes nothing there: absence is no deletion. Scripts
// that several mods changed are merged line by line. Works on the records' adapters alone, so it
// knows no kind of file; the command line and the window both use it.
namespace Reasons {
inline constexpr TReasonForm ModsNamedAlike =
    VELKORA_REASON("Reason", "more than one mod is named %1: name it by its path or its place (1 to %2)");
inline constexpr TReasonForm NoModNamed =
    VELKORA_REASON("Reason", "no mod is named %1 (give a mod's path, file name or place, 1 to %2)");
inline constexpr TReasonForm MergedValueOf = VELKORA_REASON("Reason", "%1: %2");
inline constexpr TReasonForm NoRecordToTakeIt = VELKORA_REASON("Reason", "the file has no record to take it");
// A resolution file's problems, each on its line; a patch's, one after the other.
inline constexpr TReasonForm ProblemLines = VELKORA_REASON("Reason", "%1\n%2");
inline constexpr TReasonForm ProblemsInARow = VELKORA_REASON("Reason", "%1; %2");
inline constexpr TReasonForm ResolutionObject =
    VELKORA_REASON("Reason", "a resolution file is a JSON object whose \"resolve\" object is keyed by record name");
inline constexpr TReasonForm ResolutionForKind =
    VELKORA_REASON("Reason", "the resolution is for a %1 file, not a %2 file");
inline constexpr TReasonForm NoStockRecordNamed = VELKORA_REASON("Reason", "no record of the stock file is named %1");
inline constexpr TReasonForm ResolutionsObject =
    VELKORA_REASON("Reason", "the resolutions of %1 must be a JSON object keyed by field");
inline constexpr TReasonForm NoValueOfKind = VELKORA_REASON("Reason", "%1 is no value of a %2 file");
inline constexpr TReasonForm ResolutionShape = VELKORA_REASON(
    "Reason", "the resolution of %1 of %2 must be a mod's name, {\"mod\": <name>} or {\"value\": <value>}");
inline constexpr TReasonForm ModHasNoRecord = VELKORA_REASON("Reason", "%1 has no record %2 to take %3 from");
inline constexpr TReasonForm NothingToResolve =
    VELKORA_REASON("Reason", "no mod changes %1 of %2, so there is nothing to resolve");
}  // namespace Reasons

namespace Exchange {

// A mod as the merge sees it: its name (in reports, in resolutions, in conflict markers) and its
// records, of the stock file's kind.
struct TMergeMod {
  std::string Name;
  const TRecordsAdapter* Records = nullptr;
};

// What the mods did to a field.
enum class TMergeState {
  Changed,   // one mod changed it
  Agreed,    // several changed it, all to the same value
  Merged,    // several changed a script differently, and its lines merge without overlapping
  Conflict,  // several changed it to different values (a script: with overlapping changes)
};

// A mod's value of a field it changed.
struct TModValue {
  int Mod = 0;  // its place in load order, from 0
  std::string Value;
};

// Where the merged value of a field comes from (TMergeField::From).
enum : int {
  FromNone = -1,   // nowhere yet: an unresolved conflict
  FromStock = -2,  // the stock file's value
  FromLines = -3,  // the line merge of the mods' scripts
  FromValue = -4,  // a value given by a resolution
};

// A field of a stock record that at least one mod changed.
struct TMergeField {
  int Record = 0;  // the record's index in the stock file
  int Field = 0;   // its position in Fields()
  TMergeState State = TMergeState::Changed;
  std::string Stock;               // the stock file's value
  std::vector<TModValue> Changes;  // the mods that changed it, in load order
  std::string Lines;               // Merged: the merged script; a script's Conflict: the text with markers
  // The merged value: Result, taken from From (a mod's place in load order, or one of From...).
  int From = FromNone;
  std::string Result;
  bool Resolved = false;  // a conflict decided by a resolution, or any field chosen by hand

  bool Decided() const { return From != FromNone; }
};

// A record of a mod that the stock file does not have: the merge cannot add it.
struct TMergeNote {
  int Mod = 0;
  int Index = 0;  // in the mod
  std::string Name;
};

class TMerge {
public:
  // Pairs the records of every mod with the stock file's and decides every field. `stock` and
  // each mod's records must stay as they are, and alive, while this is used; `stock` is changed
  // only for a moment, to read a value given by a resolution as the editor would store it.
  TMerge(TRecordsAdapter& stock, std::vector<TMergeMod> mods);
  // A merge whose mods come one at a time, so that one mod's records at a time need be held: each
  // is paired and compared as AddMod gets it (its records may go after that; Mods() names it, with
  // no records), and DecideAll then decides every field, as the other constructor does.
  explicit TMerge(TRecordsAdapter& stock) : stock_(stock) {}
  void AddMod(const std::string& name, const TRecordsAdapter& records);
  void DecideAll();

  const TRecordsAdapter& Stock() const { return stock_; }
  const std::vector<TMergeMod>& Mods() const { return mods_; }
  // The fields that any mod changed, by stock record and field order.
  const std::vector<TMergeField>& Fields() const { return fields_; }
  // The records of mods that the stock file lacks, by mod.
  const std::vector<TMergeNote>& Notes() const { return notes_; }
  // The value of field `which` in `mod`: its change, the stock value when it left the field, and
  // none when it lacks the record.
  std::optional<std::string> ModValue(size_t which, int mod) const;

  // The mod that `name` names: its name, its file name (the part after the last / or \) when no
  // other mod has that, or its place in load order counted from 1. -1 with `error` otherwise.
  int ModNamed(const std::string& name, TReason* error) const;

  // Decides every field that is still an unresolved conflict by `which`: "first" or "last" (the
  // first or last in load order of the mods that changed it), or a mod's name (ModNamed), whose
  // value wins where it changed the field. False with `error` for a name that names no mod.
  bool Prefer(const std::string& which, TReason* error);
  // Applies a resolution file (JSON, UTF-8):
  //   {"resolve": {<record name>: {<field>: <mod name> | {"mod": <mod name>} | {"value": <text>}}}}
  // (an optional "kind" is checked). An entry decides the field in every record of that name
  // that a mod changed, a conflict or not. A value is taken by the editor's entry rules. All or
  // nothing: false with `error` (one problem per line) when any entry cannot be used.
  bool Resolve(const std::string& json, TReason* error);
  // Makes field `which` take the value of `from`: a mod (its place in load order) or FromStock.
  void Choose(size_t which, int from);
  // Makes field `which` take `text`, read by the editor's entry rules; false with `error` when
  // the editor would refuse it.
  bool ChooseValue(size_t which, const std::string& text, TReason* error);

  int Conflicts() const;   // fields that are conflicts, resolved or not
  int Unresolved() const;  // conflicts not decided yet

  // Puts the merged value of every decided field into `target`, the records of a file of the
  // kind whose records pair with the stock file's by name (a copy of the stock file, or of a
  // mod): a field whose value differs is set (SetValue). False with `error` when a record is
  // missing from `target` or a value cannot be set; `target` may then be partly changed.
  bool ApplyTo(TRecordsAdapter& target, TReason* error) const;

  // The report: the mods; every changed field with the mod it comes from; every conflict with
  // each mod's value, how it was resolved or that it is not (a script's with its markers); the
  // records the merge left out. Text (UTF-8, one line per field) or JSON (which also names the
  // game's code page, "codePage").
  std::string ReportText() const;
  std::string ReportJson() const;
  // One line per conflict that is still unresolved, for an error stream.
  std::string UnresolvedText() const;

private:
  // Pairs mod `k`'s records with the stock file's, and keeps the values it changes and the records
  // the stock file lacks.
  void Collect(size_t k, const TRecordsAdapter& mod);
  void Decide(TMergeField& field);
  // The mod that wins `field` by `which` (Prefer), or FromNone.
  int Preferred(const TMergeField& field, const std::string& which, int named) const;
  // `text` as the editor would store it in the field: false with `error` when it refuses it.
  bool StoredValue(const TMergeField& field, const std::string& text, std::string& stored, TReason* error);
  // "\"<record name>\" (record <i>) <field>", in UTF-8.
  std::string FieldLabel(const TMergeField& field) const;

  TRecordsAdapter& stock_;
  std::vector<TMergeMod> mods_;
  std::vector<std::vector<int>> pairs_;  // for each mod, each stock record's partner in it, or -1
  std::vector<TMergeField> fields_;
  std::vector<TMergeNote> notes_;
  // The values the mods change, as Collect finds them: by stock record and field, in load order.
  struct TCollected {
    int Record;
    int Field;
    TModValue Value;
  };
  std::vector<TCollected> collected_;
};

// The stock file and the mods of a merge, loaded.
struct TMergeFiles {
  std::unique_ptr<TGameFile> Stock;
  std::vector<std::string> ModNames;
  std::vector<std::unique_ptr<TGameFile>> Mods;
  // What each mod's file was when it was read (its length and hash), for telling a later change.
  std::vector<TFileFingerprint> ModsRead;
  // Whether the stock file is read for its values alone (TGameFile::ReadValuesOnly): for a merge
  // whose merged file is saved only into a copy that the stock file stands for.
  bool StockValuesOnly = false;

  std::vector<TMergeMod> MergeMods() const;
};

// Loads the stock file at `stockPath` and each mod in `modPaths` (UTF-8), each named as given:
// a game file of the stock file's kind, or a change patch (JSON), which is applied to a copy of
// the stock file read anew. `detect` tells a file's kind by its first bytes (Kinds::Detect);
// `kinds` are the kinds there are. False with `error` (naming the file) for a file that cannot
// be read, is damaged, is of another kind or is a patch that cannot be applied. A patch is read up
// to LargestData (CommandFiles.h).
// With `each`, every mod is handed to it (its name and records) as soon as it is read, and none is
// kept (Mods stays empty): the mods are read one after another into the same records, so that a
// merge of many large mods holds one of them at a time.
using TEachMod = std::function<void(const std::string& name, const TRecordsAdapter& records)>;
bool LoadMergeFiles(const std::string& stockPath, const std::vector<std::string>& modPaths,
                    const TFileKind* (*detect)(const std::string& path), const TFileKinds& kinds, TMergeFiles& files,
                    TReason* error, const TEachMod& each = nullptr);

}  // namespace Exchange

namespace Reasons {
// Why the files of a merge cannot be loaded: a file's path, the kinds' names, what is wrong.
inline constexpr TReasonForm MergeFileDamaged = VELKORA_REASON("Reason", "%1 is damaged: %2");
inline constexpr TReasonForm NoStockFile = VELKORA_REASON("Reason", "%1 cannot be opened or is no %2 file");
inline constexpr TReasonForm ModOfOtherKind = VELKORA_REASON("Reason", "%1 is a %2 file, and the stock file a %3 file");
inline constexpr TReasonForm ModNotRead = VELKORA_REASON("Reason", "%1 cannot be read");
inline constexpr TReasonForm ModNotReadWhy = VELKORA_REASON("Reason", "%1 cannot be read (%2)");
inline constexpr TReasonForm NoModNorPatch = VELKORA_REASON("Reason", "%1 is no %2 file and no change patch");
inline constexpr TReasonForm PatchNotApplied =
    VELKORA_REASON("Reason", "the patch %1 cannot be applied to the stock file: %2");
inline constexpr TReasonForm PatchAgainstOtherValues =
    VELKORA_REASON("Reason", "the patch %1 was made against other values than the stock file's: %2");
}  // namespace Reasons

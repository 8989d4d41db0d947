// Merging mods: deciding every field against the stock file, resolving conflicts, and putting
// the result into a file's records.
#include "exchange/Merge.h"

#include "binfile/Convert.h"
#include "binfile/Hash.h"
#include "binfile/WholeFile.h"
#include "exchange/Apply.h"
#include "exchange/CommandFiles.h"
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/LineMerge.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace Exchange {

namespace {

// The report's problems as one reason, `joint` putting each after the one before.
TReason ProblemsReason(const TApplyReport& report, const TReasonForm& joint)
{
  // Folds the problems left to right: three problems p1, p2, p3 give joint(joint(p1, p2), p3).
  // With no problems a plain empty reason is returned, so a caller that fails always has a reason
  // to pass on.
  TReason whole;
  for (const TReason& line : report.ProblemReasons())
    whole = whole.Empty() ? line : TReason(joint, {whole, line});
  return whole.Empty() ? TReason(Reasons::Plain, {""}) : whole;
}

// The words Prefer takes for the first or last changing mod. They are checked before ModNamed, so
// a mod called exactly that is reached only by its path or place.
const char* const FirstMod = "first";
const char* const LastMod = "last";

// The file name in a path: what follows the last / or \.
std::string FileNameOf(const std::string& path)
{
  // Both separators are looked for, so "mods\a/b.dat" gives "b.dat". A path with neither comes
  // back whole, and one ending in a separator gives an empty name.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TMerge::TMerge(TRecordsAdapter& stock, std::vector<TMergeMod> mods) : stock_(stock), mods_(std::move(mods))
{
  // Collect runs in load order, so k is the mod's index in both mods_ and pairs_. DecideAll waits
  // until all mods are collected because it groups one field's changes across mods.
  for (size_t k = 0; k < mods_.size(); ++k)
    Collect(k, *mods_[k].Records);
  DecideAll();
}

void TMerge::AddMod(const std::string& name, const TRecordsAdapter& records)
{
  // No records are kept for a mod added this way; Collect reads everything it needs now, and
  // ModValue later uses only pairs_ and the collected values.
  mods_.push_back({name, nullptr});
  Collect(mods_.size() - 1, records);
}

void TMerge::Collect(size_t k, const TRecordsAdapter& mod)
{
  // Gives each stock record's partner index in the mod, or -1. The reference taken next stays
  // valid because pairs_ grows no more in this call.
  pairs_.push_back(PairByName(stock_, mod));
  const std::vector<int>& pairs = pairs_.back();
  // Only the values a mod changes are made into texts.
  std::vector<int> differing;
  for (int i = 0; i < stock_.Count(); ++i) {
    const int j = pairs[static_cast<size_t>(i)];
    // A stock record that the mod lacks, or that is not Listed, contributes nothing: absence is no
    // deletion.
    if (j < 0 || !stock_.Listed(i))
      continue;
    // Fills `differing` with the fields where the mod's partner record differs from the stock
    // record; only those values are copied.
    stock_.DifferingFields(i, mod, j, differing);
    for (const int f : differing)
      collected_.push_back({i, f, {static_cast<int>(k), mod.Value(j, f)}});
  }
  // Marks every mod record that some stock record paired with; listed records left unmarked become
  // notes, since the merge cannot add records.
  std::vector<bool> paired(static_cast<size_t>(mod.Count()), false);
  for (const int j : pairs)
    if (j >= 0)
      paired[static_cast<size_t>(j)] = true;
  for (int j = 0; j < mod.Count(); ++j)
    if (mod.Listed(j) && !paired[static_cast<size_t>(j)])
      notes_.push_back({static_cast<int>(k), j, mod.Name(j)});
}

void TMerge::DecideAll()
{
  // By stock record and field; the mods' values of one field stay in load order. The places are
  // sorted, and each value is moved once.
  std::vector<uint32_t> order(collected_.size());
  for (size_t c = 0; c < order.size(); ++c)
    order[c] = static_cast<uint32_t>(c);
  std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    const TCollected& x = collected_[a];
    const TCollected& y = collected_[b];
    return x.Record != y.Record ? x.Record < y.Record : x.Field < y.Field;
  });
  // Each run of equal Record and Field becomes one TMergeField with at least one change, which
  // Decide relies on when it reads front().
  for (size_t c = 0; c < order.size();) {
    TMergeField field;
    field.Record = collected_[order[c]].Record;
    field.Field = collected_[order[c]].Field;
    field.Stock = stock_.Value(field.Record, field.Field);
    for (; c < order.size() && collected_[order[c]].Record == field.Record && collected_[order[c]].Field == field.Field;
         ++c)
      field.Changes.push_back(std::move(collected_[order[c]].Value));
    Decide(field);
    fields_.push_back(std::move(field));
  }
  // Swapping with an empty vector frees the storage, which clear() would keep.
  std::vector<TCollected>().swap(collected_);
}

void TMerge::Decide(TMergeField& field)
{
  const std::vector<TModValue>& changes = field.Changes;
  // Decide clears Resolved and Lines first, so Choose(FromNone) can call it to drop an earlier
  // choice.
  field.Resolved = false;
  field.Lines.clear();
  // Agreed only when every change equals the first: one change gives Changed, several equal ones
  // give Agreed, and in both cases the value comes from the first mod that changed the field.
  bool agreed = true;
  for (const TModValue& change : changes)
    agreed = agreed && change.Value == changes.front().Value;
  if (agreed) {
    field.State = changes.size() == 1 ? TMergeState::Changed : TMergeState::Agreed;
    field.From = changes.front().Mod;
    field.Result = changes.front().Value;
    return;
  }
  field.State = TMergeState::Conflict;
  field.From = FromNone;
  field.Result.clear();
  // Fields of kinds that do not merge lines stay a Conflict with no Lines.
  if (!stock_.Kind().Form.MergesLines)
    return;
  // Texts: each mod's changes merged into those of the mods before it, line by line.
  std::string text = changes.front().Value;
  std::string label = mods_[static_cast<size_t>(changes.front().Mod)].Name;
  for (size_t c = 1; c < changes.size(); ++c) {
    const std::string& name = mods_[static_cast<size_t>(changes[c].Mod)].Name;
    TLineMerge merge = MergeLines(field.Stock, text, changes[c].Value, "stock", label, name);
    if (merge.Conflict) {
      field.Lines = std::move(merge.Text);
      return;
    }
    text = std::move(merge.Text);
    label += " + " + name;
  }
  // A clean fold counts as decided from FromLines; Result and Lines both hold the merged script.
  field.State = TMergeState::Merged;
  field.From = FromLines;
  field.Result = text;
  field.Lines = std::move(text);
}

std::optional<std::string> TMerge::ModValue(size_t which, int mod) const
{
  const TMergeField& field = fields_[which];
  // A mod lacking the record has no value. A mod that left the field as stock has no change
  // collected, so the stock value stands for it.
  if (pairs_[static_cast<size_t>(mod)][static_cast<size_t>(field.Record)] < 0)
    return std::nullopt;
  for (const TModValue& change : field.Changes)
    if (change.Mod == mod)
      return change.Value;
  return field.Stock;
}

int TMerge::ModNamed(const std::string& name, TReason* error) const
{
  const int count = static_cast<int>(mods_.size());
  // Looks in three steps: an exact name first, then a file name only one mod has, then a place
  // from 1 to count. With mods a/x.dat, b/x.dat and c/y.dat, "x.dat" fails as named alike, "y.dat"
  // gives 2, and "3" gives 2.
  for (int k = 0; k < count; ++k)
    if (mods_[static_cast<size_t>(k)].Name == name)
      return k;
  int found = -1;
  int matches = 0;
  for (int k = 0; k < count; ++k)
    if (FileNameOf(mods_[static_cast<size_t>(k)].Name) == name) {
      found = k;
      ++matches;
    }
  if (matches == 1)
    return found;
  int64_t place = 0;
  if (matches == 0 && WholeFromText(name, 1, count, place))
    return static_cast<int>(place) - 1;
  Fail(error, TReason(matches > 1 ? Reasons::ModsNamedAlike : Reasons::NoModNamed, {QuoteUtf8(name), IntToStr(count)}));
  return -1;
}

int TMerge::Preferred(const TMergeField& field, const std::string& which, int named) const
{
  // "first" and "last" pick among the mods that changed this field, not among all mods.
  if (which == FirstMod)
    return field.Changes.front().Mod;
  if (which == LastMod)
    return field.Changes.back().Mod;
  // A named mod wins only where it changed the field; otherwise FromNone leaves the conflict open.
  for (const TModValue& change : field.Changes)
    if (change.Mod == named)
      return named;
  return FromNone;
}

bool TMerge::Prefer(const std::string& which, TReason* error)
{
  int named = -1;
  if (which != FirstMod && which != LastMod) {
    named = ModNamed(which, error);
    if (named < 0)
      return false;
  }
  for (size_t i = 0; i < fields_.size(); ++i) {
    const TMergeField& field = fields_[i];
    // Already decided conflicts keep their choice, and Merged scripts are no Conflict, so neither
    // is touched.
    if (field.State != TMergeState::Conflict || field.Decided())
      continue;
    const int from = Preferred(field, which, named);
    if (from != FromNone)
      Choose(i, from);
  }
  return true;
}

void TMerge::Choose(size_t which, int from)
{
  TMergeField& field = fields_[which];
  // Going back to the automatic decision also clears Resolved.
  if (from == FromNone) {
    Decide(field);
    return;
  }
  // Restores the line merge only where Decide yields one. For a script in conflict, or any other
  // field, this call changes nothing.
  if (from == FromLines) {
    if (field.State == TMergeState::Merged)
      Decide(field);
    return;
  }
  if (from != FromStock) {
    const std::optional<std::string> value = ModValue(which, from);
    // Choosing a mod that lacks the record leaves the field as it was.
    if (!value)
      return;
    field.Result = *value;
  } else {
    field.Result = field.Stock;
  }
  field.From = from;
  field.Resolved = true;
}

bool TMerge::StoredValue(const TMergeField& field, const std::string& text, std::string& stored, TReason* error)
{
  // Check decides whether the entry is refused. When the text would not change the stored value,
  // the stock value is the answer and the stock record is left alone.
  const TCellCheck check = stock_.Check(field.Record, field.Field, text);
  if (check.Refused)
    return Fail(error, check.Reason);
  if (!check.Changes) {
    stored = field.Stock;
    return true;
  }
  // Read back as the editor stores it, from the stock record, which is then put back as it was.
  const std::any before = stock_.Snapshot();
  stock_.Apply(field.Record, {{field.Field, text}});
  stored = stock_.Value(field.Record, field.Field);
  stock_.Restore(before);
  return true;
}

bool TMerge::ChooseValue(size_t which, const std::string& text, TReason* error)
{
  TMergeField& field = fields_[which];
  std::string stored;
  if (!StoredValue(field, text, stored, error))
    return false;
  field.Result = std::move(stored);
  field.From = FromValue;
  field.Resolved = true;
  return true;
}

bool TMerge::Resolve(const std::string& json, TReason* error)
{
  TApplyReport report;
  TProblems problems{report};
  // Joins every collected problem with a newline, so the error shows one problem per line.
  const auto failed = [&] { return Fail(error, ProblemsReason(report, Reasons::ProblemLines)); };
  TJsonNode root;
  if (!ReadJsonFile(json, root, problems))
    return failed();
  // The root must be an object with a "resolve" object. Otherwise the problem is reported at the
  // resolve node's line, or at the root's line when there is none.
  const TJsonNode* resolve = root.Type == TJsonNode::Object ? root.Find("resolve") : nullptr;
  if (!resolve || resolve->Type != TJsonNode::Object) {
    problems.Add(resolve ? resolve->Line : root.Line, TReason(Reasons::ResolutionObject));
    return failed();
  }
  const std::string kind = stock_.Kind().Name;
  // A mismatching "kind" is added as a problem like any other.
  if (const TJsonNode* declared = root.Find("kind"))
    if (declared->Text != kind)
      problems.Add(declared->Line, TReason(Reasons::ResolutionForKind, {QuoteUtf8(declared->Text), kind}));

  // Every entry is checked first; the decisions are made only when all of them can be.
  struct TDecision {
    size_t Field;
    int From;
    std::string Value;
  };
  std::vector<TDecision> decisions;
  const std::map<std::string, std::vector<int>> byName = IndicesByName(stock_);
  for (const auto& [key, entries] : resolve->Members) {
    std::string name = key;
    // The record name is decoded before lookup; a name that cannot be decoded adds a problem and
    // its entry is skipped.
    if (!Decode(name, entries.Line, TReason(Reasons::RecordNameWords), problems))
      continue;
    if (!byName.count(name)) {
      problems.Add(entries.Line, TReason(Reasons::NoStockRecordNamed, {Quote(name)}));
      continue;
    }
    if (entries.Type != TJsonNode::Object) {
      problems.Add(entries.Line, TReason(Reasons::ResolutionsObject, {Quote(name)}));
      continue;
    }
    for (const auto& [label, choice] : entries.Members) {
      const int f = stock_.FieldIndex(label);
      if (f < 0) {
        problems.Add(choice.Line, TReason(Reasons::NoValueOfKind, {QuoteUtf8(label), kind}));
        continue;
      }
      // A bare string names a mod. An object needs exactly one of "mod" or "value": {} and
      // {"mod":…,"value":…} are both shape problems. "mod" must be a string, and "value" any
      // scalar.
      const TJsonNode* mod = choice.Type == TJsonNode::String ? &choice : choice.Find("mod");
      const TJsonNode* value = choice.Type == TJsonNode::Object ? choice.Find("value") : nullptr;
      if ((mod == nullptr) == (value == nullptr) || (mod && mod->Type != TJsonNode::String) ||
          (value && !value->IsScalar())) {
        problems.Add(choice.Line, TReason(Reasons::ResolutionShape, {FieldArgument(label), Quote(name)}));
        continue;
      }
      std::string text = value ? value->Text : std::string();
      if (value && !Decode(text, value->Line, FieldArgument(label), problems))
        continue;
      bool matched = false;
      // Every changed field of every record with this name is decided. A problem stops the loop,
      // so the later records of that name get no decision.
      for (size_t i = 0; i < fields_.size(); ++i) {
        const TMergeField& field = fields_[i];
        if (field.Field != f || stock_.Name(field.Record) != name)
          continue;
        matched = true;
        // A given value is stored now, by StoredValue, so applying the decisions below cannot
        // fail.
        TDecision decision{i, FromValue, std::string()};
        TReason why;
        if (mod) {
          decision.From = ModNamed(mod->Text, &why);
          if (decision.From < 0) {
            problems.Add(mod->Line, why);
            break;
          }
          if (!ModValue(i, decision.From)) {
            problems.Add(mod->Line,
                         TReason(Reasons::ModHasNoRecord, {QuoteUtf8(mod->Text), Quote(name), FieldArgument(label)}));
            break;
          }
        } else if (!StoredValue(field, text, decision.Value, &why)) {
          problems.Add(value->Line, TReason(Reasons::FieldOfRecord, {FieldArgument(label), Quote(name), why}));
          break;
        }
        decisions.push_back(std::move(decision));
      }
      if (!matched)
        problems.Add(choice.Line, TReason(Reasons::NothingToResolve, {FieldArgument(label), Quote(name)}));
    }
  }
  // All or nothing: any problem leaves every field as it was.
  if (report.Refused())
    return failed();
  for (TDecision& decision : decisions) {
    if (decision.From == FromValue) {
      TMergeField& field = fields_[decision.Field];
      field.Result = std::move(decision.Value);
      field.From = FromValue;
      field.Resolved = true;
    } else {
      Choose(decision.Field, decision.From);
    }
  }
  return true;
}

int TMerge::Conflicts() const
{
  int count = 0;
  // Resolved conflicts still count, and Merged scripts do not.
  for (const TMergeField& field : fields_)
    count += field.State == TMergeState::Conflict;
  return count;
}

int TMerge::Unresolved() const
{
  int count = 0;
  // Decide gives every non-conflict a From, so only conflicts can be undecided.
  for (const TMergeField& field : fields_)
    count += !field.Decided();
  return count;
}

bool TMerge::ApplyTo(TRecordsAdapter& target, TReason* error) const
{
  // Pairs again by name, since `target` may be a copy of a mod rather than the stock file.
  const std::vector<int> pairs = PairByName(stock_, target);
  for (const TMergeField& field : fields_) {
    if (!field.Decided())
      continue;
    const int t = pairs[static_cast<size_t>(field.Record)];
    TReason why;
    if (t < 0)
      return Fail(error, TReason(Reasons::MergedValueOf, {FieldLabel(field), TReason(Reasons::NoRecordToTakeIt)}));
    // An equal value is skipped without calling SetValue.
    if (target.Value(t, field.Field) == field.Result || target.SetValue(t, field.Field, field.Result, &why))
      continue;
    return Fail(error, TReason(Reasons::MergedValueOf, {FieldLabel(field), why}));
  }
  return true;
}

std::vector<TMergeMod> TMergeFiles::MergeMods() const
{
  std::vector<TMergeMod> mods;
  // Needs Mods and ModNames to be the same size; when the files were loaded with `each`, Mods is
  // empty.
  for (size_t k = 0; k < Mods.size(); ++k)
    mods.push_back({ModNames[k], &Mods[k]->Records()});
  return mods;
}

bool LoadMergeFiles(const std::string& stockPath, const std::vector<std::string>& modPaths,
                    const TFileKind* (*detect)(const std::string& path), const TFileKinds& kinds, TMergeFiles& files,
                    TReason* error, const TEachMod& each)
{
  const auto fail = [&](const TReason& why) { return Fail(error, why); };
  std::string kindNames;
  for (size_t k = 0; k < kinds.size(); ++k)
    kindNames += (k == 0 ? "" : k + 1 == kinds.size() ? " or " : ", ") + std::string(kinds[k]->Name);
  const auto load = [&](const TFileKind& kind, const std::string& path, std::unique_ptr<TGameFile>& file) {
    // A file read before is read again in place, into the room its records took.
    if (!file)
      file = kind.NewGameFile();
    TReason why;
    return file->Load(path, &why) || fail(TReason(Reasons::MergeFileDamaged, {path, why}));
  };
  const std::filesystem::path stockFsPath = std::filesystem::u8path(stockPath);
  // A directory is never given to `detect`; it counts as no file of a known kind.
  const TFileKind* kind = std::filesystem::is_directory(stockFsPath) ? nullptr : detect(stockPath);
  if (!kind)
    return fail(TReason(Reasons::NoStockFile, {stockPath, kindNames}));
  // The stock file is made only once, and ReadValuesOnly is set only then; a later call reads it
  // again into the same object.
  if (!files.Stock) {
    files.Stock = kind->NewGameFile();
    files.Stock->ReadValuesOnly(files.StockValuesOnly);
  }
  if (!load(*kind, stockPath, files.Stock))
    return false;
  // Handed on one at a time, the mods are read into the same records, one after another.
  std::unique_ptr<TGameFile> mod;
  for (const std::string& path : modPaths) {
    const std::filesystem::path fsPath = std::filesystem::u8path(path);
    const TFileKind* modKind = std::filesystem::is_directory(fsPath) ? nullptr : detect(path);
    // Without `each`, every mod gets a file of its own, which is moved into Mods below; with it,
    // one file is reused.
    if (!each)
      mod.reset();
    TFileFingerprint read;
    if (modKind) {
      if (modKind != kind)
        return fail(TReason(Reasons::ModOfOtherKind, {path, modKind->Name, kind->Name}));
      // A mod handed on is only compared: read for its values alone, not kept, never saved.
      if (!mod)
        mod = kind->NewGameFile();
      mod->ReadValuesOnly(each != nullptr);
      if (!load(*kind, path, mod))
        return false;
      // The fingerprint is taken from the mod's guard after loading.
      read = mod->Guard().Fingerprint();
    } else {
      // Not a game file: a change patch, applied to a copy of the stock file.
      std::string patch;
      TReason why;
      if (std::filesystem::is_directory(fsPath) || !Files::ReadFileUpTo(path, LargestData, patch, &why))
        return fail(why.Empty() ? TReason(Reasons::ModNotRead, {path}) : TReason(Reasons::ModNotReadWhy, {path, why}));
      // A patch's fingerprint is taken from the patch bytes, not from the stock file it is applied
      // to.
      read.Size = static_cast<int64_t>(patch.size());
      read.Hash = Files::HashBytes(patch.data(), patch.size());
      std::string_view text;
      std::string converted;
      // Only text whose first non-blank character is '{' is taken as a patch; an empty or
      // unconvertible file is neither mod nor patch.
      const size_t first =
          FileText(patch, text, converted) ? text.find_first_not_of(" \t\r\n") : std::string_view::npos;
      if (first == std::string_view::npos || text[first] != '{')
        return fail(TReason(Reasons::NoModNorPatch, {path, kind->Name}));
      // A reused file may have been set to read values only; the patched stock copy is read in
      // full.
      if (mod)
        mod->ReadValuesOnly(false);
      if (!load(*kind, stockPath, mod))
        return false;
      const TApplyReport report = ApplyPatch(mod->Records(), patch, true, kinds);
      if (report.Refused())
        return fail(TReason(Reasons::PatchNotApplied, {path, ProblemsReason(report, Reasons::ProblemsInARow)}));
      // A patch made against other values than the stock file's would take back changes nobody
      // asked for: it is refused, as `velkora-cli patch` refuses it, with the values in question.
      if (report.Blocked())
        return fail(TReason(Reasons::PatchAgainstOtherValues, {path, ConflictsText(report.Conflicts)}));
    }
    files.ModNames.push_back(path);
    files.ModsRead.push_back(read);
    // With `each` the records are handed on at once and the file is kept only to be read into
    // again.
    if (each)
      each(path, mod->Records());
    else
      files.Mods.push_back(std::move(mod));
  }
  return true;
}

}  // namespace Exchange

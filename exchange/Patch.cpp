// Change patches: the values in which two files differ, keyed by record name, and applying them.
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Apply.h"
#include "exchange/Exchange.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace Exchange {

using ordered_json = nlohmann::ordered_json;

std::string MakePatch(const TRecordsAdapter& records, const TRecordsAdapter& base,
                      std::vector<TUnmatched>* unmatchedOut)
{
  const std::map<std::string, std::vector<int>> mine = IndicesByName(records);
  const std::map<std::string, std::vector<int>> theirs = IndicesByName(base);
  auto countOf = [](const std::map<std::string, std::vector<int>>& byName, const std::string& name) {
    const auto found = byName.find(name);
    return found == byName.end() ? size_t(0) : found->second.size();
  };
  ordered_json changes = ordered_json::object();
  ordered_json was = ordered_json::object();
  ordered_json unmatched = ordered_json::array();
  std::set<std::string> leftOut;
  for (const TDifference& d : Compare(records, base)) {
    // Only a name that one record holds in each file can key a change.
    std::string reason;
    if (d.Record.empty())
      reason = "records without a name cannot be changed by name";
    else if (countOf(mine, d.Record) > 1 || countOf(theirs, d.Record) > 1)
      reason = "the name is not unique in both files";
    else if (d.OtherIndex < 0)
      reason = "only in this file";
    else if (d.Index < 0)
      reason = "only in the other file";
    if (!reason.empty()) {
      if (leftOut.insert(d.Record).second) {
        unmatched.push_back({{"Name", GameToUtf8(d.Record)}, {"Reason", reason}});
        if (unmatchedOut)
          unmatchedOut->push_back({d.Record, reason});
      }
      continue;
    }
    const std::string name = GameToUtf8(d.Record);
    changes[name][d.Field] = GameToUtf8(d.This);
    was[name][d.Field] = GameToUtf8(d.Other);
  }
  ordered_json root;
  root["kind"] = records.Kind().Name;
  root["codePage"] = TCodePage::Game().Name();
  root["changes"] = std::move(changes);
  root["was"] = std::move(was);
  if (!unmatched.empty())
    root["unmatched"] = std::move(unmatched);
  return root.dump(2) + "\n";
}

namespace {

// The values a patch's "was" gives: by record name (8-bit), by field.
using TWasValues = std::map<std::string, std::map<int, std::string>>;

// Takes what the patch's "was" gives for the record named `key` (UTF-8); its problems go to
// `problems`. Labels the file's kind does not know are left out, as they change nothing.
void ReadWas(const TRecordsAdapter& records, const std::string& key, const TJsonNode& values, TWasValues& was,
             TProblems& problems)
{
  std::string name = key;
  if (!Decode(name, values.Line, TReason(Reasons::RecordNameWords), problems))
    return;
  if (values.Type != TJsonNode::Object) {
    problems.Add(values.Line, TReason(Reasons::WasObject, {Quote(name)}));
    return;
  }
  // A record or a value given twice is refused, as in "changes": readers differ on which they take.
  TReason twice;
  int twiceLine = values.Line;
  if (was.count(name)) {
    problems.Add(values.Line, TReason(Reasons::WasNamesTwice, {Quote(name)}));
    return;
  }
  if (!KeysGivenOnce(values, &twice, &twiceLine)) {
    problems.Add(twiceLine, TReason(Reasons::WasTwice, {Quote(name), twice}));
    return;
  }
  std::map<int, std::string>& given = was[name];
  for (const auto& [label, value] : values.Members) {
    if (value.Type != TJsonNode::String && value.Type != TJsonNode::Number) {
      problems.Add(value.Line, TReason(Reasons::WasTextOrNumber, {FieldArgument(label)}));
      continue;
    }
    const int field = records.FieldIndex(label);
    std::string text = value.Text;
    if (field >= 0 && Decode(text, value.Line, TReason(Reasons::WasOf, {FieldArgument(label)}), problems))
      given[field] = std::move(text);
  }
}

// The values that a row changes although the file holds neither what the patch says they were
// nor what it sets. Rows whose record cannot be told by its name are left to the applier.
void FindConflicts(const TRecordsAdapter& records, const std::vector<TDataRow>& rows, const TWasValues& was,
                   std::vector<TConflict>& conflicts)
{
  const std::map<std::string, std::vector<int>> byName = IndicesByName(records);
  for (const TDataRow& row : rows) {
    const auto found = byName.find(row.Name);
    const auto before = was.find(row.Name);
    if (found == byName.end() || found->second.size() != 1 || before == was.end())
      continue;
    const int index = found->second.front();
    for (const auto& [field, text] : row.Values) {
      const auto expected = before->second.find(field);
      if (expected == before->second.end())
        continue;
      const TCellCheck change = records.Check(index, field, text);
      if (change.Refused || !change.Changes)
        continue;  // refused when applied, or the file holds the new value already
      // The file holds what the patch was made against when that would change nothing.
      const std::string now = records.Value(index, field);
      const TCellCheck holds = records.Check(index, field, expected->second);
      if (now == expected->second || (!holds.Refused && !holds.Changes))
        continue;
      conflicts.push_back(
          {row.Line, index, row.Name, records.Fields()[static_cast<size_t>(field)], expected->second, now, text});
    }
  }
}

}  // namespace

TApplyReport ApplyPatch(TRecordsAdapter& records, const std::string& patch, bool apply, const TFileKinds& kinds,
                        const TPatchOptions& options)
{
  TApplyReport report;
  TProblems problems{report};
  std::vector<TDataRow> rows;
  TWasValues was;
  TTableShape shape = RecordsShape(records, kinds, true);
  shape.OtherItems = [&](const std::string& member, const TJsonNode& list, const std::string& key, TJsonNode& item) {
    if (member == "was" && list.Type == TJsonNode::Object)
      ReadWas(records, key, item, was, problems);
  };
  shape.Whole = [&](const TJsonNode& root) {
    const TJsonNode* node = root.Find("was");
    if (node && node->Type != TJsonNode::Object)
      problems.Add(node->Line, TReason(Reasons::WasKeyedByName));
  };
  if (!ReadTable(
          patch, shape, [&](TDataRow& row) { rows.push_back(std::move(row)); }, problems) ||
      report.Refused())
    return report;
  if (options.SkipMissing) {
    const std::map<std::string, std::vector<int>> byName = IndicesByName(records);
    std::vector<TDataRow> kept;
    for (TDataRow& row : rows) {
      if (byName.count(row.Name))
        kept.push_back(std::move(row));
      else
        report.Skipped.push_back({row.Line, TReason(Reasons::NoRecordInFile, {Quote(row.Name)})});
    }
    rows = std::move(kept);
  }
  FindConflicts(records, rows, was, report.Conflicts);
  report.Forced = options.Force;
  TRowApplier applier(records, TRowApplier::TKey::Name, report);
  for (const TDataRow& row : rows)
    applier.Add(row);
  applier.Finish(apply && (report.Conflicts.empty() || options.Force));
  return report;
}

}  // namespace Exchange

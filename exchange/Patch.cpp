// Change patches: the values in which two files differ, keyed by record name, and applying them.
#include "binfile/Convert.h"
#include "exchange/Apply.h"
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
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
        unmatched.push_back({{"Name", Latin1ToUtf8(d.Record)}, {"Reason", reason}});
        if (unmatchedOut)
          unmatchedOut->push_back({d.Record, reason});
      }
      continue;
    }
    const std::string name = Latin1ToUtf8(d.Record);
    changes[name][d.Field] = Latin1ToUtf8(d.This);
    was[name][d.Field] = Latin1ToUtf8(d.Other);
  }
  ordered_json root;
  root["kind"] = records.Kind().Name;
  root["changes"] = std::move(changes);
  root["was"] = std::move(was);
  if (!unmatched.empty())
    root["unmatched"] = std::move(unmatched);
  return root.dump(2) + "\n";
}

namespace {

// The values a patch's "was" gives: by record name (8-bit), by label.
using TWasValues = std::map<std::string, std::map<std::string, std::string>>;

// Reads the patch's "was", which is optional; its problems go to `problems`.
void ReadWas(const TJsonNode& root, TWasValues& was, TProblems& problems)
{
  const TJsonNode* node = root.Find("was");
  if (!node)
    return;
  if (node->Type != TJsonNode::Object) {
    problems.Add(node->Line, "the \"was\" must be a JSON object keyed by record name");
    return;
  }
  for (const auto& [key, values] : node->Members) {
    std::string name;
    if (!Decode(key, name, values.Line, "the record name " + Quoted(key), problems))
      continue;
    if (values.Type != TJsonNode::Object) {
      problems.Add(values.Line, "what " + Quoted(name) + " \"was\" must be a JSON object of values");
      continue;
    }
    for (const auto& [label, value] : values.Members) {
      std::string text;
      if (value.Type != TJsonNode::String && value.Type != TJsonNode::Number)
        problems.Add(value.Line, "what " + label + " \"was\" must be a text or a number");
      else if (Decode(value.Text, text, value.Line, "what " + label + " \"was\"", problems))
        was[name][label] = text;
    }
  }
}

// The values that a row changes although the file holds neither what the patch says they were
// nor what it sets. Rows whose record cannot be told by its name are left to ApplyByName.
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
    for (const auto& [label, text] : row.Values) {
      const auto expected = before->second.find(label);
      const int field = records.FieldIndex(label);
      if (expected == before->second.end() || field < 0)
        continue;
      const TCellCheck change = records.Check(index, field, text);
      if (change.Refused || !change.Changes)
        continue;  // refused when applied, or the file holds the new value already
      // The file holds what the patch was made against when that would change nothing.
      const std::string now = records.Value(index, field);
      const TCellCheck holds = records.Check(index, field, expected->second);
      if (now == expected->second || (!holds.Refused && !holds.Changes))
        continue;
      conflicts.push_back({row.Line, index, row.Name, label, expected->second, now, text});
    }
  }
}

}  // namespace

TApplyReport ApplyPatch(TRecordsAdapter& records, const std::string& patch, bool apply, const TFileKinds& kinds,
                        const TPatchOptions& options)
{
  TApplyReport report;
  TProblems problems{report.Problems};
  TJsonNode root;
  if (!ReadJson(DataText(patch), root, problems))
    return report;
  if (root.Type != TJsonNode::Object) {
    problems.Add(root.Line, "a change patch is a JSON object with \"changes\"");
    return report;
  }
  CheckJsonKind(root, records.Kind(), kinds, problems);
  if (!report.Problems.empty())
    return report;
  const TJsonNode* changes = root.Find("changes");
  if (!changes) {
    problems.Add(root.Line, root.Find("records") ? "this holds exported records, not a change patch: import it instead"
                                                 : "the JSON holds no \"changes\"");
    return report;
  }
  if (changes->Type != TJsonNode::Object) {
    problems.Add(changes->Line, "the \"changes\" must be a JSON object keyed by record name");
    return report;
  }
  const TTableShape shape = RecordsShape(records, kinds);
  std::vector<TDataRow> rows;
  std::vector<std::string> unknown;
  int unknownLine = 0;
  std::map<std::string, int> lineOf;
  for (const auto& [key, values] : changes->Members) {
    TDataRow row;
    row.Line = values.Line;
    row.HasName = true;
    if (!Decode(key, row.Name, values.Line, "the record name " + Quoted(key), problems))
      continue;
    const auto [at, added] = lineOf.emplace(row.Name, row.Line);
    if (!added) {
      problems.Add(row.Line,
                   "the patch names " + Quoted(row.Name) + " twice (also on line " + IntToStr(at->second) + ")");
      continue;
    }
    if (values.Type != TJsonNode::Object) {
      problems.Add(values.Line, "the changes of " + Quoted(row.Name) + " must be a JSON object of values");
      continue;
    }
    ReadJsonRow(values, shape, false, row, unknown, unknownLine, problems);
    rows.push_back(std::move(row));
  }
  if (!unknown.empty())
    problems.Add(unknownLine, UnknownLabelsReason(shape, unknown));
  TWasValues was;
  ReadWas(root, was, problems);
  if (!report.Problems.empty())
    return report;
  if (options.SkipMissing) {
    const std::map<std::string, std::vector<int>> byName = IndicesByName(records);
    TProblems skipped{report.Skipped};
    std::vector<TDataRow> kept;
    for (TDataRow& row : rows) {
      if (byName.count(row.Name))
        kept.push_back(std::move(row));
      else
        skipped.Add(row.Line, "no record is named " + Quoted(row.Name) + " in this file");
    }
    rows = std::move(kept);
  }
  FindConflicts(records, rows, was, report.Conflicts);
  report.Forced = options.Force;
  ApplyByName(records, rows, apply && (report.Conflicts.empty() || options.Force), report);
  return report;
}

}  // namespace Exchange

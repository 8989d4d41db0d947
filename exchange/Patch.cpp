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

std::string MakePatch(const TRecordsAdapter& records, const TRecordsAdapter& base)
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
      if (leftOut.insert(d.Record).second)
        unmatched.push_back({{"Name", Latin1ToUtf8(d.Record)}, {"Reason", reason}});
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

TApplyReport ApplyPatch(TRecordsAdapter& records, const std::string& patch, bool apply, const TFileKinds& kinds)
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
  if (!report.Problems.empty())
    return report;
  ApplyByName(records, rows, apply, report);
  return report;
}

}  // namespace Exchange

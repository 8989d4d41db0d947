// Change patches: the values in which two files differ, keyed by record name, and applying them.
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
        unmatched.push_back({{"Name", GameToUtf8(d.Record)}, {"Reason", reason}});
      continue;
    }
    const std::string name = GameToUtf8(d.Record);
    changes[name][d.Field] = GameToUtf8(d.This);
    was[name][d.Field] = GameToUtf8(d.Other);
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
  TProblems problems{report};
  TRowApplier applier(records, TRowApplier::TKey::Name, report);
  if (ReadTable(
          patch, RecordsShape(records, kinds, true), [&](TDataRow& row) { applier.Add(row); }, problems))
    applier.Finish(apply);
  return report;
}

}  // namespace Exchange

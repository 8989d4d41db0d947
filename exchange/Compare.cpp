// The comparison of two files of one kind, record by record and value by value.
#include "binfile/Convert.h"
#include "exchange/Apply.h"
#include "exchange/Exchange.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <map>
#include <set>

namespace Exchange {

std::vector<TDifference> Compare(const TRecordsAdapter& records, const TRecordsAdapter& other)
{
  std::vector<TDifference> differences;
  const std::map<std::string, std::vector<int>> otherByName = IndicesByName(other);
  std::map<std::string, size_t> taken;
  std::set<int> paired;
  const int fieldCount = static_cast<int>(records.Fields().size());
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = records.Name(i);
    const auto found = otherByName.find(name);
    size_t& n = taken[name];
    if (found == otherByName.end() || n >= found->second.size()) {
      differences.push_back({name, i, -1, std::string(), std::string(), std::string()});
      continue;
    }
    const int j = found->second[n++];
    paired.insert(j);
    for (int f = 0; f < fieldCount; ++f) {
      const std::string mine = records.Value(i, f);
      const std::string theirs = other.Value(j, f);
      if (mine != theirs)
        differences.push_back({name, i, j, records.Fields()[static_cast<size_t>(f)], mine, theirs});
    }
  }
  for (int j = 0; j < other.Count(); ++j)
    if (other.Listed(j) && !paired.count(j))
      differences.push_back({other.Name(j), -1, j, std::string(), std::string(), std::string()});
  return differences;
}

std::string DifferencesText(const std::vector<TDifference>& differences)
{
  auto shown = [](const std::string& value) {
    if (value.size() > 60 || value.find_first_of("\r\n") != std::string::npos)
      return "a text of " + IntToStr(value.size()) + " bytes";
    return value;
  };
  std::string text;
  for (const TDifference& d : differences) {
    std::string line = "\"" + d.Record + "\"";
    if (d.Index < 0)
      line += " (record " + IntToStr(d.OtherIndex) + " of the other file): not in this file";
    else if (d.OtherIndex < 0)
      line += " (record " + IntToStr(d.Index) + "): not in the other file";
    else
      line += " (record " + IntToStr(d.Index) +
              (d.OtherIndex != d.Index ? ", " + IntToStr(d.OtherIndex) + " in the other file" : "") + "): " + d.Field +
              " is " + shown(d.This) + " here, " + shown(d.Other) + " in the other file";
    text += GameToUtf8(line) + "\n";
  }
  return text;
}

}  // namespace Exchange

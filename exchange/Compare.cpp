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
  const std::vector<int> pairs = PairByName(records, other);
  std::set<int> paired;
  const int fieldCount = static_cast<int>(records.Fields().size());
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = records.Name(i);
    const int j = pairs[static_cast<size_t>(i)];
    if (j < 0) {
      differences.push_back({name, i, -1, std::string(), std::string(), std::string()});
      continue;
    }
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
  std::string text;
  for (const TDifference& d : differences) {
    std::string line = Quoted(d.Record);
    if (d.Index < 0)
      line += " (record " + IntToStr(d.OtherIndex) + " of the other file): not in this file";
    else if (d.OtherIndex < 0)
      line += " (record " + IntToStr(d.Index) + "): not in the other file";
    else
      line += " (record " + IntToStr(d.Index) +
              (d.OtherIndex != d.Index ? ", " + IntToStr(d.OtherIndex) + " in the other file" : "") + "): " + d.Field +
              " is " + ShownValue(d.This) + " here, " + ShownValue(d.Other) + " in the other file";
    text += Latin1ToUtf8(line) + "\n";
  }
  return text;
}

namespace {

// A value's control characters as \xNN, so that it stays on its line.
std::string Escaped(const std::string& text)
{
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      out += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
    else
      out += c;
  }
  return Latin1ToUtf8(out);
}

}  // namespace

std::string RecordLines(const TRecordsAdapter& records)
{
  std::string text;
  std::map<std::string, int> seen;
  const std::vector<std::string>& fields = records.Fields();
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = records.Name(i);
    const int n = ++seen[name];
    const std::string key =
        name.empty() ? "(record " + IntToStr(i) + ")" : Escaped(name) + (n > 1 ? " #" + IntToStr(n) : std::string());
    for (size_t f = 0; f < fields.size(); ++f) {
      const std::string value = records.Value(i, static_cast<int>(f));
      if (!records.Kind().Scripts) {
        text += key + ": " + fields[f] + " = " + Escaped(value) + "\n";
        continue;
      }
      size_t start = 0;
      while (start < value.size()) {
        const size_t end = value.find('\n', start);
        size_t stop = end == std::string::npos ? value.size() : end;
        if (stop > start && end != std::string::npos && value[stop - 1] == '\r')
          --stop;
        text += key + ": " + fields[f] + " | " + Escaped(value.substr(start, stop - start)) + "\n";
        start = end == std::string::npos ? value.size() : end + 1;
      }
    }
  }
  return text;
}

}  // namespace Exchange

#include "exchange/Table.h"

#include "binfile/Convert.h"
#include "exchange/Csv.h"
#include "exchange/Text.h"

#include <algorithm>
#include <set>

namespace Exchange {

namespace {

bool LooksLikeJson(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && (text[first] == '{' || text[first] == '[');
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool ReadCsvTable(const std::string& text, const TTableShape& shape, std::vector<TDataRow>& rows, TProblems& problems)
{
  std::vector<TCsvRecord> records;
  int errorLine = 0;
  std::string error;
  if (!ReadCsv(text, records, errorLine, error)) {
    problems.Add(errorLine, error);
    return false;
  }
  if (records.empty()) {
    problems.Add(0, "the data is empty");
    return false;
  }
  const TCsvRecord& header = records.front();
  if (header.Fields.size() == 1 && header.Fields[0].find(';') != std::string::npos) {
    problems.Add(header.Line, "the values are separated by semicolons: save the sheet as CSV with commas");
    return false;
  }
  int indexColumn = -1;
  int nameColumn = -1;
  std::vector<std::string> labels;
  std::vector<std::string> unknown;
  const size_t before = problems.List.size();
  for (const std::string& field : header.Fields) {
    const std::string label = Trim(field);
    if (Contains(labels, label))
      problems.Add(header.Line, "the column " + Quoted(label) + " appears twice");
    labels.push_back(label);
    if (label == "Index")
      indexColumn = static_cast<int>(labels.size()) - 1;
    else if (label == "Name")
      nameColumn = static_cast<int>(labels.size()) - 1;
    else if (!Contains(shape.Labels, label))
      unknown.push_back(label);
  }
  if (!unknown.empty())
    problems.Add(header.Line, UnknownLabelsReason(shape, unknown));
  if (indexColumn < 0)
    problems.Add(header.Line, "the header has no Index column: every row must name its record's index");
  if (nameColumn < 0)
    problems.Add(header.Line, "the header has no Name column: every row must name its record");
  if (problems.List.size() != before)
    return false;

  for (size_t r = 1; r < records.size(); ++r) {
    const TCsvRecord& record = records[r];
    if (record.Fields.size() != labels.size()) {
      std::string reason =
          "the row has " + IntToStr(record.Fields.size()) + " values where the header names " + IntToStr(labels.size());
      if (r + 1 == records.size() && record.Fields.size() < labels.size())
        reason += ": the data ends early (the file may be cut short)";
      problems.Add(record.Line, reason);
      continue;
    }
    TDataRow row;
    row.Line = record.Line;
    bool decoded = true;
    for (size_t c = 0; c < labels.size(); ++c) {
      std::string value;
      decoded = Decode(record.Fields[c], value, record.Line, "the " + labels[c] + " value", problems) && decoded;
      if (static_cast<int>(c) == indexColumn) {
        row.HasIndex = true;
        row.Index = Trim(value);
      } else if (static_cast<int>(c) == nameColumn) {
        row.HasName = true;
        row.Name = value;
      } else {
        row.Values.emplace_back(labels[c], value);
      }
    }
    if (decoded)
      rows.push_back(std::move(row));
  }
  return true;
}

bool ReadJsonTable(const std::string& text, const TTableShape& shape, std::vector<TDataRow>& rows, TProblems& problems)
{
  TJsonNode root;
  if (!ReadJson(text, root, problems))
    return false;
  const TJsonNode* list = &root;
  if (root.Type == TJsonNode::Object) {
    const size_t before = problems.List.size();
    CheckJsonKind(root, shape.Kind, shape.Kinds, problems);
    if (problems.List.size() != before)
      return false;
    list = root.Find(shape.ListKey);
    if (!list) {
      problems.Add(root.Line, root.Find("changes") ? "this is a change patch, not exported records: apply it as a patch"
                                                   : "the JSON holds no \"" + std::string(shape.ListKey) + "\" list");
      return false;
    }
  }
  if (list->Type != TJsonNode::Array) {
    problems.Add(list->Line, "the records must be a JSON list");
    return false;
  }
  std::vector<std::string> unknown;
  int unknownLine = 0;
  for (const TJsonNode& item : list->Items) {
    if (item.Type != TJsonNode::Object) {
      problems.Add(item.Line, "each record must be a JSON object");
      continue;
    }
    TDataRow row;
    row.Line = item.Line;
    ReadJsonRow(item, shape, true, row, unknown, unknownLine, problems);
    rows.push_back(std::move(row));
  }
  if (!unknown.empty()) {
    problems.Add(unknownLine, UnknownLabelsReason(shape, unknown));
    return false;
  }
  return true;
}

}  // namespace

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ShownValue(const std::string& value)
{
  if (value.size() > 60 || value.find_first_of("\r\n") != std::string::npos)
    return "a text of " + IntToStr(value.size()) + " bytes";
  return value;
}

std::string KindWords(const TFileKind& kind) { return std::string(kind.Name) + " file"; }

std::string DataText(const std::string& data)
{
  const std::string text = WithoutBom(data);
  return IsUtf8(text) ? text : Latin1ToUtf8(text);
}

bool ReadJson(const std::string& text, TJsonNode& root, TProblems& problems)
{
  int errorLine = 0;
  std::string error;
  if (ParseJson(text, root, errorLine, error))
    return true;
  problems.Add(errorLine, error);
  return false;
}

std::string UnknownLabelsReason(const TTableShape& shape, const std::vector<std::string>& unknown)
{
  for (const TFileKind* other : shape.Kinds) {
    if (other == &shape.Kind)
      continue;
    const std::vector<std::string>& labels = other->Fields();
    if (std::all_of(unknown.begin(), unknown.end(), [&](const std::string& l) { return Contains(labels, l); }))
      return "the data is for a " + KindWords(*other) + ", not a " + KindWords(shape.Kind) + " (it has " +
             Quoted(unknown.front()) + ")";
  }
  std::string list;
  for (const std::string& label : unknown)
    list += (list.empty() ? "" : ", ") + Quoted(label);
  return (unknown.size() == 1 ? "the column " + list + " is no value" : "the columns " + list + " are no values") +
         " of a " + KindWords(shape.Kind);
}

bool Decode(const std::string& utf8, std::string& out, int line, const std::string& what, TProblems& problems)
{
  if (Utf8ToLatin1(utf8, out))
    return true;
  problems.Add(line, what + " holds a character that the game's 8-bit text cannot hold");
  return false;
}

void ReadJsonRow(const TJsonNode& object, const TTableShape& shape, bool identity, TDataRow& row,
                 std::vector<std::string>& unknown, int& unknownLine, TProblems& problems)
{
  std::set<std::string> seen;
  for (const auto& [key, value] : object.Members) {
    if (!seen.insert(key).second) {
      problems.Add(value.Line, "the record names " + Quoted(key) + " twice");
      continue;
    }
    if (!identity && (key == "Index" || key == "Name")) {
      problems.Add(value.Line, "a patch names each record by its key; " + Quoted(key) + " is no value to change");
      continue;
    }
    if (key == "Index") {
      if (value.Type != TJsonNode::Number && value.Type != TJsonNode::String) {
        problems.Add(value.Line, "the Index must be a number");
        continue;
      }
      row.HasIndex = true;
      row.Index = Trim(value.Text);
      continue;
    }
    if (key != "Name" && !Contains(shape.Labels, key)) {
      if (!Contains(unknown, key))
        unknown.push_back(key);
      if (unknownLine == 0)
        unknownLine = value.Line;
      continue;
    }
    if (value.Type != TJsonNode::String && value.Type != TJsonNode::Number) {
      problems.Add(value.Line, "the value of " + key + " must be a text or a number");
      continue;
    }
    std::string text;
    if (!Decode(value.Text, text, value.Line, "the " + key + " value", problems))
      continue;
    if (key == "Name") {
      row.HasName = true;
      row.Name = text;
    } else {
      row.Values.emplace_back(key, text);
    }
  }
}

void CheckJsonKind(const TJsonNode& root, const TFileKind& kind, const TFileKinds& kinds, TProblems& problems)
{
  const TJsonNode* declared = root.Find("kind");
  if (!declared)
    return;
  const TFileKind* named = nullptr;
  for (const TFileKind* k : kinds)
    if (declared->Type == TJsonNode::String && declared->Text == k->Name)
      named = k;
  if (!named)
    problems.Add(declared->Line, "the \"kind\" " + Quoted(declared->Text) + " is no kind of game file");
  else if (named != &kind)
    problems.Add(declared->Line, "the data is for a " + KindWords(*named) + ", not a " + KindWords(kind));
}

bool ReadTable(const std::string& data, const TTableShape& shape, std::vector<TDataRow>& rows, TProblems& problems)
{
  const std::string text = DataText(data);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problems.Add(0, "the data is empty");
    return false;
  }
  return LooksLikeJson(text) ? ReadJsonTable(text, shape, rows, problems) : ReadCsvTable(text, shape, rows, problems);
}

TTableShape RecordsShape(const TRecordsAdapter& records, const TFileKinds& kinds)
{
  return {records.Kind(), records.Fields(), "records", kinds};
}

}  // namespace Exchange

/*
 * Moves the records of a game file, reached through TRecordsAdapter, to and from CSV or JSON data,
 * change patches and folders of scene scripts. An import runs ReadTable into TDataRow rows,
 * resolves them to records by index (ResolveByIndex) or by name (ResolveByName), checks each value
 * in CheckCells, then goes to ApplyResolved. ApplyResolved applies everything or nothing and
 * counts the changes. Refusals pile up in the report's Problems, and any one of them stops the
 * data before it is applied. Game text is 8-bit and is converted between Latin-1 and UTF-8 at the
 * edges.
 */
#include "exchange/Exchange.h"

#include "binfile/Convert.h"
#include "binfile/WholeFile.h"
#include "exchange/Csv.h"
#include "exchange/JsonRead.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace Exchange {

using ordered_json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string TApplyReport::ProblemText(const std::string& separator) const
{
  std::string text;
  for (const TProblem& problem : Problems) {
    if (!text.empty())
      text += separator;
    if (problem.Line > 0)
      text += "line " + IntToStr(problem.Line) + ": ";
    text += problem.Reason;
  }
  return text;
}

namespace {

// ---- Reading the data

// A row of imported data: the record it names (by index or name) and its values by label.
struct TDataRow {
  // The line of the data on which the row begins: the CSV record's first line or the line of the
  // JSON object.
  int Line = 0;
  bool HasIndex = false;
  std::string Index;
  bool HasName = false;
  std::string Name;                                         // 8-bit
  std::vector<std::pair<std::string, std::string>> Values;  // label, 8-bit text
};

// What a table of rows may hold: its kind, the value labels it may name and the key of the row
// list in JSON.
struct TTableShape {
  // Index and Name are handled apart from these labels. ListKey is the JSON member that holds the
  // rows ("records" or "scripts").
  TFileKind Kind;
  std::vector<std::string> Labels;
  const char* ListKey;
};

// Collects refusals; reasons are made of 8-bit game text and kept as UTF-8.
struct TProblems {
  std::vector<TProblem>& List;
  void Add(int line, const std::string& reason) { List.push_back({line, Latin1ToUtf8(reason)}); }
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string KindWords(TFileKind kind) { return std::string(FileKindName(kind)) + " file"; }

// The data's text as UTF-8: without a byte-order mark, and 8-bit text (not valid UTF-8, as some
// spreadsheets save it) taken as Latin-1.
std::string DataText(const std::string& data)
{
  // Only text that is not valid UTF-8 as a whole is taken as Latin-1. A lone byte E9 makes the
  // whole text Latin-1 and becomes é.
  const std::string text = WithoutBom(data);
  return IsUtf8(text) ? text : Latin1ToUtf8(text);
}

// The first character that is not a blank picks the format: { or [ means JSON, anything else CSV.
bool LooksLikeJson(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && (text[first] == '{' || text[first] == '[');
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Why labels that `shape` does not know are refused: the data may be of another kind of file.
std::string UnknownLabelsReason(const TTableShape& shape, const std::vector<std::string>& unknown)
{
  // Tries each other kind. When its fields hold every unknown label, the data is named as that
  // kind and the first unknown label is given as evidence. Otherwise all unknown labels are listed
  // as columns the kind does not have.
  for (TFileKind other : {TFileKind::Vehicles, TFileKind::Weapons, TFileKind::Scene}) {
    if (other == shape.Kind)
      continue;
    const std::vector<std::string>& labels = FieldsOf(other);
    if (std::all_of(unknown.begin(), unknown.end(), [&](const std::string& l) { return Contains(labels, l); }))
      return "the data is for a " + KindWords(other) + ", not a " + KindWords(shape.Kind) + " (it has " +
             Quoted(unknown.front()) + ")";
  }
  std::string list;
  for (const std::string& label : unknown)
    list += (list.empty() ? "" : ", ") + Quoted(label);
  return (unknown.size() == 1 ? "the column " + list + " is no value" : "the columns " + list + " are no values") +
         " of a " + KindWords(shape.Kind);
}

// The 8-bit text of a UTF-8 value, or a problem when it holds a character the game's text cannot.
bool Decode(const std::string& utf8, std::string& out, int line, const std::string& what, TProblems& problems)
{
  if (Utf8ToLatin1(utf8, out))
    return true;
  problems.Add(line, what + " holds a character that the game's 8-bit text cannot hold");
  return false;
}

// Reads the header first. Every header problem (a repeated label, an unknown one, a missing Index
// or Name) is collected before giving up. Each later row is then refused on its own when its count
// of values differs from the header's or a value will not decode. It returns true even with row
// problems, which ApplyResolved later finds and so applies nothing.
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
  // A header read as one field that holds a semicolon shows the sheet was saved with semicolons.
  // This reader splits only at commas.
  if (header.Fields.size() == 1 && header.Fields[0].find(';') != std::string::npos) {
    problems.Add(header.Line, "the values are separated by semicolons: save the sheet as CSV with commas");
    return false;
  }
  int indexColumn = -1;
  int nameColumn = -1;
  std::vector<std::string> labels;
  std::vector<std::string> unknown;
  // Only the problems added from here on decide whether the header is refused.
  const size_t before = problems.List.size();
  for (const std::string& field : header.Fields) {
    const std::string label = Trim(field);
    if (Contains(labels, label))
      problems.Add(header.Line, "the column " + Quoted(label) + " appears twice");
    // A repeated label is still pushed, so that label positions stay aligned with the fields of
    // each row.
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
      std::string reason = "the row has " + IntToStr(record.Fields.size()) + " values where the header names " +
                           IntToStr(labels.size());
      // Only a short last row is taken as a sign of a file cut short.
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
      // Decode runs before the &&, so every undecodable value of the row is reported, not only the
      // first.
      decoded = Decode(record.Fields[c], value, record.Line, "the " + labels[c] + " value", problems) && decoded;
      if (static_cast<int>(c) == indexColumn) {
        row.HasIndex = true;
        // The Index is trimmed, while the Name keeps its blanks. ResolveByIndex accepts the Name
        // either as given or trimmed.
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

// Takes the members of a JSON record object into `row`: the values and, with `identity`, the
// record's "Index" and "Name" (a patch names its records by their keys instead).
void ReadJsonRow(const TJsonNode& object, const TTableShape& shape, bool identity, TDataRow& row,
                 std::vector<std::string>& unknown, int& unknownLine, TProblems& problems)
{
  // Unknown keys are gathered into `unknown` across all rows, with the line of the first one. The
  // caller reports them once.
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
      // The Index may be a JSON number or a string. Its text is checked for digits later, in
      // ResolveByIndex.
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
    // Lists, objects, booleans and null are refused as values.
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

// Checks the "kind" member of a JSON object against the file's kind.
void CheckJsonKind(const TJsonNode& root, TFileKind kind, TProblems& problems)
{
  // A missing "kind" is accepted. A kind that is not a string counts as Unknown and is reported
  // with its text.
  const TJsonNode* declared = root.Find("kind");
  if (!declared)
    return;
  const TFileKind named = declared->Type == TJsonNode::String ? FileKindNamed(declared->Text) : TFileKind::Unknown;
  if (named == TFileKind::Unknown)
    problems.Add(declared->Line, "the \"kind\" " + Quoted(declared->Text) + " is no kind of game file");
  else if (named != kind)
    problems.Add(declared->Line, "the data is for a " + KindWords(named) + ", not a " + KindWords(kind));
}

// The root is either an object with an optional "kind" and the shape's list, or a bare list of
// records. A wrong kind stops the reading before the list is looked for.
bool ReadJsonTable(const std::string& text, const TTableShape& shape, std::vector<TDataRow>& rows, TProblems& problems)
{
  TJsonNode root;
  int errorLine = 0;
  std::string error;
  if (!ParseJson(text, root, errorLine, error)) {
    problems.Add(errorLine, error);
    return false;
  }
  const TJsonNode* list = &root;
  if (root.Type == TJsonNode::Object) {
    const size_t before = problems.List.size();
    CheckJsonKind(root, shape.Kind, problems);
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
    // Rows are kept even when a value in them was refused. The problem already in the list stops
    // the apply.
    rows.push_back(std::move(row));
  }
  if (!unknown.empty()) {
    problems.Add(unknownLine, UnknownLabelsReason(shape, unknown));
    return false;
  }
  return true;
}

bool ReadTable(const std::string& data, const TTableShape& shape, std::vector<TDataRow>& rows, TProblems& problems)
{
  // Data that is empty or only blanks is refused before a format is chosen.
  const std::string text = DataText(data);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problems.Add(0, "the data is empty");
    return false;
  }
  return LooksLikeJson(text) ? ReadJsonTable(text, shape, rows, problems) : ReadCsvTable(text, shape, rows, problems);
}

// ---- Checking and applying rows

struct TResolvedRow {
  int Line = 0;
  int Index = 0;
  std::vector<TCell> Cells;
};

std::string RecordWords(const TRecordsAdapter& records, int index)
{
  return "record " + IntToStr(index) + " " + Quoted(records.Name(index));
}

// Checks every value of a row against the record at `index` and adds the row.
void CheckCells(const TRecordsAdapter& records, const TDataRow& row, int index, std::vector<TResolvedRow>& resolved,
                TProblems& problems)
{
  // Every cell is kept, even a refused one, because the recorded problem alone keeps ApplyResolved
  // from applying. A record without a name is refused only when some value would actually change
  // it.
  TResolvedRow out;
  out.Line = row.Line;
  out.Index = index;
  bool changes = false;
  for (const auto& [label, text] : row.Values) {
    const int field = records.FieldIndex(label);
    const TCellCheck check = records.Check(index, field, text);
    if (check.Refused)
      problems.Add(row.Line, label + " of " + RecordWords(records, index) + ": " + check.Reason);
    changes = changes || check.Changes;
    out.Cells.push_back({field, text});
  }
  if (changes && records.Name(index).empty())
    problems.Add(row.Line, "record " + IntToStr(index) + " has no name, so the editor cannot change it");
  resolved.push_back(std::move(out));
}

void ResolveByIndex(const TRecordsAdapter& records, const std::vector<TDataRow>& rows,
                    std::vector<TResolvedRow>& resolved, TProblems& problems)
{
  // Checks each row in turn: an Index present and made of digits, a record with that index that is
  // listed, a Name matching the record's, and a record not given twice. The first check that fails
  // refuses the row.
  std::map<int, int> lineOf;
  for (const TDataRow& row : rows) {
    if (!row.HasIndex) {
      problems.Add(row.Line, "the record gives no Index");
      continue;
    }
    // At most nine digits keeps stoi below its limit (999999999 fits in an int). The digit test
    // also refuses a minus sign. "007" reads as record 7.
    const bool digits = !row.Index.empty() && row.Index.size() <= 9 &&
                        row.Index.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
      problems.Add(row.Line, "the Index " + Quoted(row.Index) + " is no record index");
      continue;
    }
    const int index = std::stoi(row.Index);
    if (index >= records.Count()) {
      problems.Add(row.Line, "there is no record " + IntToStr(index) + " in this file (" +
                                 (records.Count() == 0 ? std::string("it holds none")
                                                       : "it holds records 0 to " + IntToStr(records.Count() - 1)) +
                                 ")");
      continue;
    }
    if (!records.Listed(index)) {
      problems.Add(row.Line, "record " + IntToStr(index) + " has no script that the editor shows");
      continue;
    }
    if (!row.HasName) {
      problems.Add(row.Line, "the record gives no Name");
      continue;
    }
    const std::string name = records.Name(index);
    // The name matches either as given or trimmed, so " Tank " matches "Tank".
    if (row.Name != name && Trim(row.Name) != name) {
      problems.Add(row.Line,
                   "record " + IntToStr(index) + " is named " + Quoted(name) + " in this file, not " + Quoted(row.Name));
      continue;
    }
    // The duplicate check comes last, so a row refused for another reason does not take the index
    // and push a later valid row aside.
    const auto [at, added] = lineOf.emplace(index, row.Line);
    if (!added) {
      problems.Add(row.Line, "record " + IntToStr(index) + " is given twice (also on line " + IntToStr(at->second) + ")");
      continue;
    }
    CheckCells(records, row, index, resolved, problems);
  }
}

void ResolveByName(const TRecordsAdapter& records, const std::vector<TDataRow>& rows,
                   std::vector<TResolvedRow>& resolved, TProblems& problems)
{
  // Only listed records are looked up. A name held by several records is refused with their
  // indices, since the row cannot tell which one it means.
  std::map<std::string, std::vector<int>> byName;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      byName[records.Name(i)].push_back(i);
  for (const TDataRow& row : rows) {
    const auto found = byName.find(row.Name);
    if (found == byName.end()) {
      problems.Add(row.Line, "no record is named " + Quoted(row.Name) + " in this file");
      continue;
    }
    if (found->second.size() > 1) {
      std::string list;
      for (int index : found->second)
        list += (list.empty() ? "" : ", ") + IntToStr(index);
      problems.Add(row.Line, "the name " + Quoted(row.Name) + " is not unique in this file (records " + list +
                                 "), so the patch cannot tell which record it means");
      continue;
    }
    CheckCells(records, row, found->second.front(), resolved, problems);
  }
}

// Applies checked rows through the adapter, or nothing: the rows are applied in order, then each
// value is checked to be held (records of one name change together, so two rows can undo each
// other); when one is not, or `apply` is false, the records are put back as they were.
void ApplyResolved(TRecordsAdapter& records, const std::vector<TResolvedRow>& rows, bool apply, TApplyReport& report)
{
  // Does nothing when any problem is already reported. `before` holds the values of listed records
  // only. Every row points at a listed record, because both resolvers check Listed.
  TProblems problems{report.Problems};
  if (!report.Problems.empty())
    return;
  const std::any snapshot = records.Snapshot();
  const int fieldCount = static_cast<int>(records.Fields().size());
  std::vector<std::vector<std::string>> before(static_cast<size_t>(records.Count()));
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      for (int f = 0; f < fieldCount; ++f)
        before[static_cast<size_t>(i)].push_back(records.Value(i, f));

  // A throw part-way leaves some rows applied, so the snapshot is restored before the problem is
  // reported.
  try {
    for (const TResolvedRow& row : rows)
      records.Apply(row.Index, row.Cells);
  } catch (const std::exception& e) {
    records.Restore(snapshot);
    problems.Add(0, std::string("the values could not be applied: ") + e.what());
    return;
  }
  // Checked after all rows are in. A later row can change a record that shares its name with one
  // an earlier row set.
  for (const TResolvedRow& row : rows)
    for (const TCell& cell : row.Cells)
      if (!records.Holds(row.Index, cell.Field, cell.Text, before[static_cast<size_t>(row.Index)][static_cast<size_t>(cell.Field)]))
        problems.Add(row.Line, records.Fields()[static_cast<size_t>(cell.Field)] + " of " +
                                   RecordWords(records, row.Index) + " would end as " +
                                   Quoted(records.Value(row.Index, cell.Field)) + ", not " + Quoted(Trim(cell.Text)) +
                                   ": records of one name change together, and another row changes this one");
  if (!report.Problems.empty()) {
    records.Restore(snapshot);
    return;
  }
  // Counts every field value that now differs across all listed records. A record changed only
  // because it shares a name with another still counts: one row that changes two records of one
  // name counts 2.
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      for (int f = 0; f < fieldCount; ++f)
        report.Changes += records.Value(i, f) != before[static_cast<size_t>(i)][static_cast<size_t>(f)];
  // A dry run restores after counting, so the report tells what the import would change.
  if (!apply)
    records.Restore(snapshot);
}

TTableShape RecordsShape(const TRecordsAdapter& records) { return {records.Kind(), records.Fields(), "records"}; }

}  // namespace

// ---- Export and import

std::string ExportRecords(const TRecordsAdapter& records, TFormat format)
{
  // CSV has the columns Index, Name and then the adapter's fields, with values converted from
  // Latin-1 to UTF-8. JSON is an object with "kind" and a "records" list, indented by 2, and
  // ordered_json keeps the field order. Unlisted records are left out of both.
  const std::vector<std::string>& fields = records.Fields();
  if (format == TFormat::Csv) {
    std::vector<std::string> line{"Index", "Name"};
    line.insert(line.end(), fields.begin(), fields.end());
    std::string out = CsvLine(line);
    for (int i = 0; i < records.Count(); ++i) {
      if (!records.Listed(i))
        continue;
      line.assign({IntToStr(i), Latin1ToUtf8(records.Name(i))});
      for (int f = 0; f < static_cast<int>(fields.size()); ++f)
        line.push_back(Latin1ToUtf8(records.Value(i, f)));
      out += CsvLine(line);
    }
    return out;
  }
  ordered_json list = ordered_json::array();
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    ordered_json record;
    record["Index"] = i;
    record["Name"] = Latin1ToUtf8(records.Name(i));
    for (int f = 0; f < static_cast<int>(fields.size()); ++f)
      record[fields[static_cast<size_t>(f)]] = Latin1ToUtf8(records.Value(i, f));
    list.push_back(std::move(record));
  }
  ordered_json root;
  root["kind"] = FileKindName(records.Kind());
  root["records"] = std::move(list);
  return root.dump(2) + "\n";
}

// Rows are matched by Index. With `apply` false, the values are still applied and counted, then
// put back.
TApplyReport ImportRecords(TRecordsAdapter& records, const std::string& data, bool apply)
{
  TApplyReport report;
  TProblems problems{report.Problems};
  std::vector<TDataRow> rows;
  if (!ReadTable(data, RecordsShape(records), rows, problems))
    return report;
  std::vector<TResolvedRow> resolved;
  ResolveByIndex(records, rows, resolved, problems);
  ApplyResolved(records, resolved, apply, report);
  return report;
}

// ---- Comparison and patches

namespace {

// The listed records' indices by name, in file order.
std::map<std::string, std::vector<int>> IndicesByName(const TRecordsAdapter& records)
{
  std::map<std::string, std::vector<int>> byName;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      byName[records.Name(i)].push_back(i);
  return byName;
}

}  // namespace

// Pairs the n-th record of a name here with the n-th record of that name in `other`. With "Tank"
// at 3 and 7 here and only at 5 there, 3 pairs with 5 and 7 is reported as not in the other file.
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
    // A name seen for the first time starts its count at 0.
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
  // A value longer than 60 bytes or spanning lines is shown by its size, so each difference stays
  // one short line.
  auto shown = [](const std::string& value) {
    if (value.size() > 60 || value.find_first_of("\r\n") != std::string::npos)
      return "a text of " + IntToStr(value.size()) + " bytes";
    return value;
  };
  std::string text;
  for (const TDifference& d : differences) {
    std::string line = Quoted(d.Record);
    if (d.Index < 0)
      line += " (record " + IntToStr(d.OtherIndex) + " of the other file): not in this file";
    else if (d.OtherIndex < 0)
      line += " (record " + IntToStr(d.Index) + "): not in the other file";
    else
      line += " (record " + IntToStr(d.Index) + (d.OtherIndex != d.Index ? ", " + IntToStr(d.OtherIndex) + " in the other file" : "") +
              "): " + d.Field + " is " + shown(d.This) + " here, " + shown(d.Other) + " in the other file";
    // The line is put together in 8-bit text and converted to UTF-8 as a whole.
    text += Latin1ToUtf8(line) + "\n";
  }
  return text;
}

// Keys a change by record name only when the name is non-empty and held by exactly one record in
// each file. "changes" holds this file's values and "was" the base's. Every other name is listed
// once under "unmatched" with the first reason that applies. The checks run in order: no name, not
// unique, then only in one file.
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
      // A name with several differences is listed only once.
      if (leftOut.insert(d.Record).second)
        unmatched.push_back({{"Name", Latin1ToUtf8(d.Record)}, {"Reason", reason}});
      continue;
    }
    const std::string name = Latin1ToUtf8(d.Record);
    changes[name][d.Field] = Latin1ToUtf8(d.This);
    was[name][d.Field] = Latin1ToUtf8(d.Other);
  }
  ordered_json root;
  root["kind"] = FileKindName(records.Kind());
  root["changes"] = std::move(changes);
  root["was"] = std::move(was);
  if (!unmatched.empty())
    root["unmatched"] = std::move(unmatched);
  return root.dump(2) + "\n";
}

// Parses the patch and checks its kind. It reads "changes" as an object keyed by record name whose
// values are objects of field values, then resolves by name and applies through ApplyResolved. Any
// problem found while reading stops it before resolving.
TApplyReport ApplyPatch(TRecordsAdapter& records, const std::string& patch, bool apply)
{
  TApplyReport report;
  TProblems problems{report.Problems};
  const std::string text = DataText(patch);
  TJsonNode root;
  int errorLine = 0;
  std::string error;
  if (!ParseJson(text, root, errorLine, error)) {
    problems.Add(errorLine, error);
    return report;
  }
  if (root.Type != TJsonNode::Object) {
    problems.Add(root.Line, "a change patch is a JSON object with \"changes\"");
    return report;
  }
  CheckJsonKind(root, records.Kind(), problems);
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
  const TTableShape shape = RecordsShape(records);
  std::vector<TDataRow> rows;
  std::vector<std::string> unknown;
  int unknownLine = 0;
  std::map<std::string, int> lineOf;
  for (const auto& [key, values] : changes->Members) {
    TDataRow row;
    row.Line = values.Line;
    row.HasName = true;
    // A key that will not decode to 8-bit text is refused and its row left out.
    if (!Decode(key, row.Name, values.Line, "the record name " + Quoted(key), problems))
      continue;
    // Duplicates are compared after decoding, and the message gives the line where the key first
    // appeared.
    const auto [at, added] = lineOf.emplace(row.Name, row.Line);
    if (!added) {
      problems.Add(row.Line, "the patch names " + Quoted(row.Name) + " twice (also on line " + IntToStr(at->second) + ")");
      continue;
    }
    if (values.Type != TJsonNode::Object) {
      problems.Add(values.Line, "the changes of " + Quoted(row.Name) + " must be a JSON object of values");
      continue;
    }
    // `identity` is false, so "Index" or "Name" among a record's changes is refused.
    ReadJsonRow(values, shape, false, row, unknown, unknownLine, problems);
    rows.push_back(std::move(row));
  }
  if (!unknown.empty())
    problems.Add(unknownLine, UnknownLabelsReason(shape, unknown));
  if (!report.Problems.empty())
    return report;
  std::vector<TResolvedRow> resolved;
  ResolveByName(records, rows, resolved, problems);
  ApplyResolved(records, resolved, apply, report);
  return report;
}

// ---- Scene scripts

std::string ScriptFileName(int index, const std::string& name)
{
  // The index is padded to five digits, and larger indices keep all their digits. The name is cut
  // to 64 bytes and each byte other than a letter, digit, '-', '_' or '.' becomes '_'. For
  // example, 42 and "Bridge fight" give 00042_Bridge_fight.txt. The index prefix keeps the names
  // apart even when record names repeat or reduce alike.
  std::string number = IntToStr(index);
  if (number.size() < 5)
    number.insert(0, 5 - number.size(), '0');
  std::string safe;
  for (const char c : name.substr(0, 64)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    safe += plain ? c : '_';
  }
  return number + "_" + safe + ".txt";
}

// Writes field 0 of each listed record to its own file as the raw bytes, then an index of Index,
// Name and File in CSV or JSON. The first write that fails stops the export, and files already
// written stay.
bool ExportScripts(const TRecordsAdapter& records, const std::string& folder, TFormat indexFormat, std::string* error)
{
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    return false;
  };
  const fs::path dir = fs::u8path(folder);
  std::error_code ec;
  fs::create_directories(dir, ec);
  // An error from create_directories is not checked itself. The folder counts as made when it
  // exists, so an existing folder is fine.
  if (!fs::is_directory(dir, ec))
    return fail("the folder " + folder + " cannot be made");
  std::string csv = CsvLine({"Index", "Name", "File"});
  ordered_json scripts = ordered_json::array();
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string file = ScriptFileName(i, records.Name(i));
    std::string why;
    if (!Files::WriteWholeFile((dir / fs::u8path(file)).u8string(), records.Value(i, 0), &why))
      return fail("the script file " + file + " cannot be written (" + why + ")");
    csv += CsvLine({IntToStr(i), Latin1ToUtf8(records.Name(i)), file});
    scripts.push_back({{"Index", i}, {"Name", Latin1ToUtf8(records.Name(i))}, {"File", file}});
  }
  ordered_json root;
  root["kind"] = FileKindName(records.Kind());
  root["scripts"] = std::move(scripts);
  const bool csvIndex = indexFormat == TFormat::Csv;
  const std::string indexName = csvIndex ? "index.csv" : "index.json";
  std::string why;
  if (!Files::WriteWholeFile((dir / indexName).u8string(), csvIndex ? csv : root.dump(2) + "\n", &why))
    return fail("the index file " + indexName + " cannot be written (" + why + ")");
  return true;
}

// `path` is either a folder holding index.csv or index.json, with CSV tried first, or an index
// file whose folder holds the scripts. Each row's File is read from that folder and replaced by
// the script's contents in field 0. The rows are then resolved by index and applied like an
// import.
TApplyReport ImportScripts(TRecordsAdapter& records, const std::string& path, bool apply)
{
  TApplyReport report;
  TProblems problems{report.Problems};
  const fs::path given = fs::u8path(path);
  std::error_code ec;
  fs::path folder = given;
  fs::path index;
  if (fs::is_directory(given, ec)) {
    for (const char* name : {"index.csv", "index.json"})
      if (index.empty() && fs::exists(given / name, ec))
        index = given / name;
    if (index.empty()) {
      problems.Add(0, "the folder holds no index.csv or index.json");
      return report;
    }
  } else {
    index = given;
    folder = given.parent_path();
  }
  std::string data;
  if (!Files::ReadWholeFile(index.u8string(), data)) {
    problems.Add(0, "the index file " + index.filename().u8string() + " cannot be read");
    return report;
  }
  // The only value label is File, and "scripts" is the list key ExportScripts writes in its JSON
  // index.
  const TTableShape shape{records.Kind(), {"File"}, "scripts"};
  std::vector<TDataRow> rows;
  if (!ReadTable(data, shape, rows, problems))
    return report;
  const int scriptField = 0;
  for (TDataRow& row : rows) {
    std::string file;
    for (const auto& [label, value] : row.Values)
      if (label == "File")
        file = Trim(value);
    row.Values.clear();
    // Only a bare file name is accepted. An empty name, "." or "..", and a name holding '/', '\\'
    // or ':' are refused, so the read stays in the folder.
    if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\:") != std::string::npos) {
      problems.Add(row.Line, "the File " + Quoted(file) + " is no file name in the folder");
      continue;
    }
    std::string script;
    // The name was decoded to 8-bit text, so it is turned back into UTF-8 to make the path.
    if (!Files::ReadWholeFile((folder / fs::u8path(Latin1ToUtf8(file))).u8string(), script)) {
      problems.Add(row.Line, "the script file " + Quoted(file) + " cannot be read");
      continue;
    }
    // The script bytes go in as read, the same raw bytes ExportScripts writes.
    row.Values.emplace_back(records.Fields()[scriptField], script);
  }
  // A missing or unreadable script stops the import before any row is resolved.
  if (!report.Problems.empty())
    return report;
  std::vector<TResolvedRow> resolved;
  ResolveByIndex(records, rows, resolved, problems);
  ApplyResolved(records, resolved, apply, report);
  return report;
}

}  // namespace Exchange

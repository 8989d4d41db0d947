#pragma once
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/Text.h"

#include <string>
#include <utility>
#include <vector>

// Reading the tables of rows that exported data, change patches and script indexes hold, with
// every refusal found on the way (the parts of Exchange.h's imports that read their data).
namespace Exchange {

// A row of imported data: the record it names (by index or name) and its values by label.
struct TDataRow {
  int Line = 0;
  bool HasIndex = false;
  std::string Index;
  bool HasName = false;
  std::string Name;                                         // 8-bit
  std::vector<std::pair<std::string, std::string>> Values;  // label, 8-bit text
};

// What a table of rows may hold: its kind, the value labels it may name and the key of the row
// list in JSON; and the other kinds there are, to tell data meant for one of them.
struct TTableShape {
  const TFileKind& Kind;
  std::vector<std::string> Labels;
  const char* ListKey;
  const TFileKinds& Kinds;
};

// Collects refusals; reasons are made of 8-bit game text and kept as UTF-8.
struct TProblems {
  std::vector<TProblem>& List;
  void Add(int line, const std::string& reason) { List.push_back({line, Latin1ToUtf8(reason)}); }
};

std::string Quoted(const std::string& text);
// A value as a line of a report shows it: as it is, or for a long or multi-line one (a script)
// "a text of N bytes".
std::string ShownValue(const std::string& value);
// "vehicles file".
std::string KindWords(const TFileKind& kind);

// The data's text as UTF-8: without a byte-order mark, and 8-bit text (not valid UTF-8, as some
// spreadsheets save it) taken as Latin-1.
std::string DataText(const std::string& data);

// Parses the JSON `text` into `root`; false, with the parser's error as a problem, when it is no
// valid JSON.
bool ReadJson(const std::string& text, TJsonNode& root, TProblems& problems);

// Why labels that `shape` does not know are refused: the data may be of another kind of file.
std::string UnknownLabelsReason(const TTableShape& shape, const std::vector<std::string>& unknown);

// The 8-bit text of a UTF-8 value, or a problem when it holds a character the game's text cannot.
bool Decode(const std::string& utf8, std::string& out, int line, const std::string& what, TProblems& problems);

// Takes the members of a JSON record object into `row`: the values and, with `identity`, the
// record's "Index" and "Name" (a patch names its records by their keys instead).
void ReadJsonRow(const TJsonNode& object, const TTableShape& shape, bool identity, TDataRow& row,
                 std::vector<std::string>& unknown, int& unknownLine, TProblems& problems);

// Checks the "kind" member of a JSON object against the file's kind, one of `kinds`.
void CheckJsonKind(const TJsonNode& root, const TFileKind& kind, const TFileKinds& kinds, TProblems& problems);

// Reads the rows of `data`, CSV or JSON (told by its first character); false, with the problems,
// when the data as a whole cannot be used. Rows with problems of their own are left out.
bool ReadTable(const std::string& data, const TTableShape& shape, std::vector<TDataRow>& rows, TProblems& problems);

// The shape of exported records of the kind of `records`.
TTableShape RecordsShape(const TRecordsAdapter& records, const TFileKinds& kinds);

}  // namespace Exchange

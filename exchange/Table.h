#pragma once
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Reading the tables of rows that exported data, change patches and script indexes hold, with
// every refusal found on the way (the parts of Exchange.h's imports that read their data). Rows
// are handed on one at a time as they are read, so that a long file costs the memory of a row.
namespace Reasons {
inline constexpr TReasonForm DataEmpty = VELKORA_REASON("Reason", "the data is empty");
inline constexpr TReasonForm DataForOtherKind = VELKORA_REASON("Reason", "the data is for a %1 file, not a %2 file");
inline constexpr TReasonForm DataForOtherKindHas =
    VELKORA_REASON("Reason", "the data is for a %1 file, not a %2 file (it has %3)");
inline constexpr TReasonForm NoKindOfFile = VELKORA_REASON("Reason", "the \"kind\" %1 is no kind of game file");
inline constexpr TReasonForm ColumnNoValue = VELKORA_REASON("Reason", "the column %1 is no value of a %2 file");
inline constexpr TReasonForm ColumnsNoValues = VELKORA_REASON("Reason", "the columns %1 are no values of a %2 file");
inline constexpr TReasonForm AndMore = VELKORA_REASON("Reason", "%1 and %2 more");
inline constexpr TReasonForm NoCodePage = VELKORA_REASON("Reason", "the \"codePage\" %1 is no code page of game text");
inline constexpr TReasonForm OtherCodePage = VELKORA_REASON(
    "Reason",
    "the data was exported with the game's text in the code page %1, and it is read in %2 now: its texts would "
    "come in as other bytes. Import it in %1 (velkora-cli --code-page %3, or the editor's Edit > "
    "Preferences... > Game text)");
inline constexpr TReasonForm AnotherCodePage = VELKORA_REASON("Reason", "another code page");
inline constexpr TReasonForm PatchIsObject =
    VELKORA_REASON("Reason", "a change patch is a JSON object with \"changes\"");
inline constexpr TReasonForm RecordsNotPatch =
    VELKORA_REASON("Reason", "this holds exported records, not a change patch: import it instead");
inline constexpr TReasonForm NoChanges = VELKORA_REASON("Reason", "the JSON holds no \"changes\"");
inline constexpr TReasonForm PatchNotRecords =
    VELKORA_REASON("Reason", "this is a change patch, not exported records: apply it as a patch");
inline constexpr TReasonForm NoList = VELKORA_REASON("Reason", "the JSON holds no \"%1\" list");
inline constexpr TReasonForm ChangesKeyed =
    VELKORA_REASON("Reason", "the \"changes\" must be a JSON object keyed by record name");
inline constexpr TReasonForm RecordsList = VELKORA_REASON("Reason", "the records must be a JSON list");
inline constexpr TReasonForm ScriptFileSays = VELKORA_REASON("Reason", "the script file %1: %2");
inline constexpr TReasonForm WasTwice = VELKORA_REASON("Reason", "what %1 \"was\": %2");
inline constexpr TReasonForm ColumnTwice = VELKORA_REASON("Reason", "the column %1 appears twice");
inline constexpr TReasonForm NoIndexColumn =
    VELKORA_REASON("Reason", "the header has no Index column: every row must name its record's index");
inline constexpr TReasonForm NoNameColumn =
    VELKORA_REASON("Reason", "the header has no Name column: every row must name its record");
inline constexpr TReasonForm RowLength = VELKORA_REASON("Reason", "the row has %1 values where the header names %2");
inline constexpr TReasonForm RowCutShort = VELKORA_REASON(
    "Reason", "the row has %1 values where the header names %2: the data ends early (the file may be cut short)");
inline constexpr TReasonForm RecordNamesTwice = VELKORA_REASON("Reason", "the record names %1 twice");
inline constexpr TReasonForm KeyNoValueToChange =
    VELKORA_REASON("Reason", "a patch names each record by its key; %1 is no value to change");
inline constexpr TReasonForm IndexNoNumber = VELKORA_REASON("Reason", "the Index must be a number");
inline constexpr TReasonForm ValueTextOrNumber = VELKORA_REASON("Reason", "the value of %1 must be a text or a number");
inline constexpr TReasonForm PatchNamesTwice = VELKORA_REASON("Reason", "the patch names %1 twice (also on line %2)");
inline constexpr TReasonForm ChangesObject =
    VELKORA_REASON("Reason", "the changes of %1 must be a JSON object of values");
inline constexpr TReasonForm RecordObject = VELKORA_REASON("Reason", "each record must be a JSON object");
inline constexpr TReasonForm ValueHoldsNul = VELKORA_REASON(
    "Reason", "the %1 value %2 holds a NUL character (U+0000), which would end the text in the game's file");
inline constexpr TReasonForm ValueHoldsForeign =
    VELKORA_REASON("Reason", "the %1 value holds the character %2, which the game's 8-bit text cannot hold");
// What a value decoded is: a record's name, or what a field "was" in a patch.
inline constexpr TReasonForm RecordNameWords = VELKORA_REASON("Reason", "record name");
inline constexpr TReasonForm WasOf = VELKORA_REASON("Reason", "%1 \"was\"");
inline constexpr TReasonForm NoRecordInFile = VELKORA_REASON("Reason", "no record is named %1 in this file");
inline constexpr TReasonForm WasObject = VELKORA_REASON("Reason", "what %1 \"was\" must be a JSON object of values");
inline constexpr TReasonForm WasNamesTwice = VELKORA_REASON("Reason", "the \"was\" names %1 twice");
inline constexpr TReasonForm WasTextOrNumber = VELKORA_REASON("Reason", "what %1 \"was\" must be a text or a number");
inline constexpr TReasonForm WasKeyedByName =
    VELKORA_REASON("Reason", "the \"was\" must be a JSON object keyed by record name");
}  // namespace Reasons

namespace Exchange {

// A row of imported data: the record it names (by index or name) and its values by column.
struct TDataRow {
  int Line = 0;
  bool HasIndex = false;
  std::string Index;
  bool HasName = false;
  std::string Name;                                 // 8-bit
  std::vector<std::pair<int, std::string>> Values;  // the value's position in the shape's Labels, 8-bit text
  // Whether the data may come from a spreadsheet (CSV, whatever separates its values): its numbers
  // may be spelt with a decimal comma or with "." between groups of thousands.
  bool Spreadsheet = false;
  // Whether the data separates values by semicolons, as spreadsheets do in languages that write a
  // decimal comma: a "." between digits there is a thousands separator unless the text was kept
  // as it was exported.
  bool DecimalComma = false;
};

// What a table of rows may hold: its kind, the value labels it may name and the key of the row
// list in JSON; and the other kinds there are, to tell data meant for one of them. A keyed table
// (a change patch) is a JSON object whose members are the rows, keyed by record name.
struct TTableShape {
  const TFileKind& Kind;
  const std::vector<std::string>& Labels;
  const char* ListKey;
  const TFileKinds& Kinds;
  bool Keyed = false;
  // JSON only: receives the items of the document's other top-level lists as they are read (a
  // patch's "was"), and the document itself once it is read (those lists emptied).
  TJsonItemSink OtherItems = nullptr;
  std::function<void(const TJsonNode& root)> Whole = nullptr;
};

// Collects refusals (UTF-8) into a report: the first ListedProblemsAtMost are listed, the rest counted.
struct TProblems {
  TApplyReport& Report;
  void Add(int line, TReason reason);
  int Count() const { return Report.ProblemCount(); }
};

// A value as a line of a report shows it: as it is, or for a long or multi-line one (a script)
// "a text of N bytes".
std::string ShownValue(const std::string& value);
// "vehicles file".
std::string KindWords(const TFileKind& kind);

// Turns the UTF-8 `text` of a value into its 8-bit game text, in place; or a problem, naming
// `label`, when it holds a character the game's text cannot hold or a NUL character, which would
// end the text in the game's file.
bool Decode(std::string& text, int line, const TReasonArgument& label, TProblems& problems);

// Parses the JSON of a file's bytes (in any encoding FileText reads) into `root`; false, with the
// reason as a problem, when it cannot be read, is no valid JSON or gives a key of an object twice
// (KeysGivenOnceThroughout).
bool ReadJsonFile(const std::string& data, TJsonNode& root, TProblems& problems);

// Receives each row that was read without a problem of its own.
using TRowSink = std::function<void(TDataRow& row)>;

// Reads the rows of `data`, CSV or JSON (told by its first character; a keyed table is JSON
// only) and hands each to `sink`; false, with the problems, when the data as a whole cannot be
// used. Rows with problems of their own are not handed on. With `restart`, JSON records as
// export writes them are read straight into the rows; where the data turns out to hold anything
// else, `restart` is called, and the rows are then read again from the beginning, for the sink
// to take anew.
bool ReadTable(std::string_view data, const TTableShape& shape, const TRowSink& sink, TProblems& problems,
               const std::function<void()>& restart = nullptr);

// The shape of exported records of the kind of `records` (keyed: of a change patch).
TTableShape RecordsShape(const TRecordsAdapter& records, const TFileKinds& kinds, bool keyed = false);

}  // namespace Exchange

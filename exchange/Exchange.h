#pragma once
#include "binfile/Reason.h"
#include "exchange/Adapter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Moving a game file's values in bulk: export of every record as CSV or JSON, import of such
// data, change patches keyed by record name, the comparison of two files of one kind, and the
// scene's scripts as one text file each. Imports and patches change the records in memory
// through the editor's own rules and write nothing: the file class's save writes them.
// Each job has a file of its own: Import.cpp, Compare.cpp, Patch.cpp and Scripts.cpp; the data
// is read by Table.h and checked and applied by Apply.h.
namespace Exchange {

enum class TFormat { Csv, Json };
// The format a file's name asks for: JSON for ".json", CSV for ".csv", letter case ignored; none
// for another name.
std::optional<TFormat> FormatOfFileName(const std::string& path);

// Something that keeps data from being applied: the line of the data it concerns (0 for the
// data as a whole) and the reason (its English in UTF-8; record names and values quoted in it).
struct TProblem {
  int Line = 0;
  TReason Reason;
};

}  // namespace Exchange

namespace Reasons {
inline constexpr TReasonForm OnLine = VELKORA_REASON("Reason", "line %1: %2");
inline constexpr TReasonForm MoreProblem = VELKORA_REASON("Reason", "... and %1 more problem");
inline constexpr TReasonForm MoreProblems = VELKORA_REASON("Reason", "... and %1 more problems");
inline constexpr TReasonForm FieldOfRecord = VELKORA_REASON("Reason", "%1 of %2: %3");
inline constexpr TReasonForm RecordWords = VELKORA_REASON("Reason", "record %1 %2");
// An export of scripts into a folder that failed: the folder, a file's name, the system's message.
inline constexpr TReasonForm FolderNotMade = VELKORA_REASON("Reason", "the folder %1 cannot be made");
inline constexpr TReasonForm ScriptFileNotWritten =
    VELKORA_REASON("Reason", "the script file %1 cannot be written (%2)");
inline constexpr TReasonForm ScriptFilesNotWritten =
    VELKORA_REASON("Reason", "the script files cannot be written (%1)");
inline constexpr TReasonForm IndexFileNotWritten = VELKORA_REASON("Reason", "the index file %1 cannot be written (%2)");
// An import of scripts from a folder that cannot be read: the index file, a script file's name
// and what the system says.
inline constexpr TReasonForm BothIndexFiles = VELKORA_REASON(
    "Reason",
    "the folder holds both index.csv and index.json, and export writes one of them: remove the one that is not "
    "meant, or name the index file to import");
inline constexpr TReasonForm NoIndexFile = VELKORA_REASON("Reason", "the folder holds no index.csv or index.json");
inline constexpr TReasonForm IndexFileIsFolder =
    VELKORA_REASON("Reason", "the index file %1 cannot be read: it is a folder");
inline constexpr TReasonForm IndexFileUnreadable = VELKORA_REASON("Reason", "the index file %1 cannot be read (%2)");
inline constexpr TReasonForm NoCodePageColumn =
    VELKORA_REASON("Reason", "the CodePage %1 is no code page of game text");
inline constexpr TReasonForm ScriptsOtherCodePage = VELKORA_REASON(
    "Reason",
    "the scripts were exported with the game's text in the code page %1, and it is read in %2 now: import them in %1");
inline constexpr TReasonForm NoFileInFolder = VELKORA_REASON("Reason", "the File %1 is no file name in the folder");
inline constexpr TReasonForm ScriptFileIsFolder =
    VELKORA_REASON("Reason", "the script file %1 cannot be read: it is a folder");
inline constexpr TReasonForm ScriptFileUnreadable = VELKORA_REASON("Reason", "the script file %1 cannot be read (%2)");
inline constexpr TReasonForm ScriptHoldsForeign =
    VELKORA_REASON("Reason", "the script file %1 holds the character %2, which the game's 8-bit text cannot hold");
// What a change that looks like a spreadsheet's misreading looks like (MisreadingNote).
inline constexpr TReasonForm MisreadUtf8Note =
    VELKORA_REASON("Reason", "looks like the UTF-8 text %1 read in the wrong character set");
inline constexpr TReasonForm ThousandTimes =
    VELKORA_REASON("Reason", "1000 times the old value: a \".\" read as a thousands separator?");
inline constexpr TReasonForm ThousandthOf =
    VELKORA_REASON("Reason", "the old value divided by 1000: a thousands separator read as a decimal point?");
inline constexpr TReasonForm RoundedToWhole =
    VELKORA_REASON("Reason", "the old value rounded to a whole number: a number format that shows fewer digits?");
inline constexpr TReasonForm RoundedToOneDecimal =
    VELKORA_REASON("Reason", "the old value rounded to 1 decimal: a number format that shows fewer digits?");
inline constexpr TReasonForm RoundedToDecimals =
    VELKORA_REASON("Reason", "the old value rounded to %1 decimals: a number format that shows fewer digits?");
inline constexpr TReasonForm RoundedToOneDigit =
    VELKORA_REASON("Reason", "the old value rounded to 1 significant digit: a number format that shows fewer digits?");
inline constexpr TReasonForm RoundedToDigits = VELKORA_REASON(
    "Reason", "the old value rounded to %1 significant digits: a number format that shows fewer digits?");
}  // namespace Reasons

namespace Exchange {

// A value that a change patch changes although the file does not hold what the patch's "was"
// gives for it: the file has been changed since the patch was made (a game update changed the
// same value). The patch's line, the record, the field and the three values (8-bit game text).
struct TConflict {
  int Line = 0;
  int Index = 0;
  std::string Record;
  std::string Field;
  std::string Was;  // what the patch was made against
  std::string Now;  // what the file holds
  std::string New;  // what the patch sets
};

// The outcome of an import or a patch. When there is any problem, no value was applied.
struct TApplyReport {
  // The first problems found, in the order of the data; the count of those beyond them, which
  // are not listed (so that a file of a million bad rows makes no message of millions of lines).
  std::vector<TProblem> Problems;
  int Unlisted = 0;
  int Changes = 0;  // values that changed (for a preview: that would change), same-name records included
  // A patch's conflicts. Unless Forced, they keep the patch from being applied; Changes then
  // counts what applying it by force would change.
  std::vector<TConflict> Conflicts;
  bool Forced = false;
  // The records a patch names that no record of the file has, left out (TPatchOptions::SkipMissing).
  std::vector<TProblem> Skipped;
  // Of the problems, the changes refused for looking like a spreadsheet's misreading
  // (MisreadingNote: UTF-8 read in the wrong character set, a number 1000 times as large or small,
  // one rounded); TImportOptions::TakeMisreadText takes them.
  int Misread = 0;
  // The changes taken although they look like a misreading: the record, the field and why.
  struct TMisreading {
    int Index = 0;
    std::string Field;
    TReason Note;
  };
  std::vector<TMisreading> Misreadings;
  bool Refused() const { return !Problems.empty(); }
  int ProblemCount() const { return static_cast<int>(Problems.size()) + Unlisted; }
  // Whether nothing was (or, previewed, would be) applied: refused, or in conflict and not forced.
  bool Blocked() const { return Refused() || (!Conflicts.empty() && !Forced); }
  // Each problem as "line N: reason" (just the reason for the data as a whole), joined by
  // `separator`, and "... and N more problems" when some are not listed; in English.
  std::string ProblemText(const std::string& separator = "\n") const;
  // The same lines as reasons, one each.
  std::vector<TReason> ProblemReasons() const;
};
// Problems listed in a report at most.
constexpr int ListedProblemsAtMost = 100;

// Every listed record in file order: its index, its name and its values under the grid's row
// labels. CSV: one header row ("Index", "Name", the labels), CR LF line ends. JSON:
// {"kind": ..., "codePage": ..., "records": [{"Index": 0, "Name": ..., <label>: <text>, ...}, ...]},
// "codePage" naming the game's code page the texts were read in ("windows-1252"). UTF-8.
std::string ExportRecords(const TRecordsAdapter& records, TFormat format);

// Reads exported data (CSV or JSON, told by the first character; a UTF-8 byte-order mark, CR LF
// or LF line ends and columns in any order are accepted; text that is not UTF-8 is read as 8-bit)
// and applies each value to the record that its row names by index, checked against the name.
// Every row is checked first; if any is refused, nothing is applied. With `apply` false the
// values are applied only to count the changes and then taken back (a preview). `kinds` are the
// kinds there are (Kinds::All()), so that data meant for another kind is refused as such.
// A change that looks like a spreadsheet's misreading (MisreadingNote: a text that is UTF-8 read in
// the 8-bit code page, as a spreadsheet that opened a UTF-8 export without being told its character
// set saves it; a number 1000 times as large or small as the value held, or the value rounded) is
// refused unless `options` take it; taken, it is listed in the report's Misreadings.
struct TImportOptions {
  bool TakeMisreadText = false;
};
TApplyReport ImportRecords(TRecordsAdapter& records, std::string_view data, bool apply, const TFileKinds& kinds,
                           const TImportOptions& options = {});

// A change patch: the values in which `records` differ from `base` (another file of the same
// kind), keyed by record name, as JSON:
//   {"kind": ..., "codePage": ..., "changes": {<name>: {<label>: <value here>, ...}, ...},
//    "was": {<name>: {<label>: <value in base>, ...}, ...}, "unmatched": [{"Name": ..., "Reason": ...}]}
// A differing record whose name is empty, missing in one file or not unique in either cannot be
// keyed by name: it is listed under "unmatched" (left out when there is none). Applying uses
// "changes" only.
// `unmatched` (may be null) receives the records listed under "unmatched": name (8-bit) and reason.
struct TUnmatched {
  std::string Record;
  std::string Reason;
};
std::string MakePatch(const TRecordsAdapter& records, const TRecordsAdapter& base,
                      std::vector<TUnmatched>* unmatched = nullptr);

// How ApplyPatch treats a file that is not the one the patch was made against.
struct TPatchOptions {
  // Apply over conflicts (they are still listed in the report).
  bool Force = false;
  // Leave out the records named that no record of the file has (listed in the report's Skipped)
  // instead of refusing the patch.
  bool SkipMissing = false;
};
// Applies a patch's "changes" to the records of those names, as ImportRecords applies rows. A
// name that no record has, or that more than one record has, is refused, not guessed. Where the
// patch gives what a value "was" and the file holds neither that nor the new value, the value is a
// conflict (TConflict): unless forced, nothing is applied.
TApplyReport ApplyPatch(TRecordsAdapter& records, const std::string& patch, bool apply, const TFileKinds& kinds,
                        const TPatchOptions& options = {});

// One value in which two files differ: the record (its name, and its index in each file, -1
// where it is missing), the field (empty when the whole record is missing from one file), and
// the value in this file and in the other, as Value() gives them (8-bit game text).
struct TDifference {
  std::string Record;
  int Index = -1;
  int OtherIndex = -1;
  std::string Field;
  std::string This;
  std::string Other;
};
// The record of `other` paired with each record of `records` (by index; -1 for none, also for a
// record that is not listed): the listed records of the two files paired by name, the n-th of a
// name with the n-th of the same name.
std::vector<int> PairByName(const TRecordsAdapter& records, const TRecordsAdapter& other);
// Pairs the listed records of two files by name (the n-th of a name with the n-th of the same
// name) and lists every value that differs, in this file's record order, then the records
// only the other file has.
std::vector<TDifference> Compare(const TRecordsAdapter& records, const TRecordsAdapter& other);
// The text listings below put each item on a line of its own, with the record's name and every
// value as JSON string literals (JsonString), so that a script can take the line apart and read
// the texts back exactly. UTF-8, each line ended by LF.
//
// One line per difference:
//   "<name>" (record <i>): <field> is "<value here>" here, "<value there>" in the other file
//   "<name>" (record <i>, <j> in the other file): <field> is "<value here>" here, "<value there>" in the other file
//   "<name>" (record <i>): not in the other file
//   "<name>" (record <j> of the other file): not in this file
std::string DifferencesText(const std::vector<TDifference>& differences);
// One line per change, from differences whose This is the new value and Other the old one:
//   "<name>" (record <i>): <field> "<old value>" -> "<new value>"
std::string ChangesText(const std::vector<TDifference>& changes);
// Why a change (This the new value as the data spells it, Other the old) looks like a
// spreadsheet's misreading rather than an edit, in plain words; empty when it does not. A number
// multiplied or divided by exactly 1000 (a "." taken for a thousands separator, or the other way
// round), a number rounded to fewer decimals than it had (a number format such as 0.0: 67.25 as
// 67.3), or spelt in E notation and rounded to fewer significant digits (0.0E+00: 1350 as 1.4E+03);
// and for a text field (`text`), text that is the UTF-8 form of another text read in the 8-bit code
// page. A number rounded at its whole digits and written out (1350 as 1400) is taken for an edit.
TReason MisreadingNote(const TDifference& change, bool text);
// Applies `apply` (an import or a patch, applying) to `records` to see what it changes, and puts
// the records back as they were: each value it changes, This the new value and Other the old one,
// in record and field order. `report` receives what `apply` reported; nothing is listed when it
// was blocked.
std::vector<TDifference> PreviewChanges(TRecordsAdapter& records,
                                        const std::function<TApplyReport(TRecordsAdapter&)>& apply,
                                        TApplyReport& report);
// One line per conflict:
//   "<name>" (record <i>): <field> is "<value now>" here; the patch changes "<was>" to "<new>"
std::string ConflictsText(const std::vector<TConflict>& conflicts);
// `text` (UTF-8) as a JSON string literal on one line: quoted, with quotes, backslashes and every
// control character (C0, DEL, C1, U+2028 and U+2029) escaped; a byte that is no UTF-8 becomes U+FFFD.
std::string JsonString(const std::string& text);

// Every listed record's values as lines of text, in file order, for reading changes with a line
// diff (git's textconv): "<name>: <label> = <value>" for each field, and a script as one
// "<name>: <label> | <line>" per line, its line ends left out. The second and later records of
// a name are "<name> #2" and so on, an unnamed one "(record N)". Control characters show as \xNN.
// UTF-8.
std::string RecordLines(const TRecordsAdapter& records);
// The lines of one value in RecordLines, each beginning with `key` ("<name>: <label>"): the value
// on one line ("<key> = <value>"), or a text one line each ("<key> | <line>").
std::string ValueLine(const std::string& key, const std::string& value);
std::string TextLines(const std::string& key, const std::string& value);

// Scene scripts: writes every listed record's script into `folder` (created when missing) as
// "<index>_<name>.txt", the bytes exactly as held, plus an index file ("index.csv" or
// "index.json") listing Index, Name and File of each, and the game's code page (the CSV as a
// CodePage column, the JSON as "codePage"), which an import in another code page refuses. False with `error` when a
// file cannot be written.
bool ExportScripts(const TRecordsAdapter& records, const std::string& folder, TFormat indexFormat, TReason* error);
// Reads the scripts back: `path` is the folder (holding index.csv or index.json) or the index file
// itself. Each script goes to the record its index row names, checked against the name, as an
// edit of the script editor; like ImportRecords otherwise.
TApplyReport ImportScripts(TRecordsAdapter& records, const std::string& path, bool apply, const TFileKinds& kinds);
// The file name of a record's script: the index (five digits) and the name, with characters
// that are unsafe in file names replaced by "_".
std::string ScriptFileName(int index, const std::string& name);
// Every path an export to `output` writes: the one data file `output`; or the folder `output`,
// its index file and the script file of each listed record, as ExportScripts names them.
std::vector<std::string> DataFilePaths(const TRecordsAdapter& records, const std::string& output, TFormat format);
std::vector<std::string> ScriptFolderPaths(const TRecordsAdapter& records, const std::string& output, TFormat format);

// The forms of records (exchange/FileKind.h): values of fields, exported into one data file; and
// one text of many lines each (scripts), exported into a folder of text files.
extern const TRecordsForm ValueRecordsForm;
extern const TRecordsForm TextRecordsForm;

}  // namespace Exchange

#pragma once
#include "binfile/Reason.h"

#include <memory>
#include <string>
#include <vector>

struct TFileKind;

namespace Exchange {
class TGameFile;
class TRecordsAdapter;
struct TApplyReport;
enum class TFormat;
}  // namespace Exchange

// How records travel as exchanged data and compare, by what they hold: the values of fields
// or one text of many lines each. Kinds whose records hold alike share one.
struct TRecordsForm {
  // Whether each record is one text of many lines (a script): edited in the window's text
  // editor rather than value by value in the grid, and put back byte for byte by a revert.
  bool TextRecords;
  // Exports the records into a folder, one text file each and an index, and imports them from
  // that index (Exchange::ExportScripts, ImportScripts); both null for a kind whose records are
  // exported into one data file (CSV or JSON) and imported from one.
  bool (*ExportToFolder)(const Exchange::TRecordsAdapter& records, const std::string& folder,
                         Exchange::TFormat indexFormat, TReason* error);
  Exchange::TApplyReport (*ImportFromFolder)(Exchange::TRecordsAdapter& records, const std::string& path, bool apply,
                                             const std::vector<const TFileKind*>& kinds);
  // Every path an export of `records` to `output` writes (Exchange::DataFilePaths, ScriptFolderPaths).
  std::vector<std::string> (*ExportedPaths)(const Exchange::TRecordsAdapter& records, const std::string& output,
                                            Exchange::TFormat format);
  // The lines one value gives in a listing of records read with a line diff, each beginning with
  // `key` (the record and the value's label): Exchange::ValueLine, TextLines.
  std::string (*ValueLines)(const std::string& key, const std::string& value);
  // Whether mods' different changes to one value are merged line by line before they count as
  // a conflict (texts of many lines).
  bool MergesLines;
};

// A kind of game file: one row of the registry of kinds (kinds/FileKinds.h). Each kind's folder
// defines its row; the registry lists them. The windows' side of a kind is a row of its own
// beside the kind's editor window (ui/KindWindow.h). Kinds are compared by the address of their
// row.
struct TFileKind {
  // The kind's name in exported data and in messages: "vehicles", "weapons", "scene".
  const char* Name;
  // The number TMainForm::DetectFileKind gives for a file of the kind: 3 vehicles, 2 weapons,
  // 1 scene; each kind its own.
  int Number;
  // Whether a file beginning with `firstBytes` (at least 4 bytes) is of this kind. The registry
  // asks the kinds in its order and takes the first that says yes.
  bool (*Matches)(const std::string& firstBytes);
  // The file dialogs' name of the kind ("Vehicles") and the name of the game's file of it
  // ("vehicles.bin"): the filter "Vehicles File (vehicles.bin)".
  const char* DialogName;
  const char* GameFileName;
  // What an editor window's caption begins with, before the path; its first letter tells the
  // main window the kind of its editor windows where it reads it (finding a window that shows a
  // path, Save, enabling Save).
  const char* CaptionPrefix;
  // What the records hold, and so how they travel and compare: Exchange::ValueRecordsForm or
  // Exchange::TextRecordsForm (exchange/Exchange.h).
  const TRecordsForm& Form;
  // The labels of the records' values, in the grid's row order.
  const std::vector<std::string>& (*Fields)();
  // A file object of the kind, not yet loaded, with its records' adapter.
  std::unique_ptr<Exchange::TGameFile> (*NewGameFile)();

  // "Vehicles File (vehicles.bin)".
  std::string Filter() const { return std::string(DialogName) + " File (" + GameFileName + ")"; }
};

// Kinds in the registry's order.
using TFileKinds = std::vector<const TFileKind*>;

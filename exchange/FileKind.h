#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Exchange {
class TGameFile;
}

// A kind of game file: one row of the registry of kinds (kinds/FileKinds.h). Each kind's folder
// defines its row; the registry lists them, and the main window adds its editor window to each
// (app/EditorKinds.h). Kinds are compared by the address of their row.
struct TFileKind {
  // The kind's name in exported data and in messages: "vehicles", "weapons", "scene".
  const char* Name;
  // Whether a file beginning with `firstBytes` (at least 4 bytes) is of this kind. The registry
  // asks the kinds in its order and takes the first that says yes.
  bool (*Matches)(const std::string& firstBytes);
  // The file dialogs' name of the kind ("Vehicles") and the name of the game's file of it
  // ("vehicles.bin"): the filter "Vehicles File (vehicles.bin)".
  const char* DialogName;
  const char* GameFileName;
  // What an editor window's caption begins with, before the path; its first letter tells the
  // main window the kind of its editor windows.
  const char* CaptionPrefix;
  // Whether the records are scripts: exported into a folder, one text file each, and imported
  // from that folder's index.
  bool Scripts;
  // The labels of the records' values, in the grid's row order.
  const std::vector<std::string>& (*Fields)();
  // A file object of the kind, not yet loaded, with its records' adapter.
  std::unique_ptr<Exchange::TGameFile> (*NewGameFile)();

  // "Vehicles File (vehicles.bin)".
  std::string Filter() const { return std::string(DialogName) + " File (" + GameFileName + ")"; }
};

// Kinds in the registry's order.
using TFileKinds = std::vector<const TFileKind*>;

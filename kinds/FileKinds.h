#pragma once
#include <string>

// The three kinds of game file, told apart by their first bytes alone (the name plays no part).
// The values are the ones the main window has always used for them.
enum class TFileKind : int {
  Unknown = -1,
  Scene = 1,     // scene2.bin: first byte 'S'
  Weapons = 2,   // predmety.def: first byte 'P'
  Vehicles = 3,  // vehicles.bin: the 32-bit integer 1 at offset 0
};

// The kind of the file at `path` (UTF-8): the 32-bit integer 1 at offset 0 makes it a vehicles
// file, else a first byte 'P' a weapons file, else 'S' a scene file (case-sensitive). A file that
// cannot be opened or holds fewer than 4 bytes is Unknown.
TFileKind DetectFileKind(const std::string& path);
// The same test on a file's first bytes.
TFileKind FileKindOfBytes(const std::string& firstBytes);

// "vehicles", "weapons", "scene" or "unknown": the kind's name in exported data and messages.
const char* FileKindName(TFileKind kind);
// The kind named so (exact), or Unknown.
TFileKind FileKindNamed(const std::string& name);

#pragma once
#include "exchange/FileKind.h"

#include <string>

// The registry of the kinds of game file: every kind the program reads, each a row defined in
// its own folder (exchange/FileKind.h says what a row holds), listed once in kinds/KindList.h. A
// kind is told by a file's first bytes alone, its name plays no part.
namespace Kinds {

// Every kind, in the order their first-bytes tests are asked: vehicles (the 32-bit integer 1 at
// offset 0), weapons (a first byte 'P'), scene (a first byte 'S').
const TFileKinds& All();
// The kind whose row carries `number` (TFileKind::Number), or null.
const TFileKind* Numbered(int number);

// The first kind, in that order, whose test takes `firstBytes`; null for none and for fewer
// than 4 bytes.
const TFileKind* OfBytes(const std::string& firstBytes);
// The kind of the file at `path` (UTF-8) by its first bytes; null when it is of none, cannot be
// opened or holds fewer than 4 bytes.
const TFileKind* Detect(const std::string& path);
// The kind of that name (exact, as exported data gives it), or null.
const TFileKind* Named(const std::string& name);

}  // namespace Kinds

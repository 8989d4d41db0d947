#pragma once
#include <cstddef>

// The single-byte Windows code pages, as tables of their upper halves (bytes 0x00 to 0x7F are
// ASCII in all of them). CodePageTables.cpp is made by tools/codepages.py.
struct TCodePageTable {
  int Number;          // the Windows code page number, 1250 for Windows-1250
  char16_t High[128];  // the characters of bytes 0x80 to 0xFF
};

extern const TCodePageTable CodePageTables[];
extern const size_t CodePageTableCount;

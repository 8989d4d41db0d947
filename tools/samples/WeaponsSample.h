#pragma once
#include "weapons/WeaponsFile.h"

#include <cstdint>
#include <string>
#include <vector>

// Builds predmety.def records and files from field values, writing each field at its
// byte offset inside the 188-byte record. The demo file and the tests' fixtures use it.
namespace Samples {

// A record's values as the editor holds them, and the bytes that follow the Object text's zero byte.
struct TWeaponFields : WeaponRecord {
  std::string ObjectTail;  // zeros when empty
};

constexpr int WeaponRecordSize = 188;
constexpr int WeaponRecordCount = 35;

// One record. The slots the editor does not interpret get bytes derived from `seed`,
// so that a write landing in the wrong place shows.
std::string WeaponRecordBytes(const TWeaponFields& fields, int seed);
// The records one after another, from offset 0.
std::string WeaponsFileBytes(const std::vector<TWeaponFields>& records);
// The 35 invented weapons of the demo file.
std::vector<TWeaponFields> WeaponsDemoRecords();

}  // namespace Samples

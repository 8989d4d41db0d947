#pragma once
// Fixtures shared by the weapons tests: the demo records and files built from them.
#include "tests/support/CoreSupport.h"
#include "tools/samples/WeaponsSample.h"
#include "weapons/WeaponsFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

namespace WeaponsFixtures {

// Demo record indexes used by the tests.
constexpr int HeavyRevolver = 2;  // Range 35.5, SoundType 68 "Magnum", HoldingType 1
constexpr int BoltRifle = 7;      // shares its name with SharedBoltRifle
constexpr int SharedBoltRifle = 20;
constexpr int Unnamed = 19;       // empty name
constexpr int SignalPistol = 21;  // SoundType 64, which has no name
constexpr int HuntingRifle = 22;  // HoldingType 8, which has no name
constexpr int Envelope = 34;      // 36-character name, 16-character object

// The grid's row labels, by row.
inline const std::array<const char*, 10> RowLabels = {
    "Object",      "RoundsPerClip", "TotalRounds", "Range",     "Damage",
    "BurstRateMS", "ReloadRateMS",  "RecoilStyle", "SoundType", "HoldingType",
};

inline std::vector<Samples::TWeaponFields> DemoRecords() { return Samples::WeaponsDemoRecords(); }
inline std::string DemoFile() { return Samples::WeaponsFileBytes(DemoRecords()); }

// A field's value: its text, its int32, its float32 as a double, or none for a label that names no field.
using TFieldValue = std::variant<std::monostate, std::string, int32_t, double>;

// The value of a record's field by its row label.
inline TFieldValue FieldOf(const WeaponRecord& r, const std::string& label)
{
  if (label == "Object")
    return r.Object;
  if (label == "RoundsPerClip")
    return r.RoundsPerClip;
  if (label == "TotalRounds")
    return r.TotalRounds;
  if (label == "Range")
    return double(r.Range);
  if (label == "Damage")
    return double(r.Damage);
  if (label == "BurstRateMS")
    return r.BurstRateMS;
  if (label == "ReloadRateMS")
    return r.ReloadRateMS;
  if (label == "RecoilStyle")
    return r.RecoilStyle;
  if (label == "SoundType")
    return r.SoundType;
  if (label == "HoldingType")
    return r.HoldingType;
  return std::monostate();
}

// File offsets of the bytes in which two files differ.
inline std::vector<size_t> DifferingBytes(const std::string& a, const std::string& b)
{
  std::vector<size_t> out;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i])
      out.push_back(i);
  return out;
}

}  // namespace WeaponsFixtures

#pragma once
// Small game files of the three kinds for the exchange tests, with the values that are easy to
// lose on the way out and back in: fractions that need nine digits, a not-a-number, a subnormal,
// negative values, check box bytes other than 0 and 1, names with a comma, quotes or an 8-bit
// letter, names shared by two records, an unnamed record, and scripts with CR LF and LF lines.
#include "exchange/Adapter.h"
#include "kinds/FileKinds.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/SceneSample.h"
#include "tools/samples/VehiclesSample.h"
#include "tools/samples/WeaponsSample.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Fixtures {

// Record indices of the vehicles fixture.
enum TVehicleIndex { vPlain, vTaxi, vComma, vTaxi2, vOddBoxes, vCafe, vUnnamed, vVehicleCount };

inline std::vector<Samples::TVehicleValues> VehicleRecords()
{
  std::vector<Samples::TVehicleValues> records(vVehicleCount);
  for (size_t i = 0; i < records.size(); ++i)
    records[i].FillerSeed = static_cast<uint32_t>(i + 1);
  records[vPlain].Name = "fordtco";
  records[vTaxi].Name = "taxi";
  records[vTaxi].Weight = 1500.5f;  // no whole number: kept as long as it is not edited
  records[vTaxi].MaxPower = 0.35f;
  records[vTaxi].FirstGearLength = 1.2345678f;
  records[vComma].Name = "Big, \"Bad\" Car";
  records[vComma].MaxSpeedKMH = 123456.789f;
  records[vTaxi2] = records[vTaxi];
  records[vTaxi2].FillerSeed = 4;
  records[vOddBoxes].Name = "Odd";
  records[vOddBoxes].RWD = 2;
  records[vOddBoxes].FWD = 1;
  records[vOddBoxes].FourWheelTurning = 0;
  records[vCafe].Name = "Caf\xE9";
  records[vCafe].MaxSpeedKMH = std::numeric_limits<float>::quiet_NaN();
  records[vCafe].GearFactor = 1e30f;
  records[vCafe].DownForceFront = 1e-40f;  // subnormal
  records[vCafe].RearWheelSlip = -0.0f;
  records[vUnnamed].Name = "";
  return records;
}

inline std::string VehiclesBytes() { return Samples::VehiclesFileBytes(VehicleRecords()); }

// Record indices of the weapons fixture (the demo's 35 records, some changed).
enum TWeaponIndex { wLongObject = 4, wBoltRifle = 7, wCafe = 9, wUnnamed = 19, wBoltRifle2 = 20, wSignal = 21 };

inline std::vector<Samples::TWeaponFields> WeaponRecords()
{
  std::vector<Samples::TWeaponFields> records = Samples::WeaponsDemoRecords();
  records[wLongObject].Object = "ABCDEFGHIJKLMNOP";  // all 16 bytes, no zero byte
  records[wCafe].Name = "Caf\xE9 Bat";
  records[wCafe].Range = 2.125f;
  records[wCafe].Damage = 0.1f;
  return records;
}

inline std::string WeaponsBytes() { return Samples::WeaponsFileBytes(WeaponRecords()); }

// Scripts of the scene fixture.
inline std::string DoorScript() { return "open door_east\r\nwait 3\r\nclose door_east\r\n"; }
inline std::string GuardScript() { return "patrol post\nif alarm\n  run tram\nend\n"; }
inline std::string RadioScript() { return "play \"news\", loud\r\nstop"; }

inline std::string SceneBytes()
{
  Samples::TSceneBuilder builder;
  builder.Object(0x11, "Tram01")
      .Object(0x10, "Kiosk")
      .Object(0x45, "")
      .Definition("Door_East", 5, DoorScript())
      .Definition("Guard", 27, GuardScript())
      .Definition("Lamp", 12)
      .Definition("Radio", 5, RadioScript())
      .Definition("Guard", 5, "say hello\r\n")
      .Definition("Short", 5, "abc")
      .Definition("Padding", 12, std::string(), 160);  // the walk stops 120 bytes before the end
  return builder.Build();
}

// Writes `bytes` into the scratch folder as `name` and loads it as a game file of its kind;
// `problem` (may be null) gets what is wrong with a damaged file, and is empty otherwise.
inline std::unique_ptr<Exchange::TGameFile> Load(const TScratchDir& dir, const std::string& name,
                                                 const std::string& bytes, std::string* problem = nullptr)
{
  const std::string path = dir.Write(name, bytes);
  const TFileKind* kind = Kinds::Detect(path);
  std::unique_ptr<Exchange::TGameFile> file = kind ? kind->NewGameFile() : nullptr;
  TReason why;
  if (file && !file->Load(path, &why) && problem)
    *problem = why.English();
  return file;
}

}  // namespace Fixtures

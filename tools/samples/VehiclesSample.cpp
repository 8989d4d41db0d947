/*
 * Turns vehicle values into vehicles-file bytes. Each record is a zeroed buffer of the declared
 * length plus 4, filled from byte 36 on with a seeded pseudo-random pattern. The length, the name
 * and each field are then written at their VehicleAt offsets, and a field that would not fit is
 * left out. JoinVehicleRecords puts the file header before the records; VehiclesDemo and
 * VehiclesGenerated both go through VehiclesFileBytes.
 */
#include "tools/samples/VehiclesSample.h"

#include "binfile/Bytes.h"
#include "tools/samples/Samples.h"

namespace Samples {

namespace {

// Stores the low `width` bytes of `value` at `pos` when all of them lie inside the record:
// a record too short for a field is built without it, never lengthened.
void PutInside(std::string& bytes, size_t pos, uint32_t value, int width)
{
  if (pos + static_cast<size_t>(width) <= bytes.size())
    PutLE(bytes, pos, value, width);
}

}  // namespace

std::string VehicleRecordBytes(const TVehicleValues& v)
{
  // A length of 1780 gives 1784 bytes; a negative length gives 4 bytes.
  const size_t size = static_cast<size_t>(v.RecordLength < 0 ? 4 : int64_t(v.RecordLength) + 4);
  std::string bytes(size, '\0');
  // Uninterpreted bytes: a pseudo-random pattern, different per seed.
  uint32_t state = v.FillerSeed * 2654435761u + 1;
  // Xorshift steps. Bytes before offset 36 stay zero unless a field below writes them.
  for (size_t i = 36; i < size; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes[i] = static_cast<char>(state & 0xFF);
  }
  // Fields are written after the filler, so they overwrite it. The length goes in as its 32-bit
  // pattern, so a negative length is stored in two's complement.
  PutInside(bytes, VehicleAt::RecordLength, static_cast<uint32_t>(v.RecordLength), 4);
  // The name takes up to 32 bytes, padded with zeros. A name of 32 or more characters leaves no
  // zero byte, and positions past the record end are skipped.
  for (size_t i = 0; i < 32 && VehicleAt::Name + i < size; ++i)
    bytes[VehicleAt::Name + i] = i < v.Name.size() ? v.Name[i] : '\0';
  using namespace VehicleAt;
  const struct {
    size_t at;
    float value;
  } floats[] = {{Weight, v.Weight},
                {MaxSpeedKMH, v.MaxSpeedKMH},
                {GearSpeedFactor, v.GearSpeedFactor},
                {RedLineRPM, v.RedLineRPM},
                {MaxRPM, v.MaxRPM},
                {IdleRPM, v.IdleRPM},
                {MaxPower, v.MaxPower},
                {PowerBandKwHi, v.PowerBandKwHi},
                {PowerBandKwLo, v.PowerBandKwLo},
                {PowerBandRPMHi, v.PowerBandRPMHi},
                {PowerBandRPMLo, v.PowerBandRPMLo},
                {HitPoints, v.HitPoints},
                {VehicleAt::GearFactor, v.GearFactor},
                {DownForceFront, v.DownForceFront},
                {DownForceRear, v.DownForceRear},
                {PowerBandPeakRPM, v.PowerBandPeakRPM},
                {Gears, v.Gears},
                {ShiftDelayTicks, v.ShiftDelayTicks},
                {SpeedModifier, v.SpeedModifier},
                {FirstGearLength, v.FirstGearLength},
                {SecondGearLength, v.SecondGearLength},
                {ThirdGearLength, v.ThirdGearLength},
                {FourthGearLength, v.FourthGearLength},
                {CenterOfGravity, v.CenterOfGravity},
                {RearWheelSlip, v.RearWheelSlip},
                {PushFactor1, v.PushFactor1},
                {PushFactor2, v.PushFactor2}};
  // Each float is stored as the bit pattern FloatToBits returns, low byte first.
  for (const auto& f : floats)
    PutInside(bytes, f.at, FloatToBits(f.value), 4);
  PutInside(bytes, VehicleAt::FWD, v.FWD, 1);
  PutInside(bytes, VehicleAt::RWD, v.RWD, 1);
  PutInside(bytes, VehicleAt::Roof, v.Roof, 1);
  // Byte by byte: a record that ends inside the field still gets its first byte.
  PutInside(bytes, VehicleAt::FourWheelTurning, v.FourWheelTurning & 0xFFu, 1);
  // 256 gives the bytes 0x00, 0x01, and 200 gives 0xC8, 0x00.
  PutInside(bytes, VehicleAt::FourWheelTurning + 1, static_cast<uint32_t>(v.FourWheelTurning >> 8), 1);
  return bytes;
}

std::string JoinVehicleRecords(const std::vector<std::string>& records, int32_t count)
{
  std::string bytes;
  // The header is a 4-byte 1 and then `count` as given, even when it differs from records.size().
  // The records follow back to back.
  AppendLE(bytes, 1);
  AppendLE(bytes, static_cast<uint32_t>(count));
  for (const std::string& record : records)
    bytes += record;
  return bytes;
}

std::string VehiclesFileBytes(const std::vector<TVehicleValues>& records)
{
  std::vector<std::string> bytes;
  for (const TVehicleValues& v : records)
    bytes.push_back(VehicleRecordBytes(v));
  return JoinVehicleRecords(bytes, static_cast<int32_t>(records.size()));
}

std::string VehiclesGenerated(int count)
{
  static const char* const names[] = {"fordtco", "fordtFor", "Flamer", "taxi", "hudcou", "cad_road", "chev", "arrow"};
  std::vector<TVehicleValues> records;
  records.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TVehicleValues v;
    // Names cycle through 8 bases, and from the ninth on the index is appended (i = 9 gives
    // "fordtFor9"), so every generated name is distinct.
    v.Name = std::string(names[i % 8]) + (i < 8 ? "" : std::to_string(i));
    // Lengths step through 1780, 1792, 1804, 1816 and 1828. Records with i % 3 == 0 get FWD and
    // the others RWD, and every eleventh record from i = 0 has four-wheel turning 200 instead of
    // 256.
    v.RecordLength = 1780 + (i % 5) * 12;
    v.Weight = 900.0f + static_cast<float>(i % 40) * 25.0f;
    v.MaxSpeedKMH = 90.0f + static_cast<float>(i % 60) * 0.75f;
    v.MaxPower = 30.0f + static_cast<float>(i % 50);
    v.FirstGearLength = 2.5f + static_cast<float>(i % 7) * 0.125f;
    v.FWD = static_cast<uint8_t>(i % 3 == 0);
    v.RWD = static_cast<uint8_t>(i % 3 != 0);
    v.FourWheelTurning = i % 11 == 0 ? 200 : 256;
    v.FillerSeed = static_cast<uint32_t>(i + 1);
    records.push_back(v);
  }
  return VehiclesFileBytes(records);
}

std::string VehiclesDemo()
{
  std::vector<TVehicleValues> records;
  // Values not passed in are derived. The power band is 90 % and 30 % of the power (110 gives 99
  // and 33), the RPM band and peak are 90 %, 30 % and 80 % of the red line, and hit points are a
  // tenth of the weight. FillerSeed follows the record's place in the list: 7, 8, …
  auto add = [&](const char* name, int32_t length, float weight, float maxSpeed, float power, float redLine,
                 float maxRpm, float first, float second, float third, float fourth, float gears, uint8_t fwd,
                 uint8_t rwd, uint16_t fourWheel, uint8_t roof) {
    TVehicleValues v;
    v.Name = name;
    v.RecordLength = length;
    v.Weight = weight;
    v.MaxSpeedKMH = maxSpeed;
    v.MaxPower = power;
    v.PowerBandKwHi = power * 0.9f;
    v.PowerBandKwLo = power * 0.3f;
    v.RedLineRPM = redLine;
    v.MaxRPM = maxRpm;
    v.PowerBandPeakRPM = redLine * 0.8f;
    v.PowerBandRPMHi = redLine * 0.9f;
    v.PowerBandRPMLo = redLine * 0.3f;
    v.FirstGearLength = first;
    v.SecondGearLength = second;
    v.ThirdGearLength = third;
    v.FourthGearLength = fourth;
    v.Gears = gears;
    v.FWD = fwd;
    v.RWD = rwd;
    v.FourWheelTurning = fourWheel;
    v.Roof = roof;
    v.HitPoints = weight / 10.0f;
    v.FillerSeed = static_cast<uint32_t>(records.size() + 7);
    records.push_back(v);
  };
  // Two records differ only in letter case, and one has an empty name.
  add("fordtco", 1780, 780, 68.5f, 15, 1800, 2000, 3.27f, 1.83f, 1, 0, 2, 0, 1, 256, 1);
  add("fordtFor", 1780, 820, 67.25f, 15, 1800, 2000, 3.27f, 1.83f, 1, 0, 2, 0, 1, 256, 1);
  add("Flamer", 1800, 1350, 165.4f, 110, 5200, 5600, 2.85f, 1.72f, 1.25f, 1, 4, 0, 1, 256, 0);
  add("TBirdold", 1780, 1420, 142.75f, 88, 4400, 4800, 2.9f, 1.65f, 1.15f, 0, 3, 1, 0, 256, 1);
  add("tbirdold", 1780, 1420, 142.75f, 88, 4400, 4800, 2.9f, 1.65f, 1.15f, 0, 3, 1, 0, 256, 1);
  add("taxi", 1780, 1180, 112.6f, 52, 3600, 4000, 3.1f, 1.78f, 1.05f, 0, 3, 0, 1, 256, 1);
  add("cad_road", 1900, 2150, 148.2f, 120, 3400, 3800, 2.75f, 1.55f, 1, 0, 3, 0, 1, 256, 0);
  add("duesenberg", 1780, 1650, 178.9f, 190, 4200, 4600, 2.6f, 1.6f, 1.2f, 1, 4, 0, 1, 200, 0);
  add("prototype7", 1780, 990, 131.3f, 75, 6000, 6500, 3.4f, 2.1f, 1.4f, 1.05f, 4, 1, 1, 200, 1);
  add("", 1780, 5000, 40, 30, 2200, 2500, 4.1f, 2.3f, 1.3f, 0, 3, 0, 1, 256, 1);
  add("truckA", 1820, 3400, 72.4f, 40, 2400, 2800, 4.3f, 2.4f, 1.5f, 1, 4, 0, 1, 256, 1);
  return VehiclesFileBytes(records);
}

}  // namespace Samples

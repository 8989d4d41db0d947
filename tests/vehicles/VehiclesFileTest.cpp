// The vehicles file code: reading, the name table, value rules, saving, the record copy and
// damaged files, without any window.
#include "VehiclesFixtures.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "tests/support/RecordFieldsCheck.h"
#include "tools/samples/Samples.h"
#include "vehicles/VehiclesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>

using namespace Fixture;
namespace fs = std::filesystem;

namespace {

// The name a table row gets in the test list: its tag, with "_" for anything but letters and digits.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
  std::string name = info.param.Tag;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

// A record with a different value in every field.
TVehicleValues Distinct(const std::string& name, uint32_t seed)
{
  TVehicleValues v = Car(name, seed);
  float x = 1.5f + static_cast<float>(seed);
  for (float* f : {&v.Weight,           &v.MaxSpeedKMH,     &v.GearSpeedFactor,  &v.RedLineRPM,      &v.MaxRPM,
                   &v.IdleRPM,          &v.MaxPower,        &v.PowerBandKwHi,    &v.PowerBandKwLo,   &v.PowerBandRPMHi,
                   &v.PowerBandRPMLo,   &v.HitPoints,       &v.GearFactor,       &v.DownForceFront,  &v.DownForceRear,
                   &v.PowerBandPeakRPM, &v.Gears,           &v.ShiftDelayTicks,  &v.SpeedModifier,   &v.FirstGearLength,
                   &v.SecondGearLength, &v.ThirdGearLength, &v.FourthGearLength, &v.CenterOfGravity, &v.RearWheelSlip,
                   &v.PushFactor1,      &v.PushFactor2}) {
    *f = x;
    x += 1.25f;
  }
  v.FWD = 3;
  v.RWD = 2;
  v.Roof = 255;
  v.FourWheelTurning = 0x1234;
  return v;
}

void ExpectRecord(const VehicleRecord& r, const TVehicleValues& v)
{
  EXPECT_EQ(r.RecordLength, v.RecordLength);
  EXPECT_EQ(r.Name, v.Name);
  const std::pair<float, float> floats[] = {{r.Weight, v.Weight},
                                            {r.MaxSpeedKMH, v.MaxSpeedKMH},
                                            {r.GearSpeedFactor, v.GearSpeedFactor},
                                            {r.RedLineRPM, v.RedLineRPM},
                                            {r.MaxRPM, v.MaxRPM},
                                            {r.IdleRPM, v.IdleRPM},
                                            {r.MaxPower, v.MaxPower},
                                            {r.PowerBandKwHi, v.PowerBandKwHi},
                                            {r.PowerBandKwLo, v.PowerBandKwLo},
                                            {r.PowerBandRPMHi, v.PowerBandRPMHi},
                                            {r.PowerBandRPMLo, v.PowerBandRPMLo},
                                            {r.HitPoints, v.HitPoints},
                                            {r.GearFactor, v.GearFactor},
                                            {r.DownForceFront, v.DownForceFront},
                                            {r.DownForceRear, v.DownForceRear},
                                            {r.PowerBandPeakRPM, v.PowerBandPeakRPM},
                                            {r.Gears, v.Gears},
                                            {r.ShiftDelayTicks, v.ShiftDelayTicks},
                                            {r.SpeedModifier, v.SpeedModifier},
                                            {r.FirstGearLength, v.FirstGearLength},
                                            {r.SecondGearLength, v.SecondGearLength},
                                            {r.ThirdGearLength, v.ThirdGearLength},
                                            {r.FourthGearLength, v.FourthGearLength},
                                            {r.CenterOfGravity, v.CenterOfGravity},
                                            {r.RearWheelSlip, v.RearWheelSlip},
                                            {r.PushFactor1, v.PushFactor1},
                                            {r.PushFactor2, v.PushFactor2}};
  for (const auto& [got, want] : floats)
    EXPECT_EQ(got, want);
  EXPECT_EQ(r.FWD, v.FWD);
  EXPECT_EQ(r.RWD, v.RWD);
  EXPECT_EQ(r.Roof, v.Roof);
  EXPECT_EQ(r.FourWheelTurning, v.FourWheelTurning);
}

TCheckBoxStates Unchanged(const VehicleRecord& r) { return CheckBoxStatesOf(r); }

// How many files this process holds open on `path`, or -1 where the system does not tell.
int OpenHandles(const std::string& path)
{
#ifdef __linux__
  std::error_code error;
  const fs::path target = fs::canonical(fs::u8path(path), error);
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
    std::error_code linkError;
    count += fs::read_symlink(entry.path(), linkError) == target;
  }
  return count;
#else
  (void)path;
  return -1;
#endif
}

}  // namespace

// ---- Reading

TEST(VehiclesFile, ReadsEveryFieldAndTheRecordChain)
{
  const std::string longName(32, 'Q');  // fills the field without a zero byte
  std::vector<TVehicleValues> cars = {Distinct("fordtco", 1), Distinct(longName, 2), Distinct("", 3),
                                      Distinct("taxi", 4)};
  cars[1].RecordLength = 1900;
  cars[2].RecordLength = 1600;
  cars[3].RecordLength = 1784;
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File(cars));
  TRecordingProgress progress;
  TVehiclesFile file;
  EXPECT_TRUE(file.Load(path));
  EXPECT_EQ(file.Error().English(), std::string());
  EXPECT_EQ(file.FileName(), path);
  EXPECT_EQ(file.KindMarker(), 1);
  EXPECT_EQ(file.HeaderRecordCount(), 4);
  ASSERT_EQ(file.Count(), 4);
  ASSERT_EQ(file.Records().size(), size_t(4));
  ASSERT_EQ(file.RecordBases().size(), size_t(4));
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(file.RecordBases()[i], static_cast<int32_t>(BaseOf(cars, i)));
    ExpectRecord(file.Records()[i], cars[i]);
    EXPECT_EQ(file.RecordAt(static_cast<int>(i)), &file.Records()[i]);
  }
  EXPECT_EQ(file.Records()[1].Name.size(), size_t(32));
  // The caller shows and hides the pop-up around the load (the window, or a game file).
  const std::vector<std::string> calls = {"caption:Reading Objects", "status:fordtco", "status:" + longName,
                                          "status:", "status:taxi"};
  EXPECT_EQ(progress.Calls, calls);
}

// The records are taken from pieces of the file read into memory; a file of many pieces, and a
// record longer than a piece, give every field exactly as a read per field does.
TEST(VehiclesFile, LargeFileReadsAsFieldByField)
{
  std::vector<TVehicleValues> cars;
  for (uint32_t i = 0; i < 1500; ++i)
    cars.push_back(Distinct("car" + std::to_string(i), i + 1));
  cars[700].RecordLength = 3 << 20;  // 3 MiB: the next record lies beyond the piece read with this one
  cars[701].RecordLength = 1567;     // the shortest that holds every field
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File(cars));
  TVehiclesFile file;
  ASSERT_TRUE(file.Load(path)) << file.Error().English();
  ASSERT_EQ(file.Count(), 1500);
  TBinaryFile fields;
  ASSERT_EQ(fields.Open(path), 1);
  const TFieldOffsets& at = file.FieldOffsets();
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(i);
    const VehicleRecord& r = file.Records()[i];
    const int32_t base = file.RecordBases()[i];
    ASSERT_EQ(base, static_cast<int32_t>(BaseOf(cars, i)));
    ExpectRecord(r, cars[i]);
    EXPECT_EQ(r.RecordLength, fields.ReadInt(base, at[vfRecordLength]));
    EXPECT_EQ(r.Name, fields.ReadString32(base, at[vfName]));
    for (int entry = vfWeight; entry <= vfRearWheelSlip; ++entry)
      if (const float* value = FloatField(r, entry)) {
        EXPECT_EQ(FloatToBits(*value), FloatToBits(fields.ReadFloat(base, at[size_t(entry)]))) << entry;
      }
    EXPECT_EQ(r.FWD, fields.ReadByte(base, at[vfFWD]));
    EXPECT_EQ(r.RWD, fields.ReadByte(base, at[vfRWD]));
    EXPECT_EQ(r.Roof, fields.ReadByte(base, at[vfRoof]));
    EXPECT_EQ(r.FourWheelTurning, fields.ReadShort(base, at[vfFourWheelTurning]));
  }
}

// One object reads file after file into the room of the records it read before: each time it
// holds what a new object reading that file holds, nothing of the records before (more records,
// fewer, longer and shorter names and records, a damaged file, the first file again).
TEST(VehiclesFile, ReadingAnotherFileKeepsNothingOfTheOneBefore)
{
  std::vector<TVehicleValues> many = {Distinct("fordtco", 1), Distinct(std::string(32, 'Q'), 2), Distinct("taxi", 3)};
  many[1].RecordLength = 1900;
  std::vector<TVehicleValues> fewer = {Distinct("a", 7), Distinct("chevrolet_long_name", 8)};
  fewer[0].RecordLength = 2400;
  TScratchDir dir;
  const std::string damaged = File(many);
  const std::vector<std::string> paths = {dir.Write("many.bin", File(many)), dir.Write("fewer.bin", File(fewer)),
                                          dir.Write("damaged.bin", damaged.substr(0, damaged.size() - 100)),
                                          dir.Path("absent.bin"), dir.Path("many.bin")};
  TVehiclesFile reused;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TVehiclesFile fresh;
    EXPECT_EQ(reused.Load(path), fresh.Load(path));
    EXPECT_EQ(reused.Error().English(), fresh.Error().English());
    ASSERT_EQ(reused.Count(), fresh.Count());
    EXPECT_EQ(reused.RecordBases(), fresh.RecordBases());
    for (size_t i = 0; i < fresh.Records().size(); ++i) {
      EXPECT_TRUE(reused.Records()[i] == fresh.Records()[i]) << "record " << i;
      EXPECT_EQ(reused.Records()[i].Bytes.View(), fresh.Records()[i].Bytes.View()) << "record " << i;
      EXPECT_EQ(reused.Records()[i].FloatBits, fresh.Records()[i].FloatBits) << "record " << i;
    }
  }
}

// A file read for its values alone (the mods of a merge) holds the names and values a whole
// read holds and no bytes, and cannot be saved; a file written just now is hashed all the same, its
// stamp too recent to tell a later change. Read whole again, the same object saves.
TEST(VehiclesFile, ReadForItsValuesAloneHoldsTheValuesAndIsNotSaved)
{
  std::vector<TVehicleValues> many = {Distinct("fordtco", 1), Distinct(std::string(32, 'Q'), 2), Distinct("taxi", 3)};
  many[1].RecordLength = 1900;
  TScratchDir dir;
  const std::string damaged = File(many);
  const std::vector<std::string> paths = {dir.Write("many.bin", File(many)),
                                          dir.Write("damaged.bin", damaged.substr(0, damaged.size() - 100))};
  TVehiclesFile valuesOnly;
  valuesOnly.ReadValuesOnly(true);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::string bytes = TScratchDir::Read(path);
    TVehiclesFile whole;
    EXPECT_EQ(valuesOnly.Load(path), whole.Load(path));
    EXPECT_EQ(valuesOnly.Error().English(), whole.Error().English());
    ASSERT_EQ(valuesOnly.Count(), whole.Count());
    EXPECT_EQ(valuesOnly.RecordBases(), whole.RecordBases());
    for (size_t i = 0; i < whole.Records().size(); ++i) {
      VehicleRecord values = whole.Records()[i];
      values.Bytes = TRecordBytes();
      EXPECT_TRUE(valuesOnly.Records()[i] == values) << "record " << i;
      EXPECT_EQ(valuesOnly.Records()[i].Bytes.size(), 0u) << "record " << i;
    }
    EXPECT_TRUE(valuesOnly.Guard().Fingerprint().Hashed);
    EXPECT_EQ(valuesOnly.Guard().Fingerprint().Hash, whole.Guard().Fingerprint().Hash);
    if (valuesOnly.Count() > 0) {
      ASSERT_TRUE(valuesOnly.ApplyValue(0, "Weight", "1234", CheckBoxStatesOf(valuesOnly.Records()[0])));
      EXPECT_FALSE(valuesOnly.Save());
      EXPECT_NE(valuesOnly.Error().English().find("Nothing was written"), std::string::npos)
          << valuesOnly.Error().English();
      EXPECT_TRUE(TScratchDir::Read(path) == bytes);
    }
  }
  valuesOnly.ReadValuesOnly(false);
  ASSERT_TRUE(valuesOnly.Load(paths[0])) << valuesOnly.Error().English();
  EXPECT_EQ(valuesOnly.Records()[0].Bytes.size(), size_t(many[0].RecordLength) + 4);
  ASSERT_TRUE(valuesOnly.ApplyValue(0, "Weight", "1234", CheckBoxStatesOf(valuesOnly.Records()[0])));
  EXPECT_TRUE(valuesOnly.Save()) << valuesOnly.Error().English();
}

// A file read for its values alone saves into a new file that stands for it (a command's working
// copy): the copy takes the bytes no field holds from the file, read again, and holds what a whole
// read saves in place; where the file has changed since it was read, the save is refused.
// Two records, the second beginning 20 bytes before a save's second piece of the file (1 MiB on),
// its Weight in that piece, and a byte that only the file holds in each span of it that no field
// covers: what a record read for its values alone must take from the file when it is saved.
struct TBytesOnlyTheFileHolds {
  std::string Bytes;
  int64_t Second = 0;  // where the second record begins
  std::vector<TRecordLayout::TGap> Gaps;
  TBytesOnlyTheFileHolds()
  {
    std::vector<TVehicleValues> many = {Distinct("fordtco", 1), Distinct("taxi", 2)};
    many[0].RecordLength = (1 << 20) - 8 - 4 - 20;
    many[1].RecordLength = 1900;
    Bytes = File(many);
    Second = 8 + int64_t(many[0].RecordLength) + 4;
    Gaps = VehicleLayout().Gaps(many[1].RecordLength + 4);
    for (const TRecordLayout::TGap& gap : Gaps)
      Bytes[static_cast<size_t>(Second + gap.Offset)] = '\x5a';
  }
  // The file at `path` with the second record's last byte that no field covers changed.
  std::string Changed(const std::string& path) const
  {
    std::string other = TScratchDir::Read(path);
    other[static_cast<size_t>(Second + Gaps.back().Offset)] = '\x33';
    return other;
  }
};

TEST(VehiclesFile, ReadForItsValuesAloneSavesIntoACopyThatStandsForIt)
{
  const TBytesOnlyTheFileHolds fixture;
  ASSERT_FALSE(fixture.Gaps.empty());
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", fixture.Bytes);
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed since it was read" : "as read");
    TVehiclesFile whole;
    TVehiclesFile valuesOnly;
    valuesOnly.ReadValuesOnly(true);
    for (TVehiclesFile* file : {&whole, &valuesOnly}) {
      ASSERT_TRUE(file->Load(path)) << file->Error().English();
      ASSERT_TRUE(file->ApplyValue(1, "Weight", changed ? "1235" : "1234", CheckBoxStatesOf(file->Records()[1])));
    }
    const std::string copy = dir.Write("copy.bin", "");
    valuesOnly.StandFor(copy);
    if (changed) {
      const std::string other = fixture.Changed(path);
      dir.Write("vehicles.bin", other);
      EXPECT_FALSE(valuesOnly.Save());
      EXPECT_EQ(valuesOnly.Guard().Refusal(), TFileGuard::TRefusal::Changed) << valuesOnly.Error().English();
      EXPECT_TRUE(TScratchDir::Read(path) == other);
      continue;
    }
    ASSERT_TRUE(valuesOnly.Save()) << valuesOnly.Error().English();
    ASSERT_TRUE(whole.Save()) << whole.Error().English();
    EXPECT_EQ(ByteDifferences(TScratchDir::Read(path), TScratchDir::Read(copy)), "");
  }
}

// Read for its values alone to be saved in place (an import), the file saves as one read whole does,
// the bytes beside the fields taken from the file; a file changed since it was read is refused by
// the hash of its bytes, and one read for a copy is not saved in place at all.
TEST(VehiclesFile, ReadForItsValuesAloneSavesInPlace)
{
  const TBytesOnlyTheFileHolds fixture;
  TScratchDir dir;
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed since it was read" : "as read");
    const std::string wholePath = dir.Write("whole.bin", fixture.Bytes);
    const std::string path = dir.Write("vehicles.bin", fixture.Bytes);
    TVehiclesFile whole;
    TVehiclesFile valuesOnly;
    valuesOnly.ReadValuesOnly(true, true);
    ASSERT_TRUE(whole.Load(wholePath)) << whole.Error().English();
    ASSERT_TRUE(valuesOnly.Load(path)) << valuesOnly.Error().English();
    for (TVehiclesFile* file : {&whole, &valuesOnly})
      ASSERT_TRUE(file->ApplyValue(1, "Weight", "1234", CheckBoxStatesOf(file->Records()[1])));
    if (changed) {
      // The same file, its length and time as they were: only its bytes tell the change.
      const auto time = std::filesystem::last_write_time(std::filesystem::u8path(path));
      const std::string other = fixture.Changed(path);
      {
        std::fstream file(std::filesystem::u8path(path), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(fixture.Second + fixture.Gaps.back().Offset);
        file.put(other[static_cast<size_t>(fixture.Second + fixture.Gaps.back().Offset)]);
      }
      std::filesystem::last_write_time(std::filesystem::u8path(path), time);
      EXPECT_FALSE(valuesOnly.Save());
      EXPECT_EQ(valuesOnly.Guard().Refusal(), TFileGuard::TRefusal::Changed) << valuesOnly.Error().English();
      EXPECT_TRUE(TScratchDir::Read(path) == other);
      continue;
    }
    ASSERT_TRUE(valuesOnly.Save()) << valuesOnly.Error().English();
    ASSERT_TRUE(whole.Save()) << whole.Error().English();
    EXPECT_EQ(ByteDifferences(TScratchDir::Read(wholePath), TScratchDir::Read(path)), "");
    EXPECT_EQ(ByteDifferences(fixture.Bytes, TScratchDir::Read(path + ".bak")), "");
  }
  TVehiclesFile forACopy;
  forACopy.ReadValuesOnly(true);
  const std::string path = dir.Write("copy.bin", fixture.Bytes);
  ASSERT_TRUE(forACopy.Load(path));
  ASSERT_TRUE(forACopy.ApplyValue(1, "Weight", "1234", CheckBoxStatesOf(forACopy.Records()[1])));
  EXPECT_FALSE(forACopy.Save());
  EXPECT_EQ(ByteDifferences(fixture.Bytes, TScratchDir::Read(path)), "");
}

TEST(VehiclesFile, RecordAtIsNullOutsideTheRecords)
{
  TScratchDir dir;
  TVehiclesFile file;
  EXPECT_EQ(file.RecordAt(0), nullptr);
  ASSERT_TRUE(file.Load(dir.Write("vehicles.bin", File({Car("taxi"), Car("chev", 2)}))));
  for (int index : {-1, 2, 1000})
    EXPECT_EQ(file.RecordAt(index), nullptr) << index;
  ASSERT_NE(file.RecordAt(1), nullptr);
  EXPECT_EQ(file.RecordAt(1)->Name, "chev");
  const TVehiclesFile& shown = file;
  EXPECT_EQ(shown.RecordAt(1), file.RecordAt(1));
  EXPECT_EQ(shown.RecordAt(2), nullptr);
  file.Close();
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(file.RecordAt(0), nullptr);
  EXPECT_TRUE(file.RecordBases().empty());
}

TEST(VehiclesFile, HeaderWithNoRecords)
{
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", Samples::JoinVehicleRecords({}, 0));
  TVehiclesFile file;
  EXPECT_TRUE(file.Load(path));
  EXPECT_EQ(file.Error().English(), std::string());
  EXPECT_EQ(file.Count(), 0);
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(Samples::JoinVehicleRecords({}, 0), TScratchDir::Read(path)), "");
}

// ---- The name table and the record texts

TEST(VehicleNames, Table)
{
  EXPECT_EQ(VehicleNames.size(), size_t(84));
  std::set<std::string> models;
  for (const TVehicleName& row : VehicleNames)
    models.insert(row.ModelName);
  EXPECT_EQ(models.size(), size_t(84));
  EXPECT_EQ(std::string(VehicleNames[0].DisplayName), std::string("Bolt Ace Coupe"));
  EXPECT_EQ(std::string(VehicleNames[26].ModelName), std::string("TBirdold"));
  EXPECT_EQ(std::string(VehicleNames[83].DisplayName), std::string("Hill Billy"));
  EXPECT_EQ(std::string(VehicleNames[83].ModelName), std::string("tbirdold"));
}

struct TDisplayNameRow {
  const char* Tag;
  const char* Model;
  const char* Shown;
  friend void PrintTo(const TDisplayNameRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehicleDisplayNameTest : public testing::TestWithParam<TDisplayNameRow> {};

TEST_P(VehicleDisplayNameTest, Shown)
{
  EXPECT_EQ(VehicleDisplayName(GetParam().Model), std::string(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VehicleDisplayNameTest,
    testing::Values(TDisplayNameRow{"first row", "fordtco", "Bolt Ace Coupe (fordtco)"},
                    TDisplayNameRow{"same names", "Flamer", "Flamer (Flamer)"},
                    TDisplayNameRow{"row 27", "TBirdold", "Hillbilly 5.1 FWD (TBirdold)"},
                    TDisplayNameRow{"row 84", "tbirdold", "Hill Billy (tbirdold)"},
                    TDisplayNameRow{"last of a long name", "fordApicktaxi", "Masseur Taxi (fordApicktaxi)"},
                    TDisplayNameRow{"case differs", "FORDTCO", "FORDTCO"},
                    TDisplayNameRow{"unknown", "prototype7", "prototype7"},
                    TDisplayNameRow{"prefix only", "fordt", "fordt"}, TDisplayNameRow{"empty", "", ""}),
    RowName<TDisplayNameRow>);

struct TValueTextRow {
  const char* Tag;
  float Value;
  const char* Whole;
  const char* G7;
  const char* G15;
  friend void PrintTo(const TValueTextRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehicleValueTextTest : public testing::TestWithParam<TValueTextRow> {};

TEST_P(VehicleValueTextTest, Texts)
{
  const TValueTextRow& row = GetParam();
  EXPECT_EQ(FormatWhole(row.Value), std::string(row.Whole));
  EXPECT_EQ(FormatG7(row.Value), std::string(row.G7));
  EXPECT_EQ(FormatG15(row.Value), std::string(row.G15));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VehicleValueTextTest,
    testing::Values(TValueTextRow{"1500", 1500.0f, "1500", "1500", "1500"},
                    TValueTextRow{"2.9 truncated", 2.9f, "2", "2.9", "2.90000009536743"},
                    TValueTextRow{"-2.9 truncated", -2.9f, "-2", "-2.9", "-2.90000009536743"},
                    TValueTextRow{"-0.5 is 0", -0.5f, "0", "-0.5", "-0.5"},
                    TValueTextRow{"0.35", 0.35f, "0", "0.35", "0.349999994039536"},
                    TValueTextRow{"G7 small exponent", 1.5e-6f, "0", "1.5E-0006", "1.50000005305628E-6"},
                    TValueTextRow{"G7 large exponent", 123456789.0f, "123456792", "1.234568E+0008", "123456792"},
                    TValueTextRow{"big whole", 1e10f, "10000000000", "1E+0010", "10000000000"}),
    RowName<TValueTextRow>);

// ---- Applying entries

// The change test compares the entry with the field's G15 (whole rows) or G7 text.
struct TApplyValueRow {
  const char* Tag;
  const char* Caption;
  float Before;
  const char* Entry;
  bool Changed;
  float After;
  const char* Shown;
  friend void PrintTo(const TApplyValueRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehicleApplyValueTest : public testing::TestWithParam<TApplyValueRow> {};

TEST_P(VehicleApplyValueTest, ChangesTheField)
{
  const TApplyValueRow& p = GetParam();
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File({Car("taxi")}));
  TVehiclesFile file;
  file.Load(path);
  const TVehicleRow* row = FindVehicleRow(p.Caption);
  ASSERT_TRUE(row);
  VehicleRecord& record = *file.RecordAt(0);
  *FloatField(record, row->Entry) = p.Before;
  EXPECT_EQ(file.ApplyValue(0, p.Caption, p.Entry, Unchanged(record)), p.Changed);
  EXPECT_EQ(*FloatField(record, row->Entry), p.After);
  EXPECT_EQ(RowText(record, *row), std::string(p.Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VehicleApplyValueTest,
    testing::Values(TApplyValueRow{"1500.0 and 1500", "Weight", 1500.0f, "1500", false, 1500.0f, "1500"},
                    TApplyValueRow{"1500.7 and 1500", "Weight", 1500.7f, "1500", true, 1500.0f, "1500"},
                    TApplyValueRow{"0.35 and 0", "HitPoints", 0.35f, "0", true, 0.0f, "0"},
                    TApplyValueRow{"0.5 into DownForceFront", "DownForceFront", 0.0f, "0.5", true, 0.5f, "0"},
                    TApplyValueRow{"G7 row, same text", "FirstGearLength", 0.3f, "0.3", false, 0.3f, "0.3"},
                    TApplyValueRow{"G7 exponent form", "SecondGearLength", 1.5e-6f, "1.5", true, 1.5f, "1.5"},
                    TApplyValueRow{"G7 text of other bits", "ThirdGearLength", 1.0000005f, "1", false, 1.0000005f, "1"},
                    TApplyValueRow{"beyond the G7 text", "ThirdGearLength", 1.0000005f, "1.000001", true, 1.000001f,
                                   "1.000001"},
                    TApplyValueRow{"G15 text far below", "GearFactor", 1500.0f, "1499", true, 1499.0f, "1499"},
                    TApplyValueRow{"nearest float32", "MaxSpeedKMH", 0.0f, "0.1", true, 0.1f, "0.1"},
                    TApplyValueRow{"leading zeros differ", "Gears", 12.0f, "012", true, 12.0f, "12"},
                    TApplyValueRow{"not a number", "RearWheelSlip", std::nanf(""), "5", true, 5.0f, "5"}),
    RowName<TApplyValueRow>);

struct TNoValueRow {
  const char* Tag;
  const char* Caption;
  friend void PrintTo(const TNoValueRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehicleRowWithoutValueTest : public testing::TestWithParam<TNoValueRow> {};

TEST_P(VehicleRowWithoutValueTest, ChangesNoValue)
{
  TScratchDir dir;
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", File({Car("taxi")})));
  const VehicleRecord before = *file.RecordAt(0);
  EXPECT_FALSE(file.ApplyValue(0, GetParam().Caption, "77", Unchanged(before)));
  EXPECT_EQ(file.RecordAt(0)->Name, before.Name);
  EXPECT_EQ(file.RecordAt(0)->Weight, before.Weight);
  EXPECT_EQ(FormatG15(file.RecordAt(0)->Weight), std::string("1200"));
}

INSTANTIATE_TEST_SUITE_P(Rows, VehicleRowWithoutValueTest,
                         testing::Values(TNoValueRow{"name row", "Name"}, TNoValueRow{"check box row", "RWD"},
                                         TNoValueRow{"check box click", "Unknown"},
                                         TNoValueRow{"wrong case", "weight"}),
                         RowName<TNoValueRow>);

TEST(VehiclesFile, SameNamePropagation)
{
  TVehicleValues other = Car("taxi", 2);
  other.Weight = 900;
  TScratchDir dir;
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", File({Car("taxi", 1), Car("chev", 3), other, Car("Taxi", 4)})));
  TCheckBoxStates boxes = Unchanged(*file.RecordAt(2));
  boxes.Roof = false;
  EXPECT_TRUE(file.ApplyValue(2, "Weight", "1500", boxes));
  const std::vector<VehicleRecord>& records = file.Records();
  EXPECT_EQ(records[0].Weight, 1500.0f);
  EXPECT_EQ(records[2].Weight, 1500.0f);
  EXPECT_EQ(records[0].Roof, uint8_t(0));
  EXPECT_EQ(records[2].Roof, uint8_t(0));
  // Other names, also one differing only in case, are left alone.
  EXPECT_EQ(records[1].Weight, 1200.0f);
  EXPECT_EQ(records[3].Weight, 1200.0f);
  EXPECT_EQ(records[1].Roof, uint8_t(1));
  EXPECT_EQ(records[3].Roof, uint8_t(1));
}

// Records compare equal exactly when every value is the same, floats by their bits.
TEST(VehiclesFile, RecordEquality)
{
  TScratchDir dir;
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", File({Distinct("taxi", 1)})));
  const VehicleRecord loaded = *file.RecordAt(0);
  EXPECT_TRUE(loaded == *file.RecordAt(0));
  for (int entry = 0; entry < vfFieldCount; ++entry) {
    VehicleRecord other = loaded;
    if (float* value = FloatField(other, entry)) {
      *value += 1;
      EXPECT_TRUE(loaded != other) << "entry " << entry;
    }
  }
  VehicleRecord nan = loaded;
  nan.Weight = std::nanf("");
  EXPECT_TRUE(nan == VehicleRecord(nan));  // not a number, and still the same value
  VehicleRecord zero = loaded, minusZero = loaded;
  zero.Gears = 0.0f;
  minusZero.Gears = -0.0f;
  EXPECT_TRUE(zero != minusZero);
  const auto differs = [&](void (*change)(VehicleRecord&)) {
    VehicleRecord other = loaded;
    change(other);
    return loaded != other;
  };
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.Name = "Taxi"; }));
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.RecordLength += 4; }));
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.RWD ^= 1; }));
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.FWD ^= 1; }));
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.Roof ^= 1; }));
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.FourWheelTurning ^= 1; }));
  EXPECT_TRUE(differs([](VehicleRecord& r) { r.FloatBits[vfWeight] ^= 1; }));
}

// The undo history's fields cover the whole record: every value differs in its own field only,
// and copying every field from another record makes a record equal to it.
TEST(VehiclesFile, UndoFieldsCoverTheRecord)
{
  const TRecordFields<VehicleRecord>& fields = VehicleRecordFields();
  ASSERT_EQ(fields.Count(), int(vfFieldCount) + 1);
  EXPECT_EQ(fields.Names[VehicleBytesField], "Bytes");
  EXPECT_EQ(fields.Names[vfWeight], "Weight");
  EXPECT_EQ(fields.Names[vfFourWheelTurning], "FourWheelTurning");
  EXPECT_EQ(fields.Names[vfName], "Name");
  TScratchDir dir;
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", File({Distinct("taxi", 1), Distinct("chev", 7)})));
  const VehicleRecord a = *file.RecordAt(0);
  VehicleRecord b = *file.RecordAt(1);
  b.RecordLength = a.RecordLength + 4;
  b.FourWheelTurning = uint16_t(a.FourWheelTurning + 1);
  b.RWD = uint8_t(a.RWD + 1);
  b.FWD = uint8_t(a.FWD + 1);
  b.Roof = uint8_t(a.Roof + 1);
  for (size_t e = 0; e < b.FloatBits.size(); ++e)
    b.FloatBits[e] = a.FloatBits[e] + 1;
  ExpectFieldsCoverTheRecord(fields, a, b);
}

// A record put back takes every value it had, and the save writes those values.
TEST(VehiclesFile, RestoreRecord)
{
  const std::vector<TVehicleValues> cars = {Car("taxi", 1), Car("chev", 2), Car("taxi", 3)};
  TScratchDir dir;
  const std::string bytes = File(cars);
  const std::string path = dir.Write("vehicles.bin", bytes);
  TVehiclesFile file;
  ASSERT_TRUE(file.Load(path));
  const std::vector<VehicleRecord> before = file.Records();
  TCheckBoxStates boxes = CheckBoxStatesOf(*file.RecordAt(0));
  boxes.Roof = false;
  ASSERT_TRUE(file.ApplyValue(0, "MaxSpeedKMH", "99.5", boxes));
  ASSERT_TRUE(file.Records()[2] != before[2]);
  const VehicleRecord edited = file.Records()[2];
  file.RestoreRecord(0, before[0]);
  file.RestoreRecord(2, before[2]);
  EXPECT_TRUE(file.Records() == before);
  file.RestoreRecord(-1, edited);
  file.RestoreRecord(3, edited);
  EXPECT_TRUE(file.Records() == before);
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");

  file.RestoreRecord(2, edited);
  ASSERT_TRUE(file.Save());
  std::string expected = bytes;
  PutFloat(expected, BaseOf(cars, 2) + At::MaxSpeedKMH, 99.5f);
  expected[BaseOf(cars, 2) + At::Roof] = 0;
  EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path)), "");
}

TEST(VehiclesFile, CheckBoxNormalisation)
{
  TVehicleValues odd = Car("hudcou");
  odd.RWD = 2;
  odd.FWD = 0;
  odd.FourWheelTurning = 0;
  odd.Roof = 1;
  TScratchDir dir;
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", File({odd})));
  const VehicleRecord& record = *file.RecordAt(0);
  const TCheckBoxStates shown = CheckBoxStatesOf(record);
  EXPECT_FALSE(shown.RWD);              // 2 is not 1
  EXPECT_TRUE(shown.FourWheelTurning);  // anything but 256
  EXPECT_TRUE(shown.Roof);
  EXPECT_EQ(record.RWD, uint8_t(2));
  EXPECT_EQ(record.FourWheelTurning, uint16_t(0));
  // An entry that changes no value still writes the boxes back.
  EXPECT_TRUE(file.ApplyValue(0, "Weight", "1200", shown));
  EXPECT_EQ(record.Weight, 1200.0f);
  EXPECT_EQ(record.RWD, uint8_t(0));
  EXPECT_EQ(record.FourWheelTurning, FourWheelTurningOn);
  EXPECT_EQ(record.Roof, uint8_t(1));
  EXPECT_FALSE(file.ApplyValue(0, "Weight", "1200", CheckBoxStatesOf(record)));
  TCheckBoxStates off = CheckBoxStatesOf(record);
  off.FourWheelTurning = false;
  EXPECT_TRUE(file.ApplyValue(0, "Unknown", "", off));
  EXPECT_EQ(record.FourWheelTurning, FourWheelTurningOff);
}

struct TConversionRow {
  const char* Tag;
  const char* Caption;
  const char* Entry;
  const char* Message;
  friend void PrintTo(const TConversionRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehicleConversionErrorTest : public testing::TestWithParam<TConversionRow> {};

TEST_P(VehicleConversionErrorTest, ChangesNothing)
{
  const TConversionRow& p = GetParam();
  TVehicleValues odd = Car("taxi");
  odd.RWD = 2;  // any store would normalise it
  TScratchDir dir;
  const std::string bytes = File({odd, odd});
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", bytes));
  try {
    file.ApplyValue(1, p.Caption, p.Entry, CheckBoxStatesOf(*file.RecordAt(1)));
    FAIL() << "no conversion error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), std::string(p.Message));
  }
  const int entry = FindVehicleRow(p.Caption)->Entry;
  for (const VehicleRecord& r : file.Records()) {
    EXPECT_EQ(r.RWD, uint8_t(2));
    EXPECT_EQ(*FloatField(r, entry), *FloatField(file.Records()[0], entry));
  }
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(file.FileName())), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VehicleConversionErrorTest,
    testing::Values(
        TConversionRow{"two points", "FirstGearLength", "1.2.3", "'1.2.3' is not a valid floating point value"},
        TConversionRow{"points in a row", "HitPoints", "1..2", "'1..2' is not a valid floating point value"},
        TConversionRow{"a point alone", "MaxPower", ".", "'.' is not a valid floating point value"},
        TConversionRow{"weight with a point", "Weight", "1.5", "'1.5' is not a valid integer value"}),
    RowName<TConversionRow>);

// Two records of one name, where only the second needs the entry parsed: the first must
// not be changed before the second's conversion fails.
TEST(VehiclesFile, ConversionErrorChangesNoRecordOfTheName)
{
  TVehicleValues first = Car("taxi", 1);
  first.Weight = 150.5f;
  first.RWD = 2;
  TVehicleValues second = Car("taxi", 2);
  second.Weight = 100;
  TScratchDir dir;
  TVehiclesFile file;
  file.Load(dir.Write("vehicles.bin", File({first, second})));
  EXPECT_THROW(file.ApplyValue(0, "Weight", "150.5", CheckBoxStatesOf(*file.RecordAt(0))), EConvertError);
  EXPECT_EQ(file.RecordAt(0)->RWD, uint8_t(2));
  EXPECT_EQ(file.RecordAt(0)->Weight, 150.5f);
  EXPECT_EQ(file.RecordAt(1)->Weight, 100.0f);
}

// ---- Saving

TEST(VehiclesFile, SaveWithoutEditIsByteIdentical)
{
  std::vector<TVehicleValues> cars = {Distinct("fordtco", 1), Distinct("", 2), Distinct("Flamer", 3)};
  cars[2].RecordLength = 1850;
  std::string bytes = File(cars);
  // Values that are no finite numbers, and other unusual bit patterns, must survive.
  const size_t b0 = BaseOf(cars, 0), b2 = BaseOf(cars, 2);
  PutLE(bytes, b0 + At::Weight, 0x7FA00001u);           // signalling NaN with a payload
  PutLE(bytes, b0 + At::MaxPower, 0xFFC12345u);         // negative quiet NaN with a payload
  PutLE(bytes, b0 + At::CenterOfGravity, 0x7F800000u);  // +infinity
  PutLE(bytes, b2 + At::RearWheelSlip, 0xFF800000u);    // -infinity
  PutLE(bytes, b2 + At::PushFactor2, 0x80000000u);      // -0
  PutLE(bytes, b2 + At::GearFactor, 0x00000001u);       // smallest denormal
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  TRecordingProgress progress;
  TVehiclesFile file;
  file.Load(path);
  progress.Calls.clear();
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(file.Error().English(), std::string());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
  const std::vector<std::string> calls = {
      "show", "caption:Saving Vehicle Objects", "status:fordtco", "status:", "status:Flamer", "hide"};
  EXPECT_EQ(progress.Calls, calls);
}

TEST(VehiclesFile, SaveSingleFieldChange)
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2), Car("chev", 3)};
  cars[1].RWD = 2;  // normalised by the first accepted change
  const std::string bytes = File(cars);
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  TVehiclesFile file;
  file.Load(path);
  TCheckBoxStates boxes = CheckBoxStatesOf(*file.RecordAt(1));
  EXPECT_TRUE(file.ApplyValue(1, "MaxRPM", "5000", boxes));
  EXPECT_TRUE(file.Save());
  const std::string saved = TScratchDir::Read(path);
  const size_t base = BaseOf(cars, 1);
  const std::vector<size_t> expected = {base + At::MaxRPM, base + At::MaxRPM + 1, base + At::MaxRPM + 2,
                                        base + At::MaxRPM + 3, base + At::RWD};
  std::vector<size_t> got = DifferingOffsets(bytes, saved);
  // Bytes that happen to be equal in both values are not differences.
  for (size_t at : got)
    EXPECT_NE(std::find(expected.begin(), expected.end(), at), expected.end()) << "changed byte at " << at;
  EXPECT_EQ(GetFloat(saved, base + At::MaxRPM), 5000.0f);
  EXPECT_EQ(saved[base + At::RWD], char(0));
  EXPECT_EQ(saved.size(), bytes.size());
}

// Every editable field goes to its own offset, and nothing else is written.
TEST(VehiclesFile, SaveWritesEveryFieldInPlace)
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2)};
  cars[1].RecordLength = 1800;
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File(cars));
  TVehiclesFile file;
  file.Load(path);
  std::vector<TVehicleValues> edited = {Distinct("fordtco", 1), Distinct("taxi", 2)};
  edited[1].RecordLength = 1800;
  for (size_t i = 0; i < edited.size(); ++i) {
    VehicleRecord& r = *file.RecordAt(static_cast<int>(i));
    const TVehicleValues& v = edited[i];
    r.Weight = v.Weight, r.MaxSpeedKMH = v.MaxSpeedKMH, r.GearSpeedFactor = v.GearSpeedFactor;
    r.RedLineRPM = v.RedLineRPM, r.MaxRPM = v.MaxRPM, r.IdleRPM = v.IdleRPM, r.MaxPower = v.MaxPower;
    r.PowerBandKwHi = v.PowerBandKwHi, r.PowerBandKwLo = v.PowerBandKwLo, r.PowerBandRPMHi = v.PowerBandRPMHi;
    r.PowerBandRPMLo = v.PowerBandRPMLo, r.HitPoints = v.HitPoints, r.GearFactor = v.GearFactor;
    r.DownForceFront = v.DownForceFront, r.DownForceRear = v.DownForceRear, r.PowerBandPeakRPM = v.PowerBandPeakRPM;
    r.Gears = v.Gears, r.ShiftDelayTicks = v.ShiftDelayTicks, r.SpeedModifier = v.SpeedModifier;
    r.FirstGearLength = v.FirstGearLength, r.SecondGearLength = v.SecondGearLength;
    r.ThirdGearLength = v.ThirdGearLength, r.FourthGearLength = v.FourthGearLength;
    r.CenterOfGravity = v.CenterOfGravity, r.RearWheelSlip = v.RearWheelSlip;
    r.PushFactor1 = v.PushFactor1, r.PushFactor2 = v.PushFactor2;
    r.FWD = v.FWD, r.RWD = v.RWD, r.Roof = v.Roof, r.FourWheelTurning = v.FourWheelTurning;
    r.Name = "renamed";      // the name is never written
    r.RecordLength = 99999;  // nor the length
  }
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(File(edited), TScratchDir::Read(path)), "");
}

struct TFailedSaveRow {
  const char* Tag;
  const char* How;
  friend void PrintTo(const TFailedSaveRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehiclesFailedSaveTest : public testing::TestWithParam<TFailedSaveRow> {};

TEST_P(VehiclesFailedSaveTest, ReportsIt)
{
  const std::string how = GetParam().How;
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File({Car("taxi"), Car("chev", 2)}));
  TVehiclesFile file;
  file.Load(path);
  file.ReleaseFile();
  fs::remove(fs::u8path(path));
  if (how == "folder")
    fs::create_directory(fs::u8path(path));
  else if (how == "full")
    fs::create_symlink("/dev/full", fs::u8path(path));
  EXPECT_FALSE(file.Save());
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_EQ(file.Count(), 2);  // the records stay for another try
  if (how == "removed") {
    EXPECT_FALSE(fs::exists(fs::u8path(path)));  // a failed write creates nothing
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, VehiclesFailedSaveTest,
                         testing::Values(TFailedSaveRow{"file removed", "removed"},
                                         TFailedSaveRow{"folder in its place", "folder"}
#ifdef __linux__
                                         ,
                                         TFailedSaveRow{"disk full", "full"}
#endif
                                         ),
                         RowName<TFailedSaveRow>);

// ---- Damaged and missing files

struct TDamagedRow {
  std::string Tag;
  std::string Bytes;
  int Loaded;
  friend void PrintTo(const TDamagedRow& row, std::ostream* os) { *os << row.Tag; }
};

std::vector<TDamagedRow> DamagedRows()
{
  const std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2), Car("chev", 3)};
  std::vector<std::string> records;
  for (const TVehicleValues& v : cars)
    records.push_back(Samples::VehicleRecordBytes(v));
  std::vector<TDamagedRow> rows;
  rows.push_back({"negative count", Samples::JoinVehicleRecords(records, -1), 0});
  rows.push_back({"count beyond the file", Samples::JoinVehicleRecords(records, 7), 3});
  rows.push_back({"huge count", Samples::JoinVehicleRecords(records, 0x7FFFFFFF), 3});
  std::string pastEnd = Samples::JoinVehicleRecords(records, 3);
  PutInt(pastEnd, BaseOf(cars, 1), 5000);
  rows.push_back({"length past the end", pastEnd, 1});
  std::string hugeLength = Samples::JoinVehicleRecords(records, 3);
  PutInt(hugeLength, BaseOf(cars, 2), 0x7FFFFFF0);
  rows.push_back({"length near 2 GB", hugeLength, 2});
  std::string zeroLength = Samples::JoinVehicleRecords(records, 3);
  PutInt(zeroLength, BaseOf(cars, 0), 0);
  rows.push_back({"length 0", zeroLength, 0});
  std::string backwards = Samples::JoinVehicleRecords(records, 3);
  PutInt(backwards, BaseOf(cars, 1), -1784);
  rows.push_back({"negative length", backwards, 1});
  std::string cut = Samples::JoinVehicleRecords(records, 3);
  cut.resize(BaseOf(cars, 2) + 1000);
  rows.push_back({"last record cut", cut, 2});
  // The last record's length reaches 1 to 4 bytes past the end: the bound counts the length field.
  for (int over = 1; over <= 4; ++over) {
    std::string overrun = Samples::JoinVehicleRecords(records, 3);
    const int64_t base = BaseOf(cars, 2);
    PutInt(overrun, base, int32_t(int64_t(overrun.size()) - base - 4 + over));
    rows.push_back({"last length " + std::to_string(over) + " past the end", overrun, 2});
  }
  rows.push_back({"header only half", std::string("\x01\x00\x00\x00", 4), 0});
  rows.push_back({"empty file", std::string(), 0});
  return rows;
}

class VehiclesDamagedFileTest : public testing::TestWithParam<TDamagedRow> {};

TEST_P(VehiclesDamagedFileTest, KeepsWhatLiesInside)
{
  const std::string& bytes = GetParam().Bytes;
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  TVehiclesFile file;
  EXPECT_FALSE(file.Load(path));
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_EQ(file.Count(), GetParam().Loaded);
  for (int i = 0; i < file.Count(); ++i)
    EXPECT_LE(int64_t(file.RecordBases()[size_t(i)]) + 4 + file.Records()[size_t(i)].RecordLength,
              int64_t(bytes.size()));
  // Saving what was loaded rewrites it as it was and nothing outside it.
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, VehiclesDamagedFileTest, testing::ValuesIn(DamagedRows()), RowName<TDamagedRow>);

TEST(VehiclesFile, MissingFile)
{
  TScratchDir dir;
  TVehiclesFile file;
  const std::string path = dir.Path("absent.bin");
  EXPECT_FALSE(file.Load(path));
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_EQ(file.Count(), 0);
  EXPECT_TRUE(file.Save());
  EXPECT_FALSE(fs::exists(fs::u8path(path)));
}

// A load that succeeds after one that failed leaves no reason behind, and takes the new header.
TEST(VehiclesFile, SuccessClearsTheLastReason)
{
  TScratchDir dir;
  TVehiclesFile file;
  EXPECT_FALSE(file.Load(dir.Write("damaged.bin", Samples::JoinVehicleRecords({}, -1))));
  EXPECT_EQ(file.HeaderRecordCount(), -1);
  EXPECT_FALSE(file.Error().English().empty());
  const std::string path = dir.Write("vehicles.bin", File({Car("taxi")}));
  EXPECT_TRUE(file.Load(path));
  EXPECT_EQ(file.Error().English(), std::string());
  EXPECT_EQ(file.FileName(), path);
  EXPECT_EQ(file.HeaderRecordCount(), 1);
  EXPECT_EQ(file.Count(), 1);
}

// ---- The record copy

TEST(VehiclesFile, CopyRecordData)
{
  std::vector<TVehicleValues> cars = {Distinct("fordtco", 1), Distinct("fordtFor", 2), Distinct("taxi", 3)};
  cars[1].RecordLength = 1900;  // bytes beyond the copied range stay
  const std::string bytes = File(cars);
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  TRecordingProgress progress;
  TVehiclesFile file;
  file.Load(path);
  progress.Calls.clear();
  TReason problem;
  EXPECT_TRUE(file.CanCopy(0, 1, &problem));
  EXPECT_TRUE(problem.Empty()) << problem.English();
  EXPECT_TRUE(file.CopyRecordData(0, 1));
  EXPECT_EQ(file.Error().English(), std::string());
  const std::string after = TScratchDir::Read(path);
  ASSERT_EQ(after.size(), bytes.size());
  const size_t from = BaseOf(cars, 0), to = BaseOf(cars, 1);
  EXPECT_EQ(after.substr(to + 36, 1748), bytes.substr(from + 36, 1748));
  EXPECT_EQ(after.substr(0, to + 36), bytes.substr(0, to + 36));  // header, A, B's length and name
  EXPECT_EQ(after.substr(to + 1784), bytes.substr(to + 1784));    // B's tail and C
  const std::vector<std::string> calls = {"show", "caption:Copying Vehicle Object", "status:Copying", "status:Copying",
                                          "hide"};
  EXPECT_EQ(progress.Calls, calls);
  // Onto itself: the file stays as it is.
  EXPECT_TRUE(file.CopyRecordData(2, 2));
  EXPECT_EQ(ByteDifferences(after, TScratchDir::Read(path)), "");
}

// A save right after a record copy (the window reloads first) writes every record's values, as a
// save always has: the destination's fields get back what the window holds for it.
TEST(VehiclesFile, SaveAfterACopyWritesEveryRecord)
{
  std::vector<TVehicleValues> cars = {Distinct("fordtco", 1), Distinct("fordtFor", 2)};
  const std::string bytes = File(cars);
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  TVehiclesFile file;
  ASSERT_TRUE(file.Load(path));
  ASSERT_TRUE(file.CopyRecordData(0, 1));
  ASSERT_NE(TScratchDir::Read(path), bytes);
  ASSERT_TRUE(file.Save()) << file.Error().English();
  const std::string saved = TScratchDir::Read(path);
  const size_t base = BaseOf(cars, 1);
  EXPECT_EQ(GetFloat(saved, base + At::Weight), GetFloat(bytes, base + At::Weight));
  EXPECT_EQ(GetFloat(saved, base + At::MaxRPM), GetFloat(bytes, base + At::MaxRPM));
  EXPECT_EQ(saved[base + At::Roof], bytes[base + At::Roof]);
}

struct TCopyRefusedRow {
  const char* Tag;
  int Source;
  int Destination;
  friend void PrintTo(const TCopyRefusedRow& row, std::ostream* os) { *os << row.Tag; }
};

class VehiclesCopyRefusedTest : public testing::TestWithParam<TCopyRefusedRow> {};

TEST_P(VehiclesCopyRefusedTest, WritesNothing)
{
  const TCopyRefusedRow& p = GetParam();
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("shorty", 2, 1779), Car("taxi", 3)};
  const std::string bytes = File(cars);
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  TVehiclesFile file;
  file.Load(path);
  EXPECT_EQ(file.Count(), 3);  // long enough for the fields, too short for a copy
  TReason problem;
  EXPECT_FALSE(file.CanCopy(p.Source, p.Destination, &problem));
  EXPECT_NE(problem.English().find("shorty"), std::string::npos) << problem.English();
  EXPECT_FALSE(file.CopyRecordData(p.Source, p.Destination));
  EXPECT_EQ(file.Error().English(), problem.English());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, VehiclesCopyRefusedTest,
                         testing::Values(TCopyRefusedRow{"source too short", 1, 0},
                                         TCopyRefusedRow{"destination too short", 0, 1}),
                         RowName<TCopyRefusedRow>);

TEST(VehiclesFile, CopyOfAnUnreadableSourceWritesNothing)
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2)};
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File(cars));
  TVehiclesFile file;
  file.Load(path);
  // The file lost the end of the source record after it was loaded.
  std::string cut = File(cars);
  cut.resize(BaseOf(cars, 1) + 1000);
  Samples::WriteBytes(path, cut);
  EXPECT_FALSE(file.CopyRecordData(1, 0));
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_EQ(ByteDifferences(cut, TScratchDir::Read(path)), "");
  // The destination lies past the new end: the copy must not extend the file.
  EXPECT_FALSE(file.CopyRecordData(0, 1));
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_EQ(ByteDifferences(cut, TScratchDir::Read(path)), "");
  fs::remove(fs::u8path(path));
  EXPECT_FALSE(file.CopyRecordData(0, 0));
  EXPECT_FALSE(fs::exists(fs::u8path(path)));
}

// The load keeps the file open for reading; the copy, which goes through streams of its own,
// closes it first without the caller's help, and so do Close and ReleaseFile.
TEST(VehiclesFile, CopyRecordReleasesTheFileItself)
{
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File({Car("fordtco", 1), Car("taxi", 2)}));
  if (OpenHandles(path) < 0)
    GTEST_SKIP() << "open files cannot be listed here";
  TVehiclesFile file;
  ASSERT_TRUE(file.Load(path));
  EXPECT_EQ(OpenHandles(path), 1);
  EXPECT_FALSE(file.CopyRecordData(0, 5));  // refused: changes nothing, not even the open file
  EXPECT_EQ(OpenHandles(path), 1);
  EXPECT_TRUE(file.CopyRecordData(0, 1));
  EXPECT_EQ(OpenHandles(path), 0);
  EXPECT_EQ(file.Count(), 2);

  ASSERT_TRUE(file.Load(path));
  file.ReleaseFile();
  EXPECT_EQ(OpenHandles(path), 0);
  EXPECT_EQ(file.Count(), 2);
  EXPECT_TRUE(file.Save());  // writes open the file themselves

  ASSERT_TRUE(file.Load(path));
  file.Close();
  EXPECT_EQ(OpenHandles(path), 0);
  EXPECT_EQ(file.Count(), 0);
}

// ---- Safety before writing: the file read, the backup, the flush

// Another program changed the file after it was loaded: neither the save nor the copy writes a byte.
TEST(VehiclesFile, FileChangedOnDiskIsNotWritten)
{
  const std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2), Car("chev", 3)};
  const std::string bytes = File(cars);
  for (const TChangedFile& changed : ChangedVersions(bytes, FirstBase)) {
    SCOPED_TRACE(changed.Tag);
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", bytes);
    TVehiclesFile file;
    ASSERT_TRUE(file.Load(path));
    ASSERT_TRUE(file.ApplyValue(1, "MaxRPM", "5000", Unchanged(*file.RecordAt(1))));
    dir.Write("vehicles.bin", changed.Bytes);
    TRecordingProgress progress;

    EXPECT_FALSE(file.Save());
    EXPECT_EQ(file.Guard().Refusal(), TFileGuard::TRefusal::Changed);
    EXPECT_EQ(file.Error().English(),
              "The vehicles were not saved: the file has been changed by another program since it "
              "was opened. Nothing was written.");
    EXPECT_EQ(ByteDifferences(changed.Bytes, TScratchDir::Read(path)), "");
    EXPECT_TRUE(progress.Calls.empty());           // refused before anything began
    EXPECT_EQ(file.RecordAt(1)->MaxRPM, 5000.0f);  // the edit is still there
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".bak")));

    EXPECT_FALSE(file.CopyRecordData(0, 1));
    EXPECT_EQ(file.Guard().Refusal(), TFileGuard::TRefusal::Changed);
    EXPECT_EQ(ByteDifferences(changed.Bytes, TScratchDir::Read(path)), "");
    EXPECT_EQ(progress.Count("caption:Copying Vehicle Object"), 0);

    // Loaded again (as far as it can be), the file is the one read, and a save goes through.
    file.Load(path);
    EXPECT_TRUE(file.Save()) << file.Error().English();
    EXPECT_EQ(file.Guard().Refusal(), TFileGuard::TRefusal::None);
    EXPECT_EQ(ByteDifferences(changed.Bytes, TScratchDir::Read(path)), "");
  }
}

// Everything that can be checked is checked before the first write: a file that cannot be
// written, or whose backup cannot be made, is left without a single byte changed.
TEST(VehiclesFile, ExpectedFailuresWriteNothing)
{
  struct Row {
    const char* Case;
    const char* Obstacle;  // a folder in the way of the backup's copy
    bool ReadOnly;         // every open for writing fails
    TFileGuard::TRefusal Refusal;
  };
  const Row rows[] = {
      {"cannot be opened for writing", nullptr, true, TFileGuard::TRefusal::Unwritable},
      {"no backup can be made", ".bak.NEW", false, TFileGuard::TRefusal::NoBackup},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2)};
    const std::string bytes = File(cars);
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", bytes);
    if (row.Obstacle)
      fs::create_directory(fs::u8path(path + row.Obstacle));
    TVehiclesFile file;
    ASSERT_TRUE(file.Load(path));
    ASSERT_TRUE(file.ApplyValue(0, "Weight", "999", Unchanged(*file.RecordAt(0))));
    TFileFaults faults;
    faults.FailOpenForWriting = row.ReadOnly;
    {
      TInjectedFileFaults injected(faults);
      EXPECT_FALSE(file.Save());
      EXPECT_EQ(file.Guard().Refusal(), row.Refusal);
      EXPECT_NE(file.Error().English().find("Nothing was written."), std::string::npos) << file.Error().English();
      EXPECT_FALSE(file.CopyRecordData(0, 1));
      EXPECT_EQ(file.Guard().Refusal(), row.Refusal);
    }
    EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
    EXPECT_FALSE(fs::is_regular_file(fs::u8path(path + ".bak")));
  }
}

TEST(VehiclesFile, BackupOncePerOpening)
{
  const std::vector<TVehicleValues> cars = {Distinct("fordtco", 1), Distinct("taxi", 2)};
  const std::string bytes = File(cars);
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", bytes);
  const std::string backup = path + ".bak";
  TVehiclesFile file;
  ASSERT_TRUE(file.Load(path));
  EXPECT_FALSE(fs::exists(fs::u8path(backup)));  // opening alone makes none
  ASSERT_TRUE(file.ApplyValue(0, "Weight", "999", Unchanged(*file.RecordAt(0))));
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(backup)), "");  // the file as it was before the first write
  const std::string saved = TScratchDir::Read(path);
  EXPECT_NE(saved, bytes);

  // Later saves, the record copy and the reload after it keep that backup.
  ASSERT_TRUE(file.ApplyValue(0, "Weight", "998", Unchanged(*file.RecordAt(0))));
  ASSERT_TRUE(file.Save());
  ASSERT_TRUE(file.CopyRecordData(0, 1));
  ASSERT_TRUE(file.Load(path));
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(backup)), "");

  // A new opening backs up the file as it is then.
  const std::string current = TScratchDir::Read(path);
  TVehiclesFile again;
  ASSERT_TRUE(again.Load(path));
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ByteDifferences(current, TScratchDir::Read(backup)), "");
}

TEST(VehiclesFile, FailedFlushIsReported)
{
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", File({Car("fordtco", 1), Car("taxi", 2)}));
  TVehiclesFile file;
  ASSERT_TRUE(file.Load(path));
  ASSERT_TRUE(file.Save());  // the backup is made
  ASSERT_TRUE(file.ApplyValue(0, "Weight", "999", Unchanged(*file.RecordAt(0))));
  const std::string before = TScratchDir::Read(path);
  // The file's own flush, after its writes (not the journal's, before them); the flush that puts
  // back what was written goes through.
  TFileFaults faults;
  faults.FailFlushOf = path;
  faults.FailFlushCall = 1;
  std::vector<std::string> steps;
  faults.Steps = &steps;
  std::optional<TInjectedFileFaults> injected(std::in_place, faults);
  EXPECT_FALSE(file.Save());
  EXPECT_NE(file.Error().English().find("the file could not be flushed to the disk"), std::string::npos)
      << file.Error().English();
  EXPECT_NE(file.Error().English().find("What had been written was taken back: the file is as it was."),
            std::string::npos)
      << file.Error().English();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write " + path), 2);  // the value, and the value put back
  // All or nothing: the file is as it was, still the one to compare with, and no journal is left.
  EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(path)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(path + ".velkora-journal")));
  EXPECT_TRUE(file.Guard().CheckUnchanged());
  injected.emplace(faults);  // the counts start again: the copy's own flush fails
  EXPECT_FALSE(file.CopyRecordData(0, 1));
  EXPECT_NE(file.Error().English().find("could not be flushed to the disk"), std::string::npos)
      << file.Error().English();
}

// Reading, value rules and saving of predmety.def, without a window.
#include "WeaponsFixtures.h"
#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "tests/support/RecordFieldsCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

using namespace WeaponsFixtures;

namespace {

// A weapons file loaded from bytes written into a scratch folder.
struct TLoaded {
  // Declared first so the scratch folder exists before the file is written; members are destroyed
  // in reverse order, so the weapons file object is gone before the folder is.
  TScratchDir dir;
  std::string path;
  TWeaponsFile file;
  bool loaded = false;  // what Load returned
  // Writes the bytes under the name predmety.def and loads them at once; the object is still
  // usable when Load returns false, since a short file still yields its complete records (see
  // ShortFile).
  explicit TLoaded(const std::string& bytes)
  {
    path = dir.Write("predmety.def", bytes);
    loaded = file.Load(path);
  }
  // Reads the file from disk on every call, so it shows what the latest Save left there rather
  // than anything held in memory.
  std::string Bytes() const { return TScratchDir::Read(path); }
};

}  // namespace

// The offset table has one entry per field: entry 0 is the 36-byte name at 0, entry 1 the 16-byte
// object at 36 (ending at 52), and entries 2 to 35 are 4-byte values from 52 on. For example,
// entry 35 lies at 52 + 4 * 33 = 184, and 184 + 4 = 188 is the record size.
TEST(WeaponsFile, FieldOffsetsAndBases)
{
  TLoaded loaded(DemoFile());
  const TWeaponsFile& f = loaded.file;
  ASSERT_EQ(f.FieldOffsets.size(), size_t(36));
  EXPECT_EQ(f.FieldOffsets[0], 0);
  EXPECT_EQ(f.FieldOffsets[1], 36);
  for (int k = 2; k < 36; ++k)
    EXPECT_EQ(f.FieldOffsets[k], 52 + 4 * (k - 2)) << "entry " << k;
  EXPECT_EQ(f.FieldOffsets[35], 184);
  // Only these entries are read into named record fields; the rest of each record is carried as
  // raw bytes.
  const std::pair<int, int> used[] = {{TWeaponsFile::RecoilStyleEntry, 80},  {TWeaponsFile::SoundTypeEntry, 84},
                                      {TWeaponsFile::HoldingTypeEntry, 92},  {TWeaponsFile::RoundsPerClipEntry, 96},
                                      {TWeaponsFile::TotalRoundsEntry, 100}, {TWeaponsFile::RangeEntry, 116},
                                      {TWeaponsFile::DamageEntry, 120},      {TWeaponsFile::BurstRateMSEntry, 144},
                                      {TWeaponsFile::ReloadRateMSEntry, 152}};
  for (const auto& [entry, offset] : used)
    EXPECT_EQ(f.FieldOffsets[entry], offset) << "entry " << entry;

  // Record i starts at 188 * i, so the 35 full records end at 35 * 188 = 6580, the size quoted in
  // ShortFile's warning.
  EXPECT_EQ(TWeaponsFile::FullRecordCount, 35);
  EXPECT_EQ(f.Count(), 35);
  ASSERT_EQ(f.RecordBases.size(), size_t(35));
  for (int i = 0; i < 35; ++i)
    EXPECT_EQ(f.RecordBases[i], 188 * i) << "record " << i;
}

// Checks every field of every demo record against the sample data it was built from.
TEST(WeaponsFile, ReadsEveryRecordAtItsOffset)
{
  // The demo file followed by bytes that are not part of any record.
  TRecordingProgress progress;
  // The 40 trailing bytes are fewer than one 188-byte record, so they are not read as a 36th
  // record and the load still succeeds.
  TLoaded loaded(DemoFile() + std::string(40, 'Z'));
  const std::vector<Samples::TWeaponFields> expected = DemoRecords();
  EXPECT_TRUE(loaded.loaded);
  EXPECT_EQ(loaded.file.Error().English(), std::string());
  EXPECT_EQ(loaded.file.FileName(), loaded.path);
  ASSERT_EQ(loaded.file.Count(), 35);
  ASSERT_EQ(loaded.file.Records().size(), size_t(35));
  for (int i = 0; i < 35; ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const WeaponRecord& r = loaded.file.Records()[i];
    const Samples::TWeaponFields& e = expected[i];
    // Names are cut at 36 characters and objects at 16, the widths of their fields, so longer
    // sample texts are compared by their first characters.
    EXPECT_EQ(r.Name, e.Name.substr(0, 36));
    EXPECT_EQ(r.Object, e.Object.substr(0, 16));
    EXPECT_EQ(r.RecoilStyle, e.RecoilStyle);
    EXPECT_EQ(r.SoundType, e.SoundType);
    EXPECT_EQ(r.HoldingType, e.HoldingType);
    EXPECT_EQ(r.RoundsPerClip, e.RoundsPerClip);
    EXPECT_EQ(r.TotalRounds, e.TotalRounds);
    EXPECT_EQ(r.Range, e.Range);
    EXPECT_EQ(r.Damage, e.Damage);
    EXPECT_EQ(r.BurstRateMS, e.BurstRateMS);
    EXPECT_EQ(r.ReloadRateMS, e.ReloadRateMS);
    // One status report is made per record, keyed by its name; two records are named "Bolt Rifle",
    // so that status is seen twice.
    EXPECT_EQ(progress.Count("status:" + e.Name), e.Name == "Bolt Rifle" ? 2 : 1);
  }
  // Fields filled to the last byte have no zero byte and are read whole.
  EXPECT_EQ(loaded.file.Records()[Envelope].Name.size(), size_t(36));
  EXPECT_EQ(loaded.file.Records()[Envelope].Object, std::string("itm_documents_16"));
  // A record with an empty name is still read in full: its object and other fields are kept.
  EXPECT_EQ(loaded.file.Records()[Unnamed].Name, std::string());
  EXPECT_EQ(loaded.file.Records()[Unnamed].Object, std::string("itm_unused"));
}

// The two tables are checked in their exact order, and each name and value must map back to the
// other.
TEST(WeaponsFile, ValueTables)
{
  const std::pair<int, const char*> sound[] = {{0, "None"},
                                               {63, "Knuckleduster/Bottle"},
                                               {65, "Knife/Crowbar"},
                                               {66, "Bat"},
                                               {67, "Colt Detective"},
                                               {68, "Magnum"},
                                               {69, "M&P"},
                                               {70, "Colt 1911"},
                                               {71, "Thompson"},
                                               {72, "Pump shotgun"},
                                               {73, "Saw off shotgun"},
                                               {74, "M1903 Springfield"},
                                               {189, "Mosin-Nagant Rifle"}};
  const std::pair<int, const char*> holding[] = {{0, "Item"},     {1, "Handgun"},   {2, "Sniper"},  {3, "Rifle"},
                                                 {4, "Throwing"}, {5, "Over Fist"}, {6, "In Hand"}, {7, "Swing"}};
  // Each row is looked up both ways, by value and by name, so a duplicate or a misspelt entry
  // fails here.
  ASSERT_EQ(SoundTypeTable.size(), std::size(sound));
  for (size_t i = 0; i < SoundTypeTable.size(); ++i) {
    SCOPED_TRACE(sound[i].second);
    EXPECT_EQ(SoundTypeTable[i].Value, sound[i].first);
    EXPECT_EQ(std::string(SoundTypeTable[i].Name), std::string(sound[i].second));
    EXPECT_EQ(SoundTypeName(sound[i].first), std::optional<std::string>(sound[i].second));
    EXPECT_EQ(SoundTypeValue(sound[i].second), sound[i].first);
  }
  ASSERT_EQ(HoldingTypeTable.size(), std::size(holding));
  for (size_t i = 0; i < HoldingTypeTable.size(); ++i) {
    SCOPED_TRACE(holding[i].second);
    EXPECT_EQ(HoldingTypeTable[i].Value, holding[i].first);
    EXPECT_EQ(std::string(HoldingTypeTable[i].Name), std::string(holding[i].second));
    EXPECT_EQ(HoldingTypeName(holding[i].first), std::optional<std::string>(holding[i].second));
    EXPECT_EQ(HoldingTypeValue(holding[i].second), holding[i].first);
  }
  // Values missing from the table, including gaps inside it such as 64, have no name.
  EXPECT_EQ(SoundTypeName(64), std::nullopt);
  EXPECT_EQ(SoundTypeName(75), std::nullopt);
  EXPECT_EQ(SoundTypeValue("Bat"), 66);
  // Name lookup is exact: a different case or a trailing space finds nothing and gives -1.
  EXPECT_EQ(SoundTypeValue("bat"), -1);
  EXPECT_EQ(SoundTypeValue("Bat "), -1);
  EXPECT_EQ(HoldingTypeValue("Swing"), 7);
  EXPECT_EQ(HoldingTypeName(8), std::nullopt);
  EXPECT_EQ(HoldingTypeValue("Bat"), -1);
}

TEST(WeaponsFile, RowTable)
{
  // Every grid row is found by its exact label, at its place in the grid.
  for (size_t row = 0; row < RowLabels.size(); ++row) {
    SCOPED_TRACE(RowLabels[row]);
    EXPECT_EQ(std::string(WeaponRows[row].Label), std::string(RowLabels[row]));
    // The lookup returns a pointer into WeaponRows itself, so the test compares addresses rather
    // than labels.
    EXPECT_EQ(FindWeaponRow(RowLabels[row]), &WeaponRows[row]);
  }
  // Each row's field lies where the save writes it.
  const int offsets[] = {36, 96, 100, 116, 120, 144, 152, 80, 84, 92};
  // A file that was never loaded already holds its offset table, so the rows can be checked
  // without any file on disk.
  const TWeaponsFile f;
  for (size_t row = 0; row < RowLabels.size(); ++row)
    EXPECT_EQ(f.FieldOffsets[WeaponRows[row].Entry], offsets[row]) << RowLabels[row];
  // Row labels match exactly; "Name" is a field of the record but not a row of the grid.
  EXPECT_EQ(FindWeaponRow("object"), nullptr);
  EXPECT_EQ(FindWeaponRow("Object "), nullptr);
  EXPECT_EQ(FindWeaponRow("Name"), nullptr);
  // The number editor takes 16 characters for the object name, 5 elsewhere.
  EXPECT_EQ(InputLength(FindWeaponRow("Object")), 16);
  EXPECT_EQ(InputLength(FindWeaponRow("Range")), 5);
  // With no row at all, the number editor falls back to its 5-character limit.
  EXPECT_EQ(InputLength(nullptr), 5);
}

// The row numbers are indexes into RowLabels: 1 RoundsPerClip, 3 Range, 4 Damage, 8 SoundType, 9
// HoldingType.
TEST(WeaponsFile, RowTexts)
{
  const struct {
    const char* name;
    int row;
    float number;
    const char* expected;
  } cases[] = {
      {"Range 35.5 shows its integer part", 3, 35.5f, "35"},
      {"Range 35.9 is truncated", 3, 35.9f, "35"},
      {"Damage -2.5 is truncated toward zero", 4, -2.5f, "-2"},
      {"Damage -0.5 shows 0", 4, -0.5f, "0"},
      {"Range 1e20 shows all its digits", 3, 1e20f, "100000002004087734272"},
      {"RoundsPerClip -3", 1, -3.0f, "-3"},
      {"SoundType 66 by name", 8, 66.0f, "Bat"},
      {"SoundType 64 has no name", 8, 64.0f, "64"},
      {"SoundType -1 has no name", 8, -1.0f, "-1"},
      {"HoldingType 7 by name", 9, 7.0f, "Swing"},
      {"HoldingType 8 has no name", 9, 8.0f, "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponRecord r;
    // Only the field that the row shows is set; every other field keeps its default.
    switch (c.row) {
      case 1: r.RoundsPerClip = int32_t(c.number); break;
      case 3: r.Range = c.number; break;
      case 4: r.Damage = c.number; break;
      case 8: r.SoundType = int32_t(c.number); break;
      case 9: r.HoldingType = int32_t(c.number); break;
    }
    // Floats are shown as integers truncated toward zero, so -0.5 gives "0" rather than "-0", and
    // 1e20f prints every digit of the float's exact value. Type values with a table name show that
    // name; any other value shows its digits.
    EXPECT_EQ(TWeaponsFile::RowText(r, c.row), std::string(c.expected));
  }
}

// AcceptsInput checks characters only: number rows take digits and points, so a minus sign, an
// exponent, a comma or empty text is refused, while Object takes any text, even empty.
TEST(WeaponsFile, AcceptsInput)
{
  const struct {
    const char* name;
    const char* label;
    const char* text;
    bool accepted;
  } cases[] = {
      {"digits", "RoundsPerClip", "12", true},
      {"a point", "Range", "0.5", true},
      {"two points pass the character check", "Range", "1.2.3", true},
      {"a lone point passes the character check", "Damage", ".", true},
      {"negative", "RoundsPerClip", "-5", false},
      {"negative Range", "Range", "-5", false},
      {"empty", "TotalRounds", "", false},
      {"exponent", "Damage", "1e5", false},
      {"comma", "Damage", "1,5", false},
      {"empty Object", "Object", "", true},
      {"any Object", "Object", "-x y.i3d", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // AcceptsInput is static and needs no loaded file; a text such as "1.2.3" passes it and fails
    // only later, in ApplyValue (see ConversionError).
    EXPECT_EQ(TWeaponsFile::AcceptsInput(c.label, c.text), c.accepted);
  }
}

TEST(WeaponsFile, ApplyValue)
{
  const struct {
    const char* name;
    int record;
    const char* label;
    const char* text;
    bool changed;
    TFieldValue value;
  } cases[] = {
      {"12.7 stores 12", HeavyRevolver, "RoundsPerClip", "12.7", true, 12},
      {"same rounds", HeavyRevolver, "RoundsPerClip", "6", false, 6},
      {"total rounds", HeavyRevolver, "TotalRounds", "99999", true, 99999},
      {"burst .5 stores 0", HeavyRevolver, "BurstRateMS", ".5", true, 0},
      {"same reload", HeavyRevolver, "ReloadRateMS", "3000", false, 3000},
      {"recoil", HeavyRevolver, "RecoilStyle", "4", true, 4},
      {"Range 35 stores 35.0", HeavyRevolver, "Range", "35", true, 35.0},
      {"Range 35.5 changes nothing", HeavyRevolver, "Range", "35.5", false, 35.5},
      {"Damage 0.25", HeavyRevolver, "Damage", "0.25", true, 0.25},
      {"same Damage", HeavyRevolver, "Damage", "70", false, 70.0},
      {"Object", HeavyRevolver, "Object", "new.i3d", true, std::string("new.i3d")},
      {"empty Object", HeavyRevolver, "Object", "", true, std::string("")},
      {"same Object", HeavyRevolver, "Object", "wpn_heavyrev", false, std::string("wpn_heavyrev")},
      {"Object cut after 16", HeavyRevolver, "Object", "abcdefghijklmnopq", true, std::string("abcdefghijklmnop")},
      {"SoundType Bat", HeavyRevolver, "SoundType", "Bat", true, 66},
      {"same SoundType", HeavyRevolver, "SoundType", "Magnum", false, 68},
      {"unknown SoundType name", HeavyRevolver, "SoundType", "bat", true, -1},
      {"unnamed SoundType kept", SignalPistol, "SoundType", "64", false, 64},
      {"unnamed SoundType to a name", SignalPistol, "SoundType", "None", true, 0},
      {"another number is no name", HeavyRevolver, "SoundType", "66", true, -1},
      {"HoldingType Swing", HeavyRevolver, "HoldingType", "Swing", true, 7},
      {"same HoldingType", HeavyRevolver, "HoldingType", "Handgun", false, 1},
      {"unnamed HoldingType kept", HuntingRifle, "HoldingType", "8", false, 8},
      {"unknown label", HeavyRevolver, "Name", "x", false, std::monostate()},
  };
  // Each case names the value the field must hold afterwards. Integer fields keep the truncated
  // number, so "12.7" stores 12 and ".5" stores 0. Setting a value the field already holds, such
  // as Range 35.5 on the heavy revolver, returns false. A type name missing from the table stores
  // -1 and counts as a change; a bare number is kept only when it equals the unnamed value already
  // stored.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh load for every case, so no earlier edit is carried into the next one.
    TLoaded loaded(DemoFile());
    // A copy of all records, taken before the edit, to compare against.
    const std::vector<WeaponRecord> before = loaded.file.Records();
    WeaponRecord& r = *loaded.file.RecordAt(c.record);
    EXPECT_EQ(loaded.file.ApplyValue(r, c.label, c.text), c.changed);
    EXPECT_EQ(FieldOf(r, c.label), c.value);
    // No other record and no other field of this one changed.
    for (int i = 0; i < 35; ++i)
      for (const char* other : RowLabels) {
        // Every field except the one edited must match its old value; for the "Name" case no row
        // carries that label, so every field of every record is compared.
        if (i != c.record || std::string(c.label) != other) {
          EXPECT_EQ(FieldOf(loaded.file.Records()[i], other), FieldOf(before[i], other))
              << "record " << i << ", " << other;
        }
      }
  }
}

// ApplyValue converts number text as a floating point value even for integer fields, and throws
// when the text passed the character check but is not a number.
TEST(WeaponsFile, ConversionError)
{
  const struct {
    const char* name;
    const char* label;
    const char* text;
  } cases[] = {
      {"lone point in RoundsPerClip", "RoundsPerClip", "."},
      {"lone point in Range", "Range", "."},
      {"two points in Damage", "Damage", "1.2.3"},
      {"two points in ReloadRateMS", "ReloadRateMS", "1.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLoaded loaded(DemoFile());
    const std::vector<WeaponRecord> before = loaded.file.Records();
    try {
      loaded.file.ApplyValue(*loaded.file.RecordAt(BoltRifle), c.label, c.text);
      ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& error) {
      // The message quotes the rejected text in single quotes, e.g. '1..' is not a valid floating
      // point value.
      EXPECT_EQ(std::string(error.what()), "'" + std::string(c.text) + "' is not a valid floating point value");
    }
    // Once the exception is thrown, the field is unchanged in every record, including the one
    // being edited.
    for (int i = 0; i < 35; ++i)
      EXPECT_EQ(FieldOf(loaded.file.Records()[i], c.label), FieldOf(before[i], c.label)) << "record " << i;
  }
}

TEST(WeaponsFile, SameNameRecordsChangeTogether)
{
  TLoaded loaded(DemoFile());
  TWeaponsFile& f = loaded.file;
  const std::vector<WeaponRecord> before = f.Records();
  // Either of the two records named alike changes both.
  EXPECT_TRUE(f.ApplyValue(*f.RecordAt(SharedBoltRifle), "RoundsPerClip", "12"));
  EXPECT_EQ(f.Records()[BoltRifle].RoundsPerClip, 12);
  EXPECT_EQ(f.Records()[SharedBoltRifle].RoundsPerClip, 12);
  EXPECT_TRUE(f.ApplyValue(*f.RecordAt(BoltRifle), "Object", "rifle.i3d"));
  EXPECT_EQ(f.Records()[BoltRifle].Object, std::string("rifle.i3d"));
  EXPECT_EQ(f.Records()[SharedBoltRifle].Object, std::string("rifle.i3d"));
  for (int i = 0; i < 35; ++i)
    if (i != BoltRifle && i != SharedBoltRifle) {
      EXPECT_EQ(f.Records()[i].RoundsPerClip, before[i].RoundsPerClip) << "record " << i;
      EXPECT_EQ(f.Records()[i].Object, before[i].Object) << "record " << i;
    }
  // Case matters in the name.
  WeaponRecord lower = f.Records()[BoltRifle];
  lower.Name = "bolt rifle";
  // "bolt rifle" matches no stored name, so nothing is changed and ApplyValue returns false.
  EXPECT_FALSE(f.ApplyValue(lower, "RoundsPerClip", "3"));
  EXPECT_EQ(f.Records()[BoltRifle].RoundsPerClip, 12);
}

// Records compare equal exactly when every value is the same, Range and Damage by their bits.
TEST(WeaponsFile, RecordEquality)
{
  TLoaded loaded(DemoFile());
  const WeaponRecord record = loaded.file.Records()[HeavyRevolver];
  EXPECT_TRUE(record == loaded.file.Records()[HeavyRevolver]);
  // Record 0 differs from the heavy revolver in at least one field.
  EXPECT_TRUE(record != loaded.file.Records()[0]);
  using TChange = void (*)(WeaponRecord&);
  // Each lambda changes a single field, one for each of the 11 named fields, so a field left out
  // of the comparison makes one of these records compare equal.
  const TChange changes[] = {
      [](WeaponRecord& r) { r.Name += "x"; },    [](WeaponRecord& r) { r.Object += "x"; },
      [](WeaponRecord& r) { ++r.RecoilStyle; },  [](WeaponRecord& r) { ++r.SoundType; },
      [](WeaponRecord& r) { ++r.HoldingType; },  [](WeaponRecord& r) { ++r.RoundsPerClip; },
      [](WeaponRecord& r) { ++r.TotalRounds; },  [](WeaponRecord& r) { r.Range += 1; },
      [](WeaponRecord& r) { r.Damage += 1; },    [](WeaponRecord& r) { ++r.BurstRateMS; },
      [](WeaponRecord& r) { ++r.ReloadRateMS; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    WeaponRecord other = record;
    changes[i](other);
    EXPECT_TRUE(record != other) << "change " << i;
  }
  // As floats, 0.0 and -0.0 compare equal, but their bits differ, so the records do not.
  WeaponRecord zero = record, minusZero = record;
  zero.Range = 0.0f;
  minusZero.Range = -0.0f;
  EXPECT_TRUE(zero != minusZero);
  WeaponRecord nan = record;
  // A NaN never equals itself as a float, yet two records holding the same NaN bits are equal.
  nan.Damage = std::nanf("");
  EXPECT_TRUE(nan == WeaponRecord(nan));  // not a number, and still the same value
}

// The undo history's fields cover the whole record: every value differs in its own field only,
// and copying every field from another record makes a record equal to it.
TEST(WeaponsFile, UndoFieldsCoverTheRecord)
{
  // The fields are the name, one for each grid row in row order, and last the raw record bytes.
  const TRecordFields<WeaponRecord>& fields = WeaponRecordFields();
  ASSERT_EQ(fields.Count(), 2 + WeaponRowCount);
  EXPECT_EQ(fields.Names[0], "Name");
  for (int row = 0; row < WeaponRowCount; ++row)
    EXPECT_EQ(fields.Names[size_t(row) + 1], WeaponRows[size_t(row)].Label);
  EXPECT_EQ(fields.Names[WeaponBytesField], "Bytes");
  // Every field of a differs from the same field of b, so a field the helper misses leaves the two
  // records unequal; the raw bytes are a whole 188-byte record.
  const WeaponRecord a{"rifle", "wpn_rifle", 1, 2, 3, 4, 5, 6.5f, 7.5f, 8, 9, std::string(188, 'a')};
  const WeaponRecord b{"pistol", "wpn_pistol", 11, 12, 13, 14, 15, 16.5f, 17.5f, 18, 19, std::string(188, 'b')};
  ExpectFieldsCoverTheRecord(fields, a, b);
}

// A record put back takes every value it had, and the save writes those values.
TEST(WeaponsFile, RestoreRecord)
{
  // The offset of DamageEntry inside a record, as shown in FieldOffsetsAndBases.
  constexpr size_t DamageAt = 120;
  TLoaded loaded(DemoFile());
  TWeaponsFile& f = loaded.file;
  const std::vector<WeaponRecord> before = f.Records();
  // The edit reaches both "Bolt Rifle" records, so the edited copy is taken from the shared one.
  ASSERT_TRUE(f.ApplyValue(*f.RecordAt(BoltRifle), "Damage", "77"));
  const WeaponRecord edited = f.Records()[SharedBoltRifle];
  // Both records changed together, so both are put back.
  f.RestoreRecord(BoltRifle, before[BoltRifle]);
  f.RestoreRecord(SharedBoltRifle, before[SharedBoltRifle]);
  EXPECT_TRUE(f.Records() == before);
  // Indexes outside 0 to 34 are ignored and leave every record as it was.
  f.RestoreRecord(-1, edited);
  f.RestoreRecord(35, edited);
  EXPECT_TRUE(f.Records() == before);
  ASSERT_TRUE(f.Save());
  // Once restored, the save writes back exactly the bytes of the demo file.
  EXPECT_EQ(loaded.Bytes(), DemoFile());

  // Only the shared record gets the edited values back, so only its Damage differs: 4 bytes
  // starting at 20 * 188 + 120 = 3880.
  f.RestoreRecord(SharedBoltRifle, edited);
  ASSERT_TRUE(f.Save());
  const size_t at = size_t(SharedBoltRifle) * TWeaponsFile::RecordSize + DamageAt;
  std::string expected = DemoFile();
  PutFloat(expected, at, 77.0f);
  EXPECT_EQ(loaded.Bytes(), expected);
}

TEST(WeaponsFile, SaveWithoutEditsKeepsEveryByte)
{
  // Created before the load so it is in place for the save; the load's reports are then cleared so
  // only the save's remain.
  TRecordingProgress progress;
  // Text after the 6580 bytes of records belongs to no record and must survive the save unchanged.
  const std::string original = DemoFile() + "trailing bytes";
  TLoaded loaded(original);
  progress.Calls.clear();
  EXPECT_TRUE(loaded.file.Save());
  EXPECT_EQ(loaded.file.Error().English(), std::string());
  EXPECT_EQ(loaded.Bytes(), original);
  ASSERT_GE(progress.Calls.size(), size_t(2));
  EXPECT_EQ(progress.Calls.front(), std::string("show"));
  EXPECT_EQ(progress.Calls[1], std::string("caption:Saving Weapon Objects"));
  EXPECT_EQ(progress.Calls.back(), std::string("hide"));
  EXPECT_EQ(progress.Count("status:"), 1);  // the unnamed record is written too
}

TEST(WeaponsFile, SaveWritesOnlyEditedFields)
{
  const std::string original = DemoFile();
  TLoaded loaded(original);
  TWeaponsFile& f = loaded.file;
  EXPECT_TRUE(f.ApplyValue(*f.RecordAt(BoltRifle), "RoundsPerClip", "12"));
  EXPECT_TRUE(f.Save());
  const std::string saved = loaded.Bytes();
  EXPECT_EQ(saved.size(), original.size());
  std::vector<size_t> expected;
  // The new value 12 goes to offset 96 of both records as a little-endian int32, bytes 12, 0, 0,
  // 0. Only the bytes that differ from the old value are expected to change; an old value of 6,
  // for example, leaves only byte 96 different.
  for (int record : {BoltRifle, SharedBoltRifle})
    for (size_t i = 0; i < 4; ++i)
      if (original[188 * record + 96 + i] != char(i == 0 ? 12 : 0))
        expected.push_back(188 * record + 96 + i);
  // The helper compares only the common length, which is why the sizes are checked first.
  EXPECT_EQ(DifferingBytes(original, saved), expected);
  EXPECT_EQ(GetInt(saved, 188 * BoltRifle + 96), 12);
  EXPECT_EQ(GetInt(saved, 188 * SharedBoltRifle + 96), 12);

  // A float edit writes exactly the float32 held in memory.
  EXPECT_TRUE(f.ApplyValue(*f.RecordAt(HeavyRevolver), "Range", "0.1"));
  EXPECT_TRUE(f.Save());
  // 0.1 has no exact float32 form; the stored bits must be those of the float 0.1f.
  EXPECT_EQ(uint32_t(GetInt(loaded.Bytes(), 188 * HeavyRevolver + 116)), FloatToBits(0.1f));
}

// Record 9's object field holds "wpn_bat\0old_bat\0". Writing "ab" replaces only the first three
// bytes with 'a', 'b' and a zero byte; empty text zeroes just the first byte; 15 characters end in
// a zero at the last byte; 16 characters fill the field with no zero at all.
TEST(WeaponsFile, SaveObjectText)
{
  // Record 9's field holds "wpn_bat", a zero byte and then "old_bat": bytes after the new
  // text's zero byte are kept as they were.
  const struct {
    const char* name;
    int record;
    const char* object;
    std::string field;
  } cases[] = {
      {"16 characters, no zero byte", 9, "abcdefghijklmnop", std::string("abcdefghijklmnop")},
      {"shorter text ends with a zero byte", 9, "ab", std::string("ab\0_bat\0old_bat\0", 16)},
      {"empty text", 9, "", std::string("\0pn_bat\0old_bat\0", 16)},
      {"15 characters", 0, "abcdefghijklmno", std::string("abcdefghijklmno\0", 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = DemoFile();
    TLoaded loaded(original);
    TWeaponsFile& f = loaded.file;
    f.ApplyValue(*f.RecordAt(c.record), "Object", c.object);
    EXPECT_TRUE(f.Save());
    const std::string saved = loaded.Bytes();
    EXPECT_EQ(saved.substr(188 * c.record + 36, 16), c.field);
    // Any changed byte must lie within bytes 36 to 51 of the record being edited.
    for (size_t i : DifferingBytes(original, saved))
      EXPECT_TRUE(i >= size_t(188 * c.record + 36) && i < size_t(188 * c.record + 52))
          << "byte " << i << " outside the Object field";

    // Reading the saved file again yields the text only up to its zero byte, so the bytes kept
    // after it do not show.
    TWeaponsFile reread;
    EXPECT_TRUE(reread.Load(loaded.path));
    EXPECT_EQ(reread.Records()[c.record].Object, std::string(c.object));
  }
}

TEST(WeaponsFile, FailedSaveIsReported)
{
#ifdef __linux__
  // Linux lets a file be removed while it is still open.
  TLoaded loaded(DemoFile());
  // The reading stream keeps the removed file readable; every write must fail to open it.
  ASSERT_EQ(std::remove(loaded.path.c_str()), 0);
  EXPECT_FALSE(loaded.file.Save());
  EXPECT_NE(loaded.file.Error().English(), std::string());
  // FileLength gives -1 for a path that does not exist.
  EXPECT_EQ(TBinaryFile::FileLength(loaded.path), int64_t(-1));  // nothing was created
#else
  GTEST_SKIP() << "removing an open file needs Linux";
#endif
}

// The sizes cover nothing, less than one record, exactly one record, a partial fourth record, and
// 6579, one byte short of 35 * 188.
TEST(WeaponsFile, ShortFile)
{
  const struct {
    const char* name;
    int size;
  } cases[] = {
      {"empty", 0},
      {"part of the first record", 187},
      {"one record", 188},
      {"three records and a part", 188 * 3 + 60},
      {"one byte short", 6579},
  };
  const std::vector<Samples::TWeaponFields> demo = DemoRecords();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = DemoFile().substr(0, size_t(c.size));
    TLoaded loaded(original);
    TWeaponsFile& f = loaded.file;
    // Integer division counts whole records only: 187 gives 0, 188 * 3 + 60 gives 3, and 6579
    // gives 34.
    const int complete = c.size / 188;
    // Every one of these sizes makes Load return false, yet the complete records are still kept.
    EXPECT_FALSE(loaded.loaded);
    EXPECT_EQ(f.Count(), complete);
    EXPECT_EQ(f.Records().size(), size_t(complete));
    for (int i = 0; i < 35; ++i) {
      // A record reaching past the end is not read, even where its name lies inside the file.
      if (i < complete) {
        EXPECT_EQ(f.Records()[i].Name, demo[i].Name.substr(0, 36)) << "record " << i;
      }
      // RecordAt gives null for every index at or past the number of complete records.
      EXPECT_EQ(f.RecordAt(i) != nullptr, i < complete) << "record " << i;
    }
    const std::string& warning = f.Error().English();
    // The warning gives the size found against the 6580 bytes expected, and how many records were
    // read.
    EXPECT_NE(warning.find(std::to_string(c.size) + " of 6580 bytes"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Only the " + std::to_string(complete) + " records"), std::string::npos) << warning;

    // Saving writes only the complete records and leaves the rest of the file as it was.
    if (complete > 0) {
      EXPECT_TRUE(f.ApplyValue(*f.RecordAt(0), "TotalRounds", "7"));
    }
    EXPECT_TRUE(f.Save());
    const std::string saved = loaded.Bytes();
    EXPECT_EQ(saved.size(), original.size());
    for (size_t i : DifferingBytes(original, saved))
      EXPECT_TRUE(i >= 100 && i < 104) << "byte " << i;
  }
}

TEST(WeaponsFile, MissingFile)
{
  TScratchDir dir;
  TWeaponsFile f;
  // A missing file makes Load fail, yet the file name is still kept.
  EXPECT_FALSE(f.Load(dir.Path("missing.def")));
  EXPECT_EQ(f.FileName(), dir.Path("missing.def"));
  EXPECT_EQ(f.Count(), 0);
  EXPECT_EQ(f.RecordAt(0), nullptr);
  EXPECT_EQ(f.Error().English(), std::string("The file could not be opened, so no weapons are listed."));
  // With no records there is nothing to write, so Save succeeds, clears the reason, and creates no
  // file.
  EXPECT_TRUE(f.Save());  // nothing to write
  EXPECT_EQ(f.Error().English(), std::string());
  EXPECT_EQ(TBinaryFile::FileLength(dir.Path("missing.def")), int64_t(-1));
}

TEST(WeaponsFile, CloseDropsTheRecordsAndLoadStartsAfresh)
{
  TScratchDir dir;
  const std::string full = dir.Write("full.def", DemoFile());
  // Two whole records, 376 bytes, out of 35.
  const std::string part = dir.Write("part.def", DemoFile().substr(0, 188 * 2));
  TWeaponsFile f;
  EXPECT_TRUE(f.Load(full));
  EXPECT_EQ(f.Count(), 35);
  // Close drops every record, so Count goes to 0 and RecordAt gives null.
  f.Close();
  EXPECT_EQ(f.Count(), 0);
  EXPECT_TRUE(f.Records().empty());
  EXPECT_EQ(f.RecordAt(0), nullptr);

  // A second Load replaces what the first one read, and a success clears the earlier reason.
  EXPECT_FALSE(f.Load(part));
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(f.FileName(), part);
  EXPECT_NE(f.Error().English(), std::string());
  EXPECT_TRUE(f.Load(full));
  EXPECT_EQ(f.Count(), 35);
  EXPECT_EQ(f.Error().English(), std::string());
}

// ---- Safety before writing: the file read, the backup, the flush

// Another program changed the file after it was loaded: the save writes not a byte of it.
TEST(WeaponsFile, FileChangedOnDiskIsNotWritten)
{
  const std::string original = DemoFile();
  // Each changed version replaces the file on disk after the load and edit, so the copy the file
  // holds in memory is out of date.
  for (const TChangedFile& changed : ChangedVersions(original, TWeaponsFile::RecordSize)) {
    SCOPED_TRACE(changed.Tag);
    TLoaded loaded(original);
    ASSERT_TRUE(loaded.file.ApplyValue(loaded.file.Records()[BoltRifle], "RoundsPerClip", "7"));
    loaded.dir.Write("predmety.def", changed.Bytes);
    // The progress recorder is made after the load, so it sees only the save; no calls means the
    // save stopped before showing any progress.
    TRecordingProgress progress;
    EXPECT_FALSE(loaded.file.Save());
    EXPECT_EQ(loaded.file.Guard().Refusal(), TFileGuard::TRefusal::Changed);
    EXPECT_EQ(loaded.file.Error().English(),
              "The weapons were not saved: the file has been changed by another program "
              "since it was opened. Nothing was written.");
    EXPECT_EQ(loaded.Bytes(), changed.Bytes);
    EXPECT_TRUE(progress.Calls.empty());
    // The refused edit stays in memory, so the user can still save it elsewhere or try again.
    EXPECT_EQ(loaded.file.Records()[BoltRifle].RoundsPerClip, 7);
    // A refusal happens before any backup is made.
    EXPECT_FALSE(std::filesystem::exists(loaded.path + ".bak"));
  }
}

TEST(WeaponsFile, ExpectedFailuresWriteNothing)
{
  struct Row {
    const char* Case;
    const char* Obstacle;  // a folder in the way of the backup's copy
    bool ReadOnly;         // every open for writing fails
    TFileGuard::TRefusal Refusal;
  };
  // One row per refusal: opening for writing fails, or a folder blocks the backup.
  const Row rows[] = {
      {"cannot be opened for writing", nullptr, true, TFileGuard::TRefusal::Unwritable},
      {"no backup can be made", ".bak.NEW", false, TFileGuard::TRefusal::NoBackup},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const std::string original = DemoFile();
    TLoaded loaded(original);
    if (row.Obstacle)
      std::filesystem::create_directory(loaded.path + row.Obstacle);
    ASSERT_TRUE(loaded.file.ApplyValue(loaded.file.Records()[BoltRifle], "RoundsPerClip", "7"));
    TFileFaults faults;
    faults.FailOpenForWriting = row.ReadOnly;
    // The faults are installed through this object while the save runs.
    TInjectedFileFaults injected(faults);
    EXPECT_FALSE(loaded.file.Save());
    EXPECT_EQ(loaded.file.Guard().Refusal(), row.Refusal);
    EXPECT_NE(loaded.file.Error().English().find("Nothing was written."), std::string::npos);
    // Whichever refusal occurs, the file on disk keeps every original byte.
    EXPECT_EQ(loaded.Bytes(), original);
  }
}

TEST(WeaponsFile, BackupOncePerOpeningAndFlush)
{
  const std::string original = DemoFile();
  TLoaded loaded(original);
  const std::string backup = loaded.path + ".bak";
  EXPECT_FALSE(std::filesystem::exists(backup));
  ASSERT_TRUE(loaded.file.ApplyValue(loaded.file.Records()[BoltRifle], "RoundsPerClip", "7"));
  ASSERT_TRUE(loaded.file.Save());
  // The first save of an opening backs up the file as it was loaded.
  EXPECT_EQ(ByteDifferences(original, TScratchDir::Read(backup)), "");
  const std::string saved = loaded.Bytes();
  ASSERT_TRUE(loaded.file.ApplyValue(loaded.file.Records()[BoltRifle], "RoundsPerClip", "8"));
  ASSERT_TRUE(loaded.file.Save());
  // A second save from the same opening leaves the backup alone, so it still holds the original
  // bytes, not the first save's.
  EXPECT_EQ(ByteDifferences(original, TScratchDir::Read(backup)), "");

  // A new opening backs up the file as it is then.
  const std::string current = loaded.Bytes();
  // A new load followed by a save with no edits still makes a backup, this time of the bytes as
  // they stand now.
  TWeaponsFile again;
  ASSERT_TRUE(again.Load(loaded.path));
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ByteDifferences(current, TScratchDir::Read(backup)), "");

  // A save that writes waits for the disk, and a failure to is reported; the file is left as it was.
  // The fault is the file's own flush after its writes, not the journal's before them.
  ASSERT_TRUE(again.ApplyValue(again.Records()[BoltRifle], "RoundsPerClip", "9"));
  TFileFaults faults;
  faults.FailFlushOf = loaded.path;
  // Together these make the first flush of the weapons file's own path fail.
  faults.FailFlushCall = 1;
  TInjectedFileFaults injected(faults);
  EXPECT_FALSE(again.Save());
  EXPECT_NE(again.Error().English().find("the file could not be flushed to the disk"), std::string::npos)
      << again.Error().English();
  // The failed flush is reported, and the file's earlier bytes are put back.
  EXPECT_NE(again.Error().English().find("was taken back"), std::string::npos) << again.Error().English();
  EXPECT_EQ(loaded.Bytes(), current);
}

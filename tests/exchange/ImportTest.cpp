// Export and import of vehicles and weapons records: the round trip, single changed values,
// what spreadsheets write, the grid's rules on the way in, and the refused inputs.
#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Csv.h"
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/Table.h"
#include "exchange/Text.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace Exchange;

namespace {

using TTable = std::vector<std::vector<std::string>>;

TTable CsvTable(const std::string& csv)
{
  std::vector<TCsvRecord> records;
  int line = 0;
  TReason error;
  EXPECT_TRUE(ReadCsv(csv, records, &line, &error)) << error.English();
  TTable table;
  for (const TCsvRecord& r : records)
    table.push_back(r.Fields);
  return table;
}

std::string CsvText(const TTable& table, const std::string& lineEnd = "\r\n")
{
  std::string out;
  for (const auto& row : table) {
    std::string line = CsvLine(row);
    out += line.substr(0, line.size() - 2) + lineEnd;
  }
  return out;
}

size_t Column(const TTable& table, const std::string& label)
{
  const auto& header = table.front();
  return static_cast<size_t>(std::find(header.begin(), header.end(), label) - header.begin());
}

// The exported CSV with one value replaced; rows are found by record index.
std::string WithCell(const std::string& csv, int index, const std::string& label, const std::string& value)
{
  TTable table = CsvTable(csv);
  table[static_cast<size_t>(index) + 1][Column(table, label)] = value;
  return CsvText(table);
}

struct TKindCase {
  const char* Name;
  const char* FileName;
  std::string (*Bytes)();
};

const TKindCase KindCases[] = {
    {"vehicles", "vehicles.bin", Fixtures::VehiclesBytes},
    {"weapons", "predmety.def", Fixtures::WeaponsBytes},
    {"scene", "scene2.bin", Fixtures::SceneBytes},
};

class RoundTripTest : public ::testing::TestWithParam<std::tuple<TKindCase, TFormat>> {
protected:
  TScratchDir dir;
};

TEST_P(RoundTripTest, UnchangedDataChangesNothingAndTheSaveKeepsEveryByte)
{
  const auto& [kind, format] = GetParam();
  const std::string bytes = kind.Bytes();
  std::string problem;
  auto file = Fixtures::Load(dir, kind.FileName, bytes, &problem);
  ASSERT_TRUE(file);
  ASSERT_EQ(problem, "");
  const std::string data = ExportRecords(file->Records(), format);

  for (bool apply : {false, true}) {
    const TApplyReport report = ImportRecords(file->Records(), data, apply, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(report.Changes, 0);
  }
  EXPECT_EQ(ExportRecords(file->Records(), format), data);
  ASSERT_TRUE(file->Save());
  file.reset();
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(dir.Path(kind.FileName))), "");

  // What was saved reads back to the same export.
  auto reread = Fixtures::Load(dir, std::string("again-") + kind.FileName, bytes);
  EXPECT_EQ(ExportRecords(reread->Records(), format), data);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, RoundTripTest,
                         ::testing::Combine(::testing::ValuesIn(KindCases),
                                            ::testing::Values(TFormat::Csv, TFormat::Json)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) == TFormat::Csv ? "Csv" : "Json");
                         });

class ImportTest : public ::testing::Test {
protected:
  std::unique_ptr<TGameFile> Vehicles() { return Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes()); }
  std::unique_ptr<TGameFile> Weapons() { return Fixtures::Load(dir, "predmety.def", Fixtures::WeaponsBytes()); }
  std::string Value(TGameFile& file, int index, const std::string& label)
  {
    return file.Records().Value(index, file.Records().FieldIndex(label));
  }
  TScratchDir dir;
};

TEST_F(ImportTest, ExportHoldsEveryRecordWithIndexNameAndTheGridsValues)
{
  auto file = Vehicles();
  const TTable table = CsvTable(ExportRecords(file->Records(), TFormat::Csv));
  ASSERT_EQ(table.size(), size_t(Fixtures::vVehicleCount) + 1);
  EXPECT_EQ(table[0].size(), size_t(33));
  EXPECT_EQ(table[0][0], "Index");
  EXPECT_EQ(table[0][1], "Name");
  EXPECT_EQ(table[0][2], "Weight");
  EXPECT_EQ(table[0].back(), "Roof");
  const auto cell = [&](int index, const std::string& label) { return table[size_t(index) + 1][Column(table, label)]; };
  EXPECT_EQ(cell(Fixtures::vTaxi, "Index"), "1");
  EXPECT_EQ(cell(Fixtures::vTaxi, "Weight"), "1500.5");
  EXPECT_EQ(cell(Fixtures::vTaxi, "MaxPower"), "0.35");
  EXPECT_EQ(cell(Fixtures::vTaxi, "FirstGearLength"), "1.2345678");
  EXPECT_EQ(cell(Fixtures::vTaxi, "CenterOfGravity"), "-0.2");
  EXPECT_EQ(cell(Fixtures::vComma, "Name"), "Big, \"Bad\" Car");
  EXPECT_EQ(cell(Fixtures::vComma, "MaxSpeedKMH"), "123456.79");
  EXPECT_EQ(cell(Fixtures::vOddBoxes, "RWD"), "2");
  EXPECT_EQ(cell(Fixtures::vOddBoxes, "FourWheelTurning"), "0");
  EXPECT_EQ(cell(Fixtures::vPlain, "FourWheelTurning"), "256");
  EXPECT_EQ(cell(Fixtures::vCafe, "Name"), GameToUtf8("Caf\xE9"));  // UTF-8
  EXPECT_EQ(cell(Fixtures::vCafe, "MaxSpeedKMH"), "nan");
  EXPECT_EQ(cell(Fixtures::vCafe, "GearFactor"), "1e+30");  // shorter than its 31 digits
  EXPECT_EQ(StrToFloat32(cell(Fixtures::vCafe, "DownForceFront")), 1e-40f);
  EXPECT_EQ(cell(Fixtures::vCafe, "RearWheelSlip"), "-0");
  EXPECT_EQ(cell(Fixtures::vUnnamed, "Name"), "");

  auto weapons = Weapons();
  const TTable w = CsvTable(ExportRecords(weapons->Records(), TFormat::Csv));
  ASSERT_EQ(w.size(), size_t(36));
  EXPECT_EQ(w[0],
            (std::vector<std::string>{"Index", "Name", "Object", "RoundsPerClip", "TotalRounds", "Range", "Damage",
                                      "BurstRateMS", "ReloadRateMS", "RecoilStyle", "SoundType", "HoldingType"}));
  EXPECT_EQ(w[1][Column(w, "SoundType")], "Colt Detective");
  EXPECT_EQ(w[Fixtures::wSignal + 1][Column(w, "SoundType")], "64");  // a value the table does not name
  EXPECT_EQ(w[Fixtures::wCafe + 1][Column(w, "Damage")], "0.1");
  EXPECT_EQ(w[Fixtures::wLongObject + 1][Column(w, "Object")], "ABCDEFGHIJKLMNOP");
}

TEST_F(ImportTest, JsonExportNamesTheKindAndTheCodePageAndKeepsTheGridOrder)
{
  auto file = Weapons();
  for (const int page : {1250, 1251, 1252}) {
    const TGameCodePageScope chosen(page);
    const std::string json = ExportRecords(file->Records(), TFormat::Json);
    EXPECT_EQ(json.rfind("{\n  \"kind\": \"weapons\",\n  \"codePage\": \"windows-" + std::to_string(page) +
                             "\",\n  \"records\": [\n    {\n      \"Index\": 0,\n"
                             "      \"Name\": \"Pocket Revolver\",\n      \"Object\": \"wpn_pocketrev\",\n"
                             "      \"RoundsPerClip\": \"6\",",
                         0),
              0u)
        << json.substr(0, 300);
  }
}

// The readers take data that names its code page, and data made before it did (without).
TEST_F(ImportTest, DataWithOrWithoutItsCodePageIsRead)
{
  auto base = Vehicles();
  auto changed = Fixtures::Load(dir, "changed.bin", Fixtures::VehiclesBytes());
  ASSERT_TRUE(changed->Records().SetValue(Fixtures::vPlain, changed->Records().FieldIndex("Weight"), "1601", nullptr));
  const std::string member = "\n  \"codePage\": \"" + TCodePage::Game().Name() + "\",";
  const struct {
    const char* What;
    std::string Data;
    bool Patch;
    int Changes;
  } made[] = {
      {"export", ExportRecords(base->Records(), TFormat::Json), false, 0},
      {"changed export", ExportRecords(changed->Records(), TFormat::Json), false, 1},
      {"patch", MakePatch(changed->Records(), base->Records()), true, 1},
  };
  for (const auto& m : made) {
    SCOPED_TRACE(m.What);
    const size_t at = m.Data.find(member);
    ASSERT_NE(at, std::string::npos) << m.Data.substr(0, 200);
    const std::string older = std::string(m.Data).erase(at, member.size());
    for (const std::string& data : {m.Data, older}) {
      auto file = Fixtures::Load(dir, "file.bin", Fixtures::VehiclesBytes());
      const TApplyReport report = m.Patch ? ApplyPatch(file->Records(), data, true, Kinds::All())
                                          : ImportRecords(file->Records(), data, true, Kinds::All());
      EXPECT_FALSE(report.Refused()) << report.ProblemText();
      EXPECT_EQ(report.Changes, m.Changes);
      EXPECT_EQ(Value(*file, Fixtures::vPlain, "Weight"),
                m.Changes ? "1601" : Value(*base, Fixtures::vPlain, "Weight"));
    }
  }
}

// Data exported in one code page and imported in another would bring its texts in as other bytes:
// JSON that names its code page is refused naming both; any data whose changed text is what the
// file holds as another code page reads it is refused too, the patch and the scripts' index alike.
TEST_F(ImportTest, DataOfAnotherCodePageIsRefused)
{
  std::string bytes = Fixtures::WeaponsBytes();
  auto file = Fixtures::Load(dir, "cp.def", bytes);
  ASSERT_TRUE(file->Records().SetValue(2, file->Records().FieldIndex("Object"), "wpn_\x8A\x9E", nullptr));
  ASSERT_TRUE(file->Save());
  bytes = TScratchDir::Read(dir.Path("cp.def"));
  std::string json;
  std::string csv;
  std::string patch;
  {
    const TGameCodePageScope czech(1250);  // 8A 9E are "Šž"
    auto other = Fixtures::Load(dir, "other.def", Fixtures::WeaponsBytes());
    json = ExportRecords(file->Records(), TFormat::Json);
    csv = ExportRecords(file->Records(), TFormat::Csv);
    patch = MakePatch(file->Records(), other->Records());
    EXPECT_NE(json.find("\"codePage\": \"windows-1250\""), std::string::npos);
    EXPECT_NE(json.find("wpn_\xC5\xA0\xC5\xBE"), std::string::npos);
  }
  const TGameCodePageScope baltic(1257);  // where "Šž" are D0 FE
  const struct {
    const char* What;
    std::string Data;
    bool Patch;
    const char* Says;
  } cases[] = {
      {"JSON", json, false,
       "the data was exported with the game's text in the code page windows-1250, and it is read in windows-1257 now"},
      {"patch", patch, true,
       "the data was exported with the game's text in the code page windows-1250, and it is read in windows-1257 now"},
      {"CSV", csv, false,
       "Object of record 2 \"Heavy Revolver\": \"wpn_\xC5\xA0\xC5\xBE\" is what the file holds as "
       "the code page windows-1250 reads it, and the game's text is read in windows-1257 now"},
      {"JSON without its code page", std::string(json).erase(json.find("\n  \"codePage\""), 30), false,
       "is what the file holds as the code page windows-1250 reads it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const TApplyReport report = c.Patch ? ApplyPatch(file->Records(), c.Data, true, Kinds::All())
                                        : ImportRecords(file->Records(), c.Data, true, Kinds::All());
    ASSERT_TRUE(report.Refused());
    EXPECT_NE(report.Problems[0].Reason.English().find(c.Says), std::string::npos)
        << report.Problems[0].Reason.English();
    EXPECT_EQ(Value(*file, 2, "Object"), "wpn_\x8A\x9E");
  }
  ASSERT_TRUE(file->Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(dir.Path("cp.def"))), "");
  // A code page that is none, and one that is the game's.
  TApplyReport report = ImportRecords(
      file->Records(), std::string(json).replace(json.find("windows-1250"), 12, "windows-9999"), true, Kinds::All());
  ASSERT_TRUE(report.Refused());
  EXPECT_EQ(report.Problems[0].Reason.English(), "the \"codePage\" \"windows-9999\" is no code page of game text");
  {
    const TGameCodePageScope czech(1250);
    report = ImportRecords(file->Records(), json, true, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(report.Changes, 0);
  }
}

// One changed value changes exactly its field's bytes in the saved file.
struct TChangeCase {
  const char* Name;
  bool Vehicles;
  int Index;
  const char* Label;
  const char* Text;
  size_t Offset;  // of the field in the file
  size_t Width;
  const char* Shown;  // Value() afterwards
};

constexpr size_t VehicleBase(int index) { return 8 + size_t(index) * 1784; }
constexpr size_t WeaponBase(int index) { return size_t(index) * 188; }

const TChangeCase ChangeCases[] = {
    {"VehicleFloat", true, Fixtures::vPlain, "MaxPower", "123.5", VehicleBase(0) + 68, 4, "123.5"},
    {"VehicleWeight", true, Fixtures::vPlain, "Weight", "1350", VehicleBase(0) + 44, 4, "1350"},
    {"VehicleG7Row", true, Fixtures::vComma, "FirstGearLength", "2.75", VehicleBase(2) + 136, 4, "2.75"},
    {"VehicleLongFraction", true, Fixtures::vPlain, "RearWheelSlip", "0.123456789", VehicleBase(0) + 316, 4,
     "0.12345679"},
    {"VehicleRoofOff", true, Fixtures::vPlain, "Roof", "0", VehicleBase(0) + 1570, 1, "0"},
    {"VehicleFourWheelTurningOn", true, Fixtures::vPlain, "FourWheelTurning", "200", VehicleBase(0) + 548, 2, "200"},
    {"WeaponRoundsTruncated", false, 0, "RoundsPerClip", "12.7", WeaponBase(0) + 96, 4, "12"},
    {"WeaponRange", false, 1, "Range", "31.25", WeaponBase(1) + 116, 4, "31.25"},
    {"WeaponSoundType", false, 0, "SoundType", "Bat", WeaponBase(0) + 84, 4, "Bat"},
    {"WeaponHoldingType", false, 0, "HoldingType", "Swing", WeaponBase(0) + 92, 4, "Swing"},
    {"WeaponObject", false, 2, "Object", "wpn_big", WeaponBase(2) + 36, 16, "wpn_big"},
    {"WeaponObjectTrimmed", false, 2, "Object", "  wpn_big  ", WeaponBase(2) + 36, 16, "wpn_big"},
};

class ChangedValueTest : public ::testing::TestWithParam<TChangeCase> {
protected:
  TScratchDir dir;
};

TEST_P(ChangedValueTest, ChangesExactlyThatFieldInTheSavedFile)
{
  const TChangeCase& c = GetParam();
  const std::string bytes = c.Vehicles ? Fixtures::VehiclesBytes() : Fixtures::WeaponsBytes();
  const std::string name = c.Vehicles ? "vehicles.bin" : "predmety.def";
  auto file = Fixtures::Load(dir, name, bytes);
  const std::string csv = WithCell(ExportRecords(file->Records(), TFormat::Csv), c.Index, c.Label, c.Text);

  const TApplyReport preview = ImportRecords(file->Records(), csv, false, Kinds::All());
  EXPECT_EQ(preview.Changes, 1) << preview.ProblemText();
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  ASSERT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
  ASSERT_TRUE(file->Save());
  file.reset();

  const std::string saved = TScratchDir::Read(dir.Path(name));
  EXPECT_EQ(bytes.size(), saved.size());
  const std::vector<size_t> at = DifferingOffsets(bytes, saved);
  ASSERT_FALSE(at.empty());
  for (size_t offset : at) {
    EXPECT_GE(offset, c.Offset);
    EXPECT_LT(offset, c.Offset + c.Width);
  }
  auto reread = Fixtures::Load(dir, "again-" + name, TScratchDir::Read(dir.Path(name)));
  EXPECT_EQ(reread->Records().Value(c.Index, reread->Records().FieldIndex(c.Label)), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Fields, ChangedValueTest, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every field of the table quoted, joined by `separator`.
std::string Quoted(const TTable& t, char separator)
{
  std::string out;
  for (const auto& row : t) {
    for (size_t i = 0; i < row.size(); ++i) {
      std::string quoted;
      for (char ch : row[i])
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      out += (i ? std::string(1, separator) : std::string()) + ("\"" + quoted + "\"");
    }
    out += "\r\n";
  }
  return out;
}

// The table as a JSON list, with a byte-order mark, numbers as JSON numbers and keys in another order.
std::string Json(const TTable& t)
{
  std::string json = "\xEF\xBB\xBF[\r\n";
  for (size_t r = 1; r < t.size(); ++r) {
    json += r > 1 ? ",\r\n{" : "{";
    for (size_t c = t[r].size(); c-- > 0;) {
      const std::string& label = t[0][c];
      const std::string& value = t[r][c];
      const bool number = label == "Index" || (value != "nan" && !value.empty() &&
                                               value.find_first_not_of("0123456789.-") == std::string::npos);
      std::string quoted;
      for (char ch : value)
        quoted += ch == '"' ? std::string("\\\"") : std::string(1, ch);
      json += "\"" + label + "\": " + (number ? value : "\"" + quoted + "\"") + (c ? ", " : "");
    }
    json += "}";
  }
  return json + "\r\n]\r\n";
}

// UTF-8 text as UTF-16.
std::u16string Utf16(const std::string& utf8)
{
  std::u16string text;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 0;
    char32_t c = TCodePage::DecodeUtf8(utf8, i, n);
    i += n;
    if (c >= 0x10000) {
      c -= 0x10000;
      text += static_cast<char16_t>(0xD800 + (c >> 10));
      c = 0xDC00 + (c & 0x3FF);
    }
    text += static_cast<char16_t>(c);
  }
  return text;
}

// What spreadsheets write: each variant carries one changed value (taxi's MaxPower) and must apply it.
struct TVariant {
  const char* Name;
  std::function<std::string(const TTable&)> Make;
};

// The data saved in the game's 8-bit code page instead of UTF-8, as some programs do.
std::string EightBit(const std::string& utf8)
{
  std::string out;
  EXPECT_TRUE(Utf8ToGame(utf8, out));
  return out;
}

// The table as a spreadsheet in German saves it with semicolons from columns formatted "#.##0":
// whole numbers from 1000 up with "." between groups of thousands (1.800, 12.345.678).
std::string GroupedThousands(const TTable& t)
{
  TTable grouped = t;
  for (size_t r = 1; r < grouped.size(); ++r)
    for (size_t c = 2; c < grouped[r].size(); ++c) {
      std::string& value = grouped[r][c];
      if (value.size() < 4 || value.find_first_not_of("0123456789") != std::string::npos)
        continue;
      for (size_t at = value.size() - 3; at > 0; at -= std::min<size_t>(at, 3))
        value.insert(at, ".");
    }
  return Quoted(grouped, ';');
}

const TVariant Variants[] = {
    {"ByteOrderMarkAndCrLf", [](const TTable& t) { return "\xEF\xBB\xBF" + CsvText(t); }},
    {"LfLineEnds", [](const TTable& t) { return CsvText(t, "\n"); }},
    {"LoneCrLineEnds", [](const TTable& t) { return CsvText(t, "\r"); }},
    {"NoLineEndAtTheEnd",
     [](const TTable& t) {
       const std::string text = CsvText(t);
       return text.substr(0, text.size() - 2);
     }},
    {"ColumnsInAnotherOrder",
     [](const TTable& t) {
       TTable reversed = t;
       for (auto& row : reversed)
         std::reverse(row.begin(), row.end());
       return CsvText(reversed);
     }},
    {"EveryFieldQuoted", [](const TTable& t) { return Quoted(t, ','); }},
    {"SemicolonsAndAQuotedHeader", [](const TTable& t) { return Quoted(t, ';'); }},
    {"Utf16WithItsMark",  // as Windows PowerShell 5.1 writes it with ">"
     [](const TTable& t) {
       std::string wide = "\xFF\xFE";
       for (const char16_t c : Utf16(CsvText(t)))
         wide += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
       return wide;
     }},
    {"Utf16BigEndianJson",
     [](const TTable& t) {
       std::string wide = "\xFE\xFF";
       for (const char16_t c : Utf16(Json(t).substr(3)))  // without its UTF-8 mark
         wide += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
       return wide;
     }},
    {"EightBitText", [](const TTable& t) { return EightBit(CsvText(t)); }},
    {"ThousandsGroupedWithSemicolons", [](const TTable& t) { return GroupedThousands(t); }},
    {"Utf16TabSeparated",  // a spreadsheet's "Unicode Text"
     [](const TTable& t) {
       std::string text;
       for (const auto& row : t) {
         for (size_t i = 0; i < row.size(); ++i)
           text += (i ? "\t" : "") + CsvField(row[i]);
         text += "\r\n";
       }
       std::string wide = "\xFF\xFE";
       for (const char16_t c : Utf16(text))
         wide += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
       return wide;
     }},
    {"OnlySomeColumns",
     [](const TTable& t) {
       TTable some;
       for (const auto& row : t)
         some.push_back({row[0], row[1], row[Column(t, "MaxPower")]});
       return CsvText(some);
     }},
    {"OnlySomeRows",
     [](const TTable& t) {
       return CsvText({t[0], t[1 + Fixtures::vTaxi], t[1 + Fixtures::vComma]});
     }},
    {"BlankLinesAndEmptyRows", [](const TTable& t) { return "\r\n" + CsvText(t) + "\r\n,,,\r\n\r\n"; }},
    {"BlanksAroundValues",
     [](const TTable& t) {
       TTable padded = t;
       for (size_t r = 1; r < padded.size(); ++r)
         for (size_t c = 2; c < padded[r].size(); ++c)
           padded[r][c] = " " + padded[r][c] + " ";
       return CsvText(padded);
     }},
    {"JsonWithNumbersAndKeysInAnotherOrder", [](const TTable& t) { return Json(t); }},
};

class SpreadsheetTest : public ::testing::TestWithParam<TVariant> {
protected:
  TScratchDir dir;
};

TEST_P(SpreadsheetTest, VariantIsAcceptedAndAppliesItsOneChange)
{
  auto file = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  TTable table = CsvTable(ExportRecords(file->Records(), TFormat::Csv));
  table[1 + Fixtures::vComma][Column(table, "MaxPower")] = "77.25";
  const std::string data = GetParam().Make(table);

  const TApplyReport report = ImportRecords(file->Records(), data, true, Kinds::All());
  ASSERT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
  EXPECT_EQ(file->Records().Value(Fixtures::vComma, file->Records().FieldIndex("MaxPower")), "77.25");
}

INSTANTIATE_TEST_SUITE_P(Variants, SpreadsheetTest, ::testing::ValuesIn(Variants),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The grid's rules on the way in

TEST_F(ImportTest, PreviewCountsTheChangesAndLeavesTheRecordsAsTheyWere)
{
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  std::string csv = WithCell(before, Fixtures::vPlain, "Weight", "1300");
  csv = WithCell(csv, Fixtures::vPlain, "MaxRPM", "4500.5");
  csv = WithCell(csv, Fixtures::vComma, "Gears", "5");

  const TApplyReport preview = ImportRecords(file->Records(), csv, false, Kinds::All());
  EXPECT_FALSE(preview.Refused());
  EXPECT_EQ(preview.Changes, 3);
  EXPECT_EQ(ExportRecords(file->Records(), TFormat::Csv), before);

  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  EXPECT_EQ(report.Changes, 3);
  EXPECT_EQ(CsvTable(ExportRecords(file->Records(), TFormat::Csv)), CsvTable(csv));
}

TEST_F(ImportTest, TextsThatStoreTheValueHeldChangeNothing)
{
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  // The grid's own texts (G15 and G7 forms) and other spellings of the same float32.
  std::string csv = WithCell(before, Fixtures::vTaxi, "MaxPower", "0.349999994039536");
  csv = WithCell(csv, Fixtures::vTaxi2, "MaxPower", "0.3500000");
  csv = WithCell(csv, Fixtures::vTaxi, "FirstGearLength", "1.234568");
  csv = WithCell(csv, Fixtures::vTaxi2, "FirstGearLength", "1.234568");
  csv = WithCell(csv, Fixtures::vPlain, "Weight", "1200");
  csv = WithCell(csv, Fixtures::vPlain, "MaxSpeedKMH", "110.000");
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);
  EXPECT_EQ(ExportRecords(file->Records(), TFormat::Csv), before);
}

// A game file loaded anew keeps its records' adapter: an import then changes every record of a
// name as the file now holds them, also when the file before held as many records.
TEST_F(ImportTest, RecordsOfANameAfterTheFileIsLoadedAnew)
{
  auto file = Vehicles();
  TRecordsAdapter& records = file->Records();
  const int weight = records.FieldIndex("Weight");
  const auto changeWeight = [&](int index, const std::string& value) {
    const std::string csv = WithCell(ExportRecords(records, TFormat::Csv), index, "Weight", value);
    const TApplyReport report = ImportRecords(records, csv, true, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    return report.Changes;
  };
  EXPECT_EQ(changeWeight(Fixtures::vPlain, "901"), 1);
  // Now the record after it bears its name too.
  std::vector<Samples::TVehicleValues> renamed = Fixtures::VehicleRecords();
  renamed[Fixtures::vTaxi].Name = renamed[Fixtures::vPlain].Name;
  TReason why;
  ASSERT_TRUE(file->Load(dir.Write("renamed.bin", Samples::VehiclesFileBytes(renamed)), &why)) << why.English();
  EXPECT_EQ(changeWeight(Fixtures::vPlain, "902"), 2);
  EXPECT_EQ(records.Value(Fixtures::vTaxi, weight), "902");
}

// The grid's texts of a value may stand for other bits: its G7 text reads back to near the value,
// and a value that is no number has texts of its own. Each is "unchanged"; a number just beyond
// the G7 text's reach changes the value.
TEST_F(ImportTest, GridTextsOfOtherBitsChangeNothing)
{
  const struct {
    const char* Label;
    const char* Held;
    const char* Text;
    bool Changes;
  } cases[] = {
      {"FirstGearLength", "1.0000005", "1", false},  // rounded down by half a seventh digit
      {"FirstGearLength", "1.0000005", "1.000001", true},
      {"SecondGearLength", "1.2345675", "1.234568", false},  // rounded up
      {"ThirdGearLength", "123456792", "1.234568E+0008", false},
      {"ThirdGearLength", "123456792", "123456800", true},  // the same number, not the G7 text
      {"MaxSpeedKMH", "0.0000015", "1.5E-0006", false},
      {"MaxSpeedKMH", "110", "110.0001", true},
      {"RearWheelSlip", "nan", "nan", false},
      {"RearWheelSlip", "nan", "NAN", false},
      {"RearWheelSlip", "nan", "5", true},
      {"Weight", "nan", "NAN", false},
      {"Weight", "nan", "nan", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Label) + " " + c.Held + ": " + c.Text);
    auto file = Vehicles();
    TRecordsAdapter& records = file->Records();
    const int field = records.FieldIndex(c.Label);
    ASSERT_TRUE(records.SetValue(Fixtures::vPlain, field, c.Held, nullptr));
    const TCellCheck check = records.Check(Fixtures::vPlain, field, c.Text);
    EXPECT_FALSE(check.Refused) << check.Reason.English();
    EXPECT_EQ(check.Changes, c.Changes);
  }
}

// Spreadsheets, pandas and JSON writers spell numbers their own way: any spelling of the bits a
// field holds changes nothing, and a change may be spelt in any decimal or E form.
TEST_F(ImportTest, NumbersAreJudgedByTheValueTheyStandFor)
{
  using namespace Fixtures;
  struct TSpelling {
    int Index;
    const char* Label;
    const char* Text;
  };
  const TSpelling same[] = {
      {vPlain, "Weight", "1200.0"},  // pandas
      {vPlain, "MaxRPM", "4.2e3"},
      {vPlain, "IdleRPM", "7.0E+002"},
      {vPlain, "RedLineRPM", "+3800"},
      {vTaxi, "Weight", "1.5005E3"},
      {vTaxi2, "Weight", "1500.50"},
      {vCafe, "DownForceFront", "1E-040"},  // LibreOffice, below 1e-14
      {vCafe, "GearFactor", "1E+30"},       // LibreOffice, from 1e16 up
      {vCafe, "RearWheelSlip", "-0.0"},     // pandas' negative zero
      {vComma, "CenterOfGravity", "-0.20"},
      {vPlain, "RWD", "1.0"},
      {vPlain, "FourWheelTurning", "2.56e2"},
  };
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  std::string csv = before;
  for (const TSpelling& s : same)
    csv = WithCell(csv, s.Index, s.Label, s.Text);
  TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);

  auto weapons = Weapons();
  std::string w = ExportRecords(weapons->Records(), TFormat::Csv);
  w = WithCell(w, 0, "RoundsPerClip", "6.0");
  w = WithCell(w, wCafe, "Range", "2.1250");
  w = WithCell(w, wCafe, "Damage", "1E-1");
  w = WithCell(w, wSignal, "SoundType", "64.0");
  report = ImportRecords(weapons->Records(), w, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);

  // Changes spelt with exponents, each read as the value it stands for.
  const struct {
    int Index;
    const char* Label;
    const char* Text;
    const char* Shown;
  } changed[] = {
      {vPlain, "Weight", "1.7e3", "1700"},   {vPlain, "MaxRPM", "4.5E+03", "4500"},
      {vPlain, "GearFactor", "2.50", "2.5"}, {vPlain, "MaxPower", "1.1754944E-038", "1.1754944e-38"},
      {vPlain, "Roof", "0.0", "0"},
  };
  csv = before;
  for (const auto& c : changed)
    csv = WithCell(csv, c.Index, c.Label, c.Text);
  report = ImportRecords(file->Records(), csv, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 5);
  for (const auto& c : changed)
    EXPECT_EQ(Value(*file, c.Index, c.Label), c.Shown) << c.Text;
  // The same spellings again: the values are held now.
  EXPECT_EQ(ImportRecords(file->Records(), csv, true, Kinds::All()).Changes, 0);

  // JSON numbers in any form, in data and in patches.
  auto fresh = Fixtures::Load(dir, "fresh.bin", Fixtures::VehiclesBytes());
  const std::string json = R"([{"Index": 0, "Name": "fordtco", "Weight": 1200.0, "MaxRPM": 4.2e3, "Gears": 3},
                               {"Index": 5, "Name": ")" +
                           GameToUtf8("Caf\xE9") + R"(", "RearWheelSlip": -0, "GearFactor": 1.0E30}])";
  report = ImportRecords(fresh->Records(), json, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);
  report = ApplyPatch(fresh->Records(), R"({"changes": {"fordtco": {"Weight": 1.7e3, "MaxPower": 45.0}}})", true,
                      Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
  EXPECT_EQ(Value(*fresh, vPlain, "Weight"), "1700");
}

// A spreadsheet in a language with a decimal comma separates values by semicolons and writes the
// numbers it took for numbers with that comma: such a spelling of the value held changes nothing,
// and a change must be spelt with a point (where no thousands separator can be mistaken for it).
// In data with decimal commas a "." that can only group thousands is read so; one that may also
// be a decimal point is taken where one of its readings is the value held.
TEST_F(ImportTest, ThousandsGroupsAreReadWhereTheyCanBeNothingElse)
{
  auto file = Vehicles();
  ASSERT_FALSE(ImportRecords(file->Records(),
                             WithCell(ExportRecords(file->Records(), TFormat::Csv), 0, "MaxPower", "1.1250"), true,
                             Kinds::All())
                   .Refused());
  const std::string csv = ExportRecords(file->Records(), TFormat::Csv);
  const struct {
    const char* Label;
    const char* Text;
    int Changes;
    const char* Held;
  } cases[] = {
      {"MaxRPM", "1.234.567", 1, "1234567"},
      {"MaxPower", "1.125", 0, "1.125"},  // the value held, as export writes it
      {"MaxRPM", "-1.234", 0, nullptr},   // refused: negative either way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    auto copy = Fixtures::Load(dir, "copy.bin", TScratchDir::Read(dir.Path("vehicles.bin")));
    ASSERT_TRUE(
        ImportRecords(copy->Records(), R"([{"Index": 0, "Name": "fordtco", "MaxPower": "1.125"}])", true, Kinds::All())
            .Changes == 1);  // the 1.125 again
    const TApplyReport report =
        ImportRecords(copy->Records(), Quoted(CsvTable(WithCell(csv, 0, c.Label, c.Text)), ';'), true, Kinds::All());
    EXPECT_EQ(report.Refused(), c.Held == nullptr) << report.ProblemText();
    EXPECT_EQ(report.Changes, c.Changes);
    if (c.Held) {
      EXPECT_EQ(Value(*copy, 0, c.Label), c.Held);
    }
  }
}

// A spreadsheet in a language with a decimal comma may separate the values by ",", a tab or ";":
// the "." between groups of thousands ("1.800", a column formatted #.##0) is read by one rule in
// all of them. It is read as groups where it cannot be a decimal point, changes nothing where a
// reading is the value held, and is refused otherwise; grouped digits are never taken for the value
// held divided by 1000.
TEST_F(ImportTest, ThousandsGroupsAreReadAlikeWhateverSeparatesTheValues)
{
  const struct {
    const char* What;
    const char* Label;
    const char* Held;       // the value the file holds first
    const char* Text;       // the data's text
    const char* Comma;      // the value after the import, "," or tab between values; null: refused
    const char* Semicolon;  // the same, ";" between values
  } cases[] = {
      {"the groups of the value held", "RedLineRPM", "1800", "1.800", "1800", "1800"},
      {"a whole number's column", "Weight", "1200", "1.485", "1485", "1485"},
      {"two groups", "MaxRPM", "4200", "1.234.567", "1234567", "1234567"},
      {"a first group of two digits, the value held", "RedLineRPM", "12345", "12.345", "12345", "12345"},
      {"a first group of two digits, a whole number's column", "Weight", "1200", "12.345", "12345", "12345"},
      {"a first group of two digits, either reading a change", "RedLineRPM", "3800", "12.345", nullptr, nullptr},
      {"a first group of three digits", "RedLineRPM", "3800", "123.456", nullptr, nullptr},
      {"either reading a change", "RedLineRPM", "3800", "2.500", nullptr, nullptr},
      {"the decimal reading held, as an export spells it", "MaxPower", "2.125", "2.125", "2.125", "2.125"},
      // Where the values are separated by ";", the spreadsheet writes decimals with a comma: 1.500
      // is 1500 typed into a #.##0 column, not the 1.5 held.
      {"the decimal reading held, spelt otherwise", "MaxPower", "1.5", "1.500", "1.5", nullptr},
      {"a first group of four digits is no group", "Weight", "1200", "1234.567", nullptr, nullptr},
      {"a first group beginning with 0 is no group", "MaxPower", "45", "0.125", "0.125", "0.125"},
  };
  const std::pair<const char*, char> separators[] = {{"comma", ','}, {"tab", '\t'}, {"semicolon", ';'}};
  for (const auto& c : cases)
    for (const auto& [name, separator] : separators) {
      SCOPED_TRACE(std::string(c.What) + ", " + name);
      auto file = Vehicles();
      TImportOptions take;
      take.TakeMisreadText = true;
      const std::string held =
          std::string(R"([{"Index": 0, "Name": "fordtco", ")") + c.Label + "\": \"" + c.Held + "\"}]";
      const TApplyReport set = ImportRecords(file->Records(), held, true, Kinds::All(), take);
      ASSERT_FALSE(set.Refused()) << set.ProblemText();
      ASSERT_EQ(Value(*file, 0, c.Label), c.Held);
      const std::string csv = WithCell(ExportRecords(file->Records(), TFormat::Csv), 0, c.Label, c.Text);
      const TApplyReport report = ImportRecords(file->Records(), Quoted(CsvTable(csv), separator), true, Kinds::All());
      const char* expected = separator == ';' ? c.Semicolon : c.Comma;
      EXPECT_EQ(report.Refused(), expected == nullptr) << report.ProblemText();
      EXPECT_EQ(Value(*file, 0, c.Label), expected ? expected : c.Held);
      if (!expected && !report.Problems.empty() && std::string(c.Label) != "Weight") {
        EXPECT_NE(report.Problems[0].Reason.English().find(std::string("\"") + c.Text + "\" may be "),
                  std::string::npos)
            << report.Problems[0].Reason.English();
      }
    }
}

// A number that differs from the value held as a spreadsheet's misreading makes it (1000 times as
// large or small, rounded by a number format) is refused, naming both and why; asked to take such
// changes, an import takes them and lists them with their notes, as the window's preview marks them.
TEST_F(ImportTest, NumbersThatLookMisreadAreRefusedUnlessTaken)
{
  const struct {
    const char* Label;
    const char* Held;
    const char* Text;
    const char* Note;  // empty: an edit, taken
  } cases[] = {
      {"RedLineRPM", "1800", "1.8", "the old value divided by 1000"},
      {"MaxPower", "0.125", "125", "1000 times the old value"},
      {"GearFactor", "3.4028235e+38", "3.4E+38", "the old value rounded to 2 significant digits"},
      {"DownForceFront", "1.1754944e-38", "1.18E-038", "the old value rounded to 3 significant digits"},
      {"MaxSpeedKMH", "67.25", "67.3", "the old value rounded to 1 decimal"},
      {"MaxSpeedKMH", "3.27", "3.3", "the old value rounded to 1 decimal"},
      {"MaxSpeedKMH", "67.25", "67.5", ""},
      {"Weight", "1650", "1700", ""},
      {"Weight", "1650", "1.7E+03", "the old value rounded to 2 significant digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Label) + " " + c.Held + " -> " + c.Text);
    auto file = Vehicles();
    TImportOptions take;
    take.TakeMisreadText = true;
    const std::string held =
        std::string(R"([{"Index": 0, "Name": "fordtco", ")") + c.Label + "\": \"" + c.Held + "\"}]";
    ASSERT_FALSE(ImportRecords(file->Records(), held, true, Kinds::All(), take).Refused());
    const std::string csv = WithCell(ExportRecords(file->Records(), TFormat::Csv), 0, c.Label, c.Text);
    TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
    if (*c.Note == '\0') {
      EXPECT_FALSE(report.Refused()) << report.ProblemText();
      EXPECT_EQ(report.Changes, 1);
      continue;
    }
    ASSERT_TRUE(report.Refused());
    EXPECT_EQ(report.Misread, 1);
    EXPECT_EQ(report.Problems[0].Reason.English(),
              std::string(c.Label) + " of record 0 \"fordtco\": \"" + c.Text + "\" where the file holds \"" + c.Held +
                  "\" looks like a spreadsheet's misreading (" +
                  MisreadingNote({"fordtco", 0, 0, c.Label, c.Text, c.Held}, false).English() + ")");
    EXPECT_NE(report.Problems[0].Reason.English().find(c.Note), std::string::npos)
        << report.Problems[0].Reason.English();
    EXPECT_EQ(Value(*file, 0, c.Label), c.Held);
    report = ImportRecords(file->Records(), csv, true, Kinds::All(), take);
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(report.Changes, 1);
    ASSERT_EQ(report.Misreadings.size(), 1u);
    EXPECT_EQ(report.Misreadings[0].Index, 0);
    EXPECT_EQ(report.Misreadings[0].Field, c.Label);
    EXPECT_NE(report.Misreadings[0].Note.English().find(c.Note), std::string::npos)
        << report.Misreadings[0].Note.English();
  }
}

// A text that looks like UTF-8 read in the code page is taken as it is when asked.
TEST_F(ImportTest, TextsThatLookMisreadAreTakenWhenAsked)
{
  auto file = Weapons();
  // The UTF-8 of "€" read in the game's code page ("â‚¬" in Windows-1252).
  const std::string misread = "wpn_" + GameToUtf8("\xE2\x82\xAC");
  const std::string csv = WithCell(ExportRecords(file->Records(), TFormat::Csv), 1, "Object", misread);
  EXPECT_TRUE(ImportRecords(file->Records(), csv, true, Kinds::All()).Refused());
  TImportOptions options;
  options.TakeMisreadText = true;
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All(), options);
  ASSERT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(Value(*file, 1, "Object"), "wpn_\xE2\x82\xAC");  // the bytes of the text as it was read
}

// Polish text in Windows-1250 whose bytes happen to be UTF-8 ("STÓŁ" is 53 54 D3 A3, the UTF-8 of
// a Cyrillic letter that no export of Windows-1250 text can hold) is taken as the text it is.
TEST_F(ImportTest, TextWhoseBytesAreUtf8OfAnotherScriptIsNoMisreading)
{
  const TGameCodePageScope polish(1250);
  auto file = Weapons();
  const std::string csv = WithCell(ExportRecords(file->Records(), TFormat::Csv), 1, "Object", "ST\xC3\x93\xC5\x81");
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(Value(*file, 1, "Object"), "ST\xD3\xA3");
}

// The changes a preview lists, and those that look like a spreadsheet's misreading.
TEST_F(ImportTest, PreviewListsEachChangeAndLeavesTheRecordsAsTheyWere)
{
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  std::string csv = WithCell(before, 0, "MaxPower", "77.5");
  csv = WithCell(csv, Fixtures::vComma, "Gears", "6");
  TApplyReport report;
  const std::vector<TDifference> changes = PreviewChanges(
      file->Records(), [&](TRecordsAdapter& r) { return ImportRecords(r, csv, true, Kinds::All()); }, report);
  EXPECT_EQ(report.Changes, 2);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].Record, "fordtco");
  EXPECT_EQ(changes[0].Field, "MaxPower");
  EXPECT_EQ(changes[0].This, "77.5");
  EXPECT_EQ(changes[1].Index, Fixtures::vComma);
  EXPECT_EQ(changes[1].This, "6");
  EXPECT_EQ(changes[1].Other, Value(*file, Fixtures::vComma, "Gears"));
  EXPECT_EQ(ExportRecords(file->Records(), TFormat::Csv), before);

  const struct {
    const char* Old;
    const char* New;
    bool Text;
    const char* Note;  // empty: no note
  } notes[] = {
      {"1800", "1.8", false, "the old value divided by 1000"},
      {"0.125", "125", false, "1000 times the old value"},
      // Rounded to fewer decimals, whatever the float holds: 67.3 is no nearer 67.25 than 3.3 is 3.27.
      {"0.35", "0.4", false, "the old value rounded to 1 decimal:"},
      {"67.25", "67.3", false, "the old value rounded to 1 decimal:"},
      {"67.25", "67.2", false, "the old value rounded to 1 decimal:"},  // an exact half, to the even digit
      {"35.5", "35", false, ""},                                        // neither way: cut, as the grid shows it
      {"3.27", "3.3", false, "the old value rounded to 1 decimal:"},
      {"1180.5", "1181", false, "the old value rounded to a whole number:"},
      {"67.25", "67.4", false, ""},
      {"3.27", "3.2", false, ""},
      // Rounded at its whole digits: in E notation a number format's, written out an edit.
      {"1350", "1.4E+03", false, "the old value rounded to 2 significant digits"},
      {"3.4028235e+38", "3.4e+38", false, "the old value rounded to 2 significant digits"},
      {"1.1754944e-38", "1.18E-038", false, "the old value rounded to 3 significant digits"},
      {"1350", "1400", false, ""},
      {"1650", "1700", false, ""},
      {"1350", "1360", false, ""},
      {"1180", "1650", false, ""},
      {"0", "1000", false, ""},
      {"wpn_a", "wpn_\xE2\x82\xAC", true, "looks like the UTF-8 text \"wpn_€\" read in the wrong"},
      // The UTF-8 of a character no Windows code page holds ("STÓŁ" in Windows-1250): no export's text.
      {"STOL", "ST\xD3\xA3", true, ""},
      {"wpn_a", "wpn_\xE4", true, ""},
      {"1.8", "1800", true, ""},  // a text field's numbers are texts
  };
  for (const auto& n : notes) {
    SCOPED_TRACE(std::string(n.Old) + " -> " + n.New);
    const std::string note = MisreadingNote({"r", 0, 0, "F", n.New, n.Old}, n.Text).English();
    if (*n.Note == '\0')
      EXPECT_EQ(note, "");
    else
      EXPECT_NE(note.find(n.Note), std::string::npos) << note;
  }
}

TEST_F(ImportTest, ADecimalCommaSpellsTheValueHeldInSemicolonData)
{
  auto file = Vehicles();
  TTable table = CsvTable(ExportRecords(file->Records(), TFormat::Csv));
  table[1 + Fixtures::vCafe][Column(table, "GearFactor")] = "1,00000001504747E+030";  // LibreOffice in German
  table[1 + Fixtures::vTaxi][Column(table, "MaxPower")] = "0,35";
  const auto semicolons = [](const TTable& t) {
    std::string out;
    for (const auto& row : t) {
      for (size_t i = 0; i < row.size(); ++i)
        out += (i ? ";" : "") + CsvField(row[i], i == 1);
      out += "\r\n";
    }
    return out;
  };
  TApplyReport report = ImportRecords(file->Records(), semicolons(table), true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);

  table[1 + Fixtures::vPlain][Column(table, "MaxPower")] = "45,5";
  report = ImportRecords(file->Records(), semicolons(table), true, Kinds::All());
  ASSERT_TRUE(report.Refused());
  EXPECT_EQ(report.Problems[0].Reason.English(),
            "MaxPower of record 0 \"fordtco\": \"45,5\" is no number: the decimal point is \".\", not \",\"");
  // A spreadsheet may also separate the values by commas and quote the numbers with a decimal comma:
  // there too "0,35" spells the 0.35 held, and a change must be spelt with a point.
  report = ImportRecords(file->Records(),
                         WithCell(ExportRecords(file->Records(), TFormat::Csv), Fixtures::vTaxi, "MaxPower", "0,35"),
                         true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);
  report = ImportRecords(file->Records(),
                         WithCell(ExportRecords(file->Records(), TFormat::Csv), Fixtures::vTaxi, "MaxPower", "0,45"),
                         true, Kinds::All());
  EXPECT_TRUE(report.Refused());
}

// Text fields are quoted on export, so that a spreadsheet keeps them as text: a name or object
// like "00123" or "1E5" is not read as a number and written back as another text.
TEST_F(ImportTest, CsvExportQuotesEveryText)
{
  auto weapons = Weapons();
  const std::string csv = ExportRecords(weapons->Records(), TFormat::Csv);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2),
            "\"Index\",\"Name\",\"Object\",\"RoundsPerClip\",\"TotalRounds\",\"Range\",\"Damage\","
            "\"BurstRateMS\",\"ReloadRateMS\",\"RecoilStyle\",\"SoundType\",\"HoldingType\"\r\n");
  const size_t row = csv.find("\r\n") + 2;
  const std::string first = csv.substr(row, csv.find("\r\n", row) - row);
  EXPECT_EQ(first.rfind("0,\"Pocket Revolver\",\"wpn_pocketrev\",6,", 0), 0u) << first;
  EXPECT_NE(first.find(",\"Colt Detective\","), std::string::npos) << first;
  // A SoundType the table does not name is kept as its number, and is still a text of that column.
  EXPECT_NE(csv.find("\r\n" + std::to_string(Fixtures::wSignal) + ","), std::string::npos);
  const TTable table = CsvTable(csv);
  EXPECT_EQ(table[1 + Fixtures::wSignal][Column(table, "SoundType")], "64");
  EXPECT_NE(csv.find(",\"64\","), std::string::npos);

  auto vehicles = Vehicles();
  const std::string v = ExportRecords(vehicles->Records(), TFormat::Csv);
  EXPECT_NE(v.find("\r\n0,\"fordtco\",1200,100,"), std::string::npos) << v.substr(0, 400);
  EXPECT_NE(v.find("\r\n6,\"\",1200,"), std::string::npos);  // an empty name too
}

// Every byte value travels through CSV and JSON as the character the windows show for it, and
// comes back as the same byte.
TEST_F(ImportTest, EveryByteTravelsAsTheCharacterTheWindowsShow)
{
  std::string all;
  for (int b = 1; b < 256; ++b)
    all += static_cast<char>(b);
  std::vector<Samples::TWeaponFields> records = Fixtures::WeaponRecords();
  std::vector<std::string> chunks;
  for (size_t k = 0; k * 16 < all.size(); ++k) {
    chunks.push_back(all.substr(k * 16, 16));
    records[k].Object = chunks.back();
  }
  const std::string bytes = Samples::WeaponsFileBytes(records);
  auto file = Fixtures::Load(dir, "bytes.def", bytes);
  for (const TFormat format : {TFormat::Csv, TFormat::Json}) {
    const std::string data = ExportRecords(file->Records(), format);
    for (size_t k = 0; k < chunks.size(); ++k) {
      if (format == TFormat::Csv) {
        const TTable table = CsvTable(data);
        EXPECT_EQ(table[1 + k][Column(table, "Object")], GameToUtf8(chunks[k])) << k;
      } else {
        TJsonNode root;
        int line = 0;
        TReason error;
        ASSERT_TRUE(ParseJson(data, root, nullptr, &line, &error)) << error.English();
        EXPECT_EQ(root.Find("records")->Items[k].Find("Object")->Text, GameToUtf8(chunks[k])) << k;
      }
    }
    const TApplyReport report = ImportRecords(file->Records(), data, true, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(report.Changes, 0);
  }
  ASSERT_TRUE(file->Save());
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(dir.Path("bytes.def"))), "");

  // What the grid shows for 80 99 9C goes out as that text, and comes in as those bytes.
  const std::string shown = GameToUtf8("\x80\x99\x9C");
  {
    const TGameCodePageScope western(1252);
    EXPECT_EQ(GameToUtf8("\x80\x99\x9C"), "€™œ");
  }
  auto again = Fixtures::Load(dir, "again.def", Fixtures::WeaponsBytes());
  const std::string csv = ExportRecords(again->Records(), TFormat::Csv);
  const TApplyReport report = ImportRecords(again->Records(), WithCell(csv, 2, "Object", shown), true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
  EXPECT_EQ(Value(*again, 2, "Object"), "\x80\x99\x9C");
}

TEST_F(ImportTest, TheFormatOfAFileNameIgnoresLetterCase)
{
  EXPECT_EQ(FormatOfFileName("out.json"), TFormat::Json);
  EXPECT_EQ(FormatOfFileName("OUT.JSON"), TFormat::Json);
  EXPECT_EQ(FormatOfFileName("C:\\Mods\\Out.Json"), TFormat::Json);
  EXPECT_EQ(FormatOfFileName("a.b/out.CSV"), TFormat::Csv);
  EXPECT_EQ(FormatOfFileName("out.txt"), std::nullopt);
  EXPECT_EQ(FormatOfFileName("out"), std::nullopt);
  EXPECT_EQ(FormatOfFileName("data.json/out"), std::nullopt);
}

TEST_F(ImportTest, RecordsOfOneNameChangeTogether)
{
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  // Both "taxi" rows give the new value: both records change.
  std::string csv = WithCell(before, Fixtures::vTaxi, "Weight", "1600");
  csv = WithCell(csv, Fixtures::vTaxi2, "Weight", "1600");
  TApplyReport report = ImportRecords(file->Records(), csv, false, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 2);

  // A row for one of them alone changes the other too, as a grid edit does.
  TTable table = CsvTable(WithCell(before, Fixtures::vTaxi, "Weight", "1600"));
  report = ImportRecords(file->Records(), CsvText({table[0], table[1 + Fixtures::vTaxi]}), true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 2);
  EXPECT_EQ(Value(*file, Fixtures::vTaxi2, "Weight"), "1600");
}

// JSON rows name what they like: each row changes the values it names and nothing that the row
// before it named.
TEST_F(ImportTest, JsonRowsChangeOnlyTheValuesTheyName)
{
  auto file = Vehicles();
  const std::vector<std::string> labels = {"Weight", "MaxPower", "Gears"};
  const auto values = [&](int index) {
    std::vector<std::string> held;
    for (const std::string& label : labels)
      held.push_back(Value(*file, index, label));
    return held;
  };
  std::vector<std::string> plain = values(Fixtures::vPlain);
  std::vector<std::string> odd = values(Fixtures::vOddBoxes);
  const std::vector<std::string> cafe = values(Fixtures::vCafe);
  // The name Caf\xE9 with its last letter as a JSON escape of the character the game's code page
  // reads E9 as: "Caf\u00e9" in Windows-1252, "Caf\u0439" in Windows-1251.
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(TCodePage::Game().Character(0xE9)));
  const std::string json = "[{\"Index\": " + std::to_string(Fixtures::vPlain) +
                           ", \"Name\": \"fordtco\", \"Weight\": \"1601\", \"MaxPower\": \"77\"},\n"
                           " {\"Index\": " +
                           std::to_string(Fixtures::vOddBoxes) +
                           ", \"Name\": \"Odd\", \"Gears\": \"5\"},\n"
                           " {\"Index\": " +
                           std::to_string(Fixtures::vCafe) + ", \"Name\": \"Caf" + escape + "\"}]";
  const TApplyReport report = ImportRecords(file->Records(), json, true, Kinds::All());
  ASSERT_FALSE(report.Refused()) << report.ProblemText();
  plain[0] = "1601";
  plain[1] = "77";
  odd[2] = "5";
  EXPECT_EQ(values(Fixtures::vPlain), plain);
  EXPECT_EQ(values(Fixtures::vOddBoxes), odd);
  EXPECT_EQ(values(Fixtures::vCafe), cafe);
}

// A spreadsheet holds a row for each record of a name: changing one of them changes its twins
// too, and the twins' rows, which still hold the old value, ask for no change.
TEST_F(ImportTest, ChangingOneOfTwinRowsIsTaken)
{
  auto weapons = Weapons();
  const std::string w = ExportRecords(weapons->Records(), TFormat::Csv);
  const TApplyReport report =
      ImportRecords(weapons->Records(), WithCell(w, Fixtures::wBoltRifle, "TotalRounds", "50"), true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 2);
  EXPECT_EQ(Value(*weapons, Fixtures::wBoltRifle, "TotalRounds"), "50");
  EXPECT_EQ(Value(*weapons, Fixtures::wBoltRifle2, "TotalRounds"), "50");

  // The same with the later twin's row changed, and with a float of the vehicles' twins.
  auto again = Fixtures::Load(dir, "again.def", Fixtures::WeaponsBytes());
  EXPECT_EQ(
      ImportRecords(again->Records(), WithCell(w, Fixtures::wBoltRifle2, "Range", "99.5"), true, Kinds::All()).Changes,
      2);
  EXPECT_EQ(Value(*again, Fixtures::wBoltRifle, "Range"), "99.5");
  auto vehicles = Vehicles();
  const std::string v = ExportRecords(vehicles->Records(), TFormat::Csv);
  const TApplyReport taxi =
      ImportRecords(vehicles->Records(), WithCell(v, Fixtures::vTaxi, "Weight", "1600"), true, Kinds::All());
  EXPECT_FALSE(taxi.Refused()) << taxi.ProblemText();
  EXPECT_EQ(Value(*vehicles, Fixtures::vTaxi2, "Weight"), "1600");
}

// Two rows that set one value of twins differently cannot both be had: refused, naming the other line.
TEST_F(ImportTest, TwinRowsThatDisagreeAreRefusedNamingTheOtherLine)
{
  auto file = Weapons();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  const std::string csv =
      WithCell(WithCell(before, Fixtures::wBoltRifle, "TotalRounds", "50"), Fixtures::wBoltRifle2, "TotalRounds", "60");
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  ASSERT_TRUE(report.Refused());
  ASSERT_EQ(report.Problems.size(), 1u) << report.ProblemText();
  // Rows apply in order: the later one wins, and the earlier one's value is not held.
  EXPECT_EQ(report.Problems[0].Line, 2 + Fixtures::wBoltRifle);
  EXPECT_EQ(report.Problems[0].Reason.English(),
            "TotalRounds of record 7 \"Bolt Rifle\" would end as \"60\", not \"50\": records of one name change "
            "together, and line " +
                std::to_string(2 + Fixtures::wBoltRifle2) + " changes record 20 \"Bolt Rifle\" to \"60\"");
  EXPECT_EQ(ExportRecords(file->Records(), TFormat::Csv), before);

  // The same value given in both rows, however spelt, is no disagreement.
  const std::string same = WithCell(WithCell(before, Fixtures::wBoltRifle, "TotalRounds", "50"), Fixtures::wBoltRifle2,
                                    "TotalRounds", "50.0");
  const TApplyReport agreed = ImportRecords(file->Records(), same, true, Kinds::All());
  EXPECT_FALSE(agreed.Refused()) << agreed.ProblemText();
  EXPECT_EQ(agreed.Changes, 2);
}

TEST_F(ImportTest, AChangeSetsTheCheckBoxesAsTheGridShowsThem)
{
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  // "Odd" holds RWD 2 (unchecked) and FourWheelTurning 0 (checked): any change stores them as
  // the grid's boxes show them, 0 and 200.
  TApplyReport report =
      ImportRecords(file->Records(), WithCell(before, Fixtures::vOddBoxes, "Weight", "999"), true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 3);
  EXPECT_EQ(Value(*file, Fixtures::vOddBoxes, "RWD"), "0");
  EXPECT_EQ(Value(*file, Fixtures::vOddBoxes, "FourWheelTurning"), "200");
  EXPECT_EQ(Value(*file, Fixtures::vOddBoxes, "FWD"), "1");
}

TEST_F(ImportTest, CheckBoxValuesGoInAsAClickOnTheBox)
{
  auto file = Vehicles();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  const TApplyReport report =
      ImportRecords(file->Records(), WithCell(before, Fixtures::vOddBoxes, "RWD", "1"), true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 2);  // RWD, and FourWheelTurning stored as its box shows it
  EXPECT_EQ(Value(*file, Fixtures::vOddBoxes, "RWD"), "1");
  EXPECT_EQ(Value(*file, Fixtures::vOddBoxes, "FourWheelTurning"), "200");

  auto again = Fixtures::Load(dir, "v2.bin", Fixtures::VehiclesBytes());
  const TApplyReport off = ImportRecords(
      again->Records(), WithCell(before, Fixtures::vPlain, "FourWheelTurning", "200"), true, Kinds::All());
  EXPECT_EQ(off.Changes, 1);
  EXPECT_EQ(Value(*again, Fixtures::vPlain, "FourWheelTurning"), "200");
}

TEST_F(ImportTest, WeaponValuesFollowTheGridsRules)
{
  auto file = Weapons();
  const std::string before = ExportRecords(file->Records(), TFormat::Csv);
  std::string csv = WithCell(before, 2, "Range", "35");       // 35.5 shows 35, but 35 differs from 35.5
  csv = WithCell(csv, 3, "RoundsPerClip", "7.9");             // truncated: 7 is what it holds
  csv = WithCell(csv, Fixtures::wSignal, "SoundType", "64");  // an unnamed value kept as it is
  csv = WithCell(csv, 5, "HoldingType", "Sniper");
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 2);
  EXPECT_EQ(Value(*file, 2, "Range"), "35");
  EXPECT_EQ(Value(*file, 3, "RoundsPerClip"), "7");
  EXPECT_EQ(Value(*file, 5, "HoldingType"), "Sniper");
}

// ---- Refused inputs

struct TRefusal {
  const char* Name;
  bool Vehicles;
  // Makes the data from the file's exported CSV and JSON.
  std::function<std::string(const std::string& csv, const std::string& json)> Make;
  int Line;
  const char* Reason;  // part of the reason
};

std::string WeaponsCsv()
{
  TScratchDir dir;
  auto file = Fixtures::Load(dir, "predmety.def", Fixtures::WeaponsBytes());
  return ExportRecords(file->Records(), TFormat::Csv);
}

const TRefusal Refusals[] = {
    {"WrongKindCsv", true, [](const std::string&, const std::string&) { return WeaponsCsv(); }, 1,
     "the data is for a weapons file, not a vehicles file"},
    {"WrongKindJson", false,
     [](const std::string&, const std::string& json) {
       std::string other = json;
       other.replace(other.find("weapons"), 7, "vehicles");
       return other;
     },
     2, "the data is for a vehicles file, not a weapons file"},
    {"UnknownRecord", true, [](const std::string& csv, const std::string&) { return WithCell(csv, 3, "Index", "99"); },
     5, "there is no record 99 in this file (it holds records 0 to 6)"},
    {"IndexIsNoNumber", true, [](const std::string& csv, const std::string&) { return WithCell(csv, 3, "Index", "x"); },
     5, "the Index \"x\" is no record index"},
    {"NameMismatch", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 2, "Name", "Small Car"); }, 4,
     "record 2 is named \"Big, \"Bad\" Car\" in this file, not \"Small Car\""},
    {"CommaAsDecimalPoint", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "MaxPower", "1,5"); }, 2,
     "\"1,5\" is no number: the decimal point is \".\""},
    {"NegativeNumber", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "HitPoints", "-5"); }, 2,
     "\"-5\" is negative"},
    {"ExponentBeyondFloats", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "MaxRPM", "1e39"); }, 2,
     "\"1e39\" is beyond the range of the numbers this value holds"},
    {"InfinityIsNoNumber", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "MaxRPM", "inf"); }, 2,
     "\"inf\" is no number"},
    {"NegativeInAnotherSpelling", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "Gears", "-4.0e0"); }, 2,
     "\"-4.0e0\" is negative"},
    {"WeightNotWholeInAnExponent", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "Weight", "1.2505e3"); }, 2,
     "\"1.2505e3\" is no whole number"},
    {"TwoPoints", true, [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "MaxRPM", "1.2.3"); },
     2, "MaxRPM of record 0 \"fordtco\": \"1.2.3\" is no number"},
    {"EmptyNumber", true, [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "MaxRPM", ""); }, 2,
     "an empty value is not taken"},
    {"WeightNotWhole", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "Weight", "1250.5"); }, 2,
     "\"1250.5\" is no whole number, and Weight takes whole numbers only"},
    {"WeightBeyondWholeNumbers", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "Weight", "4294967296"); }, 2,
     "\"4294967296\" is out of range: Weight takes whole numbers from 0 to 2147483647"},
    {"WeightBeyondInAnExponent", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "Weight", "1e38"); }, 2,
     "\"1e38\" is out of range"},
    {"ThousandsOrDecimals", true,
     [](const std::string& csv, const std::string&) {
       return Quoted(CsvTable(WithCell(csv, 0, "MaxRPM", "2.500")), ';');
     },
     2,
     "MaxRPM of record 0 \"fordtco\": \"2.500\" may be 2500 (\".\" between thousands, as a file with decimal "
     "commas writes them) or 2.5 (\".\" as the decimal point): write 2500 or 2.5 instead"},
    {"RecordsGivenTwiceInJson", true,
     [](const std::string&, const std::string& json) {
       std::string twice = json;
       return twice.insert(twice.rfind('}'), ",\n  \"records\": []\n");
     },
     0, "\"records\" is given twice (also on line 4): other programs would read only one of them"},
    {"LinesOfTwoEncodings", false,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 1, "Object", "wpn_\x80"); }, 0,
     "line 3 is not UTF-8 (the byte \\x80) while other lines are: the file mixes two encodings"},
    {"Utf8ReadAsTheCodePage", false,
     [](const std::string& csv, const std::string&) {
       return WithCell(csv, 1, "Object", "wpn_" + GameToUtf8("\xE2\x82\xAC"));  // "â‚¬" in 1252
     },
     3, "looks like the UTF-8 text \"wpn_€\" read in the wrong character set"},
    {"CheckBoxValue", true, [](const std::string& csv, const std::string&) { return WithCell(csv, 0, "RWD", "3"); }, 2,
     "\"3\" is no value of this check box: 1 (checked) or 0 (not checked)"},
    {"UnknownSoundType", false,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 1, "SoundType", "Bazooka"); }, 3,
     "\"Bazooka\" is no SoundType name; the names are None, Knuckleduster/Bottle"},
    {"SoundTypeLetterCase", false,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 1, "SoundType", "bat"); }, 3,
     "\"bat\" is no SoundType name"},
    {"ObjectTooLong", false,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 1, "Object", "ABCDEFGHIJKLMNOPQ"); }, 3,
     "is longer than the 16 characters an Object holds"},
    {"CharacterBeyondEightBits", false,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 1, "Object", "wpn_中"); }, 3,
     "the Object value holds the character U+4E2D \"中\", which the game's 8-bit text cannot hold"},
    {"NulInAText", false,
     [](const std::string& csv, const std::string&) { return WithCell(csv, 1, "Object", std::string("wpn\0x", 5)); }, 3,
     "the Object value \"wpn\\0x\" holds a NUL character (U+0000), which would end the text"},
    {"NulInJson", false,
     [](const std::string&, const std::string& json) {
       std::string nul = json;
       return nul.replace(nul.find("wpn_pocketrev"), 13, "wpn\\u0000rev");
     },
     0, "the Object value \"wpn\\0rev\" holds a NUL character (U+0000)"},
    {"Utf16WithoutItsMark", true,
     [](const std::string& csv, const std::string&) {
       std::string wide;
       for (const char c : csv)
         wide += std::string{c, '\0'};
       return wide;
     },
     0, "the file looks like UTF-16 text without a byte-order mark: save it as UTF-8"},
    {"TruncatedCsv", true, [](const std::string& csv, const std::string&) { return csv.substr(0, csv.size() - 40); }, 8,
     "values where the header names 33: the data ends early (the file may be cut short)"},
    {"TruncatedJson", false,
     [](const std::string&, const std::string& json) { return json.substr(0, json.size() / 2); }, 0,
     "the JSON text ends before it is complete"},
    {"DamagedJson", false,
     [](const std::string&, const std::string& json) {
       std::string damaged = json;
       damaged.replace(damaged.find("\"Index\": 2"), 10, "\"Index\" 2");
       return damaged;
     },
     0, "the JSON text is damaged here"},
    {"UnterminatedQuote", true,
     [](const std::string& csv, const std::string&) {
       std::string damaged = csv;
       damaged.insert(damaged.find("\r\n3,") + 2, "\"");
       return damaged;
     },
     5, "a quoted value that begins on this line is never closed"},
    {"TextAfterClosingQuote", true,
     [](const std::string& csv, const std::string&) {
       std::string damaged = csv;
       damaged.replace(damaged.find("\"Big, \"\"Bad\"\" Car\""), 18, "\"Big, \"\"Bad\"\" Car\"x");
       return damaged;
     },
     4, "a quoted value is followed by other text"},
    {"RecordGivenTwice", true,
     [](const std::string& csv, const std::string&) {
       const TTable t = CsvTable(csv);
       return CsvText({t[0], t[1], t[2], t[1]});
     },
     4, "record 0 is given twice (also on line 2)"},
    {"UnknownColumn", true,
     [](const std::string& csv, const std::string&) {
       std::string renamed = csv;
       renamed.replace(renamed.find("HitPoints"), 9, "HitPointz");
       return renamed;
     },
     1, "the column \"HitPointz\" is no value of a vehicles file"},
    {"NoIndexColumn", true,
     [](const std::string& csv, const std::string&) {
       TTable t = CsvTable(csv);
       for (auto& row : t)
         row.erase(row.begin());
       return CsvText(t);
     },
     1, "the header has no Index column"},
    {"ChangeOfAnUnnamedRecord", true,
     [](const std::string& csv, const std::string&) { return WithCell(csv, Fixtures::vUnnamed, "Gears", "6"); }, 8,
     "record 6 has no name, so the editor cannot change it"},
    {"JsonNestedTooDeep", true,
     [](const std::string&, const std::string&) {
       return "{\"kind\": \"vehicles\",\n\"records\": " + std::string(175000, '[') + std::string(175000, ']') + "}";
     },
     2, "the JSON text nests lists and objects deeper than 64 levels"},
    {"PatchGivenAsData", true,
     [](const std::string&, const std::string&) {
       return std::string("{\"kind\": \"vehicles\", \"changes\": {\"taxi\": {\"Weight\": \"1\"}}}");
     },
     1, "this is a change patch, not exported records"},
    {"EmptyData", true, [](const std::string&, const std::string&) { return std::string("\xEF\xBB\xBF \r\n"); }, 0,
     "the data is empty"},
};

class RefusedImportTest : public ::testing::TestWithParam<TRefusal> {
protected:
  TScratchDir dir;
};

TEST_P(RefusedImportTest, IsRefusedWithItsReasonAndChangesNothing)
{
  const TRefusal& c = GetParam();
  const std::string bytes = c.Vehicles ? Fixtures::VehiclesBytes() : Fixtures::WeaponsBytes();
  const std::string name = c.Vehicles ? "vehicles.bin" : "predmety.def";
  auto file = Fixtures::Load(dir, name, bytes);
  const std::string csv = ExportRecords(file->Records(), TFormat::Csv);
  const std::string json = ExportRecords(file->Records(), TFormat::Json);
  // Each bad input comes with a valid change elsewhere, which must not be applied either.
  const int changed = c.Vehicles ? Fixtures::vComma : 1;
  const std::string label = c.Vehicles ? "Gears" : "TotalRounds";
  std::string data = c.Make(WithCell(csv, changed, label, "9"), json);

  const TApplyReport report = ImportRecords(file->Records(), data, true, Kinds::All());
  ASSERT_TRUE(report.Refused());
  EXPECT_EQ(report.Changes, 0);
  const TProblem& problem = report.Problems.front();
  if (c.Line > 0) {
    EXPECT_EQ(problem.Line, c.Line) << problem.Reason.English();
  }
  EXPECT_NE(problem.Reason.English().find(c.Reason), std::string::npos) << problem.Reason.English();
  EXPECT_EQ(ExportRecords(file->Records(), TFormat::Csv), csv);
  ASSERT_TRUE(file->Save());
  file.reset();
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(dir.Path(name))), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedImportTest, ::testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.Name); });

// JSON records as export writes them are read straight into the rows; anything else in the text
// sends the reading back to its beginning, through the full reader. Either way the rows and the
// refusals are those the full reader gives.
TEST_F(ImportTest, JsonReadStraightGivesTheRowsAndRefusalsOfTheFullReader)
{
  auto file = Vehicles();
  // The export with plain names only: as export writes it, the whole text is read straight.
  std::string json = ExportRecords(file->Records(), TFormat::Json);
  const std::string bad = "Big, \\\"Bad\\\" Car";
  ASSERT_NE(json.find(bad), std::string::npos);
  json.replace(json.find(bad), bad.size(), "Big Car");
  // The name's last character reads as the game's code page has it: the whole name is replaced.
  const size_t cafe = json.find("\"Caf");
  ASSERT_NE(cafe, std::string::npos);
  json.replace(cafe + 1, json.find('"', cafe + 1) - cafe - 1, "Cafe");
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = json;
    const size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
  };
  const std::string head = "{\n  \"kind\": \"vehicles\",\n  \"codePage\": \"" + TCodePage::Game().Name() + "\",\n";
  struct TCase {
    const char* Name;
    std::string Data;
    bool Straight;  // read straight to its end
  };
  const TCase cases[] = {
      {"AsExported", json, true},
      {"LinesEndInCrLf", replaced("\n", "\r\n"), true},
      {"NoCodePage", replaced("  \"codePage\": \"" + TCodePage::Game().Name() + "\",\n", ""), true},
      {"NoRecords", head + "  \"records\": [ ]\n}\n", true},
      {"EmptyRecord", replaced("{\n      \"Index\": 1,", "{},{\"Index\": 1,"), true},
      {"IndexAsTextWithBlanks", replaced("\"Index\": 2", "\"Index\": \" 2 \""), true},
      {"IndexHuge", replaced("\"Index\": 2", "\"Index\": 123456789012345678901234567890"), true},
      {"IndexMissing", replaced("\"Index\": 2,", ""), true},
      {"MembersInOtherOrder",
       replaced("\"Index\": 2,\n      \"Name\": \"Big Car\"", "\"Name\": \"Big Car\", \"Index\": 2"), true},
      {"IndexNegative", replaced("\"Index\": 2", "\"Index\": -2"), false},
      {"IndexWithLeadingZero", replaced("\"Index\": 2", "\"Index\": 02"), false},
      {"IndexFraction", replaced("\"Index\": 2", "\"Index\": 2.0"), false},
      {"NumberForAValue", replaced("\"Gears\": \"3\"", "\"Gears\": 4"), false},
      {"LabelTwice", replaced("\"Gears\": \"3\"", "\"Gears\": \"3\", \"Gears\": \"5\""), false},
      {"IndexTwice", replaced("\"Index\": 2", "\"Index\": 2, \"Index\": 3"), false},
      {"KindTwice", replaced("\"kind\": \"vehicles\",", "\"kind\": \"vehicles\", \"kind\": \"vehicles\","), false},
      {"RecordsTwice", replaced("\n  ]\n}", "\n  ], \"records\": []\n}"), false},
      {"RecordsFirst", "{\"records\": [], \"kind\": \"vehicles\"}", false},
      {"OtherKind", replaced("\"kind\": \"vehicles\"", "\"kind\": \"weapons\""), false},
      {"NoKind", replaced("\"kind\": \"vehicles\"", "\"kind\": \"boats\""), false},
      {"OtherCodePage",
       replaced(TCodePage::Game().Name(), TCodePage::Game().Number() == 1250 ? "windows-1251" : "windows-1250"), false},
      {"UnknownLabel", replaced("\"Gears\"", "\"Gearz\""), false},
      {"Escape", replaced("\"Big Car\"", "\"Big\\u0020Car\""), false},
      {"EscapedNul", replaced("\"Big Car\"", "\"Big\\u0000Car\""), false},
      {"RawNul", replaced("\"Big Car\"", std::string("\"Big\0Car\"", 9)), false},
      {"NotUtf8",
       replaced("\"Big Car\"",
                "\"Big\xFF"
                "Car\""),
       false},
      {"Latin1Letter", replaced("\"Big Car\"", "\"Caf\xC3\xA9\""), false},
      {"ByteOrderMark", "\xEF\xBB\xBF" + json, true},
      {"NestedDeep", replaced("\"3\"", std::string(100, '[') + std::string(100, ']')), false},
      {"RecordNoObject", replaced("{\n      \"Index\": 1,", "7, {\"Index\": 1,"), false},
      {"TextAfterTheEnd", json + "x", false},
      {"CutShort", json.substr(0, json.size() / 2), false},
      {"RootIsList", "[{\"Index\": 0, \"Name\": \"fordtco\"}]", false},
  };
  // Each row as a line: where it begins, its index, name and values.
  const auto read = [&](const std::string& data, bool straight, bool& readAgain) {
    TApplyReport report;
    TProblems problems{report};
    std::string rows;
    readAgain = false;
    const bool whole = ReadTable(
        data, RecordsShape(file->Records(), Kinds::All()),
        [&](TDataRow& row) {
          rows += std::to_string(row.Line) + (row.HasIndex ? " [" + row.Index + "]" : " -") +
                  (row.HasName ? " [" + row.Name + "]" : " -");
          for (const auto& [column, value] : row.Values)
            rows += " " + std::to_string(column) + "=" + value;
          rows += "\n";
        },
        problems,
        straight ? std::function<void()>([&] {
          readAgain = true;
          rows.clear();
        })
                 : nullptr);
    return std::to_string(whole) + "\n" + rows + report.ProblemText("\n");
  };
  for (const TCase& c : cases) {
    bool readAgain = false;
    const std::string full = read(c.Data, false, readAgain);
    EXPECT_EQ(read(c.Data, true, readAgain), full) << c.Name;
    EXPECT_EQ(!readAgain, c.Straight) << c.Name;
  }
}

TEST_F(ImportTest, EveryRefusedRowIsListedByItsLine)
{
  auto file = Vehicles();
  std::string csv = ExportRecords(file->Records(), TFormat::Csv);
  csv = WithCell(csv, 0, "Gears", "-1");
  csv = WithCell(csv, 3, "Name", "cab");
  csv = WithCell(csv, 5, "MaxPower", "1,25");
  const TApplyReport report = ImportRecords(file->Records(), csv, true, Kinds::All());
  ASSERT_EQ(report.Problems.size(), 3u) << report.ProblemText();
  EXPECT_EQ(report.Problems[0].Line, 2);
  EXPECT_EQ(report.Problems[1].Line, 5);
  EXPECT_EQ(report.Problems[2].Line, 7);
  EXPECT_EQ(report.ProblemText("; ").rfind("line 2: Gears of record 0 \"fordtco\": \"-1\" is negative", 0), 0u)
      << report.ProblemText();
  EXPECT_NE(report.ProblemText().find("\"" + GameToUtf8("Caf\xE9") + "\""), std::string::npos);  // names in UTF-8
}

// Hostile input is refused plainly: a refusal names a value shortly, with control characters and
// bytes that are no text escaped, however long the value is.
TEST_F(ImportTest, RefusalsShowValuesShortAndPrintable)
{
  auto file = Weapons();
  const std::string csv = ExportRecords(file->Records(), TFormat::Csv);
  std::string noise;
  while (noise.size() < 10000000)
    noise += "\x01\x02 bin\x7F";
  std::string bad = WithCell(csv, 0, "SoundType", noise);
  bad = WithCell(bad, 1, "Name", "Service\r\nRevolver\x1B");
  const TApplyReport report = ImportRecords(file->Records(), bad, true, Kinds::All());
  ASSERT_EQ(report.Problems.size(), 2u) << report.ProblemText().substr(0, 500);
  for (const TProblem& problem : report.Problems) {
    const std::string reason = problem.Reason.English();
    EXPECT_LT(reason.size(), 500u) << reason.substr(0, 500);
    EXPECT_TRUE(std::none_of(reason.begin(), reason.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    })) << reason.substr(0, 500);
  }
  EXPECT_NE(report.Problems[0].Reason.English().find("\"\\x01\\x02 bin\\x7F\\x01"), std::string::npos)
      << report.Problems[0].Reason.English();
  EXPECT_NE(report.Problems[0].Reason.English().find("...\" (" + std::to_string(noise.size()) +
                                                     " characters in all) is no SoundType name"),
            std::string::npos)
      << report.Problems[0].Reason.English();
  EXPECT_NE(report.Problems[1].Reason.English().find("not \"Service\\r\\nRevolver\\x1B\""), std::string::npos)
      << report.Problems[1].Reason.English();
}

// A file of many bad rows, or of a header of a million columns, makes a short report, quickly.
TEST_F(ImportTest, ManyProblemsMakeAShortReport)
{
  auto file = Vehicles();
  const TTable table = CsvTable(ExportRecords(file->Records(), TFormat::Csv));
  const std::string header = CsvText({table[0]});
  const std::string row = CsvText({table[1]});
  std::string rows = header;
  rows.reserve(header.size() + row.size() * 300000);
  for (int i = 0; i < 300000; ++i)
    rows += row;
  TApplyReport report = ImportRecords(file->Records(), rows, true, Kinds::All());
  ASSERT_EQ(report.Problems.size(), size_t(ListedProblemsAtMost));
  EXPECT_EQ(report.ProblemCount(), 299999);
  EXPECT_EQ(report.Problems.back().Reason.English(), "record 0 is given twice (also on line 2)");
  const std::string text = report.ProblemText();
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "... and 299899 more problems");

  std::string wide = "Index,Name";
  for (int c = 0; c < 1000000; ++c)
    wide += ",c" + std::to_string(c);
  report = ImportRecords(file->Records(), wide + "\r\n", true, Kinds::All());
  ASSERT_EQ(report.Problems.size(), 1u);
  EXPECT_EQ(report.Problems[0].Reason.English(),
            "the columns \"c0\", \"c1\", \"c2\", \"c3\", \"c4\", \"c5\", \"c6\", \"c7\", \"c8\", \"c9\" and 999990 "
            "more are no values of a vehicles file");
}

}  // namespace

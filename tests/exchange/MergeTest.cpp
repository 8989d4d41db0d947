// Merging mods of one stock file: the cases of each kind, checked byte by byte against files
// built here, and the resolutions, the report and the refusals.
#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "exchange/Exchange.h"
#include "exchange/Merge.h"
#include "exchange/Text.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <filesystem>
#include <functional>
#include <map>

using namespace Exchange;
using namespace Fixtures;

namespace {

using TVehicles = std::vector<Samples::TVehicleValues>;
using TWeapons = std::vector<Samples::TWeaponFields>;

// Builds a vehicles file from a fresh copy of the fixture records with `change` applied, so calls
// never see each other's changes.
std::string Vehicles(const std::function<void(TVehicles&)>& change)
{
  TVehicles records = VehicleRecords();
  change(records);
  return Samples::VehiclesFileBytes(records);
}

// As Vehicles, for the weapons fixture records.
std::string Weapons(const std::function<void(TWeapons&)>& change)
{
  TWeapons records = WeaponRecords();
  change(records);
  return Samples::WeaponsFileBytes(records);
}

// The scene fixture with the scripts of some definitions replaced (by their place among the
// definitions, from 0) and, with `withoutRadio`, the definition "Radio" left out.
std::string Scene(const std::map<int, std::string>& scripts, bool withoutRadio = false)
{
  struct TDefinition {
    const char* Name;
    int32_t Type;
    std::string Script;
  };
  // The order here fixes the places that `scripts` and the sDoor, sGuard, sRadio and sGuard2
  // constants refer to; two definitions share the name "Guard", and "Short" holds a script of
  // three bytes.
  const std::vector<TDefinition> definitions = {
      {"Door_East", 5, DoorScript()}, {"Guard", 27, GuardScript()},  {"Lamp", 12, ""},
      {"Radio", 5, RadioScript()},    {"Guard", 5, "say hello\r\n"}, {"Short", 5, "abc"}};
  Samples::TSceneBuilder builder;
  // Three objects come ahead of the definitions in every scene built here.
  builder.Object(0x11, "Tram01").Object(0x10, "Kiosk").Object(0x45, "");
  for (size_t i = 0; i < definitions.size(); ++i) {
    // Leaving Radio out shifts the definitions after it in the file, but keys in `scripts` still
    // count places in the full list, since `i` indexes `definitions`.
    if (withoutRadio && definitions[i].Name == std::string("Radio"))
      continue;
    const auto replaced = scripts.find(static_cast<int>(i));
    builder.Definition(definitions[i].Name, definitions[i].Type,
                       replaced == scripts.end() ? definitions[i].Script : replaced->second);
  }
  // A "Padding" definition always comes last, after any replaced or left-out ones.
  builder.Definition("Padding", 12, std::string(), 160);
  // The bytes are built in memory; nothing is written to disk here.
  return builder.Build();
}

// Places of the scene fixture's definitions.
enum { sDoor = 0, sGuard = 1, sRadio = 3, sGuard2 = 4 };

// A script of the scene fixture by its record's name and its place among the records of that
// name (from 1), and its text.
struct TScript {
  const char* Name;
  // Counts from 1 among records of the same name, so {"Guard", 2} is the second Guard.
  int Occurrence;
  std::string Text;
};

// The scene fixture as the scene's own save leaves it with `scripts` written: a script that
// changes length is saved by rebuilding the file, whose other length fields the save keeps.
std::string SavedScene(const std::vector<TScript>& scripts)
{
  // Each call works in its own scratch folder, so the save cannot touch another test's files.
  TScratchDir dir;
  std::unique_ptr<TGameFile> file = Fixtures::Load(dir, "scene2.bin", SceneBytes());
  TRecordsAdapter& records = file->Records();
  for (const TScript& script : scripts) {
    int seen = 0;
    // Only listed records are counted, and `seen` goes up only on a name match, so the
    // Occurrence-th record of that name gets the script.
    for (int i = 0; i < records.Count(); ++i)
      if (records.Listed(i) && records.Name(i) == script.Name && ++seen == script.Occurrence) {
        // Field 0 is the script field here; a refused script fails the test and leaves the record
        // as it was.
        EXPECT_TRUE(records.SetValue(i, 0, script.Text, nullptr));
      }
  }
  EXPECT_TRUE(file->Save());
  // The file object is dropped before its saved bytes are read back.
  file.reset();
  return TScratchDir::Read(dir.Path("scene2.bin"));
}

// A mod of a case: its file name and its bytes (a game file, or a change patch's JSON).
struct TMod {
  std::string Name;
  std::string Bytes;
};

struct TMergeCase {
  const char* Name;
  std::vector<TMod> Mods;
  std::string Prefer;    // empty: none
  int Unresolved;        // conflicts left; nothing is written then
  std::string Expected;  // the merged file, when none is left
  // Notes of the merge must count exactly this many such records.
  size_t LeftOut = 0;    // records of the mods the stock file lacks
};

class MergeTest : public ::testing::Test {
protected:
  // Merges the case's mods into `stockBytes` and, when every conflict is resolved, writes the
  // result into a copy of the stock file as the command line does; checks it byte by byte.
  void Run(const std::string& stockBytes, const TMergeCase& c)
  {
    SCOPED_TRACE(c.Name);
    TScratchDir dir;
    // The stock bytes go to a file named "stock"; mods keep their case names, which Prefer and the
    // report use and whose ".json" ending marks a change patch in these cases.
    const std::string stock = dir.Write("stock", stockBytes);
    std::vector<std::string> mods;
    for (const TMod& mod : c.Mods)
      mods.push_back(dir.Write(mod.Name, mod.Bytes));
    TMergeFiles files;
    std::string error;
    TReason reason;
    ASSERT_TRUE(LoadMergeFiles(stock, mods, Kinds::Detect, Kinds::All(), files, &reason)) << reason.English();
    // The batch merge, made from every loaded mod at once.
    TMerge merge(files.Stock->Records(), files.MergeMods());
    // The mods handed on one at a time as they are read, none kept, make the same merge.
    TMergeFiles streamed;
    std::unique_ptr<TMerge> oneByOne;
    // A second load hands each mod to the callback as it is read; the stock file is loaded by the
    // first call, so the merge is made there, lazily, from streamed.Stock.
    ASSERT_TRUE(LoadMergeFiles(stock, mods, Kinds::Detect, Kinds::All(), streamed, &reason,
                               [&](const std::string& name, const TRecordsAdapter& records) {
                                 if (!oneByOne)
                                   oneByOne = std::make_unique<TMerge>(streamed.Stock->Records());
                                 oneByOne->AddMod(name, records);
                               }))
        << reason.English();
    ASSERT_TRUE(oneByOne);
    // Fed one mod at a time, the merge decides only when told, after the last mod; its report must
    // then equal the batch merge's.
    oneByOne->DecideAll();
    // The streamed load keeps no mod but still records each one read, as many as the batch load.
    EXPECT_TRUE(streamed.Mods.empty());
    EXPECT_EQ(streamed.ModsRead.size(), files.ModsRead.size());
    EXPECT_EQ(oneByOne->ReportJson(), merge.ReportJson());
    // A preference is applied to the batch merge only, after the reports were compared.
    if (!c.Prefer.empty()) {
      ASSERT_TRUE(merge.Prefer(c.Prefer, &reason)) << reason.English();
    }
    EXPECT_EQ(merge.Unresolved(), c.Unresolved) << merge.ReportText();
    EXPECT_EQ(merge.Notes().size(), c.LeftOut) << merge.ReportText();
    // With conflicts left there is nothing to write, and Expected stays empty.
    if (c.Unresolved > 0)
      return;
    // The result is written over a copy of the stock file, loaded and saved back as the command
    // line does, then read as bytes.
    const std::string out = dir.Write("out", stockBytes);
    std::unique_ptr<TGameFile> result = Fixtures::Load(dir, "out", stockBytes);
    ASSERT_TRUE(merge.ApplyTo(result->Records(), &reason)) << reason.English();
    ASSERT_TRUE(result->Save());
    result.reset();
    const std::string got = TScratchDir::Read(out);
    // `at` ends at the first differing byte, or at the shorter length, for the failure message.
    size_t at = 0;
    while (at < got.size() && at < c.Expected.size() && got[at] == c.Expected[at])
      ++at;
    EXPECT_TRUE(got == c.Expected) << "first difference at byte " << at << " of " << got.size() << " (expected "
                                   << c.Expected.size() << ")\n"
                                   << merge.ReportText();
  }
};

TEST_F(MergeTest, VehiclesCases)
{
  // Returns a change that sets only the plain record's Weight to `value`.
  const auto weight = [](float value) { return [value](TVehicles& r) { r[vPlain].Weight = value; }; };
  const std::string a1300 = Vehicles(weight(1300));
  // B changes Odd's MaxPower as well as Weight, so preferring A keeps B's unconflicted MaxPower.
  const std::string b1400 = Vehicles([](TVehicles& r) {
    r[vPlain].Weight = 1400;
    r[vOddBoxes].MaxPower = 50;
  });
  const TMergeCase cases[] = {
      {"one mod", {{"a.bin", a1300}}, "", 0, a1300},
      // The odd box keeps the number 2 of its twin box, which the editor's rules would not.
      {"two mods on different fields",
       {{"a.bin", a1300}, {"b.bin", Vehicles([](TVehicles& r) {
                             // B changes other fields than A's Weight, so the merge holds all
                             // three without conflict.
                             r[vPlain].MaxSpeedKMH = 120.5f;
                             r[vOddBoxes].FWD = 0;
                           })}},
       "",
       0,
       Vehicles([](TVehicles& r) {
         r[vPlain].Weight = 1300;
         r[vPlain].MaxSpeedKMH = 120.5f;
         r[vOddBoxes].FWD = 0;
       })},
      {"agreed",
       {{"a.bin", Vehicles([](TVehicles& r) {
           // Both mods set Gears to 5, which agrees; only A changes the cafe record's GearFactor.
           r[vPlain].Gears = 5;
           r[vCafe].GearFactor = 2;
         })},
        {"b.bin", Vehicles([](TVehicles& r) { r[vPlain].Gears = 5; })}},
       "",
       0,
       Vehicles([](TVehicles& r) {
         r[vPlain].Gears = 5;
         r[vCafe].GearFactor = 2;
       })},
      {"conflicting", {{"a.bin", a1300}, {"b.bin", b1400}}, "", 1, ""},
      {"conflicting, the last wins", {{"a.bin", a1300}, {"b.bin", b1400}}, "last", 0, b1400},
      {"conflicting, a mod by name wins", {{"a.bin", a1300}, {"b.bin", b1400}}, "a.bin", 0, Vehicles([](TVehicles& r) {
         // Preferring "a.bin" decides only the conflicting Weight; MaxPower, which only B changed,
         // stays B's.
         r[vPlain].Weight = 1300;
         r[vOddBoxes].MaxPower = 50;
       })},
      // A lacks the odd record and adds one of its own: B's change of it stays, A's record is left out.
      {"a record missing from a mod",
       {{"a.bin", Vehicles([](TVehicles& r) {
           r[vPlain].Weight = 1300;
           // Renamed, the record is missing from A under its stock name, and A's "Added" record
           // has no stock counterpart, so it is the one left out.
           r[vOddBoxes].Name = "Added";
         })},
        {"b.bin", Vehicles([](TVehicles& r) { r[vOddBoxes].MaxPower = 50; })}},
       "",
       0,
       Vehicles([](TVehicles& r) {
         r[vPlain].Weight = 1300;
         r[vOddBoxes].MaxPower = 50;
       }),
       1},
      {"records sharing a name",
       {{"a.bin", Vehicles([](TVehicles& r) { r[vTaxi2].Gears = 5; })},
        {"b.bin", Vehicles([](TVehicles& r) { r[vTaxi].MaxPower = 60; })}},
       "",
       0,
       Vehicles([](TVehicles& r) {
         // vTaxi and vTaxi2 share a name yet keep their own changes, so records of one name are
         // told apart.
         r[vTaxi2].Gears = 5;
         r[vTaxi].MaxPower = 60;
       })},
      {"a mod given as a patch",
       {{"a.json", R"({"kind": "vehicles", "changes": {"fordtco": {"Weight": "1300"}}})"},
        {"b.bin", Vehicles([](TVehicles& r) { r[vOddBoxes].MaxPower = 50; })}},
       "",
       0,
       Vehicles([](TVehicles& r) {
         // The patch names its record by name and gives Weight as the text "1300", and it ends up
         // as a binary mod's change would.
         r[vPlain].Weight = 1300;
         r[vOddBoxes].MaxPower = 50;
       })},
  };
  // Each case loads, merges and writes in its own scratch folder inside Run.
  for (const TMergeCase& c : cases)
    Run(VehiclesBytes(), c);
}

TEST_F(MergeTest, WeaponsCases)
{
  // Two mods that set the first record's ReloadRateMS to different values, a conflict unless a
  // preference decides it.
  const std::string a900 = Weapons([](TWeapons& r) { r[0].ReloadRateMS = 900; });
  const std::string b1000 = Weapons([](TWeapons& r) { r[0].ReloadRateMS = 1000; });
  const TMergeCase cases[] = {
      {"one mod", {{"a.def", a900}}, "", 0, a900},
      // The bytes after an Object's zero byte are the stock file's: the editor does not read them.
      {"two mods on different fields",
       {{"a.def", Weapons([](TWeapons& r) { r[0].Damage = 3.5f; })}, {"b.def", Weapons([](TWeapons& r) {
                                                                        // A shorter Object than the stock one: only the text
                                                                        // up to its zero byte changes, and ObjectTail below
                                                                        // keeps the stock bytes after it.
                                                                        r[0].Object = "wpn_new";
                                                                        r[wCafe].Range = 4.25f;
                                                                      })}},
       "",
       0,
       Weapons([](TWeapons& r) {
         r[0].Damage = 3.5f;
         r[0].Object = "wpn_new";
         r[0].ObjectTail = "etrev";  // of "wpn_pocketrev"
         r[wCafe].Range = 4.25f;
       })},
      {"agreed",
       {{"a.def", Weapons([](TWeapons& r) {
           // Both set SoundType 66, which agrees; only A changes HoldingType of the third record.
           r[1].SoundType = 66;
           r[2].HoldingType = 3;
         })},
        {"b.def", Weapons([](TWeapons& r) { r[1].SoundType = 66; })}},
       "",
       0,
       Weapons([](TWeapons& r) {
         r[1].SoundType = 66;
         r[2].HoldingType = 3;
       })},
      {"conflicting", {{"a.def", a900}, {"b.def", b1000}}, "", 1, ""},
      {"conflicting, the first wins", {{"a.def", a900}, {"b.def", b1000}}, "first", 0, a900},
      // A renamed a record: the stock record is missing from A, A's is left out.
      {"a record missing from a mod",
       {{"a.def", Weapons([](TWeapons& r) {
           r[wSignal].Name = "Flare";
           r[0].Damage = 9;
         })},
        {"b.def", Weapons([](TWeapons& r) { r[wSignal].Damage = 2; })}},
       "",
       0,
       Weapons([](TWeapons& r) {
         // A's renamed record drops out and its Damage change of the first record stays; B's
         // change of the stock record under its stock name stays too.
         r[0].Damage = 9;
         r[wSignal].Damage = 2;
       }),
       1},
      {"records sharing a name",
       {{"a.def", Weapons([](TWeapons& r) { r[wBoltRifle2].Range = 7; })},
        {"b.def", Weapons([](TWeapons& r) { r[wBoltRifle].Damage = 8; })}},
       "",
       0,
       Weapons([](TWeapons& r) {
         // Two records named alike each receive their own mod's change.
         r[wBoltRifle2].Range = 7;
         r[wBoltRifle].Damage = 8;
       })},
      {"a mod given as a patch",
       {{"a.json",
         "{\"kind\": \"weapons\", \"changes\": {\"Caf" + GameToUtf8("\xE9") + " Bat\": {\"Damage\": \"1.5\"}}}"},
        {"b.def", Weapons([](TWeapons& r) { r[0].RoundsPerClip = 9; })}},
       "",
       0,
       Weapons([](TWeapons& r) {
         // The patch's JSON names the record in UTF-8 converted from the game code page, and its
         // Damage lands on the wCafe record.
         r[wCafe].Damage = 1.5f;
         r[0].RoundsPerClip = 9;
       })},
  };
  // Runs every weapons case against the stock weapons bytes.
  for (const TMergeCase& c : cases)
    Run(WeaponsBytes(), c);
}

TEST_F(MergeTest, SceneCases)
{
  // door1 changes the first line of the door script and door3 the last, so both merge line by
  // line; the radio script has no final line end.
  const std::string door1 = "open door_west\r\nwait 3\r\nclose door_east\r\n";
  const std::string door3 = "open door_east\r\nwait 3\r\nclose door_west\r\n";
  const std::string radio = "play \"jazz\"\r\nstop";
  // Expected files come from the scene's own save with the merged scripts, not from Scene(),
  // because a script of another length makes the save rebuild the file.
  const TMergeCase cases[] = {
      {"one mod", {{"a.bin", Scene({{sDoor, door1}})}}, "", 0, SavedScene({{"Door_East", 1, door1}})},
      {"two mods on different records",
       {{"a.bin", Scene({{sDoor, door1}})}, {"b.bin", Scene({{sRadio, radio}})}},
       "",
       0,
       SavedScene({{"Door_East", 1, door1}, {"Radio", 1, radio}})},
      {"agreed",
       {{"a.bin", Scene({{sRadio, radio}})}, {"b.bin", Scene({{sRadio, radio}})}},
       "",
       0,
       SavedScene({{"Radio", 1, radio}})},
      {"changes to different lines of one script merge",
       {{"a.bin", Scene({{sDoor, door1}})}, {"b.bin", Scene({{sDoor, door3}})}},
       "",
       0,
       SavedScene({{"Door_East", 1, "open door_west\r\nwait 3\r\nclose door_west\r\n"}})},
      {"conflicting",
       {{"a.bin", Scene({{sDoor, "open door_east\r\nwait 5\r\nclose door_east\r\n"}})},
        {"b.bin", Scene({{sDoor, "open door_east\r\nwait 9\r\nclose door_east\r\n"}})}},
       "",
       1,
       ""},
      {"conflicting, the last wins",
       {{"a.bin", Scene({{sDoor, "open door_east\r\nwait 5\r\nclose door_east\r\n"}})},
        {"b.bin", Scene({{sDoor, "open door_east\r\nwait 9\r\nclose door_east\r\n"}})}},
       "last",
       0,
       SavedScene({{"Door_East", 1, "open door_east\r\nwait 9\r\nclose door_east\r\n"}})},
      {"a record missing from a mod",
       {{"a.bin", Scene({{sDoor, door1}}, true)}, {"b.bin", Scene({{sRadio, radio}})}},
       "",
       0,
       SavedScene({{"Door_East", 1, door1}, {"Radio", 1, radio}})},
      {"records sharing a name",
       {{"a.bin", Scene({{sGuard2, "say goodbye\r\n"}})}, {"b.bin", Scene({{sGuard, "patrol post\nend\n"}})}},
       "",
       0,
       SavedScene({{"Guard", 2, "say goodbye\r\n"}, {"Guard", 1, "patrol post\nend\n"}})},
      // A patch's script goes in as the script editor stores it: every line ended by CR LF.
      {"a mod given as a patch",
       {{"a.json", R"({"kind": "scene", "changes": {"Radio": {"Script": "play \"jazz\"\nstop"}}})"},
        {"b.bin", Scene({{sDoor, door1}})}},
       "",
       0,
       SavedScene({{"Door_East", 1, door1}, {"Radio", 1, "play \"jazz\"\r\nstop\r\n"}})},
  };
  // Runs every scene case against the stock scene bytes.
  for (const TMergeCase& c : cases)
    Run(SceneBytes(), c);
}

// Three vehicles mods loaded for the tests below: a and b both change fordtco's Weight (a
// conflict) and MaxSpeedKMH alike; c, in another folder under the same file name as b, changes
// Odd's MaxPower and adds a record of its own.
class MergeResolutionTest : public ::testing::Test {
protected:
  // Also called again by the resolution-file test before each case, so every step resets what a
  // previous case left.
  void SetUp() override
  {
    stock = dir.Write("stock.bin", VehiclesBytes());
    const std::string a = dir.Write("a.bin", Vehicles([](TVehicles& r) {
                                      r[vPlain].Weight = 1300;
                                      r[vPlain].MaxSpeedKMH = 120;
                                    }));
    const std::string b = dir.Write("b.bin", Vehicles([](TVehicles& r) {
                                      r[vPlain].Weight = 1400;
                                      r[vPlain].MaxSpeedKMH = 120;
                                    }));
    // The "other" folder lets c share b's file name.
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path("other")));
    const std::string c = dir.Write("other/b.bin", Vehicles([](TVehicles& r) {
                                      r[vOddBoxes].MaxPower = 50;
                                      r[vUnnamed].Name = "Added";
                                    }));
    std::string error;
    TReason reason;
    // Dropping the old merge and files first keeps a repeated SetUp from mixing cases.
    merge.reset();
    files = TMergeFiles();
    ASSERT_TRUE(LoadMergeFiles(stock, {a, b, c}, Kinds::Detect, Kinds::All(), files, &reason)) << reason.English();
    // Names are set after loading: two mods end in "b.bin" and differ only by folder, which makes
    // "b.bin" alone ambiguous below.
    files.ModNames = {"a.bin", "mods/b.bin", "other/b.bin"};
    merge = std::make_unique<TMerge>(files.Stock->Records(), files.MergeMods());
  }

  // The merged value of a field of the stock file, or "?" while it is undecided.
  std::string Result(int record, const char* field) const
  {
    // Scans the merge's fields for this record and stock field index; a pair the mods left alone
    // has no entry and shows "(unchanged)".
    for (const TMergeField& f : merge->Fields())
      if (f.Record == record && f.Field == merge->Stock().FieldIndex(field))
        return f.Decided() ? f.Result : "?";
    return "(unchanged)";
  }

  TScratchDir dir;
  std::string stock;
  TMergeFiles files;
  std::unique_ptr<TMerge> merge;
};

TEST_F(MergeResolutionTest, FieldsModValuesAndMods)
{
  // Weight, MaxSpeedKMH of fordtco and MaxPower of Odd: the only fields any mod changed, in record
  // order.
  ASSERT_EQ(merge->Fields().size(), 3u);
  const TMergeField& weight = merge->Fields()[0];
  EXPECT_EQ(weight.State, TMergeState::Conflict);
  EXPECT_EQ(weight.Stock, "1200");
  EXPECT_EQ(weight.Changes.size(), 2u);
  EXPECT_EQ(merge->Fields()[1].State, TMergeState::Agreed);
  EXPECT_EQ(merge->Fields()[2].State, TMergeState::Changed);
  // ModValue(field, mod) gives a mod's value of the field even where it did not change it, as c
  // shows with the stock 1200.
  EXPECT_EQ(merge->ModValue(0, 1), std::optional<std::string>("1400"));
  EXPECT_EQ(merge->ModValue(0, 2), std::optional<std::string>("1200"));  // c leaves it
  EXPECT_EQ(merge->Conflicts(), 1);
  EXPECT_EQ(merge->Unresolved(), 1);
  // C's added record is the one note.
  ASSERT_EQ(merge->Notes().size(), 1u);
  EXPECT_EQ(merge->Notes()[0].Name, "Added");

  // A mod is named by its full name, a unique last part, or its 1-based place in load order; "4"
  // is past the three mods.
  struct {
    const char* Name;
    int Mod;
    const char* Error;
  } names[] = {
      {"a.bin", 0, ""},
      {"mods/b.bin", 1, ""},
      {"3", 2, ""},
      {"b.bin", -1, "more than one mod is named \"b.bin\""},
      {"4", -1, "no mod is named \"4\""},
      {"z.bin", -1, "no mod is named \"z.bin\""},
  };
  for (const auto& n : names) {
    std::string error;
    TReason reason;
    EXPECT_EQ(merge->ModNamed(n.Name, &reason), n.Mod) << n.Name;
    EXPECT_NE(reason.English().find(n.Error), std::string::npos) << reason.English();
  }
}

TEST_F(MergeResolutionTest, PreferDecidesTheConflictsOnly)
{
  std::string error;
  TReason reason;
  // "b.bin" fits two mods, so the preference is refused and nothing is decided.
  EXPECT_FALSE(merge->Prefer("b.bin", &reason));
  EXPECT_EQ(merge->Unresolved(), 1);
  // A mod that did not change the field leaves the conflict as it is.
  ASSERT_TRUE(merge->Prefer("other/b.bin", &reason)) << reason.English();
  EXPECT_EQ(merge->Unresolved(), 1);
  // The second mod decides the conflict with its own 1400.
  ASSERT_TRUE(merge->Prefer("mods/b.bin", &reason)) << reason.English();
  EXPECT_EQ(Result(vPlain, "Weight"), "1400");
  // Once decided, a later preference changes nothing.
  ASSERT_TRUE(merge->Prefer("first", &reason));
  EXPECT_EQ(Result(vPlain, "Weight"), "1400");
  EXPECT_EQ(Result(vPlain, "MaxSpeedKMH"), "120");
  EXPECT_EQ(Result(vOddBoxes, "MaxPower"), "50");
}

TEST_F(MergeResolutionTest, ChoicesInTheWindowsWay)
{
  // Choose takes a field index and a source: here the stock value for the conflicting Weight.
  merge->Choose(0, FromStock);
  EXPECT_EQ(Result(vPlain, "Weight"), "1200");
  // Choosing a mod that left the field alone takes that mod's value, the stock 45, and marks the
  // field resolved.
  merge->Choose(2, 0);  // a leaves Odd's MaxPower as the stock file has it
  EXPECT_EQ(Result(vOddBoxes, "MaxPower"), "45");
  EXPECT_TRUE(merge->Fields()[2].Resolved);
  // FromNone drops the choice and returns to the merge's own decision and an unresolved mark.
  merge->Choose(2, FromNone);  // back to what the merge decided
  EXPECT_EQ(Result(vOddBoxes, "MaxPower"), "50");
  EXPECT_FALSE(merge->Fields()[2].Resolved);
  std::string error;
  TReason reason;
  // A typed value is checked as the field's values are, so a negative weight is refused.
  EXPECT_FALSE(merge->ChooseValue(0, "-5", &reason));
  EXPECT_NE(reason.English().find("negative"), std::string::npos) << reason.English();
  // Blanks around the value are dropped, and the field's source becomes FromValue.
  ASSERT_TRUE(merge->ChooseValue(0, " 1350 ", &reason)) << reason.English();
  EXPECT_EQ(Result(vPlain, "Weight"), "1350");
  EXPECT_EQ(merge->Fields()[0].From, FromValue);
  // The stock records are as they were.
  EXPECT_EQ(files.Stock->Records().Value(vPlain, 0), "1200");
}

TEST_F(MergeResolutionTest, AResolutionFileDecidesAllOrNothing)
{
  struct {
    const char* Name;
    std::string Json;
    std::string Error;  // empty: taken
    std::string Weight;
  } cases[] = {
      {"a mod", R"({"resolve": {"fordtco": {"Weight": "a.bin"}}})", "", "1300"},
      {"a mod as an object", R"({"kind": "vehicles", "resolve": {"fordtco": {"Weight": {"mod": "2"}}}})", "", "1400"},
      {"a value", R"({"resolve": {"fordtco": {"Weight": {"value": 1250}}}})", "", "1250"},
      {"a field without conflict", R"({"resolve": {"fordtco": {"MaxSpeedKMH": "other/b.bin"}}})", "", "?"},
      {"another kind", R"({"kind": "weapons", "resolve": {}})", "line 1: the resolution is for a \"weapons\" file",
       "?"},
      {"no resolve", R"({"fordtco": {"Weight": "a.bin"}})", "a resolution file is a JSON object", "?"},
      {"an unknown record", "{\"resolve\": {\n\"hotrod\": {\"Weight\": \"a.bin\"}}}",
       "line 2: no record of the stock file is named \"hotrod\"", "?"},
      {"an unknown field", R"({"resolve": {"fordtco": {"Wheels": "a.bin"}}})", "\"Wheels\" is no value", "?"},
      {"a field no mod changes", R"({"resolve": {"fordtco": {"Gears": "a.bin"}}})",
       "no mod changes Gears of \"fordtco\"", "?"},
      {"an unknown mod", R"({"resolve": {"fordtco": {"Weight": "z.bin"}}})", "no mod is named \"z.bin\"", "?"},
      {"a value refused", R"({"resolve": {"fordtco": {"Weight": {"value": "1,3"}}}})", "\"1,3\" is no number", "?"},
      {"neither mod nor value", R"({"resolve": {"fordtco": {"Weight": 3}}})", "must be a mod's name", "?"},
      // One bad entry keeps the good ones from being taken.
      {"all or nothing", "{\"resolve\": {\"fordtco\": {\"Weight\": \"a.bin\"},\n\"Odd\": {\"MaxPower\": \"z.bin\"}}}",
       "line 2: no mod is named \"z.bin\"", "?"},
      {"no JSON", "{\"resolve\": ", "line 1:", "?"},
      {"resolve twice", "{\"resolve\": {\"fordtco\": {\"Weight\": \"a.bin\"}},\n\"resolve\": {}}",
       "line 2: \"resolve\" is given twice (also on line 1)", "?"},
      // Below the top as well: a value, a mod, a field or a record given twice is refused, where
      // Python and jq would take the last and others the first.
      {"a value twice", "{\"resolve\": {\"fordtco\": {\"Weight\": {\"value\": 1250,\n\"value\": 1350}}}}",
       "line 2: \"value\" is given twice (also on line 1)", "?"},
      {"a mod twice", "{\"resolve\": {\"fordtco\": {\"Weight\": {\"mod\": \"a.bin\",\n\"mod\": \"2\"}}}}",
       "line 2: \"mod\" is given twice", "?"},
      {"a field twice", "{\"resolve\": {\"fordtco\": {\"Weight\": \"a.bin\",\n\"Weight\": \"2\"}}}",
       "line 2: \"Weight\" is given twice", "?"},
      {"a record twice", "{\"resolve\": {\"fordtco\": {\"Weight\": \"a.bin\"},\n\"fordtco\": {\"Weight\": \"2\"}}}",
       "line 2: \"fordtco\" is given twice", "?"},
  };
  // An empty expected Error is found at 0 in any text, so the message is checked only where
  // something is refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from a fresh merge, so a taken resolution cannot leak into the next.
    SetUp();
    std::string error;
    TReason reason;
    // Resolve succeeds exactly when no error is expected, and a refused file decides nothing,
    // leaving Weight "?".
    EXPECT_EQ(merge->Resolve(c.Json, &reason), c.Error.empty());
    EXPECT_NE(reason.English().find(c.Error), std::string::npos) << reason.English();
    EXPECT_EQ(Result(vPlain, "Weight"), c.Weight);
  }
}

TEST_F(MergeResolutionTest, TheReportListsEveryChangeAndConflict)
{
  // Mods are listed with their 1-based places; records show their stock index, and a left-out
  // record its index in its own mod.
  EXPECT_EQ(merge->ReportText(),
            "Mods in load order: 1 a.bin, 2 mods/b.bin, 3 other/b.bin\n"
            "\"fordtco\" (record 0) Weight: conflict: stock 1200, a.bin 1300, mods/b.bin 1400; unresolved\n"
            "\"fordtco\" (record 0) MaxSpeedKMH: 110 -> 120 from a.bin, mods/b.bin (agreed)\n"
            "\"Odd\" (record 4) MaxPower: 45 -> 50 from other/b.bin\n"
            "\"Added\" (record 6 of other/b.bin): not in the stock file, left out\n"
            "3 values changed by the mods, 1 conflict (1 unresolved), 1 record left out\n");
  EXPECT_EQ(merge->UnresolvedText(),
            "conflict: \"fordtco\" (record 0) Weight: stock 1200, a.bin 1300, mods/b.bin 1400\n");
  std::string error;
  TReason reason;
  // "last" resolves the one conflict with mods/b.bin's 1400, so the report marks it resolved and
  // JSON gives 0 unresolved.
  ASSERT_TRUE(merge->Prefer("last", &reason));
  EXPECT_NE(merge->ReportText().find("\"fordtco\" (record 0) Weight: 1200 -> 1400 from mods/b.bin (conflict: stock "
                                     "1200, a.bin 1300, mods/b.bin 1400; resolved)\n"),
            std::string::npos)
      << merge->ReportText();
  // The JSON report is parsed back to check its keys and values rather than its spacing.
  const nlohmann::json report = nlohmann::json::parse(merge->ReportJson());
  EXPECT_EQ(report["kind"], "vehicles");
  EXPECT_EQ(report["codePage"], TCodePage::Game().Name());
  EXPECT_EQ(report["mods"], nlohmann::json::parse(R"(["a.bin", "mods/b.bin", "other/b.bin"])"));
  EXPECT_EQ(report["fields"][0], nlohmann::json::parse(R"({"Record": "fordtco", "Index": 0, "Field": "Weight",
      "State": "conflict", "Stock": "1200", "Mods": [{"Mod": "a.bin", "Value": "1300"},
      {"Mod": "mods/b.bin", "Value": "1400"}], "Resolved": true, "Source": "mod", "Mod": "mods/b.bin",
      "Result": "1400"})"));
  EXPECT_EQ(report["fields"][1]["Source"], "mod");
  EXPECT_EQ(report["fields"][1]["State"], "agreed");
  EXPECT_EQ(report["leftOut"], nlohmann::json::parse(R"([{"Mod": "other/b.bin", "Index": 6, "Name": "Added"}])"));
  EXPECT_EQ(report["conflicts"], 1);
  EXPECT_EQ(report["unresolved"], 0);
}

TEST_F(MergeResolutionTest, TheResultGoesIntoFilesWhoseRecordsPairByName)
{
  std::string error;
  TReason reason;
  ASSERT_TRUE(merge->Prefer("last", &reason));
  // A file of other record order: the values go to the records of those names.
  TVehicles reordered = VehicleRecords();
  // Swapping records moves their names with them, so fordtco and Odd change places in the target
  // file.
  std::swap(reordered[vPlain], reordered[vOddBoxes]);
  std::unique_ptr<TGameFile> target = Fixtures::Load(dir, "t.bin", Samples::VehiclesFileBytes(reordered));
  ASSERT_TRUE(merge->ApplyTo(target->Records(), &reason)) << reason.English();
  // Weight lands on the record named fordtco, now at the other index, and MaxPower on Odd.
  EXPECT_EQ(target->Records().Value(vOddBoxes, target->Records().FieldIndex("Weight")), "1400");
  EXPECT_EQ(target->Records().Value(vPlain, target->Records().FieldIndex("MaxPower")), "50");
  // A file without a record the merge changes cannot take the result.
  reordered[vPlain].Name = "Renamed";
  target = Fixtures::Load(dir, "u.bin", Samples::VehiclesFileBytes(reordered));
  EXPECT_FALSE(merge->ApplyTo(target->Records(), &reason));
  EXPECT_NE(reason.English().find("\"Odd\" (record 4) MaxPower: the file has no record to take it"), std::string::npos)
      << reason.English();
}

// What a merge takes from each file: a value exactly as Value() gives it, or a refusal that
// changes nothing.
TEST(MergeFilesTest, SetValueTakesValueTextsAndRefusesOthers)
{
  TScratchDir dir;
  struct {
    std::string Bytes;
    int Record;
    const char* Field;
    const char* Value;
    // Also names the field from records' field list by name, so the case table does not depend on
    // field order.
    const char* Error;  // empty: taken, and Value() gives it back
  } cases[] = {
      {VehiclesBytes(), vPlain, "Weight", "-0", ""},
      {VehiclesBytes(), vPlain, "MaxSpeedKMH", "nan", ""},
      {VehiclesBytes(), vPlain, "GearFactor", "-inf", ""},
      {VehiclesBytes(), vPlain, "RWD", "7", ""},
      {VehiclesBytes(), vPlain, "FourWheelTurning", "65535", ""},
      {VehiclesBytes(), vPlain, "Weight", "12x", "\"12x\" is no value of Weight: it holds a number"},
      {VehiclesBytes(), vPlain, "Weight", "1e3", "\"1e3\" is no value of Weight: it holds a number"},
      {VehiclesBytes(), vPlain, "RWD", "256", "\"256\" is no value of RWD: it holds a whole number from 0 to 255"},
      {VehiclesBytes(), vPlain, "FourWheelTurning", "-1", "it holds a whole number from 0 to 65535"},
      {WeaponsBytes(), 0, "Object", "ABCDEFGHIJKLMNOP", ""},
      {WeaponsBytes(), 0, "SoundType", "Bat", ""},
      {WeaponsBytes(), 0, "SoundType", "5", ""},
      {WeaponsBytes(), 0, "RoundsPerClip", "-3", ""},
      {WeaponsBytes(), 0, "Object", "ABCDEFGHIJKLMNOPQ", "it holds a text of up to 16 characters"},
      {WeaponsBytes(), 0, "SoundType", "Bazooka", "\"Bazooka\" is no value of SoundType: it holds a whole number"},
      {WeaponsBytes(), 0, "RoundsPerClip", "1.5", "it holds a whole number"},
      {WeaponsBytes(), 0, "Damage", "abc", "\"abc\" is no value of Damage: it holds a number"},
      {SceneBytes(), 3, "Script", "wait 1\n", ""},
      {SceneBytes(), 3, "Script", "abc", "a script of 3 bytes is too short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + c.Value);
    // Each case loads the bytes fresh, so an earlier case's change is never seen.
    std::unique_ptr<TGameFile> file = Fixtures::Load(dir, "file", c.Bytes);
    TRecordsAdapter& records = file->Records();
    const int field = records.FieldIndex(c.Field);
    const std::string before = records.Value(c.Record, field);
    TReason error;
    // SetValue succeeds exactly when no error is expected.
    EXPECT_EQ(records.SetValue(c.Record, field, c.Value, &error), std::string(c.Error).empty());
    EXPECT_NE(error.English().find(c.Error), std::string::npos) << error.English();
    // A taken value reads back exactly as given; a refused one leaves the old value.
    EXPECT_EQ(records.Value(c.Record, field), std::string(c.Error).empty() ? std::string(c.Value) : before);
  }
}

// A mod that changes one value of one record is found to differ in that field alone, whichever the
// field, by each kind's comparison and by the values' texts alike; another spelling of a
// not-a-number is no change, a sign is.
TEST(MergeFilesTest, EachChangedValueIsFoundByItself)
{
  TScratchDir dir;
  for (const std::string& bytes : {VehiclesBytes(), WeaponsBytes(), SceneBytes()}) {
    std::unique_ptr<TGameFile> stock = Fixtures::Load(dir, "stock", bytes);
    std::unique_ptr<TGameFile> mod = Fixtures::Load(dir, "mod", bytes);
    TRecordsAdapter& records = mod->Records();
    // A snapshot of the untouched mod lets each trial change be undone before the next.
    const std::any unchanged = records.Snapshot();
    // byText calls the base class's DifferingFields by qualified name, bypassing a kind's own
    // comparison, so both ways of finding changes can be compared.
    const auto differing = [&](int index, bool byText) {
      std::vector<int> fields;
      if (byText)
        stock->Records().TRecordsAdapter::DifferingFields(index, records, index, fields);
      else
        stock->Records().DifferingFields(index, records, index, fields);
      return fields;
    };
    for (int i = 0; i < records.Count(); ++i) {
      if (!records.Listed(i))
        continue;
      // An unchanged record must differ in no field before any trial.
      ASSERT_TRUE(differing(i, false).empty()) << records.Name(i);
      for (int f = 0; f < static_cast<int>(records.Fields().size()); ++f) {
        SCOPED_TRACE(records.Name(i) + " " + records.Fields()[static_cast<size_t>(f)]);
        const std::string held = records.Value(i, f);
        for (const char* value : {"1", "2", "nan", "-nan", "-0", "Bat", "wait 1\n"}) {
          records.Restore(unchanged);
          // Values the field already holds or refuses are skipped; a value to a field's kind may
          // still read back as the held text, like another spelling of a not-a-number.
          if (value == held || !records.SetValue(i, f, value, nullptr))
            continue;
          const std::vector<int> found = differing(i, false);
          EXPECT_EQ(found, differing(i, true)) << value;
          // The change is found in field f alone, or nowhere when the value reads back as the text
          // held before.
          EXPECT_EQ(found, (records.Value(i, f) == held ? std::vector<int>{} : std::vector<int>{f})) << value;
        }
      }
    }
  }
  // Not-a-numbers of other payloads read as the same text; with the other sign they do not.
  std::unique_ptr<TGameFile> stock =
      Fixtures::Load(dir, "stock", Vehicles([](TVehicles& r) { r[vPlain].MaxPower = BitsToFloat(0x7FC00001u); }));
  // Each pair gives a bit pattern for the mod's MaxPower and whether it must count as a change
  // against the stock file's.
  for (const auto& [bits, differs] : {std::pair{0x7FA00000u, false}, std::pair{0xFFC00001u, true}}) {
    std::unique_ptr<TGameFile> mod =
        Fixtures::Load(dir, "mod", Vehicles([bits = bits](TVehicles& r) { r[vPlain].MaxPower = BitsToFloat(bits); }));
    std::vector<int> fields;
    stock->Records().DifferingFields(vPlain, mod->Records(), vPlain, fields);
    EXPECT_EQ(fields.size(), differs ? 1u : 0u) << std::hex << bits;
  }
}

TEST(MergeFilesTest, FilesThatCannotBeMergedAreRefusedByName)
{
  TScratchDir dir;
  const std::string stock = dir.Write("stock.bin", VehiclesBytes());
  const std::string weapons = dir.Write("predmety.def", WeaponsBytes());
  const std::string bytes = VehiclesBytes();
  // The first half of a vehicles file, which loads as damaged whether it is the stock file or a
  // mod.
  const std::string cut = dir.Write("cut.bin", bytes.substr(0, bytes.size() / 2));
  const std::string notes = dir.Write("notes.txt", "some notes");
  const std::string patch = dir.Write("weapons.json", R"({"kind": "weapons", "changes": {}})");
  const std::string unknown = dir.Write("unknown.json", R"({"changes": {"hotrod": {"Weight": "1"}}})");
  struct {
    std::string Stock;
    std::string Mod;
    std::string Error;
  } cases[] = {
      {dir.Path("missing.bin"), stock, "missing.bin cannot be opened or is no vehicles, weapons or scene file"},
      {dir.Root(), stock, "cannot be opened or is no vehicles, weapons or scene file"},
      {cut, stock, "cut.bin is damaged: "},
      {stock, cut, "cut.bin is damaged: "},
      {stock, weapons, "predmety.def is a weapons file, and the stock file a vehicles file"},
      {stock, notes, "notes.txt is no vehicles file and no change patch"},
      {stock, dir.Path("missing.json"), "missing.json cannot be read"},
      {stock, patch, "weapons.json cannot be applied to the stock file: line 1: the data is for a weapons file"},
      {stock, unknown, "unknown.json cannot be applied to the stock file: line 1: no record is named \"hotrod\""},
  };
  for (const auto& c : cases) {
    TMergeFiles files;
    std::string error;
    TReason reason;
    // Each case loads one stock file and one mod, and must be refused with the expected message.
    EXPECT_FALSE(LoadMergeFiles(c.Stock, {c.Mod}, Kinds::Detect, Kinds::All(), files, &reason)) << c.Error;
    EXPECT_NE(reason.English().find(c.Error), std::string::npos) << reason.English();
    // A form the windows translate, not a finished English sentence.
    EXPECT_STRNE(reason.Form(), Reasons::Plain.English) << c.Error;
  }
}

TEST(MergeFilesTest, ScriptConflictsShowTheirMarkersAndSeveralModsMergeInTurn)
{
  TScratchDir dir;
  const std::string stock = dir.Write("stock.bin", SceneBytes());
  // A changes the first line of the door script, b the last, and c the last to something else.
  const std::string a = dir.Write("a.bin", Scene({{sDoor, "open door_west\r\nwait 3\r\nclose door_east\r\n"}}));
  const std::string b = dir.Write("b.bin", Scene({{sDoor, "open door_east\r\nwait 3\r\nclose door_west\r\n"}}));
  const std::string c = dir.Write("c.bin", Scene({{sDoor, "open door_east\r\nwait 3\r\nclose door_north\r\n"}}));
  TMergeFiles files;
  std::string error;
  TReason reason;
  ASSERT_TRUE(LoadMergeFiles(stock, {a, b}, Kinds::Detect, Kinds::All(), files, &reason)) << reason.English();
  // Short names make the markers read "a + b" and "c".
  files.ModNames = {"a", "b"};
  const TMerge merged(files.Stock->Records(), files.MergeMods());
  ASSERT_EQ(merged.Fields().size(), 1u);
  // The two changes touch different lines, so the script merges line by line, its state Merged.
  EXPECT_EQ(merged.Fields()[0].State, TMergeState::Merged);
  EXPECT_EQ(merged.Fields()[0].Result, "open door_west\r\nwait 3\r\nclose door_west\r\n");

  // The third mod changes the line the second changed: its conflict is with a and b merged.
  TMergeFiles three;
  ASSERT_TRUE(LoadMergeFiles(stock, {a, b, c}, Kinds::Detect, Kinds::All(), three, &reason)) << reason.English();
  three.ModNames = {"a", "b", "c"};
  // The mods merge in turn, so c's conflict is with a and b already merged, and that side's marker
  // joins their names.
  const TMerge conflict(three.Stock->Records(), three.MergeMods());
  ASSERT_EQ(conflict.Fields().size(), 1u);
  EXPECT_EQ(conflict.Fields()[0].State, TMergeState::Conflict);
  EXPECT_EQ(conflict.Fields()[0].Lines,
            "open door_west\r\nwait 3\r\n<<<<<<< a + b\r\nclose door_west\r\n||||||| "
            "stock\r\nclose door_east\r\n=======\r\nclose door_north\r\n>>>>>>> c\r\n");
  const std::string report = conflict.ReportText();
  // The report quotes the conflicting lines under the field, indented by four spaces and without
  // their line ends.
  EXPECT_NE(report.find("\"Door_East\" (record 3) Script: conflict: the changes of a and b and c overlap; unresolved\n"
                        "    open door_west\n    wait 3\n    <<<<<<< a + b\n"),
            std::string::npos)
      << report;
}

}  // namespace

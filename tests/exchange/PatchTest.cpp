// Comparing two files of one kind, and change patches made from the differences and applied by name.
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/Text.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Exchange;

namespace {

class PatchTest : public ::testing::Test {
protected:
  // A modded copy of the vehicles fixture: values changed, one record renamed.
  static std::string ModdedVehicles()
  {
    // The vPlain record ("fordtco" in the listings) gets two new values and vComma a new Roof.
    // Renaming vOddBoxes from "Odd" to "Even" leaves that record without a partner on either side,
    // so Compare reports it twice: once as only here and once as only in the other file.
    std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
    records[Fixtures::vPlain].Weight = 1300;
    records[Fixtures::vPlain].MaxSpeedKMH = 118.25f;
    records[Fixtures::vComma].Roof = 0;
    records[Fixtures::vOddBoxes].Name = "Even";
    return Samples::VehiclesFileBytes(records);
  }
  // Applies `patch` to a fresh copy of the vehicles fixture.
  TApplyReport ApplyToStock(const std::string& patch, bool apply = true)
  {
    // Assigning a freshly loaded "stock.bin" destroys the previous stock file. Each call therefore
    // starts from the fixture's bytes, whatever an earlier application changed.
    stock = Fixtures::Load(dir, "stock.bin", Fixtures::VehiclesBytes());
    // With `apply` false the report is a preview: Changes is counted, but the records stay as they
    // were, as AppliedToTheOtherFileItGivesTheSameValues checks.
    return ApplyPatch(stock->Records(), patch, apply, Kinds::All());
  }
  static nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text); }

  TScratchDir dir;
  std::unique_ptr<TGameFile> stock;
};

TEST_F(PatchTest, CompareListsEveryDifferingValueAndTheUnpairedRecords)
{
  auto modded = Fixtures::Load(dir, "modded.bin", ModdedVehicles());
  auto original = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  // The first argument is "this" file and the second the other. So This holds the modded values
  // and Other the fixture's.
  const std::vector<TDifference> differences = Compare(modded->Records(), original->Records());
  // Five entries: three changed values in two paired records, plus one entry for each side of the
  // renamed record.
  ASSERT_EQ(differences.size(), 5u);
  auto expect = [&](size_t i, const std::string& record, int index, int otherIndex, const std::string& field,
                    const std::string& mine, const std::string& theirs) {
    SCOPED_TRACE(i);
    EXPECT_EQ(differences[i].Record, record);
    EXPECT_EQ(differences[i].Index, index);
    EXPECT_EQ(differences[i].OtherIndex, otherIndex);
    EXPECT_EQ(differences[i].Field, field);
    EXPECT_EQ(differences[i].This, mine);
    EXPECT_EQ(differences[i].Other, theirs);
  };
  expect(0, "fordtco", 0, 0, "Weight", "1300", "1200");
  expect(1, "fordtco", 0, 0, "MaxSpeedKMH", "118.25", "110");
  expect(2, "Big, \"Bad\" Car", 2, 2, "Roof", "0", "1");
  // An unpaired record has index -1 on the side it is missing from, and an empty Field, This and
  // Other.
  expect(3, "Even", 4, -1, "", "", "");
  expect(4, "Odd", -1, 4, "", "", "");

  // Record names are quoted as JSON strings, so the quotes inside "Big, "Bad" Car" come out
  // backslash-escaped. An unpaired record from the other file is named by its index there.
  EXPECT_EQ(DifferencesText(differences),
            "\"fordtco\" (record 0): Weight is \"1300\" here, \"1200\" in the other file\n"
            "\"fordtco\" (record 0): MaxSpeedKMH is \"118.25\" here, \"110\" in the other file\n"
            "\"Big, \\\"Bad\\\" Car\" (record 2): Roof is \"0\" here, \"1\" in the other file\n"
            "\"Even\" (record 4): not in the other file\n"
            "\"Odd\" (record 4 of the other file): not in this file\n");
  // A file compared with itself gives no differences.
  EXPECT_TRUE(Compare(original->Records(), original->Records()).empty());
}

TEST_F(PatchTest, RecordsOfOneNameArePairedInTheirOrder)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  // vTaxi and vTaxi2 share the name "taxi". Only the second one changes, so the single difference
  // must sit at vTaxi2 on both sides. That shows records of one name pair up in the order they
  // occur, not each with the first of that name.
  records[Fixtures::vTaxi2].Gears = 5;
  auto changed = Fixtures::Load(dir, "changed.bin", Samples::VehiclesFileBytes(records));
  auto original = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  const std::vector<TDifference> differences = Compare(changed->Records(), original->Records());
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].Index, Fixtures::vTaxi2);
  EXPECT_EQ(differences[0].OtherIndex, Fixtures::vTaxi2);
  EXPECT_EQ(differences[0].Field, "Gears");
}

TEST_F(PatchTest, PatchHoldsTheChangedValuesByNameAndWhatTheyWere)
{
  auto modded = Fixtures::Load(dir, "modded.bin", ModdedVehicles());
  auto original = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  // "changes" holds this file's values by record name and field, "was" the other file's values for
  // the same fields, and "unmatched" the records that could not be paired. Values are always
  // written as JSON strings.
  const nlohmann::json patch = Json(MakePatch(modded->Records(), original->Records()));
  EXPECT_EQ(patch["kind"], "vehicles");
  EXPECT_EQ(patch["changes"],
            Json(R"({"fordtco": {"Weight": "1300", "MaxSpeedKMH": "118.25"}, "Big, \"Bad\" Car": {"Roof": "0"}})"));
  EXPECT_EQ(patch["was"],
            Json(R"({"fordtco": {"Weight": "1200", "MaxSpeedKMH": "110"}, "Big, \"Bad\" Car": {"Roof": "1"}})"));
  EXPECT_EQ(patch["unmatched"], Json(R"([{"Name": "Even", "Reason": "only in this file"},
                                         {"Name": "Odd", "Reason": "only in the other file"}])"));
  std::vector<TUnmatched> unmatched;
  // The overload with an out-vector hands back the unmatched records as structures as well as in
  // the text.
  MakePatch(modded->Records(), original->Records(), &unmatched);
  ASSERT_EQ(unmatched.size(), 2u);
  EXPECT_EQ(unmatched[0].Record, "Even");
  EXPECT_EQ(unmatched[1].Reason, "only in the other file");
}

// Every line of the listings takes apart the same way, and its quoted texts are JSON strings that
// give back the exact names and values: quotes, backslashes, line breaks, control bytes and 8-bit
// letters included.
TEST_F(PatchTest, ListingsQuoteNamesAndValuesAsJsonStrings)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  // The name holds a line break, quotes, a backslash, two control bytes and one 8-bit byte, so
  // every escaping path of the listing is exercised.
  const std::string oddName = "Two\nlines \"Q\" \\ \x01\x7F\xE9";
  records[Fixtures::vPlain].Name = oddName;
  // The stock bytes are taken before the weight change. Both files then carry the odd name and
  // pair up, leaving Weight as the only difference.
  const std::string stockBytes = Samples::VehiclesFileBytes(records);
  records[Fixtures::vPlain].Weight = 1300;
  auto modded = Fixtures::Load(dir, "modded.bin", Samples::VehiclesFileBytes(records));
  auto original = Fixtures::Load(dir, "vehicles.bin", stockBytes);
  const std::string text = DifferencesText(Compare(modded->Records(), original->Records()));
  EXPECT_EQ(text, "\"Two\\nlines \\\"Q\\\" \\\\ \\u0001\\u007f" + GameToUtf8("\xE9") +
                      "\" (record 0): Weight is \"1300\" here, "
                      "\"1200\" in the other file\n");
  // Parsing the quoted part before " (record" as JSON gives back the name in UTF-8, so a listing
  // can be read back exactly.
  EXPECT_EQ(Json(text.substr(0, text.find(" (record"))), GameToUtf8(oddName));

  // Scripts are given whole, on their line.
  auto scene = Fixtures::Load(dir, "s1.bin", Fixtures::SceneBytes());
  auto stockScene = Fixtures::Load(dir, "s2.bin", Fixtures::SceneBytes());
  // The patch's script text ends without a line break. The stored script shows each line ended
  // with CR LF, the last one included.
  ASSERT_EQ(
      ApplyPatch(scene->Records(), R"({"changes": {"Radio": {"Script": "play \"jazz\"\n\tloud"}}})", true, Kinds::All())
          .Changes,
      1);
  // A whole multi-line script stays on one listing line, with its CR LF written as \r\n inside the
  // quotes.
  EXPECT_EQ(DifferencesText(Compare(scene->Records(), stockScene->Records())),
            "\"Radio\" (record 6): Script is \"play \\\"jazz\\\"\\r\\n\\tloud\\r\\n\" here, "
            "\"play \\\"news\\\", loud\\r\\nstop\" in the other file\n");

  // C1 controls, the Unicode line separators and bytes that are no UTF-8.
  EXPECT_EQ(JsonString("a\xC2\x85"
                       "b\xE2\x80\xA8"
                       "c\xFF"
                       "d\t"),
            "\"a\\u0085b\\u2028c\\ufffdd\\t\"");
}

TEST_F(PatchTest, ValuesChangedSinceThePatchWasMadeAreConflicts)
{
  // The patch was made against the fixture: fordtco's Weight 1200 -> 1300, MaxPower and RWD too.
  ApplyToStock("{}", false);
  // MaxPower is read from an untouched stock file, so the patch's "was" for it matches the current
  // value exactly and cannot conflict.
  const std::string maxPower = stock->Records().Value(0, stock->Records().FieldIndex("MaxPower"));
  const std::string patch = R"({"kind": "vehicles",
    "changes": {"fordtco": {"Weight": "1300", "MaxPower": "61.5", "RWD": "0"}},
    "was": {"fordtco": {"Weight": "1200", "MaxPower": ")" +
                            maxPower + R"(", "RWD": "1"}}})";
  // A game update changed Weight to 1250 and RWD to 0, what the patch sets too.
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  // Weight 1250 matches neither the "was" (1200) nor the new value (1300), so it is a conflict.
  // RWD 0 differs from its "was" but already equals the patch's value, so it is not one.
  records[Fixtures::vPlain].Weight = 1250;
  records[Fixtures::vPlain].RWD = 0;
  const std::string updated = Samples::VehiclesFileBytes(records);
  // Preview and application must report the same conflict. Each pass reloads the updated file so
  // neither pass sees the other's effects.
  for (const bool apply : {false, true}) {
    stock = Fixtures::Load(dir, "updated.bin", updated);
    const TApplyReport report = ApplyPatch(stock->Records(), patch, apply, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    ASSERT_EQ(report.Conflicts.size(), 1u);
    const TConflict& c = report.Conflicts[0];
    // Line is the line of the patch text where the change stands. "changes" starts on the second
    // line of the JSON.
    EXPECT_EQ(c.Line, 2);
    EXPECT_EQ(c.Index, 0);
    EXPECT_EQ(c.Record, "fordtco");
    EXPECT_EQ(c.Field, "Weight");
    EXPECT_EQ(c.Was, "1200");
    EXPECT_EQ(c.Now, "1250");
    EXPECT_EQ(c.New, "1300");
    EXPECT_TRUE(report.Blocked());
    // The count is Weight plus MaxPower. RWD already holds 0, so forcing would change two values,
    // not three.
    EXPECT_EQ(report.Changes, 2);  // what forcing it would change
    EXPECT_EQ(stock->Records().Value(0, stock->Records().FieldIndex("Weight")), "1250");  // nothing applied
    EXPECT_EQ(ConflictsText(report.Conflicts),
              "\"fordtco\" (record 0): Weight is \"1250\" here; the patch changes \"1200\" to \"1300\"\n");
  }
  TPatchOptions force;
  force.Force = true;
  // stock is still the updated file from the last loop pass, unchanged because the conflict
  // blocked it. Force applies both changes and still lists the conflict.
  const TApplyReport forced = ApplyPatch(stock->Records(), patch, true, Kinds::All(), force);
  EXPECT_FALSE(forced.Blocked());
  EXPECT_EQ(forced.Conflicts.size(), 1u);
  EXPECT_EQ(forced.Changes, 2);
  EXPECT_EQ(stock->Records().Value(0, stock->Records().FieldIndex("Weight")), "1300");

  // Against the file it was made for, or without "was", there is no conflict.
  EXPECT_TRUE(ApplyToStock(patch).Conflicts.empty());
  stock = Fixtures::Load(dir, "updated2.bin", updated);
  // A patch without "was" has nothing to check against, so the update's 1250 is simply
  // overwritten.
  EXPECT_EQ(ApplyPatch(stock->Records(), R"({"changes": {"fordtco": {"Weight": "1300"}}})", true, Kinds::All()).Changes,
            1);
}

TEST_F(PatchTest, SkipMissingLeavesOutAbsentRecordsAndAppliesTheRest)
{
  const std::string patch = "{\"changes\": {\"fordtco\": {\"Weight\": \"1300\"},\n\"hotrod\": {\"Weight\": \"900\"}}}";
  // By default one absent record name refuses the whole patch.
  EXPECT_TRUE(ApplyToStock(patch).Refused());
  TPatchOptions skip;
  skip.SkipMissing = true;
  stock = Fixtures::Load(dir, "stock.bin", Fixtures::VehiclesBytes());
  const TApplyReport report = ApplyPatch(stock->Records(), patch, true, Kinds::All(), skip);
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
  ASSERT_EQ(report.Skipped.size(), 1u);
  // The escaped line break puts "hotrod" on the second line of the patch text, so that is the line
  // the skip reports.
  EXPECT_EQ(report.Skipped[0].Line, 2);
  EXPECT_EQ(report.Skipped[0].Reason.English(), "no record is named \"hotrod\" in this file");
  // A name that more than one record has is still refused.
  stock = Fixtures::Load(dir, "stock.bin", Fixtures::VehiclesBytes());
  // SkipMissing only covers absent names. A name that two records share is still ambiguous and is
  // refused.
  EXPECT_TRUE(
      ApplyPatch(stock->Records(), R"({"changes": {"taxi": {"Weight": "1"}}})", true, Kinds::All(), skip).Refused());
}

TEST_F(PatchTest, AppliedToTheOtherFileItGivesTheSameValues)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 1300;
  records[Fixtures::vPlain].FWD = 1;
  records[Fixtures::vCafe].MaxPower = 61.5f;
  const std::string moddedBytes = Samples::VehiclesFileBytes(records);
  auto modded = Fixtures::Load(dir, "modded.bin", moddedBytes);
  auto original = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  const std::string patch = MakePatch(modded->Records(), original->Records());

  // Three values differ: vPlain's Weight and FWD, and vCafe's MaxPower. The preview counts all
  // three, and the next check confirms it wrote none of them.
  EXPECT_EQ(ApplyToStock(patch, false).Changes, 3);
  EXPECT_EQ(Compare(stock->Records(), original->Records()).size(), 0u);  // a preview applies nothing
  const TApplyReport report = ApplyToStock(patch);
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 3);
  EXPECT_TRUE(Compare(stock->Records(), modded->Records()).empty());
  ASSERT_TRUE(stock->Save());
  stock.reset();
  // After the save, the patched stock file must equal the modded file byte for byte, not just
  // value for value.
  EXPECT_EQ(ByteDifferences(moddedBytes, TScratchDir::Read(dir.Path("stock.bin"))), "");

  // Once applied, the patch changes nothing more.
  auto again = Fixtures::Load(dir, "again.bin", moddedBytes);
  // Against a file that already holds every patched value, the patch counts no changes.
  EXPECT_EQ(ApplyPatch(again->Records(), patch, true, Kinds::All()).Changes, 0);
}

TEST_F(PatchTest, WeaponAndScenePatchesApplyTheirKindsValues)
{
  std::vector<Samples::TWeaponFields> weapons = Fixtures::WeaponRecords();
  weapons[0].SoundType = 66;
  weapons[1].Object = "wpn_new";
  auto moddedWeapons = Fixtures::Load(dir, "w1.def", Samples::WeaponsFileBytes(weapons));
  auto stockWeapons = Fixtures::Load(dir, "w2.def", Fixtures::WeaponsBytes());
  TApplyReport report = ApplyPatch(stockWeapons->Records(),
                                   MakePatch(moddedWeapons->Records(), stockWeapons->Records()), true, Kinds::All());
  // The patch made from the weapons records carries exactly the two edited fields.
  EXPECT_EQ(report.Changes, 2) << report.ProblemText();
  EXPECT_TRUE(Compare(stockWeapons->Records(), moddedWeapons->Records()).empty());

  auto scene = Fixtures::Load(dir, "s1.bin", Fixtures::SceneBytes());
  auto stockScene = Fixtures::Load(dir, "s2.bin", Fixtures::SceneBytes());
  const std::string edit = "{\"kind\": \"scene\", \"changes\": {\"Radio\": {\"Script\": \"play \\\"jazz\\\"\\n\"}}}";
  report = ApplyPatch(scene->Records(), edit, true, Kinds::All());
  EXPECT_EQ(report.Changes, 1) << report.ProblemText();
  // The scene patch is made from the edited scene and applied to an untouched copy. The copy is
  // then saved and reloaded, so the script change has to survive the file's own writing.
  report = ApplyPatch(stockScene->Records(), MakePatch(scene->Records(), stockScene->Records()), true, Kinds::All());
  EXPECT_EQ(report.Changes, 1) << report.ProblemText();
  ASSERT_TRUE(stockScene->Save());
  stockScene.reset();
  auto saved = Fixtures::Load(dir, "s3.bin", TScratchDir::Read(dir.Path("s2.bin")));
  EXPECT_TRUE(Compare(saved->Records(), scene->Records()).empty());
}

// One refused patch: Name becomes the test's suffix, Line is the expected line of the first
// problem, and Reason a text that problem's English reason must contain.
struct TPatchRefusal {
  const char* Name;
  const char* Patch;
  int Line;
  const char* Reason;
};

// The cases include: a field of the weapons kind, which marks the patch as weapons data even
// without "kind"; keys given twice, which are refused because another JSON reader would keep only
// one; and values of "was" that are checked as strictly as "changes".
const TPatchRefusal PatchRefusals[] = {
    {"AbsentName", R"({"kind": "vehicles", "changes": {
  "fordtco": {"Weight": "1300"},
  "hotrod": {"Weight": "900"}}})",
     3, "no record is named \"hotrod\" in this file"},
    {"NameNotUnique", R"({"changes": {"taxi": {"Weight": "1600"}}})", 1,
     "the name \"taxi\" is not unique in this file (records 1, 3), so the patch cannot tell which record it means"},
    {"WrongKind", R"({"kind": "weapons", "changes": {"fordtco": {"Weight": "1300"}}})", 1,
     "the data is for a weapons file, not a vehicles file"},
    {"WeaponValues", R"({"changes": {"fordtco": {"RoundsPerClip": "6"}}})", 1,
     "the data is for a weapons file, not a vehicles file"},
    {"UnknownField", R"({"changes": {"fordtco": {"Wheels": "6"}}})", 1,
     "the column \"Wheels\" is no value of a vehicles file"},
    {"BadValue", R"({"changes": {"fordtco": {"Weight": "1,3"}}})", 1, "\"1,3\" is no number"},
    {"NameInsideTheValues", R"({"changes": {"fordtco": {"Name": "ford"}}})", 1,
     "a patch names each record by its key; \"Name\" is no value to change"},
    {"NameTwice", "{\"changes\": {\"fordtco\": {\"Weight\": \"1300\"},\n\"fordtco\": {\"Weight\": \"1400\"}}}", 2,
     "the patch names \"fordtco\" twice (also on line 1)"},
    {"ChangesTwice", "{\"changes\": {\"fordtco\": {\"Weight\": \"1300\"}},\n\"changes\": {}}", 2,
     "\"changes\" is given twice (also on line 1): other programs would read only one of them"},
    {"ExportedRecords", R"({"kind": "vehicles", "records": []})", 1,
     "this holds exported records, not a change patch: import it instead"},
    {"Truncated", R"({"changes": {"fordtco": {"Weight": "13)", 1, "the JSON text ends before it is complete"},
    {"NotAnObject", R"(["fordtco"])", 1, "a change patch is a JSON object with \"changes\""},
    {"WasNotAnObject", R"({"changes": {"fordtco": {"Weight": "1300"}}, "was": ["fordtco"]})", 1,
     "the \"was\" must be a JSON object keyed by record name"},
    {"WasAText", R"({"changes": {"fordtco": {"Weight": "1300"}}, "was": "stock"})", 1,
     "the \"was\" must be a JSON object keyed by record name"},
    {"WasValueNotAText", R"({"changes": {"fordtco": {"Weight": "1300"}}, "was": {"fordtco": {"Weight": [1]}}})", 1,
     "what Weight \"was\" must be a text or a number"},
    {"WasValueTwice",
     "{\"changes\": {\"fordtco\": {\"Weight\": \"1300\"}},\n\"was\": {\"fordtco\": {\"Weight\": \"1200\",\n"
     "\"Weight\": \"1250\"}}}",
     3, "what \"fordtco\" \"was\": \"Weight\" is given twice (also on line 2)"},
    {"WasRecordTwice",
     "{\"changes\": {\"fordtco\": {\"Weight\": \"1300\"}},\n\"was\": {\"fordtco\": {\"Weight\": \"1200\"},\n"
     "\"fordtco\": {\"Weight\": \"1250\"}}}",
     3, "the \"was\" names \"fordtco\" twice"},
};

class RefusedPatchTest : public PatchTest, public ::testing::WithParamInterface<TPatchRefusal> {};

TEST_P(RefusedPatchTest, IsRefusedWithItsReasonAndChangesNothing)
{
  // Each case is applied for real to a fresh stock file. Only the first problem is checked, by
  // line and by a part of its reason.
  const TPatchRefusal& c = GetParam();
  const TApplyReport report = ApplyToStock(c.Patch);
  ASSERT_TRUE(report.Refused());
  EXPECT_EQ(report.Problems.front().Line, c.Line) << report.ProblemText();
  EXPECT_NE(report.Problems.front().Reason.English().find(c.Reason), std::string::npos) << report.ProblemText();
  auto original = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  // A refused patch must leave every record as the fixture has it.
  EXPECT_TRUE(Compare(stock->Records(), original->Records()).empty());
}

INSTANTIATE_TEST_SUITE_P(Patches, RefusedPatchTest, ::testing::ValuesIn(PatchRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PatchTest, NumbersMayBeWrittenAsJsonNumbers)
{
  // Weight, MaxPower and RWD are given as JSON numbers rather than strings. All three differ from
  // the stock values, so all three count as changes.
  const TApplyReport report =
      ApplyToStock(R"({"changes": {"fordtco": {"Weight": 1300, "MaxPower": 45.25, "RWD": 0}}})");
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 3);
  // The number 45.25 is stored as the text "45.25".
  EXPECT_EQ(stock->Records().Value(0, stock->Records().FieldIndex("MaxPower")), "45.25");
}

}  // namespace

// The sanity checks of a file's values (the stock file's ranges, a rules file) and the changes
// made over many values at once, planned by the fields' rules.
#include "exchange/CellEdits.h"
#include "exchange/Checks.h"
#include "exchange/Text.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>

using namespace Exchange;

namespace {

// Sample values that carry only the given name; every other field keeps the default TVehicleValues
// gives it.
Samples::TVehicleValues Vehicle(const std::string& name)
{
  Samples::TVehicleValues v;
  v.Name = name;
  return v;
}

class ChecksTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The stock file: weights from 800 to 6000, every other value as the sample's default.
    std::vector<Samples::TVehicleValues> stockRecords{Vehicle("light"), Vehicle("heavy")};
    stockRecords[0].Weight = 800;
    stockRecords[1].Weight = 6000;
    // Two records set each field's stock range: Weight 800 to 6000, every other field a single
    // value.
    stock = Fixtures::Load(dir, "stock.bin", Samples::VehiclesFileBytes(stockRecords));

    // Six records start alike, named ok; each index below then probes one side of a widened range
    // or one kind of problem.
    std::vector<Samples::TVehicleValues> records(6, Vehicle("ok"));
    records[0].Weight = 7500;  // at the widened ends: no problem
    records[1].Weight = 600;
    // -0.25 is the stock -0.2 widened by 25 % on its lower side, so it also sits at an end and
    // passes.
    records[1].CenterOfGravity = -0.25f;
    records[2].Name = "heavy";
    records[2].Weight = 7501;
    records[3].Name = "light";
    records[3].Weight = 599;
    records[4].Name = "odd";
    // RWD goes beyond the stock 1, and a NaN speed counts as no number rather than as a value out
    // of range.
    records[4].RWD = 2;
    records[4].MaxSpeedKMH = std::numeric_limits<float>::quiet_NaN();
    // A byte above 127 in the game's encoding, kept as it is in the file; the reports turn it into
    // UTF-8 through GameToUtf8.
    records[5].Name = "Caf\xE9";
    records[5].CenterOfGravity = -0.1f;
    file = Fixtures::Load(dir, "vehicles.bin", Samples::VehiclesFileBytes(records));
  }

  TScratchDir dir;
  std::unique_ptr<TGameFile> stock;
  std::unique_ptr<TGameFile> file;
};

TEST_F(ChecksTest, StockRangesWidenedByTheMarginFlagOnlyTheValuesBeyondThem)
{
  TValueChecks checks;
  // A margin of 25 moves each bound by a quarter of its own size away from the range: 800 × 0.75 =
  // 600, 6000 × 1.25 = 7500, the single RWD 1 gives an upper 1.25, and CenterOfGravity -0.2 gives
  // -0.25 to -0.15. The ends are inclusive, so 7500 and 600 pass while 7501 and 599 do not.
  checks.AddStockRanges(stock->Records(), 25);
  const std::vector<TValueProblem> problems = CheckValues(file->Records(), checks);
  EXPECT_EQ(ProblemsText(problems),
            "\"heavy\" (record 2): Weight is 7501, above 7500 (the stock file holds 800 to 6000, widened by 25 %)\n"
            "\"light\" (record 3): Weight is 599, below 600 (the stock file holds 800 to 6000, widened by 25 %)\n"
            "\"odd\" (record 4): RWD is 2, above 1.25 (the stock file always holds 1, widened by 25 %)\n"
            "\"odd\" (record 4): MaxSpeedKMH is nan, which is no number (the stock file always holds 110, widened "
            "by 25 %)\n"
            "\"Caf" +
                GameToUtf8("\xE9") +
                "\" (record 5): CenterOfGravity is -0.1, above -0.15 (the stock file always holds -0.2, "
                "widened by 25 %)\n");

  // Without a margin the stock range itself is the bound.
  TValueChecks strict;
  strict.AddStockRanges(stock->Records(), 0);
  // The five problems above, plus three values that sat exactly at the widened ends: record 0's
  // Weight 7500, and record 1's Weight 600 and CenterOfGravity -0.25.
  EXPECT_EQ(CheckValues(file->Records(), strict).size(), 8u);

  // One JSON object per line, with the value as the record holds it.
  const std::string lines = ProblemsJsonLines(file->Records(), problems);
  std::vector<nlohmann::json> objects;
  size_t start = 0;
  // Splits the text at each newline; a last object without one would be dropped, so the count
  // check also shows that every line ends in a newline.
  for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
    objects.push_back(nlohmann::json::parse(lines.substr(start, end - start)));
  ASSERT_EQ(objects.size(), problems.size());
  EXPECT_EQ(
      objects[0],
      nlohmann::json({{"index", 2},
                      {"record", "heavy"},
                      {"field", "Weight"},
                      {"value", "7501"},
                      {"reason", "Weight is 7501, above 7500 (the stock file holds 800 to 6000, widened by 25 %)"}}));
  // objects[4] is the fifth problem, that of record 5, whose name is written as UTF-8 in the JSON.
  EXPECT_EQ(objects[4]["record"], GameToUtf8("Caf\xE9"));
}

TEST_F(ChecksTest, RulesAddBoundsAndAllowedValues)
{
  TValueChecks checks;
  TReason error;
  // A number given as a string, like "7000" and "1" here, is read the same as the number; the
  // error text is printed only if the rules are refused.
  ASSERT_TRUE(checks.AddRules(R"({"kind": "vehicles", "rules": [
      {"field": "Weight", "minimum": 700, "maximum": "7000"},
      {"field": "RWD", "allowed": [0, "1"]}]})",
                              file->Records(), &error))
      << error.English();
  // Only the rules are checked here, so the NaN speed and the CenterOfGravity values pass. The
  // allowed list prints as 0, 1, whatever form each value was given in.
  EXPECT_EQ(ProblemsText(CheckValues(file->Records(), checks)),
            "\"ok\" (record 0): Weight is 7500, above the rules file's maximum of 7000\n"
            "\"ok\" (record 1): Weight is 600, below the rules file's minimum of 700\n"
            "\"heavy\" (record 2): Weight is 7501, above the rules file's maximum of 7000\n"
            "\"light\" (record 3): Weight is 599, below the rules file's minimum of 700\n"
            "\"odd\" (record 4): RWD is 2, not one of the values the rules file allows (0, 1)\n");

  // A bare list of rules is taken too, and a value the stock range passes can fail a rule.
  TValueChecks both;
  both.AddStockRanges(stock->Records(), 25);
  ASSERT_TRUE(both.AddRules(R"([{"field": "Weight", "maximum": 7000}])", file->Records(), &error)) << error.English();
  // Passes checks one value text for a field without storing it; the EXPECT inside holds, for
  // every call here, that the reason stays empty exactly when the value passes.
  const auto why = [&](const std::string& value) {
    TReason reason;
    const bool passes = both.Passes(file->Records(), file->Records().FieldIndex("Weight"), value, &reason);
    EXPECT_EQ(passes, reason.Empty());
    return passes ? std::string("passes") : reason.English();
  };
  EXPECT_EQ(why("5000"), "passes");
  EXPECT_EQ(why("7200"), "Weight is 7200, above the rules file's maximum of 7000");
  // 9000 fails both checks, and the two reasons are joined with "; ", the stock range's first,
  // matching the order in which they were added here.
  EXPECT_EQ(why("9000"),
            "Weight is 9000, above 7500 (the stock file holds 800 to 6000, widened by 25 %); Weight is 9000, above the "
            "rules file's maximum of 7000");
}

TEST_F(ChecksTest, RulesThatCannotBeUsedAreRefusedWhole)
{
  const struct {
    // Each row gives a rules text and the start of the error it must produce; the line numbers
    // count the JSON text's newlines.
    const char* Json;
    const char* Error;
  } cases[] = {
      {"{\"rules\": [", "the rules are no valid JSON (line 1: "},
      {"{\"kind\": \"weapons\", \"rules\": []}", "line 1: the rules are for weapons files, not vehicles files"},
      {"{\"checks\": []}", "the rules file holds no \"rules\" list"},
      {"[\n{\"field\": \"Wieght\", \"maximum\": 1}]", "line 2: \"Wieght\" is no value of vehicles records"},
      {"[{\"field\": \"Weight\", \"maximun\": 1}]",
       "line 1: a rule knows \"field\", \"minimum\", \"maximum\" and "
       "\"allowed\", not \"maximun\""},
      {"[{\"field\": \"Weight\"}]", "line 1: the rule for Weight gives no minimum, maximum or allowed values"},
      {"[{\"field\": \"Weight\", \"minimum\": 9, \"maximum\": 1}]",
       "line 1: the rule for Weight has its minimum above"},
      {"[{\"field\": \"Weight\", \"minimum\": \"heavy\"}]", "line 1: the minimum is no number"},
      {"[{\"maximum\": 1}]", "line 1: the rule names no \"field\""},
      // A key given twice means one thing to one program and another to the next.
      {"{\"rules\": [],\n\"rules\": [{\"field\": \"Weight\", \"maximum\": 1}]}",
       "line 2: \"rules\" is given twice (also on line 1)"},
      {"[{\"field\": \"Weight\", \"maximum\": 1,\n\"maximum\": 9000}]", "line 2: \"maximum\" is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Json);
    TValueChecks checks;
    TReason error;
    // Each run first adds one good rule, then the bad text; the && makes the whole EXPECT false
    // when either call refuses, and after the good rule, error holds the refusal of the bad text.
    EXPECT_FALSE(checks.AddRules(std::string("[{\"field\": \"Weight\", \"maximum\": 1}]"), file->Records(), &error) &&
                 checks.AddRules(c.Json, file->Records(), &error));
    // rfind at position 0 tests that the error starts with the row's text, so a row can give just
    // the leading part.
    EXPECT_EQ(error.English().rfind(c.Error, 0), 0u) << error.English();
    EXPECT_EQ(checks.Checks().size(), 1u);  // the rules read before stay, nothing of the refused ones is added
  }
}

// An allowed name is one the field's values can have: a misspelt one would flag every value.
TEST_F(ChecksTest, AllowedNamesAreNamesTheFieldHas)
{
  auto weapons = Fixtures::Load(dir, "predmety.def", Fixtures::WeaponsBytes());
  // Bat and 5 are both taken for SoundType. The HoldingType row puts "allowed" before "field", and
  // the Object row's value has 17 characters.
  const struct {
    const char* Json;
    const char* Error;  // empty: taken
  } cases[] = {
      {R"([{"field": "SoundType", "allowed": ["Bat", 5]}])", ""},
      {R"([{"field": "SoundType", "allowed": ["Bat",
           "Nosuch"]}])",
       "line 1: the allowed value \"Nosuch\" is no value of SoundType: \"Nosuch\" is no SoundType name"},
      {R"([{"allowed": ["Knife"], "field": "HoldingType"}])", "the allowed value \"Knife\" is no value of HoldingType"},
      {R"([{"field": "Object", "allowed": ["ABCDEFGHIJKLMNOPQ"]}])", "is longer than the 16 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Json);
    TValueChecks checks;
    TReason error;
    // An empty Error means the rules are taken; find of an empty string returns 0, so the next
    // check then holds whatever the error says.
    EXPECT_EQ(checks.AddRules(c.Json, weapons->Records(), &error), *c.Error == '\0');
    EXPECT_NE(error.English().find(c.Error), std::string::npos) << error.English();
  }
}

TEST_F(ChecksTest, OperationsPlanEveryValueByItsFieldsRules)
{
  auto records = Fixtures::Load(dir, "fixture.bin", Fixtures::VehiclesBytes());
  TRecordsAdapter& r = records->Records();
  const int weight = r.FieldIndex("Weight");
  // fordtco 1200, taxi 1500.5, Big Bad Car 1200, Odd 1200
  const std::vector<TCellRef> cells{
      {Fixtures::vPlain, weight}, {Fixtures::vTaxi, weight}, {Fixtures::vComma, weight}, {Fixtures::vOddBoxes, weight}};
  // Multiplying by 1.1 gives 1320 for the three weights of 1200. Taxi's 1500.5 gives 1650.55,
  // which is refused because Weight takes whole numbers; results are written in their shortest
  // form.
  TCellPlan plan = PlanOperation(r, cells, TCellOperation::Multiply, "1.1");
  ASSERT_EQ(plan.Changes.size(), 3u);
  EXPECT_EQ(plan.Changes[0].Text, "1320");  // not 1320.0000000000002
  ASSERT_EQ(plan.Refused.size(), 1u);
  // RefusalText puts the record's name, index and field in front of the reason.
  EXPECT_EQ(RefusalText(r, plan.Refused[0]).English(),
            "\"taxi\" (record 1), Weight: \"1650.55\" is no whole number, and Weight takes whole numbers only");

  // Applied, the others change and the refused one keeps its value; taxi's namesake is untouched.
  ApplyPlan(r, plan);
  EXPECT_EQ(r.Value(Fixtures::vPlain, weight), "1320");
  EXPECT_EQ(r.Value(Fixtures::vOddBoxes, weight), "1320");
  EXPECT_EQ(r.Value(Fixtures::vTaxi, weight), "1500.5");
  EXPECT_EQ(r.Value(Fixtures::vTaxi2, weight), "1500.5");

  // Set goes through the same rules; a value already held counts as unchanged.
  plan = PlanOperation(r, cells, TCellOperation::Set, "1320");
  EXPECT_EQ(plan.Unchanged, 3);
  EXPECT_EQ(plan.Changes.size(), 1u);
  // 1320 - 2000 = -680 and 1500.5 - 2000 = -499.5: every result is negative, so all four cells are
  // refused and nothing changes.
  plan = PlanOperation(r, cells, TCellOperation::Add, "-2000");
  EXPECT_TRUE(plan.Changes.empty());
  ASSERT_EQ(plan.Refused.size(), 4u);
  EXPECT_EQ(plan.Refused[0].Reason.English(), "\"-680\" is negative, and the editor takes no negative numbers here");
  plan = PlanOperation(r, cells, TCellOperation::Multiply, "ten");
  ASSERT_EQ(plan.Refused.size(), 4u);
  EXPECT_EQ(plan.Refused[0].Reason.English(), "\"ten\" is no number");
  // The first cell, fordtco, holds 1320 after the apply, so 1320 × 1e39 gives the 1.32e+42 the
  // reason names.
  plan = PlanOperation(r, cells, TCellOperation::Multiply, "1e39");
  EXPECT_EQ(plan.Refused.front().Reason.English(), "the result 1.32e+42 is too large for a value");

  // A value that is no number cannot be multiplied; Set takes a name of the field's list.
  auto weapons = Fixtures::Load(dir, "predmety.def", Fixtures::WeaponsBytes());
  TRecordsAdapter& w = weapons->Records();
  const int sound = w.FieldIndex("SoundType");
  // SoundType holds a name, so multiplying record 0's value is refused; only the start and end of
  // the reason are checked, because the name between them comes from the fixture.
  plan = PlanOperation(w, {{0, sound}}, TCellOperation::Multiply, "2");
  ASSERT_EQ(plan.Refused.size(), 1u);
  EXPECT_EQ(plan.Refused[0].Reason.English().rfind("the value \"", 0), 0u) << plan.Refused[0].Reason.English();
  EXPECT_NE(plan.Refused[0].Reason.English().find("\" is no number to multiply"), std::string::npos);
  // other differs from record 1's current value, so that cell is a real change rather than
  // unchanged; of the two values, one is refused and one is planned.
  const std::string other = w.Value(1, sound) == "Magnum" ? "Bat" : "Magnum";
  plan = PlanValues(w, {{0, sound, "Laser"}, {1, sound, other}});
  EXPECT_EQ(plan.Refused.size(), 1u);
  EXPECT_EQ(plan.Changes.size(), 1u);
}

}  // namespace

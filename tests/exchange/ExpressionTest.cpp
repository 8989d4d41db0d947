// Conditions and formulas over a record's values: what they pick and compute against values worked
// out by hand, what they refuse and where, and that a plan's preview is what applying it does.
#include "exchange/Expression.h"
#include "exchange/Text.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Exchange;

namespace {

// Records of the vehicles fixture, by index.
enum { Heavy, Light, Zero, Odd, TwinA, TwinB, Unnamed, Count };

std::vector<Samples::TVehicleValues> VehicleValues()
{
  std::vector<Samples::TVehicleValues> v(Count);
  const char* names[] = {"heavy", "light", "zero", "odd", "twin", "twin", ""};
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].Name = names[i];
    v[i].FillerSeed = static_cast<uint32_t>(i + 7);
  }
  v[Heavy].Weight = 2000;
  v[Heavy].MaxPower = 300;
  v[Heavy].GearFactor = 1.005f;
  v[Heavy].MaxRPM = 8000;
  v[Heavy].PowerBandKwHi = 100;
  v[Light].Weight = 1000;
  v[Light].RWD = 0;
  v[Light].FWD = 1;
  v[Light].MaxPower = 50;
  v[Light].GearFactor = 1.1f;
  v[Light].MaxRPM = 6000;
  v[Light].PowerBandKwHi = 40.5f;
  v[Zero].Weight = 0;
  v[Zero].MaxPower = 80;
  v[Odd].Weight = 1600;
  v[Odd].RWD = 2;               // shows unchecked
  v[Odd].FourWheelTurning = 0;  // shows checked
  v[Odd].MaxSpeedKMH = std::numeric_limits<float>::quiet_NaN();
  v[TwinA].Weight = 1500;  // two records of one name that hold different values
  v[TwinB].Weight = 1700;
  return v;
}

class ExpressionTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    vehicles = Fixtures::Load(dir, "vehicles.bin", Samples::VehiclesFileBytes(VehicleValues()));
    weapons = Fixtures::Load(dir, "predmety.def", Fixtures::WeaponsBytes());
    ASSERT_TRUE(vehicles && weapons);
  }
  TRecordsAdapter& V() { return vehicles->Records(); }
  TRecordsAdapter& W() { return weapons->Records(); }
  int Field(TRecordsAdapter& records, const char* label)
  {
    const int field = records.FieldIndex(label);
    EXPECT_GE(field, 0) << label;
    return field;
  }

  TScratchDir dir;
  std::unique_ptr<TGameFile> vehicles;
  std::unique_ptr<TGameFile> weapons;
};

TEST_F(ExpressionTest, ConditionsPickTheRecordsWorkedOutByHand)
{
  const struct {
    const char* Condition;
    std::vector<int> Picked;
    std::vector<int> Undecided;
  } cases[] = {
      {"RWD == 1 && Weight > 1500", {Heavy, TwinB}, {}},
      // Zero's weight divides by zero; Odd's MaxSpeedKMH is no number, but this reads none of it.
      {"MaxPower / Weight > 0.1", {Heavy}, {Zero}},
      // 1.005 as a float32 is 1.00499999523, within 0.01 of 1.
      {"abs(GearFactor - 1) < 0.01", {Heavy}, {}},
      // The 1.1 the field holds is the float32 nearest to 1.1.
      {"GearFactor == 1.1", {Light}, {}},
      {"GearFactor != 4", {Heavy, Light}, {}},
      // Check boxes are 1 when checked, as the grid shows them: an RWD byte of 2 is unchecked, a
      // FourWheelTurning of 0 checked.
      {"!RWD", {Light, Odd}, {}},
      {"FourWheelTurning == 1 || FWD", {Light, Odd}, {}},
      {"Weight >= 1500 ? MaxPower > 100 : Weight < 500", {Heavy, Zero}, {}},
      {"Weight > 0 ? MaxPower / Weight > 0.1 : 0", {Heavy}, {}},
      {"[Weight] >= 1600 && [Weight] <= 2000", {Heavy, Odd, TwinB}, {}},
      {"min(MaxRPM, 7000) == 7000 && max(Weight, 1, 2) > 1", {Heavy}, {}},
      {"MaxSpeedKMH > 0 && Weight == 1600", {}, {Odd}},
      {"clamp(Weight, 1200, 1600) == 1600 && round(2.5) == 3 && floor(-0.5) == -1", {Heavy, Odd, TwinB}, {}},
      {"-2^2 == -4 && 2^3^2 == 512 && sqrt(16) + ln(1) + log10(100) + log2(8) == 9",
       {Heavy, Light, Zero, Odd, TwinA, TwinB, Unnamed},
       {}},
  };
  for (const auto& c : cases) {
    TExpression condition;
    TReason error;
    ASSERT_TRUE(condition.Read(c.Condition, V(), &error)) << c.Condition << ": " << error.English();
    const TMatches matches = MatchRecords(V(), condition);
    EXPECT_EQ(matches.Records, c.Picked) << c.Condition;
    std::vector<int> undecided;
    for (const TCellRefusal& u : matches.Undecided)
      undecided.push_back(u.Index);
    EXPECT_EQ(undecided, c.Undecided) << c.Condition;
  }
  // Among given records only, in their order.
  TExpression all;
  ASSERT_TRUE(all.Read("Weight < 1600", V(), nullptr));
  const std::vector<int> among{TwinA, Odd, Light};
  EXPECT_EQ(MatchRecords(V(), all, &among).Records, (std::vector<int>{TwinA, Light}));
}

TEST_F(ExpressionTest, WhatCannotBeReadIsToldWithItsPlaceAndTheNamesThereAre)
{
  const std::string longest(LongestExpression + 1, '1');
  const std::string deep = std::string(DeepestNesting + 1, '(') + "1" + std::string(DeepestNesting + 1, ')');
  const struct {
    std::string Text;
    const char* Says;
    size_t Position;
  } cases[] = {
      {"Wieght > 1", "unknown name \"Wieght\" (did you mean Weight?) at character 1; the fields are Weight, HitPoints",
       0},
      {"Weight > 1 && Colour == 2", "unknown name \"Colour\" at character 15", 14},
      {"Weight >", "the end, where the expression is not complete, at character 9", 8},
      {"Weight = 1", "\"=\" sets a value; to compare, write \"==\", at character 8", 7},
      {"(Weight > 1", "a parenthesis is not closed, at character 12", 11},
      {"Weight > 1)", "a parenthesis \")\" where it does not belong at character 11", 10},
      {"Weight > 1,5", "a comma outside a function's arguments (the decimal point is \".\") at character 11", 10},
      {"Weight ** 2", "\"*\", which cannot be read here, at character 9", 8},
      {"Weight 2", "the number \"2\" where an operator belongs at character 8", 7},
      {"Weight MaxPower", "the field \"MaxPower\" where an operator belongs at character 8", 7},
      {"[Max Power] > 1", "unknown field \"Max Power\" (did you mean MaxPower?) at character 1", 0},
      {"[Weight > 1", "a \"[\" that is not closed by \"]\" at character 1", 0},
      {"sine(Weight)", "unknown function \"sine\" (did you mean sign?) at character 1; the fields are", 0},
      {"min > 1", "\"min\" is a function, which takes its arguments in parentheses: min(...), at character 1", 0},
      {"abs(Weight, 2)", "more arguments than \"abs\" takes at character 14", 13},
      {"Weight > 1 ? 2", "a \"?\" has no \":\", at character 15", 14},
      {"Weight > \"1\"", "a text in quotes, where conditions and formulas work on numbers, at character 10", 9},
      {"Weight \xE2\x82\xAC 1", "the character \"\xE2\x82\xAC\", which no condition or formula takes, at character 8",
       7},
      {"  ", "the expression is empty", 0},
      {longest, "an expression longer than 2000 characters, which is refused,", LongestExpression},
      {deep, "parentheses nested deeper than 32 levels at character 33", DeepestNesting},
  };
  for (const auto& c : cases) {
    TExpression expression;
    TReason error;
    size_t position = 99999;
    EXPECT_FALSE(expression.Read(c.Text, V(), &error, &position)) << c.Text;
    EXPECT_NE(error.English().find(c.Says), std::string::npos)
        << c.Text.substr(0, 40) << "\n  says: " << error.English();
    EXPECT_EQ(position, c.Position) << c.Text.substr(0, 40) << ": " << error.English();
    EXPECT_FALSE(expression.Ready());
  }
  // A field that holds text is no number: the weapons' Object.
  TExpression object;
  TReason error;
  EXPECT_FALSE(object.Read("Object == 1", W(), &error));
  EXPECT_NE(error.English().find("\"Object\" holds text"), std::string::npos) << error.English();
}

// Each case: a formula for one field of six vehicles, and what each record gets: its new value,
// "=" for no change, or "!" and a part of the reason it is refused.
TEST_F(ExpressionTest, FormulasGiveTheValuesWorkedOutByHandAndRefuseWhatTheFieldCannotTake)
{
  const struct {
    const char* Assignment;
    std::vector<std::string> Outcomes;  // Heavy, Light, Zero, Odd, TwinA, TwinB
  } cases[] = {
      // 2000 * 1.1 is 2200.0000000000005 in a double: the whole number it stands for. The two
      // records named "twin" change together, and would get different values.
      {"Weight = Weight * 1.1",
       {"2200", "1100", "=", "1760", "!different values (\"1650\" in record 4, \"1870\" in record 5)",
        "!different values"}},
      {"Weight = Weight + 0.5",
       {"!the result 2000.5 is no whole number, and Weight takes whole numbers only", "!1000.5 is no whole",
        "!0.5 is no whole", "!1600.5 is no whole", "!1500.5 is no whole", "!1700.5 is no whole"}},
      {"Weight = Weight - 1500",
       {"500", "!\"-500\" is negative", "!\"-1500\" is negative", "100", "!different values", "!different values"}},
      // TwinB's 4.28... is refused on its own, so TwinA's value stands alone.
      {"Weight = 3000 / (Weight - 1000)",
       {"3", "!a division by zero", "!\"-3\" is negative", "5", "6", "!4.285714285714286 is no whole number"}},
      {"Weight = round(Weight / 3)", {"667", "333", "=", "533", "!different values", "!different values"}},
      {"Weight = 1500", {"1500", "1500", "1500", "1500", "=", "1500"}},
      {"PowerBandKwHi = PowerBandKwHi + 10", {"110", "50.5", "50", "50", "50", "50"}},
      {"MaxRPM = min(MaxRPM, 7000)", {"7000", "=", "=", "=", "=", "="}},
      {"GearFactor = MaxPower / Weight",
       {"0.15", "0.05", "!a division by zero", "0.028125", "!different values", "!different values"}},
      {"MaxPower = sqrt(Weight - 1000)",
       {"31.622776", "0", "!the square root of a negative number", "24.494898", "!different values",
        "!different values"}},
      {"MaxPower = 1e39",
       {"!the result 1e+39 is too large for MaxPower", "!too large", "!too large", "!too large", "!too large",
        "!too large"}},
      {"MaxPower = 10^400",
       {"!the result is beyond any number", "!beyond", "!beyond", "!beyond", "!beyond", "!beyond"}},
      {"MaxSpeedKMH = MaxSpeedKMH * 2", {"220", "220", "220", "!MaxSpeedKMH holds nan", "220", "220"}},
      // Check boxes take 1 and 0 (FourWheelTurning stores them as 200 and 256), and a box that
      // shows what the formula gives is left as it is: Odd's FourWheelTurning of 0 shows checked.
      {"RWD = 1 - RWD", {"0", "1", "0", "1", "0", "0"}},
      {"FourWheelTurning = Weight >= 1600", {"200", "=", "=", "=", "!different values", "!different values"}},
      {"Roof = 2",
       {"!the result 2 is no value of a check box", "!check box", "!check box", "!check box", "!check box",
        "!check box"}},
      // -0 is 0: no change, where the text "-0" would be refused as negative.
      {"MaxPower = MaxPower * -0", {"0", "0", "0", "0", "0", "0"}},
      {"MaxPower = 0 * -1", {"0", "0", "0", "0", "0", "0"}},
  };
  const std::vector<int> targets{Heavy, Light, Zero, Odd, TwinA, TwinB};
  for (const auto& c : cases) {
    std::vector<TAssignment> assignments;
    TReason error;
    ASSERT_TRUE(ReadAssignments(c.Assignment, V(), assignments, &error)) << c.Assignment << ": " << error.English();
    ASSERT_EQ(assignments.size(), 1u);
    const int field = assignments[0].Field;
    const TCellPlan plan = PlanAssignments(V(), targets, assignments);
    for (size_t k = 0; k < targets.size(); ++k) {
      std::string got = "=";
      for (const TCellValue& change : plan.Changes)
        if (change.Index == targets[k] && change.Field == field)
          got = change.Text;
      for (const TCellRefusal& refusal : plan.Refused)
        if (refusal.Index == targets[k] && refusal.Field == field)
          got = "!" + refusal.Reason.English();
      const std::string& expected = c.Outcomes[k];
      if (expected[0] == '!')
        EXPECT_TRUE(got[0] == '!' && got.find(expected.substr(1)) != std::string::npos)
            << c.Assignment << ", record " << targets[k] << ": " << got;
      else
        EXPECT_EQ(got, expected) << c.Assignment << ", record " << targets[k];
    }
  }
}

TEST_F(ExpressionTest, WeaponsTakeWholeNumbersAndNamesByTheirNumbers)
{
  const std::vector<Samples::TWeaponFields> fields = Fixtures::WeaponRecords();
  const int sound = Field(W(), "SoundType");
  const int rounds = Field(W(), "RoundsPerClip");
  std::vector<int> all;
  for (int i = 0; i < W().Count(); ++i)
    if (W().Listed(i))
      all.push_back(i);
  // Picked by a named value's number.
  TExpression condition;
  ASSERT_TRUE(condition.Read("SoundType == 66", W(), nullptr));
  for (const int index : MatchRecords(W(), condition).Records)
    EXPECT_EQ(fields[static_cast<size_t>(index)].SoundType, 66);

  std::vector<TAssignment> assignments;
  ASSERT_TRUE(ReadAssignments("SoundType = 66; RoundsPerClip = RoundsPerClip * 1.5", W(), assignments, nullptr));
  const TCellPlan plan = PlanAssignments(W(), all, assignments);
  int refusedOdd = 0;
  for (const TCellValue& change : plan.Changes) {
    const Samples::TWeaponFields& was = fields[static_cast<size_t>(change.Index)];
    if (change.Field == sound) {
      EXPECT_EQ(change.Text, "Bat");
    } else {
      EXPECT_EQ(change.Field, rounds);
      EXPECT_EQ(change.Text, IntToStr(was.RoundsPerClip * 3 / 2)) << change.Index;
    }
  }
  for (const TCellRefusal& refusal : plan.Refused) {
    ASSERT_EQ(refusal.Field, rounds) << refusal.Reason.English();
    EXPECT_EQ(fields[static_cast<size_t>(refusal.Index)].RoundsPerClip % 2, 1);
    EXPECT_NE(refusal.Reason.English().find("is no whole number, and RoundsPerClip takes whole numbers only"),
              std::string::npos);
    ++refusedOdd;
  }
  EXPECT_GT(refusedOdd, 0);
  // A number that names nothing.
  ASSERT_TRUE(ReadAssignments("SoundType = 64", W(), assignments, nullptr));
  const TCellPlan none = PlanAssignments(W(), {0}, assignments);
  ASSERT_EQ(none.Refused.size(), 1u);
  EXPECT_NE(none.Refused[0].Reason.English().find("the result 64 is the number of no SoundType name"),
            std::string::npos);
}

TEST_F(ExpressionTest, AssignmentsAreReadFieldByFieldAndTheirFaultsPlacedInTheWholeText)
{
  std::vector<TAssignment> assignments;
  TReason error;
  ASSERT_TRUE(ReadAssignments(" Weight = Weight * 2 ; [MaxPower]=MaxPower+1;", V(), assignments, &error))
      << error.English();
  ASSERT_EQ(assignments.size(), 2u);
  EXPECT_EQ(assignments[0].Field, Field(V(), "Weight"));
  EXPECT_EQ(assignments[1].Field, Field(V(), "MaxPower"));
  // Both read the values as they were: Weight doubled does not feed MaxPower's formula.
  ASSERT_TRUE(ReadAssignments("Weight = Weight * 2; MaxPower = Weight", V(), assignments, &error));
  const TCellPlan plan = PlanAssignments(V(), {Heavy}, assignments);
  ASSERT_EQ(plan.Changes.size(), 2u);
  EXPECT_EQ(plan.Changes[0].Text, "4000");
  EXPECT_EQ(plan.Changes[1].Text, "2000");

  const struct {
    const char* Text;
    const char* Says;
    size_t Position;
  } cases[] = {
      {"Weight == 2", "no \"=\": an assignment is \"FIELD = FORMULA\"", 0},
      {"Wieght = 2", "unknown field \"Wieght\" (did you mean Weight?) before \"=\" at character 1; the fields are", 0},
      {"Weight = 2; Weight = 3", "\"Weight\" set a second time at character 13", 12},
      {"Weight = 2;; MaxPower = 1", "an empty assignment", 11},
      {"Weight = 2; MaxPower = Weight +", "the end, where the expression is not complete, at character 32", 31},
      {"Weight = 2; MaxPower = Wight", "unknown name \"Wight\" (did you mean Weight?) at character 24", 23},
  };
  for (const auto& c : cases) {
    size_t position = 99999;
    EXPECT_FALSE(ReadAssignments(c.Text, V(), assignments, &error, &position)) << c.Text;
    EXPECT_NE(error.English().find(c.Says), std::string::npos) << c.Text << "\n  says: " << error.English();
    EXPECT_EQ(position, c.Position) << c.Text << ": " << error.English();
  }
  EXPECT_FALSE(ReadAssignments("Object = 1", W(), assignments, &error));
  EXPECT_NE(error.English().find("\"Object\" holds text, which formulas do not set"), std::string::npos)
      << error.English();
}

// The preview lists what applying does, value by value: the records of the same name that change
// with a picked one, and the check boxes an accepted change stores, included.
TEST_F(ExpressionTest, ThePreviewIsWhatApplyingDoes)
{
  const std::string original = Samples::VehiclesFileBytes(VehicleValues());
  std::unique_ptr<TGameFile> before = Fixtures::Load(dir, "before.bin", original);
  std::vector<TAssignment> assignments;
  ASSERT_TRUE(ReadAssignments("MaxPower = MaxPower * 1.25; RWD = Weight > 1200", V(), assignments, nullptr));
  TExpression condition;
  ASSERT_TRUE(condition.Read("Weight == 1000 || Weight == 1500", V(), nullptr));
  // Picks Light and TwinA: TwinB (of TwinA's name) changes with it; Odd's RWD byte of 2 is not picked.
  const std::vector<int> picked = MatchRecords(V(), condition).Records;
  ASSERT_EQ(picked, (std::vector<int>{Light, TwinA}));
  const TCellPlan plan = PlanAssignments(V(), picked, assignments);
  EXPECT_TRUE(plan.Refused.empty());
  const std::vector<TDifference> preview = PreviewPlan(V(), plan);
  // The preview put everything back.
  EXPECT_TRUE(Compare(V(), before->Records()).empty());
  ApplyPlan(V(), plan);
  const std::vector<TDifference> applied = Compare(V(), before->Records());
  ASSERT_EQ(preview.size(), applied.size());
  for (size_t k = 0; k < preview.size(); ++k) {
    EXPECT_EQ(preview[k].Index, applied[k].Index);
    EXPECT_EQ(preview[k].Field, applied[k].Field);
    EXPECT_EQ(preview[k].This, applied[k].This);
    EXPECT_EQ(preview[k].Other, applied[k].Other);
  }
  // Light: MaxPower 50 -> 62.5, RWD 0 -> 0; TwinA and TwinB: 45 -> 56.25, RWD 1 -> 1.
  std::vector<std::string> rows;
  for (const TDifference& d : preview)
    rows.push_back(IntToStr(d.Index) + " " + d.Field + " " + d.Other + " -> " + d.This);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"1 MaxPower 50 -> 62.5", "4 MaxPower 45 -> 56.25", "5 MaxPower 45 -> 56.25"}));
}

}  // namespace

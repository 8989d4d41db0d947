// Presets: a record's differences from the stock file's record (or from another record) carried as
// values, differences and ratios, kept as JSON and put on other records, byte for byte.
#include "binfile/WholeFile.h"
#include "exchange/Expression.h"
#include "exchange/Presets.h"
#include "exchange/Text.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Exchange;

namespace {

// Indices of the five StockValues records. Count sizes the vector.
enum { Taxi, Bus, Van, Truck, Cab, Count };

// The stock file: five vehicles of their own weights and speeds.
std::vector<Samples::TVehicleValues> StockValues()
{
  std::vector<Samples::TVehicleValues> v(Count);
  const char* names[] = {"taxi", "bus", "van", "truck", "cab"};
  const float weights[] = {1180, 2000, 1500, 3000, 900};
  const float speeds[] = {112.6f, 90, 100, 80, 120};
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].Name = names[i];
    v[i].Weight = weights[i];
    v[i].MaxSpeedKMH = speeds[i];
    // Each record gets its own FillerSeed value, i+3, so no two records share one.
    v[i].FillerSeed = static_cast<uint32_t>(i + 3);
  }
  return v;
}

// The modded file: the taxi tuned.
std::vector<Samples::TVehicleValues> TunedValues()
{
  std::vector<Samples::TVehicleValues> v = StockValues();
  // 1298 is 1180 × 1.1, and 118.5 is 112.6 + 5.9 as written. As floats, the difference is not
  // exactly 5.9.
  v[Taxi].Weight = 1298;         // 1.1 times the stock weight
  v[Taxi].MaxSpeedKMH = 118.5f;  // 5.9 more than stock
  v[Taxi].MaxPower = 60;
  v[Taxi].RWD = 0;
  v[Taxi].FWD = 1;
  return v;
}

class PresetTest : public ::testing::Test {
protected:
  // SetUp writes the stock file and the tuned one. The assertion stops a test whose files failed
  // to load before it dereferences them.
  void SetUp() override
  {
    stock = Fixtures::Load(dir, "stock.bin", Samples::VehiclesFileBytes(StockValues()));
    tuned = Fixtures::Load(dir, "vehicles.bin", Samples::VehiclesFileBytes(TunedValues()));
    ASSERT_TRUE(stock && tuned);
  }

  TScratchDir dir;
  std::unique_ptr<TGameFile> stock;
  std::unique_ptr<TGameFile> tuned;
};

// Made from one record and applied to three, the preset changes exactly those fields' bytes.
TEST_F(PresetTest, MadeFromOneRecordAndAppliedToThreeChangesExactlyThoseFields)
{
  TRecordsAdapter& records = tuned->Records();
  TCarryChoice choice;
  TReason error;
  // A bare word sets how every field is carried ("value" here). Field=way entries override it for
  // that field, with spaces around "=" allowed.
  ASSERT_TRUE(ReadCarryChoice("value, Weight=ratio, MaxSpeedKMH = difference", records, choice, &error))
      << error.English();
  TPreset preset;
  // With an empty field list, every field where the tuned taxi differs from the stock taxi is
  // carried: Weight, MaxSpeedKMH, MaxPower, RWD and FWD.
  ASSERT_TRUE(MakePreset(records, Taxi, stock->Records(), Taxi, choice, {}, preset, &error)) << error.English();
  preset.Against = "the stock file";
  const std::string json = PresetJson(preset, records);
  const nlohmann::json written = nlohmann::json::parse(json);
  EXPECT_EQ(written["kind"], "vehicles");
  EXPECT_EQ(written["record"], "taxi");
  EXPECT_EQ(written["values"].size(), 5u) << json;
  EXPECT_DOUBLE_EQ(written["values"]["Weight"]["ratio"].get<double>(), 1298.0 / 1180.0);
  // The difference is taken in double between the two floats, not as the decimal 5.9.
  EXPECT_EQ(written["values"]["MaxSpeedKMH"]["difference"].get<double>(), double(118.5f) - double(112.6f));
  EXPECT_EQ(written["values"]["MaxPower"]["value"], "60");
  EXPECT_EQ(written["values"]["RWD"]["value"], "0");
  EXPECT_EQ(written["values"]["FWD"]["value"], "1");

  // Read back, and put on the bus, the van and the truck of the same file.
  TPreset read;
  ASSERT_TRUE(ReadPreset(json, records, read, &error)) << error.English();
  ASSERT_EQ(read.Values.size(), preset.Values.size());
  // The read preset is planned for bus, van and truck. ApplyPlan then writes the planned cells,
  // and the save puts them in the file.
  const TCellPlan plan = PlanPreset(records, {Bus, Van, Truck}, read);
  EXPECT_TRUE(plan.Refused.empty()) << RefusalText(records, plan.Refused.front()).English();
  ApplyPlan(records, plan);
  ASSERT_TRUE(tuned->Save()) << tuned->Error().English();

  // Worked out by hand: 2000, 1500 and 3000 times 1.1; 90, 100 and 80 plus 5.9.
  std::vector<Samples::TVehicleValues> expected = TunedValues();
  // Weight 2000, 1500 and 3000 times 1.1 give 2200, 1650 and 3300. Speeds 90, 100 and 80 plus 5.9
  // give 95.9, 105.9 and 85.9.
  const float weights[] = {2200, 1650, 3300};
  const float speeds[] = {95.9f, 105.9f, 85.9f};
  int k = 0;
  for (const int index : {Bus, Van, Truck}) {
    Samples::TVehicleValues& v = expected[static_cast<size_t>(index)];
    v.Weight = weights[k];
    v.MaxSpeedKMH = speeds[k++];
    v.MaxPower = 60;
    v.RWD = 0;
    v.FWD = 1;
  }
  std::string bytes;
  ASSERT_TRUE(Files::ReadWholeFile(dir.Path("vehicles.bin"), bytes, &error)) << error.English();
  // Comparing whole files shows that nothing but those fields of those three records changed.
  EXPECT_EQ(ByteDifferences(Samples::VehiclesFileBytes(expected), bytes), "");
}

TEST_F(PresetTest, FromAnotherRecordOnlyTheFieldsNamedAndTheirRefusals)
{
  TRecordsAdapter& records = stock->Records();
  TPreset preset;
  TReason error;
  // The bus against the van of the same file, its Weight only, as a difference: +500.
  TCarryChoice choice;
  ASSERT_TRUE(ReadCarryChoice("difference", records, choice, &error));
  // The bus (2000) against the van (1500), with only Weight named, carries a difference of 500.
  ASSERT_TRUE(MakePreset(records, Bus, records, Van, choice, {"Weight"}, preset, &error)) << error.English();
  ASSERT_EQ(preset.Values.size(), 1u);
  EXPECT_EQ(preset.Values[0].Number, 500);
  const TCellPlan plan = PlanPreset(records, {Taxi, Cab}, preset);
  ASSERT_EQ(plan.Changes.size(), 2u);
  // Taxi: 1180 + 500 = 1680. Cab: 900 + 500 = 1400.
  EXPECT_EQ(plan.Changes[0].Text, "1680");
  EXPECT_EQ(plan.Changes[1].Text, "1400");
  // A ratio that gives no whole Weight is refused, with the reason.
  ASSERT_TRUE(ReadCarryChoice("ratio", records, choice, &error));
  // The ratio is 1500 / 900 = 5/3. On the bus, 2000 × 5/3 = 3333.33…, which is no whole Weight and
  // is refused. On the cab, 900 × 5/3 = 1500 applies.
  ASSERT_TRUE(MakePreset(records, Van, records, Cab, choice, {"Weight"}, preset, &error))
      << error.English();  // 1500 / 900
  const TCellPlan fractions = PlanPreset(records, {Bus, Cab}, preset);
  ASSERT_EQ(fractions.Refused.size(), 1u);
  EXPECT_EQ(fractions.Refused[0].Index, Bus);
  EXPECT_NE(fractions.Refused[0].Reason.English().find("is no whole number, and Weight takes whole numbers only"),
            std::string::npos);
  ASSERT_EQ(fractions.Changes.size(), 1u);
  EXPECT_EQ(fractions.Changes[0].Text, "1500");

  // Each case must fail: a record against itself differs in nothing; an unknown field is refused;
  // and DownForceFront, which StockValues sets for no record, is equal in van and bus.
  const struct {
    const char* Choice;
    int From, Against;
    std::vector<std::string> Only;
    const char* Says;
  } refused[] = {
      {"value", Bus, Bus, {}, "\"bus\" differs in no value from the record compared with"},
      {"value", Bus, Van, {"Colour"}, "\"Colour\" is no field of vehicles"},
      {"ratio", Van, Bus, {"DownForceFront"}, "differs in no value of those named"},
  };
  for (const auto& c : refused) {
    ASSERT_TRUE(ReadCarryChoice(c.Choice, records, choice, &error));
    EXPECT_FALSE(MakePreset(records, c.From, records, c.Against, choice, c.Only, preset, &error)) << c.Says;
    EXPECT_NE(error.English().find(c.Says), std::string::npos) << error.English();
  }
  // A ratio from 0.
  std::vector<Samples::TVehicleValues> values = StockValues();
  // With the compared-with record at 0, no ratio can lead from 0 to 2, so the preset is refused.
  values[Cab].DownForceFront = 0;
  values[Van].DownForceFront = 2;
  std::unique_ptr<TGameFile> other = Fixtures::Load(dir, "other.bin", Samples::VehiclesFileBytes(values));
  ASSERT_TRUE(ReadCarryChoice("ratio", records, choice, &error));
  EXPECT_FALSE(MakePreset(other->Records(), Van, other->Records(), Cab, choice, {"DownForceFront"}, preset, &error));
  EXPECT_NE(error.English().find("DownForceFront is 0 in the record compared with, so no ratio leads from it to 2"),
            std::string::npos)
      << error.English();

  // Each carry text is refused: an unknown way, a non-value way for RWD, and an unknown field
  // name.
  const struct {
    const char* Text;
    const char* Says;
  } choices[] = {
      {"ratios", "\"ratios\" is no way to carry a value: value, difference or ratio"},
      {"RWD=ratio", "RWD is carried as its value only"},
      {"Weigth=ratio", "\"Weigth\" is no field of vehicles"},
  };
  for (const auto& c : choices) {
    EXPECT_FALSE(ReadCarryChoice(c.Text, records, choice, &error)) << c.Text;
    EXPECT_NE(error.English().find(c.Says), std::string::npos) << error.English();
  }
}

TEST_F(PresetTest, PresetFilesAreReadStrictly)
{
  TRecordsAdapter& records = stock->Records();
  TPreset preset;
  TReason error;
  // JSON numbers are accepted as values. Values are kept in the order given, so Weight comes first
  // and MaxPower second.
  ASSERT_TRUE(
      ReadPreset(R"({"values": {"Weight": {"value": 1234}, "MaxPower": {"ratio": 2}}})", records, preset, &error))
      << error.English();
  EXPECT_EQ(preset.Values[0].Value, "1234");
  EXPECT_EQ(preset.Values[1].Carry, TCarry::Ratio);
  // Each text must fail with a reason containing Says. The "line N:" prefix is where a case
  // expects the line the problem is on.
  const struct {
    const char* Json;
    const char* Says;
  } cases[] = {
      {"[1]", "a preset is a JSON object with its \"values\""},
      {"{\"values\": {\n}}", "line 1: a preset needs its \"values\""},
      {"{\"kind\": \"weapons\", \"values\": {\"Weight\": {\"value\": 1}}}",
       "the preset is for \"weapons\" files, not vehicles"},
      {"{\"values\": {\"Weight\": {\"value\": 1}},\n \"values\": {}}", "line 2: \"values\" is given twice"},
      {"{\"values\": {\"Colour\": {\"value\": 1}}}", "\"Colour\" is no field of vehicles"},
      {"{\"values\": {\"Weight\": {\"value\": 1, \"ratio\": 2}}}", "Weight needs one of"},
      {"{\"values\": {\"Weight\": 1}}", "Weight needs one of"},
      {"{\"values\": {\"Weight\": {\"ratio\": \"2\"}}}", "the ratio of Weight must be a number"},
      {"{\"values\": {\"RWD\": {\"difference\": 1}}}", "RWD is carried as its value only"},
      {"{\"values\": {\"Weight\": {\"value\": [1]}}}", "the value of Weight must be a text or a number"},
      {"{\"values\": ", "line 1:"},
  };
  for (const auto& c : cases) {
    // The same preset object is reused across cases; only the failure and its reason are checked.
    EXPECT_FALSE(ReadPreset(c.Json, records, preset, &error)) << c.Json;
    EXPECT_NE(error.English().find(c.Says), std::string::npos) << c.Json << "\n  says: " << error.English();
  }
}

}  // namespace

// Finding values: equal to a value (as the grid shows it, at the game's float precision), within a
// range, or differing from the stock file's by more than an amount; the field filter.
#include "binfile/Convert.h"
#include "exchange/FindValues.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Exchange;

namespace {

enum { Taxi, Bus, Van, Cab, Count };

std::vector<Samples::TVehicleValues> StockValues()
{
  std::vector<Samples::TVehicleValues> v(Count);
  const char* names[] = {"taxi", "bus", "van", "cab"};
  const float weights[] = {1180, 2000, 1500, 900};
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].Name = names[i];
    v[i].Weight = weights[i];
    v[i].FillerSeed = static_cast<uint32_t>(i + 3);
  }
  v[Van].FourWheelTurning = 200;
  return v;
}

std::vector<Samples::TVehicleValues> TunedValues()
{
  std::vector<Samples::TVehicleValues> v = StockValues();
  v[Taxi].Weight = 1500.7f;  // the grid shows 1500
  v[Taxi].MaxPower = 0.35f;
  v[Bus].Weight = 2004;
  v[Bus].RearWheelSlip = 0.35f;
  v[Cab].MaxSpeedKMH = 112.6f;
  return v;
}

// The found values as "record:label" (stock record after "/" when there is one).
std::vector<std::string> Found(const TRecordsAdapter& records, const std::vector<TFoundValue>& found)
{
  std::vector<std::string> texts;
  for (const TFoundValue& f : found)
    texts.push_back(std::to_string(f.Index) + ":" + records.Fields()[static_cast<size_t>(f.Field)] +
                    (f.StockIndex >= 0 ? "/" + std::to_string(f.StockIndex) : std::string()));
  return texts;
}

}  // namespace

TEST(FindValuesTest, TheThreeModesOverAVehiclesFile)
{
  TScratchDir dir;
  const auto stock = Fixtures::Load(dir, "stock.bin", Samples::VehiclesFileBytes(StockValues()));
  const auto tuned = Fixtures::Load(dir, "vehicles.bin", Samples::VehiclesFileBytes(TunedValues()));
  ASSERT_TRUE(stock && tuned);
  const TRecordsAdapter& records = tuned->Records();
  // The grid shows Weight by its whole part, the other numbers as they are.
  const auto grid = [&](int index, int field) {
    const std::string value = records.Value(index, field);
    return records.Fields()[static_cast<size_t>(field)] == "Weight" ? FormatWhole(StrToFloat32(value)) : value;
  };
  // The stock pairs: the same position (the files list the same names).
  const TStockRecords against{&stock->Records(), [](int index) { return index; }};

  struct {
    const char* Name;
    TFindMode Mode;
    std::string Value;
    double Low, High, Amount;
    std::string Fields;
    std::vector<std::string> Expected;
  } cases[] = {
      // 0.35 as the float fields hold it, whatever field.
      {"equals a fraction", TFindMode::Equals, " 0.35 ", 0, 0, 0, "", {"0:MaxPower", "1:RearWheelSlip"}},
      {"field filter, case ignored", TFindMode::Equals, "0.35", 0, 0, 0, "slip", {"1:RearWheelSlip"}},
      // The grid shows 1500.7 as 1500: found as 1500, not as 1500.7.
      {"whole as shown", TFindMode::Equals, "1500", 0, 0, 0, "Weight", {"0:Weight", "2:Weight"}},
      {"shown whole, not the fraction", TFindMode::Equals, "1500.7", 0, 0, 0, "Weight", {}},
      {"a number written otherwise", TFindMode::Equals, "2.004e3", 0, 0, 0, "Weight", {"1:Weight"}},
      // A check box as 0 and 1 (FourWheelTurning holds 256 for unchecked, 200 for checked).
      {"check box checked", TFindMode::Equals, "1", 0, 0, 0, "FourWheel", {"2:FourWheelTurning"}},
      {"check box unchecked",
       TFindMode::Equals,
       "0",
       0,
       0,
       0,
       "FourWheel",
       {"0:FourWheelTurning", "1:FourWheelTurning", "3:FourWheelTurning"}},
      {"no such field", TFindMode::Equals, "1", 0, 0, 0, "Nothing", {}},
      // Ranges by the values held (1500.7 lies within 1500.5 and 1600), ends included, either order.
      {"range", TFindMode::Within, "", 1500.5, 2004, 0, "Weight", {"0:Weight", "1:Weight"}},
      {"range reversed", TFindMode::Within, "", 2004, 1500.5, 0, "Weight", {"0:Weight", "1:Weight"}},
      {"range of speeds", TFindMode::Within, "", 112, 113, 0, "Speed", {"3:MaxSpeedKMH"}},
      // Differences from the stock file by more than the amount.
      {"differs at all", TFindMode::DiffersFromStock, "", 0, 0, 0, "Weight", {"0:Weight/0", "1:Weight/1"}},
      {"differs by more than 4", TFindMode::DiffersFromStock, "", 0, 0, 4, "Weight", {"0:Weight/0"}},
      {"differs by more than 2.5",
       TFindMode::DiffersFromStock,
       "",
       0,
       0,
       2.5,
       "",
       {"0:Weight/0", "0:MaxPower/0", "1:Weight/1", "3:MaxSpeedKMH/3"}},
  };
  for (const auto& c : cases) {
    TFindQuery query;
    query.Mode = c.Mode;
    query.Value = c.Value;
    query.Low = c.Low;
    query.High = c.High;
    query.Amount = c.Amount;
    query.Fields = c.Fields;
    std::vector<TFoundValue> found;
    TReason error;
    ASSERT_TRUE(FindValues(records, query, found, &error, against, nullptr, grid)) << c.Name << ": " << error.English();
    EXPECT_EQ(Found(records, found), c.Expected) << c.Name;
  }

  // Among the records given only, in their order.
  TFindQuery query;
  query.Value = "0.35";
  std::vector<TFoundValue> found;
  const std::vector<int> among{1, 0};
  ASSERT_TRUE(FindValues(records, query, found, nullptr, against, &among));
  EXPECT_EQ(Found(records, found), (std::vector<std::string>{"1:RearWheelSlip", "0:MaxPower"}));

  // What cannot be used says why.
  const struct {
    TFindMode Mode;
    std::string Value;
    double Low, Amount;
    bool WithStock;
    std::string Error;
  } refused[] = {
      {TFindMode::Equals, "  ", 0, 0, true, "Give the value to find."},
      {TFindMode::Within, "", std::nan(""), 0, true, "The range's ends must be numbers."},
      {TFindMode::DiffersFromStock, "", 0, -1, true, "The difference must be a number, 0 or more."},
      {TFindMode::DiffersFromStock, "", 0, 1, false, "Compare the file with the stock file first."},
  };
  for (const auto& r : refused) {
    query = {};
    query.Mode = r.Mode;
    query.Value = r.Value;
    query.Low = r.Low;
    query.Amount = r.Amount;
    TReason error;
    EXPECT_FALSE(FindValues(records, query, found, &error, r.WithStock ? against : TStockRecords{}));
    EXPECT_EQ(error.English(), r.Error);
  }
}

// Fields of text are found by their text only, and never lie within a range; a named value is
// found by its name or its number.
TEST(FindValuesTest, TextFieldsAndNamedValues)
{
  TScratchDir dir;
  std::vector<Samples::TWeaponFields> weapons = Fixtures::WeaponRecords();
  weapons[3].Object = "5";
  const auto file = Fixtures::Load(dir, "predmety.def", Samples::WeaponsFileBytes(weapons));
  ASSERT_TRUE(file);
  const TRecordsAdapter& records = file->Records();
  TFindQuery query;
  std::vector<TFoundValue> found;
  query.Fields = "Object";
  query.Value = "5";
  ASSERT_TRUE(FindValues(records, query, found, nullptr));
  EXPECT_EQ(Found(records, found), std::vector<std::string>{"3:Object"});
  query.Mode = TFindMode::Within;
  query.Low = 0;
  query.High = 10;
  ASSERT_TRUE(FindValues(records, query, found, nullptr));
  EXPECT_TRUE(found.empty());

  // The sound of record 0, by its name and by its number.
  const int sound = records.FieldIndex("SoundType");
  ASSERT_GE(sound, 0);
  query = {};
  query.Fields = "SoundType";
  for (const std::string& value : {records.Value(0, sound), FormatG15(static_cast<float>(records.Number(0, sound)))}) {
    query.Value = value;
    ASSERT_TRUE(FindValues(records, query, found, nullptr));
    ASSERT_FALSE(found.empty()) << value;
    EXPECT_EQ(found.front().Index, 0) << value;
  }
}

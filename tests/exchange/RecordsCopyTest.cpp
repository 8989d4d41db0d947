// A copy of a file's records keeps their values as they were when it was made, for comparing
// with (and making change patches against) the records after they changed.
#include "exchange/Exchange.h"
#include "exchange/RecordsCopy.h"
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

using namespace Exchange;

TEST(RecordsCopy, KeepsTheValuesOfItsTime)
{
  TScratchDir dir;
  const std::unique_ptr<TGameFile> file = Fixtures::Load(dir, "vehicles.bin", Fixtures::VehiclesBytes());
  TRecordsAdapter& records = file->Records();
  TRecordsCopy copy(records);
  ASSERT_EQ(copy.Count(), records.Count());
  EXPECT_EQ(&copy.Kind(), &records.Kind());
  EXPECT_EQ(copy.Fields(), records.Fields());
  for (int i = 0; i < records.Count(); ++i) {
    EXPECT_EQ(copy.Name(i), records.Name(i));
    EXPECT_EQ(copy.Listed(i), records.Listed(i));
  }
  EXPECT_TRUE(Compare(records, copy).empty());

  // The records change; the copy does not, and the comparison names exactly the change (the
  // second "taxi" changes with the first).
  const int weight = records.FieldIndex("Weight");
  const std::string before = records.Value(Fixtures::vTaxi, weight);
  records.Apply(Fixtures::vTaxi, {{weight, "905"}});
  EXPECT_EQ(copy.Value(Fixtures::vTaxi, weight), before);
  const std::vector<TDifference> changed = Compare(records, copy);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].Index, Fixtures::vTaxi);
  EXPECT_EQ(changed[1].Index, Fixtures::vTaxi2);
  EXPECT_EQ(changed[0].Field, "Weight");
  EXPECT_EQ(changed[0].This, "905");
  EXPECT_EQ(changed[0].Other, before);

  // SetValue changes the copy alone; Check takes only what it holds, Apply changes nothing.
  copy.SetValue(Fixtures::vTaxi, weight, "905");
  copy.SetValue(Fixtures::vTaxi2, weight, "905");
  copy.SetValue(copy.Count(), weight, "1");  // ignored
  EXPECT_TRUE(Compare(records, copy).empty());
  EXPECT_FALSE(copy.Check(Fixtures::vPlain, weight, copy.Value(Fixtures::vPlain, weight)).Refused);
  EXPECT_TRUE(copy.Check(Fixtures::vPlain, weight, "1").Refused);
  copy.Apply(Fixtures::vPlain, {{weight, "1"}});
  EXPECT_TRUE(Compare(records, copy).empty());

  // A record by its name: only a name that one listed record has.
  EXPECT_EQ(copy.IndexOf("fordtco"), Fixtures::vPlain);
  EXPECT_EQ(copy.IndexOf("taxi"), -1);
  EXPECT_EQ(copy.IndexOf("nothing"), -1);
}

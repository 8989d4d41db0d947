// Telling a game file's kind from its first bytes, and finding a kind by its name.
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"
#include "scene/SceneAdapter.h"
#include "tests/support/CoreSupport.h"
#include "vehicles/VehiclesAdapter.h"
#include "weapons/WeaponsAdapter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One row of the table below: the bytes a file begins with, the kind they must give, and a name
// that becomes the test instance's own.
struct TKindCase {
  const char* Name;
  std::string FirstBytes;
  const TFileKind* Kind;  // null: unknown
};

// Besides one row per kind, the rows cover near misses that must come out unknown (the integer 2,
// a lower-case s, under four bytes, nothing at all), and show that a leading integer 1 gives
// vehicles even when an S follows it.
const TKindCase KindCases[] = {
    {"IntegerOneIsVehicles", std::string("\x01\x00\x00\x00\x05\x00\x00\x00", 8), &VehiclesKind},
    {"IntegerOneBeforeTheLetterS", std::string("\x01\x00\x00\x00SSSS", 8), &VehiclesKind},
    {"LetterPIsWeapons", "Pocket Revolver", &WeaponsKind},
    {"LetterSIsScene", std::string("S\x01\x00\x00\x10\x00", 6), &SceneKind},
    {"LowerCaseSIsUnknown", "scene text", nullptr},
    {"IntegerTwoIsUnknown", std::string("\x02\x00\x00\x00", 4), nullptr},
    {"ShorterThanFourBytes", "PS", nullptr},
    {"Empty", "", nullptr},
};

class FileKindTest : public ::testing::TestWithParam<TKindCase> {};

TEST_P(FileKindTest, ByFirstBytesAndByFile)
{
  // Each row is checked twice, on the bytes in memory and on a scratch file holding them; the name
  // any.name matches no kind's file name, so the file's result can come only from its bytes.
  const TKindCase& c = GetParam();
  EXPECT_EQ(Kinds::OfBytes(c.FirstBytes), c.Kind);
  TScratchDir dir;
  EXPECT_EQ(Kinds::Detect(dir.Write("any.name", c.FirstBytes)), c.Kind);
}

// The last argument names each instance after its row's Name, so a failure shows which bytes it
// was.
INSTANTIATE_TEST_SUITE_P(Bytes, FileKindTest, ::testing::ValuesIn(KindCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FileKindNames, NameEachKindAndBack)
{
  EXPECT_STREQ(VehiclesKind.Name, "vehicles");
  EXPECT_STREQ(WeaponsKind.Name, "weapons");
  EXPECT_STREQ(SceneKind.Name, "scene");
  // Every kind that All gives must come back from Named under its own Name; the lookup is
  // case-sensitive, as "Vehicles" gives null.
  for (const TFileKind* kind : Kinds::All())
    EXPECT_EQ(Kinds::Named(kind->Name), kind);
  EXPECT_EQ(Kinds::Named("Vehicles"), nullptr);
  EXPECT_EQ(Kinds::Named("unknown"), nullptr);
}

TEST(FileKindNames, FileDialogFiltersAndCaptionPrefixes)
{
  EXPECT_EQ(VehiclesKind.Filter(), "Vehicles File (vehicles.bin)");
  EXPECT_EQ(WeaponsKind.Filter(), "Weapons File (predmety.def)");
  EXPECT_EQ(SceneKind.Filter(), "Scene2 File (scene2.bin)");
  EXPECT_STREQ(VehiclesKind.CaptionPrefix, "Vehicles Editor - ");
  EXPECT_STREQ(WeaponsKind.CaptionPrefix, "Weapons Editor - ");
  EXPECT_STREQ(SceneKind.CaptionPrefix, "Scene2 Editor - ");
}

// Each kind's records have the form of what they hold, and a form whose records go out into a
// folder also reads them back from it; every form lists paths and lines.
TEST(FileKindForms, EachKindHasTheFormOfItsRecords)
{
  const std::vector<std::pair<const TFileKind*, const TRecordsForm*>> expected = {
      {&VehiclesKind, &Exchange::ValueRecordsForm},
      {&WeaponsKind, &Exchange::ValueRecordsForm},
      {&SceneKind, &Exchange::TextRecordsForm},
  };
  // ASSERT stops the test here if the table and All differ in size, so no kind goes unchecked.
  ASSERT_EQ(expected.size(), Kinds::All().size());
  for (const auto& [kind, form] : expected) {
    SCOPED_TRACE(kind->Name);
    EXPECT_EQ(&kind->Form, form);
  }
  for (const TRecordsForm* form : {&Exchange::ValueRecordsForm, &Exchange::TextRecordsForm}) {
    // Together these tie the flags: a form exports to a folder exactly when it imports from one,
    // when its records are text, and when it merges lines.
    EXPECT_EQ(form->ExportToFolder != nullptr, form->ImportFromFolder != nullptr);
    EXPECT_EQ(form->ExportToFolder != nullptr, form->TextRecords);
    EXPECT_EQ(form->MergesLines, form->TextRecords);
    EXPECT_NE(form->ExportedPaths, nullptr);
    EXPECT_NE(form->ValueLines, nullptr);
  }
}

TEST(FileKindMissing, AFileThatCannotBeOpenedIsUnknown)
{
  TScratchDir dir;
  // Detect gives null both for a path with no file and for a folder, the scratch root.
  EXPECT_EQ(Kinds::Detect(dir.Path("missing.bin")), nullptr);
  EXPECT_EQ(Kinds::Detect(dir.Root()), nullptr);
}

}  // namespace

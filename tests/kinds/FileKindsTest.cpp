// Telling a game file's kind from its first bytes.
#include "kinds/FileKinds.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

namespace {

struct TKindCase {
  const char* Name;
  std::string FirstBytes;
  TFileKind Kind;
};

const TKindCase KindCases[] = {
    {"IntegerOneIsVehicles", std::string("\x01\x00\x00\x00\x05\x00\x00\x00", 8), TFileKind::Vehicles},
    {"IntegerOneBeforeTheLetterS", std::string("\x01\x00\x00\x00SSSS", 8), TFileKind::Vehicles},
    {"LetterPIsWeapons", "Pocket Revolver", TFileKind::Weapons},
    {"LetterSIsScene", std::string("S\x01\x00\x00\x10\x00", 6), TFileKind::Scene},
    {"LowerCaseSIsUnknown", "scene text", TFileKind::Unknown},
    {"IntegerTwoIsUnknown", std::string("\x02\x00\x00\x00", 4), TFileKind::Unknown},
    {"ShorterThanFourBytes", "PS", TFileKind::Unknown},
    {"Empty", "", TFileKind::Unknown},
};

class FileKindTest : public ::testing::TestWithParam<TKindCase> {};

TEST_P(FileKindTest, ByFirstBytesAndByFile)
{
  const TKindCase& c = GetParam();
  EXPECT_EQ(FileKindOfBytes(c.FirstBytes), c.Kind);
  TScratchDir dir;
  EXPECT_EQ(DetectFileKind(dir.Write("any.name", c.FirstBytes)), c.Kind);
}

INSTANTIATE_TEST_SUITE_P(Bytes, FileKindTest, ::testing::ValuesIn(KindCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FileKindNames, NameEachKindAndBack)
{
  EXPECT_STREQ(FileKindName(TFileKind::Vehicles), "vehicles");
  EXPECT_STREQ(FileKindName(TFileKind::Weapons), "weapons");
  EXPECT_STREQ(FileKindName(TFileKind::Scene), "scene");
  EXPECT_STREQ(FileKindName(TFileKind::Unknown), "unknown");
  for (TFileKind kind : {TFileKind::Vehicles, TFileKind::Weapons, TFileKind::Scene})
    EXPECT_EQ(FileKindNamed(FileKindName(kind)), kind);
  EXPECT_EQ(FileKindNamed("Vehicles"), TFileKind::Unknown);
  EXPECT_EQ(FileKindNamed("unknown"), TFileKind::Unknown);
}

TEST(FileKindMissing, AFileThatCannotBeOpenedIsUnknown)
{
  TScratchDir dir;
  EXPECT_EQ(DetectFileKind(dir.Path("missing.bin")), TFileKind::Unknown);
  EXPECT_EQ(DetectFileKind(dir.Root()), TFileKind::Unknown);
}

}  // namespace

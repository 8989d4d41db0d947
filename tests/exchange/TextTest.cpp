// Number and character texts of the exchange formats.
#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Exchange;

namespace {

TEST(TextTest, FloatsAreWrittenInTheirShortestPlainForm)
{
  struct {
    float Value;
    const char* Text;
  } cases[] = {
      {1500.0f, "1500"},
      {0.35f, "0.35"},
      {-0.2f, "-0.2"},
      {1.2345678f, "1.2345678"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {16777216.0f, "16777216"},
      {123456.789f, "123456.79"},
      {1e-3f, "0.001"},
      {3.4028235e38f, "340282346638528859811704183484516925440"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatText(c.Value), c.Text);
  EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(TextTest, EveryFiniteFloatReadsBackAsTheSameBits)
{
  std::mt19937 random(12345);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const float value = BitsToFloat(static_cast<uint32_t>(random()));
    if (!std::isfinite(value))
      continue;
    const std::string text = FloatText(value);
    ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    ASSERT_EQ(FloatToBits(StrToFloat32(text)), FloatToBits(value)) << text;
    ++checked;
  }
  EXPECT_GT(checked, 190000);
  // The smallest subnormal and the largest float.
  for (float value : {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()})
    EXPECT_EQ(StrToFloat32(FloatText(value)), value);
}

TEST(TextTest, EightBitTextTravelsAsUtf8)
{
  std::string all;
  for (int c = 1; c < 256; ++c)
    all += static_cast<char>(c);
  const std::string utf8 = Latin1ToUtf8(all);
  EXPECT_TRUE(IsUtf8(utf8));
  std::string back;
  ASSERT_TRUE(Utf8ToLatin1(utf8, back));
  EXPECT_EQ(back, all);
  EXPECT_EQ(Latin1ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
}

TEST(TextTest, Utf8BeyondEightBitsOrDamagedIsTold)
{
  std::string out;
  EXPECT_FALSE(Utf8ToLatin1("\xE2\x82\xAC", out));  // the euro sign
  EXPECT_FALSE(IsUtf8("Caf\xE9"));                  // 8-bit text
  EXPECT_FALSE(IsUtf8("\xC0\xAF"));                 // an overlong form
  EXPECT_FALSE(IsUtf8("\xED\xA0\x80"));             // a surrogate
  EXPECT_FALSE(IsUtf8("\xC3"));                     // cut short
  EXPECT_TRUE(IsUtf8("\xF0\x9F\x98\x80"));
}

TEST(TextTest, ByteOrderMarkAndBlanks)
{
  EXPECT_EQ(WithoutBom("\xEF\xBB\xBFIndex"), "Index");
  EXPECT_EQ(WithoutBom("Index"), "Index");
  EXPECT_EQ(Trim(" \t12\r\n"), "12");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("a b"), "a b");
}

}  // namespace

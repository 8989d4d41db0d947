// Number conversions: "." always, the general format's digits and switch to exponent form.
#include "binfile/Convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

TEST(Convert, General)
{
  const struct {
    const char* name;
    double value;
    int precision;
    int minExp;
    std::string expected;
  } cases[] = {
      {"zero", 0.0, 15, 0, "0"},
      {"whole", 1500.0, 15, 0, "1500"},
      {"fraction", 35.5, 15, 0, "35.5"},
      {"negative", -2.25, 7, 4, "-2.25"},
      {"float 0.35 at G15", double(0.35f), 15, 0, "0.349999994039536"},
      {"float 0.35 at G7", double(0.35f), 7, 4, "0.35"},
      {"small fixed", 0.00001, 7, 4, "0.00001"},
      {"tiny goes exponent", 0.000001, 7, 4, "1E-0006"},
      {"G7 big goes exponent", 123456789.0, 7, 4, "1.234568E+0008"},
      {"G7 seven digits stay fixed", 1234567.0, 7, 4, "1234567"},
      {"G15 big", 1e20, 15, 0, "1E+20"},
      {"rounding carries", 9.9999999, 7, 4, "10"},
      {"nan", std::numeric_limits<double>::quiet_NaN(), 7, 4, "NAN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatGeneral(c.value, c.precision, c.minExp), c.expected) << c.name;
}

TEST(Convert, Parsing)
{
  const struct {
    std::string text;
    bool valid;
    double value;
  } cases[] = {
      {"12", true, 12.0},     // integer
      {"0.5", true, 0.5},     // point
      {" 12 ", true, 12.0},   // blanks
      {".5", true, 0.5},      // leading point
      {"5.", true, 5.0},      // trailing point
      {".", false, 0.0},      // lone point
      {"1.2.3", false, 0.0},  // two points
      {"1..2", false, 0.0},   // two points in a row
      {"1,5", false, 0.0},    // comma
      {"", false, 0.0},       // empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + c.text + '"');
    try {
      const float parsed = StrToFloat32(c.text);
      EXPECT_TRUE(c.valid);
      EXPECT_EQ(parsed, float(c.value));
    } catch (const EConvertError& e) {
      EXPECT_FALSE(c.valid);
      EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid floating point value");
    }
  }
}

TEST(Convert, NearestFloat32)
{
  // Parsed straight to float32, not through a double first.
  EXPECT_EQ(StrToFloat32("0.1"), 0.1f);
  EXPECT_EQ(StrToFloat32("16777217"), 16777216.0f);
}

TEST(Convert, LocaleDoesNotChangeThePoint)
{
  // A locale whose decimal separator is a comma, by the names each platform knows (CI makes
  // de_DE.UTF-8 on Linux). Missing in CI it is a failure, elsewhere the test is skipped.
#ifdef _WIN32
  const char* names[] = {"German_Germany.1252", "de-DE"};
#else
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
#endif
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  const char* set = nullptr;
  for (const char* name : names)
    if (!set)
      set = std::setlocale(LC_ALL, name);
  if (!set) {
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
      FAIL() << "no locale with a decimal comma: " << names[0] << " should exist in CI";
    GTEST_SKIP() << "no locale with a decimal comma installed (" << names[0] << ")";
  }
  const std::string point = std::localeconv()->decimal_point;
  EXPECT_EQ(point, ",") << "in " << set;
  EXPECT_EQ(FormatGeneral(0.5, 7, 4), "0.5");
  EXPECT_EQ(FormatGeneral(1234.5, 7, 4), "1234.5");
  EXPECT_EQ(StrToFloat32("0.5"), 0.5f);
  EXPECT_EQ(StrToFloat32("1234.5"), 1234.5f);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Convert, Integers)
{
  EXPECT_EQ(StrToInt("1500"), 1500);
  EXPECT_EQ(StrToInt(" 7 "), 7);
  for (const std::string bad : {"1.5", "", "99999999999", "1e3"}) {
    try {
      StrToInt(bad);
      ADD_FAILURE() << "accepted \"" << bad << '"';
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + bad + "' is not a valid integer value");
    }
  }
  EXPECT_EQ(IntToStr(-42), "-42");
}

// What a grid's number row takes, as a refused entry is explained.
TEST(Convert, NumberEntryRule)
{
  EXPECT_EQ(NumberEntryRule("TotalRounds", true, 5).English(), "TotalRounds takes a whole number from 0 to 99999");
  EXPECT_EQ(NumberEntryRule("HitPoints", false, 5).English(),
            "HitPoints takes a number from 0 to 99999, with \".\" as the decimal point");
  EXPECT_EQ(NumberEntryRule("Gears", true, 2).English(), "Gears takes a whole number from 0 to 99");
}

// The G7 and G15 texts of a value read back close enough to it that GridTextMayRead lets the text
// be made; a value they cannot read as is told apart. Worst cases are values half a seventh digit
// off, at every power of ten, and their float neighbours; many other floats besides.
TEST(Convert, GridTextsReadBackWhereTheyMay)
{
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(),
                               16777217.0f,
                               0.35f,
                               1.0f / 3.0f};
  for (const double mantissa : {1.0, 1.0000005, 1.00000049999, 1.00000050001, 9.9999995, 9.99999949999, 9.99999950001,
                                5.0000005, 1.2345675, 3.4028235}) {
    for (int exponent = -45; exponent <= 38; ++exponent) {
      const float value = static_cast<float>(mantissa * std::pow(10.0, exponent));
      if (std::isfinite(value) && value != 0) {
        values.push_back(value);
        values.push_back(std::nextafter(value, 0.0f));
        values.push_back(std::nextafter(value, std::numeric_limits<float>::infinity()));
      }
    }
  }
  uint32_t seed = 12345;
  for (int k = 0; k < 200000; ++k) {
    seed = seed * 1664525u + 1013904223u;
    float value = 0;
    std::memcpy(&value, &seed, sizeof value);
    if (std::isfinite(value))
      values.push_back(value);
  }
  for (const float value : values) {
    if (!std::isfinite(value))
      continue;  // the neighbour of the largest float
    for (const std::string& text : {FormatG7(value), FormatG15(value)}) {
      const float read = StrToFloat32(text);
      ASSERT_TRUE(GridTextMayRead(value, read)) << text << " of " << value << " reads as " << read;
    }
  }

  // What the texts cannot read as.
  const struct {
    const char* name;
    float value;
    float read;
    bool may;
  } cases[] = {
      {"one more", 1500.0f, 1501.0f, false},
      {"a thousandth off", 0.35f, 0.35035f, false},
      {"three millionths off", 1.0f, 1.000003f, false},
      {"a millionth off", 1.0f, 1.000001f, true},
      {"zero and the least float", 0.0f, std::numeric_limits<float>::denorm_min(), false},
      {"negative zero and zero", -0.0f, 0.0f, true},
      {"no number", std::nanf(""), 5.0f, true},
      {"infinity", std::numeric_limits<float>::infinity(), 5.0f, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GridTextMayRead(c.value, c.read), c.may) << c.name;
}

// Number and character texts of the exchange formats.
#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Adapter.h"
#include "exchange/Text.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Exchange;

namespace {

// The shortest text as the general search gives it (plain or E notation, whichever is shorter),
// but a whole number below 2^24 in plain digits.
std::string GeneralText(float value)
{
  char buffer[64];
  const bool whole = value == std::trunc(value) && std::fabs(value) < 16777216.0f;
  return std::string(buffer, (whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                    : std::to_chars(buffer, buffer + sizeof buffer, value))
                                 .ptr);
}

// The shortest text that reads back exactly: in E notation where that is shorter, so that readers
// that take a long run of decimals for 0 (pandas) get the value; whole numbers below 2^24 plain.
TEST(TextTest, FloatsAreWrittenInTheirShortestForm)
{
  struct {
    float Value;
    const char* Text;  // null: 8-bit text, read as game text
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
      {0.00012f, "0.00012"},
      {1e-4f, "1e-04"},
      {1e-20f, "1e-20"},
      {-2.5e-7f, "-2.5e-07"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {1000000.0f, "1000000"},
      {1e10f, "1e+10"},
      {3e16f, "3e+16"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatText(c.Value), c.Text);
    // And the text reads back as the value's very bits, as a merge sets it.
    float back = 0;
    EXPECT_TRUE(FloatFromText(c.Text, back)) << c.Text;
    EXPECT_EQ(FloatToBits(back), FloatToBits(c.Value)) << c.Text;
  }
  EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Whole numbers are written without the general search; the text is the same.
TEST(TextTest, WholeNumbersAreWrittenAsTheGeneralFormWritesThem)
{
  const auto general = [](float value) { return GeneralText(value); };
  for (int32_t n = -20000; n <= 20000; ++n)
    ASSERT_EQ(FloatText(static_cast<float>(n)), general(static_cast<float>(n)));
  for (const float value : {16777215.0f, -16777215.0f, 16777216.0f, 16777218.0f, 1e10f, 123456789012.0f, -0.0f, 0.0f})
    EXPECT_EQ(FloatText(value), general(value)) << general(value);
}

// Values of a few decimals are written without the general search too; the text is the same, at
// every count of decimals, near the largest digits a float holds, and for values whose nearest
// text of some count of decimals does not read back.
TEST(TextTest, ValuesOfFewDecimalsAreWrittenAsTheGeneralFormWritesThem)
{
  const auto general = [](float value) { return GeneralText(value); };
  for (int decimals = 1; decimals <= 8; ++decimals) {
    const double power = std::pow(10.0, decimals);
    for (int64_t n = 1; n < 40000; n += 7) {
      for (const int64_t digits : {n, 16777216 - n, 16777216 + n, n * 9973}) {
        const float value = static_cast<float>(static_cast<double>(digits) / power);
        ASSERT_EQ(FloatText(value), general(value)) << digits << " / 10^" << decimals;
        ASSERT_EQ(FloatText(-value), general(-value)) << digits << " / 10^" << decimals;
      }
    }
  }
  std::mt19937 random(777);
  for (int i = 0; i < 200000; ++i) {
    const float value = static_cast<float>(random() % 100000000) / static_cast<float>(1 << (random() % 24));
    ASSERT_EQ(FloatText(value), general(value));
  }
  for (const float value : {0.85f, 2.625f, 90.75f, 1e-7f, 1.5e-7f, 0.1f, 0.3f, 1677721.5f, 1677721.6f, 0.0000001f})
    EXPECT_EQ(FloatText(value), general(value)) << general(value);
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
    ASSERT_EQ(text.find_first_not_of("-0123456789.e+"), std::string::npos) << text;
    ASSERT_EQ(FloatToBits(StrToFloat32(text)), FloatToBits(value)) << text;
    ++checked;
  }
  EXPECT_GT(checked, 190000);
  // The smallest subnormal and the largest float.
  for (float value : {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()})
    EXPECT_EQ(StrToFloat32(FloatText(value)), value);
}

// Two floats have the same text exactly when SameFloatText says so, which compares them without
// making the texts: random bit patterns (not-a-numbers of every payload among them) paired with
// themselves, with a neighbour, with their other sign and with another not-a-number.
TEST(TextTest, SameFloatTextTellsWhetherTheTextsAreTheSame)
{
  std::mt19937 random(4242);
  const auto same = [](float a, float b) { return FloatText(a) == FloatText(b); };
  int pairs = 0;
  for (int i = 0; i < 20000; ++i) {
    const uint32_t bits = static_cast<uint32_t>(random());
    const float a = BitsToFloat(bits);
    for (const uint32_t other : {bits, bits ^ 1u, bits ^ 0x80000000u, 0x7FC00001u, 0xFFC00000u, 0x7F800000u}) {
      const float b = BitsToFloat(other);
      ASSERT_EQ(SameFloatText(a, b), same(a, b)) << FloatText(a) << " / " << FloatText(b);
      ++pairs;
    }
  }
  for (const auto& [a, b] : {std::pair{0.0f, -0.0f}, std::pair{BitsToFloat(0x7FC00000u), BitsToFloat(0x7FA00000u)},
                             std::pair{std::numeric_limits<float>::denorm_min(), 0.0f}})
    EXPECT_EQ(SameFloatText(a, b), same(a, b)) << FloatText(a) << " / " << FloatText(b);
  EXPECT_EQ(pairs, 120000);
}

// An imported number reads as the float and the double nearest to what it spells, as
// std::from_chars gives them: plain decimals of any length and precision, and other spellings.
TEST(TextTest, ImportedNumbersReadAsTheNearestValue)
{
  std::mt19937 random(4242);
  std::vector<std::string> entries = {"0",     "7",    "0.35", "16777216",    "16777217",     "9007199254740993",
                                      "0.1",   ".5",   "5.",   "000123.4500", "1.0000000001", "3.4028235e38",
                                      "1e-45", "-2.5", "+8",   "-0",          "-.5",          "-0.2"};
  for (int i = 0; i < 100000; ++i) {
    // Up to 19 digits, the point anywhere among them or absent; every other one negative.
    const int length = 1 + static_cast<int>(random() % 19);
    std::string digits;
    for (int k = 0; k < length; ++k)
      digits += static_cast<char>('0' + random() % 10);
    const size_t point = random() % (digits.size() + 2);
    if (point <= digits.size())
      digits.insert(point, ".");
    if (digits != ".")
      entries.push_back(i % 2 ? "-" + digits : digits);
  }
  for (const std::string& entry : entries) {
    const char* first = entry.data() + (entry[0] == '+' ? 1 : 0);
    float expectedFloat = 0;
    double expectedDouble = 0;
    std::from_chars(first, entry.data() + entry.size(), expectedFloat, std::chars_format::general);
    std::from_chars(first, entry.data() + entry.size(), expectedDouble, std::chars_format::general);
    float readFloat = -1;
    double readDouble = -1;
    ASSERT_TRUE(ReadFloat32(entry, readFloat)) << entry;
    ASSERT_TRUE(ReadNumber(entry, readDouble)) << entry;
    ASSERT_EQ(FloatToBits(readFloat), FloatToBits(expectedFloat)) << entry;
    ASSERT_EQ(readDouble, expectedDouble) << entry;
  }
  for (const char* entry : {"", ".", "1.2.3", "1,5", "1e", "--1", "1 2", "0x10", "-", "-.", "-+1", "- 1"}) {
    float readFloat = 0;
    double readDouble = 0;
    EXPECT_FALSE(ReadFloat32(entry, readFloat)) << entry;
    EXPECT_FALSE(ReadNumber(entry, readDouble)) << entry;
  }
}

// Game text travels as UTF-8 in the game's code page, the mapping the windows show it in: every
// byte value is a character of its own and comes back as the same byte.
TEST(TextTest, GameTextTravelsAsUtf8InTheWindowsMapping)
{
  std::string all;
  for (int c = 0; c < 256; ++c)
    all += static_cast<char>(c);
  const std::string utf8 = GameToUtf8(all);
  EXPECT_EQ(utf8, TCodePage::Game().ToUtf8(all));
  EXPECT_TRUE(TCodePage::IsUtf8(utf8));
  std::string back;
  ASSERT_TRUE(Utf8ToGame(utf8, back));
  EXPECT_EQ(back, all);
  // The same without a copy: ASCII text is itself, any other is converted.
  std::string buffer;
  EXPECT_EQ(GameAsUtf8(all, buffer), utf8);
  const std::string ascii = "fordtco 1500.25";
  if (TCodePage::Game().KeepsAscii()) {
    EXPECT_EQ(GameAsUtf8(ascii, buffer).data(), ascii.data());
  }
  EXPECT_EQ(GameAsUtf8(ascii, buffer), ascii);
  EXPECT_EQ(GameAsUtf8(std::string_view(), buffer), "");

  // The same bytes in the code page chosen: in Windows-1252 the euro sign, the trade mark and "oe"
  // are 80 99 9C, as the grid shows them; in Windows-1250 E8 F8 9A are "čřš".
  const struct {
    int Page;
    std::string Bytes;
    std::string Text;
  } cases[] = {
      {1252, "\x80\x99\x9C", "€™œ"}, {1252, "Caf\xE9", "Café"}, {1252, "\xE8\xF8\x9A", "èøš"},
      {1250, "\xE8\xF8\x9A", "čřš"}, {1250, "Caf\xE9", "Café"}, {1251, "\xC6\xF3\xEA", "Жук"},
  };
  for (const auto& c : cases) {
    const TGameCodePageScope page(c.Page);
    EXPECT_EQ(GameToUtf8(c.Bytes), c.Text) << c.Page;
    ASSERT_TRUE(Utf8ToGame(c.Text, back)) << c.Page;
    EXPECT_EQ(back, c.Bytes) << c.Page;
  }
}

TEST(TextTest, CharactersTheGameCannotHoldAreNamed)
{
  std::string out = "untouched";
  char32_t refused = 0;
  // No 8-bit code page holds a CJK character.
  EXPECT_FALSE(Utf8ToGame("中文", out, &refused));
  EXPECT_EQ(refused, U'中');
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(Utf8ToGame("Caf\xE9", out, &refused));  // 8-bit text is no UTF-8
  EXPECT_EQ(refused, 0xFFFDu);
  EXPECT_EQ(CharacterWords(U'Ж'), "U+0416 \"Ж\"");
  EXPECT_EQ(CharacterWords(U'😀'), "U+1F600 \"😀\"");
  EXPECT_EQ(CharacterWords(0), "U+0000");
  EXPECT_EQ(CharacterWords(0x9D), "U+009D");
  EXPECT_FALSE(TCodePage::IsUtf8("\xC0\xAF"));      // an overlong form
  EXPECT_FALSE(TCodePage::IsUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(TCodePage::IsUtf8("\xC3"));          // cut short
  EXPECT_TRUE(TCodePage::IsUtf8("\xF0\x9F\x98\x80"));
}

// What editors and shells save: UTF-8 with or without its mark, UTF-16 with its mark (Windows
// PowerShell 5.1), 8-bit text in the game's code page; UTF-16 without a mark is refused.
TEST(TextTest, FilesAreReadInTheEncodingTheyCameIn)
{
  const auto utf16 = [](const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
      const char high = static_cast<char>(c >> 8);
      const char low = static_cast<char>(c & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
  };
  const struct {
    std::string Bytes;
    const char* Text;
  } cases[] = {
      {"Index,Name", "Index,Name"},
      {"\xEF\xBB\xBFIndex", "Index"},
      {utf16(u"Index,Caf\u00E9 \U0001F600\r\n", false), "Index,Café 😀\r\n"},
      {utf16(u"Index,Café", true), "Index,Café"},
      {"\xFF\xFE", ""},
      {"Caf\xE9", nullptr},
  };
  for (const auto& c : cases) {
    std::string_view text;
    std::string converted;
    TReason error;
    EXPECT_TRUE(FileText(c.Bytes, text, converted, &error)) << error.English();
    EXPECT_EQ(text, c.Text ? std::string(c.Text) : GameToUtf8(c.Bytes));
  }
  const struct {
    std::string Bytes;
    const char* Error;
  } refused[] = {
      {std::string("I\0n\0d\0", 6), "UTF-16 text without a byte-order mark"},
      {std::string("\0I\0n", 4), "UTF-16 text without a byte-order mark"},
      {"\xFF\xFEI\0n", "damaged UTF-16"},                         // cut in a character
      {std::string("\xFF\xFE\x00\xD8 \0", 6), "damaged UTF-16"},  // a lone surrogate
  };
  for (const auto& c : refused) {
    std::string_view text;
    std::string converted;
    TReason error;
    EXPECT_FALSE(FileText(c.Bytes, text, converted, &error));
    EXPECT_NE(error.English().find(c.Error), std::string::npos) << error.English();
  }
}

// A message shows a value short, on one line, with control characters and bytes that are no
// text escaped.
TEST(TextTest, QuotedValuesAreShortAndPrintable)
{
  EXPECT_EQ(QuoteUtf8("Bolt Rifle"), "\"Bolt Rifle\"");
  EXPECT_EQ(QuoteUtf8("Жук"), "\"Жук\"");
  EXPECT_EQ(QuoteUtf8(std::string("a\0b\r\n\t\x1B\x7F", 8)), "\"a\\0b\\r\\n\\t\\x1B\\x7F\"");
  EXPECT_EQ(QuoteUtf8("bad \xFF\xC3 bytes"), "\"bad \\xFF\\xC3 bytes\"");
  EXPECT_EQ(QuoteUtf8("\xC2\x85"), "\"\\x85\"");  // a control character of the upper half
  const std::string long1M(1000000, 'x');
  EXPECT_EQ(QuoteUtf8(long1M), "\"" + std::string(60, 'x') + "...\" (1000000 characters in all)");
  EXPECT_EQ(Quote(long1M), "\"" + std::string(60, 'x') + "...\" (1000000 characters in all)");
  EXPECT_EQ(QuoteUtf8(std::string(59, 'x') + "ЖЖ"), "\"" + std::string(59, 'x') + "Ж...\" (61 characters in all)");
  const TGameCodePageScope western(1252);
  EXPECT_EQ(Quote("\x80 5\x81"), "\"€ 5\\x81\"");
}

TEST(TextTest, Blanks)
{
  EXPECT_EQ(Trim(" \t12\r\n"), "12");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("a b"), "a b");
  EXPECT_EQ(Trim("\v\f x\ty \f"), "x\ty");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("x"), "x");
}

}  // namespace

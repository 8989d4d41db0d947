// The 8-bit code page of the game's text: Windows-1252 and code pages made from a table.
#include "binfile/CodePage.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

const TCodePage& Cp1252() { return TCodePage::Windows1252(); }

std::string AllBytes()
{
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    bytes.push_back(static_cast<char>(b));
  return bytes;
}

}  // namespace

TEST(CodePageTest, EveryByteRoundTrips)
{
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp1252().Character(static_cast<unsigned char>(b));
    EXPECT_EQ(Cp1252().Byte(c), b) << "byte " << b;
  }
  const std::string bytes = AllBytes();
  const std::u16string text = Cp1252().Decode(bytes);
  ASSERT_EQ(text.size(), 256u);
  std::string back = "untouched";
  ASSERT_TRUE(Cp1252().Encode(text, &back));
  EXPECT_EQ(back, bytes);
}

TEST(CodePageTest, Windows1252Characters)
{
  const struct {
    unsigned char byte;
    char32_t character;
  } cases[] = {
      {0x00, 0x0000}, {0x41, U'A'}, {0x7F, 0x007F}, {0x80, U'€'},   {0x81, 0x0081}, {0x82, U'‚'},
      {0x83, U'ƒ'},   {0x8A, U'Š'}, {0x8C, U'Œ'},   {0x8D, 0x008D}, {0x8E, U'Ž'},   {0x8F, 0x008F},
      {0x90, 0x0090}, {0x91, U'‘'}, {0x92, U'’'},   {0x93, U'“'},   {0x94, U'”'},   {0x96, U'–'},
      {0x97, U'—'},   {0x99, U'™'}, {0x9A, U'š'},   {0x9D, 0x009D}, {0x9E, U'ž'},   {0x9F, U'Ÿ'},
      {0xA0, 0x00A0}, {0xC4, U'Ä'}, {0xE4, U'ä'},   {0xE9, U'é'},   {0xFF, U'ÿ'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252().Character(c.byte), c.character) << "byte " << int(c.byte);
    EXPECT_EQ(Cp1252().Byte(c.character), c.byte) << "byte " << int(c.byte);
  }
  EXPECT_EQ(Cp1252().Decode("\x80 5"), u"€ 5");
  std::string bytes;
  ASSERT_TRUE(Cp1252().Encode(u"„Škoda“ — 5 € ™", &bytes));
  EXPECT_EQ(bytes,
            "\x84\x8A"
            "koda\x93 \x97 5 \x80 \x99");
}

TEST(CodePageTest, OutsideCharactersAreRefused)
{
  // U+0080 is a control character whose byte 0x80 holds "€"; the rest are not in the code page.
  const char32_t outside[] = {0x0080, 0x009F, U'ť', U'Ж', U'€' + 1, 0xFFFD, U'😀'};
  for (const char32_t c : outside)
    EXPECT_EQ(Cp1252().Byte(c), -1) << "U+" << std::hex << unsigned(c);

  const struct {
    std::u16string text;
    char32_t refused;
  } cases[] = {
      {u"Жук", U'Ж'},
      {u"ok ť", U'ť'},
      {u"smile 😀!", U'😀'},                                       // a surrogate pair is one character
      {std::u16string(u"a") + char16_t(0xD800) + u"b", 0xD800},  // a lone high surrogate
      {std::u16string(1, char16_t(0xDC00)), 0xDC00},             // a lone low surrogate
      {std::u16string(u"x") + char16_t(0xD83D), 0xD83D},         // cut off at the end
  };
  for (const auto& c : cases) {
    std::string bytes = "untouched";
    char32_t refused = 0;
    EXPECT_FALSE(Cp1252().Encode(c.text, &bytes, &refused));
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(bytes, "untouched");
  }
}

TEST(CodePageTest, Windows1252StoresExactly256Characters)
{
  // No character beyond the 256 of the table is taken, so nothing is stored as a look-alike.
  int storable = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const int b = Cp1252().Byte(c);
    if (b >= 0) {
      ++storable;
      EXPECT_EQ(Cp1252().Character(static_cast<unsigned char>(b)), c);
    }
  }
  EXPECT_EQ(storable, 256);
}

TEST(CodePageTest, FromCharacters)
{
  // A Windows-1251-like page: Cyrillic letters in the upper half.
  std::array<char32_t, 256> characters{};
  for (char32_t b = 0; b < 256; ++b)
    characters[b] = b < 0xC0 ? b : U'А' + (b - 0xC0);
  const auto page = TCodePage::FromCharacters(characters);
  ASSERT_TRUE(page.has_value());
  std::string bytes;
  ASSERT_TRUE(page->Encode(u"Жук", &bytes));
  EXPECT_EQ(bytes, "\xC6\xF3\xEA");
  EXPECT_EQ(page->Decode(bytes), u"Жук");
  EXPECT_EQ(page->Decode(AllBytes()).size(), 256u);
  ASSERT_TRUE(page->Encode(page->Decode(AllBytes()), &bytes));
  EXPECT_EQ(bytes, AllBytes());
  EXPECT_EQ(page->Byte(U'Ä'), -1);

  // A page that two bytes would read the same cannot round-trip, nor one with a non-character.
  auto twice = characters;
  twice[0x41] = U'B';
  EXPECT_FALSE(TCodePage::FromCharacters(twice).has_value());
  auto surrogate = characters;
  surrogate[0x80] = 0xD800;
  EXPECT_FALSE(TCodePage::FromCharacters(surrogate).has_value());
  auto beyond = characters;
  beyond[0x80] = 0x110000;
  EXPECT_FALSE(TCodePage::FromCharacters(beyond).has_value());
}

// Messages that name game text carry it as UTF-8, one to four bytes per character.
TEST(CodePageTest, ToUtf8)
{
  EXPECT_EQ(Cp1252().ToUtf8("Caf\xE9 \x80 \x81!"), "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81!");
  EXPECT_EQ(Cp1252().ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  std::array<char32_t, 256> characters{};
  for (char32_t b = 0; b < 256; ++b)
    characters[b] = b;
  characters[0xF0] = 0x1F600;  // beyond the 16-bit characters
  const std::optional<TCodePage> page = TCodePage::FromCharacters(characters);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->ToUtf8("\xF0\x7F"), "\xF0\x9F\x98\x80\x7F");
  // The game's own code page is one of these tables, and Windows-1252 outside Windows.
#ifndef _WIN32
  EXPECT_EQ(TCodePage::Game().ToUtf8("\xE9"), "\xC3\xA9");
  EXPECT_FALSE(TCodePage::SystemAnsi());
#endif
}

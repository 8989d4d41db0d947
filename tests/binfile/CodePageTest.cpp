// The 8-bit code page of the game's text: the Windows code pages, the one chosen, and code pages
// made from a table.
#include "binfile/CodePage.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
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

// Every entry of every table is the character Python's codecs give, as tools/codepages.py takes
// them: the tables are made anew by the script and compared with the ones built in, byte by byte.
TEST(CodePageTest, EveryEntryIsWhatTheGeneratorGives)
{
#ifdef _WIN32
  GTEST_SKIP() << "the generator's Python runs beside the Linux build; the tables are the same source";
#else
  if (std::string(VELKORA_PYTHON3).empty())
    GTEST_SKIP() << "python3 is not installed, so the tables cannot be made anew";
  TScratchDir dir;
  const std::string made = dir.Path("tables.cpp");
  const std::string command =
      std::string("\"") + VELKORA_PYTHON3 + "\" \"" + VELKORA_CODEPAGES_SCRIPT + "\" \"" + made + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string text = TScratchDir::Read(made);
  // Each table: {<number>, {<128 characters of bytes 0x80 to 0xFF>}}.
  const std::regex table(R"(\{(\d+),\s*\{([^}]*)\}\})");
  const std::regex value(R"(0x([0-9A-F]{4}))");
  std::set<int> numbers;
  for (auto t = std::sregex_iterator(text.begin(), text.end(), table); t != std::sregex_iterator(); ++t) {
    const int number = std::stoi((*t)[1].str());
    numbers.insert(number);
    const TCodePage* page = TCodePage::Windows(number);
    ASSERT_NE(page, nullptr) << number;
    const std::string entries = (*t)[2].str();
    int byte = 0x80;
    for (auto v = std::sregex_iterator(entries.begin(), entries.end(), value); v != std::sregex_iterator(); ++v, ++byte)
      EXPECT_EQ(unsigned(page->Character(static_cast<unsigned char>(byte))), std::stoul((*v)[1].str(), nullptr, 16))
          << number << " byte 0x" << std::hex << byte;
    EXPECT_EQ(byte, 0x100) << number;
    for (int b = 0; b < 0x80; ++b)
      EXPECT_EQ(unsigned(page->Character(static_cast<unsigned char>(b))), unsigned(b)) << number;
  }
  const std::vector<int>& built = TCodePage::WindowsNumbers();
  EXPECT_EQ(numbers, std::set<int>(built.begin(), built.end()));
#endif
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
}

// Each Windows code page reads the 256 bytes as 256 different characters, ASCII as itself, and
// writes each character back as its byte; a byte it leaves undefined is the character of its value.
TEST(CodePageTest, EveryWindowsCodePageIsABijectionOfTheBytes)
{
  EXPECT_EQ(TCodePage::WindowsNumbers(), (std::vector<int>{874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}));
  const std::string all = AllBytes();
  for (const int number : TCodePage::WindowsNumbers()) {
    SCOPED_TRACE(number);
    const TCodePage* page = TCodePage::Windows(number);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Number(), number);
    EXPECT_EQ(page->Name(), "windows-" + std::to_string(number));
    EXPECT_TRUE(page->KeepsAscii());
    std::set<char32_t> characters;
    for (int b = 0; b < 256; ++b) {
      const char32_t c = page->Character(static_cast<unsigned char>(b));
      characters.insert(c);
      EXPECT_EQ(page->Byte(c), b) << "byte " << b;
    }
    EXPECT_EQ(characters.size(), 256u);
    std::string back;
    ASSERT_TRUE(page->Encode(page->Decode(all), &back));
    EXPECT_EQ(back, all);
    ASSERT_TRUE(page->FromUtf8(page->ToUtf8(all), &back));
    EXPECT_EQ(back, all);
  }
  EXPECT_EQ(&TCodePage::Windows1252(), TCodePage::Windows(1252));
  for (const int none : {0, 437, 1249, 1259, 65001})
    EXPECT_EQ(TCodePage::Windows(none), nullptr) << none;
}

TEST(CodePageTest, WindowsCodePagesCharacters)
{
  const struct {
    int Number;
    unsigned char Byte;
    char32_t Character;
  } cases[] = {
      {1250, 0x8A, U'Š'},   {1250, 0x9A, U'š'}, {1250, 0x9E, U'ž'},  {1250, 0xE8, U'č'},   {1250, 0xF8, U'ř'},
      {1250, 0xB3, U'ł'},   {1250, 0xF5, U'ő'}, {1250, 0x80, U'€'},  {1250, 0x81, 0x0081}, {1250, 0x98, 0x0098},
      {1251, 0xC6, U'Ж'},   {1251, 0xA8, U'Ё'}, {1251, 0xE9, U'й'},  {1251, 0x98, 0x0098}, {1253, 0xC1, U'Α'},
      {1253, 0xAA, 0x00AA}, {1254, 0xF0, U'ğ'}, {1255, 0xE0, U'א'},  {1256, 0xC7, U'ا'},   {1257, 0xE8, U'č'},
      {1258, 0xD2, 0x0309}, {874, 0xA1, U'ก'},  {874, 0xDB, 0x00DB}, {1252, 0xE9, U'é'},   {1252, 0x8D, 0x008D},
  };
  for (const auto& c : cases) {
    const TCodePage& page = *TCodePage::Windows(c.Number);
    EXPECT_EQ(page.Character(c.Byte), c.Character) << c.Number << " byte " << int(c.Byte);
    EXPECT_EQ(page.Byte(c.Character), c.Byte) << c.Number << " byte " << int(c.Byte);
  }
  // What one code page holds another may not: "č" is no Windows-1252 character, "é" no Windows-1251 one.
  EXPECT_EQ(TCodePage::Windows(1252)->Byte(U'č'), -1);
  EXPECT_EQ(TCodePage::Windows(1251)->Byte(U'é'), -1);
}

// A code page as a user names it on the command line or in VELKORA_CODE_PAGE.
TEST(CodePageTest, ChoicesAreReadAsUsersWriteThem)
{
  const struct {
    const char* Text;
    int Choice;  // -1: refused
  } cases[] = {
      {"auto", 0},
      {"Automatic", 0},
      {"AUTO", 0},
      {"1250", 1250},
      {"cp1251", 1251},
      {"CP1251", 1251},
      {"windows-1252", 1252},
      {"Windows-874", 874},
      {"874", 874},
      {"1258", 1258},
      {"", -1},
      {"1249", -1},
      {"1259", -1},
      {"65001", -1},
      {"437", -1},
      {"utf-8", -1},
      {"cp", -1},
      {"windows-", -1},
      {" 1250", -1},
      {"1250 ", -1},
      {"+1250", -1},
      {"-1250", -1},
      {"1250x", -1},
      {"99999999999", -1},
      {"windows1250", -1},
  };
  for (const auto& c : cases) {
    int choice = 12345;
    EXPECT_EQ(TCodePage::ReadChoice(c.Text, choice), c.Choice >= 0) << '"' << c.Text << '"';
    EXPECT_EQ(choice, c.Choice >= 0 ? c.Choice : 12345) << '"' << c.Text << '"';
  }
}

// Outside Windows the automatic code page goes with the language of the user's locale.
TEST(CodePageTest, TheLanguageOfALocaleTellsItsCodePage)
{
  const struct {
    const char* Locale;
    int Number;
  } cases[] = {
      {"cs_CZ.UTF-8", 1250},
      {"cs", 1250},
      {"CS_cz", 1250},
      {"pl_PL.UTF-8", 1250},
      {"hu_HU", 1250},
      {"sk_SK.UTF-8", 1250},
      {"sl_SI", 1250},
      {"hr_HR.UTF-8", 1250},
      {"ru_RU.UTF-8", 1251},
      {"uk_UA.UTF-8", 1251},
      {"bg_BG", 1251},
      {"sr_RS.UTF-8", 1251},
      {"sr_RS@latin", 1250},
      {"sr_RS.UTF-8@latin", 1250},
      {"el_GR.UTF-8", 1253},
      {"tr_TR.UTF-8", 1254},
      {"et_EE.UTF-8", 1257},
      {"lv_LV", 1257},
      {"lt_LT.UTF-8", 1257},
      {"de_DE.UTF-8", 1252},
      {"en_US.UTF-8", 1252},
      {"fr_FR@euro", 1252},
      {"C", 1252},
      {"C.UTF-8", 1252},
      {"POSIX", 1252},
      {"", 1252},
      {"csb_PL.UTF-8", 1252},
      {"rus", 1252},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TCodePage::LanguageNumber(c.Locale), c.Number) << '"' << c.Locale << '"';
}

// The game's code page is the automatic one until one is chosen; a number without a table is
// refused and changes nothing.
TEST(CodePageTest, TheGamesCodePageIsTheOneChosen)
{
  ASSERT_EQ(&TCodePage::Game(), &TCodePage::Automatic());
  {
    const TGameCodePageScope central(1250);
    EXPECT_EQ(&TCodePage::Game(), TCodePage::Windows(1250));
    EXPECT_EQ(TCodePage::Game().Decode("\xE8\xF8\x9A"), u"čřš");
    EXPECT_FALSE(TCodePage::SetGame(1249));
    EXPECT_FALSE(TCodePage::SetGame(-1));
    EXPECT_EQ(TCodePage::Game().Number(), 1250);
    ASSERT_TRUE(TCodePage::SetGame(1251));
    EXPECT_EQ(TCodePage::Game().Decode("\xE8\xF8\x9A"), u"ишљ");
    ASSERT_TRUE(TCodePage::SetGame(0));
    EXPECT_EQ(&TCodePage::Game(), &TCodePage::Automatic());
    ASSERT_TRUE(TCodePage::SetGame(1250));
  }
  EXPECT_EQ(&TCodePage::Game(), &TCodePage::Automatic());
}

// The automatic code page: on Windows the system's ANSI code page, whose table reads every byte
// as the system does (but for the few undefined bytes Windows reads as private-use characters,
// which the table reads as the characters of their own values); elsewhere the one of the language
// of LC_ALL, LC_MESSAGES or LANG.
TEST(CodePageTest, TheAutomaticCodePageIsTheSystems)
{
  const TCodePage& automatic = TCodePage::Automatic();
#ifdef _WIN32
  const std::optional<TCodePage> system = TCodePage::SystemAnsi();
  ASSERT_TRUE(system) << "the system's ANSI code page is no single-byte one";
  EXPECT_EQ(automatic.Number(), system->Number());
  for (int b = 0; b < 256; ++b) {
    const char32_t ours = automatic.Character(static_cast<unsigned char>(b));
    const char32_t systems = system->Character(static_cast<unsigned char>(b));
    const bool privateUse = systems >= 0xE000 && systems <= 0xF8FF;
    EXPECT_EQ(ours, privateUse ? static_cast<char32_t>(b) : systems)
        << "byte " << b << " of Windows-" << system->Number();
  }
#else
  EXPECT_FALSE(TCodePage::SystemAnsi());
  int expected = 1252;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (locale && *locale) {
      expected = TCodePage::LanguageNumber(locale);
      break;
    }
  }
  EXPECT_EQ(automatic.Number(), expected);
#endif
  EXPECT_EQ(&automatic, TCodePage::Windows(automatic.Number()));
}

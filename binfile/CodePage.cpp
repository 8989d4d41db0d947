/*
 * Maps between the bytes of single-byte code pages and Unicode, as UTF-8 and UTF-16. Each
 * TCodePage keeps a byte-to-character table and, built from it once, a copy sorted by character:
 * decoding indexes the table, and Byte() binary-searches the copy. The table pages are built once
 * into a static vector that Windows(), WindowsNumbers() and Windows1252() share. Game() keeps a
 * pointer to a page, which SetGame replaces. FromUtf8 and IsUtf8 both validate through DecodeUtf8,
 * which reports length 0 for any malformed sequence.
 */
#include "binfile/CodePage.h"

#include "binfile/Bytes.h"
#include "binfile/CodePageTables.h"

#include <algorithm>
#include <cstdint>

namespace {

// Unicode scalar values are U+0000 to U+10FFFF without the surrogates U+D800 to U+DFFF;
// FromCharacters and Encode require this of every character.
bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// `text` with the ASCII capitals made small, whatever the C library's locale.
std::string AsciiLower(std::string_view text)
{
  std::string lower(text);
  for (char& c : lower)
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

void AppendUtf16(std::u16string& text, char32_t c)
{
  // A character above U+FFFF becomes a surrogate pair: for U+1F600, c - 0x10000 = 0xF600, which
  // gives 0xD800 + (0xF600 >> 10) = 0xD83D and then 0xDC00 + (0xF600 & 0x3FF) = 0xDE00.
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

}  // namespace

char32_t TCodePage::DecodeUtf8(std::string_view text, size_t i, size_t& length)
{
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  // Every early return leaves `length` at 0, which is how callers tell a malformed sequence.
  length = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  char32_t c;
  size_t n;
  // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF are refused because they could only start overlong
  // forms or values past U+10FFFF; 0x80 to 0xBF are continuation bytes and cannot lead.
  if (lead >= 0xC2 && lead <= 0xDF)
    c = lead & 0x1Fu, n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    c = lead & 0x0Fu, n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    c = lead & 0x07u, n = 4;
  else
    return 0;
  // A sequence cut off by the end of the text is invalid.
  if (i + n > text.size())
    return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80)
      return 0;
    // Each continuation byte adds six bits: E2 82 AC gives ((0x2 << 6 | 0x02) << 6) | 0x2C =
    // 0x20AC.
    c = (c << 6) | (at(i + k) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  length = n;
  return c;
}

// asciiSame_ holds only when each byte below 0x80 maps to itself. sorted_ pairs each character
// with its byte, ordered by character, for Byte()'s lower_bound and FromCharacters' duplicate
// check.
TCodePage::TCodePage(const std::array<char32_t, 256>& characters, int number) : characters_(characters), number_(number)
{
  asciiSame_ = true;
  for (char32_t b = 0; b < 0x80; ++b)
    asciiSame_ = asciiSame_ && characters[b] == b;
  for (size_t b = 0; b < characters.size(); ++b)
    sorted_[b] = {characters[b], static_cast<unsigned char>(b)};
  std::sort(sorted_.begin(), sorted_.end());
}

std::optional<TCodePage> TCodePage::FromCharacters(const std::array<char32_t, 256>& characters, int number)
{
  if (!std::all_of(characters.begin(), characters.end(), IsScalarValue))
    return std::nullopt;
  TCodePage page(characters, number);
  const auto same = [](const auto& a, const auto& b) { return a.first == b.first; };
  // After sorting, two bytes that share a character sit side by side, so one adjacent_find finds
  // any duplicate; without this check Byte() could not give back the byte a character came from.
  if (std::adjacent_find(page.sorted_.begin(), page.sorted_.end(), same) != page.sorted_.end())
    return std::nullopt;
  return page;
}

namespace {

// The code pages of the tables, made once, in the tables' order.
const std::vector<TCodePage>& WindowsPages()
{
  // The static vector is initialised once, even with concurrent callers, as the language
  // guarantees; it is never changed afterwards, so the pointers Windows() returns stay valid.
  static const std::vector<TCodePage> pages = [] {
    std::vector<TCodePage> made;
    for (size_t t = 0; t < CodePageTableCount; ++t) {
      std::array<char32_t, 256> characters{};
      // Bytes below 0x80 are ASCII, and the table holds only the upper 128, so byte 0x80 reads
      // High[0].
      for (char32_t b = 0; b < 256; ++b)
        characters[b] = b < 0x80 ? b : CodePageTables[t].High[b - 0x80];
      // The tables are one-to-one, which the generator checked and a test checks again.
      if (std::optional<TCodePage> page = TCodePage::FromCharacters(characters, CodePageTables[t].Number))
        made.push_back(*page);
    }
    return made;
  }();
  return pages;
}

}  // namespace

const std::vector<int>& TCodePage::WindowsNumbers()
{
  // Built from WindowsPages(), so it lists just the numbers Windows() can find, in the tables'
  // order.
  static const std::vector<int> numbers = [] {
    std::vector<int> made;
    for (const TCodePage& page : WindowsPages())
      made.push_back(page.Number());
    return made;
  }();
  return numbers;
}

const TCodePage* TCodePage::Windows(int number)
{
  for (const TCodePage& page : WindowsPages())
    if (page.Number() == number)
      return &page;
  return nullptr;
}

// Relies on the tables holding 1252, since Windows() returns null for a number without a table.
const TCodePage& TCodePage::Windows1252() { return *Windows(1252); }

std::string TCodePage::Name() const { return number_ > 0 ? "windows-" + std::to_string(number_) : std::string(); }

int TCodePage::LanguageNumber(std::string_view locale)
{
  // The language is what comes before the territory, the character set and the modifier
  // ("sr" of "sr_RS.UTF-8@latin"); the modifier tells Serbian's Latin letters from its Cyrillic.
  const std::string language = AsciiLower(locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size())));
  const size_t at = locale.find('@');
  // Only the exact, lower-case modifier "latin" counts, so "sr_RS@Latin" stays at 1251.
  const bool latin = at != std::string_view::npos && locale.substr(at + 1) == "latin";
  if (language == "sr" && latin)
    return 1250;
  // Each language's ANSI code page on Windows.
  static const std::pair<const char*, int> byLanguage[] = {
      {"cs", 1250}, {"pl", 1250}, {"hu", 1250}, {"sk", 1250}, {"sl", 1250}, {"hr", 1250}, {"ro", 1250}, {"sq", 1250},
      {"bs", 1250}, {"ru", 1251}, {"uk", 1251}, {"bg", 1251}, {"sr", 1251}, {"be", 1251}, {"mk", 1251}, {"kk", 1251},
      {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"iw", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
      {"et", 1257}, {"lv", 1257}, {"lt", 1257}, {"vi", 1258}, {"th", 874},
  };
  // A language not in the list, "C" or an empty locale falls through to 1252.
  for (const auto& [code, number] : byLanguage)
    if (language == code)
      return number;
  return 1252;
}

bool TCodePage::ReadChoice(std::string_view text, int& choice)
{
  std::string lower = AsciiLower(text);
  // The text is already lower-cased, so "AUTO" and "Automatic" also give 0.
  if (lower == "auto" || lower == "automatic") {
    choice = 0;
    return true;
  }
  // Only the first matching prefix is removed: "cp1250" leaves "1250".
  for (const char* prefix : {"windows-", "cp"})
    if (lower.rfind(prefix, 0) == 0) {
      lower.erase(0, std::char_traits<char>::length(prefix));
      break;
    }
  // Digits only, at most five, so stoi neither throws nor overflows; "windows-" alone leaves an
  // empty text and is refused, as are "-1250" and "cp 1250".
  if (lower.empty() || lower.size() > 5 || lower.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int number = std::stoi(lower);
  // A number without a table, such as 437, is refused, and `choice` is left untouched.
  if (!Windows(number))
    return false;
  choice = number;
  return true;
}

namespace {

// Returns a reference, so Game() and SetGame() read and write the same function-local pointer,
// which points to a page it does not own.
const TCodePage*& GamePage()
{
  static const TCodePage* page = nullptr;
  return page;
}

}  // namespace

const TCodePage& TCodePage::Game()
{
  const TCodePage*& page = GamePage();
  // On the first call with nothing set, Game() falls back to Automatic().
  if (!page)
    page = &Automatic();
  return *page;
}

bool TCodePage::SetGame(int choice)
{
  const TCodePage* page = choice == 0 ? &Automatic() : Windows(choice);
  if (!page)
    return false;
  GamePage() = page;
  return true;
}

int TCodePage::Byte(char32_t character) const
{
  if (character < 0x80 && characters_[character] == character)  // ASCII, as in every Windows code page
    return static_cast<int>(character);
  // lower_bound finds the first entry whose character is not below `character`; the check after it
  // tells a match from a neighbour.
  const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), character,
                                   [](const auto& entry, char32_t c) { return entry.first < c; });
  return it != sorted_.end() && it->first == character ? it->second : -1;
}

std::u16string TCodePage::Decode(std::string_view bytes) const
{
  std::u16string text;
  // One UTF-16 unit per byte is reserved, and a character past U+FFFF needs two.
  text.reserve(bytes.size());
  for (const char byte : bytes)
    AppendUtf16(text, characters_[static_cast<unsigned char>(byte)]);
  return text;
}

// Picks the length by range: U+00E9 is below 0x800, so it gives 0xC0 | 0x03 = 0xC3, then 0x80 |
// 0x29 = 0xA9.
void TCodePage::AppendUtf8(std::string& text, char32_t c)
{
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string TCodePage::ToUtf8(std::string_view bytes) const
{
  // When the page keeps ASCII and every byte is below 0x80, the bytes already are their UTF-8
  // text.
  if (asciiSame_ &&
      std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
    return std::string(bytes);
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes)
    AppendUtf8(text, characters_[static_cast<unsigned char>(byte)]);
  return text;
}

bool TCodePage::FromUtf8(std::string_view text, std::string* bytes, char32_t* refused) const
{
  // ASCII text, the usual case, is the same in every Windows code page.
  size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80)
    ++ascii;
  if (ascii == text.size() && asciiSame_) {
    // If `bytes` already holds `text` itself, nothing is copied, so converting a string in place
    // costs nothing.
    if (bytes->data() != text.data() || bytes->size() != text.size())
      bytes->assign(text);
    return true;
  }
  // The result is built apart and moved into `bytes` only on success, which keeps `bytes`
  // unchanged on failure.
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80 && characters_[lead] == lead) {  // ASCII, as in every Windows code page
      result.push_back(static_cast<char>(lead));
      n = 1;
      continue;
    }
    const char32_t c = DecodeUtf8(text, i, n);
    // Length 0 from DecodeUtf8 means malformed UTF-8, reported as U+FFFD; a valid character the
    // page lacks is reported as itself. ASCII in a page that remaps it also ends up here.
    const int byte = n > 0 ? Byte(c) : -1;
    if (byte < 0) {
      if (refused)
        *refused = n > 0 ? c : 0xFFFD;
      return false;
    }
    result.push_back(static_cast<char>(byte));
  }
  *bytes = std::move(result);
  return true;
}

bool TCodePage::IsUtf8(std::string_view text)
{
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    // ASCII, thirty-two or eight bytes at a time.
    if (i + 32 <= text.size()) {
      const char* at = text.data() + i;
      if (((EightBytes(at) | EightBytes(at + 8) | EightBytes(at + 16) | EightBytes(at + 24)) & HighBits) == 0) {
        n = 32;
        continue;
      }
    }
    // Where fewer than 32 bytes remain, or a block holds a high byte, eight and then single bytes
    // are tried before decoding a sequence.
    if (i + 8 <= text.size() && (EightBytes(text.data() + i) & HighBits) == 0) {
      n = 8;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      n = 1;
      continue;
    }
    // Only the length matters here: 0 means a malformed, cut-off or out-of-range sequence.
    DecodeUtf8(text, i, n);
    if (n == 0)
      return false;
  }
  return true;
}

bool TCodePage::Encode(std::u16string_view text, std::string* bytes, char32_t* refused) const
{
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600. A lone surrogate stays as it is, and IsScalarValue refuses it.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    const int byte = IsScalarValue(c) ? Byte(c) : -1;
    if (byte < 0) {
      if (refused)
        *refused = c;
      return false;
    }
    result.push_back(static_cast<char>(byte));
  }
  *bytes = std::move(result);
  return true;
}

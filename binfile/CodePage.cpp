#include "binfile/CodePage.h"

#include "binfile/Bytes.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void AppendUtf16(std::u16string& text, char32_t c)
{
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
  length = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  char32_t c;
  size_t n;
  if (lead >= 0xC2 && lead <= 0xDF)
    c = lead & 0x1Fu, n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    c = lead & 0x0Fu, n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    c = lead & 0x07u, n = 4;
  else
    return 0;
  if (i + n > text.size())
    return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80)
      return 0;
    c = (c << 6) | (at(i + k) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  length = n;
  return c;
}

TCodePage::TCodePage(const std::array<char32_t, 256>& characters) : characters_(characters)
{
  asciiSame_ = true;
  for (char32_t b = 0; b < 0x80; ++b)
    asciiSame_ = asciiSame_ && characters[b] == b;
  for (size_t b = 0; b < characters.size(); ++b)
    sorted_[b] = {characters[b], static_cast<unsigned char>(b)};
  std::sort(sorted_.begin(), sorted_.end());
}

std::optional<TCodePage> TCodePage::FromCharacters(const std::array<char32_t, 256>& characters)
{
  if (!std::all_of(characters.begin(), characters.end(), IsScalarValue))
    return std::nullopt;
  TCodePage page(characters);
  const auto same = [](const auto& a, const auto& b) { return a.first == b.first; };
  if (std::adjacent_find(page.sorted_.begin(), page.sorted_.end(), same) != page.sorted_.end())
    return std::nullopt;
  return page;
}

const TCodePage& TCodePage::Windows1252()
{
  // Bytes 0x80..0x9F; all others stand for the character of the same value.
  static const char32_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
  };
  static const TCodePage page = [] {
    std::array<char32_t, 256> characters{};
    for (char32_t b = 0; b < 256; ++b)
      characters[b] = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
    return TCodePage(characters);
  }();
  return page;
}

const TCodePage& TCodePage::Game()
{
  static const TCodePage page = SystemAnsi().value_or(Windows1252());
  return page;
}

int TCodePage::Byte(char32_t character) const
{
  if (character < 0x80 && characters_[character] == character)  // ASCII, as in every Windows code page
    return static_cast<int>(character);
  const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), character,
                                   [](const auto& entry, char32_t c) { return entry.first < c; });
  return it != sorted_.end() && it->first == character ? it->second : -1;
}

std::u16string TCodePage::Decode(std::string_view bytes) const
{
  std::u16string text;
  text.reserve(bytes.size());
  for (const char byte : bytes)
    AppendUtf16(text, characters_[static_cast<unsigned char>(byte)]);
  return text;
}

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
    if (bytes->data() != text.data() || bytes->size() != text.size())
      bytes->assign(text);
    return true;
  }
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
    if (i + 8 <= text.size() && (EightBytes(text.data() + i) & HighBits) == 0) {
      n = 8;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      n = 1;
      continue;
    }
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

#include "exchange/Text.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Exchange {

std::string Latin1ToUtf8(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

namespace {

// The code point of the UTF-8 sequence at `i` and its length, or length 0 when it is no valid sequence.
uint32_t DecodeAt(const std::string& text, size_t i, size_t& length)
{
  const auto at = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = at(i);
  length = 0;
  uint32_t cp;
  size_t n;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF)
    cp = lead & 0x1F, n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    cp = lead & 0x0F, n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    cp = lead & 0x07, n = 4;
  else
    return 0;
  if (i + n > text.size())
    return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  length = n;
  return cp;
}

}  // namespace

bool IsUtf8(const std::string& text)
{
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    DecodeAt(text, i, n);
    if (n == 0)
      return false;
  }
  return true;
}

bool Utf8ToLatin1(const std::string& text, std::string& out)
{
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    const uint32_t cp = DecodeAt(text, i, n);
    if (n == 0 || cp > 0xFF)
      return false;
    out += static_cast<char>(cp);
  }
  return true;
}

std::string WithoutBom(const std::string& text)
{
  return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
}

std::string FloatText(float value)
{
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

bool FloatFromText(const std::string& text, float& value)
{
  if (text == "nan" || text == "-nan") {
    value = std::numeric_limits<float>::quiet_NaN();
    if (text[0] == '-') {
      uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      bits |= 0x80000000u;
      std::memcpy(&value, &bits, sizeof bits);
    }
    return true;
  }
  if (text == "inf" || text == "-inf") {
    value = text[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos)
    return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return ec == std::errc() && end == text.data() + text.size();
}

bool WholeFromText(const std::string& text, int64_t lowest, int64_t highest, int64_t& value)
{
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= lowest && value <= highest;
}

}  // namespace Exchange

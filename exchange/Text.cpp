#include "exchange/Text.h"

#include "binfile/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Exchange {

std::string GameToUtf8(std::string_view bytes) { return TCodePage::Game().ToUtf8(bytes); }

std::string_view GameAsUtf8(std::string_view bytes, std::string& buffer)
{
  const TCodePage& game = TCodePage::Game();
  if (game.KeepsAscii() &&
      std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
    return bytes;
  buffer = game.ToUtf8(bytes);
  return buffer;
}

bool Utf8ToGame(std::string_view text, std::string& out, char32_t* refused)
{
  return TCodePage::Game().FromUtf8(text, &out, refused);
}

namespace {

// UTF-16 text (after its byte-order mark) as UTF-8; false when it is cut or holds a lone surrogate.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& text)
{
  if (bytes.size() % 2 != 0)
    return false;
  text.clear();
  text.reserve(bytes.size());
  const auto unit = [&](size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      return false;
    }
    TCodePage::AppendUtf8(text, c);
  }
  return true;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// "\x1B" for the byte or control character `c` (below 0x100).
std::string Escaped(unsigned c)
{
  const char* digits = "0123456789ABCDEF";
  return std::string("\\x") + digits[(c >> 4) & 0xF] + digits[c & 0xF];
}

}  // namespace

bool FileText(std::string_view bytes, std::string_view& text, std::string& converted, TReason* error)
{
  const std::string_view all(bytes);
  if (all.substr(0, 2) == "\xFF\xFE" || all.substr(0, 2) == "\xFE\xFF") {
    if (!Utf16ToUtf8(all.substr(2), all[0] == '\xFE', converted))
      return Fail(error, TReason(Reasons::DamagedUtf16));
    text = converted;
    return true;
  }
  // Text whose first characters come with a zero byte each, on the one side or the other, is
  // UTF-16 that came without its mark.
  const auto utf16From = [&](size_t zero) {
    const size_t n = std::min<size_t>(all.size() & ~size_t(1), 16);
    if (n < 2)
      return false;
    for (size_t i = 0; i < n; i += 2)
      if (all[i + zero] != '\0' || all[i + 1 - zero] == '\0')
        return false;
    return true;
  };
  if (utf16From(0) || utf16From(1))
    return Fail(error, TReason(Reasons::Utf16WithoutMark));
  const std::string_view body = all.substr(0, 3) == "\xEF\xBB\xBF" ? all.substr(3) : all;
  if (TCodePage::IsUtf8(body)) {
    text = body;
    return true;
  }
  // 8-bit text is read in the game's code page, but only when none of it is UTF-8: a file of
  // UTF-8 lines with one line saved otherwise would turn every UTF-8 character into two or three.
  bool utf8 = false;
  size_t stray = std::string_view::npos;
  for (size_t i = 0; i < body.size() && !(utf8 && stray != std::string_view::npos);) {
    if (static_cast<unsigned char>(body[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    TCodePage::DecodeUtf8(body, i, length);
    utf8 = utf8 || length > 0;
    if (length == 0 && stray == std::string_view::npos)
      stray = i;
    i += std::max<size_t>(length, 1);
  }
  if (utf8) {
    const auto line = 1 + std::count(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(stray), '\n');
    return Fail(error, TReason(Reasons::MixedEncodings,
                               {std::to_string(line), Escaped(static_cast<unsigned char>(body[stray]))}));
  }
  converted = GameToUtf8(body);
  text = converted;
  return true;
}

bool LooksLikeMisreadUtf8(std::string_view bytes, std::string* meant)
{
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
  std::string stored;
  if (!beyondAscii || !TCodePage::IsUtf8(bytes) || !TCodePage::Game().FromUtf8(bytes, &stored))
    return false;
  if (meant)
    meant->assign(bytes);
  return true;
}

namespace {
// Whether `text` is short enough to be quoted whole and all printable ASCII, which a quote shows as it is.
bool PlainlyQuoted(std::string_view text)
{
  return text.size() <= 60 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}
}  // namespace

std::string QuoteUtf8(std::string_view text)
{
  constexpr size_t shown = 60;
  if (PlainlyQuoted(text)) {
    std::string out;
    out.reserve(text.size() + 2);
    return out.append(1, '"').append(text).append(1, '"');
  }
  std::string out = "\"";
  size_t characters = 0;
  size_t i = 0;
  for (size_t n = 0; i < text.size(); i += n) {
    if (characters == shown)
      break;
    ++characters;
    char32_t c = static_cast<unsigned char>(text[i]);
    n = 1;
    if (c >= 0x80) {
      c = TCodePage::DecodeUtf8(text, i, n);
      if (n == 0) {  // a byte that is no text
        n = 1;
        out += Escaped(static_cast<unsigned char>(text[i]));
        continue;
      }
    }
    if (!IsControl(c)) {
      out.append(text, i, n);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == 0) {
      out += "\\0";
    } else {
      out += Escaped(static_cast<unsigned>(c));
    }
  }
  if (i >= text.size())
    return out + "\"";
  // The rest is counted, not shown.
  for (; i < text.size(); ++i)
    characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return out + "...\" (" + std::to_string(characters) + " characters in all)";
}

std::string Quote(std::string_view gameText)
{
  // Only as much as is shown is converted: a long text costs no more than a short one.
  const size_t shown = 60;
  if (TCodePage::Game().KeepsAscii() && PlainlyQuoted(gameText))
    return QuoteUtf8(gameText);
  if (gameText.size() <= shown)
    return QuoteUtf8(GameToUtf8(gameText));
  const std::string quoted = QuoteUtf8(GameToUtf8(gameText.substr(0, shown)));
  return quoted.substr(0, quoted.size() - 1) + "...\" (" + std::to_string(gameText.size()) + " characters in all)";
}

std::string CharacterWords(char32_t c)
{
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (IsControl(c) || c == 0xFFFD || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
    return code;
  std::string character;
  TCodePage::AppendUtf8(character, c);
  return std::string(code) + " \"" + character + "\"";
}

std::string FloatText(float value)
{
  // A whole number below 2^24 is its own shortest text, and is written without the slower search.
  if (value == std::trunc(value) && std::fabs(value) < 16777216.0f && !(value == 0 && std::signbit(value))) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<int32_t>(value)).ptr;
    return std::string(digits, static_cast<size_t>(end - digits));
  }
  // So is a value of a few decimals, as most are: for each count of decimals in turn, the nearest
  // text of that many reads back as the value when the float division of its digits by the power
  // of ten gives it (a single division of exact operands rounds as a correct reading does). The
  // first such text is the shortest; the product with the power is exact (24 + 17 bits).
  // From 0.001 up, such a text is never longer than the value's E notation.
  static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const float magnitude = std::fabs(value);
  for (int decimals = 1; decimals <= 7 && std::isfinite(value) && magnitude >= 0.001f; ++decimals) {
    const double scaled = static_cast<double>(magnitude) * static_cast<double>(powers[decimals]);
    const double nearest = std::floor(scaled + 0.5);
    if (nearest >= 16777216.0 || nearest - scaled == 0.5)
      break;  // digits a float does not hold exactly, or two texts as near: the general search decides
    const auto digits = static_cast<uint32_t>(nearest);
    if (static_cast<float>(digits) / powers[decimals] != magnitude)
      continue;
    const auto power = static_cast<uint32_t>(powers[decimals]);
    // Put together in a buffer, made a string once.
    char text[32];
    char* at = text;
    if (value < 0)
      *at++ = '-';
    at = std::to_chars(at, text + 16, digits / power).ptr;
    *at++ = '.';
    uint32_t rest = digits % power;
    for (int k = decimals - 1; k >= 0; --k, rest /= 10)
      at[k] = static_cast<char>('0' + rest % 10);
    at += decimals;
    return std::string(text, static_cast<size_t>(at - text));
  }
  // The shortest digits, in plain decimals or in E notation, whichever is shorter (plain on a tie):
  // 1e-20 rather than twenty decimals, which some readers take for 0.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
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
  if (text.empty() || text.find_first_not_of("-.0123456789e+") != std::string::npos)
    return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // E notation only as FloatText writes it.
  return ec == std::errc() && end == text.data() + text.size() &&
         (text.find('e') == std::string::npos || FloatText(value) == text);
}

bool WholeFromText(const std::string& text, int64_t lowest, int64_t highest, int64_t& value)
{
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= lowest && value <= highest;
}

}  // namespace Exchange

#pragma once
#include "binfile/Reason.h"
#include "binfile/Trim.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Text conversions of the exchange formats. Game text is 8-bit in the game's code page, the one
// mapping the windows use too (TCodePage::Game()); CSV, JSON and script files are UTF-8.
namespace Reasons {
inline constexpr TReasonForm DamagedUtf16 =
    VELKORA_REASON("Reason", "the file is damaged UTF-16 text (it is cut short or holds a broken character)");
inline constexpr TReasonForm Utf16WithoutMark =
    VELKORA_REASON("Reason", "the file looks like UTF-16 text without a byte-order mark: save it as UTF-8");
inline constexpr TReasonForm MixedEncodings = VELKORA_REASON(
    "Reason",
    "line %1 is not UTF-8 (the byte %2) while other lines are: the file mixes two encodings; save it whole as UTF-8");
}  // namespace Reasons

namespace Exchange {

// Game text as UTF-8, and back; false when `text` holds a character the game's text cannot hold
// (`refused` then holds it, U+FFFD for text that is no valid UTF-8) and `out` is left as it was.
std::string GameToUtf8(std::string_view bytes);
// The same without a copy where none is needed: `bytes` themselves when they are ASCII (which the
// game's code page keeps), else their UTF-8 form made in `buffer`.
std::string_view GameAsUtf8(std::string_view bytes, std::string& buffer);
bool Utf8ToGame(std::string_view text, std::string& out, char32_t* refused = nullptr);

// The text of an exchanged file (data, patch, script index or script) as UTF-8: without a UTF-8
// byte-order mark, UTF-16 with its byte-order mark (as Windows PowerShell writes it) converted,
// and 8-bit text that is not valid UTF-8 (as some programs save it) read as game text. `text`
// views `bytes` themselves when they are UTF-8 (a large file is not copied), else `converted`.
// False with `error` for UTF-16 without its mark or damaged UTF-16, which cannot be read safely.
bool FileText(std::string_view bytes, std::string_view& text, std::string& converted, TReason* error = nullptr);

// Whether the game text `bytes` looks like UTF-8 text that a program read in the 8-bit code page
// (a spreadsheet that opened a UTF-8 file without being told its character set): its bytes are
// UTF-8 holding characters beyond ASCII, which game text seldom is, and of characters that the
// game's code page holds, as the text of an export is ("STÓŁ" in Windows-1250 is the UTF-8 of a
// Cyrillic letter, which no export of Windows-1250 text holds). `meant` (may be null) then
// receives that UTF-8 text.
bool LooksLikeMisreadUtf8(std::string_view bytes, std::string* meant = nullptr);

// Text named in a message (which is UTF-8): in quotes, control characters and bytes that are no
// text escaped (\n, \t, \0, \x1B), and cut short after 60 characters with its length told, so
// that a refusal never echoes a file's worth of input. QuoteUtf8 takes UTF-8, Quote game text.
std::string QuoteUtf8(std::string_view text);
std::string Quote(std::string_view gameText);
// A character for a message: its code point and, when it is printable, itself: U+0416 "Ж".
std::string CharacterWords(char32_t c);

// The shortest text that reads back as the same float32, "." as the point: 1500, 0.35, -0.2, and
// in E notation where that is shorter (1e-20, 1.1754944e-38, 3e+16); a whole number below 2^24
// is written as it is (1000000). Not-a-number and infinities read "nan", "-nan", "inf", "-inf".
std::string FloatText(float value);
// Whether FloatText() gives `a` and `b` the same text: the same bits, or both not-a-number with the
// same sign (a payload has no text of its own).
inline bool SameFloatText(float a, float b)
{
  uint32_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y || (std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b));
}
// The float32 that a FloatText() text stands for (also "nan" and "-nan", as quiet not-a-numbers);
// false for any other text.
bool FloatFromText(const std::string& text, float& value);
// The whole number that a decimal text (digits with an optional leading minus, as IntToStr writes
// it) stands for, when it lies from `lowest` to `highest`; false for any other text.
bool WholeFromText(const std::string& text, int64_t lowest, int64_t highest, int64_t& value);

}  // namespace Exchange

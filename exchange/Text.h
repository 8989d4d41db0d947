#pragma once
#include "binfile/Trim.h"

#include <cstdint>
#include <string>

// Text conversions of the exchange formats. Game text is 8-bit and read as Latin-1, the same
// mapping the windows use; CSV and JSON files are UTF-8.
namespace Exchange {

std::string Latin1ToUtf8(const std::string& text);
bool IsUtf8(const std::string& text);
// The 8-bit text of UTF-8 `text`; false when a character lies beyond the 8-bit set.
bool Utf8ToLatin1(const std::string& text, std::string& out);
// `text` without a leading UTF-8 byte-order mark.
std::string WithoutBom(const std::string& text);

// The shortest plain decimal text ("." point, no exponent) that reads back as the same float32:
// 1500, 0.35, -0.2. Not-a-number and infinities read "nan", "-nan", "inf", "-inf".
std::string FloatText(float value);
// The float32 that a FloatText() text stands for (also "nan" and "-nan", as quiet not-a-numbers);
// false for any other text.
bool FloatFromText(const std::string& text, float& value);
// The whole number that a decimal text (digits with an optional leading minus, as IntToStr writes
// it) stands for, when it lies from `lowest` to `highest`; false for any other text.
bool WholeFromText(const std::string& text, int64_t lowest, int64_t highest, int64_t& value);

}  // namespace Exchange

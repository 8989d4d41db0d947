#pragma once
#include "binfile/Reason.h"

#include <cstdint>
#include <stdexcept>
#include <string>

// Number conversions of the editors' grids: "." is the decimal point whatever the locale.

namespace Reasons {
inline constexpr TReasonForm NotAFloatingPointValue =
    VELKORA_REASON("Reason", "'%1' is not a valid floating point value");
inline constexpr TReasonForm NotAnIntegerValue = VELKORA_REASON("Reason", "'%1' is not a valid integer value");
inline constexpr TReasonForm TakesAWholeNumber = VELKORA_REASON("Reason", "%1 takes a whole number from 0 to %2");
inline constexpr TReasonForm TakesANumber =
    VELKORA_REASON("Reason", "%1 takes a number from 0 to %2, with \".\" as the decimal point");
}  // namespace Reasons

// A text that could not be read as a number; its message is the one the user sees, e.g.
// "'1.2.3' is not a valid floating point value", which the windows tell from its Reason().
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const TReason& reason) : std::runtime_error(reason.English()), reason_(reason) {}
  const TReason& Reason() const { return reason_; }

private:
  TReason reason_;
};

// Reads a decimal number: optional sign, digits with at most one point, an optional
// exponent; blanks around it are allowed. The result is the nearest float32 (or double).
// Throws EConvertError "'<text>' is not a valid floating point value" otherwise.
float StrToFloat32(const std::string& text);
double StrToFloat(const std::string& text);
// Reads a decimal integer (optional sign, digits only, blanks around it allowed). Throws
// EConvertError "'<text>' is not a valid integer value" otherwise, also beyond 32 bits.
int32_t StrToInt(const std::string& text);

// General number format with `precision` significant digits: rounded, trailing zeros
// removed, no point when no fraction is left; fixed notation for 0 and for magnitudes of
// at least 0.00001 whose integer part has at most `precision` digits, otherwise
// scientific ("1.5E+0020" with at least `minExponentDigits` exponent digits).
// Not-a-number and infinities read "NAN", "INF" and "-INF".
std::string FormatGeneral(double value, int precision, int minExponentDigits = 0);
// Decimal text of an integer: digits with a leading minus sign when negative.
std::string IntToStr(int64_t value);

// What a number row of the editors' grids takes, for telling why an entry was not taken: digits
// and at most one "." (no sign), at most `length` characters. "<field> takes a whole number from
// 0 to 99999" for a whole-number field (`whole`), else "<field> takes a number from 0 to 99999,
// with "." as the decimal point".
TReason NumberEntryRule(const std::string& field, bool whole, int length);

// Value texts of the editors' grids for a float32.
std::string FormatWhole(float value);  // integer part, truncated toward zero ("0", never "-0")
std::string FormatG7(float value);     // 7 significant digits, at least 4 exponent digits
std::string FormatG15(float value);    // 15 significant digits

// Whether the FormatG7 or FormatG15 text of `value` can be a text that reads as the float32
// `read` (the nearest to it): false only where it cannot, so that a caller comparing an entry that
// reads as `read` with such a text can skip making it. A finite value's text reads back to within
// a millionth of it (the G7 text's 7 digits are within half a millionth, and the nearest float32
// is no further from them than the value is); a value that is no finite number always may.
bool GridTextMayRead(float value, float read);

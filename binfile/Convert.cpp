/*
 * Parses and formats grid numbers with std::from_chars and std::to_chars, which ignore the locale.
 * Parsing trims blanks, drops one leading '+', and throws EConvertError with a TReason for any
 * text that is not wholly a number. FormatGeneral rounds through to_chars' scientific form and
 * rebuilds fixed or exponent text from the digits; FormatG7 and FormatG15 are fixed settings of
 * it.
 */
#include "binfile/Convert.h"

#include "binfile/Trim.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

[[noreturn]] void NotAFloat(const std::string& text)
{
  throw EConvertError(TReason(Reasons::NotAFloatingPointValue, {text}));
}

// from_chars takes no leading '+'; accept one the way the platform's conversion does.
template <class T>
T ParseFloating(const std::string& text)
{
  std::string s(Trim(text));
  // A '+' is dropped only when no sign follows it, so "+-1" keeps its '+' and fails.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+')
    s.erase(0, 1);
  // The filter shuts out "inf" and "nan", which from_chars would otherwise read.
  if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos)
    NotAFloat(text);
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // Trailing characters fail here: for "1.2.3", from_chars stops after "1.2".
  if (end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    NotAFloat(text);
  if (ec == std::errc::result_out_of_range)
    NotAFloat(text);
  return value;
}

}  // namespace

float StrToFloat32(const std::string& text) { return ParseFloating<float>(text); }

double StrToFloat(const std::string& text) { return ParseFloating<double>(text); }

int32_t StrToInt(const std::string& text)
{
  std::string s(Trim(text));
  // "++1" loses its first '+' and then fails, since from_chars takes no sign but '-'.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-')
    s.erase(0, 1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw EConvertError(TReason(Reasons::NotAnIntegerValue, {text}));
  return value;
}

TReason NumberEntryRule(const std::string& field, bool whole, int length)
{
  // The largest entry is `length` nines, at least one: length 5 gives "99999", and 0 gives "9".
  const std::string largest(static_cast<size_t>(length > 0 ? length : 1), '9');
  return TReason(whole ? Reasons::TakesAWholeNumber : Reasons::TakesANumber, {FieldArgument(field), largest});
}

std::string IntToStr(int64_t value)
{
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatGeneral(double value, int precision, int minExponentDigits)
{
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0";
  precision = precision < 1 ? 1 : (precision > 17 ? 17 : precision);

  // Round to `precision` significant digits: d.ddddde[+-]x
  char sci[64];
  // to_chars with precision - 1 fraction digits does the rounding: 123456.7 at precision 4 gives
  // "1.235e+05", so the exponent is 5 and the digits are "1235".
  const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, precision - 1);
  std::string text(sci, r.ptr);
  const auto ePos = text.find('e');
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string mantissa = text.substr(0, ePos);
  const bool negative = mantissa[0] == '-';
  std::string digits;
  for (char c : mantissa)
    if (c >= '0' && c <= '9')
      digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();

  const double magnitude = std::fabs(value);
  std::string out = negative ? "-" : "";
  // That example has exponent 5, which is not below 4, so it ends as "1.235E+5".
  if (magnitude >= 0.00001 && exponent < precision) {
    if (exponent >= 0) {
      const size_t intDigits = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits + std::string(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
      }
    } else {
      // A negative exponent puts -exponent - 1 zeros after the point: 0.00123 (exponent -3, digits
      // "123") gives "0.00123".
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1)
    out += "." + digits.substr(1);
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(exp.size()) < minExponentDigits)
    exp.insert(0, static_cast<size_t>(minExponentDigits) - exp.size(), '0');
  out += std::string("E") + (exponent < 0 ? "-" : "+") + exp;
  return out;
}

std::string FormatWhole(float value)
{
  if (!std::isfinite(value))
    return FormatGeneral(value, 15, 0);
  // The largest float, about 3.4e38, needs only 39 digits of the 64-byte buffer; -2.7 gives "-2".
  const double whole = std::trunc(static_cast<double>(value));
  if (whole == 0)
    return "0";  // also for -0.5, which truncates to a negative zero
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::string FormatG7(float value) { return FormatGeneral(value, 7, 4); }

std::string FormatG15(float value) { return FormatGeneral(value, 15, 0); }

bool GridTextMayRead(float value, float read)
{
  // Twice the bound, for safety's sake; the difference of two floats is exact in a double.
  return !std::isfinite(value) || std::fabs(static_cast<double>(read) - static_cast<double>(value)) <=
                                      2e-6 * std::fabs(static_cast<double>(value));
}

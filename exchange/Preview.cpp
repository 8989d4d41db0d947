// What an import or a patch would change, value by value, and the changes that look like a
// spreadsheet's misreading of the data rather than an edit.
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Exchange {

namespace {

// A number's decimal digits: `Digits` without leading or trailing zeros (none for 0), the value
// 0.Digits times ten to the `Point` (1.25: "125", 1; 0.035: "35", -1; 1800: "18", 4).
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Point = 0;
  bool operator==(const TDecimal& other) const
  {
    return Digits == other.Digits && (Digits.empty() || (Negative == other.Negative && Point == other.Point));
  }
};

// The digits of a text as FloatText writes it (an optional minus, digits with one point at most,
// an optional exponent); false for any other text.
bool DecimalOf(std::string_view text, TDecimal& out)
{
  out = TDecimal();
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    out.Negative = text[i++] == '-';
  int before = 0;  // digits before the point, leading zeros left out
  bool point = false;
  bool any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9')
      break;
    any = true;
    if (c == '0' && out.Digits.empty()) {
      out.Point -= point ? 1 : 0;  // a zero after the point, before the first digit
      continue;
    }
    out.Digits += c;
    before += point ? 0 : 1;
  }
  if (!any)
    return false;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    const char* first = text.data() + i + 1 + (i + 1 < text.size() && text[i + 1] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), exponent);
    if (ec != std::errc() || end != text.data() + text.size())
      return false;
  } else if (i != text.size()) {
    return false;
  }
  out.Point += before + exponent;
  while (!out.Digits.empty() && out.Digits.back() == '0')
    out.Digits.pop_back();
  return true;
}

// `d` cut to its first `keep` digits and rounded: half away from zero, or at an exact half to the
// even neighbour (`even`), as printf and Python do.
TDecimal Rounded(TDecimal d, int keep, bool even)
{
  if (keep >= static_cast<int>(d.Digits.size()))
    return d;
  const bool half =
      keep >= 0 && static_cast<size_t>(keep) + 1 == d.Digits.size() && d.Digits[static_cast<size_t>(keep)] == '5';
  const bool odd = keep > 0 && (d.Digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
  const bool up = keep >= 0 && d.Digits[static_cast<size_t>(keep)] >= '5' && !(even && half && !odd);
  d.Digits.resize(static_cast<size_t>(std::max(keep, 0)));
  if (up) {
    size_t i = d.Digits.size();
    while (i > 0 && d.Digits[i - 1] == '9')
      d.Digits[--i] = '0';
    if (i > 0) {
      ++d.Digits[i - 1];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Point;
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0')
    d.Digits.pop_back();
  return d;
}

// Whether `now` is `was` rounded to its first `keep` digits, an exact half either way a program rounds it.
bool RoundsTo(const TDecimal& was, int keep, const TDecimal& now)
{
  return Rounded(was, keep, false) == now || Rounded(was, keep, true) == now;
}

}  // namespace

TReason MisreadingNote(const TDifference& change, bool text)
{
  if (text) {
    std::string meant;
    if (LooksLikeMisreadUtf8(change.This, &meant) && !LooksLikeMisreadUtf8(change.Other))
      return TReason(Reasons::MisreadUtf8Note, {QuoteUtf8(meant)});
    return TReason();
  }
  float was = 0;
  float now = 0;
  const std::string spelt(Trim(change.This));
  if (!ReadFloat32(Trim(change.Other), was) || !ReadFloat32(spelt, now) || !std::isfinite(was) || !std::isfinite(now) ||
      was == 0 || now == 0)
    return TReason();
  if (static_cast<float>(static_cast<double>(was) * 1000.0) == now)
    return TReason(Reasons::ThousandTimes);
  if (static_cast<float>(static_cast<double>(was) / 1000.0) == now)
    return TReason(Reasons::ThousandthOf);
  // A spreadsheet's number format rounds a value to fewer decimals ("0.0": 67.25 as 67.3), or in
  // E notation to fewer significant digits ("0.0E+00": 1350 as 1.4E+03). The digits compared are
  // those of the shortest texts of the two floats, so that 67.3 is 67.3 however the float holds it.
  TDecimal old;
  TDecimal rounded;
  if (!DecimalOf(FloatText(was), old) || !DecimalOf(FloatText(now), rounded) ||
      rounded.Digits.size() >= old.Digits.size())
    return TReason();
  const int oldDecimals = static_cast<int>(old.Digits.size()) - old.Point;
  for (int decimals = std::min(oldDecimals - 1, 20); decimals >= 0; --decimals)
    if (RoundsTo(old, old.Point + decimals, rounded))
      return decimals == 0   ? TReason(Reasons::RoundedToWhole)
             : decimals == 1 ? TReason(Reasons::RoundedToOneDecimal)
                             : TReason(Reasons::RoundedToDecimals, {IntToStr(decimals)});
  const bool eNotation = spelt.find_first_of("eE") != std::string::npos;
  const int digits = static_cast<int>(rounded.Digits.size());
  if (eNotation && RoundsTo(old, digits, rounded))
    return digits == 1 ? TReason(Reasons::RoundedToOneDigit) : TReason(Reasons::RoundedToDigits, {IntToStr(digits)});
  return TReason();
}

std::vector<TDifference> PreviewChanges(TRecordsAdapter& records,
                                        const std::function<TApplyReport(TRecordsAdapter&)>& apply,
                                        TApplyReport& report)
{
  std::vector<TDifference> changes;
  const std::any snapshot = records.Snapshot();
  report = apply(records);
  if (report.Blocked()) {
    records.Restore(snapshot);
    return changes;
  }
  // The new values of the records that changed, then the old ones once the records are back.
  const int fields = static_cast<int>(records.Fields().size());
  std::vector<std::pair<int, std::vector<std::string>>> changed;
  for (int i = 0; i < records.Count(); ++i) {
    if (records.ChangedValues(i, snapshot) == 0)
      continue;
    changed.emplace_back(i, std::vector<std::string>());
    for (int f = 0; f < fields; ++f)
      changed.back().second.push_back(records.Value(i, f));
  }
  records.Restore(snapshot);
  for (const auto& [index, values] : changed)
    for (int f = 0; f < fields; ++f) {
      std::string old = records.Value(index, f);
      if (old != values[static_cast<size_t>(f)])
        changes.push_back({records.Name(index), index, index, records.Fields()[static_cast<size_t>(f)],
                           values[static_cast<size_t>(f)], std::move(old)});
    }
  return changes;
}

}  // namespace Exchange

// What an import or a patch would change, value by value, and the changes that look like a
// spreadsheet's misreading of the data rather than an edit.
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/Text.h"

#include <cmath>
#include <cstdlib>

namespace Exchange {

namespace {

// The significant digits of the shortest text of the float `value`: 1350 has 3, 0.125 has 3.
int SignificantDigits(float value)
{
  const std::string text = FloatText(value);
  const size_t exponent = text.find('e');
  int digits = 0;
  int zeros = 0;  // zeros after the last other digit
  bool begun = false;
  for (size_t i = 0; i < std::min(exponent, text.size()); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9')
      continue;
    if (c == '0') {
      zeros += begun;
      continue;
    }
    begun = true;
    digits += zeros + 1;
    zeros = 0;
  }
  return digits;
}

// The old and new values of a change as float32 values, when both are numbers.
bool Numbers(const TDifference& change, float& was, float& now)
{
  return ReadFloat32(Trim(change.Other), was) && ReadFloat32(Trim(change.This), now) && std::isfinite(was) &&
         std::isfinite(now);
}

}  // namespace

std::string MisreadingNote(const TDifference& change, bool text)
{
  if (text) {
    std::string meant;
    if (LooksLikeMisreadUtf8(change.This, &meant) && !LooksLikeMisreadUtf8(change.Other))
      return "looks like the UTF-8 text " + QuoteUtf8(meant) + " read in the wrong character set";
    return std::string();
  }
  float was = 0;
  float now = 0;
  if (!Numbers(change, was, now) || was == 0 || now == 0)
    return std::string();
  if (static_cast<float>(static_cast<double>(was) * 1000.0) == now)
    return "1000 times the old value: a \".\" read as a thousands separator?";
  if (static_cast<float>(static_cast<double>(was) / 1000.0) == now)
    return "the old value divided by 1000: a thousands separator read as a decimal point?";
  const int before = SignificantDigits(was);
  const int after = SignificantDigits(now);
  if (after >= before)
    return std::string();
  // The unit of the new value's last significant digit: a rounding of the old value lies within
  // half of it.
  const double magnitude = std::floor(std::log10(std::fabs(static_cast<double>(now))));
  const double unit = std::pow(10.0, magnitude - after + 1);
  if (std::fabs(static_cast<double>(now) - static_cast<double>(was)) <= unit / 2 * (1 + 1e-6))
    return "the old value rounded to " + IntToStr(after) + (after == 1 ? " significant digit" : " significant digits") +
           ": a number format that shows fewer digits?";
  return std::string();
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

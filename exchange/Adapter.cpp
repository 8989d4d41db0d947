#include "exchange/Adapter.h"

#include "binfile/Convert.h"
#include "exchange/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace Exchange {

TByteVariation VaryingBytes(const TRecordsAdapter& records, const TRecordsAdapter* stock, const std::vector<int>& pairs,
                            std::vector<bool>* changed)
{
  const TRecordLayout* layout = records.Layout();
  if (!layout)
    return TByteVariation();
  TVariationPass pass(layout->Size, *layout);
  std::string bytes, pair;
  for (int i = 0; i < records.Count(); ++i) {
    records.BytesInto(i, bytes);
    const int other = stock && static_cast<size_t>(i) < pairs.size() ? pairs[static_cast<size_t>(i)] : -1;
    if (other >= 0) {
      stock->BytesInto(other, pair);
      pass.Add(bytes, pair);
    } else {
      pass.Add(bytes);
    }
  }
  if (changed)
    *changed = pass.Changed();
  return pass.Take();
}

bool TRecordsAdapter::SetBytes(int index, int32_t offset, const std::string& bytes, TReason* error)
{
  (void)index;
  (void)offset;
  (void)bytes;
  return Fail(error, TReason(Reasons::BytesNotEdited));
}

int TRecordsAdapter::FieldIndex(const std::string& label) const
{
  const std::vector<std::string>& fields = Fields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == label)
      return static_cast<int>(i);
  return -1;
}

const std::vector<int>& TRecordsAdapter::SameName(int index) const
{
  static const std::vector<int> none;
  if (index < 0 || index >= Count() || !Listed(index))
    return none;
  const std::string name = Name(index);
  // Made of other records (a count that changed, a record renamed since) it is made anew.
  const auto fits = [&] {
    if (namesCount_ != Count())
      return false;
    const int group = groupOf_[static_cast<size_t>(index)];
    if (group < 0 || groups_[static_cast<size_t>(group)].first != name)
      return false;
    const std::vector<int>& list = groups_[static_cast<size_t>(group)].second;
    return std::all_of(list.begin(), list.end(), [&](int i) { return i == index || Name(i) == name; });
  };
  if (!fits())
    IndexNames();
  return groups_[static_cast<size_t>(groupOf_[static_cast<size_t>(index)])].second;
}

void TRecordsAdapter::IndexNames() const
{
  const int count = std::max(Count(), 0);
  namesCount_ = count;
  groupOf_.assign(static_cast<size_t>(count), -1);
  groups_.clear();
  std::unordered_map<std::string, int> byName;
  byName.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!Listed(i))
      continue;
    std::string name = Name(i);
    const auto [at, added] = byName.emplace(name, static_cast<int>(groups_.size()));
    if (added)
      groups_.emplace_back(std::move(name), std::vector<int>());
    groups_[static_cast<size_t>(at->second)].second.push_back(i);
    groupOf_[static_cast<size_t>(i)] = at->second;
  }
}

bool TRecordsAdapter::SameValues(int index, const TRecordsAdapter& other, int otherIndex) const
{
  const int fieldCount = static_cast<int>(Fields().size());
  for (int f = 0; f < fieldCount; ++f)
    if (Value(index, f) != other.Value(otherIndex, f))
      return false;
  return true;
}

void TRecordsAdapter::DifferingFields(int index, const TRecordsAdapter& other, int otherIndex,
                                      std::vector<int>& fields) const
{
  fields.clear();
  const int fieldCount = static_cast<int>(Fields().size());
  for (int f = 0; f < fieldCount; ++f)
    if (Value(index, f) != other.Value(otherIndex, f))
      fields.push_back(f);
}

bool TRecordsAdapter::SetValue(int index, int field, const std::string& value, TReason* error)
{
  if (Value(index, field) == value)
    return true;
  const TCellCheck check = Check(index, field, value);
  if (!check.Refused) {
    const std::any before = Snapshot();
    Apply(index, {{field, value}});
    if (Value(index, field) == value)
      return true;
    Restore(before);
  }
  const TReasonArgument label = FieldArgument(Fields()[static_cast<size_t>(field)]);
  return Fail(error, check.Refused ? TReason(Reasons::NotSetBecause, {label, Quote(value), check.Reason})
                                   : TReason(Reasons::NotSet, {label, Quote(value)}));
}

TNumberForm TRecordsAdapter::NumberForm(int field) const
{
  return Kind().Form.TextRecords || IsText(field) ? TNumberForm::Text : TNumberForm::Real;
}

double TRecordsAdapter::Number(int index, int field) const
{
  double value = std::numeric_limits<double>::quiet_NaN();
  const std::string text = Value(index, field);
  float single = 0;
  // A float's text reads back to that float; a whole number's to itself.
  if (FloatFromText(text, single))
    return single;
  ReadNumber(text, value);
  return value;
}

std::string ShortestText(double value)
{
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

bool TRecordsAdapter::NumberEntry(int field, double value, std::string& entry, TReason* reason) const
{
  const TReasonArgument label = FieldArgument(Fields()[static_cast<size_t>(field)]);
  // A result of -0 (0 * -1) is 0: its text "-0" would be refused as negative.
  if (value == 0)
    value = 0;
  if (std::isnan(value))
    return Fail(reason, TReason(Reasons::ResultNotANumber));
  if (std::isinf(value))
    return Fail(reason, TReason(Reasons::ResultInfinite));
  switch (NumberForm(field)) {
    case TNumberForm::Text: return Fail(reason, TReason(Reasons::FieldHoldsText, {label}));
    case TNumberForm::Whole: {
      // A whole number reached through fractions (2000 * 1.1 gives 2200.0000000000005) is that
      // whole number: the difference lies far below what any value of the game can hold.
      const double whole = std::round(value);
      if (std::fabs(value - whole) > std::fabs(value) * 1e-12)
        return Fail(reason, TReason(Reasons::ResultNotWhole, {ShortestText(value), label}));
      if (std::fabs(whole) > 9e15)
        return Fail(reason, TReason(Reasons::ResultTooLarge, {ShortestText(value), label}));
      entry = IntToStr(static_cast<int64_t>(whole));
      return true;
    }
    case TNumberForm::CheckBox:
      if (value != 0 && value != 1)
        return Fail(reason, TReason(Reasons::ResultNoCheckBoxValue, {ShortestText(value)}));
      entry = value == 1 ? "1" : "0";
      return true;
    case TNumberForm::Named:
      if (value != std::trunc(value) || std::fabs(value) > 2147483647.0)
        return Fail(reason, TReason(Reasons::ResultNoNamedNumber, {ShortestText(value), label}));
      entry = IntToStr(static_cast<int64_t>(value));
      return true;
    case TNumberForm::Real: break;
  }
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return Fail(reason, TReason(Reasons::ResultTooLarge, {ShortestText(value), label}));
  entry = FloatText(static_cast<float>(value));
  return true;
}

bool RefuseValue(const std::string& value, const std::string& label, const TReason& holds, TReason* error)
{
  return Fail(error, TReason(Reasons::NoValueOfField, {Quote(value), FieldArgument(label), holds}));
}

namespace {

// Whether `entry` is spelt as a number import takes; `reason` says why not.
bool NumberSyntax(std::string_view entry, TReason* reason)
{
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = !entry.empty() && (entry[0] == '+' || entry[0] == '-') ? 1 : 0;
  size_t digits = 0;
  size_t points = 0;
  for (; i < entry.size() && (digit(entry[i]) || entry[i] == '.'); ++i)
    entry[i] == '.' ? ++points : ++digits;
  bool ok = digits > 0 && points <= 1;
  if (ok && i < entry.size() && (entry[i] == 'e' || entry[i] == 'E')) {
    ++i;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-'))
      ++i;
    const size_t exponent = i;
    while (i < entry.size() && digit(entry[i]))
      ++i;
    ok = i > exponent;
  }
  if (ok && i == entry.size())
    return true;
  if (entry.empty())
    return Fail(reason, TReason(Reasons::EmptyNumber));
  if (entry.find(',') != std::string_view::npos)
    return Fail(reason, TReason(Reasons::CommaInNumber, {Quote(entry)}));
  return Fail(reason, TReason(Reasons::NoNumber, {Quote(entry)}));
}

// Reads a plain decimal (digits, at least one, with at most one point; a minus before them, no
// other sign and no exponent) whose digits make a whole number the type holds exactly, with few
// enough digits after the point that their power of ten is exact too: the quotient of the two is
// then the nearest value of the type, as from_chars gives it, one correctly rounded division (the
// Clinger fast path). Most imported values are such. False, with `value` untouched, for any other
// entry.
template <class T>
bool ReadPlainDecimal(std::string_view entry, T& value)
{
  // Float: 24 bits, 10^10 exact; double: 53 bits, 10^22 exact.
  constexpr uint64_t mostDigits = uint64_t(1) << std::numeric_limits<T>::digits;
  constexpr ptrdiff_t mostDecimals = std::numeric_limits<T>::digits > 24 ? 22 : 10;
  const char* at = entry.data();
  const char* const end = at + entry.size();
  // A minus before it: the value negated, which is exact.
  const bool negative = at < end && *at == '-';
  at += negative;
  uint64_t digits = 0;
  // The digits of the whole part, then those after a point: one number, and the count of decimals.
  const auto readDigits = [&] {
    const char* first = at;
    for (; at < end && static_cast<unsigned char>(*at - '0') <= 9; ++at) {
      digits = digits * 10 + static_cast<uint64_t>(*at - '0');
      if (digits > mostDigits)
        return ptrdiff_t(-1);
    }
    return at - first;
  };
  const ptrdiff_t whole = readDigits();
  if (whole < 0)
    return false;
  ptrdiff_t decimals = 0;
  if (at < end && *at == '.') {
    ++at;
    decimals = readDigits();
    if (decimals < 0 || decimals > mostDecimals)
      return false;
  }
  if (at != end || whole + decimals == 0)
    return false;
  // Each of these powers is exact in a double, and up to 10^10 in a float.
  static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const T magnitude = static_cast<T>(digits) / static_cast<T>(powersOfTen[decimals]);
  value = negative ? -magnitude : magnitude;
  return true;
}

template <class T>
bool ReadNumberAs(std::string_view entry, T& value, TReason* reason)
{
  // A plain decimal is a number by its syntax too.
  if (ReadPlainDecimal(entry, value))
    return true;
  if (!NumberSyntax(entry, reason))
    return false;
  const char* first = entry.data() + (entry[0] == '+' ? 1 : 0);
  const char* last = entry.data() + entry.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc() && end == last)
    return true;
  return Fail(reason, TReason(Reasons::NumberOutOfRange, {Quote(entry)}));
}

}  // namespace

bool ReadNumber(std::string_view entry, double& value, TReason* reason) { return ReadNumberAs(entry, value, reason); }

bool ReadFloat32(std::string_view entry, float& value, TReason* reason) { return ReadNumberAs(entry, value, reason); }

TReason NegativeRefusal(std::string_view entry) { return TReason(Reasons::NegativeValue, {Quote(entry)}); }

}  // namespace Exchange

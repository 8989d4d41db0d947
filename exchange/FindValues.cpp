/*
 * Checks the query against its mode, keeps the fields whose lowered label contains the lowered
 * field text, then tests each kept field of each record. The records tested are those in `among`,
 * or else every listed record. Equals first compares the shown text and then falls back to a
 * 32-bit float comparison. Within tests the held number against the range, and DiffersFromStock
 * tests it against the paired stock record's number. The helpers parse a number and trim or lower
 * text.
 */
#include "exchange/FindValues.h"

#include "binfile/Convert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace Exchange {

namespace {

// A decimal number (sign, point, exponent; blanks around it), or none.
std::optional<double> NumberIn(const std::string& text)
{
  // StrToFloat throws EConvertError on text that is no number; a non-finite result also counts as
  // none.
  try {
    const double value = StrToFloat(text);
    if (std::isfinite(value))
      return value;
  } catch (const EConvertError&) {
  }
  return std::nullopt;
}

std::string Lower(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& text)
{
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  // base() of the reverse iterator points one past the last non-blank character; for all-blank
  // text `first` lands after `last`, so the result is empty.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

bool FindValues(const TRecordsAdapter& records, const TFindQuery& query, std::vector<TFoundValue>& found,
                TReason* error, const TStockRecords& stock, const std::vector<int>* among,
                const std::function<std::string(int, int)>& shown)
{
  found.clear();
  const std::string value = Trimmed(query.Value);
  // Parsed once from the trimmed text, so " 2.5 " gives 2.5.
  const std::optional<double> number = NumberIn(value);
  switch (query.Mode) {
    case TFindMode::Equals:
      if (value.empty())
        return Fail(error, TReason(Reasons::GiveValueToFind));
      break;
    case TFindMode::Within:
      if (!std::isfinite(query.Low) || !std::isfinite(query.High))
        return Fail(error, TReason(Reasons::RangeEndsNumbers));
      break;
    case TFindMode::DiffersFromStock:
      if (!std::isfinite(query.Amount) || query.Amount < 0)
        return Fail(error, TReason(Reasons::DifferenceNumber));
      if (!stock.Records || !stock.Pair)
        return Fail(error, TReason(Reasons::CompareWithStockFirst));
      break;
  }
  // The ends are put in order, so Low 5 and High 1 search 1 to 5.
  const double low = std::min(query.Low, query.High), high = std::max(query.Low, query.High);
  const std::string part = Lower(Trimmed(query.Fields));
  std::vector<int> fields;
  for (int f = 0; f < static_cast<int>(records.Fields().size()); ++f)
    if (part.empty() || Lower(records.Fields()[static_cast<size_t>(f)]).find(part) != std::string::npos)
      fields.push_back(f);

  const auto search = [&](int index) {
    // The stock pair is looked up once per record; in DiffersFromStock a record without a pair is
    // skipped entirely.
    const int pair = query.Mode == TFindMode::DiffersFromStock ? stock.Pair(index) : -1;
    if (query.Mode == TFindMode::DiffersFromStock && pair < 0)
      return;
    for (const int field : fields) {
      const TNumberForm form = records.NumberForm(field);
      bool match = false;
      switch (query.Mode) {
        case TFindMode::Equals: {
          // A number's shown text is its whole part or its value to 7 digits at least: a value
          // farther than that from the number sought cannot show it, and needs no text made.
          if (number && (form == TNumberForm::Real || form == TNumberForm::Whole)) {
            const double held = records.Number(index, field);
            // Seeking 100, a held 102 is farther than 1 + 0.0001 and is skipped without building
            // its text.
            if (std::isfinite(held) && std::fabs(held - *number) > 1 + std::fabs(*number) * 1e-6)
              continue;
          }
          const std::string text = shown ? shown(index, field) : records.Value(index, field);
          match = text == value;
          if (!match && number && form != TNumberForm::Text) {
            // The number the value shows; a check box's 1 or 0, a named value's number.
            const bool counted = form == TNumberForm::Named || form == TNumberForm::CheckBox;
            const std::optional<double> held =
                counted ? std::optional<double>(records.Number(index, field)) : NumberIn(text);
            // Both sides are narrowed to float, so a typed 0.1 equals a held 0.1f whose double
            // differs slightly.
            match = held && static_cast<float>(*held) == static_cast<float>(*number);
          }
          break;
        }
        case TFindMode::Within: {
          if (form == TNumberForm::Text)
            continue;
          const double held = records.Number(index, field);
          match = std::isfinite(held) && held >= low && held <= high;
          break;
        }
        case TFindMode::DiffersFromStock: {
          if (form == TNumberForm::Text)
            continue;
          const double held = records.Number(index, field), was = stock.Records->Number(pair, field);
          // A NaN on one side only always counts as a difference; NaN on both sides never does.
          if (std::isnan(held) != std::isnan(was))
            match = true;
          else
            match = !std::isnan(held) && static_cast<float>(held) != static_cast<float>(was) &&
                    std::fabs(held - was) > query.Amount;
          break;
        }
      }
      if (match)
        found.push_back({index, field, pair});
    }
  };
  // Out-of-range indices in `among` are skipped, and Listed() is not checked for them.
  if (among) {
    for (const int index : *among)
      if (index >= 0 && index < records.Count())
        search(index);
  } else {
    for (int index = 0; index < records.Count(); ++index)
      if (records.Listed(index))
        search(index);
  }
  // True even when nothing matched; `found` was cleared at the start.
  return true;
}

}  // namespace Exchange

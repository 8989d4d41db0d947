// Sanity checks of a file's values against the stock file's ranges and a rules file.
#include "exchange/Checks.h"

#include "binfile/Convert.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Exchange {

namespace {

// Where a check comes from, as the end of a problem's reason.
TReason Source(const TFieldCheck& check)
{
  // A check from a rules file names only the file. A stock check names the stock values it was
  // built from, not the widened bounds it compares against.
  if (!check.FromStock)
    return TReason(Reasons::ByRulesFile);
  const std::string lowest = NumberText(check.StockLowest);
  const std::string highest = NumberText(check.StockHighest);
  // A field whose stock values are all one number, such as 0 to 0, gets the shorter "always holds"
  // wording.
  const bool always = check.StockLowest == check.StockHighest;
  // With a margin of 25, stock values of 800 to 6000 read "the stock file holds 800 to 6000,
  // widened by 25 %". With a margin of 0, the widening is left out.
  if (check.Margin == 0)
    return always ? TReason(Reasons::StockAlwaysHolds, {lowest}) : TReason(Reasons::StockHolds, {lowest, highest});
  const std::string margin = NumberText(check.Margin);
  return always ? TReason(Reasons::StockAlwaysHoldsWidened, {lowest, margin})
                : TReason(Reasons::StockHoldsWidened, {lowest, highest, margin});
}

// Whether `value` is one of the allowed texts: the same text, or the same number.
bool IsAllowed(const std::vector<std::string>& allowed, const std::string& value)
{
  double number = 0;
  // Numbers are read with finite false and compared as numbers, so " 5.0" and "5e0" both match an
  // allowed "5". Texts match exactly or after trimming. A "nan" value matches only as text, since
  // NaN never equals itself.
  const bool numeric = ReadNumber(value, number, false);
  return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
    double other = 0;
    return a == value || Trim(a) == Trim(value) || (numeric && ReadNumber(a, other, false) && other == number);
  });
}

std::string AllowedList(const std::vector<std::string>& allowed)
{
  std::string list;
  // The allowed texts are stored 8-bit and are turned into UTF-8 for the reason, joined with ", "
  // after the first one.
  for (const std::string& a : allowed)
    list += (list.empty() ? "" : ", ") + GameToUtf8(a);
  return list;
}

// Whether `value` passes one check; false with `why` saying why not.
bool PassesCheck(const TFieldCheck& check, const std::string& label, const std::string& value, TReason* why)
{
  double number = 0;
  const bool numeric = ReadNumber(value, number, false);
  // The allowed list is tested first and its failure returns on its own. A value outside the list
  // is therefore not also reported as out of range.
  if (!check.Allowed.empty() && !IsAllowed(check.Allowed, value))
    return Fail(why, TReason(Reasons::NotAllowed,
                             {FieldArgument(label), numeric ? value : Quote(value), AllowedList(check.Allowed)}));
  // A check that gives only allowed values has nothing more to test here.
  if (!check.HasMinimum && !check.HasMaximum)
    return true;
  if (!numeric)
    return Fail(why, TReason(Reasons::NoNumberBy, {FieldArgument(label), Quote(value), Source(check)}));
  // NaN reads as a number but fails every bound comparison, so it is reported as no number. It is
  // left unquoted because its text is a number's text.
  if (std::isnan(number))
    return Fail(why, TReason(Reasons::NoNumberBy, {FieldArgument(label), value, Source(check)}));
  // The bounds are inclusive: a value equal to Minimum or Maximum passes.
  const bool low = check.HasMinimum && number < check.Minimum;
  const bool high = check.HasMaximum && number > check.Maximum;
  if (!low && !high)
    return true;
  // The reason gives the bound that was crossed: the minimum when the value is low, the maximum
  // otherwise.
  const std::string bound = NumberText(low ? check.Minimum : check.Maximum);
  if (check.FromStock)
    return Fail(
        why, TReason(low ? Reasons::BelowBy : Reasons::AboveBy, {FieldArgument(label), value, bound, Source(check)}));
  return Fail(why, TReason(low ? Reasons::BelowRulesMinimum : Reasons::AboveRulesMaximum,
                           {FieldArgument(label), value, bound}));
}

// A bound of a rule: a JSON number, or a text that reads as one.
bool ReadBound(const TJsonNode& node, double& value)
{
  // A bound given as a JSON string, such as "500", counts like the number 500. Both kinds are read
  // through their Text. With ReadNumber's default finite, "inf" or "nan" is refused as a bound.
  return (node.Type == TJsonNode::Number || node.Type == TJsonNode::String) && ReadNumber(node.Text, value);
}

}  // namespace

bool ReadNumber(const std::string& text, double& value, bool finite)
{
  std::string t(Trim(text));
  // from_chars accepts no leading '+', so a single '+' is dropped. "+-5" keeps its '+' and fails
  // rather than reading as -5. A lone "+" also stays and fails.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-')
    t.erase(0, 1);
  if (t.empty())
    return false;
  double parsed = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed);
  // The whole trimmed text must be consumed, so "12abc" fails. An out-of-range exponent sets an
  // error code and fails as well. from_chars does accept "inf" and "nan", which is why the finite
  // test follows.
  if (result.ec != std::errc() || result.ptr != t.data() + t.size())
    return false;
  if (finite && !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

std::string NumberText(double value)
{
  char buffer[64];
  // General format with nine significant digits, so 7500 gives "7500" and 1.32e42 gives
  // "1.32e+42". Nine digits are enough for any float32 to read back as itself.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  return std::string(buffer, result.ptr);
}

void TValueChecks::Add(const std::vector<TFieldCheck>& checks)
{
  for (const TFieldCheck& check : checks) {
    // byField_ grows only to the highest field given a check. Passes treats any field beyond its
    // end as having no checks.
    if (check.Field >= static_cast<int>(byField_.size()))
      byField_.resize(static_cast<size_t>(check.Field) + 1);
    // The index is taken before the push, so it is the new check's position in checks_.
    byField_[static_cast<size_t>(check.Field)].push_back(checks_.size());
    checks_.push_back(check);
  }
}

void TValueChecks::AddStockRanges(const TRecordsAdapter& stock, double marginPercent)
{
  std::vector<TFieldCheck> ranges;
  const double share = marginPercent / 100;
  const int fields = static_cast<int>(stock.Fields().size());
  for (int f = 0; f < fields; ++f) {
    bool numeric = true;
    bool any = false;
    double lowest = 0;
    double highest = 0;
    // The first listed value that is no number ends the loop and leaves the field without a range.
    // Unlisted records are skipped. NaN and the infinities keep `numeric` true but are left out of
    // the lowest and highest.
    for (int i = 0; i < stock.Count() && numeric; ++i) {
      if (!stock.Listed(i))
        continue;
      double value = 0;
      numeric = ReadNumber(stock.Value(i, f), value, false);
      if (!numeric || !std::isfinite(value))
        continue;
      lowest = any ? std::min(lowest, value) : value;
      highest = any ? std::max(highest, value) : value;
      any = true;
    }
    // A field with no listed record, or with only NaN or infinite values, gets no check.
    if (!numeric || !any)
      continue;
    TFieldCheck check;
    check.Field = f;
    check.HasMinimum = check.HasMaximum = true;
    // The bounds as they are written in the reasons, so that a value shown equal to a bound passes it.
    ReadNumber(NumberText(lowest - share * std::fabs(lowest)), check.Minimum);
    ReadNumber(NumberText(highest + share * std::fabs(highest)), check.Maximum);
    check.FromStock = true;
    check.StockLowest = lowest;
    check.StockHighest = highest;
    check.Margin = marginPercent;
    ranges.push_back(check);
  }
  Add(ranges);
}

bool TValueChecks::AddRules(const std::string& json, const TRecordsAdapter& records, TReason* error)
{
  // A fault of the rules at `line`.
  const auto fail = [error](int line, const TReason& why) {
    // Every rule fault is wrapped with the line it was found on.
    return Fail(error, TReason(Reasons::OnLine, {IntToStr(line), why}));
  };
  TJsonNode root;
  int errorLine = 0;
  TReason parseError;
  std::string_view rules;
  std::string converted;
  // `rules` may view `converted`, so both stay in scope until the parse is done.
  if (!FileText(json, rules, converted, &parseError))
    return Fail(error, TReason(Reasons::RulesUnreadable, {parseError}));
  if (!ParseJson(rules, root, nullptr, &errorLine, &parseError))
    return Fail(error, TReason(Reasons::RulesNoJson, {std::to_string(errorLine), parseError}));
  const TJsonNode* list = &root;
  int repeatedLine = 0;
  TReason repeated;
  // Duplicate keys are refused before any Find, since a look-up would see only one of them.
  if (!KeysGivenOnce(root, &repeated, &repeatedLine))
    return Fail(error, TReason(Reasons::OnLine, {std::to_string(repeatedLine), repeated}));
  if (root.Type == TJsonNode::Object) {
    // "kind" may be left out; when it is given, it must equal the records' kind name.
    if (const TJsonNode* kind = root.Find("kind"); kind && kind->Text != records.Kind().Name)
      return fail(kind->Line, TReason(Reasons::RulesForKind, {kind->Text, records.Kind().Name}));
    list = root.Find("rules");
    if (!list)
      return Fail(error, TReason(Reasons::NoRulesList));
  }
  // A bare array as the root is taken as the list. An object root must hold "rules", and in either
  // case the list must be an array.
  if (list->Type != TJsonNode::Array)
    return fail(list->Line, TReason(Reasons::RulesNoList));

  std::vector<TFieldCheck> read;
  int listed = -1;  // a record to check allowed names against
  // The first listed record serves as a test subject for allowed names. When no record is listed,
  // that test is skipped.
  for (int i = 0; i < records.Count() && listed < 0; ++i)
    if (records.Listed(i))
      listed = i;
  // Any fault returns before Add, so a rules file is taken whole or not at all.
  for (const TJsonNode& item : list->Items) {
    const int at = item.Line;
    if (item.Type != TJsonNode::Object)
      return fail(at, TReason(Reasons::RuleIsObject));
    if (!KeysGivenOnce(item, &repeated, &repeatedLine))
      return Fail(error, TReason(Reasons::OnLine, {std::to_string(repeatedLine), repeated}));
    TFieldCheck check;
    std::string label;
    for (const auto& [key, value] : item.Members) {
      if (key == "field") {
        if (value.Type != TJsonNode::String)
          return fail(at, TReason(Reasons::FieldIsLabel));
        label = value.Text;
        // FieldIndex gives a negative index for a label the kind does not have.
        check.Field = records.FieldIndex(label);
        if (check.Field < 0)
          return fail(at, TReason(Reasons::NoValueOfRecords, {QuoteUtf8(label), records.Kind().Name}));
      } else if (key == "minimum" || key == "maximum") {
        const bool minimum = key == "minimum";
        double bound = 0;
        if (!ReadBound(value, bound))
          return fail(value.Line, TReason(minimum ? Reasons::MinimumNoNumber : Reasons::MaximumNoNumber));
        (minimum ? check.HasMinimum : check.HasMaximum) = true;
        (minimum ? check.Minimum : check.Maximum) = bound;
      } else if (key == "allowed") {
        // An empty list is refused because an empty Allowed means any value.
        if (value.Type != TJsonNode::Array || value.Items.empty())
          return fail(value.Line, TReason(Reasons::AllowedIsList));
        for (const TJsonNode& a : value.Items) {
          std::string text;
          // Each allowed value must be a scalar whose text converts to the game's 8-bit
          // characters.
          if (!a.IsScalar() || !Utf8ToGame(a.Text, text))
            return fail(a.Line, TReason(Reasons::AllowedValueKind));
          check.Allowed.push_back(text);
        }
      } else {
        return fail(at, TReason(Reasons::RuleKeys, {QuoteUtf8(key)}));
      }
    }
    // Field stays at -1 when the rule has no "field" key.
    if (check.Field < 0)
      return fail(at, TReason(Reasons::RuleNamesNoField));
    if (!check.HasMinimum && !check.HasMaximum && check.Allowed.empty())
      return fail(at, TReason(Reasons::RuleGivesNothing, {FieldArgument(label)}));
    // Equal bounds are accepted and pin the field to one value.
    if (check.HasMinimum && check.HasMaximum && check.Minimum > check.Maximum)
      return fail(at, TReason(Reasons::RuleBoundsCrossed, {FieldArgument(label)}));
    // A name the field's values cannot have (a misspelt SoundType) would flag every value.
    if (!check.Allowed.empty() && records.IsText(check.Field) && listed >= 0)
      for (const std::string& allowed : check.Allowed) {
        double number = 0;
        const TCellCheck taken = records.Check(listed, check.Field, allowed);
        // Only a refused name that is no number faults the rule. A numeric allowed value is kept
        // even when the adapter's Check refuses it.
        if (taken.Refused && !ReadNumber(allowed, number, false))
          return fail(at, TReason(Reasons::AllowedNoValueOf, {Quote(allowed), FieldArgument(label), taken.Reason}));
      }
    read.push_back(std::move(check));
  }
  Add(read);
  return true;
}

bool TValueChecks::Passes(const TRecordsAdapter& records, int field, const std::string& value, TReason* why) const
{
  TReason failures;
  // A field with no checks, or outside the known range, passes.
  if (field < 0 || field >= static_cast<int>(byField_.size()))
    return true;
  for (const size_t at : byField_[static_cast<size_t>(field)]) {
    TReason failure;
    if (!PassesCheck(checks_[at], records.Fields()[static_cast<size_t>(field)], value, &failure))
      failures = failures.Empty() ? failure : TReason(Reasons::AndAlso, {failures, failure});
  }
  if (failures.Empty())
    return true;
  return Fail(why, failures);
}

std::vector<TValueProblem> CheckValues(const TRecordsAdapter& records, const TValueChecks& checks)
{
  std::vector<TValueProblem> problems;
  if (checks.Empty())
    return problems;
  // The fields with any check are marked, so fields without one are never passed to Passes.
  std::vector<bool> checked(records.Fields().size());
  for (const TFieldCheck& check : checks.Checks())
    checked[static_cast<size_t>(check.Field)] = true;
  // The loop runs record by record, then field by field, which gives the record-then-field order
  // of the result.
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    for (int f = 0; f < static_cast<int>(checked.size()); ++f) {
      if (!checked[static_cast<size_t>(f)])
        continue;
      TReason why;
      if (!checks.Passes(records, f, records.Value(i, f), &why))
        problems.push_back({i, records.Name(i), f, std::move(why)});
    }
  }
  return problems;
}

std::string ProblemsText(const std::vector<TValueProblem>& problems)
{
  std::string text;
  for (const TValueProblem& p : problems)
    text += Quote(p.Record) + " (record " + IntToStr(p.Index) + "): " + p.Reason.English() + "\n";
  return text;
}

std::string ProblemsJsonLines(const TRecordsAdapter& records, const std::vector<TValueProblem>& problems)
{
  std::string text;
  for (const TValueProblem& p : problems) {
    nlohmann::ordered_json line;
    line["index"] = p.Index;
    line["record"] = GameToUtf8(p.Record);
    // The field label is written as the adapter gives it. The record name and the value are
    // converted from 8-bit to UTF-8.
    line["field"] = records.Fields()[static_cast<size_t>(p.Field)];
    line["value"] = GameToUtf8(records.Value(p.Index, p.Field));
    line["reason"] = p.Reason.English();
    // dump() without indentation yields a single line, and each object ends with its own newline.
    text += line.dump() + "\n";
  }
  return text;
}

}  // namespace Exchange

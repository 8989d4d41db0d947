#pragma once
#include "exchange/Adapter.h"

#include <string>
#include <vector>

// Sanity checks of a file's values, for warnings, never refusals: per field, the range of values
// the stock file holds (widened by a margin) and the bounds and allowed values a rules file
// adds. Kind-neutral: fields are the adapter's value labels; the windows and velkora-cli share it.
namespace Reasons {
inline constexpr TReasonForm NotAllowed =
    VELKORA_REASON("Reason", "%1 is %2, not one of the values the rules file allows (%3)");
inline constexpr TReasonForm NoNumberBy = VELKORA_REASON("Reason", "%1 is %2, which is no number (%3)");
inline constexpr TReasonForm BelowBy = VELKORA_REASON("Reason", "%1 is %2, below %3 (%4)");
inline constexpr TReasonForm AboveBy = VELKORA_REASON("Reason", "%1 is %2, above %3 (%4)");
inline constexpr TReasonForm BelowRulesMinimum =
    VELKORA_REASON("Reason", "%1 is %2, below the rules file's minimum of %3");
inline constexpr TReasonForm AboveRulesMaximum =
    VELKORA_REASON("Reason", "%1 is %2, above the rules file's maximum of %3");
inline constexpr TReasonForm ByRulesFile = VELKORA_REASON("Reason", "the rules file");
inline constexpr TReasonForm StockAlwaysHolds = VELKORA_REASON("Reason", "the stock file always holds %1");
inline constexpr TReasonForm StockHolds = VELKORA_REASON("Reason", "the stock file holds %1 to %2");
inline constexpr TReasonForm StockAlwaysHoldsWidened =
    VELKORA_REASON("Reason", "the stock file always holds %1, widened by %2 %");
inline constexpr TReasonForm StockHoldsWidened =
    VELKORA_REASON("Reason", "the stock file holds %1 to %2, widened by %3 %");
// Two reasons told one after the other.
inline constexpr TReasonForm AndAlso = VELKORA_REASON("Reason", "%1; %2");
inline constexpr TReasonForm RulesUnreadable = VELKORA_REASON("Reason", "the rules cannot be read (%1)");
inline constexpr TReasonForm RulesNoJson = VELKORA_REASON("Reason", "the rules are no valid JSON (line %1: %2)");
inline constexpr TReasonForm RulesForKind = VELKORA_REASON("Reason", "the rules are for %1 files, not %2 files");
inline constexpr TReasonForm NoRulesList = VELKORA_REASON("Reason", "the rules file holds no \"rules\" list");
inline constexpr TReasonForm RulesNoList = VELKORA_REASON("Reason", "the rules are no list of rules");
inline constexpr TReasonForm RuleIsObject =
    VELKORA_REASON("Reason", "a rule is an object with a \"field\" and its bounds or allowed values");
inline constexpr TReasonForm FieldIsLabel = VELKORA_REASON("Reason", "\"field\" is the label of a value, as text");
inline constexpr TReasonForm NoValueOfRecords = VELKORA_REASON("Reason", "%1 is no value of %2 records");
inline constexpr TReasonForm MinimumNoNumber = VELKORA_REASON("Reason", "the minimum is no number");
inline constexpr TReasonForm MaximumNoNumber = VELKORA_REASON("Reason", "the maximum is no number");
inline constexpr TReasonForm AllowedIsList = VELKORA_REASON("Reason", "\"allowed\" is a list of the values allowed");
inline constexpr TReasonForm AllowedValueKind =
    VELKORA_REASON("Reason", "an allowed value is a number or a text of the game's characters");
inline constexpr TReasonForm RuleKeys =
    VELKORA_REASON("Reason", "a rule knows \"field\", \"minimum\", \"maximum\" and \"allowed\", not %1");
inline constexpr TReasonForm RuleNamesNoField = VELKORA_REASON("Reason", "the rule names no \"field\"");
inline constexpr TReasonForm RuleGivesNothing =
    VELKORA_REASON("Reason", "the rule for %1 gives no minimum, maximum or allowed values");
inline constexpr TReasonForm RuleBoundsCrossed =
    VELKORA_REASON("Reason", "the rule for %1 has its minimum above its maximum");
inline constexpr TReasonForm AllowedNoValueOf = VELKORA_REASON("Reason", "the allowed value %1 is no value of %2: %3");
}  // namespace Reasons

namespace Exchange {

// One check of one field's values: a range (either end optional) or a list of allowed values.
struct TFieldCheck {
  int Field = -1;
  bool HasMinimum = false;
  bool HasMaximum = false;
  double Minimum = 0;
  double Maximum = 0;
  std::vector<std::string> Allowed;  // 8-bit texts; empty: any value
  // A range from the stock file: the values it holds and the margin it was widened by (percent).
  bool FromStock = false;
  double StockLowest = 0;
  double StockHighest = 0;
  double Margin = 0;
};

// The checks of a file's fields. A value is checked against every check of its field.
class TValueChecks {
public:
  // The range of every field whose values in `stock` are all numbers: from the lowest to the
  // highest of them, widened by `marginPercent` of each end's size (25: 800 to 6000 becomes 600
  // to 7500; a field the stock file always holds at 0 stays at 0). Values that are not finite
  // numbers (nan, inf) are left out of the range.
  void AddStockRanges(const TRecordsAdapter& stock, double marginPercent);
  // Reads the rules of a rules file (UTF-8 JSON) for the fields of `records`:
  //   {"kind": "vehicles", "rules": [{"field": "Weight", "minimum": 500, "maximum": 8000},
  //                                  {"field": "SoundType", "allowed": ["Pistol", "Rifle"]}]}
  // ("kind" may be left out; a bare array of rules is taken as well). False, adding nothing, with
  // `error` (UTF-8, naming the line) when the file is no such JSON, names another kind or a field
  // the kind does not have, or gives a rule no bound.
  bool AddRules(const std::string& json, const TRecordsAdapter& records, TReason* error);
  bool Empty() const { return checks_.empty(); }
  const std::vector<TFieldCheck>& Checks() const { return checks_; }

  // Whether `value` (the adapter's Value() of field `field`) passes the field's checks; when it
  // does not, `why` (may be null) says why, beginning with the field's label.
  bool Passes(const TRecordsAdapter& records, int field, const std::string& value, TReason* why) const;

private:
  // Adds checks and indexes them by field.
  void Add(const std::vector<TFieldCheck>& checks);

  std::vector<TFieldCheck> checks_;
  std::vector<std::vector<size_t>> byField_;  // the checks of each field, by position in checks_
};

// A value that fails a check: the record (its index and name), the field and why.
struct TValueProblem {
  int Index = 0;
  std::string Record;
  int Field = 0;
  TReason Reason;
};

// Every listed record's values that fail `checks`, in record order and field order.
std::vector<TValueProblem> CheckValues(const TRecordsAdapter& records, const TValueChecks& checks);
// One line per problem, "<name> (record <index>): <reason>" (UTF-8).
std::string ProblemsText(const std::vector<TValueProblem>& problems);
// One JSON object per line: {"index": ..., "record": ..., "field": ..., "value": ..., "reason": ...} (UTF-8).
std::string ProblemsJsonLines(const TRecordsAdapter& records, const std::vector<TValueProblem>& problems);

// Reads a decimal number ("." point, optional sign and exponent, blanks around it); false for
// anything else, and for nan and the infinities when `finite`.
bool ReadNumber(const std::string& text, double& value, bool finite = true);
// The text of a number with up to nine significant digits: "7500", "0.4375", "-0.15", "1.32e+42".
std::string NumberText(double value);

}  // namespace Exchange

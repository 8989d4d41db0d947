#pragma once
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"

#include <map>
#include <string>
#include <vector>

// Why a preset, or the choice of how its values are carried, cannot be made or read.
namespace Reasons {
inline constexpr TReasonForm NoWayToCarry =
    VELKORA_REASON("Reason", "%1 is no way to carry a value: value, difference or ratio");
inline constexpr TReasonForm NoFieldOf = VELKORA_REASON("Reason", "%1 is no field of %2");
inline constexpr TReasonForm CarriedAsValueOnly =
    VELKORA_REASON("Reason", "%1 is carried as its value only: it is no number to add to or multiply");
inline constexpr TReasonForm NoRecordNamed = VELKORA_REASON("Reason", "no record is named %1");
inline constexpr TReasonForm RecordsNamedAlike =
    VELKORA_REASON("Reason", "%1 records are named %2; name one by its index");
inline constexpr TReasonForm NoNumberInBoth =
    VELKORA_REASON("Reason", "%1 holds no number in both records (%2 and %3): carry it as a value");
inline constexpr TReasonForm ZeroInCompared = VELKORA_REASON(
    "Reason",
    "%1 is 0 in the record compared with, so no ratio leads from it to %2: carry it as a value or a difference");
inline constexpr TReasonForm DiffersInNoValue =
    VELKORA_REASON("Reason", "%1 differs in no value from the record compared with: the preset would change nothing");
inline constexpr TReasonForm DiffersInNoNamedValue = VELKORA_REASON(
    "Reason", "%1 differs in no value of those named from the record compared with: the preset would change nothing");
inline constexpr TReasonForm PresetIsObject = VELKORA_REASON("Reason", "a preset is a JSON object with its \"values\"");
inline constexpr TReasonForm PresetForKind = VELKORA_REASON("Reason", "the preset is for %1 files, not %2");
inline constexpr TReasonForm PresetNeedsValues =
    VELKORA_REASON("Reason",
                   "a preset needs its \"values\": an object of fields, each {\"value\": ...}, "
                   "{\"difference\": ...} or {\"ratio\": ...}");
inline constexpr TReasonForm NeedsOneCarry =
    VELKORA_REASON("Reason", "%1 needs one of {\"value\": ...}, {\"difference\": ...} or {\"ratio\": ...}");
inline constexpr TReasonForm ValueHoldsCharacter =
    VELKORA_REASON("Reason", "the value of %1 holds %2, which the game's text cannot hold");
inline constexpr TReasonForm DifferenceNoNumber = VELKORA_REASON("Reason", "the difference of %1 must be a number");
inline constexpr TReasonForm RatioNoNumber = VELKORA_REASON("Reason", "the ratio of %1 must be a number");
}  // namespace Reasons

// Presets: the values in which one record differs from another (the stock file's record of its
// name, or another record), kept in a small JSON file and put on other records: a tuning carried
// from one vehicle to others. Each value is carried as the value itself, as the difference added
// to the other record's, or as the ratio it was multiplied by.
namespace Exchange {

enum class TCarry { Value, Difference, Ratio };

// One value of a preset: the field's label, and how it is carried.
struct TPresetValue {
  std::string Field;
  TCarry Carry = TCarry::Value;
  std::string Value;  // Value: the value's text (8-bit), as the adapter's Value() gives it
  double Number = 0;  // Difference: what is added; Ratio: what the value is multiplied by
};

struct TPreset {
  std::string Record;   // the record it was made from (8-bit), for the reader of the file
  std::string Against;  // what that record was compared with, in words (UTF-8)
  std::vector<TPresetValue> Values;
};

// How the values of a preset are carried: `Numbers` for every field that holds numbers, but for
// those named in `Fields`. A field of text, a check box and a named value are carried as values.
struct TCarryChoice {
  TCarry Numbers = TCarry::Value;
  std::map<std::string, TCarry> Fields;
};
// Reads "value", "difference" or "ratio", or a list such as "ratio,Gears=value,MaxPower=difference"
// (a word alone sets Numbers), for the fields of `records`. False with `error` otherwise.
bool ReadCarryChoice(const std::string& text, const TRecordsAdapter& records, TCarryChoice& choice, TReason* error);

// The record `text` (UTF-8) names among the listed records of `records`: the one record of that
// name, else, when no record has it and it is a number, the record of that index. False with
// `error` for none, and for a name that several records bear.
bool FindRecord(const TRecordsAdapter& records, const std::string& text, int& index, TReason* error);
// What a preset made against the record at `index` of `records` says it was compared with.
std::string AgainstRecord(const TRecordsAdapter& records, int index);

// The values of the record at `index` of `records` that differ from those of the record at
// `baseIndex` of `base` (a file of the same kind, or `records` itself), or of the fields `only`
// when it is not empty, carried as `choice` says. False with `error` when none differs, or a value
// cannot be carried as chosen: a ratio to 0, a difference or a ratio of a value that is no number.
bool MakePreset(const TRecordsAdapter& records, int index, const TRecordsAdapter& base, int baseIndex,
                const TCarryChoice& choice, const std::vector<std::string>& only, TPreset& preset, TReason* error);

// The preset as JSON (UTF-8):
//   {"kind": "vehicles", "codePage": "windows-1252", "record": "taxi", "against": "...",
//    "values": {"Weight": {"ratio": 1.1}, "MaxPower": {"difference": 20}, "RWD": {"value": "0"}}}
std::string PresetJson(const TPreset& preset, const TRecordsAdapter& records);
// Reads a preset for the fields of `records`: JSON as PresetJson writes it, "kind" and the rest but
// "values" optional. False with `error` (naming the line) for other data, another kind, an
// unknown field, or a value that is not carried in one of the three ways.
bool ReadPreset(const std::string& json, const TRecordsAdapter& records, TPreset& preset, TReason* error);

// The preset's values on each record of `targets`: each value by the field's rules, a difference
// or ratio from the record's own value as a formula's result goes in (exchange/Expression.h).
TCellPlan PlanPreset(const TRecordsAdapter& records, const std::vector<int>& targets, const TPreset& preset);

}  // namespace Exchange

// Presets: a record's differences from another record, kept as JSON and put on other records.
#include "exchange/Presets.h"

#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/Expression.h"
#include "exchange/JsonRead.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Exchange {

namespace {

using ordered_json = nlohmann::ordered_json;

// TCarry::Value breaks out to the final return, so that value and any value outside the enum give
// "value".
const char* CarryName(TCarry carry)
{
  switch (carry) {
    case TCarry::Difference: return "difference";
    case TCarry::Ratio: return "ratio";
    case TCarry::Value: break;
  }
  return "value";
}

// Matches `name` exactly against the three carry words. On no match it returns false and leaves
// `carry` unchanged.
bool CarryNamed(const std::string& name, TCarry& carry)
{
  for (const TCarry c : {TCarry::Value, TCarry::Difference, TCarry::Ratio})
    if (name == CarryName(c)) {
      carry = c;
      return true;
    }
  return false;
}

// Whether a field's values can be carried as a difference or a ratio: numbers that add and
// multiply, not a text, a check box or a named value.
bool Arithmetic(const TRecordsAdapter& records, int field)
{
  // Only the Real and Whole number forms can be added to or multiplied.
  const TNumberForm form = records.NumberForm(field);
  return form == TNumberForm::Real || form == TNumberForm::Whole;
}

}  // namespace

// Splits `text` at commas. A bare word sets `Numbers`; "label=word" sets that field's own carry.
// For example, "ratio,Gears=value" gives Numbers = Ratio and Fields["Gears"] = Value. A trailing
// comma gives an empty item, which no carry word matches, so it is refused.
bool ReadCarryChoice(const std::string& text, const TRecordsAdapter& records, TCarryChoice& choice, TReason* error)
{
  // Reset first, so the choice holds only what this text gives. A failure can still leave the
  // items read before it.
  choice = TCarryChoice();
  size_t start = 0;
  while (start <= text.size()) {
    // When no comma follows, `find` gives npos and `min` clamps the end to the text's size, making
    // this the last item.
    const size_t end = std::min(text.find(',', start), text.size());
    const std::string item(Trim(text.substr(start, end - start)));
    // After the last item `start` passes the size and ends the loop. The `<=` lets an item after
    // the final comma be read.
    start = end + 1;
    const size_t equals = item.find('=');
    const std::string word(Trim(equals == std::string::npos ? item : item.substr(equals + 1)));
    TCarry carry = TCarry::Value;
    if (!CarryNamed(word, carry))
      return Fail(error, TReason(Reasons::NoWayToCarry, {QuoteUtf8(word)}));
    if (equals == std::string::npos) {
      choice.Numbers = carry;
      continue;
    }
    const std::string label(Trim(item.substr(0, equals)));
    const int field = records.FieldIndex(label);
    if (field < 0)
      return Fail(error, TReason(Reasons::NoFieldOf, {QuoteUtf8(label), records.Kind().Name}));
    // Any field may be named with "value", but a difference or ratio is refused for a field that
    // does not hold arithmetic numbers.
    if (carry != TCarry::Value && !Arithmetic(records, field))
      return Fail(error, TReason(Reasons::CarriedAsValueOnly, {FieldArgument(label)}));
    choice.Fields[label] = carry;
  }
  return true;
}

// Only listed records count. A name is tried before an index, so a record named "5" wins over
// record 5.
bool FindRecord(const TRecordsAdapter& records, const std::string& text, int& index, TReason* error)
{
  std::string name;
  if (!Utf8ToGame(text, name))
    return Fail(error, TReason(Reasons::NoRecordNamed, {QuoteUtf8(text)}));
  // Counts every listed record with the name. The post-increment sets `index` at the first match
  // only.
  int named = 0;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i) && records.Name(i) == name && named++ == 0)
      index = i;
  if (named > 1)
    return Fail(error, TReason(Reasons::RecordsNamedAlike, {IntToStr(named), QuoteUtf8(text)}));
  if (named == 1)
    return true;
  // Digits alone, fewer than 10 of them, keep `stoi` within int range; for example, "12" gives
  // index 12 when no record bears that name.
  const bool digits = !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
  // Other text becomes -1, so the range check below refuses it.
  index = digits ? std::stoi(text) : -1;
  if (index < 0 || index >= records.Count() || !records.Listed(index))
    return Fail(error, TReason(Reasons::NoRecordNamed, {QuoteUtf8(text)}));
  return true;
}

std::string AgainstRecord(const TRecordsAdapter& records, int index)
{
  return "the record " + JsonString(GameToUtf8(records.Name(index))) + " (record " + IntToStr(index) + ")";
}

bool MakePreset(const TRecordsAdapter& records, int index, const TRecordsAdapter& base, int baseIndex,
                const TCarryChoice& choice, const std::vector<std::string>& only, TPreset& preset, TReason* error)
{
  // Starts from an empty preset, so nothing from an earlier call remains.
  preset = TPreset();
  preset.Record = records.Name(index);
  // Every label in `only` is checked before the scan, so an unknown one fails even if other fields
  // would differ.
  for (const std::string& label : only)
    if (records.FieldIndex(label) < 0)
      return Fail(error, TReason(Reasons::NoFieldOf, {QuoteUtf8(label), records.Kind().Name}));
  const std::vector<std::string>& fields = records.Fields();
  for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
    const std::string& label = fields[static_cast<size_t>(f)];
    if (!only.empty() && std::find(only.begin(), only.end(), label) == only.end())
      continue;
    const std::string value = records.Value(index, f);
    // Values are compared as text. The same field index `f` is used in `base`, so `base` must have
    // the same fields as `records`.
    if (value == base.Value(baseIndex, f))
      continue;
    TPresetValue carried;
    carried.Field = label;
    carried.Value = value;
    const auto chosen = choice.Fields.find(label);
    // A carry chosen for this field overrides the one for all numbers.
    carried.Carry = chosen != choice.Fields.end() ? chosen->second : choice.Numbers;
    // A field that is not arithmetic is carried as its value even when `Numbers` asks for a
    // difference or ratio. ReadCarryChoice refuses that only for fields it names.
    if (!Arithmetic(records, f))
      carried.Carry = TCarry::Value;
    if (carried.Carry != TCarry::Value) {
      const double now = records.Number(index, f);
      const double was = base.Number(baseIndex, f);
      // A non-finite reading on either side means there is no number to carry as a difference or
      // ratio.
      if (!std::isfinite(now) || !std::isfinite(was))
        return Fail(error, TReason(Reasons::NoNumberInBoth,
                                   {FieldArgument(label), GameToUtf8(value), GameToUtf8(base.Value(baseIndex, f))}));
      if (carried.Carry == TCarry::Ratio && was == 0)
        return Fail(error, TReason(Reasons::ZeroInCompared, {FieldArgument(label), GameToUtf8(value)}));
      // For example, 1100 against 1000 carries a ratio of 1.1 or a difference of 100.
      carried.Number = carried.Carry == TCarry::Ratio ? now / was : now - was;
    }
    preset.Values.push_back(std::move(carried));
  }
  // Fails when no value differs; the message says whether `only` narrowed the search.
  if (preset.Values.empty())
    return Fail(error, TReason(only.empty() ? Reasons::DiffersInNoValue : Reasons::DiffersInNoNamedValue,
                               {Quote(preset.Record)}));
  return true;
}

// Each field's entry has one key, the carry's name. Only the value carry's text is converted to
// UTF-8. "against" is written only when it is not empty.
std::string PresetJson(const TPreset& preset, const TRecordsAdapter& records)
{
  ordered_json root;
  root["kind"] = records.Kind().Name;
  root["codePage"] = TCodePage::Game().Name();
  root["record"] = GameToUtf8(preset.Record);
  if (!preset.Against.empty())
    root["against"] = preset.Against;
  ordered_json values = ordered_json::object();
  for (const TPresetValue& value : preset.Values) {
    ordered_json carried = ordered_json::object();
    if (value.Carry == TCarry::Value)
      carried["value"] = GameToUtf8(value.Value);
    else
      carried[CarryName(value.Carry)] = value.Number;
    values[value.Field] = std::move(carried);
  }
  root["values"] = std::move(values);
  return root.dump(2) + "\n";
}

bool ReadPreset(const std::string& json, const TRecordsAdapter& records, TPreset& preset, TReason* error)
{
  preset = TPreset();
  std::string_view text;
  std::string converted;
  TReason why;
  if (!FileText(json, text, converted, &why))
    return Fail(error, why);
  TJsonNode root;
  int line = 0;
  if (!ParseJson(text, root, nullptr, &line, &why))
    return Fail(error, TReason(Reasons::OnLine, {IntToStr(line), why}));
  // A fault of the preset at the line of `node`.
  const auto at = [error](const TJsonNode& node, const TReason& what) {
    return Fail(error, TReason(Reasons::OnLine, {IntToStr(node.Line), what}));
  };
  if (root.Type != TJsonNode::Object)
    return Fail(error, TReason(Reasons::PresetIsObject));
  // A key given twice at the top level is refused, naming its line.
  if (!KeysGivenOnce(root, &why, &line))
    return Fail(error, TReason(Reasons::OnLine, {IntToStr(line), why}));
  // "kind" is optional, but when present it must be a string equal to the kind of `records`.
  if (const TJsonNode* kind = root.Find("kind"))
    if (kind->Type != TJsonNode::String || kind->Text != records.Kind().Name)
      return at(*kind, TReason(Reasons::PresetForKind, {QuoteUtf8(kind->Text), records.Kind().Name}));
  // "record" and "against" are optional; a value of the wrong type is ignored, as is a failed
  // conversion of "record".
  if (const TJsonNode* record = root.Find("record"))
    if (record->Type == TJsonNode::String)
      Utf8ToGame(record->Text, preset.Record);
  if (const TJsonNode* against = root.Find("against"))
    if (against->Type == TJsonNode::String)
      preset.Against = against->Text;
  const TJsonNode* values = root.Find("values");
  if (!values)
    return Fail(error, TReason(Reasons::PresetNeedsValues));
  // "values" must be a non-empty object.
  if (values->Type != TJsonNode::Object || values->Members.empty())
    return at(*values, TReason(Reasons::PresetNeedsValues));
  if (!KeysGivenOnce(*values, &why, &line))
    return Fail(error, TReason(Reasons::OnLine, {IntToStr(line), why}));
  for (const auto& [label, entry] : values->Members) {
    const int field = records.FieldIndex(label);
    if (field < 0)
      return at(entry, TReason(Reasons::NoFieldOf, {QuoteUtf8(label), records.Kind().Name}));
    TPresetValue value;
    value.Field = label;
    // Each field's entry must be an object with exactly one member whose key is a carry word.
    if (entry.Type != TJsonNode::Object || entry.Members.size() != 1 ||
        !CarryNamed(entry.Members.front().first, value.Carry))
      return at(entry, TReason(Reasons::NeedsOneCarry, {FieldArgument(label)}));
    const TJsonNode& given = entry.Members.front().second;
    if (value.Carry == TCarry::Value) {
      if (given.Type != TJsonNode::String && given.Type != TJsonNode::Number)
        return at(given, TReason(Reasons::ValueTextOrNumber, {FieldArgument(label)}));
      // Receives the character the game's text cannot hold, for the message.
      char32_t refused = 0;
      if (!Utf8ToGame(given.Text, value.Value, &refused))
        return at(given, TReason(Reasons::ValueHoldsCharacter, {FieldArgument(label), CharacterWords(refused)}));
    } else {
      // A difference or ratio read from a file is checked against the field's number form, as
      // ReadCarryChoice does.
      if (!Arithmetic(records, field))
        return at(given, TReason(Reasons::CarriedAsValueOnly, {FieldArgument(label)}));
      // The carried number must be a JSON number that reads as a finite value.
      if (given.Type != TJsonNode::Number || !ReadNumber(given.Text, value.Number) || !std::isfinite(value.Number))
        return at(given, TReason(value.Carry == TCarry::Ratio ? Reasons::RatioNoNumber : Reasons::DifferenceNoNumber,
                                 {FieldArgument(label)}));
    }
    preset.Values.push_back(std::move(value));
  }
  return true;
}

// Builds one result for each pair of target and value, in target order, then value order, and
// hands them all to PlanResults.
TCellPlan PlanPreset(const TRecordsAdapter& records, const std::vector<int>& targets, const TPreset& preset)
{
  std::vector<TCellResult> results;
  // Reserves for every pair; a skipped field only leaves some capacity unused.
  results.reserve(targets.size() * preset.Values.size());
  for (const int index : targets)
    for (const TPresetValue& value : preset.Values) {
      TCellResult result;
      result.Cell = {index, records.FieldIndex(value.Field)};
      // ReadPreset and MakePreset name the fields of the records' kind only.
      if (result.Cell.Field < 0)
        continue;
      if (value.Carry == TCarry::Value) {
        result.Kind = TCellResult::Entry;
        result.Text = value.Value;
      } else {
        const double held = records.Number(index, result.Cell.Field);
        // A target with no finite number keeps the default Kind with `Why` set. It is still
        // pushed, so PlanResults sees the refusal for that cell.
        if (!std::isfinite(held)) {
          result.Why = TReason(Reasons::NoNumberToWorkWith,
                               {FieldArgument(value.Field), records.Value(index, result.Cell.Field)});
        } else {
          result.Kind = TCellResult::Number;
          // For example, a held value of 1000 with a ratio of 1.1 gives 1100, and with a
          // difference of 20 gives 1020.
          result.Value = value.Carry == TCarry::Ratio ? held * value.Number : held + value.Number;
        }
      }
      results.push_back(std::move(result));
    }
  return PlanResults(records, results);
}

}  // namespace Exchange

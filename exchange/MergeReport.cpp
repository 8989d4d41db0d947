// The report of a merge, as text and as JSON.
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/LineMerge.h"
#include "exchange/Merge.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Exchange {

namespace {

using ordered_json = nlohmann::ordered_json;

// Gives the word written as "State" in the JSON report for each of the four merge states, and an
// empty text for any value outside them.
const char* StateName(TMergeState state)
{
  switch (state) {
    case TMergeState::Changed: return "changed";
    case TMergeState::Agreed: return "agreed";
    case TMergeState::Merged: return "merged";
    case TMergeState::Conflict: return "conflict";
  }
  return "";
}

// Gives the word written as "Source": the four named sources get their own word, and every other
// value of `from` (a mod's index, as ReportJson uses it) gives "mod".
const char* SourceName(int from)
{
  switch (from) {
    case FromStock: return "stock";
    case FromLines: return "lines";
    case FromValue: return "value";
    case FromNone: return "none";
    default: return "mod";
  }
}

}  // namespace

// Builds the quoted record name, the record's index and the field's label. `field.Field` indexes
// `stock_.Fields()` without a check, so it must be in range.
std::string TMerge::FieldLabel(const TMergeField& field) const
{
  std::string label = Quote(stock_.Name(field.Record));
  return label.append(" (record ")
      .append(IntToStr(field.Record))
      .append(") ")
      .append(stock_.Fields()[static_cast<size_t>(field.Field)]);
}

std::string TMerge::ReportText() const
{
  // Looks up a mod's name by its index into `mods_`, with no range check.
  const auto modName = [this](int mod) { return mods_[static_cast<size_t>(mod)].Name; };
  // Short values pass through unchanged only when they have at most 60 characters, all printable
  // ASCII, and the game's code page keeps ASCII. Every other value goes through ShownValue and is
  // converted to UTF-8.
  const auto shown = [](const std::string& value) {
    // Most values are short numbers, shown as they are.
    if (value.size() <= 60 && TCodePage::Game().KeepsAscii() &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
      return value;
    return GameToUtf8(ShownValue(value));
  };
  // Joins the names of the mods that changed the field, in the order of `field.Changes`. With no
  // changes the result is empty.
  const auto changers = [&](const TMergeField& field, const char* separator) {
    std::string list;
    for (const TModValue& change : field.Changes)
      list += (list.empty() ? "" : separator) + modName(change.Mod);
    return list;
  };
  // Numbers the mods from 1 in load order, for example "Mods in load order: 1 A, 2 B".
  std::string text = "Mods in load order:";
  for (size_t k = 0; k < mods_.size(); ++k)
    text += (k == 0 ? " " : ", ") + IntToStr(int64_t(k) + 1) + " " + mods_[k].Name;
  text += "\n";
  for (const TMergeField& field : fields_) {
    // Appended piece by piece: a report lists every value the mods change.
    text.append(FieldLabel(field)).append(": ");
    // A conflict that carries overlapping lines is reported by the mods involved, with its lines
    // listed after the field's line, rather than by its values.
    const bool scriptConflict = field.State == TMergeState::Conflict && !field.Lines.empty();
    // Built before the decided and undecided branches split, because both print the same
    // description. It stays empty when the field is not in conflict.
    std::string conflict;
    if (scriptConflict) {
      conflict = "the changes of " + changers(field, " and ") + " overlap";
    } else if (field.State == TMergeState::Conflict) {
      conflict = "stock " + shown(field.Stock);
      for (const TModValue& change : field.Changes)
        conflict += ", " + modName(change.Mod) + " " + shown(change.Value);
    }
    if (!field.Decided()) {
      text += "conflict: " + conflict + "; unresolved\n";
    } else {
      text.append(shown(field.Stock)).append(" -> ").append(shown(field.Result)).append(" from ");
      // FromStock, FromLines and FromValue are the named sources; any other value is taken as an
      // index into `mods_`. An agreed value that was not chosen lists every mod that set it,
      // instead of one mod.
      switch (field.From) {
        case FromStock: text += "the stock file"; break;
        case FromLines: text += changers(field, " + "); break;
        case FromValue: text += "a value given"; break;
        default:
          if (field.State == TMergeState::Agreed && !field.Resolved)
            text += changers(field, ", ");
          else
            text += mods_[static_cast<size_t>(field.From)].Name;
      }
      // The checks run in order: a resolved conflict is noted before "chosen", and "chosen" before
      // "agreed" or "merged". A field in the Changed state gets no note.
      if (field.State == TMergeState::Conflict)
        text += " (conflict: " + conflict + "; resolved)";
      else if (field.Resolved)
        text += " (chosen)";
      else if (field.State == TMergeState::Agreed)
        text += " (agreed)";
      else if (field.State == TMergeState::Merged)
        text += " (merged line by line)";
      text += "\n";
    }
    // A script's overlapping changes between their markers, each line indented.
    if (scriptConflict)
      for (std::string line : SplitLines(field.Lines)) {
        // Trailing "\n" and "\r" are stripped so that each line ends with exactly the one "\n"
        // added after its four-space indent.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
          line.pop_back();
        text += "    " + GameToUtf8(line) + "\n";
      }
  }
  // Lists each record that a mod holds but the stock file lacks, by its index in that mod.
  for (const TMergeNote& note : notes_)
    text += Quote(note.Name) + " (record " + IntToStr(note.Index) + " of " + modName(note.Mod) +
            "): not in the stock file, left out\n";
  const int conflicts = Conflicts();
  const int unresolved = Unresolved();
  // Picks singular or plural by count, for example "3 values changed by the mods, 1 conflict (0
  // unresolved), 0 records left out".
  text += IntToStr(int64_t(fields_.size())) + (fields_.size() == 1 ? " value" : " values") + " changed by the mods, " +
          IntToStr(conflicts) + (conflicts == 1 ? " conflict" : " conflicts") + " (" + IntToStr(unresolved) +
          " unresolved), " + IntToStr(int64_t(notes_.size())) + (notes_.size() == 1 ? " record" : " records") +
          " left out\n";
  return text;
}

std::string TMerge::ReportJson() const
{
  // `ordered_json` keeps keys in insertion order, so the output lists them as they are set here.
  ordered_json root;
  root["kind"] = stock_.Kind().Name;
  root["codePage"] = TCodePage::Game().Name();
  ordered_json mods = ordered_json::array();
  for (const TMergeMod& mod : mods_)
    mods.push_back(mod.Name);
  root["mods"] = std::move(mods);
  ordered_json fields = ordered_json::array();
  for (const TMergeField& field : fields_) {
    ordered_json item;
    item["Record"] = GameToUtf8(stock_.Name(field.Record));
    item["Index"] = field.Record;
    item["Field"] = stock_.Fields()[static_cast<size_t>(field.Field)];
    item["State"] = StateName(field.State);
    item["Stock"] = GameToUtf8(field.Stock);
    ordered_json changes = ordered_json::array();
    for (const TModValue& change : field.Changes)
      changes.push_back({{"Mod", mods_[static_cast<size_t>(change.Mod)].Name}, {"Value", GameToUtf8(change.Value)}});
    item["Mods"] = std::move(changes);
    // "Conflict" is present only for a conflict with overlapping lines, and holds those lines in
    // UTF-8.
    if (field.State == TMergeState::Conflict && !field.Lines.empty())
      item["Conflict"] = GameToUtf8(field.Lines);
    item["Resolved"] = field.Resolved;
    item["Source"] = SourceName(field.From);
    // "Mod" is added only when `From` is non-negative, which SourceName reports as "mod".
    if (field.From >= 0)
      item["Mod"] = mods_[static_cast<size_t>(field.From)].Name;
    // "Result" is left out for a field that is not decided.
    if (field.Decided())
      item["Result"] = GameToUtf8(field.Result);
    fields.push_back(std::move(item));
  }
  root["fields"] = std::move(fields);
  ordered_json leftOut = ordered_json::array();
  for (const TMergeNote& note : notes_)
    leftOut.push_back(
        {{"Mod", mods_[static_cast<size_t>(note.Mod)].Name}, {"Index", note.Index}, {"Name", GameToUtf8(note.Name)}});
  root["leftOut"] = std::move(leftOut);
  root["conflicts"] = Conflicts();
  root["unresolved"] = Unresolved();
  // Indents by two spaces and ends the text with a newline.
  return root.dump(2) + "\n";
}

// Lists only the fields that are not decided, in the report's conflict wording. Unlike ReportText,
// it applies ShownValue to every value, with no short-ASCII shortcut.
std::string TMerge::UnresolvedText() const
{
  std::string text;
  for (const TMergeField& field : fields_) {
    if (field.Decided())
      continue;
    text += "conflict: " + FieldLabel(field) + ": ";
    // A field with overlapping lines gets one line naming its mods and no list of values.
    if (!field.Lines.empty()) {
      std::string mods;
      for (const TModValue& change : field.Changes)
        mods += (mods.empty() ? "" : " and ") + mods_[static_cast<size_t>(change.Mod)].Name;
      text += "the changes of " + mods + " overlap\n";
      continue;
    }
    text += "stock " + GameToUtf8(ShownValue(field.Stock));
    for (const TModValue& change : field.Changes)
      text += ", " + mods_[static_cast<size_t>(change.Mod)].Name + " " + GameToUtf8(ShownValue(change.Value));
    text += "\n";
  }
  return text;
}

}  // namespace Exchange

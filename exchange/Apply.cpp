#include "exchange/Apply.h"

#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Text.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace Exchange {

namespace {

// A number as a spreadsheet writes it with a decimal comma: an optional sign, digits either plain
// or in groups of three after a first group of one to three ("1.800", "12.345.678"), an optional
// comma with the decimals, an optional exponent. True, with the number spelt with a point and
// without the groups in `point`, for such a text that holds a "." or a ","; false for any other.
// Every value of CSV data is looked at: the text is checked first, and copied only when it is one.
bool CommaNumber(std::string_view text, std::string& point)
{
  const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  size_t i = 0;
  bool grouped = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    ++i;
  const size_t first = i;
  while (digit(i))
    ++i;
  if (i == first)
    return false;
  while (i < text.size() && text[i] == '.') {
    // A group follows a first group of one to three digits that does not begin with 0.
    if (!(grouped || (i - first <= 3 && text[first] != '0')) || !digit(i + 1) || !digit(i + 2) || !digit(i + 3) ||
        digit(i + 4))
      return false;
    i += 4;
    grouped = true;
  }
  const bool comma = i < text.size() && text[i] == ',';
  if (comma) {
    const size_t decimals = ++i;
    while (digit(i))
      ++i;
    if (i == decimals)
      return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
      ++i;
    const size_t exponent = i;
    while (digit(i))
      ++i;
    if (i == exponent)
      return false;
  }
  if (i != text.size() || !(comma || grouped))
    return false;
  point.clear();
  for (const char c : text)
    if (c != '.')
      point += c == ',' ? '.' : c;
  return true;
}

// The Windows code page other than the game's in which the bytes `held` read as the text `now`
// (game bytes) reads in the game's: text exported in that code page and imported in this one,
// whose characters would come in as other bytes. Null when there is none.
const TCodePage* ExportedIn(const std::string& held, const std::string& now)
{
  const TCodePage& game = TCodePage::Game();
  const std::string text = game.ToUtf8(now);
  for (const int number : TCodePage::WindowsNumbers()) {
    const TCodePage* page = TCodePage::Windows(number);
    if (page && number != game.Number() && page->ToUtf8(held) == text)
      return page;
  }
  return nullptr;
}

}  // namespace

TRowApplier::TRowApplier(TRecordsAdapter& records, TKey key, TApplyReport& report)
    : records_(records),
      key_(key),
      report_(report),
      problems_{report},
      lineOf_(static_cast<size_t>(std::max(records.Count(), 0)), 0)
{
  if (key_ == TKey::Name)
    for (int i = 0; i < records.Count(); ++i)
      if (records.Listed(i))
        byName_[records.Name(i)].push_back(i);
}

TReason TRowApplier::RecordWords(int index) const
{
  return TReason(Reasons::RecordWords, {IntToStr(index), Quote(records_.Name(index))});
}

TReason TRowApplier::FieldReason(int index, int field, const TReason& why) const
{
  return TReason(Reasons::FieldOfRecord,
                 {FieldArgument(records_.Fields()[static_cast<size_t>(field)]), RecordWords(index), why});
}

void TRowApplier::Add(const TDataRow& row)
{
  if (key_ == TKey::Name) {
    const auto found = byName_.find(row.Name);
    if (found == byName_.end()) {
      problems_.Add(row.Line, TReason(Reasons::NoRecordInFile, {Quote(row.Name)}));
      return;
    }
    if (found->second.size() > 1) {
      std::string list;
      for (size_t k = 0; k < found->second.size() && k < 5; ++k)
        list += (k == 0 ? "" : ", ") + IntToStr(found->second[k]);
      if (found->second.size() > 5)
        list += ", ...";
      problems_.Add(row.Line, TReason(Reasons::NameNotUnique, {Quote(row.Name), list}));
      return;
    }
    Check(row, found->second.front());
    return;
  }
  if (!row.HasIndex) {
    problems_.Add(row.Line, TReason(Reasons::NoIndexGiven));
    return;
  }
  const bool digits =
      !row.Index.empty() && row.Index.size() <= 9 && row.Index.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) {
    problems_.Add(row.Line, TReason(Reasons::NoRecordIndex, {QuoteUtf8(row.Index)}));
    return;
  }
  int index = 0;
  std::from_chars(row.Index.data(), row.Index.data() + row.Index.size(), index);
  if (index >= records_.Count()) {
    problems_.Add(row.Line, records_.Count() == 0 ? TReason(Reasons::NoRecordHoldsNone, {IntToStr(index)})
                                                  : TReason(Reasons::NoRecordHoldsUpTo,
                                                            {IntToStr(index), IntToStr(records_.Count() - 1)}));
    return;
  }
  if (!records_.Listed(index)) {
    problems_.Add(row.Line, TReason(Reasons::NoScriptShown, {IntToStr(index)}));
    return;
  }
  if (!row.HasName) {
    problems_.Add(row.Line, TReason(Reasons::NoNameGiven));
    return;
  }
  const std::string name = records_.Name(index);
  if (row.Name != name && Trim(row.Name) != name) {
    problems_.Add(row.Line, TReason(Reasons::NamedOtherwise, {IntToStr(index), Quote(name), Quote(row.Name)}));
    return;
  }
  int& line = lineOf_[static_cast<size_t>(index)];
  if (line != 0) {
    problems_.Add(row.Line, TReason(Reasons::RecordGivenTwice, {IntToStr(index), IntToStr(line)}));
    return;
  }
  line = row.Line;
  Check(row, index);
}

void TRowApplier::Check(const TDataRow& row, int index)
{
  TChange change;
  change.Line = row.Line;
  change.Index = index;
  const std::vector<std::string>& fields = records_.Fields();
  for (const auto& [field, text] : row.Values) {
    TCellCheck check = records_.Check(index, field, text);
    // A value that changes nothing has nothing more to tell, but in a spreadsheet's spelling.
    if (!check.Refused && !check.Changes && !row.Spreadsheet)
      continue;
    const std::string* taken = &text;
    // A spreadsheet in a language that writes a decimal comma writes numbers so and, in a column
    // formatted so, "." between groups of thousands: "1.800,5", "1.800", "3,00000008176927E+016";
    // it may separate the values by ";", "," or a tab. Such a spelling of the value held changes
    // nothing. A change with a comma must still be spelt with a point (a comma may also be a
    // thousands separator); one with groups alone is taken when the "." cannot be a decimal point
    // ("1.234.567", a whole number's column), and refused when it can ("2.500" may be 2500 or 2.5)
    // unless either reading is the value held. In data separated by ";", whose spreadsheet writes
    // its decimals with a comma, the decimal reading counts as the value held only for that value
    // as an export writes it ("2.125"): the groups of a change there ("1.500" typed for 1500 over
    // 1.5) are not taken for the value held divided by 1000.
    std::string point;
    std::string_view trimmed;
    const bool pointOrComma =
        row.Spreadsheet && std::any_of(text.begin(), text.end(), [](char c) { return c == '.' || c == ','; });
    if (pointOrComma && !records_.IsText(field) && CommaNumber(trimmed = Trim(text), point)) {
      const TCellCheck spelt = records_.Check(index, field, point);
      if (!spelt.Refused && !spelt.Changes)
        continue;
      const bool grouped = text.find(',') == std::string::npos;
      if (grouped && check.Refused) {
        check = spelt;
        taken = &point;
      } else if (grouped && (check.Changes || (row.DecimalComma && trimmed != records_.Value(index, field)))) {
        // The decimal reading spelt so that it cannot be taken for groups: 2.500 as 2.5, 1.125 as 1.1250.
        std::string decimals(trimmed);
        while (decimals.back() == '0')
          decimals.pop_back();
        if (decimals.back() == '.')
          decimals.pop_back();
        else if (decimals.size() - decimals.rfind('.') == 4)
          decimals += '0';
        problems_.Add(row.Line,
                      FieldReason(index, field, TReason(Reasons::GroupsOrDecimals, {Quote(trimmed), point, decimals})));
        continue;
      }
    }
    if (!check.Refused && check.Changes && records_.IsText(field)) {
      const std::string held = records_.Value(index, field);
      if (const TCodePage* page = ExportedIn(held, *taken)) {
        problems_.Add(row.Line, FieldReason(index, field,
                                            TReason(Reasons::ReadInOtherCodePage,
                                                    {Quote(*taken), page->Name(), TCodePage::Game().Name()})));
        continue;
      }
    }
    std::string meant;
    TReason note;
    if (!check.Refused && check.Changes) {
      if (records_.IsText(field) && LooksLikeMisreadUtf8(*taken, &meant))
        note = TReason(Reasons::MisreadUtf8Note, {QuoteUtf8(meant)});
      else if (!records_.IsText(field))
        note = MisreadingNote({records_.Name(index), index, index, fields[static_cast<size_t>(field)], *taken,
                               records_.Value(index, field)},
                              false);
    }
    if (!note.Empty() && refuseMisread_) {
      ++report_.Misread;
      problems_.Add(
          row.Line,
          FieldReason(index, field,
                      meant.empty() ? TReason(Reasons::SpreadsheetMisreading,
                                              {Quote(Trim(*taken)), Quote(records_.Value(index, field)), note})
                                    : TReason(Reasons::MisreadUtf8, {Quote(*taken), QuoteUtf8(meant)})));
    } else if (check.Refused) {
      problems_.Add(row.Line, FieldReason(index, field, check.Reason));
    } else if (check.Changes) {
      if (!note.Empty())
        report_.Misreadings.push_back({index, fields[static_cast<size_t>(field)], note});
      change.Cells.push_back({field, *taken});
    }
  }
  if (change.Cells.empty())
    return;
  if (records_.Name(index).empty()) {
    problems_.Add(row.Line, TReason(Reasons::NoNameToChange, {IntToStr(index)}));
    return;
  }
  changes_.push_back(std::move(change));
}

void TRowApplier::Finish(bool apply)
{
  if (report_.Refused() || changes_.empty())
    return;
  // The records a change can reach: those of the changed records' names.
  records_.IndexNames();
  std::vector<char> reached(static_cast<size_t>(records_.Count()), 0);
  std::vector<int> affected;
  for (const TChange& change : changes_)
    for (const int i : records_.SameName(change.Index))
      if (!reached[static_cast<size_t>(i)]) {
        reached[static_cast<size_t>(i)] = 1;
        affected.push_back(i);
      }
  const std::any snapshot = records_.Snapshot();
  try {
    for (const TChange& change : changes_)
      records_.Apply(change.Index, change.Cells);
  } catch (const std::exception& e) {
    records_.Restore(snapshot);
    problems_.Add(0, TReason(Reasons::NotApplied, {e.what()}));
    return;
  }
  // The change (other than `self`) that set a value of a record of this name last: the one that
  // won, on the same field when there is one.
  std::unordered_map<std::string, std::vector<size_t>> changesByName;
  const auto lastOther = [&](size_t self, int field) -> const TChange* {
    if (changesByName.empty())
      for (size_t k = 0; k < changes_.size(); ++k)
        changesByName[records_.Name(changes_[k].Index)].push_back(k);
    const TChange* sameField = nullptr;
    const TChange* any = nullptr;
    for (const size_t k : changesByName[records_.Name(changes_[self].Index)]) {
      if (k == self)
        continue;
      any = &changes_[k];
      for (const TCell& cell : changes_[k].Cells)
        if (cell.Field == field)
          sameField = &changes_[k];
    }
    return sameField ? sameField : any;
  };
  for (size_t c = 0; c < changes_.size(); ++c) {
    const TChange& change = changes_[c];
    for (const TCell& cell : change.Cells) {
      // Held when the value the row asked for would change nothing now.
      const TCellCheck now = records_.Check(change.Index, cell.Field, cell.Text);
      if (!now.Refused && !now.Changes)
        continue;
      const TReasonArgument fieldName = FieldArgument(records_.Fields()[static_cast<size_t>(cell.Field)]);
      const TReasonArgument ends = Quote(records_.Value(change.Index, cell.Field));
      const TReasonArgument asked = Quote(Trim(cell.Text));
      TReason reason(Reasons::EndsAs, {fieldName, RecordWords(change.Index), ends, asked});
      if (const TChange* other = lastOther(c, cell.Field)) {
        // A row gives each field once, so the other row sets this one at most once.
        const auto theirs = std::find_if(other->Cells.begin(), other->Cells.end(),
                                         [&](const TCell& set) { return set.Field == cell.Field; });
        reason = theirs == other->Cells.end()
                     ? TReason(Reasons::EndsAsOtherLine, {fieldName, RecordWords(change.Index), ends, asked,
                                                          IntToStr(other->Line), RecordWords(other->Index)})
                     : TReason(Reasons::EndsAsOtherValue,
                               {fieldName, RecordWords(change.Index), ends, asked, IntToStr(other->Line),
                                RecordWords(other->Index), Quote(Trim(theirs->Text))});
      }
      problems_.Add(change.Line, reason);
    }
  }
  if (report_.Refused()) {
    records_.Restore(snapshot);
    return;
  }
  for (const int i : affected)
    report_.Changes += records_.ChangedValues(i, snapshot);
  if (!apply)
    records_.Restore(snapshot);
}

std::vector<TReason> TApplyReport::ProblemReasons() const
{
  std::vector<TReason> lines;
  for (const TProblem& problem : Problems)
    lines.push_back(problem.Line > 0 ? TReason(Reasons::OnLine, {IntToStr(problem.Line), problem.Reason})
                                     : problem.Reason);
  if (Unlisted > 0)
    lines.emplace_back(Unlisted == 1 ? Reasons::MoreProblem : Reasons::MoreProblems,
                       std::initializer_list<TReasonArgument>{IntToStr(Unlisted)});
  return lines;
}

std::string TApplyReport::ProblemText(const std::string& separator) const
{
  std::string text;
  for (const TReason& line : ProblemReasons()) {
    if (!text.empty())
      text += separator;
    text += line.English();
  }
  return text;
}

std::map<std::string, std::vector<int>> IndicesByName(const TRecordsAdapter& records)
{
  std::map<std::string, std::vector<int>> byName;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      byName[records.Name(i)].push_back(i);
  return byName;
}

std::vector<int> PairByName(const TRecordsAdapter& records, const TRecordsAdapter& other)
{
  std::vector<int> pairs(static_cast<size_t>(records.Count()), -1);
  // Files whose records have the same names in the same order (a file and its mods, mostly)
  // pair record by record.
  bool sameOrder = records.Count() == other.Count();
  for (int i = 0; sameOrder && i < records.Count(); ++i) {
    const bool listed = records.Listed(i);
    sameOrder = listed == other.Listed(i) && (!listed || records.NamedAs(i, other, i));
    pairs[static_cast<size_t>(i)] = listed ? i : -1;
  }
  if (sameOrder)
    return pairs;
  std::fill(pairs.begin(), pairs.end(), -1);
  const std::map<std::string, std::vector<int>> otherByName = IndicesByName(other);
  std::map<std::string, size_t> taken;
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = records.Name(i);
    const auto found = otherByName.find(name);
    size_t& n = taken[name];
    if (found != otherByName.end() && n < found->second.size())
      pairs[static_cast<size_t>(i)] = found->second[n++];
  }
  return pairs;
}

}  // namespace Exchange

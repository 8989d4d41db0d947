#include "exchange/Apply.h"

#include "binfile/Convert.h"
#include "exchange/Text.h"

#include <algorithm>
#include <exception>

namespace Exchange {

namespace {

// A row whose record was found and whose values were checked: the cells to apply to it.
struct TResolvedRow {
  int Line = 0;
  int Index = 0;
  std::vector<TCell> Cells;
};

std::string RecordWords(const TRecordsAdapter& records, int index)
{
  return "record " + IntToStr(index) + " " + Quoted(records.Name(index));
}

// Checks every value of a row against the record at `index` and adds the row.
void CheckCells(const TRecordsAdapter& records, const TDataRow& row, int index, std::vector<TResolvedRow>& resolved,
                TProblems& problems)
{
  TResolvedRow out;
  out.Line = row.Line;
  out.Index = index;
  bool changes = false;
  for (const auto& [label, text] : row.Values) {
    const int field = records.FieldIndex(label);
    const TCellCheck check = records.Check(index, field, text);
    if (check.Refused)
      problems.Add(row.Line, label + " of " + RecordWords(records, index) + ": " + check.Reason);
    changes = changes || check.Changes;
    out.Cells.push_back({field, text});
  }
  if (changes && records.Name(index).empty())
    problems.Add(row.Line, "record " + IntToStr(index) + " has no name, so the editor cannot change it");
  resolved.push_back(std::move(out));
}

void ResolveByIndex(const TRecordsAdapter& records, const std::vector<TDataRow>& rows,
                    std::vector<TResolvedRow>& resolved, TProblems& problems)
{
  std::map<int, int> lineOf;
  for (const TDataRow& row : rows) {
    if (!row.HasIndex) {
      problems.Add(row.Line, "the record gives no Index");
      continue;
    }
    const bool digits =
        !row.Index.empty() && row.Index.size() <= 9 && row.Index.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
      problems.Add(row.Line, "the Index " + Quoted(row.Index) + " is no record index");
      continue;
    }
    const int index = std::stoi(row.Index);
    if (index >= records.Count()) {
      problems.Add(row.Line, "there is no record " + IntToStr(index) + " in this file (" +
                                 (records.Count() == 0 ? std::string("it holds none")
                                                       : "it holds records 0 to " + IntToStr(records.Count() - 1)) +
                                 ")");
      continue;
    }
    if (!records.Listed(index)) {
      problems.Add(row.Line, "record " + IntToStr(index) + " has no script that the editor shows");
      continue;
    }
    if (!row.HasName) {
      problems.Add(row.Line, "the record gives no Name");
      continue;
    }
    const std::string name = records.Name(index);
    if (row.Name != name && Trim(row.Name) != name) {
      problems.Add(row.Line, "record " + IntToStr(index) + " is named " + Quoted(name) + " in this file, not " +
                                 Quoted(row.Name));
      continue;
    }
    const auto [at, added] = lineOf.emplace(index, row.Line);
    if (!added) {
      problems.Add(row.Line,
                   "record " + IntToStr(index) + " is given twice (also on line " + IntToStr(at->second) + ")");
      continue;
    }
    CheckCells(records, row, index, resolved, problems);
  }
}

void ResolveByName(const TRecordsAdapter& records, const std::vector<TDataRow>& rows,
                   std::vector<TResolvedRow>& resolved, TProblems& problems)
{
  const std::map<std::string, std::vector<int>> byName = IndicesByName(records);
  for (const TDataRow& row : rows) {
    const auto found = byName.find(row.Name);
    if (found == byName.end()) {
      problems.Add(row.Line, "no record is named " + Quoted(row.Name) + " in this file");
      continue;
    }
    if (found->second.size() > 1) {
      std::string list;
      for (int index : found->second)
        list += (list.empty() ? "" : ", ") + IntToStr(index);
      problems.Add(row.Line, "the name " + Quoted(row.Name) + " is not unique in this file (records " + list +
                                 "), so the patch cannot tell which record it means");
      continue;
    }
    CheckCells(records, row, found->second.front(), resolved, problems);
  }
}

// Applies the checked rows, or nothing, as ApplyByIndex says.
void ApplyResolved(TRecordsAdapter& records, const std::vector<TResolvedRow>& rows, bool apply, TApplyReport& report)
{
  TProblems problems{report.Problems};
  if (!report.Problems.empty())
    return;
  const std::any snapshot = records.Snapshot();
  const int fieldCount = static_cast<int>(records.Fields().size());
  std::vector<std::vector<std::string>> before(static_cast<size_t>(records.Count()));
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      for (int f = 0; f < fieldCount; ++f)
        before[static_cast<size_t>(i)].push_back(records.Value(i, f));

  try {
    for (const TResolvedRow& row : rows)
      records.Apply(row.Index, row.Cells);
  } catch (const std::exception& e) {
    records.Restore(snapshot);
    problems.Add(0, std::string("the values could not be applied: ") + e.what());
    return;
  }
  for (const TResolvedRow& row : rows)
    for (const TCell& cell : row.Cells)
      if (!records.Holds(row.Index, cell.Field, cell.Text,
                         before[static_cast<size_t>(row.Index)][static_cast<size_t>(cell.Field)]))
        problems.Add(row.Line, records.Fields()[static_cast<size_t>(cell.Field)] + " of " +
                                   RecordWords(records, row.Index) + " would end as " +
                                   Quoted(records.Value(row.Index, cell.Field)) + ", not " + Quoted(Trim(cell.Text)) +
                                   ": records of one name change together, and another row changes this one");
  if (!report.Problems.empty()) {
    records.Restore(snapshot);
    return;
  }
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      for (int f = 0; f < fieldCount; ++f)
        report.Changes += records.Value(i, f) != before[static_cast<size_t>(i)][static_cast<size_t>(f)];
  if (!apply)
    records.Restore(snapshot);
}

}  // namespace

std::string TApplyReport::ProblemText(const std::string& separator) const
{
  std::string text;
  for (const TProblem& problem : Problems) {
    if (!text.empty())
      text += separator;
    if (problem.Line > 0)
      text += "line " + IntToStr(problem.Line) + ": ";
    text += problem.Reason;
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
    sameOrder = listed == other.Listed(i) && (!listed || records.Name(i) == other.Name(i));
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

void ApplyByIndex(TRecordsAdapter& records, const std::vector<TDataRow>& rows, bool apply, TApplyReport& report)
{
  TProblems problems{report.Problems};
  std::vector<TResolvedRow> resolved;
  ResolveByIndex(records, rows, resolved, problems);
  ApplyResolved(records, resolved, apply, report);
}

void ApplyByName(TRecordsAdapter& records, const std::vector<TDataRow>& rows, bool apply, TApplyReport& report)
{
  TProblems problems{report.Problems};
  std::vector<TResolvedRow> resolved;
  ResolveByName(records, rows, resolved, problems);
  ApplyResolved(records, resolved, apply, report);
}

}  // namespace Exchange

#pragma once
#include "exchange/Exchange.h"
#include "exchange/Table.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Checking rows of data against the records they name and applying them, all or nothing: what
// the imports and patches of Exchange.h share once their data is read.
// Why a row of data cannot be applied to the record it names, or a value of it cannot be taken.
namespace Reasons {
inline constexpr TReasonForm NameNotUnique = VELKORA_REASON(
    "Reason", "the name %1 is not unique in this file (records %2), so the patch cannot tell which record it means");
inline constexpr TReasonForm NoIndexGiven = VELKORA_REASON("Reason", "the record gives no Index");
inline constexpr TReasonForm NoRecordIndex = VELKORA_REASON("Reason", "the Index %1 is no record index");
inline constexpr TReasonForm NoRecordHoldsNone =
    VELKORA_REASON("Reason", "there is no record %1 in this file (it holds none)");
inline constexpr TReasonForm NoRecordHoldsUpTo =
    VELKORA_REASON("Reason", "there is no record %1 in this file (it holds records 0 to %2)");
inline constexpr TReasonForm NoScriptShown = VELKORA_REASON("Reason", "record %1 has no script that the editor shows");
inline constexpr TReasonForm NoNameGiven = VELKORA_REASON("Reason", "the record gives no Name");
inline constexpr TReasonForm NamedOtherwise = VELKORA_REASON("Reason", "record %1 is named %2 in this file, not %3");
inline constexpr TReasonForm RecordGivenTwice = VELKORA_REASON("Reason", "record %1 is given twice (also on line %2)");
// A value of a field of a record: %1 the value as the data gives it.
inline constexpr TReasonForm GroupsOrDecimals = VELKORA_REASON(
    "Reason",
    "%1 may be %2 (\".\" between thousands, as a file with decimal commas writes them) or %3 (\".\" as the decimal "
    "point): write %2 or %3 instead");
inline constexpr TReasonForm ReadInOtherCodePage = VELKORA_REASON(
    "Reason",
    "%1 is what the file holds as the code page %2 reads it, and the game's text is read in %3 now: import the data "
    "in the code page it was exported in");
inline constexpr TReasonForm MisreadUtf8 = VELKORA_REASON(
    "Reason", "%1 looks like the UTF-8 text %2 read in the wrong character set (open the data as UTF-8)");
inline constexpr TReasonForm SpreadsheetMisreading =
    VELKORA_REASON("Reason", "%1 where the file holds %2 looks like a spreadsheet's misreading (%3)");
inline constexpr TReasonForm NoNameToChange =
    VELKORA_REASON("Reason", "record %1 has no name, so the editor cannot change it");
inline constexpr TReasonForm NotApplied = VELKORA_REASON("Reason", "the values could not be applied: %1");
// A value that two rows set differently through records of one name: the field, the record, the
// value it ends as and the one asked for; the line and record of the other row, and its value.
inline constexpr TReasonForm EndsAs =
    VELKORA_REASON("Reason", "%1 of %2 would end as %3, not %4: records of one name change together");
inline constexpr TReasonForm EndsAsOtherLine = VELKORA_REASON(
    "Reason", "%1 of %2 would end as %3, not %4: records of one name change together, and line %5 changes %6");
inline constexpr TReasonForm EndsAsOtherValue = VELKORA_REASON(
    "Reason", "%1 of %2 would end as %3, not %4: records of one name change together, and line %5 changes %6 to %7");
}  // namespace Reasons

namespace Exchange {

// The listed records' indices by name, in file order.
std::map<std::string, std::vector<int>> IndicesByName(const TRecordsAdapter& records);

// Takes the rows of a table as they are read: finds the record each row names, by its Index
// (checked against its Name) or by its name alone (which one listed record must hold), and checks
// the row's values against it by the editor's rules; what cannot be applied goes to the report.
// A value that would change nothing is no change asked for: it is left out, so that the row of a
// record whose same-name twin was changed does not undo that change. Only the values that change
// are kept, so the memory needed grows with the changes, not with the rows.
class TRowApplier {
public:
  enum class TKey { Index, Name };
  TRowApplier(TRecordsAdapter& records, TKey key, TApplyReport& report);

  void Add(const TDataRow& row);
  // Refuses changed texts that look like UTF-8 read in the 8-bit code page (LooksLikeMisreadUtf8),
  // counting them in the report's Misread.
  void RefuseMisreadText(bool refuse) { refuseMisread_ = refuse; }
  // Applies the rows' changes through the adapter in the order of the data, or nothing: then
  // checks that every changed value is held (records of one name change together, so two rows
  // can set one value differently, and the later one wins). When one is not held, any row was
  // refused, or `apply` is false, the records are put back as they were.
  void Finish(bool apply);

private:
  // A row whose record was found and whose values were checked: the cells that change it.
  struct TChange {
    int Line = 0;
    int Index = 0;
    std::vector<TCell> Cells;
  };

  void Check(const TDataRow& row, int index);
  TReason RecordWords(int index) const;
  // "field of record N "name": why".
  TReason FieldReason(int index, int field, const TReason& why) const;

  TRecordsAdapter& records_;
  const TKey key_;
  TApplyReport& report_;
  TProblems problems_;
  std::vector<int> lineOf_;                                   // per record: the line of the row that named it, or 0
  std::unordered_map<std::string, std::vector<int>> byName_;  // for rows keyed by name
  std::vector<TChange> changes_;
  bool refuseMisread_ = false;
};

}  // namespace Exchange

#pragma once
#include "exchange/Exchange.h"
#include "exchange/Table.h"

#include <map>
#include <string>
#include <vector>

// Checking rows of data against the records they name and applying them, all or nothing: what
// the imports and patches of Exchange.h share once their data is read.
namespace Exchange {

// A row whose record was found and whose values were checked: the cells to apply to it.
struct TResolvedRow {
  int Line = 0;
  int Index = 0;
  std::vector<TCell> Cells;
};

// The listed records' indices by name, in file order.
std::map<std::string, std::vector<int>> IndicesByName(const TRecordsAdapter& records);

// Finds the record each row names by its Index (checked against its Name), checks the row's
// values against it and adds the rows to `resolved`; what cannot be applied goes to `problems`.
void ResolveByIndex(const TRecordsAdapter& records, const std::vector<TDataRow>& rows,
                    std::vector<TResolvedRow>& resolved, TProblems& problems);
// The same for rows that name their record by its name alone, which one listed record must hold.
void ResolveByName(const TRecordsAdapter& records, const std::vector<TDataRow>& rows,
                   std::vector<TResolvedRow>& resolved, TProblems& problems);

// Applies checked rows through the adapter, or nothing: the rows are applied in order, then each
// value is checked to be held (records of one name change together, so two rows can undo each
// other); when one is not, or `apply` is false, the records are put back as they were.
void ApplyResolved(TRecordsAdapter& records, const std::vector<TResolvedRow>& rows, bool apply, TApplyReport& report);

}  // namespace Exchange

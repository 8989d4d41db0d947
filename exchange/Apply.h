#pragma once
#include "exchange/Exchange.h"
#include "exchange/Table.h"

#include <map>
#include <string>
#include <vector>

// Checking rows of data against the records they name and applying them, all or nothing: what
// the imports and patches of Exchange.h share once their data is read.
namespace Exchange {

// The listed records' indices by name, in file order.
std::map<std::string, std::vector<int>> IndicesByName(const TRecordsAdapter& records);

// Finds the record each row names by its Index (checked against its Name) and checks the row's
// values against it; what cannot be applied goes to `report`. Then applies the rows through the
// adapter, or nothing: the rows are applied in order, then each value is checked to be held
// (records of one name change together, so two rows can undo each other); when one is not, any
// row was refused, or `apply` is false, the records are put back as they were.
void ApplyByIndex(TRecordsAdapter& records, const std::vector<TDataRow>& rows, bool apply, TApplyReport& report);
// The same for rows that name their record by its name alone, which one listed record must hold.
void ApplyByName(TRecordsAdapter& records, const std::vector<TDataRow>& rows, bool apply, TApplyReport& report);

}  // namespace Exchange

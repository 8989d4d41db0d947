#pragma once
#include "exchange/Exchange.h"
#include "exchange/Table.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Checking rows of data against the records they name and applying them, all or nothing: what
// the imports and patches of Exchange.h share once their data is read.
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

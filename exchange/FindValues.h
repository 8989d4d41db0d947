#pragma once
#include "exchange/Adapter.h"

#include <functional>
#include <string>
#include <vector>

// Finding values: the records and fields whose value equals a given one, lies within a range, or
// differs from the stock file's by more than a given amount (Edit > Find Value...).
namespace Reasons {
inline constexpr TReasonForm GiveValueToFind = VELKORA_REASON("Reason", "Give the value to find.");
inline constexpr TReasonForm RangeEndsNumbers = VELKORA_REASON("Reason", "The range's ends must be numbers.");
inline constexpr TReasonForm DifferenceNumber = VELKORA_REASON("Reason", "The difference must be a number, 0 or more.");
inline constexpr TReasonForm CompareWithStockFirst =
    VELKORA_REASON("Reason", "Compare the file with the stock file first.");
}  // namespace Reasons

namespace Exchange {

enum class TFindMode { Equals, Within, DiffersFromStock };

struct TFindQuery {
  TFindMode Mode = TFindMode::Equals;
  // Equals: the value as the user typed it, in the encoding of the shown texts (see FindValues).
  // A number matches the fields of numbers that show it; any text matches the fields that show
  // exactly that text (a name, an object, a named value).
  std::string Value;
  // Within: the range's ends, both included (in either order). DiffersFromStock: the amount the
  // difference must exceed (0: any difference).
  double Low = 0;
  double High = 0;
  double Amount = 0;
  // Only the fields whose label contains this (letter case ignored); empty for every field.
  std::string Fields;
};

// A value found: the record and the field (positions in the adapter), and the stock record it was
// held against (-1 but in DiffersFromStock).
struct TFoundValue {
  int Index = 0;
  int Field = 0;
  int StockIndex = -1;
};

// Where the values of a file's records are compared with the stock file's: its records, and the
// stock record paired with a record (-1 for none).
struct TStockRecords {
  const TRecordsAdapter* Records = nullptr;
  std::function<int(int)> Pair;
};

// The values of the listed records of `records` (or of `among`, in its order, when given) that
// `query` finds, record by record, field by field in the fields' order.
// Equals reads each value as `shown` gives it (the text the grid shows: a whole-number field its
// whole part, a check box "1" or "0"; by default Value()), and a number there equals the query's
// when both are the same 32-bit float, as the game holds them. Within and DiffersFromStock read
// each value's number (TRecordsAdapter::Number) and skip the fields of text.
// False with `error` (plain words) when the query cannot be used: an empty value, a range end or an
// amount that is no finite number, DiffersFromStock without a stock file.
bool FindValues(const TRecordsAdapter& records, const TFindQuery& query, std::vector<TFoundValue>& found,
                TReason* error, const TStockRecords& stock = {}, const std::vector<int>* among = nullptr,
                const std::function<std::string(int, int)>& shown = nullptr);

}  // namespace Exchange

#pragma once
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Conditions and formulas over the values of a record, named by their fields' labels:
// `RWD == 1 && Weight > 1500`, `MaxPower / Weight > 0.1`, `Weight * 1.1`, `min(MaxRPM, 7000)`.
// muparser reads and evaluates them. Its headers turn to wide strings where _UNICODE is defined,
// as Qt defines it on Windows, so only this library's sources include them: this header does not.
namespace Exchange {

// Longer expressions, and parentheses nested deeper, are refused before anything reads them.
constexpr size_t LongestExpression = 2000;  // bytes
constexpr int DeepestNesting = 32;

// An expression over one record's values. A field is named by its label where the label is a
// name (letters, digits and "_", not beginning with a digit), and by any label in brackets:
// [Weight]. Check boxes are 1 when checked and 0 when not; a named value (SoundType) is its
// number. Comparisons, && and || give 1 or 0; comparisons are made at the precision of the game's
// values (32-bit floats), so that GearFactor == 1.1 holds for the 1.1 the field holds.
class TExpression {
public:
  TExpression();
  ~TExpression();
  TExpression(TExpression&& other) noexcept;
  TExpression& operator=(TExpression&& other) noexcept;

  // Reads `text` (UTF-8) over the fields of `records` that hold numbers. False with `error` when
  // it cannot be read: what is wrong and where (the character, counted from 1), and for an unknown
  // name the names there are; `position` (may be null) then receives the byte offset.
  bool Read(const std::string& text, const TRecordsAdapter& records, TReason* error, size_t* position = nullptr);
  // Reads the `length` bytes of `whole` from `from` on, telling places as places in `whole`.
  bool Read(const std::string& whole, size_t from, size_t length, const TRecordsAdapter& records, TReason* error,
            size_t* position = nullptr);
  // Whether the last Read succeeded.
  bool Ready() const;
  const std::string& Text() const;
  // The fields the expression reads, in the order of Fields().
  const std::vector<int>& Fields() const;
  // The expression's value for the record at `index` of `records` (the adapter it was read over,
  // or one of the same kind). False with `reason` when it has no finite value there: a division by
  // zero, the square root or logarithm of a number out of range, a result beyond any number.
  bool Evaluate(const TRecordsAdapter& records, int index, double& value, TReason* reason) const;

private:
  // Read and Evaluate, with the reason in plain words.
  bool ReadText(const std::string& whole, size_t from, size_t length, const TRecordsAdapter& records,
                std::string* error, size_t* position);
  bool EvaluateText(const TRecordsAdapter& records, int index, double& value, std::string* reason) const;

  struct TState;
  std::unique_ptr<TState> state_;
};

// What conditions and formulas can use, for messages and help: the functions, and the operators.
const std::vector<std::string>& ExpressionFunctions();

// The records a condition picks.
struct TMatches {
  std::vector<int> Records;             // the condition holds (is not 0)
  std::vector<TCellRefusal> Undecided;  // it has no value there; Field: the first field it reads
};
// The listed records of `records` (or those of `among`, in its order, when given) for which
// `condition` holds.
TMatches MatchRecords(const TRecordsAdapter& records, const TExpression& condition,
                      const std::vector<int>* among = nullptr);

// One field set by a formula: `Weight = Weight * 1.1`.
struct TAssignment {
  int Field = -1;
  TExpression Formula;
};
// Reads "FIELD = FORMULA", or several separated by ";" (each formula reads the values as they
// were before any of them changes them). False with `error` and `position` as TExpression::Read
// gives them, counted in the whole text; a field set twice, or one that holds text, is refused.
bool ReadAssignments(const std::string& text, const TRecordsAdapter& records, std::vector<TAssignment>& assignments,
                     TReason* error, size_t* position = nullptr);

// One cell's new value before it is weighed by the field's rules: a number (a formula's result), a
// text (an entry), or none, with the reason.
struct TCellResult {
  enum TKind { Number, Entry, None };
  TCellRef Cell;
  TKind Kind = None;
  double Value = 0;
  std::string Text;  // Entry: the entry; None: why there is no value
};
// The results as a plan: a number by the field's number form (TRecordsAdapter::NumberEntry), left
// out when it is the value held; then the entry by the field's rules (Check). Records of one name
// change together: where the results give such records different values, each of those cells is
// refused, naming the values.
TCellPlan PlanResults(const TRecordsAdapter& records, const std::vector<TCellResult>& results);

// Each cell's new value from `formula` over its own record's values, by the field's rules: a
// result the field cannot take (TRecordsAdapter::NumberEntry) or its rules refuse (Check) is
// refused with the reason. Records of one name change together: where the formula gives such
// records different values, each of those cells is refused, naming the values.
TCellPlan PlanFormula(const TRecordsAdapter& records, const std::vector<TCellRef>& cells, const TExpression& formula);
// The assignments over the records `targets`, as PlanFormula plans each field's cells.
TCellPlan PlanAssignments(const TRecordsAdapter& records, const std::vector<int>& targets,
                          const std::vector<TAssignment>& assignments);

}  // namespace Exchange

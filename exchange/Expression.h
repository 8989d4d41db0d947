#pragma once
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Why a condition or formula cannot be read, and why it has no value for a record.
namespace Reasons {
inline constexpr TReasonForm AtCharacter = VELKORA_REASON("Reason", "%1 at character %2");
inline constexpr TReasonForm NamesThereAre = VELKORA_REASON("Reason", "%1; the fields are %2; the functions are %3");
inline constexpr TReasonForm FieldsThereAre = VELKORA_REASON("Reason", "%1; the fields are %2");
inline constexpr TReasonForm ExpressionTooLong =
    VELKORA_REASON("Reason", "an expression longer than %1 characters, which is refused,");
inline constexpr TReasonForm TextFieldInExpression =
    VELKORA_REASON("Reason", "%1 holds text, and conditions and formulas work on numbers;");
inline constexpr TReasonForm FunctionTakesParentheses =
    VELKORA_REASON("Reason", "%1 is a function, which takes its arguments in parentheses: %2(...),");
inline constexpr TReasonForm UnknownFunction = VELKORA_REASON("Reason", "unknown function %1");
inline constexpr TReasonForm UnknownFunctionMeant = VELKORA_REASON("Reason", "unknown function %1 (did you mean %2?)");
inline constexpr TReasonForm UnknownName = VELKORA_REASON("Reason", "unknown name %1");
inline constexpr TReasonForm UnknownNameMeant = VELKORA_REASON("Reason", "unknown name %1 (did you mean %2?)");
inline constexpr TReasonForm UnknownField = VELKORA_REASON("Reason", "unknown field %1");
inline constexpr TReasonForm UnknownFieldMeant = VELKORA_REASON("Reason", "unknown field %1 (did you mean %2?)");
inline constexpr TReasonForm BracketNotClosed = VELKORA_REASON("Reason", "a \"[\" that is not closed by \"]\"");
inline constexpr TReasonForm NestedTooDeep = VELKORA_REASON("Reason", "parentheses nested deeper than %1 levels");
inline constexpr TReasonForm CommaOutsideArguments =
    VELKORA_REASON("Reason", "a comma outside a function's arguments (the decimal point is \".\")");
inline constexpr TReasonForm EqualsSets = VELKORA_REASON("Reason", "\"=\" sets a value; to compare, write \"==\",");
inline constexpr TReasonForm QuotedText =
    VELKORA_REASON("Reason", "a text in quotes, where conditions and formulas work on numbers,");
inline constexpr TReasonForm CharacterNotTaken =
    VELKORA_REASON("Reason", "the character %1, which no condition or formula takes,");
inline constexpr TReasonForm ExpressionEmpty = VELKORA_REASON("Reason", "the expression is empty: give one");
inline constexpr TReasonForm ExpressionUnreadable = VELKORA_REASON("Reason", "the expression cannot be read: %1");
inline constexpr TReasonForm MoreThanOneValue =
    VELKORA_REASON("Reason", "the expression cannot be read: it gives more than one value");
inline constexpr TReasonForm OperatorForValue = VELKORA_REASON("Reason", "an operator %1 where a value belongs");
inline constexpr TReasonForm CannotBeReadHere = VELKORA_REASON("Reason", "%1, which cannot be read here,");
inline constexpr TReasonForm EndNotComplete =
    VELKORA_REASON("Reason", "the end, where the expression is not complete,");
inline constexpr TReasonForm CommaSeparatesNothing = VELKORA_REASON("Reason", "a comma that separates nothing");
inline constexpr TReasonForm ArgumentWhereNone = VELKORA_REASON("Reason", "an argument where none belongs");
inline constexpr TReasonForm NumberForOperator = VELKORA_REASON("Reason", "the number %1 where an operator belongs");
inline constexpr TReasonForm FieldForOperator = VELKORA_REASON("Reason", "the field %1 where an operator belongs");
inline constexpr TReasonForm MisplacedParenthesis =
    VELKORA_REASON("Reason", "a parenthesis %1 where it does not belong");
inline constexpr TReasonForm ParenthesisNotClosed =
    VELKORA_REASON("Reason", "the end, where a parenthesis is not closed,");
inline constexpr TReasonForm FunctionForOperator =
    VELKORA_REASON("Reason", "the function %1 where an operator belongs");
inline constexpr TReasonForm TooManyArguments = VELKORA_REASON("Reason", "more arguments than %1 takes");
inline constexpr TReasonForm TooFewArguments = VELKORA_REASON("Reason", "fewer arguments than %1 takes");
inline constexpr TReasonForm MisplacedQuestion = VELKORA_REASON("Reason", "a \"?\" where it does not belong");
inline constexpr TReasonForm QuestionWithoutColon = VELKORA_REASON("Reason", "the end, where a \"?\" has no \":\",");
inline constexpr TReasonForm ColonWithoutQuestion = VELKORA_REASON("Reason", "a \":\" without its \"?\"");
inline constexpr TReasonForm Nothing = VELKORA_REASON("Reason", "nothing");
inline constexpr TReasonForm SomethingUnreadable = VELKORA_REASON("Reason", "something that cannot be read");
inline constexpr TReasonForm EmptyAssignment =
    VELKORA_REASON("Reason", "an empty assignment where \"FIELD = FORMULA\" belongs");
inline constexpr TReasonForm NoEquals =
    VELKORA_REASON("Reason", "no \"=\": an assignment is \"FIELD = FORMULA\", as \"Weight = Weight * 1.1\",");
inline constexpr TReasonForm UnknownTarget = VELKORA_REASON("Reason", "unknown field %1 before \"=\"");
inline constexpr TReasonForm UnknownTargetMeant =
    VELKORA_REASON("Reason", "unknown field %1 (did you mean %2?) before \"=\"");
inline constexpr TReasonForm TextNotSet = VELKORA_REASON("Reason", "%1 holds text, which formulas do not set,");
inline constexpr TReasonForm SetTwice = VELKORA_REASON("Reason", "%1 set a second time");
inline constexpr TReasonForm NotRead = VELKORA_REASON("Reason", "the expression has not been read");
inline constexpr TReasonForm NoNumberToWorkWith =
    VELKORA_REASON("Reason", "%1 holds %2, which is no number to work with");
inline constexpr TReasonForm DivisionByZero = VELKORA_REASON("Reason", "a division by zero");
inline constexpr TReasonForm NegativeToFraction = VELKORA_REASON("Reason", "a negative number raised to a fraction");
inline constexpr TReasonForm RootOfNegative = VELKORA_REASON("Reason", "the square root of a negative number");
inline constexpr TReasonForm LogarithmOutOfRange =
    VELKORA_REASON("Reason", "the logarithm of zero or a negative number");
inline constexpr TReasonForm ResultBeyondNumbers = VELKORA_REASON("Reason", "the result is beyond any number");
// Why a value is refused or left out by a condition, formula or preset.
inline constexpr TReasonForm ConditionHasNoValue = VELKORA_REASON("Reason", "the condition has no value here (%1)");
inline constexpr TReasonForm ResultRefused = VELKORA_REASON("Reason", "the result %1");
inline constexpr TReasonForm SameNameDiffers =
    VELKORA_REASON("Reason", "the records named %1 change together, and this gives them different values (%2)");
inline constexpr TReasonForm ValueInRecord = VELKORA_REASON("Reason", "%1 in record %2");
}  // namespace Reasons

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
  std::string Text;  // Entry: the entry
  TReason Why;       // None: why there is no value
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

#pragma once
#include "exchange/Adapter.h"
#include "exchange/Exchange.h"

#include <string>
#include <vector>

// One change over many values at once (set them to a value, add to them, multiply them, put the
// stock file's values back), each value going in by its field's rules: first planned, with the
// values the editor would refuse set apart with the reason, then applied as the user chose.
namespace Exchange {

// A value of a record: the record's index and the field's position in Fields().
struct TCellRef {
  int Index = 0;
  int Field = 0;
};

// A value and the text it is to take.
struct TCellValue {
  int Index = 0;
  int Field = 0;
  std::string Text;  // 8-bit
};

// A value the change cannot make, and why.
struct TCellRefusal {
  int Index = 0;
  int Field = 0;
  TReason Reason;
};

// What a change over many values would do: the values it changes, those it refuses, and how many
// already hold what it asks for.
struct TCellPlan {
  std::vector<TCellValue> Changes;
  std::vector<TCellRefusal> Refused;
  int Unchanged = 0;
};

enum class TCellOperation { Set, Add, Multiply };

// The new text of each value: `operand` for Set; for Add and Multiply the value's number plus or
// times `operand` (a number), written as the nearest float32 (the precision of the game's values)
// in its shortest form. Each is checked by the field's rules (the adapter's Check); a value that is no
// number cannot be added to or multiplied. The refused ones are listed, never changed.
TCellPlan PlanOperation(const TRecordsAdapter& records, const std::vector<TCellRef>& cells, TCellOperation operation,
                        const std::string& operand);
// The same for texts given value by value (the stock file's values, to put them back).
TCellPlan PlanValues(const TRecordsAdapter& records, const std::vector<TCellValue>& values);
// Applies the plan's changes, a record at a time, through the editor's rules (the adapter's
// Apply: records of one name change together).
void ApplyPlan(TRecordsAdapter& records, const TCellPlan& plan);

// What applying the plan does, value by value: every value that changes, records that change with
// another of their name and check boxes that an accepted change stores included, the new value as
// This and the old one as Other, in record and field order. Found by applying the plan and
// putting the records back as they were, so that it is exactly what ApplyPlan does.
std::vector<TDifference> PreviewPlan(TRecordsAdapter& records, const TCellPlan& plan);

// A refusal as a reason: "<name> (record <index>), <field>: <reason>".
TReason RefusalText(const TRecordsAdapter& records, const TCellRefusal& refusal);

}  // namespace Exchange

namespace Reasons {
inline constexpr TReasonForm CellRefused = VELKORA_REASON("Reason", "%1 (record %2), %3: %4");
inline constexpr TReasonForm NoNumberToAddTo = VELKORA_REASON("Reason", "the value %1 is no number to add to");
inline constexpr TReasonForm NoNumberToMultiply = VELKORA_REASON("Reason", "the value %1 is no number to multiply");
inline constexpr TReasonForm ResultTooLargeForValue =
    VELKORA_REASON("Reason", "the result %1 is too large for a value");
}  // namespace Reasons

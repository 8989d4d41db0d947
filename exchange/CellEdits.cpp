// One change over many values, planned by the fields' rules and then applied.
#include "exchange/CellEdits.h"

#include "binfile/Convert.h"
#include "exchange/Checks.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <cmath>
#include <limits>
#include <map>

namespace Exchange {

namespace {

// The text of an arithmetic result: the shortest that reads back as the nearest float32, the
// precision of the game's values, so that 1180 * 1.1 gives 1298 and not the double's
// 1298.0000000000002.
std::string ResultText(double value) { return FloatText(static_cast<float>(value)); }

// Puts one value into exactly one of the plan's three parts, going by the adapter's Check. A
// refusal goes with its reason, a changing value goes into Changes, and a value that already holds
// the text only adds to Unchanged. Refusal is tested first, so a refused value never also lands in
// Changes.
void PlanOne(const TRecordsAdapter& records, const TCellValue& value, TCellPlan& plan)
{
  const TCellCheck check = records.Check(value.Index, value.Field, value.Text);
  if (check.Refused)
    plan.Refused.push_back({value.Index, value.Field, check.Reason});
  else if (check.Changes)
    plan.Changes.push_back(value);
  else
    ++plan.Unchanged;
}

}  // namespace

TCellPlan PlanOperation(const TRecordsAdapter& records, const std::vector<TCellRef>& cells, TCellOperation operation,
                        const std::string& operand)
{
  TCellPlan plan;
  double by = 0;
  const bool arithmetic = operation != TCellOperation::Set;
  // The operand is read once, before the loop. Set never uses the number. For Add and Multiply, an
  // operand that is no number refuses every cell with the same reason instead of failing the whole
  // plan.
  const bool number = ReadNumber(operand, by);
  for (const TCellRef& cell : cells) {
    if (!arithmetic) {
      PlanOne(records, {cell.Index, cell.Field, operand}, plan);
      continue;
    }
    const std::string current = records.Value(cell.Index, cell.Field);
    double value = 0;
    if (!number) {
      plan.Refused.push_back({cell.Index, cell.Field, TReason(Reasons::NoNumber, {Quote(Trim(operand))})});
      continue;
    }
    if (!ReadNumber(current, value)) {
      plan.Refused.push_back(
          {cell.Index, cell.Field,
           TReason(operation == TCellOperation::Add ? Reasons::NoNumberToAddTo : Reasons::NoNumberToMultiply,
                   {Quote(current)})});
      continue;
    }
    const double result = operation == TCellOperation::Add ? value + by : value * by;
    // Written as a negated <= so that a NaN result, for which every comparison is false, is
    // refused along with an overflow. For example, 3e38 * 2 = 6e38 is above float32's largest and
    // is refused before ResultText could turn it into an infinity.
    if (!(std::fabs(result) <= std::numeric_limits<float>::max())) {
      plan.Refused.push_back({cell.Index, cell.Field, TReason(Reasons::ResultTooLargeForValue, {NumberText(result)})});
      continue;
    }
    // The computed text then goes through the field's Check exactly as a Set value would, so it
    // can still be refused or counted as unchanged.
    PlanOne(records, {cell.Index, cell.Field, ResultText(result)}, plan);
  }
  return plan;
}

TCellPlan PlanValues(const TRecordsAdapter& records, const std::vector<TCellValue>& values)
{
  TCellPlan plan;
  for (const TCellValue& value : values)
    PlanOne(records, value, plan);
  return plan;
}

void ApplyPlan(TRecordsAdapter& records, const TCellPlan& plan)
{
  // The map groups the changes by record index. Apply is then called once per record with all of
  // that record's fields, in ascending record order, whatever order the plan lists them in. A plan
  // with no changes calls Apply for no record.
  std::map<int, std::vector<TCell>> byRecord;
  for (const TCellValue& change : plan.Changes)
    byRecord[change.Index].push_back({change.Field, change.Text});
  for (const auto& [index, cells] : byRecord)
    records.Apply(index, cells);
}

std::vector<TDifference> PreviewPlan(TRecordsAdapter& records, const TCellPlan& plan)
{
  TApplyReport report;
  return PreviewChanges(
      records,
      [&](TRecordsAdapter& changed) {
        // The plan is applied to the records that PreviewChanges hands the lambda. An empty report
        // is returned because ApplyPlan reports nothing, and the outer `report` is only passed
        // along.
        ApplyPlan(changed, plan);
        return TApplyReport();
      },
      report);
}

TReason RefusalText(const TRecordsAdapter& records, const TCellRefusal& refusal)
{
  // `refusal.Field` indexes Fields() without a bounds check, so it must be a position taken from
  // this same adapter's fields.
  return TReason(Reasons::CellRefused,
                 {Quote(records.Name(refusal.Index)), IntToStr(refusal.Index),
                  FieldArgument(records.Fields()[static_cast<size_t>(refusal.Field)]), refusal.Reason});
}

}  // namespace Exchange

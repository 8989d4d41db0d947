/*
 * Copies each record's name, listed flag and field values through the adapter, then answers from
 * that copy. Check passes only a text equal to the held value, and SetValue writes straight into
 * the copy.
 */
#include "exchange/RecordsCopy.h"

namespace Exchange {

TRecordsCopy::TRecordsCopy(const TRecordsAdapter& records) : kind_(records.Kind()), fields_(records.Fields())
{
  const int count = records.Count();
  const int fields = static_cast<int>(fields_.size());
  records_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TRecord& record = records_[static_cast<size_t>(i)];
    record.Name = records.Name(i);
    record.Listed = records.Listed(i);
    for (int f = 0; f < fields; ++f)
      record.Values.push_back(records.Value(i, f));
  }
}

TCellCheck TRecordsCopy::Check(int index, int field, const std::string& text) const
{
  TCellCheck check;
  // An unchanged text passes unrefused; any other is refused with CopyNotChanged.
  if (text == Value(index, field))
    return check;
  check.Refused = true;
  check.Reason = TReason(Reasons::CopyNotChanged);
  return check;
}

void TRecordsCopy::SetValue(int index, int field, const std::string& text)
{
  if (index >= 0 && index < Count() && field >= 0 && field < static_cast<int>(fields_.size()))
    records_[static_cast<size_t>(index)].Values[static_cast<size_t>(field)] = text;
}

int TRecordsCopy::IndexOf(const std::string& name) const
{
  int found = -1;
  for (int i = 0; i < Count(); ++i)
    if (Listed(i) && At(i).Name == name) {
      // A second listed record with the same name makes the name ambiguous, so -1 returns at once.
      if (found >= 0)
        return -1;
      found = i;
    }
  return found;
}

}  // namespace Exchange

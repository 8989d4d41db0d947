#pragma once
#include "exchange/Adapter.h"

#include <memory>
#include <string>
#include <vector>

namespace Reasons {
inline constexpr TReasonForm CopyNotChanged = VELKORA_REASON("Reason", "a copy of the records cannot be changed");
}  // namespace Reasons

namespace Exchange {

// A copy of records as they were when it was made, to compare with or make a change patch
// against after the records themselves have changed: the kind, the fields, and each record's
// name, whether it is listed and its values. Its values change only through SetValue: Check
// refuses every value and Apply does nothing.
class TRecordsCopy : public TRecordsAdapter {
public:
  explicit TRecordsCopy(const TRecordsAdapter& records);

  const TFileKind& Kind() const override { return kind_; }
  const std::vector<std::string>& Fields() const override { return fields_; }
  int Count() const override { return static_cast<int>(records_.size()); }
  bool Listed(int index) const override { return index >= 0 && index < Count() && At(index).Listed; }
  std::string Name(int index) const override { return At(index).Name; }
  std::string Value(int index, int field) const override { return At(index).Values[static_cast<size_t>(field)]; }
  TCellCheck Check(int index, int field, const std::string& text) const override;
  void Apply(int, const std::vector<TCell>&) override {}
  std::any Snapshot() const override { return {}; }
  void Restore(const std::any&) override {}
  int ChangedValues(int, const std::any&) const override { return 0; }

  using TRecordsAdapter::SetValue;
  // Sets the copy's value of a field (ignored for an index or field it does not hold).
  void SetValue(int index, int field, const std::string& text);
  // The index of the one listed record named `name`, or -1 when none or more than one is.
  int IndexOf(const std::string& name) const;

private:
  struct TRecord {
    std::string Name;
    bool Listed = false;
    std::vector<std::string> Values;
  };
  const TRecord& At(int index) const { return records_[static_cast<size_t>(index)]; }

  const TFileKind& kind_;
  std::vector<std::string> fields_;
  std::vector<TRecord> records_;
};

}  // namespace Exchange

// The exchange code's view of a vehicles file: every call into TVehiclesFile is made here.
#include "vehicles/VehiclesAdapter.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Text.h"
#include "vehicles/VehiclesFile.h"

namespace Exchange {

namespace {

// The labels of the value rows: the grid's rows after "Name".
const std::vector<std::string>& VehiclesFields()
{
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> labels;
    for (size_t row = 1; row < VehicleRows.size(); ++row)
      labels.emplace_back(VehicleRows[row].Caption);
    return labels;
  }();
  return fields;
}

// The value rows are the grid's rows after "Name".
const TVehicleRow& RowOf(int field) { return VehicleRows[static_cast<size_t>(field) + 1]; }

// The numbers a check box stores when checked and when not.
int32_t CheckedValue(int entry) { return entry == vfFourWheelTurning ? FourWheelTurningOn : 1; }
int32_t UncheckedValue(int entry) { return entry == vfFourWheelTurning ? FourWheelTurningOff : 0; }

int32_t BoxRaw(const VehicleRecord& record, int entry)
{
  switch (entry) {
    case vfRWD: return record.RWD;
    case vfFWD: return record.FWD;
    case vfRoof: return record.Roof;
    default: return record.FourWheelTurning;
  }
}

// Whether a box shows checked for a stored number: FourWheelTurning unless 256, the others when 1.
bool ShowsChecked(int entry, int64_t value)
{
  return entry == vfFourWheelTurning ? value != FourWheelTurningOff : value == 1;
}

void SetState(TCheckBoxStates& states, int entry, bool checked)
{
  switch (entry) {
    case vfRWD: states.RWD = checked; break;
    case vfFWD: states.FWD = checked; break;
    case vfRoof: states.Roof = checked; break;
    default: states.FourWheelTurning = checked; break;
  }
}

class TVehiclesAdapter : public TRecordsAdapterOf<TVehiclesFile> {
public:
  using TRecordsAdapterOf::TRecordsAdapterOf;

  const TFileKind& Kind() const override { return VehiclesKind; }
  const std::vector<std::string>& Fields() const override { return VehiclesFields(); }

  std::string Value(int index, int field) const override
  {
    const VehicleRecord& record = Record(index);
    const TVehicleRow& row = RowOf(field);
    if (row.Form == TRowForm::CheckBox)
      return IntToStr(BoxRaw(record, row.Entry));
    return FloatText(*FloatField(record, row.Entry));
  }

  TCellCheck Check(int index, int field, const std::string& text) const override
  {
    TCellCheck check;
    const std::string current = Value(index, field);
    const std::string entry = Trim(text);
    if (text == current || entry == current)
      return check;
    const TVehicleRow& row = RowOf(field);
    const std::string quoted = "\"" + entry + "\"";
    if (row.Form == TRowForm::CheckBox) {
      // A check box stores its two numbers; any other number is only kept, never set.
      const std::string on = IntToStr(CheckedValue(row.Entry));
      const std::string off = IntToStr(UncheckedValue(row.Entry));
      if (entry == on || entry == off) {
        check.Changes = true;
      } else {
        check.Refused = true;
        check.Reason = quoted + " is no value of this check box: " + on + " (checked) or " + off + " (not checked)";
      }
      return check;
    }
    check.Reason = EntryRefusal(entry);
    if (!check.Reason.empty()) {
      check.Refused = true;
      return check;
    }
    // The grid's change test: the entry against the field's G15 (whole rows) or G7 text.
    const float value = *FloatField(Record(index), row.Entry);
    if (entry == (row.Form == TRowForm::G7 ? FormatG7(value) : FormatG15(value)))
      return check;
    float parsed = 0;
    try {
      parsed = row.Entry == vfWeight ? static_cast<float>(StrToInt(entry)) : StrToFloat32(entry);
    } catch (const EConvertError&) {
      check.Refused = true;
      check.Reason = row.Entry == vfWeight ? quoted + " is no whole number, and Weight takes whole numbers only"
                                           : quoted + " is no number";
      return check;
    }
    // A text that stores the very value held (1500.0 for 1500) changes nothing.
    check.Changes = FloatToBits(parsed) != FloatToBits(value);
    return check;
  }

  void Apply(int index, const std::vector<TCell>& cells) override
  {
    // Every accepted change copies the four check boxes into the record, as the grid shows them
    // with the boxes of these cells set.
    TCheckBoxStates states = CheckBoxStatesOf(Record(index));
    bool boxChanged = false;
    for (const TCell& cell : cells) {
      const TVehicleRow& row = RowOf(cell.Field);
      if (row.Form == TRowForm::CheckBox && Check(index, cell.Field, cell.Text).Changes) {
        SetState(states, row.Entry, Trim(cell.Text) == IntToStr(CheckedValue(row.Entry)));
        boxChanged = true;
      }
    }
    bool applied = false;
    for (const TCell& cell : cells) {
      const TVehicleRow& row = RowOf(cell.Field);
      if (row.Form != TRowForm::CheckBox && Check(index, cell.Field, cell.Text).Changes) {
        file_.ApplyValue(index, row.Caption, Trim(cell.Text), states);
        applied = true;
      }
    }
    // Box changes alone go in as a check box click does.
    if (boxChanged && !applied)
      file_.ApplyValue(index, "Unknown", std::string(), states);
  }

  bool SetValue(int index, int field, const std::string& value, std::string* error) override
  {
    VehicleRecord& record = *file_.RecordAt(index);
    const TVehicleRow& row = RowOf(field);
    const auto refuse = [&](const char* holds) { return RefuseValue(value, row.Caption, holds, error); };
    if (row.Form == TRowForm::CheckBox) {
      const bool wide = row.Entry == vfFourWheelTurning;
      int64_t number = 0;
      if (!WholeFromText(value, 0, wide ? 65535 : 255, number))
        return refuse(wide ? "a whole number from 0 to 65535" : "a whole number from 0 to 255");
      switch (row.Entry) {
        case vfRWD: record.RWD = static_cast<uint8_t>(number); break;
        case vfFWD: record.FWD = static_cast<uint8_t>(number); break;
        case vfRoof: record.Roof = static_cast<uint8_t>(number); break;
        default: record.FourWheelTurning = static_cast<uint16_t>(number); break;
      }
      return true;
    }
    float number = 0;
    if (!FloatFromText(value, number))
      return refuse("a number");
    *FloatField(record, row.Entry) = number;
    record.FloatBits[static_cast<size_t>(row.Entry)] = FloatToBits(number);
    return true;
  }

  bool Holds(int index, int field, const std::string& text, const std::string& before) const override
  {
    // A box number the data keeps as it was may have been set to the box's own number by
    // another change of the record, as the grid does; it holds while the box shows the same.
    const TVehicleRow& row = RowOf(field);
    if (row.Form == TRowForm::CheckBox && (text == before || Trim(text) == before))
      return ShowsChecked(row.Entry, StrToInt(before)) == ShowsChecked(row.Entry, BoxRaw(Record(index), row.Entry));
    return TRecordsAdapter::Holds(index, field, text, before);
  }
};

std::unique_ptr<TGameFile> NewVehiclesGameFile()
{
  return std::make_unique<TGameFileOf<TVehiclesFile, TVehiclesAdapter>>();
}

// A vehicles file begins with the 32-bit integer 1.
bool IsVehiclesFile(const std::string& firstBytes) { return GetLE(firstBytes, 0) == 1; }

}  // namespace

std::unique_ptr<TRecordsAdapter> AdaptRecords(TVehiclesFile& file) { return std::make_unique<TVehiclesAdapter>(file); }

}  // namespace Exchange

const TFileKind VehiclesKind{
    "vehicles",                     // Name
    Exchange::IsVehiclesFile,       // Matches
    "Vehicles",                     // DialogName
    "vehicles.bin",                 // GameFileName
    "Vehicles Editor - ",           // CaptionPrefix
    false,                          // Scripts
    Exchange::VehiclesFields,       // Fields
    Exchange::NewVehiclesGameFile,  // NewGameFile
};

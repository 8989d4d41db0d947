// The exchange code's view of a vehicles file: every call into TVehiclesFile is made here.
#include "vehicles/VehiclesAdapter.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/Text.h"
#include "vehicles/VehiclesFile.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

namespace Reasons {
inline constexpr TReasonForm NoCheckBoxValue =
    VELKORA_REASON("Reason", "%1 is no value of this check box: %2 (checked) or %3 (not checked)");
inline constexpr TReasonForm WholeNumberOutOfRange =
    VELKORA_REASON("Reason", "%1 is out of range: %2 takes whole numbers from 0 to %3");
}  // namespace Reasons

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

void SetState(TCheckBoxStates& states, int entry, bool checked)
{
  switch (entry) {
    case vfRWD: states.RWD = checked; break;
    case vfFWD: states.FWD = checked; break;
    case vfRoof: states.Roof = checked; break;
    default: states.FourWheelTurning = checked; break;
  }
}

// Where each value row's value lies in a record: its float member, or for a check box its entry.
struct TFieldMember {
  float VehicleRecord::*Float = nullptr;
  int Box = 0;
};
const std::vector<TFieldMember>& FieldMembers()
{
  static const std::vector<TFieldMember> members = [] {
    std::vector<TFieldMember> table;
    for (size_t row = 1; row < VehicleRows.size(); ++row)
      table.push_back(VehicleRows[row].Form == TRowForm::CheckBox
                          ? TFieldMember{nullptr, VehicleRows[row].Entry}
                          : TFieldMember{FloatMember(VehicleRows[row].Entry), 0});
    return table;
  }();
  return members;
}

// Whether the float members `Members` of the two records hold the same bits.
template <float VehicleRecord::*... Members>
bool SameFloatBits(const VehicleRecord& a, const VehicleRecord& b)
{
  return ((FloatToBits(a.*Members) == FloatToBits(b.*Members)) && ...);
}

// Whether every value field of the two records holds the same bits, and so the same text: asked
// of every record of every mod in a merge, most of which a mod leaves as they are.
bool SameBits(const VehicleRecord& a, const VehicleRecord& b)
{
  using R = VehicleRecord;
  return a.FWD == b.FWD && a.RWD == b.RWD && a.Roof == b.Roof && a.FourWheelTurning == b.FourWheelTurning &&
         SameFloatBits<&R::Weight, &R::MaxSpeedKMH, &R::GearSpeedFactor, &R::RedLineRPM, &R::MaxRPM, &R::IdleRPM,
                       &R::MaxPower, &R::PowerBandKwHi, &R::PowerBandKwLo, &R::PowerBandRPMHi, &R::PowerBandRPMLo,
                       &R::HitPoints, &R::GearFactor, &R::DownForceFront, &R::DownForceRear, &R::PowerBandPeakRPM,
                       &R::Gears, &R::ShiftDelayTicks, &R::SpeedModifier, &R::FirstGearLength, &R::SecondGearLength,
                       &R::ThirdGearLength, &R::FourthGearLength, &R::PushFactor1, &R::PushFactor2, &R::CenterOfGravity,
                       &R::RearWheelSlip>(a, b);
}

class TVehiclesAdapter : public TRecordsAdapterOf<TVehiclesFile> {
public:
  using TRecordsAdapterOf::TRecordsAdapterOf;

  const TFileKind& Kind() const override { return VehiclesKind; }
  const std::vector<std::string>& Fields() const override { return VehiclesFields(); }

  const TRecordLayout* Layout() const override { return &VehicleLayout(); }
  std::string Bytes(int index) const override { return file_.RecordBytes(index); }
  void BytesInto(int index, std::string& bytes) const override { file_.RecordBytes(index, bytes); }
  int64_t Base(int index) const override
  {
    return index >= 0 && index < Count() ? file_.RecordBases()[static_cast<size_t>(index)] : -1;
  }
  bool SetBytes(int index, int32_t offset, const std::string& bytes, TReason* error) override
  {
    return file_.SetRecordBytes(index, offset, bytes, error);
  }

  std::string ValueOf(const VehicleRecord& record, int field) const override
  {
    const TVehicleRow& row = RowOf(field);
    if (row.Form == TRowForm::CheckBox)
      return IntToStr(BoxRaw(record, row.Entry));
    return FloatText(*FloatField(record, row.Entry));
  }

  // By the bits and bytes the fields hold: a value's text differs exactly when they do (but for
  // the payload of a not-a-number, which no import sets).
  int ChangedValues(int index, const std::any& snapshot) const override
  {
    const VehicleRecord& before =
        std::any_cast<const std::vector<VehicleRecord>&>(snapshot)[static_cast<size_t>(index)];
    const VehicleRecord& now = Record(index);
    if (SameBits(before, now))
      return 0;
    int changed = 0;
    for (const TFieldMember& m : FieldMembers())
      changed += m.Float ? FloatToBits(before.*m.Float) != FloatToBits(now.*m.Float)
                         : BoxRaw(before, m.Box) != BoxRaw(now, m.Box);
    return changed;
  }

  // By the numbers the fields hold, as their texts would tell them apart.
  void DifferingFields(int index, const TRecordsAdapter& other, int otherIndex, std::vector<int>& fields) const override
  {
    // Asked of every record of every mod in a merge: the kind of adapter is told by its type alone.
    if (typeid(other) != typeid(TVehiclesAdapter)) {
      TRecordsAdapter::DifferingFields(index, other, otherIndex, fields);
      return;
    }
    fields.clear();
    const VehicleRecord& a = Record(index);
    const VehicleRecord& b = static_cast<const TVehiclesAdapter&>(other).Record(otherIndex);
    if (SameBits(a, b))
      return;
    const std::vector<TFieldMember>& members = FieldMembers();
    for (size_t f = 0; f < members.size(); ++f) {
      const TFieldMember& m = members[f];
      const bool same = m.Float ? SameFloatText(a.*m.Float, b.*m.Float) : BoxRaw(a, m.Box) == BoxRaw(b, m.Box);
      if (!same)
        fields.push_back(static_cast<int>(f));
    }
  }

  TNumberForm NumberForm(int field) const override
  {
    const TVehicleRow& row = RowOf(field);
    if (row.Form == TRowForm::CheckBox)
      return TNumberForm::CheckBox;
    return row.Entry == vfWeight ? TNumberForm::Whole : TNumberForm::Real;
  }

  // Read straight from the record: a condition over many records reads one or two values of each.
  double Number(int index, int field) const override
  {
    const TVehicleRow& row = RowOf(field);
    const VehicleRecord& record = Record(index);
    if (row.Form != TRowForm::CheckBox)
      return *FloatField(record, row.Entry);
    // Checked as the grid shows it: RWD, FWD and Roof when 1, FourWheelTurning unless 256.
    const int32_t raw = BoxRaw(record, row.Entry);
    return row.Entry == vfFourWheelTurning ? raw != FourWheelTurningOff : raw == 1;
  }

  bool NumberEntry(int field, double value, std::string& entry, TReason* reason) const override
  {
    if (!TRecordsAdapterOf::NumberEntry(field, value, entry, reason))
      return false;
    const TVehicleRow& row = RowOf(field);
    if (row.Form == TRowForm::CheckBox)
      entry = IntToStr(value == 1 ? CheckedValue(row.Entry) : UncheckedValue(row.Entry));
    return true;
  }

  TCellCheck Check(int index, int field, const std::string& text) const override
  {
    TCellCheck check;
    std::string number;
    Read(index, field, text, check, number);
    return check;
  }

  void Apply(int index, const std::vector<TCell>& cells) override
  {
    // Every accepted change copies the four check boxes into the record, as the grid shows them
    // with the boxes of these cells set.
    TCheckBoxStates states = CheckBoxStatesOf(Record(index));
    bool boxChanged = false;
    std::vector<std::pair<const TVehicleRow*, std::string>> values;
    for (const TCell& cell : cells) {
      TCellCheck check;
      std::string number;
      Read(index, cell.Field, cell.Text, check, number);
      if (!check.Changes)
        continue;
      const TVehicleRow& row = RowOf(cell.Field);
      if (row.Form == TRowForm::CheckBox) {
        SetState(states, row.Entry, number == IntToStr(CheckedValue(row.Entry)));
        boxChanged = true;
      } else {
        values.emplace_back(&row, number);
      }
    }
    for (const auto& [row, number] : values)
      file_.ApplyValue(SameName(index), row, number, states);
    // Box changes alone go in as a check box click does.
    if (boxChanged && values.empty())
      file_.ApplyValue(SameName(index), nullptr, std::string(), states);
  }

  bool SetValue(int index, int field, const std::string& value, TReason* error) override
  {
    VehicleRecord& record = *file_.RecordAt(index);
    const TVehicleRow& row = RowOf(field);
    const auto refuse = [&](const TReason& holds) { return RefuseValue(value, row.Caption, holds, error); };
    if (row.Form == TRowForm::CheckBox) {
      const bool wide = row.Entry == vfFourWheelTurning;
      int64_t number = 0;
      if (!WholeFromText(value, 0, wide ? 65535 : 255, number))
        return refuse(TReason(Reasons::HoldsWholeNumberUpTo, {wide ? "65535" : "255"}));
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
      return refuse(TReason(Reasons::HoldsNumber));
    *FloatField(record, row.Entry) = number;
    record.FloatBits[static_cast<size_t>(row.Entry)] = FloatToBits(number);
    return true;
  }

private:
  // Reads `text` for a field of the record at `index` as import takes it: any spelling of a
  // number; a text that stands for the value held (or equals the grid's own text of it) changes
  // nothing. A change gives the entry the editor stores in `number`: the whole number, the
  // float's shortest text, or the check box's own number.
  void Read(int index, int field, const std::string& text, TCellCheck& check, std::string& number) const
  {
    const TVehicleRow& row = RowOf(field);
    const VehicleRecord& record = Record(index);
    const std::string_view entry = Trim(text);
    const auto refuse = [&](TReason reason) {
      check.Refused = true;
      check.Reason = std::move(reason);
    };
    TReason reason;
    if (row.Form == TRowForm::CheckBox) {
      // A check box stores its two numbers; any other number is only kept, never set.
      const int32_t on = CheckedValue(row.Entry);
      const int32_t off = UncheckedValue(row.Entry);
      double value = 0;
      const bool read = ReadNumber(entry, value, &reason);
      if (read && value == BoxRaw(record, row.Entry))
        return;
      if (read && (value == on || value == off)) {
        check.Changes = true;
        number = IntToStr(static_cast<int32_t>(value));
        return;
      }
      refuse(TReason(Reasons::NoCheckBoxValue, {Quote(entry), IntToStr(on), IntToStr(off)}));
      return;
    }
    const float held = *FloatField(record, row.Entry);
    float parsed = 0;
    const bool read = ReadFloat32(entry, parsed, &reason);
    // Any spelling of the bits held, the text export gives them ("nan" too), or the grid's own G15
    // (whole rows) or G7 text of them (a G15 text that is a number reads back to the bits held).
    if (read && FloatToBits(parsed) == FloatToBits(held))
      return;
    // The texts are made only where one can equal the entry. Export's text of a finite value reads
    // back to its very bits, and the G15 text too; the G7 text reads back to near the value.
    if (!read || !std::isfinite(held) || (row.Form == TRowForm::G7 && GridTextMayRead(held, parsed))) {
      const std::string current = FloatText(held);
      if (text == current || entry == current)
        return;
      if ((row.Form == TRowForm::G7 || !read) && entry == (row.Form == TRowForm::G7 ? FormatG7(held) : FormatG15(held)))
        return;
    }
    if (!read)
      return refuse(reason);
    if (std::signbit(parsed))
      return refuse(NegativeRefusal(entry));
    if (row.Entry == vfWeight) {
      // Weight takes whole numbers, read as a 32-bit integer.
      double value = 0;
      if (!ReadNumber(entry, value) || value != std::floor(value))
        return refuse(TReason(Reasons::NoWholeNumber, {Quote(entry), FieldArgument("Weight")}));
      if (value > 2147483647.0)
        return refuse(TReason(Reasons::WholeNumberOutOfRange, {Quote(entry), FieldArgument("Weight"), "2147483647"}));
      const auto whole = static_cast<int32_t>(value);
      check.Changes = FloatToBits(static_cast<float>(whole)) != FloatToBits(held);
      number = IntToStr(whole);
      return;
    }
    if (std::isnan(parsed) || std::isinf(parsed))
      return refuse(TReason(Reasons::NoNumber, {Quote(entry)}));
    check.Changes = true;
    number = FloatText(parsed);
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
    3,                              // Number
    Exchange::IsVehiclesFile,       // Matches
    "Vehicles",                     // DialogName
    "vehicles.bin",                 // GameFileName
    "Vehicles Editor - ",           // CaptionPrefix
    Exchange::ValueRecordsForm,     // Form
    Exchange::VehiclesFields,       // Fields
    Exchange::NewVehiclesGameFile,  // NewGameFile
};

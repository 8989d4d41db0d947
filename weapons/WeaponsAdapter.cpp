// The exchange code's view of a weapons file: every call into TWeaponsFile is made here.
#include "weapons/WeaponsAdapter.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/Text.h"
#include "weapons/WeaponsFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Reasons {
inline constexpr TReasonForm ObjectTooLong =
    VELKORA_REASON("Reason", "%1 is longer than the %2 characters an Object holds");
inline constexpr TReasonForm NoTypeName = VELKORA_REASON("Reason", "%1 is no %2 name; the names are %3");
}  // namespace Reasons

namespace Exchange {

namespace {

constexpr size_t ObjectLength = 16;

// The labels of the value rows: every row of the grid.
const std::vector<std::string>& WeaponsFields()
{
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> labels;
    for (const TWeaponRow& row : WeaponRows)
      labels.emplace_back(row.Label);
    return labels;
  }();
  return fields;
}

const TWeaponRow& RowOf(int field) { return WeaponRows[static_cast<size_t>(field)]; }

template <size_t N>
std::string NameList(const std::array<TValueName, N>& table)
{
  std::string list;
  for (const TValueName& pair : table)
    list += (list.empty() ? "" : ", ") + std::string(pair.Name);
  return list;
}

class TWeaponsAdapter : public TRecordsAdapterOf<TWeaponsFile> {
public:
  using TRecordsAdapterOf::TRecordsAdapterOf;

  const TFileKind& Kind() const override { return WeaponsKind; }
  const std::vector<std::string>& Fields() const override { return WeaponsFields(); }

  const TRecordLayout* Layout() const override { return &WeaponLayout(); }
  std::string Bytes(int index) const override { return file_.RecordBytes(index); }
  int64_t Base(int index) const override
  {
    return index >= 0 && index < Count() ? file_.RecordBases[static_cast<size_t>(index)] : -1;
  }
  bool SetBytes(int index, int32_t offset, const std::string& bytes, TReason* error) override
  {
    return file_.SetRecordBytes(index, offset, bytes, error);
  }

  std::string ValueOf(const WeaponRecord& record, int field) const override
  {
    const TWeaponRow& row = RowOf(field);
    if (row.Form == TWeaponForm::Float)
      return FloatText(record.*row.Float);
    // The other rows show their full value: the text, the number, the table name (or number).
    return RowText(record, row);
  }

  bool IsText(int field) const override
  {
    const TWeaponForm form = RowOf(field).Form;
    return form == TWeaponForm::Text || form == TWeaponForm::Named;
  }

  TNumberForm NumberForm(int field) const override
  {
    switch (RowOf(field).Form) {
      case TWeaponForm::Text: return TNumberForm::Text;
      case TWeaponForm::Float: return TNumberForm::Real;
      case TWeaponForm::Named: return TNumberForm::Named;
      case TWeaponForm::Integer: break;
    }
    return TNumberForm::Whole;
  }

  double Number(int index, int field) const override
  {
    const TWeaponRow& row = RowOf(field);
    const WeaponRecord& record = Record(index);
    if (row.Form == TWeaponForm::Float)
      return record.*row.Float;
    if (row.Integer)
      return record.*row.Integer;
    return std::numeric_limits<double>::quiet_NaN();
  }

  // A named value goes in by its name, as the drop-down offers it.
  bool NumberEntry(int field, double value, std::string& entry, TReason* reason) const override
  {
    if (!TRecordsAdapterOf::NumberEntry(field, value, entry, reason))
      return false;
    const TWeaponRow& row = RowOf(field);
    if (row.Form != TWeaponForm::Named)
      return true;
    for (const TValueName& pair : row.Names)
      if (pair.Value == value) {
        entry = pair.Name;
        return true;
      }
    return Fail(reason, TReason(Reasons::ResultOfNoName, {entry, FieldArgument(row.Label)}));
  }

  TCellCheck Check(int index, int field, const std::string& text) const override
  {
    TCellCheck check;
    std::string entry;
    Read(index, field, text, check, entry);
    return check;
  }

  void Apply(int index, const std::vector<TCell>& cells) override
  {
    for (const TCell& cell : cells) {
      TCellCheck check;
      std::string entry;
      Read(index, cell.Field, cell.Text, check, entry);
      if (check.Changes)
        file_.ApplyValue(*file_.RecordAt(index), WeaponsFields()[static_cast<size_t>(cell.Field)], entry);
    }
  }

private:
  // Reads `text` for a field of the record at `index` as import takes it: names as the drop-down
  // offers them, any spelling of a number. A text that stands for the value held changes nothing.
  // A change gives the entry the editor stores in `entry`: the text, the name, the number's
  // shortest text or the whole number.
  void Read(int index, int field, const std::string& text, TCellCheck& check, std::string& entry) const
  {
    const WeaponRecord& record = Record(index);
    const std::string current = Value(index, field);
    entry = Trim(text);
    if (text == current || entry == current)
      return;
    auto refuse = [&](const TReason& reason) {
      check.Refused = true;
      check.Reason = reason;
    };

    const TWeaponRow& row = RowOf(field);
    if (row.Form == TWeaponForm::Text) {
      if (entry.size() > ObjectLength)
        return refuse(TReason(Reasons::ObjectTooLong, {Quote(entry), IntToStr(ObjectLength)}));
      check.Changes = true;
      return;
    }
    double number = 0;
    TReason reason;
    const bool read = ReadNumber(entry, number, &reason);
    if (row.Form == TWeaponForm::Named) {
      // The drop-down offers the table's names only; a number the record holds is kept.
      const bool sound = row.Entry == TWeaponsFile::SoundTypeEntry;
      const int32_t value = sound ? SoundTypeValue(entry) : HoldingTypeValue(entry);
      if (read && number == record.*row.Integer)
        return;
      if (value == -1)
        return refuse(TReason(Reasons::NoTypeName, {Quote(entry), FieldArgument(sound ? "SoundType" : "HoldingType"),
                                                    sound ? NameList(SoundTypeTable) : NameList(HoldingTypeTable)}));
      check.Changes = value != record.*row.Integer;
      return;
    }
    if (row.Form == TWeaponForm::Float) {
      const float held = record.*row.Float;
      float parsed = 0;
      const bool readFloat = ReadFloat32(entry, parsed, &reason);
      if ((readFloat && FloatToBits(parsed) == FloatToBits(held)) || entry == FormatG15(held))
        return;
      if (!readFloat)
        return refuse(reason);
      if (std::signbit(parsed))
        return refuse(NegativeRefusal(entry));
      check.Changes = true;
      entry = FloatText(parsed);
      return;
    }
    // Whole-number rows: read as a number and truncated toward zero (12.7 stores 12).
    const int32_t held = record.*row.Integer;
    if (!read)
      return refuse(reason);
    const double whole = std::trunc(number);
    if (whole == held)
      return;
    if (number < 0)
      return refuse(NegativeRefusal(entry));
    if (!(whole <= 2147483647.0))
      return refuse(TReason(Reasons::TooLargeForValue, {Quote(entry)}));
    check.Changes = true;
    entry = IntToStr(static_cast<int64_t>(whole));
  }

  bool SetValue(int index, int field, const std::string& value, TReason* error) override
  {
    WeaponRecord& record = *file_.RecordAt(index);
    const TWeaponRow& row = RowOf(field);
    const auto refuse = [&](const TReason& holds) { return RefuseValue(value, row.Label, holds, error); };
    int64_t number = 0;
    switch (row.Form) {
      case TWeaponForm::Text:
        if (value.size() > ObjectLength || value.find('\0') != std::string::npos)
          return refuse(TReason(Reasons::HoldsShortText, {"16"}));
        record.Object = value;
        return true;
      case TWeaponForm::Float: {
        float parsed = 0;
        if (!FloatFromText(value, parsed))
          return refuse(TReason(Reasons::HoldsNumber));
        record.*row.Float = parsed;
        return true;
      }
      case TWeaponForm::Named:
        // A value the table names is shown by its name, any other by its number.
        for (const TValueName& pair : row.Names)
          if (value == pair.Name) {
            record.*row.Integer = pair.Value;
            return true;
          }
        break;
      case TWeaponForm::Integer: break;
    }
    if (!WholeFromText(value, INT32_MIN, INT32_MAX, number))
      return refuse(TReason(Reasons::HoldsWholeNumber));
    record.*row.Integer = static_cast<int32_t>(number);
    return true;
  }
};

std::unique_ptr<TGameFile> NewWeaponsGameFile()
{
  return std::make_unique<TGameFileOf<TWeaponsFile, TWeaponsAdapter>>();
}

// A weapons file begins with the letter P (of its first weapon's name).
bool IsWeaponsFile(const std::string& firstBytes) { return firstBytes[0] == 'P'; }

}  // namespace

std::unique_ptr<TRecordsAdapter> AdaptRecords(TWeaponsFile& file) { return std::make_unique<TWeaponsAdapter>(file); }

}  // namespace Exchange

const TFileKind WeaponsKind{
    "weapons",                     // Name
    2,                             // Number
    Exchange::IsWeaponsFile,       // Matches
    "Weapons",                     // DialogName
    "predmety.def",                // GameFileName
    "Weapons Editor - ",           // CaptionPrefix
    Exchange::ValueRecordsForm,    // Form
    Exchange::WeaponsFields,       // Fields
    Exchange::NewWeaponsGameFile,  // NewGameFile
};

// The exchange code's view of a weapons file: every call into TWeaponsFile is made here.
#include "weapons/WeaponsAdapter.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Text.h"
#include "weapons/WeaponsFile.h"

#include <cmath>
#include <cstdint>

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

  std::string Value(int index, int field) const override
  {
    const WeaponRecord& record = Record(index);
    const TWeaponRow& row = RowOf(field);
    if (row.Form == TWeaponForm::Float)
      return FloatText(record.*row.Float);
    // The other rows show their full value: the text, the number, the table name (or number).
    return RowText(record, row);
  }

  TCellCheck Check(int index, int field, const std::string& text) const override
  {
    TCellCheck check;
    const WeaponRecord& record = Record(index);
    const std::string current = Value(index, field);
    const std::string entry = Trim(text);
    if (text == current || entry == current)
      return check;
    const std::string quoted = "\"" + entry + "\"";
    auto refuse = [&](const std::string& reason) {
      check.Refused = true;
      check.Reason = reason;
      return check;
    };

    const TWeaponRow& row = RowOf(field);
    if (row.Form == TWeaponForm::Text) {
      if (entry.size() > ObjectLength)
        return refuse(quoted + " is longer than the 16 characters an Object holds");
      check.Changes = true;
      return check;
    }
    if (row.Form == TWeaponForm::Named) {
      // The drop-down offers the table's names only.
      const bool sound = row.Entry == TWeaponsFile::SoundTypeEntry;
      const int32_t value = sound ? SoundTypeValue(entry) : HoldingTypeValue(entry);
      if (value == -1)
        return refuse(quoted + " is no " + (sound ? "SoundType" : "HoldingType") + " name; the names are " +
                      (sound ? NameList(SoundTypeTable) : NameList(HoldingTypeTable)));
      check.Changes = value != record.*row.Integer;
      return check;
    }
    if (!TWeaponsFile::AcceptsInput(row.Label, entry))
      return refuse(EntryRefusal(entry));
    if (row.Form == TWeaponForm::Float) {
      const float value = record.*row.Float;
      if (entry == FormatG15(value))
        return check;
      float parsed = 0;
      try {
        parsed = StrToFloat32(entry);
      } catch (const EConvertError&) {
        return refuse(quoted + " is no number");
      }
      check.Changes = FloatToBits(parsed) != FloatToBits(value);
      return check;
    }
    // Whole-number rows: read as a number and truncated toward zero (12.7 stores 12).
    const int32_t value = record.*row.Integer;
    if (entry == IntToStr(value))
      return check;
    double parsed = 0;
    try {
      parsed = std::trunc(StrToFloat(entry));
    } catch (const EConvertError&) {
      return refuse(quoted + " is no number");
    }
    if (!(parsed <= 2147483647.0))
      return refuse(quoted + " is too large for this value");
    check.Changes = static_cast<int32_t>(parsed) != value;
    return check;
  }

  void Apply(int index, const std::vector<TCell>& cells) override
  {
    for (const TCell& cell : cells)
      if (Check(index, cell.Field, cell.Text).Changes)
        file_.ApplyValue(*file_.RecordAt(index), WeaponsFields()[static_cast<size_t>(cell.Field)], Trim(cell.Text));
  }

  bool SetValue(int index, int field, const std::string& value, std::string* error) override
  {
    WeaponRecord& record = *file_.RecordAt(index);
    const TWeaponRow& row = RowOf(field);
    const auto refuse = [&](const char* holds) { return RefuseValue(value, row.Label, holds, error); };
    int64_t number = 0;
    switch (row.Form) {
      case TWeaponForm::Text:
        if (value.size() > ObjectLength || value.find('\0') != std::string::npos)
          return refuse("a text of up to 16 characters");
        record.Object = value;
        return true;
      case TWeaponForm::Float: {
        float parsed = 0;
        if (!FloatFromText(value, parsed))
          return refuse("a number");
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
      return refuse("a whole number");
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
    Exchange::IsWeaponsFile,       // Matches
    "Weapons",                     // DialogName
    "predmety.def",                // GameFileName
    "Weapons Editor - ",           // CaptionPrefix
    false,                         // Scripts
    Exchange::WeaponsFields,       // Fields
    Exchange::NewWeaponsGameFile,  // NewGameFile
};

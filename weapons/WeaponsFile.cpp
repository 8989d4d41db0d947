/*
 * Reads, edits and writes the fixed-size weapon records. The constructor lays out field offsets
 * and record bases. ReadFile and ReadRecords take each record, with its raw bytes, from one image
 * of the file into records_. ApplyValue and SetRecordBytes change records in memory, and Save
 * writes them back in place through TInPlaceSave using PutRecord. Because RecordBytes uses the
 * same PutRecord, the bytes shown for a record are the ones a save would write, and
 * WeaponRecordFields and WeaponLayout are derived from the same WeaponRows.
 */
#include "weapons/WeaponsFile.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "binfile/InPlaceSave.h"
#include "binfile/Leftovers.h"
#include "binfile/Progress.h"

#include <algorithm>
#include <cmath>

// Pairs of a stored value and its shown name; the values are not contiguous, so every lookup scans
// the table.
const std::array<TValueName, 13> SoundTypeTable = {{
    {0, "None"},
    {63, "Knuckleduster/Bottle"},
    {65, "Knife/Crowbar"},
    {66, "Bat"},
    {67, "Colt Detective"},
    {68, "Magnum"},
    {69, "M&P"},
    {70, "Colt 1911"},
    {71, "Thompson"},
    {72, "Pump shotgun"},
    {73, "Saw off shotgun"},
    {74, "M1903 Springfield"},
    {189, "Mosin-Nagant Rifle"},
}};

const std::array<TValueName, 8> HoldingTypeTable = {{
    {0, "Item"},
    {1, "Handgun"},
    {2, "Sniper"},
    {3, "Rifle"},
    {4, "Throwing"},
    {5, "Over Fist"},
    {6, "In Hand"},
    {7, "Swing"},
}};

// Row order is grid order and fixes the history field numbers: row k is field k + 1. Object sets
// neither member pointer, every other row sets exactly one, and only the Named rows carry a value
// table.
const std::array<TWeaponRow, WeaponRowCount> WeaponRows = {{
    {"Object", TWeaponForm::Text, TWeaponsFile::ObjectEntry, nullptr, nullptr, {}},
    {"RoundsPerClip",
     TWeaponForm::Integer,
     TWeaponsFile::RoundsPerClipEntry,
     &WeaponRecord::RoundsPerClip,
     nullptr,
     {}},
    {"TotalRounds", TWeaponForm::Integer, TWeaponsFile::TotalRoundsEntry, &WeaponRecord::TotalRounds, nullptr, {}},
    {"Range", TWeaponForm::Float, TWeaponsFile::RangeEntry, nullptr, &WeaponRecord::Range, {}},
    {"Damage", TWeaponForm::Float, TWeaponsFile::DamageEntry, nullptr, &WeaponRecord::Damage, {}},
    {"BurstRateMS", TWeaponForm::Integer, TWeaponsFile::BurstRateMSEntry, &WeaponRecord::BurstRateMS, nullptr, {}},
    {"ReloadRateMS", TWeaponForm::Integer, TWeaponsFile::ReloadRateMSEntry, &WeaponRecord::ReloadRateMS, nullptr, {}},
    {"RecoilStyle", TWeaponForm::Integer, TWeaponsFile::RecoilStyleEntry, &WeaponRecord::RecoilStyle, nullptr, {}},
    {"SoundType",
     TWeaponForm::Named,
     TWeaponsFile::SoundTypeEntry,
     &WeaponRecord::SoundType,
     nullptr,
     {SoundTypeTable.data(), SoundTypeTable.size()}},
    {"HoldingType",
     TWeaponForm::Named,
     TWeaponsFile::HoldingTypeEntry,
     &WeaponRecord::HoldingType,
     nullptr,
     {HoldingTypeTable.data(), HoldingTypeTable.size()}},
}};

namespace {

// Linear scan returning the first matching name, or nothing when the value is unnamed.
template <class Table>
std::optional<std::string> NameOf(const Table& table, int32_t value)
{
  for (const TValueName& pair : table)
    if (pair.Value == value)
      return std::string(pair.Name);
  return std::nullopt;
}

// A miss returns -1, which neither table lists as a value.
template <class Table>
int32_t ValueOf(const Table& table, const std::string& name)
{
  for (const TValueName& pair : table)
    if (name == pair.Name)
      return pair.Value;
  return -1;
}

// A table value's shown text: its name, or its decimal number when it has none.
std::string ValueText(const TValueNames& table, int32_t value)
{
  std::optional<std::string> name = NameOf(table, value);
  return name ? *name : IntToStr(value);
}

// The value a drop-down text stands for. The text shown for an unnamed value is its
// decimal number; confirming that text keeps the value instead of turning it into -1.
int32_t PickedValue(const TValueNames& table, const std::string& text, int32_t shown)
{
  const int32_t value = ValueOf(table, text);
  // For example, a SoundType of 64 is shown as "64"; confirming "64" finds no name, matches
  // IntToStr(64) and keeps 64.
  if (value == -1 && text == IntToStr(shown))
    return shown;
  return value;
}

// An int32 field's number from an entry: read as a decimal number, truncated toward zero.
int32_t IntegerFromText(const std::string& text)
{
  // A decimal entry is cut toward zero, so "12.9" gives 12. The negated range test rejects values
  // outside int32 and also NaN, which fails both comparisons; either throws before the field is
  // assigned.
  const double value = std::trunc(StrToFloat(text));
  if (!(value >= -2147483648.0 && value <= 2147483647.0))
    throw EConvertError(TReason(Reasons::NotAnIntegerValue, {text}));
  return static_cast<int32_t>(value);
}

}  // namespace

bool operator==(const WeaponRecord& a, const WeaponRecord& b)
{
  // Range and Damage compare by bits, so a NaN equals itself and 0.0 differs from -0.0; Bytes is
  // compared too, so records that differ only in uncovered bytes are unequal.
  return a.Name == b.Name && a.Object == b.Object && a.RecoilStyle == b.RecoilStyle && a.SoundType == b.SoundType &&
         a.HoldingType == b.HoldingType && a.RoundsPerClip == b.RoundsPerClip && a.TotalRounds == b.TotalRounds &&
         FloatToBits(a.Range) == FloatToBits(b.Range) && FloatToBits(a.Damage) == FloatToBits(b.Damage) &&
         a.BurstRateMS == b.BurstRateMS && a.ReloadRateMS == b.ReloadRateMS && a.Bytes == b.Bytes;
}

std::optional<std::string> SoundTypeName(int32_t value) { return NameOf(SoundTypeTable, value); }
std::optional<std::string> HoldingTypeName(int32_t value) { return NameOf(HoldingTypeTable, value); }
int32_t SoundTypeValue(const std::string& name) { return ValueOf(SoundTypeTable, name); }
int32_t HoldingTypeValue(const std::string& name) { return ValueOf(HoldingTypeTable, name); }

const TRecordFields<WeaponRecord>& WeaponRecordFields()
{
  // Field 0 is the name; field k (from 1) is the value of grid row k - 1.
  static const TRecordFields<WeaponRecord> fields = [] {
    TRecordFields<WeaponRecord> table;
    table.Names.emplace_back("Name");
    for (const TWeaponRow& row : WeaponRows)
      table.Names.emplace_back(row.Label);
    table.Names.emplace_back("Bytes");  // WeaponBytesField
    // Field 11 (WeaponBytesField) is the raw bytes; for a row field the Float member is used, else
    // the Integer member, else Object, the only row with neither.
    table.Same = [](const WeaponRecord& a, const WeaponRecord& b, int field) {
      if (field == 0)
        return a.Name == b.Name;
      if (field == WeaponBytesField)
        return a.Bytes == b.Bytes;
      // field - 1 indexes WeaponRows, so callers must pass a field from 0 to 11.
      const TWeaponRow& row = WeaponRows[static_cast<size_t>(field - 1)];
      if (row.Float)
        return FloatToBits(a.*row.Float) == FloatToBits(b.*row.Float);
      if (row.Integer)
        return a.*row.Integer == b.*row.Integer;
      return a.Object == b.Object;
    };
    table.Copy = [](WeaponRecord& to, const WeaponRecord& from, int field) {
      if (field == 0) {
        to.Name = from.Name;
        return;
      }
      if (field == WeaponBytesField) {
        to.Bytes = from.Bytes;
        return;
      }
      const TWeaponRow& row = WeaponRows[static_cast<size_t>(field - 1)];
      if (row.Float)
        to.*row.Float = from.*row.Float;
      else if (row.Integer)
        to.*row.Integer = from.*row.Integer;
      else
        to.Object = from.Object;
    };
    return table;
  }();
  return fields;
}

const TWeaponRow* FindWeaponRow(const std::string& label)
{
  for (const TWeaponRow& row : WeaponRows)
    if (label == row.Label)
      return &row;
  return nullptr;
}

std::string RowText(const WeaponRecord& record, const TWeaponRow& row)
{
  switch (row.Form) {
    case TWeaponForm::Text: return record.Object;
    case TWeaponForm::Integer: return IntToStr(record.*row.Integer);
    case TWeaponForm::Float: return FormatWhole(record.*row.Float);
    // Named rows fall back to the decimal number for a value the table lacks, which PickedValue
    // then keeps when confirmed.
    case TWeaponForm::Named: return ValueText(row.Names, record.*row.Integer);
  }
  return std::string();
}

// A null row gets the numeric limit of 5.
int InputLength(const TWeaponRow* row) { return row && row->Form == TWeaponForm::Text ? 16 : 5; }

TWeaponsFile::TWeaponsFile()
{
  // Entry 0 is Name at 0 and entry 1 is Object at 36; four-byte slots start at 52 after Object's
  // 16 bytes. For example, RangeEntry 18 lies at 52 + 4 * 16 = 116, and entry 35 at 184 ends
  // exactly at 188, the record size.
  FieldOffsets.resize(36);
  FieldOffsets[0] = 0;
  FieldOffsets[1] = 36;
  for (int k = 2; k < 36; ++k)
    FieldOffsets[k] = 52 + 4 * (k - 2);
  // Bases cover all 35 slots whether or not the file holds them; Count() limits which ones are
  // used.
  RecordBases.resize(static_cast<size_t>(FullRecordCount));
  for (int32_t i = 0; i < FullRecordCount; ++i)
    RecordBases[static_cast<size_t>(i)] = RecordSize * i;
}

bool TWeaponsFile::Load(const std::string& path, Files::TRecovery how)
{
  return LoadOpened(
      path, how, [&] { return ReadFile(path); }, [this] { Close(); });
}

bool TWeaponsFile::ReadFile(const std::string& path)
{
  // Closing first means records from a previous file never survive a failed open.
  Close();
  opened_ = OpenForLoad(path);
  // What the file is before its records are read: a save checks the file against it.
  guard_.Opened(path);
  Progress().SetCaption("Reading Objects");
  // ReadRecords runs even when the open failed; it then reads nothing and leaves records_ empty.
  ReadRecords();
  if (!opened_)
    return Fail(TReason(Reasons::WeaponsNotOpened));
  // A short file fails the load but keeps its whole records. For example, 1000 bytes gives 1000 /
  // 188 = 5 records, and the message names 1000 of 6580 bytes and 5 records.
  if (Count() < FullRecordCount)
    return Fail(
        TReason(Reasons::WeaponsFileShort,
                {TReason(Reasons::WeaponsShorter, {IntToStr(file_.Size), IntToStr(FullFileSize)}), IntToStr(Count())}));
  return true;
}

void TWeaponsFile::ReadRecords()
{
  records_.clear();
  // Integer division drops a trailing partial record, and bytes past the 35th slot are never read.
  const int32_t inside = opened_ ? std::min(file_.Size / RecordSize, FullRecordCount) : 0;
  // One read brings every record into memory; the fields are taken from there.
  const TBinaryImage image = file_.ReadImage(0, int64_t(inside) * RecordSize);
  for (int32_t i = 0; i < inside; ++i) {
    const int32_t base = RecordBases[static_cast<size_t>(i)];
    WeaponRecord r;
    r.Name = image.ReadString36(base, FieldOffsets[NameEntry]);
    Progress().SetStatus(r.Name);
    r.Object = image.ReadString16(base, FieldOffsets[ObjectEntry]);
    r.RecoilStyle = image.ReadInt(base, FieldOffsets[RecoilStyleEntry]);
    r.SoundType = image.ReadInt(base, FieldOffsets[SoundTypeEntry]);
    r.HoldingType = image.ReadInt(base, FieldOffsets[HoldingTypeEntry]);
    r.RoundsPerClip = image.ReadInt(base, FieldOffsets[RoundsPerClipEntry]);
    r.TotalRounds = image.ReadInt(base, FieldOffsets[TotalRoundsEntry]);
    // Floats are taken by their bit pattern so that saving writes back exactly what was read.
    r.Range = BitsToFloat(static_cast<uint32_t>(image.ReadInt(base, FieldOffsets[RangeEntry])));
    r.Damage = BitsToFloat(static_cast<uint32_t>(image.ReadInt(base, FieldOffsets[DamageEntry])));
    r.BurstRateMS = image.ReadInt(base, FieldOffsets[BurstRateMSEntry]);
    r.ReloadRateMS = image.ReadInt(base, FieldOffsets[ReloadRateMSEntry]);
    // The whole 188-byte record is kept, so bytes no field covers, and Object's bytes past its
    // text, are written back unchanged.
    r.Bytes = std::string(image.At(base, RecordSize), static_cast<size_t>(RecordSize));
    records_.push_back(std::move(r));
  }
}

void TWeaponsFile::Close()
{
  TRecordFile::Close();
  opened_ = false;
}

bool TWeaponsFile::AcceptsInput(const std::string& label, const std::string& text)
{
  const TWeaponRow* row = FindWeaponRow(label);
  return (row && row->Form == TWeaponForm::Text) || (!text.empty() && TBinaryFile::IsNumericText(text));
}

// Each row tests for a change against the field's own text before it converts anything:
// "Object" against the text itself, the int32 rows against the decimal text (the entry is
// read as a number and truncated toward zero), "Range" and "Damage" against the general
// text (read as float32), the drop-down rows against the value the text names.
bool TWeaponsFile::ApplyValue(const WeaponRecord& record, const std::string& label, const std::string& text)
{
  const TWeaponRow* row = FindWeaponRow(label);
  if (!row)
    return false;
  const std::string key = record.Name;
  // A drop-down text is resolved against the record shown, before any record changes.
  const int32_t picked = row->Form == TWeaponForm::Named ? PickedValue(row->Names, text, record.*row->Integer) : 0;
  // Object is cut to 16 characters before comparing, so a longer entry whose first 16 match
  // changes nothing.
  const std::string object = text.substr(0, 16);

  bool changed = false;
  // Every record sharing the name takes the value, not only the record passed in.
  for (WeaponRecord& r : records_) {
    if (r.Name != key)
      continue;
    switch (row->Form) {
      case TWeaponForm::Text:
        if (object != r.Object) {
          r.Object = object;
          changed = true;
        }
        break;
      case TWeaponForm::Integer:
        // The change test compares texts, not numbers: "7.0" against a stored 7 counts as a change
        // and stores 7.
        if (text != IntToStr(r.*row->Integer)) {
          r.*row->Integer = IntegerFromText(text);
          changed = true;
        }
        break;
      case TWeaponForm::Float:
        // The entry is compared with FormatG15 of the stored value; StrToFloat32 may throw,
        // leaving the field as it was.
        if (text != FormatG15(r.*row->Float)) {
          r.*row->Float = StrToFloat32(text);
          changed = true;
        }
        break;
      case TWeaponForm::Named:
        // picked was resolved once from the record passed in, so every same-named record takes
        // that one value.
        if (picked != r.*row->Integer) {
          r.*row->Integer = picked;
          changed = true;
        }
        break;
    }
  }
  return changed;
}

std::string TWeaponsFile::RowText(const WeaponRecord& record, int row)
{
  // A row index outside 0..9 gives empty text instead of indexing past WeaponRows.
  if (row < 0 || row >= WeaponRowCount)
    return std::string();
  return ::RowText(record, WeaponRows[static_cast<size_t>(row)]);
}

void TWeaponsFile::PutRecord(TFilePiece& piece, const WeaponRecord& r, int32_t base) const
{
  // The record's bytes first (those the file holds change nothing), then the fields' values over them.
  piece.Put(base, r.Bytes.data(), static_cast<int64_t>(r.Bytes.size()));
  const auto at = [&](FieldEntry entry) { return int64_t(base) + FieldOffsets[static_cast<size_t>(entry)]; };
  // The Object text: up to 16 characters, and one zero byte after a shorter one; the rest of the
  // field is kept.
  std::string object = r.Object.substr(0, 16);
  if (object.size() < 16)
    object.push_back('\0');
  piece.Put(at(ObjectEntry), object.data(), static_cast<int64_t>(object.size()));
  // Each value is written as four little-endian bytes, and floats by their bit pattern, mirroring
  // how ReadRecords read them.
  piece.PutLE(at(RecoilStyleEntry), static_cast<uint32_t>(r.RecoilStyle), 4);
  piece.PutLE(at(SoundTypeEntry), static_cast<uint32_t>(r.SoundType), 4);
  piece.PutLE(at(HoldingTypeEntry), static_cast<uint32_t>(r.HoldingType), 4);
  piece.PutLE(at(RoundsPerClipEntry), static_cast<uint32_t>(r.RoundsPerClip), 4);
  piece.PutLE(at(TotalRoundsEntry), static_cast<uint32_t>(r.TotalRounds), 4);
  piece.PutLE(at(RangeEntry), FloatToBits(r.Range), 4);
  piece.PutLE(at(DamageEntry), FloatToBits(r.Damage), 4);
  piece.PutLE(at(BurstRateMSEntry), static_cast<uint32_t>(r.BurstRateMS), 4);
  piece.PutLE(at(ReloadRateMSEntry), static_cast<uint32_t>(r.ReloadRateMS), 4);
}

bool TWeaponsFile::Save()
{
  if (NothingToSave("Saving Weapon Objects"))
    return true;
  // The last read record must still lie wholly inside the file as fingerprinted; for example, 35
  // records need 34 * 188 + 188 = 6580 bytes.
  if (int64_t(RecordBases[static_cast<size_t>(Count() - 1)]) + RecordSize > guard_.Fingerprint().Size)
    return Fail(TReason(Reasons::WeaponsOutsideFile));
  TInPlaceSave save(guard_);
  // Fills a piece (a file range chosen by TInPlaceSave) with every record overlapping it, from the
  // slot holding piece.Start() up to the first base at or past piece.End(). For example, a piece
  // from 400 to 600 writes record 2 (base 376) and record 3 (base 564).
  const auto put = [this](TFilePiece& piece) {
    for (int32_t i = std::max<int32_t>(0, static_cast<int32_t>(piece.Start() / RecordSize));
         i < Count() && RecordBases[static_cast<size_t>(i)] < piece.End(); ++i)
      PutRecord(piece, records_[static_cast<size_t>(i)], RecordBases[static_cast<size_t>(i)]);
  };
  if (!save.Prepare(put))
    return Saved(false, save, TReason(Reasons::WeaponsNotSaved));
  // Only the bases of read records are passed, so the progress names line up with records_.
  const std::vector<int32_t> bases(RecordBases.begin(), RecordBases.begin() + Count());
  const bool saved = save.WriteShowing("Saving Weapon Objects", bases,
                                       [this](size_t i) -> const std::string& { return records_[i].Name; });
  return Saved(saved, save, TReason(Reasons::WeaponsNotSaved));
}

const TRecordLayout& WeaponLayout()
{
  static const TRecordLayout layout = [] {
    TRecordLayout made;
    made.Size = TWeaponsFile::RecordSize;
    // Name is marked not editable, so SetRecordBytes refuses any edit reaching bytes 0 to 35.
    made.Fields.push_back({"Name", 0, 36, TSpanType::Text, false});
    for (const TWeaponRow& row : WeaponRows) {
      // As TWeaponsFile's FieldOffsets: 36 for Object, then 52 + 4 * (entry - 2).
      const int32_t at = row.Entry == TWeaponsFile::ObjectEntry ? 36 : 52 + 4 * (row.Entry - 2);
      const bool text = row.Form == TWeaponForm::Text;
      made.Fields.push_back({row.Label, at, text ? 16 : 4,
                             text        ? TSpanType::Text
                             : row.Float ? TSpanType::Float32
                                         : TSpanType::Int32,
                             true});
    }
    // Sorted by offset because row order differs from file order: RoundsPerClip (96) comes before
    // RecoilStyle (80) in the rows.
    std::sort(made.Fields.begin(), made.Fields.end(),
              [](const TFieldSpan& a, const TFieldSpan& b) { return a.Offset < b.Offset; });
    return made;
  }();
  return layout;
}

std::string TWeaponsFile::RecordBytes(int index) const
{
  const WeaponRecord* record = RecordAt(index);
  if (!record)
    return std::string();
  // The save's own puts, into a piece over the record's bytes as read.
  TFilePiece piece(0, record->Bytes.data(), static_cast<int64_t>(record->Bytes.size()));
  PutRecord(piece, *record, 0);
  std::string bytes(record->Bytes.View());
  // Each change copies Length bytes of piece.Values(), from Offset, over the bytes at At.
  for (const TFilePiece::TChange& change : piece.Changes())
    bytes.replace(static_cast<size_t>(change.At), static_cast<size_t>(change.Length), piece.Values(), change.Offset,
                  static_cast<size_t>(change.Length));
  return bytes;
}

bool TWeaponsFile::SetRecordBytes(int index, int32_t offset, const std::string& bytes, TReason* error)
{
  WeaponRecord* record = RecordAt(index);
  if (!record)
    return ::Fail(error, TReason(Reasons::BytesOfNoWeapon));
  const int64_t end = int64_t(offset) + int64_t(bytes.size());
  // For example, offset 180 with 10 bytes ends at 190, beyond 188, and is refused.
  if (offset < 0 || end > int64_t(record->Bytes.size()))
    return ::Fail(error, TReason(Reasons::BytesBeyondRecord, {IntToStr(int64_t(record->Bytes.size()))}));
  const TRecordLayout& layout = WeaponLayout();
  // The whole range is checked before anything changes, so a refused edit leaves the record as it
  // was.
  for (int32_t at = offset; at < end; ++at)
    if (const TFieldSpan* field = layout.At(at); field && !field->Editable)
      return ::Fail(error, TReason(Reasons::BytesOfFixedField, {FieldArgument(field->Name)}));
  // Starting from the bytes a save would write means a field only partly covered keeps its current
  // value in its other bytes.
  std::string now = RecordBytes(index);
  now.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  for (const TWeaponRow& row : WeaponRows) {
    const int32_t at = FieldOffsets[static_cast<size_t>(row.Entry)];
    const int32_t width = row.Form == TWeaponForm::Text ? 16 : 4;
    // Fields outside [offset, end) are skipped; for example, writing one byte at 117 touches only
    // Range (116 to 119) and changes its second byte.
    if (at + width <= offset || at >= end)
      continue;
    if (row.Form == TWeaponForm::Text) {
      // Object keeps its 16 bytes: the text up to the first zero byte, and the bytes after it.
      record->Bytes.Edit().replace(static_cast<size_t>(at), 16, now, static_cast<size_t>(at), 16);
      const std::string field = now.substr(static_cast<size_t>(at), 16);
      record->Object = field.substr(0, field.find('\0'));
    } else if (row.Float) {
      record->*row.Float = BitsToFloat(GetLE(now, static_cast<size_t>(at)));
    } else {
      record->*row.Integer = static_cast<int32_t>(GetLE(now, static_cast<size_t>(at)));
    }
  }
  std::string& held = record->Bytes.Edit();
  // Only bytes no field covers are copied into Bytes; the values live in the record's members and
  // are laid over Bytes on save.
  for (int32_t at = offset; at < end; ++at)
    if (!layout.At(at))
      held[static_cast<size_t>(at)] = now[static_cast<size_t>(at)];
  return true;
}

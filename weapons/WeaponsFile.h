#pragma once
#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "binfile/FileGuard.h"
#include "binfile/RecordFile.h"
#include "binfile/RecordLayout.h"
#include "binfile/UndoStack.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Reasons {
inline constexpr TReasonForm WeaponsNotSaved = VELKORA_REASON("Reason", "The weapons were not saved");
inline constexpr TReasonForm BytesOfNoWeapon =
    VELKORA_REASON("Reason", "The bytes were not changed: the weapon is not in the file.");
inline constexpr TReasonForm WeaponsOutsideFile = VELKORA_REASON(
    "Reason", "The weapons were not saved: the file no longer holds every weapon that was read. Nothing was written.");
inline constexpr TReasonForm WeaponsNotOpened =
    VELKORA_REASON("Reason", "The file could not be opened, so no weapons are listed.");
// A file too short: what is wrong (WeaponsShorter), then what was listed.
inline constexpr TReasonForm WeaponsShorter =
    VELKORA_REASON("Reason", "The file is shorter than a complete weapons file (%1 of %2 bytes).");
inline constexpr TReasonForm WeaponsFileShort =
    VELKORA_REASON("Reason", "%1 Only the %2 records it holds completely are listed, and only they will be saved.");
}  // namespace Reasons

class TFilePiece;

// One weapon definition of predmety.def as held in memory: the ten values the editor
// shows and changes, and the name that identifies it in the record tree.
struct WeaponRecord {
  std::string Name;    // at most 36 characters
  std::string Object;  // at most 16 characters
  int32_t RecoilStyle = 0;
  int32_t SoundType = 0;
  int32_t HoldingType = 0;
  int32_t RoundsPerClip = 0;
  int32_t TotalRounds = 0;
  float Range = 0;
  float Damage = 0;
  int32_t BurstRateMS = 0;
  int32_t ReloadRateMS = 0;

  // The record's 188 bytes as the file holds them, but for the fields above that the save writes
  // (Object and the ten values): their bytes here stay as read (Object's after an edit of its
  // bytes), the values above are what the record holds. An edit of the record's bytes changes the
  // bytes here that no such field covers.
  TRecordBytes Bytes;
};

// Whether two records hold the same values; Range and Damage compare by their bits, so a value
// that is not a number equals itself.
bool operator==(const WeaponRecord& a, const WeaponRecord& b);
inline bool operator!=(const WeaponRecord& a, const WeaponRecord& b) { return !(a == b); }

// The fields of a record for the undo history: "Name", then the ten values under their grid
// row labels, in row order.
const TRecordFields<WeaponRecord>& WeaponRecordFields();
// The entry of the history's field table that holds the record's bytes no value field covers.
constexpr int WeaponBytesField = 11;

// Which bytes of a record each field covers: Name (not changed by byte edits), Object and the
// values the save writes; Size is the record's 188 bytes.
const TRecordLayout& WeaponLayout();

// A named value of the SoundType or HoldingType field.
struct TValueName {
  int32_t Value;
  const char* Name;
};

extern const std::array<TValueName, 13> SoundTypeTable;
extern const std::array<TValueName, 8> HoldingTypeTable;

// The name of a value, or none when the table does not list it.
std::optional<std::string> SoundTypeName(int32_t value);
std::optional<std::string> HoldingTypeName(int32_t value);
// The value of the first pair whose name equals `name` exactly, or -1.
int32_t SoundTypeValue(const std::string& name);
int32_t HoldingTypeValue(const std::string& name);

// A value table as a grid row refers to it: its pairs in table order.
struct TValueNames {
  const TValueName* First = nullptr;
  size_t Size = 0;
  const TValueName* begin() const { return First; }
  const TValueName* end() const { return First + Size; }
};

// The weapons definition file predmety.def: 35 records of 188 bytes from offset 0, no
// header. Reads the records, applies the editor's value rules to them and writes the ten
// editable fields of each record back in place. Only records that lie wholly inside the
// file are read, edited or written; every other byte of the file is left alone.
class TWeaponsFile : public TRecordFile<WeaponRecord> {
public:
  static constexpr int32_t RecordSize = 188;
  static constexpr int32_t FullRecordCount = 35;                         // the slots of a complete file
  static constexpr int32_t FullFileSize = RecordSize * FullRecordCount;  // 6580

  // Entries of FieldOffsets for the fields in use.
  enum FieldEntry {
    NameEntry = 0,
    ObjectEntry = 1,
    RecoilStyleEntry = 9,
    SoundTypeEntry = 10,
    HoldingTypeEntry = 12,
    RoundsPerClipEntry = 13,
    TotalRoundsEntry = 14,
    RangeEntry = 18,
    DamageEntry = 19,
    BurstRateMSEntry = 25,
    ReloadRateMSEntry = 27,
  };

  TWeaponsFile();

  std::vector<int32_t> FieldOffsets;  // 36 record-relative offsets: 0, 36, then 52 + 4 * (k - 2)
  std::vector<int32_t> RecordBases;   // file offset of each of the 35 slots: 188 * index

  // Opens `path` and reads every record that lies wholly inside the file, with the progress pop-up
  // titled "Reading Objects" and each record's name (the caller shows and hides the pop-up). True
  // when the file was opened and holds all 35 records; otherwise false, with Error() saying
  // what the user should be told. The records that could be read are kept either way. What an
  // interrupted run left beside the file is set right first (`how`; TRecordFile's LoadOpened), and
  // Notice() says what the user should hear of it.
  bool Load(const std::string& path, Files::TRecovery how = Files::TRecovery::SetRight);
  // Writes the ten editable fields of every read record in place, all or nothing (TInPlaceSave):
  // only the bytes whose values change, through one handle, flushed once, with the progress
  // pop-up showing each record's name. Before the first write the file must still be the one
  // read, hold every record and open for writing, and the backup is made (Guard()); if any of that
  // fails nothing is written. A save that fails part-way is taken back. False with Error().
  bool Save();
  // Closes the file and drops the records.
  void Close();
  // Notice, Error() (why the last Load or Save failed), FileName, Guard, ReleaseFile, Count,
  // RecordAt and Records come from TRecordFile.

  // Whether a number editor entry may be applied to the row `label`: anything for
  // "Object", otherwise a non-empty text of digits and points.
  static bool AcceptsInput(const std::string& label, const std::string& text);
  // Writes `text` into the field of row `label` of every read record named exactly like
  // `record`, wherever the field's text differs from it.
  // True when any record changed. Throws EConvertError, changing nothing, when a number
  // cannot be read from the text.
  bool ApplyValue(const WeaponRecord& record, const std::string& label, const std::string& text);
  // The "Data" text of a grid row for a record (by row index, empty outside the grid).
  static std::string RowText(const WeaponRecord& record, int row);

  // The bytes of the record at `index` as a save leaves them in the file (empty outside the
  // records): the bytes read, with the fields' values laid over them.
  std::string RecordBytes(int index) const;
  // Puts `bytes` at the record's byte `offset`, as the record's values: a field of WeaponLayout()
  // they cover takes the value they make, the other bytes are kept to be saved as they are. False,
  // changing nothing, with `error` saying why when they reach beyond the record or into the Name.
  bool SetRecordBytes(int index, int32_t offset, const std::string& bytes, TReason* error);

private:
  // Load's reading of the file, once it may be read.
  bool ReadFile(const std::string& path);
  // Reads every record that lies wholly inside the open file, reporting each record's name as
  // the progress status.
  void ReadRecords();
  // Puts the bytes the save writes for `record`, whose base is `base`, into `piece`.
  void PutRecord(TFilePiece& piece, const WeaponRecord& record, int32_t base) const;

  bool opened_ = false;
};

// How a grid row shows its field, which editor opens on it and how an entry is tested for a change.
enum class TWeaponForm {
  Text,     // the object name: any entry of up to 16 characters, tested against the text itself
  Integer,  // int32: decimal text; an entry is read as a number truncated toward zero
  Float,    // float32: shown as its integer part, an entry tested against the general text
  Named,    // int32 of a value table: shown by name, picked from the drop-down list
};

// One of the ten fixed rows of the weapons grid.
struct TWeaponRow {
  const char* Label;  // the grid caption, also the name of the field it shows
  TWeaponForm Form;
  TWeaponsFile::FieldEntry Entry;  // the field's entry of FieldOffsets
  int32_t WeaponRecord::*Integer;  // the field of Integer and Named rows, else null
  float WeaponRecord::*Float;      // the field of Float rows, else null
  TValueNames Names;               // the value table of Named rows, else empty
};
constexpr int WeaponRowCount = 10;
// The grid's rows, by row index.
extern const std::array<TWeaponRow, WeaponRowCount> WeaponRows;
// The row whose label is `label` (exact, case-sensitive), or null.
const TWeaponRow* FindWeaponRow(const std::string& label);
// The "Data" text of a row for a record.
std::string RowText(const WeaponRecord& record, const TWeaponRow& row);
// The longest entry the number editor takes on a row: the Object field's 16 characters, else 5.
int InputLength(const TWeaponRow* row);

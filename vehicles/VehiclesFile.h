#pragma once
#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "binfile/FileGuard.h"
#include "binfile/RecordFile.h"
#include "binfile/RecordLayout.h"
#include "binfile/UndoStack.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Reasons {
inline constexpr TReasonForm VehiclesNotSaved = VELKORA_REASON("Reason", "The vehicles were not saved");
inline constexpr TReasonForm BytesOfNoVehicle =
    VELKORA_REASON("Reason", "The bytes were not changed: the vehicle is not in the file.");
inline constexpr TReasonForm VehiclesNotOpened =
    VELKORA_REASON("Reason", "The file could not be opened, so no vehicles could be read from it.");
inline constexpr TReasonForm VehiclesTooShort =
    VELKORA_REASON("Reason", "The file is too short to be a vehicles file, so no vehicles could be read from it.");
inline constexpr TReasonForm VehiclesTooLarge = VELKORA_REASON(
    "Reason", "The file is too large to be read into the memory available, so no vehicles could be read from it.");
inline constexpr TReasonForm VehiclesNegativeCount = VELKORA_REASON(
    "Reason",
    "The file is damaged: its header gives a negative number of vehicles (%1), so no vehicles could be read from it.");
// A file that ends before the vehicles its header announces: what is wrong (VehiclesDamaged with one
// of the three after it), then how many were announced and loaded.
inline constexpr TReasonForm VehiclesDamaged = VELKORA_REASON("Reason", "The file is damaged: %1.");
inline constexpr TReasonForm EndsBeforeVehicle = VELKORA_REASON("Reason", "it ends before vehicle %1 begins");
inline constexpr TReasonForm VehicleTooShort =
    VELKORA_REASON("Reason", "vehicle %1 is too short to hold a vehicle's values");
inline constexpr TReasonForm VehiclePastEnd = VELKORA_REASON("Reason", "vehicle %1 reaches past the end of the file");
inline constexpr TReasonForm DamagedOneAnnounced = VELKORA_REASON(
    "Reason", "%1 It announces 1 vehicle, but none of them lies wholly inside the file, so none was loaded.");
inline constexpr TReasonForm DamagedNoneLoaded = VELKORA_REASON(
    "Reason", "%1 It announces %2 vehicles, but none of them lies wholly inside the file, so none was loaded.");
inline constexpr TReasonForm DamagedOneLoaded =
    VELKORA_REASON("Reason",
                   "%1 It announces %2 vehicles, but only the first 1 lies wholly inside the file. Only that one was "
                   "loaded, and the rest of the file will not be changed.");
inline constexpr TReasonForm DamagedSomeLoaded =
    VELKORA_REASON("Reason",
                   "%1 It announces %2 vehicles, but only the first %3 lie wholly inside the file. Only those were "
                   "loaded, and the rest of the file will not be changed.");
inline constexpr TReasonForm VehiclesReadForValues = VELKORA_REASON(
    "Reason", "The vehicles were not saved: the file was read for its values alone. Nothing was written.");
inline constexpr TReasonForm VehicleOutsideFile = VELKORA_REASON(
    "Reason", "The vehicles were not saved: vehicle %1 no longer lies inside the file. Nothing was written.");
inline constexpr TReasonForm CopyOfNoVehicle =
    VELKORA_REASON("Reason", "The vehicle record cannot be copied: the vehicle is not in the file.");
inline constexpr TReasonForm CopyOfShortRecord =
    VELKORA_REASON("Reason",
                   "The vehicle record cannot be copied: the record of %1 is only %2 bytes long, shorter than the %3 "
                   "bytes a copy needs. Nothing was changed.");
inline constexpr TReasonForm VehicleNotCopied = VELKORA_REASON("Reason", "The vehicle record could not be copied");
inline constexpr TReasonForm CopySourceUnread =
    VELKORA_REASON("Reason",
                   "The vehicle record could not be copied: the source record could not be read in full from the file. "
                   "Nothing was written.");
}  // namespace Reasons

class TFileBytes;
class TFilePiece;

// One vehicle of vehicles.bin as held in memory: the values the editor shows and writes.
// Byte and 16-bit fields keep the raw file value until the user changes the record.
struct VehicleRecord {
  int32_t RecordLength = 0;
  std::string Name;  // at most 32 characters
  float Weight = 0, MaxSpeedKMH = 0, GearSpeedFactor = 0, RedLineRPM = 0, MaxRPM = 0, IdleRPM = 0, MaxPower = 0,
        PowerBandKwHi = 0, PowerBandKwLo = 0, PowerBandRPMHi = 0, PowerBandRPMLo = 0, HitPoints = 0, GearFactor = 0,
        DownForceFront = 0, DownForceRear = 0, PowerBandPeakRPM = 0, Gears = 0, ShiftDelayTicks = 0, SpeedModifier = 0,
        FirstGearLength = 0, SecondGearLength = 0, ThirdGearLength = 0, FourthGearLength = 0, PushFactor1 = 0,
        PushFactor2 = 0;
  uint8_t FWD = 0, RWD = 0, Roof = 0;
  float CenterOfGravity = 0, RearWheelSlip = 0;
  uint16_t FourWheelTurning = 0;

  // The four bytes each float field had in the file, by field table entry; a value that is
  // not a finite number is written back from here unchanged.
  std::array<uint32_t, 33> FloatBits{};

  // The record's bytes as the file holds them (RecordLength + 4 of them), but for the fields above
  // that the save writes (the floats, the check boxes' bytes and FourWheelTurning): their bytes
  // here stay as read, the values above are what the record holds. An edit of the record's bytes
  // changes the bytes here that no such field covers.
  TRecordBytes Bytes;
};

// Whether two records hold the same values; float fields compare by their bits, so a value
// that is not a number equals itself and 0 differs from -0.
bool operator==(const VehicleRecord& a, const VehicleRecord& b);
inline bool operator!=(const VehicleRecord& a, const VehicleRecord& b) { return !(a == b); }

// Entries of the field offset table.
enum TVehicleField : int {
  vfRecordLength,
  vfName,
  vfWeight,
  vfMaxSpeedKMH,
  vfGearSpeedFactor,
  vfRedLineRPM,
  vfMaxRPM,
  vfIdleRPM,
  vfMaxPower,
  vfPowerBandKwHi,
  vfPowerBandKwLo,
  vfPowerBandRPMHi,
  vfPowerBandRPMLo,
  vfHitPoints,
  vfGearFactor,
  vfDownForceFront,
  vfDownForceRear,
  vfPowerBandPeakRPM,
  vfGears,
  vfShiftDelayTicks,
  vfSpeedModifier,
  vfFirstGearLength,
  vfSecondGearLength,
  vfThirdGearLength,
  vfFourthGearLength,
  vfPushFactor1,
  vfPushFactor2,
  vfRWD,
  vfFWD,
  vfRoof,
  vfCenterOfGravity,
  vfRearWheelSlip,
  vfFourWheelTurning,
  vfFieldCount
};

// The record-relative offsets of the fields, one per entry of TVehicleField.
using TFieldOffsets = std::array<int32_t, vfFieldCount>;
TFieldOffsets MakeFieldOffsets();

// The float field at a field table entry (Weight .. PushFactor2, CenterOfGravity, RearWheelSlip), or null.
// The member of a record that holds the float field `entry`; null for a field that is no float.
float VehicleRecord::*FloatMember(int entry);
float* FloatField(VehicleRecord& record, int entry);
const float* FloatField(const VehicleRecord& record, int entry);

// A stock vehicle: the name the editor lists it under and the model name the file stores.
struct TVehicleName {
  const char* DisplayName;
  const char* ModelName;
};
extern const std::array<TVehicleName, 84> VehicleNames;

// The tree text of a record: "<display name> (<model name>)" for a stock model name
// (exact, case-sensitive, first match), else the model name unchanged.
std::string VehicleDisplayName(const std::string& modelName);

// How a grid row shows its field and tests an entry for a change.
enum class TRowForm {
  Text,      // the name; the row changes nothing
  Whole,     // shown truncated toward zero, change test G15
  G7,        // shown and change-tested in G7
  CheckBox,  // a check box
};

// One of the 32 fixed rows of the vehicles grid.
struct TVehicleRow {
  const char* Caption;  // also the name of the field it shows
  TRowForm Form;
  int Entry;  // field table entry
};
constexpr int VehicleRowCount = 32;
extern const std::array<TVehicleRow, VehicleRowCount> VehicleRows;
// The row whose caption is `caption` (exact, case-sensitive), or null.
const TVehicleRow* FindVehicleRow(const std::string& caption);

// The "Data" text of a row (empty for check box rows).
std::string RowText(const VehicleRecord& record, const TVehicleRow& row);

// The fields of a record for the undo history, one per field table entry (TVehicleField), each
// named like the grid row that shows it ("RecordLength" has none); a float field includes the
// bytes it was read as.
const TRecordFields<VehicleRecord>& VehicleRecordFields();
// The entry of the history's field table that holds the record's bytes no value field covers.
constexpr int VehicleBytesField = vfFieldCount;

// Which bytes of a record each field covers: RecordLength and Name (not changed by byte edits),
// and every field the save writes; Size is the 1784 bytes of a whole record.
const TRecordLayout& VehicleLayout();

// The states of the grid's four check boxes, copied into a record by every accepted change.
struct TCheckBoxStates {
  bool RWD = false;
  bool FWD = false;
  bool FourWheelTurning = false;
  bool Roof = false;
};
// The states a record's fields show: RWD, FWD and Roof checked when 1, FourWheelTurning unless 256.
TCheckBoxStates CheckBoxStatesOf(const VehicleRecord& record);

// Values of FourWheelTurning.
constexpr uint16_t FourWheelTurningOn = 200;
constexpr uint16_t FourWheelTurningOff = 256;

// The copied part of a record: everything after the name up to 1784 bytes from its base.
constexpr int32_t CopyStart = 36;
constexpr int32_t CopyLength = 1748;

// A loaded vehicles.bin: the header, the records in file order, where each one starts,
// and the operations of the editor that read and change them. Reads only the records that
// lie wholly inside the file, and writes only inside them.
class TVehiclesFile : public TRecordFile<VehicleRecord> {
public:
  TVehiclesFile();

  // Opens `path` (UTF-8) and reads the header and every record, with the progress pop-up titled
  // "Reading Objects" and a status per record (the caller shows and hides the pop-up). True when
  // the file was opened and every record the header announces was read; false otherwise, with
  // Error() saying why. The records that lie wholly inside the file are kept either way.
  // The file stays open for reading until Close, the next Load, ReleaseFile or CopyRecordData.
  // What an interrupted run left beside the file is set right first (`how`; TRecordFile's
  // LoadOpened), and Notice() says what the user should hear of it.
  bool Load(const std::string& path, Files::TRecovery how = Files::TRecovery::SetRight);
  // Writes the editable fields of every record in place, all or nothing (TInPlaceSave): only the
  // bytes whose values change, through one handle, flushed once, with the progress pop-up showing
  // each record's name. Before the first write it checks that the file is still the one read,
  // that every record lies inside it and that it can be written, and makes the backup (Guard());
  // if any of that fails nothing is written. A save that fails part-way is taken back. False
  // with Error() when the save was refused or failed.
  bool Save();
  // Closes the file and drops the records.
  void Close();
  // Notice, Error() (why the last Load, Save or CopyRecordData failed), FileName, Guard,
  // ReleaseFile, Count, RecordAt, Records and RestoreRecord come from TRecordFile.

  // Where each record starts in the file, parallel to Records().
  const std::vector<int32_t>& RecordBases() const { return recordBases_; }
  const TFieldOffsets& FieldOffsets() const { return fieldOffsets_; }
  // The header: the number of records it announces, and the kind marker (0 without a header).
  int32_t HeaderRecordCount() const { return headerRecordCount_; }
  int32_t KindMarker() const { return kindMarker_; }

  // Applies an entry for the row `caption` to the record at `index` and to every record of the
  // same name, and copies the check box states into each. Returns true when anything changed.
  // Throws EConvertError when the entry must be stored but is no number (no record changes then).
  bool ApplyValue(int index, const std::string& caption, const std::string& entry, const TCheckBoxStates& boxes);
  // The same for a caller that knows the records of the name and the row already: `named` holds
  // the index of every record of the record's name (the record's own included), as a search would
  // find them, and `row` is FindVehicleRow(caption) (null for a caption of no row).
  bool ApplyValue(const std::vector<int>& named, const TVehicleRow* row, const std::string& entry,
                  const TCheckBoxStates& boxes);
  // Whether the record at `source` can be copied onto the one at `destination`; false with
  // `error` saying why not (a record outside the file or too short).
  bool CanCopy(int source, int destination, TReason* error) const;
  // Copies the bytes after the source record's name onto the destination record in the file,
  // after closing the file the load left open, all or nothing as Save writes. Nothing is written
  // unless the file is still the one read or last saved, it can be written, the backup is made,
  // the source range was read in full and the destination range lies in the file. The records
  // are not read again: the caller loads the file anew. False with Error() when the copy
  // was refused or failed.
  bool CopyRecordData(int source, int destination);

  // The bytes of the record at `index` as a save leaves them in the file (empty outside the
  // records): the bytes read, with the fields' values laid over them. The second form fills
  // `bytes`, whose memory a caller going through every record uses again.
  std::string RecordBytes(int index) const;
  void RecordBytes(int index, std::string& bytes) const;
  // Puts `bytes` at the record's byte `offset`, as the record's values: a field of VehicleLayout()
  // they cover takes the value they make, the other bytes are kept to be saved as they are. False,
  // changing nothing, with `error` saying why when they reach beyond the record or into a field
  // that byte edits do not change (RecordLength, Name).
  bool SetRecordBytes(int index, int32_t offset, const std::string& bytes, TReason* error);

private:
  // Load's reading of the file, once it may be read.
  bool ReadFile(const std::string& path);
  // Reads the records into `room`'s records, whose texts and bytes keep their memory (a file read
  // again, or another file read into the same object, allocates nothing for most records).
  bool ReadRecords(TFileBytes& bytes, std::vector<VehicleRecord>& room);
  // Puts the bytes the save writes for `record`, whose base is `base`, into `piece`.
  void PutRecord(TFilePiece& piece, const VehicleRecord& record, int32_t base) const;

  int32_t kindMarker_ = 0;
  int32_t headerRecordCount_ = 0;
  // The records as the file holds them, as read or last saved: a save puts only the records that
  // differ. Empty when not known (after a record copy): every record is put.
  std::vector<VehicleRecord> written_;
  std::vector<int32_t> recordBases_;
  const TFieldOffsets fieldOffsets_;
};

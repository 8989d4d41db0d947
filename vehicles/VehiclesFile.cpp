/*
 * Reads a vehicles file, an 8-byte header of kind marker and record count followed by records that
 * each start with a 4-byte length, into VehicleRecord values, and writes edited fields back into
 * the same file in place. Field-table entries tie everything together: FloatMember maps an entry
 * to a float member, the offsets table gives its byte place, and VehicleRows, VehicleRecordFields
 * and VehicleLayout build on those for the grid, per-field compare and copy, and byte editing. A
 * load keeps each record's file offset in recordBases_, its raw bytes unless only values are read,
 * and in written_ the records as read. Save puts only records that differ from written_.
 * CopyRecordData writes the file directly and then clears written_, so the next save puts every
 * record.
 */
#include "vehicles/VehiclesFile.h"

#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "binfile/FileBytes.h"
#include "binfile/FileSystem.h"
#include "binfile/InPlaceSave.h"
#include "binfile/Leftovers.h"
#include "binfile/Progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

// The file's header: kind marker and record count.
constexpr int32_t HeaderSize = 8;
// The smallest RecordLength whose record holds every field (Roof, at offset 1570, is the last).
constexpr int32_t MinRecordLength = 1571 - 4;

// Float fields in the order the save writes them, then the bytes and the 16-bit value.
constexpr int SaveFloatOrder[] = {
    vfWeight,          vfHitPoints,        vfFirstGearLength, vfSecondGearLength, vfThirdGearLength, vfFourthGearLength,
    vfDownForceFront,  vfDownForceRear,    vfPushFactor1,     vfPushFactor2,      vfGears,           vfGearFactor,
    vfGearSpeedFactor, vfShiftDelayTicks,  vfMaxPower,        vfMaxSpeedKMH,      vfRedLineRPM,      vfMaxRPM,
    vfIdleRPM,         vfPowerBandPeakRPM, vfPowerBandKwHi,   vfPowerBandKwLo,    vfPowerBandRPMHi,  vfPowerBandRPMLo,
    vfSpeedModifier,   vfCenterOfGravity,  vfRearWheelSlip};

}  // namespace

// Returns the float member for an entry and nullptr for every entry that is no float. FloatField,
// SavedWidth, equality and the load's member table all take nullptr to mean the entry is not a
// float.
float VehicleRecord::*FloatMember(int entry)
{
  switch (entry) {
    case vfWeight: return &VehicleRecord::Weight;
    case vfMaxSpeedKMH: return &VehicleRecord::MaxSpeedKMH;
    case vfGearSpeedFactor: return &VehicleRecord::GearSpeedFactor;
    case vfRedLineRPM: return &VehicleRecord::RedLineRPM;
    case vfMaxRPM: return &VehicleRecord::MaxRPM;
    case vfIdleRPM: return &VehicleRecord::IdleRPM;
    case vfMaxPower: return &VehicleRecord::MaxPower;
    case vfPowerBandKwHi: return &VehicleRecord::PowerBandKwHi;
    case vfPowerBandKwLo: return &VehicleRecord::PowerBandKwLo;
    case vfPowerBandRPMHi: return &VehicleRecord::PowerBandRPMHi;
    case vfPowerBandRPMLo: return &VehicleRecord::PowerBandRPMLo;
    case vfHitPoints: return &VehicleRecord::HitPoints;
    case vfGearFactor: return &VehicleRecord::GearFactor;
    case vfDownForceFront: return &VehicleRecord::DownForceFront;
    case vfDownForceRear: return &VehicleRecord::DownForceRear;
    case vfPowerBandPeakRPM: return &VehicleRecord::PowerBandPeakRPM;
    case vfGears: return &VehicleRecord::Gears;
    case vfShiftDelayTicks: return &VehicleRecord::ShiftDelayTicks;
    case vfSpeedModifier: return &VehicleRecord::SpeedModifier;
    case vfFirstGearLength: return &VehicleRecord::FirstGearLength;
    case vfSecondGearLength: return &VehicleRecord::SecondGearLength;
    case vfThirdGearLength: return &VehicleRecord::ThirdGearLength;
    case vfFourthGearLength: return &VehicleRecord::FourthGearLength;
    case vfPushFactor1: return &VehicleRecord::PushFactor1;
    case vfPushFactor2: return &VehicleRecord::PushFactor2;
    case vfCenterOfGravity: return &VehicleRecord::CenterOfGravity;
    case vfRearWheelSlip: return &VehicleRecord::RearWheelSlip;
    default: return nullptr;
  }
}

// One offset per field-table entry, in entry order, counted from the record's first byte (its
// 4-byte length). Every caller indexes it by entry, so it must follow the entry numbering; it is
// not sorted by offset, which is why VehicleLayout sorts its spans.
TFieldOffsets MakeFieldOffsets()
{
  return {0,   4,   44,  48,  52,  56,  60,  64,  68,  72,  76,  80,  84,   88,  96,  108, 112,
          116, 120, 124, 128, 136, 148, 160, 172, 340, 344, 547, 428, 1570, 312, 316, 548};
}

// Callers that dereference the result must pass a float entry; the Whole and G7 rows of
// VehicleRows all name float entries.
float* FloatField(VehicleRecord& record, int entry)
{
  float VehicleRecord::*member = FloatMember(entry);
  return member ? &(record.*member) : nullptr;
}

const float* FloatField(const VehicleRecord& record, int entry)
{
  float VehicleRecord::*member = FloatMember(entry);
  return member ? &(record.*member) : nullptr;
}

// Pairs of display name and model name. VehicleDisplayName keys them by model name with exact
// comparison, so two model names that differ only in letter case are separate keys.
const std::array<TVehicleName, 84> VehicleNames = {{
    {"Bolt Ace Coupe", "fordtco"},
    {"Black Dragon 4WD", "Blackdragon"},
    {"Brubaker 4WD", "miller"},
    {"Bolt Ace Fordor", "fordtFor"},
    {"Black Metal 4WD", "chevroletm6H"},
    {"Caesar 8C 2300 Racing", "alfa"},
    {"Bolt Ace Pickup", "fordtpi"},
    {"Bob Mylan 4WD", "hotrodp2"},
    {"Caesar 8C Mostro", "alfa8C"},
    {"Bolt Ace Runabout", "fordtru"},
    {"Bolt-Thrower", "thunderbird"},
    {"Carrozella C-Otto 4WD", "bugatti"},
    {"Bolt Ace Touring", "fordtto"},
    {"Crazy Horse", "FThot"},
    {"Trautenberg Racer 4WD", "duesenberg"},
    {"Bolt Ace Tudor", "fordtTud"},
    {"Demoniac", "fordTH"},
    {"Bolt Ambulance", "ambulance"},
    {"Disorder 4WD", "hotrodp3"},
    {"Bolt Firetruck", "fire"},
    {"Flame Spear 4WD", "hotrodp6"},
    {"Bolt Hearse", "hearseA"},
    {"Flamer", "Flamer"},
    {"Bolt Model B Cabriolet", "forAca"},
    {"Flower Power", "fordAdelH"},
    {"Bolt Model B Coupe", "forAcou"},
    {"Hillbilly 5.1 FWD", "TBirdold"},
    {"Bolt Model B Delivery", "forAde"},
    {"HotRod", "FordHOT"},
    {"Bolt Model B Fordor", "ForAfo"},
    {"Luciferion FWD", "hotrodp5"},
    {"Bolt Model B Pickup", "ForApic"},
    {"Manta Prototype", "phantom"},
    {"Bolt Model B Roadster", "ForAro"},
    {"Manta Taxi FWD", "phantomtaxi"},
    {"Bolt Model B Tudor", "ForAtu"},
    {"Masseur", "fordApick"},
    {"Bolt V8 Coupe", "forVco"},
    {"Masseur Taxi", "fordApicktaxi"},
    {"Bolt V8 Fordor", "forVfor"},
    {"Mutagen FWD", "cord_sedanH"},
    {"Bolt V8 Roadster", "forVro"},
    {"Speedee 4WD", "hotrodp4"},
    {"Bolt V8 Touring", "forVto"},
    {"Bolt V8 Tudor", "forVtud"},
    {"Bruno Speedster 851", "speedster"},
    {"Celeste Marque 500", "merced500K"},
    {"Crusader Chromium Fordor", "pontFor"},
    {"Crusader Chromium Tudor", "pontTud"},
    {"Falconer", "blackha"},
    {"Falconer Morello", "black"},
    {"Falconer Yellowcar", "taxi"},
    {"Guardian Terraplane Coupe", "hudcou"},
    {"Guardian Terraplane Fordor", "hudfor"},
    {"Guardian Terraplane Tudor", "hudtu"},
    {"Lassiter V16 Appolyon", "hartmann"},
    {"Lassiter V16 Charon", "hearseCa"},
    {"Lassiter V16 Fordor", "cad_ford"},
    {"Lassiter V16 Phaeton", "cad_phaeton"},
    {"Lassiter V16 Police", "polCad"},
    {"Lassiter V16 Roadster", "cad_road"},
    {"Schubert Extra 6 Police Fordor", "polimFor"},
    {"Schubert Extra 6 Police Tudor", "polimTud"},
    {"Schubert Extra Six Fordor", "chemaFor"},
    {"Schubert Extra Six Tudor", "chemaTud"},
    {"Schubert Six", "chev"},
    {"Schubert Six Police", "poli"},
    {"Silver Fletcher", "arrow"},
    {"Thor 810 Phaeton FWD", "cordph"},
    {"Thor 810 Sedan FWD", "cordse"},
    {"Thor 812 Cabriolet FWD", "cordca"},
    {"Trautenberg Model J", "deuseJco"},
    {"Ulver Airstream Fordor", "airflFor"},
    {"Ulver Airstream Tudor", "airflTud"},
    {"Wright Coupe", "buiCou"},
    {"Wright Fordor", "buikFor"},
    {"Wright Coupe Morello", "buigang"},
    {"Bolt Truck", "TruckBx"},
    {"Bolt Truck covered", "truckB"},
    {"Bolt Truck Flatbed", "truckA"},
    {"Toyota 4x4 concept car", "toyota"},
    {"Xeon", "xedos"},
    {"Beatle Custom", "brouk"},
    {"Hill Billy", "tbirdold"},
}};

// Returns the display name followed by the model name in parentheses, for example "Flamer
// (Flamer)", or the model name alone when the table has no such model.
std::string VehicleDisplayName(const std::string& modelName)
{
  // Looked up once per record of every load: the table by model name (no name occurs twice).
  static const std::unordered_map<std::string, const char*> byModel = [] {
    // Built once on first use. Should a model name ever appear twice, emplace keeps the first row.
    std::unordered_map<std::string, const char*> map;
    for (const TVehicleName& row : VehicleNames)
      map.emplace(row.ModelName, row.DisplayName);
    return map;
  }();
  const auto found = byModel.find(modelName);
  if (found == byModel.end())
    return modelName;
  return std::string(found->second) + " (" + modelName + ")";
}

// Grid rows in display order. Form selects how RowText writes the value and how ApplyValue
// compares and parses an entry; Entry links each row to the field table.
const std::array<TVehicleRow, VehicleRowCount> VehicleRows = {{
    {"Name", TRowForm::Text, vfName},
    {"Weight", TRowForm::Whole, vfWeight},
    {"HitPoints", TRowForm::Whole, vfHitPoints},
    {"DownForceFront", TRowForm::Whole, vfDownForceFront},
    {"DownForceRear", TRowForm::Whole, vfDownForceRear},
    {"PushFactor1", TRowForm::Whole, vfPushFactor1},
    {"PushFactor2", TRowForm::Whole, vfPushFactor2},
    {"Gears", TRowForm::Whole, vfGears},
    {"GearFactor", TRowForm::Whole, vfGearFactor},
    {"GearSpeedFactor", TRowForm::Whole, vfGearSpeedFactor},
    {"ShiftDelayTicks", TRowForm::Whole, vfShiftDelayTicks},
    {"FirstGearLength", TRowForm::G7, vfFirstGearLength},
    {"SecondGearLength", TRowForm::G7, vfSecondGearLength},
    {"ThirdGearLength", TRowForm::G7, vfThirdGearLength},
    {"FourthGearLength", TRowForm::G7, vfFourthGearLength},
    {"RWD", TRowForm::CheckBox, vfRWD},
    {"FWD", TRowForm::CheckBox, vfFWD},
    {"MaxPower", TRowForm::Whole, vfMaxPower},
    {"MaxSpeedKMH", TRowForm::G7, vfMaxSpeedKMH},
    {"RedLineRPM", TRowForm::Whole, vfRedLineRPM},
    {"MaxRPM", TRowForm::Whole, vfMaxRPM},
    {"IdleRPM", TRowForm::Whole, vfIdleRPM},
    {"PowerBandPeakRPM", TRowForm::Whole, vfPowerBandPeakRPM},
    {"PowerBandKwHi", TRowForm::Whole, vfPowerBandKwHi},
    {"PowerBandKwLo", TRowForm::Whole, vfPowerBandKwLo},
    {"PowerBandRPMHi", TRowForm::Whole, vfPowerBandRPMHi},
    {"PowerBandRPMLo", TRowForm::Whole, vfPowerBandRPMLo},
    {"SpeedModifier", TRowForm::Whole, vfSpeedModifier},
    {"CenterOfGravity", TRowForm::G7, vfCenterOfGravity},
    {"RearWheelSlip", TRowForm::G7, vfRearWheelSlip},
    {"FourWheelTurning", TRowForm::CheckBox, vfFourWheelTurning},
    {"Roof", TRowForm::CheckBox, vfRoof},
}};

// Linear search by exact caption. An unknown caption gives nullptr, and ApplyValue then changes no
// number, only the check boxes.
const TVehicleRow* FindVehicleRow(const std::string& caption)
{
  for (const TVehicleRow& row : VehicleRows)
    if (caption == row.Caption)
      return &row;
  return nullptr;
}

// Check-box rows have no text here; their state comes from CheckBoxStatesOf.
std::string RowText(const VehicleRecord& record, const TVehicleRow& row)
{
  switch (row.Form) {
    case TRowForm::Text: return record.Name;
    case TRowForm::Whole: return FormatWhole(*FloatField(record, row.Entry));
    case TRowForm::G7: return FormatG7(*FloatField(record, row.Entry));
    case TRowForm::CheckBox: break;
  }
  return std::string();
}

// RWD, FWD and Roof show checked only for the byte value 1, so a stored 2 shows unchecked, and
// ApplyValue with these states then stores 0. FourWheelTurning shows checked for any value but
// FourWheelTurningOff.
TCheckBoxStates CheckBoxStatesOf(const VehicleRecord& record)
{
  TCheckBoxStates states;
  states.RWD = record.RWD == 1;
  states.FWD = record.FWD == 1;
  states.FourWheelTurning = record.FourWheelTurning != FourWheelTurningOff;
  states.Roof = record.Roof == 1;
  return states;
}

// Floats are compared by their bits, so a NaN equals itself and +0 differs from -0. Save relies on
// this to find records that differ from written_.
bool operator==(const VehicleRecord& a, const VehicleRecord& b)
{
  if (a.RecordLength != b.RecordLength || a.Name != b.Name || a.FWD != b.FWD || a.RWD != b.RWD || a.Roof != b.Roof ||
      a.FourWheelTurning != b.FourWheelTurning || a.FloatBits != b.FloatBits || a.Bytes != b.Bytes)
    return false;
  for (int entry = 0; entry < vfFieldCount; ++entry)
    if (const float* value = FloatField(a, entry))
      if (FloatToBits(*value) != FloatToBits(*FloatField(b, entry)))
        return false;
  return true;
}

// Names holds one entry per field-table entry, using the row caption or "RecordLength" for the one
// entry no row names. Then "Bytes" follows at index vfFieldCount, where VehicleBytesField is
// expected.
const TRecordFields<VehicleRecord>& VehicleRecordFields()
{
  static const TRecordFields<VehicleRecord> fields = [] {
    TRecordFields<VehicleRecord> table;
    for (int entry = 0; entry < vfFieldCount; ++entry) {
      const auto row = std::find_if(VehicleRows.begin(), VehicleRows.end(),
                                    [entry](const TVehicleRow& r) { return r.Entry == entry; });
      table.Names.emplace_back(row != VehicleRows.end() ? row->Caption : "RecordLength");
    }
    table.Names.emplace_back("Bytes");  // VehicleBytesField
    // The kept read bits are compared first, so two equal values read from different bit patterns
    // count as different.
    table.Same = [](const VehicleRecord& a, const VehicleRecord& b, int entry) {
      if (entry == VehicleBytesField)
        return a.Bytes == b.Bytes;
      const size_t e = static_cast<size_t>(entry);
      if (a.FloatBits[e] != b.FloatBits[e])
        return false;
      if (const float* value = FloatField(a, entry))
        return FloatToBits(*value) == FloatToBits(*FloatField(b, entry));
      switch (entry) {
        case vfRecordLength: return a.RecordLength == b.RecordLength;
        case vfName: return a.Name == b.Name;
        case vfRWD: return a.RWD == b.RWD;
        case vfFWD: return a.FWD == b.FWD;
        case vfRoof: return a.Roof == b.Roof;
        case vfFourWheelTurning: return a.FourWheelTurning == b.FourWheelTurning;
        default: return true;
      }
    };
    // The kept bits are copied along with the value, so a later save of a non-finite value writes
    // the source's original bits.
    table.Copy = [](VehicleRecord& to, const VehicleRecord& from, int entry) {
      if (entry == VehicleBytesField) {
        to.Bytes = from.Bytes;
        return;
      }
      const size_t e = static_cast<size_t>(entry);
      to.FloatBits[e] = from.FloatBits[e];
      if (float* value = FloatField(to, entry)) {
        *value = *FloatField(from, entry);
        return;
      }
      switch (entry) {
        case vfRecordLength: to.RecordLength = from.RecordLength; break;
        case vfName: to.Name = from.Name; break;
        case vfRWD: to.RWD = from.RWD; break;
        case vfFWD: to.FWD = from.FWD; break;
        case vfRoof: to.Roof = from.Roof; break;
        case vfFourWheelTurning: to.FourWheelTurning = from.FourWheelTurning; break;
        default: break;
      }
    };
    return table;
  }();
  return fields;
}

namespace {

// The bytes a save writes for a float field: a value that is no finite number goes back as the
// bytes it was read as.
uint32_t SavedBits(const VehicleRecord& record, int entry)
{
  // A NaN or infinity read from the file is written back with the exact bits it was read as, not
  // with a canonical pattern.
  const float value = *FloatField(record, entry);
  return std::isfinite(value) ? FloatToBits(value) : record.FloatBits[static_cast<size_t>(entry)];
}

// The width of the value a save writes for a field table entry (0 for none).
int SavedWidth(int entry)
{
  // 4 bytes for floats, 2 for FourWheelTurning, 1 for the three flags and 0 for RecordLength and
  // Name. Those two are never written by a save, and the layout marks them not editable.
  if (FloatMember(entry))
    return 4;
  return entry == vfFourWheelTurning ? 2 : (entry == vfRWD || entry == vfFWD || entry == vfRoof) ? 1 : 0;
}

}  // namespace

// The layout covers CopyStart + CopyLength bytes. Its spans are sorted by offset because the
// offsets table is in entry order.
const TRecordLayout& VehicleLayout()
{
  static const TRecordLayout layout = [] {
    TRecordLayout made;
    made.Size = CopyStart + CopyLength;
    const TFieldOffsets offsets = MakeFieldOffsets();
    const TRecordFields<VehicleRecord>& fields = VehicleRecordFields();
    for (int entry = 0; entry < vfFieldCount; ++entry) {
      TFieldSpan span;
      span.Name = fields.Names[static_cast<size_t>(entry)];
      span.Offset = offsets[static_cast<size_t>(entry)];
      // Editable only where a save writes the field; SetRecordBytes refuses bytes inside other
      // spans.
      span.Editable = SavedWidth(entry) > 0;
      if (entry == vfRecordLength) {
        span.Size = 4;
        span.Type = TSpanType::Int32;
      } else if (entry == vfName) {
        span.Size = 32;
        span.Type = TSpanType::Text;
      } else {
        span.Size = SavedWidth(entry);
        span.Type = span.Size == 4 ? TSpanType::Float32 : span.Size == 2 ? TSpanType::UInt16 : TSpanType::UInt8;
      }
      made.Fields.push_back(span);
    }
    std::sort(made.Fields.begin(), made.Fields.end(),
              [](const TFieldSpan& a, const TFieldSpan& b) { return a.Offset < b.Offset; });
    return made;
  }();
  return layout;
}

// ---- TVehiclesFile

TVehiclesFile::TVehiclesFile() : fieldOffsets_(MakeFieldOffsets()) {}

// written_ and recordBases_ are cleared along with the base state, so nothing from the closed file
// reaches a later save.
void TVehiclesFile::Close()
{
  TRecordFile::Close();
  written_.clear();
  recordBases_.clear();
}

bool TVehiclesFile::Load(const std::string& path, Files::TRecovery how)
{
  // ReadFile does the reading; the second lambda is how LoadOpened closes the file.
  return LoadOpened(
      path, how, [&] { return ReadFile(path); }, [this] { Close(); });
}

bool TVehiclesFile::ReadFile(const std::string& path)
{
  // The records read before lend their room to those read now; none of them is shared after this.
  written_.clear();
  // The old records are moved aside so ReadRecords can refill them and reuse their names' storage
  // instead of allocating new ones.
  std::vector<VehicleRecord> room;
  room.swap(records_);
  recordBases_.clear();
  // Reset first so a failed open leaves no header values from the file read before.
  kindMarker_ = 0;
  headerRecordCount_ = 0;
  const bool opened = OpenForLoad(path);
  Progress().SetCaption("Reading Objects");
  if (!opened) {
    guard_.Opened(path);
    return Fail(TReason(Reasons::VehiclesNotOpened));
  }
  // The file is read once, a piece at a time: the records are taken from its bytes, and a save
  // checks the file against their hash. The length and time come from before the read.
  const TFileFingerprint stamp = Files::FileStamp(path);
  try {
    // Read for its values alone into a copy, a file whose stamp can prove it unchanged later is not hashed.
    TFileBytes bytes(file_, uint64_t(file_.Size), !valuesOnly_ || valuesInPlace_ || !Files::StampCanProve(stamp));
    // Header values are read only when the file has all 8 bytes; otherwise they stay 0 and the
    // load fails as too short.
    if (file_.Size >= HeaderSize) {
      const char* header = bytes.At(0, HeaderSize);
      kindMarker_ = static_cast<int32_t>(GetLE(header));
      headerRecordCount_ = static_cast<int32_t>(GetLE(header + 4));
    }
    const bool read = file_.Size < HeaderSize ? Fail(TReason(Reasons::VehiclesTooShort)) : ReadRecords(bytes, room);
    // The fingerprint is recorded even when records fail, so the guard always knows what was read.
    guard_.Opened(path, bytes.Fingerprint(stamp));
    // A values-only load leaves written_ empty, so its first save puts every record.
    if (!valuesOnly_)
      written_ = records_;
    return read;
  } catch (const std::bad_alloc&) {
    std::vector<VehicleRecord>().swap(records_);
    std::vector<VehicleRecord>().swap(written_);
    std::vector<int32_t>().swap(recordBases_);
    guard_.Opened(path);
    return Fail(TReason(Reasons::VehiclesTooLarge));
  }
}

bool TVehiclesFile::ReadRecords(TFileBytes& bytes, std::vector<VehicleRecord>& room)
{
  // A negative count fails before records_ is touched, so the room from the earlier load is not
  // reused.
  if (headerRecordCount_ < 0)
    return Fail(TReason(Reasons::VehiclesNegativeCount, {IntToStr(headerRecordCount_)}));
  records_.swap(room);
  const size_t reused = records_.size();
  size_t filled = 0;

  // A count beyond what the file can hold must not reserve memory for it.
  const int64_t fileSize = file_.Size;
  // Each record takes at least MinRecordLength + 4 = 1571 bytes. A 3150-byte file therefore holds
  // at most (3150 - 8) / 1571 = 2 records, and a header claiming a million reserves 2.
  const int64_t mostRecords = (fileSize - HeaderSize) / (MinRecordLength + 4);
  records_.reserve(static_cast<size_t>(std::min<int64_t>(headerRecordCount_, mostRecords)));
  recordBases_.reserve(records_.capacity());

  // A field's place among the record's bytes.
  const auto at = [&](int entry) { return static_cast<size_t>(fieldOffsets_[static_cast<size_t>(entry)]); };
  // Members are cached per entry so readFloat skips FloatMember's switch on every field of every
  // record.
  static const std::array<float VehicleRecord::*, vfFieldCount> members = [] {
    std::array<float VehicleRecord::*, vfFieldCount> table{};
    for (int entry = 0; entry < vfFieldCount; ++entry)
      table[static_cast<size_t>(entry)] = FloatMember(entry);
    return table;
  }();
  // The records' bytes, one block for them all, at their places in the file.
  std::shared_ptr<char[]> block;
  if (!valuesOnly_)
    block.reset(new char[static_cast<size_t>(fileSize)]);
  TProgress& progress = Progress();
  int64_t base = HeaderSize;
  TReason problem;
  for (int32_t index = 0; index < headerRecordCount_; ++index) {
    // Each of the three checks stops the loop with a reason and keeps the records read so far.
    if (base + 4 > fileSize) {
      problem = TReason(Reasons::EndsBeforeVehicle, {IntToStr(index + 1)});
      break;
    }
    const int32_t recordLength = static_cast<int32_t>(GetLE(bytes.At(uint64_t(base), 4)));
    if (recordLength < MinRecordLength) {
      problem = TReason(Reasons::VehicleTooShort, {IntToStr(index + 1)});
      break;
    }
    if (base + 4 + recordLength > fileSize) {
      problem = TReason(Reasons::VehiclePastEnd, {IntToStr(index + 1)});
      break;
    }
    // Every field lies in the first bytes of the record, those of its shortest length.
    const char* fields = bytes.At(uint64_t(base), MinRecordLength + 4);
    // Earlier records are refilled in place; an append happens only beyond them.
    VehicleRecord& record = filled < records_.size() ? records_[filled] : records_.emplace_back();
    ++filled;
    // A record read before keeps the room of its name: every value of it is read anew
    // below, and only the bits kept for the fields that are no floats start again from zero (a
    // whole new record built aside and copied over this one costs more than reading it).
    if (filled <= reused)
      record.FloatBits.fill(0);
    record.RecordLength = recordLength;
    const char* name = fields + at(vfName);
    const void* zero = std::memchr(name, '\0', 32);
    // The name ends at the first zero byte, or after all 32 bytes when none of them is zero.
    record.Name.assign(name, zero ? static_cast<size_t>(static_cast<const char*>(zero) - name) : 32);
    progress.SetStatus(record.Name);
    const auto readFloat = [&](int entry) {
      const uint32_t bits = GetLE(fields + at(entry));
      record.*members[static_cast<size_t>(entry)] = BitsToFloat(bits);
      record.FloatBits[static_cast<size_t>(entry)] = bits;
    };
    // Every entry from vfWeight to vfPushFactor2 must be a float entry, since members holds
    // nullptr for the rest.
    for (int entry = vfWeight; entry <= vfPushFactor2; ++entry)
      readFloat(entry);
    record.FWD = static_cast<uint8_t>(fields[at(vfFWD)]);
    record.RWD = static_cast<uint8_t>(fields[at(vfRWD)]);
    record.Roof = static_cast<uint8_t>(fields[at(vfRoof)]);
    readFloat(vfCenterOfGravity);
    readFloat(vfRearWheelSlip);
    // A 2-byte little-endian value, unlike the 1-byte flags read just above.
    record.FourWheelTurning = static_cast<uint16_t>(GetLE(fields + at(vfFourWheelTurning), 2));
    if (valuesOnly_)
      record.Bytes = TRecordBytes();
    else {
      char* own = block.get() + base;
      std::memcpy(own, bytes.At(uint64_t(base), uint64_t(recordLength) + 4), size_t(recordLength) + 4);
      record.Bytes = TRecordBytes(std::shared_ptr<const char>(block, own), size_t(recordLength) + 4);
    }
    // The record's file offset, used by Save, by the copy and by the bounds check before a save.
    recordBases_.push_back(static_cast<int32_t>(base));
    base += int64_t(recordLength) + 4;
  }
  // Drops reused records beyond those read, and any slot the loop reached without filling.
  records_.resize(filled);
  if (problem.Empty())
    return true;
  // A problem leaves at least one announced vehicle out: one announced is none loaded.
  const int32_t loaded = Count();
  const TReason damaged(Reasons::VehiclesDamaged, {problem});
  if (headerRecordCount_ == 1)
    return Fail(TReason(Reasons::DamagedOneAnnounced, {damaged}));
  const std::string announced = IntToStr(headerRecordCount_);
  if (loaded == 0)
    return Fail(TReason(Reasons::DamagedNoneLoaded, {damaged, announced}));
  if (loaded == 1)
    return Fail(TReason(Reasons::DamagedOneLoaded, {damaged, announced}));
  return Fail(TReason(Reasons::DamagedSomeLoaded, {damaged, announced, IntToStr(loaded)}));
}

bool TVehiclesFile::ApplyValue(int index, const std::string& caption, const std::string& entry,
                               const TCheckBoxStates& boxes)
{
  // An index outside the records gives false, and nothing changes.
  const VehicleRecord* given = RecordAt(index);
  if (!given)
    return false;
  // Every record with the same name, the given one included, takes the value.
  std::vector<int> named;
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].Name == given->Name)
      named.push_back(static_cast<int>(i));
  return ApplyValue(named, FindVehicleRow(caption), entry, boxes);
}

bool TVehiclesFile::ApplyValue(const std::vector<int>& named, const TVehicleRow* row, const std::string& entry,
                               const TCheckBoxStates& boxes)
{
  // Only Whole and G7 rows carry a number. For a text row, a check-box row or an unknown caption,
  // the boxes alone are applied.
  const bool floatRow = row && (row->Form == TRowForm::Whole || row->Form == TRowForm::G7);

  // The entry is parsed once, before the first store, so a conversion error changes no record.
  auto changeText = [&](const VehicleRecord& r) {
    const float value = *FloatField(r, row->Entry);
    return row->Form == TRowForm::G7 ? FormatG7(value) : FormatG15(value);
  };
  std::vector<char> differs(named.size(), 0);
  float parsed = 0;
  if (floatRow) {
    // The texts are made only for values whose text can be the entry: an entry that reads as a
    // number far from a value is not its text.
    float read = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), read);
    const bool isNumber = ec == std::errc() && end == entry.data() + entry.size();
    for (size_t k = 0; k < named.size(); ++k) {
      const VehicleRecord& r = *RecordAt(named[k]);
      // A record differs when its text is not the entry, or when the entry reads as a number that
      // GridTextMayRead rejects for its value.
      differs[k] = (isNumber && !GridTextMayRead(*FloatField(r, row->Entry), read)) || changeText(r) != entry;
    }
    // Parsing happens only if some record differs, and before any store, so a throw leaves every
    // record as it was. Weight goes through StrToInt, so an entry like "12.5" throws for it.
    if (std::find(differs.begin(), differs.end(), 1) != differs.end())
      parsed = row->Entry == vfWeight ? static_cast<float>(StrToInt(entry)) : StrToFloat32(entry);
  }

  bool changed = false;
  // Numbers are stored only in differing records, but the box states are stored in all named
  // records on every call.
  for (size_t k = 0; k < named.size(); ++k) {
    VehicleRecord& r = *RecordAt(named[k]);
    if (differs[k]) {
      *FloatField(r, row->Entry) = parsed;
      r.FloatBits[static_cast<size_t>(row->Entry)] = FloatToBits(parsed);
      changed = true;
    }
    auto store = [&](auto& field, auto value) {
      if (field != value) {
        field = value;
        changed = true;
      }
    };
    store(r.RWD, static_cast<uint8_t>(boxes.RWD ? 1 : 0));
    store(r.FWD, static_cast<uint8_t>(boxes.FWD ? 1 : 0));
    store(r.Roof, static_cast<uint8_t>(boxes.Roof ? 1 : 0));
    // Any checked state is stored as FourWheelTurningOn, even if the record held some other
    // non-off value.
    store(r.FourWheelTurning, boxes.FourWheelTurning ? FourWheelTurningOn : FourWheelTurningOff);
  }
  return changed;
}

// Records read only for their values have empty Bytes, so only their fields are put and the rest
// of the piece keeps the file's bytes. RecordLength and Name are never written.
void TVehiclesFile::PutRecord(TFilePiece& piece, const VehicleRecord& record, int32_t base) const
{
  // The record's bytes first (those the file holds change nothing), then the fields' values over them.
  piece.Put(base, record.Bytes.data(), static_cast<int64_t>(record.Bytes.size()));
  const auto at = [&](int entry) { return int64_t(base) + fieldOffsets_[static_cast<size_t>(entry)]; };
  for (int entry : SaveFloatOrder)
    piece.PutLE(at(entry), SavedBits(record, entry), 4);
  piece.PutLE(at(vfRWD), record.RWD, 1);
  piece.PutLE(at(vfFWD), record.FWD, 1);
  piece.PutLE(at(vfRoof), record.Roof, 1);
  piece.PutLE(at(vfFourWheelTurning), record.FourWheelTurning, 2);
}

bool TVehiclesFile::Save()
{
  if (NothingToSave("Saving Vehicle Objects"))
    return true;
  // Records without their bytes take them from the file as the save reads it, which must be the
  // bytes read: proven by their hash in place, by the copy's fill otherwise.
  if (valuesOnly_ && guard_.Source().empty() && !(valuesInPlace_ && guard_.Fingerprint().Hashed))
    return Fail(TReason(Reasons::VehiclesReadForValues));
  // Every field the save writes lies inside the file (the last one is Roof's byte).
  const int64_t length = guard_.Fingerprint().Size;
  // The reach is at least MinRecordLength + 4 bytes, since fields are put even for a record with
  // no bytes.
  for (size_t i = 0; i < recordBases_.size(); ++i)
    if (int64_t(recordBases_[i]) + std::max<int64_t>(MinRecordLength + 4, int64_t(records_[i].Bytes.size())) > length)
      return Fail(TReason(Reasons::VehicleOutsideFile, {IntToStr(int64_t(i) + 1)}));
  // A record that holds what it held when the file was read or last saved puts the bytes the file
  // holds (the check that follows reads the whole file against that): only the others are put.
  std::vector<size_t> changed;
  // Indices are pushed in ascending order, and partition_point below needs that order.
  for (size_t i = 0; i < records_.size(); ++i)
    if (written_.size() != records_.size() || records_[i] != written_[i])
      changed.push_back(i);
  TInPlaceSave save(guard_);
  const auto put = [&](TFilePiece& piece) {
    // The records whose fields may lie in the piece: from the first whose fields end after its start.
    auto i = std::partition_point(changed.begin(), changed.end(), [&](size_t r) {
      return int64_t(recordBases_[r]) + int64_t(records_[r].RecordLength) + 4 <= piece.Start();
    });
    // Stops at the first changed record that starts at or after the piece's end.
    for (; i != changed.end() && recordBases_[*i] < piece.End(); ++i)
      PutRecord(piece, records_[*i], recordBases_[*i]);
  };
  if (!save.Prepare(put))
    return Saved(false, save, TReason(Reasons::VehiclesNotSaved));
  // Record offsets and names let the progress show which vehicle is being written.
  const bool saved = save.WriteShowing("Saving Vehicle Objects", recordBases_,
                                       [this](size_t i) -> const std::string& { return records_[i].Name; });
  // On success, only the changed entries are updated when the sizes match; otherwise written_ is
  // rebuilt whole.
  if (saved && written_.size() == records_.size()) {
    for (size_t i : changed)
      written_[i] = records_[i];
  } else if (saved) {
    written_ = records_;
  } else if (save.Outcome() == TInPlaceSave::TOutcome::LeftToJournal ||
             save.Outcome() == TInPlaceSave::TOutcome::LeftUnfinished)
    written_.clear();  // the file holds part of the save: every record is put next time
  return Saved(saved, save, TReason(Reasons::VehiclesNotSaved));
}

bool TVehiclesFile::CanCopy(int source, int destination, TReason* error) const
{
  // Both indices must name loaded records; the reason goes to error when one is given.
  if (source < 0 || source >= Count() || destination < 0 || destination >= Count())
    return ::Fail(error, TReason(Reasons::CopyOfNoVehicle));
  for (int index : {source, destination}) {
    const VehicleRecord& r = records_[static_cast<size_t>(index)];
    // Both records must reach CopyStart + CopyLength bytes, counting their 4-byte length.
    if (int64_t(r.RecordLength) + 4 < CopyStart + CopyLength)
      return ::Fail(error, TReason(Reasons::CopyOfShortRecord,
                                   {TCodePage::Game().ToUtf8(r.Name), IntToStr(int64_t(r.RecordLength) + 4),
                                    IntToStr(CopyStart + CopyLength)}));
  }
  return true;
}

bool TVehiclesFile::CopyRecordData(int source, int destination)
{
  // Cleared so the return value reflects only this copy's failures.
  error_ = TReason();
  if (!CanCopy(source, destination, &error_))
    return false;
  // The copy reads and writes the file through the save's own handle; the reading handle of the
  // load is done with.
  file_.Close();
  // Both places come from the load's offsets, and records_ in memory is not changed by the copy.
  const int64_t from = int64_t(recordBases_[static_cast<size_t>(source)]) + CopyStart;
  const int64_t to = int64_t(recordBases_[static_cast<size_t>(destination)]) + CopyStart;
  TInPlaceSave save(guard_);
  // The source's bytes as the file holds them; the check that follows reads the whole file, so a
  // source changed meanwhile stops the copy there.
  std::string copied(static_cast<size_t>(CopyLength), '\0');
  const int64_t got = save.Read(from, copied.data(), CopyLength);
  const auto put = [&](TFilePiece& piece) { piece.Put(to, copied.data(), CopyLength); };
  // A negative count is a failed read; Report adds the save's own reason.
  if (got < 0 || !save.Prepare(put))
    return Fail(save.Report(TReason(Reasons::VehicleNotCopied)));
  // A short read stops the copy before anything is written.
  if (got != CopyLength)
    return Fail(TReason(Reasons::CopySourceUnread));
  const TProgressScope shown;
  TProgress& progress = Progress();
  progress.SetCaption("Copying Vehicle Object");
  progress.SetStatus("Copying");  // read
  progress.SetStatus("Copying");  // and written
  // A failed write is only recorded in error_, so written_ is still cleared below and the result
  // comes from error_.
  if (!save.Write())
    Fail(save.Report(TReason(Reasons::VehicleNotCopied)));
  // The destination's record no longer holds what the file holds: a save puts every record again.
  written_.clear();
  return error_.Empty();
}

std::string TVehiclesFile::RecordBytes(int index) const
{
  std::string bytes;
  RecordBytes(index, bytes);
  return bytes;
}

// Gives the record's bytes with the current field values laid over them, or an empty string for an
// index that names no record. Fields that lie past the bytes are skipped, so a values-only record
// gives an empty string.
void TVehiclesFile::RecordBytes(int index, std::string& bytes) const
{
  const VehicleRecord* record = RecordAt(index);
  if (!record) {
    bytes.clear();
    return;
  }
  bytes.assign(record->Bytes.View());
  for (int entry = 0; entry < vfFieldCount; ++entry) {
    const int width = SavedWidth(entry);
    const auto at = static_cast<size_t>(fieldOffsets_[static_cast<size_t>(entry)]);
    if (width == 0 || at + static_cast<size_t>(width) > bytes.size())
      continue;
    const uint32_t value = width == 4                    ? SavedBits(*record, entry)
                           : entry == vfFourWheelTurning ? record->FourWheelTurning
                           : entry == vfRWD              ? record->RWD
                           : entry == vfFWD              ? record->FWD
                                                         : record->Roof;
    PutLE(bytes, at, value, width);
  }
}

bool TVehiclesFile::SetRecordBytes(int index, int32_t offset, const std::string& bytes, TReason* error)
{
  VehicleRecord* record = RecordAt(index);
  if (!record)
    return ::Fail(error, TReason(Reasons::BytesOfNoVehicle));
  const int64_t end = int64_t(offset) + int64_t(bytes.size());
  // The range is checked against the bytes held, so a values-only record with no bytes rejects any
  // non-empty write.
  if (offset < 0 || end > int64_t(record->Bytes.size()))
    return ::Fail(error, TReason(Reasons::BytesBeyondRecord, {IntToStr(int64_t(record->Bytes.size()))}));
  const TRecordLayout& layout = VehicleLayout();
  // Any byte inside a span that is not editable, such as RecordLength or Name, rejects the whole
  // write.
  for (int32_t at = offset; at < end; ++at)
    if (const TFieldSpan* field = layout.At(at); field && !field->Editable)
      return ::Fail(error, TReason(Reasons::BytesOfFixedField, {FieldArgument(field->Name)}));
  // The current bytes with the edit laid over them. From these, bytes outside any span go into the
  // held bytes, and field values are taken for the rest.
  std::string now = RecordBytes(index);
  now.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  std::string& held = record->Bytes.Edit();
  // Field bytes are not stored in held; they live in the values and are laid over the bytes by
  // RecordBytes and by a save.
  for (int32_t at = offset; at < end; ++at)
    if (!layout.At(at))
      held[static_cast<size_t>(at)] = now[static_cast<size_t>(at)];
  // The fields the bytes cover take the values the bytes now make.
  for (int entry = 0; entry < vfFieldCount; ++entry) {
    const int width = SavedWidth(entry);
    const int32_t at = fieldOffsets_[static_cast<size_t>(entry)];
    // Every field that overlaps the edit is read whole from the merged bytes. For example, a
    // 4-byte field at 100 to 103 edited at 102 to 105 takes its old bytes 100 and 101 and the new
    // bytes 102 and 103.
    if (width == 0 || at + width <= offset || at >= end)
      continue;
    const uint32_t value = GetLE(now, static_cast<size_t>(at), width);
    if (width == 4) {
      *FloatField(*record, entry) = BitsToFloat(value);
      // The kept bits are set too, so a non-finite value written here is saved as exactly these
      // bits.
      record->FloatBits[static_cast<size_t>(entry)] = value;
    } else if (entry == vfFourWheelTurning) {
      record->FourWheelTurning = static_cast<uint16_t>(value);
    } else {
      (entry == vfRWD ? record->RWD : entry == vfFWD ? record->FWD : record->Roof) = static_cast<uint8_t>(value);
    }
  }
  return true;
}

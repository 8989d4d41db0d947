/*
 * Reads and writes missions.dat. Load hands ReadFile to LoadOpened, with Close as the way back.
 * ReadFile cuts the whole file's image into fixed records after the header. Save puts back only
 * each record's Reward and Difficulty, in place, at the offsets ReadFile read them from, while the
 * names only label the progress. ApplyValue takes typed edits, and MissionRecordFields gives the
 * history a compare and a copy per field.
 */
#include "tests/kinds/planted/missions/MissionsFile.h"

#include "binfile/Bytes.h"

#include <cstdlib>

bool TMissionsFile::Load(const std::string& path, Files::TRecovery how)
{
  return LoadOpened(
      path, how, [&] { return ReadFile(path); }, [this] { Close(); });
}

bool TMissionsFile::ReadFile(const std::string& path)
{
  Close();
  const bool opened = OpenForLoad(path);
  guard_.Opened(path);
  Progress().SetCaption("Reading Missions");
  if (!opened)
    return Fail(TReason::Plain("The file could not be opened."));
  // Integer division drops a trailing partial record: a file of 86 bytes gives (86 - 4) / 24 = 3
  // records, and its last 10 bytes are ignored.
  const int32_t count = (file_.Size - MissionsHeader) / MissionSize;
  const TBinaryImage image = file_.ReadImage(0, file_.Size);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t base = MissionsHeader + i * MissionSize;
    MissionRecord r;
    r.Name = image.ReadString16(base, 0);
    r.Reward = image.ReadInt(base, 16);
    // Difficulty is kept in the file as the raw 32 bits of a float, read here as an int.
    r.Difficulty = BitsToFloat(static_cast<uint32_t>(image.ReadInt(base, 20)));
    records_.push_back(r);
  }
  return true;
}

bool TMissionsFile::Save()
{
  if (NothingToSave("Saving Missions"))
    return true;
  TInPlaceSave save(guard_);
  std::vector<int32_t> bases;
  for (int32_t i = 0; i < Count(); ++i)
    bases.push_back(MissionsHeader + i * MissionSize);
  const auto put = [&](TFilePiece& piece) {
    for (int32_t i = 0; i < Count(); ++i) {
      piece.PutLE(bases[size_t(i)] + 16, static_cast<uint32_t>(records_[size_t(i)].Reward), 4);
      piece.PutLE(bases[size_t(i)] + 20, FloatToBits(records_[size_t(i)].Difficulty), 4);
    }
  };
  if (!save.Prepare(put))
    return Saved(false, save, TReason::Plain("The missions were not saved"));
  return Saved(
      save.WriteShowing("Saving Missions", bases, [this](size_t i) -> const std::string& { return records_[i].Name; }),
      save, TReason::Plain("The missions were not saved"));
}

bool TMissionsFile::ApplyValue(int index, int field, const std::string& text)
{
  MissionRecord* r = RecordAt(index);
  // Only plain digits pass, so a sign, a point or an empty text is refused; "12" gives 12.
  if (!r || text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  if (field == 0)
    r->Reward = std::atoi(text.c_str());
  else
    r->Difficulty = static_cast<float>(std::atoi(text.c_str()));
  return true;
}

const TRecordFields<MissionRecord>& MissionRecordFields()
{
  static const TRecordFields<MissionRecord> fields{
      {"Reward", "Difficulty"},
      [](const MissionRecord& a, const MissionRecord& b, int field) {
        // Difficulty is compared through its bits rather than as a float value.
        return field == 0 ? a.Reward == b.Reward : FloatToBits(a.Difficulty) == FloatToBits(b.Difficulty);
      },
      [](MissionRecord& to, const MissionRecord& from, int field) {
        if (field == 0)
          to.Reward = from.Reward;
        else
          to.Difficulty = from.Difficulty;
      }};
  return fields;
}

#pragma once
#include "binfile/RecordFile.h"
#include "binfile/UndoStack.h"

#include <cstdint>
#include <string>

// A fourth kind of game file, planted to show what a kind needs and where it goes: missions.dat,
// "MISN", then records of 24 bytes each, a name of 16 bytes, a whole-number Reward and a float32
// Difficulty, to the end of the file.
struct MissionRecord {
  std::string Name;
  int32_t Reward = 0;
  float Difficulty = 0;
  bool operator==(const MissionRecord& other) const
  {
    return Name == other.Name && Reward == other.Reward && Difficulty == other.Difficulty;
  }
};

constexpr int32_t MissionsHeader = 4;
constexpr int32_t MissionSize = 24;

class TMissionsFile : public TRecordFile<MissionRecord> {
public:
  bool Load(const std::string& path, Files::TRecovery how = Files::TRecovery::SetRight);
  bool Save();
  // Puts `text`, a whole number, into field `field` (0 Reward, 1 Difficulty) of the record at
  // `index`; whether it was taken.
  bool ApplyValue(int index, int field, const std::string& text);

private:
  bool ReadFile(const std::string& path);
};

// The records' field table, for the history.
const TRecordFields<MissionRecord>& MissionRecordFields();

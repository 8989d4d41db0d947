// Fuzz target: the conditions, formulas and presets a user types or a file holds, read over the
// records of a small vehicles file and a weapons file. Whatever the text, reading it ends with an
// expression or with a reason that places the fault inside the text, never a crash; an expression
// read gives each record a finite value or a reason; a plan's changes are all ones the field's
// rules take, and its preview leaves the records as they were.
//
// The input: a byte of choices (which file, and whether the text is a condition, assignments, a
// way to carry a preset's values or a preset), then the text.
#include "exchange/Expression.h"
#include "exchange/GameFiles.h"
#include "exchange/Presets.h"
#include "kinds/FileKinds.h"
#include "tests/fuzz/Fuzz.h"
#include "tools/samples/VehiclesSample.h"
#include "tools/samples/WeaponsSample.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace Exchange;

namespace {

// The two files, written once into a folder of the run's own and loaded; removed at the end.
struct TFiles {
  fs::path Folder;
  std::unique_ptr<TGameFile> Vehicles;
  std::unique_ptr<TGameFile> Weapons;

  TFiles()
  {
    std::error_code ec;
    Folder = fs::temp_directory_path(ec) / ("velkora-fuzz-expression-" + std::to_string(std::rand()) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(Folder, ec);
    std::vector<Samples::TVehicleValues> vehicles(5);
    const char* names[] = {"heavy", "light", "twin", "twin", ""};
    for (size_t i = 0; i < vehicles.size(); ++i)
      vehicles[i].Name = names[i];
    vehicles[0].Weight = 2000;
    vehicles[1].Weight = 0;
    vehicles[1].RWD = 2;
    vehicles[2].MaxSpeedKMH = std::nanf("");
    vehicles[3].Weight = 1700;
    Vehicles = Load("vehicles.bin", Samples::VehiclesFileBytes(vehicles));
    Weapons = Load("predmety.def", Samples::WeaponsFileBytes(Samples::WeaponsDemoRecords()));
    if (!Vehicles || !Weapons)
      std::abort();
  }
  ~TFiles()
  {
    Vehicles.reset();
    Weapons.reset();
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  std::unique_ptr<TGameFile> Load(const std::string& name, const std::string& bytes) const
  {
    const fs::path path = Folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    const TFileKind* kind = Kinds::Detect(path.u8string());
    std::unique_ptr<TGameFile> file = kind ? kind->NewGameFile() : nullptr;
    if (!file || !file->Load(path.u8string(), nullptr))
      return nullptr;
    return file;
  }
};

TFiles& TheFiles()
{
  static TFiles files;
  return files;
}

std::vector<int> Listed(const TRecordsAdapter& records)
{
  std::vector<int> listed;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      listed.push_back(i);
  return listed;
}

// A reason must place its fault inside the text.
void CheckRefusal(const std::string& text, const std::string& error, size_t position)
{
  if (error.empty() || position > text.size() || error.find("at character ") == std::string::npos)
    std::abort();
}

// What a plan changes the rules take, and its preview leaves the records as they were.
void CheckPlan(TRecordsAdapter& records, const TCellPlan& plan)
{
  for (const TCellValue& change : plan.Changes) {
    const TCellCheck check = records.Check(change.Index, change.Field, change.Text);
    if (check.Refused || !check.Changes)
      std::abort();
  }
  for (const TCellRefusal& refusal : plan.Refused)
    if (refusal.Reason.Empty() || refusal.Field < 0)
      std::abort();
  if (plan.Changes.empty())
    return;
  const std::any before = records.Snapshot();
  PreviewPlan(records, plan);
  for (int i = 0; i < records.Count(); ++i)
    if (records.ChangedValues(i, before) != 0)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  const uint8_t choices = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  TRecordsAdapter& records = (choices & 1) ? TheFiles().Weapons->Records() : TheFiles().Vehicles->Records();
  const std::vector<int> listed = Listed(records);
  TReason error;
  size_t position = 0;
  switch ((choices >> 1) % 4) {
    case 0: {
      TExpression condition;
      if (!condition.Read(text, records, &error, &position)) {
        CheckRefusal(text, error.English(), position);
        break;
      }
      const TMatches matches = MatchRecords(records, condition);
      if (matches.Records.size() + matches.Undecided.size() > listed.size())
        std::abort();
      for (const int index : listed) {
        double value = 0;
        TReason reason;
        if (condition.Evaluate(records, index, value, &reason) ? !std::isfinite(value) : reason.Empty())
          std::abort();
      }
      break;
    }
    case 1: {
      std::vector<TAssignment> assignments;
      if (!ReadAssignments(text, records, assignments, &error, &position)) {
        CheckRefusal(text, error.English(), position);
        break;
      }
      CheckPlan(records, PlanAssignments(records, listed, assignments));
      break;
    }
    case 2: {
      TCarryChoice choice;
      TPreset preset;
      if (ReadCarryChoice(text, records, choice, &error) &&
          MakePreset(records, listed.front(), records, listed.back(), choice, {}, preset, &error)) {
        TPreset read;
        if (!ReadPreset(PresetJson(preset, records), records, read, &error) ||
            read.Values.size() != preset.Values.size())
          std::abort();
      }
      break;
    }
    default: {
      TPreset preset;
      if (ReadPreset(text, records, preset, &error))
        CheckPlan(records, PlanPreset(records, listed, preset));
      else if (error.Empty())
        std::abort();
      break;
    }
  }
  return 0;
}

const int FuzzChangesPerSeed = 300;

std::vector<std::string> FuzzSeeds()
{
  const auto seed = [](int choices, const std::string& text) { return std::string(1, char(choices)) + text; };
  return {
      seed(0, "RWD == 1 && Weight > 1500"),
      seed(0, "MaxPower / Weight > 0.1 || !(abs(GearFactor - 1) < 0.01)"),
      seed(0, "Weight > 0 ? min(MaxRPM, 7000, [MaxPower]) >= 3000 : sqrt(ln(2)) < 1"),
      seed(1, "SoundType == 66 && RoundsPerClip * 2 > TotalRounds"),
      seed(2, "Weight = Weight * 1.1; MaxPower = round(MaxPower / 3) + 2^3; RWD = !RWD"),
      seed(2, "FourWheelTurning = Weight >= 1600; GearFactor = MaxPower / Weight"),
      seed(3, "SoundType = 66; RoundsPerClip = clamp(RoundsPerClip * 1.5, 1, 99)"),
      seed(4, "ratio, Weight=difference, RWD=value"),
      seed(6,
           "{\"kind\": \"vehicles\", \"values\": {\"Weight\": {\"ratio\": 1.1}, \"MaxPower\": "
           "{\"difference\": -5}, \"RWD\": {\"value\": \"0\"}}}"),
      seed(7, "{\"values\": {\"SoundType\": {\"value\": \"Bat\"}, \"Range\": {\"ratio\": 0.5}}}"),
  };
}

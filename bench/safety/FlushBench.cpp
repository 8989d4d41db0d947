// What waiting for the disk costs the saves: one script save of a generated 16 MiB scene and one
// save of a generated 1,000-record vehicles.bin, each with the flushes (TOsFile::Flush, the
// folder after a rename) and without them (Files::SetDiskFlushes(false)), in interleaved repetitions,
// reported as medians and their ratio. Both the first save after opening (which makes the
// backup) and a later one (backup already made) are measured.
//   bench_flush [folder] [repetitions]
// The folder should lie on the disk to measure (the system's temporary folder by default).
#include "binfile/FileSystem.h"
#include "scene/Scene2File.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/VehiclesFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs `work` after `prepare` (not timed) with and without flushes, alternating which goes first,
// and prints the medians and their ratio.
void Compare(const char* what, int repetitions, const std::function<void()>& prepare, const std::function<bool()>& work)
{
  std::vector<double> with, without;
  for (int rep = 0; rep < repetitions; ++rep) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool flushing = (rep + turn) % 2 == 0;
      prepare();
      Files::SetDiskFlushes(flushing);
      const auto start = Clock::now();
      const bool ok = work();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      Files::SetDiskFlushes(true);
      if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
      }
      (flushing ? with : without).push_back(ms);
    }
  }
  const double w = Median(with), wo = Median(without);
  std::printf("%-46s %9.1f ms with flushes %9.1f ms without   x%.2f\n", what, w, wo, w / wo);
}

}  // namespace

int main(int argc, char** argv)
{
  const fs::path base = argc > 1 ? fs::u8path(argv[1]) : fs::temp_directory_path();
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const fs::path dir = base / ("velkora-flush-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  std::printf("folder %s, median of %d interleaved repetitions each\n", dir.u8string().c_str(), repetitions);

  // ---- Scene: one script near the start, so the copy moves almost all of the file.
  const std::string scenePath = (dir / "scene2.bin").u8string();
  const std::string scene = Samples::SceneGenerated(20000, 16u << 20);
  int target = -1;
  {
    Samples::WriteBytes(scenePath, scene);
    TSceneFile probe;
    probe.Load(scenePath);
    for (int i = 0; i < probe.Count() && target < 0; ++i)
      if (probe.RecordAt(i)->HasScript)
        target = i;
  }
  std::printf("scene2.bin: %zu bytes (%.1f MiB)\n", scene.size(), scene.size() / 1048576.0);
  TSceneFile sceneFile;
  const auto editScript = [&] {
    SceneRecord* r = sceneFile.RecordAt(target);
    r->Script = "// benchmark edit\r\n" + r->Script;
    r->ScriptChanged = true;
  };
  const auto freshScene = [&] {
    Samples::WriteBytes(scenePath, scene);
    fs::remove(fs::u8path(scenePath + ".bak"));
    sceneFile.Load(scenePath);
    editScript();
  };
  Compare("scene: first script save (backup, copy, re-read)", repetitions, freshScene,
          [&] { return sceneFile.Save(); });
  Compare(
      "scene: later script save (copy, re-read)", repetitions,
      [&] {
        freshScene();
        sceneFile.Save();  // makes the backup
        editScript();
      },
      [&] { return sceneFile.Save(); });

  // ---- Vehicles: every field of every record in place, then one flush.
  const std::string vehiclesPath = (dir / "vehicles.bin").u8string();
  const std::string vehicles = Samples::VehiclesGenerated(1000);
  std::printf("vehicles.bin: 1000 records, %zu bytes\n", vehicles.size());
  TVehiclesFile vehiclesFile;
  const auto freshVehicles = [&] {
    Samples::WriteBytes(vehiclesPath, vehicles);
    fs::remove(fs::u8path(vehiclesPath + ".bak"));
    vehiclesFile.Load(vehiclesPath);
  };
  Compare("vehicles: first save (backup, writes)", repetitions, freshVehicles, [&] { return vehiclesFile.Save(); });
  Compare(
      "vehicles: later save (writes)", repetitions,
      [&] {
        freshVehicles();
        vehiclesFile.Save();  // makes the backup
      },
      [&] { return vehiclesFile.Save(); });

  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}

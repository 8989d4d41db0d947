// What the safety of the saves costs: the waits for the disk, the block replacement's copy, and the
// flush of many files at once; see kHelp.
#include "../BenchSupport.h"

#include "binfile/Binaryfile.h"
#include "binfile/FileSystem.h"
#include "binfile/OsFile.h"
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

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* const kHelp =
    "bench_flush [--rounds R] [FOLDER]\n"
    "\n"
    "Measures in FOLDER (the system's temporary folder; it should lie on the disk to measure), R\n"
    "rounds (7), as medians of interleaved runs:\n"
    "  the saves with the flushes to the disk and without them (Files::SetDiskFlushes(false)): one\n"
    "  script save of a generated 16 MiB scene and one save of every Weight of a generated\n"
    "  1,000-record vehicles.bin, the first save of an opening (which makes the backup) and a\n"
    "  later one;\n"
    "  ReplaceBlock of the 16 MiB scene (no progress shown) against cp's copy of it\n"
    "  (std::filesystem::copy_file), both to a new file;\n"
    "  the flush of 2,000 new files of 8 KiB, file by file as FlushFilesToDisk does it, against\n"
    "  the same files written without a flush and, on Linux, against one flush of the whole volume\n"
    "  (syncfs, which also waits for every other program's writes).\n";

using Clock = std::chrono::steady_clock;

// Takes the values by copy, so sorting leaves the caller's vector in its order. With an odd count
// it returns the middle value, and with an even count it returns the mean of the two middle
// values: {3, 1, 4, 2} sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5.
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
      // Each repetition times one run with flushes and one without, and the order swaps every
      // repetition. For rep 0, turn 0 flushes and turn 1 does not; for rep 1, turn 0 does not and
      // turn 1 flushes. Neither mode is always the one that runs on a freshly prepared cache.
      const bool flushing = (rep + turn) % 2 == 0;
      prepare();
      // This is set after prepare, so the untimed preparing work, such as the backup-making save,
      // runs with flushes on as the line after the timing leaves them.
      Files::SetDiskFlushes(flushing);
      const auto start = Clock::now();
      const bool ok = work();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      // Flushes are turned back on before the failure check. The next prepare, and every later
      // part of main, therefore never inherits the unflushed setting.
      Files::SetDiskFlushes(true);
      if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
      }
      (flushing ? with : without).push_back(ms);
    }
  }
  // A figure above 1 is what the flushes add: 30 ms with them against 20 ms without prints x1.50.
  const double w = Median(with), wo = Median(without);
  std::printf("%-46s %9.1f ms with flushes %9.1f ms without   x%.2f\n", what, w, wo, w / wo);
}

}  // namespace

int main(int argc, char** argv)
{
  fs::path base = fs::temp_directory_path();
  int repetitions = 7;
  // A non-numeric rounds value gives atoi 0 and so one round. A trailing "--rounds" with no value
  // falls to the else branch and becomes the folder. When several folders are given, the last one
  // wins.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--rounds" && i + 1 < argc)
      repetitions = std::max(1, std::atoi(argv[++i]));
    else
      base = fs::u8path(arg);
  }
  // The clock's tick count makes the folder new for each run, so files of an earlier run never
  // interfere. The whole folder is removed at the end.
  const fs::path dir = base / ("velkora-flush-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  std::printf("folder %s, median of %d interleaved repetitions each\n", dir.u8string().c_str(), repetitions);

  // ---- Scene: one script near the start, so the copy moves almost all of the file.
  const std::string scenePath = (dir / "scene2.bin").u8string();
  // The scene is generated once and kept in memory, so every preparation rewrites the same bytes.
  // 16u << 20 is 16 MiB.
  const std::string scene = Samples::SceneGenerated(20000, 16u << 20);
  int target = -1;
  {
    Samples::WriteBytes(scenePath, scene);
    TSceneFile probe;
    probe.Load(scenePath);
    // The target is the first record with a script, and the loop stops as soon as it is set. The
    // script block then lies near the start and the save has to move nearly the whole file.
    for (int i = 0; i < probe.Count() && target < 0; ++i)
      if (probe.RecordAt(i)->HasScript)
        target = i;
  }
  std::printf("scene2.bin: %zu bytes (%.1f MiB)\n", scene.size(), scene.size() / 1048576.0);
  TSceneFile sceneFile;
  const auto editScript = [&] {
    SceneRecord* r = sceneFile.RecordAt(target);
    // Prefixing a line changes the script's length, so the save cannot write it in place and goes
    // through the block copy.
    r->Script = "// benchmark edit\r\n" + r->Script;
    r->ScriptChanged = true;
  };
  // The .bak is removed so that the next save is again the first of an opening and makes the
  // backup.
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
        // This untimed save consumes the first edit and makes the backup. editScript then gives
        // the timed save a fresh change to write.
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
  // Every record changes, so the timed save writes all 1,000 records and not just one.
  const auto everyWeight = [&] {
    for (int i = 0; i < vehiclesFile.Count(); ++i)
      vehiclesFile.RecordAt(i)->Weight += 1;
  };
  Compare(
      "vehicles: first save (backup, writes)", repetitions,
      [&] {
        freshVehicles();
        everyWeight();
      },
      [&] { return vehiclesFile.Save(); });
  Compare(
      "vehicles: later save (writes)", repetitions,
      [&] {
        freshVehicles();
        vehiclesFile.Save();  // makes the backup
        everyWeight();
      },
      [&] { return vehiclesFile.Save(); });

  // ---- ReplaceBlock against cp, both to a new file, the scene's block replaced near its start.
  {
    Samples::WriteBytes(scenePath, scene);
    const std::string copyPath = (dir / "copy.bin").u8string();
    Bench::TInterleaved runs;
    std::size_t sink = 0;
    const auto noCopies = [&] {
      fs::remove(fs::u8path(copyPath));
      fs::remove(fs::u8path(scenePath + ".NEW"));
    };
    // copy_file without overwrite fails if the target exists. noCopies therefore removes the copy
    // and the .NEW left by ReplaceBlock before every run and once afterwards.
    const size_t cp = runs.Add(
        "cp to a new file (copy_file)",
        [&] { sink += size_t(fs::copy_file(fs::u8path(scenePath), fs::u8path(copyPath))); }, noCopies);
    const size_t replace = runs.Add(
        "ReplaceBlock to a new file",
        [&] {
          TBinaryFile file;
          file.Path = scenePath;
          // The 150 bytes take the place of the range 1000 to 1100, so the block changes size and
          // everything after it must be shifted in the new file. A success is a return of 1.
          sink += size_t(file.ReplaceBlock(1000, 1100, std::string(150, 'x')) == 1);
        },
        noCopies);
    // ReplaceBlock gets three times the rounds (21 for the default 7), as these runs are short and
    // noisier.
    runs.Run(repetitions * 3);
    noCopies();
    std::printf("\nscene2.bin, %zu bytes, %d rounds:\n", scene.size(), repetitions * 3);
    runs.PrintTimes();
    std::printf("ReplaceBlock against cp, to a new file: %.2f x (goal <= 1.3 x)%s\n",
                runs.Median(replace) / runs.Median(cp), sink > 0 ? "" : " (failed)");
  }

  // ---- Many new files put on the disk: file by file (side by side), not written, the whole volume.
  {
    constexpr int kFiles = 2000;
    const fs::path many = dir / "many";
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i)
      paths.push_back((many / ("script" + std::to_string(i) + ".txt")).u8string());
    // The test writes 2,000 files of 8,192 bytes, 16,384,000 bytes in all, each file through its
    // own WriteBytes.
    const std::string text(8192, 's');
    const auto write = [&] {
      for (const std::string& path : paths)
        Samples::WriteBytes(path, text);
    };
    // Untimed: the files of the run before go, and their removal is put on the disk.
    const auto empty = [&] {
      fs::remove_all(many);
      fs::create_directories(many);
      // The folder entry is flushed so that the deletion of the last run's files is on the disk
      // before the next timed run. Otherwise the next run would also pay for it.
      Files::FlushFolderOf((many / "x").u8string());
#ifdef __linux__
      // syncfs needs a descriptor on the volume, and the folder opened read-only serves. It
      // flushes that whole file system, including other programs' pending writes.
      const int fd = ::open(many.c_str(), O_RDONLY | O_DIRECTORY);
      ::syncfs(fd);
      ::close(fd);
#endif
    };
    Bench::TInterleaved runs;
    std::size_t sink = 0;
    const size_t unflushed = runs.Add("written, not flushed", write, empty);
    const size_t fileByFile = runs.Add(
        "written, flushed file by file (FlushFilesToDisk)",
        [&] {
          write();
          sink += size_t(Files::FlushFilesToDisk(paths));
        },
        empty);
#ifdef __linux__
    // This case exists only on Linux, so the index and the ratio printed from it are both inside
    // the same guard.
    const size_t volume = runs.Add(
        "written, the whole volume flushed (syncfs)",
        [&] {
          write();
          const int fd = ::open(many.c_str(), O_RDONLY | O_DIRECTORY);
          sink += size_t(::syncfs(fd) == 0);
          ::close(fd);
        },
        empty);
#endif
    runs.Run(repetitions);
    std::printf("\n%d new files of %zu bytes, %d rounds:\n", kFiles, text.size(), repetitions);
    runs.PrintTimes();
    std::printf("flushed file by file, against not flushed: %.2f x\n",
                runs.Median(fileByFile) / runs.Median(unflushed));
#ifdef __linux__
    std::printf("flushed file by file, against the whole volume flushed: %.2f x\n",
                runs.Median(fileByFile) / runs.Median(volume));
#endif
    // sink stays 0 only if every FlushFilesToDisk and syncfs call failed. One success is enough to
    // silence the message.
    if (sink == 0)
      std::printf("(a flush failed)\n");
  }

  // The error_code form keeps a failed cleanup from throwing, so the exit status stays 0 once
  // every figure has been printed.
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}

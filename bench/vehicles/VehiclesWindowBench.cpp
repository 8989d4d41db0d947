// The vehicles editor's figures on a generated vehicles.bin of 1,000 records, in the program as
// the user runs it (main window and progress pop-up on screen, offscreen platform):
//   vehicles_window_bench [records] [rounds]
// Every figure is taken in the same run, the cases interleaved round by round, as medians: the
// window load against one plain read of the file, the save against as many bare open, positioned
// write and close calls as it makes (31 per record), and the share of the load and of the save
// spent on the progress pop-up: one minus the processor time of the same work with no progress
// shown over that with the pop-up, round by round. A run with the pop-up's calls timed one by one
// shows where its time goes.
#include "../BenchProgram.h"
#include "../BenchSupport.h"

#include "binfile/OsFile.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/Vehicles.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  Bench::TProgram program;

  const std::string bytes = Samples::VehiclesGenerated(records);
  const fs::path dir = fs::temp_directory_path() /
                       ("velkora-vehicles-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string path = (dir / "vehicles.bin").u8string();
  Samples::WriteBytes(path, bytes);
  std::printf("vehicles.bin: %d records, %zu bytes; %d rounds, medians\n", records, bytes.size(), rounds);

  // Where the save writes: 31 fields per record, as many bytes as each has.
  std::vector<std::pair<int64_t, int>> fields;
  {
    TVehiclesFile file;
    file.Load(path);
    const TFieldOffsets& at = file.FieldOffsets();
    for (int32_t base : file.RecordBases()) {
      for (int entry = vfWeight; entry <= vfFourWheelTurning; ++entry) {
        if (entry == vfRWD || entry == vfFWD || entry == vfRoof)
          fields.push_back({int64_t(base) + at[size_t(entry)], 1});
        else if (entry == vfFourWheelTurning)
          fields.push_back({int64_t(base) + at[size_t(entry)], 2});
        else
          fields.push_back({int64_t(base) + at[size_t(entry)], 4});
      }
    }
  }

  TVehiclesWin* win = nullptr;
  Bench::TTimedProgress timed;
  std::vector<Bench::TTimedProgress> loadCalls, saveCalls;  // the pop-up's calls of each timed run
  using TShown = Bench::TProgram::TShown;
  const QString caption = QString::fromStdString("Vehicles Editor - " + path);
  auto freshWindow = [&](TShown shown) { return program.FreshEditor(win, caption, shown, timed); };
  auto loadedWindow = [&](TShown shown) {
    return [&, shown] {
      freshWindow(TShown::PopUp)();
      win->LoadFile(path);
      QCoreApplication::processEvents();
      Bench::TProgram::Use(shown, timed);
    };
  };

  Bench::TInterleaved runs;
  std::size_t sink = 0;
  const size_t read = runs.Add("plain read of the file", [&] {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string all(bytes.size(), '\0');
    sink += std::fread(all.data(), 1, all.size(), f);
    std::fclose(f);
  });
  auto load = [&] {
    win->LoadFile(path);
    QCoreApplication::processEvents();
    sink += size_t(win->ObjectTree->topLevelItemCount());
  };
  runs.Add(
      "window load, the pop-up's calls timed",
      [&] {
        load();
        loadCalls.push_back(timed);
      },
      freshWindow(TShown::TimedPopUp));
  const size_t loadRun = runs.Add("window load", load, freshWindow(TShown::PopUp));
  const size_t loadSilent = runs.Add("window load, no progress shown", load, freshWindow(TShown::Nothing));
  const size_t bare = runs.Add("bare open, positioned write, close per field", [&] {
    for (const auto& field : fields) {
      TOsFile out;
      sink += out.Open(path, TOsFile::Mode::ReadWriteExisting) &&
              out.Write(field.first, bytes.data() + field.first, field.second) && out.Close();
    }
  });
  auto save = [&] {
    win->SaveFile();
    sink += size_t(!win->Modified);
  };
  runs.Add(
      "window save, the pop-up's calls timed",
      [&] {
        save();
        saveCalls.push_back(timed);
      },
      loadedWindow(TShown::TimedPopUp));
  const size_t saveRun = runs.Add("window save", save, loadedWindow(TShown::PopUp));
  const size_t saveSilent = runs.Add("window save, no progress shown", save, loadedWindow(TShown::Nothing));
  runs.Run(rounds);
  Bench::TProgram::UsePopUp(true);
  program.CloseEditors();
  const bool unchanged = Samples::ReadBytes(path) == bytes;
  fs::remove_all(dir);

  std::printf("\nTimes (%zu field writes per save):\n", fields.size());
  runs.PrintTimes();
  Bench::TTimedProgress::PrintMedians("load: in the pop-up's calls", loadCalls);
  Bench::TTimedProgress::PrintMedians("save: in the pop-up's calls", saveCalls);
  std::printf("\n");
  Bench::Row("What (vehicles.bin, 1,000 records)", "Figure", "Goal");
  Bench::Row("Share of a window load spent on the progress pop-up",
             Bench::Percent(runs.MedianCpuShare(loadRun, loadSilent)), "<= 5 %");
  Bench::Row("Share of a save spent on the progress pop-up", Bench::Percent(runs.MedianCpuShare(saveRun, saveSilent)),
             "<= 5 %");
  Bench::Row("Window load, against one plain read of the file", Bench::Ratio(runs.Median(loadRun) / runs.Median(read)),
             "<= 20 x");
  Bench::Row("Save, against as many bare open / write / close calls",
             Bench::Ratio(runs.Median(saveRun) / runs.Median(bare)), "<= 1.3 x");
  std::printf("\nfile unchanged by the saves: %s\n", unchanged ? "yes" : "NO");
  return sink > 0 && unchanged ? 0 : 1;
}

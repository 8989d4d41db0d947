// The vehicles editor's figures on a generated vehicles.bin, in the program as the user runs it
// (main window and progress pop-up on screen, offscreen platform); see kHelp.
#include "../BenchFiles.h"
#include "../BenchProgram.h"
#include "../BenchSupport.h"

#include "binfile/Bytes.h"
#include "binfile/OsFile.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/Vehicles.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Printed whole for --help or -h, before anything is made; its defaults (10000 records, 15 rounds)
// match main's first lines.
const char* const kHelp =
    "vehicles_window_bench [--records N] [--rounds R]\n"
    "\n"
    "Times the vehicles editor window on a generated vehicles.bin of N records (10000), in the\n"
    "program as the user runs it (main window and progress pop-up on screen, offscreen platform),\n"
    "R rounds (15), every case once a round, every other round in the reverse order; the figures\n"
    "are medians:\n"
    "  the window's load against one plain read of the file (fread);\n"
    "  the window's Save (File > Save: the progress pop-up, the save, the message) with every\n"
    "  record's Weight changed, against a read of the whole file, an overwrite of it in place and\n"
    "  one flush (on a copy of the file);\n"
    "  the window's Save with one value changed, against a read of the whole file, one 4-byte\n"
    "  write in place and one flush (on the copy);\n"
    "  the share of a load and of a save spent on the progress pop-up: one minus the processor\n"
    "  time of the same work with no progress shown over that with the pop-up, round by round.\n"
    "The saves are later saves of one window (its first save, which makes the backup, comes before\n"
    "the rounds); every round changes the values (untimed) and saves. A run with the pop-up's calls\n"
    "timed one by one shows where its time goes. The files lie in the system's temporary folder.\n";

}  // namespace

// Two windows take part. `editor` stays open on vehicles.bin for every save; `win` is closed and
// made anew before each load case on plain.bin, which also serves the plain reads and writes. Each
// case's second callable to Add is its untimed preparation, and it also picks how progress shows
// for the timed part.
int main(int argc, char** argv)
{
  int records = 10000;
  int rounds = 15;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Any argument other than these flags is ignored, as is a flag given last with no value; a
    // value that is no number becomes 1.
    if ((std::strcmp(argv[i], "--records") == 0 || std::strcmp(argv[i], "--rounds") == 0) && i + 1 < argc) {
      (std::strcmp(argv[i], "--records") == 0 ? records : rounds) = std::max(1, std::atoi(argv[i + 1]));
      ++i;
    }
  }
  // Chosen before QApplication is made, since Qt picks its platform when the application object is
  // built.
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  Bench::TProgram program;

  const std::string bytes = Samples::VehiclesGenerated(records);
  const fs::path dir = fs::temp_directory_path() /
                       ("velkora-vehicles-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string path = (dir / "vehicles.bin").u8string();
  const std::string plain = (dir / "plain.bin").u8string();  // the plain reads and writes go here
  for (const std::string& name : {path, plain})
    Bench::WriteFlushed(name, bytes);
  std::printf("vehicles.bin: %d records, %zu bytes; %d rounds, medians\n", records, bytes.size(), rounds);

  TVehiclesWin* win = nullptr;
  Bench::TTimedProgress timed;
  // Each run with the pop-up's calls timed appends a copy of `timed`, so the per-call medians are
  // taken over the rounds.
  std::vector<Bench::TTimedProgress> loadCalls, saveCalls;  // the pop-up's calls of each timed run
  using TShown = Bench::TProgram::TShown;
  const QString caption = QString::fromStdString("Vehicles Editor - " + plain);
  // A new window for a load, the one before closed; the window of the saves stays open.
  auto freshWindow = [&](TShown shown) {
    // `shown` is copied into the returned preparation because that preparation outlives this call;
    // `win`, `program` and `timed` are shared by reference.
    return [&, shown] {
      Bench::TProgram::UsePopUp(true);
      if (win) {
        win->parentWidget()->close();
        // The close leaves work pending, so the event loop runs a few times and posted deletions
        // are delivered. The old window's teardown then falls before the next load is timed, not
        // inside it.
        for (int i = 0; i < 3; ++i)
          QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
      win = program.NewEditor<TVehiclesWin>(caption);
      // Set last, after the window exists, so the load that follows shows its progress as `shown`
      // asks: a pop-up, a pop-up whose calls are timed, or nothing.
      Bench::TProgram::Use(shown, timed);
    };
  };

  // The window of the saves: opened once, its first save made.
  TVehiclesWin* editor = program.NewEditor<TVehiclesWin>(QString::fromStdString("Vehicles Editor - " + path));
  editor->LoadFile(path);
  // Marked modified and saved once before the rounds. Per kHelp this first save makes the backup,
  // so every timed save is a later save of the same window.
  editor->Modified = true;
  editor->SaveFile();
  const int middle = records / 2;
  // Byte offset of the middle record's Weight (record 5000 of 10000), where the plain 4-byte write
  // goes to match the one-value save.
  const int64_t oneAt =
      int64_t(editor->Vehicles.RecordBases()[size_t(middle)]) + editor->Vehicles.FieldOffsets()[vfWeight];
  // Counts of the Weight changes the preparations made; the check after the rounds rebuilds the
  // expected bytes from them.
  int allRuns = 0, oneRuns = 0;
  // Every record's Weight changed, or one, as edits leave them; the run's progress shown as `shown`.
  const auto edited = [&](bool every, TShown shown) {
    return [&, every, shown] {
      Bench::TProgram::UsePopUp(true);
      if (every) {
        for (int i = 0; i < editor->Vehicles.Count(); ++i)
          editor->Vehicles.RecordAt(i)->Weight += 1;
        // All three every-Weight cases count here, so with 15 rounds allRuns reaches 45.
        ++allRuns;
      } else {
        editor->Vehicles.RecordAt(middle)->Weight += 1;
        ++oneRuns;
      }
      // The window is told it has changes, as an edit would leave it, and pending events run
      // before the save is timed.
      editor->Modified = true;
      QCoreApplication::processEvents();
      Bench::TProgram::Use(shown, timed);
    };
  };

  Bench::TInterleaved runs;
  std::size_t sink = 0;
  std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  const size_t read = runs.Add("plain read of the file", [&] {
    std::FILE* f = std::fopen(plain.c_str(), "rb");
    sink += std::fread(buffer.get(), 1, bytes.size(), f);
    std::fclose(f);
  });
  auto load = [&] {
    win->LoadFile(plain);
    QCoreApplication::processEvents();
    // Adding the tree's item count gives the load a result that is used. The three load cases
    // differ only in the progress their preparation chose.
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
  const size_t rewrite = runs.Add("read whole file + overwrite in place + one flush",
                                  [&] { sink += Bench::ReadWriteFlush(plain, buffer.get(), int64_t(bytes.size())); });
  const size_t poke = runs.Add("read whole file + one 4-byte write + one flush", [&] {
    sink += Bench::ReadWriteFlush(plain, buffer.get(), int64_t(bytes.size()), oneAt, 4);
  });
  auto save = [&] {
    editor->SaveFile();
    sink += size_t(!editor->Modified);
  };
  runs.Add(
      "window save, every Weight, the pop-up's calls timed",
      [&] {
        save();
        saveCalls.push_back(timed);
      },
      edited(true, TShown::TimedPopUp));
  const size_t saveAll = runs.Add("window save, every Weight changed", save, edited(true, TShown::PopUp));
  const size_t saveSilent =
      runs.Add("window save, every Weight, no progress shown", save, edited(true, TShown::Nothing));
  const size_t saveOne = runs.Add("window save, one value changed", save, edited(false, TShown::PopUp));
  runs.Run(rounds);
  Bench::TProgram::UsePopUp(true);

  // What the saves wrote: the Weights as the rounds changed them, and nothing else.
  std::string expected = bytes;
  {
    TVehiclesFile probe;
    Bench::Require(probe.Load(plain), "load");
    for (int i = 0; i < probe.Count(); ++i) {
      float weight = probe.RecordAt(i)->Weight;
      // Adding 1 at a time in float repeats the saves' own rounding. With 15 rounds the middle
      // record gets 45 + 15 = 60 additions, the others 45.
      for (int k = 0; k < allRuns + (i == middle ? oneRuns : 0); ++k)
        weight += 1;
      PutLE(expected, size_t(probe.RecordBases()[size_t(i)] + probe.FieldOffsets()[vfWeight]), FloatToBits(weight));
    }
  }
  program.CloseEditors();
  // The whole file is compared, so a save that changed any byte other than a Weight fails the
  // check.
  const bool right = Samples::ReadBytes(path) == expected;
  fs::remove_all(dir);

  std::printf("\nTimes:\n");
  runs.PrintTimes();
  Bench::TTimedProgress::PrintMedians("load: in the pop-up's calls", loadCalls);
  Bench::TTimedProgress::PrintMedians("save: in the pop-up's calls", saveCalls);
  std::printf("\n");
  char heading[96];
  std::snprintf(heading, sizeof heading, "What (vehicles.bin, %d records, %zu bytes)", records, bytes.size());
  Bench::Row(heading, "Figure", "Goal");
  // Per kHelp, each round gives one minus the silent run's processor time over the pop-up run's.
  // The median of these shares is shown as a percentage.
  Bench::Row("Share of a window load spent on the progress pop-up",
             Bench::Percent(runs.MedianCpuShare(loadRun, loadSilent)), "<= 2 %");
  Bench::Row("Share of a save spent on the progress pop-up", Bench::Percent(runs.MedianCpuShare(saveAll, saveSilent)),
             "<= 2 %");
  Bench::Row("Window load, against one plain read of the file", Bench::Ratio(runs.Median(loadRun) / runs.Median(read)),
             "<= 20 x");
  Bench::Row("Save, every Weight changed, against read + overwrite + flush",
             Bench::Ratio(runs.Median(saveAll) / runs.Median(rewrite)), "<= 2 x");
  Bench::Row("Save, one value changed, against read + 4-byte write + flush",
             Bench::Ratio(runs.Median(saveOne) / runs.Median(poke)), "<= 2 x");
  std::printf("\nthe saves wrote exactly the changed values: %s\n", right ? "yes" : "NO");
  return sink > 0 && right ? 0 : 1;
}

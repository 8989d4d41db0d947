// The scene editor's figures on a generated scene of 16 MiB with 20,000 records, in the program
// as the user runs it (main window and progress pop-up on screen, offscreen platform):
//   bench_scene [rounds]
// Every figure is taken in the same run, the cases interleaved round by round, as medians: a
// window load against one plain read of the file, ReplaceBlock against a plain copy of the
// file (each to a new file; and both flushed to the disk, as the copy is before it replaces the
// scene), one script save (the first of an opening, which makes the backup, and a later one)
// against a plain copy plus a window load, ten scripts in one save against one, the peak memory
// of a script save against the file's size, and the share of a load and of a save spent on the
// progress pop-up: one minus the processor time of the same work with no progress shown over
// that with the pop-up, round by round (processor time, as it is less touched than the clock by
// what other programs do meanwhile). A run with the pop-up's calls timed one by one shows where
// its time goes. BENCH_ONLY=<name> runs only some cases (see BenchSupport.h), for profiling.
#include "../BenchProgram.h"
#include "../BenchSupport.h"

#include "binfile/Binaryfile.h"
#include "binfile/FileSystem.h"
#include "binfile/OsFile.h"
#include "scene/Scene2.h"
#include "scene/Scene2File.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Record indices of `count` definitions with a script, spread over the file.
std::vector<int> SpreadScripts(const TSceneFile& scene, int count)
{
  std::vector<int> scripts;
  for (int i = 0; i < scene.Count(); ++i)
    if (scene.Records()[size_t(i)].HasScript)
      scripts.push_back(i);
  std::vector<int> picked;
  for (int k = 0; k < count && !scripts.empty(); ++k)
    picked.push_back(scripts[scripts.size() * size_t(k) / size_t(count)]);
  return picked;
}

// Waits until the file at `path` is on the disk.
void FlushToDisk(const std::string& path)
{
  TOsFile file;
  if (file.Open(path, TOsFile::Mode::ReadWriteExisting))
    file.Flush();
}

std::string Edited(const std::string& script, int k)
{
  return "// benchmark edit " + std::to_string(k) + "\r\n" + script;
}

}  // namespace

int main(int argc, char** argv)
{
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Bench::TProgram program;

  const fs::path dir = fs::temp_directory_path() /
                       ("velkora-scene-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string path = (dir / "scene2.bin").u8string();                 // saved to, restored before each save
  const std::string loadPath = (dir / "loaded" / "scene2.bin").u8string();  // never changed
  const std::string copyPath = (dir / "copy.bin").u8string();
  const std::string original = Samples::SceneGenerated(20000, 16u << 20);
  Samples::WriteBytes(path, original);
  fs::create_directories(dir / "loaded");
  Samples::WriteBytes(loadPath, original);
  FlushToDisk(loadPath);
  const double fileKiB = original.size() / 1024.0;

  TSceneFile index;
  index.Load(path);
  const std::vector<int> ten = SpreadScripts(index, 10);
  const int one = ten.front();
  std::printf("scene2.bin: %zu bytes (%.1f MiB), %d records; %d rounds, medians\n", original.size(),
              original.size() / 1048576.0, index.Count(), rounds);
  const SceneRecord oneRecord = *index.RecordAt(one);
  const Scene::ScriptSavePlan plan = Scene::PlanScriptSave(oneRecord);
  const std::string oneEdited = Edited(oneRecord.Script, 0);
  index.Close();

  TScene2Win* win = nullptr;
  // A scene window freshly loaded on the original file, with `edits` of its scripts changed. The
  // file is put on the disk first, as a file the user opens has long been.
  auto openEdited = [&](const std::vector<int>& edits) {
    Bench::TProgram::UsePopUp(true);
    program.CloseEditors();
    Samples::WriteBytes(path, original);
    FlushToDisk(path);
    win = program.NewEditor<TScene2Win>(QString::fromStdString("Scene2 Editor - " + path));
    win->LoadFile(path);
    int k = 0;
    for (int i : edits) {
      win->RecordAt(i)->Script = Edited(win->RecordAt(i)->Script, k++);
      win->RecordAt(i)->ScriptChanged = true;
    }
    win->Modified = true;
    QCoreApplication::processEvents();
  };

  // Peak memory of a script save, first, while the heap holds nothing of earlier runs.
  Bench::ReturnFreedMemory();
  const long baseKiB = Bench::ResidentKiB();
  Bench::ResetPeak();
  openEdited({one});
  const long loadPeakKiB = Bench::PeakKiB();
  Bench::ResetPeak();
  win->SaveFile();
  QCoreApplication::processEvents();
  const long savePeakKiB = Bench::PeakKiB();
  const bool oneSaved = !win->Modified;

  Bench::TInterleaved runs;
  std::size_t sink = 0;
  const size_t read = runs.Add("plain read of the file", [&] {
    std::FILE* f = std::fopen(loadPath.c_str(), "rb");
    std::string bytes(original.size(), '\0');
    sink += std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  });
  // Every copy, like the one a save makes, goes to a new file: truncating the last run's copy
  // would make the file system wait for that one's blocks first.
  const auto noCopy = [&] { fs::remove(fs::u8path(copyPath)); };
  const size_t copy = runs.Add(
      "plain copy of the file (copy_file, as cp)",
      [&] { fs::copy_file(fs::u8path(loadPath), fs::u8path(copyPath), fs::copy_options::overwrite_existing); }, noCopy);
  const size_t copyFlushed = runs.Add(
      "plain copy, then flushed to the disk",
      [&] {
        fs::copy_file(fs::u8path(loadPath), fs::u8path(copyPath), fs::copy_options::overwrite_existing);
        TOsFile written;
        sink += size_t(written.Open(copyPath, TOsFile::Mode::ReadWriteExisting) && written.Flush());
      },
      noCopy);
  Bench::TTimedProgress timed;
  std::vector<Bench::TTimedProgress> loadCalls, saveCalls;  // the pop-up's calls of each timed run
  using TShown = Bench::TProgram::TShown;
  const QString caption = QString::fromStdString("Scene2 Editor - " + loadPath);
  auto freshWindow = [&](TShown shown) { return program.FreshEditor(win, caption, shown, timed); };
  auto load = [&] {
    win->LoadFile(loadPath);
    QCoreApplication::processEvents();
    sink += size_t(win->RecordCount());
  };
  runs.Add(
      "window load, the pop-up's calls timed",
      [&] {
        load();
        loadCalls.push_back(timed);
      },
      freshWindow(TShown::TimedPopUp));
  // The walk that indexes the file, as the window's load runs it, without the window.
  const size_t walk = runs.Add("the walk alone (TSceneFile::Load)", [&] {
    TSceneFile scene;
    scene.Load(loadPath);
    sink += size_t(scene.Count());
  });
  const size_t loadRun = runs.Add("window load", load, freshWindow(TShown::PopUp));
  const size_t loadSilent = runs.Add("window load, no progress shown", load, freshWindow(TShown::Nothing));
  // The load followed by the first opening of the node of 10,000 scripts, which makes its items.
  const size_t loadOpened = runs.Add(
      "window load, then the Scripts node opened",
      [&] {
        load();
        win->ScriptsNode->setExpanded(true);
        QCoreApplication::processEvents();
      },
      freshWindow(TShown::PopUp));
  TBinaryFile file;
  auto replaceBlock = [&] {
    file.Open(path);
    sink += size_t(file.ReplaceBlock(int32_t(plan.Start), int32_t(plan.End), oneEdited) == 1);
  };
  // The window open on the file, and no copy of an earlier run left to overwrite.
  auto openNoCopy = [&] {
    openEdited({});
    win->Modified = false;
    fs::remove(fs::u8path(path + ".NEW"));
  };
  const size_t replace = runs.Add("ReplaceBlock to .NEW (window open)", replaceBlock, openNoCopy);
  // The same copy, then flushed to the disk as it is before it replaces the file.
  const size_t replaceFlushed = runs.Add(
      "ReplaceBlock to .NEW, then flushed to the disk",
      [&] {
        replaceBlock();
        TReason why;
        sink += size_t(Files::FlushFileToDisk(path + ".NEW", &why));
      },
      openNoCopy);
  auto save = [&] {
    win->SaveFile();
    QCoreApplication::processEvents();
    sink += size_t(!win->Modified);
  };
  auto edited = [&](const std::vector<int>& edits, TShown shown) {
    return [&, edits, shown] {
      openEdited(edits);
      Bench::TProgram::Use(shown, timed);
    };
  };
  runs.Add(
      "window save of one script, the pop-up's calls timed",
      [&] {
        save();
        saveCalls.push_back(timed);
      },
      edited({one}, TShown::TimedPopUp));
  const size_t saveOne = runs.Add("window save of one script", save, edited({one}, TShown::PopUp));
  const size_t saveOneSilent =
      runs.Add("window save of one script, no progress shown", save, edited({one}, TShown::Nothing));
  const size_t saveTen = runs.Add("window save of ten scripts", save, [&] { openEdited(ten); });
  // A later save of the same opening: the backup was made by the first one.
  const size_t saveLater = runs.Add("later window save of one script", save, [&] {
    openEdited({one});
    win->SaveFile();
    SceneRecord* record = win->RecordAt(one);
    record->Script = Edited(record->Script, 1);
    record->ScriptChanged = true;
    win->Modified = true;
    QCoreApplication::processEvents();
  });
  runs.Run(rounds);
  Bench::TProgram::UsePopUp(true);

  // A ten-script save writes every script.
  openEdited(ten);
  save();
  program.CloseEditors();
  TSceneFile check;
  check.Load(path);
  int found = 0;
  for (const SceneRecord& r : check.Records())
    if (r.HasScript && r.Script.compare(0, 18, "// benchmark edit ") == 0)
      ++found;
  program.CloseEditors();
  check.Close();
  fs::remove_all(dir);

  std::printf("\nTimes:\n");
  runs.PrintTimes();
  Bench::TTimedProgress::PrintMedians("load: in the pop-up's calls", loadCalls);
  Bench::TTimedProgress::PrintMedians("one-script save: in the pop-up's calls", saveCalls);
  std::printf("  %-44s %9.1f MiB above the program's base of %.1f MiB (load: %.1f MiB)\n", "peak during a script save",
              (savePeakKiB - baseKiB) / 1024.0, baseKiB / 1024.0, (loadPeakKiB - baseKiB) / 1024.0);

  const double m = runs.Median(loadRun);
  std::printf("\n");
  Bench::Row("What (16 MiB scene, 20,000 records)", "Figure", "Goal");
  Bench::Row("Share of a window load spent on the progress pop-up",
             Bench::Percent(runs.MedianCpuShare(loadRun, loadSilent)), "<= 2 %");
  Bench::Row("Share of a one-script save spent on the progress pop-up",
             Bench::Percent(runs.MedianCpuShare(saveOne, saveOneSilent)), "<= 2 %");
  Bench::Row("ReplaceBlock in the program, against a copy of the file",
             Bench::Ratio(runs.Median(replace) / runs.Median(copy)), "<= 1.5 x");
  Bench::Row("  and flushed as before it replaces the file, against a flushed copy",
             Bench::Ratio(runs.Median(replaceFlushed) / runs.Median(copyFlushed)), "");
  Bench::Row("One script save, against (copy + one window load):", "", "");
  Bench::Row("  the first of an opening, which also makes the backup",
             Bench::Ratio(runs.Median(saveOne) / (runs.Median(copy) + m)), "<= 1.5 x");
  Bench::Row("  a later one", Bench::Ratio(runs.Median(saveLater) / (runs.Median(copy) + m)), "");
  Bench::Row("  a later one, against (copy + flush + one window load), paired",
             runs.PairedRatio(saveLater, {copyFlushed, loadRun}), "<= 1.5 x");
  Bench::Row("Ten changed scripts in one Save, against one script's save",
             Bench::Ratio(runs.Median(saveTen) / runs.Median(saveOne)), "<= 1.5 x");
  Bench::Row("Window load, against one plain read of the file", Bench::Ratio(m / runs.Median(read)), "<= 8 x");
  Bench::Row("Window load, against the walk that indexes the file", Bench::Ratio(m / runs.Median(walk)), "<= 2 x");
  Bench::Row("  paired, on the clock", runs.PairedRatio(loadRun, walk), "");
  Bench::Row("  paired, in processor time", runs.PairedRatio(loadRun, walk, true), "<= 1.5 x");
  Bench::Row("  the load then the Scripts node opened, paired, in processor time",
             runs.PairedRatio(loadOpened, walk, true), "");
  Bench::Row("Peak memory during a script save, above the base, per file size",
             Bench::Ratio((savePeakKiB - baseKiB) / fileKiB), "<= 2 x");
  std::printf("\na ten-script save wrote %d of 10 scripts; first save %s\n", found, oneSaved ? "done" : "FAILED");
  return sink > 0 && found == 10 && oneSaved ? 0 : 1;
}

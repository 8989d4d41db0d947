// A save in place stopped at any moment, as a killed program stops, and the file opened again:
// it is the file as it was before that save or as the save makes it, never a mix, and nothing the
// stopped save made is left beside it.
#include "binfile/Journal.h"
#include "scene/Scene2File.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "vehicles/VehiclesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the save of tests/vehicles/savestop.cpp on `path` (a scene's with `scene`), stopped at step
// `step` (0: never); its exit status.
int SaveStopped(const std::string& path, int step, bool scene = false)
{
  std::vector<std::string> arguments{path, std::to_string(step)};
  if (scene)
    arguments.emplace_back("scene");
  return ExitStatusOf(VELKORA_SAVESTOP, arguments);
}

// Runs savestop's save of `path` into a working copy that takes the place of `out`, stopped at
// step `step` (0: never); its exit status.
int CopySaveStopped(const std::string& path, const std::string& out, int step)
{
  return ExitStatusOf(VELKORA_SAVESTOP, {path, std::to_string(step), "copy", out});
}

// The names a save leaves beside the file while it runs.
std::vector<std::string> Leftovers(const std::string& path)
{
  return {TRollbackJournal::PathOf(path), path + ".NEW", path + ".bak.NEW", path + ".bak.old"};
}

// Reopens the file at `path`, as the editor and velkora-cli open it, and expects it to hold
// `old` or `saved` and nothing of the save to be left beside it; whether it holds `old`.
bool ReopenedOldOrNew(const std::string& path, const std::string& old, const std::string& saved)
{
  TVehiclesFile file;
  EXPECT_TRUE(file.Load(path)) << file.Error().English();
  const std::string now = TScratchDir::Read(path);
  EXPECT_TRUE(now == old || now == saved) << "a mix of the old and the new file";
  for (const std::string& leftover : Leftovers(path))
    EXPECT_FALSE(fs::exists(fs::u8path(leftover))) << leftover;
  return now == old;
}

// The file `old` with every vehicle's Weight one higher, as savestop saves it.
std::string Saved(const std::string& old)
{
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", old);
  EXPECT_EQ(SaveStopped(path, 0), 0);
  return TScratchDir::Read(path);
}

}  // namespace

// Every step of the save in turn (the backup, the journal, the writes, the flushes, the journal's
// removal), and beyond them at growing distances until the save runs to its end. The file is large
// enough for several writes. Done with and without an older backup beside the file: the backup is
// then the file as it was, or still the older one, never anything else.
TEST(VehiclesKill, StoppedAtAnyStepTheReopenedFileIsOldOrNew)
{
  const std::string old = Samples::VehiclesGenerated(3000);
  const std::string saved = Saved(old);
  ASSERT_NE(saved, old);
  ASSERT_EQ(saved.size(), old.size());
  for (const bool olderBackup : {false, true}) {
    SCOPED_TRACE(olderBackup ? "an older backup beside the file" : "no backup beside the file");
    const std::string older = "an older backup";
    int trials = 0, asBefore = 0, asSaved = 0;
    for (int step = 1;; step = step < 60 ? step + 1 : step * 3 / 2) {
      SCOPED_TRACE("stopped at step " + std::to_string(step));
      TScratchDir dir;
      const std::string path = dir.Write("vehicles.bin", old);
      if (olderBackup)
        dir.Write("vehicles.bin.bak", older);
      const int status = SaveStopped(path, step);
      ASSERT_TRUE(status == TFileFaults::StoppedExitCode || status == 0) << "exit status " << status;
      const bool before = ReopenedOldOrNew(path, old, saved);
      if (fs::exists(fs::u8path(path + ".bak"))) {
        const std::string backup = TScratchDir::Read(path + ".bak");
        EXPECT_TRUE(backup == old || (olderBackup && backup == older)) << "the backup is neither";
      } else {
        EXPECT_FALSE(olderBackup) << "the older backup is lost";
      }
      // What the stopped save did not finish, a save now does.
      if (before) {
        ASSERT_EQ(SaveStopped(path, 0), 0);
        EXPECT_EQ(ByteDifferences(saved, TScratchDir::Read(path)), "");
      }
      ++trials;
      (before ? asBefore : asSaved)++;
      if (status == 0)
        break;
      ASSERT_LT(step, 100000) << "the save never ends";
    }
    // Stops before, during and after the writes.
    EXPECT_GT(trials, 10);
    EXPECT_GT(asBefore, 5);
    EXPECT_GT(asSaved, 0);
  }
}

// The same with the program killed for real (SIGKILL, by the timeout command) at moments spread over
// a whole run of it: some before the save, most in it, a write cut off part-way among them.
TEST(VehiclesKill, KilledAtMomentsSpreadOverARun)
{
#ifdef _WIN32
  GTEST_SKIP() << "the kills come from the timeout command";
#else
  if (std::system("timeout --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "the timeout command is missing";
  const std::string old = Samples::VehiclesGenerated(10000);
  const std::string saved = Saved(old);
  TScratchDir dir;
  const std::string path = dir.Path("vehicles.bin");
  // The time a whole run takes here, the slowest of three.
  double run = 0;
  for (int i = 0; i < 3; ++i) {
    dir.Write("vehicles.bin", old);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveStopped(path, 0), 0);
    run = std::max(run, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  constexpr int kTrials = 24;
  for (int i = 1; i <= kTrials; ++i) {
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.4f", run * i / kTrials);
    SCOPED_TRACE(std::string("killed after ") + delay + " s");
    dir.Write("vehicles.bin", old);
    std::remove((path + ".bak").c_str());
    const std::string command =
        std::string("timeout -s KILL ") + delay + " \"" + VELKORA_SAVESTOP + "\" \"" + path + "\" 0 > /dev/null 2>&1";
    std::system(command.c_str());
    ReopenedOldOrNew(path, old, saved);
  }
#endif
}

// A scene save stopped at every step in turn (the copy, the backup by a second name, the older
// backup kept aside, the rename, the flushes): opened again, the scene is old or new, nothing of
// the save is left beside it, and the backup is the scene as it was or the older backup, never a
// second name of the scene.
TEST(VehiclesKill, SceneSaveStoppedAtAnyStep)
{
  const std::string old = Samples::SceneGenerated(400, 2 << 20);
  std::string saved;
  {
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", old);
    ASSERT_EQ(SaveStopped(path, 0, true), 0);
    saved = TScratchDir::Read(path);
  }
  ASSERT_NE(saved, old);
  for (const bool olderBackup : {false, true}) {
    SCOPED_TRACE(olderBackup ? "an older backup beside the scene" : "no backup beside the scene");
    const std::string older = "an older backup";
    int trials = 0, asBefore = 0, asSaved = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE("stopped at step " + std::to_string(step));
      TScratchDir dir;
      const std::string path = dir.Write("scene2.bin", old);
      if (olderBackup)
        dir.Write("scene2.bin.bak", older);
      const int status = SaveStopped(path, step, true);
      ASSERT_TRUE(status == TFileFaults::StoppedExitCode || status == 0) << "exit status " << status;
      TSceneFile scene;
      ASSERT_TRUE(scene.Load(path)) << scene.Error().English();
      const std::string now = TScratchDir::Read(path);
      EXPECT_TRUE(now == old || now == saved) << "a mix of the old and the new scene";
      for (const std::string& leftover : Leftovers(path))
        EXPECT_FALSE(fs::exists(fs::u8path(leftover))) << leftover;
      if (fs::exists(fs::u8path(path + ".bak"))) {
        EXPECT_FALSE(fs::equivalent(fs::u8path(path), fs::u8path(path + ".bak"))) << "the backup is a second name";
        const std::string backup = TScratchDir::Read(path + ".bak");
        EXPECT_TRUE(backup == old || (olderBackup && backup == older)) << "the backup is neither";
      } else {
        EXPECT_FALSE(olderBackup) << "the older backup is lost";
      }
      ++trials;
      (now == old ? asBefore : asSaved)++;
      if (status == 0)
        break;
      ASSERT_LT(step, 1000) << "the save never ends";
    }
    EXPECT_GT(trials, 5);
    EXPECT_GT(asBefore, 3);
    EXPECT_GT(asSaved, 0);
  }
}

// A working copy's save (merge -o, set -o) stopped at every step in turn: OUT is as it was or the
// whole new file, and once OUT is opened again nothing is left beside it, neither the copy nor any
// journal of the copy's save; the file the copy was made from is never written.
TEST(VehiclesKill, WorkingCopyStoppedAtAnyStep)
{
  const std::string old = Samples::VehiclesGenerated(3000);
  const std::string saved = Saved(old);
  const std::string before = Samples::VehiclesGenerated(2000);
  int trials = 0, asBefore = 0, asSaved = 0;
  for (int step = 1;; step = step < 60 ? step + 1 : step * 3 / 2) {
    SCOPED_TRACE("stopped at step " + std::to_string(step));
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", old);
    const std::string out = dir.Write("out.bin", before);
    const int status = CopySaveStopped(path, out, step);
    ASSERT_TRUE(status == TFileFaults::StoppedExitCode || status == 0) << "exit status " << status;
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    const std::string now = TScratchDir::Read(out);
    EXPECT_TRUE(now == before || now == saved) << "OUT is neither as it was nor the whole new file";
    // The opening of OUT (the editor, a command that changes it) removes what the stopped run left.
    {
      TVehiclesFile file;
      EXPECT_TRUE(file.Load(out)) << file.Error().English();
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root())))
      names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out.bin", "vehicles.bin"}));
    ++trials;
    (now == before ? asBefore : asSaved)++;
    if (status == 0)
      break;
    ASSERT_LT(step, 100000) << "the save never ends";
  }
  EXPECT_GT(trials, 10);
  EXPECT_GT(asBefore, 5);
  EXPECT_GT(asSaved, 0);
}

// Merging ten mods of a generated vehicles.bin against loading those eleven files, as
// 'velkora-cli merge' does it (no window, no progress pop-up):
//   merge_bench [records] [rounds] [folder]
// With a folder, the stock file and the mods are only written there (vehicles.bin, mod0.bin ...),
// for timing or profiling the command by hand.
// Each mod changes the Weight and MaxPower of one record in twenty (its own ones) and the Gears
// of one record in a hundred (all mods alike: agreed) and the MaxSpeedKMH of one record in two
// hundred (each mod its own value: conflicts, resolved by "last"). The cases run interleaved
// round by round, every other round in the reverse order; the figures are ratios of medians
// taken in the same run:
//   - the merge: reading the eleven files, deciding every field, resolving and the text report,
//     against reading the eleven files alone;
//   - the merge with the merged file written (a copy of the stock file loaded, the merged values
//     put in and saved by the file's own save), against the same reading;
//   - velkora-cli merge --prefer last -o OUT end to end (the whole process, started from the
//     shell; OUT new each time), against cat of the eleven files into /dev/null (also a process),
//     paired round by round on the clock and in processor time (the processes' own).
// The files are made a few seconds before the runs, as a user's files have long been there (a
// file changed within the last two seconds is hashed again before a write, its time too recent to
// prove anything).
// BENCH_ONLY=<name> runs only some cases (see BenchSupport.h), for profiling; VELKORA_CLI runs
// another build's velkora-cli.
#include "../BenchSupport.h"

#include "exchange/Merge.h"
#include "kinds/FileKinds.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace Exchange;

namespace {

constexpr int ModCount = 10;

std::unique_ptr<TGameFile> LoadFile(const std::string& path)
{
  std::unique_ptr<TGameFile> file = Kinds::Detect(path)->NewGameFile();
  TReason error;
  if (!file->Load(path, &error)) {
    std::fprintf(stderr, "%s cannot be loaded: %s\n", path.c_str(), error.English().c_str());
    std::exit(1);
  }
  return file;
}

// Mod `k` of the stock file at `stock`, written to `path`.
void WriteMod(const std::string& stock, const std::string& path, int k)
{
  fs::copy_file(fs::u8path(stock), fs::u8path(path), fs::copy_options::overwrite_existing);
  std::unique_ptr<TGameFile> file = LoadFile(path);
  TRecordsAdapter& records = file->Records();
  const int weight = records.FieldIndex("Weight");
  const int power = records.FieldIndex("MaxPower");
  const int gears = records.FieldIndex("Gears");
  const int speed = records.FieldIndex("MaxSpeedKMH");
  for (int i = 0; i < records.Count(); ++i) {
    if (i % 20 == k) {
      records.SetValue(i, weight, std::to_string(1000 + k * 10 + i % 7), nullptr);
      records.SetValue(i, power, std::to_string(40 + k), nullptr);
    }
    if (i % 100 == 0)
      records.SetValue(i, gears, "6", nullptr);
    if (i % 200 == 1)
      records.SetValue(i, speed, std::to_string(150 + k), nullptr);
  }
  if (!file->Save()) {
    std::fprintf(stderr, "%s cannot be saved\n", path.c_str());
    std::exit(1);
  }
  file.reset();
  fs::remove(fs::u8path(path + ".bak"));
}

}  // namespace

int main(int argc, char** argv)
{
  const int count = argc > 1 ? std::max(ModCount * 20, std::atoi(argv[1])) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  const bool onlyWrite = argc > 3;
  const fs::path dir =
      onlyWrite ? fs::u8path(argv[3])
                : fs::temp_directory_path() /
                      ("velkora-merge-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string stock = (dir / "vehicles.bin").u8string();
  if (!Samples::WriteBytes(stock, Samples::VehiclesGenerated(count))) {
    std::fprintf(stderr, "cannot write %s\n", stock.c_str());
    return 1;
  }
  std::vector<std::string> mods;
  for (int k = 0; k < ModCount; ++k) {
    mods.push_back((dir / ("mod" + std::to_string(k) + ".bin")).u8string());
    WriteMod(stock, mods.back(), k);
  }
  if (onlyWrite)
    return 0;
  std::this_thread::sleep_for(std::chrono::seconds(3));
  std::printf("vehicles.bin: %d records, %ju bytes; %d mods; %d rounds\n", count,
              static_cast<uintmax_t>(fs::file_size(fs::u8path(stock))), ModCount, rounds);

  const std::string out = (dir / "merged.bin").u8string();
  bool failed = false;
  size_t fields = 0;
  int conflicts = 0;
  // What 'velkora-cli merge --prefer last' does before it writes.
  const auto merge = [&](bool write) {
    TMergeFiles files;
    std::string error;
    // Each mod compared as it is read and let go, one at a time.
    std::unique_ptr<TMerge> oneByOne;
    const auto each = [&](const std::string& name, const TRecordsAdapter& records) {
      if (!oneByOne)
        oneByOne = std::make_unique<TMerge>(files.Stock->Records());
      oneByOne->AddMod(name, records);
    };
    if (TReason error; !LoadMergeFiles(stock, mods, Kinds::Detect, Kinds::All(), files, &error, each)) {
      std::fprintf(stderr, "%s\n", error.English().c_str());
      std::exit(1);
    }
    TMerge& merged = *oneByOne;
    merged.DecideAll();
    merged.Prefer("last", nullptr);
    const std::string report = merged.ReportText();
    fields = merged.Fields().size();
    conflicts = merged.Conflicts();
    failed = failed || merged.Unresolved() > 0 || report.empty();
    if (!write)
      return;
    fs::copy_file(fs::u8path(stock), fs::u8path(out), fs::copy_options::overwrite_existing);
    std::unique_ptr<TGameFile> result = LoadFile(out);
    failed = failed || !merged.ApplyTo(result->Records(), nullptr) || !result->Save();
  };

  Bench::TInterleaved cases;
  const size_t load = cases.Add("load the stock file and the ten mods", [&] {
    LoadFile(stock);
    for (const std::string& path : mods)
      LoadFile(path);
  });
  const size_t merged = cases.Add("merge (load, decide, resolve, report)", [&] { merge(false); });
  const size_t mergedAndWritten = cases.Add("merge and write the merged file", [&] { merge(true); });
  const auto quoted = [](const std::string& path) { return "'" + path + "'"; };
  const char* otherCli = std::getenv("VELKORA_CLI");
  std::string cli =
      quoted(otherCli && *otherCli ? otherCli : VELKORA_CLI) + " merge -q --prefer last --base " + quoted(stock);
  std::string cat = "cat " + quoted(stock);
  for (const std::string& path : mods) {
    cli += " " + quoted(path);
    cat += " " + quoted(path);
  }
  const std::string cliOut = (dir / "cli-merged.bin").u8string();
  cli += " -o " + quoted(cliOut) + " > /dev/null";
  cat += " > /dev/null";
  const auto shell = [&](const std::string& line) {
    if (std::system(line.c_str()) != 0) {
      std::fprintf(stderr, "failed: %s\n", line.c_str());
      std::exit(1);
    }
  };
  const size_t catRun = cases.Add("end to end: cat of the eleven files", [&] { shell(cat); });
  const size_t cliRun = cases.Add(
      "end to end: velkora-cli merge -o", [&] { shell(cli); },
      [&] {
        fs::remove(fs::u8path(cliOut));
        fs::remove(fs::u8path(cliOut + ".bak"));
      });
  cases.Run(rounds);
  cases.PrintTimes();

  // The merged file holds every mod's change: the last mod's value where they conflict.
  std::unique_ptr<TGameFile> result = fs::exists(fs::u8path(out)) ? LoadFile(out) : nullptr;
  const int written = result ? result->Records().Count() : 0;
  for (int i = 0; i < written && !failed; ++i) {
    const TRecordsAdapter& records = result->Records();
    const int k = i % 20;
    if (k < ModCount && records.Value(i, records.FieldIndex("Weight")) != std::to_string(1000 + k * 10 + i % 7))
      failed = true;
    if (i % 200 == 1 && records.Value(i, records.FieldIndex("MaxSpeedKMH")) != std::to_string(150 + ModCount - 1))
      failed = true;
  }
  result.reset();
  fs::remove_all(dir);

  std::printf("\n%zu values changed by the mods, %d conflicts\n\n", fields, conflicts);
  Bench::Row("what", "figure", "goal");
  Bench::Row("merge of ten mods / loading the eleven files", Bench::Ratio(cases.Median(merged) / cases.Median(load)),
             "<= 3 x");
  Bench::Row("merge with the merged file written / loading the eleven files",
             Bench::Ratio(cases.Median(mergedAndWritten) / cases.Median(load)), "");
  Bench::Row("velkora-cli merge -o / cat of the eleven files, clock", cases.PairedRatio(cliRun, catRun), "<= 3 x");
  Bench::Row("velkora-cli merge -o / cat of the eleven files, processor", cases.PairedRatio(cliRun, catRun, true),
             "<= 3 x");
  if (failed)
    std::fprintf(stderr, "the merged file is not what the mods make\n");
  return failed ? 1 : 0;
}

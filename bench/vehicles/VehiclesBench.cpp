// The vehicles file class alone (no Qt, no progress shown): its load, and its save in place against
// what the save cannot do without, all in one run, interleaved round by round, as medians.
//   vehicles_bench [--records N] [--rounds R] [folder]     (vehicles_bench --help)
#include "../BenchFiles.h"
#include "../BenchSupport.h"

#include "binfile/Bytes.h"
#include "binfile/OsFile.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/VehiclesFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Printed whole for --help or -h. The defaults it names (10000 records, 15 rounds, the temporary
// folder) are the ones main's first lines set, so the two must change together.
const char* const kHelp =
    "vehicles_bench [--records N] [--rounds R] [FOLDER]\n"
    "\n"
    "Times the vehicles file class on a generated vehicles.bin of N records (10000) in FOLDER (the\n"
    "system's temporary folder), R rounds (15), every case once a round, every other round in the\n"
    "reverse order; the figures are medians. The cases:\n"
    "  a plain read of the file (fread) and the file class's load;\n"
    "  a save with every record's Weight changed, against a read of the whole file, an overwrite\n"
    "  of it in place and one flush (on a copy of the file);\n"
    "  a save with one value changed, against a read of the whole file, one 4-byte write in place\n"
    "  and one flush (on the copy).\n"
    "The saves are later saves of one opening, as a user saves again and again: the first save\n"
    "makes the backup before the rounds, and every round changes the values (untimed) and saves.\n"
    "The first save of an opening, which also copies the file to its backup, is timed for\n"
    "reference on a third file, written anew (and put on the disk) before each run. The folder\n"
    "should lie on the disk to measure.\n";

}  // namespace

// Three files share one folder. vehicles.bin is saved to only by the long-lived opening `file`;
// plain.bin serves the plain reads, the plain writes and the class's load; first.bin serves the
// first-save case. Each case's second callable to Add is its untimed preparation, so the Weight
// changes stay out of the save figures.
int main(int argc, char** argv)
{
  int records = 10000;
  int rounds = 15;
  fs::path base = fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // --records and --rounds take the next argument, raised to at least 1, so text that is no
    // number (atoi gives 0) also becomes 1. Any other argument, or either flag given last with
    // nothing after it, becomes the folder.
    if ((arg == "--records" || arg == "--rounds") && i + 1 < argc)
      (arg == "--records" ? records : rounds) = std::max(1, std::atoi(argv[++i]));
    else
      base = fs::u8path(arg);
  }
  const std::string bytes = Samples::VehiclesGenerated(records);
  const fs::path dir =
      base / ("velkora-vehicles-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string path = (dir / "vehicles.bin").u8string();
  Bench::WriteFlushed(path, bytes);
  std::printf("vehicles.bin: %d records, %zu bytes, in %s; %d rounds, medians\n", records, bytes.size(),
              dir.u8string().c_str(), rounds);

  // The copy the plain reads and writes go to, and the file of the first saves.
  const std::string plain = (dir / "plain.bin").u8string();
  const std::string first = (dir / "first.bin").u8string();
  // plain.bin takes every plain read and write, which keeps vehicles.bin for the saves alone; the
  // byte check after the rounds depends on that.
  Bench::WriteFlushed(plain, bytes);
  TVehiclesFile file;  // one opening for every later save
  // This first save makes the backup, so every timed save of `file` is a later save of the same
  // opening, as kHelp describes.
  Bench::Require(file.Load(path) && file.Save(), "the save that makes the backup");
  const int middle = records / 2;
  // Byte offset of the middle record's Weight, the record's base plus the field's offset within
  // it; with 10000 records that is record 5000, where the one-value save's change lies.
  const int64_t oneAt = int64_t(file.RecordBases()[size_t(middle)]) + file.FieldOffsets()[vfWeight];
  std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  // Every case adds to sink, and main fails if it stays 0, so the timed work has a result that is
  // used.
  std::size_t sink = 0;
  // How often the preparations raised every Weight and the middle one; the check after the rounds
  // rebuilds the expected file from these counts.
  int allRuns = 0, oneRuns = 0;

  Bench::TInterleaved runs;
  const size_t read = runs.Add("plain read of the file (fread)", [&] {
    std::FILE* f = std::fopen(plain.c_str(), "rb");
    sink += std::fread(buffer.get(), 1, bytes.size(), f);
    std::fclose(f);
  });
  TVehiclesFile loaded;
  const size_t load = runs.Add("load (the file class)", [&] { sink += size_t(loaded.Load(plain)); });
  const size_t rewrite = runs.Add("read whole file + overwrite in place + one flush",
                                  [&] { sink += Bench::ReadWriteFlush(plain, buffer.get(), int64_t(bytes.size())); });
  const size_t saveAll = runs.Add(
      "save, every Weight changed", [&] { Bench::Require(file.Save(), "the save of every Weight"); },
      [&] {
        for (int i = 0; i < file.Count(); ++i)
          file.RecordAt(i)->Weight += 1;
        ++allRuns;
      });
  const size_t poke = runs.Add("read whole file + one 4-byte write + one flush", [&] {
    sink += Bench::ReadWriteFlush(plain, buffer.get(), int64_t(bytes.size()), oneAt, 4);
  });
  const size_t saveOne = runs.Add(
      "save, one value changed", [&] { Bench::Require(file.Save(), "the save of one value"); },
      [&] {
        file.RecordAt(middle)->Weight += 1;
        ++oneRuns;
      });
  // A second opening for the first-save case. Its preparation writes first.bin anew, deletes
  // first.bin.bak so the save must make the backup again, loads and changes every Weight, leaving
  // only the save timed.
  TVehiclesFile opening;
  const size_t firstSave = runs.Add(
      "first save of an opening (backup), every Weight changed",
      [&] { Bench::Require(opening.Save(), "the first save"); },
      [&] {
        Bench::WriteFlushed(first, bytes);
        fs::remove(fs::u8path(first + ".bak"));
        Bench::Require(opening.Load(first), "load");
        for (int i = 0; i < opening.Count(); ++i)
          opening.RecordAt(i)->Weight += 1;
      });
  runs.Run(rounds);

  // What the saves wrote: the Weights as the rounds changed them, and nothing else.
  std::string expected = bytes;
  {
    // The probe's load of plain.bin gives each record's base, the Weight's offset and the Weight
    // to start from.
    TVehiclesFile probe;
    Bench::Require(probe.Load(plain), "load");
    for (int i = 0; i < probe.Count(); ++i) {
      const size_t at = size_t(probe.RecordBases()[size_t(i)] + probe.FieldOffsets()[vfWeight]);
      float weight = probe.RecordAt(i)->Weight;
      // Adding 1 once per change in float, rather than the count at once, repeats the rounding the
      // saves met. With 15 rounds the middle record gets 30 additions, the others 15.
      for (int k = 0; k < allRuns + (i == middle ? oneRuns : 0); ++k)
        weight += 1;
      // PutLE writes the float's bits little-endian over the Weight's bytes in the copy of the
      // generated file.
      PutLE(expected, at, FloatToBits(weight));
    }
  }
  // Comparing the whole file, not only the Weights, catches any other byte a save changed.
  const bool right = Samples::ReadBytes(path) == expected;
  fs::remove_all(dir);

  std::printf("\nTimes:\n");
  runs.PrintTimes();
  std::printf("\n");
  char heading[96];
  std::snprintf(heading, sizeof heading, "What (vehicles.bin, %d records, %zu bytes)", records, bytes.size());
  Bench::Row(heading, "Figure", "Goal");
  Bench::Row("Load, against a plain read of the file", Bench::Ratio(runs.Median(load) / runs.Median(read)), "");
  Bench::Row("Save, every Weight changed, against read + overwrite + flush",
             Bench::Ratio(runs.Median(saveAll) / runs.Median(rewrite)), "<= 2 x");
  Bench::Row("Save, one value changed, against read + 4-byte write + flush",
             Bench::Ratio(runs.Median(saveOne) / runs.Median(poke)), "<= 2 x");
  Bench::Row("  first save of an opening (backup), against read + overwrite",
             Bench::Ratio(runs.Median(firstSave) / runs.Median(rewrite)), "");
  std::printf("\nthe saves wrote exactly the changed values: %s\n", right ? "yes" : "NO");
  return right && sink > 0 ? 0 : 1;
}

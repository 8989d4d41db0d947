// The exchange's figures on large files, each against one plain read and write of the same bytes
// measured in the same run (the cases interleaved round by round, medians):
//   exchange_bench [--help] [rounds] [vehicle records] [scene MiB]
// - a vehicles.bin of 10,000 records: export as CSV and as JSON (load, export, write), and
//   import of that data with nothing changed and with every record changed (read the data, load,
//   check and apply), against `cat` of the file (read it whole, write it to a new file); and for
//   reference the import followed by the vehicles file's own save, which writes every record;
// - a scene of 64 MiB: export of its scripts into a folder, and import of that folder with
//   nothing changed and with every script changed, against `cp -r` of the exported folder.
// - velkora-cli import end to end, as the user runs it (the whole process, started from the shell):
//   of the CSV and the JSON data with every record changed into a fresh copy of the vehicles file,
//   against `cp` + `cat` of the file (also started from the shell), and with nothing changed,
//   against `cat`; and velkora-cli export of the file as JSON against `cat`. These are paired round
//   by round, on the clock and in the processes' processor time;
// - velkora-cli export of the scripts of scenes of 2,000, 9,000 and 36,000 scripts into a new
//   folder, against `cp -r` of that folder (both processes started from the shell).
// BENCH_ONLY=<name> runs only some cases (see BenchSupport.h), for profiling; the memory figure
// of 300,000 duplicate rows is then taken only when <name> is "duplicate".
// The exchange shows no progress, in the windows as on the command line, so no pop-up is involved.
#include "../BenchSupport.h"

#include "binfile/FileSystem.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "tools/samples/VehiclesSample.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Exchange;

namespace {

// Stops the run: a case that did not do its work gives no figure worth having.
void Require(bool ok, const std::string& what)
{
  if (!ok) {
    std::fprintf(stderr, "exchange_bench: %s\n", what.c_str());
    std::exit(1);
  }
}

// What cat does: the whole file read, and written to a new file.
void Cat(const std::string& from, const std::string& to)
{
  std::string bytes;
  Require(Files::ReadWholeFile(from, bytes), "cannot read " + from);
  std::FILE* out = std::fopen(to.c_str(), "wb");
  Require(out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fclose(out) == 0,
          "cannot write " + to);
}

std::unique_ptr<TGameFile> LoadGame(const std::string& path)
{
  const TFileKind* kind = Kinds::Detect(path);
  Require(kind != nullptr, path + " is of no known kind");
  std::unique_ptr<TGameFile> file = kind->NewGameFile();
  TReason why;
  Require(file->Load(path, &why), "cannot load " + path + ": " + why.English());
  return file;
}

// The game file loaded and the data applied to it, as velkora-cli import does it before it saves
// the file (the file's own save, which the windows use too, is timed apart).
int Import(const std::string& path, const std::string& dataPath, bool scripts, bool save = false)
{
  std::string data;
  if (!scripts)
    Require(Files::ReadWholeFile(dataPath, data), "cannot read " + dataPath);
  std::unique_ptr<TGameFile> file = LoadGame(path);
  const TApplyReport report = scripts ? ImportScripts(file->Records(), dataPath, true, Kinds::All())
                                      : ImportRecords(file->Records(), data, true, Kinds::All());
  Require(!report.Refused(), "import refused: " + report.ProblemText("; "));
  Require(!save || file->Save(), "cannot save " + path);
  return report.Changes;
}

// Every record's values changed by a little: each row's first value gets one more digit.
std::string EveryRecordChanged(const std::string& data, TFormat format)
{
  std::string out;
  out.reserve(data.size() + data.size() / 8);
  if (format == TFormat::Csv) {
    // The third field of every row after the header: Weight, a whole number.
    size_t start = data.find("\r\n") + 2;
    out.append(data, 0, start);
    while (start < data.size()) {
      const size_t end = data.find("\r\n", start) + 2;
      const std::string line = data.substr(start, end - start);
      size_t comma = 0;
      for (int k = 0; k < 2; ++k)
        comma = line.find(',', comma) + 1;
      const size_t next = line.find(',', comma);
      out += line.substr(0, comma) + std::to_string(std::atoi(line.c_str() + comma) + 1) + line.substr(next);
      start = end;
    }
    return out;
  }
  // JSON: every "Weight": "N" gets N + 1.
  const std::string key = "\"Weight\": \"";
  size_t at = 0;
  for (size_t found; (found = data.find(key, at)) != std::string::npos;) {
    const size_t value = found + key.size();
    out.append(data, at, value - at);
    out += std::to_string(std::atoi(data.c_str() + value) + 1);
    at = data.find('"', value);
  }
  out.append(data, at, std::string::npos);
  return out;
}

void CopyFolder(const fs::path& from, const fs::path& to)
{
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

void RemoveIfThere(const std::string& path) { fs::remove(fs::u8path(path)); }

// Runs `line` in the shell, which must succeed.
void Shell(const std::string& line) { Require(std::system(line.c_str()) == 0, "failed: " + line); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf(
        "Usage: exchange_bench [ROUNDS] [VEHICLE RECORDS] [SCENE MIB]\n"
        "Export and import of a vehicles.bin (10000 records by default) and of a scene's scripts (64 MiB),\n"
        "against cat and cp -r, and velkora-cli import end to end against cp + cat and cat, velkora-cli\n"
        "export of 2,000, 9,000 and 36,000 scripts against cp -r of the folder; ROUNDS\n"
        "rounds (5), interleaved, medians. BENCH_ONLY=<part of a case name> runs only those cases\n"
        "(BENCH_ONLY=\"end to end\": velkora-cli import and export and their baselines alone;\n"
        "BENCH_ONLY=scaling: the script exports of the three sizes alone).\n");
    return 0;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int vehicleCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
  const int sceneMiB = argc > 3 ? std::max(1, std::atoi(argv[3])) : 64;
  const fs::path dir = fs::temp_directory_path() /
                       ("velkora-exchange-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  auto at = [&](const std::string& name) { return (dir / name).u8string(); };

  // The files: the game files kept as they were made, and the data exported from them.
  const std::string vehicles = Samples::VehiclesGenerated(vehicleCount);
  const std::string vehiclesPath = at("vehicles.bin");
  Require(Samples::WriteBytes(vehiclesPath, vehicles), "cannot write the vehicles file");
  std::string csv, json;
  {
    std::unique_ptr<TGameFile> file = LoadGame(vehiclesPath);
    csv = ExportRecords(file->Records(), TFormat::Csv);
    json = ExportRecords(file->Records(), TFormat::Json);
  }
  Require(Samples::WriteBytes(at("same.csv"), csv) && Samples::WriteBytes(at("same.json"), json) &&
              Samples::WriteBytes(at("changed.csv"), EveryRecordChanged(csv, TFormat::Csv)) &&
              Samples::WriteBytes(at("changed.json"), EveryRecordChanged(json, TFormat::Json)),
          "cannot write the data");

  const std::string scene = Samples::SceneGenerated(20000, size_t(sceneMiB) << 20);
  const std::string scenePath = at("scene2.bin");
  Require(Samples::WriteBytes(scenePath, scene), "cannot write the scene");
  const fs::path scripts = dir / "scripts";
  {
    std::unique_ptr<TGameFile> file = LoadGame(scenePath);
    TReason why;
    Require(ExportScripts(file->Records(), scripts.u8string(), TFormat::Csv, &why), why.English());
  }
  const fs::path changedScripts = dir / "changed-scripts";
  CopyFolder(scripts, changedScripts);
  int scriptFiles = 0;
  for (const auto& entry : fs::directory_iterator(changedScripts)) {
    if (entry.path().filename() == "index.csv")
      continue;
    const std::string path = entry.path().u8string();
    Require(Samples::WriteBytes(path, "// changed\r\n" + Samples::ReadBytes(path)), "cannot change " + path);
    ++scriptFiles;
  }
  std::printf(
      "vehicles.bin: %d records, %zu bytes (CSV %zu, JSON %zu bytes); scene2.bin: %zu bytes, %d scripts "
      "(%.1f MiB in the folder); %d rounds, medians\n",
      vehicleCount, vehicles.size(), csv.size(), json.size(), scene.size(), scriptFiles,
      [&] {
        uintmax_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(scripts))
          bytes += entry.file_size();
        return double(bytes) / 1048576.0;
      }(),
      rounds);

  Bench::TInterleaved runs;
  const std::string work = at("work.bin");
  const std::string out = at("out.data");
  // Every output goes to a new file. The imports (which write nothing) read the game files as
  // they were made; only the import that saves works on a fresh copy.
  const auto noOutput = [&] { RemoveIfThere(out); };
  // The game file as a user has it: on the disk, not still being written out (an in-place save
  // into pages that are being written back waits for them).
  const auto fresh = [&] {
    RemoveIfThere(work + ".bak");
    Require(Samples::WriteBytes(work, vehicles) && Files::FlushFileToDisk(work), "cannot write " + work);
  };
  const auto cat = runs.Add(
      "cat vehicles.bin", [&] { Cat(vehiclesPath, out); }, noOutput);
  auto exportTo = [&](TFormat format) {
    return [&, format] {
      std::unique_ptr<TGameFile> file = LoadGame(vehiclesPath);
      Require(Files::WriteWholeFile(out, ExportRecords(file->Records(), format)), "cannot write " + out);
    };
  };
  const auto exportCsv = runs.Add("export CSV", exportTo(TFormat::Csv), noOutput);
  const auto exportJson = runs.Add("export JSON", exportTo(TFormat::Json), noOutput);
  auto import = [&](const std::string& data, bool changes) {
    return [&, data, changes] {
      const int changed = Import(vehiclesPath, at(data), false);
      Require(changes ? changed >= vehicleCount : changed == 0,
              "import of " + data + " changed " + std::to_string(changed) + " values");
    };
  };
  const auto sameCsv = runs.Add("import CSV, nothing changed", import("same.csv", false));
  const auto changedCsv = runs.Add("import CSV, every record changed", import("changed.csv", true));
  const auto sameJson = runs.Add("import JSON, nothing changed", import("same.json", false));
  const auto changedJson = runs.Add("import JSON, every record changed", import("changed.json", true));

  // For reference, not the exchange's: the same with the file saved, by the vehicles file's own
  // save in place.
  const auto changedCsvSaved = runs.Add(
      "import CSV, every record changed, and the file saved",
      [&] { Require(Import(work, at("changed.csv"), false, true) >= vehicleCount, "import of changed.csv failed"); },
      fresh);

  // velkora-cli as the user runs it, and the programs it is held against, each a process of its own.
  // VELKORA_CLI in the environment runs another build's velkora-cli (an earlier one, to compare).
  const char* otherCli = std::getenv("VELKORA_CLI");
  const std::string cli = Quoted(otherCli && *otherCli ? otherCli : VELKORA_CLI);
  const auto cpCat = runs.Add("end to end: cp + cat of vehicles.bin", [&] {
    Shell("cp " + Quoted(vehiclesPath) + " " + Quoted(out) + " && cat " + Quoted(vehiclesPath) + " > " +
          Quoted(out + ".cat"));
  });
  const auto catProcess = runs.Add("end to end: cat of vehicles.bin",
                                   [&] { Shell("cat " + Quoted(vehiclesPath) + " > " + Quoted(out + ".cat")); });
  auto cliImport = [&](const std::string& data, bool changes) {
    return [&, data, changes] {
      const std::string file = changes ? work : vehiclesPath;
      Shell(cli + " import -q " + Quoted(file) + " " + Quoted(at(data)));
      Require(!changes || fs::exists(fs::u8path(work + ".bak")), "velkora-cli import of " + data + " saved nothing");
    };
  };
  const auto cliChangedCsv =
      runs.Add("end to end: velkora-cli import CSV, every record changed", cliImport("changed.csv", true), fresh);
  const auto cliChangedJson =
      runs.Add("end to end: velkora-cli import JSON, every record changed", cliImport("changed.json", true), fresh);
  const auto cliExportJson = runs.Add(
      "end to end: velkora-cli export JSON",
      [&] { Shell(cli + " export -q " + Quoted(vehiclesPath) + " -o " + Quoted(out + ".json")); },
      [&] { RemoveIfThere(out + ".json"); });
  const auto cliSameCsv = runs.Add("end to end: velkora-cli import CSV, nothing changed", cliImport("same.csv", false));
  const auto cliSameJson =
      runs.Add("end to end: velkora-cli import JSON, nothing changed", cliImport("same.json", false));

  const fs::path copied = dir / "copied";
  const auto copy = runs.Add(
      "cp -r of the script folder", [&] { fs::copy(scripts, copied, fs::copy_options::recursive); },
      [&] { fs::remove_all(copied); });
  const auto exportScripts = runs.Add(
      "export of the scripts",
      [&] {
        std::unique_ptr<TGameFile> file = LoadGame(scenePath);
        TReason why;
        Require(ExportScripts(file->Records(), copied.u8string(), TFormat::Csv, &why), why.English());
      },
      [&] { fs::remove_all(copied); });
  auto importScripts = [&](const fs::path& folder, bool changes) {
    return [&, folder, changes] {
      const int changed = Import(scenePath, folder.u8string(), true);
      Require(changes ? changed == scriptFiles : changed == 0,
              "import of " + folder.u8string() + " changed " + std::to_string(changed) + " scripts");
    };
  };
  const auto sameScripts = runs.Add("import of the scripts, nothing changed", importScripts(scripts, false));
  const auto changedScripts2 =
      runs.Add("import of the scripts, every script changed", importScripts(changedScripts, true));

  runs.Run(rounds);
  runs.PrintTimes();

  // How the export of a scene's scripts scales: velkora-cli export into a new folder, against cp -r
  // of the folder it writes, both as processes started from the shell, for scenes of 2,000, 9,000
  // and 36,000 scripts (about 4 KiB of scene each).
  Bench::TInterleaved scaling;
  struct TScale {
    int Scripts;
    size_t Export;
    size_t Copy;
  };
  std::vector<TScale> scales;
  const char* onlyCases = std::getenv("BENCH_ONLY");
  const bool scalingRuns =
      !onlyCases || !*onlyCases || std::string("scaling: velkora-cli export").find(onlyCases) != std::string::npos;
  if (scalingRuns)
    for (const int count : {2000, 9000, 36000}) {
      const std::string name = "scripts" + std::to_string(count);
      const std::string scaled = at(name + ".bin");
      const std::string folder = at(name);
      const std::string copied = at(name + "-copy");
      Require(Samples::WriteBytes(scaled, Samples::SceneGenerated(count * 20 / 9 + 1, size_t(count) << 12)),
              "cannot write " + scaled);
      Shell(cli + " export -q " + Quoted(scaled) + " -o " + Quoted(folder));
      const std::string label = " of " + std::to_string(count) + " scripts";
      scales.push_back({count,
                        scaling.Add(
                            "scaling: velkora-cli export" + label,
                            [=] { Shell(cli + " export -q " + Quoted(scaled) + " -o " + Quoted(copied)); },
                            [=] { fs::remove_all(fs::u8path(copied)); }),
                        scaling.Add(
                            "scaling: cp -r" + label, [=] { Shell("cp -r " + Quoted(folder) + " " + Quoted(copied)); },
                            [=] { fs::remove_all(fs::u8path(copied)); })});
    }
  scaling.Run(rounds);
  if (!scales.empty())
    scaling.PrintTimes();

  // The memory of a refused import of 300,000 rows that all name one record, above what the
  // program held before, against the size of the data (which the import holds).
  const char* only = std::getenv("BENCH_ONLY");
  const bool duplicates = !only || !*only || std::string(only) == "duplicate";
  long csvPeak = -1;
  double csvMiB = 0;
  if (duplicates) {
    auto peakOf = [&](const std::string& data) {
      Bench::ReturnFreedMemory();
      const long base = Bench::ResidentKiB();
      Bench::ResetPeak();
      {
        std::unique_ptr<TGameFile> file = LoadGame(vehiclesPath);
        const std::string copy = data;
        Require(ImportRecords(file->Records(), copy, true, Kinds::All()).ProblemCount() == 299999,
                "the duplicate rows were not refused");
      }
      return Bench::PeakKiB() - base;
    };
    const std::string header = csv.substr(0, csv.find("\r\n") + 2);
    const size_t rowEnd = csv.find("\r\n", header.size()) + 2;
    std::string duplicateCsv = header;
    std::string duplicateJson = "[";
    for (int i = 0; i < 300000; ++i) {
      duplicateCsv.append(csv, header.size(), rowEnd - header.size());
      duplicateJson += i ? ",\n" : "\n";
      duplicateJson += R"({"Index": 0, "Name": "fordtco", "Weight": "900", "HitPoints": "100", "Gears": "4"})";
    }
    duplicateJson += "\n]\n";
    csvPeak = peakOf(duplicateCsv);
    csvMiB = duplicateCsv.size() / 1048576.0;
    const long jsonPeak = peakOf(duplicateJson);
    std::printf(
        "  import of 300,000 duplicate rows: CSV of %.1f MiB peak %.1f MiB, JSON of %.1f MiB peak %.1f MiB "
        "(both above the program before it)\n",
        duplicateCsv.size() / 1048576.0, csvPeak / 1024.0, duplicateJson.size() / 1048576.0, jsonPeak / 1024.0);
  }
  std::printf("\n");
  Bench::Row("What", "Figure", "Goal");
  auto ratio = [&](const char* what, size_t work, size_t base) {
    Bench::Row(what, Bench::Ratio(runs.Median(work) / runs.Median(base)), "<= 3 x");
  };
  ratio("CSV export / cat", exportCsv, cat);
  ratio("JSON export / cat", exportJson, cat);
  Bench::Row("JSON export / cat, paired round by round", runs.PairedRatio(exportJson, cat), "<= 3 x");
  ratio("CSV import, nothing changed / cat", sameCsv, cat);
  ratio("CSV import, every record changed / cat", changedCsv, cat);
  ratio("JSON import, nothing changed / cat", sameJson, cat);
  ratio("JSON import, every record changed / cat", changedJson, cat);
  Bench::Row("CSV import, every record changed, saved / cat (the save is the file's)",
             Bench::Ratio(runs.Median(changedCsvSaved) / runs.Median(cat)), "-");
  // The processes' figures paired round by round, on the clock and in processor time (theirs).
  auto paired = [&](const std::string& what, size_t work, size_t base) {
    Bench::Row((what + ", clock").c_str(), runs.PairedRatio(work, base), "<= 3 x");
    Bench::Row((what + ", processor").c_str(), runs.PairedRatio(work, base, true), "<= 3 x");
  };
  paired("velkora-cli import CSV, every record changed / (cp + cat)", cliChangedCsv, cpCat);
  paired("velkora-cli import JSON, every record changed / (cp + cat)", cliChangedJson, cpCat);
  paired("velkora-cli export JSON / cat", cliExportJson, catProcess);
  paired("velkora-cli import CSV, nothing changed / cat", cliSameCsv, catProcess);
  paired("velkora-cli import JSON, nothing changed / cat", cliSameJson, catProcess);
  ratio("script folder export / cp -r", exportScripts, copy);
  ratio("script folder import, nothing changed / cp -r", sameScripts, copy);
  ratio("script folder import, every script changed / cp -r", changedScripts2, copy);
  for (const TScale& scale : scales) {
    const std::string what = "velkora-cli export of " + std::to_string(scale.Scripts) + " scripts / cp -r";
    Bench::Row((what + ", clock").c_str(), scaling.PairedRatio(scale.Export, scale.Copy), "<= 3 x");
    Bench::Row((what + ", processor").c_str(), scaling.PairedRatio(scale.Export, scale.Copy, true), "<= 3 x");
  }
  if (csvPeak >= 0)
    Bench::Row("peak memory of 300,000 duplicate CSV rows / the data's size", Bench::Ratio(csvPeak / (csvMiB * 1024.0)),
               "-");
  fs::remove_all(dir);
  return 0;
}

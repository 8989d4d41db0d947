// Conditions and formulas over many records: a formula over every record's MaxPower against Set
// Value of a constant over the same cells (both planned by the fields' rules and applied, as the
// window's Set Value... does), and a condition over every record (the work of one keystroke in the
// condition filter) against the 16.7 ms of a frame. velkora-cli set end to end is timed with
// farm-bench against cp + cat (docs/DEVELOPING.md).
#include "bench/BenchSupport.h"
#include "binfile/WholeFile.h"
#include "exchange/CellEdits.h"
#include "exchange/Expression.h"
#include "exchange/GameFiles.h"
#include "kinds/FileKinds.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"

#include <any>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace Exchange;

namespace {

// Prints the reason to stderr with the program's name and exits with status 1, so a step that
// failed never yields a timing.
void Require(bool ok, const std::string& what)
{
  if (!ok) {
    std::fprintf(stderr, "expression_bench: %s\n", what.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  // Either help flag prints the usage and returns 0 before any file is made.
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf(
        "Usage: expression_bench [ROUNDS] [FORMULA RECORDS] [CONDITION RECORDS]\n"
        "A formula over the MaxPower of every record of a vehicles.bin (50000 records by default)\n"
        "against Set Value of a constant over the same cells, and a condition over every record of\n"
        "one of 10000 records against a frame (16.7 ms); ROUNDS rounds (9), interleaved, medians.\n"
        "expression_bench --write PATH [RECORDS] writes a vehicles.bin of RECORDS records (10000) to PATH,\n"
        "for timing velkora-cli set end to end with farm-bench.\n");
    return 0;
  }
  // A second mode that needs at least a path. It writes one generated file, of argv[3] records or
  // 10000 by default, and returns without timing anything.
  if (argc > 2 && std::string(argv[1]) == "--write") {
    Require(
        Samples::WriteBytes(argv[2], Samples::VehiclesGenerated(argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000)),
        std::string("cannot write ") + argv[2]);
    return 0;
  }
  // Each count falls back to its default when absent and is raised to at least 1, so "0" or a
  // non-number (atoi gives 0) becomes 1.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const int formulaCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50000;
  const int conditionCount = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000;
  // The clock's tick count in the folder name gives runs started at different ticks their own
  // folders.
  const fs::path dir = fs::temp_directory_path() /
                       ("velkora-expression-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  // Writes a generated file of `count` records into the folder, detects its kind and loads it,
  // stopping the run if the load fails.
  const auto load = [&](const std::string& name, int count) {
    const std::string path = (dir / name).u8string();
    Require(Samples::WriteBytes(path, Samples::VehiclesGenerated(count)), "cannot write " + path);
    std::unique_ptr<TGameFile> file = Kinds::Detect(path)->NewGameFile();
    TReason why;
    Require(file->Load(path, &why), "cannot load " + path + ": " + why.English());
    return file;
  };
  std::unique_ptr<TGameFile> big = load("big.bin", formulaCount);
  std::unique_ptr<TGameFile> small = load("small.bin", conditionCount);
  TRecordsAdapter& records = big->Records();
  const int field = records.FieldIndex("MaxPower");
  std::vector<TCellRef> cells;
  // One cell per listed record, all in the MaxPower column, so the constant and the formula cases
  // plan over exactly the same cells.
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      cells.push_back({i, field});
  // Taken once before any round; both editing cases restore it before each run, so every round
  // starts from the same values.
  const std::any before = records.Snapshot();
  TReason error;
  TExpression formula, condition;
  // The formula is read against the big file and the condition against the small one; `error`
  // carries the reason when reading fails.
  Require(formula.Read("MaxPower * 1.1 + 2", records, &error), error.English());
  Require(condition.Read("Weight > 1500 && RWD == 1 || MaxPower / Weight > 0.1", small->Records(), &error),
          error.English());

  // Overwritten on every run, so the printed counts are those of the last run.
  size_t changed = 0, matched = 0;
  Bench::TInterleaved runs;
  const size_t constant = runs.Add(
      "Set Value 61.5 over every MaxPower",
      [&] {
        // Plan then apply, as in the formula case, so the ratio isolates the cost of working out
        // the formula against setting a constant.
        const TCellPlan plan = PlanOperation(records, cells, TCellOperation::Set, "61.5");
        ApplyPlan(records, plan);
        changed = plan.Changes.size();
      },
      [&] { records.Restore(before); });
  const size_t byFormula = runs.Add(
      "MaxPower = MaxPower * 1.1 + 2 over every record",
      [&] {
        const TCellPlan plan = PlanFormula(records, cells, formula);
        ApplyPlan(records, plan);
        changed = plan.Changes.size();
      },
      [&] { records.Restore(before); });
  // No preparation step here: it only reads the small file's records, which no other case edits.
  const size_t filter = runs.Add("condition over every record (a keystroke's work)",
                                 [&] { matched = MatchRecords(small->Records(), condition).Records.size(); });
  runs.Run(rounds);
  runs.PrintTimes();
  std::printf("  (%zu values changed, %zu of %d records matched)\n", changed, matched, conditionCount);
  Bench::Row("What", "Figure", "Goal");
  // Ratio of medians, for example 30 ms for the formula over 15 ms for the constant gives 2 x,
  // right at the goal.
  Bench::Row("formula over 50,000 records / Set Value of a constant",
             Bench::Ratio(runs.Median(byFormula) / runs.Median(constant)), "<= 2 x");
  Bench::Row("condition over 10,000 records (ms)", std::to_string(runs.Median(filter)), "<= 16.7");
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing; the exit status stays 0 either
  // way.
  fs::remove_all(dir, ec);
  return 0;
}

// The table of all records (View > Table) on a generated vehicles.bin of 10,000 records, in the
// program as the user runs it (main window and progress pop-up on screen, offscreen platform):
//   vehicles_table_bench [records] [rounds]
// Every figure is a ratio of medians taken in the same run, the cases interleaved round by round:
// opening the table (made, filled and painted) and sorting it by a column (sorted and painted),
// each against the window's load of the same file; a keystroke in the record filter with a column of
// every row selected, against one with nothing selected.
#include "../BenchProgram.h"
#include "../BenchSupport.h"
#include "../GeneratedVehicles.h"

#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/table/RecordTable.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
  if (argc > 1 && std::string(argv[1]) == "--help") {
    std::printf(
        "vehicles_table_bench [records] [rounds]\n"
        "The table of all records on a generated vehicles.bin (default 10000 records, 11 rounds): opening\n"
        "and sorting it against the window's load, and a filter keystroke with a column of every row\n"
        "selected against one with nothing selected; medians of interleaved rounds.\n");
    return 0;
  }
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  Bench::TProgram program;

  const Bench::TGeneratedVehicles file("table", records, rounds);
  const std::string& path = file.Path;

  TVehiclesWin* win = nullptr;
  Bench::TTimedProgress timed;
  using TShown = Bench::TProgram::TShown;
  const QString caption = QString::fromStdString("Vehicles Editor - " + path);
  auto freshWindow = program.FreshEditor(win, caption, TShown::PopUp, timed);
  auto loadedWindow = [&] {
    freshWindow();
    win->LoadFile(path);
    QCoreApplication::processEvents();
  };
  std::size_t sink = 0;
  int sortColumn = -1;
  // The table's columns to sort by, taken in turns: whole numbers, fractions, check boxes.
  const char* const sortedBy[] = {"Weight", "MaxSpeedKMH", "FirstGearLength", "RWD", "RedLineRPM"};
  int sorts = 0;

  Bench::TInterleaved runs;
  const size_t load = runs.Add(
      "window load",
      [&] {
        win->LoadFile(path);
        QCoreApplication::processEvents();
        sink += size_t(win->ObjectTree->topLevelItemCount());
      },
      freshWindow);
  const size_t open = runs.Add(
      "table opened",
      [&] {
        win->Views->ShowTable(true);
        QCoreApplication::processEvents();
        sink += size_t(win->Views->Table()->Model->rowCount());
      },
      loadedWindow);
  const size_t sort = runs.Add(
      "table sorted by a column",
      [&] {
        win->Views->Table()->SortBy(sortColumn, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        sink += size_t(win->Views->Table()->Model->RecordAt(0));
      },
      [&] {
        loadedWindow();
        win->Views->ShowTable(true);
        QCoreApplication::processEvents();
        sortColumn = win->Views->Table()->Model->ColumnOf(sortedBy[sorts++ % 5]);
      });
  // One keystroke in the record filter with the table shown: the table narrowed to the records
  // whose name holds the text and painted, with nothing selected and with the Weight column of
  // every row selected (the selection follows the records the filter leaves).
  const auto tableForFilter = [&](bool selected) {
    loadedWindow();
    win->Views->ShowTable(true);
    TRecordTable* table = win->Views->Table();
    if (selected)
      table->ValueView->selectColumn(table->Model->ColumnOf("Weight"));
    QCoreApplication::processEvents();
  };
  const auto keystroke = [&] {
    win->ObjectFilter->setText(win->ObjectFilter->text() + "1");
    QCoreApplication::processEvents();
    sink += size_t(win->Views->Table()->Model->rowCount());
  };
  const size_t filterNone = runs.Add("filter keystroke, nothing selected", keystroke, [&] { tableForFilter(false); });
  const size_t filterColumn =
      runs.Add("filter keystroke, a column of every row selected", keystroke, [&] { tableForFilter(true); });
  runs.Run(rounds);
  const bool shown = win && win->Views->TableShown() && win->Views->Table()->Model->rowCount() > 0;
  program.CloseEditors();

  std::printf("\nTimes:\n");
  runs.PrintTimes();
  std::printf("\n");
  const std::string heading = "What (vehicles.bin, " + std::to_string(records) + " records)";
  Bench::Row(heading.c_str(), "Figure", "Goal");
  Bench::Row("Opening the table, against the window's load", Bench::Ratio(runs.Median(open) / runs.Median(load)),
             "<= 2 x");
  Bench::Row("Sorting the table by a column, against the window's load",
             Bench::Ratio(runs.Median(sort) / runs.Median(load)), "<= 0.5 x");
  Bench::Row("A filter keystroke, a column of every row selected, against none selected",
             Bench::Ratio(runs.Median(filterColumn) / runs.Median(filterNone)), "<= 2 x");
  std::printf("\nA filter keystroke, a column of every row selected: %.1f ms (a frame: 16.7 ms)\n",
              runs.Median(filterColumn));
  std::printf("\ntable shown with its records: %s\n", shown ? "yes" : "NO");
  return sink > 0 && shown ? 0 : 1;
}

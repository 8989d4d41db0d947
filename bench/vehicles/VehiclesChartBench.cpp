// The chart (View > Chart) and the plot (View > Plot Columns...) on a generated vehicles.bin, in
// the program as the user runs it (main window on screen, offscreen platform):
//   vehicles_chart_bench [records] [rounds]
// Every figure is a ratio of medians taken in the same run, the cases interleaved round by round:
// an edit with 50 vehicles overlaid in the chart (the grid and the chart drawn anew and painted)
// against the same edit with the chart hidden (the grid's own update); and the plot of two columns
// of every record opened against the table's opening.
#include "../BenchProgram.h"
#include "../BenchSupport.h"
#include "../GeneratedVehicles.h"

#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/table/RecordTable.h"

#include <QApplication>

#include <cstdio>
#include <numeric>
#include <string>

int main(int argc, char** argv)
{
  if (argc > 1 && std::string(argv[1]) == "--help") {
    std::printf(
        "vehicles_chart_bench [records] [rounds]\n"
        "The chart and the plot on a generated vehicles.bin (default 10000 records, 11 rounds): an edit\n"
        "with 50 vehicles overlaid in the chart against the same edit with the chart hidden, and the\n"
        "plot of two columns of every record opened against the table's opening; medians of\n"
        "interleaved rounds.\n");
    return 0;
  }
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::max(50, std::atoi(argv[1])) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  Bench::TProgram program;

  const Bench::TGeneratedVehicles file("chart", records, rounds);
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
  std::vector<int> overlaid(50);
  std::iota(overlaid.begin(), overlaid.end(), 0);
  // The window with 50 vehicles selected, the chart shown or not, the first vehicle current.
  const auto selected = [&](bool chart) {
    loadedWindow();
    win->Document().SetCurrent(0);
    win->Document().SetSelectedRecords(overlaid);
    if (chart)
      win->Views->ShowView("chart", true);
    QCoreApplication::processEvents();
  };
  std::size_t sink = 0;
  int edits = 0;
  // An edit of the current vehicle's peak power, as the grid or a dragged point makes it.
  const auto edit = [&] {
    TDocument& document = win->Document();
    const int field = document.Records()->FieldIndex("MaxPower");
    const Exchange::TCellPlan plan = document.PlanValues({{0, field, std::to_string(60 + edits++ % 40)}});
    document.ApplyValues("MaxPower", plan);
    QCoreApplication::processEvents();
    sink += size_t(document.CanUndo());
  };

  Bench::TInterleaved runs;
  const size_t gridEdit = runs.Add("edit, the grid alone", edit, [&] { selected(false); });
  const size_t chartEdit = runs.Add("edit, the grid and the chart of 50 vehicles", edit, [&] { selected(true); });
  const size_t table = runs.Add(
      "table opened",
      [&] {
        win->Views->ShowTable(true);
        QCoreApplication::processEvents();
        sink += size_t(win->Views->Table()->Model->rowCount());
      },
      loadedWindow);
  const size_t plot = runs.Add(
      "plot opened",
      [&] {
        win->Views->ShowView("plot", true);
        QCoreApplication::processEvents();
        sink += size_t(win->Views->ViewShown("plot"));
      },
      loadedWindow);
  runs.Run(rounds);
  program.CloseEditors();

  std::printf("\nTimes:\n");
  runs.PrintTimes();
  std::printf("\n");
  const std::string heading = "What (vehicles.bin, " + std::to_string(records) + " records)";
  Bench::Row(heading.c_str(), "Figure", "Goal");
  const double chartPart = runs.Median(chartEdit) - runs.Median(gridEdit);
  Bench::Row("The chart's part of an edit (50 vehicles), against the grid's update",
             Bench::Ratio(chartPart / runs.Median(gridEdit)), "<= 2 x");
  Bench::Row("Opening the plot of every record, against the table's opening",
             Bench::Ratio(runs.Median(plot) / runs.Median(table)), "<= 2 x");
  std::printf("\nAn edit with the chart of 50 vehicles: %.1f ms, the chart's part %.1f ms (a frame: 16.7 ms)\n",
              runs.Median(chartEdit), chartPart);
  return sink > 0 ? 0 : 1;
}

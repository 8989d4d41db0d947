// A keystroke in the condition filter in the program as the user runs it (main window on screen,
// offscreen platform), on a generated vehicles.bin of 10,000 records:
//   condition_window_bench [records] [rounds]
// The keystroke turns "Weight > 150" into "Weight > 1500" (all the records shown, then 3,750 of
// them): the condition read and worked out over every record, the record list and (with View >
// Table) the table narrowed and painted. Medians
// of interleaved rounds, against a frame (16.7 ms) and against a keystroke in the name filter; and
// Edit > Find Value... over every value of every record, the pane listing what it found.
#include "../BenchProgram.h"
#include "../BenchSupport.h"
#include "../GeneratedVehicles.h"

#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/find/FindPane.h"
#include "views/find/FindView.h"
#include "views/table/RecordTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
  if (argc > 1 && std::string(argv[1]) == "--help") {
    std::printf(
        "condition_window_bench [records] [rounds]\n"
        "A keystroke in the condition filter on a generated vehicles.bin (default 10000 records, 15\n"
        "rounds), with the record list alone and with the table shown, against a frame (16.7 ms) and\n"
        "against a keystroke in the name filter; medians of interleaved rounds.\n");
    return 0;
  }
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  Bench::TProgram program;

  const Bench::TGeneratedVehicles file("condition", records, rounds);
  const std::string& path = file.Path;

  TVehiclesWin* win = nullptr;
  Bench::TTimedProgress timed;
  const QString caption = QString::fromStdString("Vehicles Editor - " + path);
  program.FreshEditor(win, caption, Bench::TProgram::TShown::PopUp, timed)();
  win->LoadFile(path);
  QCoreApplication::processEvents();

  std::size_t shown = 0;
  // Before each keystroke: the filters as the case starts them, the table shown or not, painted.
  const auto ready = [&](bool table, const QString& condition, const QString& name) {
    win->Views->ShowTable(table);
    win->ObjectFilter->setText(name);
    win->ConditionFilter->setText(condition);
    QCoreApplication::processEvents();
  };
  bool filtered = false;  // a keystroke left records out
  const auto type = [&](QLineEdit* box, const QString& key) {
    box->setText(box->text() + key);
    QCoreApplication::processEvents();
    shown += size_t(win->Document().ShownCount());
    filtered = filtered || win->Document().ShownCount() < records;
  };
  Bench::TInterleaved runs;
  const size_t listOnly = runs.Add(
      "condition keystroke, record list", [&] { type(win->ConditionFilter, "0"); },
      [&] { ready(false, "Weight > 150", QString()); });
  const size_t withTable = runs.Add(
      "condition keystroke, record list and table", [&] { type(win->ConditionFilter, "0"); },
      [&] { ready(true, "Weight > 150", QString()); });
  const size_t nameWithTable = runs.Add(
      "name filter keystroke, record list and table", [&] { type(win->ObjectFilter, "5"); },
      [&] { ready(true, QString(), "1"); });
  // Edit > Find Value... equal to 1500 over every value of every record, the pane listing them.
  TFindPane* pane = nullptr;
  const size_t find = runs.Add(
      "Find Value equal to 1500, every field",
      [&] {
        pane->FindButton->click();
        QCoreApplication::processEvents();
        shown += size_t(pane->List->topLevelItemCount());
      },
      [&] {
        ready(false, QString(), QString());
        win->Views->ShowView("find", true);
        pane = static_cast<TFindView*>(win->Views->View("find"))->Pane();
        pane->ModeBox->setCurrentIndex(TFindPane::Equals);
        pane->ValueBox->setText("1500");
        QCoreApplication::processEvents();
      });
  runs.Run(rounds);
  const int found = pane ? pane->List->topLevelItemCount() : 0;
  program.CloseEditors();

  std::printf("\nTimes:\n");
  runs.PrintTimes();
  std::printf("\n");
  const std::string heading = "What (vehicles.bin, " + std::to_string(records) + " records)";
  const auto ms = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", value);
    return std::string(text);
  };
  Bench::Row(heading.c_str(), "Figure", "Goal");
  Bench::Row("Condition keystroke, record list", ms(runs.Median(listOnly)), "<= 16.7 ms");
  Bench::Row("Condition keystroke, list and table", ms(runs.Median(withTable)), "<= 16.7 ms");
  Bench::Row("Condition keystroke against a name filter keystroke (table)",
             Bench::Ratio(runs.Median(withTable) / runs.Median(nameWithTable)), "-");
  Bench::Row("Find Value equal to 1500, every field", ms(runs.Median(find)), "-");
  std::printf("\nrecords filtered: %s; values found: %d\n", filtered ? "yes" : "NO", found);
  return shown > 0 && filtered && found > 0 ? 0 : 1;
}

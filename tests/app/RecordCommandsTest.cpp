// The commands on many records through the main window's menus: changes over a selection of
// values, the stock file's differences and putting its values back, and the checks with the
// Problems pane; each change one undo step.
#include "tests/app/AppFixture.h"

#include "app/RecordCommands.h"
#include "scene/Scene2.h"
#include "scene/ScriptDiffForm.h"
#include "scene/ScriptFindPane.h"
#include "tests/support/TestSupport.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/SceneSample.h"
#include "ui/CodeEditor.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/problems/ProblemsPane.h"
#include "views/table/RecordTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

using namespace Fixture;

namespace {

// fordtco, chev, taxi and a second fordtco, the stock file's values.
std::vector<TVehicleValues> StockCars()
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("taxi", 3), Car("fordtco", 4)};
  cars[0].Weight = 780;
  cars[1].Weight = 1350;
  cars[2].Weight = 1185;
  cars[3].Weight = 780;
  return cars;
}

QAction* Action(TMainForm& form, const char* name) { return form.findChild<QAction*>(name); }

void SelectRecord(TEditorWin& win, int record)
{
  for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
    if (TElTree::RecordIndexOf(*it) == record)
      win.ObjectTree->Select(*it);
}

QTreeWidgetItem* ItemOf(TEditorWin& win, int record)
{
  for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
    if (TElTree::RecordIndexOf(*it) == record)
      return *it;
  return nullptr;
}

// The index of the scene's record called `name`, or -1.
int RecordNamed(TScene2Win& win, const std::string& name)
{
  for (int i = 0; i < win.RecordCount(); ++i)
    if (win.RecordAt(i)->Name == name)
      return i;
  return -1;
}

// Selects the cells of `caption` of these records in the table, the last one current.
void SelectCells(TRecordTable& table, const QList<int>& records, const QString& caption)
{
  QItemSelectionModel* selection = table.ValueView->selectionModel();
  selection->clearSelection();
  for (const int record : records) {
    const QModelIndex index = table.Model->index(table.Model->RowOf(record), table.Model->ColumnOf(caption));
    selection->setCurrentIndex(index, QItemSelectionModel::Select);
  }
}

}  // namespace

class TRecordCommandsTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

  // The main window with one vehicles window on `cars`, written to `name`.
  struct TOpen {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    std::string path;
    std::string bytes;
    TVehiclesWin* win = nullptr;
    float Weight(int record) const { return win->Vehicles.Records()[size_t(record)].Weight; }
    std::string Stock(const std::vector<TVehicleValues>& cars = StockCars()) const
    {
      return dir.Write("stock.bin", File(cars));
    }
  };

  static std::unique_ptr<TOpen> Open(const std::vector<TVehicleValues>& cars)
  {
    auto open = std::make_unique<TOpen>();
    open->form.resize(1000, 700);
    open->form.show();
    if (!QTest::qWaitForWindowExposed(&open->form))
      qWarning("main window not exposed");
    open->bytes = File(cars);
    open->path = open->dir.Write("vehicles.bin", open->bytes);
    open->form.OpenFile(QString::fromStdString(open->path));
    open->win = qobject_cast<TVehiclesWin*>(open->form.ActiveEditor());
    return open;
  }

  // Edit > Copy or Paste as the user picks it, with the keyboard on the table's values (or the grid).
  static void ClipboardCommand(TOpen& open, QWidget* focus, QAction* action)
  {
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    emit open.form.MenuEdit->aboutToShow();
    QVERIFY(action->isEnabled());
    action->trigger();
  }

private slots:
  // The table's selected cells go to the clipboard as a spreadsheet takes them: tab-separated lines,
  // the whole values (13.5, not the grid's 13), a header row when a whole column is selected.
  void copyPutsTheSelectedCellsOnTheClipboard_data()
  {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<bool>("wholeColumns");
    QTest::addColumn<QString>("text");
    QTest::newRow("one cell") << QStringList{"Weight"} << QList<int>{1} << false << "1350\n";
    QTest::newRow("a block") << QStringList{"Weight", "HitPoints"} << QList<int>{0, 2} << false
                             << "780\t100\n1185\t100\n";
    QTest::newRow("a fraction") << QStringList{"PowerBandKwHi"} << QList<int>{0} << false << "13.5\n";
    QTest::newRow("whole column") << QStringList{"Weight"} << QList<int>{} << true << "Weight\n780\n1350\n1185\n780\n";
  }

  void copyPutsTheSelectedCellsOnTheClipboard()
  {
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, records);
    QFETCH(bool, wholeColumns);
    QFETCH(QString, text);
    std::vector<TVehicleValues> cars = StockCars();
    for (TVehicleValues& car : cars)
      car.HitPoints = 100;
    cars[0].PowerBandKwHi = 13.5f;
    auto open = Open(cars);
    TVehiclesWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *win.Views->Table();
    QItemSelectionModel* selection = table.ValueView->selectionModel();
    selection->clearSelection();
    for (const QString& caption : captions) {
      const int column = table.Model->ColumnOf(caption);
      if (wholeColumns)
        table.ValueView->selectColumn(column);
      for (const int record : records)
        selection->select(table.Model->index(table.Model->RowOf(record), column), QItemSelectionModel::Select);
    }
    QApplication::clipboard()->clear();
    ClipboardCommand(*open, table.ValueView, open->form.EditCopy1);
    QCOMPARE(QApplication::clipboard()->text(), text);
    QVERIFY(!open->form.EditCut1->isEnabled());
  }

  // Text from a spreadsheet (LibreOffice Calc's tab-separated lines, LF or CR LF, with the header row
  // copied along) goes into the selected cells from the first one on, each value by its field's
  // rules; the refused ones are listed as Set Value... lists them, and the paste is one undo step.
  void pasteFromASpreadsheet_data()
  {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QList<int>>("selected");   // records whose Weight is selected
    QTest::addColumn<QList<float>>("weights");  // of records 0 to 3 after the paste
    QTest::addColumn<QString>("question");      // the list of refused values, or empty
    QTest::addColumn<int>("hitPoints");         // record 1's HitPoints after the paste; -1: as it was
    QTest::newRow("calc column, LF") << "800\n1400\n"
                                     << QList<int>{0} << QList<float>{800, 1400, 1185, 800} << "" << -1;
    QTest::newRow("excel column, CR LF") << "800\r\n1400\r\n"
                                         << QList<int>{0} << QList<float>{800, 1400, 1185, 800} << "" << -1;
    QTest::newRow("header row copied along") << "Weight\n801\n1401\n1186\n"
                                             << QList<int>{0} << QList<float>{801, 1401, 1186, 801} << "" << -1;
    QTest::newRow("cells in quotes") << "\"Weight\"\n\"801\"\n1401\n1186\n"
                                     << QList<int>{0} << QList<float>{801, 1401, 1186, 801} << "" << -1;
    QTest::newRow("one value into every cell") << "999\n"
                                               << QList<int>{1, 2} << QList<float>{780, 999, 999, 780} << "" << -1;
    QTest::newRow("block wider: HitPoints too") << "700\t55\n"
                                                << QList<int>{1} << QList<float>{780, 700, 1185, 780} << "" << 55;
    QTest::newRow("a refused value") << "900\n1.5\n"
                                     << QList<int>{0} << QList<float>{900, 1350, 1185, 900}
                                     << "1 value cannot be changed so:\n\"chev\" (record 1), Weight: \"1.5\" is no "
                                        "whole number, and Weight takes whole numbers only\n\nChange the other 1 "
                                        "value?"
                                     << -1;
  }

  void pasteFromASpreadsheet()
  {
    QFETCH(QString, clipboard);
    QFETCH(QList<int>, selected);
    QFETCH(QList<float>, weights);
    QFETCH(QString, question);
    QFETCH(int, hitPoints);
    const std::vector<TVehicleValues> stock = StockCars();
    auto open = Open(stock);
    TVehiclesWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *win.Views->Table();
    SelectCells(table, selected, "Weight");
    QApplication::clipboard()->setText(clipboard);
    ClipboardCommand(*open, table.ValueView, open->form.EditPaste1);
    QCOMPARE(open->dialogs.Questions, question.isEmpty() ? QStringList() : QStringList{question});
    for (int record = 0; record < weights.size(); ++record)
      QCOMPARE(open->Weight(record), weights[record]);
    for (int record = 0; record < 4; ++record)
      QCOMPARE(win.Vehicles.Records()[size_t(record)].HitPoints,
               record == 1 && hitPoints >= 0 ? float(hitPoints) : stock[size_t(record)].HitPoints);
    QVERIFY(win.Modified);
    emit open->form.MenuEdit->aboutToShow();
    QCOMPARE(open->form.EditUndoAction->text(), QString("Undo Paste"));
    open->form.EditUndoAction->trigger();
    for (int record = 0; record < 4; ++record) {
      QCOMPARE(open->Weight(record), stock[size_t(record)].Weight);
      QCOMPARE(win.Vehicles.Records()[size_t(record)].HitPoints, stock[size_t(record)].HitPoints);
    }
    QVERIFY(!win.Modified);
  }

  // A round trip: copied from the table, changed as a spreadsheet would (values in another order,
  // CR LF line ends), pasted back over the same cells; then in the grid, one value at a time.
  void copyChangeAndPasteBack()
  {
    auto open = Open(StockCars());
    TVehiclesWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *win.Views->Table();
    table.ValueView->selectColumn(table.Model->ColumnOf("Weight"));
    ClipboardCommand(*open, table.ValueView, open->form.EditCopy1);
    QString text = QApplication::clipboard()->text();
    QCOMPARE(text, QString("Weight\n780\n1350\n1185\n780\n"));
    QApplication::clipboard()->setText(text.replace("1350", "1360").replace("\n", "\r\n"));
    ClipboardCommand(*open, table.ValueView, open->form.EditPaste1);
    QCOMPARE(open->Weight(1), 1360.0f);
    QCOMPARE(open->Weight(0), 780.0f);
    QVERIFY(open->dialogs.Questions.isEmpty());

    win.Views->ShowTable(false);
    SelectRecord(win, 2);
    win.StringTree->Select(win.Row("Weight"));
    ClipboardCommand(*open, win.StringTree, open->form.EditCopy1);
    QCOMPARE(QApplication::clipboard()->text(), QString("1185\n"));
    QApplication::clipboard()->setText("1190");
    ClipboardCommand(*open, win.StringTree, open->form.EditPaste1);
    QCOMPARE(open->Weight(2), 1190.0f);
    QCOMPARE(TElTree::GetColText(win.Row("Weight")).trimmed(), QString("1190"));
  }

  // Record 1's PowerBandKwHi holds a fraction: the copy has a decimal point to carry.
  static std::vector<TVehicleValues> ColumnsApartCars()
  {
    std::vector<TVehicleValues> cars = StockCars();
    cars[1].PowerBandKwHi = 13.5f;
    return cars;
  }

  // The table shown, the whole Weight and PowerBandKwHi columns selected (not neighbours) and
  // copied with Edit > Copy.
  static TRecordTable& CopyColumnsApart(TOpen& open)
  {
    open.win->Views->ShowTable(true);
    TRecordTable& table = *open.win->Views->Table();
    table.ValueView->selectColumn(table.Model->ColumnOf("Weight"));
    table.ValueView->selectionModel()->select(table.Model->index(0, table.Model->ColumnOf("PowerBandKwHi")),
                                              QItemSelectionModel::Select | QItemSelectionModel::Columns);
    ClipboardCommand(open, table.ValueView, open.form.EditCopy1);
    return table;
  }

  // Columns copied apart from each other go back into the same columns, not into the neighbours
  // of the first one.
  void pasteBackIntoColumnsApart()
  {
    const std::vector<TVehicleValues> cars = ColumnsApartCars();
    auto open = Open(cars);
    TVehiclesWin& win = *open->win;
    TRecordTable& table = CopyColumnsApart(*open);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith("Weight\tPowerBandKwHi\n"));
    QApplication::clipboard()->setText(QString(copied).replace("\t13.5\n", "\t14.5\n"));
    ClipboardCommand(*open, table.ValueView, open->form.EditPaste1);
    QVERIFY(open->dialogs.Questions.isEmpty());
    QCOMPARE(win.Vehicles.Records()[1].PowerBandKwHi, 14.5f);
    for (int record = 0; record < 4; ++record) {
      QCOMPARE(win.Vehicles.Records()[size_t(record)].HitPoints, cars[size_t(record)].HitPoints);
      QCOMPARE(open->Weight(record), cars[size_t(record)].Weight);
    }
  }

  // The same round trip through LibreOffice Calc itself, in English and German: the copied cells
  // read into Calc's sheet, changed there, and Calc's text of them pasted back. Calc is slow to
  // start and not part of the build machine, so this runs where the spreadsheet checks install
  // it: tools/exchange-clients-check.sh names the program in VELKORA_CALC.
  void pasteBackWhatCalcMakesOfACopy_data()
  {
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "C.UTF-8";
    QTest::newRow("German") << "de_DE.UTF-8";
  }

  void pasteBackWhatCalcMakesOfACopy()
  {
    QFETCH(QString, locale);
    const QString calc = qEnvironmentVariable("VELKORA_CALC");
    if (calc.isEmpty())
      QSKIP("VELKORA_CALC does not name LibreOffice (tools/exchange-clients-check.sh runs this)");
    const std::vector<TVehicleValues> cars = ColumnsApartCars();
    auto open = Open(cars);
    TVehiclesWin& win = *open->win;
    TRecordTable& table = CopyColumnsApart(*open);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains("\t13.5\n"));

    // Typed into the sheet: record 2's Weight. Then the sheet's cells as Calc gives them as text.
    const QString changed = QString(copied).replace("\n1185\t", "\n1190\t");
    QVERIFY(changed != copied);
    TScratchDir dir;
    const QString folder = QString::fromStdString(dir.Path(""));
    dir.Write("copied.tsv", changed.toStdString());
    const auto run = [&](const QStringList& arguments) {
      QProcess soffice;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert("LC_ALL", locale);
      environment.insert("LANG", locale);
      soffice.setProcessEnvironment(environment);
      soffice.setWorkingDirectory(folder);
      soffice.start(
          calc,
          QStringList{"-env:UserInstallation=file://" + folder + "/profile", "--headless", "--norestore"} + arguments);
      return soffice.waitForFinished(180000) && soffice.exitCode() == 0;
    };
    const QString tabs = "Text - txt - csv (StarCalc):9,34,76,1";
    QVERIFY(run({"--infilter=" + tabs, "--convert-to", "xlsx", "--outdir", "sheet", "copied.tsv"}));
    QVERIFY(run({"--convert-to", "csv:" + tabs, "--outdir", "back", "sheet/copied.xlsx"}));
    const QString fromCalc = QString::fromStdString(TScratchDir::Read(dir.Path("back/copied.csv")));
    QVERIFY2(fromCalc.contains("1190"), qPrintable(fromCalc));

    QApplication::clipboard()->setText(fromCalc);
    ClipboardCommand(*open, table.ValueView, open->form.EditPaste1);
    QVERIFY2(open->dialogs.Questions.isEmpty(), qPrintable(fromCalc + open->dialogs.Questions.join("\n")));
    QCOMPARE(open->Weight(2), 1190.0f);
    QCOMPARE(open->Weight(1), cars[1].Weight);
    QCOMPARE(win.Vehicles.Records()[1].PowerBandKwHi, 13.5f);
    QCOMPARE(win.Vehicles.Records()[0].PowerBandKwHi, cars[0].PowerBandKwHi);
  }

  void multiplyOverASelectionWithOneRefusedValue()
  {
    auto open = Open(StockCars());
    TVehiclesWin& win = *open->win;
    TRecordingDialogs& dialogs = open->dialogs;
    Action(open->form, "ViewTableAction")->trigger();
    QVERIFY(win.Views->TableShown());
    QVERIFY(Action(open->form, "ViewTableAction")->isChecked());
    TRecordTable& table = *win.Views->Table();
    SelectCells(table, {0, 1, 2}, "Weight");

    // 1185 * 1.1 is no whole number: listed, and with No nothing changes.
    dialogs.setNextText("1.1");
    dialogs.setNextAnswer(false);
    Action(open->form, "EditMultiplyAction")->trigger();
    QCOMPARE(dialogs.TextQuestions, QStringList{"Multiply by: Multiply Weight of 3 records by:"});
    QCOMPARE(dialogs.Questions,
             QStringList{"1 value cannot be changed so:\n\"taxi\" (record 2), Weight: \"1303.5\" is no whole number, "
                         "and Weight takes whole numbers only\n\nChange the other 2 values?"});
    QCOMPARE(open->Weight(0), 780.0f);
    QVERIFY(!win.Modified);
    QVERIFY(!win.CanUndo());

    // With Yes the others change, the record of the same name too, as one step.
    dialogs.setNextText("1.1");
    Action(open->form, "EditMultiplyAction")->trigger();
    QCOMPARE(open->Weight(0), 858.0f);
    QCOMPARE(open->Weight(1), 1485.0f);
    QCOMPARE(open->Weight(2), 1185.0f);
    QCOMPARE(open->Weight(3), 858.0f);
    QVERIFY(win.Modified);
    QCOMPARE(table.Model->index(table.Model->RowOf(1), table.Model->ColumnOf("Weight")).data().toString(),
             QString("1485"));
    emit open->form.MenuEdit->aboutToShow();
    QCOMPARE(open->form.EditUndoAction->text(), QString("Undo Multiply Weight"));
    open->form.EditUndoAction->trigger();
    QCOMPARE(open->Weight(0), 780.0f);
    QCOMPARE(open->Weight(1), 1350.0f);
    QVERIFY(!win.Modified);

    // Every value refused: said, and nothing changed. (The undo selected the record it changed.)
    QCOMPARE(table.CurrentRecord(), 0);
    SelectCells(table, {0, 1, 2}, "Weight");
    dialogs.Messages.clear();
    dialogs.setNextText("-5");
    Action(open->form, "EditSetValueAction")->trigger();
    QCOMPARE(dialogs.TextQuestions.last(), QString("Set Value: Set Weight of 3 records to:"));
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(
        dialogs.Messages[0].startsWith("3 values cannot be changed so:\n\"fordtco\" (record 0), Weight: \"-5\" is "
                                       "negative"));
    QVERIFY(dialogs.Messages[0].endsWith("\n\nNothing was changed."));
    QVERIFY(!win.CanUndo());

    // Without the table, Add works on the grid's value of the selected record.
    Action(open->form, "ViewTableAction")->trigger();
    QVERIFY(!win.Views->TableShown());
    SelectRecord(win, 1);
    win.StringTree->Select(win.Row("HitPoints"));
    dialogs.setNextText("25");
    Action(open->form, "EditAddAction")->trigger();
    QCOMPARE(dialogs.TextQuestions.last(), QString("Add: Add to HitPoints of 1 record:"));
    QCOMPARE(win.Vehicles.Records()[1].HitPoints, 125.0f);
    QCOMPARE(TElTree::GetColText(win.Row("HitPoints")), QString("125"));
    QCOMPARE(win.UndoName(), QString("Add to HitPoints"));
    // Cancelled, nothing happens.
    Action(open->form, "EditAddAction")->trigger();
    QCOMPARE(win.Vehicles.Records()[1].HitPoints, 125.0f);
    win.Undo();
    win.SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
  }

  void compareWithStockMarksTheDifferencesAndRevertsThem()
  {
    std::vector<TVehicleValues> cars = StockCars();
    cars[0].Weight = 900;
    cars[0].MaxPower = 50;
    cars[2].HitPoints = 150;
    cars.push_back(Car("hotrod", 5));
    auto open = Open(cars);
    TVehiclesWin& win = *open->win;
    TRecordingDialogs& dialogs = open->dialogs;
    const QString stock = QString::fromStdString(open->Stock());
    dialogs.setNextPath(stock);
    Action(open->form, "FileCompareWithStockAction")->trigger();
    QCOMPARE(dialogs.FileDialogs, QStringList{"open:Compare With Stock"});
    QCOMPARE(dialogs.Starts, QStringList{QString()});
    QCOMPARE(open->store.Open()->value("StockFiles/vehicles").toString(), stock);
    QVERIFY(open->form.StatusBar->currentMessage().startsWith("4 differences from the stock file "));
    QVERIFY(win.Views->HasStock());

    // The tree marks the records that differ, the grid and the table the values, with the stock value.
    const auto treeTip = [&](int record) { return win.ObjectTree->CellMark(ItemOf(win, record), 0).ToolTip; };
    QCOMPARE(treeTip(0), QString("2 values differ from the stock file"));
    QCOMPARE(treeTip(1), QString());
    QCOMPARE(treeTip(2), QString("1 value differs from the stock file"));
    QCOMPARE(treeTip(4), QString("Not in the stock file"));
    QVERIFY(win.ObjectTree->CellMark(ItemOf(win, 0), 0).Background.isValid());
    SelectRecord(win, 0);
    QCOMPARE(win.StringTree->CellMark(win.Row("Weight"), 1).ToolTip, QString("Stock value: 780"));
    QVERIFY(win.StringTree->CellMark(win.Row("Weight"), 1).Background.isValid());
    QVERIFY(!win.StringTree->CellMark(win.Row("Gears"), 1).Background.isValid());
    win.Views->ShowTable(true);
    TRecordTable& table = *win.Views->Table();
    const auto cell = [&](int record, const QString& caption) {
      return table.Model->index(table.Model->RowOf(record), table.Model->ColumnOf(caption));
    };
    QCOMPARE(cell(0, "MaxPower").data(Qt::ToolTipRole).toString(), QString("Stock value: 45"));
    QVERIFY(cell(0, "MaxPower").data(Qt::BackgroundRole).isValid());
    QVERIFY(!cell(1, "MaxPower").data(Qt::BackgroundRole).isValid());
    QCOMPARE(cell(4, "Name").sibling(table.Model->RowOf(4), 0).data(Qt::ToolTipRole).toString(),
             QString("Not in the stock file"));
    win.Views->ShowTable(false);

    // F8 and Shift+F8 go from difference to difference, record by record in the tree's order.
    SelectRecord(win, 0);
    win.StringTree->Select(win.Row("Name"));
    QAction* next = Action(open->form, "NextDifferenceAction");
    QAction* previous = Action(open->form, "PreviousDifferenceAction");
    QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(previous->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    const auto at = [&] {
      return QString::number(win.SelectedRecord()) + " " + TElTree::GetText(win.StringTree->currentItem());
    };
    next->trigger();
    QCOMPARE(at(), QString("0 Weight"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.StringTree));
    next->trigger();
    QCOMPARE(at(), QString("0 MaxPower"));
    next->trigger();
    QCOMPARE(at(), QString("2 HitPoints"));
    next->trigger();
    QCOMPARE(at(), QString("2 HitPoints"));
    QCOMPARE(open->form.StatusBar->currentMessage(), QString("No further value differs from the stock file."));
    previous->trigger();
    QCOMPARE(at(), QString("0 MaxPower"));

    // Revert to Stock: the value at hand, one step.
    Action(open->form, "EditRevertToStockAction")->trigger();
    QCOMPARE(win.Vehicles.Records()[0].MaxPower, 45.0f);
    QCOMPARE(open->Weight(0), 900.0f);
    QCOMPARE(win.UndoName(), QString("Revert to Stock"));
    QCOMPARE(treeTip(0), QString("1 value differs from the stock file"));
    // Revert Record to Stock: every value of the record.
    Action(open->form, "EditRevertRecordAction")->trigger();
    QCOMPARE(open->Weight(0), 780.0f);
    QCOMPARE(treeTip(0), QString());
    QVERIFY(!win.ObjectTree->CellMark(ItemOf(win, 0), 0).Background.isValid());
    Action(open->form, "EditRevertRecordAction")->trigger();  // nothing left to put back
    QCOMPARE(dialogs.Messages.last(), QString("The selected records hold the stock file's values."));
    win.Undo();
    QCOMPARE(open->Weight(0), 900.0f);
    QCOMPARE(win.Vehicles.Records()[0].MaxPower, 45.0f);
    win.Undo();
    QCOMPARE(win.Vehicles.Records()[0].MaxPower, 50.0f);
    QVERIFY(!win.Modified);

    // In the table F8 goes along the rows in the table's order.
    win.Views->ShowTable(true);
    table.SetCurrent(0, table.Model->ColumnOf("Name"));
    const auto inTable = [&] {
      return QString::number(table.CurrentRecord()) + " " + table.Model->Caption(table.CurrentColumn());
    };
    next->trigger();
    QCOMPARE(inTable(), QString("0 Weight"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table.ValueView));
    next->trigger();
    QCOMPARE(inTable(), QString("0 MaxPower"));
    next->trigger();
    QCOMPARE(inTable(), QString("2 HitPoints"));
    QCOMPARE(at(), QString("2 HitPoints"));  // the tree and the grid follow
    previous->trigger();
    QCOMPARE(inTable(), QString("0 MaxPower"));

    // In the table, the selected values of several records in one step.
    SelectCells(table, {0, 2}, "Weight");
    table.ValueView->selectionModel()->select(cell(2, "HitPoints"), QItemSelectionModel::Select);
    Action(open->form, "EditRevertRecordAction")->trigger();
    QCOMPARE(open->Weight(0), 780.0f);
    QCOMPARE(win.Vehicles.Records()[0].MaxPower, 45.0f);
    QCOMPARE(win.Vehicles.Records()[2].HitPoints, 100.0f);
    QCOMPARE(win.History.Count(), 1u);  // the two undone steps gave way to this one
    win.Undo();
    QCOMPARE(win.Vehicles.Records()[2].HitPoints, 150.0f);
    QCOMPARE(open->Weight(0), 900.0f);

    // The next Compare With Stock starts at the stock file chosen last.
    Action(open->form, "FileCompareWithStockAction")->trigger();
    QCOMPARE(dialogs.Starts.last(), stock);
  }

  // Revert Record to Stock on a scene puts the stock file's script back byte for byte, its line
  // ends included, and the record no longer differs from the stock file; the save writes it so.
  void revertRecordToStockKeepsAScriptsBytes_data()
  {
    QTest::addColumn<QByteArray>("stock");
    QTest::addColumn<QByteArray>("mine");
    QTest::newRow("LF, a line changed") << QByteArray("open door\nwait 3\nclose door\n")
                                        << QByteArray("open door\r\nwait 5\r\nclose door\r\n");
    QTest::newRow("LF, only the line ends differ")
        << QByteArray("open door\nwait 3\n") << QByteArray("open door\r\nwait 3\r\n");
    QTest::newRow("CR LF, a line added") << QByteArray("open door\r\nwait 3\r\n")
                                         << QByteArray("open door\r\nwait 3\r\nsay hello\r\n");
    QTest::newRow("no last line end") << QByteArray("open door\nwait 3") << QByteArray("open door\r\nwait 4\r\n");
  }
  void revertRecordToStockKeepsAScriptsBytes()
  {
    QFETCH(QByteArray, stock);
    QFETCH(QByteArray, mine);
    const auto scene = [](const QByteArray& door) {
      Samples::TSceneBuilder builder;
      builder.Object(0x11, "Tram01", 48).Definition("Door_East", 5, door.toStdString());
      builder.Definition("Radio", 5, "play channel_2\nloop\n");
      return builder.Build();
    };
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    const std::string path = dir.Write("scene2.bin", scene(mine));
    dialogs.setNextPath(QString::fromStdString(dir.Write("stock.bin", scene(stock))));
    form.OpenFile(QString::fromStdString(path));
    auto* win = qobject_cast<TScene2Win*>(form.ActiveEditor());
    QVERIFY(win);
    Action(form, "FileCompareWithStockAction")->trigger();
    int door = -1;
    for (int i = 0; i < win->RecordCount(); ++i)
      if (win->RecordAt(i)->Name == "Door_East")
        door = i;
    QVERIFY(win->Views->RecordDiffers(door));
    SelectRecord(*win, door);
    Action(form, "EditRevertRecordAction")->trigger();
    QCOMPARE(QByteArray::fromStdString(win->RecordAt(door)->Script), stock);
    QVERIFY(!win->Views->RecordDiffers(door));
    QCOMPARE(win->UndoName(), QString("Revert to Stock"));
    QVERIFY(dialogs.Messages.isEmpty());
    win->SaveFile();
    TSceneFile saved;
    QVERIFY(saved.Load(path));
    QCOMPARE(QByteArray::fromStdString(saved.RecordAt(door)->Script), stock);
    win->Undo();
    QCOMPARE(QByteArray::fromStdString(win->RecordAt(door)->Script), mine);
  }

  // The commands on the text are enabled where the active window offers them: none without a
  // window, Find (the record filter) in every window, the script's own with a script shown.
  void textCommandsAreEnabledWhereTheyApply()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    const QStringList names = {"EditFindAction", "EditReplaceAction", "EditFindInScriptsAction", "EditGoToLineAction",
                               "ViewStockDifferencesAction"};
    const auto enabled = [&form, &names] {
      emit form.MenuEdit->aboutToShow();
      QStringList on;
      for (const QString& name : names)
        if (Action(form, qPrintable(name))->isEnabled())
          on << name;
      return on;
    };
    QCOMPARE(enabled(), QStringList());
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", File(StockCars()))));
    QCOMPARE(enabled(), QStringList{"EditFindAction"});
    Samples::TSceneBuilder scene;
    scene.Object(0x11, "Tram01", 48).Definition("Door_East", 5, "open door\r\nwait 3\r\n");
    scene.Definition("Radio", 5, "play channel_2\nloop\n");
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", scene.Build())));
    auto* win = qobject_cast<TScene2Win*>(form.ActiveEditor());
    QVERIFY(win);
    QCOMPARE(enabled(), (QStringList{"EditFindAction", "EditFindInScriptsAction", "ViewStockDifferencesAction"}));
    QTreeWidgetItem* door = win->ItemOf(RecordNamed(*win, "Door_East"));
    QVERIFY(door);
    win->ObjectTree->Select(door);
    QVERIFY(win->Editor->isEnabled());
    QCOMPARE(enabled(), names);
  }

  // Each command on the text does the same by its menu entry and by its key in the scene window,
  // and Find goes to the script while the script has the keyboard, to the record filter otherwise.
  void textCommandsGoWhereTheKeyboardIs_data()
  {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("inScript");  // the script has the keyboard, else the record tree
    QTest::addColumn<QString>("expected");
    const QKeySequence find(Qt::CTRL | Qt::Key_F), replace(Qt::CTRL | Qt::Key_H), line(Qt::CTRL | Qt::Key_G);
    const QKeySequence all(Qt::CTRL | Qt::SHIFT | Qt::Key_F), stock(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    for (const bool menu : {true, false}) {
      const auto row = [menu](const char* name) -> QTestData& {
        return QTest::addRow("%s, by %s", name, menu ? "menu" : "key");
      };
      row("find in the tree") << "EditFindAction" << find << false << "filter";
      row("find in the script") << "EditFindAction" << find << true << "find";
      row("replace in the tree") << "EditReplaceAction" << replace << false << "replace";
      row("replace in the script") << "EditReplaceAction" << replace << true << "replace";
      row("go to line in the tree") << "EditGoToLineAction" << line << false << "line 2";
      row("find in scripts") << "EditFindInScriptsAction" << all << true << "find in scripts";
      row("stock differences") << "ViewStockDifferencesAction" << stock << false << "differences";
    }
  }
  void textCommandsGoWhereTheKeyboardIs()
  {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, inScript);
    QFETCH(QString, expected);
    const bool byMenu = QString(QTest::currentDataTag()).endsWith("menu");
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1000, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Samples::TSceneBuilder scene;
    scene.Object(0x11, "Tram01", 48).Definition("Door_East", 5, "open door\r\nwait 3\r\nclose door\r\n");
    scene.Definition("Radio", 5, "play channel_2\nloop\n");
    const std::string bytes = scene.Build();
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", bytes)));
    auto* win = qobject_cast<TScene2Win*>(form.ActiveEditor());
    QVERIFY(win);
    dialogs.setNextPath(QString::fromStdString(dir.Write("stock.bin", bytes)));
    Action(form, "FileCompareWithStockAction")->trigger();
    QTreeWidgetItem* door = win->ItemOf(RecordNamed(*win, "Door_East"));
    QVERIFY(door);
    win->ObjectTree->Select(door);
    QWidget* focus = inScript ? static_cast<QWidget*>(win->Editor) : win->ObjectTree;
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    dialogs.setNextText("2");
    if (byMenu) {
      emit form.MenuEdit->aboutToShow();
      QAction* entry = Action(form, qPrintable(action));
      QVERIFY(entry->isEnabled());
      QCOMPARE(entry->shortcut(), keys);
      entry->trigger();
    } else {
      QTest::keySequence(focus, keys);
    }
    TFindBar* bar = win->Editor->FindBar();
    const bool barOpen = bar->isVisibleTo(win);
    if (expected == "filter") {
      QTRY_COMPARE(QApplication::focusWidget(), win->ObjectFilter);
      QVERIFY(!barOpen);
    } else if (expected == "find" || expected == "replace") {
      QVERIFY(barOpen);
      QTRY_COMPARE(QApplication::focusWidget(), bar->FindEdit);
      QCOMPARE(bar->ReplaceEdit->isVisibleTo(win), expected == "replace");
    } else if (expected == "line 2") {
      QCOMPARE(win->Editor->textCursor().blockNumber(), 1);
      QTRY_COMPARE(QApplication::focusWidget(), win->Editor);
    } else if (expected == "find in scripts") {
      QVERIFY(win->FindPane->isVisibleTo(win));
    } else if (expected == "differences") {
      auto* differences = win->findChild<TScriptDiffForm*>();
      QVERIFY(differences && differences->isVisible());
    }
    QVERIFY(dialogs.Messages.isEmpty());
  }

  void problemsPaneJumpsToItsValue()
  {
    std::vector<TVehicleValues> cars = StockCars();
    cars[1].Weight = 95000;
    cars[2].HitPoints = 150;
    auto open = Open(cars);
    TVehiclesWin& win = *open->win;
    TRecordingDialogs& dialogs = open->dialogs;
    dialogs.setNextPath(QString::fromStdString(open->Stock()));
    Action(open->form, "FileCompareWithStockAction")->trigger();
    const std::string rules = open->dir.Write("rules.json", R"({"rules": [{"field": "HitPoints", "maximum": 120}]})");
    dialogs.setNextPath(QString::fromStdString(rules));
    Action(open->form, "FileLoadRulesAction")->trigger();
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(win.Views->ProblemsShown());
    TProblemsPane& pane = *win.Views->ProblemsPane();
    QCOMPARE(pane.List->topLevelItemCount(), 2);  // Weight 95000; HitPoints 150 beyond both checks, one line
    QCOMPARE(pane.List->topLevelItem(0)->text(0), QString("Schubert Six (chev)"));
    QCOMPARE(pane.List->topLevelItem(0)->text(1),
             QString("Weight is 95000, above 1687.5 (the stock file holds 780 to 1350, widened by 25 %)"));
    QCOMPARE(pane.List->topLevelItem(1)->text(1),
             QString("HitPoints is 150, above 125 (the stock file always holds 100, widened by 25 %); HitPoints is "
                     "150, above the rules file's maximum of 120"));
    QCOMPARE(pane.Summary->text(), QString("2 values lie outside the checks"));
    emit open->form.findChild<QMenu*>("MenuView")->aboutToShow();
    QVERIFY(Action(open->form, "ViewProblemsAction")->isChecked());

    // Enter on a line goes to its value: the record, the grid's row, the keyboard there.
    pane.List->setFocus();
    pane.List->setCurrentItem(pane.List->topLevelItem(0));
    QTest::keyClick(pane.List, Qt::Key_Return);
    QCOMPARE(win.SelectedRecord(), 1);
    QCOMPARE(TElTree::GetText(win.StringTree->currentItem()), QString("Weight"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.StringTree));
    // The grid marks the value, with the reason in the tool tip.
    const TElCellMark mark = win.StringTree->CellMark(win.Row("Weight"), 1);
    QVERIFY(mark.Background.isValid());
    QCOMPARE(mark.ToolTip, QString("Stock value: 1350\nWeight is 95000, above 1687.5 (the stock file holds 780 to "
                                   "1350, widened by 25 %)"));
    // With the table shown, to its cell; also from a record the filter hides.
    win.ObjectFilter->setText("chev");
    win.Views->ShowTable(true);
    TRecordTable& table = *win.Views->Table();
    emit pane.List->itemActivated(pane.List->topLevelItem(1), 0);
    QCOMPARE(win.ObjectFilter->text(), QString());
    QCOMPARE(table.CurrentRecord(), 2);
    QCOMPARE(table.Model->Caption(table.CurrentColumn()), QString("HitPoints"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table.ValueView));

    // The margin: fewer problems with a wider one, kept for the next windows; an edit updates the list.
    pane.MarginBox->setValue(10000);
    QCOMPARE(pane.List->topLevelItemCount(), 1);
    QCOMPARE(open->store.Open()->value("StockMargin").toDouble(), 10000.0);
    SelectRecord(win, 2);
    win.StringTree->Select(win.Row("HitPoints"));
    dialogs.setNextText("100");
    Action(open->form, "EditSetValueAction")->trigger();
    QCOMPARE(pane.List->topLevelItemCount(), 0);
    QCOMPARE(pane.Summary->text(), QString("No value lies outside the checks"));

    // A rules file that cannot be used is refused with the reason; the rules read before stay.
    const std::string broken = open->dir.Write("broken.json", R"([{"field": "Wheels", "maximum": 4}])");
    dialogs.setNextPath(QString::fromStdString(broken));
    Action(open->form, "FileLoadRulesAction")->trigger();
    QCOMPARE(dialogs.Messages.last(),
             QString::fromStdString(broken) + " cannot be used: line 1: \"Wheels\" is no value of vehicles records.");
    QCOMPARE(win.Views->RulesPath(), QString::fromStdString(rules));

    // A window opened later starts with the margin set here.
    const std::string other = open->dir.Write("other.bin", File(StockCars()));
    open->form.OpenFile(QString::fromStdString(other));
    auto* second = qobject_cast<TVehiclesWin*>(open->form.ActiveEditor());
    QVERIFY(second && second != &win);
    QCOMPARE(second->Views->Margin(), 10000.0);
  }
};

QTEST_MAIN(TRecordCommandsTest)
#include "RecordCommandsTest.moc"

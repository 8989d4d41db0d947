// One vehicles file shown in the grid and the table at once, both views on the window's document:
// an edit made in either shows in the other because the document tells both, Edit > Undo with the
// keyboard in the other takes it back, and the record and value chosen in one are the other's.
#include "tests/app/AppFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ValueEditors.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/grid/GridView.h"
#include "views/table/RecordTable.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace Fixture;

namespace {

// The main window with one vehicles file open, its table shown beside its grid.
struct TOpen {
  TTestStore store;
  TRecordingDialogs dialogs;
  TScratchDir dir;
  TTestMainForm form;
  TVehiclesWin* win = nullptr;
  TRecordTable* table = nullptr;

  explicit TOpen(const std::vector<TVehicleValues>& cars)
  {
    form.resize(1200, 700);
    form.show();
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", File(cars))));
    win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    if (!win)
      return;
    win->Views->ShowTable(true);
    table = win->Views->Table();
    // The table takes the grid's place; shown again, the grid stands beside it.
    win->StringTree->show();
  }
  QString Cell(int record, const QString& field) const
  {
    return table->Model->index(table->Model->RowOf(record), table->Model->ColumnOf(field)).data().toString();
  }
  QString Grid(const QString& field) const { return TElTree::GetColText(win->Row(field)); }
  // Edit > Undo with the keyboard in `view`.
  void UndoIn(QWidget* view)
  {
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    form.EditUndoAction->trigger();
  }
};

std::vector<TVehicleValues> Cars()
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("taxi", 3)};
  cars[0].Weight = 780;
  cars[1].Weight = 1350;
  cars[2].Weight = 1180;
  return cars;
}

}  // namespace

class TDocumentViewsTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void bothViewsShowOneDocument()
  {
    TOpen open(Cars());
    QVERIFY(open.win && open.table);
    QVERIFY(open.table->isVisible() && open.win->StringTree->isVisible());
    auto* grid = qobject_cast<TGridView*>(open.win->Views->View("grid"));
    QVERIFY(grid);
    QCOMPARE(open.Grid("Weight"), QString("780"));
    QCOMPARE(open.Cell(0, "Weight"), QString("780"));
  }

  // An edit typed into the grid shows in the table; Edit > Undo from the table takes it back, and
  // the grid shows that too.
  void anEditInTheGridShowsInTheTableAndTheTableTakesItBack()
  {
    TOpen open(Cars());
    TVehiclesWin& win = *open.win;
    // The table is told which of its rows to paint anew: the record's.
    QSignalSpy told(open.table->Model, &QAbstractItemModel::dataChanged);
    const auto toldRow = [&](int record) {
      const int row = open.table->Model->RowOf(record);
      for (const QList<QVariant>& change : told)
        if (change[0].toModelIndex().row() <= row && row <= change[1].toModelIndex().row())
          return true;
      return false;
    };
    win.StringTree->setFocus();
    win.StringTree->EditCell(win.Row("Weight"));
    QLineEdit* editor = win.TreeEdit->Editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, "999");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(win.Vehicles.Records()[0].Weight, 999.0f);
    QCOMPARE(open.Cell(0, "Weight"), QString("999"));
    QVERIFY(toldRow(0));
    QVERIFY(!toldRow(2));
    told.clear();
    open.UndoIn(open.table->ValueView);
    QVERIFY(toldRow(0));
    QCOMPARE(win.Vehicles.Records()[0].Weight, 780.0f);
    QCOMPARE(open.Cell(0, "Weight"), QString("780"));
    QCOMPARE(open.Grid("Weight"), QString("780"));
    QVERIFY(!win.Modified);
  }

  // An edit typed into the table, and a check box clicked there, show in the grid; Edit > Undo
  // from the grid takes them back, one step each, and the table shows that.
  void anEditInTheTableShowsInTheGridAndTheGridTakesItBack()
  {
    TOpen open(Cars());
    TVehiclesWin& win = *open.win;
    TRecordTable& table = *open.table;
    const QModelIndex weight = table.Model->index(table.Model->RowOf(1), table.Model->ColumnOf("Weight"));
    table.ValueView->setFocus();
    table.ValueView->setCurrentIndex(weight);
    TypeText(table.ValueView, "1");
    QLineEdit* editor = table.Editors->Line->Editor();
    QVERIFY(editor);
    TypeText(editor, "777");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(win.Vehicles.Records()[1].Weight, 1777.0f);
    QCOMPARE(win.SelectedRecord(), 1);
    QCOMPARE(open.Grid("Weight"), QString("1777"));
    const bool roof = win.RoofCheckBox->GetChecked();
    table.Model->Toggle(table.Model->index(table.Model->RowOf(1), table.Model->ColumnOf("Roof")));
    QCOMPARE(win.RoofCheckBox->GetChecked(), !roof);
    QCOMPARE(win.UndoName(), QString("Roof"));

    open.UndoIn(win.StringTree);
    QCOMPARE(win.RoofCheckBox->GetChecked(), roof);
    QCOMPARE(open.Grid("Weight"), QString("1777"));
    open.UndoIn(win.StringTree);
    QCOMPARE(win.Vehicles.Records()[1].Weight, 1350.0f);
    QCOMPARE(open.Grid("Weight"), QString("1350"));
    QCOMPARE(open.Cell(1, "Weight"), QString("1350"));
    QVERIFY(!win.Modified);
  }

  // A change of many values made on the document (as a formula or a dragged point makes one): each
  // value by the kind's rules, the refused ones left out, one undo step, shown by both views.
  void aChangeOfManyValuesOnTheDocumentIsOneStepBothViewsShow()
  {
    TOpen open(Cars());
    TVehiclesWin& win = *open.win;
    TDocument& document = win.Document();
    const int weight = document.Records()->FieldIndex("Weight");
    const Exchange::TCellPlan plan =
        document.PlanValues({{0, weight, "800"}, {2, weight, "1200.5"}, {1, weight, "1350"}});
    QCOMPARE(int(plan.Changes.size()), 1);
    QCOMPARE(int(plan.Refused.size()), 1);  // Weight takes whole numbers
    QCOMPARE(plan.Refused[0].Index, 2);
    QCOMPARE(plan.Unchanged, 1);
    QVERIFY(document.ApplyValues("Set Weight", plan));
    QCOMPARE(open.Grid("Weight"), QString("800"));
    QCOMPARE(open.Cell(0, "Weight"), QString("800"));
    QCOMPARE(open.Cell(2, "Weight"), QString("1180"));
    QCOMPARE(win.UndoName(), QString("Set Weight"));
    QVERIFY(win.Modified);
    open.UndoIn(open.table->ValueView);
    QCOMPARE(open.Grid("Weight"), QString("780"));
    QVERIFY(!win.CanUndo());
  }

  // The record and the value chosen in one view are the other's (and the record list's).
  void aSelectionInOneMovesTheOther()
  {
    TOpen open(Cars());
    TVehiclesWin& win = *open.win;
    TRecordTable& table = *open.table;
    // The table's current cell: the grid shows its record, on its value.
    table.ValueView->setCurrentIndex(table.Model->index(table.Model->RowOf(2), table.Model->ColumnOf("Gears")));
    QCOMPARE(win.SelectedRecord(), 2);
    QCOMPARE(TElTree::GetText(win.StringTree->currentItem()), QString("Gears"));
    QCOMPARE(open.Grid("Weight"), QString("1180"));
    // The record list's choice, and the grid's row: the table's current cell follows.
    for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
      if (TElTree::RecordIndexOf(*it) == 1)
        win.ObjectTree->Select(*it);
    QCOMPARE(table.CurrentRecord(), 1);
    win.StringTree->Select(win.Row("MaxRPM"));
    QCOMPARE(table.Model->Caption(table.CurrentColumn()), QString("MaxRPM"));
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(win.Document().CurrentRecord(), 1);
    QCOMPARE(win.Document().CurrentField(), std::string("MaxRPM"));
  }
};

QTEST_MAIN(TDocumentViewsTest)
#include "DocumentViewsTest.moc"

// The chart (View > Chart) of a vehicles window: a view on the window's document that follows an
// edit in the grid, changes the two values of a dragged or keyed point through the document as one
// undo step (Save then writes exactly those bytes), draws each selected vehicle and its stock curve,
// and draws values it cannot show honestly, changing nothing.
#include "tests/app/AppFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/Samples.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ValueEditors.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/chart/ChartPane.h"
#include "views/chart/ChartView.h"
#include "views/chart/PlotView.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValueAxis>
#include <QtTest>

#include <cmath>
#include <limits>
#include <numeric>

using namespace Fixture;

namespace {

std::vector<TVehicleValues> Cars()
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("taxi", 3)};
  cars[1].MaxPower = 90;
  cars[1].PowerBandRPMHi = 5200;
  cars[2].PowerBandKwLo = 20;
  return cars;
}

// The main window with one vehicles file open and its chart shown beside the grid.
struct TOpen {
  TTestStore store;
  TRecordingDialogs dialogs;
  TScratchDir dir;
  TTestMainForm form;
  std::string path;
  TVehiclesWin* win = nullptr;
  TChartPane* chart = nullptr;

  explicit TOpen(const std::vector<TVehicleValues>& cars)
  {
    form.resize(1400, 900);
    form.show();
    path = dir.Write("vehicles.bin", File(cars));
    form.OpenFile(QString::fromStdString(path));
    win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    if (!win)
      return;
    win->showMaximized();
    QAction* show = form.findChild<QAction*>("ViewChartAction");
    if (!show)
      return;
    show->trigger();
    if (auto* view = qobject_cast<TChartView*>(win->Views->View("chart")))
      chart = view->Pane();
    if (chart && !QTest::qWaitForWindowExposed(chart->window()))
      qWarning("chart not exposed");
  }
  const VehicleRecord& Record(int index) const { return win->Vehicles.Records()[size_t(index)]; }
  QPointF Point(int record, int point) const
  {
    return chart->CurveOf(record).at(size_t(point)).value_or(QPointF(-1, -1));
  }
};

}  // namespace

class TChartViewTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void theChartDrawsThePowerBandAndTheTorque()
  {
    TOpen open(Cars());
    QVERIFY(open.chart);
    QVERIFY(open.chart->isVisible());
    QCOMPARE(open.chart->Records(), std::vector<int>{0});
    QCOMPARE(open.Point(0, 0), QPointF(1200, 12));
    QCOMPARE(open.Point(0, 1), QPointF(3000, 45));
    QCOMPARE(open.Point(0, 2), QPointF(3500, 40));
    QVERIFY(open.chart->Notes().isEmpty());
    // Torque is derived: 9549 x kW / RPM, on a second axis.
    QCOMPARE(open.chart->Chart()->axes().size(), 2);
    open.chart->SetTorqueShown(true);
    QCOMPARE(open.chart->Chart()->axes().size(), 3);
    QVERIFY(open.chart->HoverText(open.chart->PointOnCanvas(1)).contains("143"));  // 9549 * 45 / 3000 = 143.2
    // A document that declares no curve gets no chart.
    TDocument plain;
    QVERIFY(!TChartView::Factory.Serves(plain));
  }

  // An edit typed into the grid moves the chart's point.
  void anEditInTheGridMovesThePoint()
  {
    TOpen open(Cars());
    QVERIFY(open.chart);
    TVehiclesWin& win = *open.win;
    win.StringTree->setFocus();
    win.StringTree->EditCell(win.Row("PowerBandKwHi"));
    QLineEdit* editor = win.TreeEdit->Editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, "33");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(open.Point(0, 2), QPointF(3500, 33));
    win.Undo();
    QCOMPARE(open.Point(0, 2), QPointF(3500, 40));
  }

  // A point dragged with the mouse changes exactly its two fields, whole, as one undo step named for
  // them: Save writes exactly those bytes, and one Undo (then Save) gives the file back as it was.
  void aDraggedPointChangesItsTwoValuesAsOneStep()
  {
    const std::vector<TVehicleValues> cars = Cars();
    TOpen open(cars);
    QVERIFY(open.chart);
    TVehiclesWin& win = *open.win;
    QWidget* canvas = open.chart->Canvas()->viewport();
    const QPoint from = open.chart->PointOnCanvas(2).toPoint();
    const QPoint to = from + QPoint(60, -40);
    QCOMPARE(open.chart->PointNear(from), 2);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + QPoint(30, -20));
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    const float rpm = open.Record(0).PowerBandRPMHi;
    const float kw = open.Record(0).PowerBandKwHi;
    QVERIFY2(rpm > 3500 && kw > 40, qPrintable(QString("%1 %2").arg(rpm).arg(kw)));
    QCOMPARE(rpm, std::round(rpm));
    QCOMPARE(kw, std::round(kw));
    QCOMPARE(open.Point(0, 2), QPointF(rpm, kw));
    QCOMPARE(win.UndoName(), QString("PowerBandRPMHi, PowerBandKwHi"));
    QVERIFY(win.Modified);

    std::vector<TVehicleValues> expected = cars;
    expected[0].PowerBandRPMHi = rpm;
    expected[0].PowerBandKwHi = kw;
    win.SaveFile();
    const std::string saved = TScratchDir::Read(open.path);
    QCOMPARE(DifferingOffsets(saved, File(expected)), std::vector<size_t>{});
    const size_t changed = DifferingOffsets(saved, File(cars)).size();
    QVERIFY(changed > 0 && changed <= 8);  // within the two floats

    win.Undo();
    QCOMPARE(open.Point(0, 2), QPointF(3500, 40));
    QVERIFY(!win.CanUndo());
    win.SaveFile();
    QCOMPARE(DifferingOffsets(TScratchDir::Read(open.path), File(cars)), std::vector<size_t>{});
  }

  // With the keyboard: Page Down picks the next point, the arrows move it, each press one step.
  void theKeysPickAPointAndMoveIt()
  {
    TOpen open(Cars());
    QVERIFY(open.chart);
    QWidget* canvas = open.chart->Canvas();
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_PageDown);
    QTest::keyClick(canvas, Qt::Key_PageDown);
    QCOMPARE(open.chart->Picked(), 1);
    QTest::keyClick(canvas, Qt::Key_Right);
    QCOMPARE(open.Record(0).PowerBandPeakRPM, 3010.0f);
    QCOMPARE(open.win->UndoName(), QString("PowerBandPeakRPM, MaxPower"));
    QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(open.Record(0).MaxPower, 55.0f);
    QCOMPARE(open.chart->Picked(), 1);
    // Nothing goes below zero: a value refused by the field's rules is never asked for.
    for (int i = 0; i < 6; ++i)
      QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(open.Record(0).MaxPower, 0.0f);
    QVERIFY(open.dialogs.Messages.isEmpty());
    open.win->Undo();
    QCOMPARE(open.Record(0).MaxPower, 5.0f);
  }

  // Every selected vehicle in its own colour; with a stock file compared, each one's stock curve too.
  void theSelectedVehiclesAndTheirStockCurvesAreDrawn()
  {
    std::vector<TVehicleValues> cars = Cars();
    TOpen open(cars);
    QVERIFY(open.chart);
    open.win->Document().SetSelectedRecords({0, 1, 2});
    QCOMPARE(open.chart->Records(), (std::vector<int>{0, 1, 2}));
    QCOMPARE(open.Point(1, 1), QPointF(3000, 90));
    QCOMPARE(open.Point(2, 0), QPointF(1200, 20));
    QVERIFY(open.chart->StockCurveOf(1).empty());

    std::vector<TVehicleValues> stock = cars;
    stock[1].MaxPower = 70;
    open.dialogs.setNextPath(QString::fromStdString(open.dir.Write("stock.bin", File(stock))));
    open.form.findChild<QAction*>("FileCompareWithStockAction")->trigger();
    QVERIFY(open.win->Views->HasStock());
    const auto stockCurve = open.chart->StockCurveOf(1);
    QCOMPARE(stockCurve.size(), size_t(3));
    QCOMPARE(stockCurve[1].value_or(QPointF()), QPointF(3000, 70));
    QCOMPARE(open.Point(1, 1), QPointF(3000, 90));
    // However many are selected, at most 50 are drawn, and the chart says so.
    std::vector<int> many(60, 0);
    std::iota(many.begin(), many.end(), 0);
    std::vector<TVehicleValues> sixty(60, Car("car", 1));
    {
      TOpen crowded(sixty);
      QVERIFY(crowded.chart);
      crowded.win->Document().SetSelectedRecords(many);
      QCOMPARE(crowded.chart->Records().size(), size_t(50));
      QVERIFY(crowded.chart->Notes().join('\n').contains("50 of the 60"));
    }
    const QString points = open.chart->PointsText();
    QVERIFY2(points.contains("Schubert Six (chev)\t2\t3000\t90\n"), qPrintable(points));
  }

  // Values the chart cannot show are left out and said why; nothing crashes, nothing changes.
  void badValuesAreDrawnHonestly_data()
  {
    QTest::addColumn<float>("kw");
    QTest::addColumn<QString>("why");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "is not a number";
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "is infinite";
    QTest::newRow("largest float") << 3.4e38f << "is too large to draw";
    QTest::newRow("negative") << -5.0f << "is negative";
  }
  void badValuesAreDrawnHonestly()
  {
    QFETCH(float, kw);
    QFETCH(QString, why);
    std::vector<TVehicleValues> cars = Cars();
    cars[0].PowerBandKwHi = kw;
    cars[0].PowerBandRPMLo = 4000;  // out of order
    TOpen open(cars);
    QVERIFY(open.chart);
    const auto curve = open.chart->CurveOf(0);
    QCOMPARE(curve.size(), size_t(3));
    QVERIFY(!curve[2]);
    QCOMPARE(curve[0].value_or(QPointF()), QPointF(4000, 12));
    const QString notes = open.chart->Notes().join('\n');
    QVERIFY2(notes.contains("PowerBandKwHi") && notes.contains(why), qPrintable(notes));
    QVERIFY2(notes.contains("out of order"), qPrintable(notes));
    // The scale is the drawn points' own.
    const auto* x = qobject_cast<QValueAxis*>(open.chart->Chart()->axes(Qt::Horizontal).value(0));
    const auto* y = qobject_cast<QValueAxis*>(open.chart->Chart()->axes(Qt::Vertical).value(0));
    QVERIFY(x && y);
    QVERIFY(x->max() < 10000 && y->max() < 100);
    open.chart->SetTorqueShown(true);
    open.chart->SetMode(TChartPane::TMode::Bars);
    open.chart->SetMode(TChartPane::TMode::PowerBand);
    // The undrawable point cannot be picked or dragged; the others still can.
    QTest::keyClick(open.chart->Canvas(), Qt::Key_PageDown);
    QTest::keyClick(open.chart->Canvas(), Qt::Key_PageDown);
    QTest::keyClick(open.chart->Canvas(), Qt::Key_PageDown);
    QCOMPARE(open.chart->Picked(), 1);
    QVERIFY(!open.win->Modified);
    QCOMPARE(TScratchDir::Read(open.path), File(cars));
  }

  // Copy puts the picture and the points on the clipboard; Export writes a PNG, never over the file read.
  void copyAndExport()
  {
    TOpen open(Cars());
    QVERIFY(open.chart);
    QApplication::clipboard()->clear();
    open.chart->Canvas()->setFocus();
    QTRY_VERIFY(open.chart->Canvas()->hasFocus());
    // Ctrl+C is the chart's own while it has the keyboard, not the window's Edit > Copy.
    QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    claim.ignore();
    QApplication::sendEvent(open.chart->Canvas(), &claim);
    QVERIFY(claim.isAccepted());
    QTest::keyClick(open.chart->Canvas(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
    QCOMPARE(copied->text().section('\n', 1, 1), QString("Bolt Ace Coupe (fordtco)\t1\t1200\t12"));

    const QString png = QString::fromStdString(open.dir.Path("chart.png"));
    // File > Export Chart..., offered while the chart is shown.
    QAction* exportChart = open.form.findChild<QAction*>("FileExportChartAction");
    QVERIFY(exportChart);
    emit qobject_cast<QMenu*>(exportChart->parent())->aboutToShow();
    QVERIFY(exportChart->isEnabled());
    open.dialogs.setNextPath(png);
    exportChart->trigger();
    QCOMPARE(open.dialogs.FileDialogs.last(), QString("save:Export Chart"));
    QImage written(png);
    QVERIFY(!written.isNull() && written.width() > 100);

    open.dialogs.setNextPath(QString::fromStdString(open.path));
    QVERIFY(!open.chart->Export());
    QCOMPARE(open.dialogs.Messages.size(), 1);
    QCOMPARE(TScratchDir::Read(open.path), File(Cars()));
  }

  // View > Plot Columns...: any two numeric columns of every record; a click on a point makes its
  // record the current one; with a stock file, a line from each changed record's stock position.
  void thePlotsClickChoosesTheRecord()
  {
    std::vector<TVehicleValues> cars = Cars();
    cars[1].Weight = 1800;
    cars[2].Weight = std::numeric_limits<float>::quiet_NaN();
    TOpen open(cars);
    QVERIFY(open.win);
    open.form.findChild<QAction*>("ViewPlotAction")->trigger();
    auto* view = qobject_cast<TPlotView*>(open.win->Views->View("plot"));
    QVERIFY(view && view->Shown());
    TPlotWindow& plot = *view->Window();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    Exchange::TRecordsAdapter& records = *open.win->Document().Records();
    const auto column = [&](const char* name) {
      const auto& columns = plot.Columns();
      return int(std::find(columns.begin(), columns.end(), records.FieldIndex(name)) - columns.begin());
    };
    plot.SetColumns(column("Weight"), column("MaxPower"));
    QCOMPARE(plot.Drawn(), (std::vector<int>{0, 1}));
    QCOMPARE(plot.PositionOf(1), QPointF(1800, 90));
    QVERIFY(plot.Notes().contains(": 1"));
    QCOMPARE(open.win->Document().CurrentRecord(), 0);
    QTest::mouseClick(plot.Canvas()->viewport(), Qt::LeftButton, {}, plot.PointOnCanvas(1).toPoint());
    QCOMPARE(open.win->Document().CurrentRecord(), 1);
    QCOMPARE(open.win->SelectedRecord(), 1);
    QCOMPARE(plot.StockLines(), 0);

    // An edit moves the point; the stock file's position is where the line starts.
    open.dialogs.setNextPath(QString::fromStdString(open.dir.Write("stock.bin", File(Cars()))));
    open.form.findChild<QAction*>("FileCompareWithStockAction")->trigger();
    QCOMPARE(plot.StockLines(), 1);
    open.win->Document().Change("MaxPower", [&] { records.Apply(0, {{records.FieldIndex("MaxPower"), "60"}}); });
    QCOMPARE(plot.PositionOf(0), QPointF(1200, 60));
    QCOMPARE(plot.StockLines(), 2);

    // The weapons have numbers to plot, and no curve to chart.
    open.form.OpenFile(QString::fromStdString(open.dir.Write("predmety.def", Samples::WeaponsDemo())));
    TEditorWin* weapons = open.form.ActiveEditor();
    QVERIFY(weapons && weapons != open.win);
    QVERIFY(weapons->Views->Serves("plot"));
    QVERIFY(!weapons->Views->Serves("chart"));
  }
};

QTEST_MAIN(TChartViewTest)
#include "ChartViewTest.moc"

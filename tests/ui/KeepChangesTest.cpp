// "Reload and Keep My Changes": a window's unsaved changes carried over a reload of a file that
// another program changed, from the save question and from the bar about the changed file, with
// and without a field that both sides changed, for the vehicles grid and the scene's scripts; the
// value dialog by keyboard; and the bar's text after a save.
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tools/samples/SceneSample.h"
#include "tools/samples/VehiclesSample.h"
#include "ui/EditorFrame.h"
#include "ui/ValueChoiceForm.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/table/RecordTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using Samples::TSceneBuilder;
using Samples::TVehicleValues;

namespace {

// What a test changes of two vehicles, "taxi" and "truck" (or of three, with a second "taxi").
struct TCars {
  float TaxiWeight = 780, TaxiHitPoints = 100, TaxiSpeed = 110, TruckWeight = 5000;
  bool TwoTaxis = false;
};

// The file of those values, built without the editor's code.
std::string CarsFile(const TCars& cars)
{
  TVehicleValues taxi;
  taxi.Name = "taxi";
  taxi.Weight = cars.TaxiWeight;
  taxi.HitPoints = cars.TaxiHitPoints;
  taxi.MaxSpeedKMH = cars.TaxiSpeed;
  TVehicleValues truck;
  truck.Name = "truck";
  truck.Weight = cars.TruckWeight;
  truck.FillerSeed = 2;
  std::vector<TVehicleValues> records{taxi, truck};
  if (cars.TwoTaxis) {
    taxi.FillerSeed = 3;
    records.push_back(taxi);
  }
  return Samples::VehiclesFileBytes(records);
}

bool ActivateOn(QWidget& window, QWidget* control)
{
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowActive(&window))
    return false;
  control->setFocus();
  return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; });
}

// A vehicles window on a file in a scratch folder.
struct TVehiclesOpen {
  TScratchDir dir;
  std::string path;
  TVehiclesWin win;

  explicit TVehiclesOpen(const std::string& bytes) : path(dir.Write("vehicles.bin", bytes))
  {
    win.SetCaption("Vehicles Editor - " + QString::fromStdString(path));
    win.LoadFile(path);
    win.show();
  }
  // From the keyboard: the vehicle at `record` (in the list), then the grid row `row` (counted
  // from the Name row) set to `value`.
  void Edit(int record, int row, const QString& value)
  {
    QVERIFY(ActivateOn(win, win.ObjectTree));
    PressKey(Qt::Key_Home);
    for (int i = 0; i < record; ++i)
      PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
      PressKey(Qt::Key_Down);
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(value);
    PressKey(Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([this] { return !win.StringTree->OpenEditor(); }));
  }
  const VehicleRecord& Record(int index) const { return win.Vehicles.Records()[static_cast<size_t>(index)]; }
};

constexpr int WeightRow = 1, HitPointsRow = 2;

QString Question(const std::string& path, const char* since = "it was opened")
{
  return QString::fromStdString(path) + " has been changed by another program since " + since +
         ". Reload it and lose your changes?";
}

// The scene `bytes` with the script of the definition `name` replaced by `script` and saved by
// the scene file's own save, which the window uses: what saving one edit on top of them writes.
std::string SavedWith(const std::string& bytes, const std::string& name, const std::string& script)
{
  TScratchDir dir;
  const std::string path = dir.Write("scene2.bin", bytes);
  TSceneFile scene;
  if (!scene.Load(path))
    return "(not loaded)";
  for (int i = 0; i < scene.Count(); ++i)
    if (scene.RecordAt(i)->Name == name) {
      scene.RecordAt(i)->Script = script;
      scene.RecordAt(i)->ScriptChanged = true;
    }
  if (!scene.Save())
    return "(not saved)";
  scene.Close();
  return TScratchDir::Read(path);
}

const QStringList KeepChoices{"Reload and Keep My Changes", "Yes", "No"};

// The bar's button, shown.
QAbstractButton* BarButton(TEditorWin& win, const char* name)
{
  auto* button = win.ChangedBar ? win.ChangedBar->findChild<QAbstractButton*>(name) : nullptr;
  return button && button->isVisible() ? button : nullptr;
}

void ShowBar(TEditorWin& win)
{
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&win, &activate);
}

}  // namespace

class TKeepChangesTest : public QObject {
  Q_OBJECT

private slots:
  // Save refused for a file changed on disk: the question offers to keep the changes; the
  // window's changes go onto the file as the other program left it, by record and field, as
  // one undo step, and Save writes the result.
  void keepFromTheSaveQuestion()
  {
    TRecordingDialogs dialogs;
    TVehiclesOpen open(CarsFile({}));
    open.Edit(0, WeightRow, "905");
    open.Edit(0, HitPointsRow, "150");
    TCars theirs;
    theirs.TaxiSpeed = 120.5f;
    theirs.TruckWeight = 6000;
    open.dir.Write("vehicles.bin", CarsFile(theirs));

    dialogs.setNextChoice("Reload and Keep My Changes");
    open.win.SaveFile();
    QCOMPARE(dialogs.Questions, QStringList{Question(open.path)});
    QCOMPARE(dialogs.Choices, QList<QStringList>{KeepChoices});
    QVERIFY(dialogs.Offered.empty());  // no field changed on both sides
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(theirs), TScratchDir::Read(open.path))),
             QString());  // nothing written yet
    QVERIFY(open.win.Modified);
    QCOMPARE(open.Record(0).Weight, 905.0f);
    QCOMPARE(open.Record(0).HitPoints, 150.0f);
    QCOMPARE(open.Record(0).MaxSpeedKMH, 120.5f);
    QCOMPARE(open.Record(1).Weight, 6000.0f);
    QCOMPARE(TElTree::GetColText(open.win.Row("Weight")), QString("905"));  // the grid shows it
    QCOMPARE(open.win.UndoName(), QString("Keep My Changes"));

    open.win.SaveFile();
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    TCars both = theirs;
    both.TaxiWeight = 905;
    both.TaxiHitPoints = 150;
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(both), TScratchDir::Read(open.path))), QString());

    // Undo takes the kept changes back to the file as the other program left it.
    open.win.Undo();
    QVERIFY(open.win.Modified);
    QCOMPARE(open.Record(0).Weight, 780.0f);
    QCOMPARE(open.Record(0).MaxSpeedKMH, 120.5f);
  }

  // A field that both sides changed, to different values, from the bar: the user picks theirs
  // or mine for it; the other changes are kept either way. Cancelled, nothing is reloaded.
  void conflictingFieldIsPicked_data()
  {
    QTest::addColumn<int>("pick");  // 0 theirs, 1 mine, -1 cancel
    QTest::newRow("theirs") << 0;
    QTest::newRow("mine") << 1;
    QTest::newRow("cancelled") << -1;
  }
  void conflictingFieldIsPicked()
  {
    QFETCH(int, pick);
    TRecordingDialogs dialogs;
    TVehiclesOpen open(CarsFile({}));
    open.Edit(0, WeightRow, "905");
    open.Edit(0, HitPointsRow, "150");
    TCars theirs;
    theirs.TaxiWeight = 1000;
    theirs.TaxiSpeed = 120.5f;
    const std::string theirBytes = CarsFile(theirs);
    open.dir.Write("vehicles.bin", theirBytes);
    ShowBar(open.win);
    QAbstractButton* keep = BarButton(open.win, "ChangedBarKeep");
    QVERIFY(keep);
    QCOMPARE(keep->text(), QString("Reload and &Keep My Changes"));
    QVERIFY(BarButton(open.win, "ChangedBarReload"));

    if (pick >= 0)
      dialogs.setNextPicks({pick == 1});
    QTest::mouseClick(keep, Qt::LeftButton);
    QCOMPARE(dialogs.Offered.size(), size_t(1));
    const std::vector<TValueChoice>& offered = dialogs.Offered.front();
    QCOMPARE(offered.size(), size_t(1));
    QCOMPARE(offered[0].Record, QString("taxi"));
    QCOMPARE(offered[0].Field, QString("Weight"));
    QCOMPARE(offered[0].Theirs, QString("1000"));
    QCOMPARE(offered[0].Mine, QString("905"));
    QVERIFY(offered[0].KeepMine);
    QVERIFY(dialogs.Questions.last().startsWith(QString::fromStdString(open.path) +
                                                " has been changed by another program since it was opened, and"));
    QVERIFY(open.win.Modified);
    QCOMPARE(QString::fromStdString(ByteDifferences(theirBytes, TScratchDir::Read(open.path))), QString());
    if (pick < 0) {
      // As before the click: the window's own records, the file unread, the bar still there.
      QCOMPARE(open.Record(0).Weight, 905.0f);
      QCOMPARE(open.Record(0).MaxSpeedKMH, 110.0f);
      QVERIFY(open.win.ChangedBar->isVisible());
      return;
    }
    QVERIFY(!open.win.ChangedBar->isVisible());
    QCOMPARE(open.Record(0).Weight, pick == 1 ? 905.0f : 1000.0f);
    QCOMPARE(open.Record(0).HitPoints, 150.0f);
    QCOMPARE(open.Record(0).MaxSpeedKMH, 120.5f);
    open.win.SaveFile();
    TCars saved = theirs;
    saved.TaxiHitPoints = 150;
    if (pick == 1)
      saved.TaxiWeight = 905;
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(saved), TScratchDir::Read(open.path))), QString());
  }

  // A value edited in the table of all records is kept over the reload like one edited in the
  // grid, and the table shows the file as reloaded, with the kept change, at once.
  void keptChangesShowInTheTable()
  {
    TRecordingDialogs dialogs;
    TVehiclesOpen open(CarsFile({}));
    open.win.resize(900, 500);
    open.win.Views->ShowTable(true);
    TRecordTable& table = *open.win.Views->Table();
    const auto cell = [&table](int record, const char* caption) {
      return table.Model->index(table.Model->RowOf(record), table.Model->ColumnOf(caption));
    };
    QVERIFY(table.SetCurrent(0, table.Model->ColumnOf("Weight")));
    QVERIFY(ActivateOn(open.win, table.ValueView));
    TypeText(table.ValueView, "9");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && table.ValueView->Editing());
    TypeText(editor, "05");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(open.Record(0).Weight, 905.0f);
    QVERIFY(open.win.Modified);

    TCars theirs;
    theirs.TaxiSpeed = 120.5f;
    theirs.TruckWeight = 6000;
    open.dir.Write("vehicles.bin", CarsFile(theirs));
    ShowBar(open.win);
    QAbstractButton* keep = BarButton(open.win, "ChangedBarKeep");
    QVERIFY(keep);
    QTest::mouseClick(keep, Qt::LeftButton);
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(open.win.Modified);
    QCOMPARE(cell(0, "Weight").data().toString(), QString("905"));
    QCOMPARE(cell(0, "MaxSpeedKMH").data().toString(), QString("120.5"));
    QCOMPARE(cell(1, "Weight").data().toString(), QString("6000"));

    open.win.SaveFile();
    TCars both = theirs;
    both.TaxiWeight = 905;
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(both), TScratchDir::Read(open.path))), QString());
  }

  // Another program writing the file again while the user picks: the file is read again, and
  // what is new in it is asked about too; the picks already made stay.
  void fileWrittenWhileChoosingIsAskedAgain()
  {
    struct TWritingDialogs : TRecordingDialogs {
      std::function<void()> During;
      bool ChooseValues(const QString& text, std::vector<TValueChoice>& choices) override
      {
        if (During)
          std::exchange(During, nullptr)();
        return TRecordingDialogs::ChooseValues(text, choices);
      }
    } dialogs;
    TVehiclesOpen open(CarsFile({}));
    open.Edit(0, WeightRow, "905");
    open.Edit(0, HitPointsRow, "150");
    TCars theirs;
    theirs.TaxiWeight = 1000;
    open.dir.Write("vehicles.bin", CarsFile(theirs));
    TCars later = theirs;
    later.TaxiHitPoints = 200;
    later.TruckWeight = 6000;
    dialogs.During = [&] { open.dir.Write("vehicles.bin", CarsFile(later)); };
    dialogs.setNextChoice("Reload and Keep My Changes");
    dialogs.setNextPicks({true});
    dialogs.setNextPicks({false});
    open.win.SaveFile();
    QCOMPARE(dialogs.Offered.size(), size_t(2));
    QCOMPARE(dialogs.Offered[0].size(), size_t(1));
    QCOMPARE(dialogs.Offered[0][0].Field, QString("Weight"));
    QCOMPARE(dialogs.Offered[1].size(), size_t(1));
    QCOMPARE(dialogs.Offered[1][0].Field, QString("HitPoints"));
    QCOMPARE(open.Record(0).Weight, 905.0f);
    QCOMPARE(open.Record(0).HitPoints, 200.0f);
    QCOMPARE(open.Record(1).Weight, 6000.0f);
    QVERIFY(open.win.Modified);
  }

  // Keeping theirs for every field the window changed leaves nothing to save.
  void theirsEverywhereLeavesNothingToSave()
  {
    TRecordingDialogs dialogs;
    TVehiclesOpen open(CarsFile({}));
    open.Edit(0, WeightRow, "905");
    TCars theirs;
    theirs.TaxiWeight = 1000;
    open.dir.Write("vehicles.bin", CarsFile(theirs));
    dialogs.setNextChoice("Reload and Keep My Changes");
    dialogs.setNextPicks({false});
    open.win.SaveFile();
    QVERIFY(!open.win.Modified);
    QCOMPARE(open.Record(0).Weight, 1000.0f);
  }

  // Changes that no record name can carry (two records share the name) are listed first; No
  // keeps the window as it was, Yes reloads keeping the rest.
  void changesThatCannotBeKeptAreAskedAbout()
  {
    TRecordingDialogs dialogs;
    TCars mineBase;
    mineBase.TwoTaxis = true;
    TVehiclesOpen open(CarsFile(mineBase));
    open.Edit(0, WeightRow, "905");  // both taxis change
    open.Edit(1, HitPointsRow, "150");
    TCars theirs = mineBase;
    theirs.TruckWeight = 6000;
    open.dir.Write("vehicles.bin", CarsFile(theirs));

    dialogs.setNextChoice("Reload and Keep My Changes");
    dialogs.setNextAnswer(false);
    open.win.SaveFile();
    QCOMPARE(dialogs.Questions.size(), 2);
    QCOMPARE(dialogs.Questions[1],
             "These changes cannot be kept over the reload:\n\"taxi\": the name is not unique "
             "in both files\n\nReload " +
                 QString::fromStdString(open.path) + " and keep your other changes?");
    QCOMPARE(open.Record(0).Weight, 905.0f);
    QCOMPARE(open.Record(1).Weight, 5000.0f);
    QVERIFY(open.win.Modified);

    dialogs.setNextChoice("Reload and Keep My Changes");
    dialogs.setNextAnswer(true);
    open.win.SaveFile();
    QCOMPARE(open.Record(0).Weight, 780.0f);
    QCOMPARE(open.Record(1).Weight, 6000.0f);
    QCOMPARE(open.Record(1).HitPoints, 150.0f);
    QVERIFY(open.win.Modified);
    // The vehicle shown before stays shown, with the change kept.
    QCOMPARE(TElTree::RecordIndexOf(open.win.ObjectTree->GetSelected()), std::optional<int>(1));
    QCOMPARE(TElTree::GetColText(open.win.Row("HitPoints")), QString("150"));
  }

  // The scene: scripts by record name. The window's script goes onto the file as the other
  // program left it, with the other program's script of another record; both changed to
  // different texts is a field to pick.
  void sceneKeepsScriptsByName()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const auto scene = [](const std::string& door, const std::string& guard) {
      return TSceneBuilder()
          .Object(0x11, "Tram")
          .Definition("Door_East", 5, door)
          .Definition("Guard", 5, guard)
          .Definition("Radio", 27, "radio on\r\n")
          .Build();
    };
    const std::string path = dir.Write("scene2.bin", scene("open door\r\n", "patrol\r\n"));
    TScene2Win win;
    win.SetCaption("Scene2 Editor - " + QString::fromStdString(path));
    win.LoadFile(path);
    win.show();
    QTreeWidgetItem* door = nullptr;
    for (int i = 0; i < win.ScriptsNode->childCount(); ++i)
      if (win.ScriptsNode->child(i)->text(0) == "Door_East")
        door = win.ScriptsNode->child(i);
    QVERIFY(door);
    win.ObjectTree->Select(door);
    QVERIFY(ActivateOn(win, win.Editor));
    PressKey(Qt::Key_End, Qt::ControlModifier);
    TypeKeys("wait 3");
    QVERIFY(win.Modified);
    const std::string mine = "open door\r\nwait 3\r\n";
    dir.Write("scene2.bin", scene("open door\r\n", "sleep\r\n"));

    dialogs.setNextChoice("Reload and Keep My Changes");
    win.SaveFile();
    QCOMPARE(dialogs.Choices, QList<QStringList>{KeepChoices});
    QVERIFY(dialogs.Offered.empty());
    QVERIFY(win.Modified);
    // The record selected is shown again, with the script kept.
    QCOMPARE(win.ShownRecord(), TElTree::RecordIndexOf(door));
    QCOMPARE(win.EditorText(), std::string("open door\nwait 3\n"));
    win.SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(SavedWith(scene("open door\r\n", "sleep\r\n"), "Door_East", mine),
                                                    TScratchDir::Read(path))),
             QString());

    // Both sides change the door's script.
    QVERIFY(ActivateOn(win, win.Editor));
    PressKey(Qt::Key_End, Qt::ControlModifier);
    TypeKeys("x");
    dir.Write("scene2.bin", scene("open door\r\nslam\r\n", "sleep\r\n"));
    dialogs.setNextChoice("Reload and Keep My Changes");
    dialogs.setNextPicks({true});
    win.SaveFile();
    QCOMPARE(dialogs.Offered.size(), size_t(1));
    QCOMPARE(dialogs.Offered[0][0].Record, QString("Door_East"));
    QCOMPARE(dialogs.Offered[0][0].Field, QString("Script"));
    QCOMPARE(dialogs.Offered[0][0].Theirs, QString("open door\r\nslam\r\n"));
    win.SaveFile();
    QCOMPARE(TScratchDir::Read(path),
             SavedWith(scene("open door\r\nslam\r\n", "sleep\r\n"), "Door_East", mine + "x\r\n"));
  }

  // The bar and the question say "since you last saved it" once the window has saved, and the
  // bar offers to keep changes only while there are unsaved changes.
  void barTextFollowsSaves()
  {
    TRecordingDialogs dialogs;
    TVehiclesOpen open(CarsFile({}));
    open.dir.Write("vehicles.bin", CarsFile({}) + "x");
    ShowBar(open.win);
    QCOMPARE(open.win.ChangedBar->findChild<QLabel*>("ChangedBarText")->text(),
             QString::fromStdString(open.path) + " has been changed by another program since it was opened.");
    QVERIFY(!BarButton(open.win, "ChangedBarKeep"));
    QTest::mouseClick(BarButton(open.win, "ChangedBarReload"), Qt::LeftButton);

    open.Edit(0, WeightRow, "905");
    open.win.SaveFile();
    open.dir.Write("vehicles.bin", CarsFile({}));
    open.Edit(0, HitPointsRow, "150");
    ShowBar(open.win);
    QCOMPARE(open.win.ChangedBar->findChild<QLabel*>("ChangedBarText")->text(),
             QString::fromStdString(open.path) + " has been changed by another program since you last saved it.");
    QVERIFY(BarButton(open.win, "ChangedBarKeep"));
    dialogs.setNextChoice("No");
    open.win.SaveFile();
    QCOMPARE(dialogs.Questions.last(), Question(open.path, "you last saved it"));
    dialogs.setNextChoice("Yes");
    open.win.SaveFile();
    QVERIFY(!open.win.Modified);
    QVERIFY(!BarButton(open.win, "ChangedBarKeep"));
    open.dir.Write("vehicles.bin", CarsFile({}) + "y");
    open.Edit(0, WeightRow, "906");
    open.win.SaveFile();
    QCOMPARE(dialogs.Questions.last(), Question(open.path));
  }

  // The value dialog from the keyboard: Tab goes from row to row, an arrow key picks within a
  // row, Space picks the button with the keyboard, Alt+T and Alt+M pick one side everywhere,
  // Enter is OK.
  void valueDialogByKeyboard()
  {
    const std::vector<TValueChoice> choices{
        {"taxi", "Weight", "1000", "905", true}, {"truck", "Gears", "4", "5", true}, {"bus", "Roof", "0", "1", true}};
    TValueChoiceForm form("Pick", choices);
    form.show();
    QVERIFY(ActivateOn(form, form.MineButtons[0]));
    PressKey(Qt::Key_Left);  // theirs in the first row
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->parentWidget(), form.MineButtons[1]->parentWidget());  // the next row
    std::vector<TValueChoice> chosen = form.Chosen();
    QVERIFY(!chosen[0].KeepMine && chosen[1].KeepMine && chosen[2].KeepMine);
    QCOMPARE(chosen[1].Field, QString("Gears"));

    PressKey(Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!form.Chosen()[2].KeepMine);
    PressKey(Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(form.Chosen()[0].KeepMine && form.Chosen()[2].KeepMine);
    form.TheirsButtons[2]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.TheirsButtons[2]));
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    chosen = form.Chosen();
    QVERIFY(chosen[0].KeepMine && chosen[1].KeepMine && !chosen[2].KeepMine);
    QCOMPARE(form.TheirsButtons[0]->text(), QString("Theirs: 1000"));
    QCOMPARE(form.MineButtons[0]->text(), QString("Mine: 905"));
  }
};

QTEST_MAIN(TKeepChangesTest)
#include "KeepChangesTest.moc"

// Undo and redo in the vehicles editor window: grid edits and check box clicks as steps,
// records of the same name, normalised check box values, Modified at the saved state, and
// what keeps or empties the history.
#include "VehiclesFixtures.h"

#include "tests/support/TestSupport.h"
#include "vehicles/Vehicles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace Fixture;

class TestVehiclesUndo : public QObject {
  Q_OBJECT

  // One window on a fixture file in a scratch folder.
  struct TOpen {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    std::vector<TVehicleValues> cars;
    std::string path;
    std::string bytes;
    std::unique_ptr<TVehiclesWin> win;

    const VehicleRecord& Record(int index) const { return win->Vehicles.Records().at(size_t(index)); }
    QString Cell(const QString& caption) const { return TElTree::GetColText(win->Row(caption)); }
    std::string Saved() const { return TScratchDir::Read(path); }
    QStringList Names() const { return {win->UndoName(), win->RedoName()}; }
  };

  // fordtco, chev and a second fordtco, each with its own uninterpreted bytes.
  static std::unique_ptr<TOpen> Open(std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2),
                                                                         Car("fordtco", 3)})
  {
    auto open = std::make_unique<TOpen>();
    open->cars = std::move(cars);
    open->bytes = File(open->cars);
    open->path = open->dir.Write("vehicles.bin", open->bytes);
    open->win = std::make_unique<TVehiclesWin>();
    open->win->LoadFile(open->path);
    open->win->show();
    if (!QTest::qWaitForWindowExposed(open->win.get()))
      qWarning("window not exposed");
    return open;
  }

  static void Select(TVehiclesWin& win, int record)
  {
    for (int i = 0; i < win.ObjectTree->topLevelItemCount(); ++i)
      if (TElTree::RecordIndexOf(win.ObjectTree->topLevelItem(i)) == record)
        win.ObjectTree->Select(win.ObjectTree->topLevelItem(i));
    QCOMPARE(win.SelectedRecord(), record);
  }

  // Opens the in-place editor on a row, types `text` over its value and confirms with Enter.
  static void Enter(TVehiclesWin& win, const QString& caption, const QString& text)
  {
    win.StringTree->EditCell(win.Row(caption));
    QLineEdit* editor = win.TreeEdit->Editor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // A refused entry leaves the editor open with the current value: Escape then closes it.
    if (QLineEdit* open = win.TreeEdit->Editor())
      QTest::keyClick(open, Qt::Key_Escape);
    QTRY_VERIFY(!win.TreeEdit->Editor());
  }

private slots:
  void gridEdit()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    QVERIFY(!win.CanUndo());
    QVERIFY(!win.CanRedo());
    QSignalSpy changed(&win, &TEditorWin::UndoChanged);
    Enter(win, "Weight", "1234");
    QCOMPARE(open->Record(0).Weight, 1234.0f);
    QVERIFY(changed.count() >= 1);
    QVERIFY(win.CanUndo());
    QCOMPARE(open->Names(), QStringList({"Weight", ""}));

    changed.clear();
    win.Undo();
    QVERIFY(changed.count() >= 1);
    QCOMPARE(open->Record(0).Weight, 1200.0f);
    QCOMPARE(open->Cell("Weight"), QString("1200"));  // the grid shows the record again
    QVERIFY(!win.Modified);                           // back as loaded
    QVERIFY(!win.CanUndo());
    QCOMPARE(open->Names(), QStringList({"", "Weight"}));

    win.Redo();
    QCOMPARE(open->Record(0).Weight, 1234.0f);
    QCOMPARE(open->Cell("Weight"), QString("1234"));
    QVERIFY(win.Modified);
    QCOMPARE(open->Names(), QStringList({"Weight", ""}));
  }

  void stepsInOrder()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "900");
    Enter(win, "MaxSpeedKMH", "150.5");
    Enter(win, "Weight", "950");
    QCOMPARE(open->Names(), QStringList({"Weight", ""}));
    win.Undo();
    QCOMPARE(open->Record(0).Weight, 900.0f);
    QCOMPARE(open->Record(0).MaxSpeedKMH, 150.5f);
    QCOMPARE(open->Names(), QStringList({"MaxSpeedKMH", "Weight"}));
    win.Undo();
    QCOMPARE(open->Record(0).MaxSpeedKMH, open->cars[0].MaxSpeedKMH);
    QCOMPARE(open->Cell("MaxSpeedKMH"), QString::fromStdString(FormatG7(open->cars[0].MaxSpeedKMH)));
    QCOMPARE(open->Names(), QStringList({"Weight", "MaxSpeedKMH"}));
    QVERIFY(win.Modified);

    // A new change drops the steps undone before it.
    Enter(win, "Gears", "6");
    QCOMPARE(open->Names(), QStringList({"Gears", ""}));
    win.Undo();
    win.Undo();
    QVERIFY(!win.CanUndo());
    QVERIFY(!win.Modified);
    QCOMPARE(open->Record(0).Weight, 1200.0f);
    QCOMPARE(open->Record(0).Gears, open->cars[0].Gears);
  }

  // One step holds every record of the name; undoing it while another record is shown puts
  // them back and shows the record it changed.
  void sameNamedRecords()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Select(win, 2);
    Enter(win, "IdleRPM", "650");
    QCOMPARE(open->Record(0).IdleRPM, 650.0f);
    QCOMPARE(open->Record(2).IdleRPM, 650.0f);
    QCOMPARE(win.History.Count(), size_t(1));
    Select(win, 1);
    Enter(win, "IdleRPM", "600");
    Select(win, 0);
    QCOMPARE(open->Cell("IdleRPM"), QString("650"));

    win.Undo();  // chev's change, shown
    QCOMPARE(open->Record(1).IdleRPM, open->cars[1].IdleRPM);
    QCOMPARE(win.SelectedRecord(), 1);
    QCOMPARE(open->Cell("IdleRPM"), QString::number(int(open->cars[1].IdleRPM)));
    QCOMPARE(open->Record(0).IdleRPM, 650.0f);
    win.Undo();  // both fordtco records
    QCOMPARE(open->Record(0).IdleRPM, open->cars[0].IdleRPM);
    QCOMPARE(open->Record(2).IdleRPM, open->cars[2].IdleRPM);
    QCOMPARE(open->Cell("IdleRPM"), QString::number(int(open->cars[0].IdleRPM)));
    QVERIFY(!win.Modified);
    win.Redo();
    QCOMPARE(open->Record(0).IdleRPM, 650.0f);
    QCOMPARE(open->Record(2).IdleRPM, 650.0f);
    QCOMPARE(open->Record(1).IdleRPM, open->cars[1].IdleRPM);
  }

  void checkBoxClick()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    QVERIFY(win.RoofCheckBox->GetChecked());
    win.RoofCheckBox->click();
    QCOMPARE(open->Record(0).Roof, uint8_t(0));
    QCOMPARE(open->Record(2).Roof, uint8_t(0));
    QCOMPARE(open->Names(), QStringList({"Roof", ""}));
    win.FourWheelTurningCheckBox->click();
    QCOMPARE(open->Names(), QStringList({"FourWheelTurning", ""}));
    win.Undo();
    QCOMPARE(open->Record(0).FourWheelTurning, FourWheelTurningOff);
    QVERIFY(!win.FourWheelTurningCheckBox->GetChecked());
    QVERIFY(!win.RoofCheckBox->GetChecked());
    win.Undo();
    QCOMPARE(open->Record(0).Roof, uint8_t(1));
    QCOMPARE(open->Record(2).Roof, uint8_t(1));
    QVERIFY(win.RoofCheckBox->GetChecked());  // the box shows the record again
    QVERIFY(!win.Modified);
    win.Redo();
    QVERIFY(!win.RoofCheckBox->GetChecked());
    QCOMPARE(open->Record(2).Roof, uint8_t(0));
    QVERIFY(win.Modified);

    // Each box names its own step.
    for (TElCellCheckBox* box : {win.RWDCheckBox, win.FWDCheckBox}) {
      box->click();
      QCOMPARE(win.UndoName(), box->objectName().chopped(int(qstrlen("CheckBox"))));
    }
  }

  // The check box values an accepted change normalises belong to its step.
  void normalisedValuesComeBack()
  {
    std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("fordtco", 3)};
    cars[2].RWD = 2;
    cars[2].FourWheelTurning = 0;
    auto open = Open(cars);
    TVehiclesWin& win = *open->win;
    Enter(win, "HitPoints", "80");
    QCOMPARE(open->Record(2).RWD, uint8_t(1));  // the shown record's boxes were copied in
    QCOMPARE(open->Record(2).FourWheelTurning, FourWheelTurningOff);
    win.Undo();
    QCOMPARE(open->Record(2).RWD, uint8_t(2));
    QCOMPARE(open->Record(2).FourWheelTurning, uint16_t(0));
    QVERIFY(!win.Modified);
    win.SaveFile();
    QCOMPARE(open->Saved(), open->bytes);  // every byte as read
  }

  void changesThatMakeNoStep()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "1200");  // the value it has
    Enter(win, "Weight", "-5");    // refused
    QVERIFY(!win.CanUndo());
    Enter(win, "Weight", "1.5");  // not a whole number: a conversion error, nothing stored
    QCOMPARE(open->dialogs.Messages, QStringList{"'1.5' is not a valid integer value"});
    QVERIFY(!win.CanUndo());
    QVERIFY(!win.Modified);
    Enter(win, "Weight", "1300");
    win.Undo();
    Enter(win, "Weight", "1200");
    QCOMPARE(win.RedoName(), QString("Weight"));  // a change of nothing keeps the redo step
  }

  void modifiedAtTheSavedState()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "1000");
    win.SaveFile();
    QVERIFY(!win.Modified);
    Enter(win, "Gears", "5");
    QVERIFY(win.Modified);
    win.Undo();
    QVERIFY(!win.Modified);  // as saved
    win.Undo();
    QVERIFY(win.Modified);  // as loaded, which is no longer what the file holds
    win.Redo();
    QVERIFY(!win.Modified);
    win.Redo();
    QVERIFY(win.Modified);

    // Below the saved state, a new change drops it from the history: no undo reaches it.
    win.Undo();
    win.Undo();
    Enter(win, "HitPoints", "90");
    win.Undo();
    QVERIFY(win.Modified);
    QCOMPARE(open->Record(0).Weight, 1200.0f);
  }

  void saveKeepsTheHistory()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "1000");
    win.SaveFile();
    QCOMPARE(GetFloat(open->Saved(), FirstBase + At::Weight), 1000.0f);
    QCOMPARE(win.UndoName(), QString("Weight"));
    win.Undo();
    QVERIFY(win.Modified);
    win.SaveFile();
    QCOMPARE(open->dialogs.Messages, QStringList({"Vehicle File Saved", "Vehicle File Saved"}));
    QCOMPARE(open->Saved(), open->bytes);  // the older values written back
    QVERIFY(!win.Modified);
    QCOMPARE(win.RedoName(), QString("Weight"));
    win.Redo();
    QVERIFY(win.Modified);
  }

  // A failed save leaves the saved state where it was.
  void failedSaveMovesNoSavedState()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "1000");
    const std::string path = open->path;
    QVERIFY(PutFolderInPlaceOf(path));
    win.SaveFile();
    QCOMPARE(open->dialogs.Messages.size(), 1);
    QVERIFY(open->dialogs.Messages[0].startsWith("Unable to Save Changes, Try saving again\n\n"));
    QVERIFY(QDir().rmdir(QString::fromStdString(path)));
    win.Undo();
    QVERIFY(!win.Modified);
  }

  void reloadEmptiesTheHistory()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "1000");
    win.Undo();
    Enter(win, "Gears", "5");
    QSignalSpy changed(&win, &TEditorWin::UndoChanged);
    win.LoadFile(open->path);
    QVERIFY(changed.count() >= 1);
    QVERIFY(!win.CanUndo());
    QVERIFY(!win.CanRedo());
    QCOMPARE(open->Names(), QStringList({"", ""}));
  }

  void recordCopyEmptiesTheHistory()
  {
    auto open = Open();
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "1000");
    QTreeWidgetItem* target = win.ObjectTree->topLevelItem(1);
    win.ObjectTreeDragDrop(nullptr, win.ObjectTree->visualItemRect(target).center());
    QCOMPARE(open->dialogs.Questions.size(), 1);
    QCOMPARE(open->Record(1).Weight, 1000.0f);
    QVERIFY(!win.CanUndo());
    QVERIFY(!win.CanRedo());
    QVERIFY(!win.Modified);
  }
};

QTEST_MAIN(TestVehiclesUndo)

#include "VehiclesUndoTest.moc"

// Conditions and formulas in the windows: the record list and the table filtered by a condition,
// and Set Value... with a formula, previewed, one undo step, the same bytes as velkora-cli set.
#include "tests/app/AppFixture.h"

#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/SceneSample.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/find/FindPane.h"
#include "views/table/RecordTable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace Fixture;

namespace {

// fordtco, chev, taxi and a second fordtco.
std::vector<TVehicleValues> Cars()
{
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("taxi", 3), Car("fordtco", 4)};
  cars[0].Weight = 780;
  cars[1].Weight = 1350;
  cars[2].Weight = 1185;
  cars[2].RWD = 0;
  cars[3].Weight = 780;
  return cars;
}

QAction* Action(TMainForm& form, const char* name) { return form.findChild<QAction*>(name); }

// The records the record list shows.
QList<int> ShownRecords(TEditorWin& win)
{
  QList<int> shown;
  for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
    if (const std::optional<int> record = TElTree::RecordIndexOf(*it); record && !(*it)->isHidden())
      shown << *record;
  return shown;
}

}  // namespace

class TExpressionCommandsTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  // The condition beside the name filter lists only the records it holds for, in the record list
  // and the table, with their count; one that cannot be read says why and hides nothing.
  void theConditionFiltersTheRecordListAndTheTable()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", File(Cars()))));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    QVERIFY(win->ConditionFilter->isEnabled());
    Action(form, "ViewTableAction")->trigger();
    TRecordTable& table = *win->Views->Table();
    const struct {
      QString Condition;
      QList<int> Shown;
      QString Count;
    } cases[] = {
        {"Weight > 1000", {1, 2}, "2 of 4 records"},
        {"Weight > 1000 && RWD == 1", {1}, "1 of 4 records"},
        {"Weight < 0", {}, "0 of 4 records"},
        {"Wieght > 1", {0, 1, 2, 3}, "The condition cannot be read: unknown name \"Wieght\""},
        {"", {0, 1, 2, 3}, ""},
    };
    for (const auto& c : cases) {
      win->ConditionFilter->setText(c.Condition);
      QCOMPARE(ShownRecords(*win), c.Shown);
      QCOMPARE(table.Model->rowCount(), c.Shown.size());
      QCOMPARE(win->ConditionCount->isVisible(), !c.Count.isEmpty());
      QVERIFY2(win->ConditionCount->text().startsWith(c.Count), qPrintable(win->ConditionCount->text()));
    }
    // With the name filter: both must hold.
    win->ObjectFilter->setText("fordtco");
    win->ConditionFilter->setText("Weight < 1000");
    QCOMPARE(ShownRecords(*win), (QList<int>{0, 3}));
    win->ObjectFilter->setText("chev");
    QCOMPARE(ShownRecords(*win), QList<int>());
    QCOMPARE(win->ConditionCount->text(), QString("0 of 4 records"));

    // A scene's records are scripts: no condition.
    Samples::TSceneBuilder scene;
    scene.Object(0x11, "Tram01", 48).Definition("Door_East", 5, "open door\r\nwait 3\r\n");
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", scene.Build())));
    auto* sceneWin = qobject_cast<TScene2Win*>(form.ActiveEditor());
    QVERIFY(sceneWin);
    QVERIFY(!sceneWin->ConditionFilter->isEnabled());
  }

  // Edit > Find Value...: the pane takes the keyboard; the three questions list the values they
  // find, the stock file's beside them; Enter on a line goes to its value in the grid; the lines
  // follow the values as they change; the scene offers no such pane.
  void findValueListsValuesAndGoesToThem()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    std::vector<TVehicleValues> stockCars = Cars();
    stockCars[1].Weight = 1300;
    stockCars[2].MaxPower = 40;
    const std::string stock = dir.Write("stock.bin", File(stockCars));
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", File(Cars()))));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    QApplication::setActiveWindow(&form);
    QAction* findValue = Action(form, "EditFindValueAction");
    emit form.MenuEdit->aboutToShow();
    QVERIFY(findValue->isEnabled());
    findValue->trigger();
    TFindPane* pane = win->findChild<TFindPane*>("FindPane");
    QVERIFY(pane && pane->isVisible());
    QTRY_VERIFY(pane->ValueBox->hasFocus());
    // The lines as "record index:field=value[/stock]".
    const auto lines = [&] {
      QStringList texts;
      for (int i = 0; i < pane->List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = pane->List->topLevelItem(i);
        texts << item->data(0, Qt::UserRole).toString() + ":" + item->text(1) + "=" + item->text(2) +
                     (pane->List->isColumnHidden(3) ? QString() : "/" + item->text(3));
      }
      return texts;
    };
    const auto ask = [&](int mode, const QString& value, const QString& to, const QString& fields) {
      pane->ModeBox->setCurrentIndex(mode);
      pane->ValueBox->setText(value);
      pane->ToBox->setText(to);
      pane->FieldsBox->setText(fields);
      QTest::keyClick(pane->ValueBox, Qt::Key_Return);
    };
    ask(TFindPane::Equals, "780", "", "weight");
    QCOMPARE(lines(), (QStringList{"0:Weight=780", "3:Weight=780"}));
    QCOMPARE(pane->Summary->text(), QString("2 values found"));
    ask(TFindPane::Within, "1400", "1000", "Weight");
    QCOMPARE(lines(), (QStringList{"1:Weight=1350", "2:Weight=1185"}));
    ask(TFindPane::Within, "1000", "lots", "Weight");
    QCOMPARE(lines(), QStringList());
    QVERIFY2(pane->Summary->text().startsWith("Give both ends"), qPrintable(pane->Summary->text()));
    ask(TFindPane::DiffersFromStock, "10", "", "");
    QVERIFY2(pane->Summary->text().startsWith("Compare the file with the stock file first"),
             qPrintable(pane->Summary->text()));
    dialogs.setNextPath(QString::fromStdString(stock));
    Action(form, "FileCompareWithStockAction")->trigger();
    QTest::mouseClick(pane->FindButton, Qt::LeftButton);
    QCOMPARE(lines(), (QStringList{"1:Weight=1350/1300"}));
    ask(TFindPane::DiffersFromStock, "2", "", "");
    QCOMPARE(lines(), (QStringList{"1:Weight=1350/1300", "2:MaxPower=45/40"}));

    // Enter on the second line goes to taxi's MaxPower, the grid taking the keyboard.
    pane->List->setFocus();
    pane->List->setCurrentItem(pane->List->topLevelItem(1));
    QTest::keyClick(pane->List, Qt::Key_Return);
    QCOMPARE(win->Document().CurrentRecord(), 2);
    QCOMPARE(win->Document().CurrentField(), std::string("MaxPower"));
    QTRY_VERIFY(win->StringTree->hasFocus());
    QCOMPARE(TElTree::GetText(win->StringTree->currentItem()), QString("MaxPower"));
    // Escape in the pane closes it; Edit > Find Value... shows it again with the keyboard in it.
    pane->ValueBox->setFocus();
    QTest::keyClick(pane->ValueBox, Qt::Key_Escape);
    QVERIFY(!pane->isVisible());
    findValue->trigger();
    QVERIFY(pane->isVisible());
    QTRY_VERIFY(pane->ValueBox->hasFocus());

    // A change of the values finds anew: chev's weight back at the stock file's, and undone.
    TEntry entry;
    entry.Typed = "1300";
    entry.Current = "1350";
    QVERIFY(win->Document().TakeEntry(1, "Weight", entry));
    QCOMPARE(lines(), (QStringList{"2:MaxPower=45/40"}));
    win->Undo();
    QCOMPARE(lines(), (QStringList{"1:Weight=1350/1300", "2:MaxPower=45/40"}));

    // The scene's records are scripts: nothing to find there.
    Samples::TSceneBuilder scene;
    scene.Object(0x11, "Tram01", 48).Definition("Door_East", 5, "open door\r\nwait 3\r\n");
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", scene.Build())));
    QVERIFY(qobject_cast<TScene2Win*>(form.ActiveEditor()));
    emit form.MenuEdit->aboutToShow();
    QVERIFY(!findValue->isEnabled());
  }

  // Set Value... with "=" and a formula: every change and refusal shown first; No changes nothing,
  // Yes changes them as one step named for the formula, which one Undo takes back; the file saved
  // is byte for byte what velkora-cli set writes.
  void setValueTakesAFormulaWithItsPreview()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    const std::string bytes = File(Cars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    form.OpenFile(QString::fromStdString(path));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    Action(form, "ViewTableAction")->trigger();
    TRecordTable& table = *win->Views->Table();
    const auto selectWeights = [&] {
      QItemSelectionModel* selection = table.ValueView->selectionModel();
      selection->clearSelection();
      for (const int record : {0, 1, 2})
        selection->setCurrentIndex(table.Model->index(table.Model->RowOf(record), table.Model->ColumnOf("Weight")),
                                   QItemSelectionModel::Select);
    };
    const auto weight = [&](int record) { return win->Vehicles.Records()[size_t(record)].Weight; };

    // 1185 / 2 is no whole number: refused, and listed after the changes.
    selectWeights();
    dialogs.setNextText("=Weight / 2");
    dialogs.setNextAnswer(false);
    Action(form, "EditSetValueAction")->trigger();
    QCOMPARE(dialogs.Questions,
             QStringList{"3 values would change:\n\"fordtco\" (record 0), Weight: 780 -> 390\n\"chev\" (record 1), "
                         "Weight: 1350 -> 675\n\"fordtco\" (record 3), Weight: 780 -> 390\n\n1 value cannot be "
                         "changed so:\n\"taxi\" (record 2), Weight: the result 592.5 is no whole number, and Weight "
                         "takes whole numbers only (round() makes one)\n\nChange them?"});
    QCOMPARE(weight(0), 780.0f);
    QVERIFY(!win->CanUndo());

    // A formula that cannot be read: said, nothing asked.
    selectWeights();
    dialogs.setNextText("=Weight *");
    Action(form, "EditSetValueAction")->trigger();
    QVERIFY2(dialogs.Messages.last().startsWith("The formula cannot be read: "), qPrintable(dialogs.Messages.last()));
    QCOMPARE(dialogs.Questions.size(), 1);

    selectWeights();
    dialogs.setNextText("= round(Weight * 1.1) + RWD");
    Action(form, "EditSetValueAction")->trigger();
    QCOMPARE(weight(0), 859.0f);
    QCOMPARE(weight(1), 1486.0f);
    QCOMPARE(weight(2), 1304.0f);
    QCOMPARE(weight(3), 859.0f);
    QCOMPARE(win->UndoName(), QString("Weight = round(Weight * 1.1) + RWD"));
    win->Undo();
    for (const int record : {0, 1, 2, 3})
      QCOMPARE(weight(record), Cars()[size_t(record)].Weight);
    QVERIFY(!win->CanUndo());
    win->Redo();
    win->SaveFile();

    const std::string cliPath = dir.Write("cli.bin", bytes);
    QProcess cli;
    cli.start(VELKORA_CLI, {"set", QString::fromStdString(cliPath), "Weight = round(Weight * 1.1) + RWD", "-q"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(ByteDifferences(TScratchDir::Read(cliPath), TScratchDir::Read(path)), std::string());
  }

  // Set Value... with the option "where": the selected value's field changes in the records the
  // condition picks, not in those selected, previewed; one Undo takes it back; the file saved is
  // byte for byte what velkora-cli set --where writes.
  void setValueChangesTheRecordsAConditionPicks()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    const std::string bytes = File(Cars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    form.OpenFile(QString::fromStdString(path));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    const auto weight = [&](int record) { return win->Vehicles.Records()[size_t(record)].Weight; };
    // The grid's Weight of taxi, which the condition does not pick.
    win->Document().SetCurrent(2, "Weight");
    QCOMPARE(win->Views->SelectedValues().size(), size_t(1));

    dialogs.setNextText("=Weight");
    dialogs.setNextWhere("RWD ==");
    Action(form, "EditSetValueAction")->trigger();
    QVERIFY2(dialogs.Messages.last().startsWith("The condition cannot be read: "), qPrintable(dialogs.Messages.last()));
    dialogs.setNextText("=Weight");
    dialogs.setNextWhere("Weight > 5000");
    Action(form, "EditSetValueAction")->trigger();
    QCOMPARE(dialogs.Messages.last(), QString("No record meets the condition Weight > 5000."));
    QVERIFY(dialogs.Questions.isEmpty());

    dialogs.setNextText("=Weight * 1.1");
    dialogs.setNextWhere("RWD == 1");
    Action(form, "EditSetValueAction")->trigger();
    QCOMPARE(dialogs.Questions,
             QStringList{"3 values would change:\n\"fordtco\" (record 0), Weight: 780 -> 858\n\"chev\" (record 1), "
                         "Weight: 1350 -> 1485\n\"fordtco\" (record 3), Weight: 780 -> 858\n\nChange them?"});
    QCOMPARE(weight(0), 858.0f);
    QCOMPARE(weight(1), 1485.0f);
    QCOMPARE(weight(2), 1185.0f);
    QCOMPARE(weight(3), 858.0f);
    QCOMPARE(win->UndoName(), QString("Weight = Weight * 1.1 where RWD == 1"));
    win->Undo();
    for (const int record : {0, 1, 2, 3})
      QCOMPARE(weight(record), Cars()[size_t(record)].Weight);
    QVERIFY(!win->CanUndo());
    win->Redo();
    win->SaveFile();

    const std::string cliPath = dir.Write("cli.bin", bytes);
    QProcess cli;
    cli.start(VELKORA_CLI,
              {"set", QString::fromStdString(cliPath), "Weight = Weight * 1.1", "--where", "RWD == 1", "-q"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(ByteDifferences(TScratchDir::Read(cliPath), TScratchDir::Read(path)), std::string());
    QVERIFY(TScratchDir::Read(path) != bytes);
  }

  // A preset saved from one record's differences from the stock file, and applied to other records:
  // previewed, the refused value listed, one undo step.
  void presetsAreSavedFromARecordAndAppliedToTheSelectedOnes()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    const std::string stock = dir.Write("stock.bin", File(Cars()));
    std::vector<TVehicleValues> tuned = Cars();
    tuned[1].Weight = 1485;  // chev: 1.1 times
    tuned[1].RWD = 0;
    const std::string bytes = File(tuned);
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", bytes)));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    const auto weight = [&](int record) { return win->Vehicles.Records()[size_t(record)].Weight; };

    // Without a stock file there is nothing to keep the differences from.
    Action(form, "EditSavePresetAction")->trigger();
    QVERIFY2(dialogs.Messages.last().startsWith("A preset keeps a record's differences from the stock file"),
             qPrintable(dialogs.Messages.last()));
    dialogs.setNextPath(QString::fromStdString(stock));
    Action(form, "FileCompareWithStockAction")->trigger();
    win->Document().SetCurrent(1);
    const QString preset = QString::fromStdString(dir.Path("chev.json"));
    dialogs.setNextChoice("The &stock file");
    dialogs.setNextChoice("As &ratios");
    dialogs.setNextPath(preset);
    Action(form, "EditSavePresetAction")->trigger();
    QCOMPARE(dialogs.Questions.last(),
             QString("How should the preset carry the numbers that differ from the stock file?"));
    QVERIFY2(TScratchDir::Read(preset.toStdString()).find("\"ratio\": 1.1") != std::string::npos,
             TScratchDir::Read(preset.toStdString()).c_str());

    // On fordtco and taxi: 1185 * 1.1 is no whole number.
    Action(form, "ViewTableAction")->trigger();
    TRecordTable& table = *win->Views->Table();
    QItemSelectionModel* selection = table.ValueView->selectionModel();
    selection->clearSelection();
    for (const int record : {0, 2})
      selection->select(table.Model->index(table.Model->RowOf(record), table.Model->ColumnOf("Weight")),
                        QItemSelectionModel::Select);
    dialogs.setNextPath(preset);
    dialogs.setNextAnswer(true);
    Action(form, "EditApplyPresetAction")->trigger();
    QVERIFY2(dialogs.Questions.last().startsWith("4 values would change:\n\"fordtco\" (record 0), Weight: 780 -> "
                                                 "858\n\"fordtco\" (record 0), RWD: 1 -> 0\n"),
             qPrintable(dialogs.Questions.last()));
    QVERIFY2(dialogs.Questions.last().contains("1 value cannot be changed so:\n\"taxi\" (record 2), Weight: "),
             qPrintable(dialogs.Questions.last()));
    QCOMPARE(weight(0), 858.0f);
    QCOMPARE(weight(3), 858.0f);
    QCOMPARE(weight(2), 1185.0f);
    QCOMPARE(win->UndoName(), QString("Apply Preset chev.json"));
    win->Undo();
    QCOMPARE(weight(0), 780.0f);
    QVERIFY(!win->CanUndo());
  }

  // A preset of a record's differences from another record of the file (the one road velkora-cli
  // preset make --base takes), applied to three records: exactly their fields' bytes change.
  void presetsAreSavedAgainstAnotherRecord()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    std::vector<TVehicleValues> cars = Cars();
    cars.push_back(Car("van", 5));
    cars.push_back(Car("bus", 6));
    cars[5].Weight = 2000;
    cars[5].RWD = 0;
    const std::string path = dir.Write("vehicles.bin", File(cars));
    form.OpenFile(QString::fromStdString(path));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);

    // chev against taxi: Weight 1350 against 1185, RWD 1 against 0.
    win->Document().SetCurrent(1);
    dialogs.setNextChoice("&Another record...");
    dialogs.setNextText("nobody");
    Action(form, "EditSavePresetAction")->trigger();
    QCOMPARE(dialogs.Messages.last(), QString("No preset can be made: no record is named \"nobody\""));
    dialogs.setNextChoice("&Another record...");
    dialogs.setNextText("taxi");
    dialogs.setNextChoice("As &differences");
    const QString preset = QString::fromStdString(dir.Path("chev.json"));
    dialogs.setNextPath(preset);
    Action(form, "EditSavePresetAction")->trigger();
    QCOMPARE(dialogs.Questions.last(),
             QString("How should the preset carry the numbers that differ from \"taxi\" (record 2)?"));
    const std::string json = TScratchDir::Read(preset.toStdString());
    QVERIFY2(json.find("\"against\": \"the record \\\"taxi\\\" (record 2)\"") != std::string::npos, json.c_str());

    // On taxi, van and bus: Weight 165 more, RWD checked.
    Action(form, "ViewTableAction")->trigger();
    TRecordTable& table = *win->Views->Table();
    QItemSelectionModel* selection = table.ValueView->selectionModel();
    selection->clearSelection();
    for (const int record : {2, 4, 5})
      selection->select(table.Model->index(table.Model->RowOf(record), 0), QItemSelectionModel::Select);
    dialogs.setNextPath(preset);
    Action(form, "EditApplyPresetAction")->trigger();
    QCOMPARE(win->UndoName(), QString("Apply Preset chev.json"));
    win->SaveFile();
    std::vector<TVehicleValues> expected = cars;
    for (const int record : {2, 4, 5}) {
      expected[size_t(record)].Weight += 165;
      expected[size_t(record)].RWD = 1;
    }
    QCOMPARE(ByteDifferences(File(expected), TScratchDir::Read(path)), std::string());
  }
};

QTEST_MAIN(TExpressionCommandsTest)
#include "ExpressionCommandsTest.moc"

// File > Merge Mods...: the stock file and the mods chosen and ordered, the table of the values
// the mods change, a conflict resolved from the keyboard, and the result opened as an editor
// window whose merged values Save writes.
#include "tests/app/AppFixture.h"

#include "app/MergeForm.h"
#include "exchange/Exchange.h"
#include "tests/exchange/ExchangeFixtures.h"
#include "tests/support/TestSupport.h"
#include "ui/EditorFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <functional>

namespace {

// Paths are kept as std::string by the scratch directory, but the dialogs and editor captions
// compare QString values.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// The change is applied to a fresh copy of the fixture records, so each call starts from the stock
// values. The same serializer also builds the expected bytes after Save, so that comparison tests
// values, not encoding.
std::string VehiclesWith(const std::function<void(std::vector<Samples::TVehicleValues>&)>& change)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  change(records);
  return Samples::VehiclesFileBytes(records);
}

// Only the file name of each item's text is kept, so the order checks do not depend on where the
// scratch directory lives.
QStringList ModOrder(const QListWidget& list)
{
  QStringList names;
  for (int i = 0; i < list.count(); ++i)
    names << QFileInfo(list.item(i)->text()).fileName();
  return names;
}

// The texts of a row of the table as it shows it.
QStringList RowTexts(const QTableView& table, int row)
{
  QStringList texts;
  // data() with no role reads Qt::DisplayRole, which is the text the table shows after any
  // filtering.
  for (int column = 0; column < table.model()->columnCount(); ++column)
    texts << table.model()->index(row, column).data().toString();
  return texts;
}

}  // namespace

// Each slot builds its own TSetup, so no state carries over between the two tests.
class TMergeFormTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

  // Members are built in declaration order, so the store, dialogs, progress and directory exist
  // before the main form. They are destroyed in reverse order, so the main form goes first.
  struct TSetup {
    TTestStore store;
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    TTestMainForm main;
    TSetup() { main.show(); }
    // File > Merge Mods..., with the stock file and the mods chosen through the dialogs.
    TMergeForm* Open(const std::string& stock, const std::vector<std::string>& mods)
    {
      // Returns nullptr when the action opens no merge form, and each caller checks this with
      // QVERIFY.
      main.FileMergeAction->trigger();
      auto* form = main.findChild<TMergeForm*>();
      if (!form)
        return nullptr;
      // The recording dialogs answer the next file request with this path, so it must be set
      // before each click. Mods are added in the order of the vector, which gives the initial load
      // order.
      dialogs.setNextPath(Q(stock));
      QTest::mouseClick(form->StockButton, Qt::LeftButton);
      for (const std::string& mod : mods) {
        dialogs.setNextPath(Q(mod));
        QTest::mouseClick(form->AddButton, Qt::LeftButton);
      }
      return form;
    }
  };

private slots:
  void mergeResolveByKeyboardAndOpenTheResult()
  {
    TSetup s;
    const QList<QAction*> menu = s.main.MenuFile->actions();
    // Merge must come after Compare in the File menu.
    QVERIFY(menu.indexOf(s.main.FileMergeAction) > menu.indexOf(s.main.FileCompareAction));
    QCOMPARE(s.main.FileMergeAction->text(), QString("Mer&ge Mods..."));

    // The stock Weight of the plain vehicle is 1200. Mod a changes Weight and Gears, and b changes
    // Weight and MaxPower, so only Weight is changed by both.
    const std::string stock = s.dir.Write("stock.bin", Fixtures::VehiclesBytes());
    const std::string a = s.dir.Write("a.bin", VehiclesWith([](auto& r) {
                                        r[Fixtures::vPlain].Weight = 1300;
                                        r[Fixtures::vPlain].Gears = 5;
                                      }));
    const std::string b = s.dir.Write("b.bin", VehiclesWith([](auto& r) {
                                        r[Fixtures::vPlain].Weight = 1400;
                                        r[Fixtures::vOddBoxes].MaxPower = 50;
                                      }));
    // b is added before a, so the list starts in the wrong order for the test to correct.
    TMergeForm* form = s.Open(stock, {b, a});
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->StockEdit->text(), Q(stock));
    // Every control, including the Close button found by object name, must have an accessible
    // name. On failure the object name is printed.
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->StockEdit, form->StockButton, form->ModList, form->AddButton, form->RemoveButton, form->UpButton,
             form->DownButton, form->MergeButton, form->OnlyConflicts, form->RecordFilter, form->PreviousButton,
             form->NextButton, form->FieldTable, form->ValueView, form->OpenButton,
             form->findChild<QPushButton*>("CloseButton")})
      QVERIFY2(control && !control->accessibleName().isEmpty(), qPrintable(control->objectName()));

    // The mods in load order, put right from the keyboard: a first.
    QCOMPARE(ModOrder(*form->ModList), (QStringList{"b.bin", "a.bin"}));
    form->ModList->setFocus();
    // The last mod added, a, is the current row.
    QCOMPARE(form->ModList->currentRow(), 1);
    QTest::keyClick(form->ModList, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(ModOrder(*form->ModList), (QStringList{"a.bin", "b.bin"}));

    // Resolving before the merge is done is not offered; the merge fills the table.
    QVERIFY(!form->OpenButton->isEnabled());
    QTest::mouseClick(form->MergeButton, Qt::LeftButton);
    // No message dialog means the merge reported no error.
    QVERIFY(s.dialogs.Messages.isEmpty());
    QTableView* table = form->FieldTable;
    // Columns are record, field, state, stock, a, b, result. Weight differs in both mods, so it is
    // a conflict with no result yet. Gears (3 to 5) is changed only by a, so the result takes a's
    // 5. MaxPower (45 to 50) is changed only by b.
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->headerData(TMergeModel::FirstModColumn, Qt::Horizontal).toString(), QString("1 a.bin"));
    QCOMPARE(RowTexts(*table, 0),
             (QStringList{"fordtco", "Weight", "conflict", "1200", "1300", "1400", "(unresolved)"}));
    QCOMPARE(RowTexts(*table, 1), (QStringList{"fordtco", "Gears", "changed", "3", "5", "3", "5"}));
    QCOMPARE(RowTexts(*table, 2), (QStringList{"Odd", "MaxPower", "changed", "45", "45", "50", "50"}));
    // Reordering the mods as a drag does takes the table away until the next merge.
    QVERIFY(form->ModList->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
    QCOMPARE(ModOrder(*form->ModList), (QStringList{"b.bin", "a.bin"}));
    QCOMPARE(table->model()->rowCount(), 0);
    QVERIFY(!form->OpenButton->isEnabled());
    form->ModList->setFocus();
    form->ModList->setCurrentRow(0);
    // Ctrl+Down moves b from row 0 back below a.
    QTest::keyClick(form->ModList, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(ModOrder(*form->ModList), (QStringList{"a.bin", "b.bin"}));
    QTest::mouseClick(form->MergeButton, Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 3);
    // Coloured by state: the conflict apart from a change; a mod that left a value, not at all.
    const auto colour = [&](int row, int column) {
      return table->model()->index(row, column).data(Qt::BackgroundRole);
    };
    // Column 4 is a's column. The conflicting 1300 and the plain change 5 are both coloured, but
    // differently.
    QVERIFY(colour(0, 4).isValid() && colour(1, 4).isValid());
    QVERIFY(colour(0, 4) != colour(1, 4));
    // b's Gears of 3 equals the stock value, so it has no background. The stock column is never
    // coloured.
    QVERIFY(!colour(1, 5).isValid());
    QVERIFY(!colour(0, TMergeModel::StockColumn).isValid());

    // Open Result with the conflict unresolved says so.
    QTest::mouseClick(form->OpenButton, Qt::LeftButton);
    // The message counts unresolved conflicts, one here.
    QCOMPARE(s.dialogs.Messages,
             QStringList{"1 conflict is not resolved yet: take a value for each (F8 goes to the next conflict)."});
    // No save dialog was shown, so refusing to open left nothing written.
    QVERIFY(s.dialogs.FileDialogs.filter("save:").isEmpty());

    // The filters.
    QTest::mouseClick(form->OnlyConflicts, Qt::LeftButton);
    // Only the Weight row is a conflict. The second click turns the filter off again before the
    // record filter is tried.
    QCOMPARE(table->model()->rowCount(), 1);
    QTest::mouseClick(form->OnlyConflicts, Qt::LeftButton);
    QTest::keyClicks(form->RecordFilter, "ODD");
    // "ODD" still matches the record "Odd", so the record filter ignores case.
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, TMergeModel::RecordColumn).data().toString(), QString("Odd"));
    form->RecordFilter->clear();
    QCOMPARE(table->model()->rowCount(), 3);

    // From the keyboard: to the conflict, one cell right to b's value, Enter.
    table->setFocus();
    // The only conflict is row 0, above the starting row 2, so F8 must wrap past the end to reach
    // it.
    table->setCurrentIndex(table->model()->index(2, 0));
    QTest::keyClick(table, Qt::Key_F8);
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(table->currentIndex().column(), int(TMergeModel::FirstModColumn));
    // F8 lands on the first mod column, and the value view shows that cell, a's 1300.
    QCOMPARE(form->ValueView->toPlainText(), QString("1300"));
    QTest::keyClick(table, Qt::Key_Right);
    // Right moves to b's cell, and Return takes its 1400 as the result. The state gains
    // "resolved", and the chosen cell is shown in bold.
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(RowTexts(*table, 0),
             (QStringList{"fordtco", "Weight", "conflict, resolved", "1200", "1300", "1400", "1400"}));
    QVERIFY(table->model()->index(0, 5).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(form->StatusLabel->text().contains("(0 unresolved)"));

    // The result: a copy of the stock file, open with the merged values unsaved.
    const std::string out = s.dir.Path("merged.bin");
    s.dialogs.setNextPath(Q(out));
    QTest::mouseClick(form->OpenButton, Qt::LeftButton);
    QCOMPARE(s.dialogs.FileDialogs.last(), QString("save:Save Merged File As"));
    // QTRY_VERIFY runs the event loop while it waits, so the form may close after the click
    // returns.
    QTRY_VERIFY(!s.main.findChild<TMergeForm*>());
    TEditorWin* editor = s.main.ActiveEditor();
    QVERIFY(editor);
    QCOMPARE(editor->Caption(), "Vehicles Editor - " + Q(out));
    QVERIFY(editor->Modified);
    // The file on disk is still a byte-for-byte copy of the stock file. The merged values exist
    // only in the editor, which is why it is marked modified.
    QCOMPARE(QString::fromStdString(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(out))), QString());
    const std::unique_ptr<Exchange::TRecordsAdapter> records = editor->ExchangeRecords();
    QCOMPARE(records->Value(Fixtures::vPlain, records->FieldIndex("Weight")), std::string("1400"));
    QCOMPARE(records->Value(Fixtures::vPlain, records->FieldIndex("Gears")), std::string("5"));
    QCOMPARE(records->Value(Fixtures::vOddBoxes, records->FieldIndex("MaxPower")), std::string("50"));
    // The File menu's aboutToShow is emitted as opening the menu would, before Save's enabled
    // state is checked.
    emit s.main.MenuFile->aboutToShow();
    QVERIFY(s.main.FileSaveAction->isEnabled());
    s.main.FileSaveAction->trigger();
    QCOMPARE(s.dialogs.Messages.last(), QString("Vehicle File Saved"));
    // After Save, the file holds all three merged values and nothing else that differs.
    QVERIFY(TScratchDir::Read(out) == VehiclesWith([](auto& r) {
              r[Fixtures::vPlain].Weight = 1400;
              r[Fixtures::vPlain].Gears = 5;
              r[Fixtures::vOddBoxes].MaxPower = 50;
            }));
  }

  // A script changed by two mods in overlapping lines is merged line by line, with conflict
  // markers in the result.
  void overlappingScriptChangesShowTheirMarkers()
  {
    TSetup s;
    const std::string stock = s.dir.Write("stock.bin", Fixtures::SceneBytes());
    const auto withDoor = [](const std::string& script) {
      Samples::TSceneBuilder builder;
      // With the fixture door script this rebuilds the stock scene exactly, as the check below
      // confirms. Mods built from it therefore differ from stock only in Door_East's script.
      builder.Object(0x11, "Tram01")
          .Object(0x10, "Kiosk")
          .Object(0x45, "")
          .Definition("Door_East", 5, script)
          .Definition("Guard", 27, Fixtures::GuardScript())
          .Definition("Lamp", 12)
          .Definition("Radio", 5, Fixtures::RadioScript())
          .Definition("Guard", 5, "say hello\r\n")
          .Definition("Short", 5, "abc")
          .Definition("Padding", 12, std::string(), 160);
      return builder.Build();
    };
    QVERIFY(withDoor(Fixtures::DoorScript()) == Fixtures::SceneBytes());
    // The stock script waits 3, a waits 5 and b waits 9, all on the same middle line.
    const std::string a = s.dir.Write("a.bin", withDoor("open door_east\r\nwait 5\r\nclose door_east\r\n"));
    const std::string b = s.dir.Write("b.bin", withDoor("open door_east\r\nwait 9\r\nclose door_east\r\n"));
    TMergeForm* form = s.Open(stock, {a, b});
    QVERIFY(form);
    QTest::mouseClick(form->MergeButton, Qt::LeftButton);
    QTableView* table = form->FieldTable;
    // Only the one script value differs, so the table has a single row.
    QCOMPARE(table->model()->rowCount(), 1);
    table->setCurrentIndex(table->model()->index(0, form->Model->ResultColumn()));
    // The result keeps the shared first and last lines. The middle line holds a's text, stock's
    // text after the ||||||| marker, and b's text after =======. The view shows \n line ends, so
    // the expected text is converted.
    QCOMPARE(
        form->ValueView->toPlainText(),
        QString("open door_east\r\n<<<<<<< a.bin\r\nwait 5\r\n||||||| stock\r\nwait 3\r\n=======\r\nwait 9\r\n>>>>>>> "
                "b.bin\r\nclose door_east\r\n")
            .replace("\r\n", "\n"));

    // The markers' lines are highlighted, the others not as markers; F8 in the script selects its
    // conflict from the first marker to the last.
    QTextDocument* text = form->ValueView->document();
    // A line counts as marked when its layout has a background format starting at its first
    // character.
    const auto marked = [text](int line) {
      for (const QTextLayout::FormatRange& range : text->findBlockByNumber(line).layout()->formats())
        if (range.format.hasProperty(QTextFormat::BackgroundBrush) && range.start == 0)
          return true;
      return false;
    };
    // Result lines: 0 open, 1 <<<<<<<, 2 wait 5, 3 |||||||, 4 wait 3, 5 =======, 6 wait 9, 7
    // >>>>>>>, 8 close. Only the four marker lines are highlighted.
    for (int line = 0; line < 9; ++line)
      QCOMPARE(marked(line), line == 1 || line == 3 || line == 5 || line == 7);
    // Beside it the stock script, as the stock differences show a script: the lines that stand in
    // the stock lines' place marked.
    const auto marks = [](TCodeEditor* view) {
      // LineMarks is keyed by line number, and the keys are sorted so the comparison does not
      // depend on map order.
      QList<int> lines = view->LineMarks().keys();
      std::sort(lines.begin(), lines.end());
      return lines;
    };
    QCOMPARE(form->StockValueView->toPlainText(), QString("open door_east\nwait 3\nclose door_east\n"));
    QCOMPARE(marks(form->ValueView), (QList<int>{1, 2, 3, 5, 6, 7}));
    QCOMPARE(marks(form->StockValueView), QList<int>());
    // Shift+F8 from the end goes back to the conflict.
    form->ValueView->setFocus();
    form->ValueView->moveCursor(QTextCursor::End);
    QTest::keyClick(form->ValueView, Qt::Key_F8, Qt::ShiftModifier);
    // Shift+F8 searches back from the end and stops on the conflict's first marker line. The table
    // stays on the result column.
    QCOMPARE(text->findBlock(form->ValueView->textCursor().position()).blockNumber(), 1);
    QCOMPARE(table->currentIndex().column(), form->Model->ResultColumn());
    form->ValueView->setFocus();
    form->ValueView->moveCursor(QTextCursor::Start);
    QTest::keyClick(form->ValueView, Qt::Key_F8);
    const QTextCursor conflict = form->ValueView->textCursor();
    QCOMPARE(text->findBlock(conflict.position()).blockNumber(), 1);
    QCOMPARE(text->findBlock(conflict.anchor()).blockNumber(), 7);
    // None further in the script: F8 goes on to the next conflicting value, ready to take a mod's.
    QTest::keyClick(form->ValueView, Qt::Key_F8);
    // With no later conflict in the script, F8 moves on in the table. The only conflicting value
    // is row 0, so it lands on a's cell.
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(table->currentIndex().column(), int(TMergeModel::FirstModColumn));
    QCOMPARE(form->ValueView->toPlainText(), QString("open door_east\nwait 5\nclose door_east\n"));
    QCOMPARE(form->StockValueView->toPlainText(), QString("open door_east\nwait 3\nclose door_east\n"));
    QCOMPARE(marks(form->ValueView), QList<int>{1});
    QCOMPARE(marks(form->StockValueView), QList<int>{1});
  }
};

QTEST_MAIN(TMergeFormTest)
#include "MergeFormTest.moc"

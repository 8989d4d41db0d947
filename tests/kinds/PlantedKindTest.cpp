// A fourth kind of game file planted in a tree of its own (planted/missions): its folder, one line
// added to the registry's list (the build copies kinds/KindList.h with the line), and the lines of
// the build that compile them. Everything else is the program's own, unchanged: the registry's two
// halves, the main window, the frame, the document, the views and the exchange code. The kind is
// told by its first bytes, opened in its own window by the road the Parts describe, its values
// shown and edited in the grid and the table, saved in place and taken back by undo.
#include "app/MainForm.h"
#include "kinds/FileKinds.h"
#include "kinds/KindWindows.h"
#include "tests/app/AppFixture.h"
#include "tests/kinds/planted/missions/Missions.h"
#include "tests/kinds/planted/missions/MissionsAdapter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ValueEditors.h"
#include "vehicles/VehiclesAdapter.h"
#include "views/RecordViews.h"
#include "views/grid/GridView.h"
#include "views/table/RecordTable.h"

#include <QLineEdit>
#include <QtTest>

#include <cstring>

namespace {

// A missions.dat of the records `missions` (name, reward, difficulty).
std::string MissionsFile(const std::vector<MissionRecord>& missions)
{
  std::string bytes = "MISN";
  for (const MissionRecord& m : missions) {
    std::string record(MissionSize, '\0');
    std::memcpy(&record[0], m.Name.data(), std::min<size_t>(m.Name.size(), 15));
    std::memcpy(&record[16], &m.Reward, 4);
    std::memcpy(&record[20], &m.Difficulty, 4);
    bytes += record;
  }
  return bytes;
}

const std::vector<MissionRecord> Missions = {{"Harbour", 500, 2}, {"Airfield", 900, 4}};

}  // namespace

class TPlantedKindTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void theRegistryHasTheFourthKindAfterTheOthers()
  {
    const TFileKinds& kinds = Kinds::All();
    QCOMPARE(int(kinds.size()), 4);
    QCOMPARE(kinds.front(), &VehiclesKind);
    QCOMPARE(kinds.back(), &MissionsKind);
    QCOMPARE(Kinds::Numbered(4), &MissionsKind);
    QCOMPARE(Kinds::OfBytes("MISN"), &MissionsKind);
    QCOMPARE(Kinds::OfBytes(std::string("\x01\x00\x00\x00MISN", 8)), &VehiclesKind);
    QCOMPARE(KindWindows::All().back(), &MissionsWindow);
    QCOMPARE(KindWindows::Of(&MissionsKind), &MissionsWindow);
    QVERIFY(KindWindows::OpenFilters().contains("Missions File (missions.dat)"));
    QVERIFY(KindWindows::OpenFilters().startsWith("Missions, Scene2, Vehicles, Weapons File ("));
  }

  void theMainWindowOpensEditsAndSavesIt()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1000, 700);
    form.show();
    const QString path = QString::fromStdString(dir.Write("some name.any", MissionsFile(Missions)));
    QCOMPARE(form.DetectFileKind(path), 4);
    form.OpenFile(path);

    auto* win = qobject_cast<TMissionsWin*>(form.ActiveEditor());
    QVERIFY(win);
    QCOMPARE(win->Caption(), "Missions Editor - " + path);
    QCOMPARE(form.MRU.Items(), QStringList{path});
    QCOMPARE(win->ObjectTree->GetCount(), 2);
    QCOMPARE(TElTree::GetText(win->ObjectTree->GetSelected()), QString("Harbour"));
    auto* grid = qobject_cast<TGridView*>(win->Views->View("grid"));
    QVERIFY(grid);
    QCOMPARE(TElTree::GetColText(grid->Row("Reward")), QString("500"));
    QVERIFY(dialogs.Messages.isEmpty());

    // The grid's editor takes a value by the kind's rules, one undo step named after its field.
    win->StringTree->setFocus();
    win->StringTree->EditCell(grid->Row("Reward"));
    QLineEdit* editor = grid->Editors->Line->Editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, "750");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(win->Missions.Records()[0].Reward, 750);
    QVERIFY(win->Modified);
    QCOMPARE(win->UndoName(), QString("Reward"));

    // The table shows it; Save (by the caption's letter) writes exactly its bytes.
    win->Views->ShowTable(true);
    TRecordTableModel& model = *win->Views->Table()->Model;
    QCOMPARE(model.index(model.RowOf(0), model.ColumnOf("Reward")).data().toString(), QString("750"));
    form.FileSaveActionExecute();
    std::vector<MissionRecord> saved = Missions;
    saved[0].Reward = 750;
    QCOMPARE(TScratchDir::Read(path.toStdString()), MissionsFile(saved));
    QVERIFY(!win->Modified);
    win->Undo();
    QCOMPARE(win->Missions.Records()[0].Reward, 500);
    QCOMPARE(model.index(model.RowOf(0), model.ColumnOf("Reward")).data().toString(), QString("500"));
    QVERIFY(win->Modified);
  }
};

QTEST_MAIN(TPlantedKindTest)
#include "PlantedKindTest.moc"

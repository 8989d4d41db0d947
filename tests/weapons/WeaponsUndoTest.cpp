// Undo and redo in the weapons editor window: number edits and drop-down picks as steps,
// records of the same name, Modified at the saved state, and what keeps or empties the history.
#include "WeaponsFixtures.h"
#include "tests/support/TestSupport.h"
#include "weapons/Weapons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace WeaponsFixtures;

namespace {

// Indexes of the grid rows these tests edit; the numbers skip the rows they do not touch.
enum Row { ObjectRow = 0, RoundsPerClipRow = 1, RangeRow = 3, DamageRow = 4, SoundTypeRow = 8, HoldingTypeRow = 9 };

// A weapons window on the demo file, shown.
struct TOpen {
  // Declared first, so it is built before the window and destroyed after it, and any message box
  // raised while the window lives goes to this recorder.
  TRecordingDialogs dialogs;
  TScratchDir dir;
  // Must stay below `dir`: members are initialised in declaration order, so the scratch directory
  // exists before the file is written into it.
  std::string path = dir.Write("predmety.def", DemoFile());
  std::unique_ptr<TWeaponsWin> win = std::make_unique<TWeaponsWin>();

  // Loads before showing, so the grid already holds the first record when the window appears; a
  // window that is not exposed only warns and the test still runs.
  TOpen()
  {
    win->LoadFile(path);
    win->show();
    if (!QTest::qWaitForWindowExposed(win.get()))
      qWarning("weapons window not exposed");
  }

  const WeaponRecord& Record(int index) const { return win->WeaponsFile.Records().at(size_t(index)); }
  QString Cell(int row) const { return TElTree::GetColText(win->StringTree->GetItem(row)); }
  // Undo name first, then redo name; an empty string means that side holds no step.
  QStringList Names() const { return {win->UndoName(), win->RedoName()}; }
  std::string Saved() const { return TScratchDir::Read(path); }

  void Show(int record)
  {
    // Selects every item whose record index matches, so with several matches the last one wins;
    // with none, the selection stays as it was.
    for (int i = 0; i < win->ObjectTree->GetCount(); ++i)
      if (TElTree::RecordIndexOf(win->ObjectTree->GetItem(i)) == record)
        win->ObjectTree->Select(win->ObjectTree->GetItem(i));
  }

  // Types `text` over a number row's value and presses Enter.
  bool EnterNumber(int row, const QString& text)
  {
    win->StringTree->EditCell(win->StringTree->GetItem(row));
    QLineEdit* edit = win->TreeEdit->Editor();
    if (!edit)
      return false;
    // Emptying the text first gives the typed `text` the whole field, as when a user clears and
    // retypes.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // An entry the window refuses leaves the editor open, so the wait times out and the helper
    // returns false.
    return QTest::qWaitFor([&] { return !win->TreeEdit->Editor(); });
  }

  // Picks `name` in a drop-down row and confirms it.
  bool Pick(int row, const QString& name)
  {
    win->StringTree->EditCell(win->StringTree->GetItem(row));
    QComboBox* combo = win->TreeComboEdit->Editor();
    // Fails before touching the list when no drop-down opened or `name` is not among its entries.
    if (!combo || combo->findText(name) < 0)
      return false;
    combo->setCurrentIndex(combo->findText(name));
    QTest::keyClick(combo, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !win->TreeComboEdit->Editor(); });
  }
};

}  // namespace

class TWeaponsUndoTest : public QObject {
  Q_OBJECT
private slots:
  // Two edits make two steps, undone last-first and redone in order.
  void numberEdit()
  {
    TOpen w;
    QVERIFY(!w.win->CanUndo());
    QVERIFY(w.EnterNumber(RoundsPerClipRow, "12"));
    QVERIFY(w.EnterNumber(ObjectRow, "colt.i3d"));
    QCOMPARE(w.Names(), QStringList({"Object", ""}));
    w.win->Undo();
    QCOMPARE(w.Record(0).Object, std::string("wpn_pocketrev"));
    QCOMPARE(w.Cell(ObjectRow), QString("wpn_pocketrev"));
    QCOMPARE(w.Names(), QStringList({"RoundsPerClip", "Object"}));
    // Still modified: one step remains between this state and the loaded file.
    QVERIFY(w.win->Modified);
    w.win->Undo();
    QCOMPARE(w.Record(0).RoundsPerClip, 6);
    QCOMPARE(w.Cell(RoundsPerClipRow), QString("6"));
    // Back at the loaded values, so the window counts as unmodified again.
    QVERIFY(!w.win->Modified);
    QVERIFY(!w.win->CanUndo());
    w.win->Redo();
    w.win->Redo();
    QCOMPARE(w.Record(0).RoundsPerClip, 12);
    QCOMPARE(w.Record(0).Object, std::string("colt.i3d"));
    QCOMPARE(w.Cell(ObjectRow), QString("colt.i3d"));
    QVERIFY(w.win->Modified);
    QVERIFY(!w.win->CanRedo());
  }

  // A float row keeps the value the file held, not the integer part the grid shows.
  void floatValueComesBackWhole()
  {
    TOpen w;
    w.Show(HeavyRevolver);
    QCOMPARE(w.Record(HeavyRevolver).Range, 35.5f);
    QVERIFY(w.EnterNumber(RangeRow, "40"));
    w.win->Undo();
    QCOMPARE(w.Record(HeavyRevolver).Range, 35.5f);
    // The grid shows the integer part, yet the record regains 35.5 rather than 35.
    QCOMPARE(w.Cell(RangeRow), QString("35"));
    QVERIFY(!w.win->Modified);
  }

  void dropDownPick()
  {
    TOpen w;
    // Picking the name already shown stores nothing, so no undo step is made.
    QVERIFY(w.Pick(SoundTypeRow, "Colt Detective"));  // the name shown: no change, no step
    QVERIFY(!w.win->CanUndo());
    QVERIFY(w.Pick(SoundTypeRow, "Bat"));
    QVERIFY(w.Pick(HoldingTypeRow, "Swing"));
    QCOMPARE(w.Record(0).SoundType, 66);
    QCOMPARE(w.Record(0).HoldingType, 7);
    QCOMPARE(w.Names(), QStringList({"HoldingType", ""}));
    w.win->Undo();
    QCOMPARE(w.Record(0).HoldingType, 1);
    QCOMPARE(w.Cell(HoldingTypeRow), QString("Handgun"));
    QCOMPARE(w.Names(), QStringList({"SoundType", "HoldingType"}));
    w.win->Undo();
    // 67 is the loaded value shown as "Colt Detective"; 66 is the value stored for "Bat".
    QCOMPARE(w.Record(0).SoundType, 67);
    QCOMPARE(w.Cell(SoundTypeRow), QString("Colt Detective"));
    QVERIFY(!w.win->Modified);
    w.win->Redo();
    QCOMPARE(w.Record(0).SoundType, 66);
    QCOMPARE(w.Cell(SoundTypeRow), QString("Bat"));
    QVERIFY(w.win->Modified);
  }

  void sameNamedRecords()
  {
    TOpen w;
    const WeaponRecord rifle = w.Record(BoltRifle);
    const WeaponRecord shared = w.Record(SharedBoltRifle);
    w.Show(SharedBoltRifle);
    QVERIFY(w.EnterNumber(DamageRow, "77"));
    // An edit made on the shared record also changes BoltRifle, as the next two checks show.
    QVERIFY(w.Pick(HoldingTypeRow, "Sniper"));
    QCOMPARE(w.Record(BoltRifle).Damage, 77.0f);
    QCOMPARE(w.Record(BoltRifle).HoldingType, 2);
    // Showing record 0 first lets the checks below see that undo moves the grid to a record the
    // steps changed.
    w.Show(0);
    w.win->Undo();
    w.win->Undo();
    QVERIFY(w.Record(BoltRifle) == rifle);
    QVERIFY(w.Record(SharedBoltRifle) == shared);
    // The grid shows a record the steps changed, not the one shown before, which they did not touch.
    QVERIFY(w.win->ObjectTree->GetSelected() != w.win->ObjectTree->GetItem(0));
    QCOMPARE(w.Cell(DamageRow), QString::number(int(rifle.Damage)));
    QCOMPARE(w.Record(0).Damage, 30.5f);
    w.win->Redo();
    QCOMPARE(w.Record(BoltRifle).Damage, 77.0f);
    QCOMPARE(w.Record(SharedBoltRifle).Damage, 77.0f);
    // Only the Damage step is redone, so HoldingType keeps its value from before both edits.
    QCOMPARE(w.Record(SharedBoltRifle).HoldingType, shared.HoldingType);
  }

  void modifiedAtTheSavedStateAndTheSaveKeepsTheHistory()
  {
    TOpen w;
    QVERIFY(w.EnterNumber(DamageRow, "45"));
    w.win->SaveFile();
    QVERIFY(!w.win->Modified);
    QVERIFY(w.EnterNumber(RoundsPerClipRow, "8"));
    w.win->Undo();
    // Undoing back to the saved values clears Modified, even though the history goes on past it.
    QVERIFY(!w.win->Modified);  // as saved
    w.win->Undo();
    QVERIFY(w.win->Modified);  // as loaded, no longer what the file holds
    w.win->SaveFile();
    QCOMPARE(w.dialogs.Messages, QStringList({"Weapon File Saved", "Weapon File Saved"}));
    // Saving after undoing past the first save writes the loaded bytes back.
    QCOMPARE(w.Saved(), DemoFile());  // the older values written back
    QVERIFY(!w.win->Modified);
    w.win->Redo();
    // Redo moves away from the state just saved, so the window is modified again.
    QVERIFY(w.win->Modified);
    QCOMPARE(w.Record(0).Damage, 45.0f);
  }

  void reloadEmptiesTheHistory()
  {
    TOpen w;
    QVERIFY(w.EnterNumber(DamageRow, "45"));
    QVERIFY(w.EnterNumber(RangeRow, "50"));
    w.win->Undo();
    // Reloading drops both stacks, including the redo step left by the undo above.
    w.win->LoadFile(w.path);
    QVERIFY(!w.win->CanUndo());
    QVERIFY(!w.win->CanRedo());
    QCOMPARE(w.Names(), QStringList({"", ""}));
  }
};

// Builds the application object and runs each private slot as a test.
QTEST_MAIN(TWeaponsUndoTest)
#include "WeaponsUndoTest.moc"

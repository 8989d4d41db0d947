#include "tests/app/AppFixture.h"

#include "exchange/Adapter.h"
#include "exchange/Exchange.h"
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"
#include "tools/samples/WeaponsSample.h"
#include "vehicles/Vehicles.h"
#include "weapons/Weapons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextCursor>
#include <QtTest>

namespace {

// The main window, shown and active, with its settings in a scratch store.
struct TForm {
  TTestStore store;
  TRecordingDialogs dialogs;
  TScratchDir dir;
  TTestMainForm form;

  TForm()
  {
    form.resize(900, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form))
      qWarning("main window not active");
  }

  template <class T>
  T* Open(const std::string& name, const std::string& bytes)
  {
    form.OpenFile(QString::fromStdString(dir.Write(name, bytes)));
    return qobject_cast<T*>(form.ActiveEditor());
  }

  // The Edit menu's Undo and Redo as the user sees them when the menu opens: their texts,
  // with "(off)" for a disabled one.
  QStringList Items()
  {
    emit form.MenuEdit->aboutToShow();
    return {Item(form.EditUndoAction), Item(form.EditRedoAction)};
  }
  static QString Item(const QAction* a) { return a->text() + (a->isEnabled() ? "" : " (off)"); }
};

bool Focus(QWidget* w)
{
  w->setFocus();
  return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; });
}

// Opens the in-place editor on a vehicles row, types `text` over its value and confirms.
bool Enter(TVehiclesWin& win, const QString& caption, const QString& text)
{
  win.StringTree->EditCell(win.Row(caption));
  QLineEdit* editor = win.TreeEdit->Editor();
  if (!editor)
    return false;
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  return QTest::qWaitFor([&] { return !win.TreeEdit->Editor(); });
}

// The record index of the taxi in the vehicles demo.
constexpr int DemoTaxi = 5;

// Shows a record of an editor window by selecting its tree item.
bool ShowRecordOf(TEditorWin& win, int record)
{
  for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
    if (TElTree::RecordIndexOf(*it) == record) {
      win.ObjectTree->Select(*it);
      return true;
    }
  return false;
}

// A key pressed on whatever has the keyboard focus, as the user presses it.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// Every record of an editor window as JSON, to compare the records at two moments.
std::string RecordsOf(TEditorWin& win)
{
  return Exchange::ExportRecords(*win.ExchangeRecords(), Exchange::TFormat::Json);
}

// Whether an item of a tree lies wholly in its view.
bool InView(const QTreeWidget* tree, const QTreeWidgetItem* item)
{
  return item && tree->viewport()->rect().contains(tree->visualItemRect(item));
}

}  // namespace

// Edit > Undo and Edit > Redo of the main window: the menu, the texts naming the step, the
// routing to the active editor window or the focused text control, and the shortcuts.
class TUndoCommandsTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void editMenu()
  {
    TForm f;
    const QList<QAction*> items = f.form.MenuEdit->actions();
    // The commands on many records follow (RecordCommands).
    QVERIFY(items.size() > 6);
    QCOMPARE(items[0], f.form.EditUndoAction);
    QCOMPARE(items[1], f.form.EditRedoAction);
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3], f.form.EditCopy1);
    QCOMPARE(items[4], f.form.EditCut1);
    QCOMPARE(items[5], f.form.EditPaste1);
    QVERIFY(items[6]->isSeparator());
    QCOMPARE(f.form.EditUndoAction->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    QCOMPARE(f.form.EditRedoAction->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    QCOMPARE(f.form.EditUndoAction->statusTip(), QString("Undoes the last change"));
    QCOMPARE(f.form.EditRedoAction->statusTip(), QString("Redoes the last undone change"));
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo (off)"}));  // no window
  }

  void textsNameTheStep()
  {
    TForm f;
    TVehiclesWin* win = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesDemo());
    QVERIFY(win);
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo (off)"}));
    QVERIFY(Enter(*win, "Weight", "999"));
    QCOMPARE(f.Items(), QStringList({"Undo Weight", "Redo (off)"}));
    win->RoofCheckBox->click();
    QCOMPARE(f.Items(), QStringList({"Undo Roof", "Redo (off)"}));

    f.form.EditUndoAction->trigger();
    QCOMPARE(f.Items(), QStringList({"Undo Weight", "Redo Roof"}));
    f.form.EditUndoAction->trigger();
    QCOMPARE(win->Vehicles.RecordAt(0)->Weight, 780.0f);
    QVERIFY(!win->Modified);
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo Weight"}));
    f.form.EditRedoAction->trigger();
    QCOMPARE(win->Vehicles.RecordAt(0)->Weight, 999.0f);
    QCOMPARE(f.Items(), QStringList({"Undo Weight", "Redo Roof"}));
  }

  // The actions follow the window's steps without the menu being opened, so the shortcuts
  // work at once.
  void actionsFollowTheStepsAndTheActiveWindow()
  {
    TForm f;
    TWeaponsWin* weapons = f.Open<TWeaponsWin>("predmety.def", Samples::WeaponsDemo());
    QMdiSubWindow* weaponsChild = f.form.MdiArea->currentSubWindow();
    TVehiclesWin* vehicles = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesDemo());
    QMdiSubWindow* vehiclesChild = f.form.MdiArea->currentSubWindow();
    QVERIFY(weapons && vehicles);
    QVERIFY(Enter(*vehicles, "Gears", "5"));
    QVERIFY(Focus(vehicles->StringTree));
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo Gears"));

    f.form.MdiArea->setActiveSubWindow(weaponsChild);
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo (off)"));  // each window its own history
    weapons->StringTree->EditCell(weapons->StringTree->GetItem(4));
    QLineEdit* edit = weapons->TreeEdit->Editor();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "44");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(!weapons->TreeEdit->Editor());
    QVERIFY(Focus(weapons->StringTree));
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo Damage"));
    weapons->Undo();
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo (off)"));
    QCOMPARE(f.Item(f.form.EditRedoAction), QString("Redo Damage"));

    f.form.MdiArea->setActiveSubWindow(vehiclesChild);
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo Gears"));
    QCOMPARE(f.Item(f.form.EditRedoAction), QString("Redo (off)"));

    // Closing the last window leaves nothing to take.
    f.form.MdiArea->closeAllSubWindows();
    QTRY_VERIFY(f.form.EditorWindows().isEmpty());
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo (off)"));
  }

  void shortcuts()
  {
    TForm f;
    TVehiclesWin* win = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesDemo());
    QVERIFY(win);
    QVERIFY(Enter(*win, "Weight", "999"));
    QVERIFY(Focus(win->ObjectTree));
    const auto weight = [win] { return win->Vehicles.RecordAt(0)->Weight; };
    QTest::keyClick(win->ObjectTree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(weight(), 780.0f);
    QTest::keyClick(win->ObjectTree, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(weight(), 999.0f);
    QTest::keyClick(win->ObjectTree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(weight(), 780.0f);
    QTest::keyClick(win->ObjectTree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(weight(), 999.0f);
    QVERIFY(win->Modified);
  }

  // An open in-place editor with the focus takes Undo and Redo for its own typing; the
  // window's steps stay as they are.
  void focusedInPlaceEditorUndoesItsTyping()
  {
    TForm f;
    TVehiclesWin* win = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesDemo());
    QVERIFY(win);
    QVERIFY(Enter(*win, "Weight", "999"));
    win->StringTree->EditCell(win->Row("Gears"));
    QLineEdit* editor = win->TreeEdit->Editor();
    QVERIFY(editor);
    QVERIFY(Focus(editor));
    const QString gears = editor->text();
    QCOMPARE(gears, QString("2"));
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo (off)"));  // nothing typed yet
    editor->end(false);
    QTest::keyClicks(editor, "4");
    QCOMPARE(editor->text(), gears + "4");
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo"));
    f.form.EditUndoAction->trigger();
    QCOMPARE(editor->text(), gears);
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo"}));
    f.form.EditRedoAction->trigger();
    QCOMPARE(editor->text(), gears + "4");
    QCOMPARE(win->Vehicles.RecordAt(0)->Weight, 999.0f);
    QCOMPARE(win->UndoName(), QString("Weight"));

    // Leaving the editor confirms it as a step of the window, which the actions show.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!win->TreeEdit->Editor());
    QVERIFY(Focus(win->StringTree));
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo Gears"));
  }

  // The scene window's steps are its script editor's, with the focus there or elsewhere.
  void sceneScriptEditor()
  {
    TForm f;
    TScene2Win* win = f.Open<TScene2Win>("scene2.bin", Samples::SceneDemo());
    QVERIFY(win);
    win->ObjectTree->expandAll();
    QTreeWidgetItem* door = nullptr;
    for (int i = 0; i < win->ScriptsNode->childCount(); ++i)
      if (win->ScriptsNode->child(i)->text(0) == "Door_East")
        door = win->ScriptsNode->child(i);
    QVERIFY(door);
    win->ObjectTree->Select(door);
    const QString text = win->Editor->toPlainText();
    QVERIFY(Focus(win->Editor));
    win->Editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(win->Editor, "abc");
    QVERIFY(win->Modified);
    QCOMPARE(f.Item(f.form.EditUndoAction), QString("Undo"));
    f.form.EditUndoAction->trigger();
    QCOMPARE(win->Editor->toPlainText(), text);
    QVERIFY(!win->Modified);
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo"}));

    QVERIFY(Focus(win->ObjectTree));
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo"}));
    f.form.EditRedoAction->trigger();
    QCOMPARE(win->Editor->toPlainText(), "abc" + text);
    QVERIFY(win->Modified);
    QTest::keyClick(win->ObjectTree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(win->Editor->toPlainText(), text);
  }

  // Undo takes back its own step and nothing else. An edit, then an import of another value of the
  // same record: Ctrl+Z takes the import back and keeps the edit. An import, then an edit: Ctrl+Z
  // takes the edit back, and the import stays, unsaved, until Save writes it.
  void undoTakesBackOnlyItsStep()
  {
    TForm f;
    TVehiclesWin* win = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesDemo());
    QVERIFY(win);
    const auto taxi = [win] { return *win->Vehicles.RecordAt(DemoTaxi); };
    QCOMPARE(taxi().HitPoints, 118.0f);
    QCOMPARE(taxi().MaxSpeedKMH, 112.6f);
    const QString speed = QString::fromStdString(f.dir.Write("speed.csv", "Index,Name,MaxSpeedKMH\n5,taxi,120.5\n"));
    QVERIFY(ShowRecordOf(*win, DemoTaxi));
    QVERIFY(Enter(*win, "HitPoints", "120"));
    f.dialogs.setNextPath(speed);
    f.form.FileImportAction->trigger();
    QCOMPARE(f.dialogs.Questions, QStringList{"1 value would change. Apply it?"});
    QCOMPARE(taxi().MaxSpeedKMH, 120.5f);
    QCOMPARE(f.Items(), QStringList({"Undo Import", "Redo (off)"}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(taxi().MaxSpeedKMH, 112.6f);
    QCOMPARE(taxi().HitPoints, 120.0f);
    QVERIFY(win->Modified);
    QCOMPARE(f.Items(), QStringList({"Undo HitPoints", "Redo Import"}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(taxi().HitPoints, 118.0f);
    QVERIFY(!win->Modified);

    f.dialogs.setNextPath(speed);
    f.form.FileImportAction->trigger();
    QVERIFY(Enter(*win, "HitPoints", "120"));
    QCOMPARE(f.Items(), QStringList({"Undo HitPoints", "Redo (off)"}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(taxi().HitPoints, 118.0f);
    QCOMPARE(taxi().MaxSpeedKMH, 120.5f);  // the import stays
    QVERIFY(win->Modified);
    emit f.form.MenuFile->aboutToShow();
    QVERIFY(f.form.FileSaveAction->isEnabled());
    f.form.FileSaveAction->trigger();
    std::string expected = Samples::VehiclesDemo();
    const std::string saved = TScratchDir::Read(win->FileName);
    QCOMPARE(saved.size(), expected.size());
    QCOMPARE(saved.substr(0, 8), expected.substr(0, 8));
    TVehiclesFile reread;
    QVERIFY(reread.Load(win->FileName));
    QCOMPARE(reread.RecordAt(DemoTaxi)->MaxSpeedKMH, 120.5f);
    QCOMPARE(reread.RecordAt(DemoTaxi)->HitPoints, 118.0f);
    reread.Close();
  }

  // Undo and redo show the record and the grid row they change, and bring them into view: from
  // another record, with the tree scrolled away, and with the record hidden by the filter.
  void undoShowsWhatItChanges()
  {
    TForm f;
    TVehiclesWin* win = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesGenerated(200));
    QVERIFY(win);
    TElTree* tree = win->ObjectTree;
    QTreeWidgetItem* far = tree->topLevelItem(tree->topLevelItemCount() - 1);
    const int record = *TElTree::RecordIndexOf(far);
    const QString gears = TElTree::GetColText(win->Row("Gears"));
    tree->Select(far);
    QVERIFY(Enter(*win, "Gears", "6"));
    QVERIFY(Focus(tree));

    const auto elsewhere = [&] {
      tree->Select(tree->topLevelItem(0));
      tree->scrollToTop();
      win->StringTree->setCurrentItem(win->Row("Name"));
      QVERIFY(!InView(tree, far));
    };
    elsewhere();
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(win->SelectedRecord(), record);
    QVERIFY(InView(tree, far));
    QCOMPARE(win->StringTree->currentItem(), win->Row("Gears"));
    QVERIFY(InView(win->StringTree, win->Row("Gears")));
    QCOMPARE(TElTree::GetColText(win->Row("Gears")), gears);

    elsewhere();
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(win->SelectedRecord(), record);
    QVERIFY(InView(tree, far));
    QCOMPARE(win->StringTree->currentItem(), win->Row("Gears"));
    QCOMPARE(TElTree::GetColText(win->Row("Gears")), QString("6"));

    // A record the filter hides: the filter is emptied, so that the record can be seen.
    tree->Select(tree->topLevelItem(0));
    QTest::keyClick(tree, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(win->ObjectFilter, TElTree::GetText(tree->topLevelItem(0)));
    QVERIFY(far->isHidden());
    QVERIFY(Focus(tree));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(win->ObjectFilter->text(), QString());
    QVERIFY(!far->isHidden());
    QCOMPARE(win->SelectedRecord(), record);
    QVERIFY(InView(tree, far));
  }

  // File > Import... and File > Apply Patch... are one step each, named after the command, in
  // the vehicles and the weapons window: undone and redone whole, by Ctrl+Z and Ctrl+Y.
  void importAndApplyPatchAreOneStepEach_data()
  {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("data");
    const auto bytes = [](const std::string& b) { return QByteArray(b.data(), int(b.size())); };
    const QByteArray vehicles = bytes(Samples::VehiclesDemo());
    QTest::newRow("vehicles, Import") << vehicles << "Import"
                                      << QByteArray(
                                             "Index,Name,Weight,MaxSpeedKMH,RWD\n"
                                             "0,fordtco,790,70.5,0\n5,taxi,1650,118.5,1\n");
    QTest::newRow("vehicles, Apply Patch")
        << vehicles << "Apply Patch"
        << QByteArray(
               "{\"kind\": \"vehicles\", \"changes\": {\"taxi\": {\"Weight\": \"1650\", "
               "\"MaxSpeedKMH\": \"118.5\"}, \"fordtco\": {\"RWD\": \"0\", \"FWD\": \"1\"}}}");
    const std::vector<Samples::TWeaponFields> weapons = Samples::WeaponsDemoRecords();
    const QByteArray first = QByteArray::fromStdString(weapons[0].Name);
    const QByteArray second = QByteArray::fromStdString(weapons[1].Name);
    QTest::newRow("weapons, Import") << bytes(Samples::WeaponsDemo()) << "Import"
                                     << "Index,Name,Damage,SoundType\n0," + first + ",44,Bat\n1," + second +
                                            ",51,Bat\n";
    QTest::newRow("weapons, Apply Patch")
        << bytes(Samples::WeaponsDemo()) << "Apply Patch"
        << "{\"kind\": \"weapons\", \"changes\": {\"" + first +
               "\": {\"Damage\": \"44\", \"TotalRounds\": \"90\"}, \"" + second + "\": {\"HoldingType\": \"Swing\"}}}";
  }
  void importAndApplyPatchAreOneStepEach()
  {
    QFETCH(QByteArray, file);
    QFETCH(QString, command);
    QFETCH(QByteArray, data);
    TForm f;
    f.form.OpenFile(QString::fromStdString(f.dir.Write("game.bin", file.toStdString())));
    TEditorWin* win = f.form.ActiveEditor();
    QVERIFY(win);
    const std::string loaded = RecordsOf(*win);
    f.dialogs.setNextPath(QString::fromStdString(f.dir.Write("data.txt", data.toStdString())));
    (command == "Import" ? f.form.FileImportAction : f.form.FileApplyPatchAction)->trigger();
    QVERIFY2(f.dialogs.Messages.isEmpty(), qPrintable(f.dialogs.Messages.join('\n')));
    QCOMPARE(f.dialogs.Questions.size(), 1);
    const std::string applied = RecordsOf(*win);
    QVERIFY(applied != loaded);
    QVERIFY(win->Modified);
    QCOMPARE(f.Items(), QStringList({"Undo " + command, "Redo (off)"}));

    QVERIFY(Focus(win->ObjectTree));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(RecordsOf(*win), loaded);
    QVERIFY(!win->Modified);
    QCOMPARE(f.Items(), QStringList({"Undo (off)", "Redo " + command}));
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(RecordsOf(*win), applied);
    QVERIFY(win->Modified);
    QCOMPARE(f.Items(), QStringList({"Undo " + command, "Redo (off)"}));
  }

  // Cut, Copy and Paste keep working next to Undo and Redo.
  void clipboardCommandsStillWork()
  {
    TForm f;
    TVehiclesWin* win = f.Open<TVehiclesWin>("vehicles.bin", Samples::VehiclesDemo());
    QVERIFY(win);
    win->StringTree->EditCell(win->Row("Weight"));
    QLineEdit* editor = win->TreeEdit->Editor();
    QVERIFY(editor);
    QVERIFY(Focus(editor));
    editor->selectAll();
    f.form.EditCut1->trigger();
    QCOMPARE(editor->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("780"));
    f.form.EditUndoAction->trigger();
    QCOMPARE(editor->text(), QString("780"));
    f.form.EditPaste1->trigger();
    QCOMPARE(editor->text(), QString("780"));  // pasted over the selection the undo restored
  }
};

QTEST_MAIN(TUndoCommandsTest)
#include "UndoCommandsTest.moc"

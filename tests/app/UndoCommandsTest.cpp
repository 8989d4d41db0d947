#include "tests/app/AppFixture.h"

#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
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
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[0], f.form.EditUndoAction);
    QCOMPARE(items[1], f.form.EditRedoAction);
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3], f.form.EditCopy1);
    QCOMPARE(items[4], f.form.EditCut1);
    QCOMPARE(items[5], f.form.EditPaste1);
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

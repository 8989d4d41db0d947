// Undo and redo in the scene editor window: the script editor's own undo, taken through the
// window, the record's script and Modified when the text is back as shown, and how a save,
// another record and a reload treat the editor's history.
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QtTest>

#include <memory>

namespace {

const std::string kDoorEast =
    "// opens when the tram arrives\r\nwait_for tram01 station\r\nopen door_east\r\n"
    "say \"Caf\xE9 ouvert\"\r\n";

struct TOpen {
  TRecordingDialogs dialogs;
  TScratchDir dir;
  std::string path = dir.Write("scene2.bin", Samples::SceneDemo());
  std::string bytes = Samples::ReadBytes(path);
  std::unique_ptr<TScene2Win> win = std::make_unique<TScene2Win>();

  TOpen() { win->LoadFile(path); }

  bool Select(const QString& name)
  {
    for (QTreeWidgetItem* node : {win->ObjectsNode, win->ObjectDataNode, win->ScriptsNode})
      for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == name) {
          win->ObjectTree->Select(node->child(i));
          return true;
        }
    return false;
  }
  const SceneRecord& Shown() const { return *win->RecordAt(*win->ShownRecord()); }
  const SceneRecord& Named(const std::string& name) const
  {
    for (const SceneRecord& r : win->Scene.Records())
      if (r.Name == name)
        return r;
    return win->Scene.Records().front();
  }
  // Types at the start of the script; "\n" presses Return.
  void TypeAtStart(const QString& text)
  {
    win->Editor->moveCursor(QTextCursor::Start);
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0)
        QTest::keyClick(win->Editor, Qt::Key_Return);
      QTest::keyClicks(win->Editor, lines[i]);
    }
  }
  // The scripts of the file on disk, by record index.
  std::string SavedScript(int index) const
  {
    const std::string now = Samples::ReadBytes(path);
    return Scene::WalkRecords(now, uint32_t(GetInt(now, 2))).at(size_t(index)).Script;
  }
};

}  // namespace

class TSceneUndoTest : public QObject {
  Q_OBJECT
private slots:
  void undoAndRedoThroughTheWindow()
  {
    TOpen o;
    TScene2Win& win = *o.win;
    QVERIFY(!win.CanUndo());  // nothing shown
    QVERIFY(o.Select("Door_East"));
    QVERIFY(!win.CanUndo());
    QSignalSpy changed(&win, &TEditorWin::UndoChanged);
    o.TypeAtStart("x");
    QVERIFY(changed.count() >= 1);
    QVERIFY(win.CanUndo());
    QCOMPARE(win.UndoName(), QString());  // the editor's steps have no names
    QVERIFY(win.Modified);

    win.Undo();
    QCOMPARE(o.Shown().Script, kDoorEast);
    QVERIFY(!o.Shown().ScriptChanged);
    QVERIFY(!win.Modified);
    QVERIFY(!win.CanUndo());
    QVERIFY(win.CanRedo());

    win.Redo();
    QCOMPARE(o.Shown().Script, "x" + kDoorEast);
    QVERIFY(o.Shown().ScriptChanged);
    QVERIFY(win.Modified);
    QVERIFY(!win.CanRedo());
  }

  // Ctrl+Z in the script editor is the same undo; its key events capture nothing afterwards.
  void undoKeyInTheEditor()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    o.TypeAtStart("xy");
    QTest::keyClick(o.win->Editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(o.Shown().Script, kDoorEast);
    QVERIFY(!o.Shown().ScriptChanged);
    QVERIFY(!o.win->Modified);
    QTest::keyClick(o.win->Editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(o.Shown().Script, "xy" + kDoorEast);
    QVERIFY(o.win->Modified);
  }

  // Back as shown, the record gets its stored bytes again, not the editor's form of them.
  void storedBytesComeBack()
  {
    TOpen o;
    QVERIFY(o.Select("Radio"));
    const std::string stored = o.Shown().Script;
    QCOMPARE(stored, std::string("play channel_2\nvolume 40\nloop\n"));
    o.TypeAtStart("x");
    QCOMPARE(o.Shown().Script, std::string("xplay channel_2\nvolume 40\nloop\n"));
    o.win->Undo();
    QCOMPARE(o.Shown().Script, stored);
    QVERIFY(!o.win->Modified);
    o.win->SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(o.bytes, Samples::ReadBytes(o.path))), QString());
  }

  void anotherRecordsEditKeepsModified()
  {
    TOpen o;
    QVERIFY(o.Select("Guard"));
    o.TypeAtStart("wait 1\n");
    QVERIFY(o.Select("Door_East"));
    QVERIFY(o.win->CanUndo());  // Guard's typing is still a step of the window
    o.TypeAtStart("x");
    o.win->Undo();
    QVERIFY(!o.Shown().ScriptChanged);
    QVERIFY(o.Named("Guard").ScriptChanged);
    QVERIFY(o.win->Modified);
    // The steps before are Guard's: undoing them shows Guard and takes its typing back.
    while (o.win->CanUndo())
      o.win->Undo();
    QCOMPARE(o.Shown().Name, std::string("Guard"));
    QVERIFY(!o.Named("Guard").ScriptChanged);
    QVERIFY(!o.win->Modified);
  }

  // Undoing back to the text shown with a pending edit keeps that edit.
  void pendingEditStaysWhenShownAgain()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    o.TypeAtStart("a");
    QVERIFY(o.Select("Guard"));
    QVERIFY(o.Select("Door_East"));
    o.TypeAtStart("b");
    o.win->Undo();
    QCOMPARE(o.Shown().Script, "a" + kDoorEast);
    QVERIFY(o.Shown().ScriptChanged);
    QVERIFY(o.win->Modified);
  }

  void saveKeepsTheHistory()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    const int door = *o.win->ShownRecord();
    o.TypeAtStart("wait 3\n");
    o.win->SaveFile();
    QVERIFY(o.dialogs.Messages.isEmpty());
    QVERIFY(!o.win->Modified);
    QCOMPARE(o.SavedScript(door), "wait 3\r\n" + kDoorEast);
    QCOMPARE(o.win->ShownRecord(), std::optional<int>(door));
    QVERIFY(o.win->CanUndo());

    o.win->Undo();
    QVERIFY(o.win->Modified);
    QVERIFY(o.Shown().ScriptChanged);
    while (o.win->CanUndo())  // the editor's own steps: the typing and the line break
      o.win->Undo();
    QCOMPARE(o.Shown().Script, kDoorEast);
    QVERIFY(o.win->Modified);
    o.win->SaveFile();
    QVERIFY(!o.win->Modified);
    QCOMPARE(QString::fromStdString(ByteDifferences(o.bytes, Samples::ReadBytes(o.path))),
             QString());  // the older text written back

    QVERIFY(o.win->CanRedo());
    o.win->Redo();
    QVERIFY(o.win->Modified);
    o.win->Undo();
    QVERIFY(!o.win->Modified);  // back at the saved text
  }

  // A script the save stores in another form than the editor shows is shown anew, without history.
  void saveOfAnotherFormShowsTheScriptAnew()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    o.win->Editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(o.win->Editor, "close");  // a last line without a line break
    o.win->SaveFile();
    QVERIFY(!o.win->Modified);
    QVERIFY(o.win->Editor->toPlainText().endsWith("close\n"));
    QVERIFY(!o.win->CanUndo());
  }

  void reloadEmptiesTheHistory()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    o.TypeAtStart("x");
    o.win->LoadFile(o.path);
    QVERIFY(!o.win->CanUndo());
    QVERIFY(!o.win->CanRedo());
    QVERIFY(o.Select("Door_East"));
    QVERIFY(!o.win->CanUndo());
  }
};

QTEST_MAIN(TSceneUndoTest)
#include "SceneUndoTest.moc"

// The filter field above the record tree: narrowing and clearing, the scene's top nodes, and
// selection, editing, drag and drop and saving on a filtered tree.
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/Vehicles.h"

#include <QApplication>
#include <QMimeData>
#include <QtTest>

#include <memory>
#include <set>

namespace {

using Samples::TVehicleValues;

// Record indices of the vehicles fixture; vUnnamed is not listed in the tree.
enum { vCoupe, vFordor, vJeep, vUnnamed, vHillbilly, vJeep2, vTaxi, vCount };

// Builds seven vehicle records whose indices follow the enum. Record i gets FillerSeed i + 1 and
// weight 1000 + 100·i, so vJeep2 (5) weighs 1500 and vTaxi (6) weighs 1600, the values the grid
// checks below expect. The vUnnamed slot gets an empty name.
std::vector<TVehicleValues> Cars()
{
  std::vector<TVehicleValues> cars(vCount);
  const char* names[] = {"fordtco", "fordtFor", "Jeep", "", "TBirdold", "jeep2", "taxi"};
  for (int i = 0; i < vCount; ++i) {
    cars[size_t(i)].Name = names[i];
    cars[size_t(i)].FillerSeed = uint32_t(i + 1);
    cars[size_t(i)].Weight = float(1000 + 100 * i);
  }
  return cars;
}

// Builds a scene with three objects and four script definitions. Its seven names are the full set
// that sceneTopNodesStayWithTheirMatchingChildren expects to see with no filter.
std::string SceneBytes()
{
  Samples::TSceneBuilder scene;
  scene.Object(0x11, "Tram01")
      .Object(0x10, "Kiosk")
      .Object(0x10, "Kiosk_roof")
      .Definition("Door_East", 5, "open door_east\r\nwait 3\r\n")
      .Definition("Kiosk_Sign", 5, "light on\r\nblink 2\r\n")
      .Definition("Barrier", 12)
      .Definition("Padding", 12, std::string(), 160);  // the index walk ends before the last definition
  return scene.Build();
}

// Every item of a tree, children after their parent.
QList<QTreeWidgetItem*> AllItems(const QTreeWidget& tree)
{
  QList<QTreeWidgetItem*> items;
  // QTreeWidgetItemIterator needs a non-const tree, hence the const_cast. With its default flags
  // it walks hidden items too, in pre-order, so callers must test isHidden themselves.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
    items << *it;
  return items;
}

// Returns the first item in tree order whose text matches, or null. Click then fails its QVERIFY
// on a null item.
QTreeWidgetItem* ItemNamed(const QTreeWidget& tree, const QString& text)
{
  for (QTreeWidgetItem* item : AllItems(tree))
    if (TElTree::GetText(item) == text)
      return item;
  return nullptr;
}

// The record indices of the record items shown, in tree order.
QList<int> ShownRecords(const TEditorWin& win)
{
  // Top nodes and other items without a record index are skipped. Hidden items are left out, so
  // the list is the visible records in tree order, and expected lists must match that order.
  QList<int> shown;
  for (QTreeWidgetItem* item : AllItems(*win.ObjectTree))
    if (const std::optional<int> index = TElTree::RecordIndexOf(item); index && !item->isHidden())
      shown << *index;
  return shown;
}

// A set, so order and duplicates do not matter. Used for the scene, where records sit under
// several top nodes.
std::set<QString> ShownTexts(const TEditorWin& win)
{
  std::set<QString> shown;
  for (QTreeWidgetItem* item : AllItems(*win.ObjectTree))
    if (TElTree::RecordIndexOf(item) && !item->isHidden())
      shown.insert(TElTree::GetText(item));
  return shown;
}

// The caller owns the window through the unique_ptr. If the window is not exposed, only a warning
// is printed and the test goes on.
template <class T>
std::unique_ptr<T> OpenWindow(const std::string& path)
{
  auto win = std::make_unique<T>();
  win->LoadFile(path);
  win->show();
  if (!QTest::qWaitForWindowExposed(win.get()))
    qWarning("window not exposed");
  return win;
}

// The click lands on the centre of the item's visual rectangle in the viewport. The item must
// therefore be shown, which the isHidden check guards.
void Click(TElTree& tree, QTreeWidgetItem* item)
{
  QVERIFY(item);
  QVERIFY(!item->isHidden());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
  QCOMPARE(tree.GetSelected(), item);
}

// Opens the vehicles grid's number editor on a row, types `text` over its content and confirms.
void Enter(TVehiclesWin& win, const QString& caption, const QString& text)
{
  // Runs the grid's edit on the row with that caption, then types into the line editor the tree
  // edit opens.
  win.StringTree->EditCell(win.Row(caption));
  QLineEdit* editor = win.TreeEdit->Editor();
  QVERIFY(editor);
  // Selecting all first makes the typed text replace the old value instead of being added to it.
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  // Waits until the editor has closed, so the value is committed before the caller reads records
  // or saves.
  QTRY_VERIFY(!win.TreeEdit->Editor());
}

// The values in which the file at `path` differs from `bytes` of the same kind.
std::vector<Exchange::TDifference> ChangesOnDisk(const TScratchDir& dir, const std::string& path,
                                                 const std::string& bytes)
{
  // Writes `bytes` beside the file as before.bin so both sides can be loaded the same way. Each
  // file's kind is detected from its own path.
  const std::string before = dir.Write("before.bin", bytes);
  std::unique_ptr<Exchange::TGameFile> saved = Kinds::Detect(path)->NewGameFile();
  std::unique_ptr<Exchange::TGameFile> original = Kinds::Detect(before)->NewGameFile();
  saved->Load(path, nullptr);
  original->Load(before, nullptr);
  // The saved file is the first argument, so TDifference::This holds the value now on disk: 1234
  // in editAndSaveThroughAFilteredTree. An empty result means the values on disk match `bytes`.
  return Exchange::Compare(saved->Records(), original->Records());
}

// Qt delivers drop events only from a real drag; the test hands it to the tree's own handler.
struct TDropAccess : TElTree {
  using TElTree::dropEvent;
};

}  // namespace

class TObjectFilterTest : public QObject {
  Q_OBJECT

private slots:
  // Checks the layout: the filter and the tree share ObjectPanel, which is the splitter's left
  // widget. Once the window is shown, the filter's bottom edge lies above the tree's top edge.
  void frameHasTheFilterAboveTheTree()
  {
    TVehiclesWin win;
    QCOMPARE(win.findChild<QLineEdit*>("ObjectFilter"), win.ObjectFilter);
    QCOMPARE(win.ObjectFilter->placeholderText(), QString("Filter"));
    QVERIFY(win.ObjectFilter->isClearButtonEnabled());
    QCOMPARE(win.ObjectFilter->parentWidget(), win.ObjectPanel);
    QCOMPARE(win.ObjectTree->parentWidget(), win.ObjectPanel);
    QCOMPARE(win.SplitterH->widget(0), win.ObjectPanel);
    QCOMPARE(win.SplitterH->widget(1), static_cast<QWidget*>(win.StringTree));
    win.resize(613, 395);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QVERIFY(win.ObjectFilter->geometry().bottom() < win.ObjectTree->geometry().top());
  }

  // Matching ignores letter case and trims blanks at both ends, so "   " behaves like "". It looks
  // at the whole item text, display name and model in brackets. "e" misses only Hillbilly, and
  // vUnnamed never appears, even with no filter.
  void narrowsToMatchingRecords_data()
  {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("shown");
    const QList<int> all{vCoupe, vFordor, vJeep, vHillbilly, vJeep2, vTaxi};
    QTest::newRow("empty") << "" << all;
    QTest::newRow("letter case ignored") << "jEEp" << QList<int>{vJeep, vJeep2};
    QTest::newRow("display name") << "BOLT ACE" << QList<int>{vCoupe, vFordor};
    QTest::newRow("model name in brackets") << "(fordtf" << QList<int>{vFordor};
    QTest::newRow("blanks at the ends") << "  taxi " << QList<int>{vTaxi};
    QTest::newRow("one letter") << "e" << QList<int>{vCoupe, vFordor, vJeep, vJeep2, vTaxi};
    QTest::newRow("nothing matches") << "zzz" << QList<int>{};
    QTest::newRow("only blanks") << "   " << all;
  }
  // keyClicks types one character at a time, so the filter is applied on every change. Comparing
  // topLevelItemCount before and after shows that items were hidden, not removed.
  void narrowsToMatchingRecords()
  {
    QFETCH(QString, filter);
    QFETCH(QList<int>, shown);
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    auto win = OpenWindow<TVehiclesWin>(dir.Write("vehicles.bin", Samples::VehiclesFileBytes(Cars())));
    const int items = win->ObjectTree->topLevelItemCount();
    QTest::keyClicks(win->ObjectFilter, filter);
    QCOMPARE(win->ObjectFilter->text(), filter);
    QCOMPARE(ShownRecords(*win), shown);
    // Items are hidden, not removed, and keep their record index.
    QCOMPARE(win->ObjectTree->topLevelItemCount(), items);
    QCOMPARE(TElTree::RecordIndexOf(ItemNamed(*win->ObjectTree, "Falconer Yellowcar (taxi)")),
             std::optional<int>(vTaxi));
    win->ObjectFilter->clear();
    QCOMPARE(ShownRecords(*win), (QList<int>{vCoupe, vFordor, vJeep, vHillbilly, vJeep2, vTaxi}));
  }

  // Ctrl+F is sent to the tree, so the shortcut must work from there. Escape in the field clears
  // it and brings back all six listed records.
  void escapeClearsAndCtrlFFocuses()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    auto win = OpenWindow<TVehiclesWin>(dir.Write("vehicles.bin", Samples::VehiclesFileBytes(Cars())));
    QApplication::setActiveWindow(win.get());
    QVERIFY(QTest::qWaitForWindowActive(win.get()));
    win->ObjectTree->setFocus();
    QVERIFY(win->ObjectTree->hasFocus());
    QTest::keyClick(win->ObjectTree, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(win->ObjectFilter->hasFocus());
    QTest::keyClicks(win->ObjectFilter, "jeep");
    QCOMPARE(ShownRecords(*win), (QList<int>{vJeep, vJeep2}));
    QTest::keyClick(win->ObjectFilter, Qt::Key_Escape);
    QCOMPARE(win->ObjectFilter->text(), QString());
    QCOMPARE(ShownRecords(*win).size(), 6);
    // Ctrl+F again selects what is typed, so that typing replaces it.
    QTest::keyClicks(win->ObjectFilter, "taxi");
    win->ObjectTree->setFocus();
    QTest::keyClick(win->ObjectTree, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(win->ObjectFilter->hasFocus());
    QCOMPARE(win->ObjectFilter->selectedText(), QString("taxi"));
  }

  // Top nodes stay visible even when none of their children match ("zzz"). Matching spans object
  // and definition records alike: "KIOSK" finds two objects and one script.
  void sceneTopNodesStayWithTheirMatchingChildren()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    auto win = OpenWindow<TScene2Win>(dir.Write("scene2.bin", SceneBytes()));
    const std::set<QString> all{"Tram01", "Kiosk", "Kiosk_roof", "Door_East", "Kiosk_Sign", "Barrier", "Padding"};
    QCOMPARE(ShownTexts(*win), all);
    const auto topNodesShown = [&win] {
      for (QTreeWidgetItem* node : {win->ObjectsNode, win->ObjectDataNode, win->ScriptsNode})
        QVERIFY(!node->isHidden());
    };
    win->ObjectFilter->setText("KIOSK");
    topNodesShown();
    QCOMPARE(ShownTexts(*win), (std::set<QString>{"Kiosk", "Kiosk_roof", "Kiosk_Sign"}));
    win->ObjectFilter->setText("zzz");
    topNodesShown();
    QCOMPARE(ShownTexts(*win), std::set<QString>{});
    // A top node's own caption is no record: "Scripts" does not list every script.
    win->ObjectFilter->setText("Scripts");
    QCOMPARE(ShownTexts(*win), std::set<QString>{});
    win->ObjectFilter->clear();
    topNodesShown();
    QCOMPARE(ShownTexts(*win), all);
  }

  // The filter hides the selected taxi but does not change the selection, so the grid still shows
  // its weight of 1600. An edit made there goes to record vTaxi.
  void hiddenSelectionStaysSelectedAndShown()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    auto win = OpenWindow<TVehiclesWin>(dir.Write("vehicles.bin", Samples::VehiclesFileBytes(Cars())));
    QTreeWidgetItem* taxi = ItemNamed(*win->ObjectTree, "Falconer Yellowcar (taxi)");
    Click(*win->ObjectTree, taxi);
    QCOMPARE(TElTree::GetColText(win->Row("Weight")), QString("1600"));
    win->ObjectFilter->setText("jeep");
    QVERIFY(taxi->isHidden());
    QCOMPARE(win->ObjectTree->GetSelected(), taxi);
    QCOMPARE(win->SelectedRecord(), int(vTaxi));
    QCOMPARE(TElTree::GetColText(win->Row("Weight")), QString("1600"));
    // What the grid shows is what an edit changes.
    Enter(*win, "Weight", "1700");
    QVERIFY(win->Modified);
    const std::unique_ptr<Exchange::TRecordsAdapter> records = win->ExchangeRecords();
    QCOMPARE(records->Value(vTaxi, records->FieldIndex("Weight")), std::string("1700"));
    win->ObjectFilter->clear();
    QVERIFY(!taxi->isHidden());
    QCOMPARE(win->ObjectTree->GetSelected(), taxi);
  }

  // With "jeep" typed, Hillbilly (index 4, between Jeep and jeep2) is hidden. Down from Jeep lands
  // on jeep2, whose weight is 1000 + 100·5 = 1500.
  void editAndSaveThroughAFilteredTree()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    const std::string bytes = Samples::VehiclesFileBytes(Cars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    auto win = OpenWindow<TVehiclesWin>(path);
    win->ObjectFilter->setText("jeep");
    // Keys move between the shown records only.
    Click(*win->ObjectTree, ItemNamed(*win->ObjectTree, "Jeep"));
    QTest::keyClick(win->ObjectTree, Qt::Key_Down);
    QCOMPARE(win->SelectedRecord(), int(vJeep2));
    QCOMPARE(TElTree::GetColText(win->Row("Weight")), QString("1500"));
    Enter(*win, "Weight", "1234");
    QVERIFY(win->Modified);
    win->SaveFile();
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    QVERIFY(!win->Modified);
    // Exactly one difference shows that the save wrote only the edited field of the record
    // selected through the filter.
    const std::vector<Exchange::TDifference> changes = ChangesOnDisk(dir, path, bytes);
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0].Record, std::string("jeep2"));
    QCOMPARE(changes[0].Index, int(vJeep2));
    QCOMPARE(changes[0].Field, std::string("Weight"));
    QCOMPARE(changes[0].This, std::string("1234"));
    QCOMPARE(ShownRecords(*win), (QList<int>{vJeep, vJeep2}));
  }

  // Every difference must be at vTaxi. This shows the drop target is taken from the item shown
  // under the point, not from its row on the full tree.
  void dropOnAFilteredTreeCopiesOntoTheRecordUnderThePointer()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    const std::string bytes = Samples::VehiclesFileBytes(Cars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    auto win = OpenWindow<TVehiclesWin>(path);
    // With Hillbilly hidden, taxi is in the row where jeep2 is on the full tree.
    win->ObjectFilter->setText("e");
    QTreeWidgetItem* taxi = ItemNamed(*win->ObjectTree, "Falconer Yellowcar (taxi)");
    Click(*win->ObjectTree, ItemNamed(*win->ObjectTree, "Jeep"));
    QMimeData mime;
    // Qt's standard mime type for item-model drags. The payload is empty because only the drop
    // position is under test.
    mime.setData("application/x-qabstractitemmodeldatalist", QByteArray());
    QDropEvent drop(QPointF(win->ObjectTree->visualItemRect(taxi).center()), Qt::CopyAction | Qt::MoveAction, &mime,
                    Qt::LeftButton, Qt::NoModifier);
    // TDropAccess only makes the protected dropEvent reachable. The pointer is then called on the
    // real TElTree, so the tree's own override runs.
    void (TElTree::*dropEvent)(QDropEvent*) = &TDropAccess::dropEvent;
    (win->ObjectTree->*dropEvent)(&drop);
    QCoreApplication::processEvents();  // the copy runs once the drop has been handled
    QCOMPARE(dialogs.Questions, QStringList{"Copy Vehicle Record Jeep to Falconer Yellowcar (taxi)? This will also "
                                            "Save any other changes you have made."});
    const std::vector<Exchange::TDifference> changes = ChangesOnDisk(dir, path, bytes);
    QVERIFY(!changes.empty());
    for (const Exchange::TDifference& change : changes)
      QCOMPARE(change.Index, int(vTaxi));
    // The tree built again after the copy is filtered as before.
    QCOMPARE(win->ObjectFilter->text(), QString("e"));
    QCOMPARE(ShownRecords(*win), (QList<int>{vCoupe, vFordor, vJeep, vJeep2, vTaxi}));
  }

  // The script is set with bare newlines, and the file compared below holds them as CR LF. Unlike
  // the vehicles save, this save brings up no message.
  void sceneScriptSavedThroughAFilteredTree()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    const std::string bytes = SceneBytes();
    const std::string path = dir.Write("scene2.bin", bytes);
    auto win = OpenWindow<TScene2Win>(path);
    win->ObjectFilter->setText("door");
    QTreeWidgetItem* door = ItemNamed(*win->ObjectTree, "Door_East");
    const std::optional<int> index = TElTree::RecordIndexOf(door);
    QVERIFY(index);
    Click(*win->ObjectTree, door);
    QCOMPARE(win->ShownRecord(), index);
    win->Editor->setPlainText("open door_east\nwait 30\nclose door_east\n");
    QVERIFY(win->Modified);
    win->SaveFile();
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(!win->Modified);
    // The scene is read again and listed afresh: still filtered, the record still shown.
    QCOMPARE(ShownTexts(*win), std::set<QString>{"Door_East"});
    QCOMPARE(win->ShownRecord(), index);
    QVERIFY(!win->ItemOf(*index)->isHidden());
    const std::vector<Exchange::TDifference> changes = ChangesOnDisk(dir, path, bytes);
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0].Record, std::string("Door_East"));
    QCOMPARE(changes[0].This, std::string("open door_east\r\nwait 30\r\nclose door_east\r\n"));
  }

  // Writes docs/filter.png when VELKORA_SCREENSHOT_DIR names a folder.
  void screenshot()
  {
    // The test is skipped unless the variable is set, so normal runs write no file.
    const QByteArray folder = qgetenv("VELKORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
      QSKIP("VELKORA_SCREENSHOT_DIR is not set");
    TRecordingProgress progress;
    TScratchDir dir;
    auto win = OpenWindow<TVehiclesWin>(dir.Write("vehicles.bin", Samples::VehiclesDemo()));
    win->SetCaption("Vehicles Editor - demo/vehicles.bin");
    win->resize(720, 420);
    win->SplitterH->setSizes({260, 455});
    win->StringTree->setColumnWidth(0, 170);
    // "hill" leaves Hill Billy shown so the picture has both a filtered tree and a selected
    // record.
    QTest::keyClicks(win->ObjectFilter, "hill");
    Click(*win->ObjectTree, ItemNamed(*win->ObjectTree, "Hill Billy (tbirdold)"));
    // Processes pending events for 50 ms so layout and painting are done before grab.
    QTest::qWait(50);
    QVERIFY(win->grab().save(QString::fromLocal8Bit(folder) + "/filter.png"));
  }
};

// QTEST_MAIN creates the application object and runs the private slots in order. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TObjectFilterTest)
#include "ObjectFilterTest.moc"

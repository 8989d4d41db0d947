// The scene editor window driven through its widgets: layout, the tree, the grid, capturing
// every edit of the script editor, saving and the re-read, and a failed save.
#include "scene/Scene2.h"
#include "scene/ScriptFindPane.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "ui/GameText.h"
#include "views/script/ScriptView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTextCursor>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <memory>

using Samples::TSceneBuilder;

namespace {

// Builds a window, sets a caption that names the path and loads the file. With `show`, it also
// puts the window on screen and waits until it is exposed. If the window is never exposed it
// returns null, which is why the callers that pass `show` check the result with QVERIFY before
// using it.
std::unique_ptr<TScene2Win> OpenWindow(const std::string& path, bool show = false)
{
  auto win = std::make_unique<TScene2Win>();
  // The caption is set before loading. The screenshot test later overwrites it with a shorter one,
  // so the picture does not carry the scratch directory's path.
  win->SetCaption(QString::fromStdString("Scene2 Editor - " + path));
  win->LoadFile(path);
  if (show) {
    win->show();
    // Widget geometry such as visual item rects, header section sizes and viewport widths is only
    // meaningful once the window is exposed. The tests that click or measure therefore pass
    // `show`.
    if (!QTest::qWaitForWindowExposed(win.get()))
      return nullptr;
  }
  return win;
}

// Searches only the direct children of `node`, comparing column 0, and returns the first match or
// null. With two records of the same name, as in the twins file, only the first item is ever
// returned.
QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text)
{
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == text)
      return node->child(i);
  return nullptr;
}

// Looks through the three top nodes in the order Objects, Object Data, Scripts, and the first item
// with that text wins. Only items that already exist are found, so a record in a node whose items
// have not been made yet gives null.
QTreeWidgetItem* ItemNamed(TScene2Win& win, const QString& text)
{
  for (QTreeWidgetItem* node : {win.ObjectsNode, win.ObjectDataNode, win.ScriptsNode})
    if (QTreeWidgetItem* item = Child(node, text))
      return item;
  return nullptr;
}

// Selects a record item as the user would (the tree fires its selection change).
bool SelectNamed(TScene2Win& win, const QString& text)
{
  // A name absent from every node returns false, so each caller's QVERIFY fails at this point
  // rather than at a later null dereference.
  QTreeWidgetItem* item = ItemNamed(win, text);
  if (!item)
    return false;
  // The selection goes through the tree's own Select so that the window reacts exactly as it does
  // to a user's click: it shows the record's grid rows and script.
  win.ObjectTree->Select(item);
  return true;
}

// Reads the property grid from top to bottom as "label=value" strings, for example "Name=Tram01".
// showRecord compares these by prefix and then exactly; other tests compare whole lists or look
// for one row.
QStringList GridRows(TScene2Win& win)
{
  QStringList rows;
  for (int i = 0; i < win.StringTree->topLevelItemCount(); ++i)
    rows << win.StringTree->topLevelItem(i)->text(0) + "=" + win.StringTree->topLevelItem(i)->text(1);
  return rows;
}

// Precondition: a record is shown. ShownRecord is dereferenced without a check, so this may only
// be called after a selection or edit that shows a record.
const SceneRecord& Shown(TScene2Win& win) { return *win.RecordAt(*win.ShownRecord()); }

// Notes with each message what the caller of ShowMessage gives back from `Watch` at that moment.
class TWatchingDialogs : public TRecordingDialogs {
public:
  // Watch is sampled before the base class records the text. As a result, Seen[i] describes the
  // moment at which Messages[i] was shown. When no Watch is set, an empty string keeps the two
  // lists the same length.
  void ShowMessage(const QString& text) override
  {
    Seen << (Watch ? Watch() : QString());
    TRecordingDialogs::ShowMessage(text);
  }
  // Set by the test to report whatever state it wants noted at the moment a message appears.
  std::function<QString()> Watch;
  QStringList Seen;
};

// The Door_East script as the demo sample stores it: lines ending in CR LF, plus one byte above
// 0x7F. The capture and save tests compare the record's Script against this exact byte sequence.
const std::string kDoorEast =
    "// opens when the tram arrives\r\nwait_for tram01 station\r\nopen door_east\r\n"
    "say \"Caf\xE9 ouvert\"\r\n";

}  // namespace

// Every slot builds its own window. The slots share only dir_, so a file name reused by two slots,
// such as demo.bin, is simply written again.
class TestSceneWin : public QObject {
  Q_OBJECT
private slots:
  void layout();
  void treeListsRecords();
  void readRepaintsOnlyWithThePopUpAtMostThirtyTimesASecond();
  void missingFileToldAfterTheTree();
  void showRecord_data();
  void showRecord();
  void topNodesChangeNothing();
  void labelsFitTheirTexts();
  void capture_data();
  void capture();
  void scriptKeepsItsBytes_data();
  void scriptKeepsItsBytes();
  void keysWithTheTreeFocusElsewhere();
  void bytesRoundTrip();
  void mainPathSelectTypeSave();
  void editsOfTwoRecordsInOneSave();
  void treeRefreshedByAnotherRead();
  void recordFoundInANodeNeverOpened();
  void filterFindsRecordsInANodeNeverOpened();
  void failedSaveKeepsEdits();
  void saveOverAFileInUseSaysSo();
  void characterTheGameCannotStore();
  void fileChangedOnDisk_data();
  void fileChangedOnDisk();
  void failedBackupIsTold();
  void closingDiscardsEdits();
  void screenshot();

private:
  // Scratch directory holding every file the slots write. Files written under the same name
  // replace the earlier ones.
  TScratchDir dir_;
};

// Checks the widget layout and enabled states before and after a load. The object names are
// checked because findChild looks them up by name.
void TestSceneWin::layout()
{
  TScene2Win win;
  QCOMPARE(win.size(), QSize(480, 409));
  QCOMPARE(win.findChild<QPlainTextEdit*>("Editor"), win.Editor);
  QCOMPARE(win.findChild<QWidget*>("MainPanel"), win.MainPanel);
  QCOMPARE(win.findChild<QSplitter*>("SplitterV"), win.SplitterV);
  QCOMPARE(win.findChild<TElTree*>("StringTree"), win.StringTree);
  QCOMPARE(win.findChild<TElTree*>("ObjectTree"), win.ObjectTree);
  QCOMPARE(win.SplitterH->count(), 2);
  QCOMPARE(win.SplitterH->widget(0), win.ObjectPanel);
  QCOMPARE(win.ObjectTree->parentWidget(), win.ObjectPanel);
  QCOMPARE(win.SplitterH->widget(1), win.MainPanel);
  QCOMPARE(win.SplitterV->orientation(), Qt::Vertical);
  QCOMPARE(win.SplitterV->widget(0), static_cast<QWidget*>(win.StringTree));
  QCOMPARE(win.SplitterV->widget(1), static_cast<QWidget*>(win.Editor));
  QCOMPARE(win.Editor->lineWrapMode(), QPlainTextEdit::NoWrap);
  QCOMPARE(win.Editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(win.Editor->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
  QVERIFY(!win.StringTree->isHeaderHidden());
  // The three top nodes exist before any file is loaded. None of them carries an index in its
  // column text, which is how they differ from record items.
  QCOMPARE(win.ObjectTree->topLevelItemCount(), 3);
  QCOMPARE(win.ObjectTree->topLevelItem(0)->text(0), QString("Objects"));
  QCOMPARE(win.ObjectTree->topLevelItem(1)->text(0), QString("Object Data"));
  QCOMPARE(win.ObjectTree->topLevelItem(2)->text(0), QString("Scripts"));
  for (int i = 0; i < 3; ++i)
    QVERIFY(TElTree::GetColText(win.ObjectTree->topLevelItem(i)).isEmpty());
  // With no file loaded, all three views are disabled and there is nothing to save.
  QVERIFY(!win.ObjectTree->isEnabled());
  QVERIFY(!win.StringTree->isEnabled());
  QVERIFY(!win.Editor->isEnabled());
  QVERIFY(!win.Modified);

  // Loading enables both trees, but the editor stays disabled and the grid stays empty until a
  // record with a script is selected.
  win.LoadFile(dir_.Write("demo.bin", Samples::SceneDemo()));
  QVERIFY(win.ObjectTree->isEnabled());
  QVERIFY(win.StringTree->isEnabled());
  QVERIFY(!win.Editor->isEnabled());
  QCOMPARE(win.StringTree->topLevelItemCount(), 0);
  // This test never calls SetCaption, so the expected text shows that LoadFile leaves the caption
  // as it was.
  QCOMPARE(win.Caption(), QString("Scene2Win"));
}

// The label column is as wide as the labels of the record shown, the values take the rest.
void TestSceneWin::labelsFitTheirTexts()
{
  auto win = OpenWindow(dir_.Write("demo.bin", Samples::SceneDemo()), true);
  // Selecting a four-row record and then a six-row one shows that the label column is resized to
  // the record now shown, not just left at its first width.
  win->ObjectTree->Select(win->ObjectsNode->child(0));  // four rows
  win->ObjectTree->Select(win->ScriptsNode->child(0));  // six, the longest label last
  QHeaderView* header = win->StringTree->header();
  // The column must be at least as wide as "ScriptLengthPos", the longest of the six labels.
  QVERIFY(header->sectionSize(TElTree::MainColumn) >=
          win->StringTree->fontMetrics().horizontalAdvance("ScriptLengthPos"));
  // Between them, the label and value columns fill the viewport exactly, with no gap and no
  // overflow.
  QCOMPARE(header->sectionSize(TElTree::MainColumn) + header->sectionSize(TElTree::DataColumn),
           win->StringTree->viewport()->width());
}

void TestSceneWin::readRepaintsOnlyWithThePopUpAtMostThirtyTimesASecond()
{
  // The filter is installed on the window object itself, so it counts only Paint events delivered
  // to that object. It returns false so that painting still happens.
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
      Paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  const std::string path = dir_.Write("large.bin", Samples::SceneGenerated(3000, 1u << 20));
  TRecordingProgress progress;
  TScene2Win win;
  win.show();
  QVERIFY(QTest::qWaitForWindowExposed(&win));
  // Pending paints from showing the window are flushed before the filter is installed, so they are
  // not counted against the read.
  QCoreApplication::processEvents();
  win.installEventFilter(&counter);
  // Each of the window's chances to repaint comes after a pause longer than its pace, as in a read
  // slower than this machine's.
  const std::function<void()> repaint = win.Scene.Repaint;
  win.Scene.Repaint = [&] {
    // A 40 ms sleep is longer than the 33 ms pace, so each repaint chance arrives late. A throttle
    // that counted only calls would then paint on every one of them.
    QThread::msleep(40);
    repaint();
  };
  // A read too short to bring the pop-up leaves the window to the event loop, however long it is.
  win.LoadFile(path);
  QCOMPARE(win.RecordCount(), 3000);
  QCOMPARE(counter.Paints, 0);
  // With the pop-up on screen, the window is kept drawn, but not more than the pop-up's pace.
  progress.ShownOnScreen = true;
  QElapsedTimer clock;
  clock.start();
  win.LoadFile(path);
  const qint64 elapsed = clock.elapsed();
  QCOMPARE(win.RecordCount(), 3000);
  QVERIFY(counter.Paints > 0);
  // The bound allows one paint per 33 ms plus one. For example, a 500 ms read may paint at most 1
  // + 15 = 16 times.
  QVERIFY2(counter.Paints <= 1 + elapsed / 33,
           qPrintable(QString("%1 paints in %2 ms").arg(counter.Paints).arg(elapsed)));
}

void TestSceneWin::treeListsRecords()
{
  TRecordingProgress progress;
  auto win = OpenWindow(dir_.Write("demo.bin", Samples::SceneDemo()));
  // Produces "name:index" for each child of a node, with the index taken from the item's column
  // text.
  auto listed = [](QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i)
      out << node->child(i)->text(0) + ":" + TElTree::GetColText(node->child(i));
    return out;
  };
  QCOMPARE(listed(win->ObjectsNode), QStringList({"Tram01:0", "Guard_Post:1", "Kiosk:4"}));
  QCOMPARE(listed(win->ObjectDataNode), QStringList({"Tram01_body:2", "StreetLightNorth:5", "Kiosk_roof:6"}));
  QCOMPARE(listed(win->ScriptsNode), QStringList({"Door_East:7", "Guard:8", "Barrier:9", "Radio:10", "Finale:11"}));
  // Record 3 has kind 0x45. It holds an index but gets no tree item, which is why the three nodes
  // list 11 of the 12 records.
  QCOMPARE(win->RecordAt(3)->Kind, uint8_t(0x45));  // takes index 3, no item
  QVERIFY(!win->ItemOf(3));
  // "Reading Objects" must appear before "Building Tree" in the progress calls, and the last call
  // must hide the pop-up.
  const auto first = std::find(progress.Calls.begin(), progress.Calls.end(), "caption:Building Tree");
  QVERIFY(first != progress.Calls.end());
  QVERIFY(std::find(progress.Calls.begin(), first, "caption:Reading Objects") != first);
  QCOMPARE(progress.Calls.back(), std::string("hide"));

  // Same names get an item each; a record named like a top node is listed but shows nothing.
  const std::string twins = TSceneBuilder()
                                .Definition("Twin", 5, "first twin\r\n")
                                .Definition("Twin", 5, "second twin\r\n")
                                .Definition("Scripts", 5, "named like a node\r\n")
                                .Definition("Tail", 5, std::string(150, 't'))
                                .Build();
  // Assigning to `win` destroys the demo window before the twins file is opened.
  win = OpenWindow(dir_.Write("twins.bin", twins));
  QCOMPARE(listed(win->ScriptsNode), QStringList({"Twin:0", "Twin:1", "Scripts:2", "Tail:3"}));
  // The second item of the two named Twin shows record 1, and the editor presents its CR LF as LF.
  win->ObjectTree->Select(win->ScriptsNode->child(1));
  QCOMPARE(GameBytes(win->Editor->toPlainText()), std::string("second twin\n"));
  win->ObjectTree->Select(win->ScriptsNode->child(2));
  // Selecting the record named "Scripts" leaves record 1 shown, so a record named like a top node
  // is listed but shows nothing.
  QCOMPARE(win->ShownRecord(), std::optional<int>(1));
}

void TestSceneWin::missingFileToldAfterTheTree()
{
  TRecordingProgress progress;
  TWatchingDialogs dialogs;
  TScene2Win win;
  // Notes the last progress call and whether the tree is enabled at the moment the message
  // appears. This pins down when the open failure is reported.
  dialogs.Watch = [&] {
    return QString::fromStdString(progress.Calls.empty() ? std::string() : progress.Calls.back()) +
           (win.ObjectTree->isEnabled() ? " with the tree enabled" : "");
  };
  const std::string missing = dir_.Path("absent.bin");
  win.LoadFile(missing);
  QCOMPARE(dialogs.Messages,
           QStringList({"The file could not be opened, so no objects or scripts could be read from it."}));
  // Told once the (empty) tree is built and the pop-up is gone.
  QCOMPARE(dialogs.Seen, QStringList({"hide with the tree enabled"}));
  QCOMPARE(progress.Calls,
           (std::vector<std::string>{"show", "caption:Reading Objects", "caption:Building Tree", "hide"}));
  // FileName keeps the missing path even though nothing was read from it.
  QCOMPARE(win.FileName, missing);
  QCOMPARE(win.RecordCount(), 0);
  QCOMPARE(win.ObjectTree->topLevelItemCount(), 3);
  for (QTreeWidgetItem* node : {win.ObjectsNode, win.ObjectDataNode, win.ScriptsNode})
    QCOMPARE(node->childCount(), 0);
  QVERIFY(win.ObjectTree->isEnabled());
  QVERIFY(win.StringTree->isEnabled());
  QVERIFY(!win.Editor->isEnabled());
  QVERIFY(!win.Modified);

  // Saving has nothing to write and says nothing; a readable file then loads without a word.
  win.SaveFile();
  QCOMPARE(dialogs.Messages.size(), 1);
  win.LoadFile(dir_.Write("present.bin", Samples::SceneDemo()));
  QCOMPARE(dialogs.Messages.size(), 1);
  // The demo sample has 12 records, five of which are listed under Scripts.
  QCOMPARE(win.RecordCount(), 12);
  QCOMPARE(win.ScriptsNode->childCount(), 5);
}

void TestSceneWin::showRecord_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("rows");
  // The expected rows fix the labels. Only Tram01's ObjectPos value is written out; the other
  // values are left empty and taken from the record itself in showRecord.
  QTest::newRow("object 0x11") << "Tram01"
                               << QStringList({"Name=Tram01", "ObjectLength=", "ObjectPos=168", "HasScript=0"});
  QTest::newRow("object 0x10") << "Kiosk_roof"
                               << QStringList({"Name=Kiosk_roof", "ObjectLength=", "ObjectPos=", "HasScript=0"});
  QTest::newRow("definition without script")
      << "Barrier" << QStringList({"Name=Barrier", "ObjectLength=", "ObjectPos=", "HasScript=0"});
  // Only a definition that has a script gets the two further rows, ScriptLength and
  // ScriptLengthPos.
  QTest::newRow("definition with script")
      << "Door_East"
      << QStringList(
             {"Name=Door_East", "ObjectLength=", "ObjectPos=", "HasScript=1", "ScriptLength=", "ScriptLengthPos="});
}

void TestSceneWin::showRecord()
{
  QFETCH(QString, name);
  QFETCH(QStringList, rows);
  auto win = OpenWindow(dir_.Write("demo.bin", Samples::SceneDemo()));
  QVERIFY(SelectNamed(*win, name));
  const SceneRecord& r = Shown(*win);
  QCOMPARE(QString::fromLatin1(r.Name.c_str()), name);
  const QStringList shown = GridRows(*win);
  QCOMPARE(shown.size(), rows.size());
  // The values in grid order. ScriptLength and ScriptLengthPos are compared only for records whose
  // row count reaches them.
  const QStringList values = {QString::fromLatin1(r.Name.c_str()), QString::number(r.ObjectLength),
                              QString::number(r.ObjectPos),        r.HasScript ? "1" : "0",
                              QString::number(r.ScriptLength),     QString::number(r.ScriptLengthPos)};
  for (int i = 0; i < rows.size(); ++i) {
    // The prefix check catches a wrong label or a wrong fixed value such as ObjectPos=168. The
    // exact check that follows compares the value with the record's own field.
    QVERIFY2(shown[i].startsWith(rows[i]), qPrintable(shown[i]));
    QCOMPARE(shown[i], rows[i].section('=', 0, 0) + "=" + values[i]);
  }
  // The editor is enabled exactly when the record has a script, and empty when it has none.
  QCOMPARE(win->Editor->isEnabled(), r.HasScript);
  QCOMPARE(win->Script->SelectedScriptLength, r.ScriptLength);
  if (r.HasScript)
    QCOMPARE(GameBytes(win->Editor->toPlainText()),
             std::string(
                 "// opens when the tram arrives\nwait_for tram01 station\nopen door_east\nsay \"Caf\xE9 ouvert\"\n"));
  else
    QVERIFY(win->Editor->toPlainText().isEmpty());
}

void TestSceneWin::topNodesChangeNothing()
{
  auto win = OpenWindow(dir_.Write("demo.bin", Samples::SceneDemo()));
  QVERIFY(SelectNamed(*win, "Door_East"));
  const QStringList rows = GridRows(*win);
  const QString text = win->Editor->toPlainText();
  for (QTreeWidgetItem* node : {win->ObjectsNode, win->ObjectDataNode, win->ScriptsNode}) {
    // Selecting a top node must leave the grid, the editor's text and its enabled state as the
    // shown record set them, and mark nothing as modified.
    win->ObjectTree->Select(node);
    QCOMPARE(win->ObjectTree->GetSelected(), node);
    QCOMPARE(GridRows(*win), rows);
    QCOMPARE(win->Editor->toPlainText(), text);
    QVERIFY(win->Editor->isEnabled());
  }
  QVERIFY(!win->Modified);
}

void TestSceneWin::capture_data()
{
  QTest::addColumn<QString>("action");
  QTest::addColumn<QByteArray>("expected");
  // Whether the record holds a pending edit. The window's Modified flag is expected to match it.
  QTest::addColumn<bool>("changed");  // the record holds an edit, and so the window
  const QByteArray door(kDoorEast.data(), int(kDoorEast.size()));
  QTest::newRow("one typed character") << "type" << QByteArray("x") + door << true;
  QTest::newRow("paste") << "paste" << QByteArray("PASTED ") + door << true;
  QTest::newRow("same-length edit") << "replace" << QByteArray("#") + door.mid(1) << true;
  // Typing and then deleting brings back the same bytes but still counts as a change. Only an undo
  // back to the text as loaded clears the flag.
  QTest::newRow("typed then deleted") << "type-delete" << door << true;
  // Undoing back to the text as loaded leaves nothing to save.
  QTest::newRow("undo") << "undo" << door << false;
  // Removes the first three bytes, "// ".
  QTest::newRow("cut") << "cut" << door.mid(3) << true;
}

void TestSceneWin::capture()
{
  QFETCH(QString, action);
  QFETCH(QByteArray, expected);
  QFETCH(bool, changed);
  TRecordingDialogs dialogs;
  auto win = OpenWindow(dir_.Write("demo.bin", Samples::SceneDemo()));
  QVERIFY(SelectNamed(*win, "Door_East"));
  QCOMPARE(Shown(*win).Script, kDoorEast);
  QPlainTextEdit* editor = win->Editor;
  // This cursor is applied to the editor only in the replace and cut branches. The other actions
  // rely on the editor's caret already being at the start after the record is shown.
  QTextCursor cursor = editor->textCursor();
  cursor.movePosition(QTextCursor::Start);
  if (action == "type") {
    QTest::keyClicks(editor, "x");
  } else if (action == "paste") {
    QApplication::clipboard()->setText("PASTED ");
    editor->paste();
  } else if (action == "replace") {
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor, "#");
  } else if (action == "type-delete") {
    QTest::keyClicks(editor, "x");
    // The record's Script is captured while typing: the 'x' is already at offset 0 before
    // Backspace removes it.
    QVERIFY(Shown(*win).Script.find('x') == 0);
    QTest::keyClick(editor, Qt::Key_Backspace);
  } else if (action == "undo") {
    QTest::keyClicks(editor, "x");
    editor->undo();
  } else if (action == "cut") {
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 3);
    editor->setTextCursor(cursor);
    editor->cut();
  }
  const SceneRecord& r = Shown(*win);
  QCOMPARE(QByteArray(r.Script.data(), int(r.Script.size())), expected);
  QCOMPARE(r.ScriptChanged, changed);
  QCOMPARE(win->Modified, changed);
  // ScriptLength keeps the value read from the file while edits are pending.
  QCOMPARE(r.ScriptLength, uint32_t(kDoorEast.size()));  // the stored length is not changed by editing
  QVERIFY(dialogs.Messages.isEmpty());

  // Another record and back: the edited text is shown again.
  QVERIFY(SelectNamed(*win, "Guard"));
  QVERIFY(SelectNamed(*win, "Door_East"));
  // After leaving the record and coming back, the editor's text converted back to script bytes
  // equals the captured edit.
  QCOMPARE(Scene::ScriptFromEditor(win->EditorText()), std::string(expected.constData(), size_t(expected.size())));
}

// A key that edits nothing leaves a script's bytes as they are, and an edit keeps the script's own
// line ends (LF, CR LF or both) and every byte it did not touch, through typing, Undo and Replace.
void TestSceneWin::scriptKeepsItsBytes_data()
{
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QByteArray>("expected");  // the record's script after the action
  const QByteArray lf("play channel_2\nvolume 40\nloop\n");
  const QByteArray crlf("play channel_2\r\nvolume 40\r\nloop\r\n");
  const QByteArray mixed("play channel_2\r\nvolume 40\nloop\r\n");
  const QByteArray open("play channel_2\nvolume 40\nloop");
  // The length must be given explicitly because the text contains a zero byte: 16 + 9 + 1 + 7 + 2
  // = 35 bytes.
  const QByteArray zero("play channel_2\r\nvolume 40\0garbage\r\n", 35);
  const std::pair<const char*, QByteArray> scripts[] = {
      {"LF", lf}, {"CR LF", crlf}, {"mixed", mixed}, {"no last line end", open}, {"zero byte", zero}};
  for (const auto& [name, script] : scripts) {
    // None of these keys edits anything, so each row expects the stored bytes back unchanged.
    for (const char* keys : {"Down", "Escape", "Ctrl+C", "Right", "Ctrl+End", "Ctrl+Z"})
      QTest::newRow(qPrintable(QString("%1, %2").arg(name, keys))) << script << QString(keys) << script;
    QTest::newRow(qPrintable(QString("%1, typed and undone").arg(name))) << script << "type, Ctrl+Z" << script;
  }
  QTest::newRow("LF, a line typed") << lf << "line" << QByteArray("play channel_2\nstop\nvolume 40\nloop\n");
  QTest::newRow("CR LF, a line typed") << crlf << "line"
                                       << QByteArray("play channel_2\r\nstop\r\nvolume 40\r\nloop\r\n");
  // In the mixed script the first line keeps its CR LF, and the new "stop" line ends in LF, like
  // the break that followed it.
  QTest::newRow("mixed, a line typed") << mixed << "line" << QByteArray("play channel_2\r\nstop\nvolume 40\nloop\r\n");
  QTest::newRow("no last line end, a line typed")
      << open << "line" << QByteArray("play channel_2\nstop\nvolume 40\nloop\n");
  QTest::newRow("zero byte, a line typed")
      << zero << "line" << QByteArray("play channel_2\r\nstop\r\nvolume 40\0garbage\r\n", 41);
  QTest::newRow("LF, replaced, then a caret key")
      << lf << "replace, Down" << QByteArray("play channel_2\nlevel 40\nloop\n");
  QTest::newRow("mixed, replaced, then a caret key")
      << mixed << "replace, Down" << QByteArray("play channel_2\r\nlevel 40\nloop\r\n");
}

void TestSceneWin::scriptKeepsItsBytes()
{
  QFETCH(QByteArray, stored);
  QFETCH(QString, action);
  QFETCH(QByteArray, expected);
  TRecordingDialogs dialogs;
  const std::string script(stored.constData(), size_t(stored.size()));
  const std::string path = dir_.Write(
      "ends.bin", TSceneBuilder().Definition("Radio", 5, script).Definition("Tail", 5, std::string(150, 't')).Build());
  auto win = OpenWindow(path);
  QVERIFY(SelectNamed(*win, "Radio"));
  QTextCursor start = win->Editor->textCursor();
  start.movePosition(QTextCursor::Start);
  win->Editor->setTextCursor(start);
  // Parses a key name such as "Ctrl+Z" and sends only its first combination, with that
  // combination's modifiers.
  const auto key = [&](const QString& keys) {
    const QKeySequence sequence(keys);
    QTest::keyClick(win->Editor, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
  };
  if (action == "line") {
    key("End");
    key("Return");
    QTest::keyClicks(win->Editor, "stop");
  } else if (action == "type, Ctrl+Z") {
    QTest::keyClicks(win->Editor, "x");
    QVERIFY(win->Modified);
    key("Ctrl+Z");
  } else if (action == "replace, Down") {
    win->ShowFindInScripts();
    win->FindPane->FindEdit->setText("volume");
    win->FindPane->ReplaceEdit->setText("level");
    // Exactly one occurrence of "volume" is expected in the file, and it is replaced.
    QCOMPARE(win->ReplaceInScripts(), 1);
    QVERIFY(SelectNamed(*win, "Radio"));
    key("Down");
  } else {
    key(action);
  }
  const SceneRecord& r = Shown(*win);
  QCOMPARE(QByteArray(r.Script.data(), int(r.Script.size())), expected);
  // A pending change is expected exactly when the bytes differ from those stored, so a no-op key
  // must not set Modified.
  QCOMPARE(r.ScriptChanged, expected != stored);
  QCOMPARE(win->Modified, expected != stored);
  QVERIFY(dialogs.Messages.isEmpty());
  // Keys that edit nothing after an edit keep it as it is.
  for (const char* keys : {"Up", "Escape", "Ctrl+C"})
    key(keys);
  QCOMPARE(QByteArray(r.Script.data(), int(r.Script.size())), expected);
  QCOMPARE(win->Modified, expected != stored);
  // When nothing changed there is nothing to save, and the save check is skipped.
  if (expected == stored)
    return;
  // What a save writes is what was captured.
  win->SaveFile();
  QVERIFY(dialogs.Messages.isEmpty());
  const std::string now = Samples::ReadBytes(path);
  // Re-walks the saved file, using the size held at offset 2, to confirm the written script is the
  // captured one.
  const std::vector<SceneRecord> records = Scene::WalkRecords(now, uint32_t(GetInt(now, 2)));
  QCOMPARE(records.size(), size_t(2));
  QCOMPARE(QByteArray(records[0].Script.data(), int(records[0].Script.size())), expected);
}

void TestSceneWin::keysWithTheTreeFocusElsewhere()
{
  TRecordingDialogs dialogs;
  auto win = OpenWindow(dir_.Write("demo.bin", Samples::SceneDemo()));
  QVERIFY(SelectNamed(*win, "Door_East"));
  const std::optional<int> door = win->ShownRecord();
  // Typing must still reach the shown record while the tree's selection is on a top node, or while
  // the tree has no current item.
  win->ObjectTree->Select(win->ScriptsNode);  // focus on a top node
  QTest::keyClicks(win->Editor, "a");
  win->ObjectTree->setCurrentItem(nullptr);  // focus on nothing
  QTest::keyClicks(win->Editor, "b");
  QCOMPARE(win->ShownRecord(), door);
  QCOMPARE(win->RecordAt(*door)->Script, "ab" + kDoorEast);
  QVERIFY(dialogs.Messages.isEmpty());
  // Only the shown record is marked as changed.
  for (int i = 0; i < win->RecordCount(); ++i)
    QCOMPARE(win->RecordAt(i)->ScriptChanged, i == *door);
}

void TestSceneWin::bytesRoundTrip()
{
  // Every byte value but zero, CR and LF, in lines ending in CR LF.
  std::string script;
  // Byte values 1 to 255 without CR and LF, which is 253 bytes.
  for (int b = 1; b < 256; ++b) {
    if (b == '\r' || b == '\n')
      continue;
    script.push_back(char(b));
    // A CR LF follows each multiple of 32, so there are seven breaks inside the loop (after 32,
    // 64, and so on up to 224) and one more after it.
    if (b % 32 == 0)
      script += "\r\n";
  }
  script += "\r\n";
  const std::string path = dir_.Write(
      "bytes.bin", TSceneBuilder().Definition("Bytes", 5, script).Definition("Tail", 5, std::string(150, 't')).Build());
  auto win = OpenWindow(path);
  QVERIFY(SelectNamed(*win, "Bytes"));
  // Shown in the editor and converted back, the script matches byte for byte before any edit.
  QCOMPARE(Scene::ScriptFromEditor(win->EditorText()), script);
  QTextCursor cursor = win->Editor->textCursor();
  cursor.movePosition(QTextCursor::End);
  win->Editor->setTextCursor(cursor);
  // Typing and deleting one character sets Modified without changing the text, so the save writes
  // every byte back through the editor's form of the script.
  QTest::keyClicks(win->Editor, "x");
  QTest::keyClick(win->Editor, Qt::Key_Backspace);
  QVERIFY(win->Modified);
  win->SaveFile();
  QVERIFY(!win->Modified);
  const std::string now = Samples::ReadBytes(path);
  const std::vector<SceneRecord> records = Scene::WalkRecords(now, uint32_t(GetInt(now, 2)));
  QVERIFY(records.at(0).Script == script);
}

void TestSceneWin::mainPathSelectTypeSave()
{
  TRecordingDialogs dialogs;
  const std::string path = dir_.Write("main.bin", Samples::SceneDemo());
  const std::string old = Samples::ReadBytes(path);
  auto win = OpenWindow(path, true);
  QVERIFY(win);
  // Guard's item only has a visual rect once its node is expanded.
  win->ObjectTree->expandAll();
  QTreeWidgetItem* guard = ItemNamed(*win, "Guard");
  const QRect rect = win->ObjectTree->visualItemRect(guard);
  QVERIFY(rect.isValid());
  QTest::mouseClick(win->ObjectTree->viewport(), Qt::LeftButton, {}, rect.center());
  QCOMPARE(QString::fromStdString(Shown(*win).Name), QString("Guard"));
  const SceneRecord before = Shown(*win);
  // Finale, record 11, comes after Guard, so its position must move by exactly the change in
  // Guard's length.
  const uint32_t finaleBefore = win->RecordAt(11)->ObjectPos;

  // Clicking near the top-left corner of the viewport puts the caret at the start of the script.
  QTest::mouseClick(win->Editor->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  QTest::keyClicks(win->Editor, "wait 3");
  QTest::keyClick(win->Editor, Qt::Key_Return);
  QVERIFY(win->Modified);
  // Guard's lines end in LF, and so does the line typed.
  const std::string expected = "wait 3\npatrol guard_post kiosk\nif alarm\n  run_to tram01\nend\n";
  QCOMPARE(Shown(*win).Script, expected);

  win->SaveFile();
  QVERIFY(dialogs.Messages.isEmpty());
  QVERIFY(!win->Modified);
  const std::string now = Samples::ReadBytes(path);
  // The growth of the file: the new script length minus the stored ScriptLength. This is the seven
  // bytes of "wait 3" and its LF.
  const int delta = int(expected.size()) - int(before.ScriptLength);
  QCOMPARE(int64_t(now.size()), int64_t(old.size()) + delta);
  // The 32-bit value at offset 2 holds the file's size and must follow the growth.
  QCOMPARE(GetInt(now, 2), int32_t(now.size()));
  // The script's bytes start four bytes after ScriptLengthPos, and the length itself is stored at
  // ScriptLengthPos.
  QCOMPARE(now.substr(before.ScriptLengthPos + 4, expected.size()), expected);
  QCOMPARE(GetInt(now, int(before.ScriptLengthPos)), int(expected.size()));
  QCOMPARE(GetInt(now, int(before.ObjectPos + before.DataLengthOffset)), int(expected.size()) + 89);

  // The tree lists every record once, in index order, and Guard is selected and shown again.
  int items = 0;
  for (QTreeWidgetItem* node : {win->ObjectsNode, win->ObjectDataNode, win->ScriptsNode}) {
    int last = -1;
    for (int i = 0; i < node->childCount(); ++i) {
      const int index = TElTree::GetColText(node->child(i)).toInt();
      QVERIFY(index > last);
      last = index;
      ++items;
    }
  }
  QCOMPARE(items, 11);
  // The save's re-read keeps Guard selected and focused, shows its new text, and updates the
  // ScriptLength row.
  QCOMPARE(win->ObjectTree->GetSelected(), ItemNamed(*win, "Guard"));
  QCOMPARE(win->ObjectTree->GetFocused(), ItemNamed(*win, "Guard"));
  QCOMPARE(Shown(*win).Script, expected);
  QCOMPARE(GameBytes(win->Editor->toPlainText()),
           std::string("wait 3\npatrol guard_post kiosk\nif alarm\n  run_to tram01\nend\n"));
  QVERIFY(GridRows(*win).contains("ScriptLength=" + QString::number(expected.size())));
  QCOMPARE(win->RecordAt(11)->ObjectPos, finaleBefore + uint32_t(delta));
  // A successful save clears the record's pending mark.
  QVERIFY(!Shown(*win).ScriptChanged);
}

void TestSceneWin::editsOfTwoRecordsInOneSave()
{
  const std::string path = dir_.Write("two.bin", Samples::SceneDemo());
  auto win = OpenWindow(path);
  QVERIFY(SelectNamed(*win, "Door_East"));
  // Door_East's lines end in CR LF and Radio's in LF. The line typed into each takes that record's
  // own ending, and one save writes both.
  QTest::keyClicks(win->Editor, "// first");
  QTest::keyClick(win->Editor, Qt::Key_Return);
  QVERIFY(SelectNamed(*win, "Radio"));
  QTest::keyClicks(win->Editor, "stop");
  QTest::keyClick(win->Editor, Qt::Key_Return);
  win->SaveFile();
  QVERIFY(!win->Modified);
  const std::string now = Samples::ReadBytes(path);
  const std::vector<SceneRecord> records = Scene::WalkRecords(now, uint32_t(GetInt(now, 2)));
  QCOMPARE(records.size(), size_t(12));
  QCOMPARE(records[7].Script, "// first\r\n" + kDoorEast);
  QCOMPARE(records[10].Script, std::string("stop\nplay channel_2\nvolume 40\nloop\n"));
  QCOMPARE(QString::fromStdString(Shown(*win).Name), QString("Radio"));
  QCOMPARE(win->ObjectTree->GetSelected(), ItemNamed(*win, "Radio"));
}

// A second read lists exactly the records read, each once, in index order, as a fresh window
// does; the items that list the same records as before are kept (a save's re-read keeps them all).
void TestSceneWin::treeRefreshedByAnotherRead()
{
  // Lists each node's header and its items as "name:index". An item whose index does not map back
  // to that same item through ItemOf is flagged.
  const auto listing = [](TScene2Win& win) {
    QStringList out;
    for (QTreeWidgetItem* node : {win.ObjectsNode, win.ObjectDataNode, win.ScriptsNode}) {
      out << "[" + TElTree::GetText(node) + "]";
      for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* item = node->child(i);
        const std::optional<int> index = TElTree::RecordIndexOf(item);
        out << TElTree::GetText(item) + ":" + TElTree::GetColText(item);
        if (!index || win.ItemOf(*index) != item)
          out << "(not the item of its record)";
      }
    }
    return out;
  };
  const auto items = [](TScene2Win& win) {
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItem* node : {win.ObjectsNode, win.ObjectDataNode, win.ScriptsNode})
      for (int i = 0; i < node->childCount(); ++i)
        out << node->child(i);
    return out;
  };
  const std::string demo = Samples::SceneDemo();
  TSceneBuilder renamed, fewer, more;
  renamed.Object(0x11, "Tram01", 48).Object(0x11, "Guard_Post", 32).Object(0x10, "Renamed", 40);
  renamed.Definition("Door_East", 5, kDoorEast).Definition("Guard", 27, "patrol\n").Definition("Radio", 5, "p\n");
  fewer.Object(0x11, "Tram01", 48).Definition("Door_East", 5, kDoorEast);
  // Copies the renamed builder's records and then appends one object and one definition to the
  // copy.
  more = renamed;
  more.Object(0x10, "Extra", 40).Definition("Another", 5, std::string(150, 'x'));
  const struct {
    const char* name;
    std::string second;
    // Counts the items of the first read that the second read leaves in the tree. Items are marked
    // through a custom data role.
    int kept;  // items of the first read still listed
  } cases[] = {
      {"the same file", demo, 12 - 1},  // the 0x45 record has no item
      {"a record renamed", renamed.Build(), 2},
      {"fewer records", fewer.Build(), 1},
      {"more records", more.Build(), 2},
  };
  for (const auto& c : cases) {
    auto win = OpenWindow(dir_.Write("first.bin", demo));
    constexpr int FirstRead = Qt::UserRole + 100;  // marks the items of the first read
    for (QTreeWidgetItem* item : items(*win))
      item->setData(0, FirstRead, true);
    // The same window reads the second file, while a fresh window opens the same bytes. Both must
    // list the records identically.
    win->LoadFile(dir_.Write("second.bin", c.second));
    auto fresh = OpenWindow(dir_.Write("second.bin", c.second));
    QCOMPARE(listing(*win), listing(*fresh));
    int kept = 0;
    for (QTreeWidgetItem* item : items(*win))
      kept += item->data(0, FirstRead).toBool();
    QVERIFY2(kept == c.kept, qPrintable(QString("%1: %2 kept").arg(c.name).arg(kept)));
  }

  // A save's re-read keeps every item, and the selection.
  const std::string path = dir_.Write("kept.bin", demo);
  auto win = OpenWindow(path);
  const QList<QTreeWidgetItem*> before = items(*win);
  for (QTreeWidgetItem* item : before)
    item->setData(0, Qt::UserRole + 100, true);
  QVERIFY(SelectNamed(*win, "Radio"));
  QTest::keyClicks(win->Editor, "stop");
  win->SaveFile();
  QVERIFY(!win->Modified);
  QCOMPARE(items(*win), before);
  for (QTreeWidgetItem* item : items(*win))
    QVERIFY(item->data(0, Qt::UserRole + 100).toBool());
  QCOMPARE(win->ObjectTree->GetSelected(), ItemNamed(*win, "Radio"));
}

// A node of many records makes its items when first needed: every way to a record in it finds it.
void TestSceneWin::recordFoundInANodeNeverOpened()
{
  // Twice the threshold plus 600 records, so the Scripts node is too large to have its items made
  // at load.
  const std::string path =
      dir_.Write("many.bin", Samples::SceneGenerated(2 * TScene2Win::MadeWhenNeeded + 600, 1u << 20));
  const auto recordNamed = [](TScene2Win& win, const std::string& name) {
    for (int i = 0; i < win.RecordCount(); ++i)
      if (win.RecordAt(i)->Name == name)
        return i;
    return -1;
  };
  // Each way to a record deep in the node: the record it should show.
  const std::function<int(TScene2Win&, int)> ways[] = {
      [](TScene2Win& win, int record) {
        win.Document().SetCurrent(record);
        return record;
      },
      [](TScene2Win& win, int record) {
        // The name is given in lowercase; the lookup is still expected to find Def01298.
        win.GoToName("def01298");
        return record;
      },
      [](TScene2Win& win, int record) {
        win.GoToScript(record, 0, 3);
        return record;
      },
      [recordNamed](TScene2Win& win, int) {
        // From the keyboard: the node opened with the right arrow, then down into it.
        win.ObjectTree->setFocus();
        win.ObjectTree->Select(win.ScriptsNode);
        QTest::keyClick(win.ObjectTree, Qt::Key_Right);
        QTest::keyClick(win.ObjectTree, Qt::Key_Down);
        return recordNamed(win, "Def00000");
      },
  };
  for (const auto& way : ways) {
    auto win = OpenWindow(path, true);
    QVERIFY(win);
    // Before any route is taken the node has no children, yet it shows an expand indicator so the
    // user can still open it.
    QCOMPARE(win->ScriptsNode->childCount(), 0);
    QCOMPARE(win->ScriptsNode->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    const int record = recordNamed(*win, "Def01298");
    QVERIFY(record >= 0);
    // A change to a script whose item is not made yet is marked once the item is.
    QVERIFY(win->SetScript(record, win->RecordAt(record)->Script + "wait 1\r\n", "Edit"));
    const int shown = way(*win, record);
    // Once opened, the node holds N − N/2 items, for example 4 for 7 records, and the selection
    // matches the shown record.
    QCOMPARE(win->ScriptsNode->childCount(), win->RecordCount() - win->RecordCount() / 2);
    QCOMPARE(win->ObjectTree->GetSelected(), win->ItemOf(shown));
    QCOMPARE(win->ShownRecord(), std::optional<int>(shown));
    QVERIFY(win->ItemOf(record)->font(0).bold());
    QCOMPARE(win->Document().ListedName(record), QString("Def01298"));
  }
}

// The record filter looks into nodes never opened, and opens those where records match.
void TestSceneWin::filterFindsRecordsInANodeNeverOpened()
{
  auto win =
      OpenWindow(dir_.Write("many.bin", Samples::SceneGenerated(2 * TScene2Win::MadeWhenNeeded + 600, 1u << 20)));
  QVERIFY(win);
  QCOMPARE(win->ScriptsNode->childCount(), 0);
  // Matches Def01290 to Def01299. Ten items must be made, left visible, and have their node
  // expanded, even though the node was never opened.
  win->ObjectFilter->setText("Def0129");
  QStringList shown;
  // Visits only items that are not hidden, and counts only those carrying a record index, so top
  // nodes are skipped.
  for (QTreeWidgetItemIterator it(win->ObjectTree, QTreeWidgetItemIterator::NotHidden); *it; ++it)
    if (TElTree::RecordIndexOf(*it))
      shown << (*it)->text(0);
  QCOMPARE(shown.size(), 10);
  QCOMPARE(shown.first(), QString("Def01290"));
  QVERIFY(win->ScriptsNode->isExpanded());
  // Emptied, it shows every record again.
  win->ObjectFilter->clear();
  // Clearing the filter makes every item of the node and unhides them all, including that of
  // record 0.
  QCOMPARE(win->ScriptsNode->childCount(), win->RecordCount() - win->RecordCount() / 2);
  QVERIFY(!win->ItemOf(0)->isHidden());
}

void TestSceneWin::failedSaveKeepsEdits()
{
  TRecordingDialogs dialogs;
  const std::string path = dir_.Write("fail.bin", Samples::SceneDemo());
  const std::string old = Samples::ReadBytes(path);
  // The path with ".NEW" added is where the save's copy is made. A directory placed there blocks
  // the copy.
  const QString copy = QString::fromStdString(path + ".NEW");
  auto win = OpenWindow(path);
  // Put in the way once the file is open (an opening names what it leaves alone).
  QVERIFY(QDir().mkdir(copy));
  QVERIFY(SelectNamed(*win, "Door_East"));
  QTest::keyClicks(win->Editor, "edit ");
  win->SaveFile();
  // The fixed first line, then the reason.
  QCOMPARE(
      dialogs.Messages,
      QStringList({"Unable to Save Changes, Try saving again\n\nThe script of Door_East could not be saved: the copy "
                   "could not be made (" +
                   copy + " is in the way and is no file that can be removed). The file was not changed."}));
  QVERIFY(
      QString::fromStdString(win->Scene.Error().English()).startsWith("The script of Door_East could not be saved"));
  // After the failed save the file is byte for byte as before, the blocking directory is still
  // there, and the edit is still pending and shown.
  QCOMPARE(QString::fromStdString(ByteDifferences(old, Samples::ReadBytes(path))), QString());
  QVERIFY(QFileInfo(copy).isDir());
  QVERIFY(win->Modified);
  QVERIFY(Shown(*win).ScriptChanged);
  QCOMPARE(Shown(*win).Script, "edit " + kDoorEast);
  QVERIFY(win->Editor->toPlainText().startsWith("edit "));
  QVERIFY(win->Editor->isEnabled());

  // With the directory gone, the same save succeeds without adding a message.
  QVERIFY(QDir().rmdir(copy));
  win->SaveFile();
  QCOMPARE(dialogs.Messages.size(), 1);
  QVERIFY(!win->Modified);
  const std::string now = Samples::ReadBytes(path);
  QCOMPARE(Scene::WalkRecords(now, uint32_t(GetInt(now, 2)))[7].Script, "edit " + kDoorEast);
}

void TestSceneWin::saveOverAFileInUseSaysSo()
{
  // Another program holds the file, so the copy cannot replace it: the message says so.
  TRecordingDialogs dialogs;
  const std::string path = dir_.Write("held.bin", Samples::SceneDemo());
  const std::string old = Samples::ReadBytes(path);
  auto win = OpenWindow(path);
  QVERIFY(SelectNamed(*win, "Door_East"));
  QTest::keyClicks(win->Editor, "edit ");
  {
    TFileFaults faults;
#ifdef _WIN32
    faults.FailReplaceWith = 32;  // ERROR_SHARING_VIOLATION
#else
    faults.FailReplaceWith = EBUSY;
#endif
    // The backup is made before faults are injected, so the injected failure hits only the step
    // where the copy replaces the file.
    QVERIFY(win->FileGuard()->BackUpOnce());  // only the replacement of the file meets the fault
    // The injection lasts only until the enclosing block ends, so the second save below runs
    // without it.
    TInjectedFileFaults injected(faults);
    win->SaveFile();
  }
  QCOMPARE(dialogs.Messages,
           QStringList({"Unable to Save Changes, Try saving again\n\nThe script of Door_East could not be saved: the "
                        "copy could not replace the file (the file is in use by another program). The file was not "
                        "changed."}));
  QCOMPARE(QString::fromStdString(ByteDifferences(old, Samples::ReadBytes(path))), QString());
  QVERIFY(win->Modified);
  QCOMPARE(Shown(*win).Script, "edit " + kDoorEast);

  // Once the file is free, saving again writes the edit.
  win->SaveFile();
  QCOMPARE(dialogs.Messages.size(), 1);
  QVERIFY(!win->Modified);
  const std::string now = Samples::ReadBytes(path);
  QCOMPARE(Scene::WalkRecords(now, uint32_t(GetInt(now, 2)))[7].Script, "edit " + kDoorEast);
}

void TestSceneWin::characterTheGameCannotStore()
{
  // Characters that no 8-bit code page holds are refused as they are typed or pasted: a message
  // names the first, they leave the editor, and the rest of the edit is kept.
  TRecordingDialogs dialogs;
  const std::string path = dir_.Write("refuse.bin", Samples::SceneDemo());
  auto win = OpenWindow(path);
  QVERIFY(SelectNamed(*win, "Door_East"));
  // Only the character that cannot be stored is refused. The message names it and its code point,
  // and the surrounding "ab" and "c" are kept.
  TypeText(win->Editor, QString::fromUtf8("ab日c"));
  QCOMPARE(dialogs.Messages,
           QStringList{QString::fromUtf8("The character \"日\" (U+65E5) cannot be stored in the game's text.")});
  QCOMPARE(Shown(*win).Script, "abc" + kDoorEast);

  // Pasted at the start of the second line: a character outside the 16-bit range counts as one.
  QTextCursor cursor = win->Editor->textCursor();
  cursor.movePosition(QTextCursor::Start);
  cursor.movePosition(QTextCursor::NextBlock);
  win->Editor->setTextCursor(cursor);
  // The emoji lies outside the 16-bit range but is named as a single character. Only the first
  // refused character of the paste is named, so the later one adds no message.
  QApplication::clipboard()->setText(QString::fromUtf8("x😀y日z "));
  win->Editor->paste();
  QCOMPARE(dialogs.Messages.size(), 2);
  QCOMPARE(dialogs.Messages[1],
           QString::fromUtf8("The character \"😀\" (U+1F600) cannot be stored in the game's text."));
  const std::string expected =
      "abc// opens when the tram arrives\r\nxyz wait_for tram01 station\r\nopen door_east\r\n"
      "say \"Caf\xE9 ouvert\"\r\n";
  QCOMPARE(Shown(*win).Script, expected);
  QCOMPARE(Scene::ScriptFromEditor(win->EditorText()), expected);
  // The caret is expected just after the kept pasted text. Its position is counted in the editor's
  // form, with LF line ends.
  QCOMPARE(win->Editor->textCursor().position(),
           int(QString::fromUtf8("abc// opens when the tram arrives\nxyz ").size()));
  QVERIFY(win->Modified);

  win->SaveFile();
  QCOMPARE(dialogs.Messages.size(), 2);
  const std::string now = Samples::ReadBytes(path);
  QCOMPARE(Scene::WalkRecords(now, uint32_t(GetInt(now, 2)))[7].Script, expected);
}

void TestSceneWin::fileChangedOnDisk_data()
{
  QTest::addColumn<int>("version");
  QTest::addColumn<bool>("answer");
  // Each altered version of the demo file is paired with both a Yes and a No answer to the reload
  // question.
  const std::vector<TChangedFile> versions = ChangedVersions(Samples::SceneDemo(), Scene::WalkStart);
  for (int v = 0; v < int(versions.size()); ++v)
    for (bool yes : {true, false})
      QTest::newRow(qPrintable(QString::fromStdString(versions[size_t(v)].Tag) + (yes ? ", Yes" : ", No"))) << v << yes;
}

void TestSceneWin::fileChangedOnDisk()
{
  QFETCH(int, version);
  QFETCH(bool, answer);
  TRecordingDialogs dialogs;
  const std::string old = Samples::SceneDemo();
  const std::string path = dir_.Write("changed" + std::to_string(version) + (answer ? "y" : "n") + ".bin", old);
  auto win = OpenWindow(path);
  QVERIFY(SelectNamed(*win, "Door_East"));
  QTest::keyClicks(win->Editor, "edit ");
  QVERIFY(win->Modified);
  const TChangedFile changed = ChangedVersions(old, Scene::WalkStart)[size_t(version)];
  // The file is overwritten behind the window's back after the edit, so the save must notice that
  // the file changed.
  Samples::WriteBytes(path, changed.Bytes);
  dialogs.setNextAnswer(answer);
  win->SaveFile();
  QCOMPARE(dialogs.Questions, QStringList{QString::fromStdString(path) +
                                          " has been changed by another program since it was opened. Reload it "
                                          "and lose your changes?"});
  QVERIFY(dialogs.Messages.isEmpty());
  // Whatever the answer, the save writes nothing to the file and leaves no copy behind.
  QCOMPARE(QString::fromStdString(ByteDifferences(changed.Bytes, Samples::ReadBytes(path))),
           QString());  // not a byte written, no copy left
  QVERIFY(!QFileInfo::exists(QString::fromStdString(path + ".NEW")));
  // Answering Yes reloads the file as it is now: the record count matches a fresh load, nothing is
  // shown and nothing is pending. Answering No keeps the edit pending and shown.
  if (answer) {
    // Reloaded: the index of the file as it is now, nothing pending, nothing shown.
    TSceneFile fresh;
    QVERIFY(fresh.Load(path));
    QVERIFY(!win->Modified);
    QCOMPARE(win->RecordCount(), fresh.Count());
    QVERIFY(!win->ShownRecord());
    for (const SceneRecord& r : win->Scene.Records())
      QVERIFY(!r.ScriptChanged);
  } else {
    QVERIFY(win->Modified);
    QVERIFY(Shown(*win).ScriptChanged);
    QCOMPARE(Shown(*win).Script, "edit " + kDoorEast);
    QVERIFY(win->Editor->toPlainText().startsWith("edit "));
  }
}

void TestSceneWin::failedBackupIsTold()
{
  TRecordingDialogs dialogs;
  const std::string path = dir_.Write("nobackup.bin", Samples::SceneDemo());
  auto win = OpenWindow(path);
  // Put in the way once the file is open (an opening names what it leaves alone).
  QVERIFY(QDir().mkdir(QString::fromStdString(path + ".bak.NEW")));
  QVERIFY(SelectNamed(*win, "Door_East"));
  QTest::keyClicks(win->Editor, "edit ");
  win->SaveFile();
  QCOMPARE(dialogs.Messages.size(), 1);
  QVERIFY2(dialogs.Messages[0].startsWith("Nothing was saved: the backup " + QString::fromStdString(path) +
                                          ".bak could not be made ("),
           qPrintable(dialogs.Messages[0]));
  QVERIFY(dialogs.Questions.isEmpty());
  QVERIFY(win->Modified);
  QCOMPARE(QString::fromStdString(ByteDifferences(Samples::SceneDemo(), Samples::ReadBytes(path))), QString());
  QCOMPARE(Shown(*win).Script, "edit " + kDoorEast);
}

void TestSceneWin::closingDiscardsEdits()
{
  TRecordingDialogs dialogs;
  const std::string path = dir_.Write("close.bin", Samples::SceneDemo());
  const std::string old = Samples::ReadBytes(path);
  // The QPointer turning null after close shows that the window deletes itself once closed.
  // QTRY_VERIFY waits for that to happen.
  QPointer<TScene2Win> win = new TScene2Win();
  win->LoadFile(path);
  QVERIFY(SelectNamed(*win, "Door_East"));
  QTest::keyClicks(win->Editor, "lost");
  QVERIFY(win->Modified);
  win->close();
  QTRY_VERIFY(win.isNull());
  // Closing with a pending edit writes nothing and asks nothing.
  QCOMPARE(QString::fromStdString(ByteDifferences(old, Samples::ReadBytes(path))), QString());
  QVERIFY(dialogs.Messages.isEmpty());
  QVERIFY(dialogs.Questions.isEmpty());
}

void TestSceneWin::screenshot()
{
  // Runs only when the environment variable names an output directory; otherwise the test is
  // skipped.
  const QByteArray out = qgetenv("VELKORA_SCREENSHOT_DIR");
  if (out.isEmpty())
    QSKIP("set VELKORA_SCREENSHOT_DIR to write the window's picture");
  auto win = OpenWindow(dir_.Write("scene2.bin", Samples::SceneDemo()), true);
  QVERIFY(win);
  win->SetCaption(QString::fromStdString("Scene2 Editor - scene2.bin"));
  win->resize(720, 480);
  win->ObjectTree->expandAll();
  QVERIFY(SelectNamed(*win, "Door_East"));
  // Fixed splitter sizes give the picture a stable layout: a narrow tree beside a wide main panel.
  win->SplitterH->setSizes({180, 535});
  QApplication::processEvents();
  const QString file = QDir(QString::fromLocal8Bit(out)).filePath("scene-window.png");
  QVERIFY(win->grab().save(file));
}

// QTEST_MAIN creates the application object that the widgets and the clipboard need, and then runs
// every private slot.
QTEST_MAIN(TestSceneWin)
#include "SceneWinTest.moc"

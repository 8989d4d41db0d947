// The scene window's script workbench driven through its widgets: Find and Replace in Scripts and
// its undo with the saved file's bytes, names that lead to their records, a script's typing history
// kept while other records are shown, the tree's marks of changed scripts, and the differences
// from the stock file with Revert to Stock.
#include "exchange/FileKind.h"
#include "exchange/GameFiles.h"
#include "scene/Scene2.h"
#include "scene/SceneAdapter.h"
#include "scene/ScriptDiffForm.h"
#include "scene/ScriptFindPane.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "ui/GameText.h"
#include "views/RecordViews.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <random>

using Samples::TSceneBuilder;

namespace {

const std::string kDoor = "// opens when the tram arrives\r\nwait_for tram01 station\r\nopen door_east\r\n";
const std::string kGuard = "patrol guard_post kiosk\nif alarm\n  run_to tram01\nend\n";
const std::string kRadio = "play channel_2\tloud\nvolume 40\nloop\n";

// A scene with three scripts and the objects they name; `door` and `guard` in place of theirs.
std::string SceneBytes(const std::string& door = kDoor, const std::string& guard = kGuard)
{
  TSceneBuilder scene;
  scene.Object(0x11, "Tram01", 48).Object(0x11, "Kiosk", 28).Object(0x10, "Kiosk_roof", 24);
  scene.Definition("Door_East", 5, door).Definition("Guard", 27, guard).Definition("Radio", 5, kRadio);
  scene.Definition("Tail", 5, std::string(150, 't'));
  return scene.Build();
}

// The scene as a save of `door` and `guard` into `saved` writes it: the scripts and the lengths that
// count them, while the section that holds the definitions keeps its length.
std::string Saved(const std::string& door, const std::string& guard, const std::string& saved)
{
  std::vector<uint32_t> walk;
  TSceneBuilder scene;
  scene.Object(0x11, "Tram01", 48).Object(0x11, "Kiosk", 28).Object(0x10, "Kiosk_roof", 24);
  scene.Definition("Door_East", 5, door).Definition("Guard", 27, guard).Definition("Radio", 5, kRadio);
  scene.Definition("Tail", 5, std::string(150, 't'));
  std::string bytes = scene.Build(&walk);
  const size_t section = walk.at(3);  // the first definition is reached at the section's length
  bytes.replace(section, 4, saved.substr(section, 4));
  return bytes;
}

// A script as the editor shows it: every line break one LF.
QString AsShown(const std::string& script)
{
  return QString::fromLatin1(QByteArray::fromStdString(script)).replace("\r\n", "\n").replace('\r', '\n');
}

struct TOpen {
  TRecordingDialogs dialogs;
  TScratchDir dir;
  std::string path;
  std::unique_ptr<TScene2Win> win = std::make_unique<TScene2Win>();

  explicit TOpen(const std::string& bytes = SceneBytes()) : path(dir.Write("scene2.bin", bytes))
  {
    win->SetCaption(QString::fromStdString("Scene2 Editor - " + path));
    win->LoadFile(path);
  }
  int Index(const QString& name) const
  {
    for (int i = 0; i < win->RecordCount(); ++i)
      if (GameText(win->RecordAt(i)->Name) == name)
        return i;
    return -1;
  }
  bool Select(const QString& name)
  {
    QTreeWidgetItem* item = win->ItemOf(Index(name));
    if (item)
      win->ObjectTree->Select(item);
    return item != nullptr;
  }
  QString Selected() const { return TElTree::GetText(win->ObjectTree->GetSelected()); }
  const std::string& ScriptOf(const QString& name) const { return win->RecordAt(Index(name))->Script; }
  // Puts the editor's caret on the first occurrence of `text` in the shown script.
  bool CaretOn(const QString& text)
  {
    const QTextCursor found = win->Editor->document()->find(text);
    if (found.isNull())
      return false;
    QTextCursor cursor = found;
    cursor.setPosition(found.selectionStart() + 1);
    win->Editor->setTextCursor(cursor);
    return true;
  }
  QStringList Results() const
  {
    QStringList rows;
    QTreeWidget* results = win->FindPane->Results;
    for (int i = 0; i < results->topLevelItemCount(); ++i)
      rows << results->topLevelItem(i)->text(0) + ":" + results->topLevelItem(i)->text(1) + ":" +
                  results->topLevelItem(i)->text(2);
    return rows;
  }
};

}  // namespace

class TScriptWorkbenchTest : public QObject {
  Q_OBJECT
private slots:
  void findAndReplaceAcrossScriptsIsOneUndoStep_data()
  {
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("guard");
    const QStringList tram = {"Door_East:2:wait_for tram01 station", "Guard:3:  run_to tram01"};
    // Line ends stay as each script has them: CR LF in Door_East, LF in Guard.
    QTest::newRow("plain") << "TRAM01" << false << false << "tram02" << tram
                           << "// opens when the tram arrives\r\nwait_for tram02 station\r\nopen door_east\r\n"
                           << "patrol guard_post kiosk\nif alarm\n  run_to tram02\nend\n";
    QTest::newRow("whole word") << "tram" << true << false << "bus"
                                << QStringList{"Door_East:1:// opens when the tram arrives"}
                                << "// opens when the bus arrives\r\nwait_for tram01 station\r\nopen door_east\r\n"
                                << QString::fromStdString(kGuard);
    QTest::newRow("regular expression") << "(run_to|wait_for) (\\w+)" << false << true << "\\1 \\2 fast" << tram
                                        << "// opens when the tram arrives\r\nwait_for tram01 fast station\r\nopen "
                                           "door_east\r\n"
                                        << "patrol guard_post kiosk\nif alarm\n  run_to tram01 fast\nend\n";
  }
  void findAndReplaceAcrossScriptsIsOneUndoStep()
  {
    QFETCH(QString, find);
    QFETCH(bool, wholeWord);
    QFETCH(bool, regex);
    QFETCH(QString, replace);
    QFETCH(QStringList, results);
    QFETCH(QString, door);
    QFETCH(QString, guard);
    TOpen o;
    const std::string original = TScratchDir::Read(o.path);
    QVERIFY(o.Select("Radio"));
    o.win->ShowFindInScripts();
    QVERIFY(o.win->FindPane->isVisibleTo(o.win.get()));
    o.win->FindPane->FindEdit->setText(find);
    o.win->FindPane->WholeWordBox->setChecked(wholeWord);
    o.win->FindPane->RegexBox->setChecked(regex);
    QTest::keyClick(o.win->FindPane->FindEdit, Qt::Key_Return);
    QCOMPARE(o.Results(), results);

    // A result leads to its line in its script.
    QTest::keyClick(o.win->FindPane->Results, Qt::Key_Return);
    QCOMPARE(o.Selected(), results.front().section(':', 0, 0));
    QCOMPARE(o.win->Editor->textCursor().blockNumber() + 1, results.front().section(':', 1, 1).toInt());
    QVERIFY(o.win->Editor->textCursor().hasSelection());

    o.win->FindPane->ReplaceEdit->setText(replace);
    o.win->FindPane->ReplaceAllButton->click();
    QCOMPARE(o.ScriptOf("Door_East"), GameBytes(door));
    QCOMPARE(o.ScriptOf("Guard"), GameBytes(guard));
    QCOMPARE(o.ScriptOf("Radio"), kRadio);
    QVERIFY(o.win->Modified);
    QCOMPARE(o.win->UndoName(), QString("Replace in Scripts"));
    QCOMPARE(o.win->MarkedChanged(o.Index("Door_East")), GameBytes(door) != kDoor);
    QCOMPARE(o.win->MarkedChanged(o.Index("Guard")), GameBytes(guard) != kGuard);
    QVERIFY(!o.win->MarkedChanged(o.Index("Radio")));
    QVERIFY(o.win->ItemOf(o.Index("Door_East"))->font(0).bold());

    o.win->SaveFile();
    QVERIFY(o.dialogs.Messages.isEmpty());
    QVERIFY(!o.win->Modified);
    QVERIFY(!o.win->MarkedChanged(o.Index("Door_East")));
    QVERIFY(!o.win->ItemOf(o.Index("Door_East"))->font(0).bold());  // the item kept over the save too
    QCOMPARE(QString::fromStdString(
                 ByteDifferences(Saved(GameBytes(door), GameBytes(guard), original), TScratchDir::Read(o.path))),
             QString());

    // One undo takes the whole replace back; saved, the file is the original again.
    o.win->Undo();
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    QCOMPARE(o.ScriptOf("Guard"), kGuard);
    QVERIFY(o.win->Modified);
    o.win->SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(original, TScratchDir::Read(o.path))), QString());
    QCOMPARE(o.win->RedoName(), QString("Replace in Scripts"));
  }

  // The pane's status counts the matches and the scripts, and shows the search as it was typed.
  void statusSaysWhatWasFound_data()
  {
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("replaced");
    QTest::newRow("one") << "station" << QString() << "\"station\": 1 match in 1 script"
                         << "Replaced 1 match in 1 script (Edit > Undo takes it back)";
    QTest::newRow("many") << "tram" << QString() << "\"tram\": 3 matches in 2 scripts"
                          << "Replaced 3 matches in 2 scripts (Edit > Undo takes it back)";
    QTest::newRow("none") << "bus" << QString() << "\"bus\": no matches"
                          << "\"bus\": no matches to replace";
    QTest::newRow("placeholders in the search") << "%2 %1"
                                                << "%3"
                                                << "\"%2 %1\": 1 match in 1 script"
                                                << "Replaced 1 match in 1 script (Edit > Undo takes it back)";
  }
  void statusSaysWhatWasFound()
  {
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, found);
    QFETCH(QString, replaced);
    TOpen o(SceneBytes(kDoor, "say %2 %1 %3\n" + kGuard));
    o.win->ShowFindInScripts();
    o.win->FindPane->FindEdit->setText(find);
    o.win->FindPane->ReplaceEdit->setText(replace);
    QTest::keyClick(o.win->FindPane->FindEdit, Qt::Key_Return);
    QCOMPARE(o.win->FindPane->Status->text(), found);
    o.win->FindPane->ReplaceAllButton->click();
    QCOMPARE(o.win->FindPane->Status->text(), replaced);
    QVERIFY(o.dialogs.Messages.isEmpty());
  }

  // A status longer than the room beside the options wraps: it and the check boxes keep their texts whole.
  void longStatusLeavesTheOptionsWhole()
  {
    TOpen o;
    o.win->resize(720, 480);
    o.win->show();
    QVERIFY(QTest::qWaitForWindowExposed(o.win.get()));
    o.win->ShowFindInScripts();
    const QString search = QString("no such words ").repeated(6).trimmed();
    o.win->FindPane->FindEdit->setText(search);
    QTest::keyClick(o.win->FindPane->FindEdit, Qt::Key_Return);
    QCOMPARE(o.win->FindPane->Status->text(), "\"" + search + "\": no matches");
    QApplication::processEvents();
    TScriptFindPane& pane = *o.win->FindPane;
    for (QCheckBox* box : {pane.MatchCaseBox, pane.WholeWordBox, pane.RegexBox})
      QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
    // The status itself is not cut either: it has the width and the lines its text asks for.
    QVERIFY(pane.Status->width() >= pane.Status->minimumSizeHint().width());
    QVERIFY(pane.Status->height() >= pane.Status->heightForWidth(pane.Status->width()));
  }

  // A replace that would leave a script too short to be read as one changes nothing.
  void replaceThatWouldEmptyAScriptIsRefused()
  {
    TOpen o;
    o.win->ShowFindInScripts();
    o.win->FindPane->FindEdit->setText("[\\s\\S]+");
    o.win->FindPane->RegexBox->setChecked(true);
    o.win->FindPane->ReplaceEdit->setText("x");
    QCOMPARE(o.win->ReplaceInScripts(), 0);
    QCOMPARE(o.dialogs.Messages.size(), 1);
    QVERIFY(o.dialogs.Messages.front().startsWith("Nothing was replaced"));
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    QVERIFY(!o.win->Modified);
    QVERIFY(!o.win->CanUndo());
    // So is a revert to lines that make too short a script.
    QVERIFY(!o.win->SetScript(o.Index("Door_East"), "abc", "Revert to Stock"));
    QCOMPARE(o.dialogs.Messages.size(), 2);
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    QVERIFY(!o.win->CanUndo());
  }

  void namesLeadToTheirRecords_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("selected");
    QTest::newRow("F12, another case") << "Guard"
                                       << "kiosk"
                                       << "F12"
                                       << "Kiosk";
    QTest::newRow("F12 to a script") << "Door_East"
                                     << "door_east"
                                     << "F12"
                                     << "Door_East";
    QTest::newRow("Ctrl+click") << "Guard"
                                << "tram01"
                                << "click"
                                << "Tram01";
    // A word that no record has is left alone.
    QTest::newRow("no such record") << "Guard"
                                    << "patrol"
                                    << "F12"
                                    << "Guard";
  }
  void namesLeadToTheirRecords()
  {
    QFETCH(QString, script);
    QFETCH(QString, word);
    QFETCH(QString, how);
    QFETCH(QString, selected);
    TOpen o;
    o.win->show();
    QVERIFY(QTest::qWaitForWindowExposed(o.win.get()));
    QVERIFY(o.Select(script));
    QVERIFY(o.CaretOn(word));
    if (how == "F12") {
      QTest::keyClick(o.win->Editor, Qt::Key_F12);
    } else {
      const QRect caret = o.win->Editor->cursorRect();
      QTest::mouseClick(o.win->Editor->viewport(), Qt::LeftButton, Qt::ControlModifier, caret.center());
    }
    QCOMPARE(o.Selected(), selected);
    QVERIFY(o.dialogs.Messages.isEmpty());
  }

  void usagesAndCompletion()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    QVERIFY(o.CaretOn("tram01"));
    QTest::keyClick(o.win->Editor, Qt::Key_F12, Qt::ShiftModifier);
    QCOMPARE(o.Results(), QStringList({"Door_East:2:wait_for tram01 station", "Guard:3:  run_to tram01"}));
    QVERIFY(!o.win->Modified);
    QVERIFY(o.Select("Guard"));
    QVERIFY(o.win->RecordNames().contains("Kiosk_roof"));
    // Ctrl+Space completes the only name that begins so.
    o.win->Editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(o.win->Editor, "Kiosk_r");
    QTest::keyClick(o.win->Editor, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(o.win->Editor->toPlainText().endsWith("Kiosk_roof"));
    // Edited in the editor, the script's lines keep their LF.
    QCOMPARE(o.ScriptOf("Guard"), std::string("patrol guard_post kiosk\nif alarm\n  run_to tram01\nend\nKiosk_roof\n"));
  }

  // A script keeps its typing history while other records are shown; the window's undo takes the
  // steps back in the order they were made, showing each script.
  void typingHistoryKeptAcrossRecords()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    o.win->Editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(o.win->Editor, "abc");
    QVERIFY(o.Select("Guard"));
    o.win->Editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(o.win->Editor, "xyz");
    QVERIFY(o.Select("Door_East"));
    QVERIFY(o.win->Editor->document()->isUndoAvailable());
    QCOMPARE(o.win->Editor->toPlainText().left(3), QString("abc"));

    QVERIFY(o.win->MarkedChanged(o.Index("Door_East")));
    o.win->Undo();  // Guard's typing, the last step
    QCOMPARE(o.Selected(), QString("Guard"));
    QCOMPARE(o.ScriptOf("Guard"), kGuard);
    QVERIFY(!o.win->MarkedChanged(o.Index("Guard")));
    o.win->Undo();
    QCOMPARE(o.Selected(), QString("Door_East"));
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    QVERIFY(!o.win->Modified);
    QVERIFY(!o.win->MarkedChanged(o.Index("Door_East")));
    o.win->Redo();
    QCOMPARE(o.ScriptOf("Door_East"), "abc" + kDoor);
    // Ctrl+Z in the editor is the window's undo too.
    QTest::keyClick(o.win->Editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
  }

  // A step of many scripts (a replace across scripts, an import, a revert) keeps the typing before
  // it: undo takes every step back in the order made, the typing before the step included, and
  // redo does them again; a script comes back byte for byte, line ends included. Saved in between,
  // the undone scripts are changes again, and saved they give the file as it was.
  void typingBeforeAStepOfManyScriptsIsKept_data()
  {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QByteArray>("door");   // Door_East's script after the step
    QTest::addColumn<QByteArray>("guard");  // Guard's
    const QByteArray typedGuard = "xyzpatrol guard_post kiosk\nif alarm\n  run_to tram01\nend\n";
    const QByteArray replacedDoor =
        "abc// opens when the tram arrives\r\nwait_for tram02 station\r\nopen door_east\r\n";
    const QByteArray replacedGuard = QByteArray(typedGuard).replace("tram01", "tram02");
    QTest::newRow("Replace in Scripts") << "Replace in Scripts" << false << replacedDoor << replacedGuard;
    QTest::newRow("Replace in Scripts, saved") << "Replace in Scripts" << true << replacedDoor << replacedGuard;
    QTest::newRow("Import") << "Import" << false << QByteArray("open gate\r\nwait 2\r\n") << typedGuard;
    QTest::newRow("Revert to Stock, LF") << "Revert to Stock" << false << QByteArray("wait 1\nopen door_east\n")
                                         << typedGuard;
    QTest::newRow("Revert to Stock, saved")
        << "Revert to Stock" << true << QByteArray("wait 1\nopen door_east\n") << typedGuard;
  }
  void typingBeforeAStepOfManyScriptsIsKept()
  {
    QFETCH(QString, step);
    QFETCH(bool, saved);
    QFETCH(QByteArray, door);
    QFETCH(QByteArray, guard);
    TOpen o;
    const std::string original = TScratchDir::Read(o.path);
    const int doorIndex = o.Index("Door_East");
    const auto scripts = [&] {
      return QStringList{QString::fromLatin1(QByteArray::fromStdString(o.ScriptOf("Door_East"))),
                         QString::fromLatin1(QByteArray::fromStdString(o.ScriptOf("Guard")))};
    };
    QVERIFY(o.Select("Door_East"));
    o.win->Editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(o.win->Editor, "abc");
    QVERIFY(o.Select("Guard"));
    o.win->Editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(o.win->Editor, "xyz");
    QVERIFY(o.Select("Door_East"));
    QList<QStringList> states{scripts()};  // after each step of the user's
    if (step == "Replace in Scripts") {
      o.win->ShowFindInScripts();
      o.win->FindPane->FindEdit->setText("tram01");
      o.win->FindPane->ReplaceEdit->setText("tram02");
      QCOMPARE(o.win->ReplaceInScripts(), 2);
    } else if (step == "Import") {
      const std::unique_ptr<Exchange::TRecordsAdapter> records = o.win->ExchangeRecords();
      QVERIFY(o.win->Document().Change("Import", [&] { records->Apply(doorIndex, {{0, "open gate\nwait 2\n"}}); }));
      o.win->ShowChangedRecords();
    } else {
      QVERIFY(o.win->SetScript(doorIndex, door.toStdString(), "Revert to Stock"));
    }
    QCOMPARE(o.win->UndoName(), step);
    QCOMPARE(QByteArray::fromStdString(o.ScriptOf("Door_East")), door);
    QCOMPARE(QByteArray::fromStdString(o.ScriptOf("Guard")), guard);
    states << scripts();
    // The editor shows the new script, and typing in it is a step of its own.
    QCOMPARE(o.Selected(), QString("Door_East"));
    o.win->Editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(o.win->Editor, "!");
    states << scripts();
    QVERIFY(o.ScriptOf("Door_East").rfind("!", 0) == 0);
    if (saved) {
      o.win->SaveFile();
      QVERIFY(!o.win->Modified);
    }

    // Back step by step: the typing after the step, the step, Guard's typing, Door_East's typing.
    const QList<QStringList> back = {states[1],
                                     states[0],
                                     {states[0][0], QString::fromStdString(kGuard)},
                                     {QString::fromStdString(kDoor), QString::fromStdString(kGuard)}};
    for (const QStringList& expected : back) {
      QVERIFY(o.win->CanUndo());
      o.win->Undo();
      QCOMPARE(scripts(), expected);
    }
    QVERIFY(!o.win->CanUndo());
    QCOMPARE(o.Selected(), QString("Door_East"));
    QCOMPARE(o.win->Editor->toPlainText(), AsShown(kDoor));
    QCOMPARE(o.win->Modified, saved);
    QCOMPARE(o.win->MarkedChanged(doorIndex), saved);
    if (saved) {
      o.win->SaveFile();
      QCOMPARE(QString::fromStdString(ByteDifferences(original, TScratchDir::Read(o.path))), QString());
    }
    // And forward again, to the typing after the step.
    const QList<QStringList> forward = {back[2], back[1], states[1], states[2]};
    for (const QStringList& expected : forward) {
      QVERIFY(o.win->CanRedo());
      o.win->Redo();
      QCOMPARE(scripts(), expected);
    }
    QVERIFY(!o.win->CanRedo());
    QCOMPARE(o.win->Editor->toPlainText().left(4), QString("!") + AsShown(door.toStdString()).left(3));
  }

  // Edits of every kind anywhere in a script (line breaks typed and removed, text pasted over
  // several lines, undo and redo) each store the editor's text as a whole store of it would.
  // Random edits, undos and redos: the record always holds the whole text, each line ended by the
  // script's own line end (Guard's LF, Door_East's CR LF).
  void everyEditStoresTheWholeText_data()
  {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("LF") << "Guard" << QByteArray("\n");
    QTest::newRow("CR LF") << "Door_East" << QByteArray("\r\n");
  }
  void everyEditStoresTheWholeText()
  {
    QFETCH(QString, record);
    QFETCH(QByteArray, lineEnd);
    TOpen o;
    QVERIFY(o.Select(record));
    QPlainTextEdit* editor = o.win->Editor;
    std::mt19937 random(11);
    const QStringList pieces = {"x", "\n", "ab\ncd", "\n\n", GameText("caf\xE9"), "\t"};
    for (int step = 0; step < 400; ++step) {
      const int length = editor->document()->characterCount() - 1;
      QTextCursor cursor(editor->document());
      const int from = int(random() % unsigned(length + 1));
      cursor.setPosition(from);
      switch (random() % 5) {
        case 0:
        case 1: cursor.insertText(pieces[int(random() % unsigned(pieces.size()))]); break;
        case 2:
          cursor.setPosition(qMin(length, from + int(random() % 6)), QTextCursor::KeepAnchor);
          cursor.removeSelectedText();
          break;
        case 3: editor->undo(); break;
        case 4: editor->redo(); break;
      }
      if (!editor->document()->isModified())
        continue;  // back at the text shown, the record holds its bytes as they were
      const std::string whole =
          Scene::ScriptFromEditor(GameBytes(editor->document()->toPlainText()), lineEnd.toStdString());
      QCOMPARE(o.ScriptOf(record), whole);
    }
  }

  void goToLine()
  {
    TOpen o;
    QVERIFY(o.Select("Guard"));
    o.dialogs.setNextText("3");
    QTest::keyClick(o.win->Editor, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(o.win->Editor->textCursor().blockNumber(), 2);
    QCOMPARE(o.win->Editor->textCursor().block().text(), QString("  run_to tram01"));
  }

  // Find and replace in the shown script: one step of its typing.
  void findAndReplaceInTheScript()
  {
    TOpen o;
    QVERIFY(o.Select("Door_East"));
    QTest::keyClick(o.win->Editor, Qt::Key_H, Qt::ControlModifier);
    TFindBar* bar = o.win->Editor->FindBar();
    QVERIFY(bar->isVisibleTo(o.win.get()));
    QTest::keyClicks(bar->FindEdit, "door_EAST");
    // Tab goes to the replace field, and no key typed in the bar reaches the script.
    QTest::keyClick(bar->FindEdit, Qt::Key_Tab);
    QTest::keyClicks(bar->ReplaceEdit, "gate");
    QCOMPARE(bar->ReplaceEdit->text(), QString("gate"));
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    bar->ReplaceAllButton->click();
    QCOMPARE(o.ScriptOf("Door_East"),
             std::string("// opens when the tram arrives\r\nwait_for tram01 station\r\nopen gate\r\n"));
    bar->FindEdit->setText("TRAM");
    bar->MatchCaseBox->setChecked(true);
    QVERIFY(!o.win->Editor->FindNext());
    bar->MatchCaseBox->setChecked(false);
    bar->WholeWordBox->setChecked(true);
    QVERIFY(o.win->Editor->FindNext());
    QCOMPARE(o.win->Editor->textCursor().selectedText(), QString("tram"));
    o.win->Undo();
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    QVERIFY(!o.win->Modified);
  }

  // After Compare With Stock, F8 walks the changed scripts; the side-by-side view takes back one
  // script, or the lines selected, each as one undo step.
  void stockDifferencesAndRevert()
  {
    const std::string door = "// opens at noon\r\nwait_for tram01 station\r\nopen door_east\r\nsay hello\r\n";
    const std::string guard = "patrol guard_post kiosk\nif alarm\n  run_to kiosk\nend\n";
    TOpen o(SceneBytes(door, guard));
    const std::string stockPath = o.dir.Write("stock.bin", SceneBytes());
    std::unique_ptr<Exchange::TGameFile> stock = SceneKind.NewGameFile();
    QVERIFY(stock->Load(stockPath, nullptr));
    o.win->Views->SetStock(std::move(stock), QString::fromStdString(stockPath));
    QVERIFY(o.win->Views->RecordDiffers(o.Index("Door_East")));
    QVERIFY(!o.win->Views->RecordDiffers(o.Index("Radio")));
    QVERIFY(o.win->Views->GoToDifference(true));
    QCOMPARE(o.Selected(), QString("Door_East"));
    QVERIFY(o.win->Views->GoToDifference(true));
    QCOMPARE(o.Selected(), QString("Guard"));
    QVERIFY(!o.win->Views->GoToDifference(true));
    QVERIFY(o.win->Views->GoToDifference(false));
    QCOMPARE(o.Selected(), QString("Door_East"));

    TScriptDiffForm* diff = o.win->ShowStockDifferences();
    QVERIFY(diff);
    QCOMPARE(int(diff->Hunks().size()), 2);  // the first line changed, a last one added
    QCOMPARE(diff->windowTitle(), QString("Differences from Stock - Door_East"));
    const QString sides = " from the stock script: the stock script on the left, this one on the right.";
    QCOMPARE(diff->Summary->text(), "2 changes" + sides);
    QCOMPARE(diff->ScriptView->LineMarks().keys().size(), 2);
    QVERIFY(diff->ScriptView->LineMarks().contains(0));
    QVERIFY(diff->ScriptView->LineMarks().contains(3));
    QVERIFY(diff->StockView->LineMarks().contains(0));

    // The first line back as the stock file has it: one undo step.
    diff->ScriptView->GoToLine(1);
    diff->RevertLinesButton->click();
    QCOMPARE(o.ScriptOf("Door_East"),
             "// opens when the tram arrives\r\nwait_for tram01 station\r\nopen door_east\r\nsay hello\r\n");
    QCOMPARE(o.win->UndoName(), QString("Revert to Stock"));
    QCOMPARE(int(diff->Hunks().size()), 1);
    QCOMPARE(diff->Summary->text(), "1 change" + sides);
    diff->RevertScriptButton->click();
    QCOMPARE(o.ScriptOf("Door_East"), kDoor);
    QVERIFY(!o.win->Views->RecordDiffers(o.Index("Door_East")));
    QVERIFY(diff->Hunks().empty());
    QCOMPARE(diff->Summary->text(), QString("The script is as the stock file has it."));
    o.win->Undo();
    o.win->Undo();
    QCOMPARE(o.ScriptOf("Door_East"), door);
    QVERIFY(!o.win->Modified);
    o.win->Redo();
    o.win->Redo();
    o.win->SaveFile();
    QCOMPARE(QString::fromStdString(
                 ByteDifferences(Saved(kDoor, guard, SceneBytes(door, guard)), TScratchDir::Read(o.path))),
             QString());
  }

  // Lines of a script that another program wrote with LF only keep them when lines are reverted.
  void revertLinesKeepsLineEnds()
  {
    struct TCase {
      std::string Stock, Mine;
      int First, Last;
      std::string Expected;
    };
    const TCase cases[] = {
        {"a\nb\nc\n", "a\nB\nc\n", 1, 1, "a\nb\nc\n"},
        {"a\r\nb\r\nc\r\n", "a\nB\nc\nD\n", 1, 1, "a\nb\r\nc\nD\n"},
        {"a\nb\nc\n", "a\nc\n", 0, 0, "a\nb\nc\n"},  // a gap touches the line before it
        {"a\nb\nc\n", "a\nc\n", 1, 1, "a\nb\nc\n"},  // and the line after it
        {"a\nb\n", "a\nb\nz", 0, 0, "a\nb\nz"},      // a stretch not selected stays
        {"a\nb\n", std::string("a\nB\n\0tail", 9), 1, 1, std::string("a\nb\n\0tail", 9)},
    };
    for (const TCase& c : cases)
      QCOMPARE(RevertLines(c.Stock, c.Mine, c.First, c.Last), c.Expected);
  }
};

QTEST_MAIN(TScriptWorkbenchTest)
#include "ScriptWorkbenchTest.moc"

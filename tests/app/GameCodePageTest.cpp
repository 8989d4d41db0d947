// The code page of the game's text as Edit > Preferences... chooses it: kept in the settings store,
// taken at start, and the one the editor windows show, take and save game text in.
#include "tests/app/AppFixture.h"

#include "app/Preferences.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tools/samples/WeaponsSample.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "weapons/Weapons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// A weapons file whose third record is named "Kočka řeší" in Windows-1250, its object "wpn_heavyrev".
std::string CzechWeapons()
{
  std::vector<Samples::TWeaponFields> records = Samples::WeaponsDemoRecords();
  records[2].Name =
      "Ko\xE8"
      "ka \xF8"
      "e\x9A\xED";
  records[2].Object = "wpn_heavyrev";
  return Samples::WeaponsFileBytes(records);
}

// Edit > Preferences... with "Game text" set to the code page `number` (0: Automatic) and OK; what
// the dialog offered is kept in `offered`, whether the choice could be changed in `enabled`.
struct TPreferencesRun {
  bool Seen = false;
  bool Enabled = false;
  bool NoteShown = false;
  QStringList Offered;
};
TPreferencesRun ChooseCodePage(TMainForm& form, int number)
{
  TPreferencesRun run;
  QTimer::singleShot(0, &form, [&run, number] {
    auto* preferences = qobject_cast<TPreferencesForm*>(QApplication::activeModalWidget());
    if (!preferences)
      return;
    run.Seen = true;
    QComboBox* box = preferences->GameTextComboBox;
    run.Enabled = box->isEnabled();
    run.NoteShown = preferences->GameTextNote->isVisibleTo(preferences);
    for (int i = 0; i < box->count(); ++i)
      run.Offered << box->itemText(i);
    // What the user could pick; a disabled box is set anyway, to show that it changes nothing.
    box->setCurrentIndex(box->findData(number));
    preferences->accept();
  });
  form.EditPreferencesAction->trigger();
  return run;
}

}  // namespace

class TGameCodePageTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  // The choice goes into the store as an integer and is the game's code page at once and at the
  // next start; Automatic is offered first, with the code page it stands for.
  void choiceIsKeptAndTakenAtStart()
  {
    TTestStore store;
    {
      TTestMainForm form;
      QCOMPARE(form.Preferences.GameCodePage, 0);
      QCOMPARE(&TCodePage::Game(), &TCodePage::Automatic());
      const TPreferencesRun run = ChooseCodePage(form, 1250);
      QVERIFY(run.Seen);
      QVERIFY(run.Enabled);
      QVERIFY(!run.NoteShown);
      QCOMPARE(run.Offered.size(), 11);
      QVERIFY2(run.Offered[0].startsWith(QString("Automatic: Windows-%1 (").arg(TCodePage::Automatic().Number())),
               qPrintable(run.Offered[0]));
      QVERIFY(run.Offered.contains("Windows-1250 (Central European)"));
      QVERIFY(run.Offered.contains("Windows-1251 (Cyrillic)"));
      QVERIFY(run.Offered.contains("Windows-1252 (Western European)"));
      QCOMPARE(form.Preferences.GameCodePage, 1250);
      QCOMPARE(TCodePage::Game().Number(), 1250);
      QCOMPARE(store.Open()->value("GameCodePage").toInt(), 1250);
    }
    // The next start: the program begins in the automatic code page and takes the one kept.
    TCodePage::SetGame(0);
    {
      TTestMainForm again;
      QCOMPARE(again.Preferences.GameCodePage, 1250);
      QCOMPARE(TCodePage::Game().Number(), 1250);
      // Back to Automatic.
      QVERIFY(ChooseCodePage(again, 0).Seen);
      QCOMPARE(&TCodePage::Game(), &TCodePage::Automatic());
      QCOMPARE(store.Open()->value("GameCodePage").toInt(), 0);
    }
    // A number without a table (written by hand, or by a later version) is Automatic.
    for (const QVariant& kept : {QVariant(932), QVariant("1250x"), QVariant(-1)}) {
      store.Open()->setValue("GameCodePage", kept);
      TCodePage::SetGame(1251);
      TTestMainForm form;
      QCOMPARE(form.Preferences.GameCodePage, 0);
      QCOMPARE(&TCodePage::Game(), &TCodePage::Automatic());
    }
  }

  // While a file is open its text stays in the code page it was read in: the choice cannot be
  // changed, and the dialog says why.
  void openFilesKeepTheCodePageTheyWereReadIn()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string bytes = CzechWeapons();
    const std::string path = dir.Write("predmety.def", bytes);
    TTestMainForm form;
    QVERIFY(ChooseCodePage(form, 1250).Seen);
    form.OpenFile(QString::fromStdString(path));
    auto* win = qobject_cast<TWeaponsWin*>(form.ActiveEditor());
    QVERIFY(win);
    const TPreferencesRun run = ChooseCodePage(form, 1252);
    QVERIFY(run.Seen);
    QVERIFY(!run.Enabled);
    QVERIFY(run.NoteShown);
    QCOMPARE(TCodePage::Game().Number(), 1250);
    QCOMPARE(form.Preferences.GameCodePage, 1250);
    QCOMPARE(store.Open()->value("GameCodePage").toInt(), 1250);
    win->SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(bytes, TScratchDir::Read(path))), QString());
    QCOMPARE(dialogs.Messages, QStringList{"Weapon File Saved"});
  }

  // The name is shown in the code page chosen; an Object typed in its letters is saved as their
  // bytes, and no other byte of the file changes. A letter the code page lacks is refused.
  void textIsShownTakenAndSavedInTheCodePageChosen_data()
  {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused");  // the character refused, empty when the entry is taken
    QTest::newRow("Windows-1250") << 1250 << QString::fromUtf8("Kočka řeší") << QString::fromUtf8("čřš") << QString();
    QTest::newRow("Windows-1252") << 1252 << QString::fromUtf8("Koèka øeší") << QString::fromUtf8("èøš") << QString();
    QTest::newRow("Windows-1251") << 1251 << QString::fromUtf8("Koиka шeљн") << QString::fromUtf8("ишљ") << QString();
    QTest::newRow("č in Windows-1252") << 1252 << QString::fromUtf8("Koèka øeší") << QString::fromUtf8("čřš")
                                       << QString::fromUtf8("č");
  }

  void textIsShownTakenAndSavedInTheCodePageChosen()
  {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    TTestStore store;
    store.Open()->setValue("GameCodePage", page);
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string bytes = CzechWeapons();
    const std::string path = dir.Write("predmety.def", bytes);
    TTestMainForm form;
    form.OpenFile(QString::fromStdString(path));
    auto* win = qobject_cast<TWeaponsWin*>(form.ActiveEditor());
    QVERIFY(win);
    QTreeWidgetItem* record = nullptr;
    for (int i = 0; i < win->ObjectTree->GetCount(); ++i)
      if (TElTree::RecordIndexOf(win->ObjectTree->GetItem(i)) == 2)
        record = win->ObjectTree->GetItem(i);
    QVERIFY(record);
    QCOMPARE(TElTree::GetText(record), name);
    win->ObjectTree->Select(record);

    QTreeWidgetItem* objectRow = win->StringTree->GetItem(0);
    QCOMPARE(TElTree::GetText(objectRow), QString("Object"));
    win->StringTree->EditCell(objectRow);
    auto* edit = win->StringTree->findChild<QLineEdit*>("TreeEditEditor");
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    std::string saved = bytes;
    if (refused.isEmpty()) {
      QTRY_VERIFY(!win->TreeEdit->Editor());
      QCOMPARE(TElTree::GetColText(objectRow), typed);
      QVERIFY(dialogs.Messages.isEmpty());
      saved.replace(saved.find("wpn_heavyrev"), 4, std::string("\xE8\xF8\x9A\0", 4));
    } else {
      QCOMPARE(dialogs.Messages, QStringList{CannotStoreMessage(refused)});
      QVERIFY(!win->Modified);
      QTest::keyClick(win->TreeEdit->Editor(), Qt::Key_Escape);
    }
    win->SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(saved, TScratchDir::Read(path))), QString());
    QCOMPARE(TElTree::GetText(record), name);
  }
};

QTEST_MAIN(TGameCodePageTest)
#include "GameCodePageTest.moc"

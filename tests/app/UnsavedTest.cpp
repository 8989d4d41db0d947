// Unsaved changes in sight and the two preferences about them: the status bar's note and the
// Window menu's mark, Ctrl+S while Save is off, "Keep Save in step with the active window" and
// "Ask whether to save when a window with unsaved changes closes" (Save / Discard / Cancel, on
// File > Close and on Exit), and where the preferences are kept.
#include "tests/app/AppFixture.h"

#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tools/samples/VehiclesSample.h"
#include "ui/EditorFrame.h"
#include "vehicles/Vehicles.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {

// Two vehicles; the first one's Weight is what the tests change.
std::vector<Samples::TVehicleValues> Cars(float firstWeight = 780)
{
  Samples::TVehicleValues taxi;
  taxi.Name = "taxi";
  taxi.Weight = firstWeight;
  Samples::TVehicleValues truck;
  truck.Name = "truck";
  truck.Weight = 5000;
  truck.FillerSeed = 2;
  return {taxi, truck};
}

// The file with the first vehicle's Weight set to `weight`, built without the editor's code.
std::string CarsFile(float weight = 780) { return Samples::VehiclesFileBytes(Cars(weight)); }

// Shows the main window and makes it the active window.
bool ShowActive(TMainForm& form)
{
  form.resize(1000, 800);
  form.show();
  QApplication::setActiveWindow(&form);
  return QTest::qWaitForWindowActive(&form);
}

// Opens `path` with Ctrl+O and waits for the keyboard on its records.
TVehiclesWin* OpenByKeyboard(TTestMainForm& form, const std::string& path)
{
  form.NextPath = QString::fromStdString(path);
  QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
  auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
  if (win && !QTest::qWaitFor([win] { return QApplication::focusWidget() == win->ObjectTree; }))
    return nullptr;
  return win;
}

// From the records of a window just opened: the first vehicle's Weight set to `weight` by keyboard.
void EditWeight(const QString& weight)
{
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_Down);  // Weight
  PressKey(Qt::Key_F2);
  PressKey(Qt::Key_A, Qt::ControlModifier);
  TypeKeys(weight);
  PressKey(Qt::Key_Return);
}

// The Window menu's entries of the editor windows, as it lists them when it opens.
QStringList WindowEntries(TMainForm& form)
{
  emit form.MenuWindow->aboutToShow();
  QStringList entries;
  const QList<QAction*> actions = form.MenuWindow->actions();
  for (QAction* action : actions.mid(actions.indexOf(form.WindowMinimizeAll1) + 1))
    if (action->isVisible() && !action->isSeparator())
      entries << action->text();
  return entries;
}

// Edit > Preferences... answered from the keyboard: `keys` pressed in the dialog, then Enter (OK)
// or Escape (Cancel).
void SetPreferences(TMainForm& form, const QList<QKeyCombination>& keys, bool ok)
{
  const auto tookKeyboard = std::make_shared<bool>(true);
  QTimer::singleShot(0, [keys, ok, tookKeyboard] {
    // The dialog takes the keyboard once the window system has made it the active window.
    if (!QTest::qWaitFor([] {
          QWidget* dialog = QApplication::activeModalWidget();
          return dialog && dialog->isAncestorOf(QApplication::focusWidget());
        })) {
      // Close it unanswered so that the test fails here instead of waiting for its time-out.
      *tookKeyboard = false;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
          dialog->reject();
      return;
    }
    for (const QKeyCombination key : keys) {
      QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
      QTest::qWait(250);  // a check box's mnemonic clicks it once its pressed look has shown
    }
    QTest::keyClick(QApplication::focusWidget(), ok ? Qt::Key_Return : Qt::Key_Escape);
  });
  form.EditPreferencesAction->trigger();
  QVERIFY2(*tookKeyboard, "the preferences dialog never took the keyboard");
  // The keyboard goes back to the main window.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

const QKeyCombination AskToSaveKey(Qt::ALT | Qt::Key_A);
const QKeyCombination SaveInStepKey(Qt::ALT | Qt::Key_K);

}  // namespace

class TUnsavedTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  // The status bar says whether the active window has unsaved changes and the Window menu marks
  // the windows that have them; the captions stay as they are.
  void unsavedChangesAreInSight()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    // What the label shows, which is also what a screen reader says of it.
    const auto state = [&form] {
      return form.ModifiedLabel->accessibleName() == form.ModifiedLabel->text() ? form.ModifiedLabel->text()
                                                                                : QString("(name differs)");
    };
    QCOMPARE(state(), QString());
    QVERIFY(!form.ModifiedLabel->isVisible());
    const std::string first = dir.Write("first.bin", CarsFile());
    const std::string second = dir.Write("second.bin", CarsFile());
    TVehiclesWin* a = OpenByKeyboard(form, first);
    TVehiclesWin* b = OpenByKeyboard(form, second);
    QVERIFY(a && b);
    QCOMPARE(state(), QString("No unsaved changes"));

    EditWeight("905");
    QVERIFY(b->Modified);
    QCOMPARE(state(), QString("Unsaved changes"));
    const QString captionA = "Vehicles Editor - " + QString::fromStdString(first);
    const QString captionB = "Vehicles Editor - " + QString::fromStdString(second);
    QCOMPARE(b->Caption(), captionB);
    QCOMPARE(WindowEntries(form), (QStringList{"&1 " + captionA, "&2 " + captionB + " *"}));

    form.BringToFront(form.MdiArea->subWindowList().first());
    QCOMPARE(state(), QString("No unsaved changes"));
    form.BringToFront(form.MdiArea->subWindowList().last());
    QCOMPARE(state(), QString("Unsaved changes"));
    b->SaveFile();
    QCOMPARE(state(), QString("No unsaved changes"));
    QCOMPARE(WindowEntries(form), (QStringList{"&1 " + captionA, "&2 " + captionB}));
  }

  // With "Keep Save in step" off (the default), Save follows the File menu: Ctrl+S right after
  // an edit saves nothing and the status bar says why; once the File menu has opened, it saves.
  void ctrlSWhileSaveIsOffSaysWhy()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    QVERIFY(!form.Preferences.SaveInStep);
    const std::string path = dir.Write("vehicles.bin", CarsFile());
    QVERIFY(OpenByKeyboard(form, path));
    PressKey(Qt::Key_S, Qt::ControlModifier);  // nothing to save: nothing said
    QCOMPARE(form.StatusBar->currentMessage(), QString());

    EditWeight("905");
    PressKey(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(), TScratchDir::Read(path))), QString());
    QVERIFY(form.StatusBar->currentMessage().startsWith("Not saved: Save is enabled when the File menu opens"));
    QVERIFY(form.StatusBar->currentMessage().contains("\"Keep Save in step with the active window\""));
    // The message has the whole bar: the unsaved-changes label steps aside until it goes.
    form.resize(1280, 800);
    QVERIFY(!form.ModifiedLabel->isVisible());
    QTRY_VERIFY(form.StatusBar->fontMetrics().horizontalAdvance(form.StatusBar->currentMessage()) <
                form.StatusBar->width() - 16);
    form.StatusBar->clearMessage();
    QVERIFY(form.ModifiedLabel->isVisible());
    QCOMPARE(form.ModifiedLabel->text(), QString("Unsaved changes"));

    emit form.MenuFile->aboutToShow();
    emit form.MenuFile->aboutToHide();
    PressKey(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(905), TScratchDir::Read(path))), QString());
  }

  // With "Keep Save in step" on, Ctrl+S saves right after an edit, and Save follows the window
  // that becomes active. The choice is kept in the settings store for the next run.
  void saveInStepSavesRightAfterAnEdit()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string first = dir.Write("first.bin", CarsFile());
    const std::string second = dir.Write("second.bin", CarsFile());
    {
      TTestMainForm form;
      QVERIFY(ShowActive(form));
      SetPreferences(form, {SaveInStepKey}, true);
      QVERIFY(form.Preferences.SaveInStep);
      QVERIFY(!form.Preferences.AskToSave);
      QVERIFY(OpenByKeyboard(form, first));
      QVERIFY(!form.FileSaveAction->isEnabled());
      EditWeight("905");
      QVERIFY(form.FileSaveAction->isEnabled());
      QVERIFY(OpenByKeyboard(form, second));
      QVERIFY(!form.FileSaveAction->isEnabled());  // the window opened has nothing to save
      EditWeight("1234");
      PressKey(Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
      QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(1234), TScratchDir::Read(second))), QString());
      QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(), TScratchDir::Read(first))), QString());
      QVERIFY(!form.FileSaveAction->isEnabled());
      form.BringToFront(form.MdiArea->subWindowList().first());
      QVERIFY(form.FileSaveAction->isEnabled());
      PressKey(Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(905), TScratchDir::Read(first))), QString());
      form.FileExit1->trigger();
    }
    QCOMPARE(store.Open()->value("SaveInStep").toInt(), 1);
    QCOMPARE(store.Open()->value("AskToSave").toInt(), 0);
    TTestMainForm again;
    QVERIFY(again.Preferences.SaveInStep);
    QVERIFY(!again.Preferences.AskToSave);
  }

  // Both preferences are off in an empty store; Cancel leaves them as they were, and the dialog
  // shows them as they are.
  void preferencesStartOffAndCancelKeepsThem()
  {
    TTestStore store;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    QVERIFY(!form.Preferences.AskToSave && !form.Preferences.SaveInStep);
    QCOMPARE(form.EditPreferencesAction->text(), QString("Pre&ferences..."));
    QCOMPARE(form.MenuEdit->actions().last(), form.EditPreferencesAction);
    SetPreferences(form, {AskToSaveKey, SaveInStepKey}, false);
    QVERIFY(!form.Preferences.AskToSave && !form.Preferences.SaveInStep);
    QVERIFY(!store.Open()->contains("AskToSave"));
    SetPreferences(form, {AskToSaveKey}, true);
    QVERIFY(form.Preferences.AskToSave && !form.Preferences.SaveInStep);
    QCOMPARE(store.Open()->value("AskToSave").toInt(), 1);

    TPreferencesForm shown(form.Preferences, &form);
    QVERIFY(shown.AskToSaveCheckBox->isChecked());
    QVERIFY(!shown.SaveInStepCheckBox->isChecked());
    QCOMPARE(shown.AskToSaveCheckBox->text().remove('&'),
             QString("Ask whether to save when a window with unsaved changes closes"));
    QCOMPARE(shown.SaveInStepCheckBox->text().remove('&'), QString("Keep Save in step with the active window"));
  }

  // File > Close of a window with unsaved changes: without the preference it closes at once and
  // the changes are lost; with it, Save saves and closes, Discard closes, Cancel keeps it open.
  void closingAWindowWithUnsavedChanges_data()
  {
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("preference off") << false << QString() << true << false;
    QTest::newRow("Save") << true << "Save" << true << true;
    QTest::newRow("Discard") << true << "Discard" << true << false;
    QTest::newRow("Cancel") << true << "Cancel" << false << false;
  }
  void closingAWindowWithUnsavedChanges()
  {
    QFETCH(bool, ask);
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    form.Preferences.AskToSave = ask;
    const std::string path = dir.Write("vehicles.bin", CarsFile());
    QVERIFY(OpenByKeyboard(form, path));
    EditWeight("905");
    if (!answer.isEmpty())
      dialogs.setNextChoice(answer);
    form.FileClose1->trigger();
    QTRY_COMPARE(form.EditorWindows().isEmpty(), closed);
    QCOMPARE(dialogs.Questions,
             ask ? QStringList{QString::fromStdString(path) + " has unsaved changes. Save them?"} : QStringList());
    if (ask)
      QCOMPARE(dialogs.Choices.first(), (QStringList{"Save", "Discard", "Cancel"}));
    QCOMPARE(QString::fromStdString(ByteDifferences(saved ? CarsFile(905) : CarsFile(), TScratchDir::Read(path))),
             QString());
    if (!closed)
      QVERIFY(form.ActiveEditor()->Modified);

    // A window without unsaved changes closes without a question.
    if (!closed) {
      dialogs.setNextChoice("Discard");
      form.FileClose1->trigger();
      QTRY_VERIFY(form.EditorWindows().isEmpty());
    }
    QVERIFY(OpenByKeyboard(form, path));
    const int asked = static_cast<int>(dialogs.Questions.size());
    form.FileClose1->trigger();
    QTRY_VERIFY(form.EditorWindows().isEmpty());
    QCOMPARE(dialogs.Questions.size(), asked);
  }

  // Exit asks about each window with unsaved changes in turn, showing it; Cancel keeps the
  // program running with nothing saved; a failed save keeps it running too.
  void exitAsksAboutEachWindow()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    form.Preferences.AskToSave = true;
    const std::string first = dir.Write("first.bin", CarsFile());
    const std::string clean = dir.Write("clean.bin", CarsFile());
    const std::string second = dir.Write("second.bin", CarsFile());
    QVERIFY(OpenByKeyboard(form, first));
    EditWeight("905");
    QVERIFY(OpenByKeyboard(form, clean));
    QVERIFY(OpenByKeyboard(form, second));
    EditWeight("1234");
    const QString question = " has unsaved changes. Save them?";

    dialogs.setNextChoice("Discard");
    dialogs.setNextChoice("Cancel");
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QCOMPARE(dialogs.Questions,
             (QStringList{QString::fromStdString(first) + question, QString::fromStdString(second) + question}));
    QCOMPARE(form.ActiveEditor()->FileName, second);  // the window asked about is shown
    QCOMPARE(form.EditorWindows().size(), 3);
    QVERIFY(form.EditorWindows().first()->Modified);  // Discard alone discards nothing yet

    // A save that fails keeps the program running.
    QVERIFY(PutFolderInPlaceOf(second));
    dialogs.setNextChoice("Discard");
    dialogs.setNextChoice("Save");
    QVERIFY(!form.close());
    QVERIFY(dialogs.Messages.last().startsWith("Unable to Save Changes, Try saving again"));

    dialogs.Questions.clear();
    dialogs.setNextChoice("Save");
    dialogs.setNextChoice("Discard");
    QVERIFY(form.close());
    QCOMPARE(dialogs.Questions.size(), 2);
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(905), TScratchDir::Read(first))), QString());
    QCOMPARE(QString::fromStdString(ByteDifferences(CarsFile(), TScratchDir::Read(clean))), QString());
  }
};

QTEST_MAIN(TUnsavedTest)
#include "UnsavedTest.moc"

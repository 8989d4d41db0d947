#include "tests/app/AppFixture.h"

#include "app/Progress.h"
#include "binfile/Leftovers.h"
#include "binfile/OsFile.h"
#include "tests/support/CoreSupport.h"
#include "ui/GameText.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <utility>

namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++Paints;
    return false;
  }
};

const QString Star = "*";
const QString MinusPlus = "-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
const QString Stars = QString(35, '*');

}  // namespace

// The progress pop-up: layout, the animation that never restarts, and the repaint cadence.
class TProgressTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void layout()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    QCOMPARE(form.objectName(), QString("ProgressForm"));
    QCOMPARE(form.size(), QSize(180, 38));
    QCOMPARE(form.Label->objectName(), QString("Label"));
    QCOMPARE(form.Label->geometry(), QRect(15, 10, 150, 13));
    QCOMPARE(form.DisplayLabel->objectName(), QString("DisplayLabel"));
    QCOMPARE(form.DisplayLabel->geometry(), QRect(15, 21, 150, 13));
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowSystemMenuHint));

    // A long status is cut at the label's edge; the window does not grow.
    form.Show();
    form.SetStatus(std::string(400, 'W'));
    QCOMPARE(form.size(), QSize(180, 38));
    QCOMPARE(form.Label->width(), 150);
    form.Hide();
    QVERIFY(!form.isVisible());
  }

  // Shown, the pop-up is centred on its owner, wherever the owner has moved since (give or take
  // the window frame, which a window first shown has not got yet).
  void centredOnItsOwner()
  {
    QWidget owner;
    owner.setGeometry(140, 90, 700, 500);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TProgressForm form(&owner);
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    form.Show();
    QVERIFY((form.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 8);
    form.Hide();
    owner.move(300, 200);
    form.Show();
    QVERIFY((form.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 8);
    form.Hide();
  }

  void animationCyclesThroughThreePatterns()
  {
    TProgressForm form;
    form.ShowDelay = 0;       // on screen from Show, as a long operation has it
    form.UpdateInterval = 0;  // the labels follow every status
    form.Show();
    form.SetCaption("Reading Objects");
    QCOMPARE(form.windowTitle(), QString("Reading Objects"));
    const QStringList expected{Star, MinusPlus, Stars, Star};
    for (int i = 0; i < expected.size(); ++i) {
      form.SetStatus("Object " + std::to_string(i));
      QCOMPARE(form.DisplayLabel->text(), expected[i]);
      QCOMPARE(form.Label->text(), QString("Object %1").arg(i));
    }
    // A record's name is shown as the windows show game text, in the game's code page.
    form.SetStatus("Caf\xE9 \x80\x99\x9C");
    QCOMPARE(form.Label->text(), GameText("Caf\xE9 \x80\x99\x9C"));
    for (const auto& [page, shown] : {std::pair{1252, "Café €™œ"}, std::pair{1250, "Café €™ś"}}) {
      const TGameCodePageScope chosen(page);
      form.SetStatus("Caf\xE9 \x80\x99\x9C");
      QCOMPARE(form.Label->text(), QString::fromUtf8(shown));
    }
  }

  void hideAndShowDoNotRestartTheCycle()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    form.UpdateInterval = 0;
    form.Show();
    form.SetStatus("a");
    form.SetStatus("b");
    form.Hide();
    form.Show();
    form.SetStatus("c");
    QCOMPARE(form.DisplayLabel->text(), Stars);
    form.SetStatus("d");
    QCOMPARE(form.DisplayLabel->text(), Star);
  }

  void repaintsAtMostAboutThirtyTimesASecond()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    TPaintCounter counter;
    form.installEventFilter(&counter);
    form.Label->setText("left by the last use");
    form.Show();
    // The first update after showing waits until the window is exposed, which paints it once,
    // with that update: what the last use left is never painted.
    QCOMPARE(counter.Paints, 0);
    form.SetStatus("first");
    QVERIFY(form.windowHandle()->isExposed());
    QCOMPARE(form.Label->text(), QString("first"));
    QCOMPARE(counter.Paints, 1);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2000; ++i)
      form.SetStatus("item " + std::to_string(i));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(counter.Paints <= 2 + elapsed / TProgressForm::RepaintInterval,
             qPrintable(QString("%1 paints in %2 ms").arg(counter.Paints).arg(elapsed)));
    // Hiding puts the last update on the labels first.
    form.Hide();
    QCOMPARE(form.Label->text(), QString("item 1999"));

    // After hiding and showing again the first update paints at once again.
    form.Show();
    const int before = counter.Paints;
    form.SetStatus("again");
    QCOMPARE(counter.Paints, before + 1);
  }

  // Between updates the labels keep a status that was given, with the pattern of that very
  // status's step; the latest status reaches them at the latest when the pop-up is hidden.
  void labelsShowAStatusGivenWithItsOwnPattern()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    form.Phase = 1;
    form.Show();
    for (int i = 0; i < 3000; ++i) {
      form.SetStatus("item " + std::to_string(i));
      QCOMPARE(form.Phase, (2 + i) % 3);
      const QString shown = form.Label->text();
      QVERIFY2(shown.startsWith("item "), qPrintable(shown));
      const int j = shown.mid(5).toInt();
      QVERIFY(j >= 0 && j <= i);
      QCOMPARE(form.DisplayLabel->text(), QString::fromLatin1(TProgressForm::Patterns[(1 + j) % 3]));
      if (i == 0)
        QCOMPARE(j, 0);  // the first status after Show at once
    }
    form.Hide();
    QCOMPARE(form.Label->text(), QString("item 2999"));
    QCOMPARE(form.DisplayLabel->text(), QString::fromLatin1(TProgressForm::Patterns[(1 + 2999) % 3]));
  }

  // Statuses and titles of every length up to past the status buffer, each differing from the
  // one before it in a single byte (the first, the middle or the last), reach the pop-up whole.
  void textsOfEveryLengthArriveWhole()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    form.Show();
    for (int length = 1; length <= 70; ++length) {
      std::string text;
      for (int i = 0; i < length; ++i)
        text.push_back(char('a' + (i * 7 + length) % 26));
      for (const int at : {0, length / 2, length - 1}) {
        std::string changed = text;
        changed[size_t(at)] = '#';
        for (const std::string& t : {text, changed}) {
          form.SetCaption(t);
          QCOMPARE(form.windowTitle(), QString::fromStdString(t));
          form.SetStatus(t);
          form.Hide();
          QCOMPARE(form.Label->text(), QString::fromStdString(t));
          form.Show();
        }
      }
    }
    form.Hide();
  }

  // With updates far apart the labels keep the first status after Show until the pop-up is
  // hidden; the animation still steps once per status, across Hide and Show.
  void statusesBetweenUpdatesWaitForTheNextOne()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    form.UpdateInterval = 3600 * 1000;
    TPaintCounter counter;
    form.Show();
    form.installEventFilter(&counter);
    form.SetCaption("Saving Objects");
    form.SetStatus("one");
    QCOMPARE(counter.Paints, 1);
    form.SetStatus("two");
    form.SetCaption("Building Tree");
    form.SetStatus("three");
    QCOMPARE(form.windowTitle(), QString("Building Tree"));  // the title is never put off
    QCOMPARE(form.Label->text(), QString("one"));
    QCOMPARE(form.DisplayLabel->text(), Star);
    QCOMPARE(counter.Paints, 1);
    QCOMPARE(form.Phase, 0);
    form.Hide();
    QCOMPARE(form.Label->text(), QString("three"));
    QCOMPARE(form.DisplayLabel->text(), Stars);
    form.Show();
    form.SetStatus("four");
    QCOMPARE(form.Label->text(), QString("four"));
    QCOMPARE(form.DisplayLabel->text(), Star);
    // Hiding with nothing put off changes nothing.
    form.Hide();
    QCOMPARE(form.Label->text(), QString("four"));
  }

  // Shown again while on screen (one caller inside another's work), the pop-up goes on at once:
  // no events are processed in the middle of the caller's work.
  void showingAgainProcessesNoEvents()
  {
    TProgressForm form;
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    form.Show();
    form.SetStatus("first");
    QVERIFY(form.windowHandle()->isExposed());
    bool delivered = false;
    QTimer::singleShot(0, &form, [&] { delivered = true; });
    form.Show();
    QVERIFY(!delivered);
    QTRY_VERIFY(delivered);
    form.Hide();
  }

  // The first status waits for the pop-up's own exposure only: a repaint or a re-layout another
  // window has pending is left to the event loop (after the caller's work), not made twice.
  void showLeavesOtherWindowsPendingRepaints()
  {
    TTestStore store;
    TTestMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();
    TPaintCounter counter;
    main.installEventFilter(&counter);
    struct TLayoutCounter : QObject {
      int Layouts = 0;
      bool eventFilter(QObject*, QEvent* event) override
      {
        Layouts += event->type() == QEvent::LayoutRequest;
        return false;
      }
    } layouts;
    main.installEventFilter(&layouts);
    TProgressForm form(&main);
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    main.update();
    QCoreApplication::postEvent(&main, new QEvent(QEvent::LayoutRequest));
    form.Show();
    form.SetStatus("first");
    QVERIFY(form.windowHandle()->isExposed());
    QCOMPARE(counter.Paints, 0);
    QCOMPARE(layouts.Layouts, 0);
    QVERIFY(main.updatesEnabled());
    QTRY_VERIFY(counter.Paints >= 1);
    QTRY_VERIFY(layouts.Layouts >= 1);
    form.Hide();
  }

  // An operation shorter than the delay never brings the pop-up on screen, nor repaints the main
  // window; its statuses step the animation all the same. One that goes on longer brings it with
  // the first status the clock is read for after the delay (every 16th), showing that status.
  void comesOnScreenOnlyWhenAnOperationLasts()
  {
    TTestStore store;
    TTestMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();
    TPaintCounter mainPaints;
    main.installEventFilter(&mainPaints);
    TProgressForm form(&main);
    TPaintCounter paints;
    form.installEventFilter(&paints);
    form.ShowDelay = 3600 * 1000;
    form.Phase = 0;
    form.Show();
    form.SetCaption("Saving Objects");
    for (int i = 0; i < 3000; ++i) {
      form.SetStatus("item " + std::to_string(i));
      form.RepaintMain();
    }
    QVERIFY(!form.isVisible());
    form.Hide();
    QVERIFY(!form.isVisible());
    QCOMPARE(paints.Paints, 0);
    QCOMPARE(mainPaints.Paints, 0);
    QCOMPARE(form.Phase, 3000 % 3);

    form.ShowDelay = 40;
    form.Show();
    form.SetStatus("early");
    QTest::qSleep(60);  // the operation goes on without processing events
    int i = 0;
    for (; i < 16 && !form.isVisible(); ++i)
      form.SetStatus("late " + std::to_string(i));
    QVERIFY(form.isVisible());
    QVERIFY(form.windowHandle()->isExposed());
    QCOMPARE(form.Label->text(), QString("late %1").arg(i - 1));
    QCOMPARE(form.DisplayLabel->text(), QString::fromLatin1(TProgressForm::Patterns[(3000 + 1 + i - 1) % 3]));
    QVERIFY(paints.Paints >= 1);
    form.Hide();
    QVERIFY(!form.isVisible());
  }

  // A Show just after a Hide goes on with the same operation: the pop-up comes as soon as the
  // whole has lasted the delay (the scene save goes on after the block replacement it called). A
  // Show some time after a Hide starts a new operation with a clock of its own.
  void aShowJustAfterAHideGoesOnWithTheOperation()
  {
    TProgressForm form;
    form.ShowDelay = 300;
    const auto statuses = [&form] {
      for (int i = 0; i < 16; ++i)
        form.SetStatus("status");
    };
    form.Show();
    QTest::qSleep(320);
    form.Hide();
    form.Show();
    statuses();
    QVERIFY(form.isVisible());
    form.Hide();
    QTest::qSleep(TProgressForm::SameOperationWithin + 50);
    form.Show();
    statuses();
    QVERIFY(!form.isVisible());
    // Nor does one that comes after the event loop has run: the work that hid it has ended.
    QTest::qSleep(320);
    form.Hide();
    QCoreApplication::processEvents();
    form.Show();
    statuses();
    QVERIFY(!form.isVisible());
    form.Hide();
  }

  void repaintMainRepaintsTheMainWindow()
  {
    TTestStore store;
    TTestMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();
    TPaintCounter counter;
    main.installEventFilter(&counter);
    TProgressForm form(&main);
    form.ShowDelay = 0;  // on screen from Show, as a long operation has it
    // Off screen (no operation, or one too short to show the pop-up) the main window is left to
    // the event loop.
    form.RepaintMain();
    QCOMPARE(counter.Paints, 0);

    // At the labels' pace, counted from Show: none within the interval after it (the event
    // loop repaints the window once the work is done), none made up for at Hide.
    form.UpdateInterval = 3600 * 1000;
    form.Show();
    counter.Paints = 0;
    for (int i = 0; i < 5; ++i)
      form.RepaintMain();
    form.Hide();
    QCOMPARE(counter.Paints, 0);
    // Once the interval has passed, the next call repaints.
    form.UpdateInterval = 20;
    form.Show();
    QTest::qWait(30);
    counter.Paints = 0;
    form.RepaintMain();
    QCOMPARE(counter.Paints, 1);
    form.Hide();
    // With no spacing every call repaints.
    form.UpdateInterval = 0;
    form.Show();
    counter.Paints = 0;
    for (int i = 0; i < 3; ++i)
      form.RepaintMain();
    QCOMPARE(counter.Paints, 3);
    form.Hide();
  }

  // An opening of a file that another run is saving waits with a dialog in front of the main
  // window that says so, and its Cancel gives up at once: the opening reads nothing and says the
  // file is being saved. The dialog goes with the wait.
  void waitingForAnotherRunCanBeCancelled()
  {
    TTestStore store;
    TTestMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TProgressForm form(&main);
    SetProgress(&form);
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", std::string(1000, 'v'));
    TOsFile saving;
    QVERIFY(saving.Open(path, TOsFile::Mode::ReadWriteExisting));
    QCOMPARE(saving.TryLock(Files::WritingLockSlot, true), TOsFile::TLock::Taken);
    QString told;
    QString title;
    QTimer::singleShot(300, &form, [&] {
      QProgressDialog* waiting = form.WaitingDialog();
      QVERIFY(waiting);
      told = waiting->labelText();
      title = waiting->windowTitle();
      QVERIFY(waiting->isVisible());
      QAbstractButton* cancel = waiting->findChild<QAbstractButton*>();
      QVERIFY(cancel);
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    Files::TOpening opening;
    const Files::TOpening::TState state = opening.Begin(path, Files::TRecovery::SetRight);
    SetProgress(nullptr);
    QCOMPARE(state, Files::TOpening::TState::Busy);
    QCOMPARE(told, QString::fromStdString(path) +
                       " is being saved by another run of Velkora; waiting until that save "
                       "is done");
    QCOMPARE(title, QString("Waiting"));
    QVERIFY(!form.WaitingDialog());
    // Given up when asked, not at the end of the whole wait.
    QVERIFY(clock.elapsed() < Files::SaveWait.count());
  }
};

QTEST_MAIN(TProgressTest)

#include "ProgressTest.moc"

/*
 * Tests drive TRecentFiles directly: the cap of ten newest, duplicates compared ignoring case,
 * captions with accelerator digits and doubled ampersands, long paths cut in the middle, and
 * saving and loading. Each slot builds its own list; the round trip keeps one TTestStore alive so
 * that Save and Load share its settings.
 */
#include "tests/app/AppFixture.h"

#include "app/RecentFiles.h"

#include <QtTest>

// The recent-files rules, without a window.
class TRecentFilesTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void keepsTheTenNewestNewestFirst()
  {
    TRecentFiles mru;
    // Eleven adds push out the first: file11 leads and file2 ends the ten kept.
    for (int i = 1; i <= 11; ++i)
      QVERIFY(mru.Add(QString("/g/file%1.bin").arg(i)));
    QCOMPARE(mru.Items().size(), 10);
    QCOMPARE(mru.Items().first(), QString("/g/file11.bin"));
    QCOMPARE(mru.Items().last(), QString("/g/file2.bin"));
    QVERIFY(!mru.Contains("/g/file1.bin"));
  }

  void listedPathIgnoringCaseIsNotAddedAndKeepsItsPlace()
  {
    TRecentFiles mru;
    mru.Add("C:\\Game\\vehicles.bin");
    mru.Add("C:\\Game\\scene2.bin");
    mru.Add("C:\\Game\\predmety.def");
    const QStringList before = mru.Items();
    // Add returns false for a path already listed, whatever its case, and the order stays as it
    // was.
    QVERIFY(!mru.Add("c:\\GAME\\Vehicles.BIN"));
    QVERIFY(!mru.Add("C:\\Game\\scene2.bin"));
    QCOMPARE(mru.Items(), before);
  }

  void captionsCarryAnAcceleratorDigit()
  {
    TRecentFiles mru;
    // Added from 10 down to 1, so f1 comes first and the tenth caption marks the 0 of "10".
    for (int i = 10; i >= 1; --i)
      mru.Add(QString("/g/f%1").arg(i));
    QCOMPARE(mru.Caption(0), QString("&1 /g/f1"));
    QCOMPARE(mru.Caption(8), QString("&9 /g/f9"));
    QCOMPARE(mru.Caption(9), QString("1&0 /g/f10"));

    TRecentFiles amp;
    amp.Add("/g/Rock&Roll/scene2.bin");
    // The path's own ampersand is doubled so it shows rather than marking an accelerator.
    QCOMPARE(amp.Caption(0), QString("&1 /g/Rock&&Roll/scene2.bin"));
  }

  void longPathsAreShortenedInTheMiddle_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    const QString deep = "C:\\Games\\" + QString("Folder\\").repeated(60) + "vehicles.bin";  // 441 characters
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("deep folder") << deep
                                 << "C:\\Games\\Folder\\Folder\\Folder" + ellipsis +
                                        "r\\Folder\\Folder\\Folder\\Folder\\vehicles.bin";
    // "/g/" (3) plus ShownLength - 9 x's plus "/a.bin" (6) makes exactly ShownLength characters,
    // so nothing is cut.
    const QString fits = "/g/" + QString("x").repeated(TRecentFiles::ShownLength - 9) + "/a.bin";
    QTest::newRow("as long as is shown") << fits << fits;
    QTest::newRow("one more") << fits + "x" << fits.left(29) + ellipsis + (fits + "x").right(42);
    QTest::newRow("ampersand kept apart")
        << "/" + QString("&").repeated(100) << "/" + QString("&&").repeated(28) + ellipsis + QString("&&").repeated(42);
  }

  void longPathsAreShortenedInTheMiddle()
  {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    TRecentFiles mru;
    mru.Add(path);
    QCOMPARE(mru.Caption(0), "&1 " + shown);
    // With the ampersands undoubled, the caption is at most ShownLength plus the three characters
    // of "&1 ".
    QVERIFY(QString(mru.Caption(0)).replace("&&", "&").size() <= TRecentFiles::ShownLength + 3);
    QCOMPARE(mru.Items(), QStringList{path});  // the list keeps the whole path
  }

  void storeRoundTripKeepsOrder()
  {
    TTestStore store;
    TRecentFiles mru;
    mru.Add("/g/a.bin");
    mru.Add(QString::fromUtf8("/g/\xC3\xA9t\xC3\xA9/b, c.bin"));
    mru.Add("/g/c.bin");
    mru.Save(*store.Open());

    TRecentFiles again;
    // Load must replace what the list held, so this entry must not survive.
    again.Add("/stale/entry");
    again.Load(*store.Open());
    QCOMPARE(again.Items(), mru.Items());

    // Saving a shorter list leaves no stale entries behind.
    TRecentFiles shorter;
    shorter.Add("/g/only.bin");
    // Saving the shorter list must drop the extra entries the store already held.
    shorter.Save(*store.Open());
    again.Load(*store.Open());
    QCOMPARE(again.Items(), QStringList{"/g/only.bin"});
  }
};

QTEST_MAIN(TRecentFilesTest)

#include "RecentFilesTest.moc"

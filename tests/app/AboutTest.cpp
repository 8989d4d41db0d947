/*
 * Checks the version reader's key lookup, the build's version string, SetHtml's placeholder
 * substitution, and the About box's size, position, text and colours. TTestHtmlForm registers
 * itself as the global HtmlForm and turns ShowModal into a recorder, so the About command can run
 * without a modal loop and each showing leaves its size, title and plain text behind.
 */
#include "tests/app/AppFixture.h"

#include "app/Html.h"
#include "app/Myversioninfo.h"

#include <QTextBrowser>
#include <QtTest>

namespace {

// The HTML window with the modal loop replaced: ShowModal records what would be shown.
class TTestHtmlForm : public THtmlForm {
public:
  // The About command reaches this instance through the global, which the destructor clears again.
  TTestHtmlForm() { HtmlForm = this; }
  ~TTestHtmlForm() override { HtmlForm = nullptr; }
  // Returns at once with the size as it stands when the About command calls it.
  int ShowModal() override
  {
    Shown << size();
    Titles << windowTitle();
    Texts << HTMLView->toPlainText();
    return 0;
  }
  QList<QSize> Shown;
  QStringList Titles;
  QStringList Texts;
};

}  // namespace

// The version reader and the About box.
class TAboutTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  // GetValue follows the order of the Keys table: 0 is the company name, 2 the file version and 9
  // the comments.
  void getValueFollowsTheKeyTable()
  {
    TMyVersionInfo info;
    // A fresh reader holds an empty value for every key.
    for (int i = 0; i < TMyVersionInfo::KeyCount; ++i)
      QVERIFY(info.GetValue(i).empty());
    info.CompanyName = "Company";
    info.FileVersion = "1.2.3.4";
    info.Comments = "Notes";
    QCOMPARE(QString(TMyVersionInfo::Keys[2]), QString("FileVersion"));
    QCOMPARE(info.GetValue(0), std::string("Company"));
    QCOMPARE(info.GetValue(2), std::string("1.2.3.4"));
    QCOMPARE(info.GetValue(9), std::string("Notes"));
    // Any other index, negative ones too, gives the file version.
    QCOMPARE(info.GetValue(10), std::string("1.2.3.4"));
    QCOMPARE(info.GetValue(-1), std::string("1.2.3.4"));
    QCOMPARE(info.GetValue(1 << 30), std::string("1.2.3.4"));
  }

  // On Windows from the program's version record, which this test carries as velkora.exe does.
  void startUpReadsTheBuildVersion()
  {
    TTestStore store;
    TTestMainForm form;
    QCOMPARE(form.VersionText, QString(VELKORA_VERSION));
    // Four dot-separated parts, such as 1.2.3.4.
    QCOMPARE(form.VersionText.split('.').size(), 4);
  }

  void setHtmlReplacesTheExactPlaceholder()
  {
    TTestStore store;
    TTestMainForm form;
    form.VersionText = "9.8.7.6";
    THtmlForm html(&form);
    html.VersionText = form.VersionText;  // as the About command gives it
    QCOMPARE(html.objectName(), QString("HtmlForm"));
    QCOMPARE(html.HTMLView->objectName(), QString("HTMLView"));
    QCOMPARE(html.windowTitle(), QString("Html"));
    // Only the exact upper-case token with both dollar signs is replaced, at every occurrence; a
    // lower-case token or one missing its last dollar sign stays as typed.
    html.SetHtml("Page", "<p>A $VERSION_NUMBER$ B $VERSION_NUMBER$ C $version_number$ D $VERSION_NUMBER</p>");
    QCOMPARE(html.windowTitle(), QString("Page"));
    QCOMPARE(html.HTMLView->toPlainText(), QString("A 9.8.7.6 B 9.8.7.6 C $version_number$ D $VERSION_NUMBER"));
    // SetHtml fills the page without showing the window.
    QVERIFY(!html.isVisible());
  }

  void aboutOpensAt300By170EveryTime()
  {
    TTestStore store;
    TTestMainForm form;
    form.VersionText = "1.2.3.4";
    TTestHtmlForm html;
    // Resized away from 300 by 170 before each run, so the check shows that About sets the size
    // every time rather than keeping the last one.
    html.resize(520, 410);
    form.HelpAboutAction->trigger();
    html.resize(50, 600);
    // The menu action and a direct call must give the same result.
    form.HelpAboutActionExecute();
    QCOMPARE(html.Shown, (QList<QSize>{QSize(300, 170), QSize(300, 170)}));
    QCOMPARE(html.Titles[0], QString("About Velkora"));
    QVERIFY(html.Texts[0].contains("Version 1.2.3.4"));
    QVERIFY(!html.Texts[0].contains("$VERSION_NUMBER$"));
  }

  // The About window opens centred on its owner, the main window (give or take its frame).
  void aboutIsCentredOnItsOwner()
  {
    QWidget owner;
    owner.setGeometry(160, 120, 800, 560);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    THtmlForm html(&owner);
    html.resize(300, 170);
    QPoint centre;
    // A zero-delay timer fires inside ShowModal's loop once the window is up; it measures the
    // window, then closes it so that ShowModal returns.
    QTimer::singleShot(0, &html, [&] {
      centre = html.frameGeometry().center();
      html.close();
    });
    html.ShowModal();
    // The allowance of 8 pixels covers differences in window frames.
    QVERIFY((centre - owner.frameGeometry().center()).manhattanLength() <= 8);
  }

  void aboutWithoutVersionSaysVersionAndNothingElse()
  {
    TTestStore store;
    TTestMainForm form;
    form.VersionText.clear();
    TTestHtmlForm html;
    form.HelpAboutActionExecute();
    const QStringList lines = html.Texts[0].split('\n');
    // With no version the line is "Version " with its trailing space, alone.
    QVERIFY(lines.contains("Version "));
    QVERIFY(lines.contains("Special Thanks To:"));
  }

  void aboutPageIsWhiteOnBlackWithCentredBoldLines()
  {
    TTestStore store;
    TTestMainForm form;
    form.VersionText = "1.2.3.4";
    TTestHtmlForm html;
    form.HelpAboutActionExecute();
    const QString page = QString::fromLatin1(TMainForm::AboutHtml);
    // The page source sets links to pale yellow, text to white and the background to black.
    QVERIFY(page.contains(R"(<body link="#FFFFCC" text="#FFFFFF" bgcolor="#000000">)"));

    // The rendered document: the version line is bold and centred.
    QTextDocument* doc = html.HTMLView->document();
    const QTextCursor found = doc->find("Version 1.2.3.4");
    QVERIFY(!found.isNull());
    QCOMPARE(found.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(found.charFormat().fontWeight() >= QFont::Bold);
    const QTextCursor link = doc->find("The Qt Project");
    QVERIFY(link.charFormat().isAnchor());
    QCOMPARE(link.charFormat().foreground().color(), QColor("#FFFFCC"));

    // What the user sees: a black page with light text.
    html.show();
    QVERIFY(QTest::qWaitForWindowExposed(&html));
    const QImage shot = html.HTMLView->grab().toImage();
    // The corner pixel at (2, 2) shows the background.
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor(Qt::black));
    int light = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        light += qGray(shot.pixel(x, y)) > 200;
    // More than 50 pixels with a grey value over 200 means the white text was drawn.
    QVERIFY(light > 50);
    int paleYellow = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        paleYellow += QColor(shot.pixel(x, y)) == QColor("#FFFFCC");
    // More than 10 pixels of exactly #FFFFCC means the link colour was drawn.
    QVERIFY(paleYellow > 10);
  }
};

QTEST_MAIN(TAboutTest)

#include "AboutTest.moc"

// The themes: the contrast of every text the program draws against its background in both of the
// program's own themes, the choice in Edit > Preferences... applied at once to the open windows
// and kept for the next start, and the icons drawn at the device pixels asked for.
#include "tests/app/AppFixture.h"

#include "app/Images.h"
#include "app/MergeForm.h"
#include "app/Preferences.h"
#include "tests/support/TestSupport.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "ui/CodeEditor.h"
#include "ui/DrawnIcons.h"
#include "ui/ElCellCheckBox.h"
#include "ui/ElTree.h"
#include "ui/Theme.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace Fixture;

namespace {

// A desktop's palette: light or dark text on the other.
QPalette DesktopPalette(bool dark)
{
  QPalette palette;
  palette.setColor(QPalette::Window, dark ? QColor(0x30, 0x30, 0x30) : QColor(0xEE, 0xEE, 0xEE));
  palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
  return palette;
}

// Chooses `theme` in Edit > Preferences... and presses OK.
void ChooseTheme(TMainForm& form, TThemeChoice theme)
{
  bool seen = false;
  QTimer::singleShot(0, &form, [&] {
    auto* preferences = qobject_cast<TPreferencesForm*>(QApplication::activeModalWidget());
    seen = preferences != nullptr;
    if (!preferences)
      return;
    preferences->ThemeBox->setCurrentIndex(static_cast<int>(theme));
    preferences->accept();
  });
  form.EditPreferencesAction->trigger();
  QVERIFY(seen);
}

// The foreground of the first character of the editor's first line, as its highlighting sets it.
QColor FirstCharacterColour(const TCodeEditor& editor)
{
  const QTextBlock block = editor.document()->firstBlock();
  for (const QTextLayout::FormatRange& range : block.layout()->formats())
    if (range.start == 0)
      return range.format.foreground().color();
  return QColor();
}

}  // namespace

class TThemeTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void everyTextIsReadableOnItsBackground_data()
  {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("dark");
    QTest::newRow("Light") << int(TThemeChoice::Light) << false;
    QTest::newRow("Dark") << int(TThemeChoice::Dark) << true;
  }

  void everyTextIsReadableOnItsBackground()
  {
    QFETCH(int, choice);
    QFETCH(bool, dark);
    // The desktop's palette plays no part in the program's own themes.
    for (const bool desktopDark : {false, true}) {
      const TTheme theme = Theme::Of(static_cast<TThemeChoice>(choice), DesktopPalette(desktopDark));
      QCOMPARE(theme.Dark, dark);
      const std::vector<TThemeTextPair> pairs = Theme::TextPairs(theme);
      QVERIFY(pairs.size() > 40);  // the palette's pairs, the marks, the script's and the merge's
      QStringList poor;
      for (const TThemeTextPair& pair : pairs) {
        QCOMPARE(pair.Text.alpha(), 255);
        QCOMPARE(pair.Background.alpha(), 255);
        const double ratio = Theme::ContrastRatio(pair.Text, pair.Background);
        if (ratio < 4.5)
          poor << QString("%1: %2 on %3, %4 to 1")
                      .arg(pair.What, pair.Text.name(), pair.Background.name())
                      .arg(ratio, 0, 'f', 2);
      }
      QVERIFY2(poor.isEmpty(), qPrintable(poor.join('\n')));
    }
  }

  // A control's outline needs 3:1 against what it is seen on: the grid's check boxes in both themes.
  void controlsCanBeSeen()
  {
    for (const TThemeChoice choice : {TThemeChoice::Light, TThemeChoice::Dark}) {
      const std::vector<TThemeTextPair> pairs = Theme::ControlPairs(Theme::Of(choice, QPalette()));
      QVERIFY(pairs.size() >= 10);
      QStringList poor;
      for (const TThemeTextPair& pair : pairs) {
        const double ratio = Theme::ContrastRatio(pair.Text, pair.Background);
        if (ratio < 3)
          poor << QString("%1: %2 on %3, %4 to 1")
                      .arg(pair.What, pair.Text.name(), pair.Background.name())
                      .arg(ratio, 0, 'f', 2);
      }
      QVERIFY2(poor.isEmpty(), qPrintable(poor.join('\n')));
    }
  }

  // An unchecked check box in the grid, as the dark theme draws it: its outline stands out from
  // its inside by 3:1 at least (Fusion's own, #232323 on #1E1E1E, is 1.07:1).
  void gridCheckBoxIsSeenInTheDarkTheme()
  {
    Theme::Apply(TThemeChoice::Dark);
    TElTree grid;
    grid.SetHeaderSections({QString(), QString()});
    QTreeWidgetItem* row = grid.Add(nullptr, "RWD");
    TElCellCheckBox* box = grid.SetCellCheckBox(row);
    grid.resize(300, 120);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    box->SetChecked(false);
    const QImage image = box->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = box->rect().adjusted(3, 0, 0, 0);  // as the box paints itself, room for its focus mark
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const qreal scale = image.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return image.pixelColor(int(x * scale), int(y * scale)); };
    const QColor outline = pixel(indicator.left(), indicator.center().y());
    const QColor inside = pixel(indicator.center().x(), indicator.center().y());
    Theme::Apply(TThemeChoice::System);
    QVERIFY2(Theme::ContrastRatio(outline, inside) >= 3,
             qPrintable(QString("%1 on %2").arg(outline.name(), inside.name())));
  }

  void contrastIsMeasuredAsTheWebGuidelinesDo()
  {
    const struct {
      QColor A, B;
      double Ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},  // the grey just short of the mark
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), 1.0},
    };
    for (const auto& c : cases)
      QVERIFY2(std::abs(Theme::ContrastRatio(c.A, c.B) - c.Ratio) < 0.01,
               qPrintable(QString("%1 on %2").arg(c.A.name(), c.B.name())));
    // Half of black over white is a middle grey.
    QCOMPARE(Theme::Over(QColor(0, 0, 0, 128), Qt::white).red(), 127);
  }

  void systemTakesTheDesktopsPaletteAndMatchingMarks()
  {
    for (const bool dark : {false, true}) {
      const QPalette desktop = DesktopPalette(dark);
      const TTheme system = Theme::Of(TThemeChoice::System, desktop);
      QCOMPARE(system.Dark, dark);
      QCOMPARE(system.Palette.color(QPalette::Window), desktop.color(QPalette::Window));
      const TTheme own = Theme::Of(dark ? TThemeChoice::Dark : TThemeChoice::Light, desktop);
      for (const TThemeColour colour : {TThemeColour::Difference, TThemeColour::Problem, TThemeColour::Comment})
        QCOMPARE(system.Colour(colour), own.Colour(colour));
    }
  }

  // Dark chosen in Preferences: the palette, the marks of the open vehicles window and the code
  // editor's highlighting change at once; the choice is kept and taken at the next start; System
  // gives the desktop's palette back.
  void theChosenThemeAppliesAtOnceAndIsKept()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
    const QString desktopStyle = QApplication::style()->name();
    {
      TTestMainForm form;
      form.resize(1000, 700);
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      std::vector<TVehicleValues> stock = {Car("fordtco", 1), Car("chev", 2)};
      std::vector<TVehicleValues> cars = stock;
      cars[0].Weight = 900;
      form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", File(cars))));
      auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
      QVERIFY(win);
      dialogs.setNextPath(QString::fromStdString(dir.Write("stock.bin", File(stock))));
      form.findChild<QAction*>("FileCompareWithStockAction")->trigger();
      QTreeWidgetItem* first = win->ObjectTree->topLevelItem(0);
      for (QTreeWidgetItemIterator it(win->ObjectTree); *it; ++it)
        if (TElTree::RecordIndexOf(*it) == 0)
          first = *it;
      const auto mark = [&] { return win->ObjectTree->CellMark(first, 0).Background; };
      TMergeForm merge(form, &form);
      merge.show();
      const auto legendHas = [&](TThemeColour colour, const TTheme& theme) {
        return merge.Legend->text().contains(theme.Colour(colour).name(), Qt::CaseInsensitive);
      };
      TCodeEditor editor;
      editor.setPlainText("// a comment");
      editor.show();
      QVERIFY(QTest::qWaitForWindowExposed(&editor));

      const TTheme light = Theme::Of(TThemeChoice::Light, QPalette());
      const TTheme dark = Theme::Of(TThemeChoice::Dark, QPalette());
      ChooseTheme(form, TThemeChoice::Light);
      QCOMPARE(mark(), light.Colour(TThemeColour::Difference));
      QTRY_COMPARE(FirstCharacterColour(editor), light.Colour(TThemeColour::Comment));
      QTRY_VERIFY(legendHas(TThemeColour::MergeConflict, light));
      QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));

      ChooseTheme(form, TThemeChoice::Dark);
      QCOMPARE(form.Preferences.Theme, TThemeChoice::Dark);
      QCOMPARE(QApplication::palette().color(QPalette::Window), dark.Palette.color(QPalette::Window));
      // The windows take the palette as its change reaches them, in the event loop's next turn.
      QTRY_COMPARE(win->palette().color(QPalette::Base), dark.Palette.color(QPalette::Base));
      QCOMPARE(mark(), dark.Colour(TThemeColour::Difference));
      QTRY_COMPARE(FirstCharacterColour(editor), dark.Colour(TThemeColour::Comment));
      // The merge window's legend and the colours of its states.
      QTRY_VERIFY(legendHas(TThemeColour::MergeConflict, dark));
      QVERIFY(legendHas(TThemeColour::MergeText, dark));
      // The values that can be changed, in the grid, take the dark palette's colour too.
      QTreeWidgetItem* weight = win->Row("Weight");
      QVERIFY(weight);
      QCOMPARE(weight->foreground(TElTree::DataColumn).color(), dark.Palette.color(QPalette::Highlight));
      QCOMPARE(store.Open()->value("Theme").toInt(), 2);
    }
    // The next start takes the choice kept.
    Theme::Apply(TThemeChoice::System);
    QCOMPARE(QApplication::palette().color(QPalette::Window), desktopWindow);
    TTestMainForm again;
    QCOMPARE(again.Preferences.Theme, TThemeChoice::Dark);
    QCOMPARE(Theme::Applied(), TThemeChoice::Dark);
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
    ChooseTheme(again, TThemeChoice::System);
    QCOMPARE(QApplication::palette().color(QPalette::Window), desktopWindow);
    QCOMPARE(QApplication::style()->name(), desktopStyle);
    QCOMPARE(store.Open()->value("Theme").toInt(), 0);
  }

  void anUnknownThemeInTheStoreIsSystem()
  {
    const struct {
      QVariant Stored;
      TThemeChoice Choice;
    } cases[] = {
        {QVariant(), TThemeChoice::System},   {QVariant(1), TThemeChoice::Light},
        {QVariant(2), TThemeChoice::Dark},    {QVariant(3), TThemeChoice::System},
        {QVariant(-1), TThemeChoice::System}, {QVariant("dark"), TThemeChoice::System},
    };
    for (const auto& c : cases) {
      TTestStore store;
      std::unique_ptr<QSettings> settings = store.Open();
      if (c.Stored.isValid())
        settings->setValue("Theme", c.Stored);
      TPreferences preferences;
      preferences.Load(*settings);
      QCOMPARE(preferences.Theme, c.Choice);
    }
  }

  // Each icon drawn at the device pixels of 100 %, 150 % and 200 %, not a small image scaled up;
  // the boxes of the ones made of boxes fall on whole pixels, with no blurred edge.
  void iconsAreDrawnAtTheDevicePixelsAskedFor_data()
  {
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<bool>("boxes");
    QTest::newRow("Cut") << ImageListIcon(0) << false;
    QTest::newRow("Copy") << ImageListIcon(1) << true;
    QTest::newRow("Paste") << ImageListIcon(2) << true;
    QTest::newRow("Tile Horizontally") << ImageListIcon(15) << true;
    QTest::newRow("Tile Vertically") << ImageListIcon(16) << true;
    QTest::newRow("Cascade") << ImageListIcon(17) << true;
    QTest::newRow("close") << CloseIcon() << false;
    QTest::newRow("program") << ProgramIcon() << false;
  }

  void iconsAreDrawnAtTheDevicePixelsAskedFor()
  {
    QFETCH(QIcon, icon);
    QFETCH(bool, boxes);
    for (const double ratio : {1.0, 1.5, 2.0}) {
      const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
      const int pixels = int(16 * ratio);
      QCOMPARE(pixmap.size(), QSize(pixels, pixels));
      QCOMPARE(pixmap.devicePixelRatio(), ratio);
      const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
      int drawn = 0;
      int blurred = 0;
      for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
          const int alpha = qAlpha(image.pixel(x, y));
          drawn += alpha > 0;
          blurred += alpha > 0 && alpha < 255;
        }
      // Something drawn over a good part of it, growing with the pixels.
      QVERIFY2(drawn >= pixels * pixels / 8, qPrintable(QString("%1 pixels at %2").arg(drawn).arg(ratio)));
      if (boxes)
        QVERIFY2(blurred == 0, qPrintable(QString("%1 blurred pixels at %2").arg(blurred).arg(ratio)));
    }
  }
};

QTEST_MAIN(TThemeTest)
#include "ThemeTest.moc"

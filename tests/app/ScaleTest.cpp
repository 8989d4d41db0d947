// The windows at 200 % (QT_SCALE_FACTOR=2, set before the application starts): the main window
// with the first-start notice and the three editors, and Preferences, with no label elided and
// no button or list cut, and the tool bar's icons drawn at the screen's own pixels.
#include "tests/app/AppFixture.h"

#include "app/Preferences.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "ui/EditorFrame.h"
#include "views/RecordViews.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The visible labels, buttons and lists of `window` that are smaller than their contents need.
QStringList Cut(QWidget* window)
{
  QStringList cut;
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (!widget->isVisibleTo(window) || widget->size().isEmpty())
      continue;
    auto* label = qobject_cast<QLabel*>(widget);
    const bool text = (label && !label->text().isEmpty() && !label->wordWrap()) ||
                      qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget);
    if (!text)
      continue;
    // A word-wrapped label gets its height for its width; any other needs its whole hint.
    const QSize needed = widget->minimumSizeHint().expandedTo(label ? widget->sizeHint() : QSize());
    if (widget->width() < needed.width() || widget->height() < needed.height())
      cut << QString("%1 \"%2\": %3x%4, needs %5x%6")
                 .arg(widget->metaObject()->className(), label ? label->text()
                                                         : qobject_cast<QAbstractButton*>(widget)
                                                             ? qobject_cast<QAbstractButton*>(widget)->text()
                                                             : widget->objectName())
                 .arg(widget->width())
                 .arg(widget->height())
                 .arg(needed.width())
                 .arg(needed.height());
  }
  return cut;
}

}  // namespace

class TScaleTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void theScaleIsTwo() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  // What the checks below look for: a label and a button narrower than their text.
  void aSqueezedLabelOrButtonIsFound()
  {
    QWidget window;
    auto* label = new QLabel("A label of a good many words", &window);
    auto* button = new QPushButton("A button of many words", &window);
    label->resize(label->sizeHint());
    button->resize(button->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Cut(&window), QStringList());
    label->resize(label->sizeHint().width() / 2, label->sizeHint().height());
    button->resize(button->sizeHint().width() - 8, button->sizeHint().height());
    QCOMPARE(Cut(&window).size(), 2);
  }

  void nothingIsCutInTheMainWindowAndTheEditors()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.NoticeBar);
    const std::string files[] = {
        dir.Write("vehicles.bin", Samples::VehiclesDemo()),
        dir.Write("predmety.def", Samples::WeaponsDemo()),
        dir.Write("scene2.bin", Samples::SceneDemo()),
    };
    for (const std::string& file : files) {
      form.OpenFile(QString::fromStdString(file));
      QMdiSubWindow* child = form.MdiArea->activeSubWindow();
      QVERIFY2(child, file.c_str());
      child->showMaximized();
      // The vehicles with their chart beside the values and the plot's window.
      QWidget* plot = nullptr;
      if (auto* editor = qobject_cast<TEditorWin*>(child->widget()); editor && editor->Views->Serves("chart")) {
        editor->Views->ShowView("chart", true);
        editor->Views->ShowView("plot", true);
        plot = editor->findChild<QWidget*>("PlotWindow");
        QVERIFY(plot);
      }
      QTest::qWait(50);
      if (plot) {
        const QStringList cutPlot = Cut(plot);
        QVERIFY2(cutPlot.isEmpty(), qPrintable("plot:\n" + cutPlot.join('\n')));
        plot->hide();
      }
      const QStringList cut = Cut(child->widget());
      QVERIFY2(cut.isEmpty(), qPrintable(QString::fromStdString(file) + ":\n" + cut.join('\n')));
    }
    const QStringList cut = Cut(&form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));

    // The tool bar's icons at the window's device pixels: 32 for the 16 shown.
    const qreal ratio = form.devicePixelRatio();
    QCOMPARE(ratio, 2.0);
    int drawn = 0;
    for (QAction* action : form.ToolBar->actions()) {
      if (action->icon().isNull())
        continue;
      const QSize shown = form.ToolBar->iconSize();
      QCOMPARE(action->icon().pixmap(shown, ratio).size(), shown * 2);
      ++drawn;
    }
    QCOMPARE(drawn, 4);  // Open, Cut, Copy, Paste
  }

  void nothingIsCutInPreferences()
  {
    TTestStore store;
    TTestMainForm form;
    TPreferencesForm preferences(form.Preferences, &form);
    preferences.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preferences));
    const QStringList cut = Cut(&preferences);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }
};

int main(int argc, char** argv)
{
  // Before the application reads it.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TScaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ScaleTest.moc"

// Every control that can take the keyboard has a name that a screen reader can say: the main
// window, the three editor windows (their in-place editors, the bar about a changed file, the table
// of all records, the Problems pane and the scene's script workbench included), the About box, the progress pop-up,
// Merge Mods, Compare With, Preferences and the dialog that picks between two values of a field.
#include "tests/app/AppFixture.h"

#include "app/CompareForm.h"
#include "app/Html.h"
#include "app/MergeForm.h"
#include "app/Preferences.h"
#include "app/Progress.h"
#include "scene/Scene2.h"
#include "scene/SceneAdapter.h"
#include "scene/ScriptDiffForm.h"
#include "scene/ScriptFindPane.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "ui/ChangesReviewForm.h"
#include "ui/EditorFrame.h"
#include "ui/ValueChoiceForm.h"
#include "ui/ValueEditors.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/table/RecordTable.h"
#include "weapons/Weapons.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The name a screen reader says for a widget: its accessible name, or what the widget's kind
// takes in its place (a button's text, a window's title).
QString SpokenName(QWidget* widget)
{
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// The controls shown in `root` (itself included) that have no name, each as its class and object
// name with those of its parents up to `root`: those that can take the keyboard, and the buttons,
// tool bars and splitters a screen reader reaches with the mouse or its own keys.
QStringList Unnamed(QWidget* root)
{
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  QStringList unnamed;
  for (QWidget* widget : widgets) {
    const bool control = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget) ||
                         qobject_cast<QToolBar*>(widget) || qobject_cast<QSplitter*>(widget) ||
                         qobject_cast<QSplitterHandle*>(widget);
    if (!control || !widget->isVisibleTo(root) || !SpokenName(widget).isEmpty())
      continue;
    QStringList path;
    for (QWidget* w = widget; w && w != root->parentWidget(); w = w->parentWidget())
      path.prepend(QString::fromLatin1(w->metaObject()->className()) + "/" + w->objectName());
    unnamed << path.join(" > ");
  }
  return unnamed;
}

}  // namespace

class TAccessibilityTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void everyControlHasAName()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1000, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList unnamed;
    const auto check = [&unnamed](QWidget* root) { unnamed << Unnamed(root); };

    // The editors, each with its in-place editors open in turn.
    const std::string vehiclesPath = dir.Write("vehicles.bin", Samples::VehiclesDemo());
    form.OpenFile(QString::fromStdString(vehiclesPath));
    auto* vehicles = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    form.OpenFile(QString::fromStdString(dir.Write("predmety.def", Samples::WeaponsDemo())));
    auto* weapons = qobject_cast<TWeaponsWin*>(form.ActiveEditor());
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", Samples::SceneDemo())));
    auto* scene = qobject_cast<TScene2Win*>(form.ActiveEditor());
    QVERIFY(vehicles && weapons && scene);
    // The filter's clear button shows while the filter holds a text; a tool bar's button for the
    // buttons that do not fit shows when there are such.
    vehicles->ObjectFilter->setText("zz");
    for (QToolBar* bar : {form.ToolBar, vehicles->ToolBar})
      if (auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button"))
        more->show();
    check(&form);
    vehicles->ObjectFilter->clear();
    vehicles->StringTree->EditCell(vehicles->Row("Weight"));
    QVERIFY(vehicles->TreeEdit->Editor());
    check(vehicles);
    weapons->StringTree->EditCell(weapons->StringTree->GetItem(8));  // SoundType
    QVERIFY(weapons->TreeComboEdit->Editor());
    check(weapons);
    // The table of all records with an in-place editor open in it, and the Problems pane.
    vehicles->Views->ShowTable(true);
    vehicles->Views->ShowProblems(true);
    // The pane of values found, asking for a range (both its ends shown).
    vehicles->Views->ShowView("find", true);
    QVERIFY(vehicles->Views->ViewShown("find"));
    vehicles->findChild<QComboBox*>("FindMode")->setCurrentIndex(1);
    TRecordTable* table = vehicles->Views->Table();
    QVERIFY(table->SetCurrent(0, table->Model->ColumnOf("Weight")));
    table->ValueView->edit(table->ValueView->currentIndex());
    QVERIFY(table->Editors->Line->Editor() && table->ValueView->isAncestorOf(table->Editors->Line->Editor()));
    check(vehicles);
    // The chart beside the values and the plot of two columns in its own window.
    QTest::keyClick(table->Editors->Line->Editor(), Qt::Key_Escape);
    vehicles->Views->ShowView("chart", true);
    vehicles->Views->ShowView("plot", true);
    QVERIFY(vehicles->Views->ViewShown("chart") && vehicles->Views->ViewShown("plot"));
    check(vehicles);
    auto* plot = vehicles->findChild<QDialog*>("PlotWindow");
    QVERIFY(plot && plot->isVisible());
    check(plot);
    vehicles->Views->ShowView("plot", false);
    vehicles->Views->ShowView("chart", false);
    table->ValueView->edit(table->ValueView->currentIndex());
    // The bar about a file another program changed, with unsaved changes to keep.
    QTest::keyClick(table->Editors->Line->Editor(), Qt::Key_Escape);
    vehicles->ApplyValue(0, "Weight", "905");
    Samples::WriteBytes(vehiclesPath, Samples::VehiclesDemo() + "x");
    vehicles->CheckFileOnDisk();
    QVERIFY(vehicles->ChangedBar && vehicles->ChangedBar->isVisibleTo(vehicles));
    QVERIFY(vehicles->ChangedBar->findChild<QWidget*>("ChangedBarKeep")->isVisibleTo(vehicles));
    check(vehicles);

    // The scene's script workbench: the find and replace bar, Find in Scripts with its results,
    // and the differences from the stock file side by side.
    for (int i = 0; i < scene->ScriptsNode->childCount() && !scene->Editor->isEnabled(); ++i)
      scene->ObjectTree->Select(scene->ScriptsNode->child(i));
    QVERIFY(scene->Editor->isEnabled());
    scene->Editor->setFocus();
    QTest::keyClick(scene->Editor, Qt::Key_H, Qt::ControlModifier);
    scene->ShowFindInScripts();
    scene->FindPane->FindEdit->setText("tram01");
    QVERIFY(scene->FindInScripts() > 0);
    check(scene);
    std::unique_ptr<Exchange::TGameFile> stock = SceneKind.NewGameFile();
    QVERIFY(stock->Load(scene->FileName, nullptr));
    scene->Views->SetStock(std::move(stock), QString::fromStdString(scene->FileName));
    TScriptDiffForm* differences = scene->ShowStockDifferences();
    QVERIFY(differences);
    check(differences);
    differences->close();

    // Merge Mods, with the stock value beside the chosen one.
    form.FileMergeActionExecute();
    auto* merge = form.findChild<TMergeForm*>();
    QVERIFY(merge);
    merge->RecordFilter->setText("door");
    check(merge);
    merge->close();

    // The About box, the progress pop-up, Compare With and Preferences.
    THtmlForm about(&form);
    about.SetHtml("About Velkora", TMainForm::AboutHtml);
    about.show();
    check(&about);
    TProgressForm progress(&form);
    progress.Show();
    check(&progress);
    progress.Hide();
    Exchange::TDifference difference;
    difference.Record = "taxi";
    difference.Index = difference.OtherIndex = 5;
    difference.Field = "Weight";
    difference.This = "1180";
    difference.Other = "1650";
    TCompareForm compare("this.bin", "other.bin", {difference}, &form);
    compare.show();
    check(&compare);
    TPreferencesForm preferences(form.Preferences, &form);
    preferences.show();
    check(&preferences);
    TValueChoiceForm values(
        "Pick", {{"taxi", "Weight", "1000", "905", true}, {"Guard", "Script", "a\r\nb", "c", false}}, &form);
    values.show();
    check(&values);
    TChangesReviewForm review("Apply?", {{"taxi", 5, "Weight", "1180", "1200", "rounded"}}, &form);
    review.show();
    check(&review);

    unnamed.removeDuplicates();
    QVERIFY2(unnamed.isEmpty(), qPrintable("without a name:\n" + unnamed.join('\n')));
  }
};

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"

// Alt and a letter pick one control or menu only: every menu has a letter, and no two controls of a
// window or dialog, nor two entries of a menu, share one. Walks the main window with an editor of
// each kind (the bar about a changed file, the table and the Problems pane shown), its menus and
// every dialog of the program, in English and in each translation.
#include "tests/app/AppFixture.h"

#include "app/CompareForm.h"
#include "app/Html.h"
#include "app/Language.h"
#include "app/MergeForm.h"
#include "app/Preferences.h"
#include "app/Progress.h"
#include "scene/Scene2.h"
#include "scene/ScriptFindPane.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "ui/CodeEditor.h"
#include "ui/EditorFrame.h"
#include "ui/ValueChoiceForm.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "weapons/Weapons.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

namespace {

// The letter Alt picks in `text` ("&File": F), upper case, or empty.
QString Letter(const QString& text)
{
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? QString() : QString(key.toString()).remove("Alt+").toUpper();
}

// The shortcut letters of the controls shown in `root` (buttons, labels, group boxes, the menu bar's
// menus), each with what carries it; those inside `skip` are left out.
QMultiMap<QString, QString> Letters(QWidget* root, const QWidget* skip = nullptr)
{
  QMultiMap<QString, QString> letters;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    if (!widget->isVisibleTo(root) || (skip && (widget == skip || skip->isAncestorOf(widget))))
      continue;
    QStringList texts;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      texts << button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget); label && label->textFormat() != Qt::RichText)
      texts << label->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
      texts << box->title();
    else if (auto* bar = qobject_cast<QMenuBar*>(widget))
      for (QAction* menu : bar->actions())
        if (menu->isVisible())
          texts << menu->text();
    for (const QString& text : texts)
      if (const QString letter = Letter(text); !letter.isEmpty())
        letters.insert(letter, QString(text).replace('\n', ' '));
  }
  return letters;
}

// The letters that more than one control carries, as "where: X for a, b".
QStringList Duplicates(const QString& where, const QMultiMap<QString, QString>& letters)
{
  QStringList found;
  for (const QString& letter : letters.uniqueKeys())
    if (letters.count(letter) > 1)
      found << where + ": " + letter + " for " + QStringList(letters.values(letter)).join(", ");
  return found;
}

// The same for the entries of `menu` and of its submenus, each filled as it is when it opens.
QStringList MenuDuplicates(QMenu* menu)
{
  emit menu->aboutToShow();
  QMultiMap<QString, QString> letters;
  QStringList found;
  for (QAction* action : menu->actions()) {
    if (!action->isVisible() || action->isSeparator())
      continue;
    if (const QString letter = Letter(action->text()); !letter.isEmpty())
      letters.insert(letter, action->text());
    if (action->menu())
      found << MenuDuplicates(action->menu());
  }
  emit menu->aboutToHide();
  return found << Duplicates("menu " + QString(menu->title()).remove('&'), letters);
}

}  // namespace

class TShortcutLettersTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void everyMenuHasALetter()
  {
    TTestStore store;
    TTestMainForm form;
    QStringList without;
    for (QAction* menu : form.MainMenu->actions())
      if (Letter(menu->text()).isEmpty())
        without << menu->text();
    QVERIFY2(without.isEmpty(), qPrintable("menus without a letter: " + without.join(", ")));
    // The captions' text stays as it was.
    QStringList captions;
    for (QAction* menu : form.MainMenu->actions())
      captions << QString(menu->text()).remove('&');
    QCOMPARE(captions, (QStringList{"File", "Edit", "View", "Window", "Help"}));
  }

  void noTwoControlsShareALetter_data()
  {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("Czech") << "cs";
    QTest::newRow("German") << "de";
  }

  void noTwoControlsShareALetter()
  {
    QFETCH(QString, language);
    TReason why;
    QVERIFY2(Language::Install(language, {VELKORA_BUILD_TRANSLATIONS}, &why), why.English().c_str());
    const std::shared_ptr<void> english(nullptr, [](void*) { Language::Install(QString(), {}); });
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1280, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList found;

    const std::string vehiclesPath = dir.Write("vehicles.bin", Samples::VehiclesDemo());
    form.OpenFile(QString::fromStdString(vehiclesPath));
    auto* vehicles = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    form.OpenFile(QString::fromStdString(dir.Write("predmety.def", Samples::WeaponsDemo())));
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", Samples::SceneDemo())));
    QCOMPARE(form.EditorWindows().size(), 3);
    QVERIFY(vehicles);
    // The vehicles window with everything it can show: the table, the Problems pane and the bar
    // about a file another program changed, with unsaved changes to keep.
    vehicles->Views->ShowTable(true);
    vehicles->Views->ShowProblems(true);
    vehicles->ApplyValue(0, "Weight", "905");
    Samples::WriteBytes(vehiclesPath, Samples::VehiclesDemo() + "x");
    vehicles->CheckFileOnDisk();
    QVERIFY(vehicles->ChangedBar && vehicles->ChangedBar->isVisibleTo(vehicles));
    // The scene window with Find in Scripts open.
    for (TEditorWin* editor : form.EditorWindows())
      if (auto* scene = qobject_cast<TScene2Win*>(editor)) {
        scene->ObjectTree->Select(scene->ItemOf(*scene->RecordNamed("Door_East")));
        scene->ShowFindInScripts();
        QVERIFY(scene->FindPane->isVisibleTo(scene));
      }

    // The keys of an editor window work while it is active: they share the main window's with
    // those of that window alone.
    const QMultiMap<QString, QString> main = Letters(&form, form.MdiArea);
    for (TEditorWin* editor : form.EditorWindows()) {
      QMultiMap<QString, QString> letters = main;
      letters.unite(Letters(editor));
      found << Duplicates(editor->Caption(), letters);
    }
    // The scene window with the script editor's find and replace bar open instead.
    for (TEditorWin* editor : form.EditorWindows())
      if (auto* scene = qobject_cast<TScene2Win*>(editor)) {
        scene->FindPane->hide();
        scene->Editor->OpenFindBar(true);
        QMultiMap<QString, QString> letters = main;
        letters.unite(Letters(editor));
        found << Duplicates(editor->Caption() + ", the script's find bar open", letters);
      }
    for (QAction* menu : form.MainMenu->actions())
      if (menu->menu())
        found << MenuDuplicates(menu->menu());
    // The script editor's context menu, with the scene window's entries.
    for (TEditorWin* editor : form.EditorWindows())
      if (auto* scene = qobject_cast<TScene2Win*>(editor)) {
        const std::unique_ptr<QMenu> menu(scene->Editor->ContextMenu(QPoint(1, 1)));
        menu->setTitle("script editor's");
        found << MenuDuplicates(menu.get());
      }

    // The dialogs and the other windows.
    form.FileMergeActionExecute();
    auto* merge = form.findChild<TMergeForm*>();
    QVERIFY(merge);
    found << Duplicates("Merge Mods", Letters(merge));
    TPreferencesForm preferences(form.Preferences, &form);
    found << Duplicates("Preferences", Letters(&preferences));
    Exchange::TDifference difference;
    difference.Record = "taxi";
    difference.Field = "Weight";
    difference.This = "1180";
    difference.Other = "1650";
    TCompareForm compare("this.bin", "other.bin", {difference}, &form);
    found << Duplicates("Compare With", Letters(&compare));
    TValueChoiceForm values("Pick", {{"taxi", "Weight", "1000", "905", true}}, &form);
    found << Duplicates("values to keep", Letters(&values));
    THtmlForm about(&form);
    about.SetHtml("About Velkora", TMainForm::AboutHtml);
    found << Duplicates("About", Letters(&about));
    TProgressForm progress(&form);
    found << Duplicates("progress", Letters(&progress));

    QVERIFY2(found.isEmpty(), qPrintable("letters taken twice:\n" + found.join('\n')));
  }
};

QTEST_MAIN(TShortcutLettersTest)
#include "ShortcutLettersTest.moc"

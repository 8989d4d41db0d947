// The windows in Czech and German: the language chosen in Edit > Preferences... and kept in the
// settings store, the System choice taken from the user's language, and the translations of the
// main window's menus and of Qt's standard buttons. Without a language installed every text is
// English, as the other tests see it.
#include "tests/app/AppFixture.h"

#include "app/ExchangeCommands.h"
#include "app/Language.h"
#include "app/Preferences.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "exchange/CellEdits.h"
#include "exchange/Checks.h"
#include "exchange/CommandFiles.h"
#include "exchange/Exchange.h"
#include "exchange/Expression.h"
#include "exchange/Presets.h"
#include "kinds/FileKinds.h"
#include "kinds/KindWindows.h"
#include "scene/Scene2.h"
#include "scene/SceneDocument.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/Samples.h"
#include "ui/ShownNames.h"
#include "vehicles/Vehicles.h"
#include "vehicles/VehiclesFile.h"
#include "views/RecordViews.h"
#include "views/table/RecordTable.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The translations built with the program.
const QStringList BuiltFolders{QStringLiteral(VELKORA_BUILD_TRANSLATIONS)};

// Installs the translation of `code` for its lifetime; English again afterwards.
class TLanguageScope {
public:
  explicit TLanguageScope(const QString& code)
  {
    TReason why;
    Installed = Language::Install(code, BuiltFolders, &why);
    Reason = QString::fromStdString(why.English());
  }
  ~TLanguageScope() { Language::Install(QString(), {}); }
  bool Installed;
  QString Reason;
};

QStringList MenuCaptions(const TMainForm& form)
{
  QStringList captions;
  for (QAction* menu : form.MainMenu->actions())
    captions << QString(menu->text()).remove('&');
  return captions;
}

QString CancelText()
{
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text().remove('&');
}

// A refused preset (a ratio that is no number), condition (a parenthesis not closed), rules file
// (bounds the wrong way round), import (a value that may be spelt with groups of thousands or a
// decimal point; a Weight beyond a whole number's range) and a value set to a negative number,
// each with its English, over vehicle records; the notice of an opening that found a journal not
// fitting the file "stopped.bin" made in `dir`, and an import's note of a value rounded.
struct TRefusedText {
  TReason Reason;
  std::string English;
};
std::vector<TRefusedText> RefusedTexts(Exchange::TRecordsAdapter& records, TScratchDir& dir)
{
  const std::string stopped = dir.Write("stopped.bin", "0123456789");
  std::vector<TRefusedText> texts = {
      {{}, "line 2: the ratio of Weight must be a number"},
      {{}, "the expression cannot be read: the end, where a parenthesis is not closed, at character 12"},
      {{}, "line 1: the rule for Weight has its minimum above its maximum"},
      {{},
       "line 2: SpeedModifier of record 0 \"fordtco\": \"2.500\" may be 2500 (\".\" between thousands, as a file with "
       "decimal commas writes them) or 2.5 (\".\" as the decimal point): write 2500 or 2.5 instead"},
      {{},
       "line 2: Weight of record 0 \"fordtco\": \"3000000000\" is out of range: Weight takes whole numbers from 0 "
       "to 2147483647"},
      {{}, "\"fordtco\" (record 0), Weight: \"-5\" is negative, and the editor takes no negative numbers here"},
      {{},
       "The journal " + TRollbackJournal::PathOf(stopped) +
           " of a save of this file that was stopped part-way is there, but it does not fit the file, which has been "
           "changed since, so it cannot be told whether the file holds some of that save's values and not others: it "
           "was not applied and is left where it is, and the file cannot be saved while it is there (if the file is "
           "as it should be, move the journal away)."},
      {{}, "the old value rounded to 2 decimals: a number format that shows fewer digits?"},
  };
  Exchange::TPreset preset;
  Exchange::ReadPreset("{\"values\": {\n  \"Weight\": {\"ratio\": \"x\"}}}", records, preset, &texts[0].Reason);
  Exchange::TExpression condition;
  condition.Read("(Weight > 1", records, &texts[1].Reason);
  Exchange::TValueChecks checks;
  checks.AddRules(R"([{"field": "Weight", "minimum": 5, "maximum": 1}])", records, &texts[2].Reason);
  const Exchange::TApplyReport import =
      Exchange::ImportRecords(records, "Index;Name;SpeedModifier\n0;fordtco;2.500\n", false, Kinds::All());
  if (!import.Problems.empty())
    texts[3].Reason = import.ProblemReasons().front();
  const Exchange::TApplyReport tooLarge =
      Exchange::ImportRecords(records, "Index;Name;Weight\n0;fordtco;3000000000\n", false, Kinds::All());
  if (!tooLarge.Problems.empty())
    texts[4].Reason = tooLarge.ProblemReasons().front();
  const Exchange::TCellPlan negative =
      Exchange::PlanOperation(records, {{0, records.FieldIndex("Weight")}}, Exchange::TCellOperation::Set, "-5");
  if (!negative.Refused.empty())
    texts[5].Reason = Exchange::RefusalText(records, negative.Refused.front());
  TRollbackJournal unfitting;
  unfitting.FileSize = 11;
  unfitting.BelongsTo(stopped);
  dir.Write(Files::NameOf(TRollbackJournal::PathOf(stopped)), unfitting.Encode());
  Files::TOpening opening;
  opening.Begin(stopped, Files::TRecovery::Inspect);
  opening.End();
  texts[6].Reason = opening.Notice();
  texts[7].Reason = Exchange::MisreadingNote({"fordtco", 0, 0, "Weight", "1.23", "1.2345"}, false);
  return texts;
}

}  // namespace

class TLanguageTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void theMenusAndQtsButtonsComeOutInTheLanguage_data()
  {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("preferences");
    QTest::newRow("English") << QString() << QStringList{"File", "Edit", "View", "Window", "Help"} << "Cancel"
                             << "Preferences...";
    QTest::newRow("Czech") << "cs" << QStringList{"Soubor", "Úpravy", "Zobrazit", "Okno", "Nápověda"} << "Zrušit"
                           << "Předvolby...";
    QTest::newRow("German") << "de" << QStringList{"Datei", "Bearbeiten", "Ansicht", "Fenster", "Hilfe"} << "Abbrechen"
                            << "Einstellungen...";
  }

  void theMenusAndQtsButtonsComeOutInTheLanguage()
  {
    QFETCH(QString, code);
    QFETCH(QStringList, menus);
    QFETCH(QString, cancel);
    QFETCH(QString, preferences);
    TTestStore store;
    {
      TLanguageScope language(code);
      QVERIFY2(language.Installed, qPrintable(language.Reason));
      TTestMainForm form;
      QCOMPARE(MenuCaptions(form), menus);
      QCOMPARE(QString(form.EditPreferencesAction->text()).remove('&'), preferences);
      QCOMPARE(CancelText(), cancel);
    }
    // Removed again, the texts are English.
    TTestMainForm form;
    QCOMPARE(MenuCaptions(form), (QStringList{"File", "Edit", "View", "Window", "Help"}));
    QCOMPARE(CancelText(), QString("Cancel"));
  }

  void aLanguageWithoutATranslationLeavesEnglish()
  {
    TTestStore store;
    TLanguageScope language("xx");
    QVERIFY(!language.Installed);
    QVERIFY2(language.Reason.contains("velkora_xx.qm"), qPrintable(language.Reason));
    TTestMainForm form;
    QCOMPARE(MenuCaptions(form).first(), QString("File"));
  }

  void systemIsTheUsersLanguageWhereVelkoraHasIt_data()
  {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    const int system = int(TLanguageChoice::System);
    QTest::newRow("System, Czech") << system << "cs_CZ"
                                   << "cs";
    QTest::newRow("System, German in Austria") << system << "de_AT"
                                               << "de";
    QTest::newRow("System, Russian") << system << "ru_RU"
                                     << "";
    QTest::newRow("System, Slovak") << system << "sk_SK"
                                    << "";
    QTest::newRow("System, English") << system << "en_US"
                                     << "";
    QTest::newRow("English on a Czech desktop") << int(TLanguageChoice::English) << "cs_CZ"
                                                << "";
    QTest::newRow("Czech on an English desktop") << int(TLanguageChoice::Czech) << "en_US"
                                                 << "cs";
    QTest::newRow("German on a Czech desktop") << int(TLanguageChoice::German) << "cs_CZ"
                                               << "de";
  }

  void systemIsTheUsersLanguageWhereVelkoraHasIt()
  {
    QFETCH(int, choice);
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(Language::Code(static_cast<TLanguageChoice>(choice), QLocale(locale)), code);
  }

  void theChoiceIsKeptInTheSettingsStore()
  {
    TTestStore store;
    for (const TLanguageChoice choice :
         {TLanguageChoice::English, TLanguageChoice::Czech, TLanguageChoice::German, TLanguageChoice::System}) {
      TPreferences chosen;
      chosen.Language = choice;
      chosen.Save(*store.Open());
      TPreferences read;
      read.Load(*store.Open());
      QCOMPARE(int(read.Language), int(choice));
      QCOMPARE(store.Open()->value("Language").toInt(), int(choice));
    }
    // A value written by hand or by a later version is System.
    for (const QVariant& odd : {QVariant(4), QVariant(-1), QVariant("Czech")}) {
      store.Open()->setValue("Language", odd);
      TPreferences read;
      read.Language = TLanguageChoice::German;
      read.Load(*store.Open());
      QCOMPARE(int(read.Language), int(TLanguageChoice::System));
    }
  }

  void thePreferencesListTheLanguagesAndSayWhenTheyShow()
  {
    TPreferences preferences;
    preferences.Language = TLanguageChoice::Czech;
    TPreferencesForm form(preferences);
    QStringList items;
    for (int i = 0; i < form.LanguageBox->count(); ++i)
      items << form.LanguageBox->itemText(i);
    QCOMPARE(items, (QStringList{"System", "English", "Čeština", "Deutsch"}));
    QCOMPARE(form.LanguageBox->currentIndex(), int(TLanguageChoice::Czech));
    QVERIFY(!form.LanguageNote->isVisibleTo(&form));
    form.LanguageBox->setCurrentIndex(int(TLanguageChoice::German));
    QVERIFY(form.LanguageNote->isVisibleTo(&form));
    QCOMPARE(form.LanguageNote->text(), QString("A new language shows at the next start."));
    QCOMPARE(int(form.Chosen().Language), int(TLanguageChoice::German));
    form.LanguageBox->setCurrentIndex(int(TLanguageChoice::Czech));
    QVERIFY(!form.LanguageNote->isVisibleTo(&form));
  }

  // The names the records keep in English as keys, as the windows show them in each language:
  // known ones translated, anything else as it came.
  void theRecordsNamesShowInTheLanguage_data()
  {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("fields");  // Weight, ScriptLengthPos, a name of no field
    QTest::addColumn<QStringList>("titles");  // Reading Objects, one in UTF-8 the windows do not know
    QTest::addColumn<QStringList>("steps");   // Paste, Multiply Weight, Roof, a record's own name
    QTest::newRow("English") << QString() << QStringList{"Weight", "ScriptLengthPos", "Weightless"}
                             << QStringList{"Reading Objects", "Čtení č"}
                             << QStringList{"Paste", "Multiply Weight", "Roof", "Set fordtco"};
    QTest::newRow("Czech") << "cs" << QStringList{"Hmotnost", "Pozice délky skriptu", "Weightless"}
                           << QStringList{"Čtení objektů", "Čtení č"}
                           << QStringList{"Vložit", "Násobit Hmotnost", "Střecha", "Set fordtco"};
    QTest::newRow("German") << "de" << QStringList{"Gewicht", "Position Skriptlänge", "Weightless"}
                            << QStringList{"Objekte werden gelesen", "Čtení č"}
                            << QStringList{"Einfügen", "Gewicht multiplizieren", "Dach", "Set fordtco"};
  }

  void theRecordsNamesShowInTheLanguage()
  {
    QFETCH(QString, code);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, steps);
    TLanguageScope language(code);
    QVERIFY2(code.isEmpty() || language.Installed, qPrintable(language.Reason));
    QCOMPARE((QStringList{ShownFieldName("Weight", &VehiclesWindow), ShownFieldName("ScriptLengthPos", &SceneWindow),
                          ShownFieldName("Weightless", &VehiclesWindow)}),
             fields);
    const std::string utf8 = QString("Čtení č").toStdString();
    QCOMPARE((QStringList{KindWindows::ShownProgressTitle("Reading Objects"), KindWindows::ShownProgressTitle(utf8)}),
             titles);
    QCOMPARE((QStringList{ShownStepName("Paste", &VehiclesWindow), ShownStepName("Multiply Weight", &VehiclesWindow),
                          ShownStepName("Roof", &VehiclesWindow), ShownStepName("Set fordtco", &VehiclesWindow)}),
             steps);
  }

  // In Czech the vehicles window shows Weight as "Hmotnost" in the grid and the table, while a copy
  // of the column carries the English name that exports use, and pastes back.
  void theVehiclesWindowShowsItsFieldsInCzechAndCopiesTheirKeys()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TLanguageScope language("cs");
    QVERIFY2(language.Installed, qPrintable(language.Reason));
    TTestMainForm form;
    form.resize(1000, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    std::vector<Fixture::TVehicleValues> cars = {Fixture::Car("fordtco", 1), Fixture::Car("chev", 2)};
    cars[0].Weight = 780;
    cars[1].Weight = 1350;
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", Fixture::File(cars))));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    QTreeWidgetItem* weight = win->Row("Weight");
    QVERIFY(weight);
    QCOMPARE(weight->text(0), QString("Hmotnost"));

    win->Views->ShowTable(true);
    TRecordTable& table = *win->Views->Table();
    const int column = table.Model->ColumnOf("Weight");
    QCOMPARE(table.Model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Hmotnost"));
    QCOMPARE(table.Model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Weight"));
    table.ValueView->selectColumn(column);
    table.ValueView->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table.ValueView));
    emit form.MenuEdit->aboutToShow();
    form.EditCopy1->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("Weight\n780\n1350\n"));

    QApplication::clipboard()->setText("Weight\n790\n1350\n");
    emit form.MenuEdit->aboutToShow();
    form.EditPaste1->trigger();
    QCOMPARE(win->Vehicles.Records()[0].Weight, 790.0f);
    QVERIFY(dialogs.Questions.isEmpty());
    emit form.MenuEdit->aboutToShow();
    QCOMPARE(form.EditUndoAction->text(), QString("Zpět: Vložit"));

    // The title shows the kind in Czech, while the caption that File > Save reads stays English:
    // the window is still a vehicles window, and its change is saved.
    QVERIFY2(win->windowTitle().startsWith("Editor vozidel - "), qPrintable(win->windowTitle()));
    QVERIFY(win->Caption().startsWith("Vehicles Editor - "));
    emit form.MenuFile->aboutToShow();
    QVERIFY(form.FileSaveAction->isEnabled());
    form.FileSaveAction->trigger();
    TVehiclesFile saved;
    QVERIFY(saved.Load(win->FileName));
    QCOMPARE(saved.Records()[0].Weight, 790.0f);
  }

  // The reasons the core gives come out in Czech: a refused value (the rule in the status bar, an
  // entry that is no number in the error report), a refused import row and a failed save.
  void theReasonsOfRefusalsAndFailuresComeOutInCzech()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TLanguageScope language("cs");
    QVERIFY2(language.Installed, qPrintable(language.Reason));
    TTestMainForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    std::vector<Fixture::TVehicleValues> cars = {Fixture::Car("fordtco", 1)};
    cars[0].Weight = 780;
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", Fixture::File(cars))));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);

    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win->ObjectTree));
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Down);  // Weight
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("1.5");
    PressKey(Qt::Key_Return);
    QCOMPARE(dialogs.Messages, QStringList{"'1.5' není platné celé číslo"});
    QCOMPARE(form.StatusBar->currentMessage().section(": ", 1), QString("Hmotnost přijímá celé číslo od 0 do 99999."));
    PressKey(Qt::Key_Escape);
    QVERIFY(!win->Modified);
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("790");
    PressKey(Qt::Key_Return);
    QVERIFY(win->Modified);

    dialogs.Messages.clear();
    dialogs.setNextPath(QString::fromStdString(dir.Write("w.csv", "Index,Name,Weight\r\n0,fordtco,12.5\r\n")));
    form.FileImportAction->trigger();
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY2(dialogs.Messages[0].endsWith("řádek 2: Hmotnost (záznam 0 \"fordtco\"): \"12.5\" není celé číslo a "
                                          "Hmotnost přijímá jen celá čísla"),
             qPrintable(dialogs.Messages[0]));

    // A preset, a condition, a rules file, two imports and a value set refused; an opening over a
    // journal that does not fit, and a value the import notes as rounded.
    const QStringList czech = {
        "řádek 2: poměr Hmotnost musí být číslo",
        "výraz nelze přečíst: konec, kde závorka není uzavřena, na znaku 12",
        "řádek 1: pravidlo pro Hmotnost má minimum nad maximem",
        "řádek 2: Úprava rychlosti (záznam 0 \"fordtco\"): \"2.500\" může být 2500 („.“ mezi tisíci, jak je píše "
        "soubor s "
        "desetinnými čárkami) nebo 2.5 („.“ jako desetinná tečka): napište místo toho 2500 nebo 2.5",
        "řádek 2: Hmotnost (záznam 0 \"fordtco\"): \"3000000000\" je mimo rozsah: Hmotnost přijímá celá čísla od 0 do "
        "2147483647",
        "\"fordtco\" (záznam 0), Hmotnost: \"-5\" je záporné a editor tu záporná čísla nepřijímá",
        QString("Deník %1 uložení tohoto souboru, které se zastavilo v půli, tu je, ale neodpovídá souboru, který se "
                "mezitím změnil, takže nelze říci, zda soubor obsahuje některé hodnoty toho uložení a jiné ne: nebyl "
                "použit a zůstává, kde je, a soubor nelze uložit, dokud tam je (je-li soubor takový, jaký má být, "
                "přesuňte deník jinam).")
            .arg(QString::fromStdString(TRollbackJournal::PathOf(dir.Path("stopped.bin")))),
        "stará hodnota zaokrouhlená na desetinná místa (2): formát čísla, který ukazuje méně číslic?",
    };
    const std::vector<TRefusedText> texts = RefusedTexts(*win->Document().Records(), dir);
    for (size_t i = 0; i < texts.size(); ++i) {
      QCOMPARE(texts[i].Reason.English(), texts[i].English);
      QCOMPARE(ShownReason(texts[i].Reason, win->Document().Window()), czech[static_cast<int>(i)]);
    }

    dialogs.Messages.clear();
    {
      TFileFaults faults;
      faults.FailWriteOf = win->FileName;
      faults.FailWriteCall = -1;
      TInjectedFileFaults injected(faults);
      win->SaveFile();
    }
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY2(dialogs.Messages[0].contains("Vozidla nebyla uložena: zápis do souboru selhal ("),
             qPrintable(dialogs.Messages[0]));
    QVERIFY2(dialogs.Messages[0].endsWith(". Nic nebylo zapsáno."), qPrintable(dialogs.Messages[0]));
  }
  // A failed save of the scene says why in German: the record's name and the path go into the
  // translated reason as they are.
  void theSceneSaveTellsWhyItFailedInGerman()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TLanguageScope language("de");
    QVERIFY2(language.Installed, qPrintable(language.Reason));
    const std::string path = dir.Write("scene2.bin", Samples::SceneDemo());
    TScene2Win win;
    win.SetCaption(QString::fromStdString("Scene2 Editor - " + path));
    win.LoadFile(path);
    // The copy's name taken by a folder: the save stops before anything is written.
    const QString copy = QString::fromStdString(path + ".NEW");
    QVERIFY(QDir().mkdir(copy));
    QTreeWidgetItem* door = nullptr;
    for (QTreeWidgetItemIterator it(win.ObjectTree); *it && !door; ++it)
      if ((*it)->text(0) == "Door_East" && (*it)->parent() == win.ScriptsNode)
        door = *it;
    QVERIFY(door);
    win.ObjectTree->Select(door);
    QTest::keyClicks(win.Editor, "edit ");
    win.SaveFile();
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY2(dialogs.Messages[0].startsWith("Änderungen können nicht gespeichert werden, versuchen Sie es erneut\n\n"
                                            "Das Skript von Door_East konnte nicht gespeichert werden: die Kopie "
                                            "konnte nicht angelegt werden (" +
                                            copy),
             qPrintable(dialogs.Messages[0]));
    QVERIFY2(dialogs.Messages[0].endsWith("). Die Datei wurde nicht geändert."), qPrintable(dialogs.Messages[0]));
    QVERIFY(win.Modified);
  }

  // An export of the scene's scripts into a folder that cannot be made (a file stands where it
  // would be) says why in German, the folder's path as it is.
  void theScriptExportTellsWhyItFailedInGerman()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TLanguageScope language("de");
    QVERIFY2(language.Installed, qPrintable(language.Reason));
    const std::string path = dir.Write("scene2.bin", Samples::SceneDemo());
    TScene2Win win;
    win.SetCaption(QString::fromStdString("Scene2 Editor - " + path));
    win.LoadFile(path);
    const QString folder = QString::fromStdString(dir.Write("taken", "a file")) + "/scripts";
    dialogs.setNextPath(folder);
    ExchangeCommands::Export(win);
    QCOMPARE(dialogs.Messages, QStringList{"der Ordner " + folder + " kann nicht angelegt werden"});
  }

  // The same in German, with the reasons of a damaged import and of a value the rules flag.
  void theReasonsOfRefusalsAndFailuresComeOutInGerman()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TLanguageScope language("de");
    QVERIFY2(language.Installed, qPrintable(language.Reason));
    TTestMainForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    std::vector<Fixture::TVehicleValues> cars = {Fixture::Car("fordtco", 1)};
    cars[0].Weight = 780;
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", Fixture::File(cars))));
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);

    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win->ObjectTree));
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Down);  // Weight
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("1.5");
    PressKey(Qt::Key_Return);
    QCOMPARE(dialogs.Messages, QStringList{"'1.5' ist kein gültiger Ganzzahlwert"});
    QCOMPARE(form.StatusBar->currentMessage().section(": ", 1),
             QString("Gewicht nimmt eine ganze Zahl von 0 bis 99999."));
    PressKey(Qt::Key_Escape);

    // Imports refused as a whole and row by row.
    const struct {
      const char* Csv;
      const char* Says;
    } imports[] = {
        {"Index,Name,Weight\r\n0,fordtco,12.5\r\n",
         "Zeile 2: Gewicht von Datensatz 0 \"fordtco\": \"12.5\" ist keine ganze Zahl, und Gewicht nimmt nur ganze "
         "Zahlen"},
        {"Index,Name,Weight\r\n0,\"fordtco\"x,12\r\n",
         "Zeile 2: auf einen Wert in Anführungszeichen folgt vor dem nächsten Komma anderer Text"},
        {"Index,Name,Weight,Colour\r\n0,fordtco,12,red\r\n",
         "die Spalte \"Colour\" ist kein Wert einer vehicles-Datei"},
        {"Index,Name,Weight\r\n0,fordtco,1\xe2\x86\x92\r\n", "Zeile 2: der Wert Gewicht enthält das Zeichen "},
    };
    for (const auto& c : imports) {
      dialogs.Messages.clear();
      dialogs.setNextPath(QString::fromStdString(dir.Write("w.csv", c.Csv)));
      form.FileImportAction->trigger();
      QCOMPARE(dialogs.Messages.size(), 1);
      QVERIFY2(dialogs.Messages[0].contains(QString::fromUtf8(c.Says)), qPrintable(dialogs.Messages[0]));
    }
    QVERIFY(!win->Modified);

    // A value the rules flag, as the grid's tip and the Problems pane tell it.
    TReason refused;
    QVERIFY(win->Views->SetRules(R"([{"field": "Weight", "maximum": 700}])", "rules.json", &refused));
    const int weight = win->Document().Records()->FieldIndex("Weight");
    TReason why;
    QVERIFY(!win->Document().Passes(0, weight, &why));
    QCOMPARE(ShownReason(why, win->Document().Window()),
             QString("Gewicht ist 780, über dem Maximum 700 der Regeldatei"));
    QCOMPARE(why.English(), "Weight is 780, above the rules file's maximum of 700");

    // A preset, a condition, a rules file, two imports and a value set refused; an opening over a
    // journal that does not fit, and a value the import notes as rounded.
    const QStringList german = {
        "Zeile 2: das Verhältnis von Gewicht muss eine Zahl sein",
        "der Ausdruck kann nicht gelesen werden: das Ende, wo eine Klammer nicht geschlossen ist, bei Zeichen 12",
        "Zeile 1: die Regel für Gewicht hat ihr Minimum über ihrem Maximum",
        "Zeile 2: Tempomodifikator von Datensatz 0 \"fordtco\": \"2.500\" kann 2500 sein („.“ zwischen Tausendern, wie "
        "eine "
        "Datei mit Dezimalkommas sie schreibt) oder 2.5 („.“ als Dezimalpunkt): schreiben Sie stattdessen 2500 oder "
        "2.5",
        "Zeile 2: Gewicht von Datensatz 0 \"fordtco\": \"3000000000\" liegt außerhalb des Bereichs: Gewicht nimmt "
        "ganze Zahlen von 0 bis 2147483647",
        "\"fordtco\" (Datensatz 0), Gewicht: \"-5\" ist negativ, und der Editor nimmt hier keine negativen Zahlen",
        QString("Das Journal %1 eines mittendrin angehaltenen Speicherns dieser Datei ist da, aber es passt nicht zur "
                "Datei, die seitdem geändert wurde, daher lässt sich nicht sagen, ob die Datei einige Werte dieses "
                "Speicherns enthält und andere nicht: Es wurde nicht angewendet und bleibt, wo es ist, und die Datei "
                "kann nicht gespeichert werden, solange es da ist (wenn die Datei so ist, wie sie sein soll, "
                "verschieben Sie das Journal).")
            .arg(QString::fromStdString(TRollbackJournal::PathOf(dir.Path("stopped.bin")))),
        "der alte Wert auf 2 Nachkommastellen gerundet: ein Zahlenformat, das weniger Stellen zeigt?",
    };
    const std::vector<TRefusedText> texts = RefusedTexts(*win->Document().Records(), dir);
    for (size_t i = 0; i < texts.size(); ++i) {
      QCOMPARE(texts[i].Reason.English(), texts[i].English);
      QCOMPARE(ShownReason(texts[i].Reason, win->Document().Window()), german[static_cast<int>(i)]);
    }
    // A value no field of the kind holds, and an output that is a folder: the field's name and the
    // nested reason translated, the value and the path as they are.
    TReason notSet;
    QVERIFY(!win->Document().Records()->SetValue(0, weight, "abc", &notSet));
    QCOMPARE(ShownReason(notSet, win->Document().Window()), QString("\"abc\" ist kein Wert von Gewicht: es enthält "
                                                                    "eine Zahl"));
    QCOMPARE(notSet.English(), "\"abc\" is no value of Weight: it holds a number");
    Exchange::TCommandFiles outputs;
    TReason refusedOutput;
    QVERIFY(!outputs.Output(dir.Root(), "the export", false, &refusedOutput));
    QCOMPARE(ShownReason(refusedOutput), QString::fromStdString(dir.Root()) +
                                             " ist ein Ordner; es wurde nichts "
                                             "geschrieben");
    QCOMPARE(refusedOutput.English(), dir.Root() + " is a folder; nothing was written");

    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("790");
    PressKey(Qt::Key_Return);
    QVERIFY(win->Modified);
    dialogs.Messages.clear();
    {
      TFileFaults faults;
      faults.FailWriteOf = win->FileName;
      faults.FailWriteCall = -1;
      TInjectedFileFaults injected(faults);
      win->SaveFile();
    }
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY2(dialogs.Messages[0].contains("Die Fahrzeuge wurden nicht gespeichert: das Schreiben in die Datei ist "
                                          "fehlgeschlagen ("),
             qPrintable(dialogs.Messages[0]));
    QVERIFY2(dialogs.Messages[0].endsWith(". Es wurde nichts geschrieben."), qPrintable(dialogs.Messages[0]));
  }
};

QTEST_MAIN(TLanguageTest)
#include "LanguageTest.moc"

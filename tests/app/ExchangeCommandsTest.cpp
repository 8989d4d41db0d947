// File > Export..., Import..., Export Changes..., Apply Patch... and Compare With... through the
// main window, on the demo files: round trips that change nothing, a changed value that Save
// writes alone, refused data, patches and the Compare dialog.
#include "tests/app/AppFixture.h"

#include "app/CompareForm.h"
#include "app/Progress.h"
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/WeaponsSample.h"
#include "ui/ChangesReviewForm.h"
#include "ui/EditorFrame.h"
#include "vehicles/Vehicles.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Record indices in the vehicles demo.
constexpr int DemoFordtco = 0;
// The taxi's record index in the vehicles demo. The conflict message expects "record 5" and
// Compare's tooltip "record %1" of it, so both rest on this number matching the demo's record
// order.
constexpr int DemoTaxi = 5;

// Converts a UTF-8 std::string path or text to a QString; every path handed to the recorded
// dialogs and to the main window goes through it.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// A game file of the kind of `path`, loaded through the file classes.
std::unique_ptr<Exchange::TGameFile> LoadGame(const std::string& path)
{
  // The kind is picked from the file at `path`. When no kind is detected, or the kind makes no
  // game file, the result is null and nothing is loaded.
  const TFileKind* kind = Kinds::Detect(path);
  std::unique_ptr<Exchange::TGameFile> file = kind ? kind->NewGameFile() : nullptr;
  // Load runs only on a file the kind could make, and its second argument is passed as null here.
  if (file)
    file->Load(path, nullptr);
  return file;
}

// Writes `bytes` as `name` with `data` (CSV) imported and saved by the core: the "other" file.
std::string WriteChanged(const TScratchDir& dir, const std::string& name, const std::string& bytes,
                         const std::string& data)
{
  // The bytes are written to disk first, so the core loads them as the app would. The CSV is then
  // imported into the loaded records and saved over the same path.
  const std::string path = dir.Write(name, bytes);
  std::unique_ptr<Exchange::TGameFile> file = LoadGame(path);
  const Exchange::TApplyReport report = Exchange::ImportRecords(file->Records(), data, true, Kinds::All());
  // A refused row, an import that changes nothing, or a failed Save only logs a warning. The path
  // is returned either way, so the test goes on and its later checks fail instead.
  if (report.Refused() || report.Changes == 0 || !file->Save())
    qWarning("the changed fixture could not be made: %s", report.ProblemText().c_str());
  return path;
}

// The values in which the files at `path` and `other` differ.
std::vector<Exchange::TDifference> Differences(const std::string& path, const std::string& other)
{
  // The first file's values become each difference's This side: in the Save test,
  // Differences(saved, stock) reports This as "1650", the saved value.
  std::unique_ptr<Exchange::TGameFile> a = LoadGame(path);
  std::unique_ptr<Exchange::TGameFile> b = LoadGame(other);
  return Exchange::Compare(a->Records(), b->Records());
}

// Replaces the value under `column` in the CSV line of the record `index` (no quoted fields in it).
std::string WithCsvValue(const std::string& csv, int index, const std::string& column, const std::string& value)
{
  QStringList lines = QString::fromStdString(csv).split("\r\n");
  const int at = static_cast<int>(lines[0].split(',').indexOf(Q('"' + column + '"')));
  // Splitting on every comma keeps the fields aligned only because the line holds no quoted field
  // with a comma in it. The new value is written unquoted.
  QStringList fields = lines[index + 1].split(',');
  fields[at] = Q(value);
  lines[index + 1] = fields.join(',');
  return lines.join("\r\n").toStdString();
}

// Collects the texts of every column of one row, left to right, so a whole row can be compared
// with a QStringList at once. Each cell of the row must have an item.
QStringList TableRow(const QTableWidget& table, int row)
{
  QStringList cells;
  for (int column = 0; column < table.columnCount(); ++column)
    cells << table.item(row, column)->text();
  return cells;
}

}  // namespace

class TExchangeCommandsTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

  // A shown main window with its own settings store and recorded dialogs.
  struct TSetup {
    // Members are built in declaration order and destroyed in reverse. The form, declared last, is
    // therefore created after and torn down before the settings store, recorded dialogs, progress
    // recorder and scratch folder.
    TTestStore store;
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    TScratchDir dir;
    TTestMainForm form;
    // The form is shown at once, so isVisible checks on its children, such as the Compare dialog,
    // can hold.
    TSetup() { form.show(); }
    // Writes `bytes` into the scratch folder under `name` and opens that path through the form. It
    // returns whichever editor is then active, or null if none opened.
    TEditorWin* Open(const std::string& name, const std::string& bytes)
    {
      form.OpenFile(Q(dir.Write(name, bytes)));
      return form.ActiveEditor();
    }
  };

  // The commands are listed in the order the first test expects their texts; all five need an open
  // editor.
  static QList<QAction*> Commands(TMainForm& form)
  {
    return {form.FileExportAction, form.FileImportAction, form.FileExportChangesAction, form.FileApplyPatchAction,
            form.FileCompareAction};
  }

private slots:
  void commandsAreInTheFileMenuAndNeedAnActiveEditor()
  {
    TSetup s;
    const QList<QAction*> menu = s.form.MenuFile->actions();
    QStringList texts;
    // Each command is disabled while no editor is open, and triggering it anyway must open no file
    // dialog.
    for (QAction* a : Commands(s.form)) {
      QVERIFY(menu.contains(a));
      QVERIFY(!a->isEnabled());
      texts << a->text();
      a->trigger();
    }
    QCOMPARE(texts,
             (QStringList{"&Export...", "&Import...", "Export C&hanges...", "Apply &Patch...", "Co&mpare With..."}));
    QVERIFY(s.dialogs.FileDialogs.isEmpty());

    s.Open("vehicles.bin", Samples::VehiclesDemo());
    for (QAction* a : Commands(s.form))
      QVERIFY(a->isEnabled());
    // After the last window closes, the commands' state is checked once the File menu's
    // aboutToShow has been emitted, as opening the menu would emit it.
    s.form.MdiArea->closeAllSubWindows();
    emit s.form.MenuFile->aboutToShow();
    for (QAction* a : Commands(s.form))
      QVERIFY(!a->isEnabled());
  }

  void exportThenImportChangesNothing_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("saveAs");  // empty: a scene's script folder
    // "filter" is the save dialog's filter index handed to the recorded dialog: 0 for CSV, 1 for
    // JSON, and -1 for the scene, whose export asks for a folder instead.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("startsWith");
    const auto bytes = [](const std::string& b) { return QByteArray(b.data(), int(b.size())); };
    QTest::newRow("vehicles CSV") << bytes(Samples::VehiclesDemo()) << "out.csv" << 0 << "out.csv"
                                  << QByteArray("\"Index\",\"Name\",");
    QTest::newRow("vehicles JSON") << bytes(Samples::VehiclesDemo()) << "out.json" << 1 << "out.json"
                                   << QByteArray("{");
    // With no suffix typed, the chosen filter supplies one: "out" with filter 0 is written as
    // out.csv.
    QTest::newRow("weapons CSV, suffix added")
        << bytes(Samples::WeaponsDemo()) << "out" << 0 << "out.csv" << QByteArray("\"Index\",\"Name\",");
    QTest::newRow("weapons JSON, suffix added")
        << bytes(Samples::WeaponsDemo()) << "out" << 1 << "out.json" << QByteArray("{");
    // The scene exports its scripts into the chosen folder, together with an index.csv whose
    // header starts with Index, Name and File; that file is the one read back.
    QTest::newRow("scene scripts") << bytes(Samples::SceneDemo()) << "" << -1 << "scripts/index.csv"
                                   << QByteArray("\"Index\",\"Name\",\"File\"");
  }
  void exportThenImportChangesNothing()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, saveAs);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, startsWith);
    TSetup s;
    TEditorWin* editor = s.Open("game.bin", bytes.toStdString());
    QVERIFY(editor);
    // An empty saveAs marks the scene row. Its export opens a folder dialog, so only the folder
    // path is queued, without a filter.
    const bool scene = saveAs.isEmpty();
    if (scene)
      s.dialogs.setNextPath(Q(s.dir.Path("scripts")));
    else
      s.dialogs.setNextPath(Q(s.dir.Path(saveAs.toStdString())), filter);
    s.form.FileExportAction->trigger();
    // The recorded dialogs log each dialog as kind and title, so this also checks that exactly one
    // dialog was opened.
    QCOMPARE(s.dialogs.FileDialogs, QStringList{scene ? "folder:Export Scripts to Folder" : "save:Export"});
    const std::string data = TScratchDir::Read(s.dir.Path(written.toStdString()));
    // On failure, the first 40 characters of what was written are printed.
    QVERIFY2(QByteArray::fromStdString(data).startsWith(startsWith), data.substr(0, 40).c_str());
    QVERIFY(s.dialogs.Messages.isEmpty());

    // Importing the file just exported must find every value equal. The app says so in a message,
    // asks no question and leaves the editor unmodified.
    s.dialogs.setNextPath(Q(s.dir.Path(written.toStdString())));
    s.form.FileImportAction->trigger();
    QCOMPARE(s.dialogs.Messages, QStringList{"No values would change."});
    QVERIFY(s.dialogs.Questions.isEmpty());
    QVERIFY(!editor->Modified);
    // Saving the unmodified editor must reproduce the demo's bytes; ByteDifferences gives an empty
    // string when they match.
    s.form.FileSaveActionExecute();
    QCOMPARE(QString::fromStdString(ByteDifferences(bytes.toStdString(), TScratchDir::Read(s.dir.Path("game.bin")))),
             QString());
  }

  // An export that cannot be completed says why and leaves the file that was there.
  void failedExportKeepsTheOldFile()
  {
    TSetup s;
    QVERIFY(s.Open("game.bin", Samples::VehiclesDemo()));
    // An older file already sits at the target, to show that a failed export does not replace it.
    const std::string out = s.dir.Write("out.csv", "an older export");
    s.dialogs.setNextPath(Q(out), 0);
    {
      // The injected flush failure lives only inside this block, so it hits the export and nothing
      // that the checks after it read.
      TFileFaults faults;
      faults.FailFlush = true;
      TInjectedFileFaults injected(faults);
      s.form.FileExportAction->trigger();
    }
    QCOMPARE(s.dialogs.Messages.size(), 1);
    QVERIFY2(s.dialogs.Messages[0].startsWith(Q(out) + " cannot be written ("), qPrintable(s.dialogs.Messages[0]));
    QCOMPARE(TScratchDir::Read(out), std::string("an older export"));
    // The check also requires that no half-written "<name>.NEW" file is left beside the target.
    QVERIFY(!QFileInfo::exists(Q(out + ".NEW")));
  }

  void importedValueIsAppliedAndSaveWritesExactlyThatField()
  {
    TSetup s;
    const std::string original = Samples::VehiclesDemo();
    auto* win = qobject_cast<TVehiclesWin*>(s.Open("vehicles.bin", original));
    QVERIFY(win);
    // The demo's top-level record items are taken in record order, so item DemoTaxi is the taxi,
    // shown in the grid with its stock weight of 1180.
    win->ObjectTree->Select(win->ObjectTree->topLevelItem(DemoTaxi));
    QCOMPARE(TElTree::GetColText(win->Row("Weight")), QString("1180"));
    // The window's records are exported as CSV with only the taxi's weight changed to 1650, giving
    // an import that changes exactly one value.
    const std::string csv = Exchange::ExportRecords(*win->ExchangeRecords(), Exchange::TFormat::Csv);
    const std::string data = s.dir.Write("tuned.csv", WithCsvValue(csv, DemoTaxi, "Weight", "1650"));

    // Answering No applies nothing.
    s.dialogs.setNextPath(Q(data));
    // The next question is answered No: the import is previewed, asked about and then dropped,
    // leaving the editor unmodified.
    s.dialogs.setNextAnswer(false);
    s.form.FileImportAction->trigger();
    QCOMPARE(s.dialogs.Questions, QStringList{"1 value would change. Apply it?"});
    QVERIFY(!win->Modified);
    QCOMPARE(TElTree::GetColText(win->Row("Weight")), QString("1180"));

    // No answer is queued this time, and the second question is accepted, as the asserts below
    // show.
    s.dialogs.setNextPath(Q(data));
    s.form.FileImportAction->trigger();
    QCOMPARE(s.dialogs.Questions.size(), 2);
    QVERIFY(s.dialogs.Messages.isEmpty());
    QVERIFY(win->Modified);
    QCOMPARE(TElTree::GetColText(win->Row("Weight")), QString("1650"));  // the grid shows it at once
    QCOMPARE(QString::fromStdString(ByteDifferences(original, TScratchDir::Read(win->FileName))),
             QString());  // nothing written before Save

    // Save's enabled state is checked after the File menu's aboutToShow, as opening the menu would
    // emit it.
    emit s.form.MenuFile->aboutToShow();
    QVERIFY(s.form.FileSaveAction->isEnabled());
    s.form.FileSaveAction->trigger();
    QCOMPARE(s.dialogs.Messages, QStringList{"Vehicle File Saved"});
    QVERIFY(!win->Modified);
    const std::string saved = TScratchDir::Read(win->FileName);
    // The saved file keeps its size, and every changed byte falls within four bytes of the first:
    // one 32-bit float, the weight going from 1180 to 1650.
    QCOMPARE(saved.size(), original.size());
    std::vector<size_t> changedBytes;
    for (size_t i = 0; i < saved.size(); ++i)
      if (saved[i] != original[i])
        changedBytes.push_back(i);
    QVERIFY(!changedBytes.empty());
    QVERIFY(changedBytes.back() - changedBytes.front() < 4);  // one float
    // Compared with a fresh copy of the stock bytes, the saved file differs in exactly one value,
    // and This carries the saved side.
    const std::vector<Exchange::TDifference> changes = Differences(win->FileName, s.dir.Write("stock.bin", original));
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0].Index, DemoTaxi);
    QCOMPARE(changes[0].Field, std::string("Weight"));
    QCOMPARE(changes[0].This, std::string("1650"));
  }

  // Before it applies, an import lists every value it would change, those that look like a
  // spreadsheet's misreading (a value 1000 times as large, one rounded to fewer digits) marked.
  void importPreviewListsEveryChangeAndMarksMisreadings()
  {
    TSetup s;
    auto* win = qobject_cast<TVehiclesWin*>(s.Open("vehicles.bin", Samples::VehiclesDemo()));
    QVERIFY(win);
    const std::unique_ptr<Exchange::TRecordsAdapter> records = win->ExchangeRecords();
    // The stock values are read from the window's records: MaxRPM of record 0 and the taxi's
    // Gears.
    const std::string maxRpm = records->Value(0, records->FieldIndex("MaxRPM"));
    const std::string gears = records->Value(DemoTaxi, records->FieldIndex("Gears"));
    // The thousandfold value is formatted with up to 12 significant digits; a MaxRPM of "4.5"
    // would give "4500".
    const std::string thousandfold = QString::number(std::stod(maxRpm) * 1000, 'g', 12).toStdString();
    // Picks a gears value that differs from the stock one, whichever of 4 or 5 that is, so this
    // change is counted but carries no mark.
    const std::string otherGears = gears == "5" ? "4" : "5";
    std::string csv = Exchange::ExportRecords(*records, Exchange::TFormat::Csv);
    csv = WithCsvValue(csv, 0, "MaxRPM", thousandfold);
    csv = WithCsvValue(csv, DemoTaxi, "Weight", "1.2E+03");  // 1180 in a number format of two significant digits
    csv = WithCsvValue(csv, DemoTaxi, "Gears", otherGears);
    s.dialogs.setNextPath(Q(s.dir.Write("from-a-spreadsheet.csv", csv)));
    // Answering No lets the preview be checked while nothing is applied.
    s.dialogs.setNextAnswer(false);
    s.form.FileImportAction->trigger();

    QCOMPARE(s.dialogs.Questions, QStringList{"3 values would change. Apply them?\n\n2 changes look like a misreading "
                                              "of the data; they are marked."});
    // The review dialog received one list of change lines, in the order the asserts below check:
    // record 0's MaxRPM, then the taxi's Weight and Gears.
    QCOMPARE(s.dialogs.Reviewed.size(), size_t(1));
    const std::vector<TChangeLine>& lines = s.dialogs.Reviewed[0];
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[0].Index, 0);
    QCOMPARE(lines[0].Field, QString("MaxRPM"));
    QCOMPARE(lines[0].Old, Q(maxRpm));
    QCOMPARE(lines[0].New, Q(thousandfold));
    QVERIFY2(lines[0].Note.startsWith("1000 times the old value"), qPrintable(lines[0].Note));
    QCOMPARE(lines[1].Record, QString("taxi"));
    QCOMPARE(lines[1].Field, QString("Weight"));
    // "1.2E+03" is read as 1200, which is shown as the new value.
    QCOMPARE(lines[1].Old + " -> " + lines[1].New, QString("1180 -> 1200"));
    QVERIFY2(lines[1].Note.startsWith("the old value rounded to 2 significant digits"), qPrintable(lines[1].Note));
    QCOMPARE(lines[2].Field, QString("Gears"));
    QCOMPARE(lines[2].Note, QString());
    // Cancelled: nothing changed.
    QVERIFY(!win->Modified);
    QCOMPARE(records->Value(DemoTaxi, records->FieldIndex("Weight")), std::string("1180"));
    QCOMPARE(records->Value(0, records->FieldIndex("MaxRPM")), maxRpm);
  }

  // The preview dialog: the marked changes first with their reason, Cancel the default button
  // then, and the table narrowed to them on request.
  void previewDialogPutsTheMarkedChangesFirst()
  {
    // The lines are given with the unmarked one first. Each holds record name, index, field, old
    // value, new value and note; the note becomes column 4 of the table.
    TChangesReviewForm form(
        "2 values would change. Apply them?",
        {{"taxi", 5, "Gears", "4", "5", ""}, {"fordtco", 0, "MaxRPM", "4.5", "4500", "1000 times"}});
    form.show();
    // The marked fordtco line is moved to row 0, ahead of the taxi line.
    QCOMPARE(form.ChangesTable->rowCount(), 2);
    QCOMPARE(form.ChangesTable->item(0, 0)->text(), QString("fordtco"));
    QCOMPARE(form.ChangesTable->item(0, 4)->text(), QString("1000 times"));
    QCOMPARE(form.ChangesTable->item(1, 2)->text() + " -> " + form.ChangesTable->item(1, 3)->text(), QString("4 -> 5"));
    // With a marked change present, Cancel, not Apply, is the default button.
    QVERIFY(form.Buttons->button(QDialogButtonBox::Cancel)->isDefault());
    QVERIFY(!form.ApplyButton->isDefault());
    QVERIFY(form.MarkedOnlyBox->isVisible());
    // Checking MarkedOnlyBox hides the unmarked row and keeps the marked one.
    form.MarkedOnlyBox->setChecked(true);
    QVERIFY(!form.ChangesTable->isRowHidden(0));
    QVERIFY(form.ChangesTable->isRowHidden(1));
    // Apply still accepts the dialog while the table is narrowed.
    form.ApplyButton->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));

    // Without any mark, Apply is the default button, and both the narrowing box and the note
    // column are hidden.
    TChangesReviewForm unmarked("1 value would change. Apply it?", {{"taxi", 5, "Gears", "4", "5", ""}});
    unmarked.show();
    QVERIFY(unmarked.ApplyButton->isDefault());
    QVERIFY(!unmarked.MarkedOnlyBox->isVisible());
    QVERIFY(unmarked.ChangesTable->isColumnHidden(4));
  }

  void refusedImportShowsTheReasonsAndChangesNothing_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("reasons");  // each expected in the message, in this order
    const auto bytes = [](const std::string& b) { return QByteArray(b.data(), int(b.size())); };
    QTest::newRow("vehicles: unknown record and a decimal comma")
        << bytes(Samples::VehiclesDemo())
        << QByteArray("Index,Name,Weight\r\n5,taxi,1650\r\n99,ghost,1\r\n0,fordtco,\"1,5\"\r\n")
        << QStringList{"line 3: ", "line 4: "};
    QTest::newRow("vehicles: name mismatch")
        << bytes(Samples::VehiclesDemo()) << QByteArray("Index,Name,Weight\n5,fordtco,1650\n")
        << QStringList{"line 2: "};
    // The weapons row names the first demo weapon, so only the unknown SoundType value Kazoo is
    // wrong.
    const std::string weapon = Samples::WeaponsDemoRecords()[0].Name;
    QTest::newRow("weapons: unknown SoundType")
        << bytes(Samples::WeaponsDemo()) << QByteArray::fromStdString("Index,Name,SoundType\n0," + weapon + ",Kazoo\n")
        << QStringList{"line 2: ", "Kazoo"};
    // Reasons are empty here, so only the message's opening and the unchanged records are checked.
    QTest::newRow("unterminated quote") << bytes(Samples::VehiclesDemo())
                                        << QByteArray("Index,Name,Weight\n5,\"taxi,1650\n") << QStringList{};
    QByteArray unknown = "Index,Name,Weight\n";
    for (int i = 0; i < 25; ++i)
      unknown += QByteArray::number(100 + i) + ",ghost,1\n";
    QTest::newRow("many refused rows: the first 20 listed")
        << bytes(Samples::VehiclesDemo()) << unknown << QStringList{"line 2: ", "line 21: ", "and 5 more"};
    // A JSON file whose kind names weapons is refused by the vehicles window, with that kind named
    // in the reason.
    QTest::newRow("JSON of another kind")
        << bytes(Samples::VehiclesDemo()) << QByteArray("{\"kind\": \"weapons\", \"records\": []}")
        << QStringList{"weapons"};
  }
  void refusedImportShowsTheReasonsAndChangesNothing()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, reasons);
    TSetup s;
    TEditorWin* editor = s.Open("game.bin", bytes.toStdString());
    // The records are snapshot as JSON before the import, so any change to any value would show
    // afterwards as a different export.
    const std::string before = Exchange::ExportRecords(*editor->ExchangeRecords(), Exchange::TFormat::Json);
    s.dialogs.setNextPath(Q(s.dir.Write("bad.csv", data.toStdString())));
    s.form.FileImportAction->trigger();
    QVERIFY(s.dialogs.Questions.isEmpty());
    QCOMPARE(s.dialogs.Messages.size(), 1);
    const QString message = s.dialogs.Messages[0];
    QVERIFY2(message.startsWith("bad.csv was not applied; nothing was changed:\n"), qPrintable(message));
    // Each reason is searched from where the previous one was found, so the reasons must appear in
    // the listed order. A missing one gives -1 and fails.
    int from = 0;
    for (const QString& reason : reasons) {
      from = static_cast<int>(message.indexOf(reason, from));
      QVERIFY2(from >= 0, qPrintable(reason + " in " + message));
    }
    QVERIFY(!message.contains("line 22: "));
    QVERIFY(!editor->Modified);
    QCOMPARE(Exchange::ExportRecords(*editor->ExchangeRecords(), Exchange::TFormat::Json), before);
  }

  void compareListsTheDifferingValues()
  {
    TSetup s;
    const std::string stock = Samples::VehiclesDemo();
    TEditorWin* editor = s.Open("vehicles.bin", stock);
    // fordtco keeps its weight of 780 and the taxi's speed of 112.6 matches the demo. Only
    // fordtco's MaxSpeedKMH and the taxi's Weight therefore differ, giving the two rows checked
    // below.
    const std::string other = WriteChanged(s.dir, "other.bin", stock,
                                           "Index,Name,Weight,MaxSpeedKMH\n0,fordtco,780,70.25\n5,taxi,1650,112.6\n");
    s.dialogs.setNextPath(Q(other));
    s.form.FileCompareAction->trigger();
    QCOMPARE(s.dialogs.FileDialogs, QStringList{"open:Compare With"});
    QVERIFY(s.dialogs.Messages.isEmpty());
    // The Compare dialog is found as a child of the main window. Its columns are record, field,
    // this file's value and the other file's.
    auto* compare = s.form.findChild<TCompareForm*>();
    QVERIFY(compare);
    QVERIFY(compare->isVisible());
    QCOMPARE(compare->windowTitle(), "Compare With - " + Q(other));
    QVERIFY(compare->FilesLabel->text().contains(Q(editor->FileName)));
    const QTableWidget& table = *compare->DifferenceTable;
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QString("Record"));
    QCOMPARE(table.horizontalHeaderItem(1)->text(), QString("Field"));
    QCOMPARE(table.horizontalHeaderItem(2)->text(), QString("This File"));
    QCOMPARE(table.horizontalHeaderItem(3)->text(), QString("Other File"));
    QCOMPARE(table.rowCount(), 2);
    // Rows come out here with record 0 first and the taxi, record 5, after it.
    QCOMPARE(TableRow(table, 0), (QStringList{"fordtco", "MaxSpeedKMH", "68.5", "70.25"}));
    QCOMPARE(TableRow(table, 1), (QStringList{"taxi", "Weight", "1180", "1650"}));
    QCOMPARE(table.item(1, 0)->toolTip(), QString("record %1").arg(DemoTaxi));
    compare->close();
    // The dialog is deleted after it closes. Sending the posted DeferredDelete events runs that
    // deletion now, so findChild no longer sees it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!s.form.findChild<TCompareForm*>());  // closing the dialog deletes it

    // The window's records as they are now, unsaved changes included.
    s.dialogs.setNextPath(Q(s.dir.Write("taxi.csv", "Index,Name,Weight\n5,taxi,1650\n")));
    // Importing the taxi's 1650 into the window without saving leaves only the fordtco difference,
    // since Compare reads the window's current records rather than the file on disk.
    s.form.FileImportAction->trigger();
    QVERIFY(editor->Modified);
    s.dialogs.setNextPath(Q(other));
    s.form.FileCompareAction->trigger();
    compare = s.form.findChild<TCompareForm*>();
    QVERIFY(compare);
    QCOMPARE(compare->DifferenceTable->rowCount(), 1);
    QCOMPARE(TableRow(*compare->DifferenceTable, 0), (QStringList{"fordtco", "MaxSpeedKMH", "68.5", "70.25"}));
  }

  void compareWithoutDifferencesOrWithAnotherKind()
  {
    TSetup s;
    s.Open("vehicles.bin", Samples::VehiclesDemo());
    // There are three Compare runs. A copy of the same demo gives "No differences", and a weapons
    // file gives the wrong-kind message. The third has no path queued, so it is cancelled and says
    // nothing.
    s.dialogs.setNextPath(Q(s.dir.Write("same.bin", Samples::VehiclesDemo())));
    s.form.FileCompareAction->trigger();
    const QString weapons = Q(s.dir.Write("predmety.def", Samples::WeaponsDemo()));
    s.dialogs.setNextPath(weapons);
    s.form.FileCompareAction->trigger();
    s.form.FileCompareAction->trigger();  // cancelled
    QCOMPARE(s.dialogs.Messages, (QStringList{"No differences", weapons + " is no vehicles file."}));
    // All three runs opened the file dialog, and none left a Compare dialog behind.
    QCOMPARE(s.dialogs.FileDialogs.size(), 3);
    QVERIFY(!s.form.findChild<TCompareForm*>());
  }

  void readingTheOtherFileLeavesNoPopUpOnScreen()
  {
    // Compare With and Export Changes read the other file with the progress pop-up shown, which
    // stays on top of every window: once they are done it is hidden again, in a window of each kind.
    const struct {
      const char* Name;
      std::string Bytes;
    } files[] = {{"vehicles.bin", Samples::VehiclesDemo()},
                 {"predmety.def", Samples::WeaponsDemo()},
                 {"scene2.bin", Samples::SceneDemo()}};
    for (const auto& file : files) {
      TSetup s;
      // A real progress pop-up, owned by the form, replaces the recording one so that its
      // visibility can be checked.
      TProgressForm popUp(&s.form);
      SetProgress(&popUp);
      // The guard puts the recorder back at the end of each pass, before popUp is destroyed, since
      // locals are destroyed in reverse order. An early return from a failed check goes through it
      // too.
      const auto restore = qScopeGuard([&s] { SetProgress(&s.progress); });
      s.Open(file.Name, file.Bytes);
      QVERIFY(!popUp.isVisible());
      // The other file is a copy of the same bytes, so both commands find no difference.
      const QString other = Q(s.dir.Write(std::string("other-") + file.Name, file.Bytes));
      s.dialogs.setNextPath(other);
      s.form.FileCompareAction->trigger();
      QVERIFY2(!popUp.isVisible(), file.Name);
      // Export Changes reads this one path as the file to compare against. Finding nothing, it
      // stops before asking where to save.
      s.dialogs.setNextPath(other);
      s.form.FileExportChangesAction->trigger();
      QVERIFY2(!popUp.isVisible(), file.Name);
      // Both read the other file, found it the same and said so.
      QCOMPARE(s.dialogs.Messages, (QStringList{"No differences", "No differences"}));
    }
  }

  void compareShowsTheStartOfAScript()
  {
    TSetup s;
    const std::string stock = Samples::SceneDemo();
    auto* win = qobject_cast<TScene2Win*>(s.Open("scene2.bin", stock));
    QVERIFY(win);
    const std::string otherPath = s.dir.Write("other.bin", stock);
    std::unique_ptr<Exchange::TGameFile> other = LoadGame(otherPath);
    Exchange::TRecordsAdapter& records = other->Records();
    // The loop stops at the first record named Door_East.
    int door = -1;
    for (int i = 0; i < records.Count() && door < 0; ++i)
      if (records.Name(i) == "Door_East")
        door = i;
    QVERIFY(door >= 0);
    // Field 0 of Door_East is given a new two-line script with CRLF line ends and saved, and the
    // loaded copy is released before Compare reads the file.
    records.Apply(door, {{0, "// closed for repairs\r\nclose door_east\r\n"}});  // as the script editor would
    QVERIFY(other->Save());
    other.reset();
    s.dialogs.setNextPath(Q(otherPath));
    s.form.FileCompareAction->trigger();
    auto* compare = s.form.findChild<TCompareForm*>();
    QVERIFY(compare);
    QCOMPARE(compare->DifferenceTable->rowCount(), 1);
    const QTableWidget& table = *compare->DifferenceTable;
    QCOMPARE(table.item(0, 0)->text(), QString("Door_East"));
    QCOMPARE(table.item(0, 1)->text(), QString("Script"));
    // A script is shown by its first line, an ellipsis and its length in parentheses.
    QVERIFY2(table.item(0, 2)->text().startsWith(QString::fromUtf8("// opens when the tram arrives\u2026 (")),
             qPrintable(table.item(0, 2)->text()));
    const QString changed = "// closed for repairs\r\nclose door_east\r\n";
    // The changed script is 40 characters: 23 for the first line with its CRLF and 17 for the
    // second. The cell therefore reads "// closed for repairs… (40 bytes)", and the tooltip holds
    // the whole text.
    QCOMPARE(table.item(0, 3)->text(), QString::fromUtf8("// closed for repairs\u2026 (%1 bytes)").arg(changed.size()));
    QCOMPARE(table.item(0, 3)->toolTip(), changed);
  }

  void exportChangesThenApplyPatchToTheStockFile()
  {
    TSetup s;
    const std::string stock = Samples::VehiclesDemo();
    const std::string stockPath = s.dir.Write("stock.bin", stock);
    // mine.bin is the demo with the taxi's weight set to 1650, saved by the core.
    const std::string minePath = WriteChanged(s.dir, "mine.bin", stock, "Index,Name,Weight\n5,taxi,1650\n");
    s.form.OpenFile(Q(minePath));
    // Export Changes asks twice, first for the file to compare against and then where to write the
    // patch, so the two paths are queued in that order.
    s.dialogs.setNextPath(Q(stockPath));
    s.dialogs.setNextPath(Q(s.dir.Path("tuning")));  // ".json" is added
    s.form.FileExportChangesAction->trigger();
    QCOMPARE(s.dialogs.FileDialogs, (QStringList{"open:Export Changes Against", "save:Export Changes"}));
    QVERIFY(s.dialogs.Messages.isEmpty());
    const std::string patch = TScratchDir::Read(s.dir.Path("tuning.json"));
    // The patch is JSON, with a "changes" object that names the taxi.
    QVERIFY2(patch.find("\"changes\"") != std::string::npos && patch.find("\"taxi\"") != std::string::npos,
             patch.c_str());

    s.form.OpenFile(Q(stockPath));
    TEditorWin* stockWin = s.form.ActiveEditor();
    QCOMPARE(stockWin->FileName, stockPath);
    s.dialogs.setNextPath(Q(s.dir.Path("tuning.json")));
    // Applying the patch to the stock file asks one question, which is accepted. The window is
    // marked modified, while the file on disk stays as it was until Save.
    s.form.FileApplyPatchAction->trigger();
    QCOMPARE(s.dialogs.Questions, QStringList{"1 value would change. Apply it?"});
    QVERIFY(stockWin->Modified);
    QCOMPARE(QString::fromStdString(ByteDifferences(stock, TScratchDir::Read(stockPath))), QString());
    s.form.FileSaveActionExecute();
    // After Save, the stock file equals mine.bin in every value and every byte.
    QVERIFY(Differences(stockPath, minePath).empty());
    QCOMPARE(QString::fromStdString(ByteDifferences(TScratchDir::Read(minePath), TScratchDir::Read(stockPath))),
             QString());

    // Against a file without differences there is nothing to export.
    s.dialogs.setNextPath(Q(minePath));
    // The stock window now matches mine.bin, so Export Changes stops after the first dialog.
    s.form.FileExportChangesAction->trigger();
    QCOMPARE(s.dialogs.Messages.last(), QString("No differences"));
  }

  // A patch made against values this file no longer holds (a game update changed them too): the
  // conflicts are shown and nothing is applied unless the user says so.
  void applyPatchOverConflictsAsksFirst()
  {
    TSetup s;
    const std::string stock = Samples::VehiclesDemo();
    const std::string stockPath = s.dir.Write("stock.bin", stock);
    const std::string minePath = WriteChanged(s.dir, "mine.bin", stock, "Index,Name,Weight\n5,taxi,1650\n");
    std::unique_ptr<Exchange::TGameFile> mine = LoadGame(minePath);
    std::unique_ptr<Exchange::TGameFile> base = LoadGame(stockPath);
    // MakePatch takes the changed records first and the base second, so the patch turns the taxi's
    // 1180 into 1650.
    const std::string patch = s.dir.Write("tuning.json", Exchange::MakePatch(mine->Records(), base->Records()));
    // The file the window opens has the taxi at 1200, which is neither the patch's old value nor
    // its new one.
    const std::string updatedPath = WriteChanged(s.dir, "updated.bin", stock, "Index,Name,Weight\n5,taxi,1200\n");
    TEditorWin* editor = s.Open("vehicles.bin", TScratchDir::Read(updatedPath));
    const int weight = editor->ExchangeRecords()->FieldIndex("Weight");

    s.dialogs.setNextPath(Q(patch));
    // Answered No, the conflict is reported in the question and nothing is applied.
    s.dialogs.setNextAnswer(false);
    s.form.FileApplyPatchAction->trigger();
    QCOMPARE(s.dialogs.Questions,
             QStringList{"1 value of this file is not what the patch was made against:\n"
                         "\"taxi\" (record 5): Weight is \"1200\" here; the patch changes \"1180\" to \"1650\"\n"
                         "\n1 value would change. Apply it anyway?"});
    QVERIFY(!editor->Modified);
    QCOMPARE(editor->ExchangeRecords()->Value(DemoTaxi, weight), std::string("1200"));

    s.dialogs.setNextPath(Q(patch));
    // No answer is queued, so the second question is accepted and the patch is applied over the
    // conflict, leaving 1650.
    s.form.FileApplyPatchAction->trigger();
    QCOMPARE(s.dialogs.Questions.size(), 2);
    QVERIFY(s.dialogs.Messages.isEmpty());
    QVERIFY(editor->Modified);
    QCOMPARE(editor->ExchangeRecords()->Value(DemoTaxi, weight), std::string("1650"));
  }

  // File > Export and Export Changes never write over a game file: the window's own under any
  // name, nor the other file of Export Changes.
  void exportNeverReplacesTheGameFile()
  {
    TSetup s;
    const std::string original = Samples::VehiclesDemo();
    TEditorWin* editor = s.Open("vehicles.bin", original);
    const std::string path = editor->FileName;
    const std::string secondName = s.dir.Path("second.csv");
    // A hard link gives the game file a second name with a .csv suffix. Its refusal rests on both
    // names being one file, as the expected message says.
    std::filesystem::create_hard_link(std::filesystem::u8path(path), std::filesystem::u8path(secondName));
    const std::string otherPath = WriteChanged(s.dir, "other.bin", original, "Index,Name,Weight\n5,taxi,1650\n");
    const std::string otherBytes = TScratchDir::Read(otherPath);
    // The first attempt exports straight onto the game file, with the CSV filter.
    s.dialogs.setNextPath(Q(path), 0);
    s.form.FileExportAction->trigger();
    s.dialogs.setNextPath(Q(secondName), 1);
    s.form.FileExportAction->trigger();
    // Export Changes runs against the other file, with the patch to be saved onto the window's own
    // file.
    s.dialogs.setNextPath(Q(otherPath));
    s.dialogs.setNextPath(Q(path));
    s.form.FileExportChangesAction->trigger();
    // This time the patch's target is the very file compared against, which is refused as a game
    // file too.
    s.dialogs.setNextPath(Q(otherPath));
    s.dialogs.setNextPath(Q(otherPath));
    s.form.FileExportChangesAction->trigger();
    QCOMPARE(s.dialogs.Messages,
             (QStringList{Q(path) + " is the game file: the export would replace it. Nothing was written.",
                          Q(secondName) + " is another name of the game file " + Q(path) +
                              ": the export would replace it. Nothing was written.",
                          Q(path) + " is the game file: the patch would replace it. Nothing was written.",
                          Q(otherPath) + " is the game file: the patch would replace it. Nothing was written."}));
    // Neither game file's bytes changed.
    QCOMPARE(QString::fromStdString(ByteDifferences(original, TScratchDir::Read(path))), QString());
    QCOMPARE(QString::fromStdString(ByteDifferences(otherBytes, TScratchDir::Read(otherPath))), QString());

    // A scene's scripts: a file the export would write in the folder is the scene file.
    const std::string scene = Samples::SceneDemo();
    TEditorWin* sceneWin = s.Open("scene2.bin", scene);
    const std::string folder = s.dir.Path("scripts");
    QVERIFY(QDir().mkpath(Q(folder)));
    // index.csv in the chosen folder is made another name of the scene file, so exporting the
    // scripts there would overwrite it.
    std::filesystem::create_hard_link(std::filesystem::u8path(sceneWin->FileName),
                                      std::filesystem::u8path(folder + "/index.csv"));
    s.dialogs.setNextPath(Q(folder));
    s.form.FileExportAction->trigger();
    // The scene's refusal adds a fifth message to the four before it.
    QCOMPARE(s.dialogs.Messages.size(), 5);
    QVERIFY2(s.dialogs.Messages.last().endsWith(": the export would replace it. Nothing was written."),
             qPrintable(s.dialogs.Messages.last()));
    QCOMPARE(QString::fromStdString(ByteDifferences(scene, TScratchDir::Read(sceneWin->FileName))), QString());
  }

  void refusedPatchNamesTheRecord()
  {
    TSetup s;
    TEditorWin* editor = s.Open("vehicles.bin", Samples::VehiclesDemo());
    // The patch names an unknown record, ghost, beside a valid taxi change. The whole patch is
    // refused, so the taxi keeps 1180.
    const std::string patch =
        "{\"kind\": \"vehicles\", \"changes\": {\"ghost\": {\"Weight\": \"1\"}, "
        "\"taxi\": {\"Weight\": \"1650\"}}}";
    s.dialogs.setNextPath(Q(s.dir.Write("p.json", patch)));
    s.form.FileApplyPatchAction->trigger();
    QVERIFY(s.dialogs.Questions.isEmpty());
    QCOMPARE(s.dialogs.Messages.size(), 1);
    QVERIFY2(s.dialogs.Messages[0].startsWith("p.json was not applied; nothing was changed:\n"),
             qPrintable(s.dialogs.Messages[0]));
    QVERIFY2(s.dialogs.Messages[0].contains("ghost"), qPrintable(s.dialogs.Messages[0]));
    QVERIFY(!editor->Modified);
    const std::unique_ptr<Exchange::TRecordsAdapter> records = editor->ExchangeRecords();
    QCOMPARE(records->Value(DemoTaxi, records->FieldIndex("Weight")), std::string("1180"));
    // Record 0 is still named fordtco.
    QCOMPARE(records->Name(DemoFordtco), std::string("fordtco"));
  }

  void sceneScriptsImportedShowAndSave()
  {
    TSetup s;
    const std::string stock = Samples::SceneDemo();
    auto* win = qobject_cast<TScene2Win*>(s.Open("scene2.bin", stock));
    QVERIFY(win);
    const std::string folder = s.dir.Path("scripts");
    s.dialogs.setNextPath(Q(folder));
    // The scripts are exported first, so each record has a script file in the folder.
    s.form.FileExportAction->trigger();
    // Door_East shown in the editor, its script file edited outside.
    QTreeWidgetItem* door = nullptr;
    for (int i = 0; i < win->ScriptsNode->childCount(); ++i)
      if (TElTree::GetText(win->ScriptsNode->child(i)) == "Door_East")
        door = win->ScriptsNode->child(i);
    QVERIFY(door);
    // Each script child carries its record index, which is read here to name the script file.
    const int index = *TElTree::RecordIndexOf(door);
    win->ObjectTree->Select(door);
    QCOMPARE(win->ShownRecord(), std::optional<int>(index));
    // The script's file name is made from the record index and name, as Exchange::ScriptFileName
    // gives it.
    const std::string script = folder + "/" + Exchange::ScriptFileName(index, "Door_East");
    QVERIFY(QFile::exists(Q(script)));
    Samples::WriteBytes(script, "open door_east\r\nwait 30\r\n");

    // Importing into the scene reads index.csv, whose File column leads to the edited script,
    // through a dialog titled Import Scripts.
    s.dialogs.setNextPath(Q(folder + "/index.csv"));
    s.form.FileImportAction->trigger();
    QCOMPARE(s.dialogs.FileDialogs.last(), QString("open:Import Scripts"));
    QCOMPARE(s.dialogs.Questions, QStringList{"1 value would change. Apply it?"});
    QVERIFY(win->Modified);
    // The editor shows the imported script at once, its CRLF line ends shown as plain line breaks,
    // while the file on disk stays unchanged until Save.
    QCOMPARE(win->Editor->toPlainText(), QString("open door_east\nwait 30\n"));
    QCOMPARE(QString::fromStdString(ByteDifferences(stock, TScratchDir::Read(win->FileName))), QString());
    // The import is one step of Edit > Undo, which takes it back and brings it again.
    QCOMPARE(s.form.EditUndoAction->text(), QString("Undo Import"));
    QVERIFY(s.form.EditUndoAction->isEnabled());
    // Undo restores the stock script and clears Modified; Redo then brings the import back.
    s.form.EditUndoAction->trigger();
    QVERIFY(!win->Modified);
    QCOMPARE(win->Editor->toPlainText().left(31), QString("// opens when the tram arrives\n"));
    s.form.EditRedoAction->trigger();
    QVERIFY(win->Modified);
    QCOMPARE(win->Editor->toPlainText(), QString("open door_east\nwait 30\n"));
    s.form.FileSaveActionExecute();
    QVERIFY(!win->Modified);
    // Once saved, the file differs from the stock only in Door_East's script, which is written
    // with CRLF line ends.
    const std::vector<Exchange::TDifference> changes = Differences(win->FileName, s.dir.Write("stock.bin", stock));
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0].Record, std::string("Door_East"));
    QCOMPARE(changes[0].This, std::string("open door_east\r\nwait 30\r\n"));
  }

  // Writes docs/compare.png when VELKORA_SCREENSHOT_DIR names a folder.
  void screenshot()
  {
    const QByteArray folder = qgetenv("VELKORA_SCREENSHOT_DIR");
    // The test is skipped unless the environment variable names a folder, so ordinary runs write
    // nothing.
    if (folder.isEmpty())
      QSKIP("VELKORA_SCREENSHOT_DIR is not set");
    TSetup s;
    const std::string stock = Samples::VehiclesDemo();
    // The two copies sit in folders named stock and mine, each called vehicles.bin, so the dialog
    // compares two files of the same name.
    QDir(Q(s.dir.Root())).mkdir("stock");
    QDir(Q(s.dir.Root())).mkdir("mine");
    const std::string stockPath = s.dir.Write("stock/vehicles.bin", stock);
    // The edited values are fordtco's speed and drive flags, and the taxi's weight, speed and
    // drive flags.
    const std::string minePath = WriteChanged(s.dir, "mine/vehicles.bin", stock,
                                              "Index,Name,Weight,MaxSpeedKMH,FWD,RWD\n"
                                              "0,fordtco,780,72.5,1,0\n5,taxi,1650,118.5,0,1\n");
    s.form.OpenFile(Q(minePath));
    s.dialogs.setNextPath(Q(stockPath));
    s.form.FileCompareAction->trigger();
    auto* compare = s.form.findChild<TCompareForm*>();
    QVERIFY(compare);
    // The title and label have the scratch paths replaced with short relative ones, so the image
    // shows no temporary folder.
    compare->setWindowTitle("Compare With - stock/vehicles.bin");
    compare->FilesLabel->setText(compare->FilesLabel->text()
                                     .replace(Q(minePath), "mine/vehicles.bin")
                                     .replace(Q(stockPath), "stock/vehicles.bin"));
    compare->resize(560, 230);
    // A short wait lets the resized dialog lay out and paint before it is grabbed.
    QTest::qWait(50);
    QVERIFY(compare->grab().save(QString::fromLocal8Bit(folder) + "/compare.png"));
  }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TExchangeCommandsTest)
#include "ExchangeCommandsTest.moc"

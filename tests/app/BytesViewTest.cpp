// View > Bytes on a vehicles file: a byte typed into the hex rows and a value typed into the
// inspector are each one undo step through the document, a save writes exactly their bytes, the
// grid follows, and what is refused changes nothing.
#include "app/Settings.h"
#include "binfile/Bytes.h"
#include "binfile/WholeFile.h"
#include "exchange/Text.h"
#include "scene/Scene2.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/SceneSample.h"
#include "ui/ElTree.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ValueEditors.h"
#include "vehicles/Vehicles.h"
#include "views/RecordViews.h"
#include "views/bytes/BytesView.h"
#include "views/grid/GridView.h"
#include "views/table/RecordTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace Fixture;

namespace {

constexpr int32_t Uninterpreted = 40;  // between the name (4 to 36) and Weight (44)

struct TOpen {
  TTestStore store;
  TRecordingDialogs dialogs;
  TScratchDir dir;
  TTestMainForm form;
  TVehiclesWin* win = nullptr;
  TBytesView* view = nullptr;
  std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("taxi", 3)};
  std::string original, path;

  TOpen()
  {
    cars[1].Weight = 1350;
    original = File(cars);
    path = dir.Write("vehicles.bin", original);
    // No notes kept by a test before.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/notes-vehicles.json");
    form.resize(1200, 800);
    form.show();
    form.OpenFile(QString::fromStdString(path));
    win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    if (!win)
      return;
    win->Views->ShowView("bytes", true);
    view = qobject_cast<TBytesView*>(win->Views->View("bytes"));
    win->Document().SetCurrent(1);
  }
  size_t Base() const { return BaseOf(cars, 1); }
  void Cursor(int32_t offset) { view->Hex()->setCurrentIndex(view->Model()->IndexOf(offset)); }
  // Saves, and gives the positions where the file differs from `expected`.
  std::vector<size_t> SavedDifferences(const std::string& expected)
  {
    emit form.MenuFile->aboutToShow();
    if (form.FileSaveAction->isEnabled())
      form.FileSaveAction->trigger();
    return DifferingOffsets(TScratchDir::Read(path), expected);
  }
  std::string With(size_t at, const std::string& bytes) const
  {
    std::string changed = original;
    changed.replace(at, bytes.size(), bytes);
    return changed;
  }
};

}  // namespace

class TBytesViewTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void showsTheRecordWithItsFieldsAndCoverage()
  {
    TOpen open;
    QVERIFY(open.view && open.view->Shown());
    QCOMPARE(open.view->Model()->Bytes().size(), size_t(1784));
    QVERIFY(open.view->Header()->text().contains("1784"));
    QCOMPARE(open.view->Model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(),
             QString("%1  0020").arg(open.Base() + 32, 8, 16, QChar('0')).toUpper());
    open.Cursor(44);
    QCOMPARE(open.view->Inspector("float32")->text(), QString("1350"));
    QVERIFY(open.view->Model()->FieldAt(44) && open.view->Model()->FieldAt(44)->Name == "Weight");
    QVERIFY(!open.view->Model()->FieldAt(Uninterpreted));
    QVERIFY(!(open.view->Model()->flags(open.view->Model()->IndexOf(10)) & Qt::ItemIsEditable));  // the name
  }

  // A byte typed into the hex rows with the keyboard: one undo step; the save writes that byte
  // alone, and after Undo the save gives the file back as it was.
  void aByteTypedIsOneStepAndSavedAlone()
  {
    TOpen open;
    QTableView* hex = open.view->Hex();
    open.Cursor(Uninterpreted);
    hex->setFocus();
    QTRY_VERIFY(hex->hasFocus());
    QTest::keyClick(hex, Qt::Key_5);
    auto* editor = hex->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("5"));
    TypeText(editor, "a");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(open.win->Modified);  // the editor commits after the key's event
    QCOMPARE(QString::fromStdString(open.win->Document().UndoName()), QString("Bytes"));
    QCOMPARE(open.SavedDifferences(open.With(open.Base() + Uninterpreted, "\x5A")), std::vector<size_t>());
    open.form.EditUndoAction->trigger();
    QCOMPARE(open.view->Model()->Bytes()[Uninterpreted], open.original[open.Base() + Uninterpreted]);
    QVERIFY(open.win->Modified);  // the file holds the byte now
    QCOMPARE(open.SavedDifferences(open.original), std::vector<size_t>());
  }

  // Values typed into the inspector write their bytes at the cursor; one over a field changes the
  // field, and the grid shows it. What is no value of the type changes nothing.
  void theInspectorWritesValuesAtTheCursor()
  {
    struct TCase {
      const char* Type;
      int32_t Offset;
      const char* Typed;
      std::string Bytes;  // empty: refused
    };
    const TCase cases[] = {
        {"float32", Uninterpreted, "-12.75", std::string("\x00\x00\x4C\xC1", 4)},
        {"float32", 44, "2000", std::string("\x00\x00\xFA\x44", 4)},
        {"int16", Uninterpreted, "-2", std::string("\xFE\xFF", 2)},
        {"uint8", Uninterpreted, "300", ""},
        {"int32", Uninterpreted, "twelve", ""},
        {"int8", 10, "1", ""},  // the name is not changed here
    };
    for (const TCase& c : cases) {
      TOpen open;
      open.Cursor(c.Offset);
      const bool taken = open.view->WriteValue(c.Type, QString::fromLatin1(c.Typed));
      QCOMPARE(taken, !c.Bytes.empty());
      QCOMPARE(open.view->Message()->text().isEmpty(), taken);
      QCOMPARE(open.win->Document().CanUndo(), taken);
      if (c.Offset == 44)
        QCOMPARE(TElTree::GetColText(open.win->Row("Weight")), QString("2000"));
      const std::string expected = taken ? open.With(open.Base() + size_t(c.Offset), c.Bytes) : open.original;
      QCOMPARE(open.SavedDifferences(expected), std::vector<size_t>());
    }
  }

  // Name... names the bytes at the cursor as a note kept in the kind's notes file, listed with the
  // fields; a name over a field is refused and changes nothing. Open Notes... takes a notes file.
  void namedBytesAreKeptAsNotes()
  {
    TOpen open;
    QFile::remove(open.view->NotesPath());
    open.Cursor(Uninterpreted);
    open.dialogs.setNextText("Brake bias");
    QVERIFY(open.view->NameBytes());
    QCOMPARE(open.view->Notes().size(), size_t(1));
    QVERIFY(!open.view->Spans()->findItems("Brake bias", Qt::MatchContains, 2).isEmpty());
    std::string kept;
    QVERIFY(Files::ReadWholeFile(open.view->NotesPath().toStdString(), kept));
    QVERIFY(kept.find("\"Brake bias\", \"offset\": 40, \"type\": \"float32\"") != std::string::npos);

    open.Cursor(44);
    open.dialogs.setNextText("Mass");
    QVERIFY(!open.view->NameBytes());
    QVERIFY(open.view->Message()->text().contains("overlaps the field Weight"));
    QCOMPARE(open.view->Notes().size(), size_t(1));

    const std::string other =
        open.dir.Write("other.json", "{\"notes\": [{\"name\": \"Tag\", \"offset\": 36, \"type\": \"uint8\"}]}");
    open.dialogs.setNextPath(QString::fromStdString(other));
    QVERIFY(open.view->OpenNotes());
    QCOMPARE(open.view->Notes().front().Name, std::string("Tag"));
    QFile::remove(open.view->NotesPath());
  }

  // Field notes in the grid and the table: switched off (as by default), the kind's rows and
  // columns stay exactly as without notes; switched on (View > Field Notes in Grid and Table, kept
  // in the settings), each note is one more row and column, and a value typed into the grid's
  // note row is one undo step that writes exactly its bytes; a value of no such type is refused.
  void fieldNotesShowAsRowsAndColumnsWhenSwitchedOn()
  {
    TOpen open;
    QFile::remove(open.view->NotesPath());
    open.win->Views->ShowTable(true);
    TRecordTableModel& table = *open.win->Views->Table()->Model;
    auto* grid = qobject_cast<TGridView*>(open.win->Views->View("grid"));
    QVERIFY(grid);
    const auto headers = [&] {
      QStringList texts;
      for (int column = 0; column < table.columnCount(); ++column)
        texts << table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      return texts;
    };
    const auto exported = [&](const char* name) {
      const std::string out = open.dir.Write(name, "");
      open.dialogs.setNextPath(QString::fromStdString(out), 0);
      open.form.FileExportAction->trigger();
      return TScratchDir::Read(out);
    };
    const int rows = open.win->StringTree->GetCount();
    const QStringList columns = headers();
    const std::string csv = exported("plain.csv");
    QVERIFY(csv.find("Weight") != std::string::npos);
    QAction* toggle = open.form.findChild<QAction*>("ViewFieldNotesAction");
    QVERIFY(toggle && !toggle->isChecked());

    const std::string notes =
        open.dir.Write("notes.json",
                       "{\"notes\": [{\"name\": \"Brake bias\", \"offset\": 40, \"type\": \"float32\"},"
                       " {\"name\": \"Tag\", \"offset\": 36, \"type\": \"uint8\"}]}");
    open.dialogs.setNextPath(QString::fromStdString(notes));
    QVERIFY(open.view->OpenNotes());
    QCOMPARE(open.win->StringTree->GetCount(), rows);
    QCOMPARE(headers(), columns);

    emit open.form.findChild<QMenu*>("MenuView")->aboutToShow();
    QVERIFY(toggle->isEnabled());
    toggle->trigger();
    QVERIFY(OpenSettings()->value("FieldNotesInGridAndTable").toBool());
    QCOMPARE(open.win->StringTree->GetCount(), rows + 2);
    QCOMPARE(headers(), columns + QStringList({"Brake bias", "Tag"}));
    QVERIFY(exported("with notes shown.csv") == csv);  // the export keeps the kind's columns
    const float bias = BitsToFloat(GetLE(open.original, open.Base() + 40));
    QCOMPARE(TElTree::GetColText(grid->Row("Brake bias")), QString::fromStdString(Exchange::FloatText(bias)));

    const auto type = [&](const char* key, const char* text) {
      open.win->StringTree->setFocus();
      open.win->StringTree->EditCell(grid->Row(key));
      QLineEdit* editor = grid->Editors->Line->Editor();
      QVERIFY(editor);
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      TypeText(editor, text);
      QTest::keyClick(editor, Qt::Key_Return);
    };
    type("Tag", "300");  // no uint8
    QVERIFY(!open.win->Document().CanUndo());
    type("Brake bias", "0.625");
    QCOMPARE(QString::fromStdString(open.win->Document().UndoName()), QString("Brake bias"));
    QCOMPARE(table.index(table.RowOf(1), table.ColumnOf("Brake bias")).data().toString(), QString("0.625"));
    QCOMPARE(open.SavedDifferences(open.With(open.Base() + 40, std::string("\x00\x00\x20\x3F", 4))),
             std::vector<size_t>());
    open.form.EditUndoAction->trigger();
    QCOMPARE(open.SavedDifferences(open.original), std::vector<size_t>());

    toggle->trigger();
    QCOMPARE(open.win->StringTree->GetCount(), rows);
    QCOMPARE(headers(), columns);
    QFile::remove(open.view->NotesPath());
  }

  // View > Bytes in the scene window: the selected record's span of the file, at its offset, for
  // reading only.
  void theSceneShowsTheSelectedRecordsSpan()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    std::vector<uint32_t> walk;
    const std::string file = Samples::TSceneBuilder()
                                 .Object(0x10, "crate")
                                 .Definition("Radio", 5, "say hello\r\n")
                                 .Definition("Tail", 5, std::string(150, 't'))
                                 .Build(&walk);
    form.show();
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", file)));
    auto* win = qobject_cast<TScene2Win*>(form.ActiveEditor());
    QVERIFY(win);
    emit form.findChild<QMenu*>("MenuView")->aboutToShow();
    QAction* bytes = form.findChild<QAction*>("ViewBytesAction");
    QVERIFY(bytes && bytes->isEnabled());
    bytes->trigger();
    auto* view = qobject_cast<TBytesView*>(win->Views->View("bytes"));
    QVERIFY(view && view->Shown());
    win->Document().SetCurrent(1);
    const std::string span = file.substr(walk[1], walk[2] - walk[1]);  // up to the next record
    QCOMPARE(view->Model()->Bytes().size(), span.size());
    QVERIFY(view->Model()->Bytes() == span);
    QVERIFY(view->Header()->text().contains(QString::number(walk[1])));
    QCOMPARE(view->Model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(),
             QString("%1  0000").arg(walk[1], 8, 16, QChar('0')).toUpper());
    QVERIFY(!(view->Model()->flags(view->Model()->IndexOf(4)) & Qt::ItemIsEditable));
    QVERIFY(view->Inspector("int32")->isReadOnly());
    QVERIFY(!view->Varies()->isVisibleTo(view->Pane()));
    QVERIFY(!win->Document().CanUndo());
  }

  // What varies: the offsets at which the three records differ are marked, and the others not.
  void theVariationMapMarksWhatDiffers()
  {
    TOpen open;
    open.view->Varies()->setChecked(true);
    const auto background = [&](int32_t offset) {
      return open.view->Model()->data(open.view->Model()->IndexOf(offset), Qt::BackgroundRole);
    };
    QVERIFY(background(46).isValid());  // the weights differ (1200 and 1350: in their two high bytes)
    QVERIFY(!background(0).isValid());  // the record lengths do not
    QVERIFY(open.view->Spans()->topLevelItemCount() > 0);
  }
};

QTEST_MAIN(TBytesViewTest)
#include "BytesViewTest.moc"

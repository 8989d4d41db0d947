// The editor frame: record indices in the tree, grid cell styles and the in-place editing flow.
#include "binfile/Convert.h"
#include "tests/support/TestSupport.h"
#include "ui/EditorFrame.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ElTreeInplaceTreeComboEdit.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QtTest>

#include <chrono>
#include <filesystem>

namespace {

// A frame with a number row and a drop-down row, recording the editor operations it sees.
class TFrameWin : public TEditorWin {
public:
  // Builds a test frame whose StringTree has three rows. NumberRow is styled as a number and opens
  // the line editor. ComboRow is styled as text and opens the drop-down, as
  // dropDownKeepsAnUnknownValue shows. PlainRow has no style and opens nothing. Each editor's
  // hooks add plain strings to Log, so the tests can check which hooks ran and in what order.
  TFrameWin()
  {
    StringTree->SetHeaderSections({"Item", "Data"});
    NumberRow = StringTree->Add(nullptr, "Count");
    ComboRow = StringTree->Add(nullptr, "Style");
    PlainRow = StringTree->Add(nullptr, "Name");
    StringTree->SetCellStyle(NumberRow, sftNumber);
    StringTree->SetCellStyle(ComboRow, sftText);
    TreeEdit = new TElTreeInplaceAdvancedEdit(StringTree);
    // Runs before the line editor opens. It caps the entry at 5 characters, which is why
    // acceptedEditWritesTheCell sees "123456" stored as "12345". It logs "before", so Log always
    // begins with this entry.
    TreeEdit->OnBeforeOperation = [this](bool& def) {
      def = true;
      TreeEdit->SetMaxLength(5);
      Log << "before";
    };
    // Logs every text that reaches validation, so an Enter with nothing typed can be told apart by
    // its missing "validate:" entry. A refused entry gets the selected row's column text put back
    // in the editor. refusedEditKeepsTheCell expects that text to be the edited cell's "10".
    TreeEdit->OnValidateResult = [this](bool& valid) {
      Log << "validate:" + TreeEdit->GetText();
      // "boom" makes the float conversion fail. conversionErrorIsReportedNotThrown expects this
      // failure to end up as a recorded message, with the cell unchanged, and not as an exception
      // leaving the hook.
      if (TreeEdit->GetText() == "boom")
        StrToFloat32("boom");
      valid = TreeEdit->GetText() != "bad";
      if (!valid)
        TreeEdit->SetText(TElTree::GetColText(StringTree->GetSelected()));
    };
    Combo = new TElTreeInplaceTreeComboEdit(StringTree);
    // Makes the drop-down read-only and refills it on every opening. The list is cleared first, so
    // opening the combo again does not stack a second copy of the three names.
    Combo->OnBeforeOperation = [this](bool& def) {
      def = true;
      Combo->SetReadOnly(true);
      Combo->ClearItems();
      for (const char* name : {"Pistol", "Rifle", "Swing"})
        Combo->AddItem(name);
    };
    // The drop-down accepts whatever it holds. Refusal is tested only on the line editor.
    Combo->OnValidateResult = [](bool& valid) { valid = true; };
    // Accepts the drop-down's result and logs it as "after:<text>". dropDownKeepsAnUnknownValue
    // compares the last log entry against the text the cell should end up with.
    Combo->OnAfterOperation = [this](bool& accepted, bool& def) {
      accepted = def = true;
      Log << "after:" + Combo->GetText();
    };
  }
  // Only records the path. No guard is told of it, so this frame never shows the changed-file bar.
  void LoadFile(const std::string& path) override { FileName = path; }
  void SaveFile() override {}
  void BuildObjectTree() override {}

  // These rows are handed out by the constructor, and the tests edit them directly by these
  // pointers.
  QTreeWidgetItem* NumberRow;
  QTreeWidgetItem* ComboRow;
  QTreeWidgetItem* PlainRow;
  TElTreeInplaceAdvancedEdit* TreeEdit;
  TElTreeInplaceTreeComboEdit* Combo;
  QStringList Log;
};

// A frame on a file, with the file's guard, counting its loads.
class TGuardedWin : public TEditorWin {
public:
  // Each load tells the guard the file was opened, which sets what later checks compare against.
  // It then bumps Loads, so the first LoadFile leaves Loads at 1 and each reload from the bar or a
  // refused write adds one.
  void LoadFile(const std::string& path) override
  {
    FileName = path;
    Guard.Opened(path);
    ++Loads;
    TProgressScope progress;
    ShowLoadedRecords(progress);
  }
  void SaveFile() override {}
  void BuildObjectTree() override {}
  // Hands the frame's own guard to the base window. The changed-file bar, ReportRefusedWrite and
  // RevertToBackup then all work on this guard.
  TFileGuard* FileGuard() override { return &Guard; }

  TFileGuard Guard;
  int Loads = 0;
};

// Delivers the activation event synchronously, without any real focus change. The frame checks its
// file on this event, so each call is one check for outside changes.
void Activate(QWidget& win)
{
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&win, &activate);
}

// False when the bar has not been created yet, as well as when it has been created but is hidden.
bool BarShown(const TEditorWin& win) { return win.ChangedBar && win.ChangedBar->isVisible(); }

// Finds a bar button by its object name. If the bar or the button is missing, the failure message
// is the button's name.
void Click(TEditorWin& win, const char* button)
{
  QAbstractButton* b = win.ChangedBar ? win.ChangedBar->findChild<QAbstractButton*>(button) : nullptr;
  QVERIFY2(b, button);
  QTest::mouseClick(b, Qt::LeftButton);
}

// The reload question's expected wording. Both the bar's Reload and ReportRefusedWrite ask it for
// a file changed elsewhere.
QString Question(const std::string& path)
{
  return QString::fromStdString(path) +
         " has been changed by another program since it was opened. Reload it and lose your changes?";
}

// Types into the open line editor and confirms with Enter.
void TypeAndConfirm(TFrameWin& win, const QString& text)
{
  QLineEdit* editor = win.TreeEdit->Editor();
  QVERIFY(editor);
  // Selecting everything first makes the typed text replace the cell's text instead of adding to
  // it.
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits a confirmed edit from the event loop
}

}  // namespace

class TFrameTest : public QObject {
  Q_OBJECT

private slots:
  // Trailing line breaks and blanks on either side are trimmed before the text is parsed. Text
  // that is empty or not wholly digits gives no index, which the test maps to -1.
  void recordIndexIsTrimmedDecimalText_data()
  {
    QTest::addColumn<QString>("colText");
    QTest::addColumn<int>("index");
    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("line break after") << "7\r\n" << 7;
    QTest::newRow("blanks") << "  3 " << 3;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("not a number") << "x1" << -1;
  }
  void recordIndexIsTrimmedDecimalText()
  {
    QFETCH(QString, colText);
    QFETCH(int, index);
    TElTree tree;
    QTreeWidgetItem* item = tree.Add(nullptr, "item");
    TElTree::SetColText(item, colText);
    QCOMPARE(TElTree::RecordIndexOf(item).value_or(-1), index);
    // A null item has no record index. The result is an empty optional, not a crash.
    QVERIFY(!TElTree::RecordIndexOf(nullptr));
  }

  // The objects tree is used here, not the grid. After expandAll, GetItem counts rows in display
  // order across levels: "Objects" is 0, its child a is 1, the top-level b is 2, and 3 is past the
  // end, so it gives null.
  void treeOrderSelectionAndItemAtY()
  {
    TFrameWin win;
    win.resize(500, 300);
    win.show();
    TElTree* tree = win.ObjectTree;
    QTreeWidgetItem* top = tree->Add(nullptr, "Objects");
    QTreeWidgetItem* a = tree->AddRecord(top, "a", 0);
    QTreeWidgetItem* b = tree->AddRecord(nullptr, "b", 1);
    tree->expandAll();
    QCOMPARE(tree->GetCount(), 3);
    QCOMPARE(tree->GetItem(1), a);
    QCOMPARE(tree->GetItem(2), b);
    QCOMPARE(tree->GetItem(3), nullptr);
    QVERIFY(tree->header()->isHidden());

    QList<QTreeWidgetItem*> changes;
    // Counts selection signals. Select(b) must move both the selection and the focus to b and emit
    // exactly one change.
    connect(tree, &TElTree::ItemSelectedChange, [&](QTreeWidgetItem* item) { changes << item; });
    tree->Select(b);
    QCOMPARE(tree->GetSelected(), b);
    QCOMPARE(tree->GetFocused(), b);
    QCOMPARE(changes, QList<QTreeWidgetItem*>{b});

    // GetItemAtY maps a viewport y to a row. The middle of a's rectangle gives a. A point just
    // above the viewport's bottom lies below the three rows and gives null.
    const QRect rect = tree->visualItemRect(a);
    QCOMPARE(tree->GetItemAtY(rect.center().y()), a);
    QCOMPARE(tree->GetItemAtY(tree->viewport()->height() - 2), nullptr);
  }

  // Bulk insertion gives the items AddRecord gives, after the items there, in one insertion.
  void addRecordsInOneInsertion()
  {
    TFrameWin win;
    win.show();
    TElTree* tree = win.ObjectTree;
    QTreeWidgetItem* top = tree->Add(nullptr, "Scripts");
    // This first record is already under top. The three bulk records must land after it, at child
    // indices 1 to 3.
    QTreeWidgetItem* first = tree->AddRecord(top, "first", 7);
    int insertions = 0;
    QList<QTreeWidgetItem*> changes;
    // Counting rowsInserted shows the three records arrive in one model insertion, not one
    // insertion per record.
    connect(tree->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    connect(tree, &TElTree::ItemSelectedChange, [&](QTreeWidgetItem* item) { changes << item; });

    const QList<QTreeWidgetItem*> added = tree->AddRecords(top, {{"b", 12}, {"Caf\u00e9", 3}, {"b", 40}});
    QCOMPARE(insertions, 1);
    QCOMPARE(added.size(), 3);
    QCOMPARE(top->childCount(), 4);
    QCOMPARE(top->child(0), first);
    for (int k = 0; k < 3; ++k)
      QCOMPARE(top->child(k + 1), added[k]);
    const QTreeWidgetItem* one = tree->AddRecord(nullptr, "one", 5);
    const QList<QTreeWidgetItem*> tops = tree->AddRecords(nullptr, {{"two", 6}});
    // The count is three: the bulk insertion, one AddRecord and one single-item AddRecords each
    // add one. The top-level order is "Scripts", "one", "two".
    QCOMPARE(insertions, 3);
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(2), tops.value(0));

    QStringList texts;
    // The main column holds the name and the data column holds the index in decimal, for example
    // "b=12". Duplicate names such as the two "b" records are kept apart only by their index.
    for (const QTreeWidgetItem* item : added + tops)
      texts << TElTree::GetText(item) + "=" + TElTree::GetColText(item);
    QCOMPARE(texts, QStringList({"b=12", QString::fromUtf8("Caf\u00e9=3"), "b=40", "two=6"}));
    QCOMPARE(TElTree::RecordIndexOf(added[1]).value_or(-1), 3);
    // Bulk items must carry exactly the flags AddRecord gives. Adding records must not touch the
    // selection, and an empty list adds nothing and returns an empty list.
    for (const QTreeWidgetItem* item : added + tops)
      QCOMPARE(item->flags(), one->flags());
    QVERIFY(changes.isEmpty());
    QCOMPARE(tree->AddRecords(top, {}), QList<QTreeWidgetItem*>());
    QCOMPARE(top->childCount(), 4);

    // A record given by its game text shows that text in the windows' mapping, as soon as asked.
    const std::string game = "Caf\xE9 \x8A";
    // The display name is left empty and the record is given by its raw bytes. The main column
    // must show GameText of those bytes, and the index and flags must match the other records.
    const QList<QTreeWidgetItem*> named = tree->AddRecords(top, {{QString(), 9, game}});
    QCOMPARE(named.value(0)->text(TElTree::MainColumn), GameText(game));
    QCOMPARE(TElTree::GetText(named.value(0)), GameText(game));
    QCOMPARE(TElTree::RecordIndexOf(named.value(0)).value_or(-1), 9);
    QCOMPARE(named.value(0)->flags(), one->flags());
  }

  // A number-styled row's data cell uses Arial, drawn in the palette's highlight colour. CellType
  // reports a style only for rows given one, so the plain row gives an empty optional.
  void styledCellsAndCheckBoxes()
  {
    TFrameWin win;
    QCOMPARE(win.NumberRow->font(TElTree::DataColumn).family(), QString("Arial"));
    QCOMPARE(win.NumberRow->foreground(TElTree::DataColumn).color(),
             win.StringTree->palette().color(QPalette::Highlight));
    QCOMPARE(win.StringTree->CellType(win.NumberRow), std::optional<TElFieldType>(sftNumber));
    QVERIFY(!win.StringTree->CellType(win.PlainRow));

    QTreeWidgetItem* boxRow = win.StringTree->Add(nullptr, "Roof");
    // The returned box is the one CellCheckBox later looks up for that row.
    TElCellCheckBox* box = win.StringTree->SetCellCheckBox(boxRow);
    QCOMPARE(win.StringTree->CellCheckBox(boxRow), box);
    int clicks = 0;
    box->OnClick = [&](QObject* sender) {
      QCOMPARE(sender, box);
      ++clicks;
    };
    // Setting the state from code does not fire OnClick. A click does fire it once, with the box
    // as sender, and turns the box from checked to unchecked.
    box->SetChecked(true);  // from code: no click
    QCOMPARE(clicks, 0);
    box->click();
    QCOMPARE(clicks, 1);
    QVERIFY(!box->GetChecked());
  }

  // The line editor, found by its object name, opens with the cell's text and the limit set by the
  // before hook. Validation runs once, on the cut-down text.
  void acceptedEditWritesTheCell()
  {
    TFrameWin win;
    win.show();
    TElTree::SetColText(win.NumberRow, "10");
    win.StringTree->EditCell(win.NumberRow);
    QLineEdit* editor = win.StringTree->findChild<QLineEdit*>("TreeEditEditor");
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("10"));
    QCOMPARE(editor->maxLength(), 5);
    TypeAndConfirm(win, "123456");  // the sixth character cannot be typed
    QCOMPARE(TElTree::GetColText(win.NumberRow), QString("12345"));
    QCOMPARE(win.Log, (QStringList{"before", "validate:12345"}));
  }

  // A refused entry leaves the cell as it was and keeps the editor open. The next accepted entry
  // closes the editor and is written to the cell.
  void refusedEditKeepsTheCell()
  {
    TFrameWin win;
    win.show();
    TElTree::SetColText(win.NumberRow, "10");
    win.StringTree->EditCell(win.NumberRow);
    TypeAndConfirm(win, "bad");
    QCOMPARE(TElTree::GetColText(win.NumberRow), QString("10"));
    // The editor stays open with the text the window put back, selected to be typed over.
    QCOMPARE(win.StringTree->OpenEditor(), win.TreeEdit);
    QCOMPARE(win.TreeEdit->Editor()->selectedText(), QString("10"));
    TypeAndConfirm(win, "11");
    QVERIFY(!win.StringTree->OpenEditor());
    QCOMPARE(TElTree::GetColText(win.NumberRow), QString("11"));
  }

  // TRecordingDialogs records messages instead of showing boxes. The conversion failure must
  // become one message, leave the cell at "10", and keep the editor open with the bad text.
  void conversionErrorIsReportedNotThrown()
  {
    TRecordingDialogs dialogs;
    TFrameWin win;
    win.show();
    TElTree::SetColText(win.NumberRow, "10");
    win.StringTree->EditCell(win.NumberRow);
    TypeAndConfirm(win, "boom");
    QCOMPARE(dialogs.Messages, QStringList{"'boom' is not a valid floating point value"});
    QCOMPARE(TElTree::GetColText(win.NumberRow), QString("10"));
    QCOMPARE(win.StringTree->OpenEditor(), win.TreeEdit);  // open, for the entry to be mended
    QCOMPARE(win.TreeEdit->GetText(), QString("boom"));
  }

  // The labels are as wide as their texts, but never so wide that the values leave the view.
  void dataColumnStaysVisible_data()
  {
    // Each width is a window width. The checks below use the viewport width that results.
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 110;
    QTest::newRow("labels cut") << 170;
    QTest::newRow("wide") << 700;
  }
  // Whatever the width, the data column must end exactly at the viewport's right edge and be at
  // least the smaller of the values' width and half the view. For a 100-pixel view, that is at
  // least min(values, 50). The label column must fit the longest label within 24 pixels, but this
  // is checked only when the view leaves more than values + 40 pixels beside that label.
  void dataColumnStaysVisible()
  {
    QFETCH(int, width);
    TElTree grid;
    grid.SetHeaderSections({"Item", "Data"});
    grid.setRootIsDecorated(false);
    for (const char* label : {"Name", "PowerBandPeakRPM", "Roof"})
      TElTree::SetColText(grid.Add(nullptr, label), "1234567");
    grid.resize(width, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The grid's size hint must not stop it from being made as narrow as the narrowest case.
    QVERIFY(grid.minimumSizeHint().width() <= 110);

    const int view = grid.viewport()->width();
    const int labels = grid.fontMetrics().horizontalAdvance("PowerBandPeakRPM");
    const int values = grid.fontMetrics().horizontalAdvance("1234567");
    QHeaderView* header = grid.header();
    QCOMPARE(header->sectionViewportPosition(TElTree::DataColumn) + header->sectionSize(TElTree::DataColumn), view);
    QVERIFY(header->sectionSize(TElTree::DataColumn) >= std::min(values, view / 2));
    const int labelColumn = header->sectionSize(TElTree::MainColumn);
    if (view - labels > values + 40) {
      QVERIFY(labelColumn >= labels);
      QVERIFY(labelColumn < labels + 24);
    }
    // The columns must fit inside the view, because sideways scrolling is turned off.
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A row added later with a longer label widens the label column, room allowing.
    grid.Add(nullptr, "ScriptLengthPosition");
    const int longer = grid.fontMetrics().horizontalAdvance("ScriptLengthPosition");
    if (view - longer > values + 40)
      QVERIFY(header->sectionSize(TElTree::MainColumn) >= longer);
    QCOMPARE(header->sectionViewportPosition(TElTree::DataColumn) + header->sectionSize(TElTree::DataColumn), view);
  }

  void runningOutOfMemoryIsToldInPlainWords()
  {
    TRecordingDialogs dialogs;
    // Guarded returns false when the call throws bad_alloc. It reports the failure as one plain
    // message instead of letting the exception escape.
    QVERIFY(!Guarded([] { throw std::bad_alloc(); }));
    QCOMPARE(dialogs.Messages, QStringList{"Velkora ran out of memory, so it could not finish what it was doing."});
  }

  void leavingTheEditorConfirms()
  {
    TFrameWin win;
    win.show();
    // The window must really be active, or the focus change below would deliver no focus-out to
    // the editor.
    QApplication::setActiveWindow(&win);
    QVERIFY(QTest::qWaitForWindowActive(&win));
    TElTree::SetColText(win.NumberRow, "1");
    win.StringTree->EditCell(win.NumberRow);
    QLineEdit* editor = win.StringTree->findChild<QLineEdit*>("TreeEditEditor");
    QVERIFY(editor);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "42");
    // Enabled so the objects tree can take focus away from the editor.
    win.ObjectTree->setEnabled(true);
    win.ObjectTree->setFocus();  // focus leaves the editor
    // Moving focus away commits the typed text. The commit comes through events, so QTRY_COMPARE
    // waits for it.
    QTRY_COMPARE(TElTree::GetColText(win.NumberRow), QString("42"));
  }

  void untouchedEditorChangesNothing()
  {
    // A cell may show a shortened form of its value; leaving the editor untouched must not store it.
    TFrameWin win;
    win.show();
    TElTree::SetColText(win.NumberRow, "35");
    win.StringTree->EditCell(win.NumberRow);
    QLineEdit* editor = win.StringTree->findChild<QLineEdit*>("TreeEditEditor");
    QVERIFY(editor);
    // Enter with nothing typed must skip validation and leave the cell alone, so Log holds only
    // "before".
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(win.Log, QStringList{"before"});
    // Retyping the same text is an entry.
    win.StringTree->EditCell(win.NumberRow);
    TypeAndConfirm(win, "35");
    QCOMPARE(win.Log.last(), QString("validate:35"));
  }

  // The length limit does not cost the editor its own undo history.
  void editorKeepsItsUndoHistory()
  {
    TFrameWin win;
    win.show();
    TElTree::SetColText(win.NumberRow, "10");
    win.StringTree->EditCell(win.NumberRow);
    QLineEdit* editor = win.TreeEdit->Editor();
    QVERIFY(editor);
    // Puts the cursor at the end without selecting, so "7" is added to give "107". Selecting all
    // and pressing Backspace empties the editor. The two undos must go back through "107" to "10",
    // and redo must bring "107" back.
    editor->end(false);
    QTest::keyClicks(editor, "7");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->text(), QString());
    editor->undo();
    QCOMPARE(editor->text(), QString("107"));
    editor->undo();
    QCOMPARE(editor->text(), QString("10"));
    editor->redo();
    QCOMPARE(editor->text(), QString("107"));
  }

  void plainRowOpensNoEditor()
  {
    TFrameWin win;
    win.show();
    win.StringTree->EditCell(win.PlainRow);
    // A row with no cell style opens no line editor.
    QVERIFY(!win.StringTree->findChild<QLineEdit*>("TreeEditEditor"));
  }

  void dropDownKeepsAnUnknownValue_data()
  {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("pick");  // -1: confirm without picking
    QTest::addColumn<QString>("expected");
    QTest::newRow("listed name kept") << "Rifle" << -1 << "Rifle";
    QTest::newRow("unknown value kept") << "64" << -1 << "64";
    QTest::newRow("pick a name") << "64" << 3 << "Swing";
  }
  // The drop-down is read-only and shows the cell's text even when it is not one of the names,
  // like "64". Enter commits that text unchanged. Picking index 3 gives "Swing", so when the cell
  // holds an unlisted value, the list shows one more entry ahead of the three names.
  void dropDownKeepsAnUnknownValue()
  {
    QFETCH(QString, cell);
    QFETCH(int, pick);
    QFETCH(QString, expected);
    TFrameWin win;
    win.show();
    TElTree::SetColText(win.ComboRow, cell);
    win.StringTree->EditCell(win.ComboRow);
    QComboBox* combo = win.StringTree->findChild<QComboBox*>("TreeComboEditEditor");
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->currentText(), cell);
    if (pick >= 0)
      combo->setCurrentIndex(pick);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(TElTree::GetColText(win.ComboRow), expected);
    QCOMPARE(win.Log.last(), "after:" + expected);
  }

  // ---- The file on disk

  void changedFileShowsTheBarWhenActivated()
  {
    // Walks the changed-file bar through its states. A load with nothing changed shows no bar, and
    // neither does a newer timestamp on the same bytes. New bytes show the bar on the next
    // activation. Reload reloads at once when nothing is modified and asks first when something
    // is. Close hides the bar until the bytes change again.
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", "first");
    TGuardedWin win;
    win.resize(500, 300);
    win.LoadFile(path);
    win.show();
    Activate(win);
    QVERIFY(!BarShown(win));

    // Touched only, the bytes the same: nothing to tell.
    const auto time = std::filesystem::last_write_time(std::filesystem::u8path(path));
    // Moves only the timestamp, an hour ahead. The file's bytes stay the same.
    std::filesystem::last_write_time(std::filesystem::u8path(path), time + std::chrono::hours(1));
    Activate(win);
    QVERIFY(!BarShown(win));

    dir.Write("f.bin", "second");
    Activate(win);
    QVERIFY(BarShown(win));
    // A row at the very top of the frame, above the tool bar.
    QCOMPARE(win.layout()->itemAt(0)->widget(), win.ChangedBar);
    // The bar sits in the first layout slot, and its bottom edge must not reach below the tool
    // bar's top.
    QVERIFY(win.ChangedBar->geometry().bottom() <= win.ToolBar->geometry().top());
    QCOMPARE(win.ChangedBar->findChild<QLabel*>("ChangedBarText")->text(),
             QString::fromStdString(path) + " has been changed by another program since it was opened.");

    // Without unsaved changes Reload reloads at once.
    Click(win, "ChangedBarReload");
    QCOMPARE(win.Loads, 2);
    QVERIFY(!BarShown(win));
    QVERIFY(dialogs.Questions.isEmpty());

    // With unsaved changes it asks first; No keeps the window and the bar as they are.
    dir.Write("f.bin", "third");
    Activate(win);
    QVERIFY(BarShown(win));
    win.Modified = true;
    // TRecordingDialogs returns the answer set here for the next question. No must leave Loads,
    // Modified and the bar exactly as they were.
    dialogs.setNextAnswer(false);
    Click(win, "ChangedBarReload");
    QCOMPARE(dialogs.Questions, QStringList{Question(path)});
    QCOMPARE(win.Loads, 2);
    QVERIFY(win.Modified);
    QVERIFY(BarShown(win));
    dialogs.setNextAnswer(true);
    Click(win, "ChangedBarReload");
    QCOMPARE(win.Loads, 3);
    QVERIFY(!win.Modified);
    QVERIFY(!BarShown(win));

    // Closed, the bar stays closed for that change, and comes back for the next one.
    dir.Write("f.bin", "fourth");
    Activate(win);
    QVERIFY(BarShown(win));
    Click(win, "ChangedBarClose");
    QVERIFY(!BarShown(win));
    Activate(win);
    QVERIFY(!BarShown(win));
    // New content after a closed bar must bring the bar back. Throughout the test, no message is
    // shown and no load happens without Reload.
    dir.Write("f.bin", "fifth, longer");
    Activate(win);
    QVERIFY(BarShown(win));
    QCOMPARE(win.Loads, 3);
    QCOMPARE(dialogs.Messages, QStringList());
  }

  // The refusal column picks how the write is refused. The told column is what ReportRefusedWrite
  // must return: true for a changed file and for a missing backup, false when the file cannot be
  // written or is gone.
  void refusedWritesAreTold_data()
  {
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("told");
    QTest::newRow("changed, Yes") << "changed" << true << true;
    QTest::newRow("changed, No") << "changed" << false << true;
    QTest::newRow("no backup") << "backup" << true << true;
    QTest::newRow("cannot be written") << "unwritable" << true << false;
    QTest::newRow("gone") << "gone" << true << false;
  }
  // Sets the guard's refusal first, through the guard's own checks, then asks the window to report
  // it. A changed file gets the reload question. Yes reloads (Loads 2) and clears Modified, and No
  // keeps both. The file on disk stays "changed elsewhere" either way, so nothing is written.
  // Every other refusal asks nothing and leaves Modified set.
  void refusedWritesAreTold()
  {
    QFETCH(QString, refusal);
    QFETCH(bool, answer);
    QFETCH(bool, told);
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", "as read");
    TGuardedWin win;
    win.LoadFile(path);
    win.Modified = true;
    if (refusal == "changed") {
      dir.Write("f.bin", "changed elsewhere");
      QVERIFY(!win.Guard.CheckUnchanged());
    } else if (refusal == "backup") {
      // A directory at this name makes BackUpOnce fail. The report must then name the .bak path
      // and begin with the wording checked below.
      std::filesystem::create_directory(std::filesystem::u8path(path + ".bak.NEW"));
      QVERIFY(!win.Guard.BackUpOnce());
    } else if (refusal == "unwritable") {
      TFileFaults faults;
      faults.FailOpenForWriting = true;
      // The injected fault holds only inside this block, so CheckWritable must be called here.
      TInjectedFileFaults injected(faults);
      QVERIFY(!win.Guard.CheckWritable());
    } else {
      std::filesystem::remove(std::filesystem::u8path(path));
      QVERIFY(!win.Guard.CheckUnchanged());
    }
    dialogs.setNextAnswer(answer);
    QCOMPARE(win.ReportRefusedWrite(), told);
    if (refusal == "changed") {
      QCOMPARE(dialogs.Questions, QStringList{Question(path)});
      QCOMPARE(dialogs.Messages, QStringList());
      QCOMPARE(win.Loads, answer ? 2 : 1);
      QCOMPARE(win.Modified, !answer);
      QCOMPARE(TScratchDir::Read(path), std::string("changed elsewhere"));
    } else {
      QCOMPARE(dialogs.Questions, QStringList());
      QCOMPARE(win.Loads, 1);
      QVERIFY(win.Modified);
    }
    if (refusal == "backup") {
      QCOMPARE(dialogs.Messages.size(), 1);
      QVERIFY2(dialogs.Messages[0].startsWith("Nothing was saved: the backup " + QString::fromStdString(path) +
                                              ".bak could not be made ("),
               qPrintable(dialogs.Messages[0]));
    } else if (refusal != "changed") {
      QCOMPARE(dialogs.Messages, QStringList());
    }
  }

  // Without a backup, the user gets only a message. After BackUpOnce copies the file as opened,
  // reverting asks first, and No changes nothing. A directory at path + ".NEW" makes the copy
  // fail: the user is told and the file stays. Once that directory is gone, the revert puts "as
  // opened" back, keeps the .bak, reloads and clears Modified.
  void revertToBackup()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", "as opened");
    const QString qpath = QString::fromStdString(path);
    TGuardedWin win;
    win.LoadFile(path);

    win.RevertToBackup();
    QCOMPARE(dialogs.Messages, QStringList{"There is no backup of " + qpath +
                                           ". Velkora makes one, next to the file, the first time it writes to "
                                           "the file after opening it."});
    QVERIFY(dialogs.Questions.isEmpty());

    QVERIFY(win.Guard.BackUpOnce());
    dir.Write("f.bin", "saved since");
    // Tells the guard the file was written, so the saved file is treated as the window's own and
    // not as an outside change.
    win.Guard.Written();
    win.Modified = true;
    const QString question = "Put the backup " + qpath + ".bak back in the place of " + qpath +
                             "? The file as it is now, and any changes you have not saved, will be lost.";
    dialogs.setNextAnswer(false);
    win.RevertToBackup();
    QCOMPARE(dialogs.Questions, QStringList{question});
    QCOMPARE(TScratchDir::Read(path), std::string("saved since"));
    QCOMPARE(win.Loads, 1);
    QVERIFY(win.Modified);

    // The copy cannot be made: the file stays, and the user is told.
    std::filesystem::create_directory(std::filesystem::u8path(path + ".NEW"));
    win.RevertToBackup();
    QCOMPARE(dialogs.Messages.size(), 2);
    QVERIFY2(dialogs.Messages[1].startsWith("The backup could not be put back ("), qPrintable(dialogs.Messages[1]));
    QVERIFY(dialogs.Messages[1].endsWith("). " + qpath + " was not changed."));
    QCOMPARE(TScratchDir::Read(path), std::string("saved since"));
    // Removing the directory lets the next attempt succeed. The third question counted below shows
    // the failed attempt also asked first.
    std::filesystem::remove(std::filesystem::u8path(path + ".NEW"));

    win.RevertToBackup();
    QCOMPARE(dialogs.Questions.size(), 3);
    QCOMPARE(TScratchDir::Read(path), std::string("as opened"));
    QCOMPARE(TScratchDir::Read(path + ".bak"), std::string("as opened"));
    QCOMPARE(win.Loads, 2);
    QVERIFY(!win.Modified);
  }
};

QTEST_MAIN(TFrameTest)
#include "FrameTest.moc"

// The vehicles editor window driven through its widgets: listing, in-place editing, check
// boxes, saving, the record copy by drag and drop, and files it cannot fully use.
#include "VehiclesFixtures.h"

#include "binfile/Hash.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "tests/support/CoreSupport.h"

#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tools/samples/Samples.h"
#include "ui/GameText.h"
#include "vehicles/Vehicles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMetaType>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <memory>

// Registers std::string with Qt's type system so the data columns of emptyListing_data and
// damagedFileToldOnce_data can carry raw file bytes; QFETCH of a std::string needs it.
Q_DECLARE_METATYPE(std::string)

using namespace Fixture;
namespace fs = std::filesystem;

// Each private slot is one test and builds its own window and scratch file. QtTest runs the slots
// in declaration order, and a slot named X_data supplies the rows that X runs once each.
class TestVehiclesWin : public QObject {
  Q_OBJECT

  // One window on a fixture file in a scratch folder.
  struct TOpen {
    // Members are destroyed in reverse order, so the window (declared last) goes before the
    // strings and the scratch folder that holds the file it has open.
    TScratchDir dir;
    std::string path;
    // The bytes as first written, kept so that tests can compare the file on disk with them byte
    // for byte after a save or a refusal.
    std::string bytes;
    std::unique_ptr<TVehiclesWin> win;
  };

  // Writes the bytes as vehicles.bin in a fresh scratch folder, loads that path and shows the
  // window. If the window is not exposed, the fixture only warns, and the tests that depend on
  // geometry fail on their own checks.
  static std::unique_ptr<TOpen> Open(const std::string& bytes)
  {
    auto open = std::make_unique<TOpen>();
    open->bytes = bytes;
    open->path = open->dir.Write("vehicles.bin", bytes);
    open->win = std::make_unique<TVehiclesWin>();
    // The caption is set before LoadFile. layout() checks the plain caption of a window that was
    // never given one.
    open->win->SetCaption("Vehicles Editor - " + QString::fromStdString(open->path));
    open->win->LoadFile(open->path);
    open->win->show();
    if (!QTest::qWaitForWindowExposed(open->win.get()))
      qWarning("window not exposed");
    return open;
  }

  // Linear search by the text in column 0. It returns the first match, or nullptr, so with two
  // items of the same text the upper one wins.
  static QTreeWidgetItem* Item(TVehiclesWin& win, const QString& text)
  {
    for (int i = 0; i < win.ObjectTree->topLevelItemCount(); ++i)
      if (win.ObjectTree->topLevelItem(i)->text(0) == text)
        return win.ObjectTree->topLevelItem(i);
    return nullptr;
  }

  // A real left click at the centre of the item's rectangle in viewport coordinates, so selection
  // goes through the tree's own mouse handling. The QCOMPARE then checks that the window's
  // selection followed.
  static void Click(TVehiclesWin& win, const QString& text)
  {
    QTreeWidgetItem* item = Item(win, text);
    // On a missing item, QVERIFY2 records the failure and returns from this helper only, with the
    // text named in the log.
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(win.ObjectTree->viewport(), Qt::LeftButton, {}, win.ObjectTree->visualItemRect(item).center());
    QCOMPARE(win.ObjectTree->GetSelected(), item);
  }

  static QString Cell(TVehiclesWin& win, const QString& caption) { return TElTree::GetColText(win.Row(caption)); }

  // The in-place line edit is found by its object name under the grid. Enter and Cancel poll for
  // it to vanish as the sign that the editor has closed.
  static QLineEdit* Editor(TVehiclesWin& win) { return win.StringTree->findChild<QLineEdit*>("TreeEditEditor"); }

  // Opens the in-place editor on a row, replaces its text by typing, and confirms with Enter.
  // `typed` receives the editor's text just before Enter. True when the entry was taken and
  // the editor closed; a refused entry leaves the editor open.
  static bool Enter(TVehiclesWin& win, const QString& caption, const QString& text, QString* typed = nullptr)
  {
    // EditCell opens the editor for the row. On the Name row, or when there is no record, there
    // may be no editor, or not the one TreeEdit reports, and Enter then gives false at once.
    win.StringTree->EditCell(win.Row(caption));
    QLineEdit* editor = Editor(win);
    if (!editor || editor != win.TreeEdit->Editor())
      return false;
    // Ctrl+A and Backspace clear the current value, so the typed text replaces it rather than
    // being inserted into it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Typing key by key lets the editor's own limits act on the entry. For example, "123456"
    // leaves "12345", because a sixth character is not taken (see entryRules).
    TypeText(editor, text);
    // The editor text is read before Return, so the caller sees what the editor kept, not what was
    // asked for.
    if (typed)
      *typed = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    // If an editor is still open right after Return, the entry was refused. The editor is left
    // open with the value put back, for the caller to Cancel.
    if (win.StringTree->OpenEditor())
      return false;
    // qWaitFor spins the event loop until the line edit is gone. It gives false on its default
    // timeout if the editor never closes.
    return QTest::qWaitFor([&] { return !Editor(win); });
  }

  // Escape closes the open editor.
  static bool Cancel(TVehiclesWin& win)
  {
    // Gives false when no editor is open, so a test can assert that a refusal really left one
    // open.
    QLineEdit* editor = win.TreeEdit->Editor();
    if (!editor)
      return false;
    QTest::keyClick(editor, Qt::Key_Escape);
    return QTest::qWaitFor([&] { return !Editor(win); });
  }

  // Shows the window, makes it active and puts the keyboard focus on the vehicle list.
  static bool Activate(TVehiclesWin& win)
  {
    // The window must be active, and the focus on the vehicle list, before PressKey and TypeKeys
    // send keys to the focus widget. Focus changes arrive through events, hence the wait.
    QApplication::setActiveWindow(&win);
    if (!QTest::qWaitForWindowActive(&win))
      return false;
    win.ObjectTree->setFocus();
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == win.ObjectTree; });
  }

  // Moves the grid's current row down to the row with this caption.
  static bool DownTo(TVehiclesWin& win, const QString& caption)
  {
    // At most 40 presses of Down, more than the grid's 32 rows, so an unknown caption ends the
    // loop. The result tells whether the row was reached.
    for (int i = 0; i < 40 && win.StringTree->currentItem() != win.Row(caption); ++i)
      QTest::keyClick(win.StringTree, Qt::Key_Down);
    return win.StringTree->currentItem() == win.Row(caption);
  }

  // Qt delivers drag events only from a real drag; the tests hand them to the tree's own
  // handlers, as the drag would.
  struct TDragAccess : TElTree {
    using TElTree::dragMoveEvent;
    using TElTree::dropEvent;
  };

  // Hands a move event straight to the tree's protected handler, at a position in viewport
  // coordinates, with empty MIME data and both copy and move offered.
  static void DragOver(TVehiclesWin& win, QPoint pos)
  {
    QMimeData mime;
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Naming the handler through TDragAccess, where the using-declaration makes it public, gives a
    // pointer to a TElTree member. Calling it on the real ObjectTree needs no cast, and the
    // virtual call reaches the tree's own handler.
    void (TElTree::*dragMoveEvent)(QDragMoveEvent*) = &TDragAccess::dragMoveEvent;
    (win.ObjectTree->*dragMoveEvent)(&move);
  }

  static void Drop(TVehiclesWin& win, QPoint pos)
  {
    QMimeData mime;
    // The drop carries Qt's item-view drag format with an empty payload, as a drag of the tree's
    // own items would.
    mime.setData("application/x-qabstractitemmodeldatalist", QByteArray());
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    void (TElTree::*dropEvent)(QDropEvent*) = &TDragAccess::dropEvent;
    (win.ObjectTree->*dropEvent)(&drop);
    QCOMPARE(drop.dropAction(), Qt::IgnoreAction);  // the tree itself moves nothing
    QCoreApplication::processEvents();              // the copy runs once the drop has been handled
  }

  // Drops on the centre of the named item. It fails the caller's checks through QVERIFY2 when no
  // item has that text.
  static void DropOn(TVehiclesWin& win, const QString& text)
  {
    QTreeWidgetItem* item = Item(win, text);
    QVERIFY2(item, qPrintable(text));
    Drop(win, win.ObjectTree->visualItemRect(item).center());
  }

  // Indexes the records directly with no bounds check, so the index must lie inside Records().
  static const VehicleRecord& Record(TVehiclesWin& win, int index) { return win.Vehicles.Records()[size_t(index)]; }

  // fordtco, fordtFor and taxi, each with its own uninterpreted bytes.
  static std::vector<TVehicleValues> ThreeCars()
  {
    // Distinct weights (780, 820, 1180) let a test tell from a value which record it came from.
    // fordtFor's RecordLength of 1850 is checked after a copy onto it.
    std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("fordtFor", 2), Car("taxi", 3)};
    cars[0].Weight = 780;
    cars[1].Weight = 820;
    cars[1].RecordLength = 1850;
    cars[2].Weight = 1180;
    return cars;
  }

private slots:
  // A load of more records than the list shows leaves it laid out, scroll bar and all, before
  // anything is painted: otherwise the list is painted once without the bar and again with it.
  void loadedListIsLaidOutBeforeItsFirstPaint()
  {
    // A small file first, with events processed, so the list has been laid out without a scroll
    // bar before the larger load.
    auto open = Open(File({Car("Alpha"), Car("Beta")}));
    QCoreApplication::processEvents();
    QVERIFY(!open->win->ObjectTree->verticalScrollBar()->isVisible());
    std::vector<TVehicleValues> many;
    for (int i = 0; i < 200; ++i)
      many.push_back(Car("Car " + std::to_string(i), uint32_t(i + 1)));
    // 200 records are more than the list shows. The scroll bar is checked right after LoadFile,
    // with no events processed in between, so the layout must happen inside the load.
    const std::string path = open->dir.Write("many.bin", File(many));
    open->win->LoadFile(path);
    QVERIFY(open->win->ObjectTree->verticalScrollBar()->isVisible());
  }

  void layout()
  {
    // A window that was never loaded: both trees are disabled and nothing is pending.
    TVehiclesWin win;
    QCOMPARE(win.Caption(), QString("Vehicles Editor"));
    QVERIFY(!win.ObjectTree->isEnabled());
    QVERIFY(!win.StringTree->isEnabled());
    QVERIFY(!win.Modified);
    QCOMPARE(win.StringTree->headerItem()->text(0), QString("Item"));
    QCOMPARE(win.StringTree->headerItem()->text(1), QString("Data"));
    const QStringList captions = {"Name",
                                  "Weight",
                                  "HitPoints",
                                  "DownForceFront",
                                  "DownForceRear",
                                  "PushFactor1",
                                  "PushFactor2",
                                  "Gears",
                                  "GearFactor",
                                  "GearSpeedFactor",
                                  "ShiftDelayTicks",
                                  "FirstGearLength",
                                  "SecondGearLength",
                                  "ThirdGearLength",
                                  "FourthGearLength",
                                  "RWD",
                                  "FWD",
                                  "MaxPower",
                                  "MaxSpeedKMH",
                                  "RedLineRPM",
                                  "MaxRPM",
                                  "IdleRPM",
                                  "PowerBandPeakRPM",
                                  "PowerBandKwHi",
                                  "PowerBandKwLo",
                                  "PowerBandRPMHi",
                                  "PowerBandRPMLo",
                                  "SpeedModifier",
                                  "CenterOfGravity",
                                  "RearWheelSlip",
                                  "FourWheelTurning",
                                  "Roof"};
    // The grid always has 32 rows, one for each caption in the list above, in this order.
    QCOMPARE(win.StringTree->GetCount(), 32);
    for (int row = 0; row < 32; ++row) {
      QTreeWidgetItem* item = win.StringTree->GetItem(row);
      QCOMPARE(TElTree::GetText(item), captions[row]);
      // Rows 15, 16, 30 and 31 are RWD, FWD, FourWheelTurning and Roof, the only rows with a check
      // box in the cell.
      const bool check = row == 15 || row == 16 || row == 30 || row == 31;
      QCOMPARE(win.StringTree->CellCheckBox(item) != nullptr, check);
      // Name and the check box rows have no cell type, so the in-place editor does not open for
      // them. Every other row is a number.
      if (row == 0 || check) {
        QVERIFY(!win.StringTree->CellType(item));
      } else {
        QCOMPARE(*win.StringTree->CellType(item), sftNumber);
        // Editable values are shown in the highlight colour, even though the grid starts disabled.
        QCOMPARE(item->foreground(1).color(), win.StringTree->palette().color(QPalette::Active, QPalette::Highlight));
      }
    }
    // Number cells are edited with TreeEdit and bool cells with TreeCheckBox. These two are the
    // editors the tests drive.
    QCOMPARE(win.StringTree->EditorFor(sftNumber), win.TreeEdit);
    QCOMPARE(win.StringTree->EditorFor(sftBool), win.TreeCheckBox);
    QVERIFY(win.findChild<QObject*>("ObjectTree"));
    QVERIFY(win.findChild<QObject*>("StringTree"));
    // The vehicle list is a drag source, since the record copy starts by dragging a vehicle.
    QVERIFY(win.ObjectTree->dragEnabled());
  }

  void loadListsVehiclesAndShowsTheFirst()
  {
    // The recorders take the place of message boxes and the progress pop-up for the whole test, so
    // that what the load shows can be counted.
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    auto open = Open(Samples::VehiclesDemo());
    TVehiclesWin& win = *open->win;
    const QStringList texts = {"Bolt Ace Coupe (fordtco)",
                               "Bolt Ace Fordor (fordtFor)",
                               "Flamer (Flamer)",
                               "Hillbilly 5.1 FWD (TBirdold)",
                               "Hill Billy (tbirdold)",
                               "Falconer Yellowcar (taxi)",
                               "Lassiter V16 Roadster (cad_road)",
                               "Trautenberg Racer 4WD (duesenberg)",
                               "prototype7",
                               "Bolt Truck Flatbed (truckA)"};
    // 10 items for 11 records: the record with the empty name is left out of the list, and later
    // items keep their record index.
    QCOMPARE(win.ObjectTree->topLevelItemCount(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
      QCOMPARE(win.ObjectTree->topLevelItem(i)->text(0), texts[i]);
      // The record with the empty name (index 9) has no item.
      QCOMPARE(TElTree::RecordIndexOf(win.ObjectTree->topLevelItem(i)), std::optional<int>(i < 9 ? i : i + 1));
    }
    // Count() includes the unlisted record.
    QCOMPARE(win.Vehicles.Count(), 11);
    QVERIFY(win.ObjectTree->isEnabled());
    QVERIFY(win.StringTree->isEnabled());
    // The load selects the first item and fills the grid and the check boxes from record 0.
    QCOMPARE(win.ObjectTree->GetSelected(), win.ObjectTree->topLevelItem(0));
    QCOMPARE(Cell(win, "Name"), QString("fordtco"));
    QCOMPARE(Cell(win, "Weight"), QString("780"));
    // Values are shown in their shortest form, "68.5" and "3.27" here, not padded with zeros.
    QCOMPARE(Cell(win, "MaxSpeedKMH"), QString("68.5"));
    QCOMPARE(Cell(win, "FirstGearLength"), QString("3.27"));
    QVERIFY(win.RWDCheckBox->GetChecked());
    QVERIFY(!win.FWDCheckBox->GetChecked());
    QVERIFY(!win.FourWheelTurningCheckBox->GetChecked());
    QVERIFY(win.RoofCheckBox->GetChecked());
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(!win.Modified);
    // Reading, then listing, then the pop-up goes.
    QCOMPARE(progress.Calls.front(), std::string("show"));
    // Right after "show" comes the reading caption. Each record's raw name is reported once while
    // reading, and its list text once while listing.
    QCOMPARE(progress.Calls[1], std::string("caption:Reading Objects"));
    QCOMPARE(progress.Count("status:fordtco"), 1);
    QCOMPARE(progress.Count("status:Bolt Ace Coupe (fordtco)"), 1);
    QCOMPARE(progress.Calls.back(), std::string("hide"));
    QVERIFY(progress.Count("caption:Building Tree") >= 1);
  }

  void selectingAVehicleShowsIt()
  {
    auto open = Open(Samples::VehiclesDemo());
    TVehiclesWin& win = *open->win;
    // Selecting by mouse refills the grid and the boxes from the clicked record.
    Click(win, "Flamer (Flamer)");
    QCOMPARE(Cell(win, "Name"), QString("Flamer"));
    QCOMPARE(Cell(win, "Weight"), QString("1350"));
    QCOMPARE(Cell(win, "Gears"), QString("4"));
    QCOMPARE(Cell(win, "MaxSpeedKMH"), QString("165.4"));
    QVERIFY(!win.RoofCheckBox->GetChecked());
    Click(win, "Trautenberg Racer 4WD (duesenberg)");
    // duesenberg's FourWheelTurning field shows as checked.
    QVERIFY(win.FourWheelTurningCheckBox->GetChecked());
  }

  void editThroughWidgetsAndSave()
  {
    TRecordingDialogs dialogs;
    const std::vector<TVehicleValues> cars = ThreeCars();
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    Click(win, "Falconer Yellowcar (taxi)");
    // The taxi item is selected, and Record(2) is the taxi.
    QVERIFY(Enter(win, "Weight", "1234"));
    QCOMPARE(Record(win, 2).Weight, 1234.0f);
    QVERIFY(win.Modified);
    QCOMPARE(Cell(win, "Weight"), QString("1234"));
    QVERIFY(Enter(win, "DownForceFront", "0.5"));
    QCOMPARE(Record(win, 2).DownForceFront, 0.5f);
    QCOMPARE(Cell(win, "DownForceFront"), QString("0.5"));  // what was typed, until shown anew
    Click(win, "Bolt Ace Coupe (fordtco)");
    Click(win, "Falconer Yellowcar (taxi)");
    // Shown anew, the stored 0.5 reads "0" in the grid. The record still holds 0.5, as the saved
    // bytes below prove.
    QCOMPARE(Cell(win, "DownForceFront"), QString("0"));
    QCOMPARE(Record(win, 0).Weight, 780.0f);
    QVERIFY(dialogs.Messages.isEmpty());

    win.SaveFile();
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    QVERIFY(!win.Modified);
    const std::string saved = TScratchDir::Read(open->path);
    // BaseOf gives the offset of record 2 in the file File(cars) built, and At:: offsets are
    // measured from that base.
    const size_t base = BaseOf(cars, 2);
    QCOMPARE(GetFloat(saved, base + At::Weight), 1234.0f);
    QCOMPARE(GetFloat(saved, base + At::DownForceFront), 0.5f);
    // The expected file is the original with exactly two floats changed. Comparing the whole file
    // proves that no other byte was written.
    std::string expected = open->bytes;
    PutFloat(expected, base + At::Weight, 1234.0f);
    PutFloat(expected, base + At::DownForceFront, 0.5f);
    QCOMPARE(saved, expected);
  }

  void entryRules_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("weight");
    // Each refused row keeps taxi's weight at 1180, and the accepted rows give the value stored.
    QTest::newRow("minus sign") << "-5" << false << 1180.0f;
    QTest::newRow("exponent") << "1e3" << false << 1180.0f;
    QTest::newRow("comma") << "1,5" << false << 1180.0f;
    QTest::newRow("empty") << "" << false << 1180.0f;
    QTest::newRow("blank inside") << "1 2" << false << 1180.0f;
    // Blanks around a number are accepted, and the stored weight is 12.
    QTest::newRow("blanks around 12") << "  12 " << true << 12.0f;
    // The editor keeps five characters, so "123456" is stored as 12345.
    QTest::newRow("sixth character") << "123456" << true << 12345.0f;
  }
  void entryRules()
  {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(float, weight);
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    Click(win, "Falconer Yellowcar (taxi)");
    QString inEditor;
    QCOMPARE(Enter(win, "Weight", typed, &inEditor), accepted);
    // Whatever was typed, the editor never held more than five characters.
    QVERIFY(inEditor.size() <= 5);
    if (!accepted) {
      // The editor stays open with the current text put back, ready to be typed over.
      QCOMPARE(win.TreeEdit->GetText(), QString("1180"));
      QCOMPARE(win.TreeEdit->Editor()->selectedText(), QString("1180"));
      QVERIFY(Cancel(win));
    }
    QCOMPARE(Record(win, 2).Weight, weight);
    QCOMPARE(win.Modified, accepted);
    // An accepted entry is shown as the editor held it, so blanks may remain and the comparison
    // trims both sides.
    QCOMPARE(Cell(win, "Weight").trimmed(), accepted ? inEditor.trimmed() : QString("1180"));
    QVERIFY(dialogs.Messages.isEmpty());
  }

  // A character that no 8-bit code page holds is refused with a message naming it; the cell
  // and the record keep their values.
  void characterTheGameCannotStore()
  {
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    Click(win, "Falconer Yellowcar (taxi)");
    // A refusal shows its message and leaves the editor open, which is why the result of Enter is
    // not asserted here.
    Enter(win, "Weight", QString::fromUtf8("12日"));
    QCOMPARE(dialogs.Messages,
             QStringList{QString::fromUtf8("The character \"日\" (U+65E5) cannot be stored in the game's text.")});
    QCOMPARE(Record(win, 2).Weight, 1180.0f);
    QVERIFY(!win.Modified);
    QCOMPARE(Cell(win, "Weight"), QString("1180"));
    // Once the bad character is gone, the same row takes a valid entry, and no second message is
    // shown.
    Enter(win, "Weight", "12");
    QCOMPARE(Record(win, 2).Weight, 12.0f);
    QCOMPARE(dialogs.Messages.size(), 1);
  }

  // A value longer than an entry may be is shown whole in the editor; confirming it changes
  // nothing, and the user can shorten it but not lengthen it.
  void longValueInTheEditor()
  {
    std::vector<TVehicleValues> cars = ThreeCars();
    // 1.234567 is eight characters, longer than the five an entry may have.
    cars[0].FirstGearLength = 1.234567f;
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    QCOMPARE(Cell(win, "FirstGearLength"), QString("1.234567"));
    win.StringTree->EditCell(win.Row("FirstGearLength"));
    QLineEdit* editor = Editor(win);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("1.234567"));
    QTest::keyClick(editor, Qt::Key_End);
    // Appending at the end is blocked while the text is over the limit, so the text stays
    // "1.234567".
    QTest::keyClicks(editor, "8");
    QCOMPARE(editor->text(), QString("1.234567"));
    // Confirming the untouched long text stores nothing and leaves the window unmodified.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!Editor(win));
    QVERIFY(!win.Modified);
    QCOMPARE(Record(win, 0).FirstGearLength, 1.234567f);

    win.StringTree->EditCell(win.Row("FirstGearLength"));
    editor = Editor(win);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
      QTest::keyClick(editor, Qt::Key_Backspace);
    // Four Backspaces leave "1.23", four characters. Of "99" only the first 9 fits, giving
    // "1.239".
    QTest::keyClicks(editor, "99");
    QCOMPARE(editor->text(), QString("1.239"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!Editor(win));
    QCOMPARE(Record(win, 0).FirstGearLength, 1.239f);
  }

  // Each row is text the editor takes but that does not convert to the row's kind of number. The
  // message quotes the entry.
  void conversionErrors_data()
  {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("two points") << "FirstGearLength"
                                << "1.2.3"
                                << "'1.2.3' is not a valid floating point value";
    QTest::newRow("points in a row") << "MaxPower"
                                     << "2..5"
                                     << "'2..5' is not a valid floating point value";
    QTest::newRow("weight with a point") << "Weight"
                                         << "1.5"
                                         << "'1.5' is not a valid integer value";
  }
  void conversionErrors()
  {
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TRecordingDialogs dialogs;
    std::vector<TVehicleValues> cars = ThreeCars();
    cars[0].RWD = 2;  // a store of any kind would normalise it
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    // The cell text before the edit, for checking that the editor and the grid both come back to
    // it.
    const QString before = Cell(win, caption);
    // The editor stays open with the value the record holds, not the entry that was no number.
    QVERIFY(!Enter(win, caption, typed));
    QCOMPARE(win.TreeEdit->GetText(), before);
    QVERIFY(Cancel(win));
    QCOMPARE(dialogs.Messages, QStringList{message});
    QVERIFY(!win.Modified);
    QCOMPARE(Cell(win, caption), before);
    // RWD still at 2 shows that the record was not stored at all, since a store would have
    // normalised it.
    QCOMPARE(Record(win, 0).RWD, uint8_t(2));
    QCOMPARE(Record(win, 0).FirstGearLength, cars[0].FirstGearLength);
    QCOMPARE(Record(win, 0).MaxPower, cars[0].MaxPower);
    QCOMPARE(Record(win, 0).Weight, cars[0].Weight);
  }

  void nameRowChangesNothing()
  {
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    // ignoreMessage makes QtTest expect this warning. If the Name row did not emit it, the test
    // would fail.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    win.StringTree->EditCell(win.Row("Name"));
    QVERIFY(!Editor(win));
    QCOMPARE(Record(win, 0).Name, std::string("fordtco"));
  }

  void sameNameEditedInBoth()
  {
    std::vector<TVehicleValues> cars = ThreeCars();
    // Record 0 and record 2 now share the name taxi, and both are still listed.
    cars[0].Name = "taxi";
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    QCOMPARE(win.ObjectTree->topLevelItemCount(), 3);
    Click(win, "Falconer Yellowcar (taxi)");  // the first of the two
    // One entry is stored in every record of that name (0 and 2), and fordtFor keeps its 700.
    QVERIFY(Enter(win, "IdleRPM", "650"));
    QCOMPARE(Record(win, 0).IdleRPM, 650.0f);
    QCOMPARE(Record(win, 2).IdleRPM, 650.0f);
    QCOMPARE(Record(win, 1).IdleRPM, 700.0f);
    // Selecting the other taxi shows the value shared by both.
    win.ObjectTree->Select(win.ObjectTree->topLevelItem(2));
    QCOMPARE(Cell(win, "IdleRPM"), QString("650"));
  }

  void checkBoxes()
  {
    std::vector<TVehicleValues> cars = ThreeCars();
    // Stored values that a box can only show approximately: RWD 2 and FourWheelTurning 0.
    cars[1].RWD = 2;
    cars[1].FourWheelTurning = 0;
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    // Back and forth on a record whose fields hold the grid's values.
    win.FWDCheckBox->click();
    QCOMPARE(Record(win, 0).FWD, uint8_t(1));
    QVERIFY(win.Modified);
    win.FWDCheckBox->click();
    QCOMPARE(Record(win, 0).FWD, uint8_t(0));
    QVERIFY(win.Modified);

    Click(win, "Bolt Ace Fordor (fordtFor)");
    QVERIFY(!win.RWDCheckBox->GetChecked());              // 2 shows unchecked
    QVERIFY(win.FourWheelTurningCheckBox->GetChecked());  // 0 shows checked
    // Clicking one box stores all four boxes of the shown record. The RWD of 2 becomes 0, as it
    // shows unchecked, and FourWheelTurning 0 becomes FourWheelTurningOn, as it shows checked.
    win.RoofCheckBox->click();
    QCOMPARE(Record(win, 1).Roof, uint8_t(0));
    QCOMPARE(Record(win, 1).RWD, uint8_t(0));
    QCOMPARE(Record(win, 1).FourWheelTurning, FourWheelTurningOn);
    win.FourWheelTurningCheckBox->click();
    QCOMPARE(Record(win, 1).FourWheelTurning, FourWheelTurningOff);
  }

  // The whole edit from the keyboard: down the vehicle list, Tab into the grid, down to a
  // row, start the edit, type, confirm.
  void keyboardEdit_data()
  {
    QTest::addColumn<QList<int>>("start");  // keys that open the editor; none: typing does
    QTest::newRow("F2") << QList<int>{Qt::Key_F2};
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return};
    QTest::newRow("typing") << QList<int>{};
    QTest::newRow("Right, then F2") << QList<int>{Qt::Key_Right, Qt::Key_F2};
  }
  void keyboardEdit()
  {
    QFETCH(QList<int>, start);
    TRecordingDialogs dialogs;
    auto open = Open(Samples::VehiclesDemo());
    TVehiclesWin& win = *open->win;
    QVERIFY(Activate(win));
    // Two presses of Down from the first item reach the third, Flamer, which is record 2.
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    QCOMPARE(TElTree::GetText(win.ObjectTree->GetSelected()), QString("Flamer (Flamer)"));
    // Tab moves the focus from the list to the grid, whose current row starts at Name. One press
    // of Down then reaches Weight.
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.StringTree));
    PressKey(Qt::Key_Down);
    QCOMPARE(win.StringTree->currentItem(), win.Row("Weight"));
    for (int key : start)
      PressKey(key);
    // When a key opened the editor, it holds 1350 selected. In the typing row, the first typed
    // digit opens the editor itself.
    if (!start.isEmpty()) {
      QCOMPARE(win.StringTree->OpenEditor(), win.TreeEdit);
      QCOMPARE(win.TreeEdit->Editor()->selectedText(), QString("1350"));  // typing replaces it
    }
    TypeKeys("1400");
    QCOMPARE(win.TreeEdit->GetText(), QString("1400"));
    PressKey(Qt::Key_Return);
    QVERIFY(!win.StringTree->OpenEditor());
    QCOMPARE(Record(win, 2).Weight, 1400.0f);
    QVERIFY(win.Modified);
    QCOMPARE(Cell(win, "Weight"), QString("1400"));
    // After Return the focus goes back to the grid, not to the list.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.StringTree));
    QVERIFY(dialogs.Messages.isEmpty());
  }

  // A refused entry leaves the editor open with the current text; Escape cancels.
  void keyboardRefusedEntryAndEscape()
  {
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    QVERIFY(Activate(win));
    PressKey(Qt::Key_Tab);
    QVERIFY(DownTo(win, "Weight"));
    PressKey(Qt::Key_F2);
    TypeKeys("-5");
    PressKey(Qt::Key_Return);
    // The refused -5 leaves the editor open with the stored 780 selected and the focus in it, so
    // the next keys overwrite it.
    QCOMPARE(win.StringTree->OpenEditor(), win.TreeEdit);
    QCOMPARE(win.TreeEdit->GetText(), QString("780"));
    QCOMPARE(win.TreeEdit->Editor()->selectedText(), QString("780"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.TreeEdit->Editor()));
    QVERIFY(!win.Modified);

    // Escape drops the typed 999, and the record, the cell and Modified stay as loaded.
    TypeKeys("999");
    PressKey(Qt::Key_Escape);
    QVERIFY(!win.StringTree->OpenEditor());
    QCOMPARE(Record(win, 0).Weight, 780.0f);
    QCOMPARE(Cell(win, "Weight"), QString("780"));
    QVERIFY(!win.Modified);

    // Confirming the put-back text as it is changes nothing either.
    PressKey(Qt::Key_F2);
    TypeKeys("x");
    // The second Return can close the editor only if the first left it open, since in the grid
    // Return opens an editor. So the first Return was refused and put 780 back, and the second
    // confirmed that unchanged text.
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    QVERIFY(!win.StringTree->OpenEditor());
    QVERIFY(!win.Modified);

    // Tab confirms and goes on to the next row's value.
    PressKey(Qt::Key_F2);
    TypeKeys("800");
    // Tab stores 800 and opens the next row's editor on HitPoints, holding that row's shown value.
    PressKey(Qt::Key_Tab);
    QCOMPARE(Record(win, 0).Weight, 800.0f);
    QCOMPARE(win.StringTree->OpenEditor(), win.TreeEdit);
    QCOMPARE(win.StringTree->currentItem(), win.Row("HitPoints"));
    QCOMPARE(win.TreeEdit->GetText(), Cell(win, "HitPoints"));
  }

  void spaceTogglesACheckBoxRow()
  {
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    QVERIFY(Activate(win));
    PressKey(Qt::Key_Tab);
    // Down from the Name row to FWD, row 16.
    QVERIFY(DownTo(win, "FWD"));
    // The focus mark is on the current row's box only, and only while the grid has the focus.
    QVERIFY(win.FWDCheckBox->FocusMark());
    QVERIFY(!win.RWDCheckBox->FocusMark());
    QVERIFY(!win.FWDCheckBox->GetChecked());
    // Space on a check box row toggles the box and stores it in the record like a click.
    PressKey(Qt::Key_Space);
    QVERIFY(win.FWDCheckBox->GetChecked());
    QCOMPARE(Record(win, 0).FWD, uint8_t(1));
    QVERIFY(win.Modified);
    PressKey(Qt::Key_Space);
    QVERIFY(!win.FWDCheckBox->GetChecked());
    QCOMPARE(Record(win, 0).FWD, uint8_t(0));
    QCOMPARE(win.StringTree->currentItem(), win.Row("FWD"));
    // Shift+Tab takes the focus back to the list, and the box loses its focus mark.
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.ObjectTree));
    QVERIFY(!win.FWDCheckBox->FocusMark());
  }

  // A drag lingering at the bottom edge scrolls the list, so a vehicle out of view becomes a
  // target; the drop marker follows the vehicle under the pointer.
  void dragScrollsToAVehicleOutOfView()
  {
    TRecordingDialogs dialogs;
    std::vector<TVehicleValues> cars;
    // Sixty records named car100 to car159, so the last item lies below the viewport at the
    // window's size.
    for (int i = 0; i < 60; ++i)
      cars.push_back(Car("car" + std::to_string(100 + i), uint32_t(i + 1)));
    cars[0].Weight = 1500;
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    TElTree* tree = win.ObjectTree;
    QTreeWidgetItem* target = Item(win, "car159");
    QVERIFY(target);
    const QRect view = tree->viewport()->rect();
    QVERIFY(!view.intersects(tree->visualItemRect(target)));

    // While a drag is over an item, that item is marked as the drop target.
    DragOver(win, QPoint(view.center().x(), view.center().y()));
    QCOMPARE(tree->DropTarget(), tree->GetItemAtY(view.center().y()));
    // Two pixels above the bottom edge the drag scrolls the list. The test waits up to ten seconds
    // for car159 to be wholly in view.
    DragOver(win, QPoint(view.center().x(), view.bottom() - 2));
    QTRY_VERIFY_WITH_TIMEOUT(view.contains(tree->visualItemRect(target)), 10000);
    const QPoint on = tree->visualItemRect(target).center();
    DragOver(win, on);
    QCOMPARE(tree->DropTarget(), target);
    // The source is the shown record, car100 (record 0). Its weight of 1500 arrives in record 59
    // after the copy, and the drop clears the marker.
    Drop(win, on);
    QVERIFY(!tree->DropTarget());
    QCOMPARE(dialogs.Questions, QStringList{"Copy Vehicle Record car100 to car159? This will also Save any other "
                                            "changes you have made."});
    QCOMPARE(Record(win, 59).Weight, 1500.0f);
  }

  void failedSaveKeepsTheChanges()
  {
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    // A pending change in record 0 for the failed save to keep.
    QVERIFY(Enter(win, "MaxRPM", "5000"));
    const fs::path path = fs::u8path(open->path);
    // Puts a folder at the file's path so that the save cannot write the file.
    QVERIFY(PutFolderInPlaceOf(open->path));
    win.SaveFile();
    // The fixed first line, then the reason, as the scene window tells it.
    QCOMPARE(dialogs.Messages.size(), 1);
    // The window's message is the fixed line, then the error text of the vehicles file.
    QVERIFY(!win.Vehicles.Error().English().empty());
    QCOMPARE(dialogs.Messages[0],
             "Unable to Save Changes, Try saving again\n\n" + QString::fromStdString(win.Vehicles.Error().English()));
    QVERIFY(win.Modified);
    // Once the file is back, saving again writes the change.
    fs::remove(path);
    Samples::WriteBytes(open->path, open->bytes);
    win.SaveFile();
    QCOMPARE(dialogs.Messages.last(), QString("Vehicle File Saved"));
    QVERIFY(!win.Modified);
    // FirstBase + At::MaxRPM is record 0's MaxRPM in the file.
    QCOMPARE(GetFloat(TScratchDir::Read(open->path), FirstBase + At::MaxRPM), 5000.0f);
  }

  // A file marked read-only is not saved, even where the system would let this user write it
  // (root): the window says so as velkora-cli does, and the file, its mark and the changes stay.
  void readOnlyFileIsNotSaved()
  {
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    QVERIFY(Enter(win, "MaxRPM", "5000"));
    const fs::path path = fs::u8path(open->path);
    // Clears every write bit, so the file is marked read-only for owner, group and others.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    win.SaveFile();
    QCOMPARE(dialogs.Messages, QStringList{QString::fromStdString(open->path) + " is read-only; nothing was written."});
    QVERIFY(win.Modified);
    // Neither the file nor its permissions changed, and no .bak copy was made.
    QVERIFY(TScratchDir::Read(open->path) == open->bytes);
    QCOMPARE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    QVERIFY(!fs::exists(fs::u8path(open->path + ".bak")));
    // With the owner's write bit back, the same pending change saves.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    win.SaveFile();
    QCOMPARE(dialogs.Messages.last(), QString("Vehicle File Saved"));
    QCOMPARE(GetFloat(TScratchDir::Read(open->path), FirstBase + At::MaxRPM), 5000.0f);
  }

  // A file another run is saving is waited for (the progress telling it); while that save goes
  // on, the window reads nothing of it and says the file is being saved.
  void openingWhileAnotherRunSaves()
  {
    TScratchDir dir;
    const std::string bytes = File(ThreeCars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    TOsFile saving;
    // A second handle holds the writing lock on the file for the whole test, as a save in progress
    // would.
    QVERIFY(saving.Open(path, TOsFile::Mode::ReadWriteExisting));
    QCOMPARE(saving.TryLock(Files::WritingLockSlot, true), TOsFile::TLock::Taken);
    TRecordingProgress progress;
    // The recorded wait is limited to 300 ms, so LoadFile returns while the lock is still held.
    progress.WaitLimit = std::chrono::milliseconds(300);
    TRecordingDialogs dialogs;
    TVehiclesWin win;
    win.LoadFile(path);
    QCOMPARE(progress.Count("wait:" + path +
                            " is being saved by another run of Velkora; waiting until that save is "
                            "done"),
             1);
    QCOMPARE(dialogs.Messages, QStringList{"The file is being saved by another run of Velkora at this moment, so it "
                                           "was not read: open it again once that save is done."});
    // Nothing was read: no records and no items, and the file is left as written.
    QCOMPARE(win.Vehicles.Count(), 0);
    QCOMPARE(win.ObjectTree->topLevelItemCount(), 0);
    QVERIFY(TScratchDir::Read(path) == bytes);
  }

  void dragOverAccepts()
  {
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    QMimeData mime;
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Ignored first, so isAccepted afterwards can only come from the tree's handler accepting it.
    move.ignore();
    void (TElTree::*dragMoveEvent)(QDragMoveEvent*) = &TDragAccess::dragMoveEvent;
    (win.ObjectTree->*dragMoveEvent)(&move);
    QVERIFY(move.isAccepted());
  }

  void copyByDragAndDrop()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    const std::vector<TVehicleValues> cars = ThreeCars();
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    // The source is the shown record 0, with a weight of 999 not yet saved. The copy saves it
    // first.
    QVERIFY(Enter(win, "Weight", "999"));  // an unsaved change of the source
    Drop(win, win.ObjectTree->visualItemRect(Item(win, "Bolt Ace Fordor (fordtFor)")).center());
    QCOMPARE(dialogs.Questions,
             QStringList{"Copy Vehicle Record Bolt Ace Coupe (fordtco) to Bolt Ace Fordor (fordtFor)? This will "
                         "also Save any other changes you have made."});
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    const std::string after = TScratchDir::Read(open->path);
    QCOMPARE(after.size(), open->bytes.size());
    const size_t a = BaseOf(cars, 0), b = BaseOf(cars, 1);
    // The copied span is the 1748 bytes after a record's first 36. The source's span is patched
    // with its new weight at At::Weight - 36, its place within the span.
    std::string source = open->bytes.substr(a + 36, 1748);
    PutFloat(source, At::Weight - 36, 999.0f);
    QCOMPARE(after.substr(b + 36, 1748), source);
    QCOMPARE(after.substr(b, 36), open->bytes.substr(b, 36));        // length and name
    // From b + 1784, that is 36 + 1748, on, the file is as before: the rest of fordtFor's 1850
    // bytes and all of taxi.
    QCOMPARE(after.substr(b + 1784), open->bytes.substr(b + 1784));  // B's tail and taxi
    QCOMPARE(after.substr(a + 36, 1748), source);                    // A as saved
    // One copy ran, shown with its own caption.
    QCOMPARE(progress.Count("caption:Copying Vehicle Object"), 1);
    // Reloaded: every record once, the first selected, nothing pending.
    QVERIFY(!win.Modified);
    QCOMPARE(win.ObjectTree->topLevelItemCount(), 3);
    QCOMPARE(win.ObjectTree->GetSelected(), win.ObjectTree->topLevelItem(0));
    // After the reload, fordtFor has the copied weight but keeps its own name and record length.
    QCOMPARE(Record(win, 1).Weight, 999.0f);
    QCOMPARE(Record(win, 1).Name, std::string("fordtFor"));
    QCOMPARE(Record(win, 1).RecordLength, 1850);
  }

  void copyAnsweredNo()
  {
    TRecordingDialogs dialogs;
    // The recorder answers No to the next question, so the copy and its save are declined.
    dialogs.setNextAnswer(false);
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    QVERIFY(Enter(win, "Weight", "999"));
    DropOn(win, "Falconer Yellowcar (taxi)");
    QCOMPARE(dialogs.Questions.size(), 1);
    QVERIFY(dialogs.Messages.isEmpty());
    // An empty ByteDifferences means the two byte strings are identical.
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
    QVERIFY(win.Modified);
    QCOMPARE(Record(win, 0).Weight, 999.0f);
  }

  void copyOntoItself()
  {
    TRecordingDialogs dialogs;
    const std::vector<TVehicleValues> cars = ThreeCars();
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    // The shown record is both source and target here.
    Click(win, "Bolt Ace Fordor (fordtFor)");
    QVERIFY(Enter(win, "HitPoints", "77"));
    DropOn(win, "Bolt Ace Fordor (fordtFor)");
    QCOMPARE(dialogs.Questions.size(), 1);
    std::string expected = open->bytes;
    PutFloat(expected, BaseOf(cars, 1) + At::HitPoints, 77.0f);
    // The only change in the file is the pending HitPoints, so the copy onto itself added nothing.
    // After the reload, the first item is selected again.
    QCOMPARE(QString::fromStdString(ByteDifferences(expected, TScratchDir::Read(open->path))), QString());
    QCOMPARE(win.ObjectTree->GetSelected(), win.ObjectTree->topLevelItem(0));
  }

  void dropWhereNoVehicleLies()
  {
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    const QRect last = win.ObjectTree->visualItemRect(win.ObjectTree->topLevelItem(2));
    // The point 20 pixels below the last item must still lie in the viewport, on empty space.
    QVERIFY(last.bottom() + 20 < win.ObjectTree->viewport()->height());
    Drop(win, QPoint(last.center().x(), last.bottom() + 20));
    QVERIFY(dialogs.Questions.isEmpty());
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
  }

  void copyOfATooShortRecordIsRefused()
  {
    TRecordingDialogs dialogs;
    std::vector<TVehicleValues> cars = ThreeCars();
    // 1700 bytes is fewer than the 1784 that copyByDragAndDrop's copy writes into a target.
    cars[2].RecordLength = 1700;
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    QVERIFY(Enter(win, "Weight", "999"));
    DropOn(win, "Falconer Yellowcar (taxi)");
    // Refused before any question: a message names the taxi and its shortness, and nothing is
    // saved.
    QVERIFY(dialogs.Questions.isEmpty());
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(dialogs.Messages[0].contains("taxi"));
    QVERIFY(dialogs.Messages[0].contains("too short") || dialogs.Messages[0].contains("shorter"));
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
    QVERIFY(win.Modified);  // the pending change stays pending
  }

  void copyWhoseSaveFailedCopiesNothing()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    QVERIFY(Enter(win, "Weight", "999"));
    QVERIFY(PutFolderInPlaceOf(open->path));
    DropOn(win, "Falconer Yellowcar (taxi)");
    QCOMPARE(dialogs.Questions.size(), 1);
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(dialogs.Messages[0].startsWith("Unable to Save Changes, Try saving again\n\n"));
    // A failed save stops the copy, which never starts, and the pending change is not reloaded
    // over.
    QCOMPARE(progress.Count("caption:Copying Vehicle Object"), 0);
    QVERIFY(win.Modified);
    QCOMPARE(Record(win, 0).Weight, 999.0f);  // not reloaded over the pending change
  }

  // ---- The file on disk

  static QString ChangedQuestion(const std::string& path)
  {
    // The exact question shown when the file on disk differs from what the window read.
    return QString::fromStdString(path) +
           " has been changed by another program since it was opened. Reload it and lose your changes?";
  }

  void fileChangedOnDisk_data()
  {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("answer");
    // One pair of rows for each changed version the fixture builds, answered Yes and answered No.
    const std::vector<TChangedFile> versions = ChangedVersions(File(ThreeCars()), FirstBase);
    for (int v = 0; v < int(versions.size()); ++v)
      for (bool yes : {true, false})
        QTest::newRow(qPrintable(QString::fromStdString(versions[size_t(v)].Tag) + (yes ? ", Yes" : ", No")))
            << v << yes;
  }
  void fileChangedOnDisk()
  {
    QFETCH(int, version);
    QFETCH(bool, answer);
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    Enter(win, "MaxRPM", "5000");
    const TChangedFile changed = ChangedVersions(open->bytes, FirstBase)[size_t(version)];
    // The file is rewritten behind the window's back after the edit and before the save.
    open->dir.Write("vehicles.bin", changed.Bytes);
    dialogs.setNextAnswer(answer);
    win.SaveFile();
    QCOMPARE(dialogs.Questions, QStringList{ChangedQuestion(open->path)});
    // Whatever the answer, the save writes nothing over the other program's bytes and makes no
    // backup.
    QCOMPARE(QString::fromStdString(ByteDifferences(changed.Bytes, TScratchDir::Read(open->path))),
             QString());  // not a byte written
    QVERIFY(!fs::exists(fs::u8path(open->path + ".bak")));
    if (answer) {
      // Reloaded: the window shows the file as the other program left it, with nothing pending.
      TVehiclesFile fresh;
      // A fresh load of the changed file gives the record count the window must show. If that load
      // was not whole, the window tells its error once, in GameText form.
      const bool whole = fresh.Load(open->path);
      QVERIFY(!win.Modified);
      QCOMPARE(win.Vehicles.Count(), fresh.Count());
      QCOMPARE(dialogs.Messages, whole ? QStringList() : QStringList{GameText(fresh.Error().English())});
    } else {
      QVERIFY(win.Modified);
      QCOMPARE(Record(win, 0).MaxRPM, 5000.0f);
      QCOMPARE(win.Vehicles.Count(), 3);
      QCOMPARE(win.ObjectTree->topLevelItemCount(), 3);
      QVERIFY(dialogs.Messages.isEmpty());
      // Answered No, the next save asks again.
      win.SaveFile();
      QCOMPARE(dialogs.Questions.size(), 2);
      QCOMPARE(QString::fromStdString(ByteDifferences(changed.Bytes, TScratchDir::Read(open->path))), QString());
    }
  }

  void copyOfAChangedFileAsks()
  {
    TRecordingDialogs dialogs;
    TRecordingProgress progress;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "999");
    const std::string changed = ChangedVersions(open->bytes, FirstBase)[2].Bytes;
    open->dir.Write("vehicles.bin", changed);
    // Answers are used in order: Yes to the copy question, then No to the reload question that the
    // copy's save raises.
    dialogs.setNextAnswer(true);   // copy
    dialogs.setNextAnswer(false);  // do not reload
    DropOn(win, "Falconer Yellowcar (taxi)");
    QCOMPARE(dialogs.Questions.size(), 2);
    QCOMPARE(dialogs.Questions[1], ChangedQuestion(open->path));
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(QString::fromStdString(ByteDifferences(changed, TScratchDir::Read(open->path))), QString());
    // The copy never started and the changed file was not written, so the pending weight stays.
    QCOMPARE(progress.Count("caption:Copying Vehicle Object"), 0);
    QVERIFY(win.Modified);
    QCOMPARE(Record(win, 0).Weight, 999.0f);
  }

  void failedBackupIsTold()
  {
    TRecordingDialogs dialogs;
    auto open = Open(File(ThreeCars()));
    TVehiclesWin& win = *open->win;
    // A folder where the new backup would be written stops the backup from being made, and so the
    // save.
    QVERIFY(fs::create_directory(fs::u8path(open->path + ".bak.NEW")));
    Enter(win, "Weight", "999");
    win.SaveFile();
    QCOMPARE(dialogs.Messages.size(), 1);
    // The message names the .bak path, then a reason in brackets, which the test does not fix.
    QVERIFY2(dialogs.Messages[0].startsWith("Nothing was saved: the backup " + QString::fromStdString(open->path) +
                                            ".bak could not be made ("),
             qPrintable(dialogs.Messages[0]));
    QVERIFY(dialogs.Questions.isEmpty());
    QVERIFY(win.Modified);
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
  }

  void changedFileBarAndRevert()
  {
    TRecordingDialogs dialogs;
    const std::vector<TVehicleValues> cars = ThreeCars();
    auto open = Open(File(cars));
    TVehiclesWin& win = *open->win;
    Enter(win, "Weight", "999");
    win.SaveFile();
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    // The first save leaves a .bak holding the file as opened.
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path + ".bak"))), QString());

    // Another program writes its own version; the window says so when it is activated.
    std::vector<TVehicleValues> theirs = cars;
    theirs[0].Weight = 1234;
    open->dir.Write("vehicles.bin", File(theirs));
    // The activation event is sent straight to the window, where it compares the file with what
    // was read and shows the bar.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&win, &activate);
    QVERIFY(win.ChangedBar && win.ChangedBar->isVisible());
    // The bar's Reload button, found by object name, reloads the file and hides the bar.
    QTest::mouseClick(win.ChangedBar->findChild<QAbstractButton*>("ChangedBarReload"), Qt::LeftButton);
    QVERIFY(!win.ChangedBar->isVisible());
    QCOMPARE(Record(win, 0).Weight, 1234.0f);
    QCOMPARE(Cell(win, "Weight"), QString("1234"));

    // Revert to Backup puts back the file as it was opened, and shows it.
    Enter(win, "Weight", "5");
    // Revert to Backup asks once. The recorder's default answer let it go ahead: the file is back
    // to its bytes as opened, and the window shows it with nothing pending.
    win.RevertToBackup();
    QCOMPARE(dialogs.Questions.size(), 1);
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
    QVERIFY(!win.Modified);
    QCOMPARE(Record(win, 0).Weight, 780.0f);
    QCOMPARE(Cell(win, "Weight"), QString("780"));
    QCOMPARE(win.ObjectTree->topLevelItemCount(), 3);
  }

  void emptyListing_data()
  {
    QTest::addColumn<std::string>("bytes");
    // A file with a record count of 0 and no records.
    QTest::newRow("no records") << Samples::JoinVehicleRecords({}, 0);
    QTest::newRow("only empty names") << File({Car("", 1), Car("", 2)});
  }
  void emptyListing()
  {
    QFETCH(std::string, bytes);
    TRecordingDialogs dialogs;
    auto open = Open(bytes);
    TVehiclesWin& win = *open->win;
    QCOMPARE(win.ObjectTree->topLevelItemCount(), 0);
    QVERIFY(!win.ObjectTree->GetSelected());
    // The editor opens but the entry is refused, since there is no record to take it.
    QVERIFY(!Enter(win, "Weight", "5"));  // no record to take it
    QVERIFY(Cancel(win));
    QCOMPARE(Cell(win, "Weight"), QString());
    // With no record shown, a click on a box does not change the box.
    const bool roof = win.RoofCheckBox->GetChecked();
    win.RoofCheckBox->click();
    QCOMPARE(win.RoofCheckBox->GetChecked(), roof);
    QVERIFY(!win.Modified);
    // The records, if any, keep Car's values: a weight of 1200 and Roof 1.
    for (const VehicleRecord& r : win.Vehicles.Records()) {
      QCOMPARE(r.Weight, 1200.0f);
      QCOMPARE(r.Roof, uint8_t(1));
    }
    Drop(win, QPoint(10, 5));
    QVERIFY(dialogs.Questions.isEmpty());
    // A save with nothing changed still reports that it saved, and leaves every byte as it was.
    win.SaveFile();
    QCOMPARE(dialogs.Messages, QStringList{"Vehicle File Saved"});
    QCOMPARE(QString::fromStdString(ByteDifferences(bytes, TScratchDir::Read(open->path))), QString());
  }

  void damagedFileToldOnce_data()
  {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<int>("listed");
    std::vector<std::string> records;
    for (const TVehicleValues& v : ThreeCars())
      records.push_back(Samples::VehicleRecordBytes(v));
    // The count is 9 for three records, so three are listed. A count of -3 lists none, and a file
    // cut by one byte lists the two whole records.
    QTest::newRow("count beyond the file") << Samples::JoinVehicleRecords(records, 9) << 3;
    QTest::newRow("negative count") << Samples::JoinVehicleRecords(records, -3) << 0;
    std::string cut = Samples::JoinVehicleRecords(records, 3);
    cut.resize(cut.size() - 1);
    QTest::newRow("last record cut") << cut << 2;
  }
  void damagedFileToldOnce()
  {
    QFETCH(std::string, bytes);
    QFETCH(int, listed);
    TRecordingDialogs dialogs;
    auto open = Open(bytes);
    TVehiclesWin& win = *open->win;
    QCOMPARE(win.ObjectTree->topLevelItemCount(), listed);
    QCOMPARE(dialogs.Messages.size(), 1);
    // One message, whatever the damage, and the save that follows writes nothing over the damaged
    // file.
    QVERIFY(dialogs.Messages[0].startsWith("The file is damaged"));
    win.SaveFile();
    QCOMPARE(QString::fromStdString(ByteDifferences(bytes, TScratchDir::Read(open->path))), QString());
  }

  void stoppedSaveIsTakenBackOnOpening()
  {
    // A save of two vehicles' Weights that was stopped after the first: the file holds one new
    // value and one old, and the save's journal lies beside it.
    const std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("taxi", 2)};
    const std::string old = File(cars);
    // half holds the first Weight new and the second old. saved holds both new, which is what the
    // stopped save was to write.
    std::string half = old;
    PutFloat(half, BaseOf(cars, 0) + At::Weight, 1500.0f);
    std::string saved = half;
    PutFloat(saved, BaseOf(cars, 1) + At::Weight, 1600.0f);
    TRollbackJournal journal;
    // The journal records the old size and the hashes of the file before and after the save, and
    // ties itself to vehicles.bin.
    journal.FileSize = int64_t(old.size());
    journal.OldHash = Files::HashBytes(old.data(), old.size());
    journal.NewHash = Files::HashBytes(saved.data(), saved.size());
    for (size_t i : {size_t(0), size_t(1)}) {
      const size_t at = BaseOf(cars, i) + At::Weight;
      // For each changed place, the four old bytes of the Weight float at its offset, which the
      // rollback writes back.
      journal.Add(int64_t(at), old.data() + at, 4);
    }
    journal.BelongsTo("vehicles.bin");
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", half);
    // The journal lies beside the file under the file's name plus its own suffix.
    dir.Write("vehicles.bin.velkora-journal", journal.Encode());
    TRecordingDialogs dialogs;
    TVehiclesWin win;
    win.LoadFile(path);
    // Told once, in plain words, and the window shows the file as it was before that save.
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY2(dialogs.Messages[0].startsWith(QString::fromStdString(path) + ": a save of this file was stopped"),
             qPrintable(dialogs.Messages[0]));
    QVERIFY(dialogs.Messages[0].contains("It has been taken back: the file is as it was before that save."));
    // The file is back to the old bytes and the journal is gone, so the window shows the old
    // weight.
    QCOMPARE(QString::fromStdString(ByteDifferences(old, TScratchDir::Read(path))), QString());
    QVERIFY(!fs::exists(fs::u8path(path + ".velkora-journal")));
    QCOMPARE(win.Vehicles.RecordAt(0)->Weight, GetFloat(old, BaseOf(cars, 0) + At::Weight));
    // Opened again, there is nothing more to tell.
    win.LoadFile(path);
    QCOMPARE(dialogs.Messages.size(), 1);
  }

  void missingFileToldOnce()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TVehiclesWin win;
    // A path in the scratch folder where no file was written.
    win.LoadFile(dir.Path("absent.bin"));
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(dialogs.Messages[0].contains("could not be opened"));
    QCOMPARE(win.ObjectTree->topLevelItemCount(), 0);
    // The window keeps the name it was asked to open, even though nothing was read.
    QCOMPARE(win.FileName, dir.Path("absent.bin"));
  }

  void closingDiscardsChanges()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string bytes = File(ThreeCars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    // QPointer becomes null when the window is deleted, so the wait below proves that closing
    // deletes it.
    QPointer<TVehiclesWin> win = new TVehiclesWin();
    win->LoadFile(path);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.data()));
    QVERIFY(Enter(*win, "Weight", "999"));
    QVERIFY(win->Modified);
    win->close();
    QTRY_VERIFY(win.isNull());
    // Closing with a pending change asks nothing and writes nothing.
    QVERIFY(dialogs.Questions.isEmpty());
    QCOMPARE(QString::fromStdString(ByteDifferences(bytes, TScratchDir::Read(path))), QString());
  }

  // Closing with an in-place edit still open must neither crash nor write the file.
  void closingDuringAnEdit()
  {
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const std::string bytes = File(ThreeCars());
    const std::string path = dir.Write("vehicles.bin", bytes);
    QPointer<TVehiclesWin> win = new TVehiclesWin();
    win->LoadFile(path);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.data()));
    win->activateWindow();
    win->StringTree->EditCell(win->Row("Weight"));
    QLineEdit* editor = Editor(*win);
    QVERIFY(editor);
    editor->setFocus();
    // Typing in the open editor before the close, so that an unconfirmed value is pending.
    QTest::keyClicks(editor, "99");
    win->close();
    QTRY_VERIFY(win.isNull());
    QCOMPARE(QString::fromStdString(ByteDifferences(bytes, TScratchDir::Read(path))), QString());
  }

  // Deleting a shown window (as its owner's teardown does) confirms an open edit late.
  void deletingDuringAnEdit()
  {
    auto open = Open(File(ThreeCars()));
    open->win->activateWindow();
    open->win->StringTree->EditCell(open->win->Row("Weight"));
    QLineEdit* editor = Editor(*open->win);
    QVERIFY(editor);
    editor->setFocus();
    QTest::keyClicks(editor, "99");
    // The typing is not a value yet: the record and the window are as loaded until the cell is left.
    const float weight = Record(*open->win, 0).Weight;
    QVERIFY(!open->win->Modified);
    // Deleting the window while the editor is open.
    open->win.reset();
    // Closing mid-edit neither crashes nor writes anything.
    QCOMPARE(QString::fromStdString(ByteDifferences(open->bytes, TScratchDir::Read(open->path))), QString());
    // The weight read while the editor was open equals the fixture's own value, so the typing had
    // not been stored.
    QCOMPARE(ThreeCars()[0].Weight, weight);
  }

  // Writes docs/vehicles-window.png when VELKORA_SCREENSHOT_DIR names a folder.
  void screenshot()
  {
    const QByteArray folder = qgetenv("VELKORA_SCREENSHOT_DIR");
    // Without the variable, the test is skipped, not failed.
    if (folder.isEmpty())
      QSKIP("VELKORA_SCREENSHOT_DIR is not set");
    auto open = Open(Samples::VehiclesDemo());
    TVehiclesWin& win = *open->win;
    // Fixed sizes, selection and current row make the picture the same on every run. The short
    // wait lets pending paints finish before the grab.
    win.resize(720, 640);
    win.SplitterH->setSizes({260, 455});
    win.StringTree->setColumnWidth(0, 170);
    Click(win, "Flamer (Flamer)");
    win.StringTree->setCurrentItem(win.Row("Weight"));
    QTest::qWait(50);
    const QString file = QString::fromLocal8Bit(folder) + "/vehicles-window.png";
    QVERIFY(win.grab().save(file));
  }
};

// QTEST_MAIN creates the application object, runs every private slot of TestVehiclesWin and
// returns the failure count as the exit code.
QTEST_MAIN(TestVehiclesWin)

#include "VehiclesWinTest.moc"

// The table of all records (View > Table) in the editor windows: what it shows, editing in it
// through the grid's own rules and keyboard, sorting and filtering, and the grid and the table
// showing the same values.
#include "binfile/Progress.h"
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tests/vehicles/VehiclesFixtures.h"
#include "tools/samples/Samples.h"
#include "tools/samples/WeaponsSample.h"
#include "ui/GameText.h"
#include "ui/ValueEditors.h"
#include "vehicles/Vehicles.h"
#include "vehicles/VehiclesAdapter.h"
#include "views/RecordViews.h"
#include "views/problems/ProblemsPane.h"
#include "views/table/RecordTable.h"
#include "weapons/Weapons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QtTest>

#include <memory>

using namespace Fixture;

namespace {

// Keeps the status tips a window sends towards the main window's status bar.
class TStatusTips : public QObject {
public:
  explicit TStatusTips(QWidget* window) { window->installEventFilter(this); }
  QStringList Tips;

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::StatusTip)
      Tips << static_cast<QStatusTipEvent*>(event)->tip();
    return false;
  }
};

// A window of any kind on a file in a scratch folder.
template <class Window>
struct TOpen {
  TScratchDir dir;
  std::string path;
  std::unique_ptr<Window> win;
  TRecordTable* Table() const { return win->Views->Table(); }
  TRecordTableModel* Model() const { return win->Views->Table()->Model; }
  std::string Saved() const { return TScratchDir::Read(path); }
};

template <class Window>
std::unique_ptr<TOpen<Window>> Open(const std::string& name, const std::string& bytes)
{
  auto open = std::make_unique<TOpen<Window>>();
  open->path = open->dir.Write(name, bytes);
  open->win = std::make_unique<Window>();
  open->win->resize(900, 500);
  open->win->LoadFile(open->path);
  open->win->show();
  QApplication::setActiveWindow(open->win.get());
  if (!QTest::qWaitForWindowActive(open->win.get()))
    qWarning("window not active");
  return open;
}

QModelIndex CellOf(const TRecordTable& table, int record, const QString& caption)
{
  return table.Model->index(table.Model->RowOf(record), table.Model->ColumnOf(caption));
}

// Clicks a cell of the table's values, as the user does.
void Click(TRecordTable& table, const QModelIndex& index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  table.ValueView->scrollTo(index);
  QTest::mouseClick(table.ValueView->viewport(), Qt::LeftButton, modifiers,
                    table.ValueView->visualRect(index).center());
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, Qt::Key(key), modifiers);
}

QLineEdit* OpenLineEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The grid's way: the in-place editor on a row, the text typed over its value, Enter.
bool EnterInGrid(TVehiclesWin& win, const QString& caption, const QString& text)
{
  win.StringTree->setFocus();
  win.StringTree->EditCell(win.Row(caption));
  QLineEdit* editor = win.TreeEdit->Editor();
  if (!editor)
    return false;
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  TypeText(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  return !win.StringTree->OpenEditor();
}

// The table's way: the cell clicked, the value typed (typing starts the edit), Enter.
bool EnterInTable(TRecordTable& table, int record, const QString& caption, const QString& text)
{
  Click(table, CellOf(table, record, caption));
  TypeText(table.ValueView, text.left(1));
  QLineEdit* editor = OpenLineEditor();
  if (!editor || !table.ValueView->Editing())
    return false;
  TypeText(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  return !table.ValueView->Editing();
}

void SelectRecord(TEditorWin& win, int record)
{
  for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
    if (TElTree::RecordIndexOf(*it) == record)
      win.ObjectTree->Select(*it);
}

// Records of the selected cells, in row order.
QList<int> SelectedRecords(const TRecordTable& table)
{
  QList<int> records;
  for (const QModelIndex& index : table.ValueView->selectionModel()->selectedIndexes())
    if (!records.contains(table.Model->RecordAt(index.row())))
      records << table.Model->RecordAt(index.row());
  std::sort(records.begin(), records.end());
  return records;
}

}  // namespace

class TRecordTableTest : public QObject {
  Q_OBJECT

  // fordtco, chev (check boxes the grid writes back otherwise), an unnamed record and another fordtco.
  static std::vector<TVehicleValues> Cars()
  {
    std::vector<TVehicleValues> cars = {Car("fordtco", 1), Car("chev", 2), Car("", 3), Car("fordtco", 4),
                                        Car("taxi", 5)};
    cars[0].Weight = 780;
    cars[1].Weight = 1350;
    cars[1].RWD = 2;
    cars[1].FourWheelTurning = 0;
    cars[1].DownForceFront = 0.25f;
    cars[3].Weight = 910;
    cars[4].Weight = 1180;
    return cars;
  }

private slots:
  void tableTakesTheGridsPlaceAndShowsItsValues()
  {
    TRecordingDialogs dialogs;
    auto open = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TVehiclesWin& win = *open->win;
    QVERIFY(!open->Table());  // made when first shown
    win.Views->ShowTable(true);
    TRecordTable& table = *open->Table();
    QVERIFY(win.StringTree->isHidden());
    QVERIFY(table.isVisible());
    QCOMPARE(win.SplitterH->indexOf(&table), 1);
    QCOMPARE(table.ValueView->itemDelegate()->metaObject()->className(),
             win.StringTree->itemDelegate()->metaObject()->className());

    // One row per record the exports list, in the tree's order; the name, then the grid's rows. The
    // record without a name, which the tree leaves out, is listed too, for reading only.
    TRecordTableModel& model = *table.Model;
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 33);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Record"));
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Weight"));
    QCOMPARE(
        (QList<int>{model.RecordAt(0), model.RecordAt(1), model.RecordAt(2), model.RecordAt(3), model.RecordAt(4)}),
        (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(model.index(2, 0).data().toString(), QString("(record 2)"));
    QCOMPARE(CellOf(table, 2, "Weight").data().toString(), win.Document().Text(2, "Weight"));
    for (int column = 1; column < model.columnCount(); ++column)
      QVERIFY(!(model.index(2, column).flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
    // A filter finds no name in it.
    win.ObjectFilter->setText("o");
    QCOMPARE(model.RowOf(2), -1);
    QVERIFY(model.RowOf(0) >= 0);
    win.ObjectFilter->clear();
    QCOMPARE(model.RowOf(2), 2);
    QVERIFY(table.NameView->isColumnHidden(1) && !table.NameView->isColumnHidden(0));
    QVERIFY(table.ValueView->isColumnHidden(0) && !table.ValueView->isColumnHidden(1));

    // Each value as the grid shows it with the record selected.
    for (int row = 0; row < model.rowCount(); ++row) {
      const int record = model.RecordAt(row);
      if (record == 2)
        continue;  // no item of the tree to select
      SelectRecord(win, record);
      QCOMPARE(model.index(row, 0).data().toString(), TElTree::GetText(win.ObjectTree->GetSelected()));
      for (int column = 1; column < model.columnCount(); ++column) {
        QTreeWidgetItem* gridRow = win.Row(model.Caption(column));
        const QModelIndex index = model.index(row, column);
        if (TElCellCheckBox* box = win.StringTree->CellCheckBox(gridRow)) {
          QCOMPARE(index.data(Qt::CheckStateRole).toInt(), box->GetChecked() ? int(Qt::Checked) : int(Qt::Unchecked));
          QVERIFY(index.flags() & Qt::ItemIsUserCheckable);
        } else {
          QCOMPARE(index.data().toString(), TElTree::GetColText(gridRow));
          QCOMPARE(bool(index.flags() & Qt::ItemIsEditable), win.StringTree->CellType(gridRow).has_value());
        }
      }
    }
    // The table follows the tree's selection, the tree the table's current record.
    SelectRecord(win, 3);
    QCOMPARE(table.CurrentRecord(), 3);
    Click(table, CellOf(table, 1, "Gears"));
    QCOMPARE(win.SelectedRecord(), 1);
    QCOMPARE(TElTree::GetText(win.StringTree->currentItem()), QString("Gears"));
    QCOMPARE(TElTree::GetColText(win.Row("Weight")), QString("1350"));

    // A check box cell toggles (a click on it sets its check state) as the grid's check box does;
    // the grid shows the record's new state.
    const QModelIndex roof = CellOf(table, 3, "Roof");
    QVERIFY(model.setData(roof, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(win.Vehicles.Records()[3].Roof, uint8_t(0));
    QCOMPARE(roof.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    SelectRecord(win, 3);
    QVERIFY(!win.RoofCheckBox->GetChecked());
    QCOMPARE(win.UndoName(), QString("Roof"));
    QVERIFY(!model.setData(CellOf(table, 3, "Weight"), "1", Qt::EditRole));  // values go in through the editors
    win.Undo();
    QCOMPARE(win.Vehicles.Records()[3].Roof, uint8_t(1));

    win.Views->ShowTable(false);
    QVERIFY(!win.StringTree->isHidden());
    QVERIFY(table.isHidden());
    QVERIFY(dialogs.Messages.isEmpty());
  }

  // The same edits in the grid of one window and the table of another give the same file.
  void anEditInTheTableEqualsTheSameEditInTheGrid()
  {
    TRecordingDialogs dialogs;
    auto grid = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    auto table = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TStatusTips gridTips(grid->win.get()), tableTips(table->win.get());
    table->win->Views->ShowTable(true);
    TRecordTable& t = *table->Table();

    // A refused entry: put back in the open editor, the same status tip, nothing changed.
    QApplication::setActiveWindow(grid->win.get());
    SelectRecord(*grid->win, 1);
    QVERIFY(!EnterInGrid(*grid->win, "HitPoints", "-5"));
    const QString gridPutBack = grid->win->TreeEdit->Editor()->text();
    QTest::keyClick(grid->win->TreeEdit->Editor(), Qt::Key_Escape);
    QApplication::setActiveWindow(table->win.get());
    QVERIFY(!EnterInTable(t, 1, "HitPoints", "-5"));
    QCOMPARE(OpenLineEditor()->text(), gridPutBack);
    Press(Qt::Key_Escape);
    QVERIFY(!t.ValueView->Editing());
    QCOMPARE(tableTips.Tips, gridTips.Tips);
    QCOMPARE(tableTips.Tips.size(), 1);
    // A conversion error: the same message through the general error report.
    QApplication::setActiveWindow(grid->win.get());
    QVERIFY(!EnterInGrid(*grid->win, "Weight", "1.5"));
    QTest::keyClick(grid->win->TreeEdit->Editor(), Qt::Key_Escape);
    QApplication::setActiveWindow(table->win.get());
    QVERIFY(!EnterInTable(t, 1, "Weight", "1.5"));
    Press(Qt::Key_Escape);
    QCOMPARE(dialogs.Messages,
             (QStringList{"'1.5' is not a valid integer value", "'1.5' is not a valid integer value"}));
    QVERIFY(!grid->win->Modified && !table->win->Modified);

    // Accepted edits: a whole number, a fraction in a whole-number row, a check box, and a value of a
    // record whose name another record shares.
    QApplication::setActiveWindow(grid->win.get());
    QVERIFY(EnterInGrid(*grid->win, "Weight", "1650"));
    QVERIFY(EnterInGrid(*grid->win, "DownForceFront", "0.5"));
    grid->win->FWDCheckBox->click();
    SelectRecord(*grid->win, 0);
    QVERIFY(EnterInGrid(*grid->win, "MaxSpeedKMH", "118.5"));

    QApplication::setActiveWindow(table->win.get());
    QVERIFY(EnterInTable(t, 1, "Weight", "1650"));
    Press(Qt::Key_Right);  // HitPoints
    Press(Qt::Key_Right);  // DownForceFront
    QCOMPARE(t.Model->Caption(t.CurrentColumn()), QString("DownForceFront"));
    Press(Qt::Key_F2);
    QVERIFY(OpenLineEditor());
    QTest::keyClick(OpenLineEditor(), Qt::Key_A, Qt::ControlModifier);
    TypeText(OpenLineEditor(), "0.5");
    Press(Qt::Key_Return);
    Click(t, CellOf(t, 1, "FWD"));
    Press(Qt::Key_Space);
    Click(t, CellOf(t, 0, "MaxSpeedKMH"));
    Press(Qt::Key_Return);
    QVERIFY(OpenLineEditor());
    QTest::keyClick(OpenLineEditor(), Qt::Key_A, Qt::ControlModifier);
    TypeText(OpenLineEditor(), "118.5");
    Press(Qt::Key_Return);

    // The same records and the same steps; the table shows both records of the shared name changed.
    QCOMPARE(table->win->Vehicles.Records(), grid->win->Vehicles.Records());
    QCOMPARE(table->win->History.Count(), grid->win->History.Count());
    QCOMPARE(table->win->UndoName(), QString("MaxSpeedKMH"));
    QCOMPARE(CellOf(t, 3, "MaxSpeedKMH").data().toString(), QString("118.5"));
    QCOMPARE(CellOf(t, 1, "DownForceFront").data().toString(), QString("0"));
    QCOMPARE(CellOf(t, 1, "FWD").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    grid->win->SaveFile();
    table->win->SaveFile();
    QCOMPARE(table->Saved(), grid->Saved());
    QVERIFY(table->Saved() != File(Cars()));

    // Each edit is an undo step of the window: undone, the table shows the values as they were.
    while (table->win->CanUndo())
      table->win->Undo();
    QCOMPARE(CellOf(t, 1, "Weight").data().toString(), QString("1350"));
    QCOMPARE(CellOf(t, 3, "MaxSpeedKMH").data().toString(), QString("110"));
    table->win->SaveFile();
    QCOMPARE(table->Saved(), File(Cars()));
  }

  // Space, Escape, the arrows and the drop-down's keys act in the table as in the grid.
  void theGridsKeyboardInTheTable()
  {
    TRecordingDialogs dialogs;
    auto open = Open<TWeaponsWin>("predmety.def", Samples::WeaponsDemo());
    TWeaponsWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *open->Table();
    const int record = TElTree::RecordIndexOf(win.ObjectTree->topLevelItem(2)).value();
    const std::string object = win.WeaponsFile.Records()[size_t(record)].Object;

    // Escape leaves the value as it was.
    Click(table, CellOf(table, record, "Object"));
    TypeText(table.ValueView, "x");
    QVERIFY(OpenLineEditor());
    QCOMPARE(OpenLineEditor()->text(), QString("x"));
    Press(Qt::Key_Escape);
    QCOMPARE(win.WeaponsFile.Records()[size_t(record)].Object, object);
    QVERIFY(!win.Modified);

    // Down moves to the next record, and the tree and the grid follow.
    const int next = TElTree::RecordIndexOf(win.ObjectTree->topLevelItem(3)).value();
    Press(Qt::Key_Down);
    QCOMPARE(table.CurrentRecord(), next);
    QCOMPARE(win.ObjectTree->GetSelected(), win.ObjectTree->topLevelItem(3));

    // Alt+Down opens the drop-down; Down and Enter pick the next name, which is stored at once.
    Click(table, CellOf(table, next, "SoundType"));
    const QString before = CellOf(table, next, "SoundType").data().toString();
    Press(Qt::Key_Down, Qt::AltModifier);
    QComboBox* combo = table.Editors->List->Editor();
    QVERIFY(combo);
    QVERIFY(table.ValueView->isAncestorOf(combo));
    QTRY_VERIFY(combo->view()->isVisible());
    // Escape closes the list and leaves the value.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(win.WeaponsFile.Records()[size_t(next)].SoundType, Samples::WeaponsDemoRecords()[size_t(next)].SoundType);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    const QString picked = combo->view()->currentIndex().data().toString();
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!table.ValueView->Editing());
    QVERIFY(picked != before);
    QCOMPARE(CellOf(table, next, "SoundType").data().toString(), picked);
    QCOMPARE(win.UndoName(), QString("SoundType"));
    QVERIFY(win.Modified);
    // The grid shows the record's value as the table does.
    QCOMPARE(TElTree::GetColText(win.StringTree->GetItem(8)), picked);
  }

  void sortAndFilterKeepTheSelectionOnTheSameRecords()
  {
    auto open = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TVehiclesWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *open->Table();
    // Weights: fordtco 780, chev 1350, the record without a name 1200, fordtco 910, taxi 1180.
    Click(table, CellOf(table, 1, "Weight"));
    Click(table, CellOf(table, 3, "Weight"), Qt::ControlModifier);
    QCOMPARE(SelectedRecords(table), (QList<int>{1, 3}));
    QCOMPARE(table.CurrentRecord(), 3);

    const int weight = table.Model->ColumnOf("Weight");
    const auto header = [&](int column) {
      QHeaderView* h = table.ValueView->horizontalHeader();
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                        QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    };
    const auto order = [&] {
      QList<int> records;
      for (int row = 0; row < table.Model->rowCount(); ++row)
        records << table.Model->RecordAt(row);
      return records;
    };
    header(weight);
    QCOMPARE(order(), (QList<int>{0, 3, 4, 2, 1}));
    QCOMPARE(table.ValueView->horizontalHeader()->sortIndicatorSection(), weight);
    QCOMPARE(SelectedRecords(table), (QList<int>{1, 3}));
    QCOMPARE(table.CurrentRecord(), 3);
    header(weight);  // again: the other way round
    QCOMPARE(order(), (QList<int>{1, 2, 4, 3, 0}));
    QCOMPARE(table.ValueView->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(SelectedRecords(table), (QList<int>{1, 3}));
    // By name, the names as the tree shows them, from the last: "Schubert Six (chev)", "Falconer
    // Yellowcar (taxi)", "Bolt Ace Coupe (fordtco)" twice (0 before 3: the tree's order), "(record 2)".
    table.SortBy(0, Qt::DescendingOrder);
    QCOMPARE(order(), (QList<int>{1, 4, 0, 3, 2}));
    QCOMPARE(table.NameView->horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(table.ValueView->horizontalHeader()->sortIndicatorSection(), -1);
    QCOMPARE(SelectedRecords(table), (QList<int>{1, 3}));

    // The filter narrows the rows; the records it leaves keep their selection, in the sorted order.
    // It changes the table's layout once, however many runs of rows come and go (each removal or
    // insertion would move every persistent index of a large selection once more).
    QSignalSpy layouts(table.Model, &QAbstractItemModel::layoutChanged);
    QSignalSpy removals(table.Model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(table.Model, &QAbstractItemModel::rowsInserted);
    win.ObjectFilter->setText("for");
    QCOMPARE(order(), (QList<int>{0, 3}));
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(removals.count() + insertions.count(), 0);
    QCOMPARE(SelectedRecords(table), (QList<int>{3}));
    QCOMPARE(table.CurrentRecord(), 3);
    QCOMPARE(win.SelectedRecord(), 3);
    win.ObjectFilter->clear();
    QCOMPARE(order(), (QList<int>{1, 4, 0, 3, 2}));
    QCOMPARE(SelectedRecords(table), (QList<int>{3}));
    QCOMPARE(table.CurrentRecord(), 3);
    // Cells of several columns keep their columns, each on its record, whatever the rows become.
    const auto cells = [&] {
      QStringList selected;
      for (const QModelIndex& index : table.ValueView->selectionModel()->selectedIndexes())
        selected << QString::number(table.Model->RecordAt(index.row())) + " " + table.Model->Caption(index.column());
      selected.sort();
      return selected;
    };
    Click(table, CellOf(table, 4, "Weight"));
    Click(table, CellOf(table, 0, "HitPoints"), Qt::ControlModifier);
    Click(table, CellOf(table, 3, "Weight"), Qt::ControlModifier);
    Click(table, CellOf(table, 3, "HitPoints"), Qt::ControlModifier);
    const QStringList chosen = {"0 HitPoints", "3 HitPoints", "3 Weight", "4 Weight"};
    QCOMPARE(cells(), chosen);
    win.ObjectFilter->setText("for");
    QCOMPARE(cells(), (QStringList{"0 HitPoints", "3 HitPoints", "3 Weight"}));
    QCOMPARE(table.CurrentRecord(), 3);
    QCOMPARE(table.Model->Caption(table.CurrentColumn()), QString("HitPoints"));
    table.SortBy(weight, Qt::AscendingOrder);
    QCOMPARE(cells(), (QStringList{"0 HitPoints", "3 HitPoints", "3 Weight"}));
    win.ObjectFilter->clear();
    QCOMPARE(cells(), (QStringList{"0 HitPoints", "3 HitPoints", "3 Weight"}));

    // A load lists the records anew, in the chosen order.
    table.SortBy(0, Qt::DescendingOrder);
    win.LoadFile(open->path);
    QCOMPARE(order(), (QList<int>{1, 4, 0, 3, 2}));
  }

  // The table opens on the record and the value the grid shows, the first time as every time, and
  // the record tree keeps the width the user gave it with and without the table.
  void tableOpensWhereTheGridIsAndKeepsTheTreesWidth()
  {
    auto open = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TVehiclesWin& win = *open->win;
    win.resize(1280, 600);
    QCoreApplication::processEvents();
    const auto clickItem = [](TElTree* tree, QTreeWidgetItem* item) {
      tree->scrollToItem(item);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(win.ObjectTree); *it && !item; ++it)
      if (TElTree::RecordIndexOf(*it) == 4)
        item = *it;
    clickItem(win.ObjectTree, item);
    clickItem(win.StringTree, win.Row("Weight"));
    QCOMPARE(win.SelectedRecord(), 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win.StringTree));
    win.SplitterH->setSizes({300, win.SplitterH->width() - 300 - win.SplitterH->handleWidth()});
    const int tree = win.SplitterH->sizes()[0];

    for (int round = 0; round < 2; ++round) {
      win.Views->ShowTable(true);
      QCoreApplication::processEvents();
      QCOMPARE(open->Table()->CurrentRecord(), 4);
      QCOMPARE(open->Table()->CurrentColumn(), open->Model()->ColumnOf("Weight"));
      QCOMPARE(win.SelectedRecord(), 4);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(open->Table()->ValueView));
      QCOMPARE(win.SplitterH->sizes()[0], tree);
      // A window made wider (maximised) gives the room to the values, and narrower takes it from
      // them: the tree keeps its width.
      win.resize(1900, 600);
      QCoreApplication::processEvents();
      QCOMPARE(win.SplitterH->sizes()[0], tree);
      win.resize(1280, 600);
      QCoreApplication::processEvents();
      QCOMPARE(win.SplitterH->sizes()[0], tree);
      win.Views->ShowTable(false);
      QCoreApplication::processEvents();
      QCOMPARE(win.SplitterH->sizes()[0], tree);
      QCOMPARE(win.SelectedRecord(), 4);
      QCOMPARE(TElTree::GetText(win.StringTree->currentItem()), QString("Weight"));
    }
  }

  // After an edit the table stays sorted by its column, the selection on the same records.
  void anEditKeepsTheTableSorted()
  {
    auto open = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TVehiclesWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *open->Table();
    const int weight = table.Model->ColumnOf("Weight");
    table.SortBy(weight, Qt::DescendingOrder);
    const auto order = [&] {
      QList<int> records;
      for (int row = 0; row < table.Model->rowCount(); ++row)
        records << table.Model->RecordAt(row);
      return records;
    };
    // Weights: fordtco 780, chev 1350, the record without a name 1200, fordtco 910, taxi 1180.
    QCOMPARE(order(), (QList<int>{1, 2, 4, 3, 0}));
    Click(table, CellOf(table, 3, "Weight"));
    Click(table, CellOf(table, 1, "Weight"), Qt::ControlModifier);
    QVERIFY(EnterInTable(table, 4, "Weight", "1500"));
    QCOMPARE(order(), (QList<int>{4, 1, 2, 3, 0}));
    QVERIFY(EnterInGrid(win, "Weight", "700"));  // record 4, shown in the grid
    QCOMPARE(order(), (QList<int>{1, 2, 3, 0, 4}));
    QCOMPARE(table.ValueView->horizontalHeader()->sortIndicatorSection(), weight);
    QCOMPARE(table.CurrentRecord(), 4);
    QCOMPARE(table.CurrentColumn(), weight);
  }

  void gridAndTableShowTheSameValuesAfterEveryChange()
  {
    TRecordingDialogs dialogs;
    auto open = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TVehiclesWin& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *open->Table();
    win.Views->ShowTable(false);
    // A grid edit of one of two records of a name: the table shows it in both.
    SelectRecord(win, 3);
    QVERIFY(EnterInGrid(win, "Gears", "5"));
    QCOMPARE(CellOf(table, 0, "Gears").data().toString(), QString("5"));
    QCOMPARE(CellOf(table, 3, "Gears").data().toString(), QString("5"));
    win.Undo();
    QCOMPARE(CellOf(table, 0, "Gears").data().toString(), QString("3"));
    // A table edit: the grid shows the record's value in its own form.
    win.Views->ShowTable(true);
    QVERIFY(EnterInTable(table, 1, "DownForceRear", "2.75"));
    QCOMPARE(TElTree::GetColText(win.Row("DownForceRear")), QString("2"));
    QCOMPARE(CellOf(table, 1, "DownForceRear").data().toString(), QString("2"));
    QCOMPARE(win.UndoName(), QString("DownForceRear"));
    win.Undo();
    QCOMPARE(TElTree::GetColText(win.Row("DownForceRear")), QString("0"));
    QCOMPARE(CellOf(table, 1, "DownForceRear").data().toString(), QString("0"));
  }

  // A load repaints the window while it reads and lists the records (the progress pop-up does):
  // the table, still showing the records as they were, and its marks must not reach records or tree
  // items that are gone. Then it lists the new records.
  void aLoadPaintsTheTableOfTheRecordsAsTheyWere()
  {
    struct TRepainting : TProgress {
      QWidget* Window = nullptr;
      int Repaints = 0;
      void SetStatus(const std::string&) override
      {
        for (QAbstractItemView* view : Window->findChildren<QAbstractItemView*>())
          if (view->isVisible())
            view->viewport()->repaint();
        ++Repaints;
      }
    } repainting;
    auto open = Open<TVehiclesWin>("vehicles.bin", File(Cars()));
    TVehiclesWin& win = *open->win;
    auto stock = VehiclesKind.NewGameFile();
    QVERIFY(stock->Load(open->dir.Write("stock.bin", File({Car("chev", 9), Car("fordtco", 8)})), nullptr));
    win.Views->SetStock(std::move(stock), "stock.bin");
    win.Views->ShowTable(true);
    win.Views->ShowProblems(true);
    QVERIFY(open->Table()->ValueView->isVisible());
    QVERIFY(win.Views->ProblemsPane()->isVisible());
    QVERIFY(win.ObjectTree->CellMark(win.ObjectTree->topLevelItem(0), 0).Background.isValid());
    repainting.Window = &win;
    SetProgress(&repainting);
    win.LoadFile(open->dir.Write("fewer.bin", File({Car("taxi", 6), Car("chev", 7)})));
    SetProgress(nullptr);
    QVERIFY(repainting.Repaints > 0);
    TRecordTable& table = *open->Table();
    QCOMPARE(table.Model->rowCount(), 2);
    QCOMPARE(table.Model->index(1, 0).data().toString(), QString("Schubert Six (chev)"));
    QVERIFY(!table.Model->index(1, 0).data(Qt::BackgroundRole).isValid());  // paired anew: as in stock
    QVERIFY(table.Model->index(0, 0).data(Qt::BackgroundRole).isValid());   // no taxi in the stock file
  }

  // The scene's records are scripts: its table lists what the grid shows of each, for reading.
  void sceneTableIsForReading()
  {
    auto open = Open<TScene2Win>("scene2.bin", Samples::SceneDemo());
    TScene2Win& win = *open->win;
    win.Views->ShowTable(true);
    TRecordTable& table = *open->Table();
    QCOMPARE(win.SplitterV->indexOf(&table), 0);  // above the script editor, which stays
    QVERIFY(win.Editor->isVisibleTo(&win));
    TRecordTableModel& model = *table.Model;
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.Caption(5), QString("ScriptLength"));
    int listed = 0;
    for (QTreeWidgetItemIterator it(win.ObjectTree); *it; ++it)
      listed += TElTree::RecordIndexOf(*it).has_value();
    QCOMPARE(model.rowCount(), listed);
    int scripted = -1;
    for (int row = 0; row < model.rowCount() && scripted < 0; ++row) {
      for (int column = 1; column < model.columnCount(); ++column)
        QVERIFY(!(model.index(row, column).flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
      if (model.index(row, 4).data().toString() == "1")
        scripted = model.RecordAt(row);
    }
    QVERIFY(scripted >= 0);
    Click(table, CellOf(table, scripted, "ScriptLength"));
    QCOMPARE(win.ShownRecord(), std::optional<int>(scripted));
    QCOMPARE(Scene::ScriptFromEditor(win.EditorText()), win.Scene.Records()[size_t(scripted)].Script);
    QVERIFY(win.Editor->isEnabled());
  }
};

QTEST_MAIN(TRecordTableTest)
#include "RecordTableTest.moc"

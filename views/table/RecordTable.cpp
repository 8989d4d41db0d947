#include "views/table/RecordTable.h"

#include "exchange/Checks.h"
#include "ui/Document.h"
#include "ui/ElTree.h"
#include "ui/ElTreeInplaceEditor.h"
#include "ui/ElTreeInplaceTreeComboEdit.h"
#include "ui/GameText.h"
#include "ui/Marks.h"
#include "ui/ShownNames.h"
#include "ui/ValueEditors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// How many rows the column widths are fitted to: the first ones, not all of a large file.
constexpr int FittedRows = 40;
// The name column takes at most this share of the table's width.
constexpr double NameShare = 0.4;

// A value as it sorts: numbers by their value before texts, texts by their letters.
struct TSortKey {
  bool Number = false;
  double Value = 0;
  QString Text;
};

bool Before(const TSortKey& a, const TSortKey& b)
{
  if (a.Number != b.Number)
    return a.Number;
  if (a.Number)
    return a.Value < b.Value;
  return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
}

// The font of the values that can be changed: Arial, as in the grid, in the size of the table's
// text, so that a row is one line of it.
QFont ValueFont()
{
  QFont font("Arial");
  font.setPointSizeF(QApplication::font("QTableView").pointSizeF());
  return font;
}

}  // namespace

// ---- The model

TRecordTableModel::TRecordTableModel(QWidget& window, TDocument& document, QObject* parent)
    : QAbstractTableModel(parent), window_(window), document_(document)
{
}

// The position of a column's field among the records' fields, or -1.
namespace {

int FieldIndexOf(const TDocument& document, const QString& caption)
{
  return document.Records() && !caption.isEmpty() ? document.Records()->FieldIndex(GameBytes(caption)) : -1;
}

}  // namespace

int TRecordTableModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TRecordTableModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(captions_.size()) + 1;
}

int TRecordTableModel::RecordAt(int row) const
{
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)] : -1;
}

int TRecordTableModel::RowOf(int record) const
{
  return record >= 0 && record < static_cast<int>(rowOf_.size()) ? rowOf_[static_cast<size_t>(record)] : -1;
}

QString TRecordTableModel::Caption(int column) const
{
  return column >= 1 && column <= captions_.size() ? captions_[column - 1] : QString();
}

int TRecordTableModel::ColumnOf(const QString& caption) const
{
  const int at = captions_.indexOf(caption);
  return at < 0 ? -1 : at + 1;
}

bool TRecordTableModel::IsCheckColumn(int column) const
{
  return column >= 1 && column <= static_cast<int>(kinds_.size()) &&
         kinds_[static_cast<size_t>(column - 1)] == TCellKind::Check;
}

QVariant TRecordTableModel::data(const QModelIndex& index, int role) const
{
  const int record = RecordAt(index.row());
  if (record < 0 || !index.isValid())
    return QVariant();
  const int column = index.column();
  if (column == 0) {
    if (role == Qt::DisplayRole)
      return names_[static_cast<size_t>(record)];
    if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
      const TElCellMark mark = RecordMark(document_, record);
      if (role == Qt::ToolTipRole)
        return mark.ToolTip.isEmpty() ? QVariant() : mark.ToolTip;
      return mark.Background.isValid() ? QVariant(mark.Background) : QVariant();
    }
    return QVariant();
  }
  const TCellKind kind = kinds_[static_cast<size_t>(column - 1)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return kind == TCellKind::Check ? QVariant() : document_.ShownText(record, columns_[size_t(column - 1)].Key);
    case Qt::CheckStateRole:
      if (kind != TCellKind::Check)
        return QVariant();
      return document_.ShownText(record, columns_[size_t(column - 1)].Key) == "1" ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
      // The values that can be changed look as they do in the grid.
      return kind == TCellKind::Shown ? QVariant() : QVariant(ValueFont());
    case Qt::ForegroundRole:
      return kind == TCellKind::Shown ? QVariant()
                                      : QVariant(window_.palette().brush(QPalette::Active, QPalette::Highlight));
    case Qt::BackgroundRole:
    case Qt::ToolTipRole: {
      const TElCellMark mark = ValueMark(document_, record, FieldIndexOf(document_, Caption(column)));
      if (role == Qt::ToolTipRole)
        return mark.ToolTip.isEmpty() ? QVariant() : mark.ToolTip;
      return mark.Background.isValid() ? QVariant(mark.Background) : QVariant();
    }
    default: return QVariant();
  }
}

QVariant TRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
    return Qt::AscendingOrder;  // a first click sorts from the least
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section > 0) {
    // A translated heading tells the name that exports and copies use.
    const QString key = Caption(section);
    return ShownFieldName(key, document_.Window()) == key ? QVariant() : QVariant(key);
  }
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  return section == 0 ? tr("Record") : ShownFieldName(Caption(section), document_.Window());
}

Qt::ItemFlags TRecordTableModel::flags(const QModelIndex& index) const
{
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int record = index.isValid() ? RecordAt(index.row()) : -1;
  // A record the tree does not list (it has no name, and so no edit can tell it from another) is
  // for reading only.
  if (!index.isValid() || index.column() == 0 || record < 0 || !document_.IsListed(record))
    return flags;
  switch (kinds_[static_cast<size_t>(index.column() - 1)]) {
    case TCellKind::Edited: return flags | Qt::ItemIsEditable;
    case TCellKind::Check: return flags | Qt::ItemIsUserCheckable;
    case TCellKind::Shown: break;
  }
  return flags;
}

bool TRecordTableModel::setData(const QModelIndex& index, const QVariant&, int role)
{
  if (role != Qt::CheckStateRole || !IsCheckColumn(index.column()))
    return false;
  Toggle(index);
  return true;
}

void TRecordTableModel::Toggle(const QModelIndex& index)
{
  const TFieldRow* row = IsCheckColumn(index.column()) ? Row(index.column()) : nullptr;
  const int record = RecordAt(index.row());
  if (row && record >= 0)
    document_.Toggle(record, row->Key, document_.ShownText(record, row->Key) != QLatin1String("1"));
}

const TFieldRow* TRecordTableModel::Row(int column) const
{
  return column >= 1 && column <= static_cast<int>(columns_.size()) ? &columns_[static_cast<size_t>(column - 1)]
                                                                    : nullptr;
}

void TRecordTableModel::Rebuild()
{
  beginResetModel();
  columns_ = document_.ShownColumns();
  captions_.clear();
  kinds_.clear();
  for (const TFieldRow& row : columns_) {
    captions_ << GameText(row.Key);
    kinds_.push_back(row.Editor == TValueEditor::Check  ? TCellKind::Check
                     : row.Editor == TValueEditor::None ? TCellKind::Shown
                                                        : TCellKind::Edited);
  }
  names_.clear();
  treeOrder_.clear();
  records_ = 0;
  for (const TDocument::TListed& listed : document_.Listed()) {
    if (listed.Record < 0)
      continue;
    if (static_cast<size_t>(listed.Record) >= records_) {
      records_ = static_cast<size_t>(listed.Record) + 1;
      names_.resize(records_);
    }
    names_[static_cast<size_t>(listed.Record)] = listed.Name;
    treeOrder_.push_back(listed.Record);
  }
  // The table lists every record the exports list: one the tree leaves out (a vehicle without a
  // name) comes after the listed record before it, for reading only.
  if (const Exchange::TRecordsAdapter* records = document_.Records()) {
    std::vector<int> order;
    order.reserve(treeOrder_.size());
    size_t next = 0;  // the next record of the tree's order
    for (int record = 0; record < records->Count(); ++record) {
      if (document_.IsListed(record) || !records->Listed(record))
        continue;
      while (next < treeOrder_.size() && treeOrder_[next] < record)
        order.push_back(treeOrder_[next++]);
      if (static_cast<size_t>(record) >= records_) {
        records_ = static_cast<size_t>(record) + 1;
        names_.resize(records_);
      }
      names_[static_cast<size_t>(record)] = tr("(record %1)").arg(record);
      order.push_back(record);
    }
    order.insert(order.end(), treeOrder_.begin() + static_cast<std::ptrdiff_t>(next), treeOrder_.end());
    treeOrder_ = std::move(order);
  }
  order_ = treeOrder_;
  rows_ = Visible(order_);
  rowOf_.assign(records_, -1);
  for (size_t row = 0; row < rows_.size(); ++row)
    rowOf_[static_cast<size_t>(rows_[row])] = static_cast<int>(row);
  endResetModel();
  if (sortColumn_ >= 0 && sortColumn_ < columnCount())
    sort(sortColumn_, sortOrder_);
  else
    sortColumn_ = -1;
}

std::vector<int> TRecordTableModel::Visible(const std::vector<int>& order) const
{
  std::vector<int> visible;
  visible.reserve(order.size());
  for (const int record : order)
    if (document_.Shown(record))
      visible.push_back(record);
  return visible;
}

void TRecordTableModel::sort(int column, Qt::SortOrder order)
{
  if (column < 0 || column >= columnCount())
    column = -1;  // the tree's order
  sortColumn_ = column;
  sortOrder_ = order;
  // From the tree's order, so that records of equal values keep it whichever way they are sorted.
  std::vector<int> tree = treeOrder_;
  std::vector<TSortKey> keys(records_);
  const int field = FieldIndexOf(document_, Caption(column));
  const Exchange::TRecordsAdapter* records = field >= 0 ? document_.Records() : nullptr;
  for (const int record : column < 0 ? std::vector<int>() : tree) {
    TSortKey& key = keys[static_cast<size_t>(record)];
    if (column == 0) {
      key.Text = names_[static_cast<size_t>(record)];
      continue;
    }
    // The full value, not the shortened form a whole-number row shows.
    const std::string value = records ? records->Value(record, field)
                                      : GameBytes(document_.ShownText(record, columns_[size_t(column - 1)].Key));
    key.Number = Exchange::ReadNumber(value, key.Value);
    if (!key.Number)
      key.Text = GameText(value);
  }
  std::stable_sort(tree.begin(), tree.end(), [&](int a, int b) {
    return order == Qt::AscendingOrder ? Before(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)])
                                       : Before(keys[static_cast<size_t>(b)], keys[static_cast<size_t>(a)]);
  });
  order_ = std::move(tree);
  Relayout(Visible(order_));
}

void TRecordTableModel::Relayout(const std::vector<int>& rows)
{
  // The selection goes over to the new rows by record, as ranges of rows: left in the selection
  // model, it would be carried by one persistent index per selected row, each moved by the change.
  struct TSelected {
    int Record, Left, Right;
  };
  std::vector<TSelected> selected;
  int currentRecord = -1, currentColumn = -1;
  std::optional<QSignalBlocker> quiet;
  if (selection_) {
    quiet.emplace(selection_);
    for (const QItemSelectionRange& range : selection_->selection())
      for (int row = range.top(); row <= range.bottom(); ++row)
        selected.push_back({RecordAt(row), range.left(), range.right()});
    if (const QModelIndex current = selection_->currentIndex(); current.isValid()) {
      currentRecord = RecordAt(current.row());
      currentColumn = current.column();
    }
    selection_->clear();
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  QList<int> records;
  for (const QModelIndex& index : before)
    records << RecordAt(index.row());
  rows_ = rows;
  rowOf_.assign(records_, -1);
  for (size_t row = 0; row < rows_.size(); ++row)
    rowOf_[static_cast<size_t>(rows_[row])] = static_cast<int>(row);
  QModelIndexList after;
  for (int i = 0; i < before.size(); ++i) {
    const int row = RowOf(records[i]);
    after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  if (!selection_)
    return;
  // Cells of the same columns in rows that follow each other are one range again.
  std::vector<std::array<int, 3>> cells;  // left, right, row
  cells.reserve(selected.size());
  for (const TSelected& s : selected)
    if (const int row = RowOf(s.Record); row >= 0)
      cells.push_back({s.Left, s.Right, row});
  std::sort(cells.begin(), cells.end());
  QItemSelection selection;
  for (size_t i = 0; i < cells.size();) {
    size_t end = i + 1;
    while (end < cells.size() && cells[end][0] == cells[i][0] && cells[end][1] == cells[i][1] &&
           cells[end][2] <= cells[end - 1][2] + 1)
      ++end;
    selection.append(QItemSelectionRange(index(cells[i][2], cells[i][0]), index(cells[end - 1][2], cells[i][1])));
    i = end;
  }
  selection_->select(selection, QItemSelectionModel::Select);
  if (const int row = RowOf(currentRecord); row >= 0)
    selection_->setCurrentIndex(index(row, currentColumn), QItemSelectionModel::NoUpdate);
}

void TRecordTableModel::Refilter()
{
  // One change of the layout, whatever rows come and go: the views and the selection follow the
  // records once, where removing and inserting each run of rows would move every persistent index
  // (a selection of thousands of cells) once per run.
  Relayout(Visible(order_));
}

void TRecordTableModel::ValuesChanged(const TRecordChanges& changes)
{
  // A table sorted by a column a change touched stays sorted by it; the selection moves with its
  // records.
  if (sortColumn_ > 0 && changes.TouchesField(GameBytes(Caption(sortColumn_))))
    sort(sortColumn_, sortOrder_);
  if (rows_.empty())
    return;
  if (changes.All) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  // The rows of the records changed, in runs of neighbouring rows.
  std::vector<int> rows;
  for (const int record : changes.Records)
    if (const int row = RowOf(record); row >= 0)
      rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  for (size_t i = 0; i < rows.size();) {
    size_t end = i + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1)
      ++end;
    emit dataChanged(index(rows[i], 0), index(rows[end - 1], columnCount() - 1));
    i = end;
  }
}

// ---- The view of the values

TRecordValueView::TRecordValueView(QWidget* parent) : QTableView(parent) {}

bool TRecordValueView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
  // A key on a cell that is no editor's, such as the first letter of a check box row, edits nothing.
  if ((trigger == AnyKeyPressed || trigger == EditKeyPressed) && Edited && !Edited(index))
    return QTableView::edit(index, NoEditTriggers, event);
  return QTableView::edit(index, trigger, event);
}

void TRecordValueView::keyPressEvent(QKeyEvent* event)
{
  const QModelIndex current = currentIndex();
  if (current.isValid() && state() != EditingState) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool checkable = current.flags() & Qt::ItemIsUserCheckable;
    if (checkable && key == Qt::Key_Space && modifiers == Qt::NoModifier) {
      if (Toggle)
        Toggle(current);
      event->accept();
      return;
    }
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    const bool dropDown =
        (key == Qt::Key_Down && modifiers == Qt::AltModifier) || (key == Qt::Key_F4 && modifiers == Qt::NoModifier);
    if ((enter || dropDown) && Edited && Edited(current)) {
      event->accept();
      if (QTableView::edit(current, EditKeyPressed, nullptr) && dropDown && DropDown)
        DropDown();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

// ---- The table

TRecordTable::TRecordTable(QWidget& window, TDocument& document, QWidget* parent) : QWidget(parent), window_(window)
{
  setObjectName("RecordTable");
  Model = new TRecordTableModel(window, document, this);
  Editors = new TValueEditors(
      document, window, nullptr,
      [this, &document] {
        TEditedValue value;
        value.Record = Model->RecordAt(editing_.row());
        if (const TFieldRow* row = Model->Row(editing_.column())) {
          value.Row = *row;
          value.Current = document.ShownText(value.Record, row->Key);
        }
        return value;
      },
      this);
  NameView = new TRecordNameView(this);
  NameView->setObjectName("TableNames");
  NameView->setAccessibleName(tr("Record names"));
  ValueView = new TRecordValueView(this);
  ValueView->setObjectName("TableValues");
  ValueView->setAccessibleName(tr("Values of every record"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(NameView);
  layout->addWidget(ValueView, 1);

  // Rows as high as the text (the values' font or the view's) and a check box need.
  const int rowHeight = std::max({QFontMetrics(ValueFont()).height(), ValueView->fontMetrics().height(),
                                  ValueView->style()->pixelMetric(QStyle::PM_IndicatorHeight)}) +
                        6;
  for (QTableView* view : {static_cast<QTableView*>(NameView), static_cast<QTableView*>(ValueView)}) {
    view->setModel(Model);
    view->verticalHeader()->hide();
    // Every row is one line: the view lays out thousands of them without measuring each.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);  // Tab goes between the records and the table, as with the grid
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    // A click on a header sorts (the view's own way) rather than selecting the column.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
  }
  NameView->setSelectionModel(ValueView->selectionModel());
  Model->SetSelection(ValueView->selectionModel());
  // One sort indicator over both headers.
  QTableView* const both[] = {NameView, ValueView};
  for (auto [from, to] : {std::pair(both[0], both[1]), std::pair(both[1], both[0])})
    connect(from->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this, other = to->horizontalHeader()](int section, Qt::SortOrder order) {
              if (section < 0)
                return;
              const QSignalBlocker block(other);
              other->setSortIndicator(-1, order);
              other->viewport()->update();
              if (ValueView->currentIndex().isValid())
                ValueView->scrollTo(ValueView->currentIndex());
            });

  // The names: a column that stays, selecting whole records; the keyboard stays with the values.
  NameView->setFocusPolicy(Qt::NoFocus);
  NameView->setSelectionBehavior(QAbstractItemView::SelectRows);
  NameView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  NameView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NameView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NameView->horizontalHeader()->setStretchLastSection(true);
  connect(NameView, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    // The current cell moves to the record, in the value column it was in.
    const int column = std::max(1, CurrentColumn());
    ValueView->selectionModel()->setCurrentIndex(Model->index(index.row(), column), QItemSelectionModel::NoUpdate);
    ValueView->setFocus(Qt::MouseFocusReason);
  });

  ValueView->setSelectionBehavior(QAbstractItemView::SelectItems);
  ValueView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  ValueView->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  QStyledItemDelegate* delegate = NewInplaceDelegate(
      ValueView,
      [this](const QModelIndex& index) -> TElTreeInplaceEditor* {
        const TFieldRow* row = index.flags() & Qt::ItemIsEditable ? Model->Row(index.column()) : nullptr;
        if (!row)
          return nullptr;
        editing_ = index;
        return Editors->EditorFor(row->Editor);
      },
      [this, &document](const QModelIndex& index) {
        return ShownFieldName(Model->Caption(index.column()), document.Window());
      });
  ValueView->setItemDelegate(delegate);
  ValueView->Edited = [](const QModelIndex& index) { return bool(index.flags() & Qt::ItemIsEditable); };
  ValueView->Toggle = [this](const QModelIndex& index) { Model->Toggle(index); };
  ValueView->DropDown = [this] {
    if (Editors->List->EditorWidget())
      Editors->List->DropDown();
  };

  // One scroll position for both: the names follow the values and the other way round.
  connect(ValueView->verticalScrollBar(), &QScrollBar::valueChanged, NameView->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(NameView->verticalScrollBar(), &QScrollBar::valueChanged, ValueView->verticalScrollBar(),
          &QScrollBar::setValue);
  // The names' rows end where the values' ones do, above their horizontal scroll bar.
  connect(ValueView->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
    NameView->SetFootRoom(maximum > 0 ? ValueView->horizontalScrollBar()->sizeHint().height() : 0);
  });

  connect(Model, &QAbstractItemModel::modelReset, this, [this] {
    for (int column = 0; column < Model->columnCount(); ++column) {
      NameView->setColumnHidden(column, column != 0);
      ValueView->setColumnHidden(column, column == 0);
    }
    FitNames();
  });
}

void TRecordTable::FitNames()
{
  const QFontMetrics names(NameView->font());
  const QFontMetrics values(ValueFont());
  const int rows = std::min(Model->rowCount(), FittedRows);
  const int margin = 2 * NameView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
  for (int column = 0; column < Model->columnCount(); ++column) {
    QHeaderView* header = column == 0 ? NameView->horizontalHeader() : ValueView->horizontalHeader();
    int width = header->sectionSizeHint(column);
    for (int row = 0; row < rows; ++row) {
      const QString text = Model->index(row, column).data().toString();
      width = std::max(width, (column == 0 ? names : values).horizontalAdvance(text) + margin);
    }
    if (column == 0) {
      width = std::min(width, std::max(80, static_cast<int>(window_.width() * NameShare)));
      NameView->setFixedWidth(width + 2 * NameView->frameWidth());
    } else {
      ValueView->horizontalHeader()->resizeSection(column, width);
    }
  }
}

void TRecordTable::SortBy(int column, Qt::SortOrder order)
{
  Model->sort(column, order);
  for (QTableView* view : {static_cast<QTableView*>(NameView), static_cast<QTableView*>(ValueView)}) {
    const QSignalBlocker block(view->horizontalHeader());
    view->horizontalHeader()->setSortIndicator((column == 0) == (view == NameView) ? column : -1, order);
    view->horizontalHeader()->viewport()->update();
  }
  if (ValueView->currentIndex().isValid())
    ValueView->scrollTo(ValueView->currentIndex());
}

bool TRecordTable::SetCurrent(int record, int column)
{
  const int row = Model->RowOf(record);
  if (row < 0)
    return false;
  if (column < 1)
    column = std::max(1, CurrentColumn());
  if (column >= Model->columnCount())
    return false;
  const QModelIndex index = Model->index(row, column);
  ValueView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  ValueView->scrollTo(index);
  return true;
}

int TRecordTable::CurrentRecord() const { return Model->RecordAt(ValueView->currentIndex().row()); }

int TRecordTable::CurrentColumn() const
{
  const QModelIndex current = ValueView->currentIndex();
  return current.isValid() ? current.column() : -1;
}

/*
 * Keeps the record tree, the value grid, an optional record table and an optional Problems pane in
 * step over one frame. It also marks values and records against a stock file and value checks. The
 * records are fetched from the frame once and cached. RecordsLoaded maps record indices to tree
 * items and pairs records with the stock file, while RecordsChanged drops the cached per-record
 * differences and repaints. Selection passes between the views through TreeSelected,
 * GridRowChanged and TableCurrentChanged, with syncing_ set while one view moves another so that
 * the move does not echo back.
 */
#include "ui/RecordViews.h"

#include "exchange/Exchange.h"
#include "ui/ElTreeInplaceEditor.h"
#include "ui/GameText.h"
#include "ui/ProblemsPane.h"
#include "ui/RecordTable.h"
#include "ui/Splitter.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

}  // namespace

// The frame widget is the parent, so these views go when the frame goes.
TRecordViews::TRecordViews(TRecordFrame& frame) : QObject(&frame.FrameWidget()), frame_(frame)
{
  connect(frame_.ObjectTree, &TElTree::ItemSelectedChange, this, &TRecordViews::TreeSelected);
  connect(frame_.StringTree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* row) { GridRowChanged(row); });
  // After the frame has hidden the items the filter leaves out.
  connect(frame_.ObjectFilter, &QLineEdit::textChanged, this, [this] {
    if (table_)
      table_->Model->Refilter();
  });
  // A tree item that carries no record index gets an empty mark.
  frame_.ObjectTree->CellMark = [this](const QTreeWidgetItem* item, int) {
    const std::optional<int> record = TElTree::RecordIndexOf(item);
    return record ? RecordMark(*record) : TElCellMark();
  };
  // Only the data column of the grid is marked, for the selected record; the row's caption gives
  // the field.
  frame_.StringTree->CellMark = [this](const QTreeWidgetItem* row, int column) {
    const int record = SelectedRecord();
    if (column != TElTree::DataColumn || record < 0)
      return TElCellMark();
    return Mark(record, FieldOf(TElTree::GetText(row)));
  };
}

// The trees outlive this object and their callbacks capture it, so the callbacks are cleared and
// the signals cut before the table and pane are deleted.
TRecordViews::~TRecordViews()
{
  frame_.ObjectTree->CellMark = nullptr;
  frame_.StringTree->CellMark = nullptr;
  disconnect(frame_.ObjectTree, nullptr, this, nullptr);
  disconnect(frame_.StringTree, nullptr, this, nullptr);
  disconnect(frame_.ObjectFilter, nullptr, this, nullptr);
  delete table_;
  delete pane_;
}

// Fetched on first use and kept; a null result is asked for again on the next call.
Exchange::TRecordsAdapter* TRecordViews::Records() const
{
  if (!records_)
    records_ = frame_.ExchangeRecords();
  return records_.get();
}

// A caption is the field name shown as game text, so GameBytes gives back the name to look up. An
// empty caption gives -1 without fetching the records.
int TRecordViews::FieldOf(const QString& caption) const
{
  const Exchange::TRecordsAdapter* records = caption.isEmpty() ? nullptr : Records();
  return records ? records->FieldIndex(GameBytes(caption)) : -1;
}

int TRecordViews::SelectedRecord() const
{
  const std::optional<int> record = TElTree::RecordIndexOf(frame_.ObjectTree->GetSelected());
  return record ? *record : -1;
}

QTreeWidgetItem* TRecordViews::ItemOf(int record) const
{
  // items_ is indexed by record; an index past its end, or a record with no tree item, gives null.
  return record >= 0 && record < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(record)] : nullptr;
}

QTreeWidgetItem* TRecordViews::GridRow(const QString& caption) const
{
  // A linear search of the grid's rows by caption; an empty caption never matches.
  for (int i = 0; i < frame_.StringTree->topLevelItemCount() && !caption.isEmpty(); ++i)
    if (TElTree::GetText(frame_.StringTree->topLevelItem(i)) == caption)
      return frame_.StringTree->topLevelItem(i);
  return nullptr;
}

QTreeWidgetItem* TRecordViews::GridRowOf(int field) const
{
  const Exchange::TRecordsAdapter* records = field >= 0 ? Records() : nullptr;
  if (!records || field >= static_cast<int>(records->Fields().size()))
    return nullptr;
  // Field index to name, to shown caption, to grid row.
  return GridRow(GameText(records->Fields()[static_cast<size_t>(field)]));
}

// ---- Following the window

void TRecordViews::RecordsChanged()
{
  // The cached per-record difference flags depend on the values, so they are recomputed on demand.
  differs_.clear();
  if (table_)
    table_->Model->ValuesChanged();
  Repaint();
}

void TRecordViews::RecordsLoaded()
{
  differs_.clear();
  items_.clear();
  // Every tree item is walked, and the item of each record index is stored. For example, items for
  // records 0 and 5 give a vector of size 6 with nulls at 1 to 4.
  for (QTreeWidgetItemIterator it(frame_.ObjectTree); *it; ++it)
    if (const std::optional<int> record = TElTree::RecordIndexOf(*it); record && *record >= 0) {
      if (*record >= static_cast<int>(items_.size()))
        items_.resize(static_cast<size_t>(*record) + 1, nullptr);
      items_[static_cast<size_t>(*record)] = *it;
    }
  // The pairing with the stock file is remade by name for the records as loaded now.
  if (stock_ && Records())
    pairs_ = Exchange::PairByName(*Records(), stock_->Records());
  if (table_)
    table_->Model->Rebuild();
  Repaint();
}

void TRecordViews::Repaint()
{
  // Repainting the viewports makes the CellMark callbacks run again.
  frame_.ObjectTree->viewport()->update();
  frame_.StringTree->viewport()->update();
  if (ProblemsShown()) {
    std::vector<TProblemsPane::TEntry> entries;
    for (const Exchange::TValueProblem& problem : Problems()) {
      const QTreeWidgetItem* item = ItemOf(problem.Index);
      // The pane names a record by its tree text, or by its own name when it has no item.
      entries.push_back({problem.Index, problem.Field, item ? TElTree::GetText(item) : GameText(problem.Record),
                         QString::fromStdString(problem.Reason)});
    }
    // The second argument says whether any checks exist at all.
    pane_->SetEntries(entries, !checks_.Empty());
  }
}

// ---- The table

bool TRecordViews::TableShown() const { return table_ && !table_->isHidden(); }

void TRecordViews::ShowTable(bool shown)
{
  // Swaps the grid and the table in the grid's splitter, keeping the record and value the user is
  // on.
  if (shown == TableShown())
    return;
  TElTree* grid = frame_.StringTree;
  auto* splitter = qobject_cast<QSplitter*>(grid->parentWidget());
  QWidget* focus = QApplication::focusWidget();
  // The other panes (the record tree) keep the widths the user gave them; the grid and the table
  // share theirs.
  QHash<QWidget*, int> widths;
  // room is the grid's width plus the table's. For example, a grid of 400 beside a hidden table of
  // 0 gives 400, which the newly shown pane receives in full.
  int room = 0;
  const int at = splitter ? splitter->indexOf(grid) : -1;
  for (int i = 0; splitter && i < splitter->count(); ++i) {
    QWidget* pane = splitter->widget(i);
    const int width = splitter->sizes().value(i);
    widths.insert(pane, width);
    if (pane == grid || pane == table_)
      room += width;
  }
  // The table and the tree are put in step here, not by what showing and hiding do to the focus.
  syncing_ = true;
  if (shown) {
    if (!table_) {
      // The table is made once and then only hidden and shown.
      table_ = new TRecordTable(frame_, *this);
      table_->Model->Rebuild();
      connect(table_->ValueView->selectionModel(), &QItemSelectionModel::currentChanged, this,
              &TRecordViews::TableCurrentChanged);
    }
    const bool hadFocus = focus && (focus == grid || grid->isAncestorOf(focus));
    // On the record and the value the grid shows, before anything can make another one current.
    table_->SetCurrent(SelectedRecord(), table_->Model->ColumnOf(TElTree::GetText(grid->currentItem())));
    if (splitter && splitter->indexOf(table_) < 0) {
      // Inserted at the grid's index, so the table sits where the grid was.
      splitter->insertWidget(at, table_);
      // The table grows and shrinks with the window as the grid does: a maximised window gives its
      // room to the values, not to the record tree.
      QSizePolicy policy = table_->sizePolicy();
      policy.setHorizontalStretch(grid->sizePolicy().horizontalStretch());
      policy.setVerticalStretch(grid->sizePolicy().verticalStretch());
      table_->setSizePolicy(policy);
    }
    table_->show();
    if (hadFocus)
      table_->ValueView->setFocus(Qt::OtherFocusReason);
    // The grid is hidden only after the focus has moved to the table, so the focus does not jump
    // elsewhere.
    grid->hide();
  } else {
    const bool hadFocus = focus && table_->isAncestorOf(focus);
    grid->show();
    if (hadFocus)
      grid->setFocus(Qt::OtherFocusReason);
    table_->hide();
  }
  syncing_ = false;
  // Other panes get back the widths recorded before the swap, since showing and hiding can change
  // them.
  if (splitter && at >= 0) {
    // The pane shown takes the room the two had; the hidden one none.
    QList<int> sizes = splitter->sizes();
    for (int i = 0; i < sizes.size(); ++i) {
      QWidget* pane = splitter->widget(i);
      if (pane == grid || pane == table_)
        sizes[i] = pane->isHidden() ? 0 : room;
      else
        sizes[i] = widths.value(pane, sizes[i]);
    }
    splitter->setSizes(sizes);
  }
  emit TableShownChanged(shown);
}

// Returns the grid's editor for the caption's cell type, after selecting the record in the tree
// and the row in the grid, so the editor works on that cell. Returns null when the row has no cell
// type or the record has no item.
TElTreeInplaceEditor* TRecordViews::EditorFor(int record, const QString& caption)
{
  QTreeWidgetItem* row = GridRow(caption);
  const std::optional<TElFieldType> type = frame_.StringTree->CellType(row);
  QTreeWidgetItem* item = type ? ItemOf(record) : nullptr;
  if (!item)
    return nullptr;
  syncing_ = true;
  if (frame_.ObjectTree->GetSelected() != item)
    frame_.ObjectTree->Select(item);  // the grid shows the record
  if (frame_.StringTree->GetSelected() != row)
    frame_.StringTree->Select(row);
  syncing_ = false;
  return frame_.StringTree->EditorFor(*type);
}

void TRecordViews::Toggle(int record, const QString& caption)
{
  // The check box belongs to the grid's row; the record is selected first so the click applies to
  // it.
  TElCellCheckBox* box = frame_.StringTree->CellCheckBox(GridRow(caption));
  QTreeWidgetItem* item = box ? ItemOf(record) : nullptr;
  if (!item)
    return;
  syncing_ = true;
  if (frame_.ObjectTree->GetSelected() != item)
    frame_.ObjectTree->Select(item);
  syncing_ = false;
  box->click();  // the grid's own check box, whose handler applies it
}

// The tree's record becomes the table's current row, at column 0.
void TRecordViews::TreeSelected(QTreeWidgetItem* item)
{
  const std::optional<int> record = TElTree::RecordIndexOf(item);
  if (syncing_ || !TableShown() || !record || table_->CurrentRecord() == *record)
    return;
  syncing_ = true;
  table_->SetCurrent(*record, 0);
  syncing_ = false;
}

// The grid's row becomes the table's current column on the same record.
void TRecordViews::GridRowChanged(QTreeWidgetItem* row)
{
  if (syncing_ || !TableShown())
    return;
  const int column = table_->Model->ColumnOf(TElTree::GetText(row));
  // A column below 1 holds no value for the caption; a table with no current record has no row to
  // move along.
  if (column < 1 || column == table_->CurrentColumn() || table_->CurrentRecord() < 0)
    return;
  syncing_ = true;
  table_->SetCurrent(table_->CurrentRecord(), column);
  syncing_ = false;
}

// The table's current cell becomes the tree's selected record and the grid's current row.
void TRecordViews::TableCurrentChanged()
{
  if (syncing_ || !TableShown())
    return;
  syncing_ = true;
  if (QTreeWidgetItem* item = ItemOf(table_->CurrentRecord()); item && frame_.ObjectTree->GetSelected() != item) {
    frame_.ObjectTree->Select(item);  // the grid shows the record
    frame_.ObjectTree->scrollToItem(item);
  }
  if (QTreeWidgetItem* row = GridRow(table_->Model->Caption(table_->CurrentColumn()));
      row && frame_.StringTree->currentItem() != row)
    frame_.StringTree->Select(row);
  syncing_ = false;
}

// ---- The stock file and the checks

void TRecordViews::SetStock(std::unique_ptr<Exchange::TGameFile> stock, const QString& path)
{
  // A null stock file also clears its path, and the pairs are emptied before being remade.
  stock_ = std::move(stock);
  stockPath_ = stock_ ? path : QString();
  pairs_.clear();
  if (stock_ && Records())
    pairs_ = Exchange::PairByName(*Records(), stock_->Records());
  RebuildChecks();
  RecordsChanged();
}

bool TRecordViews::SetRules(const std::string& json, const QString& path, std::string* error)
{
  // The rules are tried on a throwaway set first, so rules that fail leave the current ones in
  // place, and `error` explains why.
  Exchange::TValueChecks test;
  if (!Records() || !test.AddRules(json, *Records(), error))
    return false;
  rules_ = json;
  rulesPath_ = path;
  RebuildChecks();
  RecordsChanged();
  return true;
}

void TRecordViews::SetMargin(double percent)
{
  // An unchanged margin skips rebuilding every check.
  if (percent == margin_)
    return;
  margin_ = percent;
  if (pane_)
    pane_->SetMargin(percent);
  RebuildChecks();
  RecordsChanged();
}

void TRecordViews::RebuildChecks()
{
  // Rebuilt from scratch: ranges from the stock file with the margin, then the stored rules. The
  // rules passed SetRules, so their errors are not collected.
  checks_ = Exchange::TValueChecks();
  if (stock_)
    checks_.AddStockRanges(stock_->Records(), margin_);
  if (!rules_.empty() && Records())
    checks_.AddRules(rules_, *Records(), nullptr);
}

std::optional<std::string> TRecordViews::StockValue(int record, int field) const
{
  // Gives the stock file's value only when it differs from the window's; an equal or unknown value
  // gives nullopt.
  if (!stock_ || record < 0 || record >= static_cast<int>(pairs_.size()) || field < 0)
    return std::nullopt;
  const int pair = pairs_[static_cast<size_t>(record)];
  // A record not held (any more: the records are read again before the pairs are made anew).
  if (pair < 0 || field >= static_cast<int>(Records()->Fields().size()) || !Records()->Listed(record) ||
      !stock_->Records().Listed(pair))
    return std::nullopt;
  std::string theirs = stock_->Records().Value(pair, field);
  // Bytes are compared, so values that read the same but are stored differently count as
  // different.
  if (Records()->Value(record, field) == theirs)
    return std::nullopt;
  return theirs;
}

bool TRecordViews::RecordDiffers(int record) const
{
  // Records outside the pairs or not listed never differ.
  if (!stock_ || record < 0 || record >= static_cast<int>(pairs_.size()) || !Records()->Listed(record))
    return false;
  // differs_ caches -1 for not yet known, and 0 or 1 otherwise; growing it fills the new entries
  // with -1.
  differs_.resize(pairs_.size(), -1);
  signed char& differs = differs_[static_cast<size_t>(record)];
  if (differs < 0) {
    // A record with no stock counterpart differs without any field being compared.
    bool any = pairs_[static_cast<size_t>(record)] < 0;
    for (int field = 0; !any && field < static_cast<int>(Records()->Fields().size()); ++field)
      any = StockValue(record, field).has_value();
    differs = any ? 1 : 0;
  }
  return differs == 1;
}

bool TRecordViews::Passes(int record, int field, std::string* why) const
{
  // With no checks, or no valid field or record, a value passes.
  if (checks_.Empty() || field < 0 || !Records() || !Records()->Listed(record))
    return true;
  return checks_.Passes(*Records(), field, Records()->Value(record, field), why);
}

std::vector<Exchange::TValueProblem> TRecordViews::Problems() const
{
  return Records() ? Exchange::CheckValues(*Records(), checks_) : std::vector<Exchange::TValueProblem>();
}

TElCellMark TRecordViews::Mark(int record, int field) const
{
  TElCellMark mark;
  if (field < 0)
    return mark;
  QStringList tip;
  if (const std::optional<std::string> stock = StockValue(record, field)) {
    mark.Background = Theme::Colour(TThemeColour::Difference);
    tip << tr("Stock value: %1").arg(GameText(*stock));
  }
  if (std::string problem; !Passes(record, field, &problem)) {
    // Set after the difference colour, so a failed check wins; the tool tip keeps both lines.
    mark.Background = Theme::Colour(TThemeColour::Problem);
    tip << QString::fromStdString(problem);
  }
  mark.ToolTip = tip.join('\n');
  return mark;
}

TElCellMark TRecordViews::RecordMark(int record) const
{
  TElCellMark mark;
  if (!RecordDiffers(record))
    return mark;
  mark.Background = Theme::Colour(TThemeColour::Difference);
  // In range, because RecordDiffers checked the record against the pairs.
  if (pairs_[static_cast<size_t>(record)] < 0) {
    mark.ToolTip = tr("Not in the stock file");
    return mark;
  }
  int count = 0;
  for (int field = 0; field < static_cast<int>(Records()->Fields().size()); ++field)
    count += StockValue(record, field).has_value();
  mark.ToolTip =
      count == 1 ? tr("1 value differs from the stock file") : tr("%1 values differ from the stock file").arg(count);
  return mark;
}

// ---- Where the user is

int TRecordViews::CurrentField() const
{
  // The table's current column wins when its caption names a field; otherwise the grid's current
  // row gives the field.
  if (TableShown()) {
    const int field = FieldOf(table_->Model->Caption(table_->CurrentColumn()));
    if (field >= 0)
      return field;
  }
  return FieldOf(TElTree::GetText(frame_.StringTree->currentItem()));
}

std::vector<Exchange::TCellRef> TRecordViews::SelectedValues() const
{
  std::vector<Exchange::TCellRef> cells;
  // Without the table there is at most one cell: the selected record at the current field.
  if (!TableShown()) {
    const int record = SelectedRecord();
    const int field = CurrentField();
    if (record >= 0 && field >= 0)
      cells.push_back({record, field});
    return cells;
  }
  QModelIndexList selected = table_->ValueView->selectionModel()->selectedIndexes();
  // Sorted row by row, then column by column, so the cells come in reading order.
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
  });
  std::vector<int> fields;
  for (const QModelIndex& index : selected) {
    const int field = FieldOf(table_->Model->Caption(index.column()));
    if (field >= 0 && std::find(fields.begin(), fields.end(), field) == fields.end())
      fields.push_back(field);
  }
  // Cells of one field give each selected cell. For example, Speed selected in rows 2 and 5 gives
  // those two records at Speed.
  if (fields.size() == 1) {
    for (const QModelIndex& index : selected)
      if (FieldOf(table_->Model->Caption(index.column())) == fields.front())
        cells.push_back({table_->Model->RecordAt(index.row()), fields.front()});
    return cells;
  }
  // Whole records, or values of several fields: the current field of each selected record.
  const int field = CurrentField();
  if (field >= 0)
    for (const int record : SelectedRecords())
      cells.push_back({record, field});
  return cells;
}

std::vector<int> TRecordViews::SelectedRecords() const
{
  std::vector<int> records;
  if (!TableShown()) {
    if (SelectedRecord() >= 0)
      records.push_back(SelectedRecord());
    return records;
  }
  std::vector<int> rows;
  for (const QModelIndex& index : table_->ValueView->selectionModel()->selectedIndexes())
    rows.push_back(index.row());
  // Sorted and made unique, so a row with several selected cells counts once, in row order.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (const int row : rows)
    records.push_back(table_->Model->RecordAt(row));
  return records;
}

void TRecordViews::GoToValue(int record, int field)
{
  QTreeWidgetItem* item = ItemOf(record);
  if (!item)
    return;
  // A record hidden by the filter cannot be shown or selected, so the filter is cleared.
  if (item->isHidden())
    frame_.ObjectFilter->clear();
  if (frame_.ObjectTree->GetSelected() != item)
    frame_.ObjectTree->Select(item);
  frame_.ObjectTree->scrollToItem(item);
  if (QTreeWidgetItem* row = GridRowOf(field)) {
    frame_.StringTree->Select(row);
    frame_.StringTree->scrollToItem(row);
  }
  if (TableShown()) {
    syncing_ = true;
    // syncing_ keeps the table's move from being echoed back into the tree and grid already set
    // above.
    table_->SetCurrent(record, table_->Model->ColumnOf(TElTree::GetText(GridRowOf(field))));
    syncing_ = false;
    table_->ValueView->setFocus(Qt::OtherFocusReason);
  } else {
    frame_.StringTree->setFocus(Qt::OtherFocusReason);
  }
}

bool TRecordViews::GoToDifference(bool forward)
{
  // Steps cell by cell to the next value that differs from the stock file; the walk stops at
  // either end rather than wrapping, and returns false when nothing is found.
  if (!stock_ || !Records())
    return false;
  const int step = forward ? 1 : -1;
  if (TableShown()) {
    const TRecordTableModel* model = table_->Model;
    const int columns = model->columnCount();
    const int rows = model->rowCount();
    std::vector<int> fields(static_cast<size_t>(columns), -1);
    for (int column = 1; column < columns; ++column)
      fields[static_cast<size_t>(column)] = FieldOf(model->Caption(column));
    int row = table_->ValueView->currentIndex().row();
    int column = table_->CurrentColumn();
    // With no current cell the walk starts just outside the grid. Forward starts at row 0, column
    // 0, so the first step lands on column 1; backward starts at column `columns`, so the first
    // step lands on the last column.
    if (row < 0) {
      row = forward ? 0 : rows - 1;
      column = forward ? 0 : columns;
    }
    for (;;) {
      column += step;
      // Past either side, the walk moves to the next row in the direction of travel. For example,
      // forward from the last column of row 3 goes to row 4, column 1.
      if (column < 1 || column >= columns) {
        row += step;
        column = forward ? 1 : columns - 1;
      }
      if (row < 0 || row >= rows)
        return false;
      const int field = fields[static_cast<size_t>(column)];
      const int record = model->RecordAt(row);
      if (field >= 0 && StockValue(record, field)) {
        GoToValue(record, field);
        return true;
      }
    }
  }
  // Record by record as the tree lists them (those the filter shows), value by value in the
  // grid's order.
  std::vector<int> records;
  // Only records the filter leaves shown, in the tree's order.
  frame_.ObjectTree->ForEachItem([&records](QTreeWidgetItem* item, bool hidden) {
    if (const std::optional<int> record = TElTree::RecordIndexOf(item); record && !hidden)
      records.push_back(*record);
  });
  std::vector<int> fields;
  for (int i = 0; i < frame_.StringTree->topLevelItemCount(); ++i)
    if (const int field = FieldOf(TElTree::GetText(frame_.StringTree->topLevelItem(i))); field >= 0)
      fields.push_back(field);
  // A scene's grid shows no script: its records are walked by their one value, the script.
  const bool scripts = fields.empty() && Records()->Kind().Form.TextRecords && !Records()->Fields().empty();
  // Field 0 stands for each record's one value.
  if (scripts)
    fields.push_back(0);
  if (records.empty() || fields.empty())
    return false;
  const auto at = std::find(records.begin(), records.end(), SelectedRecord());
  // A selected record outside the list starts the walk before the first record going forward, or
  // after the last going back.
  int r = at == records.end() ? (forward ? 0 : static_cast<int>(records.size()) - 1)
                              : static_cast<int>(at - records.begin());
  const auto fieldAt = scripts ? fields.begin() : std::find(fields.begin(), fields.end(), CurrentField());
  // With no known current field, f sits just outside the fields, so the first step lands on the
  // first or last field of the record.
  int f = at == records.end() || fieldAt == fields.end() ? (forward ? -1 : static_cast<int>(fields.size()))
                                                         : static_cast<int>(fieldAt - fields.begin());
  for (;;) {
    f += step;
    if (f < 0 || f >= static_cast<int>(fields.size())) {
      r += step;
      f = forward ? 0 : static_cast<int>(fields.size()) - 1;
    }
    if (r < 0 || r >= static_cast<int>(records.size()))
      return false;
    const int record = records[static_cast<size_t>(r)];
    // The cached record flag skips records with no differing value before their fields are
    // compared.
    if (!RecordDiffers(record))
      continue;
    if (StockValue(record, fields[static_cast<size_t>(f)])) {
      GoToValue(record, fields[static_cast<size_t>(f)]);
      return true;
    }
  }
}

// ---- The Problems pane

bool TRecordViews::ProblemsShown() const { return pane_ && !pane_->isHidden(); }

void TRecordViews::ShowProblems(bool shown)
{
  if (shown == ProblemsShown())
    return;
  // The pane is made once: a new vertical splitter takes the records' place in the frame's layout
  // and holds the records above the pane.
  if (!pane_) {
    // Below the records and the grid, behind a splitter of its own.
    const int height = frame_.SplitterH->height();
    auto* splitter = new TSplitter(Qt::Vertical, &frame_.FrameWidget());
    splitter->setObjectName("SplitterProblems");
    splitter->setAccessibleName(tr("Values and problems"));
    splitter->setHandleWidth(5);
    splitter->setChildrenCollapsible(false);
    // The layout hands back the item it held the records in; it is ours to delete.
    delete frame_.FrameWidget().layout()->replaceWidget(frame_.SplitterH, splitter);
    splitter->addWidget(frame_.SplitterH);
    pane_ = new TProblemsPane(splitter);
    pane_->SetMargin(margin_);
    splitter->addWidget(pane_);
    // Only the records grow and shrink with the window; the pane keeps its height.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // About nine lines of text, but at most half the height. For example, a height of 600 with
    // 16-pixel lines gives a pane of 144 and records of 456.
    const int paneHeight = std::min(pane_->fontMetrics().height() * 9, height / 2);
    splitter->setSizes({std::max(1, height - paneHeight), paneHeight});
    splitter->show();  // at once, not when the layout gets to it
    connect(pane_, &TProblemsPane::Activated, this, &TRecordViews::GoToValue);
    connect(pane_, &TProblemsPane::MarginEdited, this, [this](double percent) {
      SetMargin(percent);
      emit MarginChanged(percent);
    });
    // Closing hides the pane; it is kept for the next showing.
    connect(pane_, &TProblemsPane::CloseClicked, this, [this] { ShowProblems(false); });
  }
  pane_->setVisible(shown);
  // Repaint fills the pane only while it is shown, so it runs again on showing.
  if (shown)
    Repaint();
}

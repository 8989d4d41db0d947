#include "ui/RecordViews.h"

#include "exchange/Exchange.h"
#include "ui/ElTreeInplaceEditor.h"
#include "ui/GameText.h"
#include "ui/Marks.h"
#include "ui/ProblemsPane.h"
#include "ui/RecordTable.h"
#include "ui/Splitter.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidgetItemIterator>

#include <algorithm>

TRecordViews::TRecordViews(TRecordFrame& frame, TDocument& document)
    : QObject(&frame.FrameWidget()), frame_(frame), document_(document)
{
  connect(&document_, &TDocument::FieldsChanged, this, &TRecordViews::FieldsChanged);
  connect(&document_, &TDocument::ChecksChanged, this, &TRecordViews::ChecksChanged);
  connect(&document_, &TDocument::CurrentChanged, this, &TRecordViews::CurrentChanged);
  connect(&document_, &TDocument::Revealed, this, &TRecordViews::Revealed);
  connect(&document_, &TDocument::FilterChanged, this, [this] {
    if (table_)
      table_->Model->Refilter();
  });
  frame_.StringTree->CellMark = [this](const QTreeWidgetItem* row, int column) {
    const int record = SelectedRecord();
    if (column != TElTree::DataColumn || record < 0)
      return TElCellMark();
    return Mark(record, FieldOf(TElTree::GetText(row)));
  };
}

TRecordViews::~TRecordViews()
{
  frame_.StringTree->CellMark = nullptr;
  disconnect(&document_, nullptr, this, nullptr);
  delete table_;
  delete pane_;
}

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

TElCellMark TRecordViews::Mark(int record, int field) const { return ValueMark(document_, record, field); }

TElCellMark TRecordViews::RecordMark(int record) const { return ::RecordMark(document_, record); }

// ---- Following the document

void TRecordViews::FieldsChanged(const TRecordChanges& changes)
{
  if (table_)
    table_->Model->ValuesChanged(changes);
  frame_.StringTree->viewport()->update();
  ListProblems();
}

void TRecordViews::ChecksChanged()
{
  if (pane_)
    pane_->SetMargin(document_.Margin());
  if (table_)
    table_->Model->ValuesChanged(TRecordChanges::Everything());
  frame_.StringTree->viewport()->update();
  ListProblems();
}

void TRecordViews::RecordsLoaded()
{
  if (table_)
    table_->Model->Rebuild();
  frame_.StringTree->viewport()->update();
  ListProblems();
}

void TRecordViews::ListProblems()
{
  if (!ProblemsShown())
    return;
  std::vector<TProblemsPane::TEntry> entries;
  for (const Exchange::TValueProblem& problem : document_.Problems()) {
    const QString listed = document_.ListedName(problem.Index);
    entries.push_back({problem.Index, problem.Field, listed.isEmpty() ? GameText(problem.Record) : listed,
                       QString::fromStdString(problem.Reason)});
  }
  pane_->SetEntries(entries, document_.HasChecks());
}

void TRecordViews::CurrentChanged()
{
  if (!TableShown())
    return;
  const int record = document_.CurrentRecord();
  const int column = table_->Model->ColumnOf(GameText(document_.CurrentField()));
  if (record < 0 || (table_->CurrentRecord() == record && (column < 1 || table_->CurrentColumn() == column)))
    return;
  table_->SetCurrent(record, column < 1 ? 0 : column);
}

void TRecordViews::TableCurrentChanged()
{
  if (!TableShown())
    return;
  const int record = table_->CurrentRecord();
  if (record < 0)
    return;
  const QString caption = table_->Model->Caption(table_->CurrentColumn());
  document_.SetCurrent(record, caption.isEmpty() ? document_.CurrentField() : GameBytes(caption));
}

void TRecordViews::TableSelectionChanged()
{
  if (TableShown())
    document_.SetSelectedRecords(SelectedRecords());
}

void TRecordViews::Revealed(int record, const std::string& field)
{
  if (TableShown()) {
    table_->SetCurrent(record, table_->Model->ColumnOf(GameText(field)));
    table_->ValueView->setFocus(Qt::OtherFocusReason);
  } else {
    frame_.StringTree->setFocus(Qt::OtherFocusReason);
  }
}

// ---- The table

bool TRecordViews::TableShown() const { return table_ && !table_->isHidden(); }

void TRecordViews::ShowTable(bool shown)
{
  if (shown == TableShown())
    return;
  TElTree* grid = frame_.StringTree;
  auto* splitter = qobject_cast<QSplitter*>(grid->parentWidget());
  QWidget* focus = QApplication::focusWidget();
  // The other panes (the record tree) keep the widths the user gave them; the grid and the table
  // share theirs.
  QHash<QWidget*, int> widths;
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
  const QSignalBlocker quiet(&document_);
  if (shown) {
    if (!table_) {
      table_ = new TRecordTable(frame_.FrameWidget(), document_);
      table_->Model->Rebuild();
      connect(table_->ValueView->selectionModel(), &QItemSelectionModel::currentChanged, this,
              &TRecordViews::TableCurrentChanged);
      connect(table_->ValueView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
              &TRecordViews::TableSelectionChanged);
    }
    const bool hadFocus = focus && (focus == grid || grid->isAncestorOf(focus));
    // On the record and the value the grid shows, before anything can make another one current.
    table_->SetCurrent(document_.CurrentRecord(), table_->Model->ColumnOf(GameText(document_.CurrentField())));
    if (splitter && splitter->indexOf(table_) < 0)
      splitter->insertWidget(at, table_);
    table_->show();
    if (hadFocus)
      table_->ValueView->setFocus(Qt::OtherFocusReason);
    grid->hide();
  } else {
    const bool hadFocus = focus && table_->isAncestorOf(focus);
    grid->show();
    if (hadFocus)
      grid->setFocus(Qt::OtherFocusReason);
    table_->hide();
  }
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
  if (!shown)
    document_.SetSelectedRecords({});
  emit TableShownChanged(shown);
}

// ---- Where the user is

int TRecordViews::CurrentField() const
{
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
  if (!TableShown()) {
    const int record = SelectedRecord();
    const int field = CurrentField();
    if (record >= 0 && field >= 0)
      cells.push_back({record, field});
    return cells;
  }
  QModelIndexList selected = table_->ValueView->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
  });
  std::vector<int> fields;
  for (const QModelIndex& index : selected) {
    const int field = FieldOf(table_->Model->Caption(index.column()));
    if (field >= 0 && std::find(fields.begin(), fields.end(), field) == fields.end())
      fields.push_back(field);
  }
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
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (const int row : rows)
    records.push_back(table_->Model->RecordAt(row));
  return records;
}

void TRecordViews::GoToValue(int record, int field)
{
  const Exchange::TRecordsAdapter* records = Records();
  if (!records || !document_.IsListed(record))
    return;
  const bool known = field >= 0 && field < static_cast<int>(records->Fields().size());
  document_.Reveal(record, known ? records->Fields()[static_cast<size_t>(field)] : document_.CurrentField());
}

bool TRecordViews::GoToDifference(bool forward)
{
  if (!document_.HasStock() || !Records())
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
    if (row < 0) {
      row = forward ? 0 : rows - 1;
      column = forward ? 0 : columns;
    }
    for (;;) {
      column += step;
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
  // Record by record as the list shows them (those the filter shows), value by value in the
  // grid's order.
  std::vector<int> records;
  for (const TDocument::TListed& listed : document_.Listed())
    if (document_.Shown(listed.Record))
      records.push_back(listed.Record);
  std::vector<int> fields;
  for (int i = 0; i < frame_.StringTree->topLevelItemCount(); ++i)
    if (const int field = FieldOf(TElTree::GetText(frame_.StringTree->topLevelItem(i))); field >= 0)
      fields.push_back(field);
  // A scene's grid shows no script: its records are walked by their one value, the script.
  const bool scripts = fields.empty() && Records()->Kind().Form.TextRecords && !Records()->Fields().empty();
  if (scripts)
    fields.push_back(0);
  if (records.empty() || fields.empty())
    return false;
  const auto at = std::find(records.begin(), records.end(), SelectedRecord());
  int r = at == records.end() ? (forward ? 0 : static_cast<int>(records.size()) - 1)
                              : static_cast<int>(at - records.begin());
  const auto fieldAt = scripts ? fields.begin() : std::find(fields.begin(), fields.end(), CurrentField());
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
    pane_->SetMargin(document_.Margin());
    splitter->addWidget(pane_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    const int paneHeight = std::min(pane_->fontMetrics().height() * 9, height / 2);
    splitter->setSizes({std::max(1, height - paneHeight), paneHeight});
    splitter->show();  // at once, not when the layout gets to it
    connect(pane_, &TProblemsPane::Activated, this, &TRecordViews::GoToValue);
    connect(pane_, &TProblemsPane::MarginEdited, this, [this](double percent) {
      SetMargin(percent);
      emit MarginChanged(percent);
    });
    connect(pane_, &TProblemsPane::CloseClicked, this, [this] { ShowProblems(false); });
  }
  pane_->setVisible(shown);
  ListProblems();
}

/*
 * Keeps, for one editor window, the views the registry says serve its document, each paired with
 * its factory and made on demand through Made. Views with no menu entry are made in the
 * constructor, the others when ShowView first shows them, and the destructor deletes every view
 * made. Position queries use the table when it is shown, else the grid's string tree and the
 * document's current record. GoToDifference walks whichever of these orders is in effect, asking
 * the document for stock values.
 */
#include "views/RecordViews.h"

#include "exchange/Exchange.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "views/ViewRegistry.h"
#include "views/problems/ProblemsView.h"
#include "views/table/RecordTable.h"
#include "views/table/TableView.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <cstring>

// The window takes ownership through Own, and its Views member points at the same object.
TRecordViews* TRecordViews::Attach(TEditorWin& window)
{
  auto* views = new TRecordViews(window);
  window.Own(views);
  window.Views = views;
  return views;
}

TRecordViews::TRecordViews(TEditorWin& window) : window_(window), document_(window.Document())
{
  // views_ keeps the registry's order, which View, Serves and ShowView search, so of two factories
  // with one name the first wins.
  for (const TViewFactory* factory : ViewRegistry::All())
    if (factory->Serves(document_))
      views_.emplace_back(factory, nullptr);
  // The views always shown are made with the window.
  for (auto& [factory, view] : views_)
    if (!factory->Entry)
      Made(*factory, true);
}

TRecordViews::~TRecordViews()
{
  // Deletes in the reverse of registry order; entries never made hold null, which delete ignores.
  for (auto it = views_.rbegin(); it != views_.rend(); ++it)
    delete it->second;
}

// Matches by factory address; a factory that does not serve the document gives null, and so does
// an unmade view when `make` is false.
TView* TRecordViews::Made(const TViewFactory& factory, bool make)
{
  for (auto& [made, view] : views_)
    if (made == &factory) {
      if (!view && make) {
        view = factory.Make(window_);
        // Only a Problems view is connected, once, when it is made, so its margin edits reach
        // MarginChanged.
        if (auto* problems = qobject_cast<TProblemsView*>(view))
          connect(problems, &TProblemsView::MarginEdited, this, &TRecordViews::MarginChanged);
      }
      return view;
    }
  return nullptr;
}

TView* TRecordViews::View(const char* name) const
{
  for (const auto& [factory, view] : views_)
    if (std::strcmp(factory->Name, name) == 0)
      return view;
  return nullptr;
}

bool TRecordViews::Serves(const char* name) const
{
  return std::any_of(views_.begin(), views_.end(),
                     [name](const auto& view) { return std::strcmp(view.first->Name, name) == 0; });
}

void TRecordViews::ShowView(const char* name, bool shown)
{
  for (const auto& [factory, view] : views_)
    if (std::strcmp(factory->Name, name) == 0) {
      // Passing `shown` as `make` means hiding a view that was never made makes nothing.
      if (TView* made = Made(*factory, shown))
        made->SetShown(shown);
      return;
    }
}

bool TRecordViews::ViewShown(const char* name) const
{
  const TView* view = View(name);
  return view && view->Shown();
}

TRecordTable* TRecordViews::Table() const
{
  const auto* table = qobject_cast<const TTableView*>(View("table"));
  return table ? table->Table() : nullptr;
}

TProblemsPane* TRecordViews::ProblemsPane() const
{
  const auto* problems = qobject_cast<const TProblemsView*>(View("problems"));
  return problems ? problems->Pane() : nullptr;
}

int TRecordViews::FieldOf(const QString& caption) const
{
  // An empty caption gives -1 without asking the records.
  const Exchange::TRecordsAdapter* records = caption.isEmpty() ? nullptr : Records();
  return records ? records->FieldIndex(GameBytes(caption)) : -1;
}

int TRecordViews::SelectedRecord() const
{
  const int record = document_.CurrentRecord();
  return document_.HoldsRecord(record) ? record : -1;
}

int TRecordViews::CurrentField() const
{
  // The table's column is used only when its caption maps to a field; otherwise the grid's current
  // row decides.
  const TRecordTable* table = TableShown() ? Table() : nullptr;
  if (table) {
    const int field = FieldOf(table->Model->Caption(table->CurrentColumn()));
    if (field >= 0)
      return field;
  }
  return FieldOf(TElTree::GetText(window_.StringTree->currentItem()));
}

std::vector<Exchange::TCellRef> TRecordViews::SelectedValues() const
{
  std::vector<Exchange::TCellRef> cells;
  const TRecordTable* table = TableShown() ? Table() : nullptr;
  if (!table) {
    const int record = SelectedRecord();
    const int field = CurrentField();
    if (record >= 0 && field >= 0)
      cells.push_back({record, field});
    return cells;
  }
  // Sorting by row, then column, puts the cells in reading order whatever order the user selected
  // them in.
  QModelIndexList selected = table->ValueView->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
  });
  std::vector<int> fields;
  for (const QModelIndex& index : selected) {
    const int field = FieldOf(table->Model->Caption(index.column()));
    if (field >= 0 && std::find(fields.begin(), fields.end(), field) == fields.end())
      fields.push_back(field);
  }
  // One field among the selected cells, e.g. Weight in rows 2 and 5, gives (RecordAt(2), Weight)
  // and (RecordAt(5), Weight); cells in columns of no field are left out.
  if (fields.size() == 1) {
    for (const QModelIndex& index : selected)
      if (FieldOf(table->Model->Caption(index.column())) == fields.front())
        cells.push_back({table->Model->RecordAt(index.row()), fields.front()});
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
  const TRecordTable* table = TableShown() ? Table() : nullptr;
  if (!table) {
    if (SelectedRecord() >= 0)
      records.push_back(SelectedRecord());
    return records;
  }
  std::vector<int> rows;
  for (const QModelIndex& index : table->ValueView->selectionModel()->selectedIndexes())
    rows.push_back(index.row());
  // Sorting and removing duplicates turns several selected cells of one row into one record, in
  // row order.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (const int row : rows)
    records.push_back(table->Model->RecordAt(row));
  return records;
}

void TRecordViews::GoToValue(int record, int field)
{
  const Exchange::TRecordsAdapter* records = Records();
  if (!records || !document_.IsListed(record))
    return;
  // An out-of-range field such as -1 reveals the record at the document's current field instead.
  const bool known = field >= 0 && field < static_cast<int>(records->Fields().size());
  document_.Reveal(record, known ? records->Fields()[static_cast<size_t>(field)] : document_.CurrentField());
}

bool TRecordViews::GoToDifference(bool forward)
{
  if (!document_.HasStock() || !Records())
    return false;
  const int step = forward ? 1 : -1;
  if (const TRecordTable* table = TableShown() ? Table() : nullptr) {
    const TRecordTableModel* model = table->Model;
    const int columns = model->columnCount();
    const int rows = model->rowCount();
    std::vector<int> fields(static_cast<size_t>(columns), -1);
    // Column 0 keeps -1 and is never visited: the walk wraps to column 1 or columns - 1.
    for (int column = 1; column < columns; ++column)
      fields[static_cast<size_t>(column)] = FieldOf(model->Caption(column));
    int row = table->ValueView->currentIndex().row();
    int column = table->CurrentColumn();
    if (row < 0) {
      // With no current cell the walk starts just outside the values, so the first step lands on
      // row 0 column 1 going forward, or on the last row's last column going back.
      row = forward ? 0 : rows - 1;
      column = forward ? 0 : columns;
    }
    for (;;) {
      column += step;
      // Stepping past either end of a row moves one row on; e.g. forward from the last column of
      // row 3 lands on row 4, column 1.
      if (column < 1 || column >= columns) {
        row += step;
        column = forward ? 1 : columns - 1;
      }
      if (row < 0 || row >= rows)
        return false;
      const int field = fields[static_cast<size_t>(column)];
      const int record = model->RecordAt(row);
      // A cell counts when its column maps to a field and StockValue returns a value for that
      // record and field.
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
  for (int i = 0; i < window_.StringTree->topLevelItemCount(); ++i)
    if (const int field = FieldOf(TElTree::GetText(window_.StringTree->topLevelItem(i))); field >= 0)
      fields.push_back(field);
  // Records that are scripts have no value in the grid: they are walked by their one value, the script.
  const bool scripts = fields.empty() && document_.Scripts() && !Records()->Fields().empty();
  if (scripts)
    fields.push_back(0);
  if (records.empty() || fields.empty())
    return false;
  // A selected record that the filter hides or the list lacks restarts the walk at the first or
  // last record.
  const auto at = std::find(records.begin(), records.end(), SelectedRecord());
  int r = at == records.end() ? (forward ? 0 : static_cast<int>(records.size()) - 1)
                              : static_cast<int>(at - records.begin());
  const auto fieldAt = scripts ? fields.begin() : std::find(fields.begin(), fields.end(), CurrentField());
  // When the current field is not among the grid's, f starts one step outside the list so the
  // first step reaches field 0 or the last field; for scripts f starts at 0, so going forward the
  // one field wraps at once to the next record.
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
    // Records the document reports as not differing are passed over without asking for their stock
    // values.
    if (!RecordDiffers(record))
      continue;
    if (StockValue(record, fields[static_cast<size_t>(f)])) {
      GoToValue(record, fields[static_cast<size_t>(f)]);
      return true;
    }
  }
}

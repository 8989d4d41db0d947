/*
 * Registers the record table as a view and ties it to the document in both directions. The
 * document's signals refresh, refilter or rebuild the model, and its current record and field, and
 * its reveals, move the table's current cell while the table is shown. The table's current cell
 * and selection go back to the document. placing_ is set while SetShown swaps the values pane, so
 * the cell changes that the swap causes are not sent back. The view owns the table; the window's
 * values pane only shows it.
 */
#include "views/table/TableView.h"

#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "views/table/RecordTable.h"

#include <QCoreApplication>

namespace {

const TViewEntry Entry{"ViewTableAction", QT_TRANSLATE_NOOP("TRecordActions", "&Table"),
                       QT_TRANSLATE_NOOP("TRecordActions", "Show every record in a table in place of the grid"),
                       (Qt::CTRL | Qt::Key_T).toCombined()};

}  // namespace

// The view is offered only for a document with at least one column, and each window gets a view of
// its own.
const TViewFactory TTableView::Factory{"table", [](const TDocument& document) { return !document.Columns().empty(); },
                                       &Entry, [](TEditorWin& window) -> TView* { return new TTableView(window); }};

TTableView::TTableView(TEditorWin& window)
    : window_(window), document_(window.Document()), table_(new TRecordTable(window, window.Document()))
{
  // Hidden until SetShown puts it in the values pane; the model is filled now, so it is ready by
  // then.
  table_->hide();
  table_->Model->Rebuild();
  connect(table_->ValueView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TTableView::TableCurrentChanged);
  connect(table_->ValueView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TTableView::TableSelectionChanged);
  connect(&document_, &TDocument::FieldsChanged, this,
          [this](const TRecordChanges& changes) { table_->Model->ValuesChanged(changes); });
  // A change of checks can touch any record, so every value is shown anew.
  connect(&document_, &TDocument::ChecksChanged, this,
          [this] { table_->Model->ValuesChanged(TRecordChanges::Everything()); });
  connect(&document_, &TDocument::FilterChanged, this, [this] { table_->Model->Refilter(); });
  // A change of the listed records or of the notes builds the rows and columns anew, not just the
  // values.
  connect(&document_, &TDocument::ListedChanged, this, [this] { table_->Model->Rebuild(); });
  connect(&document_, &TDocument::NotesChanged, this, [this] { table_->Model->Rebuild(); });
  connect(&document_, &TDocument::CurrentChanged, this, &TTableView::CurrentChanged);
  connect(&document_, &TDocument::Revealed, this, &TTableView::Revealed);
}

TTableView::~TTableView()
{
  // The table leaves the pane before it is deleted, so the window keeps no pointer to it.
  if (window_.ValuesPane() == table_)
    window_.ShowValuesPane(nullptr);
  delete table_;
}

bool TTableView::Shown() const { return window_.ValuesPane() == table_; }

void TTableView::SetShown(bool shown)
{
  if (shown == Shown())
    return;
  placing_ = true;
  if (shown) {
    // On the record and the value the grid shows, before anything can make another one current.
    table_->SetCurrent(document_.CurrentRecord(), table_->Model->ColumnOf(GameText(document_.CurrentField())));
    window_.ShowValuesPane(table_, table_->ValueView);
  } else {
    window_.ShowValuesPane(nullptr);
    // With the table gone, its selection no longer stands for any records.
    document_.SetSelectedRecords({});
  }
  placing_ = false;
  emit ShownChanged(shown);
}

void TTableView::CurrentChanged()
{
  if (!Shown())
    return;
  const int record = document_.CurrentRecord();
  const int column = table_->Model->ColumnOf(GameText(document_.CurrentField()));
  // Nothing moves without a current record, or when the table is already on it and the field is
  // either on no value column or already current. For example, a field with no column (-1) on the
  // same record changes nothing.
  if (record < 0 || (table_->CurrentRecord() == record && (column < 1 || table_->CurrentColumn() == column)))
    return;
  // Column 0 keeps the table's current column.
  table_->SetCurrent(record, column < 1 ? 0 : column);
}

void TTableView::TableCurrentChanged()
{
  if (placing_ || !Shown())
    return;
  const int record = table_->CurrentRecord();
  if (record < 0)
    return;
  const QString caption = table_->Model->Caption(table_->CurrentColumn());
  // An empty caption (the name column) keeps the document's current field.
  document_.SetCurrent(record, caption.isEmpty() ? document_.CurrentField() : GameBytes(caption));
}

void TTableView::TableSelectionChanged()
{
  if (!Shown())
    return;
  // By the selection's ranges of rows, not cell by cell: a whole column of thousands is one range.
  std::vector<int> records;
  for (const QItemSelectionRange& range : table_->ValueView->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      records.push_back(table_->Model->RecordAt(row));
  document_.SetSelectedRecords(std::move(records));
}

void TTableView::Revealed(int record, const std::string& field)
{
  if (!Shown())
    return;
  // Unlike CurrentChanged, a reveal always moves the cell and gives the keyboard to the values.
  table_->SetCurrent(record, table_->Model->ColumnOf(GameText(field)));
  table_->ValueView->setFocus(Qt::OtherFocusReason);
}

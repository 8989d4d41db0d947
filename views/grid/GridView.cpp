/*
 * Shows the current record of a document in the window's TElTree as rows of field label and value,
 * follows the document's signals, and passes check-box clicks to TDocument::Toggle. rows_ and
 * items_ run in step (index i is one row), and boxes_ keeps guarded pointers to the rows' check
 * boxes so their callbacks can be cut when rows are made anew or the view goes. ShowRecord makes
 * the rows anew through SetRows only when the record's field keys differ from those shown, then
 * fills the cells; shown_ is the record on display, -1 for none. TValueEditors edits a value in
 * place, asking the view for the current record and row.
 */
#include "views/grid/GridView.h"

#include "ui/EditorFrame.h"
#include "ui/ElCellCheckBox.h"
#include "ui/ElTree.h"
#include "ui/GameText.h"
#include "ui/Marks.h"
#include "ui/ShownNames.h"
#include "ui/ValueEditors.h"

// Made for any document with columns; it has no menu entry and uses the window's StringTree.
const TViewFactory TGridView::Factory{
    "grid", [](const TDocument& document) { return !document.Columns().empty(); }, nullptr,
    [](TEditorWin& window) -> TView* { return new TGridView(window.Document(), *window.StringTree, window); }};

TGridView::TGridView(TDocument& document, TElTree& grid, QWidget& window) : document_(document), grid_(grid)
{
  // The callback runs when an edit starts, so it describes the row selected then; Row stays unset
  // for an item that is not one of the rows.
  Editors = new TValueEditors(
      document_, window, &grid_,
      [this] {
        const TRowAt at = SelectedRow();
        TEditedValue value;
        value.Record = document_.CurrentRecord();
        if (at.Row)
          value.Row = *at.Row;
        value.Current = TElTree::GetColText(at.Item);
        return value;
      },
      this);
  SetRows(document_.ShownRows(-1));
  // The values that differ from the stock file or fail the checks are marked.
  grid_.CellMark = [this](const QTreeWidgetItem* item, int column) {
    const Exchange::TRecordsAdapter* records = document_.Records();
    // Only the value column is marked, and only while a record is shown; the row's label is turned
    // back into bytes to find its field.
    if (column != TElTree::DataColumn || shown_ < 0 || !records)
      return TElCellMark();
    return ValueMark(document_, shown_, records->FieldIndex(GameBytes(TElTree::GetText(item))));
  };
  // Marks are worked out as cells are painted, through CellMark, so a repaint is enough.
  connect(&document_, &TDocument::ChecksChanged, this, [this] { grid_.viewport()->update(); });
  connect(&document_, &TDocument::CurrentChanged, this, [this] {
    const int record = document_.CurrentRecord();
    // -1 and the record already shown are passed over, so the grid keeps the last record and an
    // entry under way.
    if (record >= 0 && record != shown_)
      ShowRecord(record);
  });
  // The notes' rows come and go with the notes.
  connect(&document_, &TDocument::NotesChanged, this, [this] {
    if (document_.HoldsRecord(shown_))
      ShowRecord(shown_);
    else
      Clear();
  });
  connect(&document_, &TDocument::FieldsChanged, this, [this](const TRecordChanges& changes) {
    // A change to other records leaves the grid as it is.
    if (shown_ >= 0 && changes.Touches(shown_))
      ShowRecord(shown_);
  });
  // Gone to a value: the grid takes the keyboard when it is in the values' place.
  connect(&document_, &TDocument::Revealed, this, [this] {
    if (!grid_.isHidden())
      grid_.setFocus(Qt::OtherFocusReason);
  });
  // After a load the record shown is shown as it is now.
  connect(&document_, &TDocument::RecordsReset, this, [this] {
    // The current record wins, else the one last shown: current -1 and shown_ 4 shows record 4
    // again if the document still holds it.
    const int record = document_.CurrentRecord() >= 0 ? document_.CurrentRecord() : shown_;
    if (document_.HoldsRecord(record))
      ShowRecord(record);
  });
}

TGridView::~TGridView()
{
  // The grid outlives the view, so its mark callback is cut first.
  grid_.CellMark = nullptr;
  // The grid and its check boxes outlive the view: they must not call it back.
  for (const QPointer<TElCellCheckBox>& box : boxes_)
    if (box)
      box->OnClick = nullptr;
}

QTreeWidgetItem* TGridView::Row(const QString& key) const
{
  // The first row whose key, as game text, equals `key`.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (GameText(rows_[i].Key) == key)
      return items_[i];
  return nullptr;
}

TElCellCheckBox* TGridView::CheckBox(const QString& key) const { return grid_.CellCheckBox(Row(key)); }

void TGridView::SetRows(const std::vector<TFieldRow>& rows)
{
  // The old boxes go with the grid's items; a QPointer is null for a box already gone.
  for (const QPointer<TElCellCheckBox>& box : boxes_)
    if (box)
      box->OnClick = nullptr;
  boxes_.clear();
  rows_ = rows;
  items_.clear();
  grid_.BeginUpdate();
  grid_.ClearItems();
  for (const TFieldRow& row : rows_) {
    const QString key = GameText(row.Key);
    QTreeWidgetItem* item = grid_.Add(nullptr, key, ShownFieldName(key, document_.Window()));
    items_.push_back(item);
    switch (row.Editor) {
      case TValueEditor::Number: grid_.SetCellStyle(item, sftNumber); break;
      case TValueEditor::Choice: grid_.SetCellStyle(item, sftText); break;
      case TValueEditor::Check: {
        TElCellCheckBox* box = grid_.SetCellCheckBox(item);
        box->setObjectName(key + "CheckBox");
        box->SetBorderWidth(1);
        // The key is kept as bytes, as the document names the field.
        box->OnClick = [this, key = row.Key, box](QObject*) { CheckBoxClick(key, box); };
        boxes_.emplace_back(box);
        break;
      }
      case TValueEditor::None: break;
    }
  }
  grid_.EndUpdate();
}

void TGridView::ShowRecord(int record)
{
  if (!document_.HoldsRecord(record))
    return;
  const std::vector<TFieldRow> rows = document_.ShownRows(record);
  // Rows are kept when the keys match in order; then check boxes, selection and an open editor
  // survive.
  bool same = rows.size() == rows_.size();
  for (size_t i = 0; same && i < rows.size(); ++i)
    same = rows[i].Key == rows_[i].Key;
  if (!same)
    SetRows(rows);
  // The value being entered stays as it was typed (the editor, which shows the cell, keeps it).
  const QTreeWidgetItem* entering = same && record == shown_ && grid_.OpenEditor() ? grid_.currentItem() : nullptr;
  shown_ = record;
  grid_.BeginUpdate();
  for (size_t i = 0; i < rows_.size(); ++i) {
    const QString text = document_.ShownText(record, rows_[i].Key);
    // A check box is ticked only for the text "1".
    if (TElCellCheckBox* box = rows_[i].Editor == TValueEditor::Check ? grid_.CellCheckBox(items_[i]) : nullptr)
      box->SetChecked(text == QLatin1String("1"));
    else if (items_[i] != entering)
      TElTree::SetColText(items_[i], text);
  }
  grid_.EndUpdate();
  grid_.Update();
}

void TGridView::Clear()
{
  SetRows(document_.ShownRows(-1));
  // Set after SetRows, which does not touch shown_.
  shown_ = -1;
}

TGridView::TRowAt TGridView::SelectedRow() const
{
  TRowAt at;
  // With nothing selected the focused item is used; Row stays null for an item not among the rows.
  at.Item = grid_.GetSelected();
  if (!at.Item)
    at.Item = grid_.GetFocused();
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == at.Item)
      at.Row = &rows_[i];
  return at;
}

void TGridView::CheckBoxClick(const std::string& key, TElCellCheckBox* box)
{
  const int record = document_.CurrentRecord();
  if (!document_.HoldsRecord(record)) {
    // No record is current: the click changes nothing, not even the box.
    box->SetChecked(!box->GetChecked());
    return;
  }
  // The box's state after the click is the value given.
  document_.Toggle(record, key, box->GetChecked());
}

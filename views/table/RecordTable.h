#pragma once
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/Document.h"

class TValueEditors;

// The records of a document as a table: one row per record the document lists and its filter
// shows, in the list's order or sorted by a column; column 0 the record's name as the list shows
// it, then one column per field the document gives (TDocument::Columns), as the grid shows it.
// The values are read from the document whenever they are shown, so the table never holds a value
// of its own.
class TRecordTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // `window` gives the colours of the values that can be changed.
  TRecordTableModel(QWidget& window, TDocument& document, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A check box cell toggles (TDocument::Toggle); other values are not set here: an in-place edit
  // goes to the document through the table's editors.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Sorts by a column, the rows of equal values in the tree's order; a selection stays on its records.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // The records and columns anew: after a load.
  void Rebuild();
  // The rows the document's filter shows now, in the current order, in one change of the layout;
  // a selection stays on the records still shown.
  void Refilter();
  // The values of the records `changes` touched are shown anew; a table sorted by a column they
  // changed is sorted again.
  void ValuesChanged(const TRecordChanges& changes);

  // The record of a row (-1 for none) and the row of a record (-1 when not shown).
  int RecordAt(int row) const;
  int RowOf(int record) const;
  // The grid row caption of a value column (column 1 on), or empty.
  QString Caption(int column) const;
  // The field's row of a value column (column 1 on), or null.
  const TFieldRow* Row(int column) const;
  // The column of a grid row caption, or -1.
  int ColumnOf(const QString& caption) const;
  // Whether a column's values are check boxes.
  bool IsCheckColumn(int column) const;
  // Toggles a check box value of a row.
  void Toggle(const QModelIndex& index);
  // The selection the table's views share, which a change of the rows carries over by record.
  void SetSelection(QItemSelectionModel* selection) { selection_ = selection; }

private:
  enum class TCellKind { Shown, Edited, Check };
  // Moves the persistent indices (selection, current cell) to the rows their records have now.
  void Relayout(const std::vector<int>& rows);
  // `order` narrowed to the records the document's filter shows.
  std::vector<int> Visible(const std::vector<int>& order) const;

  QWidget& window_;
  TDocument& document_;
  std::vector<TFieldRow> columns_;
  QStringList captions_;
  std::vector<TCellKind> kinds_;  // per value column
  size_t records_ = 0;            // one more than the highest record index listed
  std::vector<QString> names_;    // the listed name of each record index
  std::vector<int> treeOrder_;    // every listed record, in the list's order
  std::vector<int> order_;        // every listed record, in the table's order
  std::vector<int> rows_;         // the records shown, in the table's order
  std::vector<int> rowOf_;        // the row of each record index, or -1
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  QItemSelectionModel* selection_ = nullptr;
};

// The table's view of the values (every column but the name): the grid's keyboard on cells,
// F2, Enter or typing edits, Space toggles a check box, Alt+Down or F4 opens a drop-down.
class TRecordValueView : public QTableView {
  Q_OBJECT
public:
  explicit TRecordValueView(QWidget* parent = nullptr);
  using QTableView::edit;
  // Whether an in-place editor is open on a cell.
  bool Editing() const { return state() == EditingState; }
  // Whether a cell is edited by an in-place editor (set by the table).
  std::function<bool(const QModelIndex&)> Edited;
  // Toggles a check box cell (set by the table).
  std::function<void(const QModelIndex&)> Toggle;
  // Opens the drop-down of the editor open on a cell (set by the table).
  std::function<void()> DropDown;

protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The table's view of the names (column 0 only): it scrolls with the values, and leaves room at its
// foot for their horizontal scroll bar, so that their rows stay side by side.
class TRecordNameView : public QTableView {
  Q_OBJECT
public:
  explicit TRecordNameView(QWidget* parent = nullptr) : QTableView(parent) {}
  void SetFootRoom(int height) { setViewportMargins(0, 0, 0, height); }
};

// The table of a window's records: the names in a column of their own that stays in place while
// the values scroll sideways, and the values, sharing one model and one selection. Clicking a
// column's header sorts by it (again: the other way round); clicking a name selects the whole
// record. The keyboard stays with the values, which are edited in place as in the grid, by the
// same rules (ui/ValueEditors.h).
class TRecordTable : public QWidget {
  Q_OBJECT
public:
  // The table of `document`'s records in `window` (which gets the status tips).
  TRecordTable(QWidget& window, TDocument& document, QWidget* parent = nullptr);

  TRecordTableModel* Model;
  TRecordNameView* NameView;
  TRecordValueView* ValueView;
  // The in-place editors of the values.
  TValueEditors* Editors;

  // Sorts by a column, and shows it in the headers.
  void SortBy(int column, Qt::SortOrder order);
  // Makes a record's value (column 1 on; 0 keeps the current column) the current cell, alone
  // selected, and brings it into view; false when the record is not shown.
  bool SetCurrent(int record, int column);
  // The current cell's record and column (-1 when none).
  int CurrentRecord() const;
  int CurrentColumn() const;

private:
  // Fits the name column to the names, within a share of the table's width.
  void FitNames();

  QWidget& window_;
  QPersistentModelIndex editing_;  // the cell whose editor was asked for last
};

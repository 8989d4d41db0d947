#pragma once
#include "ui/ElCellCheckBox.h"
#include "ui/ElFieldType.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <string>

class QStyledItemDelegate;
class TElTreeInplaceEditor;

// A mark on a cell that says something about its value: a background colour (none when not
// valid) and a tool tip saying what (shown in place of the cell's cut text).
struct TElCellMark {
  QColor Background;
  QString ToolTip;
};

// A record item to add: its main text and the index of its record. A null Text takes the text
// from GameName, game text made into the item's text only when something asks for it.
struct TElTreeRecord {
  QString Text;
  int RecordIndex;
  std::string GameName = {};
};

// The record tree and the property grid of the editor windows: a tree of items with
// a main text (column 0) and a column text (column 1). In the record tree column 1 is
// hidden and holds the item's record index in decimal; in the grid it is the "Data" cell.
//
// The grid works from the keyboard like a native property editor: the arrows move between
// rows; F2, Enter or typing starts the edit of the current row's "Data" cell, whichever cell
// of the row is current; in the editor Enter confirms and Escape cancels; Space toggles a
// check-box row; Alt+Down (or F4) opens a drop-down. Its label column is as wide as the
// labels, and never so wide that the "Data" column leaves the view.
class TElTree : public QTreeWidget {
  Q_OBJECT
public:
  static constexpr int MainColumn = 0;
  static constexpr int DataColumn = 1;

  explicit TElTree(QWidget* parent = nullptr);

  // Shows the header with these captions (grid), or hides the header and the column text (record tree).
  // A tree with header sections is a grid: its columns are fitted to the view.
  void SetHeaderSections(const QStringList& captions);
  void SetShowColumns(bool show);

  void BeginUpdate();
  void EndUpdate();
  // Adds a top-level item (parent null) or a child with the given main text.
  QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& text);
  // Adds an item that shows `shown` and goes by `key`: GetText gives the key, so that the code
  // finds the item by its key whatever language the window shows it in.
  QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& key, const QString& shown);
  // Adds a record item: main text plus the record index as its column text.
  QTreeWidgetItem* AddRecord(QTreeWidgetItem* parent, const QString& text, int recordIndex);
  // Adds record items, as AddRecord does one by one, at the end of a parent's children (or of
  // the top level) in one insertion, with none of the tree's signals per item. Returns them in order.
  QList<QTreeWidgetItem*> AddRecords(QTreeWidgetItem* parent, const QList<TElTreeRecord>& records);
  void ClearItems();
  // Lays the items out and shows or hides the scroll bar now rather than when events are next
  // processed, so that the first paint after a bulk change is already the final one (otherwise
  // the view is painted once without its scroll bar and again with it).
  void SettleLayout();

  // The item's key when it was added with one (Add with a shown text), else its main text.
  static QString GetText(const QTreeWidgetItem* item);
  static QString GetColText(const QTreeWidgetItem* item);
  static void SetColText(QTreeWidgetItem* item, const QString& text);
  // The record index an item carries: its column text trimmed and read as a decimal
  // integer; none for a missing item, an empty text or one that is no number.
  static std::optional<int> RecordIndexOf(const QTreeWidgetItem* item);

  // The item at `index` in tree order (top to bottom, children after their parent).
  QTreeWidgetItem* GetItem(int index) const;
  int GetCount() const;
  QTreeWidgetItem* GetFirstNode() const;
  // The selected item, also while it is hidden; null for none.
  QTreeWidgetItem* GetSelected() const;
  QTreeWidgetItem* GetFocused() const;
  // The item under a y coordinate of the viewport, or null.
  QTreeWidgetItem* GetItemAtY(int y) const;
  // Makes the item the focused and selected item (fires ItemSelectedChange).
  void Select(QTreeWidgetItem* item);
  // Repaints now.
  void Update();
  // Each item in tree order (children after their parent) with whether it is hidden itself. The
  // state is read by the item's row, which QTreeWidgetItem::isHidden and setHidden find by a search
  // of the parent's children: a search per item that a tree of thousands of records cannot pay.
  void ForEachItem(const std::function<void(QTreeWidgetItem* item, bool hidden)>& visit) const;
  // Shows each item for which `shown` holds and hides the others, by row as ForEachItem reads them.
  void ShowItems(const std::function<bool(const QTreeWidgetItem* item)>& shown);
  // Shows every item: a walk of the rows only where ShowItems has hidden some since the last time
  // it hid none.
  void ShowEveryItem();

  // Gives a row's "Data" cell the editable style: Arial, the highlight colour, and the
  // cell type that picks the in-place editor.
  void SetCellStyle(QTreeWidgetItem* row, TElFieldType type);
  // Puts a check box into a row's "Data" cell (styled like an editable cell).
  TElCellCheckBox* SetCellCheckBox(QTreeWidgetItem* row);
  TElCellCheckBox* CellCheckBox(QTreeWidgetItem* row) const;
  std::optional<TElFieldType> CellType(const QTreeWidgetItem* row) const;

  // Opens the in-place editor on the "Data" cell of a row (as a click on it would).
  void EditCell(QTreeWidgetItem* row);
  // The in-place editor whose types include `type`, or null.
  TElTreeInplaceEditor* EditorFor(TElFieldType type) const;
  // The in-place editor open on a cell, or null.
  TElTreeInplaceEditor* OpenEditor() const;

  // The full text of the cell under a viewport point when the cell shows it cut, else empty;
  // the tree shows it as the cell's tool tip.
  QString CutText(QPoint pos) const;
  // The item a drag over the tree would be dropped on, marked in the tree; null when none.
  QTreeWidgetItem* DropTarget() const { return dropTarget_; }

  // Marks on cells, asked for whenever a cell is painted or its tool tip is shown; none when empty.
  std::function<TElCellMark(const QTreeWidgetItem* item, int column)> CellMark;

  // Drag and drop inside the tree: OnDragOver decides whether a drop is accepted,
  // OnDragDrop receives the drop point; items are never moved by the tree itself.
  std::function<void(QObject* source, QPoint pos, bool& accept)> OnDragOver;
  std::function<void(QObject* source, QPoint pos)> OnDragDrop;

  QSize minimumSizeHint() const override;
  // The narrowest the "Data" column gets beside the labels: a value of a few digits.
  int DataMinimumWidth() const;
  // The width of the label column that shows every label and its header whole.
  int LabelsWidth() const;

signals:
  // The item whose selection changed to selected.
  void ItemSelectedChange(QTreeWidgetItem* item);

protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A theme's change gives the values that can be changed the new palette's colour.
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  friend class TElTreeInplaceEditor;
  void RegisterEditor(TElTreeInplaceEditor* editor);
  // Sizes the label column to its texts, leaving the "Data" column at least DataMinimumWidth.
  void FitColumns();
  void UpdateFocusMarks();
  void SetDropTarget(QTreeWidgetItem* item);
  void StopDrag();
  void DragScroll();
  // Calls `visit` with each item in tree order, its row and its parent's index.
  void WalkRows(const std::function<void(QTreeWidgetItem* item, int row, const QModelIndex& parent)>& visit) const;

  QList<TElTreeInplaceEditor*> editors_;
  QList<QPointer<TElCellCheckBox>> checkBoxes_;
  bool fitColumns_ = false;
  bool mayHideRows_ = false;  // ShowItems hid a row, which may still be hidden
  QTreeWidgetItem* dropTarget_ = nullptr;
  QTimer dragScrollTimer_;  // scrolls while a drag lingers near the top or bottom edge
  int dragScrollStep_ = 0;  // -1 up, 1 down
  int dragY_ = 0;           // the drag's last position in the viewport
};

// The delegate that runs in-place editors on the cells of any view as TElTree runs them on its
// "Data" cells (OnBeforeOperation, OnValidateResult, OnAfterOperation, Enter and Escape, a refused
// entry left open): `editorAt` gives a cell's editor (null when the cell is not edited in place)
// and `nameOf` the name a screen reader says for the editor.
QStyledItemDelegate* NewInplaceDelegate(QAbstractItemView* view,
                                        std::function<TElTreeInplaceEditor*(const QModelIndex&)> editorAt,
                                        std::function<QString(const QModelIndex&)> nameOf);

#include "ui/ElTree.h"

#include "ui/ElTreeInplaceEditor.h"
#include "ui/ErrorReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <vector>

namespace {

// A record item: its main text and its record index, kept as they are and given as texts only
// when asked for, so that listing tens of thousands of records makes no text per item.
class TRecordItem : public QTreeWidgetItem {
public:
  TRecordItem(QString text, int recordIndex) : QTreeWidgetItem(UserType), text_(std::move(text)), index_(recordIndex)
  {
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
             Qt::ItemIsDropEnabled);
  }
  QTreeWidgetItem* clone() const override
  {
    auto* copy = new TRecordItem(*this);
    return copy;
  }
  QVariant data(int column, int role) const override
  {
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
      if (column == TElTree::MainColumn)
        return text_;
      if (column == TElTree::DataColumn)
        return index_ ? QString::number(*index_) : indexText_;
    }
    return QTreeWidgetItem::data(column, role);
  }
  void setData(int column, int role, const QVariant& value) override
  {
    if ((role == Qt::DisplayRole || role == Qt::EditRole) &&
        (column == TElTree::MainColumn || column == TElTree::DataColumn)) {
      if (column == TElTree::MainColumn) {
        text_ = value.toString();
      } else {
        indexText_ = value.toString();
        index_.reset();
      }
      emitDataChanged();
      return;
    }
    QTreeWidgetItem::setData(column, role, value);
  }
  // The record index, while the column text is the one the item was made with.
  const std::optional<int>& Index() const { return index_; }
  const QString& Text() const { return text_; }

private:
  QString text_;
  std::optional<int> index_;
  QString indexText_;  // a column text set later, in place of the index
};

constexpr int CellTypeRole = Qt::UserRole + 1;
constexpr int KeyRole = Qt::UserRole + 2;  // of the main column: the key of an item that shows another text
// How often a drag lingering at the top or bottom edge scrolls the tree by one item.
constexpr int DragScrollInterval = 50;

// Opens the in-place editor of a cell's type and runs the editor's operations around the edit.
// Enter confirms: an accepted entry closes the editor, a refused one leaves it open with the
// text the window put back. Escape cancels. Leaving the editor confirms and closes it, except
// for a trip to a menu, from which the Edit commands act on the editor.
class TInplaceDelegate : public QStyledItemDelegate {
public:
  TInplaceDelegate(QAbstractItemView* view, std::function<TElTreeInplaceEditor*(const QModelIndex&)> editorAt,
                   std::function<QString(const QModelIndex&)> nameOf,
                   std::function<TElCellMark(const QModelIndex&)> markOf)
      : QStyledItemDelegate(view),
        view_(view),
        editorAt_(std::move(editorAt)),
        nameOf_(std::move(nameOf)),
        markOf_(std::move(markOf))
  {
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
  {
    TElTreeInplaceEditor* inplace = EditorAt(index);
    if (!inplace)
      return nullptr;
    QWidget* widget = inplace->CreateEditor(parent);
    // Named after its value, for screen readers.
    widget->setAccessibleName(nameOf_(index));
    QObject::connect(widget, &QObject::destroyed, inplace, [inplace](QObject* gone) { inplace->EditorClosed(gone); });
    // A pick is made in the list's pop-up, which has the keyboard: the view takes it back.
    QObject::connect(inplace, &TElTreeInplaceEditor::Picked, widget, [this, widget] {
      if (Confirm(widget))
        view_->setFocus(Qt::OtherFocusReason);
    });
    inplace->DefaultConversion = true;
    bool defaultConversion = true;
    if (inplace->OnBeforeOperation)
      Guarded([&] { inplace->OnBeforeOperation(defaultConversion); });
    inplace->DefaultConversion = defaultConversion;
    editing_ = index;
    return widget;
  }

  void setEditorData(QWidget*, const QModelIndex& index) const override
  {
    if (TElTreeInplaceEditor* inplace = EditorAt(index))
      if (inplace->DefaultConversion)
        inplace->SetText(index.data(Qt::DisplayRole).toString());
  }

  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex& index) const override { Commit(index); }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
  {
    QRect rect = option.rect;
    // A drop-down is as wide as its longest name, not as the whole column.
    if (qobject_cast<QComboBox*>(editor))
      rect.setWidth(std::min(rect.width(), std::max(editor->sizeHint().width(), rect.height() * 4)));
    editor->setGeometry(rect);
  }

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
  {
    QStyledItemDelegate::initStyleOption(option, index);
    if (markOf_)
      if (const TElCellMark mark = markOf_(index); mark.Background.isValid())
        option->backgroundBrush = mark.Background;
  }

  bool eventFilter(QObject* object, QEvent* event) override
  {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (enter && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        Confirm(editor);
        return true;
      }
    } else if (editor && event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // A message shown while the entry is checked takes the focus for a moment; a menu
      // opened by the mouse or the keyboard is no leaving either.
      if (committing_ || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

private:
  // Ends the edit as Enter does: an accepted entry closes the editor (true), a refused one
  // leaves it open with the text the window put back.
  bool Confirm(QWidget* editor) const
  {
    if (committing_ || !editing_.isValid())
      return false;
    if (Commit(editing_)) {
      emit const_cast<TInplaceDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
      return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->selectAll();  // the text put back, ready to be typed over
    return false;
  }

  TElTreeInplaceEditor* EditorAt(const QModelIndex& index) const { return editorAt_(index); }

  // Ends the edit of a cell: OnValidateResult, then for an accepted entry the cell's new text
  // and OnAfterOperation. False when the entry was refused (or its check failed).
  bool Commit(const QModelIndex& index) const
  {
    TElTreeInplaceEditor* inplace = EditorAt(index);
    // Opening an editor and leaving it untouched is no edit: a cell that shows a value in a
    // shortened form (a whole number for 35.5) must not store that form back.
    if (!inplace || !inplace->UserChanged())
      return true;
    if (committing_)
      return false;
    committing_ = true;
    bool inputValid = true;
    if (inplace->OnValidateResult && !Guarded([&] { inplace->OnValidateResult(inputValid); }))
      inputValid = false;
    if (inputValid) {
      if (inplace->DefaultConversion)
        const_cast<QAbstractItemModel*>(index.model())->setData(index, inplace->GetText(), Qt::DisplayRole);
      bool accepted = true;
      bool defaultConversion = inplace->DefaultConversion;
      if (inplace->OnAfterOperation)
        Guarded([&] { inplace->OnAfterOperation(accepted, defaultConversion); });
    }
    committing_ = false;
    return inputValid;
  }

  QAbstractItemView* view_;
  std::function<TElTreeInplaceEditor*(const QModelIndex&)> editorAt_;
  std::function<QString(const QModelIndex&)> nameOf_;
  std::function<TElCellMark(const QModelIndex&)> markOf_;
  mutable QPersistentModelIndex editing_;  // the cell of the open editor
  mutable bool committing_ = false;        // an entry is being checked and applied
};

}  // namespace

QStyledItemDelegate* NewInplaceDelegate(QAbstractItemView* view,
                                        std::function<TElTreeInplaceEditor*(const QModelIndex&)> editorAt,
                                        std::function<QString(const QModelIndex&)> nameOf)
{
  return new TInplaceDelegate(view, std::move(editorAt), std::move(nameOf), {});
}

TElTree::TElTree(QWidget* parent) : QTreeWidget(parent)
{
  setColumnCount(2);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  const auto editorAt = [this](const QModelIndex& index) -> TElTreeInplaceEditor* {
    if (index.column() != DataColumn)
      return nullptr;
    const QVariant type = index.data(CellTypeRole);
    return type.isValid() ? EditorFor(static_cast<TElFieldType>(type.toInt())) : nullptr;
  };
  const auto nameOf = [](const QModelIndex& index) { return index.sibling(index.row(), MainColumn).data().toString(); };
  const auto markOf = [this](const QModelIndex& index) {
    return CellMark ? CellMark(itemFromIndex(index), index.column()) : TElCellMark();
  };
  setItemDelegate(new TInplaceDelegate(this, editorAt, nameOf, markOf));
  setSortingEnabled(false);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (QTreeWidgetItem* item = GetSelected())
      emit ItemSelectedChange(item);
  });
  dragScrollTimer_.setInterval(DragScrollInterval);
  connect(&dragScrollTimer_, &QTimer::timeout, this, [this] { DragScroll(); });
}

void TElTree::SetHeaderSections(const QStringList& captions)
{
  setColumnCount(std::max<int>(2, captions.size()));
  setHeaderLabels(captions);
  SetShowColumns(true);
  // The "Data" column takes what the labels leave (FitColumns); nothing scrolls out to the side.
  fitColumns_ = true;
  header()->setStretchLastSection(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FitColumns();
}

int TElTree::DataMinimumWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8; }

int TElTree::LabelsWidth() const
{
  return std::max(sizeHintForColumn(MainColumn), header()->sectionSizeHint(MainColumn));
}

void TElTree::FitColumns()
{
  if (!fitColumns_)
    return;
  const int labels = LabelsWidth();
  const int available = viewport()->width();
  const int width = std::max(0, std::min(labels, available - std::min(available / 2, DataMinimumWidth())));
  header()->resizeSection(MainColumn, width);
  header()->resizeSection(DataColumn, available - width);
}

QSize TElTree::minimumSizeHint() const
{
  QSize size = QTreeWidget::minimumSizeHint();
  if (fitColumns_) {
    // Room for a few letters of a label beside a value.
    const int labels = fontMetrics().horizontalAdvance(QStringLiteral("Label"));
    const int width = labels + DataMinimumWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    size.setWidth(std::max(size.width(), width));
  }
  return size;
}

void TElTree::resizeEvent(QResizeEvent* event)
{
  QTreeWidget::resizeEvent(event);
  FitColumns();
}

void TElTree::rowsInserted(const QModelIndex& parent, int start, int end)
{
  QTreeWidget::rowsInserted(parent, start, end);
  FitColumns();
}

void TElTree::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
  QTreeWidget::dataChanged(topLeft, bottomRight, roles);
  // A label set after its row was added.
  if (topLeft.column() == MainColumn)
    FitColumns();
}

void TElTree::SetShowColumns(bool show)
{
  setHeaderHidden(!show);
  setColumnHidden(DataColumn, !show);
}

void TElTree::BeginUpdate() { setUpdatesEnabled(false); }

void TElTree::EndUpdate() { setUpdatesEnabled(true); }

QTreeWidgetItem* TElTree::Add(QTreeWidgetItem* parent, const QString& text)
{
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(MainColumn, text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QTreeWidgetItem* TElTree::Add(QTreeWidgetItem* parent, const QString& key, const QString& shown)
{
  QTreeWidgetItem* item = Add(parent, shown);
  item->setData(MainColumn, KeyRole, key);
  return item;
}

QTreeWidgetItem* TElTree::AddRecord(QTreeWidgetItem* parent, const QString& text, int recordIndex)
{
  QTreeWidgetItem* item = Add(parent, text);
  SetColText(item, QString::number(recordIndex));
  return item;
}

QList<QTreeWidgetItem*> TElTree::AddRecords(QTreeWidgetItem* parent, const QList<TElTreeRecord>& records)
{
  // Items made outside the tree tell nobody about their texts; the tree learns of all of them at once.
  QList<QTreeWidgetItem*> items;
  items.reserve(records.size());
  for (const TElTreeRecord& record : records)
    items.append(new TRecordItem(record.Text, record.RecordIndex));
  if (parent)
    parent->addChildren(items);
  else
    addTopLevelItems(items);
  return items;
}

void TElTree::ClearItems()
{
  SetDropTarget(nullptr);
  clear();
}

QString TElTree::GetText(const QTreeWidgetItem* item)
{
  if (!item)
    return QString();
  // A record item has no key: its text, without a round through QVariant for each of thousands.
  if (item->type() == QTreeWidgetItem::UserType)
    return static_cast<const TRecordItem*>(item)->Text();
  const QVariant key = item->data(MainColumn, KeyRole);
  return key.isValid() ? key.toString() : item->text(MainColumn);
}

QString TElTree::GetColText(const QTreeWidgetItem* item) { return item ? item->text(DataColumn) : QString(); }

void TElTree::SetColText(QTreeWidgetItem* item, const QString& text)
{
  if (item)
    item->setText(DataColumn, text);
}

std::optional<int> TElTree::RecordIndexOf(const QTreeWidgetItem* item)
{
  if (item && item->type() == QTreeWidgetItem::UserType)
    if (const std::optional<int>& index = static_cast<const TRecordItem*>(item)->Index())
      return index;
  bool ok = false;
  const int index = GetColText(item).trimmed().toInt(&ok, 10);
  if (!ok)
    return std::nullopt;
  return index;
}

QTreeWidgetItem* TElTree::GetItem(int index) const
{
  if (index < 0)
    return nullptr;
  int i = 0;
  for (QTreeWidgetItemIterator it(const_cast<TElTree*>(this)); *it; ++it, ++i)
    if (i == index)
      return *it;
  return nullptr;
}

int TElTree::GetCount() const
{
  int n = 0;
  for (QTreeWidgetItemIterator it(const_cast<TElTree*>(this)); *it; ++it)
    ++n;
  return n;
}

QTreeWidgetItem* TElTree::GetFirstNode() const { return topLevelItem(0); }

QTreeWidgetItem* TElTree::GetSelected() const
{
  // From the selection itself: an item hidden (by a filter) while selected stays the selected one.
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? nullptr : itemFromIndex(selected.first());
}

QTreeWidgetItem* TElTree::GetFocused() const { return currentItem(); }

QTreeWidgetItem* TElTree::GetItemAtY(int y) const { return itemAt(QPoint(viewport()->width() / 2, y)); }

void TElTree::Select(QTreeWidgetItem* item)
{
  if (!item)
    return;
  setCurrentItem(item, MainColumn, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TElTree::Update() { viewport()->repaint(); }

void TElTree::WalkRows(const std::function<void(QTreeWidgetItem*, int, const QModelIndex&)>& visit) const
{
  struct TLevel {
    QTreeWidgetItem* Parent;
    QModelIndex Index;
    int Row;
  };
  std::vector<TLevel> levels{{invisibleRootItem(), QModelIndex(), 0}};
  while (!levels.empty()) {
    if (levels.back().Row >= levels.back().Parent->childCount()) {
      levels.pop_back();
      continue;
    }
    const int row = levels.back().Row++;
    const QModelIndex parent = levels.back().Index;
    QTreeWidgetItem* item = levels.back().Parent->child(row);
    visit(item, row, parent);
    if (item->childCount() > 0)
      levels.push_back({item, model()->index(row, MainColumn, parent), 0});
  }
}

void TElTree::ForEachItem(const std::function<void(QTreeWidgetItem*, bool)>& visit) const
{
  WalkRows([&](QTreeWidgetItem* item, int row, const QModelIndex& parent) { visit(item, isRowHidden(row, parent)); });
}

void TElTree::ShowItems(const std::function<bool(const QTreeWidgetItem*)>& shown)
{
  WalkRows([&](QTreeWidgetItem* item, int row, const QModelIndex& parent) {
    const bool show = shown(item);
    if (isRowHidden(row, parent) == show)
      setRowHidden(row, parent, !show);
  });
}

void TElTree::SettleLayout()
{
  executeDelayedItemsLayout();
  // The scroll area shows or hides its bars through a queued call once their range changed.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TElTree::changeEvent(QEvent* event)
{
  QTreeWidget::changeEvent(event);
  if (event->type() != QEvent::PaletteChange)
    return;
  const QBrush editable = palette().brush(QPalette::Active, QPalette::Highlight);
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if ((*it)->data(DataColumn, CellTypeRole).isValid())  // the values SetCellStyle styled
      (*it)->setForeground(DataColumn, editable);
  for (const QPointer<TElCellCheckBox>& box : std::as_const(checkBoxes_))
    if (box) {
      QPalette pal;
      pal.setColor(QPalette::WindowText, editable.color());
      box->setPalette(pal);
    }
}

void TElTree::SetCellStyle(QTreeWidgetItem* row, TElFieldType type)
{
  row->setFont(DataColumn, QFont("Arial"));
  row->setForeground(DataColumn, palette().brush(QPalette::Active, QPalette::Highlight));
  row->setData(DataColumn, CellTypeRole, static_cast<int>(type));
  row->setFlags(row->flags() | Qt::ItemIsEditable);
}

TElCellCheckBox* TElTree::SetCellCheckBox(QTreeWidgetItem* row)
{
  auto* box = new TElCellCheckBox();
  box->setFont(QFont("Arial"));
  QPalette pal;  // the colour of the values that can be changed; the rest as the tree's
  pal.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::Highlight));
  box->setPalette(pal);
  box->SetBorderWidth(1);
  box->setAccessibleName(row->text(MainColumn));
  row->setFlags(row->flags() & ~Qt::ItemIsEditable);
  setItemWidget(row, DataColumn, box);
  checkBoxes_.append(box);
  UpdateFocusMarks();
  return box;
}

TElCellCheckBox* TElTree::CellCheckBox(QTreeWidgetItem* row) const
{
  return qobject_cast<TElCellCheckBox*>(itemWidget(row, DataColumn));
}

std::optional<TElFieldType> TElTree::CellType(const QTreeWidgetItem* row) const
{
  const QVariant type = row ? row->data(DataColumn, CellTypeRole) : QVariant();
  if (!type.isValid())
    return std::nullopt;
  return static_cast<TElFieldType>(type.toInt());
}

void TElTree::EditCell(QTreeWidgetItem* row)
{
  if (!row)
    return;
  Select(row);
  editItem(row, DataColumn);
}

TElTreeInplaceEditor* TElTree::EditorFor(TElFieldType type) const
{
  for (TElTreeInplaceEditor* editor : editors_)
    if (editor->Types().contains(type))
      return editor;
  return nullptr;
}

TElTreeInplaceEditor* TElTree::OpenEditor() const
{
  // A closed editor is hidden at once and deleted later.
  for (TElTreeInplaceEditor* editor : editors_)
    if (editor->EditorWidget() && !editor->EditorWidget()->isHidden())
      return editor;
  return nullptr;
}

// ---- Keyboard

bool TElTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
  // A key, a double click on the label, or Tab from the editor of the row above edits the
  // row's value: the label is never edited.
  const bool toValue =
      trigger == EditKeyPressed || trigger == AnyKeyPressed || trigger == DoubleClicked || trigger == AllEditTriggers;
  if (toValue && !editors_.isEmpty() && index.isValid() && index.column() != DataColumn)
    return QTreeWidget::edit(index.sibling(index.row(), DataColumn), trigger, event);
  return QTreeWidget::edit(index, trigger, event);
}

void TElTree::keyPressEvent(QKeyEvent* event)
{
  QTreeWidgetItem* row = currentItem();
  if (row && !editors_.isEmpty() && state() != EditingState) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (TElCellCheckBox* box = CellCheckBox(row); box && key == Qt::Key_Space && modifiers == Qt::NoModifier) {
      if (box->isEnabled())
        box->click();
      event->accept();
      return;
    }
    const std::optional<TElFieldType> type = CellType(row);
    TElTreeInplaceEditor* inplace = type ? EditorFor(*type) : nullptr;
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    const bool dropDown =
        (key == Qt::Key_Down && modifiers == Qt::AltModifier) || (key == Qt::Key_F4 && modifiers == Qt::NoModifier);
    if (inplace && (enter || dropDown)) {
      event->accept();
      if (QTreeWidget::edit(indexFromItem(row, DataColumn), EditKeyPressed, nullptr) && dropDown)
        inplace->DropDown();
      return;
    }
  }
  QTreeWidget::keyPressEvent(event);
}

void TElTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
  QTreeWidget::currentChanged(current, previous);
  UpdateFocusMarks();
}

void TElTree::focusInEvent(QFocusEvent* event)
{
  QTreeWidget::focusInEvent(event);
  UpdateFocusMarks();
}

void TElTree::focusOutEvent(QFocusEvent* event)
{
  QTreeWidget::focusOutEvent(event);
  UpdateFocusMarks();
}

void TElTree::UpdateFocusMarks()
{
  TElCellCheckBox* current = hasFocus() && currentItem() ? CellCheckBox(currentItem()) : nullptr;
  for (const QPointer<TElCellCheckBox>& box : checkBoxes_)
    if (box)
      box->SetFocusMark(box == current);
}

// ---- Tool tips

QString TElTree::CutText(QPoint pos) const
{
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || indexWidget(index))
    return QString();
  const QString text = index.data(Qt::DisplayRole).toString();
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
  return needed > visualRect(index).width() ? text : QString();
}

bool TElTree::viewportEvent(QEvent* event)
{
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QString text = CellMark && index.isValid() ? CellMark(itemFromIndex(index), index.column()).ToolTip : QString();
    if (text.isEmpty())
      text = CutText(help->pos());
    // A label shown translated tells the name that exports and copies use.
    if (const QString key = index.data(KeyRole).toString(); !key.isEmpty() && key != index.data().toString())
      text = text.isEmpty() ? key : text + '\n' + key;
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
    return true;
  }
  return QTreeWidget::viewportEvent(event);
}

void TElTree::RegisterEditor(TElTreeInplaceEditor* editor) { editors_.append(editor); }

// ---- Drag and drop

void TElTree::paintEvent(QPaintEvent* event)
{
  QTreeWidget::paintEvent(event);
  if (!dropTarget_)
    return;
  // The drop marker: a frame around the item a drop would land on.
  QPainter painter(viewport());
  QStyleOption option;
  option.initFrom(this);
  option.rect = visualItemRect(dropTarget_).adjusted(0, 0, -1, -1);
  style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, this);
}

void TElTree::SetDropTarget(QTreeWidgetItem* item)
{
  if (dropTarget_ == item)
    return;
  dropTarget_ = item;
  viewport()->update();
}

void TElTree::StopDrag()
{
  dragScrollTimer_.stop();
  dragScrollStep_ = 0;
  SetDropTarget(nullptr);
}

void TElTree::DragScroll()
{
  QScrollBar* bar = verticalScrollBar();
  const int before = bar->value();
  bar->setValue(before + dragScrollStep_ * bar->singleStep());
  if (bar->value() == before) {
    dragScrollTimer_.stop();
    return;
  }
  if (dropTarget_)
    SetDropTarget(GetItemAtY(dragY_));
}

void TElTree::dragEnterEvent(QDragEnterEvent* event)
{
  if (event->source() == this) {
    event->acceptProposedAction();
    return;
  }
  QTreeWidget::dragEnterEvent(event);
}

void TElTree::dragMoveEvent(QDragMoveEvent* event)
{
  bool accept = false;
  const QPoint pos = event->position().toPoint();
  if (OnDragOver)
    OnDragOver(event->source(), pos, accept);
  if (accept)
    event->acceptProposedAction();
  else
    event->ignore();
  dragY_ = pos.y();
  SetDropTarget(accept ? GetItemAtY(dragY_) : nullptr);
  // Near the top or bottom edge the tree scrolls, so that every item can be reached.
  const int margin = autoScrollMargin();
  dragScrollStep_ = dragY_ < margin ? -1 : dragY_ >= viewport()->height() - margin ? 1 : 0;
  if (dragScrollStep_ == 0)
    dragScrollTimer_.stop();
  else if (!dragScrollTimer_.isActive())
    dragScrollTimer_.start();
}

void TElTree::dragLeaveEvent(QDragLeaveEvent* event)
{
  StopDrag();
  QTreeWidget::dragLeaveEvent(event);
}

void TElTree::dropEvent(QDropEvent* event)
{
  StopDrag();
  // The tree never moves its items: the window decides what a drop means.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (OnDragDrop) {
    QObject* source = event->source();
    const QPoint pos = event->position().toPoint();
    Guarded([&] { OnDragDrop(source, pos); });
  }
}

// The editor's constructor lives beside the tree it registers with, so that the editor's own
// files need not know the tree.
TElTreeInplaceEditor::TElTreeInplaceEditor(TElTree* tree, QObject* owner, QList<TElFieldType> types)
    : QObject(tree ? tree : owner), tree_(tree), types_(std::move(types))
{
  if (tree)
    tree->RegisterEditor(this);
}

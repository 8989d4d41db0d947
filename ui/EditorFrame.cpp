#include "ui/EditorFrame.h"

#include "binfile/Progress.h"
#include "exchange/Adapter.h"
#include "ui/Dialogs.h"
#include "ui/DrawnIcons.h"
#include "ui/ElTreeInplaceEditor.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "ui/Marks.h"
#include "ui/ShownNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// The record tree's filter field: Escape empties it (and is left to others while it is empty).
class TFilterEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  bool event(QEvent* event) override
  {
    if (event->type() == QEvent::ShortcutOverride && IsClearingEscape(static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override
  {
    if (IsClearingEscape(event)) {
      clear();
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

private:
  bool IsClearingEscape(const QKeyEvent* event) const
  {
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty();
  }
};

}  // namespace

QSplitterHandle* TSplitter::createHandle()
{
  QSplitterHandle* handle = QSplitter::createHandle();
  handle->setAccessibleName(TEditorWin::tr("%1 divider").arg(accessibleName()));
  return handle;
}

void AddClearButton(QLineEdit& edit, const QString& name)
{
  edit.setClearButtonEnabled(true);
  for (QToolButton* clear : edit.findChildren<QToolButton*>())
    clear->setAccessibleName(name);
}

void NameToolBarButtons(QToolBar& bar)
{
  if (auto* more = bar.findChild<QToolButton*>("qt_toolbar_ext_button"))
    more->setAccessibleName(TEditorWin::tr("More buttons of %1").arg(bar.accessibleName()));
}

TEditorWin::TEditorWin(QWidget* parent) : TEditorWin(std::make_unique<TDocument>(), parent) {}

TEditorWin::TEditorWin(std::unique_ptr<TDocument> document, QWidget* parent)
    : QWidget(parent), FileName(document->FileName), Modified(document->Modified), document_(document.release())
{
  document_->setParent(this);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ToolBar = new QToolBar(this);
  ToolBar->setObjectName("ToolBar");
  ToolBar->setFixedHeight(32);
  ToolBar->setAccessibleName(tr("Window tool bar"));
  NameToolBarButtons(*ToolBar);
  layout->addWidget(ToolBar);

  SplitterH = new TSplitter(Qt::Horizontal, this);
  SplitterH->setObjectName("SplitterH");
  SplitterH->setAccessibleName(tr("Records and values"));
  SplitterH->setHandleWidth(5);
  SplitterH->setChildrenCollapsible(false);
  layout->addWidget(SplitterH, 1);

  ObjectPanel = new QWidget(SplitterH);
  ObjectPanel->setObjectName("ObjectPanel");
  auto* panelLayout = new QVBoxLayout(ObjectPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(2);
  ObjectFilter = new TFilterEdit(ObjectPanel);
  ObjectFilter->setObjectName("ObjectFilter");
  ObjectFilter->setPlaceholderText(tr("Filter"));
  ObjectFilter->setToolTip(tr("Show only the records whose name contains this text (Ctrl+F)"));
  ObjectFilter->setAccessibleName(tr("Filter records"));
  AddClearButton(*ObjectFilter, tr("Clear the filter"));
  panelLayout->addWidget(ObjectFilter);
  ConditionFilter = new TFilterEdit(ObjectPanel);
  ConditionFilter->setObjectName("ConditionFilter");
  ConditionFilter->setPlaceholderText(tr("Condition"));
  ConditionFilter->setToolTip(
      tr("Show only the records whose values meet a condition, such as Weight > 1500 && RWD == 1"));
  ConditionFilter->setAccessibleName(tr("Filter records by a condition"));
  AddClearButton(*ConditionFilter, tr("Clear the condition"));
  panelLayout->addWidget(ConditionFilter);
  ConditionCount = new QLabel(ObjectPanel);
  ConditionCount->setObjectName("ConditionCount");
  ConditionCount->setWordWrap(true);
  ConditionCount->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ConditionCount->hide();
  panelLayout->addWidget(ConditionCount);
  ObjectTree = new TElTree(ObjectPanel);
  ObjectTree->setObjectName("ObjectTree");
  ObjectTree->setAccessibleName(tr("Records"));
  ObjectTree->SetShowColumns(false);
  // Every record is one line of text: the view lays out and paints thousands of them without
  // measuring each row.
  ObjectTree->setUniformRowHeights(true);
  ObjectTree->setEnabled(false);
  ObjectTree->setMinimumWidth(ObjectTree->fontMetrics().averageCharWidth() * 8);
  panelLayout->addWidget(ObjectTree, 1);
  SplitterH->addWidget(ObjectPanel);
  connect(ObjectFilter, &QLineEdit::textChanged, this, [this](const QString& text) { document_->SetFilter(text); });
  connect(ConditionFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
    TReason error;
    if (document_->SetCondition(text, &error)) {
      if (document_->Condition().isEmpty())
        ConditionCount->hide();
      return;
    }
    ConditionCount->setText(tr("The condition cannot be read: %1").arg(ShownReason(error, document_->Window())));
    ConditionCount->setAccessibleName(ConditionCount->text());
    ConditionCount->show();
  });
  auto* findShortcut = new QShortcut(QKeySequence::Find, this);
  findShortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(findShortcut, &QShortcut::activated, this, [this] { RunCommand(QStringLiteral("Find")); });

  StringTree = new TElTree(SplitterH);
  StringTree->setObjectName("StringTree");
  StringTree->setAccessibleName(tr("Values"));
  SplitterH->addWidget(StringTree);
  // As the window narrows, the grid gives way down to its minimum, then the record tree.
  SplitterH->setStretchFactor(0, 0);
  SplitterH->setStretchFactor(1, 1);
  // Tab goes between the records and the grid; the filter is reached by Ctrl+F or a click, so a
  // window that gets the keyboard starts on its records.
  ObjectFilter->setFocusPolicy(Qt::ClickFocus);
  ObjectFilter->setEnabled(false);  // with the trees, until the records are loaded
  ConditionFilter->setFocusPolicy(Qt::ClickFocus);
  ConditionFilter->setEnabled(false);
  FollowDocument();
}

void TEditorWin::FollowDocument()
{
  connect(document_, &TDocument::UndoChanged, this, &TEditorWin::UndoChanged);
  connect(document_, &TDocument::ModifiedChanged, this, &TEditorWin::ModifiedChanged);
  connect(document_, &TDocument::FieldsChanged, this, &TEditorWin::RecordsChanged);
  // The record tree: the user's choice goes to the document, the document's to the tree.
  // A tree without a selected record (none selected, or a node that stands for none) edits none.
  connect(ObjectTree, &QTreeWidget::itemSelectionChanged, this,
          [this] { document_->SetCurrent(RecordOfItem(ObjectTree->GetSelected())); });
  connect(StringTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
    if (row)
      document_->SetCurrentField(GameBytes(TElTree::GetText(row)));
  });
  connect(document_, &TDocument::CurrentChanged, this, &TEditorWin::ShowCurrent);
  connect(document_, &TDocument::Revealed, this, [this] {
    if (QTreeWidgetItem* item = RecordItem(document_->CurrentRecord()))
      ObjectTree->scrollToItem(item);
    if (QTreeWidgetItem* row = StringTree->currentItem())
      StringTree->scrollToItem(row);
  });
  connect(document_, &TDocument::FilterChanged, this, [this] {
    if (ObjectFilter->text() != document_->Filter()) {
      const QSignalBlocker quiet(ObjectFilter);
      ObjectFilter->setText(document_->Filter());
    }
    if (ConditionFilter->text().trimmed() != document_->Condition() && ConditionCount->isHidden()) {
      const QSignalBlocker quiet(ConditionFilter);
      ConditionFilter->setText(document_->Condition());
    }
    if (!document_->Condition().isEmpty()) {
      ConditionCount->setText(tr("%1 of %2 records").arg(document_->ShownCount()).arg(document_->Listed().size()));
      ConditionCount->setAccessibleName(ConditionCount->text());
      ConditionCount->show();
    } else if (ConditionFilter->text().trimmed().isEmpty()) {
      ConditionCount->hide();
    }
    FilterObjectTree();
  });
  ObjectTree->CellMark = [this](const QTreeWidgetItem* item, int) {
    const std::optional<int> record = TElTree::RecordIndexOf(item);
    return record ? RecordMark(*document_, *record) : TElCellMark();
  };
  for (const auto signal : {&TDocument::RecordsReset, &TDocument::ChecksChanged})
    connect(document_, signal, ObjectTree->viewport(), [this] { ObjectTree->viewport()->update(); });
  connect(document_, &TDocument::FieldsChanged, ObjectTree->viewport(), [this] { ObjectTree->viewport()->update(); });
}

void TEditorWin::ShowCurrent()
{
  const int record = document_->CurrentRecord();
  // The tree's choice needs no search for its item.
  if (QTreeWidgetItem* item = RecordOfItem(ObjectTree->GetSelected()) == record ? nullptr : RecordItem(record);
      item && ObjectTree->GetSelected() != item) {
    ObjectTree->Select(item);  // shows the record
    ObjectTree->scrollToItem(item);
  }
  const QString field = GameText(document_->CurrentField());
  if (field.isEmpty() || field == TElTree::GetText(StringTree->currentItem()))
    return;
  for (int i = 0; i < StringTree->topLevelItemCount(); ++i)
    if (TElTree::GetText(StringTree->topLevelItem(i)) == field) {
      StringTree->Select(StringTree->topLevelItem(i));
      return;
    }
}

void TEditorWin::ListRecords()
{
  indexed_ = false;
  document_->SetListed([this] {
    IndexItems();
    return listing_;
  });
}

void TEditorWin::IndexItems() const
{
  if (indexed_)
    return;
  indexed_ = true;
  items_.clear();
  listing_.clear();
  MakeEveryItem();
  ObjectTree->ForEachItem([this](QTreeWidgetItem* item, bool) {
    if (const std::optional<int> record = TElTree::RecordIndexOf(item); record && *record >= 0) {
      if (static_cast<size_t>(*record) >= items_.size())
        items_.resize(static_cast<size_t>(*record) + 1, nullptr);
      items_[static_cast<size_t>(*record)] = item;
      listing_.push_back({*record, TElTree::GetText(item)});
    }
  });
}

TEditorWin::~TEditorWin()
{
  // The views go first: they may ask the document, and the derived window is gone by now.
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
    delete *it;
  owned_.clear();
  Views = nullptr;
  ObjectTree->CellMark = nullptr;
  // The windows' handlers live in the derived window, which is gone by now, while an editor
  // still open is committed (and the trees may signal) as the widgets are torn down.
  for (TElFieldType type : {sftText, sftNumber, sftFloating, sftBool})
    if (TElTreeInplaceEditor* editor = StringTree->EditorFor(type)) {
      editor->OnBeforeOperation = nullptr;
      editor->OnValidateResult = nullptr;
      editor->OnAfterOperation = nullptr;
    }
  ObjectFilter->disconnect(this);
  for (TElTree* tree : {ObjectTree, StringTree}) {
    tree->OnDragOver = nullptr;
    tree->OnDragDrop = nullptr;
    tree->disconnect(this);
  }
  // The document goes before the frame's widgets: nothing it tells may reach them any more.
  document_->disconnect();
  delete document_;
}

void TEditorWin::Own(QObject* object) { owned_.push_back(object); }

void TEditorWin::ShowValuesPane(QWidget* pane, QWidget* keyboard)
{
  QWidget* leaving = valuesPane_ ? valuesPane_ : StringTree;
  QWidget* coming = pane ? pane : StringTree;
  if (coming == leaving)
    return;
  auto* splitter = qobject_cast<QSplitter*>(StringTree->parentWidget());
  QWidget* focus = QApplication::focusWidget();
  // The other panes (the record tree) keep the widths the user gave them; the grid and the panes
  // in its place share theirs.
  QHash<QWidget*, int> widths;
  int room = 0;
  const int at = splitter ? splitter->indexOf(leaving) : -1;
  for (int i = 0; splitter && i < splitter->count(); ++i) {
    QWidget* shown = splitter->widget(i);
    const int width = splitter->sizes().value(i);
    widths.insert(shown, width);
    if (shown == leaving || shown == coming)
      room += width;
  }
  const bool hadFocus = focus && (focus == leaving || leaving->isAncestorOf(focus));
  if (splitter && splitter->indexOf(coming) < 0) {
    splitter->insertWidget(at, coming);
    // The pane grows and shrinks with the window as the grid does: a maximised window gives its
    // room to the values, not to the record tree.
    QSizePolicy policy = coming->sizePolicy();
    policy.setHorizontalStretch(StringTree->sizePolicy().horizontalStretch());
    policy.setVerticalStretch(StringTree->sizePolicy().verticalStretch());
    coming->setSizePolicy(policy);
  }
  coming->show();
  if (hadFocus)
    (keyboard ? keyboard : coming)->setFocus(Qt::OtherFocusReason);
  leaving->hide();
  valuesPane_ = pane;
  if (splitter && at >= 0) {
    // The pane shown takes the room the two had; the hidden one none.
    QList<int> sizes = splitter->sizes();
    for (int i = 0; i < sizes.size(); ++i) {
      QWidget* shown = splitter->widget(i);
      if (shown == leaving || shown == coming)
        sizes[i] = shown->isHidden() ? 0 : room;
      else
        sizes[i] = widths.value(shown, sizes[i]);
    }
    splitter->setSizes(sizes);
  }
}

int TEditorWin::RecordOfItem(const QTreeWidgetItem* item) const { return TElTree::RecordIndexOf(item).value_or(-1); }

void TEditorWin::AddUnderValues(QWidget* pane)
{
  auto* splitter = qobject_cast<QSplitter*>(StringTree->parentWidget());
  if (!splitter || splitter->orientation() != Qt::Vertical) {
    auto* under = new TSplitter(Qt::Vertical);
    under->setObjectName("SplitterV");
    under->setHandleWidth(5);
    under->setChildrenCollapsible(false);
    if (splitter)
      splitter->replaceWidget(splitter->indexOf(StringTree), under);
    under->addWidget(StringTree);
    splitter = under;
  }
  splitter->addWidget(pane);
}

void TEditorWin::AddBesideValues(QWidget* pane)
{
  const int width = SplitterH->width();
  const QList<int> sizes = SplitterH->sizes();
  SplitterH->addWidget(pane);
  // The pane takes about half the room the values had; the record tree keeps its width.
  // Never narrower than its controls need.
  pane->setMinimumWidth(pane->minimumSizeHint().width());
  QList<int> widths = sizes;
  const int values = sizes.isEmpty() ? width : sizes.last();
  const int share = std::max(pane->minimumWidth(), values / 2);
  if (!widths.isEmpty())
    widths.last() = std::max(1, values - share);
  widths.append(share);
  SplitterH->setSizes(widths);
}

void TEditorWin::AddBelow(QWidget* pane, const QString& splitterName, const QString& accessibleName)
{
  const int height = SplitterH->height();
  auto* splitter = new TSplitter(Qt::Vertical, this);
  splitter->setObjectName(splitterName);
  splitter->setAccessibleName(accessibleName);
  splitter->setHandleWidth(5);
  splitter->setChildrenCollapsible(false);
  // The layout hands back the item it held the records in; it is ours to delete.
  delete layout()->replaceWidget(SplitterH, splitter);
  splitter->addWidget(SplitterH);
  splitter->addWidget(pane);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  const int paneHeight = std::min(pane->fontMetrics().height() * 9, height / 2);
  splitter->setSizes({std::max(1, height - paneHeight), paneHeight});
  splitter->show();  // at once, not when the layout gets to it
}

void TEditorWin::SetCaption(const QString& caption)
{
  caption_ = caption;
  setWindowTitle(ShownCaption(caption, document_->Window()));
}

void TEditorWin::SetDesignSize(int width, int height)
{
  designSize_ = QSize(width, height);
  resize(designSize_);
}

namespace {

// The record tree is widened to its names up to this share of the window's width.
constexpr double NamesShare = 0.45;
// How many items the names are measured on: the first ones, not all of a large file.
constexpr int MeasuredNames = 200;

}  // namespace

int TEditorWin::NamesWidth() const
{
  const QFontMetrics metrics = ObjectTree->fontMetrics();
  int widest = 0;
  int measured = 0;
  for (QTreeWidgetItemIterator it(ObjectTree); *it && measured < MeasuredNames; ++it, ++measured) {
    int depth = 0;
    for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
      ++depth;
    const int indent = (depth + (ObjectTree->rootIsDecorated() ? 1 : 0)) * ObjectTree->indentation();
    widest = std::max(widest, indent + metrics.horizontalAdvance(TElTree::GetText(*it)));
  }
  return widest + 2 * ObjectTree->frameWidth() + ObjectTree->verticalScrollBar()->sizeHint().width() + 12;
}

int TEditorWin::FittingWidth() const
{
  const int tree =
      std::max(SplitterH->sizes().value(0), std::min(NamesWidth(), static_cast<int>(width() * NamesShare)));
  const int grid = StringTree->LabelsWidth() + 2 * StringTree->DataMinimumWidth() +
                   StringTree->verticalScrollBar()->sizeHint().width() + 2 * StringTree->frameWidth();
  return tree + SplitterH->handleWidth() + grid;
}

void TEditorWin::LoadRecords(const std::string& path, const std::function<bool(TReason* notice, TReason* error)>& read,
                             const std::function<void()>& listed)
{
  TProgressScope progress;
  FileName = path;
  TReason notice;
  TReason error;
  const bool loaded = read(&notice, &error);
  document_->Loaded();
  ShowLoadedRecords(progress);
  listed();
  // What was set right beside the file before it was read (a stopped save taken back).
  if (!notice.Empty())
    ShowMessage(ShownReason(notice, document_->Window()));
  if (!loaded)
    ShowMessage(ShownReason(error, document_->Window()));
}

void TEditorWin::ShowLoadedRecords(TProgressScope& progress)
{
  Progress().SetCaption("Building Tree");
  // The window now shows the file as it is on disk.
  if (ChangedBar)
    ChangedBar->hide();
  // The tree's items go now.
  indexed_ = true;
  items_.clear();
  listing_.clear();
  BuildObjectTree();
  ListRecords();
  FilterObjectTree();
  ObjectTree->SettleLayout();
  // The first load widens the tree to the names it lists, within a share of the window; a later
  // one keeps the width the user gave it.
  // A window not shown yet has no widths to go by.
  if (!fittedNames_) {
    fittedNames_ = true;
    QList<int> sizes = isVisible() ? SplitterH->sizes() : QList<int>();
    const int names = std::min(NamesWidth(), static_cast<int>(width() * NamesShare));
    if (sizes.size() == 2 && names > sizes[0] && sizes[0] + sizes[1] > names) {
      sizes[1] -= names - sizes[0];
      sizes[0] = names;
      SplitterH->setSizes(sizes);
    }
  }
  progress.Hide();
  ObjectTree->setEnabled(true);
  StringTree->setEnabled(true);
  ObjectFilter->setEnabled(true);
  // A scene's records are scripts: no values to meet a condition.
  ConditionFilter->setEnabled(!document_->Scripts());
  emit RecordsLoaded();
}

void TEditorWin::FocusRecords()
{
  if (ObjectTree->isEnabled())
    ObjectTree->setFocus(Qt::OtherFocusReason);
}

void TEditorWin::FilterObjectTree()
{
  if (document_->Filter().trimmed().isEmpty() && document_->Condition().isEmpty()) {
    ObjectTree->ShowEveryItem();
    return;
  }
  MakeEveryItem();
  ObjectTree->ShowItems([this](const QTreeWidgetItem* item) {
    const std::optional<int> record = TElTree::RecordIndexOf(item);
    return !record || document_->Shown(*record);
  });
  // A node that groups records opens to show those that match.
  ObjectTree->ForEachItem([](QTreeWidgetItem* item, bool hidden) {
    QTreeWidgetItem* node = item->parent();
    if (!hidden && node && !node->parent() && !node->isExpanded())
      node->setExpanded(true);
  });
}

void TEditorWin::RunCommand(const QString& name)
{
  if (name != QLatin1String("Find") || !ObjectFilter->isEnabled())
    return;
  ObjectFilter->setFocus(Qt::ShortcutFocusReason);
  ObjectFilter->selectAll();
}

// ---- Undo and redo

QString TEditorWin::UndoName() const { return ShownStepName(GameText(document_->UndoName()), document_->Window()); }

QString TEditorWin::RedoName() const { return ShownStepName(GameText(document_->RedoName()), document_->Window()); }

void TEditorWin::Undo() { StepTaken(document_->Undo()); }

void TEditorWin::Redo() { StepTaken(document_->Redo()); }

void TEditorWin::StepTaken(const std::vector<TEditHistory::TPlace>& places)
{
  if (!places.empty())
    ShowStepPlaces(places);
}

QTreeWidgetItem* TEditorWin::RecordItem(int record) const
{
  if (record < 0)
    return nullptr;
  IndexItems();
  return static_cast<size_t>(record) < items_.size() ? items_[static_cast<size_t>(record)] : nullptr;
}

void TEditorWin::ShowStepPlaces(const std::vector<TEditHistory::TPlace>& places)
{
  const auto changed = [&places](int record) {
    return std::any_of(places.begin(), places.end(), [record](const auto& p) { return p.Record == record; });
  };
  QTreeWidgetItem* item = ObjectTree->GetSelected();
  std::optional<int> record = TElTree::RecordIndexOf(item);
  if (!record || !changed(*record)) {
    item = nullptr;
    for (auto p = places.begin(); p != places.end() && !item; ++p)
      if ((item = RecordItem(p->Record)))
        record = p->Record;
  }
  if (!item) {
    ShowChangedRecords();  // no record of the step is listed: the shown one may share their name
    return;
  }
  if (item->isHidden())
    ObjectFilter->clear();
  if (item == ObjectTree->GetSelected())
    ShowChangedRecords();
  else
    ObjectTree->Select(item);  // shows the record
  ObjectTree->scrollToItem(item);

  const auto rowOf = [this](const std::string& field) -> QTreeWidgetItem* {
    for (int i = 0; i < StringTree->topLevelItemCount(); ++i)
      if (TElTree::GetText(StringTree->topLevelItem(i)) == GameText(field))
        return StringTree->topLevelItem(i);
    return nullptr;
  };
  QTreeWidgetItem* row = nullptr;
  const QString current = TElTree::GetText(StringTree->currentItem());
  for (const TEditHistory::TPlace& p : places)
    if (p.Record == *record && (!row || GameText(p.Field) == current))
      if (QTreeWidgetItem* r = rowOf(p.Field))
        row = r;
  if (row) {
    StringTree->Select(row);
    StringTree->scrollToItem(row);
  }
}

void TEditorWin::closeEvent(QCloseEvent* event)
{
  FormClose();
  event->accept();
}

// ---- The file on disk

bool TEditorWin::event(QEvent* event)
{
  switch (event->type()) {
    case QEvent::WindowActivate: CheckFileOnDisk(); break;
    case QEvent::ParentChange:
      // Inside the main window the frame is activated as its MDI child is.
      if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(child, &QMdiSubWindow::windowStateChanged, this, &TEditorWin::FrameStateChanged, Qt::UniqueConnection);
      break;
    default: break;
  }
  return QWidget::event(event);
}

void TEditorWin::FrameStateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
  if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
    CheckFileOnDisk();
}

QString TEditorWin::ChangedText() const
{
  const QString file = QString::fromStdString(FileName);
  return document_->SavedSinceLoad() ? tr("%1 has been changed by another program since you last saved it").arg(file)
                                     : tr("%1 has been changed by another program since it was opened").arg(file);
}

QString TEditorWin::ChangedQuestion() const { return tr("%1. Reload it and lose your changes?").arg(ChangedText()); }

void TEditorWin::ReloadFile()
{
  LoadFile(FileName);
  Modified = false;
}

bool TEditorWin::ReportRefusedWrite()
{
  TFileGuard* guard = FileGuard();
  if (!guard)
    return false;
  switch (guard->Refusal()) {
    case TFileGuard::TRefusal::Changed:
      if (!CanKeepChanges()) {
        if (ConfirmYesNo(ChangedQuestion()))
          ReloadFile();
        return true;
      }
      switch (Ask(ChangedQuestion(), {tr("Reload and Keep My Changes"), tr("Yes"), tr("No")}, 2)) {
        case 0: ReloadKeepingChanges(); break;
        case 1: ReloadFile(); break;
        default: break;
      }
      return true;
    case TFileGuard::TRefusal::NoBackup:
      ShowWarning(tr("Nothing was saved: %1.").arg(QString::fromStdString(guard->Error().English())));
      return true;
    case TFileGuard::TRefusal::ReadOnly:
      // As velkora-cli says it: saving again would not help while the file keeps its flag.
      ShowWarning(tr("%1 is read-only; nothing was written.").arg(QString::fromStdString(guard->Path())));
      return true;
    case TFileGuard::TRefusal::None:
    case TFileGuard::TRefusal::Unreadable:
    case TFileGuard::TRefusal::Unwritable: break;
  }
  return false;
}

void TEditorWin::ReportFailedSave(const TReason& reason)
{
  if (ReportRefusedWrite())
    return;
  const QString text = ShownReason(reason, Document().Window());
  ShowWarning(tr("Unable to Save Changes, Try saving again") + (text.isEmpty() ? QString() : "\n\n" + text));
}

void TEditorWin::CheckFileOnDisk()
{
  TFileGuard* guard = FileGuard();
  if (!guard || guard->Path().empty() || (ChangedBar && ChangedBar->isVisible()))
    return;
  if (!guard->SeemsChangedOnDisk())
    return;
  const TFileFingerprint stamp = Files::FileStamp(guard->Path());
  if (stamp.Size == dismissedSize_ && stamp.Modified == dismissedModified_)
    return;  // the user has seen this change and closed the bar
  ShowChangedBar();
}

void TEditorWin::ShowChangedBar()
{
  if (!ChangedBar) {
    ChangedBar = new QWidget(this);
    ChangedBar->setObjectName("ChangedBar");
    ChangedBar->setAutoFillBackground(true);
    ChangedBar->setBackgroundRole(QPalette::ToolTipBase);
    auto* row = new QHBoxLayout(ChangedBar);
    row->setContentsMargins(6, 2, 2, 2);
    auto* text = new QLabel(ChangedBar);
    text->setObjectName("ChangedBarText");
    text->setForegroundRole(QPalette::ToolTipText);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* reload = new QPushButton(tr("&Reload"), ChangedBar);
    reload->setObjectName("ChangedBarReload");
    reload->setToolTip(tr("Load the file again as it is now on disk"));
    row->addWidget(reload);
    auto* keep = new QPushButton(tr("Reload and &Keep My Changes"), ChangedBar);
    keep->setObjectName("ChangedBarKeep");
    keep->setToolTip(tr("Load the file again as it is now on disk and apply your unsaved changes to it once more"));
    row->addWidget(keep);
    connect(keep, &QPushButton::clicked, this, [this] { Guarded([this] { ReloadKeepingChanges(); }); });
    connect(this, &TEditorWin::ModifiedChanged, keep, [this, keep] { keep->setVisible(CanKeepChanges()); });
    QToolButton* close = NewCloseButton(ChangedBar, "ChangedBarClose", tr("Close"), tr("Close"));
    row->addWidget(close);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, ChangedBar);
    connect(reload, &QPushButton::clicked, this, [this] {
      // Unsaved changes are lost only after the question.
      if (!Modified || ConfirmYesNo(ChangedQuestion()))
        ReloadFile();
    });
    connect(close, &QToolButton::clicked, this, [this] {
      TFileGuard* guard = FileGuard();
      const TFileFingerprint stamp = Files::FileStamp(guard ? guard->Path() : FileName);
      dismissedSize_ = stamp.Size;
      dismissedModified_ = stamp.Modified;
      ChangedBar->hide();
    });
  }
  ChangedBar->findChild<QLabel*>("ChangedBarText")->setText(ChangedText() + ".");
  ChangedBar->findChild<QPushButton*>("ChangedBarKeep")->setVisible(CanKeepChanges());
  ChangedBar->show();
}

void TEditorWin::RevertToBackup()
{
  const QString path = QString::fromStdString(FileName);
  const std::string backup = TFileGuard::BackupPath(FileName);
  std::error_code ec;
  if (FileName.empty() || !std::filesystem::is_regular_file(std::filesystem::u8path(backup), ec)) {
    ShowMessage(
        tr("There is no backup of %1. Velkora makes one, next to the file, the first time it writes to the file "
           "after opening it.")
            .arg(path));
    return;
  }
  if (!ConfirmYesNo(tr("Put the backup %1 back in the place of %2? The file as it is now, and any changes you have not "
                       "saved, will be lost.")
                        .arg(QString::fromStdString(backup), path)))
    return;
  // Where a rename cannot replace a file that is open (FAT and network drives, Wine), the
  // window's own read handle would make the copy fail as a file in use by another program.
  ReleaseFile();
  TReason why;
  if (!TFileGuard::RestoreBackup(FileName, &why)) {
    ShowWarning(tr("The backup could not be put back (%1). %2 was not changed.")
                    .arg(QString::fromStdString(why.English()), path));
    return;
  }
  ReloadFile();
}

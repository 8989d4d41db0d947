#include "ui/EditorFrame.h"

#include "binfile/Progress.h"
#include "exchange/Adapter.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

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

TEditorWin::TEditorWin(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ToolBar = new QToolBar(this);
  ToolBar->setObjectName("ToolBar");
  ToolBar->setFixedHeight(32);
  layout->addWidget(ToolBar);

  SplitterH = new QSplitter(Qt::Horizontal, this);
  SplitterH->setObjectName("SplitterH");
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
  ObjectFilter->setPlaceholderText("Filter");
  ObjectFilter->setClearButtonEnabled(true);
  ObjectFilter->setToolTip("Show only the records whose name contains this text (Ctrl+F)");
  panelLayout->addWidget(ObjectFilter);
  ObjectTree = new TElTree(ObjectPanel);
  ObjectTree->setObjectName("ObjectTree");
  ObjectTree->SetShowColumns(false);
  ObjectTree->setEnabled(false);
  panelLayout->addWidget(ObjectTree, 1);
  SplitterH->addWidget(ObjectPanel);
  connect(ObjectFilter, &QLineEdit::textChanged, this, &TEditorWin::FilterObjectTree);
  auto* findShortcut = new QShortcut(QKeySequence::Find, this);
  findShortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(findShortcut, &QShortcut::activated, this, [this] {
    ObjectFilter->setFocus(Qt::ShortcutFocusReason);
    ObjectFilter->selectAll();
  });

  StringTree = new TElTree(SplitterH);
  StringTree->setObjectName("StringTree");
  SplitterH->addWidget(StringTree);
  SplitterH->setStretchFactor(1, 1);
}

TEditorWin::~TEditorWin()
{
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
}

void TEditorWin::ShowLoadedRecords()
{
  TProgress& progress = Progress();
  progress.SetCaption("Building Tree");
  BuildObjectTree();
  FilterObjectTree(ObjectFilter->text());
  progress.Hide();
  ObjectTree->setEnabled(true);
  StringTree->setEnabled(true);
}

void TEditorWin::FilterObjectTree(const QString& text)
{
  const QString wanted = text.trimmed();
  // Walks every item, children after their parent.
  std::vector<QTreeWidgetItem*> pending;
  for (int i = ObjectTree->topLevelItemCount() - 1; i >= 0; --i)
    pending.push_back(ObjectTree->topLevelItem(i));
  while (!pending.empty()) {
    QTreeWidgetItem* item = pending.back();
    pending.pop_back();
    for (int i = item->childCount() - 1; i >= 0; --i)
      pending.push_back(item->child(i));
    const bool record = TElTree::RecordIndexOf(item).has_value();
    const bool shown = !record || wanted.isEmpty() || TElTree::GetText(item).contains(wanted, Qt::CaseInsensitive);
    if (item->isHidden() == shown)
      item->setHidden(!shown);
  }
  // A node that groups records opens to show those that match.
  if (!wanted.isEmpty())
    for (int i = 0; i < ObjectTree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* node = ObjectTree->topLevelItem(i);
      for (int c = 0; c < node->childCount() && !node->isExpanded(); ++c)
        if (!node->child(c)->isHidden())
          node->setExpanded(true);
    }
}

std::unique_ptr<Exchange::TRecordsAdapter> TEditorWin::ExchangeRecords() { return nullptr; }

void TEditorWin::closeEvent(QCloseEvent* event)
{
  FormClose();
  event->accept();
}

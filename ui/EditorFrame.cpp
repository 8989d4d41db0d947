#include "ui/EditorFrame.h"

#include "binfile/Progress.h"

#include <QCloseEvent>
#include <QVBoxLayout>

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

  ObjectTree = new TElTree(SplitterH);
  ObjectTree->setObjectName("ObjectTree");
  ObjectTree->SetShowColumns(false);
  ObjectTree->setEnabled(false);
  ObjectTree->setMinimumWidth(ObjectTree->fontMetrics().averageCharWidth() * 8);
  SplitterH->addWidget(ObjectTree);

  StringTree = new TElTree(SplitterH);
  StringTree->setObjectName("StringTree");
  SplitterH->addWidget(StringTree);
  // As the window narrows, the grid gives way down to its minimum, then the record tree.
  SplitterH->setStretchFactor(0, 0);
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
  for (TElTree* tree : {ObjectTree, StringTree}) {
    tree->OnDragOver = nullptr;
    tree->OnDragDrop = nullptr;
    tree->disconnect(this);
  }
}

void TEditorWin::SetDesignSize(int width, int height)
{
  designSize_ = QSize(width, height);
  resize(designSize_);
}

void TEditorWin::ShowLoadedRecords()
{
  TProgress& progress = Progress();
  progress.SetCaption("Building Tree");
  BuildObjectTree();
  progress.Hide();
  ObjectTree->setEnabled(true);
  StringTree->setEnabled(true);
}

void TEditorWin::closeEvent(QCloseEvent* event)
{
  FormClose();
  event->accept();
}

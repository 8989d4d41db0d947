#include "scene/Scene2.h"

#include "binfile/Progress.h"
#include "scene/SceneAdapter.h"
#include "scene/ScriptDiffForm.h"
#include "scene/ScriptFind.h"
#include "scene/ScriptFindPane.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "views/RecordViews.h"
#include "views/grid/GridView.h"
#include "views/script/ScriptView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace {

// Shortest time between two repaints of the window while the file is read, in milliseconds.
constexpr qint64 ReadRepaintInterval = 33;

// The top nodes' names, in English; the nodes show them translated. A record named so (in
// English, whatever the language shown) shows nothing when selected.
const char* const kObjects = QT_TRANSLATE_NOOP("TScene2Win", "Objects");
const char* const kObjectData = QT_TRANSLATE_NOOP("TScene2Win", "Object Data");
const char* const kScripts = QT_TRANSLATE_NOOP("TScene2Win", "Scripts");

// The top node that lists a record, by its kind (0: Objects, 1: Object Data, 2: Scripts), or -1.
int NodeOf(const SceneRecord& r)
{
  return r.Kind == Scene::KindObject       ? 0
         : r.Kind == Scene::KindObjectData ? 1
         : r.Kind == Scene::KindDefinition ? 2
                                           : -1;
}

}  // namespace

namespace {

const char* const FieldNames[] = {
    QT_TRANSLATE_NOOP("TFieldNames", "Name"),
    QT_TRANSLATE_NOOP("TFieldNames", "ObjectLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "ObjectPos"),
    QT_TRANSLATE_NOOP("TFieldNames", "HasScript"),
    QT_TRANSLATE_NOOP("TFieldNames", "ScriptLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "ScriptLengthPos"),
    nullptr,
};

const char* const ProgressTitles[] = {
    QT_TRANSLATE_NOOP("TProgressTitles", "Reading Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Objects"),
    nullptr,
};

const char* const StepNames[] = {
    QT_TRANSLATE_NOOP("TStepNames", "Replace in Scripts"),
    nullptr,
};

}  // namespace

const TKindWindow SceneWindow{&SceneKind,
                              []() -> TEditorWin* { return new TScene2Win; },
                              QT_TRANSLATE_NOOP("TEditorCaptions", "Scene2 Editor"),
                              FieldNames,
                              ProgressTitles,
                              StepNames};

TScene2Win::TScene2Win(QWidget* parent)
    : TEditorWin(std::make_unique<TSceneDocument>(), parent),
      Scene(static_cast<TSceneDocument&>(Document()).Scene),
      history_(static_cast<TSceneDocument&>(Document()).History)
{
  setObjectName("Scene2Win");
  SetCaption("Scene2Win");
  SetDesignSize(480, 409);

  ObjectsNode = ObjectTree->Add(nullptr, tr(kObjects));
  ObjectDataNode = ObjectTree->Add(nullptr, tr(kObjectData));
  ScriptsNode = ObjectTree->Add(nullptr, tr(kScripts));
  ObjectTree->setRootIsDecorated(true);
  // A node opened makes its items first.
  connect(ObjectTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    for (int node = 0; node < 3; ++node)
      if (item == Node(node))
        MakeItems(node);
  });
  connect(ObjectTree, &TElTree::ItemSelectedChange, this,
          [this](QTreeWidgetItem* item) { Guarded([&] { ObjectTreeItemSelectedChange(item); }); });

  // MainPanel takes the grid's place beside the tree: the grid on top, the script editor below.
  MainPanel = new QWidget();
  MainPanel->setObjectName("MainPanel");
  auto* panelLayout = new QVBoxLayout(MainPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  SplitterV = new TSplitter(Qt::Vertical, MainPanel);
  SplitterV->setObjectName("SplitterV");
  SplitterV->setAccessibleName(tr("Values and script"));
  SplitterV->setHandleWidth(5);
  SplitterV->setChildrenCollapsible(false);
  panelLayout->addWidget(SplitterV);
  SplitterH->replaceWidget(SplitterH->indexOf(StringTree), MainPanel);
  SplitterV->addWidget(StringTree);

  StringTree->SetHeaderSections({QString(), QString()});
  StringTree->setRootIsDecorated(false);
  StringTree->setEditTriggers(QAbstractItemView::NoEditTriggers);  // display only
  StringTree->setEnabled(false);

  // The grid and, under it, the script editor.
  TRecordViews::Attach(*this);
  Grid = qobject_cast<TGridView*>(Views->View("grid"));
  Script = qobject_cast<TScriptView*>(Views->View("script"));
  Editor = Script->Editor;
  Editor->IsName = [this](const QString& word) {
    UpdateNames();
    return names_.contains(word.toLower());
  };
  Editor->Completions = [this] { return RecordNames(); };
  connect(Editor, &TCodeEditor::NameActivated, this, [this](const QString& word) { Guarded([&] { GoToName(word); }); });
  connect(Editor, &TCodeEditor::UsagesRequested, this,
          [this](const QString& word) { Guarded([&] { ShowUsages(word); }); });
  FindPane = new TScriptFindPane(SplitterV);
  FindPane->hide();
  SplitterV->addWidget(FindPane);
  connect(FindPane, &TScriptFindPane::FindRequested, this, [this] { Guarded([this] { FindInScripts(); }); });
  connect(FindPane, &TScriptFindPane::ReplaceRequested, this, [this] { Guarded([this] { ReplaceInScripts(); }); });
  connect(FindPane, &TScriptFindPane::Activated, this, [this](int record, qsizetype start, qsizetype end) {
    Guarded([&] { GoToScript(record, size_t(start), size_t(end)); });
  });
  SplitterV->setStretchFactor(0, 0);
  SplitterV->setStretchFactor(1, 1);
  SplitterV->setStretchFactor(2, 0);
  // The workbench's keys work wherever the window has the keyboard; in the script editor its own
  // (Ctrl+F, Ctrl+H, Ctrl+G) go to it first.
  const struct {
    QKeySequence Keys;
    const char* Command;
  } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_H), "Replace"},
              {QKeySequence(Qt::CTRL | Qt::Key_G), "GoToLine"},
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), "FindInScripts"},
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), "StockDifferences"}};
  for (const auto& key : keys) {
    auto* shortcut = new QShortcut(key.Keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, command = QString::fromLatin1(key.Command)] { Guarded([&] { RunCommand(command); }); });
  }
  Editor->ExtendMenu = [this](QMenu* menu) {
    menu->addAction(tr("Find in &Scripts...") + "\tCtrl+Shift+F", this, [this] { ShowFindInScripts(); });
    menu->addAction(tr("Script &Differences from Stock") + "\tCtrl+Shift+D", this,
                    [this] { Guarded([this] { ShowStockDifferences(); }); });
  };
  connect(this, &TEditorWin::RecordsChanged, this, &TScene2Win::UpdateChangedMarks);
  connect(this, &TEditorWin::RecordsLoaded, this, [this] {
    namesValid_ = false;
    // The items a reload keeps keep their marks until told otherwise.
    for (size_t i = 0; i < marked_.size(); ++i)
      if (marked_[i])
        if (QTreeWidgetItem* item = MadeItemOf(int(i)))
          MarkItem(item, false);
    marked_.assign(static_cast<size_t>(RecordCount()), 0);
    UpdateChangedMarks();
  });
  SplitterV->setSizes({136, 409 - 32 - 136 - 5});

  SplitterH->setStretchFactor(0, 0);
  SplitterH->setStretchFactor(1, 1);
  SplitterH->setSizes({145, 480 - 145 - 5});

  // The window stays drawn during a long read, one that brings the progress pop-up; repainting it
  // more often than the pop-up updates, or during a short read, would cost a read of a large scene
  // more than the reading itself.
  Scene.Repaint = [this] {
    if (Progress().OnScreen() && readClock_.elapsed() >= ReadRepaintInterval) {
      repaint();
      readClock_.start();
    }
  };
}

TScene2Win::~TScene2Win() = default;

// ---- Loading

void TScene2Win::LoadFile(const std::string& path)
{
  Grid->Clear();
  Script->Clear();
  history_.Clear();
  LoadRecords(
      path, Scene, [this] { return ReadRecords(); },  // titled "Reading Objects"
      [this] {
        // A reload keeps the items of the records it lists again, and so the selection: the
        // record selected is shown as the file holds it now.
        if (const std::optional<int> selected = TElTree::RecordIndexOf(ObjectTree->GetSelected()))
          ShowRecordAt(*selected);
      });
}

bool TScene2Win::ReadRecords()
{
  readClock_.start();
  return Scene.Load(FileName);
}

void TScene2Win::BuildObjectTree()
{
  TProgress& progress = Progress();
  const QSignalBlocker block(ObjectTree);
  ObjectTree->BeginUpdate();
  items_.assign(static_cast<size_t>(RecordCount()), nullptr);
  // A node that never made its items keeps none of them.
  for (int node = 0; node < 3; ++node)
    if (!NodeMade(node)) {
      pending_[node].clear();
      listed_[node].clear();
    }
  // A tree refreshed after a save lists the same records as before, at new positions in the
  // file: the items of a top node are kept as long as they list the same records in the same
  // order, and the rest is listed anew, added to the node in one go at the end.
  QTreeWidgetItem* const nodes[] = {ObjectsNode, ObjectDataNode, ScriptsNode};
  int kept[3] = {0, 0, 0};
  QList<TElTreeRecord> children[3];
  // The items each node lists, so that what is listed is made without growing.
  int counts[3] = {0, 0, 0};
  for (const SceneRecord& r : Scene.Records())
    if (!r.Name.empty() && NodeOf(r) >= 0)
      ++counts[NodeOf(r)];
  const std::string caption = "Building Tree";
  for (int i = 0; i < RecordCount(); ++i) {
    progress.SetCaption(caption);
    const SceneRecord& r = Scene.Records()[static_cast<size_t>(i)];
    if (r.Name.empty())
      continue;
    progress.SetStatus(r.Name);
    const int node = NodeOf(r);
    if (node < 0)
      continue;
    if (children[node].isEmpty()) {
      // Compared with what the items were made from, which costs far less than reading them.
      const std::vector<TListed>& listed = listed_[node];
      const size_t k = static_cast<size_t>(kept[node]);
      if (k < listed.size() && listed[k].Index == i && listed[k].Name == r.Name) {
        items_[static_cast<size_t>(i)] = nodes[node]->child(kept[node]);
        ++kept[node];
        continue;
      }
      listed_[node].resize(k);
      children[node].reserve(counts[node] - kept[node]);
      listed_[node].reserve(static_cast<size_t>(counts[node]));
    }
    // The item makes its text from the name when it is first shown or asked for.
    children[node].append({QString(), i, r.Name});
    listed_[node].push_back({r.Name, i});
  }
  for (int node = 0; node < 3; ++node) {
    QTreeWidgetItem* parent = nodes[node];
    listed_[node].resize(static_cast<size_t>(kept[node]) + static_cast<size_t>(children[node].size()));
    if (kept[node] == 0) {
      qDeleteAll(parent->takeChildren());
    } else {
      QList<QTreeWidgetItem*> stale;
      while (parent->childCount() > kept[node])
        stale.append(parent->takeChild(parent->childCount() - 1));
      qDeleteAll(stale);
    }
    // Making thousands of items costs more than reading the file: a closed node that lists
    // many records shows that it has some and makes them when first needed.
    if (kept[node] == 0 && children[node].size() > MadeWhenNeeded && !parent->isExpanded()) {
      parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
      pending_[node] = std::move(children[node]);
      continue;
    }
    parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const QList<QTreeWidgetItem*> added = ObjectTree->AddRecords(parent, children[node]);
    for (int k = 0; k < added.size(); ++k)
      items_[static_cast<size_t>(children[node][k].RecordIndex)] = added[k];
  }
  ObjectTree->EndUpdate();
}

void TScene2Win::MakeItems(int node) const
{
  if (NodeMade(node))
    return;
  const QList<TElTreeRecord> records = std::move(pending_[node]);
  pending_[node].clear();
  QTreeWidgetItem* const parent = Node(node);
  const QList<QTreeWidgetItem*> added = ObjectTree->AddRecords(parent, records);
  parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  for (int k = 0; k < added.size(); ++k) {
    const auto index = static_cast<size_t>(records[k].RecordIndex);
    items_[index] = added[k];
    if (index < marked_.size() && marked_[index])
      MarkItem(added[k], true);
  }
}

QTreeWidgetItem* TScene2Win::Node(int node) const
{
  return node == 0 ? ObjectsNode : node == 1 ? ObjectDataNode : ScriptsNode;
}

void TScene2Win::MakeEveryItem() const
{
  for (int node = 0; node < 3; ++node)
    MakeItems(node);
}

bool TScene2Win::IsListed(int recordIndex) const
{
  if (recordIndex < 0 || recordIndex >= RecordCount())
    return false;
  const SceneRecord& r = Scene.Records()[static_cast<size_t>(recordIndex)];
  return !r.Name.empty() && NodeOf(r) >= 0;
}

QTreeWidgetItem* TScene2Win::MadeItemOf(int recordIndex) const
{
  if (recordIndex < 0 || recordIndex >= static_cast<int>(items_.size()))
    return nullptr;
  return items_[static_cast<size_t>(recordIndex)];
}

QTreeWidgetItem* TScene2Win::ItemOf(int recordIndex) const
{
  if (!IsListed(recordIndex) || recordIndex >= static_cast<int>(items_.size()))
    return nullptr;
  MakeItems(NodeOf(Scene.Records()[static_cast<size_t>(recordIndex)]));
  return MadeItemOf(recordIndex);
}

// ---- Showing a record

int TScene2Win::RecordOfItem(const QTreeWidgetItem* item) const
{
  const QString text = TElTree::GetText(item);
  if (item == ScriptsNode || item == ObjectsNode || item == ObjectDataNode || text == QLatin1String(kScripts) ||
      text == QLatin1String(kObjects) || text == QLatin1String(kObjectData))
    return -1;
  return TEditorWin::RecordOfItem(item);
}

void TScene2Win::ObjectTreeItemSelectedChange(QTreeWidgetItem* item)
{
  if (RecordOfItem(item) < 0)
    return;
  const QString colText = TElTree::GetColText(item);
  if (colText.isEmpty())
    return;
  ShowRecord(colText);
}

void TScene2Win::ShowRecord(const QString& colText)
{
  bool ok = false;
  const int index = colText.trimmed().toInt(&ok, 10);
  if (ok)
    Document().SetCurrent(index);
}

void TScene2Win::ShowRecordAt(int index)
{
  Grid->ShowRecord(index);
  Script->ShowRecord(index);
}

std::optional<int> TScene2Win::ShownRecord() const { return Script->ShownRecord(); }

std::string TScene2Win::EditorText() const { return Script->EditorText(); }

// ---- Saving

void TScene2Win::SaveFile()
{
  std::optional<int> shown = Script->ShownRecord();
  const bool saved = Scene.Save(&shown);
  if (Scene.Written()) {
    // The index was read again: list it afresh and show the record shown before. An editor
    // that shows exactly the saved script keeps its undo history, so an undo after the save
    // brings back the older text.
    TProgressScope progress;
    ShowLoadedRecords(progress);
    history_.FileRead();
    Script->FileReread(shown);
    if (shown) {
      if (QTreeWidgetItem* item = ItemOf(*shown)) {
        const QSignalBlocker block(ObjectTree);
        ObjectTree->Select(item);
        ObjectTree->scrollToItem(item);
      }
      Grid->ShowRecord(*shown);
      if (RecordOfItem(ItemOf(*shown)) >= 0)
        Document().SetCurrent(*shown);
    } else {
      Grid->Clear();
    }
  }
  if (!saved)
    ReportFailedSave(Scene.Error());
  else if (Scene.Written()) {
    Document().SavedFile();
  }
}

// ---- Records in bulk

void TScene2Win::ShowChangedRecords()
{
  // The editor shows the record's script as it is now; showing it captures nothing.
  if (const std::optional<int> shown = Script->ShownRecord())
    ShowRecordAt(*shown);
}

// ---- Commands on the text

bool TScene2Win::HasCommand(const QString& name) const
{
  if (name == QLatin1String("FindInScripts") || name == QLatin1String("StockDifferences"))
    return true;
  if (name == QLatin1String("Replace") || name == QLatin1String("GoToLine"))
    return Editor->isEnabled();
  return TEditorWin::HasCommand(name);
}

void TScene2Win::RunCommand(const QString& name)
{
  // The control of the window that has (or last had) the keyboard.
  const QWidget* focus = focusWidget();
  const bool inScript = focus && (focus == Editor || Editor->isAncestorOf(focus));
  const bool script = Editor->isEnabled();
  if (name == QLatin1String("Find")) {
    if (script && inScript)
      Editor->OpenFindBar(false);
    else
      TEditorWin::RunCommand(name);
  } else if (name == QLatin1String("Replace") || name == QLatin1String("GoToLine")) {
    if (!script) {
      QStatusTipEvent tip(tr("Select a script first."));
      QCoreApplication::sendEvent(this, &tip);
      return;
    }
    Editor->setFocus(Qt::ShortcutFocusReason);
    if (name == QLatin1String("Replace"))
      Editor->OpenFindBar(true);
    else
      Editor->AskGoToLine();
  } else if (name == QLatin1String("FindInScripts")) {
    ShowFindInScripts();
  } else if (name == QLatin1String("StockDifferences")) {
    ShowStockDifferences();
  } else {
    TEditorWin::RunCommand(name);
  }
}

// ---- Closing

void TScene2Win::FormClose()
{
  Script->Clear();
  history_.Clear();
  Scene.Close();
  items_.clear();
  for (std::vector<TListed>& listed : listed_)
    listed.clear();
  for (QList<TElTreeRecord>& pending : pending_)
    pending.clear();
}

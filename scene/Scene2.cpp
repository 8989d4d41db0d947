#include "scene/Scene2.h"

#include "binfile/CodePage.h"
#include "binfile/Progress.h"
#include "scene/SceneAdapter.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shortest time between two repaints of the window while the file is read, in milliseconds.
constexpr qint64 ReadRepaintInterval = 33;

const QString kObjects = QStringLiteral("Objects");
const QString kObjectData = QStringLiteral("Object Data");
const QString kScripts = QStringLiteral("Scripts");

// The editor's text, line breaks as LF: one character per position of its document.
QString PlainText(const QPlainTextEdit* editor)
{
  QString text = editor->document()->toRawText();  // keeps every character, unlike toPlainText
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// Takes every character that the game's text cannot store out of the editor, in one edit.
void RemoveUnstorable(QPlainTextEdit* editor)
{
  const QString text = PlainText(editor);
  QTextCursor cursor(editor->document());
  cursor.beginEditBlock();
  for (qsizetype i = text.size(); i-- > 0;) {
    if (GameCodePage().Byte(text[i].unicode()) >= 0)
      continue;
    const qsizetype from = text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate() ? i - 1 : i;
    cursor.setPosition(int(from));
    cursor.setPosition(int(i + 1), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    i = from;
  }
  cursor.endEditBlock();
}

}  // namespace

TScene2Win::TScene2Win(QWidget* parent) : TEditorWin(parent)
{
  setObjectName("Scene2Win");
  setWindowTitle("Scene2Win");
  SetDesignSize(480, 409);

  ObjectsNode = ObjectTree->Add(nullptr, kObjects);
  ObjectDataNode = ObjectTree->Add(nullptr, kObjectData);
  ScriptsNode = ObjectTree->Add(nullptr, kScripts);
  ObjectTree->setRootIsDecorated(true);
  connect(ObjectTree, &TElTree::ItemSelectedChange, this,
          [this](QTreeWidgetItem* item) { Guarded([&] { ObjectTreeItemSelectedChange(item); }); });

  // MainPanel takes the grid's place beside the tree: the grid on top, the script editor below.
  MainPanel = new QWidget();
  MainPanel->setObjectName("MainPanel");
  auto* panelLayout = new QVBoxLayout(MainPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  SplitterV = new TSplitter(Qt::Vertical, MainPanel);
  SplitterV->setObjectName("SplitterV");
  SplitterV->setAccessibleName("Values and script");
  SplitterV->setHandleWidth(5);
  SplitterV->setChildrenCollapsible(false);
  panelLayout->addWidget(SplitterV);
  SplitterH->replaceWidget(SplitterH->indexOf(StringTree), MainPanel);
  SplitterV->addWidget(StringTree);

  StringTree->SetHeaderSections({QString(), QString()});
  StringTree->setRootIsDecorated(false);
  StringTree->setEditTriggers(QAbstractItemView::NoEditTriggers);  // display only
  StringTree->setEnabled(false);

  Editor = new QPlainTextEdit(SplitterV);
  Editor->setObjectName("Editor");
  Editor->setAccessibleName("Script");
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->setEnabled(false);
  Editor->installEventFilter(this);
  connect(Editor, &QPlainTextEdit::textChanged, this, [this] { Guarded([this] { EditorChange(); }); });
  connect(Editor, &QPlainTextEdit::undoAvailable, this, &TEditorWin::UndoChanged);
  connect(Editor, &QPlainTextEdit::redoAvailable, this, &TEditorWin::UndoChanged);
  SplitterV->addWidget(Editor);
  SplitterV->setStretchFactor(0, 0);
  SplitterV->setStretchFactor(1, 1);
  SplitterV->setSizes({136, 409 - 32 - 136 - 5});

  SplitterH->setStretchFactor(0, 0);
  SplitterH->setStretchFactor(1, 1);
  SplitterH->setSizes({145, 480 - 145 - 5});

  // The window stays drawn during a long read; repainting it more often than the progress
  // pop-up updates would cost a read of a large scene more than the reading itself.
  Scene.Repaint = [this] {
    if (readClock_.elapsed() >= ReadRepaintInterval) {
      repaint();
      readClock_.start();
    }
  };
}

// ---- Loading

void TScene2Win::LoadFile(const std::string& path)
{
  ClearShown();
  TProgressScope progress;
  FileName = path;
  const bool read = ReadRecords();  // titled "Reading Objects"
  RecordsMatchFile(false);
  ShowLoadedRecords(progress);
  // A reload keeps the items of the records it lists again, and so the selection: the record
  // selected is shown as the file holds it now.
  if (const std::optional<int> selected = TElTree::RecordIndexOf(ObjectTree->GetSelected()))
    ShowRecordAt(*selected);
  // What was set right beside the file before it was read (a stopped save taken back).
  if (!Scene.Notice().empty())
    ShowMessage(QString::fromStdString(Scene.Notice()));
  if (!read)
    ShowMessage(QString::fromStdString(Scene.ErrorString()));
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
  // A tree refreshed after a save lists the same records as before, at new positions in the
  // file: the items of a top node are kept as long as they list the same records in the same
  // order, and the rest is listed anew, added to the node in one go at the end.
  QTreeWidgetItem* const nodes[] = {ObjectsNode, ObjectDataNode, ScriptsNode};
  int kept[3] = {0, 0, 0};
  QList<TElTreeRecord> children[3];
  for (int i = 0; i < RecordCount(); ++i) {
    progress.SetCaption("Building Tree");
    const SceneRecord& r = Scene.Records()[static_cast<size_t>(i)];
    if (r.Name.empty())
      continue;
    progress.SetStatus(r.Name);
    const int node = r.Kind == Scene::KindObject       ? 0
                     : r.Kind == Scene::KindObjectData ? 1
                     : r.Kind == Scene::KindDefinition ? 2
                                                       : -1;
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
    }
    children[node].append({GameText(r.Name), i});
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
    const QList<QTreeWidgetItem*> added = ObjectTree->AddRecords(parent, children[node]);
    for (int k = 0; k < added.size(); ++k)
      items_[static_cast<size_t>(children[node][k].RecordIndex)] = added[k];
  }
  ObjectTree->EndUpdate();
}

QTreeWidgetItem* TScene2Win::ItemOf(int recordIndex) const
{
  if (recordIndex < 0 || recordIndex >= static_cast<int>(items_.size()))
    return nullptr;
  return items_[static_cast<size_t>(recordIndex)];
}

// ---- Showing a record

void TScene2Win::ObjectTreeItemSelectedChange(QTreeWidgetItem* item)
{
  const QString text = TElTree::GetText(item);
  if (text == kScripts || text == kObjects || text == kObjectData)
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
    ShowRecordAt(index);
}

void TScene2Win::ShowRecordAt(int index, bool keepEditor)
{
  const SceneRecord* r = RecordAt(index);
  if (!r)
    return;
  keepEditor = keepEditor && r->HasScript;
  StringTree->BeginUpdate();
  StringTree->ClearItems();
  auto row = [this](const char* label, const QString& value) {
    TElTree::SetColText(StringTree->Add(nullptr, QString::fromLatin1(label)), value);
  };
  row("Name", GameText(r->Name));
  row("ObjectLength", QString::number(r->ObjectLength));
  row("ObjectPos", QString::number(r->ObjectPos));
  row("HasScript", QString::number(r->HasScript ? 1 : 0));
  shown_ = index;
  showing_ = true;
  if (!keepEditor)
    Editor->clear();
  if (r->HasScript) {
    row("ScriptLength", QString::number(r->ScriptLength));
    row("ScriptLengthPos", QString::number(r->ScriptLengthPos));
    if (!keepEditor)
      Editor->setPlainText(GameText(Scene::ScriptForEditor(r->Script)));
    Editor->document()->setModified(false);  // undoing back to here gives the script as shown
    Editor->setEnabled(true);
    SelectedScriptLength = r->ScriptLength;
  } else {
    Editor->setEnabled(false);
    SelectedScriptLength = 0;
  }
  shownScript_ = r->Script;
  shownChanged_ = r->ScriptChanged;
  showing_ = false;
  StringTree->EndUpdate();
  emit UndoChanged();
}

bool TScene2Win::EditorShows(const SceneRecord& record) const
{
  const std::string text = EditorText();
  return Scene::ScriptFromEditor(text) == record.Script && Scene::EditorWholeText(text).size() == record.ScriptLength;
}

void TScene2Win::ClearShown()
{
  shown_.reset();
  StringTree->ClearItems();
  showing_ = true;
  Editor->clear();
  showing_ = false;
  Editor->setEnabled(false);
  SelectedScriptLength = 0;
  emit UndoChanged();
}

// ---- Capturing edits

std::string TScene2Win::EditorText() const { return GameBytes(PlainText(Editor)); }

size_t TScene2Win::EditorTextLength() const { return Scene::EditorWholeText(EditorText()).size(); }

bool TScene2Win::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == Editor) {
    if (event->type() == QEvent::KeyPress) {
      Guarded([this] { EditorKeyDown(); });
      if (!static_cast<QKeyEvent*>(event)->text().isEmpty())
        Guarded([this] { EditorKeyPress(); });
    } else if (event->type() == QEvent::KeyRelease) {
      Guarded([this] { EditorKeyUp(); });
    }
  }
  return TEditorWin::eventFilter(watched, event);
}

void TScene2Win::EditorKeyPress()
{
  if (EditorTextLength() != SelectedScriptLength)
    CaptureScript();
}

void TScene2Win::EditorKeyDown()
{
  // The record is the one the editor shows, whatever the tree's focus is on now.
  const SceneRecord* r = shown_ ? RecordAt(*shown_) : nullptr;
  if (r && EditorTextLength() != r->ScriptLength)
    CaptureScript();
}

void TScene2Win::EditorKeyUp() { EditorKeyDown(); }

void TScene2Win::EditorChange()
{
  if (showing_)
    return;
  // The document is unmodified again only when an undo or redo took it back to the text shown.
  if (Editor->document()->isModified())
    CaptureScript();
  else
    ScriptAsShown();
}

void TScene2Win::CaptureScript()
{
  SceneRecord* r = shown_ ? RecordAt(*shown_) : nullptr;
  if (!r || !r->HasScript)
    return;
  std::string text;
  QString refused;
  if (!GameBytes(PlainText(Editor), &text, &refused)) {
    // A character the game's text cannot hold is refused: it leaves the editor, which captures the rest.
    RemoveUnstorable(Editor);
    ShowMessage(CannotStoreMessage(refused));
    return;
  }
  KeepBaseline();
  r->Script = Scene::ScriptFromEditor(text);
  Modified = true;
  r->ScriptChanged = true;
  emit RecordsChanged();
}

void TScene2Win::ScriptAsShown()
{
  SceneRecord* r = shown_ ? RecordAt(*shown_) : nullptr;
  if (!r || !r->HasScript)
    return;
  KeepBaseline();
  r->Script = shownScript_;
  r->ScriptChanged = shownChanged_;
  emit RecordsChanged();
  Modified = std::any_of(Scene.Records().begin(), Scene.Records().end(),
                         [](const SceneRecord& record) { return record.ScriptChanged; });
}

// ---- Undo and redo

bool TScene2Win::CanUndo() const { return Editor->isEnabled() && Editor->document()->isUndoAvailable(); }

bool TScene2Win::CanRedo() const { return Editor->isEnabled() && Editor->document()->isRedoAvailable(); }

void TScene2Win::Undo()
{
  if (CanUndo())
    Editor->undo();
}

void TScene2Win::Redo()
{
  if (CanRedo())
    Editor->redo();
}

// ---- Saving

void TScene2Win::SaveFile()
{
  std::optional<int> shown = shown_;
  const bool saved = Scene.Save(&shown);
  if (Scene.Written()) {
    // The index was read again: list it afresh and show the record shown before. An editor
    // that shows exactly the saved script keeps its undo history, so an undo after the save
    // brings back the older text.
    TProgressScope progress;
    ShowLoadedRecords(progress);
    const SceneRecord* record = shown ? RecordAt(*shown) : nullptr;
    const bool keepEditor = record && record->HasScript && EditorShows(*record);
    if (!keepEditor)
      ClearShown();
    if (shown) {
      if (QTreeWidgetItem* item = ItemOf(*shown)) {
        const QSignalBlocker block(ObjectTree);
        ObjectTree->Select(item);
        ObjectTree->scrollToItem(item);
      }
      ShowRecordAt(*shown, keepEditor);
    }
  }
  if (!saved)
    ReportFailedSave(Scene.ErrorString());
  else if (Scene.Written()) {
    Modified = false;
    RecordsMatchFile(true);
  }
}

// ---- Records in bulk

std::unique_ptr<Exchange::TRecordsAdapter> TScene2Win::ExchangeRecords() { return Exchange::AdaptRecords(Scene); }

void TScene2Win::ShowChangedRecords()
{
  // The editor shows the record's script as it is now; showing it captures nothing.
  if (shown_)
    ShowRecordAt(*shown_);
}

QStringList TScene2Win::TableColumns() const
{
  return {"Name", "ObjectLength", "ObjectPos", "HasScript", "ScriptLength", "ScriptLengthPos"};
}

QString TScene2Win::TableText(int record, int column) const
{
  if (record < 0 || record >= Scene.Count())
    return QString();
  const SceneRecord* r = &Scene.Records()[static_cast<size_t>(record)];
  switch (column) {
    case 0: return GameText(r->Name);
    case 1: return QString::number(r->ObjectLength);
    case 2: return QString::number(r->ObjectPos);
    case 3: return QString::number(r->HasScript ? 1 : 0);
    case 4: return r->HasScript ? QString::number(r->ScriptLength) : QString();
    case 5: return r->HasScript ? QString::number(r->ScriptLengthPos) : QString();
    default: return QString();
  }
}

// ---- Closing

void TScene2Win::FormClose()
{
  Scene.Close();
  items_.clear();
  for (std::vector<TListed>& listed : listed_)
    listed.clear();
  shown_.reset();
}

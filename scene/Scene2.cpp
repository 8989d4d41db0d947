#include "scene/Scene2.h"

#include "binfile/CodePage.h"
#include "binfile/Progress.h"
#include "scene/SceneAdapter.h"
#include "scene/ScriptDiffForm.h"
#include "scene/ScriptFind.h"
#include "scene/ScriptFindPane.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shortest time between two repaints of the window while the file is read, in milliseconds.
constexpr qint64 ReadRepaintInterval = 33;

// The top nodes' names, in English; the nodes show them translated. A record named so (in
// English, whatever the language shown) shows nothing when selected.
const char* const kObjects = QT_TRANSLATE_NOOP("TScene2Win", "Objects");
const char* const kObjectData = QT_TRANSLATE_NOOP("TScene2Win", "Object Data");
const char* const kScripts = QT_TRANSLATE_NOOP("TScene2Win", "Scripts");

// A document's text, line breaks as LF: one character per position of the document.
QString PlainText(const QTextDocument* document)
{
  QString text = document->toRawText();  // keeps every character, unlike toPlainText
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

QString PlainText(const QPlainTextEdit* editor) { return PlainText(editor->document()); }

// The text a document made from `shown` holds: every line break as LF.
QString AsDocumentText(QString shown)
{
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// Whether a document shows `script`: its text is the script's shown text.
bool Shows(const QTextDocument* document, const std::string& script)
{
  return PlainText(document) == AsDocumentText(GameText(Scene::ScriptForEditor(script)));
}

// Whether a document holds `script`: it shows the script, or the script is what the editor stores
// of the document's text in its place (a last line given its line end).
bool Holds(const QTextDocument* document, const std::string& script)
{
  return Shows(document, script) || Scene::EditedScript(script, GameBytes(PlainText(document))) == script;
}

// The line end with which a document keeps the Joined text of `script`: the script's own, where
// all its line breaks are alike and no zero byte ends its shown text; else none.
std::string JoinedLineEnd(const std::string& script)
{
  return script.find('\0') == std::string::npos ? std::string(Scene::LineEndOf(script)) : std::string();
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

TScene2Win::TScene2Win(QWidget* parent)
    : TEditorWin(parent),
      history_(
          Scene, [this](int record, int document, bool redo) { TakeTyping(record, document, redo); },
          [this](std::vector<TScriptHistory::TScriptChange>& changes, bool after) { ScriptsSet(changes, after); },
          [this](const TScriptHistory::TStep& step) {
            // The documents the step kept aside go with it.
            for (const TScriptHistory::TScriptChange& change : step.Changes)
              for (const int serial : {change.BeforeDocument, change.AfterDocument})
                if (const auto it = aside_.find(serial); it != aside_.end()) {
                  delete it->second.second.Document;
                  aside_.erase(it);
                }
          })
{
  setObjectName("Scene2Win");
  SetCaption("Scene2Win");
  SetDesignSize(480, 409);

  ObjectsNode = ObjectTree->Add(nullptr, tr(kObjects));
  ObjectDataNode = ObjectTree->Add(nullptr, tr(kObjectData));
  ScriptsNode = ObjectTree->Add(nullptr, tr(kScripts));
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

  Editor = new TCodeEditor(SplitterV);
  Editor->setObjectName("Editor");
  Editor->setAccessibleName(tr("Script"));
  Editor->IsName = [this](const QString& word) {
    UpdateNames();
    return names_.contains(word.toLower());
  };
  Editor->Completions = [this] { return RecordNames(); };
  Editor->UndoHook = [this](bool redo) { Guarded([&] { redo ? Redo() : Undo(); }); };
  blank_ = Editor->NewDocument(QString(), this);
  Editor->ShowDocument(blank_);
  connect(Editor, &TCodeEditor::NameActivated, this, [this](const QString& word) { Guarded([&] { GoToName(word); }); });
  connect(Editor, &TCodeEditor::UsagesRequested, this,
          [this](const QString& word) { Guarded([&] { ShowUsages(word); }); });
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->setEnabled(false);
  Editor->installEventFilter(this);
  connect(Editor, &QPlainTextEdit::textChanged, this, [this] { Guarded([this] { EditorChange(); }); });
  connect(Editor, &QPlainTextEdit::undoAvailable, this, &TEditorWin::UndoChanged);
  connect(Editor, &QPlainTextEdit::redoAvailable, this, &TEditorWin::UndoChanged);
  SplitterV->addWidget(Editor);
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
    TTextCommand Command;
  } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_H), TTextCommand::Replace},
              {QKeySequence(Qt::CTRL | Qt::Key_G), TTextCommand::GoToLine},
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), TTextCommand::FindInScripts},
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), TTextCommand::StockDifferences}};
  for (const auto& key : keys) {
    auto* shortcut = new QShortcut(key.Keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, command = key.Command] { Guarded([&] { RunTextCommand(command); }); });
  }
  Editor->ExtendMenu = [this](QMenu* menu) {
    menu->addAction(tr("Find in &Scripts...") + "\tCtrl+Shift+F", this, [this] { ShowFindInScripts(); });
    menu->addAction(tr("Script &Differences from Stock") + "\tCtrl+Shift+D", this,
                    [this] { Guarded([this] { ShowStockDifferences(); }); });
  };
  SetEditHistory(&history_);
  connect(this, &TEditorWin::RecordsChanged, this, &TScene2Win::UpdateChangedMarks);
  connect(this, &TEditorWin::RecordsLoaded, this, [this] {
    namesValid_ = false;
    // The items a reload keeps keep their marks until told otherwise.
    for (size_t i = 0; i < marked_.size(); ++i)
      if (marked_[i])
        if (QTreeWidgetItem* item = ItemOf(int(i)))
          MarkItem(item, false);
    marked_.assign(static_cast<size_t>(RecordCount()), 0);
    UpdateChangedMarks();
  });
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
  DropDocuments();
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
  if (item == ScriptsNode || item == ObjectsNode || item == ObjectDataNode || text == QLatin1String(kScripts) ||
      text == QLatin1String(kObjects) || text == QLatin1String(kObjectData))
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
    const QString key = QString::fromLatin1(label);
    TElTree::SetColText(StringTree->Add(nullptr, key, ShownFieldName(key)), value);
  };
  row("Name", GameText(r->Name));
  row("ObjectLength", QString::number(r->ObjectLength));
  row("ObjectPos", QString::number(r->ObjectPos));
  row("HasScript", QString::number(r->HasScript ? 1 : 0));
  shown_ = index;
  showing_ = true;
  if (r->HasScript) {
    row("ScriptLength", QString::number(r->ScriptLength));
    row("ScriptLengthPos", QString::number(r->ScriptLengthPos));
    // The script's own document, with its typing history, unless the editor keeps showing it.
    if (!keepEditor || Editor->document() == blank_)
      Editor->ShowDocument(DocumentFor(index));
    Editor->setEnabled(true);
    SelectedScriptLength = r->ScriptLength;
  } else {
    Editor->ShowDocument(blank_);
    Editor->setEnabled(false);
    SelectedScriptLength = 0;
  }
  showing_ = false;
  StringTree->EndUpdate();
  emit UndoChanged();
}

void TScene2Win::ClearShown()
{
  shown_.reset();
  StringTree->ClearItems();
  showing_ = true;
  Editor->ShowDocument(blank_);
  showing_ = false;
  Editor->setEnabled(false);
  SelectedScriptLength = 0;
  emit UndoChanged();
}

// ---- Capturing edits

std::string TScene2Win::EditorText() const { return GameBytes(PlainText(Editor)); }

bool TScene2Win::EditorHoldsScript() const
{
  const SceneRecord* r =
      shown_ && *shown_ >= 0 && *shown_ < Scene.Count() ? &Scene.Records()[size_t(*shown_)] : nullptr;
  if (!r || !r->HasScript)
    return true;
  const QTextDocument* document = Editor->document();
  const auto shown = documents_.find(*shown_);
  if (shown != documents_.end() && shown->second.Document == document && shown->second.JoinedValid) {
    // Compared as stored, without making the text, which every key would otherwise do three times
    // over for a long script.
    const TScriptDocument& d = shown->second;
    const std::string& script = r->Script;
    const bool lastLineEmpty = document->lastBlock().length() <= 1;
    const size_t size = d.Joined.size() + (lastLineEmpty ? 0 : d.LineEnd.size());
    if (script.size() == size && script.compare(0, d.Joined.size(), d.Joined) == 0 &&
        (lastLineEmpty || script.compare(d.Joined.size(), std::string::npos, d.LineEnd) == 0))
      return true;
    // A script stored as the editor stores text (no zero byte, every line break and the last line
    // ended by the one line end) differs from the text's stored form only where the text differs.
    const bool storedAsTyped = script.find('\0') == std::string::npos && script.size() >= d.LineEnd.size() &&
                               script.compare(script.size() - d.LineEnd.size(), d.LineEnd.size(), d.LineEnd) == 0 &&
                               Scene::LineEndOf(script) == d.LineEnd;
    if (storedAsTyped)
      return false;
  }
  return Shows(document, r->Script);
}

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

// A key captures the text only when it is no longer what the record's script shows: a key that
// edits nothing (a caret key, Escape, Ctrl+C) leaves the script's bytes as they are. The record is
// the one the editor shows, whatever the tree's focus is on now.
void TScene2Win::EditorKeyPress()
{
  if (!EditorHoldsScript())
    CaptureScript();
}

void TScene2Win::EditorKeyDown() { EditorKeyPress(); }

void TScene2Win::EditorKeyUp() { EditorKeyPress(); }

void TScene2Win::EditorChange()
{
  if (showing_)
    return;
  if (!ScriptAtKnownPlace() && !EditorHoldsScript())
    CaptureScript();
}

void TScene2Win::CaptureScript()
{
  SceneRecord* r = shown_ ? RecordAt(*shown_) : nullptr;
  if (!r || !r->HasScript)
    return;
  std::string script;
  QString refused;
  if (!StoredScript(&script, &refused)) {
    // A character the game's text cannot hold is refused: it leaves the editor, which captures the rest.
    RemoveUnstorable(Editor);
    ShowMessage(CannotStoreMessage(refused));
    return;
  }
  KeepBaseline();
  history_.Touch(*shown_);
  if (r->Script != script)
    r->Script = std::move(script);
  Modified = true;
  r->ScriptChanged = true;
  emit RecordsChanged();
}

bool TScene2Win::ScriptAtKnownPlace()
{
  SceneRecord* r = shown_ ? RecordAt(*shown_) : nullptr;
  const auto shown = shown_ ? documents_.find(*shown_) : documents_.end();
  if (!r || !r->HasScript || shown == documents_.end() || shown->second.Document != Editor->document())
    return false;
  const auto known = shown->second.Exact.find(Editor->document()->availableUndoSteps());
  // The text is compared too: typing joined to the last step of the history changes the text there.
  if (known == shown->second.Exact.end() || !Holds(Editor->document(), known->second))
    return false;
  KeepBaseline();
  history_.Touch(*shown_);
  r->Script = known->second;
  // Against the file as it is now, which a save may have changed since.
  r->ScriptChanged = !history_.IsFileScript(*shown_, r->Script);
  emit RecordsChanged();
  Modified = std::any_of(Scene.Records().begin(), Scene.Records().end(),
                         [](const SceneRecord& record) { return record.ScriptChanged; });
  return true;
}

// ---- The scripts' documents

bool TScene2Win::StoredScript(std::string* script, QString* refused)
{
  const auto it = documents_.find(*shown_);
  QTextDocument* document = Editor->document();
  TScriptDocument* shown = it != documents_.end() && it->second.Document == document ? &it->second : nullptr;
  // The last line break is stored unless the text ends with one (its last line is empty).
  const bool lastLineEmpty = document->lastBlock().length() <= 1;
  if (shown && shown->JoinedValid) {
    *script = shown->Joined;
    if (!lastLineEmpty)
      *script += shown->LineEnd;
    return true;
  }
  const QString text = PlainText(Editor);
  std::string bytes;
  if (!GameBytes(text, &bytes, refused))
    return false;
  *script = Scene::EditedScript(RecordAt(*shown_)->Script, bytes);
  if (shown)
    KeepJoined(*shown, bytes);
  return true;
}

void TScene2Win::KeepJoined(TScriptDocument& document, const std::string& text)
{
  if (document.LineEnd.empty() || document.Document->toRawText().contains(QChar::LineSeparator))
    return;
  const std::string script = Scene::ScriptFromEditor(text, document.LineEnd);
  const bool lastLineEmpty = document.Document->lastBlock().length() <= 1;
  document.Joined = lastLineEmpty ? script : script.substr(0, script.size() - document.LineEnd.size());
  document.JoinedValid = true;
}

void TScene2Win::DocumentChanged(int index, QTextDocument* document, int position, int removed, int added)
{
  const auto it = documents_.find(index);
  if (it == documents_.end() || it->second.Document != document || !it->second.JoinedValid)
    return;
  TScriptDocument& d = it->second;
  d.JoinedValid = false;  // until the change is carried over
  // A position of the text is the same byte of Joined plus, for each line break before it, the
  // bytes of its line end beyond the one character.
  const size_t at = size_t(position) + size_t(document->findBlock(position).blockNumber()) * (d.LineEnd.size() - 1);
  size_t end = at;
  for (int k = 0; k < removed; ++k) {
    if (end >= d.Joined.size())
      return;
    end += d.Joined[end] == '\r' && end + 1 < d.Joined.size() && d.Joined[end + 1] == '\n' ? 2 : 1;
  }
  QTextCursor cursor(document);
  cursor.setPosition(position);
  cursor.setPosition(qMin(position + added, document->characterCount() - 1), QTextCursor::KeepAnchor);
  const QString text = cursor.selectedText();
  if (text.size() != added || text.contains(QChar::LineSeparator))
    return;
  std::string bytes;
  bytes.reserve(size_t(added));
  const TCodePage& page = GameCodePage();
  for (const QChar c : text) {
    if (c == QChar::ParagraphSeparator) {
      bytes += d.LineEnd;
      continue;
    }
    const int b = c.isSurrogate() ? -1 : page.Byte(c.unicode());
    if (b < 0)
      return;
    bytes.push_back(char(b));
  }
  d.Joined.replace(at, end - at, bytes);
  d.JoinedValid = true;
}

QTextDocument* TScene2Win::DocumentFor(int index)
{
  const SceneRecord* r = RecordAt(index);
  const QString shown = GameText(Scene::ScriptForEditor(r->Script));
  if (const auto it = documents_.find(index); it != documents_.end()) {
    if (Holds(it->second.Document, r->Script))
      return it->second.Document;
    DropDocument(index);
  }
  QTextDocument* document = Editor->NewDocument(shown, this);
  const int serial = nextSerial_++;
  connect(document, &QTextDocument::contentsChange, this,
          [this, index, document](int position, int removed, int added) {
            DocumentChanged(index, document, position, removed, added);
          });
  connect(document, &QTextDocument::undoCommandAdded, this, [this, index, serial, document] {
    // The places after this one in the history are given up.
    if (const auto it = documents_.find(index); it != documents_.end() && it->second.Serial == serial) {
      std::map<int, std::string>& exact = it->second.Exact;
      exact.erase(exact.lower_bound(document->availableUndoSteps()), exact.end());
    }
    if (showing_)
      return;
    history_.PushTyping(index, serial);
    emit UndoChanged();
  });
  TScriptDocument& made =
      documents_[index] = {document, serial, {{0, r->Script}}, std::string(), false, JoinedLineEnd(r->Script)};
  std::string bytes;
  if (GameBytes(PlainText(document), &bytes))
    KeepJoined(made, bytes);
  return document;
}

void TScene2Win::DropDocument(int index)
{
  const auto it = documents_.find(index);
  if (it == documents_.end())
    return;
  if (Editor->document() == it->second.Document) {
    showing_ = true;
    Editor->ShowDocument(blank_);
    showing_ = false;
  }
  const int serial = it->second.Serial;
  delete it->second.Document;
  documents_.erase(it);
  history_.ForgetTyping(serial);
}

int TScene2Win::SetDocumentAside(int index)
{
  const auto it = documents_.find(index);
  if (it == documents_.end())
    return 0;
  if (Editor->document() == it->second.Document) {
    showing_ = true;
    Editor->ShowDocument(blank_);
    showing_ = false;
  }
  const int serial = it->second.Serial;
  aside_.emplace(serial, std::make_pair(index, std::move(it->second)));
  documents_.erase(it);
  return serial;
}

void TScene2Win::BringDocumentBack(int index, int serial)
{
  const auto it = aside_.find(serial);
  if (it == aside_.end() || it->second.first != index)
    return;
  DropDocument(index);
  documents_.emplace(index, std::move(it->second.second));
  aside_.erase(it);
}

void TScene2Win::ScriptsSet(std::vector<TScriptHistory::TScriptChange>& changes, bool after)
{
  bool shown = false;
  for (TScriptHistory::TScriptChange& change : changes) {
    int& leaving = after ? change.BeforeDocument : change.AfterDocument;
    const int coming = after ? change.AfterDocument : change.BeforeDocument;
    leaving = SetDocumentAside(change.Index);
    BringDocumentBack(change.Index, coming);
    shown = shown || shown_ == change.Index;
  }
  if (shown)
    ShowRecordAt(*shown_);
}

void TScene2Win::TakeTyping(int index, int serial, bool redo)
{
  // A step of a script's typing is taken in the editor, on that script.
  if (shown_ != index) {
    if (QTreeWidgetItem* item = ItemOf(index)) {
      if (item->isHidden())
        ObjectFilter->clear();
      ObjectTree->Select(item);
    } else {
      ShowRecordAt(index);
    }
  }
  const auto it = documents_.find(index);
  if (shown_ == index && it != documents_.end() && it->second.Serial == serial &&
      Editor->document() == it->second.Document)
    redo ? Editor->redo() : Editor->undo();
}

void TScene2Win::DropDocuments()
{
  while (!documents_.empty())
    DropDocument(documents_.begin()->first);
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
    history_.FileRead();
    // A document that shows its record's script as saved keeps its typing history, so that an
    // undo after the save brings back the older text; the others are made anew when shown.
    std::vector<int> stale;
    for (auto& [index, document] : documents_) {
      const SceneRecord* r = RecordAt(index);
      if (r && r->HasScript &&
          PlainText(document.Document) == AsDocumentText(GameText(Scene::ScriptForEditor(r->Script)))) {
        document.Document->setModified(false);
        document.Exact[document.Document->availableUndoSteps()] = r->Script;
      } else {
        stale.push_back(index);
      }
    }
    for (const int index : stale)
      DropDocument(index);
    const SceneRecord* record = shown ? RecordAt(*shown) : nullptr;
    const bool keepEditor =
        record && record->HasScript && documents_.count(*shown) && documents_[*shown].Document == Editor->document();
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

const TFileKind* TScene2Win::Kind() const { return &SceneKind; }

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

// ---- Commands on the text

bool TScene2Win::HasTextCommand(TTextCommand command) const
{
  switch (command) {
    case TTextCommand::Find:
    case TTextCommand::FindInScripts:
    case TTextCommand::StockDifferences: return true;
    case TTextCommand::Replace:
    case TTextCommand::GoToLine: return Editor->isEnabled();
  }
  return false;
}

void TScene2Win::RunTextCommand(TTextCommand command)
{
  // The control of the window that has (or last had) the keyboard.
  const QWidget* focus = focusWidget();
  const bool inScript = focus && (focus == Editor || Editor->isAncestorOf(focus));
  const bool script = Editor->isEnabled();
  switch (command) {
    case TTextCommand::Find:
      if (script && inScript)
        Editor->OpenFindBar(false);
      else
        TEditorWin::RunTextCommand(command);
      return;
    case TTextCommand::Replace:
    case TTextCommand::GoToLine:
      if (!script) {
        QStatusTipEvent tip(tr("Select a script first."));
        QCoreApplication::sendEvent(this, &tip);
        return;
      }
      Editor->setFocus(Qt::ShortcutFocusReason);
      if (command == TTextCommand::Replace)
        Editor->OpenFindBar(true);
      else
        Editor->AskGoToLine();
      return;
    case TTextCommand::FindInScripts: ShowFindInScripts(); return;
    case TTextCommand::StockDifferences: ShowStockDifferences(); return;
  }
}

// ---- Closing

void TScene2Win::FormClose()
{
  DropDocuments();
  history_.Clear();
  Scene.Close();
  items_.clear();
  for (std::vector<TListed>& listed : listed_)
    listed.clear();
  shown_.reset();
}

#include "views/script/ScriptView.h"

#include "binfile/CodePage.h"
#include "ui/CodeEditor.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {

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

const TViewFactory TScriptView::Factory{"script",
                                        [](const TDocument& document) { return document.Scripts() != nullptr; },
                                        nullptr, [](TEditorWin& window) -> TView* { return new TScriptView(window); }};

TScriptView::TScriptView(TEditorWin& window)
    : window_(window), document_(window.Document()), scripts_(*window.Document().Scripts())
{
  Editor = new TCodeEditor;
  Editor->setObjectName("Editor");
  Editor->setAccessibleName(QCoreApplication::translate("TScene2Win", "Script"));
  Editor->UndoHook = [this](bool redo) { Guarded([&] { redo ? window_.Redo() : window_.Undo(); }); };
  blank_ = Editor->NewDocument(QString(), this);
  Editor->ShowDocument(blank_);
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->setEnabled(false);
  Editor->installEventFilter(this);
  connect(Editor, &QPlainTextEdit::textChanged, this, [this] { Guarded([this] { EditorChange(); }); });
  connect(Editor, &QPlainTextEdit::undoAvailable, &window_, &TEditorWin::UndoChanged);
  connect(Editor, &QPlainTextEdit::redoAvailable, &window_, &TEditorWin::UndoChanged);
  window_.AddUnderValues(Editor);

  scripts_.Typing = [this](int record, int serial, bool redo) { TakeTyping(record, serial, redo); };
  scripts_.SwapDocument = [this](int record, int coming) {
    const int leaving = SetDocumentAside(record);
    BringDocumentBack(record, coming);
    return leaving;
  };
  scripts_.Release = [this](int serial) {
    if (const auto it = aside_.find(serial); it != aside_.end()) {
      delete it->second.second.Document;
      aside_.erase(it);
    }
  };

  connect(&document_, &TDocument::CurrentChanged, this, [this] {
    const int record = document_.CurrentRecord();
    if (record >= 0 && shown_ != record)
      Guarded([&] { ShowRecord(record); });
  });
  // A change of the shown script that the editor did not make (an import, a replace, an undo of
  // one) shows it anew.
  connect(&document_, &TDocument::FieldsChanged, this, [this](const TRecordChanges& changes) {
    if (capturing_ || !shown_ || !changes.Touches(*shown_) || !scripts_.HasScript(*shown_))
      return;
    if (!Holds(Editor->document(), scripts_.Script(*shown_)))
      ShowRecord(*shown_);
  });
}

TScriptView::~TScriptView()
{
  scripts_.Typing = nullptr;
  scripts_.SwapDocument = nullptr;
  scripts_.Release = nullptr;
  // The editor shows the view's documents (its children): it goes first.
  delete Editor;
}

// ---- Showing a record

void TScriptView::ShowRecord(int index, bool keepEditor)
{
  if (!document_.HoldsRecord(index))
    return;
  const bool script = scripts_.HasScript(index);
  keepEditor = keepEditor && script;
  shown_ = index;
  showing_ = true;
  if (script) {
    // The script's own document, with its typing history, unless the editor keeps showing it.
    if (!keepEditor || Editor->document() == blank_)
      Editor->ShowDocument(DocumentFor(index));
    Editor->setEnabled(true);
    SelectedScriptLength = static_cast<uint32_t>(scripts_.StoredLength(index));
  } else {
    Editor->ShowDocument(blank_);
    Editor->setEnabled(false);
    SelectedScriptLength = 0;
  }
  showing_ = false;
  emit window_.UndoChanged();
}

void TScriptView::ClearShown()
{
  shown_.reset();
  showing_ = true;
  Editor->ShowDocument(blank_);
  showing_ = false;
  Editor->setEnabled(false);
  SelectedScriptLength = 0;
  emit window_.UndoChanged();
}

void TScriptView::Clear()
{
  ClearShown();
  DropDocuments();
}

void TScriptView::FileReread(std::optional<int> shown)
{
  std::vector<int> stale;
  for (auto& [index, document] : documents_) {
    if (scripts_.HasScript(index) &&
        PlainText(document.Document) == AsDocumentText(GameText(scripts_.TextOf(scripts_.Script(index))))) {
      document.Document->setModified(false);
      document.Exact[document.Document->availableUndoSteps()] = scripts_.Script(index);
    } else {
      stale.push_back(index);
    }
  }
  for (const int index : stale)
    DropDocument(index);
  const bool keepEditor = shown && scripts_.HasScript(*shown) && documents_.count(*shown) &&
                          documents_[*shown].Document == Editor->document();
  if (!keepEditor)
    ClearShown();
  if (shown)
    ShowRecord(*shown, keepEditor);
}

// ---- Capturing edits

std::string TScriptView::EditorText() const { return GameBytes(PlainText(Editor)); }

bool TScriptView::EditorHoldsScript() const
{
  if (!shown_ || !scripts_.HasScript(*shown_))
    return true;
  const QTextDocument* document = Editor->document();
  const std::string& script = scripts_.Script(*shown_);
  const auto shown = documents_.find(*shown_);
  if (shown != documents_.end() && shown->second.Document == document && shown->second.JoinedValid) {
    // Compared as stored, without making the text, which every key would otherwise do three times
    // over for a long script.
    const TScriptDocument& d = shown->second;
    const bool lastLineEmpty = document->lastBlock().length() <= 1;
    const size_t size = d.Joined.size() + (lastLineEmpty ? 0 : d.LineEnd.size());
    if (script.size() == size && script.compare(0, d.Joined.size(), d.Joined) == 0 &&
        (lastLineEmpty || script.compare(d.Joined.size(), std::string::npos, d.LineEnd) == 0))
      return true;
    // A script stored as the editor stores text (no zero byte, every line break and the last line
    // ended by the one line end) differs from the text's stored form only where the text differs.
    const bool storedAsTyped = script.find('\0') == std::string::npos && script.size() >= d.LineEnd.size() &&
                               script.compare(script.size() - d.LineEnd.size(), d.LineEnd.size(), d.LineEnd) == 0 &&
                               scripts_.LineEndOf(script) == d.LineEnd;
    if (storedAsTyped)
      return false;
  }
  return Shows(document, script);
}

bool TScriptView::eventFilter(QObject* watched, QEvent* event)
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
  return TView::eventFilter(watched, event);
}

// A key captures the text only when it is no longer what the record's script shows: a key that
// edits nothing (a caret key, Escape, Ctrl+C) leaves the script's bytes as they are. The record is
// the one the editor shows, whatever the tree's focus is on now.
void TScriptView::EditorKeyPress()
{
  if (!EditorHoldsScript())
    CaptureScript();
}

void TScriptView::EditorKeyDown() { EditorKeyPress(); }

void TScriptView::EditorKeyUp() { EditorKeyPress(); }

void TScriptView::EditorChange()
{
  if (showing_)
    return;
  if (!ScriptAtKnownPlace() && !EditorHoldsScript())
    CaptureScript();
}

void TScriptView::CaptureScript()
{
  if (!shown_ || !scripts_.HasScript(*shown_))
    return;
  std::string script;
  QString refused;
  if (!StoredScript(&script, &refused)) {
    // A character the game's text cannot hold is refused: it leaves the editor, which captures the rest.
    RemoveUnstorable(Editor);
    ShowMessage(CannotStoreMessage(refused));
    return;
  }
  capturing_ = true;
  scripts_.Capture(*shown_, std::move(script));
  capturing_ = false;
}

bool TScriptView::ScriptAtKnownPlace()
{
  const auto shown = shown_ ? documents_.find(*shown_) : documents_.end();
  if (!shown_ || !scripts_.HasScript(*shown_) || shown == documents_.end() ||
      shown->second.Document != Editor->document())
    return false;
  const auto known = shown->second.Exact.find(Editor->document()->availableUndoSteps());
  // The text is compared too: typing joined to the last step of the history changes the text there.
  if (known == shown->second.Exact.end() || !Holds(Editor->document(), known->second))
    return false;
  capturing_ = true;
  scripts_.Restore(*shown_, known->second);
  capturing_ = false;
  return true;
}

// ---- The scripts' documents

bool TScriptView::Shows(const QTextDocument* document, const std::string& script) const
{
  return PlainText(document) == AsDocumentText(GameText(scripts_.TextOf(script)));
}

bool TScriptView::Holds(const QTextDocument* document, const std::string& script) const
{
  return Shows(document, script) || scripts_.EditedScript(script, GameBytes(PlainText(document))) == script;
}

std::string TScriptView::JoinedLineEnd(const std::string& script) const
{
  return script.find('\0') == std::string::npos ? scripts_.LineEndOf(script) : std::string();
}

bool TScriptView::StoredScript(std::string* script, QString* refused)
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
  *script = scripts_.EditedScript(scripts_.Script(*shown_), bytes);
  if (shown)
    KeepJoined(*shown, bytes);
  return true;
}

void TScriptView::KeepJoined(TScriptDocument& document, const std::string& text) const
{
  if (document.LineEnd.empty() || document.Document->toRawText().contains(QChar::LineSeparator))
    return;
  const std::string script = scripts_.ScriptOf(text, document.LineEnd);
  const bool lastLineEmpty = document.Document->lastBlock().length() <= 1;
  document.Joined = lastLineEmpty ? script : script.substr(0, script.size() - document.LineEnd.size());
  document.JoinedValid = true;
}

void TScriptView::DocumentChanged(int index, QTextDocument* document, int position, int removed, int added)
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

QTextDocument* TScriptView::DocumentFor(int index)
{
  const std::string& script = scripts_.Script(index);
  const QString shown = GameText(scripts_.TextOf(script));
  if (const auto it = documents_.find(index); it != documents_.end()) {
    if (Holds(it->second.Document, script))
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
    scripts_.PushTyping(index, serial);
    emit window_.UndoChanged();
  });
  TScriptDocument& made =
      documents_[index] = {document, serial, {{0, script}}, std::string(), false, JoinedLineEnd(script)};
  std::string bytes;
  if (GameBytes(PlainText(document), &bytes))
    KeepJoined(made, bytes);
  return document;
}

void TScriptView::DropDocument(int index)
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
  scripts_.ForgetTyping(serial);
}

int TScriptView::SetDocumentAside(int index)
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

void TScriptView::BringDocumentBack(int index, int serial)
{
  const auto it = aside_.find(serial);
  if (it == aside_.end() || it->second.first != index)
    return;
  DropDocument(index);
  documents_.emplace(index, std::move(it->second.second));
  aside_.erase(it);
}

void TScriptView::TakeTyping(int index, int serial, bool redo)
{
  // A step of a script's typing is taken in the editor, on that script.
  if (shown_ != index) {
    if (!document_.Shown(index))
      document_.SetFilter(QString());
    document_.SetCurrent(index);
    if (shown_ != index)
      ShowRecord(index);  // a record no list shows
  }
  const auto it = documents_.find(index);
  if (shown_ == index && it != documents_.end() && it->second.Serial == serial &&
      Editor->document() == it->second.Document)
    redo ? Editor->redo() : Editor->undo();
}

void TScriptView::DropDocuments()
{
  while (!documents_.empty())
    DropDocument(documents_.begin()->first);
}

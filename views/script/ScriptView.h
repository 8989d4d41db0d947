#pragma once
#include "ui/View.h"

#include <QElapsedTimer>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

class QTextDocument;
class TCodeEditor;
class TDocument;
class TEditorWin;
class TScripts;

// The script editor as a view on a document whose records are scripts (TDocument::Scripts), under
// the values: the current record's script, every change of it kept in the record as the user
// types. Each script keeps its own text document and typing history while other records are
// shown, and the document's history takes the typing's steps in their place among the others
// (an undo from any view takes back typing too). A key in the editor captures its text into the
// record it shows whenever the text's length differs from the length the file holds; an undo or
// redo back to where the script was known byte for byte gives the record those bytes back. When no
// record is current the editor keeps showing its record.
class TScriptView : public TView {
  Q_OBJECT
public:
  explicit TScriptView(TEditorWin& window);
  ~TScriptView() override;

  static const TViewFactory Factory;

  TCodeEditor* Editor;
  // The stored length of the record last shown with a script, 0 after one without.
  uint32_t SelectedScriptLength = 0;

  // The record the editor shows, if any.
  std::optional<int> ShownRecord() const { return shown_; }
  // Shows a record's script; with `keepEditor` the editor keeps its text and undo history (it
  // shows the record's script already).
  void ShowRecord(int index, bool keepEditor = false);
  // Shows nothing, and drops every script's document and typing: before the records are read
  // anew.
  void Clear();
  // The records were read again after a save that wrote them (`shown` the record to show): a
  // document that shows its record's script as saved keeps its typing, so that an undo after the
  // save brings back the older text; the others are made anew when shown.
  void FileReread(std::optional<int> shown);
  // The editor's text as 8-bit text, line breaks as LF.
  std::string EditorText() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A record's script in the editor: its document (numbered by Serial, from 1) and the record's
  // Script byte for byte at the places of the document's history where it is known (Exact, by the
  // number of undo steps the document has there): as the document was made and as it was saved,
  // which an undo or redo back to there puts back. Joined is the document's text as the script
  // stores it but for the last line break (every line break LineEnd, the script's own), kept up to
  // date change by change, so that a key in a long script stores it without converting the whole
  // text again; not valid while the text holds a character that the game's text cannot, or a line
  // separator, and never kept (LineEnd empty) for a script whose line ends are mixed or whose
  // shown text a zero byte ends.
  struct TScriptDocument {
    QTextDocument* Document;
    int Serial;
    std::map<int, std::string> Exact;
    std::string Joined;
    bool JoinedValid = false;
    std::string LineEnd;
  };
  void ClearShown();
  void EditorKeyDown();
  void EditorKeyPress();
  void EditorKeyUp();
  void EditorChange();
  // Stores the editor's text into the shown record and marks it changed.
  void CaptureScript();
  // An undo or redo took the editor's text back to a place of its history where the record's
  // script is known byte for byte: the record gets it back. False, changing nothing, at any
  // other place.
  bool ScriptAtKnownPlace();
  // Whether the editor's text is what the shown record's script shows: there is nothing to capture.
  bool EditorHoldsScript() const;
  // Whether a document shows a record's script: its text is the script's shown text.
  bool Shows(const QTextDocument* document, const std::string& script) const;
  // Whether a document holds a record's script: it shows the script, or the script is what the
  // editor stores of the document's text in its place (a last line given its line end).
  bool Holds(const QTextDocument* document, const std::string& script) const;
  // The line end with which a document keeps the Joined text of `script`: the script's own, where
  // all its line breaks are alike and no zero byte ends its shown text; else none.
  std::string JoinedLineEnd(const std::string& script) const;
  // The document that keeps a record's script and typing history, made when first shown; one
  // that no longer shows the record's script is made anew, its typing steps dropped.
  QTextDocument* DocumentFor(int index);
  // The text to store for the shown document; false, with the first character the game's text
  // cannot hold in `refused`, when there is one.
  bool StoredScript(std::string* script, QString* refused);
  // Makes a document's Joined text from `text`, its whole text as 8-bit text.
  void KeepJoined(TScriptDocument& document, const std::string& text) const;
  // Carries a change of a record's document into its Joined text.
  void DocumentChanged(int index, QTextDocument* document, int position, int removed, int added);
  // Drops a record's document and its typing steps.
  void DropDocument(int index);
  void DropDocuments();
  // Sets a record's document aside, out of the editor; its serial, or 0 when it has none.
  int SetDocumentAside(int index);
  // Makes the document set aside as `serial` the record's again.
  void BringDocumentBack(int index, int serial);
  // Takes a step of the typing in a record's document back or again, in the editor showing it.
  void TakeTyping(int index, int serial, bool redo);

  TEditorWin& window_;
  TDocument& document_;
  TScripts& scripts_;
  bool showing_ = false;    // the editor's text is being set from a record
  bool capturing_ = false;  // the editor's text is being stored into its record
  std::optional<int> shown_;
  std::map<int, TScriptDocument> documents_;              // by record index
  std::map<int, std::pair<int, TScriptDocument>> aside_;  // by serial: the record and its document
  int nextSerial_ = 1;
  QTextDocument* blank_;  // shown for a record without a script
};

#pragma once
#include <cstddef>
#include <functional>
#include <string>

// What the script editor (views/script) needs of a document whose records are scripts, each
// edited as text (TDocument::Scripts): the scripts as stored, the kind's rules between stored
// bytes and the editor's text, the capture of the editor's text into a record, and the steps of
// typing in the document's history, which the editor takes back and again itself.
class TScripts {
public:
  virtual ~TScripts() = default;

  virtual bool HasScript(int record) const = 0;
  // A record's script, byte for byte.
  virtual const std::string& Script(int record) const = 0;
  // The length of a record's script as the file holds it.
  virtual size_t StoredLength(int record) const = 0;
  // The editor's text of a script (8-bit).
  virtual std::string TextOf(const std::string& script) const = 0;
  // The script stored for the editor's text (8-bit, line breaks as LF), each line ended by
  // `lineEnd`.
  virtual std::string ScriptOf(const std::string& text, const std::string& lineEnd) const = 0;
  // The script stored when the editor's text (8-bit, line breaks as LF), the shown `script`
  // edited, replaces it: the bytes the edit did not touch stay as they were.
  virtual std::string EditedScript(const std::string& script, const std::string& text) const = 0;
  // The line end every line break of `script` is, or empty when they differ.
  virtual std::string LineEndOf(const std::string& script) const = 0;
  // The editor's text is now a record's script, which differs from the file's.
  virtual void Capture(int record, std::string script) = 0;
  // An undo or redo in the editor took a record's script back to `script`, known byte for byte:
  // it is changed when the file holds another one.
  virtual void Restore(int record, const std::string& script) = 0;
  // The editor added a step to the typing in a record's document (`serial`), or dropped the
  // document and its steps.
  virtual void PushTyping(int record, int serial) = 0;
  virtual void ForgetTyping(int serial) = 0;

  // Set by the editor. Takes a step of a document's typing back (or again, `redo`). A step of
  // many scripts has set a record's script: the document for its other bytes goes aside, and the
  // one set aside as `coming` (0: none) comes back; gives the serial of the one set aside (0:
  // none). A step that kept the document `serial` aside is gone.
  std::function<void(int record, int serial, bool redo)> Typing;
  std::function<int(int record, int coming)> SwapDocument;
  std::function<void(int serial)> Release;
};

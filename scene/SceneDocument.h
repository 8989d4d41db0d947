#pragma once
#include "scene/Scene2File.h"
#include "scene/ScriptHistory.h"
#include "ui/Document.h"
#include "ui/Scripts.h"

#include <string>
#include <vector>

// The document of one scene2.bin: its index and scripts, and the history of the scripts. Its
// records are scripts edited as text (ui/Scripts.h): the script editor stores the editor's text
// with every line ended CR LF, compares it with the length the file holds, and takes the steps of
// its own typing itself.
class TSceneDocument : public TDocument, public TScripts {
public:
  TSceneDocument();
  const TFileKind* Kind() const override;
  const TKindWindow* Window() const override;
  std::unique_ptr<Exchange::TRecordsAdapter> NewRecords() override;
  TFileGuard* Guard() override { return &Scene.Guard(); }
  void ReleaseFile() override { Scene.ReleaseFile(); }

  // A record's numbers, for reading: "Name", "ObjectLength", "ObjectPos", "HasScript", and for a
  // record with a script "ScriptLength" and "ScriptLengthPos"; the table shows all six.
  std::vector<TFieldRow> Rows(int record) const override;
  std::vector<TFieldRow> Columns() const override;
  QString Text(int record, const std::string& key) const override;

  // ---- The scripts
  TScripts* Scripts() const override { return const_cast<TSceneDocument*>(this); }
  bool HasScript(int record) const override;
  const std::string& Script(int record) const override;
  size_t StoredLength(int record) const override;
  std::string TextOf(const std::string& script) const override;
  std::string ScriptOf(const std::string& text, const std::string& lineEnd) const override;
  std::string EditedScript(const std::string& script, const std::string& text) const override;
  std::string LineEndOf(const std::string& script) const override;
  void Capture(int record, std::string script) override;
  void Restore(int record, const std::string& script) override;
  void PushTyping(int record, int serial) override { History.PushTyping(record, serial); }
  void ForgetTyping(int serial) override { History.ForgetTyping(serial); }

  TSceneFile Scene;
  TScriptHistory History;
};

// The kind's windows' row (ui/KindWindow.h), defined beside its editor window.
extern const TKindWindow SceneWindow;

#pragma once
#include "scene/Scene2File.h"
#include "scene/ScriptHistory.h"
#include "ui/Document.h"

#include <functional>
#include <vector>

// The document of one scene2.bin: its index and scripts, and the history of the scripts, whose
// steps of typing the script editor takes (the hooks below, set by the editor that keeps the
// typing).
class TSceneDocument : public TDocument {
public:
  TSceneDocument();
  const TFileKind* Kind() const override;
  std::unique_ptr<Exchange::TRecordsAdapter> NewRecords() override;
  TFileGuard* Guard() override { return &Scene.Guard(); }
  void ReleaseFile() override { Scene.ReleaseFile(); }

  // A record's numbers, for reading: "Name", "ObjectLength", "ObjectPos", "HasScript", and for a
  // record with a script "ScriptLength" and "ScriptLengthPos"; the table shows all six.
  std::vector<TFieldRow> Rows(int record) const override;
  std::vector<TFieldRow> Columns() const override;
  QString Text(int record, const std::string& key) const override;

  TSceneFile Scene;
  TScriptHistory History;

  // What TScriptHistory tells its editor (scene/ScriptHistory.h): a step of typing to take back
  // or again, scripts a step has just set, a step that is gone.
  std::function<void(int record, int document, bool redo)> Typing;
  std::function<void(std::vector<TScriptHistory::TScriptChange>& changes, bool after)> ScriptsSet;
  std::function<void(const TScriptHistory::TStep& step)> Released;
};

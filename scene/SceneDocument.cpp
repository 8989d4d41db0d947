#include "scene/SceneDocument.h"

#include "scene/SceneAdapter.h"
#include "ui/GameText.h"

namespace {

const char* const Numbers[] = {"Name", "ObjectLength", "ObjectPos", "HasScript", "ScriptLength", "ScriptLengthPos"};

std::vector<TFieldRow> RowsOf(size_t count)
{
  std::vector<TFieldRow> rows;
  for (size_t i = 0; i < count; ++i) {
    TFieldRow row;
    row.Key = Numbers[i];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TSceneDocument::TSceneDocument()
    : History(
          Scene,
          [this](int record, int document, bool redo) {
            if (Typing)
              Typing(record, document, redo);
          },
          [this](std::vector<TScriptHistory::TScriptChange>& changes, bool after) {
            if (ScriptsSet)
              ScriptsSet(changes, after);
          },
          [this](const TScriptHistory::TStep& step) {
            if (Released)
              Released(step);
          })
{
  SetRecords(Exchange::AdaptRecords(Scene));
  SetHistory(&History);
}

const TFileKind* TSceneDocument::Kind() const { return &SceneKind; }

std::unique_ptr<Exchange::TRecordsAdapter> TSceneDocument::NewRecords() { return Exchange::AdaptRecords(Scene); }

std::vector<TFieldRow> TSceneDocument::Rows(int record) const
{
  const SceneRecord* r = HoldsRecord(record) ? &Scene.Records()[static_cast<size_t>(record)] : nullptr;
  return r ? RowsOf(r->HasScript ? 6 : 4) : std::vector<TFieldRow>();
}

std::vector<TFieldRow> TSceneDocument::Columns() const { return RowsOf(6); }

QString TSceneDocument::Text(int record, const std::string& key) const
{
  if (!HoldsRecord(record))
    return QString();
  const SceneRecord& r = Scene.Records()[static_cast<size_t>(record)];
  if (key == "Name")
    return GameText(r.Name);
  if (key == "ObjectLength")
    return QString::number(r.ObjectLength);
  if (key == "ObjectPos")
    return QString::number(r.ObjectPos);
  if (key == "HasScript")
    return QString::number(r.HasScript ? 1 : 0);
  if (key == "ScriptLength")
    return r.HasScript ? QString::number(r.ScriptLength) : QString();
  if (key == "ScriptLengthPos")
    return r.HasScript ? QString::number(r.ScriptLengthPos) : QString();
  return QString();
}

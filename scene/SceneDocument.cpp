/*
 * Presents a scene file as an editable document. Fixed field rows give each record's numbers to
 * the record view. A script history moves the editor's documents in and out as steps are undone
 * and redone. The script helpers pass through to the Scene functions. Capture and Restore are the
 * two ways a record's script changes here, and each one records the record in the history before
 * it sets the text, the changed flag and the document's Modified state.
 */
#include "scene/SceneDocument.h"

#include "scene/SceneAdapter.h"
#include "ui/GameText.h"

#include <algorithm>

namespace {

// The field keys in the order they are shown. The first four apply to every record; the last two
// apply only to a record with a script.
const char* const Numbers[] = {"Name", "ObjectLength", "ObjectPos", "HasScript", "ScriptLength", "ScriptLengthPos"};

// `count` picks that many keys from the front of Numbers, so it must not exceed 6.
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
            // Typing is optional; while it is unset, the history's typing notices are dropped.
            if (Typing)
              Typing(record, document, redo);
          },
          [this](std::vector<TScriptHistory::TScriptChange>& changes, bool after) {
            // Each script set keeps its document for the other bytes aside, and gets back the one for these.
            for (TScriptHistory::TScriptChange& change : changes) {
              // When a step is redone (`after`), the before-slot is being left and receives the
              // serial of the document the editor held, while the after-document is handed in; an
              // undo does the reverse. Without SwapDocument, the slot gets 0, which the release
              // callback skips.
              int& leaving = after ? change.BeforeDocument : change.AfterDocument;
              const int coming = after ? change.AfterDocument : change.BeforeDocument;
              leaving = SwapDocument ? SwapDocument(change.Index, coming) : 0;
            }
          },
          [this](const TScriptHistory::TStep& step) {
            // The documents the step kept aside go with it.
            for (const TScriptHistory::TScriptChange& change : step.Changes)
              for (const int serial : {change.BeforeDocument, change.AfterDocument})
                if (serial != 0 && Release)
                  Release(serial);
          })
{
  // The history is a member, so the pointer stays valid for the document's lifetime.
  SetRecords(Exchange::AdaptRecords(Scene));
  SetHistory(&History);
}

const TKindWindow* TSceneDocument::Window() const { return &SceneWindow; }

const TFileKind* TSceneDocument::Kind() const { return &SceneKind; }

std::unique_ptr<Exchange::TRecordsAdapter> TSceneDocument::NewRecords() { return Exchange::AdaptRecords(Scene); }

std::vector<TFieldRow> TSceneDocument::Rows(int record) const
{
  const SceneRecord* r = HoldsRecord(record) ? &Scene.Records()[static_cast<size_t>(record)] : nullptr;
  // A record with a script gets all six rows, and any other record gets four; an index the
  // document does not hold gets no rows.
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
  // The script's length and position stay blank for a record without a script, so that no 0 is
  // shown that the file never gave.
  if (key == "ScriptLength")
    return r.HasScript ? QString::number(r.ScriptLength) : QString();
  if (key == "ScriptLengthPos")
    return r.HasScript ? QString::number(r.ScriptLengthPos) : QString();
  return QString();
}

// ---- The scripts

namespace {

const SceneRecord* RecordOf(const TSceneFile& scene, int record)
{
  return record >= 0 && record < scene.Count() ? &scene.Records()[static_cast<size_t>(record)] : nullptr;
}

}  // namespace

bool TSceneDocument::HasScript(int record) const
{
  const SceneRecord* r = RecordOf(Scene, record);
  return r && r->HasScript;
}

const std::string& TSceneDocument::Script(int record) const
{
  // A shared empty string allows a reference to be returned for an index out of range.
  static const std::string none;
  const SceneRecord* r = RecordOf(Scene, record);
  return r ? r->Script : none;
}

size_t TSceneDocument::StoredLength(int record) const
{
  const SceneRecord* r = RecordOf(Scene, record);
  // The length read from the file, not the size of the current, possibly edited, Script.
  return r ? r->ScriptLength : 0;
}

std::string TSceneDocument::TextOf(const std::string& script) const { return Scene::ScriptForEditor(script); }

std::string TSceneDocument::ScriptOf(const std::string& text, const std::string& lineEnd) const
{
  return Scene::ScriptFromEditor(text, lineEnd);
}

std::string TSceneDocument::EditedScript(const std::string& script, const std::string& text) const
{
  return Scene::EditedScript(script, text);
}

std::string TSceneDocument::LineEndOf(const std::string& script) const { return std::string(Scene::LineEndOf(script)); }

void TSceneDocument::Capture(int record, std::string script)
{
  SceneRecord* r = Scene.RecordAt(record);
  if (!r || !r->HasScript)
    return;
  // The baseline and the history's touch of the record come before the script changes, so the step
  // can hold the text as it was.
  KeepBaseline();
  History.Touch(record);
  if (r->Script != script)
    r->Script = std::move(script);
  Modified = true;
  // The record and the document are marked changed even when the captured text equals the current
  // one.
  r->ScriptChanged = true;
  Changed(TRecordChanges::Of({{record, "Script"}}));
}

void TSceneDocument::Restore(int record, const std::string& script)
{
  SceneRecord* r = Scene.RecordAt(record);
  if (!r || !r->HasScript)
    return;
  KeepBaseline();
  History.Touch(record);
  r->Script = script;
  // Against the file as it is now, which a save may have changed since.
  r->ScriptChanged = !History.IsFileScript(record, r->Script);
  Changed(TRecordChanges::Of({{record, "Script"}}));
  // Modified is recomputed over all the records, so undoing the last change to the file's state
  // clears it.
  Modified = std::any_of(Scene.Records().begin(), Scene.Records().end(),
                         [](const SceneRecord& each) { return each.ScriptChanged; });
}

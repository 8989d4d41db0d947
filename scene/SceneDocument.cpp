#include "scene/SceneDocument.h"

#include "scene/SceneAdapter.h"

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

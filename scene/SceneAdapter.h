#pragma once
#include "exchange/Adapter.h"
#include "exchange/FileKind.h"

#include <memory>

class TSceneFile;

// The scene kind as the rest of the program reaches it (SceneAdapter.cpp): its row in the
// registry of kinds, and the exchange code's view of a scene file.
extern const TFileKind SceneKind;

namespace Exchange {
// The records of `file` as the exchange code sees them; the adapter works on them in memory.
std::unique_ptr<TRecordsAdapter> AdaptRecords(TSceneFile& file);
}  // namespace Exchange

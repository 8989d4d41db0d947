#pragma once
#include "exchange/Adapter.h"
#include "exchange/FileKind.h"

#include <memory>

class TWeaponsFile;

// The weapons kind as the rest of the program reaches it (WeaponsAdapter.cpp): its row in the
// registry of kinds, and the exchange code's view of a weapons file.
extern const TFileKind WeaponsKind;

namespace Exchange {
// The records of `file` as the exchange code sees them; the adapter works on them in memory.
std::unique_ptr<TRecordsAdapter> AdaptRecords(TWeaponsFile& file);
}  // namespace Exchange

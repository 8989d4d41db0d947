#pragma once
#include "exchange/Adapter.h"
#include "exchange/FileKind.h"

#include <memory>

class TVehiclesFile;

// The vehicles kind as the rest of the program reaches it (VehiclesAdapter.cpp): its row in the
// registry of kinds, and the exchange code's view of a vehicles file.
extern const TFileKind VehiclesKind;

namespace Exchange {
// The records of `file` as the exchange code sees them; the adapter works on them in memory.
std::unique_ptr<TRecordsAdapter> AdaptRecords(TVehiclesFile& file);
}  // namespace Exchange

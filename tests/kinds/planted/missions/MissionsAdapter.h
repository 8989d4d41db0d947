#pragma once
#include "exchange/Adapter.h"
#include "exchange/FileKind.h"
#include "tests/kinds/planted/missions/MissionsFile.h"

#include <memory>

// The missions kind's row of the registry, and the exchange code's view of a missions file.
extern const TFileKind MissionsKind;

std::unique_ptr<Exchange::TRecordsAdapter> AdaptMissions(TMissionsFile& file);

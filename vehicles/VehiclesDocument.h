#pragma once
#include "ui/Document.h"
#include "vehicles/VehiclesFile.h"

// The document of one vehicles.bin: its file class and the history of its records.
class TVehiclesDocument : public TRecordDocument<TVehiclesFile, VehicleRecord> {
public:
  TVehiclesDocument();
  const TFileKind* Kind() const override;
};

#include "vehicles/VehiclesDocument.h"

#include "vehicles/VehiclesAdapter.h"

TVehiclesDocument::TVehiclesDocument()
    : TRecordDocument(VehicleRecordFields(), [](TVehiclesFile& file) { return Exchange::AdaptRecords(file); })
{
}

const TFileKind* TVehiclesDocument::Kind() const { return &VehiclesKind; }

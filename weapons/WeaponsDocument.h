#pragma once
#include "ui/Document.h"
#include "weapons/WeaponsFile.h"

// The document of one predmety.def: its file class and the history of its records.
class TWeaponsDocument : public TRecordDocument<TWeaponsFile, WeaponRecord> {
public:
  TWeaponsDocument();
  const TFileKind* Kind() const override;
};

#include "weapons/WeaponsDocument.h"

#include "weapons/WeaponsAdapter.h"

TWeaponsDocument::TWeaponsDocument()
    : TRecordDocument(WeaponRecordFields(), [](TWeaponsFile& file) { return Exchange::AdaptRecords(file); })
{
}

const TFileKind* TWeaponsDocument::Kind() const { return &WeaponsKind; }

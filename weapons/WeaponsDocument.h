#pragma once
#include "ui/Document.h"
#include "weapons/WeaponsFile.h"

#include <string>
#include <vector>

// The document of one predmety.def: its file class and the history of its records, and how the
// windows show and take a weapon's values: the ten rows of the grid (the object, typed in at most
// 16 characters; numbers in at most 5; the sound and the holding style picked by name).
class TWeaponsDocument : public TRecordDocument<TWeaponsFile, WeaponRecord> {
public:
  TWeaponsDocument();
  const TFileKind* Kind() const override;
  const TKindWindow* Window() const override;

  std::vector<TFieldRow> Rows(int record) const override;
  QString Text(int record, const std::string& key) const override;
  // The object takes any entry; the other numbers an entry that is not empty and holds only digits
  // and points; a named value the name picked.
  bool TakeEntry(int record, const std::string& key, TEntry& entry) override;

  // Applies `text` to the field `label` of every record named like the record at `index`, as one
  // undo step named after the row; sets Modified when one changed. Throws EConvertError when a
  // number cannot be read from the text, changing nothing.
  void ApplyValue(int index, const std::string& label, const std::string& text);
};

// The kind's windows' row (ui/KindWindow.h), defined beside its editor window.
extern const TKindWindow WeaponsWindow;

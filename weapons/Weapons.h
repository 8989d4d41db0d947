#pragma once
#include "binfile/RecordHistory.h"
#include "ui/EditorFrame.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ElTreeInplaceTreeComboEdit.h"
#include "weapons/WeaponsDocument.h"
#include "weapons/WeaponsFile.h"

#include <string>

class TGridView;

// Editor window for one predmety.def: lists the weapons by name, shows the selected
// weapon's ten values in the grid, takes edits through the number editor and the
// drop-down list, and saves them back into the file in place. The values are the document's
// (weapons/WeaponsDocument.h); the grid is a view on it.
class TWeaponsWin : public TEditorWin {
  Q_OBJECT
public:
  explicit TWeaponsWin(QWidget* parent = nullptr);
  ~TWeaponsWin() override;

  void LoadFile(const std::string& path) override;
  void SaveFile() override;

  // The file's records, offset tables and accessor: the document's file class.
  TWeaponsFile& WeaponsFile;
  // The accepted changes since the file was loaded, one step per edit, pick, import or patch;
  // emptied by a load. The document's.
  TRecordHistory<WeaponRecord>& History;

  // The grid, a view on the document, and its editors.
  TGridView* Grid;
  TElTreeInplaceAdvancedEdit* TreeEdit;
  TElTreeInplaceTreeComboEdit* TreeComboEdit;

  void BuildObjectTree() override;
  // The record at a record index, or null when there is none.
  WeaponRecord* RecordAt(int index);
  // Shows a record in the grid.
  void ShowRecord(const WeaponRecord& record);
  // Applies an entry to every record named like `record`; sets Modified when one changed.
  // What changed becomes one undo step, named after the row.
  void ApplyValue(const WeaponRecord& record, const std::string& label, const std::string& text);

  // Makes the item's record the document's current record, which the grid shows.
  void ObjectTreeItemSelectedChange(QTreeWidgetItem* item);

protected:
  void FormClose() override;

private:
  TWeaponsDocument& Doc() const { return static_cast<TWeaponsDocument&>(Document()); }
  // The index of a record of the file, or -1.
  int IndexOf(const WeaponRecord& record) const;
};

#pragma once
#include "binfile/RecordHistory.h"
#include "ui/EditorFrame.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ElTreeInplaceCheckBox.h"
#include "vehicles/VehiclesDocument.h"
#include "vehicles/VehiclesFile.h"

#include <string>

class TGridView;

// Editor window for one vehicles.bin: the vehicles on the left, the selected vehicle's values
// in the grid on the right, edited in place; a vehicle dragged onto another gives it its values.
// The values are the document's (vehicles/VehiclesDocument.h); the grid is a view on it.
class TVehiclesWin : public TEditorWin {
  Q_OBJECT
public:
  explicit TVehiclesWin(QWidget* parent = nullptr);
  ~TVehiclesWin() override;

  void LoadFile(const std::string& path) override;
  void SaveFile() override;

  void BuildObjectTree() override;
  // Shows a record in the grid.
  void ShowRecord(const VehicleRecord& record);
  // Applies an entry for a row to the record at `index` (and all of its name) with the record's
  // check box states; sets Modified when anything changed. What changed becomes one undo step,
  // named `step` (the caption when not given).
  void ApplyValue(int index, const std::string& caption, const std::string& entry);
  void ApplyValue(int index, const std::string& caption, const std::string& entry, const std::string& step);

  // The record index of ObjectTree's selected item, or -1 when no record is selected.
  int SelectedRecord() const;
  // The grid row with this caption, or null.
  QTreeWidgetItem* Row(const QString& caption) const;

  // Makes the item's record the document's current record, which the grid shows.
  void ObjectTreeItemSelectedChange(QTreeWidgetItem* item);
  void ObjectTreeDragOver(QObject* source, QPoint pos, bool& Accept);
  void ObjectTreeDragDrop(QObject* source, QPoint pos);

  // The document's file class.
  TVehiclesFile& Vehicles;
  // The accepted changes since the file was loaded, one step per edit, check box click, import
  // or patch; emptied by a load (and so by a record copy). The document's.
  TRecordHistory<VehicleRecord>& History;
  // The grid, a view on the document, and its editors and check boxes.
  TGridView* Grid;
  TElTreeInplaceAdvancedEdit* TreeEdit;
  TElTreeInplaceCheckBox* TreeCheckBox;
  TElCellCheckBox* RWDCheckBox = nullptr;
  TElCellCheckBox* FWDCheckBox = nullptr;
  TElCellCheckBox* FourWheelTurningCheckBox = nullptr;
  TElCellCheckBox* RoofCheckBox = nullptr;

protected:
  void FormClose() override;

private:
  TVehiclesDocument& Doc() const { return static_cast<TVehiclesDocument&>(Document()); }
  // Writes every record; tells the user the outcome and clears Modified on success.
  bool SaveRecords();
};

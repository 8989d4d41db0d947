#pragma once
#include "binfile/RecordHistory.h"
#include "ui/EditorFrame.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ElTreeInplaceCheckBox.h"
#include "vehicles/VehiclesDocument.h"
#include "vehicles/VehiclesFile.h"

#include <string>

// Editor window for one vehicles.bin: the vehicles on the left, the selected vehicle's values
// in the grid on the right, edited in place; a vehicle dragged onto another gives it its values.
class TVehiclesWin : public TEditorWin {
  Q_OBJECT
public:
  explicit TVehiclesWin(QWidget* parent = nullptr);
  ~TVehiclesWin() override;

  void LoadFile(const std::string& path) override;
  void SaveFile() override;
  void ShowChangedRecords() override;
  QString TableText(int record, int column) const override;

  void BuildObjectTree() override;
  void ShowRecord(const VehicleRecord& record);
  // Applies an entry for a row to the record at `index` (and all of its name) with the
  // check boxes' states; sets Modified when anything changed. What changed becomes one undo
  // step, named `step` (the caption when not given).
  void ApplyValue(int index, const std::string& caption, const std::string& entry);
  void ApplyValue(int index, const std::string& caption, const std::string& entry, const std::string& step);

  // The record index of ObjectTree's selected item, or -1 when no record is selected.
  int SelectedRecord() const;
  // The grid row with this caption, or null.
  QTreeWidgetItem* Row(const QString& caption) const;

  void ObjectTreeItemSelectedChange(QTreeWidgetItem* item);
  void TreeEditBeforeOperation(QObject* sender, bool& DefaultConversion);
  void TreeEditValidateResult(QObject* sender, bool& InputValid);
  void CheckBoxClick(QObject* sender);
  void ObjectTreeDragOver(QObject* source, QPoint pos, bool& Accept);
  void ObjectTreeDragDrop(QObject* source, QPoint pos);

  // The document's file class.
  TVehiclesFile& Vehicles;
  // The accepted changes since the file was loaded, one step per edit, check box click, import
  // or patch; emptied by a load (and so by a record copy). The document's.
  TRecordHistory<VehicleRecord>& History;
  TElTreeInplaceAdvancedEdit* TreeEdit;
  TElTreeInplaceCheckBox* TreeCheckBox;
  TElCellCheckBox* RWDCheckBox = nullptr;
  TElCellCheckBox* FWDCheckBox = nullptr;
  TElCellCheckBox* FourWheelTurningCheckBox = nullptr;
  TElCellCheckBox* RoofCheckBox = nullptr;

protected:
  void FormClose() override;

private:
  void FormCreate();
  // Writes every record; tells the user the outcome and clears Modified on success.
  bool SaveRecords();
  TCheckBoxStates CheckBoxStates() const;
};

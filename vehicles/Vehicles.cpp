#include "vehicles/Vehicles.h"

#include "binfile/Progress.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "vehicles/VehiclesAdapter.h"

#include <QTimer>

namespace {

// Entries are at most this many characters long.
constexpr int EntryLength = 5;

}  // namespace

TVehiclesWin::TVehiclesWin(QWidget* parent)
    : TEditorWin(std::make_unique<TVehiclesDocument>(), parent),
      Vehicles(static_cast<TVehiclesDocument&>(Document()).FileObject),
      History(static_cast<TVehiclesDocument&>(Document()).History)
{
  setObjectName("VehiclesWin");
  SetCaption("Vehicles Editor");
  SetDesignSize(613, 395);

  ObjectTree->setRootIsDecorated(false);
  ObjectTree->setDragEnabled(true);
  ObjectTree->setDragDropMode(QAbstractItemView::DragDrop);
  connect(ObjectTree, &TElTree::ItemSelectedChange, this,
          [this](QTreeWidgetItem* item) { ObjectTreeItemSelectedChange(item); });
  ObjectTree->OnDragOver = [this](QObject* source, QPoint pos, bool& accept) {
    ObjectTreeDragOver(source, pos, accept);
  };
  // The copy asks a question and rebuilds the tree: it runs once the drag has ended.
  ObjectTree->OnDragDrop = [this](QObject*, QPoint pos) {
    QTimer::singleShot(0, this, [this, pos] { Guarded([&] { ObjectTreeDragDrop(nullptr, pos); }); });
  };

  StringTree->SetHeaderSections({tr("Item"), tr("Data")});
  StringTree->setRootIsDecorated(false);
  StringTree->setEnabled(false);
  StringTree->BeginUpdate();
  for (const TVehicleRow& row : VehicleRows)
    StringTree->Add(nullptr, QString::fromLatin1(row.Caption), ShownFieldName(QString::fromLatin1(row.Caption)));
  StringTree->EndUpdate();

  TreeEdit = new TElTreeInplaceAdvancedEdit(StringTree);
  TreeEdit->setObjectName("TreeEdit");
  TreeEdit->OnBeforeOperation = [this](bool& defaultConversion) {
    TreeEditBeforeOperation(TreeEdit, defaultConversion);
  };
  TreeEdit->OnValidateResult = [this](bool& inputValid) { TreeEditValidateResult(TreeEdit, inputValid); };
  TreeCheckBox = new TElTreeInplaceCheckBox(StringTree);
  TreeCheckBox->setObjectName("TreeCheckBox");

  SplitterH->setSizes({249, 613 - 249 - 5});
  FormCreate();
}

TVehiclesWin::~TVehiclesWin()
{
  // The frame unbinds the trees and in-place editors; the cell check boxes are this window's.
  for (TElCellCheckBox* box : {RWDCheckBox, FWDCheckBox, FourWheelTurningCheckBox, RoofCheckBox})
    box->OnClick = nullptr;
}

void TVehiclesWin::FormCreate()
{
  TElCellCheckBox** boxes[] = {&RWDCheckBox, &FWDCheckBox, &FourWheelTurningCheckBox, &RoofCheckBox};
  const char* names[] = {"RWD", "FWD", "FourWheelTurning", "Roof"};
  for (int i = 0; i < 4; ++i) {
    TElCellCheckBox* box = StringTree->SetCellCheckBox(Row(QString::fromLatin1(names[i])));
    box->setObjectName(QString::fromLatin1(names[i]) + "CheckBox");
    box->SetBorderWidth(1);
    box->OnClick = [this](QObject* sender) { CheckBoxClick(sender); };
    *boxes[i] = box;
  }
  for (const TVehicleRow& row : VehicleRows)
    if (row.Form == TRowForm::Whole || row.Form == TRowForm::G7)
      StringTree->SetCellStyle(Row(QString::fromLatin1(row.Caption)), sftNumber);
}

QTreeWidgetItem* TVehiclesWin::Row(const QString& caption) const
{
  for (int i = 0; i < StringTree->topLevelItemCount(); ++i)
    if (TElTree::GetText(StringTree->topLevelItem(i)) == caption)
      return StringTree->topLevelItem(i);
  return nullptr;
}

void TVehiclesWin::LoadFile(const std::string& path)
{
  LoadRecords(
      path, Vehicles, [this] { return Vehicles.Load(FileName); },
      [this] { ObjectTree->Select(ObjectTree->GetFirstNode()); });
}

void TVehiclesWin::BuildObjectTree()
{
  TProgress& progress = Progress();
  ObjectTree->BeginUpdate();
  ObjectTree->ClearItems();
  QList<TElTreeRecord> items;
  items.reserve(Vehicles.Count());
  for (int index = 0; index < Vehicles.Count(); ++index) {
    const std::string text = VehicleDisplayName(Vehicles.RecordAt(index)->Name);
    progress.SetCaption("Building Tree");
    if (text.empty())
      continue;
    progress.SetStatus(text);
    items.append({GameText(text), index});
  }
  ObjectTree->AddRecords(nullptr, items);
  ObjectTree->EndUpdate();
}

void TVehiclesWin::ObjectTreeItemSelectedChange(QTreeWidgetItem* item)
{
  const std::optional<int> index = TElTree::RecordIndexOf(item);
  if (const VehicleRecord* record = index ? Vehicles.RecordAt(*index) : nullptr)
    ShowRecord(*record);
}

void TVehiclesWin::ShowRecord(const VehicleRecord& record)
{
  StringTree->BeginUpdate();
  for (const TVehicleRow& row : VehicleRows)
    if (row.Form != TRowForm::CheckBox)
      TElTree::SetColText(Row(QString::fromLatin1(row.Caption)), GameText(RowText(record, row)));
  const TCheckBoxStates states = CheckBoxStatesOf(record);
  RWDCheckBox->SetChecked(states.RWD);
  FWDCheckBox->SetChecked(states.FWD);
  FourWheelTurningCheckBox->SetChecked(states.FourWheelTurning);
  RoofCheckBox->SetChecked(states.Roof);
  StringTree->EndUpdate();
  StringTree->Update();
}

int TVehiclesWin::SelectedRecord() const
{
  const std::optional<int> index = TElTree::RecordIndexOf(ObjectTree->GetSelected());
  return index && *index >= 0 && *index < Vehicles.Count() ? *index : -1;
}

TCheckBoxStates TVehiclesWin::CheckBoxStates() const
{
  TCheckBoxStates states;
  states.RWD = RWDCheckBox->GetChecked();
  states.FWD = FWDCheckBox->GetChecked();
  states.FourWheelTurning = FourWheelTurningCheckBox->GetChecked();
  states.Roof = RoofCheckBox->GetChecked();
  return states;
}

void TVehiclesWin::ApplyValue(int index, const std::string& caption, const std::string& entry)
{
  ApplyValue(index, caption, entry, caption);
}

void TVehiclesWin::ApplyValue(int index, const std::string& caption, const std::string& entry, const std::string& step)
{
  bool changed = false;
  Document().Change(step, [&] { changed = Vehicles.ApplyValue(index, caption, entry, CheckBoxStates()); });
  if (changed)
    Modified = true;
}

void TVehiclesWin::TreeEditBeforeOperation(QObject*, bool& DefaultConversion)
{
  DefaultConversion = true;
  TreeEdit->SetMaxLength(EntryLength);
}

void TVehiclesWin::TreeEditValidateResult(QObject*, bool& InputValid)
{
  const int index = SelectedRecord();
  const QString typed = TreeEdit->GetText().trimmed();
  std::string entry;
  QString refused;
  const bool storable = GameBytes(typed, &entry, &refused);
  if (!storable)
    ShowMessage(CannotStoreMessage(refused));  // the entry stays empty, so it is refused below
  QTreeWidgetItem* row = StringTree->GetSelected();
  if (!row)
    row = StringTree->GetFocused();
  const QString caption = TElTree::GetText(row);
  const QString current = TElTree::GetColText(row);
  const TVehicleRow* field = FindVehicleRow(GameBytes(caption));
  const std::string rule = NumberEntryRule(GameBytes(caption), field && field->Entry == vfWeight, EntryLength);
  if (index >= 0 && row && !entry.empty() && TBinaryFile::IsNumericText(entry)) {
    ApplyEntry(*TreeEdit, typed, current.trimmed(), rule, [&] { ApplyValue(index, GameBytes(caption), entry); });
    InputValid = true;
    return;
  }
  TreeEdit->SetText(current.trimmed());
  if (index >= 0 && row && storable)
    ShowEntryRefused(typed, rule);
  InputValid = false;
}

void TVehiclesWin::CheckBoxClick(QObject* sender)
{
  const int index = SelectedRecord();
  if (index < 0) {
    // No vehicle is shown: the click changes nothing, not even the box.
    if (auto* box = qobject_cast<TElCellCheckBox*>(sender))
      box->SetChecked(!box->GetChecked());
    return;
  }
  // The step is named after the clicked box's row.
  std::string step;
  for (QTreeWidgetItem* row : {Row("RWD"), Row("FWD"), Row("FourWheelTurning"), Row("Roof")})
    if (StringTree->CellCheckBox(row) == sender)
      step = GameBytes(TElTree::GetText(row));
  ApplyValue(index, "Unknown", std::string(), step);
}

bool TVehiclesWin::SaveRecords()
{
  const bool saved = Vehicles.Save();
  if (!saved) {
    ReportFailedSave(Vehicles.ErrorString());
    return false;
  }
  Document().SavedFile();
  ShowMessage(tr("Vehicle File Saved"));
  return true;
}

void TVehiclesWin::SaveFile() { SaveRecords(); }

void TVehiclesWin::ShowChangedRecords()
{
  if (const VehicleRecord* record = Vehicles.RecordAt(SelectedRecord()))
    ShowRecord(*record);
}

QString TVehiclesWin::TableText(int record, int column) const
{
  const VehicleRecord* r = Vehicles.RecordAt(record);
  if (!r || column < 0 || column >= VehicleRowCount)
    return QString();
  const TVehicleRow& row = VehicleRows[static_cast<size_t>(column)];
  if (row.Form != TRowForm::CheckBox)
    return GameText(RowText(*r, row));
  const TCheckBoxStates states = CheckBoxStatesOf(*r);
  const bool checked = row.Entry == vfRWD    ? states.RWD
                       : row.Entry == vfFWD  ? states.FWD
                       : row.Entry == vfRoof ? states.Roof
                                             : states.FourWheelTurning;
  return checked ? QStringLiteral("1") : QStringLiteral("0");
}

void TVehiclesWin::ObjectTreeDragOver(QObject*, QPoint, bool& Accept) { Accept = true; }

void TVehiclesWin::ObjectTreeDragDrop(QObject*, QPoint pos)
{
  QTreeWidgetItem* source = ObjectTree->GetSelected();
  QTreeWidgetItem* destination = ObjectTree->GetItemAtY(pos.y());
  const std::optional<int> from = TElTree::RecordIndexOf(source);
  const std::optional<int> to = TElTree::RecordIndexOf(destination);
  if (!from || !to)
    return;  // nothing dragged, or dropped where no vehicle lies
  std::string problem;
  if (!Vehicles.CanCopy(*from, *to, &problem)) {
    ShowMessage(QString::fromStdString(problem));
    return;
  }
  if (!ConfirmYesNo(tr("Copy Vehicle Record %1 to %2? This will also Save any other changes you have made.")
                        .arg(TElTree::GetText(source), TElTree::GetText(destination))))
    return;
  // The copy carries the source's pending changes, and must not copy over unsaved ones.
  if (!SaveRecords())
    return;
  if (!Vehicles.CopyRecordData(*from, *to)) {
    // Refused before writing: the file and the window stay as they are (or are reloaded on Yes).
    if (Vehicles.Guard().Refusal() != TFileGuard::TRefusal::None) {
      if (!ReportRefusedWrite())
        ShowMessage(QString::fromStdString(Vehicles.ErrorString()));
      return;
    }
    ShowMessage(QString::fromStdString(Vehicles.ErrorString()));
  }
  LoadFile(FileName);
}

void TVehiclesWin::FormClose() { Vehicles.Close(); }

#include "weapons/Weapons.h"

#include "binfile/Progress.h"
#include "binfile/Trim.h"
#include "ui/Dialogs.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "weapons/WeaponsAdapter.h"

#include <QHeaderView>

TWeaponsWin::TWeaponsWin(QWidget* parent)
    : TEditorWin(std::make_unique<TWeaponsDocument>(), parent),
      WeaponsFile(static_cast<TWeaponsDocument&>(Document()).FileObject),
      History(static_cast<TWeaponsDocument&>(Document()).History)
{
  setObjectName("WeaponsWin");
  SetCaption("Weapons Editor");
  SetDesignSize(729, 450);

  ObjectTree->setRootIsDecorated(true);
  ObjectTree->setSortingEnabled(false);
  connect(ObjectTree, &TElTree::ItemSelectedChange, this, &TWeaponsWin::ObjectTreeItemSelectedChange);

  StringTree->SetHeaderSections({tr("Item"), tr("Data")});
  StringTree->setRootIsDecorated(false);
  for (const TWeaponRow& row : WeaponRows)
    StringTree->Add(nullptr, QString::fromLatin1(row.Label), ShownFieldName(QString::fromLatin1(row.Label)));
  SplitterH->setSizes({249, 729 - 249 - 5});

  TreeEdit = new TElTreeInplaceAdvancedEdit(StringTree);
  TreeEdit->setObjectName("TreeEdit");
  TreeEdit->OnBeforeOperation = [this](bool& d) { TreeEditBeforeOperation(d); };
  TreeEdit->OnValidateResult = [this](bool& v) { TreeEditValidateResult(v); };

  TreeComboEdit = new TElTreeInplaceTreeComboEdit(StringTree);
  TreeComboEdit->setObjectName("TreeComboEdit");
  TreeComboEdit->OnBeforeOperation = [this](bool& d) { TreeComboEditBeforeOperation(d); };
  TreeComboEdit->OnValidateResult = [this](bool& v) { TreeComboEditValidateResult(v); };
  TreeComboEdit->OnAfterOperation = [this](bool& a, bool& d) { TreeComboEditAfterOperation(a, d); };

  FormCreate();
}

TWeaponsWin::~TWeaponsWin() = default;

void TWeaponsWin::FormCreate()
{
  // The rows of named values (8 and 9) open the drop-down list, the others (0 to 7) the number editor.
  for (int row = 0; row < WeaponRowCount; ++row)
    StringTree->SetCellStyle(StringTree->GetItem(row),
                             WeaponRows[static_cast<size_t>(row)].Form == TWeaponForm::Named ? sftText : sftNumber);
}

void TWeaponsWin::FormClose() { WeaponsFile.Close(); }

void TWeaponsWin::LoadFile(const std::string& path)
{
  LoadRecords(
      path, WeaponsFile, [this] { return WeaponsFile.Load(FileName); },
      [this] {
        if (ObjectTree->GetCount() > 0)
          ObjectTree->Select(ObjectTree->GetFirstNode());
      });
}

void TWeaponsWin::BuildObjectTree()
{
  ObjectTree->BeginUpdate();
  ObjectTree->ClearItems();  // a reload lists the records afresh
  QList<TElTreeRecord> items;
  for (int i = 0; i < WeaponsFile.Count(); ++i) {
    const std::string& name = WeaponsFile.Records()[static_cast<size_t>(i)].Name;
    if (name.empty())
      continue;
    Progress().SetStatus(name);
    items.append({GameText(name), i});
  }
  ObjectTree->AddRecords(nullptr, items);
  ObjectTree->EndUpdate();
}

WeaponRecord* TWeaponsWin::RecordAt(int index) { return WeaponsFile.RecordAt(index); }

void TWeaponsWin::ShowRecord(const WeaponRecord& record)
{
  StringTree->BeginUpdate();
  for (int row = 0; row < WeaponRowCount; ++row)
    TElTree::SetColText(StringTree->GetItem(row), GameText(RowText(record, WeaponRows[static_cast<size_t>(row)])));
  StringTree->EndUpdate();
  StringTree->Update();
}

void TWeaponsWin::ApplyValue(const WeaponRecord& record, const std::string& label, const std::string& text)
{
  bool changed = false;
  Document().Change(label, [&] { changed = WeaponsFile.ApplyValue(record, label, text); });
  if (changed)
    Modified = true;
}

void TWeaponsWin::SaveFile()
{
  if (WeaponsFile.Save()) {
    Document().SavedFile();
    ShowMessage(tr("Weapon File Saved"));
  } else {
    ReportFailedSave(WeaponsFile.ErrorString());
  }
}

void TWeaponsWin::ShowChangedRecords()
{
  if (const WeaponRecord* record = SelectedRecord())
    ShowRecord(*record);
}

QString TWeaponsWin::TableText(int record, int column) const
{
  if (record < 0 || record >= WeaponsFile.Count() || column < 0 || column >= WeaponRowCount)
    return QString();
  return GameText(RowText(WeaponsFile.Records()[static_cast<size_t>(record)], WeaponRows[static_cast<size_t>(column)]));
}

WeaponRecord* TWeaponsWin::SelectedRecord()
{
  const std::optional<int> index = TElTree::RecordIndexOf(ObjectTree->GetSelected());
  return index ? RecordAt(*index) : nullptr;
}

QTreeWidgetItem* TWeaponsWin::SelectedRow() const
{
  QTreeWidgetItem* row = StringTree->GetSelected();
  return row ? row : StringTree->GetFocused();
}

void TWeaponsWin::ObjectTreeItemSelectedChange(QTreeWidgetItem* item)
{
  const std::optional<int> index = TElTree::RecordIndexOf(item);
  if (WeaponRecord* record = index ? RecordAt(*index) : nullptr)
    ShowRecord(*record);
}

void TWeaponsWin::TreeEditBeforeOperation(bool& DefaultConversion)
{
  DefaultConversion = true;
  const QTreeWidgetItem* row = SelectedRow();
  TreeEdit->SetMaxLength(InputLength(FindWeaponRow(std::string(Trim(GameBytes(TElTree::GetText(row)))))));
}

void TWeaponsWin::TreeEditValidateResult(bool& InputValid)
{
  QTreeWidgetItem* row = SelectedRow();
  std::string typed;
  QString refused;
  const bool storable = GameBytes(TreeEdit->GetText(), &typed, &refused);
  if (!storable)
    ShowMessage(CannotStoreMessage(refused));
  const std::string text(Trim(typed));
  const std::string current(Trim(GameBytes(TElTree::GetColText(row))));
  const std::string label(Trim(GameBytes(TElTree::GetText(row))));
  const TWeaponRow* field = FindWeaponRow(label);
  // The object name takes any text; the other rows take numbers.
  const std::string rule = field && field->Form != TWeaponForm::Text
                               ? NumberEntryRule(label, field->Form == TWeaponForm::Integer, InputLength(field))
                               : std::string();
  WeaponRecord* record = SelectedRecord();
  if (storable && record && row && TWeaponsFile::AcceptsInput(label, text)) {
    ApplyEntry(*TreeEdit, GameText(text), GameText(current), rule, [&] { ApplyValue(*record, label, text); });
    InputValid = true;
  } else {
    TreeEdit->SetText(GameText(current));
    if (storable && record && !rule.empty())
      ShowEntryRefused(GameText(text), rule);
    InputValid = false;
  }
}

void TWeaponsWin::TreeComboEditBeforeOperation(bool& DefaultConversion)
{
  DefaultConversion = true;
  TreeComboEdit->SetShowLines(true);
  TreeComboEdit->SetReadOnly(true);
  TreeComboEdit->ClearItems();
  const TWeaponRow* row = FindWeaponRow(std::string(Trim(GameBytes(TElTree::GetText(SelectedRow())))));
  if (row && row->Form == TWeaponForm::Named)
    for (const TValueName& pair : row->Names)
      TreeComboEdit->AddItem(QString::fromLatin1(pair.Name));
}

void TWeaponsWin::TreeComboEditValidateResult(bool& InputValid)
{
  std::string bytes;
  QString refused;
  if (!GameBytes(TreeComboEdit->GetText(), &bytes, &refused)) {
    ShowMessage(CannotStoreMessage(refused));
    InputValid = false;
    return;
  }
  // Tree paths in the list may come back with a leading separator.
  const QString text = TreeComboEdit->GetText();
  if (text.startsWith('\\'))
    TreeComboEdit->SetText(text.mid(1));
  // With no record shown there is nothing to change: the cell keeps its text.
  InputValid = SelectedRecord() != nullptr;
}

void TWeaponsWin::TreeComboEditAfterOperation(bool& Accepted, bool& DefaultConversion)
{
  Accepted = true;
  DefaultConversion = true;
  const std::string text(Trim(GameBytes(TreeComboEdit->GetText())));
  const std::string label(Trim(GameBytes(TElTree::GetText(SelectedRow()))));
  if (WeaponRecord* record = SelectedRecord())
    ApplyValue(*record, label, text);
}

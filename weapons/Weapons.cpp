/*
 * Builds the weapons editor window. It registers the window for its file kind with null-terminated
 * tables of field names and progress titles. The file and the history are the document's, and the
 * window holds references to them. Tree items carry file record indices, and picking one makes
 * that record the document's current record, which the grid shows. IndexOf turns a record
 * reference back into its index by its address in the file's vector, so ShowRecord and ApplyValue
 * take only records that live in the file.
 */
#include "weapons/Weapons.h"

#include "binfile/Progress.h"
#include "ui/Dialogs.h"
#include "ui/GameText.h"
#include "ui/ValueEditors.h"
#include "views/RecordViews.h"
#include "views/grid/GridView.h"
#include "weapons/WeaponsAdapter.h"

#include <QHeaderView>

namespace {

// Translatable and ended by nullptr, which marks the end of the list.
const char* const FieldNames[] = {
    QT_TRANSLATE_NOOP("TFieldNames", "Name"),          QT_TRANSLATE_NOOP("TFieldNames", "Object"),
    QT_TRANSLATE_NOOP("TFieldNames", "RoundsPerClip"), QT_TRANSLATE_NOOP("TFieldNames", "TotalRounds"),
    QT_TRANSLATE_NOOP("TFieldNames", "Range"),         QT_TRANSLATE_NOOP("TFieldNames", "Damage"),
    QT_TRANSLATE_NOOP("TFieldNames", "BurstRateMS"),   QT_TRANSLATE_NOOP("TFieldNames", "ReloadRateMS"),
    QT_TRANSLATE_NOOP("TFieldNames", "RecoilStyle"),   QT_TRANSLATE_NOOP("TFieldNames", "SoundType"),
    QT_TRANSLATE_NOOP("TFieldNames", "HoldingType"),   nullptr,
};

const char* const ProgressTitles[] = {
    QT_TRANSLATE_NOOP("TProgressTitles", "Reading Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Weapon Objects"),
    nullptr,
};

}  // namespace

// Ties the weapons kind to a factory for its window, its caption and both tables; the last entry
// is null.
const TKindWindow WeaponsWindow{&WeaponsKind,
                                []() -> TEditorWin* { return new TWeaponsWin; },
                                QT_TRANSLATE_NOOP("TEditorCaptions", "Weapons Editor"),
                                FieldNames,
                                ProgressTitles,
                                nullptr};

// Both references bind to members of the document that the base has just taken ownership of.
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
  // The rows of named values (8 and 9) open the drop-down list, the others (0 to 7) the number editor.
  TRecordViews::Attach(*this);
  // Only valid after Attach, which creates the grid view; the two editors are the grid's own.
  Grid = qobject_cast<TGridView*>(Views->View("grid"));
  TreeEdit = Grid->Editors->Line;
  TreeComboEdit = Grid->Editors->List;
  // The tree keeps 249 of the 729-wide design, and the grid gets the rest less 5.
  SplitterH->setSizes({249, 729 - 249 - 5});
}

TWeaponsWin::~TWeaponsWin() = default;

void TWeaponsWin::FormClose() { WeaponsFile.Close(); }

void TWeaponsWin::LoadFile(const std::string& path)
{
  LoadRecords(
      path, WeaponsFile, [this] { return WeaponsFile.Load(FileName); },
      [this] {
        // After a load, the first node is selected when the tree has any.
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
    // Unnamed records are left out, but each item keeps its index in the file, so tree positions
    // and record indices can differ.
    if (name.empty())
      continue;
    Progress().SetStatus(name);
    items.append({GameText(name), i});
  }
  ObjectTree->AddRecords(nullptr, items);
  ObjectTree->EndUpdate();
}

WeaponRecord* TWeaponsWin::RecordAt(int index) { return WeaponsFile.RecordAt(index); }

int TWeaponsWin::IndexOf(const WeaponRecord& record) const
{
  const std::vector<WeaponRecord>& records = WeaponsFile.Records();
  // A record inside the vector gives its offset, so the third record gives 2; any other reference,
  // or an empty file, gives -1.
  return !records.empty() && &record >= &records.front() && &record <= &records.back()
             ? static_cast<int>(&record - &records.front())
             : -1;
}

void TWeaponsWin::ShowRecord(const WeaponRecord& record) { Grid->ShowRecord(IndexOf(record)); }

void TWeaponsWin::ApplyValue(const WeaponRecord& record, const std::string& label, const std::string& text)
{
  Doc().ApplyValue(IndexOf(record), label, text);
}

void TWeaponsWin::SaveFile()
{
  if (WeaponsFile.Save()) {
    // Only a save that succeeded marks the document saved; a failure reports the file's error.
    Document().SavedFile();
    ShowMessage(tr("Weapon File Saved"));
  } else {
    ReportFailedSave(WeaponsFile.Error());
  }
}

void TWeaponsWin::ObjectTreeItemSelectedChange(QTreeWidgetItem* item)
{
  // An item with no record index changes nothing.
  if (const std::optional<int> index = TElTree::RecordIndexOf(item))
    Document().SetCurrent(*index);
}

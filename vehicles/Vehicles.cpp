/*
 * Builds and runs the vehicles editor window: a list of vehicles on the left and the grid of the
 * current vehicle's values on the right. The window makes a TVehiclesDocument and keeps references
 * to its file object and undo history. Selecting a vehicle makes it the document's current record,
 * which the grid view then shows. In-place edits and check box clicks reach the document through
 * ApplyValue, which records each change as a named undo step. Dropping one vehicle on another
 * saves the file, copies the record and reloads everything.
 */
#include "vehicles/Vehicles.h"

#include "binfile/Progress.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "ui/ValueEditors.h"
#include "vehicles/VehiclesAdapter.h"
#include "views/RecordViews.h"
#include "views/grid/GridView.h"

#include <QTimer>

namespace {

// Field names, marked for translation in the TFieldNames context and ended by a null entry;
// VehiclesWindow hands them on as its field list.
const char* const FieldNames[] = {
    QT_TRANSLATE_NOOP("TFieldNames", "Name"),
    QT_TRANSLATE_NOOP("TFieldNames", "Weight"),
    QT_TRANSLATE_NOOP("TFieldNames", "HitPoints"),
    QT_TRANSLATE_NOOP("TFieldNames", "DownForceFront"),
    QT_TRANSLATE_NOOP("TFieldNames", "DownForceRear"),
    QT_TRANSLATE_NOOP("TFieldNames", "PushFactor1"),
    QT_TRANSLATE_NOOP("TFieldNames", "PushFactor2"),
    QT_TRANSLATE_NOOP("TFieldNames", "Gears"),
    QT_TRANSLATE_NOOP("TFieldNames", "GearFactor"),
    QT_TRANSLATE_NOOP("TFieldNames", "GearSpeedFactor"),
    QT_TRANSLATE_NOOP("TFieldNames", "ShiftDelayTicks"),
    QT_TRANSLATE_NOOP("TFieldNames", "FirstGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "SecondGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "ThirdGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "FourthGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "RWD"),
    QT_TRANSLATE_NOOP("TFieldNames", "FWD"),
    QT_TRANSLATE_NOOP("TFieldNames", "MaxPower"),
    QT_TRANSLATE_NOOP("TFieldNames", "MaxSpeedKMH"),
    QT_TRANSLATE_NOOP("TFieldNames", "RedLineRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "MaxRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "IdleRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandPeakRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandKwHi"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandKwLo"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandRPMHi"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandRPMLo"),
    QT_TRANSLATE_NOOP("TFieldNames", "SpeedModifier"),
    QT_TRANSLATE_NOOP("TFieldNames", "CenterOfGravity"),
    QT_TRANSLATE_NOOP("TFieldNames", "RearWheelSlip"),
    QT_TRANSLATE_NOOP("TFieldNames", "FourWheelTurning"),
    QT_TRANSLATE_NOOP("TFieldNames", "Roof"),
    QT_TRANSLATE_NOOP("TFieldNames", "RecordLength"),
    nullptr,
};

// Progress titles for reading, saving and copying, ended by a null entry like FieldNames.
const char* const ProgressTitles[] = {
    QT_TRANSLATE_NOOP("TProgressTitles", "Reading Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Vehicle Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Copying Vehicle Object"),
    nullptr,
};

}  // namespace

// Links the vehicles kind to this window: its factory, caption, field names and progress titles.
const TKindWindow VehiclesWindow{&VehiclesKind,
                                 []() -> TEditorWin* { return new TVehiclesWin; },
                                 QT_TRANSLATE_NOOP("TEditorCaptions", "Vehicles Editor"),
                                 FieldNames,
                                 ProgressTitles,
                                 nullptr};

// The base class is built first and owns the document, so Document() is valid when Vehicles and
// History are bound to the document's members.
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
    // Deferred to the event loop with a zero-delay timer. Guarded wraps the handler so that a
    // failure inside it is handled there rather than escaping into the event loop.
    QTimer::singleShot(0, this, [this, pos] { Guarded([&] { ObjectTreeDragDrop(nullptr, pos); }); });
  };

  StringTree->SetHeaderSections({tr("Item"), tr("Data")});
  StringTree->setRootIsDecorated(false);
  // The string tree stays disabled; the values are edited in the grid.
  StringTree->setEnabled(false);
  TRecordViews::Attach(*this);
  // Must follow TRecordViews::Attach, which makes the views; the "grid" view is fetched from them
  // and cast, and every line below dereferences Grid.
  Grid = qobject_cast<TGridView*>(Views->View("grid"));
  TreeEdit = Grid->Editors->Line;
  TreeCheckBox = new TElTreeInplaceCheckBox(StringTree);
  TreeCheckBox->setObjectName("TreeCheckBox");
  // The four check boxes are the grid's own cells for these rows, looked up by caption.
  RWDCheckBox = Grid->CheckBox("RWD");
  FWDCheckBox = Grid->CheckBox("FWD");
  FourWheelTurningCheckBox = Grid->CheckBox("FourWheelTurning");
  RoofCheckBox = Grid->CheckBox("Roof");

  // The left pane gets 249 of the design width of 613; the right pane gets the remaining 613 − 249
  // − 5 = 359.
  SplitterH->setSizes({249, 613 - 249 - 5});
}

TVehiclesWin::~TVehiclesWin() = default;

QTreeWidgetItem* TVehiclesWin::Row(const QString& caption) const { return Grid->Row(caption); }

void TVehiclesWin::LoadFile(const std::string& path)
{
  // Once loaded, selecting the first node triggers ObjectTreeItemSelectedChange, which makes that
  // vehicle current.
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
  // Each item keeps its record index, so a skipped record leaves a gap without shifting the later
  // ones: if record 1 has an empty display name, items hold indices 0, 2, 3 and so on.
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
  // An item that carries no record index changes nothing.
  if (const std::optional<int> index = TElTree::RecordIndexOf(item))
    Document().SetCurrent(*index);
}

void TVehiclesWin::ShowRecord(const VehicleRecord& record)
{
  const std::vector<VehicleRecord>& records = Vehicles.Records();
  // Only a reference into the file's record vector is shown; its index is its offset from the
  // first element, so the third element gives index 2. A record outside the vector is ignored.
  if (!records.empty() && &record >= &records.front() && &record <= &records.back())
    Grid->ShowRecord(static_cast<int>(&record - &records.front()));
}

int TVehiclesWin::SelectedRecord() const
{
  // Read from the document's current record rather than from the tree, and -1 when the document
  // holds no such record.
  const int record = Document().CurrentRecord();
  return Document().HoldsRecord(record) ? record : -1;
}

void TVehiclesWin::ApplyValue(int index, const std::string& caption, const std::string& entry)
{
  ApplyValue(index, caption, entry, caption);
}

void TVehiclesWin::ApplyValue(int index, const std::string& caption, const std::string& entry, const std::string& step)
{
  Doc().ApplyValue(index, caption, entry, step);
}

bool TVehiclesWin::SaveRecords()
{
  const bool saved = Vehicles.Save();
  // On failure, Modified is left set and the file's error is reported; false tells the
  // drag-and-drop copy not to go on.
  if (!saved) {
    ReportFailedSave(Vehicles.Error());
    return false;
  }
  Document().SavedFile();
  ShowMessage(tr("Vehicle File Saved"));
  return true;
}

// The result is dropped; SaveRecords has already told the user.
void TVehiclesWin::SaveFile() { SaveRecords(); }

void TVehiclesWin::ObjectTreeDragOver(QObject*, QPoint, bool& Accept) { Accept = true; }

void TVehiclesWin::ObjectTreeDragDrop(QObject*, QPoint pos)
{
  QTreeWidgetItem* source = ObjectTree->GetSelected();
  // The dragged vehicle is the selected item; the target is whatever item lies at the drop point's
  // height.
  QTreeWidgetItem* destination = ObjectTree->GetItemAtY(pos.y());
  const std::optional<int> from = TElTree::RecordIndexOf(source);
  const std::optional<int> to = TElTree::RecordIndexOf(destination);
  if (!from || !to)
    return;  // nothing dragged, or dropped where no vehicle lies
  TReason problem;
  // Checked before any question is asked, so a refused copy costs no save.
  if (!Vehicles.CanCopy(*from, *to, &problem)) {
    ShowMessage(ShownReason(problem, Document().Window()));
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
      // If ReportRefusedWrite returns false, the file's error is shown instead.
      if (!ReportRefusedWrite())
        ShowMessage(ShownReason(Vehicles.Error(), Document().Window()));
      return;
    }
    // Any other failure is shown, and the file is still reloaded below.
    ShowMessage(ShownReason(Vehicles.Error(), Document().Window()));
  }
  // Reloading rebuilds the tree and empties the undo history, which cannot span the copy.
  LoadFile(FileName);
}

// Closes the vehicles file when the window closes.
void TVehiclesWin::FormClose() { Vehicles.Close(); }

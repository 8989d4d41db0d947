/*
 * Serves the vehicles records to the shared views as a keyed document. It describes one row per
 * vehicle field, gives each record's text per row, and turns in-place entries and check box clicks
 * into changes of the file object. Every change passes through the five-argument ApplyValue, which
 * makes it one undo step through Change and sets Modified only when the file reports a change.
 */
#include "vehicles/VehiclesDocument.h"

#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "ui/Dialogs.h"
#include "ui/GameText.h"
#include "vehicles/VehiclesAdapter.h"

namespace {

// Entries are at most this many characters long.
constexpr int EntryLength = 5;

}  // namespace

// The record field list and a factory that wraps the file in the exchange adapter.
TVehiclesDocument::TVehiclesDocument()
    : TRecordDocument(VehicleRecordFields(), [](TVehiclesFile& file) { return Exchange::AdaptRecords(file); })
{
}

const TKindWindow* TVehiclesDocument::Window() const { return &VehiclesWindow; }

const TFileKind* TVehiclesDocument::Kind() const { return &VehiclesKind; }

std::vector<TFieldRow> TVehiclesDocument::Rows(int) const
{
  // Built once and shared: the record argument is ignored, so every vehicle has the same rows.
  static const std::vector<TFieldRow> rows = [] {
    std::vector<TFieldRow> made;
    for (const TVehicleRow& row : VehicleRows) {
      TFieldRow shown;
      shown.Key = row.Caption;
      switch (row.Form) {
        case TRowForm::Text: break;  // the name changes nothing
        case TRowForm::Whole:
        case TRowForm::G7:
          shown.Editor = TValueEditor::Number;
          shown.MaxLength = EntryLength;
          // Only Weight gets the whole-number rule; every number row is capped at EntryLength
          // characters.
          shown.Rule = NumberEntryRule(row.Caption, row.Entry == vfWeight, EntryLength);
          break;
        case TRowForm::CheckBox: shown.Editor = TValueEditor::Check; break;
      }
      made.push_back(shown);
    }
    return made;
  }();
  return rows;
}

QString TVehiclesDocument::Text(int record, const std::string& key) const
{
  // An index the document doesn't hold, or an unknown key, gives an empty text.
  const VehicleRecord* r = HoldsRecord(record) ? &FileObject.Records()[static_cast<size_t>(record)] : nullptr;
  const TVehicleRow* row = FindVehicleRow(key);
  if (!r || !row)
    return QString();
  if (row->Form != TRowForm::CheckBox)
    return GameText(RowText(*r, *row));
  // Boxes show the state CheckBoxStatesOf reads from the record, as "1" or "0", not the raw stored
  // number.
  const TCheckBoxStates states = CheckBoxStatesOf(*r);
  const bool checked = row->Entry == vfRWD    ? states.RWD
                       : row->Entry == vfFWD  ? states.FWD
                       : row->Entry == vfRoof ? states.Roof
                                              : states.FourWheelTurning;
  return checked ? QStringLiteral("1") : QStringLiteral("0");
}

bool TVehiclesDocument::TakeEntry(int record, const std::string& key, TEntry& entry)
{
  const QString typed = entry.Typed.trimmed();
  std::string bytes;
  QString refused;
  const bool storable = GameBytes(typed, &bytes, &refused);
  if (!storable)
    ShowMessage(CannotStoreMessage(refused));  // the entry stays empty, so it is refused below
  entry.Shown = typed;
  entry.PutBack = entry.Current.trimmed();
  const bool held = HoldsRecord(record);
  // Only numeric text for a held record is passed on: "abc" returns false with TellRule set, so
  // the editor gets its value back and the status bar shows the rule.
  if (held && !bytes.empty() && TBinaryFile::IsNumericText(bytes)) {
    ApplyValue(record, key, bytes, key);
    return true;
  }
  // An entry that could not be stored already got its own message, so the rule is not told as
  // well.
  entry.TellRule = held && storable;
  return false;
}

void TVehiclesDocument::Toggle(int record, const std::string& key, bool checked)
{
  const TVehicleRow* row = FindVehicleRow(key);
  // Clicks for an unknown record, an unknown key or a row that is not a check box are ignored.
  if (!HoldsRecord(record) || !row || row->Form != TRowForm::CheckBox)
    return;
  TCheckBoxStates boxes = CheckBoxStatesOf(FileObject.Records()[static_cast<size_t>(record)]);
  switch (row->Entry) {
    case vfRWD: boxes.RWD = checked; break;
    case vfFWD: boxes.FWD = checked; break;
    case vfRoof: boxes.Roof = checked; break;
    default: boxes.FourWheelTurning = checked; break;
  }
  // The clicked box is copied into the record with the others, as any change copies them.
  ApplyValue(record, "Unknown", std::string(), key, boxes);
}

void TVehiclesDocument::ApplyValue(int index, const std::string& caption, const std::string& entry,
                                   const std::string& step)
{
  // The record's own current box states go with the entry; nothing happens for an index the
  // document doesn't hold.
  if (HoldsRecord(index))
    ApplyValue(index, caption, entry, step, CheckBoxStatesOf(FileObject.Records()[static_cast<size_t>(index)]));
}

void TVehiclesDocument::ApplyValue(int index, const std::string& caption, const std::string& entry,
                                   const std::string& step, const TCheckBoxStates& boxes)
{
  bool changed = false;
  // The file object's change runs inside Change, so it becomes one undo step named `step`. An
  // entry that changes nothing leaves Modified as it was.
  Change(step, [&] { changed = FileObject.ApplyValue(index, caption, entry, boxes); });
  if (changed)
    Modified = true;
}

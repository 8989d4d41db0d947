/*
 * Gives the record views a missions document built on TRecordDocument, which holds the record
 * fields and makes the adapter. It supplies grid rows and cell texts. A typed entry is taken into
 * the file as one named undo step.
 */
#include "tests/kinds/planted/missions/MissionsDocument.h"

#include "binfile/Convert.h"
#include "exchange/Text.h"
#include "tests/kinds/planted/missions/MissionsAdapter.h"
#include "ui/GameText.h"

TMissionsDocument::TMissionsDocument()
    : TRecordDocument(MissionRecordFields(), [](TMissionsFile& file) { return AdaptMissions(file); })
{
}

const TFileKind* TMissionsDocument::Kind() const { return &MissionsKind; }

const TKindWindow* TMissionsDocument::Window() const { return &MissionsWindow; }

// The record index is unused: every mission gets the same two rows, each a number editor capped at
// six characters.
std::vector<TFieldRow> TMissionsDocument::Rows(int) const
{
  std::vector<TFieldRow> rows(2);
  rows[0].Key = "Reward";
  rows[1].Key = "Difficulty";
  for (TFieldRow& row : rows) {
    row.Editor = TValueEditor::Number;
    row.MaxLength = 6;
    row.Rule = TReason::Plain(row.Key + " takes a whole number");
  }
  return rows;
}

QString TMissionsDocument::Text(int record, const std::string& key) const
{
  // An index with no record gives an empty text rather than a failure.
  const MissionRecord* r = FileObject.RecordAt(record);
  if (!r)
    return QString();
  return key == "Reward" ? QString::number(r->Reward) : GameText(Exchange::FloatText(r->Difficulty));
}

bool TMissionsDocument::TakeEntry(int record, const std::string& key, TEntry& entry)
{
  entry.Shown = entry.Typed.trimmed();
  entry.PutBack = entry.Current;
  entry.TellRule = true;
  bool taken = false;
  // Wrapping the apply in Change, under the field's key, makes the undo step carry the field's
  // name. Any key other than "Reward" goes to field 1, Difficulty.
  Change(key, [&] { taken = FileObject.ApplyValue(record, key == "Reward" ? 0 : 1, GameBytes(entry.Shown)); });
  // Modified is set only when the file took the value, so a refused entry leaves the document
  // unmodified.
  if (taken)
    Modified = true;
  return taken;
}

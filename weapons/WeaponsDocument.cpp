/*
 * Connects the weapons file to the record editor's grid. Rows builds the ten grid rows once from
 * WeaponRows, and Text renders a record's value for a row. TakeEntry turns an edited cell back
 * into a value, and ApplyValue writes that value to the file object inside one undo step. Entries
 * are converted to game bytes and trimmed before any test, so the shown and restored texts match
 * what the file can hold.
 */
#include "weapons/WeaponsDocument.h"

#include "binfile/Convert.h"
#include "binfile/Trim.h"
#include "ui/Dialogs.h"
#include "ui/GameText.h"
#include "weapons/WeaponsAdapter.h"

TWeaponsDocument::TWeaponsDocument()
    : TRecordDocument(WeaponRecordFields(), [](TWeaponsFile& file) { return Exchange::AdaptRecords(file); })
{
}

const TKindWindow* TWeaponsDocument::Window() const { return &WeaponsWindow; }

const TFileKind* TWeaponsDocument::Kind() const { return &WeaponsKind; }

std::vector<TFieldRow> TWeaponsDocument::Rows(int) const
{
  // Built once on the first call and shared by every record; the record argument is unused because
  // all records show the same ten rows.
  static const std::vector<TFieldRow> rows = [] {
    std::vector<TFieldRow> made;
    for (const TWeaponRow& row : WeaponRows) {
      TFieldRow shown;
      shown.Key = row.Label;
      if (row.Form == TWeaponForm::Named) {
        shown.Editor = TValueEditor::Choice;
        for (const TValueName& pair : row.Names)
          shown.Choices.emplace_back(pair.Name);
      } else {
        shown.Editor = TValueEditor::Number;
        shown.MaxLength = InputLength(&row);
        // The object name takes any text; the other rows take numbers.
        if (row.Form != TWeaponForm::Text)
          shown.Rule = NumberEntryRule(row.Label, row.Form == TWeaponForm::Integer, InputLength(&row));
      }
      made.push_back(shown);
    }
    return made;
  }();
  return rows;
}

QString TWeaponsDocument::Text(int record, const std::string& key) const
{
  const TWeaponRow* row = FindWeaponRow(key);
  // An out-of-range record or an unknown key shows an empty cell.
  if (!HoldsRecord(record) || !row)
    return QString();
  return GameText(RowText(FileObject.Records()[static_cast<size_t>(record)], *row));
}

bool TWeaponsDocument::TakeEntry(int record, const std::string& key, TEntry& entry)
{
  const TWeaponRow* row = FindWeaponRow(key);
  if (row && row->Form == TWeaponForm::Named) {
    // A name picked from the list.
    if (!HoldsRecord(record))
      return false;
    // Named rows skip AcceptsInput; the picked name goes straight to ApplyValue, which maps it to
    // a value through PickedValue.
    ApplyValue(record, key, std::string(Trim(GameBytes(entry.Typed))));
    return true;
  }
  std::string typed;
  QString refused;
  const bool storable = GameBytes(entry.Typed, &typed, &refused);
  if (!storable)
    ShowMessage(CannotStoreMessage(refused));
  const std::string text(Trim(typed));
  const std::string current(Trim(GameBytes(entry.Current)));
  // Shown and PutBack are set before the apply test, so the editor has both the cleaned entry and
  // the prior value whichever way it goes.
  entry.Shown = GameText(text);
  entry.PutBack = GameText(current);
  const bool held = HoldsRecord(record);
  if (storable && held && row && TWeaponsFile::AcceptsInput(key, text)) {
    ApplyValue(record, key, text);
    return true;
  }
  // Since AcceptsInput always passes for Text rows, TellRule is set only when a numeric entry
  // failed AcceptsInput, not when storing or finding the record failed.
  entry.TellRule = storable && held && row && row->Form != TWeaponForm::Text;
  return false;
}

void TWeaponsDocument::ApplyValue(int index, const std::string& label, const std::string& text)
{
  const WeaponRecord* record = FileObject.RecordAt(index);
  if (!record)
    return;
  bool changed = false;
  // The change is one undo step named after the row; Modified is set only when a field really
  // changed, so reapplying the same text leaves it as it was.
  Change(label, [&] { changed = FileObject.ApplyValue(*record, label, text); });
  if (changed)
    Modified = true;
}

/*
 * Ties a tree's two in-place editors to the document: Line for typed values and List for picks
 * from a row's choices. Each hook asks `edited_` for the record, row and current value at the
 * moment it runs, and hands the entry to the document's TakeShownEntry. When an entry is refused,
 * the editor gets back the document's text, and the row's rule reaches the window as a status tip
 * worded by TellEntryRefused from ShownReason.
 */
#include "ui/ValueEditors.h"

#include "binfile/Convert.h"
#include "ui/Dialogs.h"
#include "ui/ElTreeInplaceAdvancedEdit.h"
#include "ui/ElTreeInplaceTreeComboEdit.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QWidget>

void TellEntryRefused(QWidget& window, const QString& entry, const TReason& rule, const TKindWindow* kind)
{
  const QString shown = ShownReason(rule, kind);
  // An empty entry is named as an empty value rather than quoted.
  QStatusTipEvent tip(entry.isEmpty()
                          ? QCoreApplication::translate("TEditorWin", "An empty value was not taken: %1.").arg(shown)
                          : QCoreApplication::translate("TEditorWin", "\"%1\" was not taken: %2.").arg(entry, shown));
  // Delivered at once, before this returns.
  QCoreApplication::sendEvent(&window, &tip);
}

TValueEditors::TValueEditors(TDocument& document, QWidget& window, TElTree* tree, std::function<TEditedValue()> edited,
                             QObject* parent)
    : QObject(parent),
      Line(new TElTreeInplaceAdvancedEdit(tree, this)),
      List(new TElTreeInplaceTreeComboEdit(tree, this)),
      document_(document),
      window_(window),
      edited_(std::move(edited))
{
  Line->setObjectName("TreeEdit");
  List->setObjectName("TreeComboEdit");
  // Each hook forwards to a member; the editors call them around their edits.
  Line->OnBeforeOperation = [this](bool& defaultConversion) { TreeEditBeforeOperation(defaultConversion); };
  Line->OnValidateResult = [this](bool& valid) { TreeEditValidateResult(valid); };
  List->OnBeforeOperation = [this](bool& defaultConversion) { TreeComboEditBeforeOperation(defaultConversion); };
  List->OnValidateResult = [this](bool& valid) { TreeComboEditValidateResult(valid); };
  List->OnAfterOperation = [this](bool& accepted, bool& defaultConversion) {
    TreeComboEditAfterOperation(accepted, defaultConversion);
  };
}

// Check and None have no in-place editor here, so they get null.
TElTreeInplaceEditor* TValueEditors::EditorFor(TValueEditor editor) const
{
  switch (editor) {
    case TValueEditor::Number: return Line;
    case TValueEditor::Choice: return List;
    case TValueEditor::None:
    case TValueEditor::Check: break;
  }
  return nullptr;
}

void TValueEditors::TreeEditBeforeOperation(bool& DefaultConversion)
{
  DefaultConversion = true;
  // A length of 0 or less leaves the editor's limit as it was.
  if (const int length = edited_().Row.MaxLength; length > 0)
    Line->SetMaxLength(length);
}

void TValueEditors::TreeEditValidateResult(bool& InputValid)
{
  const TEditedValue value = edited_();
  TEntry entry;
  entry.Typed = Line->GetText();
  entry.Current = value.Current;
  bool taken = false;
  try {
    // False is a refusal; the entry's PutBack, Shown and TellRule are read after this call.
    taken = document_.TakeShownEntry(value.Record, value.Row.Key, entry);
  } catch (const EConvertError&) {
    // The entry passed the character check but is no number: the value stays, and the error goes
    // on to the general error report.
    Line->SetText(entry.PutBack);
    TellEntryRefused(window_, entry.Shown, value.Row.Rule, document_.Window());
    throw;
  }
  if (!taken) {
    Line->SetText(entry.PutBack);
    if (entry.TellRule)
      TellEntryRefused(window_, entry.Shown, value.Row.Rule, document_.Window());
  }
  InputValid = taken;
}

void TValueEditors::TreeComboEditBeforeOperation(bool& DefaultConversion)
{
  DefaultConversion = true;
  List->SetShowLines(true);
  List->SetReadOnly(true);
  // The list is rebuilt on every edit from the current row's choices, read as Latin-1 bytes.
  List->ClearItems();
  for (const std::string& name : edited_().Row.Choices)
    List->AddItem(QString::fromLatin1(name.c_str()));
}

void TValueEditors::TreeComboEditValidateResult(bool& InputValid)
{
  std::string bytes;
  QString refused;
  // A text GameBytes cannot turn into bytes is refused with a message before it reaches the
  // document.
  if (!GameBytes(List->GetText(), &bytes, &refused)) {
    ShowMessage(CannotStoreMessage(refused));
    InputValid = false;
    return;
  }
  // Tree paths in the list may come back with a leading separator.
  const QString text = List->GetText();
  if (text.startsWith('\\'))
    List->SetText(text.mid(1));
  // With no record to change there is nothing to change: the cell keeps its text.
  InputValid = document_.HoldsRecord(edited_().Record);
}

void TValueEditors::TreeComboEditAfterOperation(bool& Accepted, bool& DefaultConversion)
{
  Accepted = true;
  DefaultConversion = true;
  const TEditedValue value = edited_();
  // Accepted and DefaultConversion are set before this return, so they hold with no record too.
  if (!document_.HoldsRecord(value.Record))
    return;
  TEntry entry;
  entry.Typed = List->GetText();
  entry.Current = value.Current;
  document_.TakeShownEntry(value.Record, value.Row.Key, entry);
}

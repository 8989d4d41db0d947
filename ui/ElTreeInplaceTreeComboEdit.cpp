#include "ui/ElTreeInplaceTreeComboEdit.h"

TElTreeInplaceTreeComboEdit::TElTreeInplaceTreeComboEdit(TElTree* tree) : TElTreeInplaceEditor(tree, {sftText}) {}

QWidget* TElTreeInplaceTreeComboEdit::CreateEditor(QWidget* parent)
{
  editor_ = new QComboBox(parent);
  editor_->setObjectName("TreeComboEditEditor");
  editor_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  editor_->setEditable(!readOnly_);
  return editor_;
}

QString TElTreeInplaceTreeComboEdit::GetText() const { return editor_ ? editor_->currentText() : QString(); }

void TElTreeInplaceTreeComboEdit::SetText(const QString& text)
{
  if (!editor_)
    return;
  int index = editor_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0 && !text.isEmpty()) {
    editor_->insertItem(0, text);  // keep a value the list does not know
    index = 0;
  }
  if (index >= 0)
    editor_->setCurrentIndex(index);
  else if (editor_->isEditable())
    editor_->setEditText(text);
}

void TElTreeInplaceTreeComboEdit::DropDown()
{
  if (editor_)
    editor_->showPopup();
}

void TElTreeInplaceTreeComboEdit::SetShowLines(bool) {}

void TElTreeInplaceTreeComboEdit::SetReadOnly(bool readOnly)
{
  readOnly_ = readOnly;
  if (editor_)
    editor_->setEditable(!readOnly);
}

void TElTreeInplaceTreeComboEdit::ClearItems()
{
  if (editor_)
    editor_->clear();
}

void TElTreeInplaceTreeComboEdit::AddItem(const QString& text)
{
  if (editor_)
    editor_->addItem(text);
}

/*
 * Edits a boolean cell with a check box, turning its state into the text True or False and back.
 */
#include "ui/ElTreeInplaceCheckBox.h"

TElTreeInplaceCheckBox::TElTreeInplaceCheckBox(TElTree* tree) : TElTreeInplaceEditor(tree, nullptr, {sftBool}) {}

QWidget* TElTreeInplaceCheckBox::CreateEditor(QWidget* parent)
{
  editor_ = new QCheckBox(parent);
  return editor_;
}

QString TElTreeInplaceCheckBox::GetText() const
{
  return editor_ && editor_->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void TElTreeInplaceCheckBox::SetText(const QString& text)
{
  // Any text but True unchecks the box; the match ignores case, so TRUE checks it.
  if (editor_)
    editor_->setChecked(text.compare("True", Qt::CaseInsensitive) == 0);
}

#include "ui/ElTreeInplaceAdvancedEdit.h"

#include <algorithm>

TElTreeInplaceAdvancedEdit::TElTreeInplaceAdvancedEdit(TElTree* tree, QObject* owner)
    : TElTreeInplaceEditor(tree, owner, {sftNumber, sftFloating})
{
}

QWidget* TElTreeInplaceAdvancedEdit::CreateEditor(QWidget* parent)
{
  editor_ = new QLineEdit(parent);
  editor_->setObjectName("TreeEditEditor");
  editor_->setFrame(false);
  maxLength_ = editor_->maxLength();
  edited_ = false;
  connect(editor_, &QLineEdit::textEdited, this, [this] {
    edited_ = true;
    FitMaxLength();
  });
  return editor_;
}

// As the user shortens a text longer than the limit, the limit comes back down with it.
// Setting a line edit's limit empties its undo history, so the limit is set only when it moves.
void TElTreeInplaceAdvancedEdit::FitMaxLength()
{
  if (!editor_)
    return;
  const int limit = std::max(maxLength_, static_cast<int>(editor_->text().size()));
  if (editor_->maxLength() != limit)
    editor_->setMaxLength(limit);
}

QString TElTreeInplaceAdvancedEdit::GetText() const { return editor_ ? editor_->text() : QString(); }

// QLineEdit cuts its text to its maximum length; a cell's longer value must open whole, or
// confirming it unchanged would store the cut text.
void TElTreeInplaceAdvancedEdit::SetText(const QString& text)
{
  if (!editor_)
    return;
  editor_->setMaxLength(std::max(maxLength_, static_cast<int>(text.size())));
  editor_->setText(text);
  edited_ = false;
}

void TElTreeInplaceAdvancedEdit::SetMaxLength(int length)
{
  maxLength_ = length;
  FitMaxLength();
}

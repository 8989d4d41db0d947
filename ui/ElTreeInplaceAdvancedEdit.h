#pragma once
#include "ui/ElTreeInplaceEditor.h"

#include <QLineEdit>

// The number editor: a line edit with a maximum text length. The limit is for typing: a
// longer text set into the editor is kept whole, never cut, and can be shortened but not
// lengthened until it is within the limit. A text set into the editor counts as untouched.
class TElTreeInplaceAdvancedEdit : public TElTreeInplaceEditor {
  Q_OBJECT
public:
  // Bound to `tree`, or with `tree` null to no tree, owned by `owner`.
  explicit TElTreeInplaceAdvancedEdit(TElTree* tree, QObject* owner = nullptr);
  QLineEdit* Editor() const { return editor_; }
  QWidget* EditorWidget() const override { return editor_; }
  QString GetText() const override;
  void SetText(const QString& text) override;
  void SetMaxLength(int length);
  bool UserChanged() const override { return editor_ && edited_; }

  QWidget* CreateEditor(QWidget* parent) override;
  void EditorClosed(QObject* widget) override
  {
    if (editor_ == widget)
      editor_ = nullptr;
  }

private:
  // Lets the editor hold its current text but nothing beyond the limit.
  void FitMaxLength();
  QLineEdit* editor_ = nullptr;
  int maxLength_ = 32767;
  bool edited_ = false;  // the user typed, deleted, pasted or cut in the open editor
};

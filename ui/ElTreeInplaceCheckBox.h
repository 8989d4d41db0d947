#pragma once
#include "ui/ElTreeInplaceEditor.h"

#include <QCheckBox>

// The boolean editor; bound to sftBool cells (the windows give no cell that type).
class TElTreeInplaceCheckBox : public TElTreeInplaceEditor {
  Q_OBJECT
public:
  explicit TElTreeInplaceCheckBox(TElTree* tree);
  QWidget* EditorWidget() const override { return editor_; }
  QString GetText() const override;
  void SetText(const QString& text) override;
  QWidget* CreateEditor(QWidget* parent) override;
  void EditorClosed(QObject* widget) override
  {
    if (editor_ == widget)
      editor_ = nullptr;
  }

private:
  QCheckBox* editor_ = nullptr;
};

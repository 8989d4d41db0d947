#pragma once
#include "ui/ElTreeInplaceEditor.h"

#include <QComboBox>

// The drop-down editor: a list of names to pick from. Read-only, the user can only pick a
// listed name; a text set that is not listed is kept as an extra first entry, so that
// confirming without picking gives the text back unchanged.
//
// It works as a property editor's drop-down: Alt+Down (or F4) opens the list, the arrow keys and
// typed letters move in it, Enter or a click picks a name (Picked: the tree confirms the edit at
// once), and Escape closes the list, leaving the value as it was. While the list is closed the
// arrow keys, typed letters and the mouse wheel do not change the value; a typed letter opens
// the list at the first name it begins.
class TElTreeInplaceTreeComboEdit : public TElTreeInplaceEditor {
  Q_OBJECT
public:
  // Bound to `tree`, or with `tree` null to no tree, owned by `owner`.
  explicit TElTreeInplaceTreeComboEdit(TElTree* tree, QObject* owner = nullptr);
  QComboBox* Editor() const { return editor_; }
  QWidget* EditorWidget() const override { return editor_; }
  QString GetText() const override;
  void SetText(const QString& text) override;
  void DropDown() override;
  void SetShowLines(bool show);
  void SetReadOnly(bool readOnly);
  void ClearItems();
  void AddItem(const QString& text);

  QWidget* CreateEditor(QWidget* parent) override;
  void EditorClosed(QObject* widget) override
  {
    if (editor_ == widget)
      editor_ = nullptr;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QComboBox* editor_ = nullptr;
  bool readOnly_ = true;
};

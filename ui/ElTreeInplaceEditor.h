#pragma once
#include "ui/ElFieldType.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TElTree;

// An in-place editor bound to a tree for some cell types (or to none, for the cells of another
// view, which asks for it by its own means). The edit of a cell runs
// OnBeforeOperation (the editor exists, the cell's text is not yet in it), then, when the
// user confirms (Enter or leaving the editor), OnValidateResult; an accepted edit with
// DefaultConversion writes the editor's text into the cell and then runs OnAfterOperation.
// An exception from a handler goes to the general error report and refuses the edit.
class TElTreeInplaceEditor : public QObject {
  Q_OBJECT
public:
  // Bound to `tree`; with `tree` null, owned by `owner` and bound to no tree.
  TElTreeInplaceEditor(TElTree* tree, QObject* owner, QList<TElFieldType> types);
  TElTree* Tree() const { return tree_; }
  const QList<TElFieldType>& Types() const { return types_; }
  // The editor widget while an edit is open, else null.
  virtual QWidget* EditorWidget() const = 0;
  virtual QString GetText() const = 0;
  virtual void SetText(const QString& text) = 0;
  // False while the user has not touched the editor's text: ending such an edit changes nothing.
  virtual bool UserChanged() const { return true; }
  // Opens the editor's list, for an editor that has one.
  virtual void DropDown() {}

  std::function<void(bool& DefaultConversion)> OnBeforeOperation;
  std::function<void(bool& InputValid)> OnValidateResult;
  std::function<void(bool& Accepted, bool& DefaultConversion)> OnAfterOperation;

  // Used by the tree's delegate.
  virtual QWidget* CreateEditor(QWidget* parent) = 0;
  // The editor widget `widget` is gone (it may be deleted after the next editor opened).
  virtual void EditorClosed(QObject* widget) = 0;
  bool DefaultConversion = true;

signals:
  // The user made a choice that ends the edit (a name picked from a list): the tree confirms the
  // edit as Enter does.
  void Picked();

private:
  TElTree* tree_;
  QList<TElFieldType> types_;
};

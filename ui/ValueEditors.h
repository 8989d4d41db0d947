#pragma once
#include "ui/Document.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QWidget;
class TElTree;
class TElTreeInplaceAdvancedEdit;
class TElTreeInplaceEditor;
class TElTreeInplaceTreeComboEdit;

// A value being edited in place: its record, its field's row and the text it shows.
struct TEditedValue {
  int Record = -1;
  TFieldRow Row;
  QString Current;
};

// Tells the main window's status bar (through a status tip, which reaches it from `window`) that
// `entry` was not taken, and why: `rule`, the field's type and range.
void TellEntryRefused(QWidget& window, const QString& entry, const TReason& rule, const TKindWindow* kind);

// The in-place editors of a view of values (the grid, the table) and what they do with an entry:
// a line editor for numbers and texts, a drop-down for names, each opened on a value by its
// row's editor. The entry goes to the document (TDocument::TakeEntry), which takes it as one undo
// step or refuses it: then the editor gets the value back, and the status bar tells the field's
// rule; an entry that is no number goes on to the general error report too. The views share
// them, so that an entry is taken or refused alike wherever it is made.
class TValueEditors : public QObject {
  Q_OBJECT
public:
  // The editors of `tree`'s cells, or with `tree` null of another view's cells; `edited` gives
  // the value being edited, and `window` gets the status tips.
  TValueEditors(TDocument& document, QWidget& window, TElTree* tree, std::function<TEditedValue()> edited,
                QObject* parent = nullptr);

  TElTreeInplaceAdvancedEdit* const Line;
  TElTreeInplaceTreeComboEdit* const List;

  // The editor of a row's values; null for values shown only and for check boxes.
  TElTreeInplaceEditor* EditorFor(TValueEditor editor) const;

private:
  // The line editor's operations, and the drop-down's.
  void TreeEditBeforeOperation(bool& DefaultConversion);
  void TreeEditValidateResult(bool& InputValid);
  void TreeComboEditBeforeOperation(bool& DefaultConversion);
  void TreeComboEditValidateResult(bool& InputValid);
  void TreeComboEditAfterOperation(bool& Accepted, bool& DefaultConversion);

  TDocument& document_;
  QWidget& window_;
  std::function<TEditedValue()> edited_;
};

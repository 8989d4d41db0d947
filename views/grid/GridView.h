#pragma once
#include "ui/Document.h"
#include "ui/View.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QTreeWidgetItem;
class QWidget;
class TElCellCheckBox;
class TElTree;
class TValueEditors;

// The property grid as a view on a document: the current record's fields as rows of a label and
// a value (TDocument::Rows), the values that can be changed in highlight-coloured Arial and edited
// in place by their row's editor (a line editor, a drop-down, a check box). What the user enters
// goes to the document; the grid shows what the document says, whichever view changed it, and the
// record the document makes current, and after a load the record as the file holds it. The entry just confirmed stays
// in its cell as it was typed until the record is shown again. When no record is current the grid keeps showing the
// last one, and edits reach none.
class TGridView : public TView {
  Q_OBJECT
public:
  // The grid `grid` (the editor window's StringTree) on `document`; status tips go to `window`.
  TGridView(TDocument& document, TElTree& grid, QWidget& window);
  ~TGridView() override;

  static const TViewFactory Factory;

  // The in-place editors of the values.
  TValueEditors* Editors;
  // The row of a field, or null.
  QTreeWidgetItem* Row(const QString& key) const;
  // The check box of a field's row, or null.
  TElCellCheckBox* CheckBox(const QString& key) const;
  // Fills the value cells and check boxes from a record.
  void ShowRecord(int record);
  // Shows no record: the rows a record has before any is shown (none where each record has its own).
  void Clear();
  // The record shown, or -1.
  int ShownRecord() const { return shown_; }

private:
  // Makes the rows anew when the record's rows are not those shown.
  void SetRows(const std::vector<TFieldRow>& rows);
  // What the edited value is: the current record, the grid's selected row.
  struct TRowAt {
    QTreeWidgetItem* Item = nullptr;
    const TFieldRow* Row = nullptr;
  };
  TRowAt SelectedRow() const;
  // A check box clicked (it has changed its state already).
  void CheckBoxClick(const std::string& key, TElCellCheckBox* box);

  TDocument& document_;
  TElTree& grid_;
  std::vector<TFieldRow> rows_;
  std::vector<QTreeWidgetItem*> items_;           // the item of each row
  std::vector<QPointer<TElCellCheckBox>> boxes_;  // the rows' check boxes
  int shown_ = -1;
};

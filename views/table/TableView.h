#pragma once
#include "ui/View.h"

class TDocument;
struct TRecordChanges;
class TEditorWin;
class TRecordTable;

// The table of every record (View > Table) as a view on the document, in the grid's place: it
// follows the document's changes, its filter, its current record and field, and tells it the cell
// the user is on and the records selected; its edits go to the document.
class TTableView : public TView {
  Q_OBJECT
public:
  explicit TTableView(TEditorWin& window);
  ~TTableView() override;

  void SetShown(bool shown) override;
  bool Shown() const override;
  TRecordTable* Table() const { return table_; }

  static const TViewFactory Factory;

private:
  void CurrentChanged();
  void TableCurrentChanged();
  void TableSelectionChanged();
  void Revealed(int record, const std::string& field);

  TEditorWin& window_;
  TDocument& document_;
  TRecordTable* table_;
  bool placing_ = false;  // the table is being shown or hidden: what that does to its current cell is no choice
};

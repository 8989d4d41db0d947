#pragma once
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"
#include "exchange/Checks.h"
#include "ui/Document.h"
#include "ui/ElTree.h"
#include "ui/RecordFrame.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTreeWidgetItem;
class TElTreeInplaceEditor;
class TProblemsPane;
class TRecordTable;

// What an editor window shows of its records besides the tree and the grid: the table of all
// records in the grid's place, the Problems pane that lists the values outside the checks, moving
// between differences, and the values the user has selected. The table and the pane are views on
// the window's document: they follow its changes, its current record and field and its filter as
// the tree and the grid do, and they mark values by the document's stock file and checks
// (ui/Marks.h).
class TRecordViews : public QObject {
  Q_OBJECT
public:
  explicit TRecordViews(TRecordFrame& frame, TDocument& document);
  ~TRecordViews() override;

  // ---- The table
  // Shows the table in the grid's place, or the grid again (View > Table). The table is made the
  // first time it is shown.
  void ShowTable(bool shown);
  bool TableShown() const;
  TRecordTable* Table() const { return table_; }

  // ---- The stock file and the checks (the document's)
  void SetStock(std::unique_ptr<Exchange::TGameFile> stock, const QString& path)
  {
    document_.SetStock(std::move(stock), path);
  }
  bool HasStock() const { return document_.HasStock(); }
  const QString& StockPath() const { return document_.StockPath(); }
  bool SetRules(const std::string& json, const QString& path, std::string* error)
  {
    return document_.SetRules(json, path, error);
  }
  const QString& RulesPath() const { return document_.RulesPath(); }
  void SetMargin(double percent) { document_.SetMargin(percent); }
  double Margin() const { return document_.Margin(); }
  std::optional<std::string> StockValue(int record, int field) const { return document_.StockValue(record, field); }
  bool RecordDiffers(int record) const { return document_.RecordDiffers(record); }
  // The mark of a record's value and of a record (ui/Marks.h).
  TElCellMark Mark(int record, int field) const;
  TElCellMark RecordMark(int record) const;

  // ---- Where the user is
  // The window's records for the exchange code (the document's).
  Exchange::TRecordsAdapter* Records() const { return document_.Records(); }
  // The field of a grid row caption, or -1.
  int FieldOf(const QString& caption) const;
  // The record the tree has selected, or -1.
  int SelectedRecord() const;
  // The field the user is on: the table's current column, else the grid's current row; -1.
  int CurrentField() const;
  // The values selected: the table's selected cells of values (a whole record selected counts as
  // its value in the current field); without the table, the grid's current value.
  std::vector<Exchange::TCellRef> SelectedValues() const;
  // The records selected: those with a selected cell in the table, else the tree's selection.
  std::vector<int> SelectedRecords() const;

  // Goes to a record's value (TDocument::Reveal): the tree and the grid (and the table, when
  // shown) show it, and the grid or the table takes the keyboard.
  void GoToValue(int record, int field);
  // Goes to the next (or previous) value that differs from the stock file: in the table's order
  // when it is shown, else record by record in the list's order, value by value in the grid's.
  // False, going nowhere, when there is none that way.
  bool GoToDifference(bool forward);

  // ---- The Problems pane
  // Shows or hides the pane below the record tree and the grid; shown, it lists the problems.
  void ShowProblems(bool shown);
  bool ProblemsShown() const;
  TProblemsPane* ProblemsPane() const { return pane_; }

signals:
  // The user changed the margin in the Problems pane.
  void MarginChanged(double percent);
  // The table was shown or hidden.
  void TableShownChanged(bool shown);

public:
  // What the frame's RecordsLoaded sets going here: the records listed anew.
  void RecordsLoaded();

private:
  void FieldsChanged(const TRecordChanges& changes);
  void ChecksChanged();
  // Lists the problems anew in the pane, when it is shown.
  void ListProblems();
  // The table follows the document's current record and field, the document the table's.
  void CurrentChanged();
  void TableCurrentChanged();
  void TableSelectionChanged();
  // The value view of the record revealed takes the keyboard.
  void Revealed(int record, const std::string& field);

  TRecordFrame& frame_;
  TDocument& document_;
  TRecordTable* table_ = nullptr;
  TProblemsPane* pane_ = nullptr;
};

#pragma once
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"
#include "exchange/Checks.h"
#include "ui/ElTree.h"
#include "ui/RecordFrame.h"
#include "ui/TableViews.h"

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
// records in the grid's place, the values that differ from the stock file and those outside the
// checks (marked in the tree, the grid and the table, with the reason in the tool tip), the
// Problems pane that lists the latter, moving between differences, and the values the user has
// selected. It follows the window's RecordsChanged and RecordsLoaded; the table's current record
// is the tree's selected record and its current column the grid's current row, so that the grid
// shows what the table edits and an edit in the table goes through the grid's own handlers.
class TRecordViews : public QObject, public TTableViews {
  Q_OBJECT
public:
  explicit TRecordViews(TRecordFrame& frame);
  ~TRecordViews() override;

  // ---- The table
  // Shows the table in the grid's place, or the grid again (View > Table). The table is made the
  // first time it is shown.
  void ShowTable(bool shown);
  bool TableShown() const;
  TRecordTable* Table() const { return table_; }

  // The grid's in-place editor for a record's value, with the tree and the grid put on that record
  // and value first, as the grid's handlers read them there; null when the value is not edited in
  // place. The table edits through it.
  TElTreeInplaceEditor* EditorFor(int record, const QString& caption) override;
  // Toggles a record's check box value as a click on the grid's check box does.
  void Toggle(int record, const QString& caption) override;

  // ---- The stock file and the checks
  // The stock file to hold the records against, paired by name as change patches pair them (null
  // forgets it); its ranges become checks, widened by Margin().
  void SetStock(std::unique_ptr<Exchange::TGameFile> stock, const QString& path);
  bool HasStock() const { return stock_ != nullptr; }
  const QString& StockPath() const { return stockPath_; }
  // Reads a rules file's checks (JSON, Exchange::TValueChecks::AddRules) in place of those read
  // before; false, keeping those, with `error` (UTF-8) when they cannot be used.
  bool SetRules(const std::string& json, const QString& path, std::string* error);
  const QString& RulesPath() const { return rulesPath_; }
  // How far beyond the stock file's range a value may lie, in percent of the range's ends.
  void SetMargin(double percent);
  double Margin() const { return margin_; }

  // The stock file's value of a record's field when the record's value differs from it.
  std::optional<std::string> StockValue(int record, int field) const;
  // Whether a record differs from the stock file: in a value, or by having no record of its name
  // there. False without a stock file.
  bool RecordDiffers(int record) const;
  // Whether a record's value passes the checks; when not, `why` (may be null) says why (UTF-8).
  bool Passes(int record, int field, std::string* why) const;
  // Every value that fails the checks, in record order.
  std::vector<Exchange::TValueProblem> Problems() const;
  // The mark of a record's value: the stock value and the problem in the tool tip.
  TElCellMark Mark(int record, int field) const override;
  // The mark of a record that differs from the stock file, saying how.
  TElCellMark RecordMark(int record) const override;

  // ---- Where the user is
  // The window's records for the exchange code (the same object each time).
  Exchange::TRecordsAdapter* Records() const override;
  // The field of a grid row caption, or -1.
  int FieldOf(const QString& caption) const override;
  // The grid's row with this caption, or null.
  QTreeWidgetItem* GridRow(const QString& caption) const override;
  // The record the tree has selected, or -1.
  int SelectedRecord() const;
  // The field the user is on: the table's current column, else the grid's current row; -1.
  int CurrentField() const;
  // The values selected: the table's selected cells of values (a whole record selected counts as
  // its value in the current field); without the table, the grid's current value.
  std::vector<Exchange::TCellRef> SelectedValues() const;
  // The records selected: those with a selected cell in the table, else the tree's selection.
  std::vector<int> SelectedRecords() const;

  // Selects a record's value in the tree and the grid (and the table, when shown), empties the
  // filter when it hides the record, and gives the keyboard to the grid or the table.
  void GoToValue(int record, int field);
  // Goes to the next (or previous) value that differs from the stock file: in the table's order
  // when it is shown, else record by record in the tree's order, value by value in the grid's.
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
  // What the frame's RecordsChanged and RecordsLoaded set going here.
  void RecordsChanged();
  void RecordsLoaded();

private:
  // Makes the checks anew from the stock file, the margin and the rules.
  void RebuildChecks();
  void Repaint();
  // The tree's item of a record, or null.
  QTreeWidgetItem* ItemOf(int record) const;
  // The grid's row of a field, or null.
  QTreeWidgetItem* GridRowOf(int field) const;
  // Table and tree in step: the table follows the tree's selection and the grid's current row.
  void TreeSelected(QTreeWidgetItem* item);
  void GridRowChanged(QTreeWidgetItem* row);
  void TableCurrentChanged();

  TRecordFrame& frame_;
  mutable std::unique_ptr<Exchange::TRecordsAdapter> records_;
  TRecordTable* table_ = nullptr;
  TProblemsPane* pane_ = nullptr;
  std::unique_ptr<Exchange::TGameFile> stock_;
  QString stockPath_;
  std::vector<QTreeWidgetItem*> items_;  // the tree's item of each record index, or null
  std::vector<int> pairs_;               // the stock record of each record, or -1
  std::string rules_;                    // the rules file's text, kept to make the checks anew
  QString rulesPath_;
  double margin_ = 25;
  Exchange::TValueChecks checks_;
  mutable std::vector<signed char> differs_;  // per record: -1 not known yet, else 0 or 1
  bool syncing_ = false;                      // the table and the tree are being put in step
};

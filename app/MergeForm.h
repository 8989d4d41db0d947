#pragma once
#include "exchange/Merge.h"
#include "ui/CodeEditor.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TMainForm;

// The fields of a merge as a table: one row per record and field that a mod changed; columns
// Record, Field, State, Stock, one per mod (in load order) and Result.
class TMergeModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum TColumn { RecordColumn, FieldColumn, StateColumn, StockColumn, FirstModColumn };
  // The full value of a cell (a script's whole text, with its markers for a conflict).
  static constexpr int ValueRole = Qt::UserRole;

  using QAbstractTableModel::QAbstractTableModel;
  // Shows `merge`'s fields (null: none); `modNames` head the mods' columns.
  void SetMerge(Exchange::TMerge* merge);
  Exchange::TMerge* Merge() const { return merge_; }
  int ResultColumn() const;
  // Where a cell's value comes from when chosen: a mod, FromStock, or FromNone for the Result
  // cell (back to what the merge decided); FromLines for a cell that cannot be chosen.
  int SourceOf(int column) const;
  // Makes the cell's value the merged one; false for a cell that holds none to take.
  bool Choose(const QModelIndex& index);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  Exchange::TMerge* merge_ = nullptr;
};

// The rows the table shows: all, or only the conflicts, of the records whose name holds a text.
class TMergeFilter : public QSortFilterProxyModel {
  Q_OBJECT
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetOnlyConflicts(bool only);
  void SetRecordText(const QString& text);

protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
  bool onlyConflicts_ = false;
  QString recordText_;
};

// File > Merge Mods...: the stock file and the mods in load order (reordered by drag or by
// Ctrl+Up and Ctrl+Down), Merge, then the table of every field a mod changes, coloured by its
// state, where Enter, Space or a double click on a cell makes its value the merged one and F8 /
// Shift+F8 go to the next / previous conflict. Open Result asks where the merged file goes,
// puts a copy of the stock file there and opens it in an editor window with the merged values
// in place and unsaved: File > Save writes them. Messages go through ui/Dialogs.h.
class TMergeForm : public QDialog {
  Q_OBJECT
public:
  explicit TMergeForm(TMainForm& main);
  ~TMergeForm() override;

  // The handlers of the buttons.
  void BrowseStock();
  void AddMods();
  void RemoveMod();
  void MoveMod(int by);
  void RunMerge();
  void NextConflict(int step);
  void ChooseCurrent();
  void OpenResult();

  QLineEdit* StockEdit;
  QPushButton* StockButton;
  QListWidget* ModList;
  QPushButton* AddButton;
  QPushButton* RemoveButton;
  QPushButton* UpButton;
  QPushButton* DownButton;
  QPushButton* MergeButton;
  QCheckBox* OnlyConflicts;
  QLineEdit* RecordFilter;
  QPushButton* PreviousButton;
  QPushButton* NextButton;
  QTableView* FieldTable;
  TCodeEditor* ValueView;  // conflict markers highlighted; F8 and Shift+F8 walk a script's conflicts
  QLabel* StatusLabel;
  QPushButton* OpenButton;
  TMergeModel* Model;
  TMergeFilter* Filter;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The stock file or the mods changed: the table no longer shows them.
  void InputsChanged();
  void ShowStatus();
  void ShowCurrentValue();

  TMainForm& main_;
  Exchange::TMergeFiles files_;
  std::unique_ptr<Exchange::TMerge> merge_;
};

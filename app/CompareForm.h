#pragma once
#include "exchange/Exchange.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QTableWidget;

// The outcome of File > Compare With...: a table of the values in which the active window's
// records differ from another file of the same kind, one row per value (record, field, the value
// in this window, the value in the other file). It stays open beside the editors until closed.
class TCompareForm : public QDialog {
  Q_OBJECT
public:
  enum TColumn { RecordColumn, FieldColumn, ThisColumn, OtherColumn };

  TCompareForm(const QString& thisFile, const QString& otherFile, const std::vector<Exchange::TDifference>& differences,
               QWidget* parent = nullptr);

  QLabel* FilesLabel;
  QTableWidget* DifferenceTable;
  QDialogButtonBox* Buttons;
};

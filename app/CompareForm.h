#pragma once
#include "exchange/Exchange.h"

#include <QDialog>

#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QTableWidget;

// A game value as a table cell shows it: as it is, or for one longer than 60 characters or of
// more than one line (a script) its start and its length in bytes.
QString ShortValueText(const std::string& value);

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

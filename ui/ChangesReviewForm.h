#pragma once
#include "ui/DialogValues.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The preview of an import or a patch: the question, then a table of every value it would change
// (record, field, old value, new value) with the changes that look like a misreading of the data
// marked and listed first, their reason in the last column; Apply and Cancel. "Only marked
// changes" narrows the table to those.
class TChangesReviewForm : public QDialog {
  Q_OBJECT
public:
  TChangesReviewForm(const QString& text, const std::vector<TChangeLine>& changes, QWidget* parent = nullptr);

  QLabel* TextLabel;
  QTableWidget* ChangesTable;
  QCheckBox* MarkedOnlyBox;  // shown only when a change is marked
  QDialogButtonBox* Buttons;
  QPushButton* ApplyButton;
};

#pragma once
#include "ui/DialogValues.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Picking, for each of a list of fields that two versions of the records hold differently, the
// value to keep: a row per field with the record and field names and a choice between "Theirs"
// (the file on disk) and "Mine" (the window), buttons that pick one side for every field, OK and
// Cancel. The keyboard: Tab goes from row to row, the arrow keys pick within a row.
class TValueChoiceForm : public QDialog {
  Q_OBJECT
public:
  TValueChoiceForm(const QString& text, const std::vector<TValueChoice>& choices, QWidget* parent = nullptr);
  // The choices with the picks as the rows show them.
  std::vector<TValueChoice> Chosen() const;

  QLabel* TextLabel;
  std::vector<QRadioButton*> TheirsButtons;  // one per choice, in order
  std::vector<QRadioButton*> MineButtons;
  QPushButton* AllTheirsButton;
  QPushButton* AllMineButton;
  QDialogButtonBox* Buttons;

private:
  std::vector<TValueChoice> choices_;
};

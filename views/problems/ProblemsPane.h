#pragma once
#include <QWidget>

#include <vector>

class QDoubleSpinBox;
class QLabel;
class QToolButton;
class QTreeWidget;

// The Problems pane below an editor window's records: every value outside the checks (the stock
// file's ranges and a rules file's bounds), one line each with its record and the reason, and the
// margin by which the stock file's ranges are widened. Activating a line (Enter, a double click)
// goes to its value.
class TProblemsPane : public QWidget {
  Q_OBJECT
public:
  // A line: the record and field it goes to, the record's name as the tree shows it, and the reason.
  struct TEntry {
    int Record = 0;
    int Field = 0;
    QString Name;
    QString Reason;
  };

  explicit TProblemsPane(QWidget* parent = nullptr);

  // Lists the entries; `checked` says whether there are any checks to fail at all.
  void SetEntries(const std::vector<TEntry>& entries, bool checked);
  // Shows the margin without telling it back.
  void SetMargin(double percent);

  QTreeWidget* List;
  QDoubleSpinBox* MarginBox;
  QLabel* Summary;
  QToolButton* CloseButton;

signals:
  // The user activated the line of this record's field.
  void Activated(int record, int field);
  void MarginEdited(double percent);
  void CloseClicked();
};

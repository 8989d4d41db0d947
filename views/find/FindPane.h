#pragma once
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

// The pane of values found, below an editor window's records: what to find (values equal to one,
// within a range, or differing from the stock file's by more than an amount; the fields whose
// names contain a text) and a line for each value found, with its record, field, value and the
// stock file's value. Activating a line (Enter, a double click) goes to its value; Escape closes it.
class TFindPane : public QWidget {
  Q_OBJECT
public:
  // The modes, in the order of ModeBox.
  enum TMode { Equals, Within, DiffersFromStock };
  // A line: the record and field it goes to, and the texts it shows.
  struct TEntry {
    int Record = 0;
    int Field = 0;
    QString Name;
    QString FieldName;
    QString Value;
    QString Stock;
  };

  explicit TFindPane(QWidget* parent = nullptr);

  // Lists the entries, the stock file's column shown when `withStock`.
  void SetEntries(const std::vector<TEntry>& entries, bool withStock);
  // Empties the list and says `text` in its place.
  void Clear(const QString& text);
  // Gives the keyboard to the first box of the question.
  void FocusQuestion();

  QComboBox* ModeBox;
  QLineEdit* ValueBox;  // Equals: the value; Within: the range's first end; DiffersFromStock: the amount
  QLabel* ToLabel;
  QLineEdit* ToBox;  // Within: the range's other end
  QLineEdit* FieldsBox;
  QPushButton* FindButton;
  QTreeWidget* List;
  QLabel* Summary;
  QToolButton* CloseButton;

signals:
  // The user asked to find (the Find button, Enter in a box of the question).
  void FindClicked();
  // The user activated the line of this record's field.
  void Activated(int record, int field);
  void CloseClicked();

private:
  // Shows the boxes the mode asks for.
  void ShowMode();
};

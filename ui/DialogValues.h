#pragma once
// What the dialog windows share with the one seam of dialogs (ui/Dialogs.h), so that they need
// not know the seam: the values they show and return, and the parts every dialog has (defined in
// ui/Dialogs.cpp).
#include <QString>

class QLabel;
class QWidget;

// A field that two versions of a record hold differently, for the user to pick the value to keep.
struct TValueChoice {
  QString Record;        // the record's name
  QString Field;         // the field, by its grid row label
  QString Theirs;        // the value in the file on disk, as another program left it
  QString Mine;          // the value the window holds
  bool KeepMine = true;  // the pick
};

// A value that an import or a patch would change, as its preview lists it.
struct TChangeLine {
  QString Record;  // the record's name
  int Index = 0;   // the record's index
  QString Field;   // the grid row label
  QString Old;
  QString New;
  QString Note;  // why the change looks like a misreading of the data, or empty
};

// The text at the top of a dialog: plain text, wrapped, named "TextLabel".
QLabel* DialogText(const QString& text, QWidget* dialog);

// A value as a dialog shows it in a line: whole when short and on one line, else its start and its
// length in characters ("(empty)" for an empty one).
QString ShownValue(const QString& value);

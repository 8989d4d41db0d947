#pragma once
#include <QString>

#include <string>

// The names the records keep in English because they double as keys (field names, progress
// titles, undo step names), as the windows show them: translated by the installed translation,
// else as they are. Everything that looks rows up, exports, copies or stores keeps the English key.

// A field's name as the grid's label cell and the table's column heading show it. A name that is
// not one of the records' fields is shown as it is.
QString ShownFieldName(const QString& key);

// The progress pop-up's title for the caption the core gives (UTF-8): a known title translated,
// any other shown as it came.
QString ShownProgressTitle(const std::string& caption);

// An undo step's name as Edit > Undo shows it: a known name translated (a field's name, or a cell
// operation on one), any other (a record's own name) shown as it is.
QString ShownStepName(const QString& name);

// An editor window's title for its caption: the kind's part translated, the file's path as it is;
// any other caption shown as it is.
QString ShownCaption(const QString& caption);

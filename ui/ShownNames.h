#pragma once
#include <QString>

#include <string>

struct TKindWindow;

// The names the records keep in English because they double as keys (field names, progress
// titles, undo step names), as the windows show them: translated by the installed translation,
// else as they are. Everything that looks rows up, exports, copies or stores keeps the English key.
// Each kind's names come from its windows' row (ui/KindWindow.h); `kind` may be null (a window of
// no kind), and then only the names every window shares are known.

// A field's name as the grid's label cell and the table's column heading show it. A name that is
// not one of the kind's fields is shown as it is.
QString ShownFieldName(const QString& key, const TKindWindow* kind);

// The progress pop-up's title for the caption the core gives (UTF-8): a title every window shows
// ("Building Tree", "Saving Changes") or one of the kind's translated, any other shown as it came.
QString ShownProgressTitle(const std::string& caption, const TKindWindow* kind);

// An undo step's name as Edit > Undo shows it: a known name translated (a step every window has,
// one of the kind's own, a field's name, or a cell operation on one), any other (a record's own
// name) shown as it is.
QString ShownStepName(const QString& name, const TKindWindow* kind);

// An editor window's title for its caption: the kind's title translated, the file's path as it is;
// any other caption shown as it is.
QString ShownCaption(const QString& caption, const TKindWindow* kind);

class TReason;

// A reason (binfile/Reason.h) as the windows tell it: its form translated, each argument filled
// in (a field's name as ShownFieldName shows it, a nested reason told the same way, a text as
// it is).
QString ShownReason(const TReason& reason, const TKindWindow* kind = nullptr);

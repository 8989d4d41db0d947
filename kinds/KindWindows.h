#pragma once
#include "ui/KindWindow.h"

#include <QString>

#include <string>
#include <vector>

class TEditorWin;

// The windows' half of the registry of kinds (kinds/KindList.h): each kind's windows' row
// (ui/KindWindow.h), in the registry's order.
namespace KindWindows {

const std::vector<const TKindWindow*>& All();
// The row of `kind` among `kinds`; null for none.
const TKindWindow* Of(const TFileKind* kind, const std::vector<const TKindWindow*>& kinds = All());
// Whether `caption` names a kind among `kinds`: it begins with the first letter of a kind's
// caption prefix, as the main window reads a window's kind where it reads it by the caption.
bool NamesAKind(const QString& caption, const std::vector<const TKindWindow*>& kinds = All());
// The row of `editor`'s own kind among `kinds`, when its caption begins with the first letter of
// that kind's caption prefix; null for a window of no kind or whose caption names another. The row
// comes from the window, never from the letter, so two kinds may share a first letter.
const TKindWindow* OfWindow(const TEditorWin* editor, const std::vector<const TKindWindow*>& kinds = All());
// The open dialog's filters: all kinds' files together, then each kind's (both by the kinds'
// dialog names in alphabetical order), then all files.
QString OpenFilters();
// The progress pop-up's title for a caption the core gives, whichever kind's file class gave it.
QString ShownProgressTitle(const std::string& caption);

}  // namespace KindWindows

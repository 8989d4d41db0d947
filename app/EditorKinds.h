#pragma once
#include "exchange/FileKind.h"

#include <QString>

#include <vector>

class TEditorWin;

// The window side of the registry of file kinds (kinds/FileKinds.h): for each kind the main
// window's number for it and its editor window.
struct TEditorKind {
  int Number;             // as TMainForm::DetectFileKind returns it
  const TFileKind* Kind;  // the kind's row in the registry
  // A new editor window of the kind, not yet shown or loaded.
  TEditorWin* (*NewWindow)();
};

namespace EditorKinds {

// One row for each kind of the registry, in its order.
const std::vector<TEditorKind>& All();
// The row of `kind` among `kinds`; null for none.
const TEditorKind* Of(const TFileKind* kind, const std::vector<TEditorKind>& kinds = All());
// Whether `caption` names a kind among `kinds`: it begins with the first letter of a kind's
// caption prefix.
bool NamesAKind(const QString& caption, const std::vector<TEditorKind>& kinds = All());
// The row of `editor`'s own kind among `kinds`, when its caption begins with the first letter
// of that kind's caption prefix; null for a window of no kind or whose caption names another.
// The row comes from the window, never from the letter, so two kinds may share a first letter.
const TEditorKind* OfWindow(const TEditorWin* editor, const std::vector<TEditorKind>& kinds = All());
// The open dialog's filters: all kinds' files together, then each kind's (both by the kinds'
// dialog names in alphabetical order), then all files.
QString OpenFilters();

}  // namespace EditorKinds

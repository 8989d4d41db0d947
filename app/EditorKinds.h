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
  // Whether `editor` is a window of the kind's class.
  bool (*IsWindow)(const TEditorWin* editor);
};

namespace EditorKinds {

// One row for each kind of the registry, in its order.
const std::vector<TEditorKind>& All();
// The row of the kind `number` or of `kind`; null for none.
const TEditorKind* Numbered(int number);
const TEditorKind* Of(const TFileKind* kind);
// The row of the kind an editor window's caption names by its first letter: the first letter
// of the kind's caption prefix. Null for a caption that names no kind.
const TEditorKind* OfCaption(const QString& caption);
// The row of the kind `editor`'s caption names, when `editor` is a window of that kind's class.
const TEditorKind* OfWindow(const TEditorWin* editor);
// The open dialog's filters: all kinds' files together, then each kind's (both by the kinds'
// dialog names in alphabetical order), then all files.
QString OpenFilters();

}  // namespace EditorKinds

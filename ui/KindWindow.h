#pragma once

struct TFileKind;
class TEditorWin;

// The windows' side of a kind of the registry (kinds/KindList.h): defined beside the kind's editor
// window, named after the kind (VehiclesWindow for VehiclesKind). The main window opens a file of
// the kind in the window it makes; the windows show the kind's names through its lists, each
// entry translatable (QT_TRANSLATE_NOOP) in the list's context, each list ending with a null.
struct TKindWindow {
  const TFileKind* Kind;
  // A new editor window of the kind, not yet shown or loaded.
  TEditorWin* (*NewWindow)();
  // The title of the kind's editor window, the caption prefix without " - " ("Vehicles Editor";
  // context "TEditorCaptions").
  const char* Title;
  // The names of the kind's fields ("TFieldNames"), the titles of the progress pop-up its file
  // class gives ("TProgressTitles"), and the names of the undo steps of its own window
  // ("TStepNames").
  const char* const* FieldNames;
  const char* const* ProgressTitles;
  const char* const* StepNames;
};

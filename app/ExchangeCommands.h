#pragma once
#include <QString>

#include <memory>

class QWidget;
class TCompareForm;
class TEditorWin;
struct TFileKind;
namespace Exchange {
class TGameFile;
class TRecordsAdapter;
struct TPreset;
}  // namespace Exchange

// File > Export..., Import..., Export Changes..., Apply Patch... and Compare With... on an editor
// window's records. Paths come from the file dialogs of ui/Dialogs.h, messages and questions go
// through ShowMessage and ConfirmYesNo. Imports and patches change the window's records in
// memory, set Modified and write nothing: the window's Save writes them. Each one applied is
// one undo step of the window, "Import" or "Apply Patch". A window without records of its own
// (ExchangeRecords() null) is left alone.
namespace ExchangeCommands {

// The file dialogs' filters for a game file of `kind`: "Vehicles File (vehicles.bin);;All files (*)".
QString GameFileFilters(const TFileKind& kind);
// Loads `path` as another file of `kind`; null (the user told why) when it is of another kind
// or cannot be opened. A damaged file is used as far as it could be read, after saying so.
std::unique_ptr<Exchange::TGameFile> LoadOtherFile(const QString& path, const TFileKind& kind);

// Vehicles and weapons: every record as CSV or JSON, by the chosen file type. Scene: every
// script into a folder, one text file each plus index.csv. Never over the window's own file, under
// whatever name it is chosen.
void Export(TEditorWin& editor);
// Reads data as Export writes it (scene: a script folder's index file), tells how many values
// would change and applies them once the user agrees; a file with rows that cannot be applied
// is refused whole, with the reasons by line.
void Import(TEditorWin& editor);
// Writes a change patch (JSON) of the values in which the window's records differ from another
// file of the same kind; never over either file.
void ExportChanges(TEditorWin& editor);
// Edit > Save Changes as Preset...: the values in which the current record differs from the stock
// file's record of its name (File > Compare With Stock... first) or from another record of the file
// (named, or given by its index, as velkora-cli preset make --base takes it), each number carried as
// a value, a difference or a ratio as the user chooses, written as a preset (JSON).
void SavePreset(TEditorWin& editor);
// The preset Edit > Apply Preset... puts on records: asked for and read for the fields of `records`;
// false (the user told why, in the words of `editor`'s kind) when none is chosen or it cannot be
// used. `name`: the file's name.
bool ChoosePreset(TEditorWin& editor, const Exchange::TRecordsAdapter& records, Exchange::TPreset& preset,
                  QString& name);
// Applies a change patch as Import applies data. Values that are not what the patch was made
// against (conflicts) are listed in the question, which then asks to apply it anyway.
void ApplyPatch(TEditorWin& editor);
// Compares the window's records with another file of the same kind and shows the differences in
// a TCompareForm owned by `owner` (returned), or says "No differences" (null returned, as when
// the user cancelled or the file cannot be used).
TCompareForm* CompareWith(TEditorWin& editor, QWidget* owner);

}  // namespace ExchangeCommands

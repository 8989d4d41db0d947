#pragma once
#include "exchange/CellEdits.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class TEditorWin;

// The commands on many records at once, on the active editor window's records (ui/RecordViews.h):
// the table, edits over the selected values, the stock file's values and the checks. Questions,
// messages and file dialogs go through ui/Dialogs.h; each change is one undo step of the window.
namespace RecordCommands {

// Edit > Set Value..., Add..., Multiply by...: asks for the value, works out each selected value's
// new one by its field's rules, lists those refused with the reason and, when there are such,
// changes the others only once the user agrees. One undo step: "Set Weight", "Add to Weight",
// "Multiply Weight". Set Value... given "=" and a formula over the record's values (=Weight * 1.1,
// not for a field of text) shows every value that would change, before and after, and every one
// refused first, and changes them with Yes as one step named for the formula: "Weight = Weight * 1.1".
// Its option "where" with a condition changes the selected values' fields in the records the
// condition picks (every listed record, as velkora-cli set --where picks them) in place of the
// selected ones, previewed so, with a value or a formula; the step's name ends in " where " and the
// condition.
void ChangeValues(TEditorWin& editor, Exchange::TCellOperation operation);
// Shows every value `plan` would change, before and after, and every one it refuses with the
// reason (worked out by applying it and putting the records back, so that it is what applying
// does); with Yes applies it to the window as one undo step named `step`.
void PreviewAndApply(TEditorWin& editor, Exchange::TRecordsAdapter& records, const Exchange::TCellPlan& plan,
                     const std::string& step);
// Edit > Apply Preset...: a preset's values (ExchangeCommands::ChoosePreset) on the selected
// records, by the fields' rules, previewed as PreviewAndApply does; one step, "Apply Preset <file>".
void ApplyPreset(TEditorWin& editor);
// Edit > Revert to Stock and Revert Record to Stock: puts the stock file's value back into each
// selected value (or every value of each selected record) that differs from it, by the fields'
// rules as ChangeValues does. One undo step: "Revert to Stock".
void RevertToStock(TEditorWin& editor, bool wholeRecords);
// File > Compare With Stock...: asks for the stock file (starting at the one last chosen for the
// kind, which the settings store keeps), then marks the values that differ from it and checks the
// values against its ranges, widened by the margin the settings store keeps.
void CompareWithStock(TEditorWin& editor);
// File > Load Rules...: asks for a rules file (JSON: field, minimum, maximum, allowed; the last one
// chosen for the kind kept likewise), checks the values against it and shows the Problems pane.
void LoadRules(TEditorWin& editor);

// Edit > Copy and Paste on the values the user has selected, with spreadsheets: the table's
// selected cells (or the grid's current value) as tab-separated lines, a header row of the columns'
// captions first when a whole column is selected; Paste puts such text into the selected cells
// from the first one on (one value into every selected cell), each value through its field's rules,
// lists those refused as Set Value... does, and is one undo step, "Paste".
// Whether the window has values selected to copy (the table's cells, or the grid's current value).
bool HasSelectedCells(const TEditorWin& editor);
// The selected values as tab-separated text, full values as exports write them; empty for none.
QString CopyCells(const TEditorWin& editor);
// Pastes tab-separated `text` into the selected cells.
void PasteCells(TEditorWin& editor, const QString& text);

}  // namespace RecordCommands

// The menu entries of RecordCommands and of the views: an entry in the View menu for each view
// of the registry that has one (Table, Ctrl+T; Problems, Ctrl+Shift+P), Next Difference (F8) and
// Previous Difference (Shift+F8); Edit > Find Value..., Set Value...,
// Add..., Multiply by..., Revert to Stock, Revert Record to Stock, Save Changes as Preset... and
// Apply Preset...; File > Compare With Stock...
// and Load Rules.... Enabled while an editor window is active; View's entries show the active
// window's state. The commands on the window's text: Edit > Find... (Ctrl+F), Replace... (Ctrl+H),
// Find in Scripts... (Ctrl+Shift+F), Go to Line... (Ctrl+G) and View > Script Differences from
// Stock (Ctrl+Shift+D), enabled where the active window offers them; the keys stay the window's.
class TRecordActions : public QObject {
  Q_OBJECT
public:
  // The View menu goes into `bar` before `beforeMenu`, the File entries after `fileAfter`, the Edit
  // entries at the end of `edit`. `activeEditor` gives the active editor window, or null.
  TRecordActions(QMenuBar* bar, QAction* beforeMenu, QMenu* file, QAction* fileAfter, QMenu* edit,
                 std::function<TEditorWin*()> activeEditor, QObject* parent = nullptr);

  // Sets the actions' states from the active editor window.
  void Update();

  QMenu* MenuView;
  QAction* NextDifferenceAction;
  QAction* PreviousDifferenceAction;
  QAction* EditFindValueAction;  // shows the pane of values found (views/find) with the keyboard in it
  QAction* EditSetValueAction;
  QAction* EditAddAction;
  QAction* EditMultiplyAction;
  QAction* EditRevertToStockAction;
  QAction* EditRevertRecordAction;
  QAction* EditSavePresetAction;
  QAction* EditApplyPresetAction;
  QAction* EditFindAction;
  QAction* EditReplaceAction;
  QAction* EditFindInScriptsAction;
  QAction* EditGoToLineAction;
  QAction* ViewStockDifferencesAction;
  QAction* ViewFieldNotesAction;  // the field notes as rows of the grid and columns of the table
  QAction* FileCompareWithStockAction;
  QAction* FileLoadRulesAction;
  QAction* FileExportChartAction;  // the chart shown (View > Chart) as a PNG picture

private:
  // Runs `command` on the active editor window, if any.
  void OnActive(const std::function<void(TEditorWin&)>& command);

  std::function<TEditorWin*()> activeEditor_;
  // The View menu's entries of the views, each with its view's name.
  std::vector<std::pair<QAction*, const char*>> viewActions_;
  // The commands on the text, each with its action.
  std::vector<std::pair<QAction*, const char*>> textActions_;
};

/*
 * Implements the record commands of the View, Edit and File menus: copying and pasting cells,
 * setting, adding to or multiplying selected values (also by a formula, or over the records a
 * condition picks), presets, reverting to a stock file, comparing with it and loading a rules
 * file. Each command takes a TRecordsAdapter from the active editor window, builds a TCellPlan of
 * changes and refusals, and passes it to ApplyToWindow or PreviewAndApply, which report refusals,
 * ask for agreement and apply the plan as one undo step. TRecordActions creates the menu actions,
 * runs each on the active window through OnActive, and sets their enabled and checked states in
 * Update whenever a menu is about to show and after every command.
 */
#include "app/RecordCommands.h"

#include "app/ExchangeCommands.h"
#include "app/Settings.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "exchange/Expression.h"
#include "exchange/Presets.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "views/RecordViews.h"
#include "views/ViewRegistry.h"
#include "views/chart/ChartPane.h"
#include "views/chart/ChartView.h"
#include "views/find/FindView.h"
#include "views/table/RecordTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>

#include <algorithm>
#include <map>

#include <memory>

namespace Reasons {
// The refusal given to a pasted value whose target is the name column, so that the name stays as
// it was.
inline constexpr TReasonForm NameNotPasted = VELKORA_REASON("Reason", "the record's name is not changed by pasting");
}  // namespace Reasons

using namespace Exchange;

namespace {

// A refusal lists this many values at most.
constexpr int ListedRefusals = 20;
// The margin by which the stock file's ranges are widened, until the user sets another.
constexpr double DefaultMargin = 25;

// Each file kind keeps its own last stock and rules file under a key of its own, so that the open
// dialog starts where that kind's file was last found.
QString StockKey(const TFileKind& kind) { return QStringLiteral("StockFiles/") + kind.Name; }
QString RulesKey(const TFileKind& kind) { return QStringLiteral("RulesFiles/") + kind.Name; }
const char* const MarginKey = "StockMargin";
const char* const FieldNotesKey = "FieldNotesInGridAndTable";

// A missing or non-numeric stored value, or a negative one, gives DefaultMargin, 25.
double SavedMargin()
{
  bool ok = false;
  const double margin = OpenSettings()->value(MarginKey).toDouble(&ok);
  return ok && margin >= 0 ? margin : DefaultMargin;
}

// The margin the user sets in a window's Problems pane is the one every window starts with.
void KeepMargin(TRecordViews& views)
{
  // The dynamic property marks views already set up; without it every call from Update would
  // connect MarginChanged again and write the setting once per connection.
  if (views.property("velkoraMarginKept").toBool())
    return;
  views.setProperty("velkoraMarginKept", true);
  views.SetMargin(SavedMargin());
  // Every later change of the margin in any window is written to the settings, so a window set up
  // afterwards starts with it.
  QObject::connect(&views, &TRecordViews::MarginChanged, &views,
                   [](double percent) { OpenSettings()->setValue(MarginKey, percent); });
}

// Tells the main window's status bar, as the grid's refusals do.
void ShowStatus(TEditorWin& editor, const QString& text)
{
  // sendEvent delivers the tip before it returns; an empty text clears whatever tip was shown.
  QStatusTipEvent tip(text);
  QCoreApplication::sendEvent(&editor, &tip);
}

// Chooses the word by the count: 1 gives "1 value", 3 gives "3 values", 0 gives "0 values".
QString Count(size_t n, const QString& one, const QString& many)
{
  return n == 1 ? QStringLiteral("1 ") + one : QString::number(n) + " " + many;
}

// Applies a plan to the window as one undo step named `step`: at once when no value is refused;
// else the refused ones are listed and the others changed only when the user agrees. With `exact`
// each value takes the plan's text byte for byte, as a file of the kind holds it, rather than by
// the rules of an entry.
void ApplyToWindow(TEditorWin& editor, TRecordsAdapter& records, const TCellPlan& plan, const std::string& step,
                   bool exact = false)
{
  // An empty plan changes nothing and is only reported, so no empty undo step is recorded.
  if (plan.Changes.empty() && plan.Refused.empty()) {
    ShowMessage(TRecordActions::tr("No values would change."));
    return;
  }
  if (!plan.Refused.empty()) {
    QString list;
    // At most ListedRefusals are listed; with 23 refused, 20 lines follow and then "... and 3
    // more".
    for (size_t i = 0; i < plan.Refused.size() && i < static_cast<size_t>(ListedRefusals); ++i)
      list += "\n" + ShownReason(RefusalText(records, plan.Refused[i]), editor.Document().Window());
    if (plan.Refused.size() > static_cast<size_t>(ListedRefusals))
      list += TRecordActions::tr("\n... and %1 more").arg(plan.Refused.size() - ListedRefusals);
    const QString head =
        TRecordActions::tr("%1 cannot be changed so:")
            .arg(Count(plan.Refused.size(), TRecordActions::tr("value"), TRecordActions::tr("values"))) +
        list;
    // When every value is refused there is nothing to ask about, so the list is shown and the plan
    // is dropped.
    if (plan.Changes.empty()) {
      ShowMessage(head + TRecordActions::tr("\n\nNothing was changed."));
      return;
    }
    // Declining applies nothing; agreeing applies only the plan's changes, and the refused values
    // stay as they are.
    if (!ConfirmYesNo(head +
                      TRecordActions::tr("\n\nChange the other %1?")
                          .arg(Count(plan.Changes.size(), TRecordActions::tr("value"), TRecordActions::tr("values")))))
      return;
  }
  editor.Document().ApplyValues(step, plan, exact);
  editor.ShowChangedRecords();
}

// The cells the user has selected, as rows of records by columns of fields (-1: the record's
// name): in the table its selected cells in the table's order, else the grid's current value.
struct TSelectedCells {
  std::vector<int> Records;               // by row, in the table's order
  std::vector<int> Fields;                // by column, in the table's order
  std::vector<std::vector<bool>> Chosen;  // [row][column]: the cell is selected
  bool WholeColumn = false;               // a column is selected in every row of the table
  QStringList Captions;                   // of the columns
};

TSelectedCells SelectedCells(const TEditorWin& editor)
{
  TSelectedCells cells;
  const TRecordViews& views = *editor.Views;
  // In the grid, the cell is the selected record and the field named by the current tree item;
  // when either is not found, the result has no records, which callers take as no selection.
  if (!views.TableShown()) {
    const int record = views.SelectedRecord();
    const int field = views.FieldOf(TElTree::GetText(editor.StringTree->currentItem()));
    if (record >= 0 && field >= 0) {
      cells.Records = {record};
      cells.Fields = {field};
      cells.Chosen = {{true}};
      cells.Captions = {TElTree::GetText(editor.StringTree->currentItem())};
    }
    return cells;
  }
  const TRecordTable& table = *views.Table();
  const QItemSelectionModel* selection = table.ValueView->selectionModel();
  // The selected indexes are gathered into sorted distinct rows and columns, giving the table's
  // order and the bounding rectangle of the selection.
  const QModelIndexList selected = selection->selectedIndexes();
  std::vector<int> rows, columns;
  for (const QModelIndex& index : selected) {
    rows.push_back(index.row());
    columns.push_back(index.column());
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  // rowAt and columnAt map a table row or column to its position in the rectangle; with rows 3 and
  // 7 selected, rowAt holds 3 to 0 and 7 to 1.
  std::map<int, size_t> rowAt, columnAt;
  for (size_t i = 0; i < rows.size(); ++i) {
    rowAt[rows[i]] = i;
    cells.Records.push_back(table.Model->RecordAt(rows[i]));
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    columnAt[columns[i]] = i;
    // Column 0 of the table holds the record's name, which is given the field -1.
    cells.Fields.push_back(columns[i] == 0 ? -1 : views.FieldOf(table.Model->Caption(columns[i])));
    // The English names, as exports write them, so that a copy pastes back in any language.
    cells.Captions << (columns[i] == 0 ? QStringLiteral("Record") : table.Model->Caption(columns[i]));
    // One fully selected column is enough to make the copy carry a header row.
    cells.WholeColumn = cells.WholeColumn || selection->isColumnSelected(columns[i]);
  }
  // Chosen marks only the cells actually selected, so a selection that is not a rectangle stays
  // exact: the other positions in the rectangle stay false.
  cells.Chosen.assign(rows.size(), std::vector<bool>(columns.size(), false));
  for (const QModelIndex& index : selected)
    cells.Chosen[rowAt[index.row()]][columnAt[index.column()]] = true;
  return cells;
}

// The text of a spreadsheet's copied cells as rows of cells: lines (CR LF or LF, the last one
// ending the text) of tab-separated cells. A cell in double quotes (as spreadsheets write a text
// cell when they quote, with a quote inside doubled) is taken without them.
std::vector<QStringList> ReadCells(const QString& text)
{
  // CR LF becomes LF first; dropping the empty piece after a final line end makes "a\tb\n" one
  // row, not two.
  QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  std::vector<QStringList> rows;
  for (const QString& line : lines) {
    QStringList cells = line.split('\t');
    for (QString& cell : cells)
      if (cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"'))
        cell = cell.mid(1, cell.size() - 2).replace("\"\"", "\"");
    rows.push_back(cells);
  }
  return rows;
}

// The window's records when their values can be changed cell by cell; null otherwise, after
// saying why where the records are scripts.
std::unique_ptr<TRecordsAdapter> ValueRecords(TEditorWin& editor)
{
  // ExchangeRecords may give null, which passes through; a scene's records give null after the
  // message, so no caller plans changes to scripts cell by cell.
  std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (records && editor.Document().Scripts()) {
    ShowMessage(TRecordActions::tr("The records of a scene are scripts, which are changed in the script editor."));
    return nullptr;
  }
  return records;
}

// Sets each of `cells` to `formula`'s value over its own record's values (Set Value... given
// "=Weight * 1.1"), previewed (RecordCommands::PreviewAndApply) as one step named for the formula,
// "Weight = Weight * 1.1" (with " where " and the condition when one picked the records). `refused`
// are refused first.
void SetByFormula(TEditorWin& editor, TRecordsAdapter& records, const std::vector<TCellRef>& cells,
                  const std::string& label, const QString& text, const std::vector<TCellRefusal>& refused = {},
                  const std::string& where = std::string())
{
  const std::string source = text.trimmed().toStdString();
  TExpression formula;
  TReason error;
  // A formula that cannot be read is reported with the reason in the window's words, and nothing
  // is planned.
  if (!formula.Read(source, records, &error)) {
    ShowMessage(
        TRecordActions::tr("The formula cannot be read: %1").arg(ShownReason(error, editor.Document().Window())));
    return;
  }
  TCellPlan plan = PlanFormula(records, cells, formula);
  // The refusals the caller gathered (records where the condition had no value) go before the
  // formula's own, so they head the list.
  plan.Refused.insert(plan.Refused.begin(), refused.begin(), refused.end());
  RecordCommands::PreviewAndApply(editor, records, plan,
                                  label + " = " + source + (where.empty() ? std::string() : " where " + where));
}

// The cells of the fields of `cells` in the records for which `where` holds (Set Value... with the
// option "where"), as velkora-cli set --where picks them: every listed record. Those for which it
// has no value go into `refused`. False, after saying why (in the words of `kind`), when it cannot be
// read or holds nowhere.
bool CellsWhere(const TRecordsAdapter& records, const std::vector<TCellRef>& cells, const QString& where,
                const TKindWindow* kind, std::vector<TCellRef>& picked, std::vector<TCellRefusal>& refused)
{
  // The condition is read against the same records as the formula, so its field names resolve in
  // the same way.
  TExpression condition;
  TReason error;
  if (!condition.Read(where.toStdString(), records, &error)) {
    ShowMessage(TRecordActions::tr("The condition cannot be read: %1").arg(ShownReason(error, kind)));
    return false;
  }
  // Only the fields of the selected cells are used, in the order first seen, and the selected
  // records are ignored: with cells (2, Weight), (5, Weight), (5, Speed) and records 1 and 4
  // matching, the picked cells are (1, Weight), (1, Speed), (4, Weight), (4, Speed).
  std::vector<int> fields;
  for (const TCellRef& cell : cells)
    if (std::find(fields.begin(), fields.end(), cell.Field) == fields.end())
      fields.push_back(cell.Field);
  TMatches matches = MatchRecords(records, condition);
  for (const int record : matches.Records)
    for (const int field : fields)
      picked.push_back({record, field});
  // A record for which the condition could not be decided is refused with ConditionHasNoValue,
  // carrying the original reason inside it.
  for (TCellRefusal& refusal : matches.Undecided) {
    refusal.Reason = TReason(Reasons::ConditionHasNoValue, {refusal.Reason});
    refused.push_back(std::move(refusal));
  }
  // True also when only refusals were found, so the caller still previews and lists them.
  if (picked.empty() && refused.empty()) {
    ShowMessage(TRecordActions::tr("No record meets the condition %1.").arg(where));
    return false;
  }
  return true;
}

}  // namespace

namespace RecordCommands {

// Unlike ApplyToWindow, lists the values that would change, with their old and new texts, before
// asking; both list at most ListedRefusals lines each.
void PreviewAndApply(TEditorWin& editor, TRecordsAdapter& records, const TCellPlan& plan, const std::string& step)
{
  const std::vector<TDifference> changes = PreviewPlan(records, plan);
  if (changes.empty() && plan.Refused.empty()) {
    ShowMessage(TRecordActions::tr("No values would change."));
    return;
  }
  const auto more = [](size_t n) {
    return n > static_cast<size_t>(ListedRefusals) ? TRecordActions::tr("\n... and %1 more").arg(n - ListedRefusals)
                                                   : QString();
  };
  QString preview;
  if (!changes.empty()) {
    preview = TRecordActions::tr("%1 would change:")
                  .arg(Count(changes.size(), TRecordActions::tr("value"), TRecordActions::tr("values")));
    for (size_t i = 0; i < changes.size() && i < static_cast<size_t>(ListedRefusals); ++i) {
      const TDifference& c = changes[i];
      // Each line names the record by its game text and index, then the field, with the
      // difference's Other text before the arrow and its This text after it.
      preview += "\n" + TRecordActions::tr("\"%1\" (record %2), %3: %4 -> %5")
                            .arg(GameText(c.Record))
                            .arg(c.Index)
                            .arg(GameText(c.Field), GameText(c.Other), GameText(c.This));
    }
    preview += more(changes.size());
  }
  if (!plan.Refused.empty()) {
    preview += (preview.isEmpty() ? QString() : QStringLiteral("\n\n")) +
               TRecordActions::tr("%1 cannot be changed so:")
                   .arg(Count(plan.Refused.size(), TRecordActions::tr("value"), TRecordActions::tr("values")));
    for (size_t i = 0; i < plan.Refused.size() && i < static_cast<size_t>(ListedRefusals); ++i)
      preview += "\n" + ShownReason(RefusalText(records, plan.Refused[i]), editor.Document().Window());
    preview += more(plan.Refused.size());
  }
  // With no change left, only the refusals are shown and nothing is applied.
  if (changes.empty()) {
    ShowMessage(preview + TRecordActions::tr("\n\nNothing was changed."));
    return;
  }
  if (!ConfirmYesNo(preview + TRecordActions::tr("\n\nChange them?")))
    return;
  // Applied by the rules of an entry (no exact flag), as one undo step named `step`.
  editor.Document().ApplyValues(step, plan);
  editor.ShowChangedRecords();
}

// Decides whether copy and paste have something to work on: in the table any selection counts, in
// the grid a selected record and a current tree item; whether that item names a field is not
// checked here.
bool HasSelectedCells(const TEditorWin& editor)
{
  if (!editor.Views)
    return false;
  if (editor.Views->TableShown())
    return editor.Views->Table()->ValueView->selectionModel()->hasSelection();
  return editor.Views->SelectedRecord() >= 0 && editor.StringTree->currentItem();
}

QString CopyCells(const TEditorWin& editor)
{
  // ExchangeRecords is not const, hence the cast; the records are only read here.
  const std::unique_ptr<TRecordsAdapter> records = const_cast<TEditorWin&>(editor).ExchangeRecords();
  if (!records)
    return QString();
  const TSelectedCells cells = SelectedCells(editor);
  QStringList lines;
  // A header row of English captions is written only when a whole column is selected, so that
  // PasteCells can recognise it and skip it.
  if (cells.WholeColumn)
    lines << cells.Captions.join('\t');
  for (size_t row = 0; row < cells.Records.size(); ++row) {
    QStringList line;
    for (size_t column = 0; column < cells.Fields.size(); ++column) {
      const int record = cells.Records[row];
      const int field = cells.Fields[column];
      // Unselected positions in the rectangle are written as empty cells, keeping the columns
      // aligned: cells at (row 3, column 1) and (row 7, column 2) copy as "v\t" and "\tw" on two
      // lines.
      if (!cells.Chosen[row][column])
        line << QString();
      else if (field < 0)
        line << GameText(records->Name(record));
      else
        line << GameText(records->Value(record, field));  // the whole value, as exports write it
    }
    lines << line.join('\t');
  }
  // Every line, the last included, ends with a line end, as spreadsheets write copied cells; an
  // empty selection gives an empty string.
  return lines.isEmpty() ? QString() : lines.join('\n') + '\n';
}

void PasteCells(TEditorWin& editor, const QString& text)
{
  const std::unique_ptr<TRecordsAdapter> records = ValueRecords(editor);
  if (!records)
    return;
  const TSelectedCells cells = SelectedCells(editor);
  std::vector<QStringList> rows = ReadCells(text);
  // With no selected cell or no rows read there is nothing to pair, and the message says which of
  // the two is missing.
  if (cells.Records.empty() || rows.empty()) {
    ShowMessage(cells.Records.empty()
                    ? TRecordActions::tr("Select the values to paste into first: cells in the table (View > Table), "
                                         "or a value in the grid.")
                    : TRecordActions::tr("The clipboard holds no values to paste."));
    return;
  }
  // A header row copied with a whole column names the columns: it is no values.
  if (rows.size() > 1 && rows.front() == cells.Captions.mid(0, rows.front().size()))
    rows.erase(rows.begin());
  std::vector<TCellValue> values;
  std::vector<TCellRefusal> refused;
  // Name cells are refused rather than changed; every other value is trimmed and turned into the
  // game's bytes, and a character the game's code page cannot hold refuses that one cell with a
  // message naming it.
  const auto put = [&](int record, int field, const QString& value) {
    if (field < 0) {
      refused.push_back({record, 0, TReason(Reasons::NameNotPasted)});
      return;
    }
    std::string bytes;
    QString character;
    if (!GameBytes(value.trimmed(), &bytes, &character))
      refused.push_back({record, field, TReason::Plain(CannotStoreMessage(character).toStdString())});
    else
      values.push_back({record, field, bytes});
  };
  // A block of the selection's own shape (what Copy gave of it, changed or not) goes back into the
  // selected cells, also where the selected columns or rows are not neighbours.
  const bool selectionShape =
      rows.size() == cells.Records.size() && std::all_of(rows.begin(), rows.end(), [&](const QStringList& row) {
        return static_cast<size_t>(row.size()) == cells.Fields.size();
      });
  // Tested before the shape, so a one-cell block into a one-cell selection also takes this branch,
  // with the same result.
  if (rows.size() == 1 && rows.front().size() == 1) {
    // One value goes into every selected cell.
    for (size_t row = 0; row < cells.Records.size(); ++row)
      for (size_t column = 0; column < cells.Fields.size(); ++column)
        if (cells.Chosen[row][column])
          put(cells.Records[row], cells.Fields[column], rows.front().front());
  } else if (selectionShape) {
    // Each block cell goes to the same position in the rectangle; texts at positions that were not
    // selected are ignored.
    for (size_t row = 0; row < cells.Records.size(); ++row)
      for (size_t column = 0; column < cells.Fields.size(); ++column)
        if (cells.Chosen[row][column])
          put(cells.Records[row], cells.Fields[column], rows[row][static_cast<int>(column)]);
  } else {
    // A block goes in from the first selected cell on, as far as the table goes.
    size_t firstRow = 0, firstColumn = cells.Fields.size();
    for (size_t row = 0; row < cells.Records.size() && firstColumn == cells.Fields.size(); ++row)
      for (size_t column = 0; column < cells.Fields.size(); ++column)
        if (cells.Chosen[row][column]) {
          firstRow = row;
          firstColumn = std::min(firstColumn, column);
        }
    const TRecordViews& views = *editor.Views;
    const TRecordTable* table = views.TableShown() ? views.Table() : nullptr;
    // Without a table the start row and column are unused: only the block's first cell goes in,
    // into the grid's cell.
    const int startRow = table ? table->Model->RowOf(cells.Records[firstRow]) : 0;
    int startColumn = 0;
    // The start column is found by the caption of the first selected column, or is 0 for the name
    // column.
    if (table)
      startColumn = cells.Fields[firstColumn] < 0 ? 0 : table->Model->ColumnOf(cells.Captions[firstColumn]);
    for (size_t r = 0; r < rows.size(); ++r) {
      const int tableRow = startRow + static_cast<int>(r);
      // Rows past the point where RecordAt gives a negative record are dropped, as are rows after
      // the first in the grid.
      const int record = table ? table->Model->RecordAt(tableRow) : cells.Records[firstRow];
      if (record < 0 || (!table && r > 0))
        break;
      for (int c = 0; c < rows[r].size(); ++c) {
        int field = cells.Fields[firstColumn];
        if (table) {
          const int tableColumn = startColumn + c;
          // Cells beyond the table's last column are dropped for that row; the next row starts
          // again at the start column.
          if (tableColumn >= table->Model->columnCount())
            break;
          // Each table column's field is found by its caption; a block cell landing on column 0 is
          // refused as a name.
          field = tableColumn == 0 ? -1 : views.FieldOf(table->Model->Caption(tableColumn));
        } else if (c > 0) {
          break;
        }
        put(record, field, rows[r][c]);
      }
    }
  }
  // The refusals found while reading the block are put first, and the plan goes through
  // ApplyToWindow, which lists only refusals, under the step name "Paste".
  TCellPlan plan = PlanValues(*records, values);
  plan.Refused.insert(plan.Refused.begin(), refused.begin(), refused.end());
  ApplyToWindow(editor, *records, plan, "Paste");
}

void ChangeValues(TEditorWin& editor, TCellOperation operation)
{
  const std::unique_ptr<TRecordsAdapter> records = ValueRecords(editor);
  if (!records)
    return;
  const std::vector<TCellRef> cells = editor.Views->SelectedValues();
  if (cells.empty()) {
    ShowMessage(TRecordActions::tr(
        "Select the values to change first: cells of one column in the table (View > Table), or a value "
        "in the grid."));
    return;
  }
  // The label and, further on, the text check use only the first selected cell's field.
  const std::string label = records->Fields()[static_cast<size_t>(cells.front().Field)];
  const QString what =
      TRecordActions::tr("%1 of %2")
          .arg(GameText(label), Count(cells.size(), TRecordActions::tr("record"), TRecordActions::tr("records")));
  QString caption, question, text;
  std::string step;
  switch (operation) {
    case TCellOperation::Set:
      caption = TRecordActions::tr("Set Value");
      question = TRecordActions::tr("Set %1 to:").arg(what);
      // Set starts from the first cell's current value, Add from an empty text, Multiply from "1",
      // the value that changes nothing.
      text = GameText(records->Value(cells.front().Index, cells.front().Field));
      step = "Set " + label;
      break;
    case TCellOperation::Add:
      caption = TRecordActions::tr("Add");
      question = TRecordActions::tr("Add to %1:").arg(what);
      step = "Add to " + label;
      break;
    case TCellOperation::Multiply:
      caption = TRecordActions::tr("Multiply by");
      question = TRecordActions::tr("Multiply %1 by:").arg(what);
      text = "1";
      step = "Multiply " + label;
      break;
  }
  // Set Value... may change the records a condition picks in place of those selected.
  QString where;
  // Only Set asks for a condition as well; cancelling either dialog returns without a change.
  if (operation == TCellOperation::Set ? !AskTextWhere(caption, question, &text, &where)
                                       : !AskText(caption, question, &text))
    return;
  std::vector<TCellRef> picked;
  std::vector<TCellRefusal> undecided;
  // With a condition, the picked cells replace the selected ones below; CellsWhere has already
  // said why when it fails.
  if (!where.isEmpty() && !CellsWhere(*records, cells, where, editor.Document().Window(), picked, undecided))
    return;
  // "=Weight * 1.1" is a formula, but where the field holds text.
  if (operation == TCellOperation::Set && text.trimmed().startsWith('=') && !records->IsText(cells.front().Field)) {
    // The text after "=" is passed on, with the condition kept for the step's name.
    SetByFormula(editor, *records, where.isEmpty() ? cells : picked, label, text.trimmed().mid(1), undecided,
                 where.toStdString());
    return;
  }
  std::string operand;
  QString refused;
  // The operand is turned into the game's bytes once; a character the code page cannot hold stops
  // the whole command with a message naming it.
  if (!GameBytes(text, &operand, &refused)) {
    ShowMessage(CannotStoreMessage(refused));
    return;
  }
  // A change over records picked by a condition is previewed first, since those records may not be
  // the ones the user sees selected.
  if (!where.isEmpty()) {
    TCellPlan plan = PlanOperation(*records, picked, operation, operand);
    plan.Refused.insert(plan.Refused.begin(), undecided.begin(), undecided.end());
    RecordCommands::PreviewAndApply(editor, *records, plan, step + " where " + where.toStdString());
    return;
  }
  // Without a condition the selected cells change at once, with only refusals listed.
  ApplyToWindow(editor, *records, PlanOperation(*records, cells, operation, operand), step);
}

void ApplyPreset(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = ValueRecords(editor);
  if (!records)
    return;
  // A preset is applied to whole records, so the selected records are used rather than the
  // selected cells.
  const std::vector<int> targets = editor.Views->SelectedRecords();
  if (targets.empty()) {
    ShowMessage(QCoreApplication::translate("ExchangeCommands", "Select the records to apply the preset to first."));
    return;
  }
  TPreset preset;
  QString name;
  // ChoosePreset returning false ends the command without a change; otherwise the plan is
  // previewed under a step named for the preset.
  if (ExchangeCommands::ChoosePreset(editor, *records, preset, name))
    PreviewAndApply(editor, *records, PlanPreset(*records, targets, preset), "Apply Preset " + name.toStdString());
}

void RevertToStock(TEditorWin& editor, bool wholeRecords)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  TRecordViews& views = *editor.Views;
  if (!views.HasStock()) {
    ShowMessage(TRecordActions::tr("Compare the file with the stock file first (File > Compare With Stock...)."));
    return;
  }
  std::vector<TCellValue> values;
  // A cell for which StockValue gives no value is left out.
  const auto add = [&](int record, int field) {
    if (const std::optional<std::string> stock = views.StockValue(record, field))
      values.push_back({record, field, *stock});
  };
  if (wholeRecords) {
    for (const int record : views.SelectedRecords())
      for (int field = 0; field < static_cast<int>(records->Fields().size()); ++field)
        add(record, field);
  } else {
    for (const TCellRef& cell : views.SelectedValues())
      add(cell.Index, cell.Field);
  }
  if (values.empty()) {
    ShowMessage(wholeRecords ? TRecordActions::tr("The selected records hold the stock file's values.")
                             : TRecordActions::tr("The selected values are the stock file's values."));
    return;
  }
  // Values of records that are not scripts are planned by the rules of an entry, like any other
  // change.
  if (!editor.Document().Scripts()) {
    ApplyToWindow(editor, *records, PlanValues(*records, values), "Revert to Stock");
    return;
  }
  // A script goes back to the stock file's bytes, its line ends included: by the rules of a script
  // typed or imported, every line would end with CR LF, so that a stock script with LF line ends
  // would not come back as it was (and one that differs from it only in them would not change).
  TCellPlan plan;
  // For scripts the plan is built byte for byte: a value equal to the stock text counts as
  // unchanged, any other goes in as it stands, applied with `exact`.
  for (const TCellValue& value : values) {
    if (records->Value(value.Index, value.Field) == value.Text)
      ++plan.Unchanged;
    else
      plan.Changes.push_back(value);
  }
  ApplyToWindow(editor, *records, plan, "Revert to Stock", true);
}

void CompareWithStock(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const TFileKind& kind = records->Kind();
  // The open dialog starts at the stock file last used for this kind; cancelling returns an empty
  // path and nothing changes.
  const QString path =
      ChooseOpenFileAt(TRecordActions::tr("Compare With Stock"), ExchangeCommands::GameFileFilters(kind),
                       OpenSettings()->value(StockKey(kind)).toString());
  if (path.isEmpty())
    return;
  std::unique_ptr<TGameFile> stock = ExchangeCommands::LoadOtherFile(path, kind);
  if (!stock)
    return;
  // The path is remembered only once the file has loaded, so a file that failed to load is not
  // offered again.
  OpenSettings()->setValue(StockKey(kind), path);
  // The differences are counted before the stock file is moved into the views, after which `stock`
  // is empty.
  const size_t differences = Compare(*records, stock->Records()).size();
  // KeepMargin runs before SetStock, so the views hold the saved margin when they receive the
  // stock file.
  KeepMargin(*editor.Views);
  editor.Views->SetStock(std::move(stock), path);
  ShowStatus(
      editor,
      differences == 0
          ? TRecordActions::tr("No value differs from the stock file %1.").arg(path)
          : TRecordActions::tr("%1 from the stock file %2 (F8: the next one).")
                .arg(Count(differences, TRecordActions::tr("difference"), TRecordActions::tr("differences")), path));
}

void LoadRules(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const TFileKind& kind = records->Kind();
  const QString path =
      ChooseOpenFileAt(TRecordActions::tr("Load Rules"), TRecordActions::tr("Rules File (*.json);;All files (*)"),
                       OpenSettings()->value(RulesKey(kind)).toString());
  if (path.isEmpty())
    return;
  std::string json;
  TReason why;
  // A file that cannot be read is reported with its reason in English, and the rules in use stay.
  if (!Files::ReadWholeFile(path.toStdString(), json, &why)) {
    ShowMessage(TRecordActions::tr("%1 cannot be read (%2).").arg(path, QString::fromStdString(why.English())));
    return;
  }
  KeepMargin(*editor.Views);
  // The rules are checked by the views; refused rules leave the path unremembered and the Problems
  // pane as it was.
  if (TReason refused; !editor.Views->SetRules(json, path, &refused)) {
    ShowMessage(
        TRecordActions::tr("%1 cannot be used: %2.").arg(path, ShownReason(refused, editor.Document().Window())));
    return;
  }
  OpenSettings()->setValue(RulesKey(kind), path);
  // On success the path is remembered for this kind and the Problems pane is shown, so that the
  // checked values appear at once.
  editor.Views->ShowProblems(true);
}

}  // namespace RecordCommands

TRecordActions::TRecordActions(QMenuBar* bar, QAction* beforeMenu, QMenu* file, QAction* fileAfter, QMenu* edit,
                               std::function<TEditorWin*()> activeEditor, QObject* parent)
    : QObject(parent), activeEditor_(std::move(activeEditor))
{
  // Every action starts disabled until Update enables it; its tooltip is the text without "&" and
  // "...", so "Set &Value..." gives "Set Value"; triggering runs the command on the active window
  // through OnActive.
  const auto action = [this](QMenu* menu, const char* name, const QString& text, const QString& tip,
                             const QKeySequence& keys, const std::function<void(TEditorWin&)>& command) {
    auto* a = new QAction(text, menu);
    a->setObjectName(name);
    a->setToolTip(QString(text).remove('&').remove("..."));
    a->setStatusTip(tip);
    a->setShortcut(keys);
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, command] { OnActive(command); });
    return a;
  };

  MenuView = new QMenu(tr("&View"), bar);
  MenuView->setObjectName("MenuView");
  bar->insertMenu(beforeMenu, MenuView);
  // The views that show and hide, in the registry's order.
  for (const TViewFactory* view : ViewRegistry::All()) {
    const TViewEntry* entry = view->Entry;
    if (!entry)
      continue;
    QAction* a = action(MenuView, entry->ObjectName, QCoreApplication::translate("TRecordActions", entry->Text),
                        QCoreApplication::translate("TRecordActions", entry->Tip),
                        QKeySequence(QKeyCombination::fromCombined(entry->Keys)),
                        [name = view->Name](TEditorWin& e) { e.Views->ShowView(name, !e.Views->ViewShown(name)); });
    a->setCheckable(true);
    MenuView->addAction(a);
    viewActions_.emplace_back(a, view->Name);
  }
  // F8 and Shift+F8 step through the differences; when there is none further, the status bar says
  // so instead of a message box.
  NextDifferenceAction =
      action(MenuView, "NextDifferenceAction", tr("&Next Difference"),
             tr("Go to the next value that differs from the stock file"), QKeySequence(Qt::Key_F8), [](TEditorWin& e) {
               if (!e.Views->GoToDifference(true))
                 ShowStatus(e, TRecordActions::tr("No further value differs from the stock file."));
             });
  PreviousDifferenceAction =
      action(MenuView, "PreviousDifferenceAction", tr("Pre&vious Difference"),
             tr("Go to the previous value that differs from the stock file"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
             [](TEditorWin& e) {
               if (!e.Views->GoToDifference(false))
                 ShowStatus(e, TRecordActions::tr("No earlier value differs from the stock file."));
             });
  MenuView->addSeparator();
  MenuView->addAction(NextDifferenceAction);
  MenuView->addAction(PreviousDifferenceAction);
  // The switch is the user's, for every window.
  ViewFieldNotesAction = action(MenuView, "ViewFieldNotesAction", tr("Field Notes in &Grid and Table"),
                                tr("Show the field notes as rows of the grid and columns of the table"), QKeySequence(),
                                [this](TEditorWin& e) {
                                  OpenSettings()->setValue(FieldNotesKey, ViewFieldNotesAction->isChecked());
                                  e.Document().SetNotesShown(ViewFieldNotesAction->isChecked());
                                });
  ViewFieldNotesAction->setCheckable(true);
  // Starts from the saved switch, off when none is saved.
  ViewFieldNotesAction->setChecked(OpenSettings()->value(FieldNotesKey, false).toBool());
  MenuView->addSeparator();
  MenuView->addAction(ViewFieldNotesAction);

  EditFindValueAction = action(
      edit, "EditFindValueAction", tr("Find Va&lue..."),
      tr("Find the values equal to one, within a range, or differing from the stock file's by more than an amount"),
      QKeySequence(), [](TEditorWin& e) {
        // The find view is shown before it is asked for, so that qobject_cast finds it.
        e.Views->ShowView("find", true);
        if (auto* find = qobject_cast<TFindView*>(e.Views->View("find")))
          find->Ask();
      });
  EditSetValueAction =
      action(edit, "EditSetValueAction", tr("Set &Value..."),
             tr("Set the selected values to one value, or to a formula over each one's record (=Weight * 1.1)"),
             QKeySequence(), [](TEditorWin& e) { RecordCommands::ChangeValues(e, TCellOperation::Set); });
  EditAddAction = action(edit, "EditAddAction", tr("A&dd..."), tr("Add a number to each of the selected values"),
                         QKeySequence(), [](TEditorWin& e) { RecordCommands::ChangeValues(e, TCellOperation::Add); });
  EditMultiplyAction =
      action(edit, "EditMultiplyAction", tr("&Multiply by..."), tr("Multiply each of the selected values by a number"),
             QKeySequence(), [](TEditorWin& e) { RecordCommands::ChangeValues(e, TCellOperation::Multiply); });
  EditRevertToStockAction = action(edit, "EditRevertToStockAction", tr("&Revert to Stock"),
                                   tr("Put the stock file's values back into the selected values"), QKeySequence(),
                                   [](TEditorWin& e) { RecordCommands::RevertToStock(e, false); });
  EditSavePresetAction =
      action(edit, "EditSavePresetAction", tr("Save C&hanges as Preset..."),
             tr("Keep the current record's differences from the stock file or another record as a preset"),
             QKeySequence(), [](TEditorWin& e) { ExchangeCommands::SavePreset(e); });
  EditApplyPresetAction =
      action(edit, "EditApplyPresetAction", tr("Appl&y Preset..."), tr("Put a preset's values on the selected records"),
             QKeySequence(), [](TEditorWin& e) { RecordCommands::ApplyPreset(e); });
  EditRevertRecordAction = action(edit, "EditRevertRecordAction", tr("Revert Rec&ord to Stock"),
                                  tr("Put the stock file's values back into every value of the selected records"),
                                  QKeySequence(), [](TEditorWin& e) { RecordCommands::RevertToStock(e, true); });
  edit->addSeparator();
  edit->addAction(EditFindValueAction);
  edit->addAction(EditSetValueAction);
  edit->addAction(EditAddAction);
  edit->addAction(EditMultiplyAction);
  edit->addSeparator();
  edit->addAction(EditRevertToStockAction);
  edit->addAction(EditRevertRecordAction);
  edit->addSeparator();
  edit->addAction(EditSavePresetAction);
  edit->addAction(EditApplyPresetAction);

  // The commands on the window's text. Their keys belong to the editor windows, which give each
  // to the control that has the keyboard (Ctrl+F to the script or to the record filter): the
  // entries only show them.
  const auto textAction = [this, &action](QMenu* menu, const char* name, const QString& text, const QString& tip,
                                          const QKeySequence& keys, const char* command) {
    // The command's name is sent to the window's RunCommand, and is kept in textActions_ so that
    // Update can ask HasCommand for the same name.
    QAction* a = action(menu, name, text, tip, QKeySequence(),
                        [command](TEditorWin& e) { e.RunCommand(QString::fromLatin1(command)); });
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
    textActions_.emplace_back(a, command);
    menu->addAction(a);
    return a;
  };
  edit->addSeparator();
  EditFindAction =
      textAction(edit, "EditFindAction", tr("F&ind..."), tr("Find a text in the script, or filter the records by name"),
                 QKeySequence::Find, "Find");
  EditReplaceAction =
      textAction(edit, "EditReplaceAction", tr("R&eplace..."), tr("Find a text in the script and replace it"),
                 QKeySequence(Qt::CTRL | Qt::Key_H), "Replace");
  EditFindInScriptsAction = textAction(edit, "EditFindInScriptsAction", tr("Find in &Scripts..."),
                                       tr("Find and replace a text in every script"),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), "FindInScripts");
  EditGoToLineAction = textAction(edit, "EditGoToLineAction", tr("&Go to Line..."), tr("Go to a line of the script"),
                                  QKeySequence(Qt::CTRL | Qt::Key_G), "GoToLine");
  MenuView->addSeparator();
  ViewStockDifferencesAction = textAction(MenuView, "ViewStockDifferencesAction", tr("&Script Differences from Stock"),
                                          tr("Show the script beside the stock file's, the lines that differ marked"),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), "StockDifferences");

  FileCompareWithStockAction =
      action(file, "FileCompareWithStockAction", tr("Compare With S&tock..."),
             tr("Mark the values that differ from the stock file and check the values against its ranges"),
             QKeySequence(), [](TEditorWin& e) { RecordCommands::CompareWithStock(e); });
  FileLoadRulesAction =
      action(file, "FileLoadRulesAction", tr("&Load Rules..."),
             tr("Check the values against a rules file (JSON: field, minimum, maximum, allowed values)"),
             QKeySequence(), [](TEditorWin& e) { RecordCommands::LoadRules(e); });
  FileExportChartAction =
      action(file, "FileExportChartAction", tr("Export Ch&art..."),
             tr("Write the chart beside the values as a PNG picture"), QKeySequence(), [](TEditorWin& e) {
               if (auto* chart = qobject_cast<TChartView*>(e.Views->View("chart")))
                 chart->Pane()->Export();
             });
  const QList<QAction*> fileActions = file->actions();
  const int at = static_cast<int>(fileActions.indexOf(fileAfter));
  // When fileAfter is not in the menu, or is its last entry, `before` is null and the three
  // actions are appended at the end.
  QAction* before = at >= 0 && at + 1 < fileActions.size() ? fileActions[at + 1] : nullptr;
  file->insertActions(before, {FileCompareWithStockAction, FileLoadRulesAction, FileExportChartAction});

  // Updating as a menu opens makes its entries match the window active at that moment.
  for (QMenu* menu : {MenuView, file, edit})
    connect(menu, &QMenu::aboutToShow, this, &TRecordActions::Update);
  Update();
}

void TRecordActions::OnActive(const std::function<void(TEditorWin&)>& command)
{
  // Without an active editor the command is not run, but Update still runs; the command itself
  // runs inside Guarded.
  if (TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr) {
    ShowStatus(*editor, QString());  // the command's own status tip is stale now
    Guarded([&] { command(*editor); });
  }
  Update();
}

void TRecordActions::Update()
{
  TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr;
  // The commands on records need the window's views (a window of a kind has them).
  const bool records = editor && editor->Views;
  for (QAction* a : {NextDifferenceAction, PreviousDifferenceAction, EditSetValueAction, EditAddAction,
                     EditMultiplyAction, EditRevertToStockAction, EditRevertRecordAction, EditSavePresetAction,
                     EditApplyPresetAction, FileCompareWithStockAction, FileLoadRulesAction})
    a->setEnabled(records);
  // Export Chart needs the chart view shown; Find Value and the view entries need views that serve
  // them.
  FileExportChartAction->setEnabled(records && editor->Views->ViewShown("chart"));
  EditFindValueAction->setEnabled(records && editor->Views->Serves("find"));
  for (const auto& [a, name] : viewActions_) {
    a->setEnabled(records && editor->Views->Serves(name));
    a->setChecked(records && editor->Views->ViewShown(name));
  }
  for (const auto& [a, command] : textActions_)
    a->setEnabled(editor && editor->HasCommand(QString::fromLatin1(command)));
  // Field notes need records with a layout; the switch is applied again to the active window on
  // every update, so a window that was inactive when it was toggled takes it on becoming active.
  const bool notes = records && editor->Document().Records() && editor->Document().Records()->Layout();
  ViewFieldNotesAction->setEnabled(notes);
  if (notes)
    editor->Document().SetNotesShown(ViewFieldNotesAction->isChecked());
  // The first update for a window's views sets up its margin; later calls return at once.
  if (records)
    KeepMargin(*editor->Views);
}

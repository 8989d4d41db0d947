#include "app/RecordCommands.h"

#include "app/ExchangeCommands.h"
#include "app/Settings.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"
#include "ui/RecordViews.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>

#include <memory>

using namespace Exchange;

namespace {

// A refusal lists this many values at most.
constexpr int ListedRefusals = 20;
// The margin by which the stock file's ranges are widened, until the user sets another.
constexpr double DefaultMargin = 25;

QString StockKey(const TFileKind& kind) { return QStringLiteral("StockFiles/") + kind.Name; }
QString RulesKey(const TFileKind& kind) { return QStringLiteral("RulesFiles/") + kind.Name; }
const char* const MarginKey = "StockMargin";

double SavedMargin()
{
  bool ok = false;
  const double margin = OpenSettings()->value(MarginKey).toDouble(&ok);
  return ok && margin >= 0 ? margin : DefaultMargin;
}

// The margin the user sets in a window's Problems pane is the one every window starts with.
void KeepMargin(TRecordViews& views)
{
  if (views.property("velkoraMarginKept").toBool())
    return;
  views.setProperty("velkoraMarginKept", true);
  views.SetMargin(SavedMargin());
  QObject::connect(&views, &TRecordViews::MarginChanged, &views,
                   [](double percent) { OpenSettings()->setValue(MarginKey, percent); });
}

// Tells the main window's status bar, as the grid's refusals do.
void ShowStatus(TEditorWin& editor, const QString& text)
{
  QStatusTipEvent tip(text);
  QCoreApplication::sendEvent(&editor, &tip);
}

QString Count(size_t n, const char* one, const char* many)
{
  return n == 1 ? QStringLiteral("1 ") + one : QString::number(n) + " " + many;
}

// Applies a plan to the window as one undo step named `step`: at once when no value is refused;
// else the refused ones are listed and the others changed only when the user agrees.
void ApplyToWindow(TEditorWin& editor, TRecordsAdapter& records, const TCellPlan& plan, const std::string& step)
{
  if (plan.Changes.empty() && plan.Refused.empty()) {
    ShowMessage("No values would change.");
    return;
  }
  if (!plan.Refused.empty()) {
    QString list;
    for (size_t i = 0; i < plan.Refused.size() && i < static_cast<size_t>(ListedRefusals); ++i)
      list += "\n" + QString::fromStdString(RefusalText(records, plan.Refused[i]));
    if (plan.Refused.size() > static_cast<size_t>(ListedRefusals))
      list += QStringLiteral("\n... and %1 more").arg(plan.Refused.size() - ListedRefusals);
    const QString head = Count(plan.Refused.size(), "value", "values") + " cannot be changed so:" + list;
    if (plan.Changes.empty()) {
      ShowMessage(head + "\n\nNothing was changed.");
      return;
    }
    if (!ConfirmYesNo(head + "\n\nChange the other " + Count(plan.Changes.size(), "value", "values") + "?"))
      return;
  }
  editor.RecordStep(step, [&] { ApplyPlan(records, plan); });
  editor.Modified = true;
  editor.ShowChangedRecords();
}

}  // namespace

namespace RecordCommands {

void ChangeValues(TEditorWin& editor, TCellOperation operation)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  if (records->Kind().Scripts) {
    ShowMessage("The records of a scene are scripts, which are changed in the script editor.");
    return;
  }
  const std::vector<TCellRef> cells = editor.Views->SelectedValues();
  if (cells.empty()) {
    ShowMessage(
        "Select the values to change first: cells of one column in the table (View > Table), or a value "
        "in the grid.");
    return;
  }
  const std::string label = records->Fields()[static_cast<size_t>(cells.front().Field)];
  const QString what = GameText(label) + " of " + Count(cells.size(), "record", "records");
  QString caption, question, text;
  std::string step;
  switch (operation) {
    case TCellOperation::Set:
      caption = "Set Value";
      question = "Set " + what + " to:";
      text = GameText(records->Value(cells.front().Index, cells.front().Field));
      step = "Set " + label;
      break;
    case TCellOperation::Add:
      caption = "Add";
      question = "Add to " + what + ":";
      step = "Add to " + label;
      break;
    case TCellOperation::Multiply:
      caption = "Multiply by";
      question = "Multiply " + what + " by:";
      text = "1";
      step = "Multiply " + label;
      break;
  }
  if (!AskText(caption, question, &text))
    return;
  std::string operand;
  QString refused;
  if (!GameBytes(text, &operand, &refused)) {
    ShowMessage(CannotStoreMessage(refused));
    return;
  }
  ApplyToWindow(editor, *records, PlanOperation(*records, cells, operation, operand), step);
}

void RevertToStock(TEditorWin& editor, bool wholeRecords)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  TRecordViews& views = *editor.Views;
  if (!views.HasStock()) {
    ShowMessage("Compare the file with the stock file first (File > Compare With Stock...).");
    return;
  }
  std::vector<TCellValue> values;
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
    ShowMessage(wholeRecords ? "The selected records hold the stock file's values."
                             : "The selected values are the stock file's values.");
    return;
  }
  ApplyToWindow(editor, *records, PlanValues(*records, values), "Revert to Stock");
}

void CompareWithStock(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const TFileKind& kind = records->Kind();
  const QString path = ChooseOpenFileAt("Compare With Stock", ExchangeCommands::GameFileFilters(kind),
                                        OpenSettings()->value(StockKey(kind)).toString());
  if (path.isEmpty())
    return;
  std::unique_ptr<TGameFile> stock = ExchangeCommands::LoadOtherFile(path, kind);
  if (!stock)
    return;
  OpenSettings()->setValue(StockKey(kind), path);
  const size_t differences = Compare(*records, stock->Records()).size();
  KeepMargin(*editor.Views);
  editor.Views->SetStock(std::move(stock), path);
  ShowStatus(editor, differences == 0 ? "No value differs from the stock file " + path + "."
                                      : Count(differences, "difference", "differences") + " from the stock file " +
                                            path + " (F8: the next one).");
}

void LoadRules(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const TFileKind& kind = records->Kind();
  const QString path = ChooseOpenFileAt("Load Rules", "Rules File (*.json);;All files (*)",
                                        OpenSettings()->value(RulesKey(kind)).toString());
  if (path.isEmpty())
    return;
  std::string json;
  std::string why;
  if (!Files::ReadWholeFile(path.toStdString(), json, &why)) {
    ShowMessage(path + " cannot be read (" + QString::fromStdString(why) + ").");
    return;
  }
  KeepMargin(*editor.Views);
  if (!editor.Views->SetRules(json, path, &why)) {
    ShowMessage(path + " cannot be used: " + QString::fromStdString(why) + ".");
    return;
  }
  OpenSettings()->setValue(RulesKey(kind), path);
  editor.Views->ShowProblems(true);
}

}  // namespace RecordCommands

TRecordActions::TRecordActions(QMenuBar* bar, QAction* beforeMenu, QMenu* file, QAction* fileAfter, QMenu* edit,
                               std::function<TEditorWin*()> activeEditor, QObject* parent)
    : QObject(parent), activeEditor_(std::move(activeEditor))
{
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

  MenuView = new QMenu("&View", bar);
  MenuView->setObjectName("MenuView");
  bar->insertMenu(beforeMenu, MenuView);
  ViewTableAction =
      action(MenuView, "ViewTableAction", "&Table", "Show every record in a table in place of the grid",
             QKeySequence(Qt::CTRL | Qt::Key_T), [](TEditorWin& e) { e.Views->ShowTable(!e.Views->TableShown()); });
  ViewProblemsAction = action(MenuView, "ViewProblemsAction", "&Problems",
                              "List the values outside the stock file's ranges or the rules",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                              [](TEditorWin& e) { e.Views->ShowProblems(!e.Views->ProblemsShown()); });
  NextDifferenceAction =
      action(MenuView, "NextDifferenceAction", "&Next Difference",
             "Go to the next value that differs from the stock file", QKeySequence(Qt::Key_F8), [](TEditorWin& e) {
               if (!e.Views->GoToDifference(true))
                 ShowStatus(e, "No further value differs from the stock file.");
             });
  PreviousDifferenceAction = action(MenuView, "PreviousDifferenceAction", "Pre&vious Difference",
                                    "Go to the previous value that differs from the stock file",
                                    QKeySequence(Qt::SHIFT | Qt::Key_F8), [](TEditorWin& e) {
                                      if (!e.Views->GoToDifference(false))
                                        ShowStatus(e, "No earlier value differs from the stock file.");
                                    });
  for (QAction* a : {ViewTableAction, ViewProblemsAction})
    a->setCheckable(true);
  MenuView->addAction(ViewTableAction);
  MenuView->addAction(ViewProblemsAction);
  MenuView->addSeparator();
  MenuView->addAction(NextDifferenceAction);
  MenuView->addAction(PreviousDifferenceAction);

  EditSetValueAction =
      action(edit, "EditSetValueAction", "Set &Value...", "Set the selected values to one value", QKeySequence(),
             [](TEditorWin& e) { RecordCommands::ChangeValues(e, TCellOperation::Set); });
  EditAddAction = action(edit, "EditAddAction", "A&dd...", "Add a number to each of the selected values",
                         QKeySequence(), [](TEditorWin& e) { RecordCommands::ChangeValues(e, TCellOperation::Add); });
  EditMultiplyAction =
      action(edit, "EditMultiplyAction", "&Multiply by...", "Multiply each of the selected values by a number",
             QKeySequence(), [](TEditorWin& e) { RecordCommands::ChangeValues(e, TCellOperation::Multiply); });
  EditRevertToStockAction = action(edit, "EditRevertToStockAction", "&Revert to Stock",
                                   "Put the stock file's values back into the selected values", QKeySequence(),
                                   [](TEditorWin& e) { RecordCommands::RevertToStock(e, false); });
  EditRevertRecordAction = action(edit, "EditRevertRecordAction", "Revert Rec&ord to Stock",
                                  "Put the stock file's values back into every value of the selected records",
                                  QKeySequence(), [](TEditorWin& e) { RecordCommands::RevertToStock(e, true); });
  edit->addSeparator();
  edit->addAction(EditSetValueAction);
  edit->addAction(EditAddAction);
  edit->addAction(EditMultiplyAction);
  edit->addSeparator();
  edit->addAction(EditRevertToStockAction);
  edit->addAction(EditRevertRecordAction);

  FileCompareWithStockAction =
      action(file, "FileCompareWithStockAction", "Compare With S&tock...",
             "Mark the values that differ from the stock file and check the values against its ranges", QKeySequence(),
             [](TEditorWin& e) { RecordCommands::CompareWithStock(e); });
  FileLoadRulesAction = action(file, "FileLoadRulesAction", "&Load Rules...",
                               "Check the values against a rules file (JSON: field, minimum, maximum, allowed values)",
                               QKeySequence(), [](TEditorWin& e) { RecordCommands::LoadRules(e); });
  const QList<QAction*> fileActions = file->actions();
  const int at = static_cast<int>(fileActions.indexOf(fileAfter));
  QAction* before = at >= 0 && at + 1 < fileActions.size() ? fileActions[at + 1] : nullptr;
  file->insertActions(before, {FileCompareWithStockAction, FileLoadRulesAction});

  for (QMenu* menu : {MenuView, file, edit})
    connect(menu, &QMenu::aboutToShow, this, &TRecordActions::Update);
  Update();
}

void TRecordActions::OnActive(const std::function<void(TEditorWin&)>& command)
{
  if (TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr) {
    ShowStatus(*editor, QString());  // the command's own status tip is stale now
    Guarded([&] { command(*editor); });
  }
  Update();
}

void TRecordActions::Update()
{
  TEditorWin* editor = activeEditor_ ? activeEditor_() : nullptr;
  for (QAction* a : {ViewTableAction, ViewProblemsAction, NextDifferenceAction, PreviousDifferenceAction,
                     EditSetValueAction, EditAddAction, EditMultiplyAction, EditRevertToStockAction,
                     EditRevertRecordAction, FileCompareWithStockAction, FileLoadRulesAction})
    a->setEnabled(editor != nullptr);
  ViewTableAction->setChecked(editor && editor->Views->TableShown());
  ViewProblemsAction->setChecked(editor && editor->Views->ProblemsShown());
  if (editor)
    KeepMargin(*editor->Views);
}

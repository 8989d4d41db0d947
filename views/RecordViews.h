#pragma once
#include "exchange/Adapter.h"
#include "exchange/CellEdits.h"
#include "ui/Document.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TEditorWin;
class TProblemsPane;
class TRecordTable;
class TView;
struct TViewFactory;

// The views of an editor window, made by the registry of views (views/ViewRegistry.h) for the
// window's document: those always shown (the grid, a kind's own) at once, those of the View menu
// (the table, the Problems pane) when first shown. They are views on the document and know
// nothing of each other: this only makes, shows and hides them, and answers the commands that
// work on what the user has selected in them (the values and records selected, the next
// difference in the order they show). The window owns it.
class TRecordViews : public QObject {
  Q_OBJECT
public:
  // Makes the views of `window` and gives them to it (Views).
  static TRecordViews* Attach(TEditorWin& window);
  ~TRecordViews() override;

  // A view by its name ("grid", "table"), or null when the window has none (yet).
  TView* View(const char* name) const;
  // Whether the window's document is served by a view of that name.
  bool Serves(const char* name) const;
  // Shows or hides a view of the View menu, making it the first time it is shown.
  void ShowView(const char* name, bool shown);
  bool ViewShown(const char* name) const;

  // ---- The table (View > Table) and the Problems pane (View > Problems)
  void ShowTable(bool shown) { ShowView("table", shown); }
  bool TableShown() const { return ViewShown("table"); }
  TRecordTable* Table() const;
  void ShowProblems(bool shown) { ShowView("problems", shown); }
  bool ProblemsShown() const { return ViewShown("problems"); }
  TProblemsPane* ProblemsPane() const;

  // ---- The stock file and the checks (the document's)
  void SetStock(std::unique_ptr<Exchange::TGameFile> stock, const QString& path)
  {
    document_.SetStock(std::move(stock), path);
  }
  bool HasStock() const { return document_.HasStock(); }
  const QString& StockPath() const { return document_.StockPath(); }
  bool SetRules(const std::string& json, const QString& path, TReason* error)
  {
    return document_.SetRules(json, path, error);
  }
  const QString& RulesPath() const { return document_.RulesPath(); }
  void SetMargin(double percent) { document_.SetMargin(percent); }
  double Margin() const { return document_.Margin(); }
  std::optional<std::string> StockValue(int record, int field) const { return document_.StockValue(record, field); }
  bool RecordDiffers(int record) const { return document_.RecordDiffers(record); }

  // ---- Where the user is
  // The document's records.
  Exchange::TRecordsAdapter* Records() const { return document_.Records(); }
  // The field of a grid row caption, or -1.
  int FieldOf(const QString& caption) const;
  // The current record, or -1.
  int SelectedRecord() const;
  // The field the user is on: the table's current column, else the grid's current row; -1.
  int CurrentField() const;
  // The values selected: the table's selected cells of values (a whole record selected counts as
  // its value in the current field); without the table, the grid's current value.
  std::vector<Exchange::TCellRef> SelectedValues() const;
  // The records selected: those with a selected cell in the table, else the current record.
  std::vector<int> SelectedRecords() const;

  // Goes to a record's value (TDocument::Reveal).
  void GoToValue(int record, int field);
  // Goes to the next (or previous) value that differs from the stock file: in the table's order
  // when it is shown, else record by record in the list's order, value by value in the grid's.
  // False, going nowhere, when there is none that way.
  bool GoToDifference(bool forward);

signals:
  // The user changed the margin in the Problems pane.
  void MarginChanged(double percent);

private:
  explicit TRecordViews(TEditorWin& window);
  // The view of a factory, made now when `make` and not made yet.
  TView* Made(const TViewFactory& factory, bool make);

  TEditorWin& window_;
  TDocument& document_;
  std::vector<std::pair<const TViewFactory*, TView*>> views_;  // the factories serving the window, and their views
};

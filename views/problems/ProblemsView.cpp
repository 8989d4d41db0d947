/*
 * Puts a TProblemsPane below an editor window's values and fills it from the document's Problems.
 * The constructor passes a line activated to TDocument::Reveal and a margin edited to
 * TDocument::SetMargin and out through MarginEdited, and lists anew on changes of checks, listed
 * records, fields and on a reset. List does nothing while the pane is hidden; SetShown lists on
 * each change of visibility.
 */
#include "views/problems/ProblemsView.h"

#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "views/problems/ProblemsPane.h"

#include <QCoreApplication>

namespace {

// Ctrl+Shift+P, as the single int the entry keeps.
const TViewEntry Entry{
    "ViewProblemsAction", QT_TRANSLATE_NOOP("TRecordActions", "&Problems"),
    QT_TRANSLATE_NOOP("TRecordActions", "List the values outside the stock file's ranges or the rules"),
    (Qt::CTRL | Qt::SHIFT | Qt::Key_P).toCombined()};

}  // namespace

const TViewFactory TProblemsView::Factory{
    "problems", [](const TDocument& document) { return document.Records() != nullptr; }, &Entry,
    [](TEditorWin& window) -> TView* { return new TProblemsView(window); }};

TProblemsView::TProblemsView(TEditorWin& window) : document_(window.Document()), pane_(new TProblemsPane)
{
  pane_->hide();  // until shown
  pane_->SetMargin(document_.Margin());
  window.AddBelow(pane_, "SplitterProblems", QCoreApplication::translate("TRecordViews", "Values and problems"));
  connect(pane_, &TProblemsPane::Activated, this, [this](int record, int field) {
    const Exchange::TRecordsAdapter* records = document_.Records();
    // Only a record the list holds is revealed.
    if (records && document_.IsListed(record) && field >= 0 && field < static_cast<int>(records->Fields().size()))
      document_.Reveal(record, records->Fields()[static_cast<size_t>(field)]);
  });
  connect(pane_, &TProblemsPane::MarginEdited, this, [this](double percent) {
    document_.SetMargin(percent);
    emit MarginEdited(percent);
  });
  connect(pane_, &TProblemsPane::CloseClicked, this, [this] { SetShown(false); });
  for (const auto signal : {&TDocument::ChecksChanged, &TDocument::ListedChanged, &TDocument::RecordsReset})
    connect(&document_, signal, this, [this] {
      // The margin is shown again with signals blocked, so it does not go back to SetMargin.
      pane_->SetMargin(document_.Margin());
      List();
    });
  connect(&document_, &TDocument::FieldsChanged, this, [this] { List(); });
}

TProblemsView::~TProblemsView() { delete pane_; }

bool TProblemsView::Shown() const { return !pane_->isHidden(); }

void TProblemsView::SetShown(bool shown)
{
  if (shown == Shown())
    return;
  pane_->setVisible(shown);
  List();
  emit ShownChanged(shown);
}

void TProblemsView::List()
{
  if (!Shown())
    return;
  std::vector<TProblemsPane::TEntry> entries;
  for (const Exchange::TValueProblem& problem : document_.Problems()) {
    const QString listed = document_.ListedName(problem.Index);
    entries.push_back({problem.Index, problem.Field, listed.isEmpty() ? GameText(problem.Record) : listed,
                       ShownReason(problem.Reason, document_.Window())});
  }
  pane_->SetEntries(entries, document_.HasChecks());
}

/*
 * Keeps a chart pane beside the editor's values in step with the document. The pane starts hidden,
 * and every document change that could alter it redraws it only while it is shown, so a hidden
 * chart does no drawing work.
 */
#include "views/chart/ChartView.h"

#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "views/chart/ChartPane.h"

namespace {

const TViewEntry Entry{"ViewChartAction", QT_TRANSLATE_NOOP("TRecordActions", "C&hart"),
                       QT_TRANSLATE_NOOP("TRecordActions", "Show the selected records' power band or gears as a chart"),
                       (Qt::CTRL | Qt::SHIFT | Qt::Key_H).toCombined()};

}  // namespace

// Offered only when the document declares chart fields and has records loaded.
const TViewFactory TChartView::Factory{
    "chart", [](const TDocument& document) { return document.ChartFields() != nullptr && document.Records(); }, &Entry,
    [](TEditorWin& window) -> TView* { return new TChartView(window); }};

TChartView::TChartView(TEditorWin& window) : document_(window.Document()), pane_(new TChartPane(window.Document()))
{
  pane_->hide();  // until shown
  window.AddBesideValues(pane_);
  // Value edits pass on which records changed, or that all did, so the pane can update just those.
  connect(&document_, &TDocument::FieldsChanged, this, [this](const TRecordChanges& changes) {
    if (Shown())
      pane_->ValuesChanged(changes.Records, changes.All);
  });
  for (const auto signal : {&TDocument::RecordsReset, &TDocument::CurrentChanged, &TDocument::SelectionChanged,
                            &TDocument::ChecksChanged, &TDocument::ListedChanged})
    connect(&document_, signal, this, &TChartView::Draw);
}

TChartView::~TChartView() { delete pane_; }

bool TChartView::Shown() const { return !pane_->isHidden(); }

void TChartView::SetShown(bool shown)
{
  if (shown == Shown())
    return;
  pane_->setVisible(shown);
  // Draws after the visibility change, since Draw does nothing while hidden and changes made
  // meanwhile were skipped.
  Draw();
  emit ShownChanged(shown);
}

void TChartView::Draw()
{
  if (Shown())
    pane_->Draw();
}

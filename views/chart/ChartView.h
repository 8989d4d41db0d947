#pragma once
#include "ui/View.h"

class TDocument;
class TEditorWin;
class TChartPane;

// The chart (View > Chart) as a view on the document, beside the values: the records selected
// drawn by the fields their document declares (TDocument::ChartFields), drawn anew whenever the
// values, the selection, the current record or the stock file change; a point dragged or moved
// with the keys changes the record's values through the document, as one undo step.
class TChartView : public TView {
  Q_OBJECT
public:
  explicit TChartView(TEditorWin& window);
  ~TChartView() override;

  void SetShown(bool shown) override;
  bool Shown() const override;
  TChartPane* Pane() const { return pane_; }

  static const TViewFactory Factory;

private:
  void Draw();

  TDocument& document_;
  TChartPane* pane_;
};

#pragma once
#include "ui/View.h"

class TDocument;
class TEditorWin;
class TProblemsPane;

// The Problems pane (View > Problems) as a view on the document, below the records and the
// values: every value outside the document's checks, listed anew whenever the values, the checks
// or the records change; a line activated goes to its value (TDocument::Reveal), and the margin
// typed in it is the document's.
class TProblemsView : public TView {
  Q_OBJECT
public:
  explicit TProblemsView(TEditorWin& window);
  ~TProblemsView() override;

  void SetShown(bool shown) override;
  bool Shown() const override;
  TProblemsPane* Pane() const { return pane_; }

  static const TViewFactory Factory;

signals:
  // The user changed the margin in the pane.
  void MarginEdited(double percent);

private:
  // Lists the problems anew, when the pane is shown.
  void List();

  TDocument& document_;
  TProblemsPane* pane_;
};

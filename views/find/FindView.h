#pragma once
#include "ui/View.h"

#include <QString>

class TDocument;
class TFindPane;

// The values found (Edit > Find Value..., View > Found Values) as a view on the document, below
// the records and the values: the question asked in the pane is asked again whenever the values,
// the records listed or the stock file change, so the lines stay true; a line activated goes to
// its value (TDocument::Reveal). Serves the documents whose records hold values (not scripts).
class TFindView : public TView {
  Q_OBJECT
public:
  explicit TFindView(TEditorWin& window);
  ~TFindView() override;

  void SetShown(bool shown) override;
  bool Shown() const override;
  TFindPane* Pane() const { return pane_; }
  // Shows the pane with the keyboard in its question.
  void Ask();

  static const TViewFactory Factory;

private:
  // Finds what the pane asks and lists it; with `asked` a question that cannot be used is said in
  // the pane, else (the values changed under a question asked before) the list is only emptied.
  void Find(bool asked);

  TDocument& document_;
  TFindPane* pane_;
  bool asked_ = false;  // a question has been asked and its lines are listed
};

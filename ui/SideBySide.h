#pragma once
#include "exchange/LineMerge.h"

#include <QWidget>

#include <vector>

class QSplitter;
class TCodeEditor;

// Two texts side by side in read-only code editors, the stretches of lines in which the right one
// differs from the left one marked (lines compared without their ends): on the left the lines that
// the right one lacks or changed, on the right the lines that stand in their place.
class TSideBySide : public QWidget {
  Q_OBJECT
public:
  // `name` names the pair for a screen reader, `leftName` and `rightName` the two texts.
  TSideBySide(const QString& name, const QString& leftName, const QString& rightName, QWidget* parent = nullptr);

  // Shows the texts and marks their differences; a text shown already keeps its caret.
  void SetTexts(const QString& left, const QString& right);
  void Clear() { SetTexts(QString(), QString()); }
  const std::vector<Exchange::TLineHunk>& Hunks() const { return hunks_; }
  // Selects the lines of the next (or previous) stretch after (or before) the right text's caret
  // line, and shows its place in the left text; false when there is none that way.
  bool GoToChange(bool forward);

  QSplitter* Splitter;
  TCodeEditor* LeftView;
  TCodeEditor* RightView;

private:
  std::vector<Exchange::TLineHunk> hunks_;
  QString left_, right_;
};

#pragma once
#include "exchange/LineMerge.h"
#include "ui/CodeEditor.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class TSideBySide;

// The lines of a script's shown text (its bytes up to the first zero byte) as the editor splits
// them, each with its line break (CR LF, CR or LF; the last may have none).
std::vector<std::string> ScriptLines(const std::string& script);
// `mine` with the stretches that touch its lines [first, last] (from 0; a stretch of lines the
// stock script has and mine lacks touches the lines on both sides of the gap) put back as `stock`
// has them, lines and line breaks; every other byte of `mine` stays as it was.
std::string RevertLines(const std::string& stock, const std::string& mine, int first, int last);

// A script beside the stock file's, side by side, the lines that differ marked: Revert Script to
// Stock takes the whole script back, Revert Selected Lines the stretches of the lines selected in
// the script, each as one undo step of the window. F8 and Shift+F8 go to the next and previous
// stretch. The form follows the script as it changes.
class TScriptDiffForm : public QDialog {
  Q_OBJECT
public:
  explicit TScriptDiffForm(QWidget* parent = nullptr);

  // Shows record `record`'s script (`mine` gives its bytes now) beside the stock one (`stock`,
  // none when they are the same).
  void Show(int record, const QString& name, std::function<std::optional<std::string>()> stock,
            std::function<std::string()> mine);
  // Reads both scripts again and marks their differences.
  void Refresh();
  // Goes to the next (or previous) stretch that differs; false when there is none that way.
  bool GoToChange(bool forward);
  const std::vector<Exchange::TLineHunk>& Hunks() const;
  int Record() const { return record_; }

  TSideBySide* Scripts;
  TCodeEditor* StockView;   // on the left
  TCodeEditor* ScriptView;  // on the right
  QLabel* Summary;
  QPushButton* RevertScriptButton;
  QPushButton* RevertLinesButton;
  QPushButton* PreviousButton;
  QPushButton* NextButton;
  QPushButton* CloseButton;

signals:
  // The user asked to set the record's script to `script` (the stock one, or lines of it).
  void RevertRequested(int record, const std::string& script);

private:
  int record_ = -1;
  std::function<std::optional<std::string>()> stock_;
  std::function<std::string()> mine_;
};

#pragma once
#include "ui/CodeEditor.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

// A stretch of lines in which two scripts differ: lines [StockFirst, StockFirst + StockCount) of
// the stock script stand where [MineFirst, MineFirst + MineCount) of the other stand.
struct TLineHunk {
  int StockFirst = 0;
  int StockCount = 0;
  int MineFirst = 0;
  int MineCount = 0;
};

// The lines of a script's shown text (its bytes up to the first zero byte) as the editor splits
// them, each with its line break (CR LF, CR or LF; the last may have none).
std::vector<std::string> ScriptLines(const std::string& script);
// The stretches in which the lines of `mine` differ from those of `stock` (line breaks aside).
std::vector<TLineHunk> LineHunks(const std::vector<std::string>& stock, const std::vector<std::string>& mine);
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
  const std::vector<TLineHunk>& Hunks() const { return hunks_; }
  int Record() const { return record_; }

  TCodeEditor* StockView;
  TCodeEditor* ScriptView;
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
  std::vector<TLineHunk> hunks_;
  std::string stockText_, mineText_;
};

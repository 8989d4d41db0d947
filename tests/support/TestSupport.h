#pragma once
// Helpers of the window tests: the recording message seam on top of the core helpers.
#include "tests/support/CoreSupport.h"
#include "ui/Dialogs.h"

#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

// Records every message box and answers Yes/No questions from a queue (Yes when empty), and
// file dialogs from a queue of paths (cancelled when empty), installed for its lifetime.
class TRecordingDialogs : public TDialogs {
public:
  TRecordingDialogs() { SetDialogs(this); }
  ~TRecordingDialogs() override { SetDialogs(nullptr); }
  void ShowMessage(const QString& text) override { Messages << text; }
  // A failure is a message too; Warnings keeps which of the messages were failures.
  void ShowWarning(const QString& text) override
  {
    Messages << text;
    Warnings << text;
  }
  bool Confirm(const QString& text) override
  {
    Questions << text;
    if (answers_.empty())
      return true;
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void setNextAnswer(bool yes) { answers_.push_back(yes); }
  // A question with choices takes the next choice queued by its text (the last choice when the
  // queued text is none of them). With none queued, one whose choices include Yes and No is
  // answered as a Yes/No question, and any other gets its default choice.
  int Ask(const QString& text, const QStringList& choices, int defaultChoice) override
  {
    Questions << text;
    Choices << choices;
    if (!choices_.empty()) {
      const QString answer = choices_.front();
      choices_.pop_front();
      const int at = static_cast<int>(choices.indexOf(answer));
      return at >= 0 ? at : static_cast<int>(choices.size()) - 1;
    }
    const int yes = static_cast<int>(choices.indexOf("Yes"));
    const int no = static_cast<int>(choices.indexOf("No"));
    if (yes < 0 || no < 0)
      return defaultChoice;
    bool answer = true;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    return answer ? yes : no;
  }
  void setNextChoice(const QString& choice) { choices_.push_back(choice); }
  // The value dialog takes the next picks queued, one per field in its order (true keeps mine);
  // it is cancelled when none are queued. What it offered is kept in Offered.
  bool ChooseValues(const QString& text, std::vector<TValueChoice>& choices) override
  {
    Questions << text;
    Offered.push_back(choices);
    if (picks_.empty())
      return false;
    const std::vector<bool> picks = picks_.front();
    picks_.pop_front();
    for (size_t i = 0; i < choices.size() && i < picks.size(); ++i)
      choices[i].KeepMine = picks[i];
    return true;
  }
  void setNextPicks(const std::vector<bool>& keepMine) { picks_.push_back(keepMine); }
  // The preview of an import or a patch: what it listed is kept in Reviewed, and it is answered
  // as a Yes/No question (its text in Questions).
  bool ReviewChanges(const QString& text, const std::vector<TChangeLine>& changes) override
  {
    Reviewed.push_back(changes);
    return Confirm(text);
  }
  std::vector<std::vector<TChangeLine>> Reviewed;

  QString ChooseOpenFile(const QString& caption, const QString& filters, QString* selectedFilter) override
  {
    return NextPath("open:" + caption, filters, selectedFilter);
  }
  QString ChooseSaveFile(const QString& caption, const QString& filters, QString* selectedFilter) override
  {
    return NextPath("save:" + caption, filters, selectedFilter);
  }
  QString ChooseFolder(const QString& caption) override { return NextPath("folder:" + caption, QString(), nullptr); }
  QString ChooseOpenFileAt(const QString& caption, const QString& filters, const QString& start) override
  {
    Starts << start;
    return NextPath("open:" + caption, filters, nullptr);
  }
  // Text questions: recorded as "<caption>: <label>" and answered from a queue (cancelled when empty).
  bool AskText(const QString& caption, const QString& label, QString* text) override
  {
    TextQuestions << caption + ": " + label;
    if (texts_.empty())
      return false;
    *text = texts_.front();
    texts_.pop_front();
    return true;
  }
  void setNextText(const QString& text) { texts_.push_back(text); }
  // The question with the option of a condition: answered as AskText, the condition from its own
  // queue (none taken when empty).
  bool AskTextWhere(const QString& caption, const QString& label, QString* text, QString* where) override
  {
    where->clear();
    if (!AskText(caption, label, text))
      return false;
    if (!wheres_.empty()) {
      *where = wheres_.front();
      wheres_.pop_front();
    }
    return true;
  }
  void setNextWhere(const QString& where) { wheres_.push_back(where); }
  // The answer to the next file dialog: a path, and the filter chosen with it (the filter's
  // position in the dialog's list; -1 leaves the dialog's first choice).
  void setNextPath(const QString& path, int filter = -1) { paths_.push_back({path, filter}); }

  QStringList Messages;
  QStringList Warnings;
  QStringList Questions;
  QList<QStringList> Choices;                      // the choices of each question asked with Ask, in turn
  std::vector<std::vector<TValueChoice>> Offered;  // what each value dialog offered
  QStringList FileDialogs;                         // "open:", "save:" or "folder:" followed by the caption
  QStringList Starts;                              // where each ChooseOpenFileAt started
  QStringList TextQuestions;

private:
  QString NextPath(const QString& dialog, const QString& filters, QString* selectedFilter)
  {
    FileDialogs << dialog;
    if (paths_.empty())
      return QString();
    const auto [path, filter] = paths_.front();
    paths_.pop_front();
    if (selectedFilter && filter >= 0)
      *selectedFilter = filters.section(";;", filter, filter);
    return path;
  }

  std::deque<bool> answers_;
  std::deque<QString> choices_;
  std::deque<std::vector<bool>> picks_;
  std::deque<std::pair<QString, int>> paths_;
  std::deque<QString> texts_;
  std::deque<QString> wheres_;
};

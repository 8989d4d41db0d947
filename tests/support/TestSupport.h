#pragma once
// Helpers of the window tests: the recording message seam on top of the core helpers.
#include "tests/support/CoreSupport.h"
#include "ui/Dialogs.h"

#include <QStringList>

#include <deque>
#include <utility>

// Records every message box and answers Yes/No questions from a queue (Yes when empty), and
// file dialogs from a queue of paths (cancelled when empty), installed for its lifetime.
class TRecordingDialogs : public TDialogs {
public:
  TRecordingDialogs() { SetDialogs(this); }
  ~TRecordingDialogs() override { SetDialogs(nullptr); }
  void ShowMessage(const QString& text) override { Messages << text; }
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
  // The answer to the next file dialog: a path, and the filter chosen with it (the filter's
  // position in the dialog's list; -1 leaves the dialog's first choice).
  void setNextPath(const QString& path, int filter = -1) { paths_.push_back({path, filter}); }

  QStringList Messages;
  QStringList Questions;
  QStringList FileDialogs;  // "open:", "save:" or "folder:" followed by the caption
  QStringList Starts;       // where each ChooseOpenFileAt started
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
  std::deque<std::pair<QString, int>> paths_;
  std::deque<QString> texts_;
};

#pragma once
// Helpers of the window tests: the recording message seam on top of the core helpers.
#include "tests/support/CoreSupport.h"
#include "ui/Dialogs.h"

#include <QStringList>

#include <deque>

// Records every message box and answers Yes/No questions from a queue (Yes when empty),
// installed for its lifetime.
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

  QStringList Messages;
  QStringList Questions;

private:
  std::deque<bool> answers_;
};

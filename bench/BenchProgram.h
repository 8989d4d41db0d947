#pragma once
// The program as the user runs it, for the window benchmarks: the main window on screen with
// the progress pop-up installed, editor windows opened inside it, message boxes answered
// silently, and a settings store of its own so that no run touches the user's settings.
#include "BenchSupport.h"
#include "app/MainForm.h"
#include "app/Progress.h"
#include "app/Settings.h"
#include "binfile/Progress.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace Bench {

// Passes every progress call on to the pop-up and adds up the time spent in them, per kind of
// call: where the pop-up's time goes. Timing a call costs some tens of nanoseconds of its own,
// which these sums include, so they are a breakdown, not the pop-up's share (see the benchmarks).
class TTimedProgress : public TProgress {
public:
  void Show() override
  {
    Time(Shows, [] { ProgressForm->Show(); });
  }
  void SetCaption(const std::string& c) override
  {
    Time(Captions, [&] { ProgressForm->SetCaption(c); });
  }
  void SetStatus(const std::string& s) override
  {
    Time(Statuses, [&] { ProgressForm->SetStatus(s); });
  }
  void Hide() override
  {
    Time(Hides, [] { ProgressForm->Hide(); });
  }
  void RepaintMain() override
  {
    Time(MainRepaints, [] { ProgressForm->RepaintMain(); });
  }
  void Reset() { Shows = Captions = Statuses = Hides = MainRepaints = 0, Calls = 0; }

  // One line: the medians of each kind of call over `runs`.
  static void PrintMedians(const char* what, const std::vector<TTimedProgress>& runs)
  {
    auto median = [&](double TTimedProgress::*kind) {
      std::vector<double> values;
      for (const TTimedProgress& run : runs)
        values.push_back(run.*kind);
      return Median(values);
    };
    std::vector<double> calls;
    for (const TTimedProgress& run : runs)
      calls.push_back(double(run.Calls));
    std::printf("    %-44s show %.2f, caption %.2f, status %.2f, hide %.2f, main repaint %.2f ms (%.0f calls)\n", what,
                median(&TTimedProgress::Shows), median(&TTimedProgress::Captions), median(&TTimedProgress::Statuses),
                median(&TTimedProgress::Hides), median(&TTimedProgress::MainRepaints), Median(calls));
  }

  double Shows = 0, Captions = 0, Statuses = 0, Hides = 0, MainRepaints = 0;  // milliseconds
  long Calls = 0;

private:
  template <class F>
  void Time(double& sum, F&& call)
  {
    ++Calls;
    const auto start = Clock::now();
    call();
    sum += MillisecondsSince(start);
  }
};

// Call first in main, before the QApplication is made: the offscreen platform unless another is set.
inline void UseOffscreenPlatform()
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

class TProgram : public TDialogs {
public:
  TProgram()
  {
    const QString ini = settingsDir_.filePath("Velkora.ini");
    SetSettingsFactory([ini] { return std::make_unique<QSettings>(ini, QSettings::IniFormat); });
    SetDialogs(this);
    MainForm = new TMainForm;
    ProgressForm = new TProgressForm(MainForm);
    SetProgress(ProgressForm);
    MainForm->resize(1024, 700);
    MainForm->show();
    QCoreApplication::processEvents();
  }
  ~TProgram() override
  {
    SetProgress(nullptr);
    SetDialogs(nullptr);
    delete MainForm;  // also the pop-up and the editor windows
    MainForm = nullptr;
    ProgressForm = nullptr;
    SetSettingsFactory({});
  }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // With the pop-up on screen (true), or with no progress shown at all, to weigh what it costs.
  static void UsePopUp(bool use) { SetProgress(use ? ProgressForm : nullptr); }
  // With the pop-up on screen and the time spent in its calls added up in `timed`.
  static void UseTimedPopUp(TTimedProgress& timed)
  {
    timed.Reset();
    SetProgress(&timed);
  }
  // How the progress of a run is shown: on the pop-up, nowhere, or on the pop-up with its calls timed.
  enum class TShown { PopUp, Nothing, TimedPopUp };
  static void Use(TShown shown, TTimedProgress& timed)
  {
    if (shown == TShown::TimedPopUp)
      UseTimedPopUp(timed);
    else
      UsePopUp(shown == TShown::PopUp);
  }

  // A new editor window in the main window, shown, as File > Open makes it, not yet loaded.
  template <class T>
  T* NewEditor(const QString& caption)
  {
    T* editor = new T(nullptr);
    editor->SetCaption(caption);
    QMdiSubWindow* child = MainForm->MdiArea->addSubWindow(editor);
    child->resize(640, 480);
    child->show();
    QCoreApplication::processEvents();
    return editor;
  }
  // A set-up step for a timed run: a new editor window of kind T with `caption` in `win`, the
  // others closed, and the run's progress shown as `shown` says (timed into `timed`).
  template <class T>
  auto FreshEditor(T*& win, const QString& caption, TShown shown, TTimedProgress& timed)
  {
    return [this, &win, caption, shown, &timed] {
      UsePopUp(true);
      CloseEditors();
      win = NewEditor<T>(caption);
      Use(shown, timed);
    };
  }
  // Closes every editor window and lets the event loop delete them.
  static void CloseEditors()
  {
    MainForm->MdiArea->closeAllSubWindows();
    for (int i = 0; i < 3; ++i)
      QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void ShowMessage(const QString&) override {}
  bool Confirm(const QString&) override { return true; }

private:
  QTemporaryDir settingsDir_;
};

}  // namespace Bench

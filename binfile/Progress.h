#pragma once
#include <chrono>
#include <functional>
#include <string>

// What long operations tell the user while they run: the phase (the pop-up's title),
// the item at hand, and an explicit repaint of the main window. The GUI installs the
// progress pop-up here; without one every call does nothing, so the file code runs
// the same under tests and tools.
class TProgress {
public:
  virtual ~TProgress() = default;
  virtual void Show() {}
  virtual void SetCaption(const std::string&) {}
  virtual void SetStatus(const std::string&) {}
  virtual void Hide() {}
  virtual void RepaintMain() {}
  // Whether the pop-up is on screen. Long work keeps its own window drawn only meanwhile: work too
  // short to bring the pop-up leaves the repaint to the event loop once it is done.
  virtual bool OnScreen() const { return false; }
  // Waits a moment (WaitStep) for something that another program holds, which `what` tells in
  // plain words, before the caller looks again; `waited` is how long it has waited so far. True
  // to look again, false to give up. The silent sink gives up once `limit` has passed; the
  // window's pop-up shows `what` with a way to cancel. EndWaiting follows the last call.
  virtual bool Wait(const std::string& what, std::chrono::milliseconds waited, std::chrono::milliseconds limit);
  virtual void EndWaiting() {}
  static constexpr std::chrono::milliseconds WaitStep{100};
};

// Waits, with the progress sink's Wait telling `what`, until `free` says yes (true) or the sink
// gives up (false); up to `limit` unless the user ends it sooner.
bool WaitUntil(const std::function<bool()>& free, const std::string& what, std::chrono::milliseconds limit);

// The progress sink in use; never null.
TProgress& Progress();
// Installs a sink (nullptr restores the silent one). The caller keeps ownership.
void SetProgress(TProgress* progress);

// The progress pop-up shown for the life of a scope: Show when it is made, Hide when the scope
// ends, whichever way the function that made it is left. Show and Hide do not nest or count: a
// scope made while another is open (the scene save's block replacement) shows the pop-up anew and
// hides it at its own end, and the outer one shows it again with Show() when it goes on.
class TProgressScope {
public:
  TProgressScope() { Progress().Show(); }
  ~TProgressScope() { Hide(); }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

  // Shows the pop-up again, after an inner user of it has hidden it.
  void Show()
  {
    Progress().Show();
    shown_ = true;
  }
  // Hides the pop-up before the scope ends; the end of the scope then hides nothing more.
  void Hide()
  {
    if (shown_)
      Progress().Hide();
    shown_ = false;
  }

private:
  bool shown_ = true;
};

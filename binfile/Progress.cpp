/*
 * Keeps one process-wide progress sink, falling back to a do-nothing one when none is installed,
 * and builds WaitUntil on it: poll the condition, let the sink's Wait pause or give up, then call
 * EndWaiting once.
 */
#include "binfile/Progress.h"

#include <thread>

namespace {
TProgress silentProgress;
TProgress* currentProgress = &silentProgress;
}  // namespace

TProgress& Progress() { return *currentProgress; }

void SetProgress(TProgress* progress) { currentProgress = progress ? progress : &silentProgress; }

bool TProgress::Wait(const std::string&, std::chrono::milliseconds waited, std::chrono::milliseconds limit)
{
  if (waited >= limit)
    return false;
  std::this_thread::sleep_for(WaitStep);
  return true;
}

bool WaitUntil(const std::function<bool()>& free, const std::string& what, std::chrono::milliseconds limit)
{
  // A condition already met returns at once, without calling Wait or EndWaiting.
  if (free())
    return true;
  TProgress& progress = Progress();
  const auto start = std::chrono::steady_clock::now();
  bool gone = false;
  for (;;) {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!progress.Wait(what, waited, limit))
      break;
    if (free()) {
      gone = true;
      break;
    }
  }
  progress.EndWaiting();
  return gone;
}

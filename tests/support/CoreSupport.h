#pragma once
// Test helpers that need only the standard library, shared by the core and the window tests.
#include "binfile/FileFaults.h"
#include "binfile/Progress.h"
#include "binfile/Reason.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Where a function takes a `TReason* error`, EnglishInto(text) lets a test read the reason as
// English text: a reason given goes into `text` at the end of the call's full expression.
class EnglishInto {
public:
  explicit EnglishInto(std::string& text) : text_(text) {}
  ~EnglishInto()
  {
    if (!reason_.Empty())
      text_ = reason_.English();
  }
  EnglishInto(const EnglishInto&) = delete;
  EnglishInto& operator=(const EnglishInto&) = delete;
  operator TReason*() { return &reason_; }

private:
  std::string& text_;
  TReason reason_;
};

// Records the progress calls ("show", "caption:X", "status:X", "hide", "repaint", and "wait:X" once
// for each wait, "wait over" at its end), installed for its lifetime.
class TRecordingProgress : public TProgress {
public:
  TRecordingProgress() { SetProgress(this); }
  ~TRecordingProgress() override { SetProgress(nullptr); }
  void Show() override { Calls.push_back("show"); }
  void SetCaption(const std::string& c) override { Calls.push_back("caption:" + c); }
  void SetStatus(const std::string& s) override { Calls.push_back("status:" + s); }
  void Hide() override { Calls.push_back("hide"); }
  void RepaintMain() override { Calls.push_back("repaint"); }
  // Whether the pop-up counts as on screen: long work keeps its window drawn only then.
  bool OnScreen() const override { return ShownOnScreen; }
  bool ShownOnScreen = false;
  // Waits as the silent sink does, but no longer than WaitLimit when that is shorter than the
  // caller's limit: a test that meets another run's hold need not sit out the whole wait.
  bool Wait(const std::string& what, std::chrono::milliseconds waited, std::chrono::milliseconds limit) override
  {
    if (!waiting_)
      Calls.push_back("wait:" + what);
    waiting_ = true;
    return TProgress::Wait(what, waited, std::min(limit, WaitLimit));
  }
  void EndWaiting() override
  {
    waiting_ = false;
    Calls.push_back("wait over");
  }
  std::chrono::milliseconds WaitLimit = std::chrono::milliseconds::max();
  int Count(const std::string& call) const
  {
    int n = 0;
    for (const auto& c : Calls)
      n += c == call;
    return n;
  }
  std::vector<std::string> Calls;

private:
  bool waiting_ = false;
};

// Injects a copy of `faults` into every file opened for writing (SetFileFaults), for its lifetime.
class TInjectedFileFaults {
public:
  explicit TInjectedFileFaults(const TFileFaults& faults) : faults_(faults) { Files::SetFileFaults(&faults_); }
  ~TInjectedFileFaults() { Files::SetFileFaults(nullptr); }
  TInjectedFileFaults(const TInjectedFileFaults&) = delete;
  TInjectedFileFaults& operator=(const TInjectedFileFaults&) = delete;

private:
  TFileFaults faults_;
};

// No fault but what `set` puts in, for tables of cases: FileFaults([](TFileFaults& f) { f.FailFlush = true; }).
template <class TSet>
TFileFaults FileFaults(TSet set)
{
  TFileFaults faults;
  set(faults);
  return faults;
}

// Makes the Windows code page `number` the game's (TCodePage::SetGame) for its lifetime, for a test
// that spells game text in one code page; the one before it afterwards.
class TGameCodePageScope {
public:
  explicit TGameCodePageScope(int number);
  ~TGameCodePageScope();
  TGameCodePageScope(const TGameCodePageScope&) = delete;
  TGameCodePageScope& operator=(const TGameCodePageScope&) = delete;

private:
  int before_;
};

// A scratch folder for one test, removed with everything in it; files are written and read as raw bytes.
class TScratchDir {
public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& name) const;
  std::string Write(const std::string& name, const std::string& bytes) const;
  static std::string Read(const std::string& path);

private:
  std::string root_;
};

// Puts a folder in the place of the file at `path`, which a window may still hold open, so that
// writing there fails. The file is moved aside, not removed: Windows keeps the name of a removed
// file for as long as a handle on it is open (Wine does, and so do Windows before 10 1809 and
// volumes other than NTFS), and the folder could not be made. False when either step failed.
bool PutFolderInPlaceOf(const std::string& path);

// A file as another program may leave it after this program read it: "shifted" (100 bytes
// inserted after the first `at` bytes), "truncated" (cut half-way between `at` and its end) and
// "replaced" (the same length, every byte from `at` on different).
struct TChangedFile {
  std::string Tag;
  std::string Bytes;
};
std::vector<TChangedFile> ChangedVersions(const std::string& bytes, size_t at);

// Runs the program `program` with `arguments` (each passed whole, as it is) through the system's
// shell and gives its exit status; -1 when it did not exit by itself (a signal ended it).
int ExitStatusOf(const std::string& program, const std::vector<std::string>& arguments);

// Turns a reader that would wait for ever on the named pipe `path` into one that reads: unless
// this is let go within some seconds, it writes `text` into the pipe (for the reader that waits
// there) and closes it. A test of code that must not wait on a pipe then sees `text` read
// instead of hanging.
class TPipeRescue {
public:
  TPipeRescue(std::string path, std::string text);
  ~TPipeRescue();
  TPipeRescue(const TPipeRescue&) = delete;
  TPipeRescue& operator=(const TPipeRescue&) = delete;

private:
  struct TState;
  TState* state_;
};

// Where two byte strings (files read whole) differ, for a failure message that shows the offsets
// and not the bytes whole: empty when they are alike; else their lengths where those differ, and
// the first differing offsets with the byte of each ("at 52: 00 vs 44"), then how many differ in all.
std::string ByteDifferences(const std::string& expected, const std::string& actual);
// The offsets at which two byte strings differ, up to the end of the shorter one.
std::vector<size_t> DifferingOffsets(const std::string& a, const std::string& b);

// Byte-string helpers for fixtures.
std::string Bytes(std::initializer_list<int> values);
void PutInt(std::string& bytes, size_t pos, int32_t value);
void PutShort(std::string& bytes, size_t pos, int32_t value);
void PutFloat(std::string& bytes, size_t pos, float value);
int32_t GetInt(const std::string& bytes, size_t pos);
float GetFloat(const std::string& bytes, size_t pos);

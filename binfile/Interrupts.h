#pragma once
#include <string>
#include <utility>

// Ctrl+C and the requests to end a program (SIGINT, SIGTERM and SIGHUP; on Windows the console's
// Ctrl+C, Ctrl+Break and close events) in a program that writes files. Once CatchInterrupts has
// been called, an interrupt removes every temporary file registered with AddTemporary and ends
// the program with ExitInterrupted, leaving every other file as it is at that moment. Within a
// TUninterrupted scope an interrupt waits for the outermost scope to end, so that a write that
// must not stop half-way (a save in place, a file put in another's place with its backup)
// finishes first. Without CatchInterrupts (the windows) interrupts keep the system's default,
// and the registrations cost next to nothing.
namespace Interrupts {

// The exit status of a program ended by an interrupt (128 + SIGINT, as shells give it).
constexpr int ExitInterrupted = 130;

// Installs the handlers, once; later calls do nothing.
void CatchInterrupts();

// Registers the temporary file `path` (UTF-8), which an interrupt removes; it need not exist yet,
// so it is registered before it is made. ForgetTemporary takes one registration of it off again.
void AddTemporary(const std::string& path);
void ForgetTemporary(const std::string& path);

// While an object of this class lives, interrupts wait; scopes may nest.
class TUninterrupted {
public:
  TUninterrupted();
  ~TUninterrupted();
  TUninterrupted(const TUninterrupted&) = delete;
  TUninterrupted& operator=(const TUninterrupted&) = delete;
};

// A temporary file registered for as long as the object lives.
class TTemporary {
public:
  explicit TTemporary(std::string path) : path_(std::move(path)) { AddTemporary(path_); }
  ~TTemporary() { ForgetTemporary(path_); }
  TTemporary(const TTemporary&) = delete;
  TTemporary& operator=(const TTemporary&) = delete;

private:
  std::string path_;
};

// Acts as an interrupt from outside does (for tests): with the handlers installed the program
// ends here, or at the end of the outermost TUninterrupted scope.
void Interrupt();

}  // namespace Interrupts

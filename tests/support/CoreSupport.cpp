/*
 * Implements the shared test helpers: scoped guards that set process-wide state (the game code
 * page, a folder under the system temp path) and undo it in their destructors, byte-string
 * builders and comparers for fixtures, a shell runner that returns a child's exit status, and a
 * thread that rescues a reader blocked on a pipe. Each guard restores only what its own
 * constructor saw, so nested guards must end in reverse order. TPipeRescue shares one heap TState
 * with its writer thread; the destructor sets Done under the lock, wakes the thread, joins it and
 * only then deletes the state.
 */
#include "tests/support/CoreSupport.h"

#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "binfile/WholeFile.h"
#include "tools/samples/Samples.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

// If SetGame fails, the constructor throws, so the destructor never runs and before_ is never set
// back.
TGameCodePageScope::TGameCodePageScope(int number) : before_(TCodePage::Game().Number())
{
  if (!TCodePage::SetGame(number))
    throw std::invalid_argument("no table of the code page " + std::to_string(number));
}

TGameCodePageScope::~TGameCodePageScope()
{
  // A system's own code page without a table cannot be chosen by number: the automatic one is it.
  if (!TCodePage::SetGame(before_))
    TCodePage::SetGame(0);
}

TScratchDir::TScratchDir()
{
  // serial is shared by every TScratchDir in the process, so two folders made within one clock
  // tick still get different names.
  static std::atomic<unsigned> serial{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // create_directory gives false both when the name already exists and on error; either way the
  // next attempt takes a new serial, and after 100 failures the constructor throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir =
        fs::temp_directory_path() / ("velkora-test-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    std::error_code ec;
    if (fs::create_directory(dir, ec)) {
      // Kept as UTF-8 and turned back with u8path, so a temp path with non-ASCII characters keeps
      // its spelling.
      root_ = dir.u8string();
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch folder");
}

TScratchDir::~TScratchDir()
{
  // Errors go into ec rather than being thrown, since a destructor that throws would end the
  // program.
  std::error_code ec;
  fs::remove_all(fs::u8path(root_), ec);
}

std::string TScratchDir::Path(const std::string& name) const
{
  return (fs::u8path(root_) / fs::u8path(name)).u8string();
}

std::string TScratchDir::Write(const std::string& name, const std::string& bytes) const
{
  // A fixture that was not written would let a test pass on a missing or empty file: fail loudly.
  const std::string path = Path(name);
  if (!Samples::WriteBytes(path, bytes))
    throw std::runtime_error("cannot write the fixture " + path);
  return path;
}

// Static: it reads any path, inside the folder or not.
std::string TScratchDir::Read(const std::string& path)
{
  std::string bytes;
  if (!Files::ReadWholeFile(path, bytes))
    throw std::runtime_error("cannot read " + path);
  return bytes;
}

bool PutFolderInPlaceOf(const std::string& path)
{
  std::error_code ec;
  // A failed rename sets ec, and the && then skips making the folder; false after a successful
  // rename means the file is already moved aside.
  fs::rename(fs::u8path(path), fs::u8path(path + ".moved-aside"), ec);
  return !ec && fs::create_directory(fs::u8path(path), ec);
}

std::vector<size_t> DifferingOffsets(const std::string& a, const std::string& b)
{
  std::vector<size_t> at;
  // Bytes past the shorter string's end are not listed; a length difference is reported only by
  // ByteDifferences.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i])
      at.push_back(i);
  return at;
}

std::string ByteDifferences(const std::string& expected, const std::string& actual)
{
  constexpr size_t listed = 8;
  std::string out;
  // For example, 10 expected bytes and 12 got give "lengths 10 expected, 12 got".
  if (expected.size() != actual.size())
    out = "lengths " + std::to_string(expected.size()) + " expected, " + std::to_string(actual.size()) + " got";
  const std::vector<size_t> offsets = DifferingOffsets(expected, actual);
  size_t count = 0;
  for (const size_t i : offsets) {
    // count runs over every offset, but only the first eight are formatted: 11 differing offsets
    // give eight "at" entries, then "; 11 bytes differ in all".
    if (++count <= listed) {
      char at[64];
      // Going through unsigned char makes bytes 0x80 to 0xFF print as two hex digits instead of a
      // sign-extended value.
      std::snprintf(at, sizeof at, "at %zu: %02X expected, %02X got", i,
                    unsigned(static_cast<unsigned char>(expected[i])), unsigned(static_cast<unsigned char>(actual[i])));
      out += (out.empty() ? "" : "; ") + std::string(at);
    }
  }
  if (count > listed)
    out += "; " + std::to_string(count) + " bytes differ in all";
  return out;
}

std::string Bytes(std::initializer_list<int> values)
{
  std::string out;
  for (int v : values)
    out.push_back(static_cast<char>(v & 0xFF));
  return out;
}

// The casts through uint32_t keep a negative int32_t's bit pattern; floats are stored as their
// bits via FloatToBits and read back with BitsToFloat.
void PutInt(std::string& bytes, size_t pos, int32_t value) { PutLE(bytes, pos, static_cast<uint32_t>(value)); }
void PutShort(std::string& bytes, size_t pos, int32_t value) { PutLE(bytes, pos, static_cast<uint32_t>(value), 2); }
void PutFloat(std::string& bytes, size_t pos, float value) { PutLE(bytes, pos, FloatToBits(value)); }
int32_t GetInt(const std::string& bytes, size_t pos) { return static_cast<int32_t>(GetLE(bytes, pos)); }
float GetFloat(const std::string& bytes, size_t pos) { return BitsToFloat(GetLE(bytes, pos)); }

int ExitStatusOf(const std::string& program, const std::vector<std::string>& arguments)
{
  // Each part is wrapped in double quotes, so spaces in a path or an argument keep it one word.
  std::string command = "\"" + program + "\"";
  for (const std::string& argument : arguments)
    command += " \"" + argument + "\"";
#ifdef _WIN32
  command = "\"" + command + "\"";  // cmd /c takes off one pair of outer quotes
  const int status = std::system(command.c_str());
  // 9009: cmd could not start the program at all, which a busy Wine does now and then; once more.
  return status == 9009 ? std::system(command.c_str()) : status;
#else
  const int raw = std::system(command.c_str());
  // On POSIX, system gives a wait status: low 7 bits of zero mean a normal exit, with the code in
  // bits 8 to 15, so 0x0300 gives 3; any other status gives -1.
  return (raw & 0x7F) == 0 ? (raw >> 8) & 0xFF : -1;
#endif
}

std::vector<TChangedFile> ChangedVersions(const std::string& bytes, size_t at)
{
  std::string replaced = bytes;
  // XOR with a nonzero constant changes every byte from at on while keeping the length.
  for (size_t i = at; i < replaced.size(); ++i)
    replaced[i] = static_cast<char>(replaced[i] ^ 0x5A);
  // For 10 bytes and at 4: "shifted" has 110 bytes, with 100 0x7F bytes after the first 4, and
  // "truncated" keeps 4 + 6/2 = 7 bytes; at past the end makes substr throw.
  return {{"shifted", bytes.substr(0, at) + std::string(100, '\x7F') + bytes.substr(at)},
          {"truncated", bytes.substr(0, at + (bytes.size() - at) / 2)},
          {"replaced", replaced}};
}

struct TPipeRescue::TState {
  std::mutex Lock;
  std::condition_variable Released;
  bool Done = false;
  std::thread Writer;
};

TPipeRescue::TPipeRescue(std::string path, std::string text) : state_(new TState)
{
  // The thread gets its own copy of the state pointer, and path and text are moved into it.
  state_->Writer = std::thread([state = state_, path = std::move(path), text = std::move(text)] {
    std::unique_lock<std::mutex> lock(state->Lock);
    // The predicate returns true when the destructor set Done within 10 seconds, so nothing is
    // written. It also covers a notify that came before the wait and spurious wakeups.
    if (state->Released.wait_for(lock, std::chrono::seconds(10), [state] { return state->Done; }))
      return;
    // The lock is released before the open, which can block, so the destructor can still take it
    // and set Done.
    lock.unlock();
    // Opening for writing waits for a reader, which is there: the one that waits.
    std::ofstream out(path, std::ios::binary);
    out << text;
  });
}

TPipeRescue::~TPipeRescue()
{
  {
    const std::lock_guard<std::mutex> lock(state_->Lock);
    // Setting Done under the lock keeps the writer from missing it between checking the predicate
    // and going to sleep.
    state_->Done = true;
  }
  state_->Released.notify_all();
  // state_ is deleted only after join, because the thread reads it until it returns.
  state_->Writer.join();
  delete state_;
}

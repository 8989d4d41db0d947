// Interrupts of a program that writes files: the temporaries of the writes in progress removed,
// the exit status 130, and a write that must not stop half-way finished first. Each case runs in
// a child process (a death test), which the interrupt ends.
#include "binfile/Interrupts.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path)
{
  std::error_code ec;
  return fs::exists(fs::symlink_status(fs::u8path(path), ec));
}

// The names in `dir`, sorted.
std::vector<std::string> Names(const TScratchDir& dir)
{
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root())))
    names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

// The child of a death test may run the test anew (on Windows it does), with a scratch folder of
// its own: the folder the parent looks at is handed to it by name.
constexpr const char* SharedFolder = "VELKORA_INTERRUPTS_TEST_FOLDER";

class InterruptsTest : public ::testing::Test {
protected:
  // Set by the parent; a child run anew finds it set already.
  void SetUp() override
  {
    if (std::getenv(SharedFolder))
      return;
    shares_ = true;
#ifdef _WIN32
    _putenv_s(SharedFolder, dir.Root().c_str());
#else
    setenv(SharedFolder, dir.Root().c_str(), 1);
#endif
  }
  void TearDown() override
  {
    if (!shares_)
      return;
#ifdef _WIN32
    _putenv_s(SharedFolder, "");
#else
    unsetenv(SharedFolder);
#endif
  }
  // The path of `name` in the parent's scratch folder.
  static std::string In(const std::string& name) { return std::string(std::getenv(SharedFolder)) + "/" + name; }

  TScratchDir dir;
  bool shares_ = false;
};

// Where the interrupt comes: a temporary being written, with a file registered by hand as well,
// and nothing of either is left; the target and a file nobody registered stay as they were.
TEST_F(InterruptsTest, TemporariesGoAndTheExitStatusIs130)
{
  struct {
    const char* Case;
    bool Nested;  // a temporary of a second replacement open at the same time
  } cases[] = {{"one temporary", false}, {"two temporaries", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string target = dir.Write("target.bin", "the old target");
    const std::string other = dir.Write("other.txt", "not registered");
    EXPECT_EXIT(
        {
          Interrupts::CatchInterrupts();
          TSafeReplacement copy(In("target.bin"));
          copy.Open();
          copy.Write("half of the new");
          const Interrupts::TTemporary registered(In("by-hand.tmp"));
          Files::WriteWholeFile(In("by-hand.tmp"), "made by hand");
          TSafeReplacement second(In("second.bin"));
          if (c.Nested) {
            second.Open();
            second.Write("more");
          }
          Interrupts::Interrupt();
          std::exit(0);  // not reached
        },
        ::testing::ExitedWithCode(Interrupts::ExitInterrupted), "");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"other.txt", "target.bin"}));
    EXPECT_EQ(TScratchDir::Read(target), "the old target");
    EXPECT_EQ(TScratchDir::Read(other), "not registered");
  }
}

// Each registration counts: a name registered twice is removed until both are taken off, one
// taken off as often as it was registered stays; among many, the ones taken off stay and the rest
// go, whatever the order they were taken off in.
TEST_F(InterruptsTest, EachRegistrationCounts)
{
  std::vector<std::string> kept{"forgotten.tmp", "once.tmp"};
  const auto name = [](int i) { return "many-" + std::to_string(i) + ".tmp"; };
  for (const char* file : {"forgotten.tmp", "once.tmp", "twice.tmp"})
    dir.Write(file, "a temporary");
  for (int i = 0; i < 200; ++i) {
    dir.Write(name(i), "one of many");
    if (i % 7 == 0)
      kept.push_back(name(i));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EXIT(
      {
        Interrupts::CatchInterrupts();
        Interrupts::AddTemporary(In("twice.tmp"));
        Interrupts::AddTemporary(In("twice.tmp"));
        Interrupts::ForgetTemporary(In("twice.tmp"));
        Interrupts::AddTemporary(In("once.tmp"));
        Interrupts::ForgetTemporary(In("once.tmp"));
        Interrupts::ForgetTemporary(In("forgotten.tmp"));  // never registered: nothing changes
        for (int i = 0; i < 200; ++i)
          Interrupts::AddTemporary(In(name(i)));
        for (int i = 196; i >= 0; i -= 7)
          Interrupts::ForgetTemporary(In(name(i)));
        Interrupts::Interrupt();
        std::exit(0);
      },
      ::testing::ExitedWithCode(Interrupts::ExitInterrupted), "");
  EXPECT_EQ(Names(dir), kept);
}

// An interrupt within an uninterrupted scope waits for its end: what the scope does is done, the
// temporaries still registered then go, and what comes after the scope is not done.
TEST_F(InterruptsTest, AWriteInProgressFinishesFirst)
{
  const std::string target = dir.Write("target.bin", "the old target");
  EXPECT_EXIT(
      {
        Interrupts::CatchInterrupts();
        TSafeReplacement copy(In("target.bin"));
        TSafeReplacement left(In("left.bin"));
        left.Open();
        {
          const Interrupts::TUninterrupted outer;
          copy.Open();
          copy.Write("the new target");
          {
            const Interrupts::TUninterrupted inner;
            Interrupts::Interrupt();
          }
          // The inner scope's end is not the outermost: the replacement goes on.
          copy.Commit();
        }
        Files::WriteWholeFile(In("after.txt"), "not reached");
        std::exit(0);
      },
      ::testing::ExitedWithCode(Interrupts::ExitInterrupted), "");
  EXPECT_EQ(TScratchDir::Read(target), "the new target");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"target.bin"}));
}

// Registrations come and go with the replacements: a committed or kept temporary is no longer
// one, and an interrupt leaves it.
TEST_F(InterruptsTest, CommittedAndKeptFilesStay)
{
  const std::string target = dir.Write("target.bin", "the old target");
  const std::string kept = dir.Path("kept.bin");
  EXPECT_EXIT(
      {
        Interrupts::CatchInterrupts();
        TSafeReplacement copy(In("target.bin"));
        copy.Open();
        copy.Write("the new target");
        copy.Commit();
        TSafeReplacement keep(In("kept.bin"));
        keep.Open();
        keep.Write("a complete copy");
        keep.Keep();
        Interrupts::Interrupt();
        std::exit(0);
      },
      ::testing::ExitedWithCode(Interrupts::ExitInterrupted), "");
  EXPECT_EQ(TScratchDir::Read(target), "the new target");
  EXPECT_TRUE(Exists(kept + ".NEW"));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"kept.bin.NEW", "target.bin"}));
}

}  // namespace

// The safe replacement of a file: the temporary beside the file a path leads to, Commit or
// nothing, a temporary name that is never written into while it names another file, and the
// whole-file read and write built on it.
#include "binfile/FileSystem.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::string kOld = "the old content, longer than the new one";
const std::string kNew = "new content";

bool Exists(const std::string& path)
{
  std::error_code ec;
  return fs::exists(fs::symlink_status(fs::u8path(path), ec));
}

TEST(SafeReplacement, CommitOrNothing)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOld);
  {
    TSafeReplacement file(path);
    EXPECT_EQ(file.TemporaryPath(), path + ".NEW");
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new "));
    ASSERT_TRUE(file.Write("content"));
    EXPECT_EQ(ByteDifferences(kOld, TScratchDir::Read(path)), "");  // untouched until Commit
    std::string why;
    ASSERT_TRUE(file.Commit(EnglishInto(why))) << why;
  }
  EXPECT_EQ(ByteDifferences(kNew, TScratchDir::Read(path)), "");
  EXPECT_FALSE(Exists(path + ".NEW"));

  // Without Commit the temporary goes and the file stays; Keep leaves a temporary behind.
  {
    TSafeReplacement file(path, ".velkora-new");
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("abandoned"));
    EXPECT_TRUE(Exists(path + ".velkora-new"));
  }
  EXPECT_FALSE(Exists(path + ".velkora-new"));
  {
    TSafeReplacement file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("kept"));
    file.Keep();
  }
  EXPECT_EQ(TScratchDir::Read(path + ".NEW"), "kept");
  EXPECT_EQ(ByteDifferences(kNew, TScratchDir::Read(path)), "");

  // A new file is made the same way; a writer may go by the temporary's path after Close.
  const std::string fresh = dir.Path("fresh.bin");
  {
    TSafeReplacement file(fresh);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.CopyFrom(path));
    ASSERT_TRUE(file.Close());
    TOsFile byPath;
    ASSERT_TRUE(byPath.Open(file.TemporaryPath(), TOsFile::Mode::ReadWriteExisting));
    ASSERT_TRUE(byPath.Write(0, "N", 1));
    ASSERT_TRUE(byPath.Close());
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_EQ(TScratchDir::Read(fresh), "New content");
}

// Wherever the system fails the replacement, the file keeps its bytes and no temporary is left.
// The folder's changes are the mark's making (1), the temporary's (2), the rename (3) and the
// removal of the mark (4); a temporary the folder will not let go of keeps its mark, and the next
// replacement takes both.
TEST(SafeReplacement, FailureAnywhereLeavesTheFile)
{
  const std::string temporary = "f.bin.NEW";
  const struct {
    const char* name;
    TFileFaults faults;
    bool temporaryStays;     // the folder refuses its removal too
    bool markStays = false;  // the folder refuses the mark's removal
  } cases[] = {
      {"the temporary cannot be created", FileFaults([](TFileFaults& f) { f.FailOpenForWriting = true; }), false},
      {"a write fails", FileFaults([&](TFileFaults& f) {
         f.FailWriteOf = temporary;
         f.FailWriteCall = 2;
       }),
       false},
      // Room for the mark (its bytes, then its last 32 again with the identity) and 6 of the temporary's.
      {"the disk is full", FileFaults([](TFileFaults& f) { f.FailAfterBytes = TOwnMark::Size + 32 + 6; }), false},
      {"the flush fails", FileFaults([](TFileFaults& f) { f.FailFlush = true; }), false},
      {"the close fails", FileFaults([](TFileFaults& f) { f.FailClose = true; }), false},
      {"the rename fails", FileFaults([](TFileFaults& f) { f.FailReplaceWith = EIO; }), false},
      {"the folder takes no mark", FileFaults([](TFileFaults& f) { f.FolderChangesAllowed = 0; }), false},
      {"the folder takes no new file", FileFaults([](TFileFaults& f) { f.FolderChangesAllowed = 1; }), false, true},
      {"the folder takes no rename", FileFaults([](TFileFaults& f) { f.FolderChangesAllowed = 2; }), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", kOld);
    std::vector<std::string> steps;
    {
      TFileFaults faults = c.faults;
      faults.FailWriteOf = faults.FailWriteOf.empty() ? std::string() : dir.Path(faults.FailWriteOf);
      faults.Steps = &steps;
      TInjectedFileFaults injected(faults);
      TSafeReplacement file(path);
      std::string why;
      EXPECT_FALSE(file.Open(EnglishInto(why)) && file.Write("new ", EnglishInto(why)) &&
                   file.Write("content", EnglishInto(why)) && file.Commit(EnglishInto(why)));
      EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(ByteDifferences(kOld, TScratchDir::Read(path)), "");
    EXPECT_EQ(Exists(path + ".NEW"), c.temporaryStays);
    EXPECT_EQ(Exists(TOwnMark::PathOf(path + ".NEW")), c.markStays);
    // The temporary is never there without its mark: the mark is made before it and goes after it.
    const auto at = [&](const std::string& step) {
      return std::find(steps.begin(), steps.end(), step) - steps.begin();
    };
    if (std::count(steps.begin(), steps.end(), "create " + path + ".NEW") > 0) {
      EXPECT_LT(at("create " + TOwnMark::PathOf(path + ".NEW")), at("create " + path + ".NEW"));
    }
    // The same replacement goes through once the fault is gone, a temporary left or not.
    std::string why;
    EXPECT_TRUE(Files::WriteWholeFile(path, kNew, EnglishInto(why))) << why;
    EXPECT_EQ(ByteDifferences(kNew, TScratchDir::Read(path)), "");
    EXPECT_FALSE(Exists(path + ".NEW"));
    EXPECT_FALSE(Exists(TOwnMark::PathOf(path + ".NEW")));
  }
}

// What lies under the temporary's name is never written into: a leftover file goes first (also
// when it is a second name of the file itself), anything else stops the replacement before a byte
// is written, and so does a leftover that cannot be removed.
TEST(SafeReplacement, TemporaryNameIsNeverWrittenInto)
{
  const struct {
    const char* name;
    bool replaced;
  } cases[] = {
      {"a leftover longer file", true},
      {"a second name of the file", true},
      {"a second name of the file that another program holds", false},
      {"a folder", false},
#ifndef _WIN32
      {"a symbolic link", false},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", kOld);
    const std::string temp = path + ".NEW";
    const std::string other = dir.Write("other.bin", kOld);
    const std::string name = c.name;
    TFileFaults faults;
    if (name == "a leftover longer file")
      dir.Write("scene2.bin.NEW", std::string(1000, 'L'));
    else if (name == "a folder")
      fs::create_directory(fs::u8path(temp));
    else if (name == "a symbolic link")
      fs::create_symlink(fs::u8path(other), fs::u8path(temp));
    else
      fs::create_hard_link(fs::u8path(path), fs::u8path(temp));
    if (name == "a second name of the file that another program holds")
      faults.HeldFile = path;
    std::optional<TInjectedFileFaults> injected;
    injected.emplace(faults);
    std::string why;
    EXPECT_EQ(Files::WriteWholeFile(path, kNew, EnglishInto(why)), c.replaced) << why;
    injected.reset();
    EXPECT_EQ(ByteDifferences(c.replaced ? kNew : kOld, TScratchDir::Read(path)), "");
    EXPECT_EQ(ByteDifferences(kOld, TScratchDir::Read(other)), "");
    if (!c.replaced) {
      EXPECT_NE(why.find(temp), std::string::npos) << why;
      EXPECT_TRUE(Exists(temp)) << "what was in the way stays";
    } else {
      EXPECT_FALSE(Exists(temp));
    }
  }
}

// Through a symbolic link, the temporary lies next to the file the link leads to, which is
// replaced, keeping its mode; the link stays a link.
TEST(SafeReplacement, ThroughALink)
{
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links and mode bits are POSIX matters";
#else
  TScratchDir dir;
  fs::create_directory(fs::u8path(dir.Path("game")));
  const std::string real = dir.Write("game/vehicles.bin", kOld);
  fs::permissions(fs::u8path(real), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string link = dir.Path("vehicles.bin");
  fs::create_symlink(fs::u8path(real), fs::u8path(link));
  TSafeReplacement file(link);
  EXPECT_EQ(fs::u8path(file.Target()), fs::u8path(real));
  EXPECT_EQ(fs::u8path(file.TemporaryPath()), fs::u8path(real + ".NEW"));
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(file.Write(kNew));
  ASSERT_TRUE(file.Commit());
  EXPECT_TRUE(fs::is_symlink(fs::u8path(link)));
  EXPECT_EQ(ByteDifferences(kNew, TScratchDir::Read(real)), "");
  EXPECT_EQ(fs::status(fs::u8path(real)).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(Exists(link + ".NEW"));
  EXPECT_FALSE(Exists(real + ".NEW"));
#endif
}

TEST(WholeFile, ReadAndWrite)
{
  TScratchDir dir;
  std::string bytes(300000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 7 + i / 253);
  const std::string path = dir.Path("whole.bin");
  std::string why;
  ASSERT_TRUE(Files::WriteWholeFile(path, bytes, EnglishInto(why))) << why;
  std::string read = "stale";
  ASSERT_TRUE(Files::ReadWholeFile(path, read, EnglishInto(why))) << why;
  EXPECT_TRUE(read == bytes);
  ASSERT_TRUE(Files::WriteWholeFile(path, "", EnglishInto(why))) << why;
  ASSERT_TRUE(Files::ReadWholeFile(path, read, EnglishInto(why))) << why;
  EXPECT_EQ(read, "");

  // A missing file and a folder cannot be read; nothing is left in `bytes`.
  read = "stale";
  EXPECT_FALSE(Files::ReadWholeFile(dir.Path("missing.bin"), read, EnglishInto(why)));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(read, "");
  EXPECT_FALSE(Files::ReadWholeFile(dir.Root(), read));
  // Nor can a folder be written over.
  EXPECT_FALSE(Files::WriteWholeFile(dir.Root(), "x", EnglishInto(why)));
  EXPECT_TRUE(fs::is_directory(fs::u8path(dir.Root())));
}

// A file found in a folder is read only when it is a regular file: a link is not followed, and a
// device or a named pipe is refused by what it is, without waiting for the pipe's writer.
TEST(WholeFile, ReadRegularFileReadsRegularFilesOnly)
{
  TScratchDir dir;
  const std::string file = dir.Write("file.txt", "text");
  std::string bytes;
  std::string why;
  ASSERT_TRUE(Files::ReadRegularFile(file, bytes, EnglishInto(why))) << why;
  EXPECT_EQ(bytes, "text");
#ifndef _WIN32
  const std::string link = dir.Path("link.txt");
  fs::create_symlink(fs::u8path(file), fs::u8path(link));
  const std::string fifo = dir.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
  const struct {
    const char* Name;
    std::string Path;
    const char* Reason;  // empty: the system's own words
  } cases[] = {
      {"folder", dir.Root(), ""},
#ifdef _WIN32
      {"device", "NUL", "it is a device or a pipe, not a regular file"},
#else
      {"device", "/dev/null", "it is a device, not a regular file"},
      {"link", link, "it is a symbolic link, which is not followed here"},
      {"pipe", fifo, "it is a named pipe, not a regular file"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    bytes = "before";
    why.clear();
    bool read = false;
    {
      const TPipeRescue rescue(c.Path, "rescued");
      read = Files::ReadRegularFile(c.Path, bytes, EnglishInto(why));
    }
    EXPECT_FALSE(read) << bytes;
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(why.empty());
    if (*c.Reason) {
      EXPECT_EQ(why, c.Reason);
    }
  }
  // What ReadWholeFile reads is still read by it.
#ifdef _WIN32
  EXPECT_TRUE(Files::ReadWholeFile("NUL", bytes, EnglishInto(why))) << why;
#else
  EXPECT_TRUE(Files::ReadWholeFile("/dev/null", bytes, EnglishInto(why))) << why;
  EXPECT_TRUE(Files::ReadWholeFile(link, bytes, EnglishInto(why))) << why;
  EXPECT_EQ(bytes, "text");
#endif
}

// A pipe has no positions: it is read in order, to its end, in pieces as its writer sends them.
TEST(WholeFile, ReadFromAPipe)
{
#ifdef _WIN32
  GTEST_SKIP() << "named pipes of the file system are a POSIX matter";
#else
  TScratchDir dir;
  const std::string fifo = dir.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early fails the test, not the process
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 13 + i / 251);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    for (size_t at = 0; at < bytes.size(); at += 70000) {
      out.write(bytes.data() + at, static_cast<std::streamsize>(std::min<size_t>(70000, bytes.size() - at)));
      out.flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  std::string read;
  std::string why;
  const bool ok = Files::ReadWholeFile(fifo, read, EnglishInto(why));
  writer.join();
  ASSERT_TRUE(ok) << why;
  EXPECT_TRUE(read == bytes) << read.size();
#endif
}

// A file read up to a limit: one that holds the limit is read whole; one a byte longer, or one
// that never ends, is refused after reading no more than a byte past the limit.
TEST(WholeFile, ReadUpToALimit)
{
  TScratchDir dir;
  std::string bytes(100000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 7 + i / 253);
  const std::string path = dir.Write("data", bytes);
  struct {
    int64_t Limit;
    bool Read;
  } cases[] = {{100000, true}, {99999, false}, {1 << 20, true}, {-1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Limit);
    std::string read = "left";
    std::string why;
    EXPECT_EQ(Files::ReadFileUpTo(path, c.Limit, read, EnglishInto(why)), c.Read);
    EXPECT_TRUE(read == (c.Read ? bytes : std::string()));
    EXPECT_EQ(why, c.Read ? std::string() : Files::TooLarge(c.Limit).English());
  }
  EXPECT_EQ(Files::TooLarge(int64_t(256) << 20).English(),
            "it holds more than 256 MiB, the most that is read of such a file");
  EXPECT_EQ(Files::TooLarge(99999).English(), "it holds more than 99999 bytes, the most that is read of such a file");
#ifndef _WIN32
  std::string endless;
  std::string why;
  EXPECT_FALSE(Files::ReadFileUpTo("/dev/zero", 3 << 20, endless, EnglishInto(why)));
  EXPECT_EQ(why, Files::TooLarge(3 << 20).English());
#endif
}

}  // namespace

// The platform file: open modes, positioned reads and writes, sharing with other handles,
// error texts, and the injected faults that the file tests rely on.
#include "binfile/FileSystem.h"
#include "binfile/Fingerprint.h"
#include "binfile/OsFile.h"
#include "binfile/WholeFile.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace Files;

namespace {

#ifdef _WIN32
// The system's text for `code` in UTF-8, as the program gives its reasons: the library's text is
// in the ANSI code page.
std::string SystemText(int code)
{
  const std::string ansi = std::system_category().message(code);
  const int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), text.data(), wide);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
  return utf8;
}
#endif

// Wine has no rename with POSIX semantics, so a file held open cannot be replaced there.
bool UnderWine()
{
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

std::string ReadAll(TOsFile& file)
{
  int64_t size = 0;
  EXPECT_TRUE(file.Size(size));
  std::string bytes(static_cast<size_t>(size), '\0');
  int64_t done = 0;
  EXPECT_TRUE(file.Read(0, bytes.data(), size, done));
  bytes.resize(static_cast<size_t>(done));
  return bytes;
}

}  // namespace

TEST(OsFile, OpenModes)
{
  TScratchDir dir;
  const std::string missing = dir.Path("missing.bin");
  TOsFile file;
  // Reading and updating need an existing file and create none.
  EXPECT_FALSE(file.Open(missing, TOsFile::Mode::Read));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_FALSE(file.Open(missing, TOsFile::Mode::ReadWriteExisting));
  EXPECT_FALSE(std::filesystem::exists(missing));

  // Creating makes the file, and truncates one that exists.
  ASSERT_TRUE(file.Open(missing, TOsFile::Mode::CreateTruncate));
  EXPECT_TRUE(file.Error().English().empty());
  EXPECT_TRUE(file.Write(0, "abc", 3));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(TScratchDir::Read(missing), "abc");
  ASSERT_TRUE(file.Open(missing, TOsFile::Mode::CreateTruncate));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(TScratchDir::Read(missing), "");

  // Updating keeps what it does not overwrite.
  dir.Write("missing.bin", "hello");
  ASSERT_TRUE(file.Open(missing, TOsFile::Mode::ReadWriteExisting));
  EXPECT_TRUE(file.Write(1, "A", 1));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(TScratchDir::Read(missing), "hAllo");

  // A read-only handle takes no write.
  ASSERT_TRUE(file.Open(missing, TOsFile::Mode::Read));
  EXPECT_FALSE(file.Write(0, "x", 1));
  EXPECT_FALSE(file.Error().English().empty());
  EXPECT_EQ(TScratchDir::Read(missing), "hAllo");
  // A successful Open clears the last error; closing twice is harmless.
  ASSERT_TRUE(file.Open(missing, TOsFile::Mode::Read));
  EXPECT_TRUE(file.Error().English().empty());
  EXPECT_TRUE(file.Close());
  EXPECT_TRUE(file.Close());
}

TEST(OsFile, FolderIsNoFile)
{
  TScratchDir dir;
  std::filesystem::create_directory(dir.Path("folder"));
  for (const auto mode : {TOsFile::Mode::Read, TOsFile::Mode::ReadWriteExisting, TOsFile::Mode::CreateTruncate}) {
    TOsFile file;
    EXPECT_FALSE(file.Open(dir.Path("folder"), mode));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Error().English().empty());
  }
}

TEST(OsFile, PositionedReadsAndWrites)
{
  TScratchDir dir;
  const std::string path = dir.Write("p.bin", Bytes({0, 1, 2, 3, 4, 5, 6, 7}));
  TOsFile file;
  ASSERT_TRUE(file.Open(path, TOsFile::Mode::ReadWriteExisting));
  int64_t size = 0;
  EXPECT_TRUE(file.Size(size));
  EXPECT_EQ(size, 8);

  char buffer[8] = {};
  int64_t done = -1;
  EXPECT_TRUE(file.Read(5, buffer, 2, done));
  EXPECT_EQ(done, 2);
  EXPECT_EQ(std::string(buffer, 2), Bytes({5, 6}));
  // Fewer bytes where the file ends, none past it; neither is an error.
  EXPECT_TRUE(file.Read(6, buffer, 8, done));
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(file.Read(100, buffer, 8, done));
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(file.Read(-1, buffer, 1, done));

  // Writes go where they are told, in any order; one past the end grows the file.
  EXPECT_TRUE(file.Write(7, "\xAA\xBB", 2));
  EXPECT_TRUE(file.Write(0, "\xCC", 1));
  EXPECT_FALSE(file.Write(-1, "x", 1));
  EXPECT_TRUE(file.Size(size));
  EXPECT_EQ(size, 9);
  EXPECT_EQ(ReadAll(file), Bytes({0xCC, 1, 2, 3, 4, 5, 6, 0xAA, 0xBB}));
  EXPECT_TRUE(file.Flush());
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ByteDifferences(Bytes({0xCC, 1, 2, 3, 4, 5, 6, 0xAA, 0xBB}), TScratchDir::Read(path)), "");

  // A closed file does nothing.
  EXPECT_FALSE(file.Read(0, buffer, 1, done));
  EXPECT_FALSE(file.Write(0, "x", 1));
  EXPECT_FALSE(file.Flush());
  EXPECT_FALSE(file.Size(size));
}

TEST(OsFile, LargePositions)
{
  // Positions past 4 GiB reach the file as they are.
#ifdef _WIN32
  GTEST_SKIP() << "NTFS would fill the 4 GiB before the byte with zeros";
#endif
  TScratchDir dir;
  const std::string path = dir.Write("large.bin", "");
  const int64_t beyond = (int64_t(1) << 32) + 10;
  TOsFile file;
  ASSERT_TRUE(file.Open(path, TOsFile::Mode::ReadWriteExisting));
  if (!file.Write(beyond, "Z", 1))
    GTEST_SKIP() << "no sparse 4 GiB file here: " << file.Error().English();
  int64_t size = 0;
  EXPECT_TRUE(file.Size(size));
  EXPECT_EQ(size, beyond + 1);
  char byte = 0;
  int64_t done = 0;
  EXPECT_TRUE(file.Read(beyond, &byte, 1, done));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(byte, 'Z');
}

TEST(OsFile, OtherHandlesShareTheFile)
{
  TScratchDir dir;
  const std::string path = dir.Write("shared.bin", "old bytes");
  TOsFile reader;
  ASSERT_TRUE(reader.Open(path, TOsFile::Mode::Read));

  // A write through a second handle is seen by the first at once: nothing is buffered.
  TOsFile writer;
  ASSERT_TRUE(writer.Open(path, TOsFile::Mode::ReadWriteExisting));
  EXPECT_TRUE(writer.Write(0, "OLD", 3));
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(ReadAll(reader), "OLD bytes");

  // The file held open for reading can be replaced by a rename.
  if (UnderWine()) {
    EXPECT_TRUE(reader.Close());
    GTEST_SKIP() << "Wine cannot rename over a file held open";
  }
  const std::string copy = dir.Write("shared.bin.NEW", "new bytes");
  std::string why;
  EXPECT_TRUE(ReplaceFileAtomically(copy, path, EnglishInto(why))) << why;
  EXPECT_EQ(TScratchDir::Read(path), "new bytes");
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_TRUE(reader.Close());
}

TEST(AtomicReplace, ReasonOfAFailedReplacement)
{
  // The system's errors for a file that another program holds read as such; any other
  // error is the system's own text.
  struct Case {
    int code;
    std::string reason;
  };
  const std::string inUse = "the file is in use by another program";
#ifdef _WIN32
  const Case cases[] = {{ERROR_SHARING_VIOLATION, inUse},
                        {ERROR_ACCESS_DENIED, inUse},
                        {ERROR_LOCK_VIOLATION, inUse},
                        {ERROR_DISK_FULL, SystemText(ERROR_DISK_FULL)}};
#else
  const Case cases[] = {{EBUSY, inUse},
                        {ETXTBSY, inUse},
                        {ENOSPC, std::system_category().message(ENOSPC)},
                        {EACCES, "Permission denied"}};
#endif
  TScratchDir dir;
  const std::string path = dir.Write("scene2.bin", "old bytes");
  const std::string copy = dir.Write("scene2.bin.NEW", "new bytes");
  for (const Case& c : cases) {
    TFileFaults faults;
    faults.FailReplaceWith = c.code;
    TInjectedFileFaults injected(faults);
    std::string why;
    EXPECT_FALSE(ReplaceFileAtomically(copy, path, EnglishInto(why))) << c.code;
    EXPECT_EQ(why, c.reason) << c.code;
    EXPECT_FALSE(ReplaceFileAtomically(copy, path)) << "the reason is optional";
    EXPECT_EQ(TScratchDir::Read(path), "old bytes");
    EXPECT_EQ(TScratchDir::Read(copy), "new bytes");
  }
  // Without the fault the replacement goes through; a real failure gives the system's text.
  std::string why;
  EXPECT_FALSE(ReplaceFileAtomically(dir.Path("missing.NEW"), path, EnglishInto(why)));
  EXPECT_FALSE(why.empty());
  EXPECT_NE(why, inUse);
  EXPECT_TRUE(ReplaceFileAtomically(copy, path, EnglishInto(why))) << why;
  EXPECT_EQ(TScratchDir::Read(path), "new bytes");
}

#ifdef _WIN32
TEST(AtomicReplace, FileHeldByAnotherProgram)
{
  // A program that opened the file without sharing deletion keeps it from being replaced,
  // also after the retries.
  TScratchDir dir;
  const std::string path = dir.Write("scene2.bin", "old bytes");
  const std::string copy = dir.Write("scene2.bin.NEW", "new bytes");
  const HANDLE held = CreateFileW(std::filesystem::u8path(path).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string why;
  EXPECT_FALSE(ReplaceFileAtomically(copy, path, EnglishInto(why)));
  EXPECT_EQ(why, "the file is in use by another program");
  CloseHandle(held);
  EXPECT_EQ(TScratchDir::Read(path), "old bytes");
  EXPECT_EQ(TScratchDir::Read(copy), "new bytes");
}

// A file another program holds without sharing writing cannot be opened to be written: the reason
// is told in the user's words, as a refused replacement's is, not as the system's "sharing
// violation".
TEST(OsFile, FileHeldByAnotherProgramIsToldSo)
{
  TScratchDir dir;
  const std::string path = dir.Write("scene2.bin", "old bytes");
  const HANDLE held = CreateFileW(std::filesystem::u8path(path).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TOsFile file;
  EXPECT_FALSE(file.Open(path, TOsFile::Mode::ReadWriteExisting));
  EXPECT_EQ(file.Error().English(), "the file is in use by another program");
  EXPECT_FALSE(file.Denied());
  CloseHandle(held);
}
#endif

TEST(OsFile, InjectedWriteFaults)
{
  TScratchDir dir;
  const std::string a = dir.Write("a.bin", "");
  const std::string b = dir.Write("b.bin", "");
  TOsFile first, second;
  ASSERT_TRUE(first.Open(a, TOsFile::Mode::ReadWriteExisting));
  ASSERT_TRUE(second.Open(b, TOsFile::Mode::ReadWriteExisting));
  {
    // A full disk: the bytes up to the limit, counted over every file, are written.
    TFileFaults faults;
    faults.FailAfterBytes = 5;
    TInjectedFileFaults injected(faults);
    EXPECT_TRUE(first.Write(0, "abc", 3));
    EXPECT_FALSE(second.Write(0, "defg", 4));
    EXPECT_FALSE(second.Error().English().empty());
    EXPECT_FALSE(first.Write(3, "h", 1));
    EXPECT_TRUE(first.Write(3, "", 0));
  }
  EXPECT_EQ(TScratchDir::Read(a), "abc");
  EXPECT_EQ(TScratchDir::Read(b), "de");
  {
    // The second write call fails without writing; the others go through.
    TFileFaults faults;
    faults.FailWriteCall = 2;
    TInjectedFileFaults injected(faults);
    EXPECT_TRUE(first.Write(3, "1", 1));
    EXPECT_FALSE(second.Write(2, "2", 1));
    EXPECT_TRUE(second.Write(2, "3", 1));
  }
  EXPECT_EQ(TScratchDir::Read(a), "abc1");
  EXPECT_EQ(TScratchDir::Read(b), "de3");
  // Installing faults again restarts the counts.
  {
    TFileFaults faults;
    faults.FailAfterBytes = 1;
    TInjectedFileFaults injected(faults);
    EXPECT_TRUE(first.Write(0, "A", 1));
  }
  EXPECT_TRUE(first.Close());
  EXPECT_TRUE(second.Close());
}

TEST(OsFile, InjectedFlushCloseAndOpenFaultsHitOnlyWritableFiles)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", "data");
  TFileFaults faults;
  faults.FailFlush = true;
  faults.FailClose = true;
  faults.FailOpenForWriting = true;
  TOsFile reader;
  TOsFile writer;
  {
    TInjectedFileFaults injected(faults);
    ASSERT_TRUE(reader.Open(path, TOsFile::Mode::Read));
    EXPECT_TRUE(reader.Flush());
    EXPECT_TRUE(reader.Close());

    EXPECT_FALSE(writer.Open(path, TOsFile::Mode::ReadWriteExisting));
    EXPECT_FALSE(writer.Error().English().empty());
    EXPECT_FALSE(writer.Open(dir.Path("new.bin"), TOsFile::Mode::CreateTruncate));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("new.bin")));
  }
  faults.FailOpenForWriting = false;
  {
    TInjectedFileFaults injected(faults);
    ASSERT_TRUE(writer.Open(path, TOsFile::Mode::ReadWriteExisting));
    EXPECT_TRUE(writer.Write(0, "D", 1));
    EXPECT_FALSE(writer.Flush());
    EXPECT_FALSE(writer.Error().English().empty());
    // A failing close still releases the file.
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_TRUE(writer.Close());
  }
  EXPECT_EQ(TScratchDir::Read(path), "Data");
}

TEST(OsFile, ReplaceKeepsALinkAndTheOldFilesMode)
{
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links and mode bits are POSIX matters";
#else
  namespace fs = std::filesystem;
  TScratchDir dir;
  const std::string real = dir.Write("real.bin", "old bytes");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);  // 640
  const std::string link = dir.Path("scene2.bin");
  fs::create_symlink("real.bin", link);
  // Links in a chain lead to the same file.
  const std::string second = dir.Path("second.bin");
  fs::create_symlink(link, second);

  // The copy is made next to the file the link leads to, not next to the link.
  EXPECT_EQ(fs::path(ResolveLinks(link)), fs::path(real));
  EXPECT_EQ(fs::path(ResolveLinks(second)), fs::path(real));
  EXPECT_EQ(ResolveLinks(real), real);
  EXPECT_EQ(ResolveLinks(dir.Path("missing.bin")), dir.Path("missing.bin"));

  const std::string copy = dir.Write("real.bin.NEW", "new bytes");
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);  // 777
  std::string why;
  ASSERT_TRUE(ReplaceFileAtomically(copy, second, EnglishInto(why))) << why;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(second));
  EXPECT_EQ(TScratchDir::Read(real), "new bytes");
  EXPECT_EQ(TScratchDir::Read(link), "new bytes");
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A plain file keeps its mode too.
  const std::string plain = dir.Write("plain.bin", "a");
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);  // 600
  const std::string plainCopy = dir.Write("plain.bin.NEW", "b");
  ASSERT_TRUE(ReplaceFileAtomically(plainCopy, plain, EnglishInto(why))) << why;
  EXPECT_EQ(fs::status(plain).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(TScratchDir::Read(plain), "b");
#endif
}

TEST(OsFile, CopyFileAccessAndFolderFlush)
{
  namespace fs = std::filesystem;
  TScratchDir dir;
  const std::string from = dir.Write("from.bin", "x");
  const std::string to = dir.Write("to.bin", "y");
  std::string why;
#ifndef _WIN32
  fs::permissions(from, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read);
  EXPECT_TRUE(CopyFileAccess(from, to, EnglishInto(why))) << why;
  EXPECT_EQ(fs::status(to).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read);
#endif
  EXPECT_FALSE(CopyFileAccess(dir.Path("missing.bin"), to, EnglishInto(why)));
  EXPECT_FALSE(why.empty());
  why.clear();
  EXPECT_TRUE(FlushFolderOf(to, EnglishInto(why))) << why;
  // Without waiting for the disk the calls still succeed.
  SetDiskFlushes(false);
  EXPECT_TRUE(FlushFolderOf(to));
  TOsFile file;
  ASSERT_TRUE(file.Open(to, TOsFile::Mode::ReadWriteExisting));
  EXPECT_TRUE(file.Flush());
  SetDiskFlushes(true);
  EXPECT_TRUE(file.Flush());
  EXPECT_TRUE(file.Close());
}

// Two spellings of one file are one file; two files are two, also where their names differ only in
// letter case on a file system that tells case apart.
TEST(FileSystem, SameFile)
{
  namespace fs = std::filesystem;
  TScratchDir dir;
  fs::create_directory(fs::u8path(dir.Path("sub")));
  const std::string file = dir.Write("scene2.bin", "x");
  const std::string other = dir.Write("other.bin", "x");
  const std::string second = dir.Path("second.bin");
  fs::create_hard_link(fs::u8path(file), fs::u8path(second));
  const std::string root = dir.Root();
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {file, file, true},
      {file, root + "/sub/../scene2.bin", true},
      {file, root + "/./scene2.bin", true},
      {file, second, true},
      {file, other, false},
      {file, dir.Path("missing.bin"), false},
      {dir.Path("missing.bin"), root + "/sub/../missing.bin", true},
      {dir.Path("missing.bin"), dir.Path("gone.bin"), false},
      {file, "", false},
      {"", "", false},
#ifdef _WIN32
      // Windows paths ignore letter case, for files that exist and for names not yet taken.
      {file, root + "/SCENE2.BIN", true},
      {dir.Path("missing.bin"), root + "/MISSING.bin", true},
#else
      {dir.Path("missing.bin"), root + "/MISSING.bin", false},
#endif
  };
  for (const auto& c : cases)
    EXPECT_EQ(Files::SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
#ifndef _WIN32
  const std::string link = dir.Path("link.bin");
  fs::create_symlink(fs::u8path(file), fs::u8path(link));
  EXPECT_TRUE(Files::SameFile(link, file));
#endif
}

// Of many paths in one folder, the first that names the file is found as SameFile finds it, by one
// look at the folder where that proves them apart: a second name of the file, a link to it, the
// file's own folder and a folder reached through a link each still count; a folder that is not
// there names nothing. Checked with few paths too, which are compared one by one.
TEST(FileSystem, FirstNamingOfManyPathsInAFolder)
{
  namespace fs = std::filesystem;
  struct TCase {
    const char* Name;
    // Makes the folder `out` beside the folder `game`, which holds the game file vehicles.bin,
    // and gives the game file's path as it is then; the paths are out/f00.txt to out/f19.txt,
    // with the index of the one expected to name the file (or -1).
    std::function<std::string(const std::string& out, const std::string& game)> Make;
    int Expected;
    bool Posix;  // made with a symbolic link, which Windows gives only to some users
  };
  const auto plainFiles = [](const std::string& out, const std::string& game) {
    fs::create_directory(fs::u8path(out));
    for (int i = 0; i < 20; i += 3)
      Files::WriteWholeFile(out + "/f" + (i < 10 ? "0" : "") + std::to_string(i) + ".txt", "a script");
    return game + "/vehicles.bin";
  };
  const TCase cases[] = {
      {"files of their own", plainFiles, -1, false},
      {"no folder", [](const std::string&, const std::string& game) { return game + "/vehicles.bin"; }, -1, false},
      {"a second name of the file",
       [&](const std::string& out, const std::string& game) {
         const std::string file = plainFiles(out, game);
         fs::create_hard_link(fs::u8path(file), fs::u8path(out + "/f11.txt"));
         return file;
       },
       11, false},
      {"the file's own folder",
       [&](const std::string& out, const std::string& game) {
         plainFiles(out, game);
         fs::rename(fs::u8path(game + "/vehicles.bin"), fs::u8path(out + "/f07.txt"));
         return out + "/f07.txt";
       },
       7, false},
      {"a link to the file",
       [&](const std::string& out, const std::string& game) {
         const std::string file = plainFiles(out, game);
         fs::create_symlink(fs::u8path(file), fs::u8path(out + "/f13.txt"));
         return file;
       },
       13, true},
      {"a link elsewhere",
       [&](const std::string& out, const std::string& game) {
         const std::string file = plainFiles(out, game);
         Files::WriteWholeFile(game + "/other.bin", "another file");
         fs::create_symlink(fs::u8path(game + "/other.bin"), fs::u8path(out + "/f13.txt"));
         return file;
       },
       -1, true},
      {"the file's folder through a link",
       [&](const std::string& out, const std::string& game) {
         fs::create_directory_symlink(fs::u8path(game), fs::u8path(out));
         fs::rename(fs::u8path(game + "/vehicles.bin"), fs::u8path(game + "/f05.txt"));
         return game + "/f05.txt";
       },
       5, true},
  };
  for (const TCase& c : cases) {
    for (const size_t count : {size_t(20), size_t(3)}) {
      SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(count) + " paths");
#ifdef _WIN32
      if (c.Posix)
        continue;
#endif
      TScratchDir dir;
      fs::create_directory(fs::u8path(dir.Path("game")));
      dir.Write("game/vehicles.bin", "the game file");
      const std::string out = dir.Path("out");
      const std::string file = c.Make(out, dir.Path("game"));
      std::vector<std::string> paths;
      for (size_t i = 0; i < 20; ++i)
        paths.push_back(out + "/f" + (i < 10 ? "0" : "") + std::to_string(i) + ".txt");
      // The few paths hold the one expected, if any.
      if (count < paths.size()) {
        const size_t first = c.Expected < 0 ? 0 : size_t(c.Expected) - 1;
        paths = {paths[first], paths[first + 1], paths[first + 2]};
      }
      const int expected = c.Expected < 0 ? -1 : count < 20 ? 1 : c.Expected;
      EXPECT_EQ(FirstNaming(paths, file), expected);
    }
  }
}

// A file's stamp proves it unchanged only while nothing has been done to it: a write of the same
// length with the modification time set back moves its change time, another file put in its place
// with the same length and time has another index; a file left alone keeps them all. (The stamp
// taken at the start is treated as settled: a file made more than two seconds earlier has one.)
TEST(FileSystem, StampsTellEveryChange)
{
  namespace fs = std::filesystem;
  const struct {
    const char* Name;
    std::function<void(const std::string& path, const std::string& dir)> Change;
    bool Proved;
  } cases[] = {
      {"left alone", [](const std::string&, const std::string&) {}, true},
      {"read", [](const std::string& path, const std::string&) { TScratchDir::Read(path); }, true},
      {"written, its time set back",
       [](const std::string& path, const std::string&) {
         const auto time = fs::last_write_time(fs::u8path(path));
         Files::WriteWholeFile(path, "the other bytes");
         fs::last_write_time(fs::u8path(path), time);
       },
       false},
      {"replaced by a file of the same length and time",
       [](const std::string& path, const std::string& dir) {
         const auto time = fs::last_write_time(fs::u8path(path));
         const std::string other = dir + "/other.bin";
         Files::WriteWholeFile(other, "the other bytes");
         fs::last_write_time(fs::u8path(other), time);
         fs::rename(fs::u8path(other), fs::u8path(path));
       },
       false},
      {"its time set back alone",
       [](const std::string& path, const std::string&) {
         fs::last_write_time(fs::u8path(path), fs::last_write_time(fs::u8path(path)));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScratchDir dir;
    const std::string path = dir.Write("mod.bin", "the first bytes");
    TFileFingerprint read = Files::FileFingerprint(path);
    ASSERT_GE(read.Size, 0);
    EXPECT_NE(read.Changed, 0);
    read.Settled = true;
    // Past the coarsest tick of the change time a write may take.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    c.Change(path, dir.Root());
    EXPECT_EQ(Files::StampProvesUnchanged(read, Files::FileStamp(path)), c.Proved);
  }
  // A stamp taken just after the file was written is not settled, and proves nothing.
  TScratchDir dir;
  const std::string path = dir.Write("new.bin", "just written");
  const TFileFingerprint fresh = Files::FileFingerprint(path);
  EXPECT_FALSE(fresh.Settled);
  EXPECT_FALSE(Files::StampProvesUnchanged(fresh, Files::FileStamp(path)));
}

// The files of a folder put on the disk together, and a flush that fails reported as such: of a
// few files (each flushed), of many (the whole volume flushed once, where the system can) and of
// many with one outside the folder (flushed apart). The second flush fails where there is one.
TEST(FileSystem, FlushTogether)
{
  namespace fs = std::filesystem;
  TScratchDir dir;
  fs::create_directory(fs::u8path(dir.Path("out")));
  std::vector<std::string> many;
  for (size_t i = 0; i < TFlushTogether::ManyFiles + 4; ++i)
    many.push_back(dir.Write("out/f" + std::to_string(i) + ".txt", std::string(100 + i, 'x')));
  TFlushTogether flush(dir.Path("out/"));
  std::vector<std::string> apart = many;
  apart.push_back(dir.Write("elsewhere.txt", "outside the folder"));
  const struct {
    const char* Name;
    std::vector<std::string> Paths;
    bool OneFlush;  // whether the files take a single flush
  } cases[] = {
      {"a few files", {many.begin(), many.begin() + 3}, false},
      {"many files", many, flush.FlushesTheVolume(many.size())},
      {"many files and one apart", apart, false},
  };
  EXPECT_FALSE(flush.FlushesTheVolume(3));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string why;
    EXPECT_TRUE(flush.Flush(c.Paths, EnglishInto(why))) << why;
    for (const int failing : {1, 2}) {
      TFileFaults faults;
      faults.FailFlushCall = failing;
      TInjectedFileFaults injected(faults);
      why.clear();
      const bool fails = failing == 1 || !c.OneFlush;
      EXPECT_EQ(flush.Flush(c.Paths, EnglishInto(why)), !fails) << "flush " << failing << " failing";
      EXPECT_EQ(why, fails ? std::make_error_code(std::errc::io_error).message() : std::string());
    }
  }
}

// A lock taken on one handle keeps out the handles that want it against it, in this process as in
// another: an exclusive one every other, shared ones only an exclusive one. It lies far beyond the
// data, which every handle still reads and writes, and goes with its handle.
TEST(OsFile, LocksOnOneByteFarBeyondTheData)
{
  TScratchDir dir;
  const std::string path = dir.Write("locked.bin", "data");
  constexpr int64_t slot = int64_t(1) << 62;
  using TLock = TOsFile::TLock;
  TOsFile a, b, c, d;
  ASSERT_TRUE(a.Open(path, TOsFile::Mode::ReadWriteExisting));
  ASSERT_TRUE(b.Open(path, TOsFile::Mode::ReadWriteExisting));
  ASSERT_TRUE(c.Open(path, TOsFile::Mode::Read));
  ASSERT_TRUE(d.Open(path, TOsFile::Mode::Read));
  ASSERT_EQ(a.TryLock(slot, true), TLock::Taken) << a.Error().English();
  EXPECT_EQ(b.TryLock(slot, true), TLock::Busy);
  EXPECT_EQ(c.TryLock(slot, false), TLock::Busy);
  EXPECT_EQ(b.TryLock(slot + 1, true), TLock::Taken);  // another byte, another lock
  // The data is no part of it.
  char read[4] = {};
  int64_t done = 0;
  EXPECT_TRUE(c.Read(0, read, 4, done));
  EXPECT_EQ(std::string(read, 4), "data");
  EXPECT_TRUE(b.Write(0, "DATA", 4));
  a.Close();
  EXPECT_EQ(c.TryLock(slot, false), TLock::Taken);
  EXPECT_EQ(d.TryLock(slot, false), TLock::Taken);  // shared with c
  EXPECT_EQ(b.TryLock(slot, true), TLock::Busy);
  c.Close();
  d.Close();
  EXPECT_EQ(b.TryLock(slot, true), TLock::Taken);
  EXPECT_EQ(TScratchDir::Read(path), "DATA");
}

// A range of one file copied into another, inside the system or (with faults injected) through
// a buffer: the bytes land where asked, the copy may grow the file, a source that ends early and
// a write that fails are reported.
TEST(OsFile, CopyFromAnotherFile)
{
  constexpr int64_t piece = 1 << 20;
  std::string source(size_t(2 * piece + 321), '\0');
  for (size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<char>(i * 7 + i / 509);
  const struct {
    const char* name;
    int64_t from, to, count;
    bool buffered;  // through the buffer: faults are injected
  } cases[] = {
      {"nothing", 10, 0, 0, false},
      {"a few bytes", 5, 3, 17, false},
      {"all of it", 0, 0, 2 * piece + 321, false},
      {"past the end of the copy", 100, 4000, piece + 9, false},
      {"a few bytes, buffered", 5, 3, 17, true},
      {"all of it, buffered", 0, 0, 2 * piece + 321, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string from = dir.Write("from.bin", source);
    const std::string to = dir.Write("to.bin", std::string(1000, 'T'));
    TOsFile in, out;
    ASSERT_TRUE(in.Open(from, TOsFile::Mode::Read));
    ASSERT_TRUE(out.Open(to, TOsFile::Mode::ReadWriteExisting));
    std::string expected(1000, 'T');
    if (c.to + c.count > int64_t(expected.size()))
      expected.resize(size_t(c.to + c.count), '\0');
    expected.replace(size_t(c.to), size_t(c.count), source, size_t(c.from), size_t(c.count));
    {
      std::optional<TInjectedFileFaults> injected;
      if (c.buffered)
        injected.emplace(TFileFaults());
      EXPECT_TRUE(out.CopyFrom(in, c.from, c.to, c.count)) << out.Error().English();
    }
    out.Close();
    EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(to)), "");
  }
  TScratchDir dir;
  const std::string from = dir.Write("from.bin", source);
  const std::string to = dir.Write("to.bin", "");
  TOsFile in, out;
  ASSERT_TRUE(in.Open(from, TOsFile::Mode::Read));
  ASSERT_TRUE(out.Open(to, TOsFile::Mode::ReadWriteExisting));
  EXPECT_FALSE(out.CopyFrom(in, 2 * piece, 0, 1000));  // 321 bytes are there
  EXPECT_EQ(out.Error().English(), "the file to copy from ended early");
  TFileFaults full;
  full.FailAfterBytes = 1000;
  TInjectedFileFaults injected(full);
  EXPECT_FALSE(out.CopyFrom(in, 0, 0, 5000));
  EXPECT_EQ(out.Error().English(), std::make_error_code(std::errc::no_space_on_device).message());
}

// Many files are put on the disk one by one (several side by side), not by a flush of the whole
// volume; a flush that fails is reported, whichever it is.
TEST(FileSystem, FlushFilesToDiskFileByFile)
{
  TScratchDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 40; ++i)
    paths.push_back(dir.Write("file" + std::to_string(i) + ".txt", std::string(size_t(100 + i), 'x')));
  std::string why;
  EXPECT_TRUE(FlushFilesToDisk(paths, EnglishInto(why))) << why;
  EXPECT_TRUE(FlushFilesToDisk({}, EnglishInto(why))) << why;
  for (const int failing : {1, 17, 40}) {
    SCOPED_TRACE("flush " + std::to_string(failing) + " fails");
    TFileFaults faults;
    faults.FailFlushCall = failing;
    TInjectedFileFaults injected(faults);
    why.clear();
    EXPECT_FALSE(FlushFilesToDisk(paths, EnglishInto(why)));
    EXPECT_EQ(why, std::make_error_code(std::errc::io_error).message());
  }
  paths.push_back(dir.Path("missing.txt"));
  why.clear();
  EXPECT_FALSE(FlushFilesToDisk(paths, EnglishInto(why)));
  EXPECT_FALSE(why.empty());
}

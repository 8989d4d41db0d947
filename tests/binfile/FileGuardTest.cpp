// The checks before writing a game file: the fingerprint (length, time, hash) and what counts as
// changed, the safe copy, the backup made once per opening, and putting the backup back.
#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/OwnMark.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace Files;

namespace {

using TDiskState = TFileGuard::TDiskState;
using TRefusal = TFileGuard::TRefusal;

// Sets the file's modification time to `time` (so that only the bytes tell a change).
void SetTime(const std::string& path, fs::file_time_type time) { fs::last_write_time(fs::u8path(path), time); }
fs::file_time_type TimeOf(const std::string& path) { return fs::last_write_time(fs::u8path(path)); }

const std::string kOriginal = "HEADER--record one--record two--";

TEST(FileGuard, HashIsFnvOverFourLanes)
{
  constexpr uint64_t start = THasher::Start, prime = THasher::Prime;
  const auto lanesFolded = [&](const uint64_t(&lanes)[4]) {
    uint64_t hash = start;
    for (uint64_t lane : lanes)
      hash = (hash ^ lane) * prime;
    return hash;
  };
  // Fewer than 32 bytes: the untouched lanes, then the bytes one by one.
  const uint64_t untouched[4] = {start, start + 1, start + 2, start + 3};
  EXPECT_EQ(HashBytes("", 0), lanesFolded(untouched));
  EXPECT_EQ(HashBytes("a", 1), (lanesFolded(untouched) ^ 'a') * prime);
  // One block: one step per lane, with its little-endian word.
  const std::string block = "12345678abcdefghABCDEFGH!\"#$%&'(";
  const uint64_t words[4] = {0x3837363534333231ull, 0x6867666564636261ull, 0x4847464544434241ull,
                             0x2827262524232221ull};
  uint64_t stepped[4];
  for (int i = 0; i < 4; ++i)
    stepped[i] = (untouched[i] ^ words[i]) * prime;
  EXPECT_EQ(HashBytes(block.data(), block.size()), lanesFolded(stepped));

  // Any cut into pieces gives the value of the whole.
  std::string text;
  for (int i = 0; i < 300; ++i)
    text.push_back(static_cast<char>(i * 37 + 11));
  const uint64_t whole = HashBytes(text.data(), text.size());
  for (size_t piece : {1, 3, 8, 31, 32, 33, 100}) {
    THasher hasher;
    for (size_t at = 0; at < text.size(); at += piece)
      hasher.Add(text.data() + at, std::min(piece, text.size() - at));
    EXPECT_EQ(hasher.Value(), whole) << piece;
  }
  // Every byte counts, wherever it lies; and so does the order of the words.
  for (size_t at = 0; at < text.size(); ++at) {
    std::string changed = text;
    changed[at] = static_cast<char>(changed[at] ^ 1);
    EXPECT_NE(HashBytes(changed.data(), changed.size()), whole) << at;
  }
  std::string swapped = text;
  std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 32);
  EXPECT_NE(HashBytes(swapped.data(), swapped.size()), whole);
}

TEST(FileGuard, FingerprintOfAFile)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  const TFileFingerprint print = FileFingerprint(path);
  EXPECT_EQ(print.Size, int64_t(kOriginal.size()));
  EXPECT_EQ(print.Hash, HashBytes(kOriginal.data(), kOriginal.size()));
  const TFileFingerprint stamp = FileStamp(path);
  EXPECT_EQ(stamp.Size, print.Size);
  EXPECT_EQ(stamp.Modified, print.Modified);
  EXPECT_EQ(FileFingerprint(dir.Path("missing.bin")).Size, -1);
  EXPECT_EQ(FileStamp(dir.Path("missing.bin")).Size, -1);
  EXPECT_EQ(FileFingerprint(dir.Root()).Size, -1);  // a folder is no file
}

// The ways another program changes a file between the load and the save.
TEST(FileGuard, WhatCountsAsChanged)
{
  struct Row {
    const char* Case;
    std::string Bytes;  // the file afterwards; empty: removed
    bool KeepTime;      // the modification time is set back to the old one
    TDiskState State;
  };
  const Row rows[] = {
      {"rewritten as it was", kOriginal, false, TDiskState::Same},
      {"shifted: bytes inserted after the header", "HEADER" + std::string(100, 'x') + kOriginal.substr(6), false,
       TDiskState::Changed},
      {"truncated", kOriginal.substr(0, 20), false, TDiskState::Changed},
      {"replaced by other bytes of the same length", "HEADER--record ONE--record two--", false, TDiskState::Changed},
      {"same length, other bytes, old time", "HEADER--record one--RECORD two--", true, TDiskState::Changed},
      {"removed", std::string(), false, TDiskState::Gone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", kOriginal);
    const auto time = TimeOf(path);
    TFileGuard guard;
    guard.Opened(path);
    EXPECT_EQ(guard.DiskState(), TDiskState::Same);
    if (row.Bytes.empty())
      fs::remove(fs::u8path(path));
    else
      dir.Write("f.bin", row.Bytes);
    if (row.KeepTime)
      SetTime(path, time);
    EXPECT_EQ(guard.DiskState(), row.State);
    EXPECT_EQ(guard.CheckUnchanged(), row.State == TDiskState::Same);
    EXPECT_EQ(guard.Refusal(), row.State == TDiskState::Same      ? TRefusal::None
                               : row.State == TDiskState::Changed ? TRefusal::Changed
                                                                  : TRefusal::Unreadable);
    EXPECT_EQ(guard.Error().English().empty(), row.State == TDiskState::Same);
    // A failed check writes nothing and makes no backup.
    if (!row.Bytes.empty()) {
      EXPECT_EQ(ByteDifferences(row.Bytes, TScratchDir::Read(path)), "");
    }
    EXPECT_FALSE(fs::exists(fs::u8path(TFileGuard::BackupPath(path))));
  }
}

TEST(FileGuard, OpenedFromTheBytesRead)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  TFileGuard guard;
  guard.Opened(path, kOriginal);
  EXPECT_EQ(guard.Fingerprint().Size, int64_t(kOriginal.size()));
  EXPECT_TRUE(guard.CheckUnchanged());
  // Bytes that differ from the file's (it changed while it was read) never count as the same.
  guard.Opened(path, kOriginal.substr(1));
  EXPECT_FALSE(guard.CheckUnchanged());
  EXPECT_EQ(guard.Refusal(), TRefusal::Changed);
}

TEST(FileGuard, WrittenBytesAreTakenAsTold)
{
  TScratchDir dir;
  const std::string written = "HEADER--record ONE--record two--";
  const uint64_t told = HashBytes(written.data(), written.size());
  const std::string path = dir.Write("f.bin", kOriginal);
  TFileGuard guard;
  guard.Opened(path);
  ASSERT_TRUE(guard.BackUpOnce());

  // This program writes the file and tells what it wrote: nothing is read, the backup stays.
  dir.Write("f.bin", written);
  guard.Written(int64_t(written.size()), told);
  EXPECT_EQ(guard.Fingerprint().Hash, told);
  EXPECT_TRUE(guard.BackedUp());
  EXPECT_TRUE(guard.CheckUnchanged());

  // A hash that is not the file's shows that the file was not read.
  const uint64_t untrue = told ^ 1;
  guard.Written(int64_t(written.size()), untrue);
  EXPECT_EQ(guard.Fingerprint().Hash, untrue);
  // A length other than the file's: the file is read at once.
  guard.Written(int64_t(written.size()) + 1, untrue);
  EXPECT_EQ(guard.Fingerprint().Hash, told);
  EXPECT_EQ(guard.Fingerprint().Size, int64_t(written.size()));
}

TEST(FileGuard, SeemsChangedLooksAtTheBytesOnlyWhenTheStampDiffers)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  const auto time = TimeOf(path);
  TFileGuard guard;
  guard.Opened(path);
  EXPECT_FALSE(guard.SeemsChangedOnDisk());
  // Touched only: the bytes decide, and the new time is taken.
  SetTime(path, time + std::chrono::hours(1));
  EXPECT_FALSE(guard.SeemsChangedOnDisk());
  EXPECT_EQ(guard.Fingerprint().Modified, FileStamp(path).Modified);
  dir.Write("f.bin", kOriginal + "more");
  EXPECT_TRUE(guard.SeemsChangedOnDisk());
  // A file that is gone is no changed file to reload.
  fs::remove(fs::u8path(path));
  EXPECT_FALSE(guard.SeemsChangedOnDisk());
}

// Another program's change of the same length, made in the same second as the reading, shows
// too: the times compared are the file system's own, not whole seconds.
TEST(FileGuard, SameLengthChangeWithinTheSecondSeemsChanged)
{
  using namespace std::chrono;
  TScratchDir dir;
  // Just after the turn of a second, so that the reading and the change share it.
  while (system_clock::now().time_since_epoch() % seconds(1) > milliseconds(100))
    std::this_thread::sleep_for(milliseconds(5));
  const std::string path = dir.Write("f.bin", kOriginal);
  TFileGuard guard;
  guard.Opened(path);
  // Longer than a step of the file system's clock (a few milliseconds on Linux, 16 on Windows).
  std::this_thread::sleep_for(milliseconds(50));
  std::string changed = kOriginal;
  changed[0] = 'h';
  dir.Write("f.bin", changed);
  EXPECT_TRUE(guard.SeemsChangedOnDisk());
}

// A change in the same tick of the file system's clock as the last one keeps the file's time: a
// time that recent says nothing, and the bytes decide. A time long past is trusted.
TEST(FileGuard, SeemsChangedReadsWhileTheTimeIsTooRecentToTell)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  const auto time = TimeOf(path);
  TFileGuard guard;
  guard.Opened(path);
  dir.Write("f.bin", "HEADER--record ONE--record two--");
  SetTime(path, time);
  EXPECT_TRUE(guard.SeemsChangedOnDisk());

  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  SetTime(path, past);
  guard.Opened(path);
  dir.Write("f.bin", kOriginal);
  SetTime(path, past);
  EXPECT_FALSE(guard.SeemsChangedOnDisk());
  EXPECT_EQ(guard.DiskState(), TDiskState::Changed);
}

TEST(FileGuard, CheckWritable)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  TFileGuard guard;
  guard.Opened(path);
  EXPECT_TRUE(guard.CheckWritable());
  TFileFaults faults;
  faults.FailOpenForWriting = true;
  TInjectedFileFaults injected(faults);
  EXPECT_FALSE(guard.CheckWritable());
  EXPECT_EQ(guard.Refusal(), TRefusal::Unwritable);
  EXPECT_NE(guard.Error().English().find("cannot be opened for writing"), std::string::npos) << guard.Error().English();
  EXPECT_FALSE(guard.BeforeWriteInPlace());
  EXPECT_FALSE(fs::exists(fs::u8path(TFileGuard::BackupPath(path))));  // no backup before a refused write
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path)), "");
}

TEST(FileGuard, BackupOncePerOpening)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  const std::string backup = TFileGuard::BackupPath(path);
  EXPECT_EQ(backup, path + ".bak");
  dir.Write("f.bin.bak", "an older backup, longer than the file");
  TFileGuard guard;
  guard.Opened(path);
  EXPECT_FALSE(guard.BackedUp());
  ASSERT_TRUE(guard.BeforeWriteInPlace()) << guard.Error().English();
  EXPECT_TRUE(guard.BackedUp());
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");  // the older one is replaced
  EXPECT_FALSE(fs::exists(fs::u8path(backup + ".NEW")));

  // This program's own write, and a load of what it wrote: no second backup.
  dir.Write("f.bin", "saved once");
  guard.Written();
  ASSERT_TRUE(guard.BeforeWriteInPlace());
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");
  guard.Opened(path);
  EXPECT_TRUE(guard.BackedUp());
  ASSERT_TRUE(guard.BeforeWriteInPlace());
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");

  // Opened again after another program changed it: a new opening, a new backup.
  dir.Write("f.bin", "changed elsewhere");
  guard.Opened(path);
  EXPECT_FALSE(guard.BackedUp());
  ASSERT_TRUE(guard.BeforeWriteInPlace());
  EXPECT_EQ(TScratchDir::Read(backup), "changed elsewhere");

  // Another file on the same guard starts afresh too.
  const std::string other = dir.Write("g.bin", "other");
  guard.Opened(other);
  EXPECT_FALSE(guard.BackedUp());
  guard.Close();
  EXPECT_FALSE(guard.BackedUp());
  EXPECT_EQ(guard.Path(), std::string());
}

// The first save after an opening makes its backup beside the file: where the folder takes no new
// file, the refusal says so plainly, and what the user can do.
TEST(FileGuard, FolderThatTakesNoNewFileStopsTheBackup)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  TFileGuard guard;
  guard.Opened(path);
  {
    TFileFaults faults;
    faults.FolderChangesAllowed = 0;
    TInjectedFileFaults injected(faults);
    EXPECT_FALSE(guard.BackUpOnce());
  }
  EXPECT_EQ(guard.Refusal(), TRefusal::NoBackup);
  EXPECT_EQ(guard.Error().English(),
            "the first save after the file is opened makes its backup " + path + ".bak beside it, and the folder " +
                dir.Root() +
                " takes no new files (Read-only file system): make the folder writable, or copy "
                "the file into a folder you can write to and open it there, then save again");
  EXPECT_EQ(TScratchDir::Read(path), kOriginal);
}

TEST(FileGuard, FailedBackupRefusesTheWrite)
{
  struct Row {
    const char* Case;
    const char* Obstacle;  // a folder in the way, or none
    TFileFaults Faults;
  };
  // The faults meet the copy itself, not the mark that claims its name first (its bytes, then its
  // last 32 again with the copy's identity).
  TFileFaults none;
  TFileFaults writeFails;
  writeFails.FailWriteOf = "f.bin.bak.NEW";
  writeFails.FailWriteCall = 1;
  TFileFaults diskFull;
  diskFull.FailAfterBytes = TOwnMark::Size + 32 + 10;
  TFileFaults flushFails;
  flushFails.FailFlush = true;
  const Row rows[] = {
      {"the copy cannot be created", ".bak.NEW", none}, {"the copy cannot take the backup's name", ".bak", none},
      {"the write fails", nullptr, writeFails},         {"the disk is full", nullptr, diskFull},
      {"the flush fails", nullptr, flushFails},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", kOriginal);
    const std::string backup = TFileGuard::BackupPath(path);
    if (row.Obstacle)
      fs::create_directory(fs::u8path(path + row.Obstacle));
    TFileGuard guard;
    guard.Opened(path);
    {
      TFileFaults faults = row.Faults;
      if (!faults.FailWriteOf.empty())
        faults.FailWriteOf = dir.Path(faults.FailWriteOf);
      std::vector<std::string> steps;
      faults.Steps = &steps;
      TInjectedFileFaults injected(faults);
      EXPECT_FALSE(guard.BackUpOnce());
      // A write fault meets the copy's own write, after its mark was made.
      if (row.Faults.FailWriteCall != 0 || row.Faults.FailAfterBytes >= 0) {
        EXPECT_NE(std::find(steps.begin(), steps.end(), "write " + backup + ".NEW"), steps.end());
      }
    }
    EXPECT_EQ(guard.Refusal(), TRefusal::NoBackup);
    EXPECT_NE(guard.Error().English().find(backup), std::string::npos) << guard.Error().English();
    EXPECT_FALSE(guard.BackedUp());
    EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path)), "");
    // No half-made backup is left behind.
    EXPECT_FALSE(fs::is_regular_file(fs::u8path(backup)));
    EXPECT_FALSE(fs::is_regular_file(fs::u8path(backup + ".NEW")));
    // Once the way is clear, the next write makes it.
    if (row.Obstacle)
      fs::remove(fs::u8path(path + row.Obstacle));
    EXPECT_TRUE(guard.BeforeWriteInPlace()) << guard.Error().English();
    EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");
  }
}

// Where a held file keeps its names (Windows), the backup is a copy all the same: a hold could keep
// a second name from being taken back.
TEST(FileGuard, BackupBeforeReplacingGivesTheFileASecondName)
{
  const bool secondNames = !HeldFilesKeepTheirNames();
  TFileFaults noLinks;
  noLinks.FailLink = true;
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "a volume with hard links" : "a volume without");
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", kOriginal);
    const std::string backup = TFileGuard::BackupPath(path);
    dir.Write("f.bin.bak", "an older backup");
    TFileGuard guard;
    guard.Opened(path);
    {
      std::optional<TInjectedFileFaults> injected;
      if (!links)
        injected.emplace(noLinks);
      ASSERT_TRUE(guard.BackUpBeforeReplacing()) << guard.Error().English();
    }
    EXPECT_TRUE(guard.BackedUp());
    EXPECT_EQ(TScratchDir::Read(backup), kOriginal);
    EXPECT_EQ(fs::equivalent(fs::u8path(path), fs::u8path(backup)),
              links && secondNames);  // not copied, where it can be
    EXPECT_FALSE(fs::exists(fs::u8path(backup + ".NEW")));

    // The save's new file takes the old one's place; the backup keeps the old bytes.
    dir.Write("f.bin.NEW", "saved");
    ASSERT_TRUE(ReplaceFileAtomically(path + ".NEW", path));
    guard.Written(5, HashBytes("saved", 5));
    EXPECT_FALSE(fs::equivalent(fs::u8path(path), fs::u8path(backup)));
    EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");
    // Once per opening.
    EXPECT_TRUE(guard.BackUpBeforeReplacing());
    EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");
  }

  // A backup that is already a second name of the file (a save cut off by a crash) stays that (or
  // becomes a copy, where the backup is always one), with nothing left over.
  {
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", kOriginal);
    const std::string backup = TFileGuard::BackupPath(path);
    fs::create_hard_link(fs::u8path(path), fs::u8path(backup));
    TFileGuard guard;
    guard.Opened(path);
    ASSERT_TRUE(guard.BackUpBeforeReplacing()) << guard.Error().English();
    EXPECT_EQ(fs::equivalent(fs::u8path(path), fs::u8path(backup)), secondNames);
    EXPECT_EQ(TScratchDir::Read(backup), kOriginal);
    EXPECT_FALSE(fs::exists(fs::u8path(backup + ".NEW")));
  }

  // A save that fails after the backup: the backup is made a file of its own, so that what
  // writes into the file later leaves it as it was.
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  const std::string backup = TFileGuard::BackupPath(path);
  TFileGuard guard;
  guard.Opened(path);
  ASSERT_TRUE(guard.BackUpBeforeReplacing());
  ASSERT_EQ(fs::equivalent(fs::u8path(path), fs::u8path(backup)), secondNames);
  guard.ReplacementFailed();
  EXPECT_TRUE(guard.BackedUp());
  EXPECT_FALSE(fs::equivalent(fs::u8path(path), fs::u8path(backup)));
  dir.Write("f.bin", "written into by another program");
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");
}

// A replacement given up for good (a command-line run that ends): the backup is again what it was
// before, the older one or none, whether made as a second name of the file or as a copy, on a
// volume with hard links and on one without; a link left as the backup would change with the file.
TEST(FileGuard, AbandonedReplacementLeavesTheBackupAsItWas)
{
  TFileFaults noLinks;
  noLinks.FailLink = true;
  for (const bool copy : {false, true}) {
    for (const bool links : {true, false}) {
      for (const bool hadBackup : {true, false}) {
        SCOPED_TRACE(std::string(copy ? "a copy" : "a second name") + (links ? ", with links" : ", without links") +
                     (hadBackup ? ", an older backup" : ""));
        TScratchDir dir;
        const std::string path = dir.Write("f.bin", kOriginal);
        const std::string backup = TFileGuard::BackupPath(path);
        if (hadBackup)
          dir.Write("f.bin.bak", "an older backup");
        TFileGuard guard;
        guard.Opened(path);
        {
          std::optional<TInjectedFileFaults> injected;
          if (!links)
            injected.emplace(noLinks);
          ASSERT_TRUE(copy ? guard.BackUpCopyBeforeReplacing() : guard.BackUpBeforeReplacing())
              << guard.Error().English();
          EXPECT_EQ(TScratchDir::Read(backup), kOriginal);
          EXPECT_EQ(fs::equivalent(fs::u8path(path), fs::u8path(backup)), links && !copy && !HeldFilesKeepTheirNames());
          guard.ReplacementAbandoned();
        }
        EXPECT_EQ(fs::exists(fs::u8path(backup)), hadBackup);
        if (hadBackup) {
          EXPECT_EQ(TScratchDir::Read(backup), "an older backup");
        }
        EXPECT_FALSE(fs::exists(fs::u8path(backup + ".old")));
        EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path)), "");
        dir.Write("f.bin", "written into by another program");
        if (hadBackup) {
          EXPECT_EQ(TScratchDir::Read(backup), "an older backup");
        }
        EXPECT_FALSE(guard.BackedUp());
      }
    }
  }

  // A file that another program holds cannot be replaced, nor its names removed: a backup made as
  // a copy can still be given up, and the older one takes its name again.
  {
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", kOriginal);
    dir.Write("f.bin.bak", "an older backup");
    TFileGuard guard;
    guard.Opened(path);
    TFileFaults held;
    held.HeldFile = path;
    TInjectedFileFaults injected(held);
    ASSERT_TRUE(guard.BackUpCopyBeforeReplacing()) << guard.Error().English();
    dir.Write("f.bin.NEW", "saved");
    EXPECT_FALSE(ReplaceFileAtomically(path + ".NEW", path));
    guard.ReplacementAbandoned();
    EXPECT_EQ(TScratchDir::Read(path + ".bak"), "an older backup");
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".bak.old")));
  }

  // Abandoning what was never begun changes nothing.
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  dir.Write("f.bin.bak", "an older backup");
  TFileGuard guard;
  guard.Opened(path);
  guard.ReplacementAbandoned();
  ASSERT_TRUE(guard.BackUpOnce());
  guard.ReplacementAbandoned();
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path + ".bak")), "");
}

TEST(FileGuard, BackupHoldsTheBytesThatWereRead)
{
  // The file changes between the check and the copy: the backup is not taken as made.
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  TFileGuard guard;
  guard.Opened(path, kOriginal);
  dir.Write("f.bin", "changed before the copy");
  EXPECT_FALSE(guard.BackUpOnce());
  EXPECT_EQ(guard.Refusal(), TRefusal::Changed);
  EXPECT_FALSE(guard.BackedUp());
  EXPECT_EQ(TScratchDir::Read(path), "changed before the copy");
}

// The backup copies the file as it was read and no further: a file that grew since, or a device
// given as the file, is not copied on and on (here a disk that is full after 16 MiB would say so).
TEST(FileGuard, BackupCopiesNoMoreThanTheFileThatWasRead)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  std::vector<std::string> endless{"grown"};
#ifndef _WIN32
  endless.push_back("/dev/zero");
#endif
  for (const std::string& source : endless) {
    SCOPED_TRACE(source);
    dir.Write("f.bin", kOriginal);
    TFileGuard guard;
    guard.Opened(path, kOriginal);
    if (source == "grown") {
      fs::resize_file(fs::u8path(path), 32u << 20);
    } else {
      fs::remove(fs::u8path(path));
      fs::create_symlink(source, fs::u8path(path));
    }
    const TInjectedFileFaults full(FileFaults([](TFileFaults& f) { f.FailAfterBytes = int64_t(16) << 20; }));
    EXPECT_FALSE(guard.BackUpCopyBeforeReplacing());
    EXPECT_EQ(guard.Refusal(), TRefusal::Changed) << guard.Error().English();
    std::error_code ec;
    EXPECT_LE(fs::file_size(fs::u8path(dir.Path("f.bin.bak")), ec), kOriginal.size() + 1);
    fs::remove(fs::u8path(path));
  }
}

TEST(FileGuard, RestoreBackup)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  std::string why;
  EXPECT_FALSE(TFileGuard::RestoreBackup(path, EnglishInto(why)));
  EXPECT_NE(why.find("no backup"), std::string::npos) << why;
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path)), "");

  TFileGuard guard;
  guard.Opened(path);
  ASSERT_TRUE(guard.BackUpOnce());
  dir.Write("f.bin", "saved, and then regretted");
  ASSERT_TRUE(TFileGuard::RestoreBackup(path, EnglishInto(why))) << why;
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path)), "");
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path + ".bak")), "");  // the backup stays
  EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW")));

  // A failed restore leaves the file as it was.
  dir.Write("f.bin", "current");
  TFileFaults faults;
  faults.FailFlush = true;
  TInjectedFileFaults injected(faults);
  EXPECT_FALSE(TFileGuard::RestoreBackup(path, EnglishInto(why)));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(TScratchDir::Read(path), "current");
}

TEST(FileGuard, SafeCopyKeepsLinksAndModes)
{
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links and mode bits are POSIX matters";
#else
  TScratchDir dir;
  const std::string game = dir.Write("game.bin", kOriginal);
  fs::permissions(game, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);  // 640
  const std::string link = dir.Path("link.bin");
  fs::create_symlink("game.bin", link);

  // A new backup gets the file's mode: it holds the same data.
  TFileGuard guard;
  guard.Opened(link);
  ASSERT_TRUE(guard.BackUpOnce()) << guard.Error().English();
  const std::string backup = link + ".bak";
  EXPECT_FALSE(fs::is_symlink(backup));
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(backup)), "");
  EXPECT_EQ(fs::status(backup).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Putting it back through the link replaces the file the link leads to, which keeps its mode.
  dir.Write("game.bin", "edited");
  std::string why;
  ASSERT_TRUE(TFileGuard::RestoreBackup(link, EnglishInto(why))) << why;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(game)), "");
  EXPECT_EQ(fs::status(game).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::exists(game + ".NEW"));
#endif
}

TEST(FileGuard, FlushFileToDisk)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", kOriginal);
  std::string why;
  EXPECT_TRUE(FlushFileToDisk(path, EnglishInto(why))) << why;
  EXPECT_FALSE(FlushFileToDisk(dir.Path("missing.bin"), EnglishInto(why)));
  EXPECT_FALSE(why.empty());
  TFileFaults faults;
  faults.FailFlush = true;
  TInjectedFileFaults injected(faults);
  why.clear();
  EXPECT_FALSE(FlushFileToDisk(path, EnglishInto(why)));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(ByteDifferences(kOriginal, TScratchDir::Read(path)), "");
}

}  // namespace

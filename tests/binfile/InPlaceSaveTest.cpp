// The save in place, all or nothing: what it writes, how a failure half-way is taken back, the
// rollback journal's format, and how an opening sets right what an interrupted run left.
#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/InPlaceSave.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "binfile/OwnMark.h"
#include "binfile/SafeReplacement.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr int64_t kPiece = 1 << 20;

std::string Pattern(size_t size, int seed = 0)
{
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(i * 13 + i / 251 + size_t(seed));
  return bytes;
}

uint64_t Hash(const std::string& bytes) { return Files::HashBytes(bytes.data(), bytes.size()); }

bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(fs::u8path(path))); }

// Marks the file read-only (its mode; on Windows its read-only attribute), and takes the mark off.
void MakeReadOnly(const std::string& path)
{
  fs::permissions(fs::u8path(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}
void MakeWritable(const std::string& path)
{
  std::error_code ec;
  fs::permissions(fs::u8path(path), fs::perms::owner_write, fs::perm_options::add, ec);
}

// A value a save puts into the file.
struct TValue {
  int64_t At;
  std::string Bytes;
};

// `bytes` with `values` put in.
std::string With(std::string bytes, const std::vector<TValue>& values)
{
  for (const TValue& v : values)
    bytes.replace(size_t(v.At), v.Bytes.size(), v.Bytes);
  return bytes;
}

TInPlaceSave::TPut Putting(const std::vector<TValue>& values)
{
  return [values](TFilePiece& piece) {
    for (const TValue& v : values)
      piece.Put(v.At, v.Bytes.data(), int64_t(v.Bytes.size()));
  };
}

// Values of a file of three pieces and a bit: one the file holds already, one across the end of
// the first piece, two close together, one at the very end; four writes.
std::vector<TValue> SomeValues(const std::string& old)
{
  return {{10, old.substr(10, 4)},
          {kPiece - 2, "ABCD"},
          {2 * kPiece + 100, "xy"},
          {2 * kPiece + 200, "z"},
          {int64_t(old.size()) - 3, "END"}};
}

}  // namespace

// ---- the save

// The values go in, and only the bytes they change are written: a save of values the file holds
// already writes nothing at all (no journal, the file's time kept). The backup is the file as it
// was, and the guard knows the file as saved.
TEST(InPlaceSave, WritesTheValuesAndOnlyWhatChanges)
{
  TScratchDir dir;
  const std::string old = Pattern(size_t(3 * kPiece + 777));
  const std::string path = dir.Write("vehicles.bin", old);
  const std::vector<TValue> values = SomeValues(old);
  TFileGuard guard;
  guard.Opened(path);
  {
    TInPlaceSave save(guard);
    ASSERT_TRUE(save.Prepare(Putting(values))) << save.Error().English();
    EXPECT_TRUE(save.Changes());
    std::vector<int64_t> reached;
    ASSERT_TRUE(save.Write([&](int64_t position) { reached.push_back(position); })) << save.Error().English();
    EXPECT_EQ(save.Outcome(), TInPlaceSave::TOutcome::Written);
    // One write per piece with changes: the two values close together share one.
    EXPECT_EQ(reached, (std::vector<int64_t>{kPiece, kPiece + 2, 2 * kPiece + 201, int64_t(old.size())}));
  }
  EXPECT_EQ(ByteDifferences(With(old, values), TScratchDir::Read(path)), "");
  EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path + ".bak")), "");
  EXPECT_FALSE(Exists(path + ".velkora-journal"));
  EXPECT_TRUE(guard.CheckUnchanged());

  int64_t size = 0, before = 0, after = 0;
  ASSERT_TRUE(Files::FileSizeAndTime(path, size, before));
  TInPlaceSave again(guard);
  ASSERT_TRUE(again.Prepare(Putting(values)));
  EXPECT_FALSE(again.Changes());
  EXPECT_TRUE(again.Write());
  ASSERT_TRUE(Files::FileSizeAndTime(path, size, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(ByteDifferences(With(old, values), TScratchDir::Read(path)), "");
}

// The backup is made from the bytes the save reads to check the file; where that backup cannot be
// written, the file is copied as before, and where that fails too the save is refused before any
// write, leaving no part of a backup behind.
TEST(InPlaceSave, BackupFromTheBytesRead)
{
  const std::string old = Pattern(size_t(2 * kPiece + 99));
  const std::vector<TValue> values = {{5, "new"}};
  for (const bool copyFails : {false, true}) {
    SCOPED_TRACE(copyFails ? "no backup can be written" : "the backup begun cannot be written");
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", old);
    TFileGuard guard;
    guard.Opened(path);
    TInPlaceSave save(guard);
    bool prepared = false;
    {
      TFileFaults faults;
      // The first write into the backup begun fails; with copyFails, every one.
      faults.FailWriteOf = path + ".bak.NEW";
      faults.FailWriteCall = copyFails ? -1 : 1;
      TInjectedFileFaults injected(faults);
      prepared = save.Prepare(Putting(values));
    }
    EXPECT_EQ(prepared, !copyFails) << save.Error().English();
    EXPECT_FALSE(Exists(path + ".bak.NEW"));
    EXPECT_FALSE(Exists(TOwnMark::PathOf(path + ".bak.NEW")));
    if (copyFails) {
      EXPECT_EQ(guard.Refusal(), TFileGuard::TRefusal::NoBackup);
      EXPECT_FALSE(Exists(path + ".bak"));
      EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
      continue;
    }
    ASSERT_TRUE(save.Write()) << save.Error().English();
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path + ".bak")), "");
    EXPECT_EQ(ByteDifferences(With(old, values), TScratchDir::Read(path)), "");
  }
}

// Values put in any order, over each other or partly over the file's own bytes: the file ends as
// they leave it, the last put of a byte winning, and only the bytes that change are written.
TEST(InPlaceSave, ValuesPutOverEachOther)
{
  TScratchDir dir;
  const std::string old = Pattern(size_t(kPiece + 5000));
  const std::string path = dir.Write("f.bin", old);
  const std::vector<TValue> values = {
      {4000, "later"},        {100, "first"},    {102, "XY"}, {4001, old.substr(4001, 3)},
      {kPiece - 3, "across"}, {kPiece - 5, "ZZ"}};
  TFileGuard guard;
  guard.Opened(path);
  TInPlaceSave save(guard);
  ASSERT_TRUE(save.Prepare(Putting(values)));
  ASSERT_TRUE(save.Write());
  EXPECT_EQ(ByteDifferences(With(old, values), TScratchDir::Read(path)), "");
  EXPECT_TRUE(guard.CheckUnchanged());
}

// What a piece's values change, in increasing position: values put in any order keep their bytes
// where none lies over another, and one the file holds already changes nothing; where they lie over
// each other, the last put of each byte wins, a later one lower down too.
TEST(InPlaceSave, ThePieceListsWhatItsValuesChange)
{
  const std::string old(200, '.');
  const struct {
    const char* Name;
    std::vector<TValue> Puts;
    std::vector<TValue> Changes;
  } cases[] = {
      {"in order", {{10, "ab"}, {20, "cd"}, {30, ".."}}, {{10, "ab"}, {20, "cd"}}},
      {"out of order", {{20, "cd"}, {10, "ab"}, {30, ".."}, {5, "e"}}, {{5, "e"}, {10, "ab"}, {20, "cd"}}},
      {"a later put lower down over an earlier one", {{100, "AAAA"}, {98, "BBB"}}, {{98, "BBBAAA"}}},
      {"a later put higher up over an earlier one", {{98, "BBB"}, {100, "AAAA"}}, {{98, "BBAAAA"}}},
      {"the file's own bytes put back over a value", {{50, "XYZ"}, {51, "."}}, {{50, "X"}, {52, "Z"}}},
      {"the file's own bytes after values put out of order",
       {{20, "cd"}, {10, "ab"}, {21, "."}, {60, "...."}, {9, "."}},
       {{10, "ab"}, {20, "c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFilePiece piece(0, old.data(), int64_t(old.size()));
    for (const TValue& v : c.Puts)
      piece.Put(v.At, v.Bytes.data(), int64_t(v.Bytes.size()));
    std::vector<TValue> changes;
    for (const TFilePiece::TChange& change : piece.Changes())
      changes.push_back({change.At, piece.Values().substr(change.Offset, size_t(change.Length))});
    ASSERT_EQ(changes.size(), c.Changes.size());
    for (size_t k = 0; k < changes.size(); ++k) {
      EXPECT_EQ(changes[k].At, c.Changes[k].At) << "change " << k;
      EXPECT_EQ(changes[k].Bytes, c.Changes[k].Bytes) << "change " << k;
    }
  }
}

// A save that fails after it has begun leaves the file as it was: before the first write to the
// file nothing was written; after it, what was written is taken back from the journal's bytes;
// where even that fails, the journal stays and the next opening takes the save back.
TEST(InPlaceSave, FailureHalfWayIsTakenBack)
{
  using TOutcome = TInPlaceSave::TOutcome;
  const struct {
    const char* name;
    TFileFaults faults;
    TOutcome outcome;
    const char* told;
  } cases[] = {
      {"the folder takes no new file", FileFaults([](TFileFaults& f) { f.FolderChangesAllowed = 0; }),
       TOutcome::NothingWritten,
       "a save makes its journal %s.velkora-journal beside the file before it writes, and the folder %d takes no new "
       "files (Read-only file system): make the folder writable, or copy the file into a folder you can write to and "
       "open it there, then save again. Nothing was written."},
      {"the journal cannot be written", FileFaults([](TFileFaults& f) { f.FailWriteCall = 1; }),
       TOutcome::NothingWritten, "Nothing was written."},
      {"the journal cannot be put on the disk", FileFaults([](TFileFaults& f) { f.FailFlushCall = 1; }),
       TOutcome::NothingWritten, "Nothing was written."},
      {"the second write fails", FileFaults([](TFileFaults& f) { f.FailWriteCall = 3; }), TOutcome::TakenBack,
       "taken back: the file is as it was"},
      {"the last write fails", FileFaults([](TFileFaults& f) { f.FailWriteCall = 5; }), TOutcome::TakenBack,
       "taken back: the file is as it was"},
      {"the file cannot be put on the disk", FileFaults([](TFileFaults& f) { f.FailFlushCall = 2; }),
       TOutcome::TakenBack, "taken back: the file is as it was"},
      {"what was written cannot be put back on the disk either", FileFaults([](TFileFaults& f) {
         f.FailWriteCall = 3;
         f.FailFlushCall = 2;
       }),
       TOutcome::LeftToJournal, "open it again in Velkora to have them put back"},
      // The file refuses every write from the first on (made immutable after the save opened it):
      // nothing reached it, so there is nothing to take back, and no journal is left to say otherwise.
      {"the file takes no write at all", FileFaults([](TFileFaults& f) {
         f.FailWriteOf = "vehicles.bin";
         f.FailWriteCall = -1;
       }),
       TOutcome::NothingWritten, "writing to the file failed (Input/output error). Nothing was written."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string old = Pattern(size_t(3 * kPiece + 777));
    const std::string path = dir.Write("vehicles.bin", old);
    TFileGuard guard;
    guard.Opened(path);
    TInPlaceSave save(guard);
    ASSERT_TRUE(save.Prepare(Putting(SomeValues(old))));
    {
      TFileFaults faults = c.faults;
      if (!faults.FailWriteOf.empty())
        faults.FailWriteOf = dir.Path(faults.FailWriteOf);
      TInjectedFileFaults injected(faults);
      EXPECT_FALSE(save.Write());
    }
    EXPECT_EQ(save.Outcome(), c.outcome);
    const std::string report = save.Report(TReason::Plain("The vehicles were not saved")).English();
    EXPECT_EQ(report.rfind("The vehicles were not saved: ", 0), 0u) << report;
    std::string told = c.told;
    if (told.find("%s") != std::string::npos)
      told.replace(told.find("%s"), 2, path);
    if (told.find("%d") != std::string::npos)
      told.replace(told.find("%d"), 2, dir.Root());
    EXPECT_NE(report.find(told), std::string::npos) << report;
    EXPECT_EQ(Exists(path + ".velkora-journal"), c.outcome == TOutcome::LeftToJournal);
    if (c.outcome == TOutcome::LeftToJournal) {
      std::string notice;
      EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
      EXPECT_NE(notice.find("taken back"), std::string::npos) << notice;
      EXPECT_FALSE(Exists(path + ".velkora-journal"));
    }
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    EXPECT_TRUE(guard.CheckUnchanged());
  }
}

// What the save checks before it writes anything: the file is still the one read, it can be
// written and is not marked read-only, no other run is saving it, and nothing is under its
// journal's name; each refusal says what is in the way and what the user can do.
TEST(InPlaceSave, RefusedBeforeAnyWrite)
{
  const std::string old = Pattern(5000);
  // A save of the file stopped after its first write, and its journal.
  TRollbackJournal stopped;
  stopped.FileSize = int64_t(old.size());
  stopped.OldHash = Hash(old);
  stopped.Add(10, old.data() + 10, 3);
  stopped.BelongsTo("f.bin");
  std::string damaged = stopped.Encode();
  damaged[20] = static_cast<char>(damaged[20] ^ 1);
  TRollbackJournal another = stopped;
  another.BelongsTo("g.bin");
  const struct {
    const char* name;
    std::function<void(TScratchDir& dir, const std::string& path)> obstacle;
    TFileGuard::TRefusal refusal;
    const char* told;
  } cases[] = {
      {"changed by another program", [](TScratchDir& dir, const std::string&) { dir.Write("f.bin", "other"); },
       TFileGuard::TRefusal::Changed, "changed by another program"},
      {"gone", [](TScratchDir&, const std::string& path) { fs::remove(fs::u8path(path)); },
       TFileGuard::TRefusal::Unreadable, "gone"},
      {"marked read-only", [](TScratchDir&, const std::string& path) { MakeReadOnly(path); },
       TFileGuard::TRefusal::ReadOnly, "f.bin is read-only"},
      {"the journal of a stopped save",
       [&](TScratchDir& dir, const std::string&) { dir.Write("f.bin.velkora-journal", stopped.Encode()); },
       TFileGuard::TRefusal::Unwritable, "has not been taken back yet"},
      {"a damaged journal", [&](TScratchDir& dir, const std::string&) { dir.Write("f.bin.velkora-journal", damaged); },
       TFileGuard::TRefusal::Unwritable,
       "it is damaged, so opening the file does not apply it: if the file is as it "
       "should be, move the journal away, then save again"},
      {"another file's journal",
       [&](TScratchDir& dir, const std::string&) { dir.Write("f.bin.velkora-journal", another.Encode()); },
       TFileGuard::TRefusal::Unwritable,
       "nothing shows that Velkora made it for this file (it is the journal of "
       "another file): move it away, then save again"},
      {"a folder under the journal's name",
       [](TScratchDir&, const std::string& path) { fs::create_directory(fs::u8path(path + ".velkora-journal")); },
       TFileGuard::TRefusal::Unwritable,
       "a folder of that name is in the way: move or rename that folder, then save "
       "again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", old);
    TFileGuard guard;
    guard.Opened(path);
    c.obstacle(dir, path);
    const std::string before = Exists(path) ? TScratchDir::Read(path) : std::string();
    TInPlaceSave save(guard);
    EXPECT_FALSE(save.Prepare(Putting({{10, "new"}})));
    EXPECT_EQ(guard.Refusal(), c.refusal);
    EXPECT_NE(save.Error().English().find(c.told), std::string::npos) << save.Error().English();
    EXPECT_EQ(save.Report(TReason::Plain("Not saved")).English(),
              "Not saved: " + save.Error().English() + ". Nothing was written.");
    // Nor a backup begun from the bytes read, nor its mark.
    EXPECT_FALSE(Exists(path + ".bak"));
    EXPECT_FALSE(Exists(path + ".bak.NEW"));
    EXPECT_FALSE(Exists(TOwnMark::PathOf(path + ".bak.NEW")));
    if (Exists(path)) {
      EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(path)), "");
    }
    MakeWritable(path);
  }
}

// Another run that holds the file (its save, or an opening that reads it) is waited for: the save
// goes on once it lets go, and is refused, saying so, when it holds on.
TEST(InPlaceSave, WaitsForAnotherRunThatHoldsTheFile)
{
  for (const bool letsGo : {true, false}) {
    SCOPED_TRACE(letsGo ? "the other run lets go" : "the other run holds on");
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", Pattern(5000));
    TFileGuard guard;
    guard.Opened(path);
    TOsFile other;
    ASSERT_TRUE(other.Open(path, TOsFile::Mode::Read));
    ASSERT_EQ(other.TryLock(Files::WritingLockSlot, false), TOsFile::TLock::Taken);
    TRecordingProgress progress;
    progress.WaitLimit = std::chrono::milliseconds(letsGo ? 20000 : 300);
    std::thread letGo([&] {
      if (letsGo) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Close();
      }
    });
    TInPlaceSave save(guard);
    const bool prepared = save.Prepare(Putting({{10, "new"}}));
    letGo.join();
    EXPECT_EQ(progress.Count("wait:" + path +
                             " is being read or saved by another run of Velkora; waiting until it "
                             "is done"),
              1);
    EXPECT_EQ(progress.Count("wait over"), 1);
    EXPECT_EQ(prepared, letsGo);
    if (!letsGo) {
      EXPECT_EQ(guard.Refusal(), TFileGuard::TRefusal::Unwritable);
      EXPECT_NE(save.Error().English().find("another run of Velkora is reading or saving the file at this moment"),
                std::string::npos)
          << save.Error().English();
      continue;
    }
    ASSERT_TRUE(save.Write()) << save.Error().English();
    EXPECT_EQ(TScratchDir::Read(path).substr(10, 3), "new");
  }
}

// The save's steps, in the order that keeps every moment recoverable: the journal is on the disk
// before the first write to the file, and goes only once the file is on the disk. The faults'
// counts follow those steps: one write for the journal, one per span of the file, one flush each.
// This run's own temporary takes only the writes.
TEST(InPlaceSave, StepsInTheirOrder)
{
  // This run's own temporary (a working copy) is written without a journal and without a flush:
  // its commit flushes it, and a save of it stopped half-way leaves only a temporary that goes.
  for (const bool ownTemporary : {false, true}) {
    SCOPED_TRACE(ownTemporary ? "a working copy" : "a file of the user's");
    TScratchDir dir;
    const std::string old = Pattern(size_t(3 * kPiece + 777));
    const std::string path = dir.Write("vehicles.bin", old);
    const std::string journal = path + ".velkora-journal";
    TFileGuard guard;
    guard.Opened(path);
    if (ownTemporary)
      guard.OwnTemporary();
    ASSERT_TRUE(guard.BackUpOnce());
    TInPlaceSave save(guard);
    ASSERT_TRUE(save.Prepare(Putting(SomeValues(old))));
    std::vector<std::string> steps;
    {
      TFileFaults faults;
      faults.Steps = &steps;
      TInjectedFileFaults injected(faults);
      ASSERT_TRUE(save.Write()) << save.Error().English();
    }
    const std::vector<std::string> writes(4, "write " + path);
    std::vector<std::string> expected = writes;
    if (!ownTemporary) {
      expected = {"create " + journal, "write " + journal, "flush " + journal};
      expected.insert(expected.end(), writes.begin(), writes.end());
      expected.insert(expected.end(), {"flush " + path, "remove " + journal});
    }
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(TScratchDir::Read(path) == With(old, SomeValues(old)));
    EXPECT_TRUE(guard.CheckUnchanged());
    EXPECT_FALSE(guard.Path().empty() || Exists(journal));
  }
  // A working copy's save that fails half-way says that the copy holds part of it and goes.
  TScratchDir dir;
  const std::string old = Pattern(size_t(3 * kPiece + 777));
  const std::string path = dir.Write("vehicles.bin", old);
  TFileGuard guard;
  guard.Opened(path);
  guard.OwnTemporary();
  TInPlaceSave save(guard);
  ASSERT_TRUE(save.Prepare(Putting(SomeValues(old))));
  {
    TFileFaults faults;
    faults.FailWriteCall = 2;
    TInjectedFileFaults injected(faults);
    EXPECT_FALSE(save.Write());
  }
  EXPECT_EQ(save.Outcome(), TInPlaceSave::TOutcome::LeftUnfinished);
  EXPECT_EQ(save.Report(TReason::Plain("The vehicles were not saved")).English(),
            "The vehicles were not saved: writing to the file failed (Input/output error). The temporary file holds "
            "some of the new values and not others, and is removed.");
  EXPECT_FALSE(Exists(path + ".velkora-journal"));
}

// ---- the journal

// A journal reads back as it was written; one cut short or with any byte changed never reads as
// whole, and so is never applied. The first 16 bytes zero mark a journal whose save is complete.
TEST(RollbackJournal, WholeOnlyAsWritten)
{
  TRollbackJournal journal;
  journal.FileSize = 5000;
  journal.OldHash = 0x1122334455667788u;
  journal.NewHash = 42;
  journal.Add(10, "abc", 3);
  journal.Add(13, "d", 1);
  journal.Add(4990, "0123456789", 10);
  const std::string bytes = journal.Encode();
  ASSERT_EQ(bytes.size(), size_t(TRollbackJournal::HeaderSize + 3 * 16 + 14));

  TRollbackJournal read;
  ASSERT_EQ(read.Decode(bytes), TRollbackJournal::TRead::Whole);
  EXPECT_EQ(read.FileSize, 5000);
  EXPECT_EQ(read.OldHash, journal.OldHash);
  EXPECT_EQ(read.NewHash, 42u);
  ASSERT_EQ(read.Count(), 3u);
  EXPECT_EQ(read.Position(2), 4990);
  EXPECT_EQ(std::string(read.OldBytes(2), size_t(read.Length(2))), "0123456789");
  std::string piece(20, '.');
  read.PutBack(4985, piece.data(), 15);  // the part of the last range in it
  EXPECT_EQ(piece, ".....0123456789.....");

  for (size_t length = 0; length < bytes.size(); ++length) {
    const TRollbackJournal::TRead cut = read.Decode(bytes.substr(0, length));
    EXPECT_NE(cut, TRollbackJournal::TRead::Whole) << "cut to " << length;
    EXPECT_EQ(cut == TRollbackJournal::TRead::Unfinished, length < size_t(TRollbackJournal::HeaderSize));
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_NE(read.Decode(changed), TRollbackJournal::TRead::Whole) << "byte " << at << " changed";
  }
  std::string finished = bytes;
  finished.replace(0, 16, std::string(16, '\0'));
  EXPECT_EQ(read.Decode(finished), TRollbackJournal::TRead::Finished);

  // Checksummed as written, but with ranges that cannot be: out of order, beyond the file.
  TRollbackJournal disordered = journal;
  disordered.Add(100, "x", 1);
  EXPECT_EQ(read.Decode(disordered.Encode()), TRollbackJournal::TRead::Damaged);
  TRollbackJournal beyond;
  beyond.FileSize = 100;
  beyond.Add(99, "xy", 2);
  EXPECT_EQ(read.Decode(beyond.Encode()), TRollbackJournal::TRead::Damaged);
}

// ---- what an opening sets right

namespace {

// A file whose save was stopped: `old` as it was, `saved` as the save makes it (the ranges of
// `journal` changed), and the journal of that save.
struct TStoppedSave {
  std::string Old;
  std::string Saved;
  std::string Half;  // the save stopped after its second write of three
  TRollbackJournal Journal;
};

TStoppedSave StoppedSave()
{
  TStoppedSave s;
  s.Old = Pattern(200000);
  s.Saved = s.Old;
  for (int64_t at : {100, 70000, 199990}) {
    s.Journal.Add(at, s.Old.data() + at, 10);
    s.Saved.replace(size_t(at), 10, std::string(10, '#'));
  }
  s.Half = s.Saved;
  s.Half.replace(199990, 10, s.Old, 199990, 10);
  s.Journal.FileSize = int64_t(s.Old.size());
  s.Journal.OldHash = Hash(s.Old);
  s.Journal.NewHash = Hash(s.Saved);
  s.Journal.BelongsTo("vehicles.bin");
  return s;
}

// The journal's bytes `bytes` with the header's number at `at` made `value`, the header sealed
// again as a journal's header is: a header that passes its own check and states what it likes.
std::string Restated(std::string bytes, size_t at, uint64_t value)
{
  for (size_t i = 0; i < 8; ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  const uint64_t seal = Files::HashBytes(bytes.data(), 88);
  for (size_t i = 0; i < 8; ++i)
    bytes[88 + i] = static_cast<char>((seal >> (8 * i)) & 0xFF);
  return bytes;
}

// What a run of this program that was killed leaves of the file `marked` it made for the file
// `of`: the file (holding `bytes`) and its mark, whose lock went with the run. Without `made`, the
// run was killed after it claimed the name and before it wrote the identity into the mark.
void LeftByAKilledRun(const std::string& marked, const std::string& of, const std::string& bytes,
                      TOwnMark::TKind kind = TOwnMark::TKind::Temporary, bool made = true)
{
  TOwnMark mark;
  ASSERT_TRUE(mark.Claim(marked, of, kind));
  std::ofstream(fs::u8path(marked), std::ios::binary) << bytes;
  if (made)
    mark.Made();
  mark.Leave();
}

// The states of the opening of `path`.
Files::TOpening::TState Opened(const std::string& path, Files::TRecovery how, std::string* notice)
{
  Files::TOpening opening;
  opening.Begin(path, how);
  opening.End();
  *notice = opening.Notice().English();
  return opening.State();
}

}  // namespace

// A journal that fits the file is applied, whatever part of its save was written; one that does
// not fit, or is damaged, is left alone and told as doubt over the file; one whose save never
// wrote the file, or was complete, goes. Its sizes are checked against the file before any of it
// is read: a header that states a file of 2^62 bytes, or ranges longer than the file, is no more
// than a journal that does not fit. An opening that only looks changes nothing and tells a
// stopped save as doubt over the file.
TEST(Recovery, JournalBesideTheFile)
{
  using TState = Files::TOpening::TState;
  const TStoppedSave s = StoppedSave();
  std::string half = s.Old;
  half.replace(70000, 10, std::string(10, '#'));
  std::string changedSince = half;
  changedSince[5] = 'X';
  const std::string whole = s.Journal.Encode();
  std::string finished = whole;
  finished.replace(0, 16, std::string(16, '\0'));
  std::string damaged = whole;
  damaged[30] = static_cast<char>(damaged[30] ^ 1);
  const std::string torn = whole.substr(0, size_t(TRollbackJournal::HeaderSize) + 20);
  // Whole and checksummed as written, but with ranges no save writes: out of order, beyond the file.
  TRollbackJournal disordered = s.Journal;
  disordered.Add(50, s.Old.data() + 50, 10);
  TRollbackJournal beyond = s.Journal;
  beyond.Add(int64_t(s.Old.size()) - 5, "0123456789", 10);
  const struct {
    const char* name;
    std::string file;
    std::string journal;
    std::string after;  // the file after the opening that sets right
    bool journalKept;   // the journal is left alone
    TState looked;      // what an opening that only looks finds
    TState setRight;    // and one that sets right
    const char* told;   // in the notice; empty: nothing to tell
  } cases[] = {
      {"stopped half-way", half, whole, s.Old, false, TState::Doubtful, TState::Clear, "It has been taken back"},
      {"stopped after all but the last write", s.Half, whole, s.Old, false, TState::Doubtful, TState::Clear,
       "It has been taken back"},
      {"stopped after the save was complete", s.Saved, whole, s.Saved, false, TState::Clear, TState::Clear, ""},
      {"stopped before the first write", s.Old, whole, s.Old, false, TState::Clear, TState::Clear,
       "It has been taken back"},
      {"torn while written, the file untouched", s.Old, torn, s.Old, false, TState::Clear, TState::Clear,
       "It has been taken back"},
      {"cut short while it was made", half, whole.substr(0, 40), half, false, TState::Clear, TState::Clear, ""},
      {"marked finished", s.Saved, finished, s.Saved, false, TState::Clear, TState::Clear, ""},
      {"the file changed since", changedSince, whole, changedSince, true, TState::Doubtful, TState::Doubtful,
       "does not fit the file"},
      {"the file longer since", half + "x", whole, half + "x", true, TState::Doubtful, TState::Doubtful,
       "does not fit the file"},
      {"damaged", half, damaged, half, true, TState::Doubtful, TState::Doubtful, "it is damaged"},
      {"torn while written, the file changed", half, torn, half, true, TState::Doubtful, TState::Doubtful,
       "it is damaged"},
      {"a file of 2^62 bytes stated", half, Restated(whole, 24, uint64_t(1) << 62), half, true, TState::Doubtful,
       TState::Doubtful, "does not fit the file"},
      {"ranges stated longer than the file", half, Restated(whole, 56, uint64_t(1) << 40), half, true, TState::Doubtful,
       TState::Doubtful, "it is damaged"},
      {"more ranges stated than the file has bytes", half, Restated(whole, 48, uint64_t(1) << 62), half, true,
       TState::Doubtful, TState::Doubtful, "it is damaged"},
      {"ranges out of order, checksummed", half, disordered.Encode(), half, true, TState::Doubtful, TState::Doubtful,
       "is damaged"},
      {"a range beyond the file, checksummed", half, beyond.Encode(), half, true, TState::Doubtful, TState::Doubtful,
       "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", c.file);
    const std::string journal = dir.Write("vehicles.bin.velkora-journal", c.journal);
    std::vector<std::string> reported;
    Files::SetRecoveryReporter([&](const std::string& notice) { reported.push_back(notice); });
    std::string notice;
    EXPECT_EQ(Opened(path, Files::TRecovery::Inspect, &notice), c.looked);
    EXPECT_TRUE(TScratchDir::Read(path) == c.file);
    EXPECT_TRUE(TScratchDir::Read(journal) == c.journal);
    EXPECT_EQ(notice.empty(), c.looked == TState::Clear) << notice;
    reported.clear();
    const TState state = Opened(path, Files::TRecovery::SetRight, &notice);
    Files::SetRecoveryReporter({});
    EXPECT_EQ(state, c.setRight);
    EXPECT_TRUE(TScratchDir::Read(path) == c.after);
    EXPECT_EQ(Exists(journal), c.journalKept);
    if (*c.told) {
      EXPECT_NE(notice.find(c.told), std::string::npos) << notice;
      if (state == TState::Clear) {
        EXPECT_EQ(notice.rfind(path + ": ", 0), 0u) << notice;
        EXPECT_EQ(reported, std::vector<std::string>{notice});
      } else {
        // Doubt over the file is the opening's failure, for the caller to tell: not told twice.
        EXPECT_TRUE(reported.empty());
        EXPECT_NE(notice.find("move the journal away"), std::string::npos) << notice;
      }
    } else {
      EXPECT_EQ(notice, "");
      EXPECT_TRUE(reported.empty());
    }
    if (c.journalKept) {
      EXPECT_NE(notice.find(journal), std::string::npos) << notice;
      EXPECT_EQ(ByteDifferences(c.journal, TScratchDir::Read(journal)), "");
    }
  }
}

// Under the journal's name, only a plain file is read: a folder, a link or a named pipe (which would
// wait for a writer) is no journal of this program's, left alone and named; a save then says what
// is in the way of its journal and what to do.
TEST(Recovery, JournalNameThatHoldsNoPlainFile)
{
  const TStoppedSave s = StoppedSave();
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", s.Saved);
  const std::string journal = path + ".velkora-journal";
  struct TKind {
    std::string name;
    const char* told;  // in the opening's notice
    const char* save;  // in the save's refusal
  };
  std::vector<TKind> kinds = {{"folder", "vehicles.bin.velkora-journal (it is a folder)",
                               "a folder of that name is in the way: move or rename that folder"}};
#ifndef _WIN32
  kinds.push_back({"named pipe", "vehicles.bin.velkora-journal (it is no plain file)", "move it away"});
  kinds.push_back(
      {"link to a journal that fits", "vehicles.bin.velkora-journal (it is a symbolic link)", "move it away"});
#endif
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::error_code ec;
    if (kind.name == "folder") {
      fs::create_directory(fs::u8path(journal), ec);
    } else if (kind.name == "named pipe") {
      ASSERT_EQ(std::system(("mkfifo \"" + journal + "\"").c_str()), 0);
    } else {
      fs::create_symlink(fs::u8path(dir.Write("elsewhere", s.Journal.Encode())), fs::u8path(journal), ec);
    }
    ASSERT_FALSE(ec) << ec.message();
    std::string notice;
    EXPECT_FALSE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_EQ(notice,
              path + ": left alone beside the file, as nothing shows that Velkora made it for it: " + kind.told + ".");
    EXPECT_EQ(notice.find("damaged"), std::string::npos) << notice;
    EXPECT_TRUE(TScratchDir::Read(path) == s.Saved);
    EXPECT_TRUE(Exists(journal));
    TFileGuard guard;
    guard.Opened(path);
    TInPlaceSave save(guard);
    EXPECT_FALSE(save.Prepare(Putting({{10, "new"}})));
    EXPECT_NE(save.Error().English().find(journal), std::string::npos) << save.Error().English();
    EXPECT_NE(save.Error().English().find(kind.save), std::string::npos) << save.Error().English();
    EXPECT_EQ(save.Error().English().find("taken back"), std::string::npos) << save.Error().English();
    fs::remove(fs::u8path(journal), ec);
  }
}

// A file that cannot be written now (another user's, or marked read-only) keeps its journal, and
// the opening says the file may be a mix, until an opening can apply it.
TEST(Recovery, JournalOfAFileThatCannotBeWrittenNow)
{
  const TStoppedSave s = StoppedSave();
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "marked read-only" : "not writable by this user");
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", s.Half);
    const std::string journal = dir.Write("vehicles.bin.velkora-journal", s.Journal.Encode());
    std::string notice;
    {
      TFileFaults faults;
      if (readOnly)
        MakeReadOnly(path);
      else
        faults.ReadOnlyFile = path;
      TInjectedFileFaults injected(faults);
      EXPECT_FALSE(Files::RecoverInterruptedRuns(path, &notice));
    }
    EXPECT_NE(notice.find("could not be taken back now"), std::string::npos) << notice;
    EXPECT_NE(notice.find(readOnly ? "(the file is read-only)" : "(the file cannot be opened for writing)"),
              std::string::npos)
        << notice;
    EXPECT_TRUE(TScratchDir::Read(path) == s.Half);
    EXPECT_TRUE(Exists(journal));
    MakeWritable(path);
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_NE(notice.find("It has been taken back"), std::string::npos) << notice;
    EXPECT_TRUE(TScratchDir::Read(path) == s.Old);
    EXPECT_FALSE(Exists(journal));
  }
}

// Beside the file, only what a killed run of this program marked as its own goes: its temporaries,
// its working copies with what their saves left, their marks. Files that merely carry such names
// stay, each named once; a temporary that a run is writing stays, and is not named.
TEST(Recovery, TemporariesLeftBesideTheFile)
{
  const std::vector<std::string> names = {".NEW", ".bak.NEW", ".bak.old", ".velkora-new", ".velkora-theirs"};
  {
    SCOPED_TRACE("files of the user's that carry such names");
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", "the file");
    dir.Write("vehicles.bin.bak", "its backup");
    for (const std::string& name : names)
      dir.Write("vehicles.bin" + name, "mine");
    dir.Write("vehicles.bin.velkora-new.bak", "mine too");
    ASSERT_TRUE(fs::create_directory(fs::u8path(path + ".velkora-new.NEW")));
    std::string notice;
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
    for (const std::string& name : names) {
      EXPECT_EQ(TScratchDir::Read(path + name), "mine") << name;
      // Each named, once.
      const size_t at = notice.find(" vehicles.bin" + name + ",") != std::string::npos
                            ? notice.find(" vehicles.bin" + name + ",")
                            : notice.find(" vehicles.bin" + name + ".");
      EXPECT_NE(at, std::string::npos) << name << ": " << notice;
      EXPECT_EQ(notice.find(" vehicles.bin" + name + ",", at + 1), std::string::npos) << name << ": " << notice;
    }
    EXPECT_EQ(notice.rfind(path + ": left alone beside the file, as nothing shows that Velkora made them", 0), 0u)
        << notice;
    EXPECT_EQ(TScratchDir::Read(path + ".velkora-new.bak"), "mine too");
    EXPECT_TRUE(fs::is_directory(fs::u8path(path + ".velkora-new.NEW")));
    EXPECT_EQ(TScratchDir::Read(path), "the file");
    EXPECT_EQ(TScratchDir::Read(path + ".bak"), "its backup");
  }
  {
    SCOPED_TRACE("left by killed runs");
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", "the file");
    dir.Write("vehicles.bin.bak", "its backup");
    LeftByAKilledRun(path + ".NEW", path, "half a copy");
    LeftByAKilledRun(path + ".bak.NEW", path + ".bak", "half a backup", TOwnMark::TKind::Temporary, false);
    LeftByAKilledRun(path + ".velkora-new", path, "a working copy");
    LeftByAKilledRun(path + ".velkora-new.NEW", path + ".velkora-new", "the copy's own copy");
    dir.Write("vehicles.bin.velkora-new.velkora-journal", "the journal of the copy's save");
    LeftByAKilledRun(path + ".velkora-theirs", path, "another working copy");
    // A run killed while it made its mark, before the file it marks.
    dir.Write("vehicles.bin.velkora-theirs.NEW.velkora-mark", "");
    std::string notice;
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_EQ(notice, "");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root())))
      left.push_back(entry.path().filename().u8string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"vehicles.bin", "vehicles.bin.bak"}));
  }
  {
    SCOPED_TRACE("written by a run that is running");
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", "the file");
    TSafeReplacement working(path, ".velkora-new");
    ASSERT_TRUE(working.Open());
    ASSERT_TRUE(working.Write("half"));
    TSafeReplacement copy(path);
    ASSERT_TRUE(copy.Open());
    std::string notice;
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(Exists(path + ".velkora-new"));
    EXPECT_TRUE(Exists(path + ".NEW"));
    ASSERT_TRUE(working.Write(" done"));
    ASSERT_TRUE(working.Commit());
    EXPECT_EQ(TScratchDir::Read(path), "half done");
  }
}

// A working copy that a run still has in hand is left to it, whichever of its locks that run holds
// at the moment (its mark's, the temporary's while it is written, the save's while the copy is
// saved); with none held, it goes.
TEST(Recovery, WorkingCopyWithEachLockHeld)
{
  for (const char* held : {"none", "the temporary's", "the save's"}) {
    SCOPED_TRACE(std::string("held: ") + held);
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", "the file");
    const std::string copy = path + ".velkora-new";
    LeftByAKilledRun(copy, path, "a working copy");
    // Held open only where a lock is held: a name of a file held open is removed only once it is
    // closed on some systems (Windows without POSIX deletion, Wine).
    TOsFile holder;
    if (std::string(held) != "none") {
      ASSERT_TRUE(holder.Open(copy, TOsFile::Mode::ReadWriteExisting));
    }
    if (std::string(held) == "the temporary's") {
      ASSERT_EQ(holder.TryLock(Files::TemporaryLockSlot, true), TOsFile::TLock::Taken);
    }
    if (std::string(held) == "the save's") {
      ASSERT_EQ(holder.TryLock(Files::WritingLockSlot, true), TOsFile::TLock::Taken);
    }
    std::string notice;
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Exists(copy), std::string(held) != "none");
    EXPECT_EQ(Exists(TOwnMark::PathOf(copy)), std::string(held) != "none");
  }
}

// While another run saves the file, an opening waits for it, the progress telling it: once that
// run is done, the opening goes on; while it goes on longer, the opening reads nothing and says the
// file is being saved, leaving everything beside it to that run.
TEST(Recovery, OpeningWaitsWhileARunSavesTheFile)
{
  const TStoppedSave s = StoppedSave();
  for (const bool letsGo : {true, false}) {
    SCOPED_TRACE(letsGo ? "the save ends meanwhile" : "the save goes on");
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", s.Half);
    dir.Write("vehicles.bin.velkora-journal", s.Journal.Encode());
    LeftByAKilledRun(path + ".NEW", path, "a temporary");
    TOsFile saving;
    ASSERT_TRUE(saving.Open(path, TOsFile::Mode::ReadWriteExisting));
    ASSERT_EQ(saving.TryLock(Files::WritingLockSlot, true), TOsFile::TLock::Taken);
    TRecordingProgress progress;
    progress.WaitLimit = std::chrono::milliseconds(letsGo ? 20000 : 300);
    std::thread done([&] {
      if (letsGo) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        saving.Close();
      }
    });
    for (const Files::TRecovery how : {Files::TRecovery::Inspect, Files::TRecovery::SetRight}) {
      if (letsGo && how == Files::TRecovery::Inspect)
        continue;
      std::string notice;
      const Files::TOpening::TState state = Opened(path, how, &notice);
      if (letsGo) {
        EXPECT_EQ(state, Files::TOpening::TState::Clear) << notice;
        EXPECT_NE(notice.find("It has been taken back"), std::string::npos) << notice;
        continue;
      }
      EXPECT_EQ(state, Files::TOpening::TState::Busy);
      EXPECT_EQ(notice,
                "The file is being saved by another run of Velkora at this moment, so it was not read: open "
                "it again once that save is done.");
      EXPECT_TRUE(TScratchDir::Read(path) == s.Half);
      EXPECT_TRUE(Exists(path + ".velkora-journal"));
      EXPECT_TRUE(Exists(path + ".NEW"));
    }
    done.join();
    EXPECT_EQ(progress.Count("wait:" + path +
                             " is being saved by another run of Velkora; waiting until that save is "
                             "done"),
              letsGo ? 1 : 2);
    EXPECT_EQ(TScratchDir::Read(path) == s.Old, letsGo);
    EXPECT_EQ(Exists(path + ".NEW"), !letsGo);
  }
}

// An older backup left waiting by a scene save that was stopped: back under the backup's name
// where the backup is missing or is the file itself under a second name the save gave it, gone
// where the backup holds the file as it was; a backup that is the file itself goes where no older
// one waits. Only what that save marked: an older backup of the user's, or a second name of the
// file the user gave it, is left alone (the older one named), and the save's older backup is not
// given up for a second name it did not give.
TEST(Recovery, OlderBackupLeftWaiting)
{
  const struct {
    const char* name;
    bool backup;        // a backup is there
    bool backupIsFile;  // it is a second name of the file
    bool backupMarked;  // the stopped save gave that name
    bool older;         // an older backup waits under .bak.old
    bool olderMarked;   // the stopped save put it there
    const char* kept;   // the backup afterwards; null: none
    bool olderStays;    // .bak.old is still there
  } cases[] = {
      {"stopped before the new file took its place", true, true, true, true, true, "older", false},
      {"stopped while the backup was copied", false, false, false, true, true, "older", false},
      {"stopped after the new file took its place", true, false, false, true, true, "backup", false},
      {"stopped with no older backup", true, true, true, false, false, nullptr, false},
      {"the user's own older backup", true, false, false, true, false, "backup", true},
      {"the user's own second name", true, true, false, false, false, "the file", false},
      {"the user's own second name, the save's older backup", true, true, false, true, true, "the file", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", "the file");
    std::error_code ec;
    if (c.backupIsFile) {
      TOwnMark mark;
      if (c.backupMarked) {
        ASSERT_TRUE(mark.Claim(path + ".bak", path, TOwnMark::TKind::SecondName));
      }
      fs::create_hard_link(fs::u8path(path), fs::u8path(path + ".bak"), ec);
      if (c.backupMarked) {
        mark.Made();
        mark.Leave();
      }
    } else if (c.backup) {
      dir.Write("scene2.bin.bak", "backup");
    }
    ASSERT_FALSE(ec) << ec.message();
    if (c.older && c.olderMarked)
      LeftByAKilledRun(path + ".bak.old", path, "older", TOwnMark::TKind::OlderBackup);
    else if (c.older)
      dir.Write("scene2.bin.bak.old", "older");
    std::string notice;
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_EQ(Exists(path + ".bak.old"), c.olderStays);
    EXPECT_EQ(notice.find("scene2.bin.bak.old") != std::string::npos, c.olderStays) << notice;
    if (c.olderStays) {
      EXPECT_EQ(TScratchDir::Read(path + ".bak.old"), "older");
    }
    EXPECT_FALSE(Exists(TOwnMark::PathOf(path + ".bak")));
    EXPECT_EQ(Exists(TOwnMark::PathOf(path + ".bak.old")), c.olderStays && c.olderMarked);
    EXPECT_EQ(TScratchDir::Read(path), "the file");
    if (c.kept) {
      EXPECT_EQ(TScratchDir::Read(path + ".bak"), c.kept);
      EXPECT_EQ(Files::SameFile(path, path + ".bak"), !c.backupMarked && c.backupIsFile);
    } else {
      EXPECT_FALSE(Exists(path + ".bak"));
    }
  }
}

// What another user of the machine puts beside the file, in a folder where every user may make
// files (mode 1777), steers nothing: a journal forged to fit the file (anyone who can read the file
// can work out its hash) is not applied, marks that claim the user's own files as leftovers do not
// make them go, and a `.bak` link does not carry the backup, or the opening's setting right,
// elsewhere. Each is named once. The other user is played by giving the planted names to the user
// nobody (65534), which takes the superuser.
TEST(Recovery, PlantedByAnotherUser)
{
#ifdef _WIN32
  GTEST_SKIP() << "files are given to another user by chown, a POSIX matter";
#else
  if (geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user (chown) needs the superuser";
  const uid_t other = 65534;
  const TStoppedSave s = StoppedSave();
  TScratchDir dir;
  const std::string shared = dir.Path("shared");
  const std::string mine = dir.Path("mine");
  fs::create_directory(fs::u8path(shared));
  fs::create_directory(fs::u8path(mine));
  fs::permissions(fs::u8path(shared), fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(fs::u8path(mine), fs::perms::owner_all);
  const std::string path = dir.Write("shared/vehicles.bin", s.Old);
  const std::string notes = dir.Write("mine/notes.txt", "my notes");
  dir.Write("mine/notes.txt.NEW", "my draft");
  dir.Write("mine/notes.txt.old", "my older notes");
  // The user's own files that carry a leftover's name.
  dir.Write("shared/vehicles.bin.NEW", "mine");
  // Planted: a journal that fits the file as it is and would write other bytes into it...
  TRollbackJournal forged;
  forged.FileSize = int64_t(s.Old.size());
  std::string pwned = s.Old;
  pwned.replace(44, 15, "PWNED-BY-NOBODY");
  forged.OldHash = Hash(pwned);
  forged.NewHash = Hash(s.Old);
  forged.Add(44, pwned.data() + 44, 15);
  forged.BelongsTo(path);
  const std::string journal = dir.Write("shared/vehicles.bin.velkora-journal", forged.Encode());
  // ...a mark that claims the user's file as a killed run's temporary...
  {
    TOwnMark mark;
    ASSERT_TRUE(mark.Claim(path + ".NEW", path, TOwnMark::TKind::Temporary));
    mark.Made();
    mark.Leave();
  }
  // ...and a link in the backup's place to the user's notes, with an older backup's name beside it.
  fs::create_symlink(fs::u8path(notes), fs::u8path(path + ".bak"));
  for (const std::string& planted : {journal, TOwnMark::PathOf(path + ".NEW"), path + ".bak"})
    ASSERT_EQ(::lchown(planted.c_str(), other, other), 0) << planted;

  for (const Files::TRecovery how : {Files::TRecovery::Inspect, Files::TRecovery::SetRight}) {
    SCOPED_TRACE(how == Files::TRecovery::Inspect ? "looked at" : "set right");
    std::string notice;
    EXPECT_EQ(Opened(path, how, &notice), Files::TOpening::TState::Clear) << notice;
    EXPECT_NE(notice.find("vehicles.bin.velkora-journal (it belongs to another user (65534) than the file's, in a "
                          "folder where other users may make files)"),
              std::string::npos)
        << notice;
    EXPECT_TRUE(TScratchDir::Read(path) == s.Old);
    EXPECT_TRUE(Exists(journal));
    EXPECT_EQ(TScratchDir::Read(path + ".NEW"), "mine");
  }
  EXPECT_EQ(TScratchDir::Read(notes), "my notes");
  EXPECT_EQ(TScratchDir::Read(notes + ".NEW"), "my draft");
  EXPECT_EQ(TScratchDir::Read(notes + ".old"), "my older notes");

  // The first save's backup is not written through the planted link: the save is refused, saying
  // so, before anything is written.
  ASSERT_TRUE(fs::remove(fs::u8path(journal)));
  TFileGuard guard;
  guard.Opened(path);
  TInPlaceSave save(guard);
  EXPECT_FALSE(save.Prepare(Putting({{10, "new"}})));
  EXPECT_EQ(guard.Refusal(), TFileGuard::TRefusal::NoBackup);
  EXPECT_NE(save.Error().English().find("the backup's name " + path +
                                        ".bak is a symbolic link, and it belongs to another user (65534)"),
            std::string::npos)
      << save.Error().English();
  EXPECT_TRUE(TScratchDir::Read(path) == s.Old);
  EXPECT_EQ(TScratchDir::Read(notes), "my notes");
  EXPECT_TRUE(fs::is_symlink(fs::u8path(path + ".bak")));
#endif
}

// The journal holds the file's old bytes: it has the file's access rights from before its first
// byte, so that a private file's journal (left by a save that could not take back what it wrote)
// is as private, whatever the user's umask lets new files be.
TEST(InPlaceSave, JournalTakesTheFilesAccess)
{
#ifdef _WIN32
  GTEST_SKIP() << "mode bits and the umask are POSIX matters (on Windows the journal takes the file's access rules)";
#else
  TScratchDir dir;
  const std::string old = Pattern(size_t(3 * kPiece + 777));
  const std::string path = dir.Write("vehicles.bin", old);
  fs::permissions(fs::u8path(path), fs::perms::owner_read | fs::perms::owner_write);  // 0600
  const mode_t before = ::umask(022);
  TFileGuard guard;
  guard.Opened(path);
  TInPlaceSave save(guard);
  ASSERT_TRUE(save.Prepare(Putting(SomeValues(old))));
  {
    TInjectedFileFaults injected(FileFaults([](TFileFaults& f) {
      f.FailWriteCall = 3;
      f.FailFlushCall = 2;
    }));
    EXPECT_FALSE(save.Write());
  }
  ::umask(before);
  ASSERT_EQ(save.Outcome(), TInPlaceSave::TOutcome::LeftToJournal);
  EXPECT_EQ(fs::status(fs::u8path(path + ".velkora-journal")).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
#endif
}

// A journal's stated sizes are checked against the file before any of it is read: a sparse journal
// of 2 GiB beside a file of 19 KB, whose header states a file of 2 GiB and ranges as long, costs
// no more memory than any opening. Measured in a child process (its peak resident size).
TEST(Recovery, HugeJournalIsNotRead)
{
#ifdef _WIN32
  GTEST_SKIP() << "a sparse file and a child's peak memory (fork, wait4) are POSIX matters";
#else
  TScratchDir dir;
  const std::string old = Pattern(19000);
  const std::string path = dir.Write("vehicles.bin", old);
  const int64_t stated = int64_t(1) << 31;
  TRollbackJournal journal;
  journal.FileSize = stated;
  journal.OldHash = Hash(old);
  journal.BelongsTo(path);
  std::string bytes = Restated(journal.Encode(), 48, 1);                                   // one range
  bytes = Restated(bytes, 56, uint64_t(stated) - uint64_t(TRollbackJournal::HeaderSize));  // as long as the rest
  const std::string journalPath = dir.Write("vehicles.bin.velkora-journal", bytes);
  fs::resize_file(fs::u8path(journalPath), uintmax_t(stated));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string notice;
    Files::RecoverInterruptedRuns(path, &notice);
    ::_exit(notice.find("does not fit the file") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  struct rusage usage = {};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the journal was not told as one that does not fit the file";
  EXPECT_LT(usage.ru_maxrss, 512L * 1024) << "peak resident size in KiB";
  EXPECT_TRUE(TScratchDir::Read(path) == old);
#endif
}

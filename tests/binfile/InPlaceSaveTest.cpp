// The save in place, all or nothing: what it writes, how a failure half-way is taken back, the
// rollback journal's format, and how an opening sets right what an interrupted run left.
#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/InPlaceSave.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "binfile/SafeReplacement.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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
    ASSERT_TRUE(save.Prepare(Putting(values))) << save.ErrorString();
    EXPECT_TRUE(save.Changes());
    std::vector<int64_t> reached;
    ASSERT_TRUE(save.Write([&](int64_t position) { reached.push_back(position); })) << save.ErrorString();
    EXPECT_EQ(save.Outcome(), TInPlaceSave::TOutcome::Written);
    // One write per piece with changes: the two values close together share one.
    EXPECT_EQ(reached, (std::vector<int64_t>{kPiece, kPiece + 2, 2 * kPiece + 201, int64_t(old.size())}));
  }
  EXPECT_TRUE(TScratchDir::Read(path) == With(old, values));
  EXPECT_TRUE(TScratchDir::Read(path + ".bak") == old);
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
  EXPECT_TRUE(TScratchDir::Read(path) == With(old, values));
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
  EXPECT_TRUE(TScratchDir::Read(path) == With(old, values));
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
      {"the journal cannot be made", FileFaults([](TFileFaults& f) { f.FolderChangesAllowed = 0; }),
       TOutcome::NothingWritten, "Nothing was written."},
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
       TOutcome::LeftToJournal, "the next time the file is opened"},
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
      TInjectedFileFaults injected(c.faults);
      EXPECT_FALSE(save.Write());
    }
    EXPECT_EQ(save.Outcome(), c.outcome);
    const std::string report = save.Report("The vehicles were not saved");
    EXPECT_EQ(report.rfind("The vehicles were not saved: ", 0), 0u) << report;
    EXPECT_NE(report.find(c.told), std::string::npos) << report;
    EXPECT_EQ(Exists(path + ".velkora-journal"), c.outcome == TOutcome::LeftToJournal);
    if (c.outcome == TOutcome::LeftToJournal) {
      std::string notice;
      EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
      EXPECT_NE(notice.find("taken back"), std::string::npos) << notice;
      EXPECT_FALSE(Exists(path + ".velkora-journal"));
    }
    EXPECT_TRUE(TScratchDir::Read(path) == old);
    EXPECT_TRUE(guard.CheckUnchanged());
  }
}

// What the save checks before it writes anything: the file is still the one read, it can be
// written, no other run is saving it, and no journal of an earlier save is waiting beside it.
TEST(InPlaceSave, RefusedBeforeAnyWrite)
{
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
      {"a journal waiting", [](TScratchDir& dir, const std::string&) { dir.Write("f.bin.velkora-journal", "x"); },
       TFileGuard::TRefusal::Unwritable, "the journal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string old = Pattern(5000);
    const std::string path = dir.Write("f.bin", old);
    TFileGuard guard;
    guard.Opened(path);
    c.obstacle(dir, path);
    const std::string before = Exists(path) ? TScratchDir::Read(path) : std::string();
    TInPlaceSave save(guard);
    EXPECT_FALSE(save.Prepare(Putting({{10, "new"}})));
    EXPECT_EQ(guard.Refusal(), c.refusal);
    EXPECT_NE(save.ErrorString().find(c.told), std::string::npos) << save.ErrorString();
    EXPECT_EQ(save.Report("Not saved"), "Not saved: " + save.ErrorString() + ". Nothing was written.");
    EXPECT_FALSE(Exists(path + ".bak"));
    if (Exists(path)) {
      EXPECT_TRUE(TScratchDir::Read(path) == before);
    }
  }
  // Another run holds the file for its own save.
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", Pattern(5000));
  TFileGuard guard;
  guard.Opened(path);
  TOsFile other;
  ASSERT_TRUE(other.Open(path, TOsFile::Mode::ReadWriteExisting));
  ASSERT_EQ(other.TryLock(Files::WritingLockSlot, true), TOsFile::TLock::Taken);
  TInPlaceSave save(guard);
  EXPECT_FALSE(save.Prepare(Putting({{10, "new"}})));
  EXPECT_EQ(guard.Refusal(), TFileGuard::TRefusal::Unwritable);
  EXPECT_NE(save.ErrorString().find("another program is saving the file"), std::string::npos);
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
  return s;
}

}  // namespace

// A journal that fits the file is applied, whatever part of its save was written; one that does
// not fit, or is damaged, is left alone and reported; one whose save never wrote the file, or was
// complete, goes.
TEST(Recovery, JournalBesideTheFile)
{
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
  const struct {
    const char* name;
    std::string file;
    std::string journal;
    std::string after;  // the file after the opening
    bool journalKept;   // the journal is left alone
    const char* told;   // in the notice; empty: nothing to tell
  } cases[] = {
      {"stopped half-way", half, whole, s.Old, false, "It has been taken back"},
      {"stopped after all but the last write", s.Half, whole, s.Old, false, "It has been taken back"},
      {"stopped after the save was complete", s.Saved, whole, s.Saved, false, ""},
      {"stopped before the first write", s.Old, whole, s.Old, false, "It has been taken back"},
      {"torn while written, the file untouched", s.Old, torn, s.Old, false, "It has been taken back"},
      {"cut short while it was made", half, whole.substr(0, 40), half, false, ""},
      {"marked finished", s.Saved, finished, s.Saved, false, ""},
      {"the file changed since", changedSince, whole, changedSince, true, "does not fit the file"},
      {"the file longer since", half + "x", whole, half + "x", true, "does not fit the file"},
      {"damaged", half, damaged, half, true, "is damaged"},
      {"torn while written, the file changed", half, torn, half, true, "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("vehicles.bin", c.file);
    const std::string journal = dir.Write("vehicles.bin.velkora-journal", c.journal);
    std::vector<std::string> reported;
    Files::SetRecoveryReporter([&](const std::string& notice) { reported.push_back(notice); });
    std::string notice;
    const bool settled = Files::RecoverInterruptedRuns(path, &notice);
    Files::SetRecoveryReporter({});
    EXPECT_EQ(settled, !c.journalKept);
    EXPECT_TRUE(TScratchDir::Read(path) == c.after);
    EXPECT_EQ(Exists(journal), c.journalKept);
    if (*c.told) {
      EXPECT_EQ(notice.rfind(path + ": ", 0), 0u) << notice;
      EXPECT_NE(notice.find(c.told), std::string::npos) << notice;
      EXPECT_EQ(reported, std::vector<std::string>{notice});
    } else {
      EXPECT_EQ(notice, "");
      EXPECT_TRUE(reported.empty());
    }
    if (c.journalKept) {
      EXPECT_NE(notice.find(journal), std::string::npos) << notice;
      EXPECT_TRUE(TScratchDir::Read(journal) == c.journal);
    }
  }
}

// Under the journal's name, only a plain file is read: a folder, a link or a named pipe (which would
// wait for a writer) is left alone, reported, and keeps the file from being saved.
TEST(Recovery, JournalNameThatHoldsNoPlainFile)
{
  const TStoppedSave s = StoppedSave();
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", s.Saved);
  const std::string journal = path + ".velkora-journal";
  std::vector<std::string> kinds = {"folder"};
#ifndef _WIN32
  kinds.push_back("named pipe");
  kinds.push_back("link to a journal that fits");
#endif
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    std::error_code ec;
    if (kind == "folder") {
      fs::create_directory(fs::u8path(journal), ec);
    } else if (kind == "named pipe") {
      ASSERT_EQ(std::system(("mkfifo \"" + journal + "\"").c_str()), 0);
    } else {
      fs::create_symlink(fs::u8path(dir.Write("elsewhere", s.Journal.Encode())), fs::u8path(journal), ec);
    }
    ASSERT_FALSE(ec) << ec.message();
    std::string notice;
    EXPECT_FALSE(Files::RecoverInterruptedRuns(path, &notice));
    EXPECT_NE(notice.find("is damaged (it is no plain file)"), std::string::npos) << notice;
    EXPECT_TRUE(TScratchDir::Read(path) == s.Saved);
    EXPECT_TRUE(Exists(journal));
    TFileGuard guard;
    guard.Opened(path);
    TInPlaceSave save(guard);
    EXPECT_FALSE(save.Prepare(Putting({{10, "new"}})));
    EXPECT_NE(save.ErrorString().find(journal), std::string::npos) << save.ErrorString();
    fs::remove(fs::u8path(journal), ec);
  }
}

// A file that cannot be written now keeps its journal until an opening can apply it.
TEST(Recovery, JournalOfAFileThatCannotBeWrittenNow)
{
  const TStoppedSave s = StoppedSave();
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", s.Half);
  const std::string journal = dir.Write("vehicles.bin.velkora-journal", s.Journal.Encode());
  std::string notice;
  {
    TFileFaults faults;
    faults.ReadOnlyFile = path;
    TInjectedFileFaults injected(faults);
    EXPECT_FALSE(Files::RecoverInterruptedRuns(path, &notice));
  }
  EXPECT_NE(notice.find("could not be taken back now"), std::string::npos) << notice;
  EXPECT_TRUE(TScratchDir::Read(path) == s.Half);
  EXPECT_TRUE(Exists(journal));
  EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
  EXPECT_NE(notice.find("It has been taken back"), std::string::npos) << notice;
  EXPECT_TRUE(TScratchDir::Read(path) == s.Old);
  EXPECT_FALSE(Exists(journal));
}

// The temporaries of the program's replacements and working copies go, and what a working copy's
// own saves left with them; a name that holds no plain file, and a file a run is writing, stay.
TEST(Recovery, TemporariesLeftBesideTheFile)
{
  const std::vector<std::string> temporaries = {".NEW",
                                                ".bak.NEW",
                                                ".velkora-new",
                                                ".velkora-new.bak",
                                                ".velkora-new.bak.NEW",
                                                ".velkora-new.bak.old",
                                                ".velkora-new.NEW",
                                                ".velkora-new.velkora-journal",
                                                ".velkora-theirs",
                                                ".velkora-theirs.bak"};
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", "the file");
  dir.Write("vehicles.bin.bak", "its backup");
  for (const std::string& name : temporaries)
    dir.Write("vehicles.bin" + name, "left by a run that was killed");
  std::string notice;
  EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
  EXPECT_EQ(notice, "");
  for (const std::string& name : temporaries)
    EXPECT_FALSE(Exists(path + name)) << name;
  EXPECT_EQ(TScratchDir::Read(path), "the file");
  EXPECT_EQ(TScratchDir::Read(path + ".bak"), "its backup");

  // A folder under such a name is no leftover of this program; a temporary being written is in use.
  ASSERT_TRUE(fs::create_directory(fs::u8path(path + ".velkora-theirs")));
  TSafeReplacement working(path, ".velkora-new");
  ASSERT_TRUE(working.Open());
  ASSERT_TRUE(working.Write("half"));
  dir.Write("vehicles.bin.bak.NEW", "left");
  EXPECT_TRUE(Files::RecoverInterruptedRuns(path));
  EXPECT_TRUE(fs::is_directory(fs::u8path(path + ".velkora-theirs")));
  EXPECT_TRUE(Exists(path + ".velkora-new"));
  EXPECT_FALSE(Exists(path + ".bak.NEW"));
  ASSERT_TRUE(working.Write(" done"));
  ASSERT_TRUE(working.Commit());
  EXPECT_EQ(TScratchDir::Read(path), "half done");

  // While a new file for the file's place is being written (a scene save), everything beside the
  // file is that save's: its backup's temporary and the older backup waiting too.
  TSafeReplacement copy(path);
  ASSERT_TRUE(copy.Open());
  dir.Write("vehicles.bin.bak.NEW", "the save's");
  dir.Write("vehicles.bin.bak.old", "the older backup");
  EXPECT_TRUE(Files::RecoverInterruptedRuns(path));
  EXPECT_TRUE(Exists(path + ".NEW"));
  EXPECT_TRUE(Exists(path + ".bak.NEW"));
  EXPECT_TRUE(Exists(path + ".bak.old"));
}

// While another run saves the file, an opening waits for it a moment and then leaves everything
// beside the file to it.
TEST(Recovery, NothingIsTouchedWhileARunSavesTheFile)
{
  const TStoppedSave s = StoppedSave();
  TScratchDir dir;
  const std::string path = dir.Write("vehicles.bin", s.Half);
  dir.Write("vehicles.bin.velkora-journal", s.Journal.Encode());
  dir.Write("vehicles.bin.NEW", "a temporary");
  TOsFile saving;
  ASSERT_TRUE(saving.Open(path, TOsFile::Mode::ReadWriteExisting));
  ASSERT_EQ(saving.TryLock(Files::WritingLockSlot, true), TOsFile::TLock::Taken);
  std::string notice;
  EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(TScratchDir::Read(path) == s.Half);
  EXPECT_TRUE(Exists(path + ".velkora-journal"));
  EXPECT_TRUE(Exists(path + ".NEW"));
  saving.Close();
  EXPECT_TRUE(Files::RecoverInterruptedRuns(path, &notice));
  EXPECT_TRUE(TScratchDir::Read(path) == s.Old);
  EXPECT_FALSE(Exists(path + ".NEW"));
}

// An older backup left waiting by a replacement that was stopped: back under the backup's name
// where the backup is missing or is the file itself under a second name, gone where the backup
// holds the file as it was; a backup that is the file itself goes where no older one waits.
TEST(Recovery, OlderBackupLeftWaiting)
{
  const struct {
    const char* name;
    bool backup;        // a backup is there
    bool backupIsFile;  // it is a second name of the file
    bool older;         // an older backup waits under .bak.old
    const char* kept;   // the backup afterwards; null: none
  } cases[] = {
      {"stopped before the new file took its place", true, true, true, "older"},
      {"stopped while the backup was copied", false, false, true, "older"},
      {"stopped after the new file took its place", true, false, true, "backup"},
      {"stopped with no older backup", true, true, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", "the file");
    std::error_code ec;
    if (c.backupIsFile)
      fs::create_hard_link(fs::u8path(path), fs::u8path(path + ".bak"), ec);
    else if (c.backup)
      dir.Write("scene2.bin.bak", "backup");
    ASSERT_FALSE(ec) << ec.message();
    if (c.older)
      dir.Write("scene2.bin.bak.old", "older");
    EXPECT_TRUE(Files::RecoverInterruptedRuns(path));
    EXPECT_FALSE(Exists(path + ".bak.old"));
    EXPECT_EQ(TScratchDir::Read(path), "the file");
    if (c.kept) {
      EXPECT_EQ(TScratchDir::Read(path + ".bak"), c.kept);
      EXPECT_FALSE(Files::SameFile(path, path + ".bak"));
    } else {
      EXPECT_FALSE(Exists(path + ".bak"));
    }
  }
}

#pragma once
#include "binfile/FileGuard.h"
#include "binfile/Journal.h"
#include "binfile/OsFile.h"
#include "binfile/Reason.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A piece of a file in memory during a save in place: the file's bytes there, into which the
// writer puts the bytes its values should have. A value that the file holds already changes
// nothing; the others are kept, in the order of their positions.
class TFilePiece {
public:
  // The `count` bytes of the file from `start` on are at `old`.
  TFilePiece(int64_t start, const char* old, int64_t count) : start_(start), old_(old), count_(count) {}
  int64_t Start() const { return start_; }
  int64_t End() const { return start_ + count_; }
  // Puts the `count` bytes at the file's position `position`: the part of them that lies here.
  void Put(int64_t position, const void* bytes, int64_t count);
  // Puts the low `width` bytes (1 to 4) of `value`, little-endian. A value that lies wholly here,
  // that the file holds already and that no value put before lies over changes nothing, and is
  // passed over at once: a save puts every value of every record.
  void PutLE(int64_t position, uint32_t value, int width)
  {
    char bytes[8] = {};  // room for the widest piece SameBytes reads
    for (int i = 0; i < width; ++i)
      bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    const int64_t at = position - start_;
    if (at >= 0 && at + width <= count_ && SameSmall(old_ + at, bytes, width) && reach_ <= at)
      return;
    Put(position, bytes, width);
  }

  // A range of the piece whose bytes a value changes: the new bytes at Offset of Values().
  struct TChange {
    int64_t At;  // from the piece's start
    int64_t Length;
    size_t Offset;
  };
  // The changes, in increasing position, none overlapping another; where values were put over
  // each other, what the last put left, byte by byte.
  const std::vector<TChange>& Changes();
  const std::string& Values() const { return values_; }

private:
  // Whether the `width` bytes (1 to 4) at `a` and `b` are the same, compared as one word.
  static bool SameSmall(const char* a, const char* b, int width)
  {
    switch (width) {
      case 4: return std::memcmp(a, b, 4) == 0;
      case 2: return std::memcmp(a, b, 2) == 0;
      case 1: return *a == *b;
      default: return std::memcmp(a, b, static_cast<size_t>(width)) == 0;
    }
  }

  int64_t start_;
  const char* old_;
  int64_t count_;
  std::vector<TChange> changes_;
  std::string values_;
  bool sorted_ = true;
  // Where the changes put so far end, the furthest: bytes the file holds that are put from there
  // on lie under no change, and change nothing (a record's fields put out of order do not make
  // the records after it count as changes).
  int64_t reach_ = 0;
};

// The save of values into a file in place, all or nothing: the one way the record files
// (vehicles, weapons) write their file, the record copy too. The file keeps its length and its
// name; only bytes whose values change are written.
//
// Prepare reads the file once, through the one handle the save keeps open for writing: it checks
// that the file is still the one the guard knows (its length and the hash of its bytes), lets the
// writer put its values into each piece, keeps the ranges whose bytes change with their old bytes
// and works out the hash the file will have. Then the backup is made, the first time after the
// opening (TFileGuard::BackUpOnce). Nothing is written before all of that has gone through: a
// refusal is the guard's (Refusal(), Error()).
//
// Write puts the old bytes of those ranges in the rollback journal beside the file (Journal.h)
// and on the disk, writes the ranges (neighbouring ones in one write), flushes the file once and
// removes the journal. Once the file is flushed the save is complete, whatever becomes of the
// journal: an opening that finds the journal beside the file as the save left it removes it. A
// write or flush that fails is taken back from the journal's bytes before the failure is
// reported; where even that fails, the journal stays, and the next opening of the file takes the
// save back.
//
// A file that stands for another (TFileGuard::StandFor: a new, empty working copy of the file
// read) is filled instead: Prepare reads the file read a piece at a time, checks it as it would
// check the file itself, and writes each piece into the copy with the values put in, its way to
// the disk begun at once; Write has nothing left to write.
//
// Other runs of this program (another window, velkora-cli) neither save the file nor open it
// while a save holds it (Files::WritingLockSlot); a save waits a moment for another run that holds
// it (Files::SaveWait). A file marked read-only is refused (TRefusal::ReadOnly), and so is a save
// whose journal's name is taken (Files::JournalInTheWay says by what, and what to do).
class TInPlaceSave {
public:
  explicit TInPlaceSave(TFileGuard& guard) : guard_(guard) {}
  TInPlaceSave(const TInPlaceSave&) = delete;
  TInPlaceSave& operator=(const TInPlaceSave&) = delete;

  using TPut = std::function<void(TFilePiece& piece)>;
  // Reads the file and checks it, `put` giving the values, and makes the backup. False when
  // nothing may be written, with Error() and the guard's Refusal().
  bool Prepare(const TPut& put);
  // Reads `count` bytes at `position` of the file as it is now into `out`, before Prepare (what a
  // copy takes its bytes from); the number read, fewer where the file ends. -1 when the file cannot
  // be opened for the save, with Error() and the guard's Refusal().
  int64_t Read(int64_t position, char* out, int64_t count);
  // Whether Prepare found bytes that the save changes.
  bool Changes() const { return !runs_.empty(); }
  // Writes what Prepare found. `reached` (if given) hears, before each write, the position of the
  // file up to which the save has come (for a progress status). False with Error() when the
  // save failed; Outcome() then tells what became of the file.
  bool Write(const std::function<void(int64_t position)>& reached = {});
  // Write, as a record file's save shows it: the progress pop-up titled `caption`, its status the
  // name of each record (`name(i)` of the record that begins at `bases[i]`, in file order) as
  // the writes come to it, every name told, and the pop-up hidden at the end.
  bool WriteShowing(const std::string& caption, const std::vector<int32_t>& bases,
                    const std::function<const std::string&(size_t record)>& name);

  enum class TOutcome {
    NothingWritten,  // refused or failed before the first write to the file
    Written,         // saved
    TakenBack,       // failed half-way, and what was written was taken back: the file is as it was
    LeftToJournal,   // failed half-way, and could not be taken back now: the journal stays
    LeftUnfinished,  // failed half-way in a temporary of this run's own (TFileGuard::OwnTemporary), which goes
  };
  TOutcome Outcome() const { return outcome_; }
  // Why the save failed, as a clause.
  const TReason& Error() const { return error_; }
  // `lead` (what was not done: "The vehicles were not saved"), the reason and what became of the
  // file, as the message of a failed save.
  TReason Report(const TReason& lead) const;

private:
  // Opens the file for the save and takes the writing lock; false with the refusal.
  bool Open();
  bool Refuse(TFileGuard::TRefusal refusal, const TReason& why);
  bool Fail(TOutcome outcome, const TReason& why);
  // Puts the journal's old bytes back and flushes the file; false when it cannot, `wroteAny` then
  // telling whether any of them went in.
  bool TakeBack(bool& wroteAny);
  // Whether the file reads, in every range of the journal, the bytes the journal keeps.
  bool HoldsTheOldBytes();
  // Prepare for a file that stands for another (TFileGuard::StandFor): fills it.
  bool Fill(const TPut& put);

  // A range whose bytes change, its new bytes at Offset of newBytes_.
  struct TRun {
    int64_t Position;
    int64_t Length;
    size_t Offset;
  };
  // Ranges written in one write: runs_[First] to runs_[Last], and the unchanged bytes between them.
  struct TSpan {
    size_t First;
    size_t Last;
  };

  TFileGuard& guard_;
  TOsFile file_;
  bool opened_ = false;
  bool filled_ = false;  // Prepare has filled the file from the file it stands for
  std::string journalPath_;
  TRollbackJournal journal_;
  std::vector<TRun> runs_;
  std::vector<TSpan> spans_;
  std::string newBytes_;
  int64_t size_ = 0;
  uint64_t newHash_ = 0;
  TOutcome outcome_ = TOutcome::NothingWritten;
  TReason error_;
};

namespace Reasons {
inline constexpr TReasonForm NothingWritten = VELKORA_REASON("Reason", "%1: %2. Nothing was written.");
inline constexpr TReasonForm TakenBack =
    VELKORA_REASON("Reason", "%1: %2. What had been written was taken back: the file is as it was.");
inline constexpr TReasonForm LeftUnfinished =
    VELKORA_REASON("Reason", "%1: %2. The temporary file holds some of the new values and not others, and is removed.");
inline constexpr TReasonForm LeftToJournal =
    VELKORA_REASON("Reason",
                   "%1: %2. What had been written could not be taken back now, so the file holds some of "
                   "the new values and not others. The journal %3 beside it keeps the values the file had: "
                   "once the file can be written, open it again in Velkora to have them put back.");
inline constexpr TReasonForm ReadingFailed = VELKORA_REASON("Reason", "reading the file failed (%1)");
inline constexpr TReasonForm WritingFailed = VELKORA_REASON("Reason", "writing to the file failed (%1)");
inline constexpr TReasonForm FlushFailed = VELKORA_REASON("Reason", "the file could not be flushed to the disk (%1)");
inline constexpr TReasonForm JournalNotRemoved =
    VELKORA_REASON("Reason", "%1; its journal %2 could not be removed (%3), and an opening finds the file as it was");
inline constexpr TReasonForm NotCheckedBeforeSave =
    VELKORA_REASON("Reason", "the file was not checked before the save");
inline constexpr TReasonForm AnotherRunSaves = VELKORA_REASON(
    "Reason", "another run of Velkora is reading or saving the file at this moment: save again once it is done");
inline constexpr TReasonForm CannotOpenForWriting = VELKORA_REASON("Reason", "the file cannot be opened for writing");
inline constexpr TReasonForm JournalFolderTakesNoFiles = VELKORA_REASON(
    "Reason",
    "a save makes its journal %1 beside the file before it writes, and the folder %2 takes no new files (%3): make the "
    "folder writable, or copy the file into a folder you can write to and open it there, then save again");
inline constexpr TReasonForm JournalNotMade = VELKORA_REASON("Reason", "the journal %1 could not be made (%2)");
inline constexpr TReasonForm JournalWithoutAccess =
    VELKORA_REASON("Reason", "the journal %1 could not be given the file's access rights (%2)");
inline constexpr TReasonForm JournalNotWritten = VELKORA_REASON("Reason", "the journal %1 could not be written (%2)");
inline constexpr TReasonForm JournalNotFlushed =
    VELKORA_REASON("Reason", "the journal %1 could not be flushed to the disk (%2)");
inline constexpr TReasonForm JournalLeft = VELKORA_REASON("Reason", "the journal %1 could not be removed (%2)");
}  // namespace Reasons

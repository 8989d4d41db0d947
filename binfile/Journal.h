#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The rollback journal of a save in place: the old bytes of every range the save writes, kept in
// a file beside the game file until the save is on the disk, so that a save stopped half-way (the
// program killed, the computer off, a write that failed) can be taken back and the file is old or
// new, never a mix. It lies next to the file a link leads to, named `<file>.velkora-journal`.
//
// The save writes it and puts it on the disk before its first write to the file, and removes it
// once the file is on the disk; from then on the save is complete. Opening a file that has one
// (Files::RecoverInterruptedRuns) removes it where the file is as the save leaves it, byte for
// byte (its length and the hash of all of its bytes): the save was complete. Otherwise it takes
// the save back, but only where the journal fits the file: the file with the journal's old bytes
// put back must be the file as it was before that save, byte for byte. A journal that does not
// fit is never applied.
//
// A journal is applied only where it is this program's own for the file (Files::TOpening): a plain
// file beside it, of the file's owner or the user who runs the program, naming the file it belongs
// to; it has the file's access rights, since it holds the file's bytes.
//
// The format, every number an unsigned 64-bit little-endian integer (Windows and POSIX alike):
//
//   header, 96 bytes:
//     0   16 bytes "VELKORA-JOURNAL\n"
//     16  the format's version, 2
//     24  the file's length (an in-place save keeps it)
//     32  HashBytes of the file's bytes before the save
//     40  HashBytes of the file's bytes as the save leaves it
//     48  the number of ranges
//     56  the length of the ranges' part that follows the header
//     64  HashBytes of that part
//     72  the run that wrote it (Files::RunId)
//     80  HashBytes of the file's name (its last part): the file it belongs to
//     88  HashBytes of the header's bytes 0 to 87
//   the ranges, in increasing position, none overlapping the one before, each at least one byte:
//     the range's position, its length, then that many bytes: what the file held there
//
// A save that is complete but cannot remove its journal marks it as finished: the first 16 bytes
// zero. A journal is written with one write and flushed before the save writes the file. A journal
// shorter than its header was stopped while it was being made, and one whose header is whole but
// whose ranges are cut short or fail their hash was stopped while being written: in both cases
// the save never began to write the file. Anything else that fails a check is damaged.
class TRollbackJournal {
public:
  int64_t FileSize = 0;   // the file's length, before and after the save
  uint64_t OldHash = 0;   // Files::HashBytes of the file before the save
  uint64_t NewHash = 0;   // and after it
  uint64_t RunId = 0;     // the run that wrote it
  uint64_t NameHash = 0;  // Files::HashBytes of the name of the file it belongs to (BelongsTo)
  // As the header read last states them (DecodeHeader): the ranges' count and the length of their part.
  uint64_t StatedCount = 0;
  uint64_t StatedBodyLength = 0;

  // Makes it the journal of the file `path` (NameHash), written by this run (RunId).
  void BelongsTo(const std::string& path);
  // Whether it names the file `path` as its own.
  bool Names(const std::string& path) const;

  // Adds the `count` bytes the file holds at `position` before the save; each range lies after
  // the one added before it.
  void Add(int64_t position, const char* oldBytes, int64_t count);
  size_t Count() const { return ranges_.size(); }
  int64_t Position(size_t i) const { return ranges_[i].Position; }
  int64_t Length(size_t i) const { return ranges_[i].Length; }
  const char* OldBytes(size_t i) const { return old_.data() + ranges_[i].Offset; }

  // The journal file's bytes.
  std::string Encode() const;

  enum class TRead {
    Whole,       // every check passed: the journal can be tried on the file
    Finished,    // marked as finished (its first 16 bytes zero): its save is complete
    Unfinished,  // shorter than its header: its save had not begun to write the file
    Torn,        // the header is whole (FileSize and the hashes are known), the ranges are not
    Damaged,     // the header fails its checks: nothing in it can be trusted
  };
  // Reads a journal file's bytes into this object (Whole; for Torn only the header's numbers).
  TRead Decode(const std::string& bytes);
  // Reads the header alone (HeaderSize bytes at `header`): Damaged, Finished, or Whole when its
  // numbers can be trusted, which then tell what the rest should be (StatedBodyLength), to be
  // checked against the journal's length and the file's before anything more is read.
  TRead DecodeHeader(const char* header);
  // Reads the ranges' part that follows a header DecodeHeader took (`length` bytes at `body`):
  // Whole, Torn when it is not the part the header states, Damaged when its ranges cannot be.
  TRead DecodeBody(const char* body, size_t length);

  // Puts the old bytes of the ranges into `piece`, which holds the `count` bytes of the file
  // from `start` on: the part of each range that lies in it.
  void PutBack(int64_t start, char* piece, int64_t count) const;

  // Where the journal of the file `path` lies: next to the file a symbolic link leads to.
  static std::string PathOf(const std::string& path);

  static constexpr int64_t HeaderSize = 96;

private:
  struct TRange {
    int64_t Position;
    int64_t Length;
    size_t Offset;  // in old_
  };
  std::vector<TRange> ranges_;
  std::string old_;
  uint64_t bodyHash_ = 0;  // as the header states it
};

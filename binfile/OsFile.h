#pragma once
#include "binfile/Reason.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace Files {
struct TFileFacts;
}

// A file opened through the system's own calls, with positioned reads and writes and no
// buffer of its own, so every read sees what every write (through any handle) left. Paths are
// UTF-8. Each operation returns true on success; on failure Error() holds the system's
// reason (it is cleared by a successful Open). Other handles on the same file, for reading,
// writing or deleting, stay possible while it is open: on Windows too, a file held open for
// reading can be replaced by a rename.
class TOsFile {
public:
  enum class Mode {
    Read,  // an existing file, for reading only
    // An existing regular file, for reading only, as a file found in a folder is read: a symbolic
    // link is not followed, and a named pipe, a device or a folder is refused at once (opening a
    // pipe never waits for a writer).
    ReadRegular,
    ReadWriteExisting,  // an existing file, for reading and writing; never created, never truncated
    CreateTruncate,     // for reading and writing, created when missing and cut to length 0
    CreateNew,          // a new file, for reading and writing; fails when the name is taken
    // An existing file, device or pipe, for writing only (WriteOn); never created or truncated. A
    // named pipe that no program reads is waited on for a few seconds, then refused.
    WriteExisting,
  };

  TOsFile() = default;
  ~TOsFile();
  TOsFile(const TOsFile&) = delete;
  TOsFile& operator=(const TOsFile&) = delete;

  // Opens `path`, closing what this object held before. A folder is not a file: it fails.
  bool Open(const std::string& path, Mode mode);
  bool IsOpen() const { return handle_ != kNoHandle; }
  // The file's length in bytes now (a device that has none reports 0).
  bool Size(int64_t& size);
  // What the system says of the open file (Files::FactsOf for a path).
  bool Facts(Files::TFileFacts& facts);
  // Reads up to `count` bytes at `position` into `out`; `done` tells how many were read,
  // fewer than `count` only where the file ends.
  bool Read(int64_t position, char* out, int64_t count, int64_t& done);
  // Reads up to `count` bytes from where the previous ReadOn ended (the start, after Open), also
  // from a pipe or a device, which have no positions; `done` tells how many were read, fewer than
  // `count` only where the data ends.
  bool ReadOn(char* out, int64_t count, int64_t& done);
  // Writes all `count` bytes at `position`; a file shorter than that grows.
  bool Write(int64_t position, const char* bytes, int64_t count);
  // Writes all `count` bytes after what the previous WriteOn wrote (at the start, after Open),
  // also to a pipe or a device, which have no positions.
  bool WriteOn(const char* bytes, int64_t count);
  // Waits until everything written so far is on the disk.
  bool Flush();
  // Flush for bytes written over a file's own, its length kept: waits until they are on the disk
  // with what is needed to read them back, not the file's times (fdatasync where the system has it).
  bool FlushData();
  // Lets the system start putting the `count` bytes written at `position` on the disk now, so
  // that a Flush after a long copy has less left to wait for. Only a hint: it reports nothing
  // and does nothing where the system has no such call.
  void StartWriteBack(int64_t position, int64_t count);
  // Copies `count` bytes at `fromPosition` of `from` (open for reading) to `position` of this
  // file: inside the system where it can, as cp does (copy_file_range), else through a buffer of
  // this process. False with Error() (this file's, or `from`'s where reading failed),
  // also when `from` ends before the `count` bytes.
  bool CopyFrom(TOsFile& from, int64_t fromPosition, int64_t position, int64_t count);

  // A lock on one byte of the file that other processes see (and other handles of this one): the
  // byte at `slot`, far beyond any data, so that no read or write of the file meets it (on Windows
  // a locked byte could not be read). Exclusive needs a file open for writing; shared ones may be
  // held by many handles at once, never beside an exclusive one. Held until Close.
  enum class TLock {
    Taken,        // the lock is held now
    Busy,         // another handle holds a lock that excludes it
    Unavailable,  // the system or the volume has no such locks (Error() says why)
  };
  TLock TryLock(int64_t slot, bool exclusive);

  // Releases the file, also when the system reports an error doing so. Closing a closed
  // file does nothing and succeeds.
  bool Close();
  // Why the last operation failed: the system's message (a text); empty after a successful Open.
  const TReason& Error() const { return error_; }
  // Whether the last failure was a refusal of the system's rights (the file or its folder may not
  // be changed by this user, or the volume is read-only), rather than a fault.
  bool Denied() const { return denied_; }

private:
  static constexpr intptr_t kNoHandle = -1;  // also INVALID_HANDLE_VALUE on Windows
  // False with the text `why` as Error().
  bool Refuse(const std::string& why);
  bool FailWithSystemError();
  // Fail with the system's text for `code`, a refusal of rights (Denied()).
  bool FailDenied(std::errc code);
  // False with the reason when the file is not open or the range is negative.
  bool CheckRange(int64_t position, int64_t count);
  // Read at `position`, or with none where the last ReadOn ended.
  bool ReadFrom(const int64_t* position, char* out, int64_t count, int64_t& done);
  bool FlushSome(bool dataOnly);
  // Write at `position`, or with none where the last WriteOn ended.
  bool WriteTo(const int64_t* position, const char* bytes, int64_t count);

  // The system's side of each operation (PlatformPosix.cpp, PlatformWindows.cpp); on failure each
  // has called FailWithSystemError or Refuse.
  bool OpenHandle(const std::string& path, Mode mode);
  bool HandleSize(int64_t& size);
  bool HandleFacts(Files::TFileFacts& facts);
  // One read or write of at most 1 GiB, at `position` or with none; `got` 0 where the data ends.
  bool ReadChunk(const int64_t* position, char* out, int64_t want, int64_t& got);
  bool WriteChunk(const int64_t* position, const char* bytes, int64_t want, int64_t& put);
  bool FlushHandle(bool dataOnly);
  void StartHandleWriteBack(int64_t position, int64_t count);
  // Copies what it can of the range inside the system, moving the positions and `count` on; leaves
  // them as they are where the system cannot copy between these files.
  bool CopyInside(TOsFile& from, int64_t& fromPosition, int64_t& position, int64_t& count);
  TLock LockSlot(int64_t slot, bool exclusive);
  // Closes `handle`, unlocking the slots this object locked; false where the system reports an error.
  bool ReleaseHandle(intptr_t handle);

  intptr_t handle_ = kNoHandle;  // a file descriptor, or a Windows HANDLE
  bool writable_ = false;
  int64_t lockedSlots_[2] = {-1, -1};  // the slots TryLock took, unlocked before Close (Windows)
  std::string path_;                   // as opened, for the injected faults
  TReason error_;
  bool denied_ = false;
};

#pragma once
#include <cstdint>
#include <string>

// File-system services that differ between Windows and the rest. Paths are UTF-8.

// Puts the file `from` in the place of `to` in one step, replacing an existing `to`.
// On Windows the move is retried briefly while another program (a virus scanner, the
// game) holds either file. Returns true on success; on failure `error` (if given) holds
// the reason and both files are as they were: "the file is in use by another program" when
// another program's hold on either file prevents it, otherwise the system's own text.
bool ReplaceFileAtomically(const std::string& from, const std::string& to, std::string* error = nullptr);

// A file opened through the system's own calls, with positioned reads and writes and no
// buffer of its own, so every read sees what every write (through any handle) left.
// Each operation returns true on success; on failure ErrorString() holds the system's
// reason (it is cleared by a successful Open). Other handles on the same file, for
// reading, writing or deleting, stay possible while it is open: on Windows too, a file
// held open for reading can be replaced by a rename.
class TOsFile {
public:
  enum class Mode {
    Read,               // an existing file, for reading only
    ReadWriteExisting,  // an existing file, for reading and writing; never created, never truncated
    CreateTruncate,     // for reading and writing, created when missing and cut to length 0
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
  // Reads up to `count` bytes at `position` into `out`; `done` tells how many were read,
  // fewer than `count` only where the file ends.
  bool Read(int64_t position, char* out, int64_t count, int64_t& done);
  // Writes all `count` bytes at `position`; a file shorter than that grows.
  bool Write(int64_t position, const char* bytes, int64_t count);
  // Waits until everything written so far is on the disk.
  bool Flush();
  // Releases the file, also when the system reports an error doing so. Closing a closed
  // file does nothing and succeeds.
  bool Close();
  const std::string& ErrorString() const { return error_; }

private:
  static constexpr intptr_t kNoHandle = -1;  // also INVALID_HANDLE_VALUE on Windows
  bool Fail(const std::string& why);
  bool FailWithSystemError();

  intptr_t handle_ = kNoHandle;  // a file descriptor, or a Windows HANDLE
  bool writable_ = false;
  std::string error_;
};

// Failures to inject into every TOsFile opened for writing, for tests of what the callers
// do when a disk fills up or a device fails. A fault reports an error text as the system
// would; data before a failing write's limit is still written, as on a full disk.
struct TFileFaults {
  // The write that would take the bytes written (by all files, since the faults were set)
  // past this many writes only up to it and then fails. Negative: never.
  int64_t FailAfterBytes = -1;
  // The write call with this number (1 = the first since the faults were set) fails
  // without writing anything. 0: never.
  int FailWriteCall = 0;
  bool FailFlush = false;           // every Flush of a writable file fails
  bool FailClose = false;           // every Close of a writable file fails (the file is released)
  bool FailOpenForWriting = false;  // every Open in a writing mode fails
  // Every ReplaceFileAtomically fails at once, touching neither file, as if the system had
  // refused the rename with this error code (GetLastError() on Windows, errno elsewhere).
  // 0: never.
  int FailReplaceWith = 0;
};

// Installs `faults` (nullptr removes them) and restarts the counts of bytes and calls.
// The caller keeps ownership and keeps the object alive while it is installed.
void SetFileFaults(const TFileFaults* faults);

#pragma once
#include <cstdint>
#include <string>

// File-system services that differ between Windows and the rest. Paths are UTF-8.

// Puts the file `from` in the place of `to` in one step, replacing an existing `to`. The caller
// has put `from`'s bytes on the disk first (TOsFile::Flush, FlushFileToDisk).
// On Windows the move is retried briefly while another program (a virus scanner, the
// game) holds either file. Returns true on success; on failure `error` (if given) holds
// the reason and both files are as they were: "the file is in use by another program" when
// another program's hold on either file prevents it, otherwise the system's own text.
// `to` keeps what it was: when it is a symbolic link, the file it leads to is replaced and the
// link stays; `from` gets the old file's permissions (and its owner, where the system lets this
// user give it; failing that is ignored) before the rename. After the rename the folder's entry
// is flushed to the disk (POSIX; Windows writes the move through).
bool ReplaceFileAtomically(const std::string& from, const std::string& to, std::string* error = nullptr);

// Gives the file `existing` the second name `link` (a hard link: both names lead to the same
// bytes), replacing a file of that name in one step, and flushes the folder's entry. False with
// `error` where the volume has no such links or refuses this one (another volume, FAT, some
// network shares); `link` is then as it was.
bool LinkFileReplacing(const std::string& existing, const std::string& link, std::string* error = nullptr);

// The file that `path` names, with every symbolic link on the way resolved; `path` itself when
// it names nothing that exists. Copies meant to replace a file are made next to this one.
std::string ResolveLinks(const std::string& path);

// Gives the file `to` the permissions of the file `from`: the mode bits on POSIX, the access
// rules and attributes on Windows; and its owner and group where the system allows (a failure
// there is ignored). False with `error` when the permissions could not be read or set.
bool CopyFileAccess(const std::string& from, const std::string& to, std::string* error = nullptr);

// Waits until the folder holding `path` has its entries (a rename just made in it) on the disk.
// Does nothing on Windows, whose moves are written through, and where a folder cannot be flushed.
bool FlushFolderOf(const std::string& path, std::string* error = nullptr);

// Whether TOsFile::Flush and FlushFolderOf wait for the disk (the default). Turned off only to
// measure what the waiting costs.
void SetDiskFlushes(bool enabled);

// The length of the file at `path` (a symbolic link followed) and its last modification time, in
// the file system's finest unit (100 ns on Windows, 1 ns elsewhere), for telling one reading from
// another. False when it cannot be seen or is a folder.
bool FileSizeAndTime(const std::string& path, int64_t& size, int64_t& modified);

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
  // Lets the system start putting the `count` bytes written at `position` on the disk now, so
  // that a Flush after a long copy has less left to wait for. Only a hint: it reports nothing
  // and does nothing where the system has no such call.
  void StartWriteBack(int64_t position, int64_t count);
  // Releases the file, also when the system reports an error doing so. Closing a closed
  // file does nothing and succeeds.
  bool Close();
  const std::string& ErrorString() const { return error_; }

private:
  static constexpr intptr_t kNoHandle = -1;  // also INVALID_HANDLE_VALUE on Windows
  bool Fail(const std::string& why);
  bool FailWithSystemError();
  // False with the reason when the file is not open or the range is negative.
  bool CheckRange(int64_t position, int64_t count);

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
  bool FailLink = false;            // every LinkFileReplacing fails, as on a volume without links
  // Every ReplaceFileAtomically fails at once, touching neither file, as if the system had
  // refused the rename with this error code (GetLastError() on Windows, errno elsewhere).
  // 0: never.
  int FailReplaceWith = 0;
};

// Installs `faults` (nullptr removes them) and restarts the counts of bytes and calls.
// The caller keeps ownership and keeps the object alive while it is installed.
void SetFileFaults(const TFileFaults* faults);

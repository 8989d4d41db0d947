#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// FNV-1a (64 bits) of `count` bytes, continuing from `hash`, taking the bytes as little-endian
// 64-bit words and the last `count` % 8 of them one by one. A hash taken in pieces equals the
// hash taken at once when every piece but the last is a multiple of 8 bytes long.
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
uint64_t HashBytes(const char* bytes, size_t count, uint64_t hash = kHashStart);

// What a file is on disk: its length, its last modification time and a hash of its bytes.
struct TFileFingerprint {
  int64_t Size = -1;     // -1: the file could not be seen or read
  int64_t Modified = 0;  // the modification time, in ticks of the file system's clock
  uint64_t Hash = 0;     // of all of its bytes; 0 in a stamp (FileStamp)
};

// The file's length and modification time now, without reading it; Size -1 when it cannot be seen.
TFileFingerprint FileStamp(const std::string& path);
// The stamp and the hash of the bytes read now; Size -1 when the file cannot be read in full.
TFileFingerprint FileFingerprint(const std::string& path);

// Copies the file `from` to `to` without ever leaving a half-written `to`: into `to` + ".NEW"
// first, which is flushed to the disk and then renamed to `to` (ReplaceFileAtomically: an
// existing `to` keeps its link and its permissions; a new one gets those of `from`). `hash`
// (if given) receives the hash of the bytes copied. False with `why` in plain words when
// anything fails; `to` is then as it was.
bool CopyFileSafely(const std::string& from, const std::string& to, std::string& why, uint64_t* hash = nullptr);

// Opens the file for writing and waits until everything written to it is on the disk.
bool FlushFileToDisk(const std::string& path, std::string& why);

// The safety checks of one opened game file, shared by the three file classes: whether the file
// on disk is still the one that was read (or last written by this program), whether it can be
// written, and the backup `<path>.bak` made before the first write after the file was opened.
// A file counts as unchanged while its length and the hash of its bytes are the same; its
// modification time is the quick test that spares reading it.
class TFileGuard {
public:
  // Why the last check refused a write; nothing had been written then.
  enum class TRefusal {
    None,
    Changed,     // another program changed the file since it was read
    Unreadable,  // the file is gone or cannot be read any more
    Unwritable,  // the file cannot be opened for writing
    NoBackup,    // the backup could not be made
  };

  // The file at `path` has been opened and `bytes` (all of it) read; without `bytes` the guard
  // reads the file itself, so it should be called before the records are read from it. Opening
  // again the same path as it was last read or written here keeps the backup already made
  // (a reload after this program's own write); any other opening starts afresh.
  void Opened(const std::string& path, const std::string& bytes);
  void Opened(const std::string& path);
  // This program has written the file: the file as it is now is the one to compare with.
  void Written();
  // Forgets the file.
  void Close();

  const std::string& Path() const { return path_; }
  const TFileFingerprint& Fingerprint() const { return fingerprint_; }

  enum class TDiskState {
    Same,     // the length and the bytes are those read or written here
    Changed,  // the file can be read, and its length or bytes differ
    Gone,     // the file is gone or cannot be read
  };
  // The file on disk now, compared by reading all of it.
  TDiskState DiskState();
  // Whether the file has been changed (DiskState() Changed), reading it only when its length or
  // modification time differ; for telling the user, not for guarding a write.
  bool SeemsChangedOnDisk();

  // The checks before the first write of a save, a record copy or a script save, each false with
  // Refusal() and Why() when it fails: the file is still the one read; it can be opened for
  // writing (for writes in place); the backup is made, the first time after the opening.
  bool CheckUnchanged();
  bool CheckWritable();
  bool BackUpOnce();
  // CheckUnchanged, CheckWritable and BackUpOnce in turn.
  bool BeforeWriteInPlace();
  TRefusal Refusal() const { return refusal_; }
  const std::string& Why() const { return why_; }
  // Whether the backup has been made since the file was opened.
  bool BackedUp() const { return backedUp_; }

  // Where the backup of `path` goes: `<path>.bak`, next to it.
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  // Puts the backup of `path` back in its place through the same safe copy. False with `why`.
  static bool RestoreBackup(const std::string& path, std::string& why);

private:
  bool Refuse(TRefusal refusal, std::string why);
  void Take(const std::string& path, const TFileFingerprint& now);

  std::string path_;
  TFileFingerprint fingerprint_;
  bool backedUp_ = false;
  TRefusal refusal_ = TRefusal::None;
  std::string why_;
};

#pragma once
#include "binfile/Reason.h"

#include <cstdint>
#include <string>
#include <vector>

// File-system operations that differ between Windows and the rest. Paths are UTF-8; a failure
// gives its reason through `error` (when given): the system's message as a text.
namespace Reasons {

inline constexpr TReasonForm FileInUse = VELKORA_REASON("Reason", "the file is in use by another program");
inline constexpr TReasonForm IsAFolder = VELKORA_REASON("Reason", "%1 is a folder");

}  // namespace Reasons

namespace Files {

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
bool ReplaceFileAtomically(const std::string& from, const std::string& to, TReason* error = nullptr);

// ReplaceFileAtomically without the flush of the folder, for a caller that puts many files into
// one folder and flushes it once (TSafeReplacement::CommitAll).
bool ReplaceFileUnflushed(const std::string& from, const std::string& to, TReason* error = nullptr);

// Gives the file `existing` the second name `link` (a hard link: both names lead to the same
// bytes), replacing a file of that name in one step. False with `error` where the volume has no
// such links or refuses this one (another volume, FAT, some network shares); `link` is then as it
// was. The folder is not flushed: the replacement the link is made for does that.
bool LinkFileReplacing(const std::string& existing, const std::string& link, TReason* error = nullptr);

// Gives the file `existing` the second name `link`, which must be free. False with `error`.
bool LinkFile(const std::string& existing, const std::string& link, TReason* error = nullptr);

// Moves the file `from` to the name `to` in one step, replacing a file there, and changes nothing
// else (no access rules, no flush). False with `error`, as ReplaceFileAtomically.
bool RenameReplacing(const std::string& from, const std::string& to, TReason* error = nullptr);

// Removes the name `path` of a file (its bytes stay while another name leads to them). True when
// nothing of that name is left, also when there was none; false with `error` when the name cannot
// be removed (another program holds the file, the folder cannot be changed) or names a folder.
bool RemoveFile(const std::string& path, TReason* error = nullptr);

// Whether the paths `a` and `b` name the same file, however they are spelt: where both exist, by
// the file's identity (its volume and index on Windows, its device and inode elsewhere), so that
// links and second names count too; otherwise by their absolute, normalised text, letter case
// ignored on Windows. An empty path names no file.
bool SameFile(const std::string& a, const std::string& b);

// Whether the process's standard output is the file `path` names, by the file's identity as
// SameFile tells it (so a file, or the pipe /dev/stdout leads to). False where standard output is
// a console, is closed, or `path` names nothing that exists.
bool IsStandardOutput(const std::string& path);

// The position in `paths` of the first that names the file `file`, as SameFile tells; -1 when none
// does. Many paths in one folder are told by one look at the folder where that proves them all
// apart from `file`: `file` has no second name and lies in another folder, and no symbolic link
// in the folder leads to it. Otherwise each path is compared as SameFile compares it.
int FirstNaming(const std::vector<std::string>& paths, const std::string& file);

// The file that `path` names, with every symbolic link on the way resolved; `path` itself when
// it names nothing that exists. Copies meant to replace a file are made next to this one.
std::string ResolveLinks(const std::string& path);

// Gives the file `to` the permissions of the file `from`: the mode bits on POSIX, the access
// rules and attributes on Windows; and its owner and group where the system allows (a failure
// there is ignored). False with `error` when the permissions could not be read or set.
bool CopyFileAccess(const std::string& from, const std::string& to, TReason* error = nullptr);

// Waits until the folder holding `path` has its entries (a rename just made in it) on the disk.
// Does nothing on Windows, whose moves are written through, and where a folder cannot be flushed.
bool FlushFolderOf(const std::string& path, TReason* error = nullptr);

// Whether TOsFile::Flush and FlushFolderOf wait for the disk (the default). Turned off only to
// measure what the waiting costs.
void SetDiskFlushes(bool enabled);

// The length of the file at `path` (a symbolic link followed) and its last modification time, in
// the file system's finest unit (100 ns on Windows, 1 ns elsewhere), for telling one reading from
// another. False when it cannot be seen or is a folder.
bool FileSizeAndTime(const std::string& path, int64_t& size, int64_t& modified);
// The modification time, in FileSizeAndTime's unit, that a file written `seconds` ago would have.
int64_t FileTimeSecondsAgo(int seconds);
// The identity of the file at `path` (a symbolic link followed), its volume and index on Windows,
// its device and inode elsewhere; and the time of its last change of any kind, in the system's
// own ticks: the status change time, which every write, every change of the file's times or
// access and every rename into its place moves, and which no program sets at will. `changed` is 0
// where the volume keeps no such time (FAT); `settled` tells whether it lay further back than two
// seconds when it was read. False when the file cannot be seen.
bool FileIdentityAndChange(const std::string& path, uint64_t& volume, uint64_t& index, int64_t& changed, bool& settled);

// Opens the file for writing and waits until everything written to it is on the disk.
bool FlushFileToDisk(const std::string& path, TReason* error = nullptr);
// Waits until everything written to the files `paths` is on the disk, file by file (never the
// whole volume, which would wait for other programs' writes too), several side by side. Their
// folders are not flushed. False with `error` when a flush fails.
bool FlushFilesToDisk(const std::vector<std::string>& paths, TReason* error = nullptr);

// Puts the files written into one folder on the disk together. Where the system can flush the
// folder's whole volume at once and that waits for each file as the file's own flush would (Linux,
// on its local file systems), Flush does that once for the files in the folder: for many files far
// less than a flush each, though it also waits for what other programs wrote to that volume.
// Elsewhere, for a few files, and for files outside the folder, it flushes them as
// FlushFilesToDisk does. The object is made before the files are written, so that Flush also
// reports the volume's write errors that came in the meantime.
class TFlushTogether {
public:
  explicit TFlushTogether(const std::string& folder);
  ~TFlushTogether();
  TFlushTogether(const TFlushTogether&) = delete;
  TFlushTogether& operator=(const TFlushTogether&) = delete;

  // Waits until everything written to the files `paths` is on the disk. Their folders are not
  // flushed. False with `error` when a flush fails.
  bool Flush(const std::vector<std::string>& paths, TReason* error = nullptr);
  // Whether Flush flushes the volume as a whole (for the tests): many files in the folder, on a
  // file system whose flush of the volume waits for each file.
  bool FlushesTheVolume(size_t files) const;

  // The least number of files in the folder for which the volume is flushed instead of each file.
  static constexpr size_t ManyFiles = 16;

private:
  std::string folder_;
  intptr_t handle_ = -1;  // the folder, open for a flush of its volume, or -1
};

// What the file system says of one name, the last symbolic link on the way not followed.
struct TFileFacts {
  enum class TType { None, Regular, Folder, Link, Other };
  TType Type = TType::None;  // None: nothing of that name, or it cannot be looked at
  // The file's identity, however it is named: its volume and its index there (device and inode).
  uint64_t Volume = 0;
  uint64_t Index = 0;
  uint64_t Links = 0;  // the names the file has
  int64_t Size = 0;
  // Who owns it, as the system names its users (a user number, a security identifier).
  std::string Owner;
  // Whether users other than its owner may change it (a folder: make and remove files in it), as
  // its mode bits say (group or others may write). Windows gives rights by access rules, which are
  // not read here: false there.
  bool OthersMayWrite = false;
  bool SameFileAs(const TFileFacts& other) const
  {
    return Type != TType::None && other.Type != TType::None && Volume == other.Volume && Index == other.Index;
  }
};
// The facts of `path`; false (Type None) when there is nothing of that name or it cannot be looked at.
bool FactsOf(const std::string& path, TFileFacts& facts);
// The user this program runs as, named as TFileFacts::Owner names owners.
std::string RunningUser();
// Whether `owner` (as TFileFacts::Owner names it) is the system's superuser (root; on Windows the
// Administrators group or the system itself), who could change any file anyway.
bool IsSuperuser(const std::string& owner);
// Whether the file at `path` is marked read-only: no one may write it by its mode bits (POSIX, so
// even a user whom the system would let write it), or it has the read-only attribute (Windows).
bool IsReadOnly(const std::string& path);
// A number that tells this run of the program from others (random, made once per process).
uint64_t RunId();

// Whether a file that another program holds keeps every one of its names until it is let go
// (Windows): a second name given to it may then be neither removed nor replaced meanwhile.
bool HeldFilesKeepTheirNames();

// Whether the file at `path` can be renamed, replaced or removed now as far as other programs go:
// false, with `error` ("the file is in use by another program"), where one holds it open without
// sharing its deletion (Windows; a game may), so that a new file could not take its place. Any
// other obstacle is left to the step that meets it.
bool CanReplace(const std::string& path, TReason* error = nullptr);

}  // namespace Files

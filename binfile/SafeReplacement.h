#pragma once
#include "binfile/OsFile.h"
#include "binfile/OwnMark.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Files {
class TFlushTogether;
}

namespace Reasons {

inline constexpr TReasonForm TemporaryMadeAlready =
    VELKORA_REASON("Reason", "the temporary file %1 has been made already");
inline constexpr TReasonForm TemporaryNotMade = VELKORA_REASON("Reason", "the temporary file %1 cannot be made (%2)");
inline constexpr TReasonForm TemporaryNotMadeYet = VELKORA_REASON("Reason", "the temporary file %1 has not been made");
inline constexpr TReasonForm InTheWayNotRemovable =
    VELKORA_REASON("Reason", "%1 is in the way and is no file that can be removed");

}  // namespace Reasons

// The one way a file is replaced by new content: never half-written, never written into in place.
// The new bytes go into a temporary file next to the file that `target` names (through symbolic
// links: the temporary lies next to the file a link leads to, and the link stays a link), named
// with `suffix` added to that file's name. The caller writes through it; Commit puts its bytes on
// the disk, gives it the target's access (mode, owner and group, or the access rules on Windows),
// renames it into the target's place in one step and flushes the folder. Until then the target
// is untouched. An object that goes without a successful Commit removes its temporary, unless
// told to Keep it; so does an interrupt of a program that catches them (binfile/Interrupts.h).
//
// The temporary is always a file of its own: a file left under its name (by an interrupted
// attempt, or a second name of the target itself) is removed first, and Open fails before anything
// is written when that cannot be done or when something other than a file is in the way. An
// existing file is never truncated or written into under the temporary's name.
//
// A marked replacement (the default) claims its temporary with a TOwnMark for as long as it is its
// own, so that a later opening of the target that finds it left (the program was killed) knows it
// this program's and removes it, and another run does not take the name meanwhile. Files written
// by the hundred into a folder of the user's (exported scripts), where no opening looks, need none.
class TSafeReplacement {
public:
  explicit TSafeReplacement(const std::string& target, const std::string& suffix = ".NEW", bool marked = true);
  ~TSafeReplacement();
  TSafeReplacement(const TSafeReplacement&) = delete;
  TSafeReplacement& operator=(const TSafeReplacement&) = delete;

  // The file that is replaced (links resolved), and the temporary beside it.
  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temporary_; }

  // Creates the temporary, empty and open for writing. False with `error`.
  bool Open(TReason* error = nullptr);
  // The temporary's handle, open from Open until Close, Flush or Commit, for writes at any position.
  TOsFile& File() { return file_; }
  // Writes `bytes` after everything Write and CopyFrom have written so far.
  bool Write(const std::string& bytes, TReason* error = nullptr);
  // Writes the whole file `source` after everything written so far, but no more than `atMost`
  // bytes of it where that is not negative (a device that never ends is not copied until the disk
  // is full); `copiedHash` (if given) receives HashBytes of the bytes copied. Without it the bytes
  // are copied inside the system where it can (TOsFile::CopyFrom).
  bool CopyFrom(const std::string& source, uint64_t* copiedHash = nullptr, TReason* error = nullptr,
                int64_t atMost = -1);
  // Releases the handle and keeps the temporary, for writers that open it by its path; Commit
  // then flushes what they wrote.
  bool Close(TReason* error = nullptr);
  // Puts the temporary's bytes on the disk and releases the handle, for a caller with a step of
  // its own between the flush and the rename. Commit does it when it has not been done.
  bool Flush(TReason* error = nullptr);
  // Flushes (unless Flush has done it), gives the temporary the target's access when there is a
  // target, renames it to the target's name and flushes the folder. False with `error`; the
  // target is then as it was.
  bool Commit(TReason* error = nullptr);
  // Commits many replacements together, as a folder of new files needs: every temporary is
  // released and put on the disk in one go (Files::FlushFilesToDisk), then each is renamed into
  // its target's place, and each folder is flushed once at the end. False with `error` at the
  // first that fails; the ones before it are then in place, it and the rest are not.
  static bool CommitAll(const std::vector<TSafeReplacement*>& replacements, TReason* error = nullptr);
  // The same with the temporaries put on the disk by `flush`, made before they were written: for
  // a folder of many new files, one flush of their volume where the system allows it.
  static bool CommitAll(const std::vector<TSafeReplacement*>& replacements, Files::TFlushTogether& flush,
                        TReason* error = nullptr);
  // Leaves the temporary where it is when this object goes: a complete copy that could not take
  // the target's place, kept for the user (who is told its name); an interrupt leaves it too. It is
  // no longer marked as this program's: nothing removes it but the user, or the next replacement
  // of the target, which takes its name.
  void Keep();
  // Removes the temporary now, after a failure: true when it is gone (or was never made).
  bool Discard(TReason* error = nullptr);
  // Whether Open failed because the folder takes no new files (TOsFile::Denied); `why` (may be
  // null) receives the system's reason.
  bool FolderDenied(TReason* why = nullptr) const
  {
    if (why)
      *why = deniedWhy_;
    return denied_;
  }

private:
  static bool CommitAll(const std::vector<TSafeReplacement*>& replacements, Files::TFlushTogether* flush,
                        TReason* error);
  // Takes the temporary off the names an interrupt removes (Interrupts.h).
  void Forget();

  std::string target_;
  std::string temporary_;
  TOsFile file_;
  bool marked_ = true;
  TOwnMark mark_;
  bool denied_ = false;
  TReason deniedWhy_;
  int64_t written_ = 0;
  bool created_ = false;
  bool flushed_ = false;
  bool committed_ = false;
  bool keep_ = false;
  bool registered_ = false;
};

namespace Files {

// Creates `path` as a new, empty file open for writing in `file`: a file of that name is removed
// first; false with `error` when that cannot be done, when something other than a file has the
// name, or when the file cannot be created (the folder takes no new files: file.Denied()). Never
// opens an existing file.
bool CreateNewFile(TOsFile& file, const std::string& path, TReason* error = nullptr);

// Copies the file `from` to `to` through a TSafeReplacement: an existing `to` keeps its link and
// its access, a new one gets the access of `from`. `copiedHash` (if given) receives the hash of
// the bytes copied; no more than `atMost` bytes are copied where that is not negative. False with
// `error` in plain words when anything fails; `to` is then as it was. `folderDenied` (if given)
// tells whether the copy could not be made because the folder takes no new files (`error` is then
// the system's reason).
bool CopyFileSafely(const std::string& from, const std::string& to, uint64_t* copiedHash = nullptr,
                    TReason* error = nullptr, bool* folderDenied = nullptr, int64_t atMost = -1);

}  // namespace Files

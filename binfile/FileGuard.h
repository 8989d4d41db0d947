#pragma once
#include "binfile/Fingerprint.h"
#include "binfile/OwnMark.h"
#include "binfile/Reason.h"
#include "binfile/SafeReplacement.h"

#include <cstdint>
#include <memory>
#include <string>

// The safety checks of one opened game file, shared by the three file classes: whether the file
// on disk is still the one that was read (or last written by this program), whether it can be
// written, and the backup `<path>.bak` made before the first write after the file was opened.
// A file counts as unchanged while its length and the hash of its bytes are the same; its
// modification time is the quick test that spares reading it.
namespace Reasons {

inline constexpr TReasonForm ChangedByAnotherProgram =
    VELKORA_REASON("Reason", "the file has been changed by another program since it was opened");
inline constexpr TReasonForm GoneOrUnreadable = VELKORA_REASON("Reason", "the file is gone or can no longer be read");
inline constexpr TReasonForm IsReadOnly = VELKORA_REASON("Reason", "%1 is read-only");
inline constexpr TReasonForm NotOpenedForWriting =
    VELKORA_REASON("Reason", "the file cannot be opened for writing (%1)");
inline constexpr TReasonForm BackupNameIsLink = VELKORA_REASON(
    "Reason",
    "the backup's name %1 is a symbolic link, and %2: the backup is not written through it (remove the link, then save "
    "again)");
inline constexpr TReasonForm BackupFolderTakesNoFiles = VELKORA_REASON(
    "Reason",
    "the first save after the file is opened makes its backup %1 beside it, and the folder %2 takes no new files (%3): "
    "make the folder writable, or copy the file into a folder you can write to and open it there, then save again");
inline constexpr TReasonForm BackupNotMade = VELKORA_REASON("Reason", "the backup %1 could not be made (%2)");
inline constexpr TReasonForm NoBackup = VELKORA_REASON("Reason", "there is no backup %1");

}  // namespace Reasons

class TFileGuard {
public:
  // Why the last check refused a write; nothing had been written then.
  enum class TRefusal {
    None,
    Changed,     // another program changed the file since it was read
    Unreadable,  // the file is gone or cannot be read any more
    Unwritable,  // the file cannot be opened for writing
    NoBackup,    // the backup could not be made
    ReadOnly,    // the file is marked read-only (its mode, or its read-only attribute)
  };

  // The file at `path` has been opened and `bytes` (all of it) read; without `bytes` the guard
  // reads the file itself, so it should be called before the records are read from it. Opening
  // again the same path as it was last read or written here keeps the backup already made
  // (a reload after this program's own write); any other opening starts afresh.
  void Opened(const std::string& path, const std::string& bytes);
  void Opened(const std::string& path);
  // The same when the reader has taken the fingerprint itself, with the stamp from before it read.
  void Opened(const std::string& path, const TFileFingerprint& read);
  // This program has written the file: the file as it is now is the one to compare with.
  void Written();
  // The same when the writer knows what it wrote (the length and HashBytes of all its bytes),
  // which spares reading the file again.
  void Written(int64_t size, uint64_t hash);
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
  // modification time differ, or when that time was too recent to tell a later change in the
  // same tick of the file system's clock; for telling the user, not for guarding a write.
  bool SeemsChangedOnDisk();

  // The checks before the first write of a save, a record copy or a script save, each false with
  // Refusal() and Error() when it fails: the file is still the one read; it can be opened for
  // writing (for writes in place); the backup is made, the first time after the opening.
  bool CheckUnchanged();
  // CheckUnchanged for a writer that has read the file itself: `now` is its stamp, taken before
  // the read, with the length and the hash of the bytes read (Size -1: it could not be read).
  bool CheckUnchanged(const TFileFingerprint& now);
  // Refuses a file marked read-only (Files::IsReadOnly), even where the system would let this user
  // write it (root), and one this user cannot open for writing.
  bool CheckWritable();
  // Records that a writer refused to write, for `why`; false.
  bool RefuseWrite(TRefusal refusal, const TReason& why) { return Refuse(refusal, why); }
  bool BackUpOnce();
  // The backup made from the bytes a writer reads of the file anyway (a save in place reads all of
  // them to check them), so that the file is not read and hashed a second time for it. StartBackup
  // begins it where BackUpOnce would make one; the writer passes it every byte of the file in
  // order (BackupBytes); BackUpOnce(read), given the length and the hash of the bytes passed,
  // takes them as the backup when they are the bytes of the fingerprint, as BackUpOnce checks its
  // copy. Otherwise, or where the backup could not be begun or written, it copies the file as
  // BackUpOnce does. DropStartedBackup removes a backup begun and not taken (a refused save).
  void StartBackup();
  void BackupBytes(const char* bytes, int64_t count);
  bool BackUpOnce(const TFileFingerprint& read);
  void DropStartedBackup();
  // BackUpOnce for a save that puts a new file in this one's place rather than writing into it:
  // the file gets the backup's name as a second name instead of being copied, and keeps the old
  // bytes once the new file has taken its place. Where the volume cannot give a file two names, or
  // where a file that another program holds keeps its names (Windows), the backup is copied as
  // BackUpOnce does. Until the new file is in place (Written), the file and its backup are one
  // file, and an older backup waits under `<backup>.old`: a save that fails before must call
  // ReplacementFailed or ReplacementAbandoned.
  bool BackUpBeforeReplacing();
  // BackUpBeforeReplacing for a writer whose new file may fail to take the old one's place and
  // that then gives up (ReplacementAbandoned): the backup is always a copy, so that it never
  // shares its bytes with a file that another program holds and that cannot be replaced. The
  // older backup waits under `<backup>.old` all the same.
  bool BackUpCopyBeforeReplacing();
  // The new file did not take the old one's place: a backup made by a second name is made a
  // copy of its own, so that whatever writes into the file later leaves the backup as it was.
  // Where no copy can be made, the older backup goes back to its name (or, without one, the
  // second name is removed), and the next write makes the backup again.
  void ReplacementFailed();
  // The new file did not take the old one's place, and this program will not try again (a
  // command-line run ends here): the backup that BackUpBeforeReplacing or
  // BackUpCopyBeforeReplacing made goes, and the backup is again what it was before, the older one
  // under its name or none. Where that cannot be done, as ReplacementFailed.
  void ReplacementAbandoned();
  // CheckUnchanged, CheckWritable and BackUpOnce in turn.
  bool BeforeWriteInPlace();
  // The file is no one's but this run's: a temporary that takes its target's place only when its
  // replacement commits, which flushes it then (a working copy). No backup is made of it, and a
  // save writes it without a rollback journal and without a flush of its own: a save stopped
  // half-way leaves only a temporary that goes (an interrupt removes it, a later opening of the
  // target removes what a killed run left), never a half-written target.
  void OwnTemporary()
  {
    backedUp_ = true;
    ownTemporary_ = true;
  }
  bool IsOwnTemporary() const { return ownTemporary_; }
  // The file read is to be saved into `copy`, a new, empty file of this run's own (a command's
  // working copy, OwnTemporary): a save fills the copy with the bytes of the file read, read again,
  // and its values put over them, instead of writing the file read. The checks are then of that
  // file (Source()), which must still hold the bytes read: by their hash, or where they were not
  // hashed by its settled stamp (Files::StampProvesUnchanged).
  void StandFor(const std::string& copy);
  // The file a save reads to fill this one (StandFor); empty when it writes into its own bytes.
  const std::string& Source() const { return source_; }
  // A save has filled the copy (StandFor): the copy as it is now is the file, known by its stamp
  // alone, not hashed.
  void Filled();
  TRefusal Refusal() const { return refusal_; }
  // Why the last check refused; empty after one that passed.
  const TReason& Error() const { return error_; }
  // Whether the backup has been made since the file was opened.
  bool BackedUp() const { return backedUp_; }

  // Where the backup of `path` goes: `<path>.bak`, next to it. A symbolic link of that name is
  // followed only where it is the file's owner's or this user's (Files::OwnedAsOurs); one that
  // another user put there stops the backup (BackUpOnce), so that it cannot steer it elsewhere.
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  // Puts the backup of `path` back in its place through the same safe copy. False with `error`.
  static bool RestoreBackup(const std::string& path, TReason* error = nullptr);

private:
  bool Refuse(TRefusal refusal, const TReason& why);
  // DiskState of the file as `now` found it.
  TDiskState Compare(const TFileFingerprint& now);
  // The new file is in place: the backup by a second name is the old file's only name now, and an
  // older backup kept for a failure goes.
  void Replaced();
  // The older backup kept for a failure takes the backup's name again; false when there is none
  // or it cannot.
  bool PutOlderBackupBack();
  // The two ways of BackUpBeforeReplacing: by a second name of the file where it can, or a copy.
  bool BackUpKeepingTheOlder(bool secondName);
  std::string OlderBackupPath() const;
  void Take(const std::string& path, const TFileFingerprint& now);
  // Whether the backup's name may be written: false with the refusal where it is a link that
  // another user made.
  bool BackupNameTrusted();

  std::string path_;
  TFileFingerprint fingerprint_;
  bool stampSettled_ = false;  // a change after the fingerprint was taken moves the file's time
  bool backedUp_ = false;
  bool ownTemporary_ = false;
  std::string source_;           // StandFor's file read
  bool backupIsFile_ = false;    // the backup is a second name of the file itself
  bool olderKept_ = false;       // the backup it replaced waits under OlderBackupPath()
  bool replacing_ = false;       // the backup was made for a new file that is not in place yet
  bool backupWasThere_ = false;  // something had the backup's name before it was made
  TRefusal refusal_ = TRefusal::None;
  TReason error_;
  // Claim the older backup kept aside and the backup's name given to the file itself, for as long
  // as a replacement needs them, so that an opening after a killed save puts them right.
  TOwnMark olderMark_;
  TOwnMark secondNameMark_;
  // The backup begun by StartBackup, the bytes written into it, and whether every write went in.
  std::unique_ptr<TSafeReplacement> started_;
  int64_t startedBytes_ = 0;
  bool startedWritten_ = false;
  bool startedReplacing_ = false;  // something had the backup's name when it was begun
};

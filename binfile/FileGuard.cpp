#include "binfile/FileGuard.h"

#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/Leftovers.h"
#include "binfile/OsFile.h"
#include "binfile/SafeReplacement.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool SameContent(const TFileFingerprint& a, const TFileFingerprint& b)
{
  return a.Size == b.Size && a.Hash == b.Hash && a.Hashed && b.Hashed;
}

}  // namespace

// ---- TFileGuard

void TFileGuard::Take(const std::string& path, const TFileFingerprint& now)
{
  // The file as this program left it, read again: the backup made stays the backup.
  if (path != path_ || !SameContent(now, fingerprint_))
    backedUp_ = false;
  if (path != path_)
    ownTemporary_ = false;
  source_.clear();
  path_ = path;
  fingerprint_ = now;
  stampSettled_ = Files::StampIsSettled(fingerprint_);
  refusal_ = TRefusal::None;
  error_ = TReason();
}

void TFileGuard::Opened(const std::string& path, const std::string& bytes)
{
  TFileFingerprint now = Files::FileStamp(path);
  now.Size = static_cast<int64_t>(bytes.size());
  now.Hash = Files::HashBytes(bytes.data(), bytes.size());
  Take(path, now);
}

void TFileGuard::Opened(const std::string& path) { Take(path, Files::FileFingerprint(path)); }

void TFileGuard::Opened(const std::string& path, const TFileFingerprint& read) { Take(path, read); }

void TFileGuard::Replaced()
{
  replacing_ = false;
  if (backupIsFile_) {
    // The old file now lives on as the backup alone; its folder's entries follow the file's to the
    // disk (ReplaceFileAtomically flushed the file's folder).
    const std::string backup = Files::ResolveLinks(BackupPath(path_));
    if (fs::u8path(backup).parent_path() != fs::u8path(Files::ResolveLinks(path_)).parent_path())
      Files::FlushFolderOf(backup);
  }
  backupIsFile_ = false;
  secondNameMark_.Drop();
  // The older backup kept for a failure: not needed now.
  if (!olderKept_ || Files::RemoveFile(OlderBackupPath()))
    olderMark_.Drop();
  else
    olderMark_.Leave();
  olderKept_ = false;
}

std::string TFileGuard::OlderBackupPath() const { return Files::ResolveLinks(BackupPath(path_)) + ".old"; }

void TFileGuard::Written()
{
  // Still the same opening: the backup made before the write stays the backup.
  Replaced();
  fingerprint_ = Files::FileFingerprint(path_);
  stampSettled_ = Files::StampIsSettled(fingerprint_);
  refusal_ = TRefusal::None;
  error_ = TReason();
}

void TFileGuard::Written(int64_t size, uint64_t hash)
{
  Replaced();
  fingerprint_ = Files::FileStamp(path_);
  // A length other than the one written: someone else has been at the file already.
  if (fingerprint_.Size != size) {
    Written();
    return;
  }
  fingerprint_.Hash = hash;
  stampSettled_ = Files::StampIsSettled(fingerprint_);
  refusal_ = TRefusal::None;
  error_ = TReason();
}

void TFileGuard::StandFor(const std::string& copy)
{
  const std::string read = path_;
  Take(copy, fingerprint_);
  OwnTemporary();
  source_ = read;
}

void TFileGuard::Filled()
{
  fingerprint_ = Files::FileStamp(path_);
  fingerprint_.Hashed = false;
  stampSettled_ = Files::StampIsSettled(fingerprint_);
  source_.clear();
  refusal_ = TRefusal::None;
  error_ = TReason();
}

void TFileGuard::Close()
{
  DropStartedBackup();
  // A replacement that could not put things right leaves its marks to the next opening.
  olderMark_.Leave();
  secondNameMark_.Leave();
  backupIsFile_ = false;
  olderKept_ = false;
  replacing_ = false;
  path_.clear();
  fingerprint_ = TFileFingerprint();
  stampSettled_ = false;
  backedUp_ = false;
  ownTemporary_ = false;
  source_.clear();
  refusal_ = TRefusal::None;
  error_ = TReason();
}

TFileGuard::TDiskState TFileGuard::DiskState() { return Compare(Files::FileFingerprint(path_)); }

TFileGuard::TDiskState TFileGuard::Compare(const TFileFingerprint& now)
{
  if (now.Size < 0)
    return TDiskState::Gone;
  // A file read without its hash is the one read only where its stamp proves it.
  if (!fingerprint_.Hashed)
    return Files::StampProvesUnchanged(fingerprint_, now) ? TDiskState::Same : TDiskState::Changed;
  if (!SameContent(now, fingerprint_))
    return TDiskState::Changed;
  // Only touched: the bytes are the ones read, and the new time spares reading them next time.
  fingerprint_.Modified = now.Modified;
  stampSettled_ = Files::StampIsSettled(fingerprint_);
  return TDiskState::Same;
}

bool TFileGuard::SeemsChangedOnDisk()
{
  const TFileFingerprint stamp = Files::FileStamp(path_);
  if (stamp.Size < 0)
    return false;
  // The same length and time rule a change out only where the time was settled when it was taken.
  if (stamp.Size == fingerprint_.Size && stamp.Modified == fingerprint_.Modified && stampSettled_)
    return false;
  return DiskState() == TDiskState::Changed;
}

bool TFileGuard::Refuse(TRefusal refusal, const TReason& why)
{
  refusal_ = refusal;
  error_ = why;
  return false;
}

bool TFileGuard::CheckUnchanged() { return CheckUnchanged(Files::FileFingerprint(path_)); }

bool TFileGuard::CheckUnchanged(const TFileFingerprint& now)
{
  refusal_ = TRefusal::None;
  error_ = TReason();
  switch (Compare(now)) {
    case TDiskState::Same: return true;
    case TDiskState::Changed: return Refuse(TRefusal::Changed, Reasons::ChangedByAnotherProgram);
    case TDiskState::Gone: break;
  }
  return Refuse(TRefusal::Unreadable, Reasons::GoneOrUnreadable);
}

bool TFileGuard::CheckWritable()
{
  // Marked read-only by the user: not written, even where the system would let this user.
  if (Files::IsReadOnly(path_))
    return Refuse(TRefusal::ReadOnly, TReason(Reasons::IsReadOnly, {path_}));
  TOsFile file;
  if (!file.Open(path_, TOsFile::Mode::ReadWriteExisting))
    return Refuse(TRefusal::Unwritable, TReason(Reasons::NotOpenedForWriting, {file.Error()}));
  file.Close();
  return true;
}

bool TFileGuard::BackupNameTrusted()
{
  const std::string backup = BackupPath(path_);
  Files::TFileFacts facts;
  if (!Files::FactsOf(backup, facts) || facts.Type != Files::TFileFacts::TType::Link)
    return true;
  Files::TFileFacts file;
  Files::TFileFacts folder;
  Files::FactsOf(Files::ResolveLinks(path_), file);
  Files::FactsOf(Files::FolderOf(backup), folder);
  TReason why;
  if (Files::OwnerTrusted(facts, file, folder, &why))
    return true;
  return Refuse(TRefusal::NoBackup, TReason(Reasons::BackupNameIsLink, {backup, why}));
}

bool TFileGuard::BackUpOnce()
{
  if (backedUp_)
    return true;
  if (!BackupNameTrusted())
    return false;
  const std::string backup = BackupPath(path_);
  TReason why;
  uint64_t copied = 0;
  bool denied = false;
  // The file as it was read, and one byte more to tell a file that grew: a device given as the
  // game file is not copied until the disk is full.
  const int64_t atMost = fingerprint_.Size < 0 ? -1 : fingerprint_.Size + 1;
  if (!Files::CopyFileSafely(path_, backup, &copied, &why, &denied, atMost))
    return Refuse(TRefusal::NoBackup, denied ? TReason(Reasons::BackupFolderTakesNoFiles,
                                                       {backup, Files::FolderOf(Files::ResolveLinks(backup)), why})
                                             : TReason(Reasons::BackupNotMade, {backup, why}));
  // The file changed between the check and the copy: the backup holds other bytes than those read.
  if (copied != fingerprint_.Hash)
    return Refuse(TRefusal::Changed, Reasons::ChangedByAnotherProgram);
  backedUp_ = true;
  return true;
}

void TFileGuard::StartBackup()
{
  DropStartedBackup();
  if (backedUp_)
    return;
  // A backup's name that is not trusted: BackUpOnce refuses it, with its reason.
  const TRefusal refusal = refusal_;
  const TReason error = error_;
  const bool trusted = BackupNameTrusted();
  refusal_ = refusal;
  error_ = error;
  if (!trusted)
    return;
  started_ = std::make_unique<TSafeReplacement>(BackupPath(path_));
  std::error_code ec;
  startedReplacing_ = fs::exists(fs::u8path(started_->Target()), ec);
  startedBytes_ = 0;
  startedWritten_ = started_->Open();
  if (!startedWritten_)
    started_.reset();
}

void TFileGuard::BackupBytes(const char* bytes, int64_t count)
{
  if (!started_ || !startedWritten_)
    return;
  startedWritten_ = started_->File().Write(startedBytes_, bytes, count);
  // The disk starts on the copy while it is being made; the flush at the end waits less.
  started_->File().StartWriteBack(startedBytes_, count);
  startedBytes_ += count;
}

void TFileGuard::DropStartedBackup()
{
  if (started_)
    started_->Discard();
  started_.reset();
}

bool TFileGuard::BackUpOnce(const TFileFingerprint& read)
{
  if (backedUp_) {
    DropStartedBackup();
    return true;
  }
  // Only bytes that are the file as it was read make the backup; any other way, the file is copied.
  if (!started_ || !startedWritten_ || read.Size != startedBytes_ || !SameContent(read, fingerprint_)) {
    DropStartedBackup();
    return BackUpOnce();
  }
  TReason why;
  // A new file takes the access of the one copied; one replaced keeps its own (Commit).
  const bool made =
      (startedReplacing_ || Files::CopyFileAccess(path_, started_->TemporaryPath(), &why)) && started_->Commit(&why);
  DropStartedBackup();
  if (!made)
    return Refuse(TRefusal::NoBackup, TReason(Reasons::BackupNotMade, {BackupPath(path_), why}));
  backedUp_ = true;
  return true;
}

bool TFileGuard::BackUpBeforeReplacing()
{
  // Where a held file keeps its names, a hold that begins after the second name is given would
  // keep it from being taken back, and with it the older backup's name: a copy there.
  return BackUpKeepingTheOlder(!Files::HeldFilesKeepTheirNames());
}

bool TFileGuard::BackUpCopyBeforeReplacing() { return BackUpKeepingTheOlder(false); }

bool TFileGuard::BackUpKeepingTheOlder(bool secondName)
{
  if (backedUp_)
    return true;
  if (!BackupNameTrusted())
    return false;
  // What an interrupted earlier save left of the backup is set right first: an older backup of
  // its own waiting, or the file's second name under the backup's name.
  Files::SettleOlderBackup(path_);
  // Through a symbolic link, the file it leads to gets the second name.
  const std::string file = Files::ResolveLinks(path_);
  const std::string backup = Files::ResolveLinks(BackupPath(path_));
  std::error_code ec;
  backupWasThere_ = fs::exists(fs::symlink_status(fs::u8path(backup), ec));
  const bool older =
      fs::is_regular_file(fs::u8path(backup), ec) && !fs::equivalent(fs::u8path(file), fs::u8path(backup), ec);
  // An older backup keeps a name of its own until the new file is in place, so that a save that
  // fails can put it back: a second name, or on a volume without them its own name moved aside.
  // That name is claimed first (a file the user keeps there is not this program's to take), so that
  // an opening after a killed save finds it this program's. Where it cannot be kept, the backup is
  // copied instead.
  const std::string olderPath = OlderBackupPath();
  olderKept_ = false;
  if (older && !fs::exists(fs::symlink_status(fs::u8path(olderPath), ec)) &&
      olderMark_.Claim(olderPath, path_, TOwnMark::TKind::OlderBackup)) {
    olderKept_ = Files::LinkFile(backup, olderPath) || Files::RenameReplacing(backup, olderPath);
    if (olderKept_)
      olderMark_.Made();
    else
      olderMark_.Drop();
  }
  if (secondName && (!older || olderKept_) && secondNameMark_.Claim(backup, path_, TOwnMark::TKind::SecondName)) {
    if (Files::LinkFileReplacing(file, backup)) {
      secondNameMark_.Made();
      backedUp_ = true;
      backupIsFile_ = true;
      replacing_ = true;
      return true;
    }
    secondNameMark_.Drop();
  }
  if (BackUpOnce()) {
    replacing_ = true;
    return true;
  }
  PutOlderBackupBack();
  return false;
}

bool TFileGuard::PutOlderBackupBack()
{
  if (!olderKept_)
    return false;
  const std::string older = OlderBackupPath();
  const std::string backup = Files::ResolveLinks(BackupPath(path_));
  std::error_code ec;
  // The backup's name may still hold it (no other backup was made); then only the waiting name goes.
  const bool restored = fs::equivalent(fs::u8path(older), fs::u8path(backup), ec)
                            ? Files::RemoveFile(older)
                            : Files::RenameReplacing(older, backup) && (Files::FlushFolderOf(backup), true);
  olderKept_ = !restored;
  if (restored) {
    olderMark_.Drop();
    // The backup's name holds the older backup again, no second name of the file.
    secondNameMark_.Drop();
  }
  return restored;
}

void TFileGuard::ReplacementFailed()
{
  replacing_ = false;
  if (!backupIsFile_) {
    // A copy of the file as it is: it stays the backup, and an older one waiting goes.
    Replaced();
    return;
  }
  backupIsFile_ = false;
  // The file as it is is what the backup should hold: made a copy of its own, the backup stays.
  if (Files::CopyFileSafely(path_, BackupPath(path_))) {
    Replaced();
    return;
  }
  // Without a copy, rather the older backup (or none) than one that changes with the file: the
  // older one goes back to its name, which takes that name from the file. The next write makes
  // the backup again.
  backedUp_ = false;
  if (!PutOlderBackupBack() && Files::RemoveFile(Files::ResolveLinks(BackupPath(path_))))
    secondNameMark_.Drop();
  olderKept_ = false;
}

void TFileGuard::ReplacementAbandoned()
{
  if (!replacing_)
    return;
  replacing_ = false;
  // The backup as it was: the older one back under its name, or no backup where there was none.
  const bool putBack =
      olderKept_ ? PutOlderBackupBack() : !backupWasThere_ && Files::RemoveFile(Files::ResolveLinks(BackupPath(path_)));
  if (putBack) {
    secondNameMark_.Drop();
    backedUp_ = false;
    backupIsFile_ = false;
    return;
  }
  // Where it cannot be put back, the backup stays a copy of the file as it is.
  ReplacementFailed();
}

bool TFileGuard::BeforeWriteInPlace() { return CheckUnchanged() && CheckWritable() && BackUpOnce(); }

bool TFileGuard::RestoreBackup(const std::string& path, TReason* error)
{
  const std::string backup = BackupPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(fs::u8path(backup), ec))
    return Fail(error, TReason(Reasons::NoBackup, {backup}));
  return Files::CopyFileSafely(backup, path, nullptr, error);
}

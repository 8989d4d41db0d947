#include "binfile/FileGuard.h"

#include "binfile/Platform.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bytes read or copied at a time.
constexpr int64_t kChunk = 1 << 20;

bool SameContent(const TFileFingerprint& a, const TFileFingerprint& b) { return a.Size == b.Size && a.Hash == b.Hash; }

}  // namespace

namespace {
// The little-endian word of the eight bytes at `bytes`; written out, compilers read it with one load.
uint64_t WordAt(const char* bytes)
{
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return uint64_t(b[0]) | uint64_t(b[1]) << 8 | uint64_t(b[2]) << 16 | uint64_t(b[3]) << 24 | uint64_t(b[4]) << 32 |
         uint64_t(b[5]) << 40 | uint64_t(b[6]) << 48 | uint64_t(b[7]) << 56;
}
}  // namespace

void THasher::AddBlocks(const char* bytes, size_t blocks)
{
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (size_t k = 0; k < blocks; ++k, bytes += 32) {
    a = (a ^ WordAt(bytes)) * Prime;
    b = (b ^ WordAt(bytes + 8)) * Prime;
    c = (c ^ WordAt(bytes + 16)) * Prime;
    d = (d ^ WordAt(bytes + 24)) * Prime;
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
}

void THasher::Add(const char* bytes, size_t count)
{
  if (pendingCount_ > 0) {
    const size_t take = std::min(count, sizeof pending_ - pendingCount_);
    std::memcpy(pending_ + pendingCount_, bytes, take);
    pendingCount_ += take;
    bytes += take;
    count -= take;
    if (pendingCount_ < sizeof pending_)
      return;
    AddBlocks(pending_, 1);
    pendingCount_ = 0;
  }
  AddBlocks(bytes, count / 32);
  pendingCount_ = count % 32;
  std::memcpy(pending_, bytes + count / 32 * 32, pendingCount_);
}

uint64_t THasher::Value() const
{
  uint64_t hash = Start;
  for (uint64_t lane : lanes_)
    hash = (hash ^ lane) * Prime;
  for (size_t i = 0; i < pendingCount_; ++i)
    hash = (hash ^ static_cast<unsigned char>(pending_[i])) * Prime;
  return hash;
}

uint64_t HashBytes(const char* bytes, size_t count)
{
  THasher hasher;
  hasher.Add(bytes, count);
  return hasher.Value();
}

TFileFingerprint FileStamp(const std::string& path)
{
  TFileFingerprint stamp;
  int64_t size = 0;
  int64_t modified = 0;
  if (FileSizeAndTime(path, size, modified)) {
    stamp.Size = size;
    stamp.Modified = modified;
  }
  return stamp;
}

TFileFingerprint FileFingerprint(const std::string& path)
{
  // The time is taken first: a change while the bytes are read shows in the next stamp.
  TFileFingerprint print = FileStamp(path);
  TOsFile file;
  if (print.Size < 0 || !file.Open(path, TOsFile::Mode::Read))
    return TFileFingerprint();
  std::vector<char> buffer(static_cast<size_t>(kChunk));
  THasher hash;
  int64_t position = 0;
  for (;;) {
    int64_t got = 0;
    if (!file.Read(position, buffer.data(), kChunk, got))
      return TFileFingerprint();
    hash.Add(buffer.data(), static_cast<size_t>(got));
    position += got;
    if (got < kChunk)
      break;
  }
  print.Size = position;
  print.Hash = hash.Value();
  return print;
}

bool CopyFileSafely(const std::string& from, const std::string& to, std::string& why, uint64_t* hash)
{
  // The copy is made next to the file that `to` leads to, so that the rename stays in one folder.
  const std::string target = ResolveLinks(to);
  const std::string temp = target + ".NEW";
  std::error_code ec;
  const bool replacing = fs::exists(fs::u8path(target), ec);
  TOsFile in;
  TOsFile out;
  if (!in.Open(from, TOsFile::Mode::Read)) {
    why = in.ErrorString();
    return false;
  }
  if (!out.Open(temp, TOsFile::Mode::CreateTruncate)) {
    why = out.ErrorString();
    return false;
  }
  std::vector<char> buffer(static_cast<size_t>(kChunk));
  THasher copied;
  int64_t position = 0;
  bool ok = true;
  for (;;) {
    int64_t got = 0;
    if (!in.Read(position, buffer.data(), kChunk, got)) {
      why = in.ErrorString();
      ok = false;
      break;
    }
    if (got > 0 && !out.Write(position, buffer.data(), got)) {
      why = out.ErrorString();
      ok = false;
      break;
    }
    out.StartWriteBack(position, got);
    copied.Add(buffer.data(), static_cast<size_t>(got));
    position += got;
    if (got < kChunk)
      break;
  }
  // The copy's bytes are on the disk before its name replaces anything.
  if (ok && !out.Flush()) {
    why = out.ErrorString();
    ok = false;
  }
  if (!out.Close() && ok) {
    why = out.ErrorString();
    ok = false;
  }
  in.Close();
  // A new file takes the access of the one copied; one replaced keeps its own (ReplaceFileAtomically).
  if (ok && !replacing)
    ok = CopyFileAccess(from, temp, &why);
  if (ok)
    ok = ReplaceFileAtomically(temp, target, &why);
  if (!ok) {
    fs::remove(fs::u8path(temp), ec);
    return false;
  }
  if (hash)
    *hash = copied.Value();
  return true;
}

bool FlushFileToDisk(const std::string& path, std::string& why)
{
  TOsFile file;
  if (!file.Open(path, TOsFile::Mode::ReadWriteExisting) || !file.Flush()) {
    why = file.ErrorString();
    return false;
  }
  if (!file.Close()) {
    why = file.ErrorString();
    return false;
  }
  return true;
}

// ---- TFileGuard

void TFileGuard::Take(const std::string& path, const TFileFingerprint& now)
{
  // The file as this program left it, read again: the backup made stays the backup.
  if (path != path_ || !SameContent(now, fingerprint_))
    backedUp_ = false;
  path_ = path;
  fingerprint_ = now;
  refusal_ = TRefusal::None;
  why_.clear();
}

void TFileGuard::Opened(const std::string& path, const std::string& bytes)
{
  TFileFingerprint now = FileStamp(path);
  now.Size = static_cast<int64_t>(bytes.size());
  now.Hash = HashBytes(bytes.data(), bytes.size());
  Take(path, now);
}

void TFileGuard::Opened(const std::string& path) { Take(path, FileFingerprint(path)); }

void TFileGuard::Opened(const std::string& path, const TFileFingerprint& read) { Take(path, read); }

void TFileGuard::Written()
{
  // Still the same opening: the backup made before the write stays the backup.
  backupIsFile_ = false;
  fingerprint_ = FileFingerprint(path_);
  refusal_ = TRefusal::None;
  why_.clear();
}

void TFileGuard::Written(int64_t size, uint64_t hash)
{
  backupIsFile_ = false;
  fingerprint_ = FileStamp(path_);
  // A length other than the one written: someone else has been at the file already.
  if (fingerprint_.Size != size) {
    Written();
    return;
  }
  fingerprint_.Hash = hash;
  refusal_ = TRefusal::None;
  why_.clear();
}

void TFileGuard::Close()
{
  backupIsFile_ = false;
  path_.clear();
  fingerprint_ = TFileFingerprint();
  backedUp_ = false;
  refusal_ = TRefusal::None;
  why_.clear();
}

TFileGuard::TDiskState TFileGuard::DiskState()
{
  const TFileFingerprint now = FileFingerprint(path_);
  if (now.Size < 0)
    return TDiskState::Gone;
  if (!SameContent(now, fingerprint_))
    return TDiskState::Changed;
  // Only touched: the bytes are the ones read, and the new time spares reading them next time.
  fingerprint_.Modified = now.Modified;
  return TDiskState::Same;
}

bool TFileGuard::SeemsChangedOnDisk()
{
  const TFileFingerprint stamp = FileStamp(path_);
  if (stamp.Size < 0 || (stamp.Size == fingerprint_.Size && stamp.Modified == fingerprint_.Modified))
    return false;
  return DiskState() == TDiskState::Changed;
}

bool TFileGuard::Refuse(TRefusal refusal, std::string why)
{
  refusal_ = refusal;
  why_ = std::move(why);
  return false;
}

bool TFileGuard::CheckUnchanged()
{
  refusal_ = TRefusal::None;
  why_.clear();
  switch (DiskState()) {
    case TDiskState::Same: return true;
    case TDiskState::Changed:
      return Refuse(TRefusal::Changed, "the file has been changed by another program since it was opened");
    case TDiskState::Gone: break;
  }
  return Refuse(TRefusal::Unreadable, "the file is gone or can no longer be read");
}

bool TFileGuard::CheckWritable()
{
  TOsFile file;
  if (!file.Open(path_, TOsFile::Mode::ReadWriteExisting))
    return Refuse(TRefusal::Unwritable, "the file cannot be opened for writing (" + file.ErrorString() + ")");
  file.Close();
  return true;
}

bool TFileGuard::BackUpOnce()
{
  if (backedUp_)
    return true;
  const std::string backup = BackupPath(path_);
  std::string why;
  uint64_t copied = 0;
  if (!CopyFileSafely(path_, backup, why, &copied))
    return Refuse(TRefusal::NoBackup, "the backup " + backup + " could not be made (" + why + ")");
  // The file changed between the check and the copy: the backup holds other bytes than those read.
  if (copied != fingerprint_.Hash)
    return Refuse(TRefusal::Changed, "the file has been changed by another program since it was opened");
  backedUp_ = true;
  return true;
}

bool TFileGuard::BackUpBeforeReplacing()
{
  if (backedUp_)
    return true;
  // Through a symbolic link, the file it leads to gets the second name.
  if (LinkFileReplacing(ResolveLinks(path_), ResolveLinks(BackupPath(path_)))) {
    backedUp_ = true;
    backupIsFile_ = true;
    return true;
  }
  return BackUpOnce();
}

void TFileGuard::ReplacementFailed()
{
  if (!backupIsFile_)
    return;
  backupIsFile_ = false;
  const std::string backup = BackupPath(path_);
  std::string why;
  if (CopyFileSafely(path_, backup, why))
    return;
  // No copy: rather no backup than one that changes with the file; the next write makes one.
  std::error_code ec;
  fs::remove(fs::u8path(ResolveLinks(backup)), ec);
  backedUp_ = false;
}

bool TFileGuard::BeforeWriteInPlace() { return CheckUnchanged() && CheckWritable() && BackUpOnce(); }

bool TFileGuard::RestoreBackup(const std::string& path, std::string& why)
{
  const std::string backup = BackupPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(fs::u8path(backup), ec)) {
    why = "there is no backup " + backup;
    return false;
  }
  return CopyFileSafely(backup, path, why);
}

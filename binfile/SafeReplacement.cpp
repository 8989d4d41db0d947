#include "binfile/SafeReplacement.h"

#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/Interrupts.h"
#include "binfile/Leftovers.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Bytes copied at a time.
constexpr int64_t kChunk = 1 << 20;

}  // namespace

TSafeReplacement::TSafeReplacement(const std::string& target, const std::string& suffix, bool marked)
    : target_(Files::ResolveLinks(target)), temporary_(target_ + suffix), marked_(marked)
{
}

TSafeReplacement::~TSafeReplacement()
{
  file_.Close();
  // A temporary that cannot be removed now keeps its mark (its lock goes with this object): the
  // next opening of the target removes it.
  if (created_ && !committed_ && !keep_ && !Files::RemoveFile(temporary_))
    mark_.Leave();
  else
    mark_.Drop();
  Forget();
}

void TSafeReplacement::Keep()
{
  keep_ = true;
  mark_.Drop();
  Forget();
}

bool TSafeReplacement::Discard(TReason* error)
{
  file_.Close();
  if (!created_ || committed_ || keep_)
    return true;
  if (!Files::RemoveFile(temporary_, error))
    return false;
  created_ = false;
  mark_.Drop();
  Forget();
  return true;
}

void TSafeReplacement::Forget()
{
  if (registered_)
    Interrupts::ForgetTemporary(temporary_);
  registered_ = false;
}

bool TSafeReplacement::Open(TReason* error)
{
  if (created_)
    return Fail(error, TReason(Reasons::TemporaryMadeAlready, {temporary_}));
  // The name claimed first: the temporary never exists unmarked.
  TReason why;
  denied_ = false;
  if (marked_ && !mark_.Claim(temporary_, target_, TOwnMark::TKind::Temporary, &why)) {
    denied_ = mark_.Denied();
    deniedWhy_ = mark_.DeniedWhy();
    return Fail(error, TReason(Reasons::TemporaryNotMade, {temporary_, why}));
  }
  // Registered before it exists: an interrupt from now on removes it.
  Interrupts::AddTemporary(temporary_);
  registered_ = true;
  if (!Files::CreateNewFile(file_, temporary_, error)) {
    denied_ = file_.Denied();
    deniedWhy_ = file_.Error();
    Forget();  // what is in the way is not ours
    mark_.Drop();
    return false;
  }
  created_ = true;
  // While it is written here, another run that clears the file's leftovers leaves it alone.
  file_.TryLock(Files::TemporaryLockSlot, true);
  mark_.Made();
  return true;
}

bool TSafeReplacement::Write(const std::string& bytes, TReason* error)
{
  const int64_t count = static_cast<int64_t>(bytes.size());
  if (!file_.Write(written_, bytes.data(), count))
    return Fail(error, file_.Error());
  written_ += count;
  return true;
}

bool TSafeReplacement::CopyFrom(const std::string& source, uint64_t* copiedHash, TReason* error, int64_t atMost)
{
  TOsFile in;
  if (!in.Open(source, TOsFile::Mode::Read))
    return Fail(error, in.Error());
  // Without a hash the bytes are copied inside the system where it can, as cp copies a file.
  int64_t size = 0;
  if (!copiedHash) {
    if (!in.Size(size))
      return Fail(error, in.Error());
    if (atMost >= 0)
      size = std::min(size, atMost);
    if (!file_.CopyFrom(in, 0, written_, size))
      return Fail(error, file_.Error());
    written_ += size;
    if (atMost >= 0 && size == atMost)
      return true;
    // A file that grew meanwhile: the rest follows through the buffer.
    int64_t more = 0;
    char probe = 0;
    if (!in.Read(size, &probe, 1, more))
      return Fail(error, in.Error());
    if (more == 0)
      return true;
  }
  // Left uninitialised: every byte is read into before it is used.
  const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(kChunk)]);
  THasher copied;
  for (int64_t position = size;; position += kChunk) {
    const int64_t want = atMost < 0 ? kChunk : std::min(kChunk, atMost - position);
    if (want <= 0)
      break;
    int64_t got = 0;
    if (!in.Read(position, buffer.get(), want, got))
      return Fail(error, in.Error());
    if (got > 0 && !file_.Write(written_, buffer.get(), got))
      return Fail(error, file_.Error());
    // The disk starts on the copy while it is being made; the flush at the end waits less.
    file_.StartWriteBack(written_, got);
    written_ += got;
    copied.Add(buffer.get(), static_cast<size_t>(got));
    if (got < want)
      break;
  }
  if (copiedHash)
    *copiedHash = copied.Value();
  return true;
}

bool TSafeReplacement::Close(TReason* error)
{
  flushed_ = false;
  if (!file_.Close())
    return Fail(error, file_.Error());
  return true;
}

bool TSafeReplacement::Flush(TReason* error)
{
  if (!created_)
    return Fail(error, TReason(Reasons::TemporaryNotMadeYet, {temporary_}));
  // Writers that went by the path have closed the handle: the file is opened again to be flushed.
  if (!file_.IsOpen() && !file_.Open(temporary_, TOsFile::Mode::ReadWriteExisting))
    return Fail(error, file_.Error());
  const bool flushed = file_.Flush();
  const TReason why = file_.Error();
  if (!file_.Close())
    return Fail(error, file_.Error());
  if (!flushed)
    return Fail(error, why);
  flushed_ = true;
  return true;
}

bool TSafeReplacement::Commit(TReason* error)
{
  if (!flushed_ && !Flush(error))
    return false;
  if (!Files::ReplaceFileAtomically(temporary_, target_, error))
    return false;
  committed_ = true;
  mark_.Drop();
  Forget();
  return true;
}

bool TSafeReplacement::CommitAll(const std::vector<TSafeReplacement*>& replacements, TReason* error)
{
  return CommitAll(replacements, nullptr, error);
}

bool TSafeReplacement::CommitAll(const std::vector<TSafeReplacement*>& replacements, Files::TFlushTogether& flush,
                                 TReason* error)
{
  return CommitAll(replacements, &flush, error);
}

bool TSafeReplacement::CommitAll(const std::vector<TSafeReplacement*>& replacements, Files::TFlushTogether* flush,
                                 TReason* error)
{
  std::vector<std::string> unflushed;
  for (TSafeReplacement* r : replacements) {
    if (!r->created_)
      return Fail(error, TReason(Reasons::TemporaryNotMadeYet, {r->temporary_}));
    if (!r->Close(error))
      return false;
    if (!r->flushed_)
      unflushed.push_back(r->temporary_);
  }
  if (!(flush ? flush->Flush(unflushed, error) : Files::FlushFilesToDisk(unflushed, error)))
    return false;
  // One file of each folder, whose folder is flushed when all are in place.
  std::map<std::string, std::string> folders;
  bool done = true;
  for (TSafeReplacement* r : replacements) {
    r->flushed_ = true;
    if (!Files::ReplaceFileUnflushed(r->temporary_, r->target_, error)) {
      done = false;
      break;
    }
    r->committed_ = true;
    r->mark_.Drop();
    r->Forget();
    folders.emplace(fs::u8path(r->target_).parent_path().u8string(), r->target_);
  }
  // A folder that cannot be flushed leaves the files in place all the same.
  for (const auto& folder : folders)
    Files::FlushFolderOf(folder.second);
  return done;
}

namespace Files {

bool CreateNewFile(TOsFile& file, const std::string& path, TReason* error)
{
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(fs::u8path(path), ec);
  if (status.type() != fs::file_type::not_found) {
    // Only a plain file can be left by an earlier attempt; a folder, a link or a device may be anything.
    if (status.type() != fs::file_type::regular) {
      return Fail(error, TReason(Reasons::InTheWayNotRemovable, {path}));
    }
    TReason why;
    if (!RemoveFile(path, &why))
      return Fail(error, TReason(Reasons::LeftoverNotRemoved, {path, why}));
  }
  return file.Open(path, TOsFile::Mode::CreateNew) || Fail(error, file.Error());
}

bool CopyFileSafely(const std::string& from, const std::string& to, uint64_t* copiedHash, TReason* error,
                    bool* folderDenied, int64_t atMost)
{
  TSafeReplacement copy(to);
  std::error_code ec;
  const bool replacing = fs::exists(fs::u8path(copy.Target()), ec);
  uint64_t hash = 0;
  if (folderDenied)
    *folderDenied = false;
  if (!copy.Open(error)) {
    if (folderDenied && copy.FolderDenied()) {
      *folderDenied = true;
      copy.FolderDenied(error);
    }
    return false;
  }
  if (!copy.CopyFrom(from, &hash, error, atMost))
    return false;
  // A new file takes the access of the one copied; one replaced keeps its own (Commit).
  if (!replacing && !CopyFileAccess(from, copy.TemporaryPath(), error))
    return false;
  if (!copy.Commit(error))
    return false;
  if (copiedHash)
    *copiedHash = hash;
  return true;
}

}  // namespace Files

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

bool TSafeReplacement::Discard(std::string* error)
{
  file_.Close();
  if (!created_ || committed_ || keep_)
    return true;
  std::string why;
  if (!Files::RemoveFile(temporary_, &why))
    return Fail(why, error);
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

bool TSafeReplacement::Fail(const std::string& why, std::string* error)
{
  if (error)
    *error = why;
  return false;
}

bool TSafeReplacement::Open(std::string* error)
{
  if (created_)
    return Fail("the temporary file " + temporary_ + " has been made already", error);
  // The name claimed first: the temporary never exists unmarked.
  std::string why;
  denied_ = false;
  if (marked_ && !mark_.Claim(temporary_, target_, TOwnMark::TKind::Temporary, &why)) {
    denied_ = mark_.Denied();
    deniedWhy_ = mark_.DeniedWhy();
    return Fail("the temporary file " + temporary_ + " cannot be made (" + why + ")", error);
  }
  // Registered before it exists: an interrupt from now on removes it.
  Interrupts::AddTemporary(temporary_);
  registered_ = true;
  if (!Files::CreateNewFile(file_, temporary_, error)) {
    denied_ = file_.Denied();
    deniedWhy_ = file_.ErrorString();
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

bool TSafeReplacement::Write(const std::string& bytes, std::string* error)
{
  const int64_t count = static_cast<int64_t>(bytes.size());
  if (!file_.Write(written_, bytes.data(), count))
    return Fail(file_.ErrorString(), error);
  written_ += count;
  return true;
}

bool TSafeReplacement::CopyFrom(const std::string& source, uint64_t* copiedHash, std::string* error, int64_t atMost)
{
  TOsFile in;
  if (!in.Open(source, TOsFile::Mode::Read))
    return Fail(in.ErrorString(), error);
  // Left uninitialised: every byte is read into before it is used.
  const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(kChunk)]);
  THasher copied;
  for (int64_t position = 0;; position += kChunk) {
    const int64_t want = atMost < 0 ? kChunk : std::min(kChunk, atMost - position);
    if (want <= 0)
      break;
    int64_t got = 0;
    if (!in.Read(position, buffer.get(), want, got))
      return Fail(in.ErrorString(), error);
    if (got > 0 && !file_.Write(written_, buffer.get(), got))
      return Fail(file_.ErrorString(), error);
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

bool TSafeReplacement::Close(std::string* error)
{
  flushed_ = false;
  if (!file_.Close())
    return Fail(file_.ErrorString(), error);
  return true;
}

bool TSafeReplacement::Flush(std::string* error)
{
  if (!created_)
    return Fail("the temporary file " + temporary_ + " has not been made", error);
  // Writers that went by the path have closed the handle: the file is opened again to be flushed.
  if (!file_.IsOpen() && !file_.Open(temporary_, TOsFile::Mode::ReadWriteExisting))
    return Fail(file_.ErrorString(), error);
  const bool flushed = file_.Flush();
  const std::string why = file_.ErrorString();
  if (!file_.Close())
    return Fail(file_.ErrorString(), error);
  if (!flushed)
    return Fail(why, error);
  flushed_ = true;
  return true;
}

bool TSafeReplacement::Commit(std::string* error)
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

bool TSafeReplacement::CommitAll(const std::vector<TSafeReplacement*>& replacements, std::string* error)
{
  std::vector<std::string> unflushed;
  for (TSafeReplacement* r : replacements) {
    if (!r->created_)
      return r->Fail("the temporary file " + r->temporary_ + " has not been made", error);
    if (!r->Close(error))
      return false;
    if (!r->flushed_)
      unflushed.push_back(r->temporary_);
  }
  if (!Files::FlushFilesToDisk(unflushed, error))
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

bool CreateNewFile(TOsFile& file, const std::string& path, std::string* error)
{
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(fs::u8path(path), ec);
  if (status.type() != fs::file_type::not_found) {
    // Only a plain file can be left by an earlier attempt; a folder, a link or a device may be anything.
    if (status.type() != fs::file_type::regular) {
      if (error)
        *error = path + " is in the way and is no file that can be removed";
      return false;
    }
    std::string why;
    if (!RemoveFile(path, &why)) {
      if (error)
        *error = "the leftover " + path + " cannot be removed (" + why + ")";
      return false;
    }
  }
  if (file.Open(path, TOsFile::Mode::CreateNew))
    return true;
  if (error)
    *error = file.ErrorString();
  return false;
}

bool CopyFileSafely(const std::string& from, const std::string& to, uint64_t* copiedHash, std::string* error,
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

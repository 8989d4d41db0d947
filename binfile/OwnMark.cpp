/*
 * Writes, updates and reads the small mark file that claims a name beside a game file for the
 * current run, and judges a mark found left there. Claim clears a leftover only when CheckMark
 * calls it ended (Ours or Empty), then creates the mark, locks a far slot and writes its 88 bytes.
 * Made later adds the marked file's volume and index. Drop removes the mark while Leave only
 * closes it. CheckMark refuses links, other owners and other names, takes a busy lock as a live
 * run, then checks signature, version, seal, kind and name hashes.
 */
#include "binfile/OwnMark.h"

#include "binfile/Bytes.h"
#include "binfile/Hash.h"
#include "binfile/Interrupts.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[16] = {'V', 'E', 'L', 'K', 'O', 'R', 'A', '-', 'M', 'A', 'R', 'K', '\n', 0, 0, 0};
// A mark whose version field holds any other value is judged no mark of this program's.
constexpr uint64_t kVersion = 1;
// Where the mark's numbers lie, each an unsigned 64-bit little-endian integer.
constexpr size_t kVersionAt = 16, kKindAt = 24, kRunAt = 32, kMarkedNameAt = 40, kFileNameAt = 48, kVolumeAt = 56,
                 kIndexAt = 64, kIdentifiedAt = 72, kHashAt = 80;
// The byte a run locks while the mark is its own: far beyond the mark's bytes, which stay readable.
constexpr int64_t kLockSlot = int64_t(1) << 62;

// Only the last part of the path is hashed, so the same name reached through another spelling of
// its folder still matches.
uint64_t NameHash(const std::string& path)
{
  const std::string name = Files::NameOf(path);
  return Files::HashBytes(name.data(), name.size());
}

// The seal covers bytes 0 to 79 and fills bytes 80 to 87. Every field change must be followed by
// Seal before writing, or CheckMark rejects the mark.
void Seal(std::string& bytes) { PutLE64(bytes, kHashAt, Files::HashBytes(bytes.data(), kHashAt)); }

}  // namespace

bool TOwnMark::Claim(const std::string& marked, const std::string& belongsTo, TKind kind, TReason* error)
{
  // Any mark this object already holds is released first, so one object claims one name at a time.
  Drop();
  denied_ = false;
  deniedWhy_ = TReason();
  const std::string path = PathOf(marked);
  Files::TFileFacts facts;
  // Something already at the mark's path is judged before anything is created.
  if (Files::FactsOf(path, facts)) {
    Files::TFileFacts file;
    Files::TFileFacts folder;
    Files::FactsOf(belongsTo, file);
    Files::FactsOf(Files::FolderOf(belongsTo), folder);
    const Files::TMarkCheck check = Files::CheckMark(marked, belongsTo, file, folder);
    TReason why;
    switch (check.State) {
      case Files::TMarkCheck::TState::InUse: return Fail(error, TReason(Reasons::AnotherRunWorksOn, {marked}));
      case Files::TMarkCheck::TState::Ours:
      case Files::TMarkCheck::TState::Empty:
        // A mark whose run has ended, or an empty one, is removed so that the open below can take
        // the name.
        if (!Files::RemoveFile(path, &why))
          return Fail(error, TReason(Reasons::LeftoverNotRemoved, {path, why}));
        break;
      case Files::TMarkCheck::TState::None:
      case Files::TMarkCheck::TState::Foreign: return Fail(error, TReason(Reasons::InTheWayNotOurs, {path, check.Why}));
    }
  }
  // Registered before it exists: an interrupt from now on removes it.
  Interrupts::AddTemporary(path);
  // On failure the interrupt registration is undone, and Denied and DeniedWhy keep the open's
  // verdict for the caller.
  if (!file_.Open(path, TOsFile::Mode::CreateNew)) {
    Interrupts::ForgetTemporary(path);
    denied_ = file_.Denied();
    deniedWhy_ = file_.Error();
    return Fail(error, file_.Error());
  }
  path_ = path;
  // Locked before it says anything: a mark that can be read is one whose run can be told alive.
  file_.TryLock(kLockSlot, true);
  // Fields not written here, the identity and its flag, stay zero until Made, so CheckMark reads
  // such a mark as not identified.
  bytes_.assign(static_cast<size_t>(Size), '\0');
  std::memcpy(&bytes_[0], kMagic, sizeof kMagic);
  PutLE64(bytes_, kVersionAt, kVersion);
  PutLE64(bytes_, kKindAt, static_cast<uint64_t>(kind));
  PutLE64(bytes_, kRunAt, Files::RunId());
  PutLE64(bytes_, kMarkedNameAt, NameHash(marked));
  PutLE64(bytes_, kFileNameAt, NameHash(belongsTo));
  Seal(bytes_);
  // A failed write goes through Drop, which removes the partial mark and forgets it for
  // interrupts.
  if (!file_.Write(0, bytes_.data(), Size)) {
    const TReason why = file_.Error();
    Drop();
    return Fail(error, why);
  }
  // marked_ is set only on success, and Made needs it to find the marked file.
  marked_ = marked;
  return true;
}

void TOwnMark::Made()
{
  Files::TFileFacts facts;
  // With no mark held, or a marked name that is not a regular file, nothing is recorded and the
  // mark stays unidentified.
  if (!Claimed() || !Files::FactsOf(marked_, facts) || facts.Type != Files::TFileFacts::TType::Regular)
    return;
  // Bytes 56 to 87 change here: volume, index, the identified flag, and then the seal that covers
  // them.
  PutLE64(bytes_, kVolumeAt, facts.Volume);
  PutLE64(bytes_, kIndexAt, facts.Index);
  PutLE64(bytes_, kIdentifiedAt, 1);
  Seal(bytes_);
  // One write of the part that changes: a mark is never read half-identified.
  file_.Write(int64_t(kVolumeAt), bytes_.data() + kVolumeAt, Size - int64_t(kVolumeAt));
}

void TOwnMark::Drop()
{
  // An empty path_ means nothing is held, so Drop and Leave do nothing on an unclaimed or already
  // released object.
  if (path_.empty())
    return;
  // Removed while still held: no other run can take it for an ended run's meanwhile.
  Files::RemoveFile(path_);
  file_.Close();
  Interrupts::ForgetTemporary(path_);
  path_.clear();
  marked_.clear();
}

void TOwnMark::Leave()
{
  if (path_.empty())
    return;
  // This is the same release as Drop, without RemoveFile, so the mark stays on disk.
  file_.Close();
  Interrupts::ForgetTemporary(path_);
  path_.clear();
  marked_.clear();
}

namespace Files {

std::string NameOf(const std::string& path) { return fs::u8path(path).filename().u8string(); }

std::string FolderOf(const std::string& path)
{
  const fs::path folder = fs::u8path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.u8string();
}

bool OwnedAsOurs(const TFileFacts& item, const TFileFacts& file, const TFileFacts& folder, TReason* why)
{
  switch (item.Type) {
    case TFileFacts::TType::Regular: break;
    case TFileFacts::TType::Link: return Fail(why, Reasons::ItIsALink);
    case TFileFacts::TType::Folder: return Fail(why, Reasons::ItIsAFolder);
    case TFileFacts::TType::None: return Fail(why, Reasons::ItCannotBeLookedAt);
    case TFileFacts::TType::Other: return Fail(why, Reasons::ItIsNoPlainFile);
  }
  return OwnerTrusted(item, file, folder, why);
}

bool OwnerTrusted(const TFileFacts& item, const TFileFacts& file, const TFileFacts& folder, TReason* why)
{
  // A volume without owners (FAT) gives every file the same one, or none.
  if (item.Owner.empty() || item.Owner == file.Owner || IsSuperuser(item.Owner))
    return true;
  // From here on, the owner differs from the file's and is not the superuser. In a folder others
  // may write, such an owner is refused even when it is the running user.
  if (folder.OthersMayWrite)
    return Fail(why, TReason(Reasons::AnotherUsersInOpenFolder, {item.Owner}));
  if (item.Owner != RunningUser())
    return Fail(why, TReason(Reasons::AnotherUsers, {item.Owner}));
  return true;
}

TMarkCheck CheckMark(const std::string& marked, const std::string& file, const TFileFacts& fileFacts,
                     const TFileFacts& folderFacts)
{
  TMarkCheck check;
  const std::string path = TOwnMark::PathOf(marked);
  TFileFacts facts;
  // With nothing at the mark's path, the default check with State None is returned.
  if (!FactsOf(path, facts))
    return check;
  const auto foreign = [&check](const TReason& why) {
    check.State = TMarkCheck::TState::Foreign;
    check.Why = why;
    return check;
  };
  TReason notOurs;
  if (!OwnedAsOurs(facts, fileFacts, folderFacts, &notOurs))
    return foreign(notOurs);
  TOsFile in;
  TFileFacts opened;
  // Facts are taken again from the open handle and compared with those taken by name, so a swap
  // between the two looks shows as ItChanged.
  if (!in.Open(path, TOsFile::Mode::ReadRegular) || !in.Facts(opened))
    return foreign(in.Error());
  if (!opened.SameFileAs(facts) || opened.Links != 1)
    return foreign(TReason(opened.Links != 1 ? Reasons::ItHasOtherNames : Reasons::ItChanged));
  // A run that holds it exclusively is running: it is read no further.
  if (in.TryLock(kLockSlot, false) == TOsFile::TLock::Busy) {
    check.State = TMarkCheck::TState::InUse;
    return check;
  }
  // A zero-length file is reported Empty only after the lock showed that no run holds it.
  if (opened.Size == 0) {
    check.State = TMarkCheck::TState::Empty;
    return check;
  }
  std::string bytes(static_cast<size_t>(TOwnMark::Size), '\0');
  int64_t got = 0;
  // A size other than 88, a short read, a wrong signature or version, or a seal that does not
  // match bytes 0 to 79 makes the mark foreign.
  if (opened.Size != TOwnMark::Size || !in.Read(0, &bytes[0], TOwnMark::Size, got) || got != TOwnMark::Size ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || EightBytes(&bytes[kVersionAt]) != kVersion ||
      EightBytes(&bytes[kHashAt]) != HashBytes(bytes.data(), kHashAt))
    return foreign(TReason(Reasons::NoMarkOfVelkoras));
  const uint64_t kind = EightBytes(&bytes[kKindAt]);
  // Only the TKind values 1 to 3 are accepted, so a 0 or a 4 is rejected as no mark.
  if (kind < 1 || kind > 3)
    return foreign(TReason(Reasons::NoMarkOfVelkoras));
  // Both stored names must match, so a valid mark made for another game file's name is refused.
  if (EightBytes(&bytes[kMarkedNameAt]) != NameHash(marked) || EightBytes(&bytes[kFileNameAt]) != NameHash(file))
    return foreign(TReason(Reasons::MarkOfAnotherFile));
  check.State = TMarkCheck::TState::Ours;
  check.Kind = static_cast<TOwnMark::TKind>(kind);
  // Only the exact value 1 counts, and a mark written before Made holds 0.
  check.Identified = EightBytes(&bytes[kIdentifiedAt]) == 1;
  check.Marked.Volume = EightBytes(&bytes[kVolumeAt]);
  check.Marked.Index = EightBytes(&bytes[kIndexAt]);
  return check;
}

}  // namespace Files

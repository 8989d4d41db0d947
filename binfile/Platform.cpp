// The file services' part that every system shares; the system's own calls are in
// PlatformPosix.cpp and PlatformWindows.cpp.
#include "binfile/FileFaults.h"
#include "binfile/FileSystem.h"
#include "binfile/OsFile.h"
#include "binfile/PlatformSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// ---- injected faults

namespace {

bool diskFlushes = true;
const TFileFaults* faults = nullptr;
int64_t bytesWritten = 0;  // by writable files since the faults were set
int writeCalls = 0;
std::atomic<int> flushCalls{0};  // files may be flushed side by side (FlushFilesToDisk)
std::atomic<int> steps{0};
std::chrono::steady_clock::time_point faultsSet;
int folderChanges = 0;  // since the faults were set

// Whether an injected fault fails the replacement of a file by `from`; `error` then holds its reason.
bool InjectedReplaceFault(const std::string& from, TReason* error)
{
  std::error_code ec;
  if (!faults || faults->FailReplaceWith == 0 ||
      (!faults->FailReplaceOf.empty() && !fs::equivalent(fs::u8path(from), fs::u8path(faults->FailReplaceOf), ec)))
    return false;
  Fail(error, Sys::ReplaceFailure(faults->FailReplaceWith));
  return true;
}

bool InjectedLinkFault(TReason* error)
{
  if (!faults || !faults->FailLink)
    return false;
  Fail(error, TReason::Plain(Sys::FaultText(std::errc::operation_not_supported)));
  return true;
}

// Whether an injected fault holds the file that `path` names, so that the name can be neither
// removed nor renamed nor replaced; `error` then holds the reason.
bool InjectedHold(const std::string& path, TReason* error)
{
  std::error_code ec;
  if (!faults || faults->HeldFile.empty() || steps < faults->HoldFromStep ||
      (faults->HoldForMilliseconds > 0 &&
       std::chrono::steady_clock::now() - faultsSet >= std::chrono::milliseconds(faults->HoldForMilliseconds)) ||
      !fs::equivalent(fs::u8path(path), fs::u8path(faults->HeldFile), ec))
    return false;
  Fail(error, Sys::ReplaceFailure(Sys::HeldCode()));
  return true;
}

// Whether an injected fault refuses the next change of a folder's entries; `error` then holds the
// reason. A change that is let through is counted.
bool InjectedFolderFault(TReason* error)
{
  if (!faults || faults->FolderChangesAllowed < 0)
    return false;
  if (folderChanges < faults->FolderChangesAllowed) {
    ++folderChanges;
    return false;
  }
  Fail(error, TReason::Plain(Sys::FaultText(std::errc::read_only_file_system)));
  return true;
}

// Whether the injected faults can refuse creating files (so that an Open that creates one asks).
bool FolderFaultsInjected() { return faults && faults->FolderChangesAllowed >= 0; }

}  // namespace

namespace Sys {

std::string FaultText(std::errc code) { return std::make_error_code(code).message(); }

TReason ReplaceFailure(int code)
{
  if (HeldByAnother(code))
    return Reasons::FileInUse;
  return TReason::Plain(SystemMessage(code));
}

const TFileFaults* Faults() { return faults; }

bool DiskFlushes() { return diskFlushes; }

void InjectedStop(const char* kind, const std::string& path)
{
  if (!faults)
    return;
  if (faults->Steps)
    faults->Steps->push_back(std::string(kind) + " " + path);
  const int step = ++steps;
  if (faults->StopAtStep <= 0 || step != faults->StopAtStep)
    return;
  EndAtOnce(TFileFaults::StoppedExitCode);
}

bool InjectedFlushFault(const std::string& path)
{
  if (!faults)
    return false;
  std::error_code ec;
  const bool counted =
      faults->FailFlushOf.empty() || fs::equivalent(fs::u8path(path), fs::u8path(faults->FailFlushOf), ec);
  if (!counted)
    return false;
  const int call = ++flushCalls;
  return faults->FailFlush || call == faults->FailFlushCall ||
         (!faults->FailFlushOf.empty() && faults->FailFlushCall == 0);
}

fs::path FolderOf(const std::string& path)
{
  const fs::path folder = fs::u8path(path).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

fs::path::string_type NormalPath(const std::string& path)
{
  std::error_code ec;
  return fs::absolute(fs::u8path(path), ec).lexically_normal().native();
}

}  // namespace Sys

void Files::SetFileFaults(const TFileFaults* newFaults)
{
  faults = newFaults;
  faultsSet = std::chrono::steady_clock::now();
  bytesWritten = 0;
  writeCalls = 0;
  flushCalls = 0;
  steps = 0;
  folderChanges = 0;
}

namespace Files {

bool RenameReplacing(const std::string& from, const std::string& to, TReason* error)
{
  if (InjectedReplaceFault(from, error) || InjectedHold(from, error) || InjectedHold(to, error) ||
      InjectedFolderFault(error))
    return false;
  Sys::InjectedStop("rename", from + " " + to);
  int code = 0;
  if (Sys::Rename(from, to, code))
    return true;
  return Fail(error, Sys::ReplaceFailure(code));
}

bool ReplaceFileUnflushed(const std::string& from, const std::string& to, TReason* error)
{
  // Through a link, the file it leads to is replaced: the link itself stays a link.
  const std::string target = ResolveLinks(to);
  std::error_code ec;
  if (fs::exists(fs::u8path(target), ec) && !CopyFileAccess(target, from, error))
    return false;
  return RenameReplacing(from, target, error);
}

bool ReplaceFileAtomically(const std::string& from, const std::string& to, TReason* error)
{
  if (!ReplaceFileUnflushed(from, to, error))
    return false;
  // The file is in place; a folder that cannot be flushed leaves it there all the same.
  FlushFolderOf(ResolveLinks(to));
  return true;
}

bool LinkFileReplacing(const std::string& existing, const std::string& link, TReason* error)
{
  const std::string temp = link + ".NEW";
  // A second name of a file that another program holds without sharing its deletion could be
  // neither moved nor removed again: none is made.
  if (!CanReplace(existing, error))
    return false;
  // A file left by an earlier attempt goes; a name that cannot be freed stops the link.
  if (!RemoveFile(temp, error) || !LinkFile(existing, temp, error))
    return false;
  // The new name replaces an old file of that name in one step; the bytes keep their own access.
  const bool renamed = RenameReplacing(temp, link, error);
  // Where `link` already named the same file, a rename leaves both names as they were.
  RemoveFile(temp);
  return renamed;
}

bool LinkFile(const std::string& existing, const std::string& link, TReason* error)
{
  if (InjectedLinkFault(error) || InjectedFolderFault(error))
    return false;
  Sys::InjectedStop("link", existing + " " + link);
  int code = 0;
  if (Sys::Link(existing, link, code))
    return true;
  return Fail(error, TReason::Plain(Sys::SystemMessage(code)));
}

bool RemoveFile(const std::string& path, TReason* error)
{
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(fs::u8path(path), ec);
  if (status.type() == fs::file_type::not_found)
    return true;
  if (status.type() == fs::file_type::directory) {
    return Fail(error, TReason(Reasons::IsAFolder, {path}));
  }
  if (InjectedHold(path, error) || InjectedFolderFault(error))
    return false;
  Sys::InjectedStop("remove", path);
  int code = 0;
  if (Sys::Remove(path, code))
    return true;
  return Fail(error, Sys::ReplaceFailure(code));
}

namespace {

// The text of `path` before its last separator: paths that share it share their folder, which is
// then worked out once for all of them rather than for each.
std::string_view FolderKey(const std::string& path)
{
  const size_t cut = path.find_last_of(Sys::kSeparators);
  return std::string_view(path).substr(0, cut == std::string::npos ? 0 : cut);
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b)
{
  if (a.empty() || b.empty())
    return false;
  return Sys::SameFile(a, b);
}

bool IsStandardOutput(const std::string& path) { return !path.empty() && Sys::IsStandardOutput(path); }

int FirstNaming(const std::vector<std::string>& paths, const std::string& file)
{
  // Fewer paths than this in a folder are compared one by one.
  constexpr size_t kMany = 8;
  std::map<std::string_view, size_t> counts;
  for (const std::string& path : paths)
    ++counts[FolderKey(path)];
  std::map<std::string_view, bool> cleared;  // per folder of many paths: whether one look proved them apart
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string_view folder = FolderKey(paths[i]);
    if (counts[folder] >= kMany) {
      auto known = cleared.find(folder);
      if (known == cleared.end())
        known = cleared
                    .emplace(folder,
                             Sys::FolderCannotName(Sys::FolderOf(paths[i]), file, Sys::FolderOf(ResolveLinks(file))))
                    .first;
      if (known->second)
        continue;
    }
    if (SameFile(paths[i], file))
      return static_cast<int>(i);
  }
  return -1;
}

std::string ResolveLinks(const std::string& path)
{
  std::error_code ec;
  fs::path p = fs::u8path(path);
  // Only the last part of the path is followed: a linked folder is the same folder either way.
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    const fs::path target = fs::read_symlink(p, ec);
    if (ec)
      break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.u8string();
}

void SetDiskFlushes(bool enabled) { diskFlushes = enabled; }

bool FlushFileToDisk(const std::string& path, TReason* error)
{
  TOsFile file;
  if (file.Open(path, TOsFile::Mode::ReadWriteExisting) && file.Flush() && file.Close())
    return true;
  return Fail(error, file.Error());
}

uint64_t RunId()
{
  static const uint64_t id = [] {
    std::random_device random;
    uint64_t value = (uint64_t(random()) << 32) ^ uint64_t(random());
    // Where the library's randomness is weak, the moment and the process still tell runs apart.
    value ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15u;
    value ^= Sys::ProcessId() << 40;
    return value == 0 ? 1 : value;
  }();
  return id;
}

}  // namespace Files

// ---- TOsFile

TOsFile::~TOsFile() { Close(); }

bool TOsFile::CheckRange(int64_t position, int64_t count)
{
  if (!IsOpen())
    return Refuse(std::generic_category().message(EBADF));
  if (position < 0 || count < 0)
    return Refuse(std::generic_category().message(EINVAL));
  return true;
}

bool TOsFile::Refuse(const std::string& why)
{
  error_ = TReason::Plain(why);
  denied_ = false;
  return false;
}

bool TOsFile::FailDenied(std::errc code)
{
  Refuse(Sys::FaultText(code));
  denied_ = true;
  return false;
}

bool TOsFile::Open(const std::string& path, Mode mode)
{
  Close();
  error_ = TReason();
  denied_ = false;
  path_ = path;
  writable_ = mode != Mode::Read && mode != Mode::ReadRegular;
  if (writable_ && faults && faults->FailOpenForWriting)
    return FailDenied(std::errc::permission_denied);
  if (writable_ && faults && !faults->ReadOnlyFile.empty()) {
    std::error_code ec;
    if (fs::equivalent(fs::u8path(path), fs::u8path(faults->ReadOnlyFile), ec))
      return FailDenied(std::errc::permission_denied);
  }
  if ((mode == Mode::CreateTruncate || mode == Mode::CreateNew) && FolderFaultsInjected()) {
    std::error_code ec;
    if (!fs::exists(fs::u8path(path), ec) && InjectedFolderFault(nullptr))
      return FailDenied(std::errc::read_only_file_system);
  }
  if (mode == Mode::CreateTruncate || mode == Mode::CreateNew)
    Sys::InjectedStop("create", path);
  return OpenHandle(path, mode);
}

bool TOsFile::Size(int64_t& size)
{
  size = 0;
  if (!IsOpen())
    return Refuse(std::generic_category().message(EBADF));
  return HandleSize(size);
}

bool TOsFile::Facts(Files::TFileFacts& facts)
{
  facts = Files::TFileFacts();
  if (!IsOpen())
    return Refuse(std::generic_category().message(EBADF));
  return HandleFacts(facts);
}

bool TOsFile::Read(int64_t position, char* out, int64_t count, int64_t& done)
{
  return ReadFrom(&position, out, count, done);
}

bool TOsFile::ReadOn(char* out, int64_t count, int64_t& done) { return ReadFrom(nullptr, out, count, done); }

bool TOsFile::ReadFrom(const int64_t* position, char* out, int64_t count, int64_t& done)
{
  done = 0;
  if (!CheckRange(position ? *position : 0, count))
    return false;
  while (done < count) {
    const int64_t want = std::min<int64_t>(count - done, 1 << 30);
    const int64_t* at = position;
    const int64_t here = position ? *position + done : 0;
    if (at)
      at = &here;
    int64_t got = 0;
    if (!ReadChunk(at, out + done, want, got))
      return false;
    if (got == 0)
      break;  // the end of the file
    done += got;
  }
  return true;
}

bool TOsFile::Write(int64_t position, const char* bytes, int64_t count) { return WriteTo(&position, bytes, count); }

bool TOsFile::WriteOn(const char* bytes, int64_t count) { return WriteTo(nullptr, bytes, count); }

bool TOsFile::WriteTo(const int64_t* position, const char* bytes, int64_t count)
{
  if (!CheckRange(position ? *position : 0, count))
    return false;
  // An injected full disk takes the bytes up to its limit and refuses the rest.
  bool diskFull = false;
  if (faults) {
    Sys::InjectedStop("write", path_);
    std::error_code ec;
    const bool counted =
        faults->FailWriteOf.empty() || fs::equivalent(fs::u8path(path_), fs::u8path(faults->FailWriteOf), ec);
    if (counted && (++writeCalls == faults->FailWriteCall || faults->FailWriteCall < 0))
      return Refuse(Sys::FaultText(std::errc::io_error));
    if (faults->FailAfterBytes >= 0 && bytesWritten + count > faults->FailAfterBytes) {
      count = std::max<int64_t>(0, faults->FailAfterBytes - bytesWritten);
      diskFull = true;
    }
  }
  int64_t done = 0;
  while (done < count) {
    const int64_t want = std::min<int64_t>(count - done, 1 << 30);
    const int64_t here = position ? *position + done : 0;
    int64_t put = 0;
    if (!WriteChunk(position ? &here : nullptr, bytes + done, want, put))
      return false;
    if (put == 0)
      return Refuse(Sys::FaultText(std::errc::no_space_on_device));
    done += put;
    bytesWritten += put;
  }
  if (diskFull)
    return Refuse(Sys::FaultText(std::errc::no_space_on_device));
  return true;
}

bool TOsFile::Flush() { return FlushSome(false); }

bool TOsFile::FlushData() { return FlushSome(true); }

bool TOsFile::FlushSome(bool dataOnly)
{
  if (!IsOpen())
    return Refuse(std::generic_category().message(EBADF));
  if (writable_ && faults) {
    Sys::InjectedStop("flush", path_);
    if (Sys::InjectedFlushFault(path_))
      return Refuse(Sys::FaultText(std::errc::io_error));
  }
  if (!diskFlushes || !writable_)
    return true;
  return FlushHandle(dataOnly);
}

void TOsFile::StartWriteBack(int64_t position, int64_t count)
{
  if (!IsOpen() || !writable_ || !diskFlushes || position < 0 || count <= 0)
    return;
  StartHandleWriteBack(position, count);
}

bool TOsFile::CopyFrom(TOsFile& from, int64_t fromPosition, int64_t position, int64_t count)
{
  if (!CheckRange(position, count))
    return false;
  if (!from.CheckRange(fromPosition, count))
    return Refuse(from.Error().English());
  // Injected faults go the buffered way, whose writes they count.
  if (!faults && !CopyInside(from, fromPosition, position, count))
    return false;
  if (count <= 0)
    return true;
  constexpr int64_t kBuffer = 1 << 20;
  // Left uninitialised: every byte is read into before it is used.
  const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(std::min(count, kBuffer))]);
  while (count > 0) {
    const int64_t want = std::min(count, kBuffer);
    int64_t got = 0;
    if (!from.Read(fromPosition, buffer.get(), want, got))
      return Refuse(from.Error().English());
    if (got < want)
      return Refuse("the file to copy from ended early");
    if (!Write(position, buffer.get(), got))
      return false;
    fromPosition += got;
    position += got;
    count -= got;
  }
  return true;
}

TOsFile::TLock TOsFile::TryLock(int64_t slot, bool exclusive)
{
  if (!CheckRange(slot, 1))
    return TLock::Unavailable;
  int64_t* free = lockedSlots_[0] < 0 ? &lockedSlots_[0] : lockedSlots_[1] < 0 ? &lockedSlots_[1] : nullptr;
  if (!free) {
    Refuse("this handle holds as many locks as it can");
    return TLock::Unavailable;
  }
  const TLock lock = LockSlot(slot, exclusive);
  if (lock == TLock::Taken)
    *free = slot;
  return lock;
}

bool TOsFile::Close()
{
  if (!IsOpen())
    return true;
  const intptr_t handle = handle_;
  handle_ = kNoHandle;
  if (!ReleaseHandle(handle))
    return FailWithSystemError();
  if (writable_ && faults && faults->FailClose)
    return Refuse(Sys::FaultText(std::errc::io_error));
  return true;
}

// ---- many files flushed at once

namespace {

// A folder path as the parents of the paths in it are compared with it.
fs::path NormalFolder(const std::string& folder)
{
  fs::path normal = fs::u8path(folder.empty() ? std::string(".") : folder).lexically_normal();
  if (normal.filename().empty() && normal.has_parent_path() && normal != normal.root_path())
    normal = normal.parent_path();  // "out/" is "out"
  return normal;
}

}  // namespace

namespace Files {

bool FlushFilesToDisk(const std::vector<std::string>& paths, TReason* error)
{
  // Each file is flushed on its own, never the whole volume (that would wait for every other
  // program's writes too). A flush waits for the file system to commit, and it commits the files
  // flushed meanwhile together: a few threads flush side by side, so that a thousand files wait
  // for a few commits, not for a thousand one after another.
  constexpr size_t kMostThreads = 16;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  TReason firstError;
  std::mutex errorLock;
  const auto flushSome = [&] {
    for (size_t i = next++; i < paths.size() && !failed; i = next++) {
      TReason why;
      if (!FlushFileToDisk(paths[i], &why)) {
        const std::lock_guard<std::mutex> hold(errorLock);
        if (!failed.exchange(true))
          firstError = why;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < std::min(kMostThreads, paths.size()); ++t) {
    try {
      helpers.emplace_back(flushSome);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones there are do the rest
    }
  }
  flushSome();
  for (std::thread& helper : helpers)
    helper.join();
  return !failed || Fail(error, firstError);
}

TFlushTogether::TFlushTogether(const std::string& folder) : folder_(NormalFolder(folder).u8string())
{
  handle_ = Sys::OpenVolume(folder_);
}

TFlushTogether::~TFlushTogether() { Sys::CloseVolume(handle_); }

bool TFlushTogether::FlushesTheVolume(size_t files) const { return handle_ >= 0 && files >= ManyFiles; }

bool TFlushTogether::Flush(const std::vector<std::string>& paths, TReason* error)
{
  // The files of other folders (where a link among the names led) are flushed each on its own.
  const fs::path folder = fs::u8path(folder_);
  std::map<std::string_view, bool> inside;  // by FolderKey
  std::vector<std::string> apart;
  for (const std::string& path : paths) {
    auto known = inside.find(FolderKey(path));
    if (known == inside.end())
      known = inside.emplace(FolderKey(path), NormalFolder(Sys::FolderOf(path).u8string()) == folder).first;
    if (!known->second)
      apart.push_back(path);
  }
  if (!FlushesTheVolume(paths.size() - apart.size()))
    return FlushFilesToDisk(paths, error);
  if (!Sys::FlushVolume(handle_, folder_, error))
    return false;
  return FlushFilesToDisk(apart, error);
}

bool CanReplace(const std::string& path, TReason* error)
{
  if (InjectedHold(path, error))
    return false;
  // Any other obstacle than another program's hold shows, with its own reason, in the step that meets it.
  return Sys::CanReplace(path, error);
}

}  // namespace Files

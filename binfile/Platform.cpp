#include "binfile/CodePage.h"
#include "binfile/FileFaults.h"
#include "binfile/FileSystem.h"
#include "binfile/Interrupts.h"
#include "binfile/OsFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// Seconds that opening a named pipe for writing waits for a reader.
constexpr int kPipeReaderWait = 3;
#endif

#ifdef _WIN32
// `text` as UTF-8.
std::string Utf8(const std::wstring& text)
{
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(std::max(length, 0)), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}
#endif

// The system's text for the error `code` (GetLastError() on Windows, errno elsewhere) in UTF-8,
// as every text of the core is: on Windows from the wide text, not in the ANSI code page that
// std::system_category() gives; without the closing full stop and line break.
std::string SystemMessage(int code)
{
#ifdef _WIN32
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(code), LANG_USER_DEFAULT, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  if (!text.empty() && text.back() == L'.')
    text.pop_back();
  return text.empty() ? "error " + std::to_string(code) : Utf8(text);
#else
  return std::generic_category().message(code);
#endif
}

// Whether an injected fault fails the replacement of a file by `from`; `error` then holds its reason.
bool InjectedReplaceFault(const std::string& from, std::string* error);
bool InjectedLinkFault(std::string* error);
// Whether an injected fault holds the file that `path` names, so that the name can be neither
// removed nor renamed nor replaced; `error` then holds the reason.
bool InjectedHold(const std::string& path, std::string* error);
// Whether an injected fault refuses the next change of a folder's entries; `error` then holds the
// reason. A change that is let through is counted.
bool InjectedFolderFault(std::string* error);
// Whether the injected faults can refuse creating files (so that an Open that creates one asks).
bool FolderFaultsInjected();
// Counts a step of the file services that changes something (TFileFaults::StopAtStep), records it
// (TFileFaults::Steps: `kind` and the path it changes), and ends the process when the injected
// faults say it ends there.
void InjectedStop(const char* kind, const std::string& path);

// The reason a rename failed with the system's error `code`, in the user's words where
// another program holds one of the files.
std::string ReplaceFailure(int code)
{
#ifdef _WIN32
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED || code == ERROR_LOCK_VIOLATION)
#else
  if (code == EBUSY || code == ETXTBSY)
#endif
    return "the file is in use by another program";
  return SystemMessage(code);
}

}  // namespace

#ifdef _WIN32
namespace {

// FILE_RENAME_INFO as FileRenameInfoEx takes it (Windows 10 1607 and later), spelt out so
// older SDK headers do not matter.
struct TRenameInfoEx {
  DWORD Flags;
  HANDLE RootDirectory;
  DWORD FileNameLength;
  WCHAR FileName[1];
};
constexpr DWORD kRenameReplaceIfExists = 0x1;  // FILE_RENAME_FLAG_REPLACE_IF_EXISTS
constexpr DWORD kRenamePosixSemantics = 0x2;   // FILE_RENAME_FLAG_POSIX_SEMANTICS
constexpr int kFileRenameInfoEx = 22;          // FILE_INFO_BY_HANDLE_CLASS FileRenameInfoEx

// FILE_DISPOSITION_INFO_EX, likewise (Windows 10 1709 and later).
struct TDispositionInfoEx {
  DWORD Flags;
};
constexpr DWORD kDispositionDelete = 0x1;          // FILE_DISPOSITION_FLAG_DELETE
constexpr DWORD kDispositionPosixSemantics = 0x2;  // FILE_DISPOSITION_FLAG_POSIX_SEMANTICS
constexpr int kFileDispositionInfoEx = 21;         // FILE_INFO_BY_HANDLE_CLASS FileDispositionInfoEx

// Renames `from` to `to` replacing it the POSIX way: `to` may be held open by handles that
// share deletion (ours do), which MoveFileEx refuses. False with `lastError` otherwise;
// ERROR_INVALID_PARAMETER or ERROR_NOT_SUPPORTED when the system or the volume cannot.
bool RenameReplacingOpenFile(const std::wstring& from, const std::wstring& to, DWORD& lastError)
{
  const HANDLE h =
      CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    lastError = GetLastError();
    return false;
  }
  const DWORD nameBytes = static_cast<DWORD>(to.size() * sizeof(WCHAR));
  std::vector<unsigned char> buffer(offsetof(TRenameInfoEx, FileName) + nameBytes + sizeof(WCHAR), 0);
  auto* info = reinterpret_cast<TRenameInfoEx*>(buffer.data());
  info->Flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->RootDirectory = nullptr;
  info->FileNameLength = nameBytes;
  std::memcpy(info->FileName, to.c_str(), nameBytes);
  const bool renamed = SetFileInformationByHandle(h, static_cast<FILE_INFO_BY_HANDLE_CLASS>(kFileRenameInfoEx), info,
                                                  static_cast<DWORD>(buffer.size())) != 0;
  lastError = renamed ? 0 : GetLastError();
  CloseHandle(h);
  return renamed;
}

}  // namespace
#endif

namespace {

bool diskFlushes = true;

}  // namespace

namespace Files {

bool RenameReplacing(const std::string& from, const std::string& to, std::string* error)
{
  if (InjectedReplaceFault(from, error) || InjectedHold(from, error) || InjectedHold(to, error) ||
      InjectedFolderFault(error))
    return false;
  InjectedStop("rename", from + " " + to);
#ifdef _WIN32
  std::error_code ec;
  const std::wstring src = fs::absolute(fs::u8path(from), ec).wstring();
  const std::wstring dst = fs::absolute(fs::u8path(to), ec).wstring();
  DWORD lastError = 0;
  bool posixRename = true;
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (posixRename) {
      if (RenameReplacingOpenFile(src, dst, lastError))
        return true;
      // Systems and volumes (FAT) without it: the classic move, which fails while `to` is open.
      posixRename = lastError != ERROR_INVALID_PARAMETER && lastError != ERROR_NOT_SUPPORTED &&
                    lastError != ERROR_INVALID_FUNCTION;
    }
    if (!posixRename) {
      if (MoveFileExW(src.c_str(), dst.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
      lastError = GetLastError();
    }
    if (lastError != ERROR_SHARING_VIOLATION && lastError != ERROR_ACCESS_DENIED && lastError != ERROR_LOCK_VIOLATION)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (error)
    *error = ReplaceFailure(static_cast<int>(lastError));
  return false;
#else
  std::error_code ec;
  fs::rename(fs::u8path(from), fs::u8path(to), ec);  // rename(2) replaces `to` atomically
  if (ec && error)
    *error = ReplaceFailure(ec.value());
  return !ec;
#endif
}

bool ReplaceFileUnflushed(const std::string& from, const std::string& to, std::string* error)
{
  // Through a link, the file it leads to is replaced: the link itself stays a link.
  const std::string target = ResolveLinks(to);
  std::error_code ec;
  if (fs::exists(fs::u8path(target), ec) && !CopyFileAccess(target, from, error))
    return false;
  return RenameReplacing(from, target, error);
}

bool ReplaceFileAtomically(const std::string& from, const std::string& to, std::string* error)
{
  if (!ReplaceFileUnflushed(from, to, error))
    return false;
  // The file is in place; a folder that cannot be flushed leaves it there all the same.
  FlushFolderOf(ResolveLinks(to));
  return true;
}

bool LinkFileReplacing(const std::string& existing, const std::string& link, std::string* error)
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

bool LinkFile(const std::string& existing, const std::string& link, std::string* error)
{
  if (InjectedLinkFault(error) || InjectedFolderFault(error))
    return false;
  InjectedStop("link", existing + " " + link);
#ifdef _WIN32
  if (CreateHardLinkW(fs::u8path(link).wstring().c_str(), fs::u8path(existing).wstring().c_str(), nullptr))
    return true;
  if (error)
    *error = SystemMessage(static_cast<int>(GetLastError()));
#else
  if (::link(existing.c_str(), link.c_str()) == 0)
    return true;
  if (error)
    *error = SystemMessage(errno);
#endif
  return false;
}

bool RemoveFile(const std::string& path, std::string* error)
{
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(fs::u8path(path), ec);
  if (status.type() == fs::file_type::not_found)
    return true;
  if (status.type() == fs::file_type::directory) {
    if (error)
      *error = path + " is a folder";
    return false;
  }
  if (InjectedHold(path, error) || InjectedFolderFault(error))
    return false;
  InjectedStop("remove", path);
#ifdef _WIN32
  const std::wstring wide = fs::u8path(path).wstring();
  // At once where the system can (POSIX semantics: Windows 10 and later, on NTFS): a name deleted
  // the classic way stays until every handle on the file is closed, and cannot be taken meanwhile.
  const HANDLE h = CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    TDispositionInfoEx info = {kDispositionDelete | kDispositionPosixSemantics};
    const bool removed = SetFileInformationByHandle(h, static_cast<FILE_INFO_BY_HANDLE_CLASS>(kFileDispositionInfoEx),
                                                    &info, sizeof info) != 0;
    CloseHandle(h);
    if (removed)
      return true;
  }
  if (DeleteFileW(wide.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND)
    return true;
  if (error)
    *error = ReplaceFailure(static_cast<int>(GetLastError()));
#else
  if (::unlink(path.c_str()) == 0 || errno == ENOENT)
    return true;
  if (error)
    *error = ReplaceFailure(errno);
#endif
  return false;
}

#ifdef _WIN32
namespace {

// The identity of the file at `path` (its volume and index); false when it cannot be read.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
{
  // No access asked for: only the file's identity is read, whoever holds it.
  const HANDLE h =
      CreateFileW(fs::u8path(path).wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  const bool got = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return got;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace
#endif

bool SameFile(const std::string& a, const std::string& b)
{
  if (a.empty() || b.empty())
    return false;
  const auto normalised = [](const std::string& path) {
    std::error_code ec;
    return fs::absolute(fs::u8path(path), ec).lexically_normal().native();
  };
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION first = {};
  BY_HANDLE_FILE_INFORMATION second = {};
  if (FileIdentity(a, first) && FileIdentity(b, second))
    return SameIdentity(first, second);
  const std::wstring x = normalised(a);
  const std::wstring y = normalised(b);
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
         CSTR_EQUAL;
#else
  struct stat first;
  struct stat second;
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  return normalised(a) == normalised(b);
#endif
}

bool IsStandardOutput(const std::string& path)
{
  if (path.empty())
    return false;
#ifdef _WIN32
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION mine = {};
  BY_HANDLE_FILE_INFORMATION named = {};
  return out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(out, &mine) && FileIdentity(path, named) && SameIdentity(mine, named);
#else
  struct stat mine;
  struct stat named;
  return ::fstat(STDOUT_FILENO, &mine) == 0 && ::stat(path.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
         mine.st_ino == named.st_ino;
#endif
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

bool CopyFileAccess(const std::string& from, const std::string& to, std::string* error)
{
#ifdef _WIN32
  const std::wstring src = fs::u8path(from).wstring();
  const std::wstring dst = fs::u8path(to).wstring();
  // Attributes other than read-only (which would stop the replacing file from being replaced later).
  const DWORD attributes = GetFileAttributesW(src.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesW(dst.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
  PSID owner = nullptr;
  PSID group = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD got = GetNamedSecurityInfoW(
      src.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
      &owner, &group, &dacl, nullptr, &descriptor);
  // Volumes without access rules (FAT) have none to keep.
  if (got == ERROR_NOT_SUPPORTED || got == ERROR_INVALID_FUNCTION)
    return true;
  if (got != ERROR_SUCCESS) {
    if (error)
      *error = SystemMessage(static_cast<int>(got));
    return false;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  // The rules the file had of its own; the inherited ones come from the folder, as for the old file.
  const SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION |
      ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
  const DWORD set = dacl ? SetNamedSecurityInfoW(const_cast<LPWSTR>(dst.c_str()), SE_FILE_OBJECT, which, nullptr,
                                                 nullptr, dacl, nullptr)
                         : static_cast<DWORD>(ERROR_SUCCESS);
  // The owner only where this user may give it away.
  SetNamedSecurityInfoW(const_cast<LPWSTR>(dst.c_str()), SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, owner, group, nullptr, nullptr);
  LocalFree(descriptor);
  if (set != ERROR_SUCCESS && set != ERROR_NOT_SUPPORTED && set != ERROR_INVALID_FUNCTION) {
    if (error)
      *error = SystemMessage(static_cast<int>(set));
    return false;
  }
  return true;
#else
  struct stat old;
  if (::stat(from.c_str(), &old) != 0) {
    if (error)
      *error = SystemMessage(errno);
    return false;
  }
  // The owner first, since giving a file away may clear mode bits that chmod then sets again.
  // Only a privileged user may give it to another user; the group may still be possible.
  if (::chown(to.c_str(), old.st_uid, old.st_gid) != 0 &&
      ::chown(to.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
    // The copy stays this user's.
  }
  const mode_t mode = old.st_mode & 07777;
  if (::chmod(to.c_str(), mode) != 0) {
    const int why = errno;
    // File systems without modes (FAT) refuse chmod, and give every file the same mode anyway.
    struct stat now;
    if (::stat(to.c_str(), &now) == 0 && (now.st_mode & 07777) == mode)
      return true;
    if (error)
      *error = SystemMessage(why);
    return false;
  }
  return true;
#endif
}

bool FlushFolderOf(const std::string& path, std::string* error)
{
#ifdef _WIN32
  (void)path;
  (void)error;
  return true;
#else
  if (!diskFlushes)
    return true;
  InjectedStop("flush folder", path);
  fs::path folder = fs::u8path(path).parent_path();
  if (folder.empty())
    folder = ".";
  int fd;
  do
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error)
      *error = SystemMessage(errno);
    return false;
  }
  const bool flushed = ::fsync(fd) == 0;
  const int why = errno;
  ::close(fd);
  // Some file systems cannot flush a folder and say so with EINVAL: there is nothing to wait for.
  if (!flushed && why != EINVAL) {
    if (error)
      *error = SystemMessage(why);
    return false;
  }
  return true;
#endif
}

void SetDiskFlushes(bool enabled) { diskFlushes = enabled; }

bool FlushFileToDisk(const std::string& path, std::string* error)
{
  TOsFile file;
  if (file.Open(path, TOsFile::Mode::ReadWriteExisting) && file.Flush() && file.Close())
    return true;
  if (error)
    *error = file.ErrorString();
  return false;
}

bool FileSizeAndTime(const std::string& path, int64_t& size, int64_t& modified)
{
#ifdef _WIN32
  // The standard library's times on Windows are whole seconds, which would hide a change made in
  // the same second; the handle's are the file system's own. Opening for attributes only is
  // refused by no other program's hold.
  const HANDLE h = CreateFileW(fs::u8path(path).wstring().c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool seen = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(h);
  if (!seen)
    return false;
  size = static_cast<int64_t>((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  modified =
      static_cast<int64_t>((uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
  return true;
#else
  std::error_code ec;
  const fs::path p = fs::u8path(path);
  const auto length = fs::file_size(p, ec);
  if (ec)
    return false;
  const auto time = fs::last_write_time(p, ec);
  if (ec)
    return false;
  size = static_cast<int64_t>(length);
  modified = static_cast<int64_t>(time.time_since_epoch().count());
  return true;
#endif
}

int64_t FileTimeSecondsAgo(int seconds)
{
#ifdef _WIN32
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const auto ticks = static_cast<int64_t>((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return ticks - int64_t{seconds} * 10000000;
#else
  const auto then = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
  return static_cast<int64_t>(then.time_since_epoch().count());
#endif
}

#ifdef _WIN32
namespace {

std::string SidText(PSID sid)
{
  LPWSTR text = nullptr;
  if (!sid || !ConvertSidToStringSidW(sid, &text))
    return std::string();
  std::string utf8 = Utf8(text);
  LocalFree(text);
  return utf8;
}

bool FactsOfHandle(HANDLE h, TFileFacts& facts)
{
  facts = TFileFacts();
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info))
    return false;
  FILE_ATTRIBUTE_TAG_INFO tag = {};
  const bool tagged = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                      GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag);
  // Only links lead elsewhere: other reparse points (a file kept in the cloud, deduplicated) are
  // the file itself.
  const bool link =
      tagged && (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
  using TType = TFileFacts::TType;
  facts.Type = link                                                 ? TType::Link
               : (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TType::Folder
               : GetFileType(h) == FILE_TYPE_DISK                   ? TType::Regular
                                                                    : TType::Other;
  facts.Volume = info.dwVolumeSerialNumber;
  facts.Index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  facts.Links = info.nNumberOfLinks;
  facts.Size = static_cast<int64_t>((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &descriptor) ==
      ERROR_SUCCESS) {
    facts.Owner = SidText(owner);
    LocalFree(descriptor);
  }
  return true;
}

}  // namespace
#else
namespace {

void FactsOfStat(const struct stat& info, TFileFacts& facts)
{
  using TType = TFileFacts::TType;
  facts.Type = S_ISREG(info.st_mode) ? TType::Regular
               : S_ISDIR(info.st_mode) ? TType::Folder
               : S_ISLNK(info.st_mode) ? TType::Link
                                       : TType::Other;
  facts.Volume = static_cast<uint64_t>(info.st_dev);
  facts.Index = static_cast<uint64_t>(info.st_ino);
  facts.Links = static_cast<uint64_t>(info.st_nlink);
  facts.Size = static_cast<int64_t>(info.st_size);
  facts.Owner = std::to_string(info.st_uid);
  facts.OthersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace
#endif

bool FactsOf(const std::string& path, TFileFacts& facts)
{
  facts = TFileFacts();
#ifdef _WIN32
  // Asking for the access rules' owner needs READ_CONTROL, which no other program's hold refuses.
  const std::wstring wide = fs::u8path(path).wstring();
  HANDLE h = CreateFileW(wide.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  const bool seen = FactsOfHandle(h, facts);
  CloseHandle(h);
  return seen;
#else
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0)
    return false;
  FactsOfStat(info, facts);
  return true;
#endif
}

std::string RunningUser()
{
#ifdef _WIN32
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return std::string();
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  std::string user;
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
    user = SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
  CloseHandle(token);
  return user;
#else
  return std::to_string(::geteuid());
#endif
}

bool IsSuperuser(const std::string& owner)
{
#ifdef _WIN32
  return owner == "S-1-5-32-544" || owner == "S-1-5-18";  // Administrators, the system
#else
  return owner == "0";
#endif
}

bool IsReadOnly(const std::string& path)
{
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(fs::u8path(path).wstring().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
#endif
}

uint64_t RunId()
{
  static const uint64_t id = [] {
    std::random_device random;
    uint64_t value = (uint64_t(random()) << 32) ^ uint64_t(random());
    // Where the library's randomness is weak, the moment and the process still tell runs apart.
    value ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15u;
#ifdef _WIN32
    value ^= uint64_t(GetCurrentProcessId()) << 40;
#else
    value ^= uint64_t(::getpid()) << 40;
#endif
    return value == 0 ? 1 : value;
  }();
  return id;
}

}  // namespace Files

// ---- the system's code page

std::optional<TCodePage> TCodePage::SystemAnsi()
{
#ifdef _WIN32
  // The code page of the system's locale ("Language for non-Unicode programs"), not the process's
  // active one: a program whose manifest makes UTF-8 its active code page (velkora-cli.exe) reads
  // game text as the editor does.
  DWORD codePage = 0;
  if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(WCHAR)) == 0)
    return std::nullopt;
  CPINFO info;
  if (codePage == 0 || !GetCPInfo(codePage, &info) || info.MaxCharSize != 1)
    return std::nullopt;
  std::array<char32_t, 256> characters{};
  for (int b = 0; b < 256; ++b) {
    const char one = static_cast<char>(b);
    wchar_t wide[2] = {};
    if (MultiByteToWideChar(codePage, 0, &one, 1, wide, 2) != 1)
      return std::nullopt;
    char back = 0;
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, 1, &back, 1, nullptr, &usedDefault) != 1 ||
        usedDefault || back != one)
      return std::nullopt;
    characters[static_cast<size_t>(b)] = static_cast<char32_t>(wide[0]);
  }
  return FromCharacters(characters, static_cast<int>(codePage));
#else
  return std::nullopt;
#endif
}

const TCodePage& TCodePage::Automatic()
{
#ifdef _WIN32
  // The table of the system's code page, so that a file reads alike on every system; the system's
  // own mapping for a single-byte code page without a table.
  static const std::optional<TCodePage> system = SystemAnsi();
  if (system)
    return Windows(system->Number()) ? *Windows(system->Number()) : *system;
  return Windows1252();
#else
  // The language of messages, as the C library takes it: the first of these that is set.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (locale && *locale) {
      const TCodePage* page = Windows(LanguageNumber(locale));
      return page ? *page : Windows1252();
    }
  }
  return Windows1252();
#endif
}

// ---- injected faults

namespace {

const TFileFaults* faults = nullptr;
int64_t bytesWritten = 0;  // by writable files since the faults were set
int writeCalls = 0;
std::atomic<int> flushCalls{0};  // files may be flushed side by side (FlushFilesToDisk)
std::atomic<int> steps{0};
std::chrono::steady_clock::time_point faultsSet;

std::string FaultText(std::errc code) { return std::make_error_code(code).message(); }

bool InjectedLinkFault(std::string* error)
{
  if (!faults || !faults->FailLink)
    return false;
  if (error)
    *error = FaultText(std::errc::operation_not_supported);
  return true;
}

int folderChanges = 0;  // since the faults were set

bool InjectedHold(const std::string& path, std::string* error)
{
  std::error_code ec;
  if (!faults || faults->HeldFile.empty() || steps < faults->HoldFromStep ||
      (faults->HoldForMilliseconds > 0 &&
       std::chrono::steady_clock::now() - faultsSet >= std::chrono::milliseconds(faults->HoldForMilliseconds)) ||
      !fs::equivalent(fs::u8path(path), fs::u8path(faults->HeldFile), ec))
    return false;
  if (error)
#ifdef _WIN32
    *error = ReplaceFailure(ERROR_SHARING_VIOLATION);
#else
    *error = ReplaceFailure(EBUSY);
#endif
  return true;
}

bool InjectedFolderFault(std::string* error)
{
  if (!faults || faults->FolderChangesAllowed < 0)
    return false;
  if (folderChanges < faults->FolderChangesAllowed) {
    ++folderChanges;
    return false;
  }
  if (error)
    *error = FaultText(std::errc::read_only_file_system);
  return true;
}

bool FolderFaultsInjected() { return faults && faults->FolderChangesAllowed >= 0; }

void InjectedStop(const char* kind, const std::string& path)
{
  if (!faults)
    return;
  if (faults->Steps)
    faults->Steps->push_back(std::string(kind) + " " + path);
  const int step = ++steps;
  if (faults->StopAtStep <= 0 || step != faults->StopAtStep)
    return;
#ifdef _WIN32
  TerminateProcess(GetCurrentProcess(), TFileFaults::StoppedExitCode);
#endif
  std::_Exit(TFileFaults::StoppedExitCode);
}

// Whether an injected fault fails this Flush of the writable file `path`.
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

bool InjectedReplaceFault(const std::string& from, std::string* error)
{
  std::error_code ec;
  if (!faults || faults->FailReplaceWith == 0 ||
      (!faults->FailReplaceOf.empty() && !fs::equivalent(fs::u8path(from), fs::u8path(faults->FailReplaceOf), ec)))
    return false;
  if (error)
    *error = ReplaceFailure(faults->FailReplaceWith);
  return true;
}

}  // namespace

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

// ---- TOsFile

namespace {

#ifdef _WIN32
// The position of a positioned ReadFile or WriteFile.
OVERLAPPED At(int64_t position)
{
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(position) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(position) >> 32);
  return at;
}
#endif

}  // namespace

TOsFile::~TOsFile() { Close(); }

bool TOsFile::CheckRange(int64_t position, int64_t count)
{
  if (!IsOpen())
    return Fail(std::generic_category().message(EBADF));
  if (position < 0 || count < 0)
    return Fail(std::generic_category().message(EINVAL));
  return true;
}

bool TOsFile::Fail(const std::string& why)
{
  error_ = why;
  denied_ = false;
  return false;
}

bool TOsFile::FailWithSystemError()
{
#ifdef _WIN32
  const DWORD code = GetLastError();
  // Another program's hold is told in the user's words, as a refused rename is.
  Fail(code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ? ReplaceFailure(static_cast<int>(code))
                                                                       : SystemMessage(static_cast<int>(code)));
  denied_ = code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
#else
  const int code = errno;
  Fail(SystemMessage(code));
  denied_ = code == EACCES || code == EPERM || code == EROFS;
#endif
  return false;
}

bool TOsFile::FailDenied(std::errc code)
{
  Fail(FaultText(code));
  denied_ = true;
  return false;
}

bool TOsFile::Open(const std::string& path, Mode mode)
{
  Close();
  error_.clear();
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
    std::string why;
    if (!fs::exists(fs::u8path(path), ec) && InjectedFolderFault(&why))
      return FailDenied(std::errc::read_only_file_system);
  }
  if (mode == Mode::CreateTruncate || mode == Mode::CreateNew)
    InjectedStop("create", path);
#ifdef _WIN32
  const std::wstring wide = fs::u8path(path).wstring();
  const DWORD access = mode == Mode::WriteExisting ? GENERIC_WRITE
                       : writable_                 ? GENERIC_READ | GENERIC_WRITE
                                                   : GENERIC_READ;
  const DWORD disposition = mode == Mode::CreateTruncate ? CREATE_ALWAYS
                            : mode == Mode::CreateNew    ? CREATE_NEW
                                                         : OPEN_EXISTING;
  // Sharing deletion too lets a rename replace the file while it is open here.
  // A link opened as itself (not what it leads to) shows as a reparse point below.
  const DWORD flags =
      mode == Mode::ReadRegular ? FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT : FILE_ATTRIBUTE_NORMAL;
  const HANDLE h = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               disposition, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return FailWithSystemError();  // a folder fails here too: it needs FILE_FLAG_BACKUP_SEMANTICS
  handle_ = reinterpret_cast<intptr_t>(h);
  if (mode == Mode::ReadRegular) {
    BY_HANDLE_FILE_INFORMATION info;
    const char* notRegular = nullptr;
    if (GetFileType(h) != FILE_TYPE_DISK)
      notRegular = "it is a device or a pipe, not a regular file";
    else if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      notRegular = "it is a symbolic link, which is not followed here";
    if (notRegular) {
      Close();
      return Fail(notRegular);
    }
  }
#else
  int flags = O_CLOEXEC;
  if (mode == Mode::ReadRegular)
    flags |= O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
  else if (mode == Mode::Read)
    flags |= O_RDONLY;
  else if (mode == Mode::ReadWriteExisting)
    flags |= O_RDWR;
  else if (mode == Mode::WriteExisting)
    flags |= O_WRONLY;
  else if (mode == Mode::CreateNew)
    flags |= O_RDWR | O_CREAT | O_EXCL;
  else
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  int fd;
  if (mode == Mode::WriteExisting) {
    // A named pipe opens for writing once a program opens it for reading: it is waited for a few
    // seconds (the reader of a script may start just after), not for ever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kPipeReaderWait);
    for (;;) {
      fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
      if (fd >= 0 || (errno != EINTR && (errno != ENXIO || std::chrono::steady_clock::now() >= until)))
        break;
      if (errno == ENXIO)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (fd < 0 && errno == ENXIO)
      return Fail("no program opened the named pipe to read it within " + std::to_string(kPipeReaderWait) +
                  " seconds: start its reader first");
    if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
      const int code = errno;
      ::close(fd);
      return Fail(SystemMessage(code));
    }
  } else {
    do
      fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0 && mode == Mode::ReadRegular && errno == ELOOP)
    return Fail("it is a symbolic link, which is not followed here");
  if (fd < 0)
    return FailWithSystemError();
  // A folder opened for writing has failed above (EISDIR); for reading it opens, and is refused here.
  if (mode == Mode::Read || mode == Mode::ReadRegular) {
    const bool regularOnly = mode == Mode::ReadRegular;
    struct stat info;
    std::string why;
    if (::fstat(fd, &info) != 0)
      why = regularOnly ? SystemMessage(errno) : std::string();
    else if (S_ISDIR(info.st_mode))
      why = std::generic_category().message(EISDIR);
    else if (regularOnly && S_ISFIFO(info.st_mode))
      why = "it is a named pipe, not a regular file";
    else if (regularOnly && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
      why = "it is a device, not a regular file";
    else if (regularOnly && !S_ISREG(info.st_mode))
      why = "it is not a regular file";
    else if (regularOnly && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
      why = SystemMessage(errno);  // reads of the regular file then wait for its data as usual
    if (!why.empty()) {
      ::close(fd);
      return Fail(why);
    }
  }
  handle_ = fd;
#endif
  return true;
}

bool TOsFile::Size(int64_t& size)
{
  size = 0;
  if (!IsOpen())
    return Fail(std::generic_category().message(EBADF));
#ifdef _WIN32
  LARGE_INTEGER length;
  if (!GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &length))
    return FailWithSystemError();
  size = length.QuadPart;
#else
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0)
    return FailWithSystemError();
  size = S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : 0;
#endif
  return true;
}

bool TOsFile::Facts(Files::TFileFacts& facts)
{
  facts = Files::TFileFacts();
  if (!IsOpen())
    return Fail(std::generic_category().message(EBADF));
#ifdef _WIN32
  if (!Files::FactsOfHandle(reinterpret_cast<HANDLE>(handle_), facts))
    return FailWithSystemError();
#else
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0)
    return FailWithSystemError();
  Files::FactsOfStat(info, facts);
#endif
  return true;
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
#ifdef _WIN32
    OVERLAPPED at = At(position ? *position + done : 0);
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out + done, static_cast<DWORD>(want), &got,
                  position ? &at : nullptr)) {
      // A pipe whose writer has closed it has ended.
      if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE)
        break;
      return FailWithSystemError();
    }
#else
    const ssize_t got = position ? ::pread(static_cast<int>(handle_), out + done, static_cast<size_t>(want),
                                           static_cast<off_t>(*position + done))
                                 : ::read(static_cast<int>(handle_), out + done, static_cast<size_t>(want));
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return FailWithSystemError();
    }
#endif
    if (got == 0)
      break;  // the end of the file
    done += static_cast<int64_t>(got);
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
    InjectedStop("write", path_);
    std::error_code ec;
    const bool counted =
        faults->FailWriteOf.empty() || fs::equivalent(fs::u8path(path_), fs::u8path(faults->FailWriteOf), ec);
    if (counted && (++writeCalls == faults->FailWriteCall || faults->FailWriteCall < 0))
      return Fail(FaultText(std::errc::io_error));
    if (faults->FailAfterBytes >= 0 && bytesWritten + count > faults->FailAfterBytes) {
      count = std::max<int64_t>(0, faults->FailAfterBytes - bytesWritten);
      diskFull = true;
    }
  }
  int64_t done = 0;
  while (done < count) {
    const int64_t want = std::min<int64_t>(count - done, 1 << 30);
#ifdef _WIN32
    OVERLAPPED at = At(position ? *position + done : 0);
    DWORD put = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle_), bytes + done, static_cast<DWORD>(want), &put,
                   position ? &at : nullptr))
      return FailWithSystemError();
#else
    const ssize_t put = position ? ::pwrite(static_cast<int>(handle_), bytes + done, static_cast<size_t>(want),
                                            static_cast<off_t>(*position + done))
                                 : ::write(static_cast<int>(handle_), bytes + done, static_cast<size_t>(want));
    if (put < 0) {
      if (errno == EINTR)
        continue;
      return FailWithSystemError();
    }
#endif
    if (put == 0)
      return Fail(FaultText(std::errc::no_space_on_device));
    done += static_cast<int64_t>(put);
    bytesWritten += static_cast<int64_t>(put);
  }
  if (diskFull)
    return Fail(FaultText(std::errc::no_space_on_device));
  return true;
}

bool TOsFile::Flush() { return FlushSome(false); }

bool TOsFile::FlushData() { return FlushSome(true); }

bool TOsFile::FlushSome(bool dataOnly)
{
  if (!IsOpen())
    return Fail(std::generic_category().message(EBADF));
  if (writable_ && faults) {
    InjectedStop("flush", path_);
    if (InjectedFlushFault(path_))
      return Fail(FaultText(std::errc::io_error));
  }
  if (!diskFlushes)
    return true;
#ifdef _WIN32
  (void)dataOnly;
  if (writable_ && !FlushFileBuffers(reinterpret_cast<HANDLE>(handle_)))
    return FailWithSystemError();
#elif defined(__linux__)
  if (writable_ && (dataOnly ? ::fdatasync(static_cast<int>(handle_)) : ::fsync(static_cast<int>(handle_))) != 0)
    return FailWithSystemError();
#else
  (void)dataOnly;
  if (writable_ && ::fsync(static_cast<int>(handle_)) != 0)
    return FailWithSystemError();
#endif
  return true;
}

void TOsFile::StartWriteBack(int64_t position, int64_t count)
{
  if (!IsOpen() || !writable_ || !diskFlushes || position < 0 || count <= 0)
    return;
#ifdef __linux__
  // Only starts the writing; a failure shows in the Flush that follows.
  ::sync_file_range(static_cast<int>(handle_), position, count, SYNC_FILE_RANGE_WRITE);
#endif
}

bool TOsFile::CopyFrom(TOsFile& from, int64_t fromPosition, int64_t position, int64_t count)
{
  if (!CheckRange(position, count))
    return false;
  if (!from.CheckRange(fromPosition, count))
    return Fail(from.ErrorString());
#ifdef __linux__
  // Inside the system, without passing the bytes through this process; injected faults go the
  // buffered way, whose writes they count.
  bool inside = !faults;
  while (inside && count > 0) {
    loff_t in = fromPosition;
    loff_t out = position;
    const ssize_t copied = ::copy_file_range(static_cast<int>(from.handle_), &in, static_cast<int>(handle_), &out,
                                             static_cast<size_t>(std::min<int64_t>(count, 1 << 30)), 0);
    if (copied < 0) {
      if (errno == EINTR)
        continue;
      // Kernels, volumes and pairs of files that cannot: the copy goes on through a buffer.
      if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF ||
          errno == ETXTBSY || errno == EPERM)
        break;
      return FailWithSystemError();
    }
    if (copied == 0)
      return Fail("the file to copy from ended early");
    fromPosition += copied;
    position += copied;
    count -= copied;
  }
#endif
  if (count <= 0)
    return true;
  constexpr int64_t kBuffer = 1 << 20;
  // Left uninitialised: every byte is read into before it is used.
  const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(std::min(count, kBuffer))]);
  while (count > 0) {
    const int64_t want = std::min(count, kBuffer);
    int64_t got = 0;
    if (!from.Read(fromPosition, buffer.get(), want, got))
      return Fail(from.ErrorString());
    if (got < want)
      return Fail("the file to copy from ended early");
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
    Fail("this handle holds as many locks as it can");
    return TLock::Unavailable;
  }
#ifdef _WIN32
  OVERLAPPED at = At(slot);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (LockFileEx(reinterpret_cast<HANDLE>(handle_), flags, 0, 1, 0, &at)) {
    *free = slot;
    return TLock::Taken;
  }
  const DWORD why = GetLastError();
  if (why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING)
    return TLock::Busy;
  FailWithSystemError();
  return TLock::Unavailable;
#elif defined(F_OFD_SETLK)
  // A lock of the open file itself, not of the process: another handle of this process is kept
  // out as much as another process is, and closing another handle of the file does not drop it.
  struct flock lock = {};
  lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(slot);
  lock.l_len = 1;
  int done;
  do
    done = ::fcntl(static_cast<int>(handle_), F_OFD_SETLK, &lock);
  while (done != 0 && errno == EINTR);
  if (done == 0) {
    *free = slot;
    return TLock::Taken;
  }
  if (errno == EAGAIN || errno == EACCES)
    return TLock::Busy;
  FailWithSystemError();
  return TLock::Unavailable;
#else
  (void)exclusive;
  Fail("locks of open files are not available here");
  return TLock::Unavailable;
#endif
}

bool TOsFile::Close()
{
  if (!IsOpen())
    return true;
  const intptr_t handle = handle_;
  handle_ = kNoHandle;
  bool closed;
#ifdef _WIN32
  // Locks go with the handle, but Windows may take a while to drop them itself.
  for (int64_t& slot : lockedSlots_) {
    if (slot >= 0) {
      OVERLAPPED at = At(slot);
      UnlockFileEx(reinterpret_cast<HANDLE>(handle), 0, 1, 0, &at);
    }
    slot = -1;
  }
  closed = CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0;
#else
  lockedSlots_[0] = lockedSlots_[1] = -1;
  // The descriptor is released even when close reports an error, so it is never retried.
  closed = ::close(static_cast<int>(handle)) == 0;
#endif
  if (!closed)
    return FailWithSystemError();
  if (writable_ && faults && faults->FailClose)
    return Fail(FaultText(std::errc::io_error));
  return true;
}

// ---- many files flushed at once

namespace Files {

bool FlushFilesToDisk(const std::vector<std::string>& paths, std::string* error)
{
  // Each file is flushed on its own, never the whole volume (that would wait for every other
  // program's writes too). A flush waits for the file system to commit, and it commits the files
  // flushed meanwhile together: a few threads flush side by side, so that a thousand files wait
  // for a few commits, not for a thousand one after another.
  constexpr size_t kMostThreads = 16;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::string firstError;
  std::mutex errorLock;
  const auto flushSome = [&] {
    for (size_t i = next++; i < paths.size() && !failed; i = next++) {
      std::string why;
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
  if (failed && error)
    *error = firstError;
  return !failed;
}

bool HeldFilesKeepTheirNames()
{
#ifdef _WIN32
  return true;
#else
  return faults && !faults->HeldFile.empty();
#endif
}

bool CanReplace(const std::string& path, std::string* error)
{
  std::string why;
  if (InjectedHold(path, &why)) {
    if (error)
      *error = why;
    return false;
  }
#ifdef _WIN32
  // A rename or a removal of the file needs the right to delete it, which a program that holds
  // it without sharing deletion keeps from everyone; the test asks for nothing else.
  const HANDLE h =
      CreateFileW(fs::u8path(path).wstring().c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return true;
  }
  const DWORD code = GetLastError();
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
    if (error)
      *error = ReplaceFailure(static_cast<int>(code));
    return false;
  }
#endif
  // Any other obstacle shows, with its own reason, in the step that meets it.
  return true;
}

}  // namespace Files

// ---- Interrupts

namespace {

// The registered temporaries, in the form the handler removes them by. Never freed: a handler
// may run while the program ends.
#ifdef _WIN32
using TTemporaryName = std::wstring;
#else
using TTemporaryName = std::string;
#endif
std::vector<TTemporaryName>* temporaries = nullptr;
bool interruptsCaught = false;
int uninterruptedDepth = 0;  // of the main thread, the only one that writes

#ifdef _WIN32
// Held by the registrations, and by the main thread for its outermost TUninterrupted scope; the
// console's handler runs in a thread of its own and takes both before it ends the program.
SRWLOCK registryLock = SRWLOCK_INIT;
SRWLOCK uninterruptedLock = SRWLOCK_INIT;
bool interruptPending = false;  // Interrupt() within a scope, on the main thread

[[noreturn]] void RemoveTemporariesAndExit()
{
  AcquireSRWLockExclusive(&registryLock);
  if (temporaries)
    for (const std::wstring& path : *temporaries)
      DeleteFileW(path.c_str());
  ExitProcess(static_cast<UINT>(Interrupts::ExitInterrupted));
}

BOOL WINAPI OnConsoleEvent(DWORD event)
{
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Waits for a write in progress to finish.
      AcquireSRWLockExclusive(&uninterruptedLock);
      RemoveTemporariesAndExit();
    default: return FALSE;
  }
}

// Changes the registrations with the handler kept out.
template <class Change>
void ChangeTemporaries(Change change)
{
  AcquireSRWLockExclusive(&registryLock);
  if (!temporaries)
    temporaries = new std::vector<TTemporaryName>();
  change(*temporaries);
  ReleaseSRWLockExclusive(&registryLock);
}

TTemporaryName TemporaryName(const std::string& path) { return fs::u8path(path).wstring(); }
#else
// The signals that end the program by request.
sigset_t InterruptSignals()
{
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

sigset_t maskBeforeScope;  // the signal mask before the outermost TUninterrupted scope

extern "C" void OnInterruptSignal(int)
{
  // Only calls that a signal handler may make: the registrations cannot be changing (the
  // signals are blocked meanwhile).
  if (temporaries)
    for (const std::string& path : *temporaries)
      ::unlink(path.c_str());
  ::_exit(Interrupts::ExitInterrupted);
}

// Changes the registrations with the signals blocked, so that the handler never sees them half-changed.
template <class Change>
void ChangeTemporaries(Change change)
{
  sigset_t before;
  const sigset_t set = InterruptSignals();
  if (interruptsCaught)
    sigprocmask(SIG_BLOCK, &set, &before);
  if (!temporaries)
    temporaries = new std::vector<TTemporaryName>();
  change(*temporaries);
  if (interruptsCaught)
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

TTemporaryName TemporaryName(const std::string& path) { return path; }
#endif

}  // namespace

namespace Interrupts {

void CatchInterrupts()
{
  if (interruptsCaught)
    return;
  ChangeTemporaries([](std::vector<TTemporaryName>&) {});  // made now, not in a handler
  interruptsCaught = true;
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
  struct sigaction action = {};
  action.sa_handler = OnInterruptSignal;
  action.sa_mask = InterruptSignals();  // one handler at a time
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal, &action, nullptr);
#endif
}

void AddTemporary(const std::string& path)
{
  TTemporaryName name = TemporaryName(path);
  ChangeTemporaries([&](std::vector<TTemporaryName>& names) { names.push_back(std::move(name)); });
}

void ForgetTemporary(const std::string& path)
{
  const TTemporaryName name = TemporaryName(path);
  ChangeTemporaries([&](std::vector<TTemporaryName>& names) {
    const auto found = std::find(names.rbegin(), names.rend(), name);
    if (found != names.rend())
      names.erase(std::next(found).base());
  });
}

TUninterrupted::TUninterrupted()
{
  if (uninterruptedDepth++ > 0 || !interruptsCaught)
    return;
#ifdef _WIN32
  AcquireSRWLockExclusive(&uninterruptedLock);
#else
  const sigset_t set = InterruptSignals();
  sigprocmask(SIG_BLOCK, &set, &maskBeforeScope);
#endif
}

TUninterrupted::~TUninterrupted()
{
  if (--uninterruptedDepth > 0 || !interruptsCaught)
    return;
#ifdef _WIN32
  ReleaseSRWLockExclusive(&uninterruptedLock);
  if (interruptPending)
    RemoveTemporariesAndExit();
#else
  // A signal that came meanwhile is delivered here.
  sigprocmask(SIG_SETMASK, &maskBeforeScope, nullptr);
#endif
}

void Interrupt()
{
#ifdef _WIN32
  if (!interruptsCaught)
    ExitProcess(static_cast<UINT>(ExitInterrupted));
  if (uninterruptedDepth > 0)
    interruptPending = true;
  else
    RemoveTemporariesAndExit();
#else
  raise(SIGINT);
#endif
}

}  // namespace Interrupts

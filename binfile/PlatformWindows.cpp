// The file services' calls into Windows.
#include "binfile/CodePage.h"
#include "binfile/FileFaults.h"
#include "binfile/FileSystem.h"
#include "binfile/Interrupts.h"
#include "binfile/OsFile.h"
#include "binfile/PlatformSystem.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

// The identity of the file or folder `path` leads to: no access is asked for, so only the
// identity is read, whoever holds the file. False where it cannot be seen.
bool IdentityOf(const fs::path& path, BY_HANDLE_FILE_INFORMATION& info)
{
  const HANDLE h = CreateFileW(path.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

// The file (or folder) at `path` opened for reading its attributes only, which no other program's
// hold refuses; INVALID_HANDLE_VALUE when it cannot be.
HANDLE OpenForAttributes(const std::string& path)
{
  return CreateFileW(fs::u8path(path).wstring().c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The moment now in the file system's ticks (100 ns since 1601).
int64_t TicksNow()
{
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return static_cast<int64_t>((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

std::string SidText(PSID sid)
{
  LPWSTR text = nullptr;
  if (!sid || !ConvertSidToStringSidW(sid, &text))
    return std::string();
  std::string utf8 = Utf8(text);
  LocalFree(text);
  return utf8;
}

bool FactsOfHandle(HANDLE h, Files::TFileFacts& facts)
{
  facts = Files::TFileFacts();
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
  using TType = Files::TFileFacts::TType;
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

// The position of a positioned ReadFile or WriteFile.
OVERLAPPED At(int64_t position)
{
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(position) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(position) >> 32);
  return at;
}

}  // namespace

namespace Sys {

const char* const kSeparators = "/\\";

std::string SystemMessage(int code)
{
  // From the wide text, not in the ANSI code page that std::system_category() gives.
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
}

bool HeldByAnother(int code)
{
  return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED || code == ERROR_LOCK_VIOLATION;
}

int HeldCode() { return ERROR_SHARING_VIOLATION; }

uint64_t ProcessId() { return uint64_t(GetCurrentProcessId()); }

void EndAtOnce(int code)
{
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  std::_Exit(code);
}

bool Rename(const std::string& from, const std::string& to, int& code)
{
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
  code = static_cast<int>(lastError);
  return false;
}

bool Link(const std::string& existing, const std::string& link, int& code)
{
  if (CreateHardLinkW(fs::u8path(link).wstring().c_str(), fs::u8path(existing).wstring().c_str(), nullptr))
    return true;
  code = static_cast<int>(GetLastError());
  return false;
}

bool Remove(const std::string& path, int& code)
{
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
  code = static_cast<int>(GetLastError());
  return false;
}

bool SameFile(const std::string& a, const std::string& b)
{
  BY_HANDLE_FILE_INFORMATION first = {};
  BY_HANDLE_FILE_INFORMATION second = {};
  if (IdentityOf(fs::u8path(a), first) && IdentityOf(fs::u8path(b), second))
    return SameIdentity(first, second);
  const std::wstring x = NormalPath(a);
  const std::wstring y = NormalPath(b);
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
         CSTR_EQUAL;
}

bool IsStandardOutput(const std::string& path)
{
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION mine = {};
  BY_HANDLE_FILE_INFORMATION named = {};
  return out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(out, &mine) && IdentityOf(fs::u8path(path), named) && SameIdentity(mine, named);
}

bool FolderCannotName(const fs::path& folder, const std::string& file, const fs::path& home)
{
  BY_HANDLE_FILE_INFORMATION target = {};
  BY_HANDLE_FILE_INFORMATION dir = {};
  BY_HANDLE_FILE_INFORMATION homeDir = {};
  if (!IdentityOf(fs::u8path(file), target) || target.nNumberOfLinks != 1)
    return false;
  if (!IdentityOf(folder, dir)) {
    const DWORD why = GetLastError();
    return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND;  // no folder, no names
  }
  if (!IdentityOf(home, homeDir) || SameIdentity(dir, homeDir))
    return false;
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileExW((folder / L"*").wstring().c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                    nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  bool none = true;
  do {
    BY_HANDLE_FILE_INFORMATION other = {};
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IdentityOf(folder / found.cFileName, other) &&
        SameIdentity(other, target))
      none = false;
  } while (none && FindNextFileW(h, &found));
  FindClose(h);
  return none;
}

bool CanReplace(const std::string& path, TReason* error)
{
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
  return true;
}

intptr_t OpenVolume(const std::string&) { return -1; }

void CloseVolume(intptr_t) {}

bool FlushVolume(intptr_t, const std::string&, TReason*) { return true; }

}  // namespace Sys

namespace Files {

bool CopyFileAccess(const std::string& from, const std::string& to, TReason* error)
{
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
      *error = TReason::Plain(Sys::SystemMessage(static_cast<int>(got)));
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
      *error = TReason::Plain(Sys::SystemMessage(static_cast<int>(set)));
    return false;
  }
  return true;
}

// A folder's entries are on the disk once its files are: there is nothing to wait for.
bool FlushFolderOf(const std::string&, TReason*) { return true; }

bool FileSizeAndTime(const std::string& path, int64_t& size, int64_t& modified)
{
  // The standard library's times on Windows are whole seconds, which would hide a change made in
  // the same second; the handle's are the file system's own.
  const HANDLE h = OpenForAttributes(path);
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
}

bool FileIdentityAndChange(const std::string& path, uint64_t& volume, uint64_t& index, int64_t& changed, bool& settled)
{
  const HANDLE h = OpenForAttributes(path);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic = {};
  const bool seen = GetFileInformationByHandle(h, &info) != 0;
  const bool times = GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) != 0;
  CloseHandle(h);
  if (!seen)
    return false;
  volume = info.dwVolumeSerialNumber;
  index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  changed = times ? static_cast<int64_t>(basic.ChangeTime.QuadPart) : 0;
  settled = changed != 0 && changed <= TicksNow() - int64_t{2} * 10000000;
  return true;
}

int64_t FileTimeSecondsAgo(int seconds) { return TicksNow() - int64_t{seconds} * 10000000; }

bool FactsOf(const std::string& path, TFileFacts& facts)
{
  facts = TFileFacts();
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
}

std::string RunningUser()
{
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
}

bool IsSuperuser(const std::string& owner)
{
  return owner == "S-1-5-32-544" || owner == "S-1-5-18";  // Administrators, the system
}

bool IsReadOnly(const std::string& path)
{
  const DWORD attributes = GetFileAttributesW(fs::u8path(path).wstring().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool HeldFilesKeepTheirNames() { return true; }

}  // namespace Files

// ---- the system's code page

std::optional<TCodePage> TCodePage::SystemAnsi()
{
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
}

const TCodePage& TCodePage::Automatic()
{
  // The table of the system's code page, so that a file reads alike on every system; the system's
  // own mapping for a single-byte code page without a table.
  static const std::optional<TCodePage> system = SystemAnsi();
  if (system)
    return Windows(system->Number()) ? *Windows(system->Number()) : *system;
  return Windows1252();
}

// ---- TOsFile

bool TOsFile::FailWithSystemError()
{
  const DWORD code = GetLastError();
  // Another program's hold is told in the user's words, as a refused rename is.
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
    error_ = Sys::ReplaceFailure(static_cast<int>(code));
  else
    Refuse(Sys::SystemMessage(static_cast<int>(code)));
  denied_ = code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
  return false;
}

bool TOsFile::OpenHandle(const std::string& path, Mode mode)
{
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
      return Refuse(notRegular);
    }
  }
  return true;
}

bool TOsFile::HandleSize(int64_t& size)
{
  LARGE_INTEGER length;
  if (!GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &length))
    return FailWithSystemError();
  size = length.QuadPart;
  return true;
}

bool TOsFile::HandleFacts(Files::TFileFacts& facts)
{
  if (!FactsOfHandle(reinterpret_cast<HANDLE>(handle_), facts))
    return FailWithSystemError();
  return true;
}

bool TOsFile::ReadChunk(const int64_t* position, char* out, int64_t want, int64_t& got)
{
  OVERLAPPED at = At(position ? *position : 0);
  DWORD read = 0;
  got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out, static_cast<DWORD>(want), &read, position ? &at : nullptr)) {
    // A pipe whose writer has closed it has ended.
    if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE)
      return true;
    return FailWithSystemError();
  }
  got = static_cast<int64_t>(read);
  return true;
}

bool TOsFile::WriteChunk(const int64_t* position, const char* bytes, int64_t want, int64_t& put)
{
  OVERLAPPED at = At(position ? *position : 0);
  DWORD written = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(handle_), bytes, static_cast<DWORD>(want), &written,
                 position ? &at : nullptr))
    return FailWithSystemError();
  put = static_cast<int64_t>(written);
  return true;
}

bool TOsFile::FlushHandle(bool)
{
  if (!FlushFileBuffers(reinterpret_cast<HANDLE>(handle_)))
    return FailWithSystemError();
  return true;
}

void TOsFile::StartHandleWriteBack(int64_t, int64_t) {}

bool TOsFile::CopyInside(TOsFile&, int64_t&, int64_t&, int64_t&) { return true; }

TOsFile::TLock TOsFile::LockSlot(int64_t slot, bool exclusive)
{
  OVERLAPPED at = At(slot);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (LockFileEx(reinterpret_cast<HANDLE>(handle_), flags, 0, 1, 0, &at))
    return TLock::Taken;
  const DWORD why = GetLastError();
  if (why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING)
    return TLock::Busy;
  FailWithSystemError();
  return TLock::Unavailable;
}

bool TOsFile::ReleaseHandle(intptr_t handle)
{
  // Locks go with the handle, but Windows may take a while to drop them itself.
  for (int64_t& slot : lockedSlots_) {
    if (slot >= 0) {
      OVERLAPPED at = At(slot);
      UnlockFileEx(reinterpret_cast<HANDLE>(handle), 0, 1, 0, &at);
    }
    slot = -1;
  }
  return CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0;
}

// ---- Interrupts

namespace {

// The registered temporaries, in the form the handler removes them by, each with the number of
// its registrations: a registration comes and goes in constant time, so that a folder of many
// new files costs the same per file as one. Never freed: a handler may run while the program
// ends. The handler walks it without changing it, which takes no memory.
using TTemporaries = std::unordered_map<std::wstring, int>;
TTemporaries* temporaries = nullptr;
bool interruptsCaught = false;
int uninterruptedDepth = 0;  // of the main thread, the only one that writes

// Held by the registrations, and by the main thread for its outermost TUninterrupted scope; the
// console's handler runs in a thread of its own and takes both before it ends the program.
SRWLOCK registryLock = SRWLOCK_INIT;
SRWLOCK uninterruptedLock = SRWLOCK_INIT;
bool interruptPending = false;  // Interrupt() within a scope, on the main thread

[[noreturn]] void RemoveTemporariesAndExit()
{
  AcquireSRWLockExclusive(&registryLock);
  if (temporaries)
    for (const auto& temporary : *temporaries)
      DeleteFileW(temporary.first.c_str());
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
    temporaries = new TTemporaries();
  change(*temporaries);
  ReleaseSRWLockExclusive(&registryLock);
}

}  // namespace

namespace Interrupts {

void CatchInterrupts()
{
  if (interruptsCaught)
    return;
  ChangeTemporaries([](TTemporaries&) {});  // made now, not in a handler
  interruptsCaught = true;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void AddTemporary(const std::string& path)
{
  std::wstring name = fs::u8path(path).wstring();
  ChangeTemporaries([&](TTemporaries& names) { ++names[std::move(name)]; });
}

void ForgetTemporary(const std::string& path)
{
  const std::wstring name = fs::u8path(path).wstring();
  ChangeTemporaries([&](TTemporaries& names) {
    const auto found = names.find(name);
    if (found != names.end() && --found->second <= 0)
      names.erase(found);
  });
}

TUninterrupted::TUninterrupted()
{
  if (uninterruptedDepth++ > 0 || !interruptsCaught)
    return;
  AcquireSRWLockExclusive(&uninterruptedLock);
}

TUninterrupted::~TUninterrupted()
{
  if (--uninterruptedDepth > 0 || !interruptsCaught)
    return;
  ReleaseSRWLockExclusive(&uninterruptedLock);
  if (interruptPending)
    RemoveTemporariesAndExit();
}

void Interrupt()
{
  if (!interruptsCaught)
    ExitProcess(static_cast<UINT>(ExitInterrupted));
  if (uninterruptedDepth > 0)
    interruptPending = true;
  else
    RemoveTemporariesAndExit();
}

}  // namespace Interrupts

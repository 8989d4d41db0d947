#pragma once
// The file services' calls into the system, one implementation per system (PlatformPosix.cpp,
// PlatformWindows.cpp, chosen by the build), and what those share with the common part
// (Platform.cpp). Only the platform layer includes this.
#include "binfile/Reason.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

struct TFileFaults;

namespace Sys {

// ---- shared by the common part and each system's

// The system's text for the error `code` (GetLastError() on Windows, errno elsewhere) in UTF-8,
// as every text of the core is, without the closing full stop and line break.
std::string SystemMessage(int code);
// The reason a rename failed with the system's error `code`, in the user's words where another
// program holds one of the files.
TReason ReplaceFailure(int code);
// Whether the system's error `code` says that another program holds the file.
bool HeldByAnother(int code);
// The system's error for a file that another program holds.
int HeldCode();
std::string FaultText(std::errc code);

// The injected faults, or null.
const TFileFaults* Faults();
// Whether files and folders are flushed to the disk (Files::SetDiskFlushes).
bool DiskFlushes();
// Counts a step of the file services that changes something (TFileFaults::StopAtStep), records it
// (TFileFaults::Steps: `kind` and the path it changes), and ends the process when the injected
// faults say it ends there.
void InjectedStop(const char* kind, const std::string& path);
// Whether an injected fault fails this Flush of the writable file `path`.
bool InjectedFlushFault(const std::string& path);

// The folder of a path, "." for a bare name.
std::filesystem::path FolderOf(const std::string& path);
// `path` made absolute and normal, as names are compared where the file cannot be seen.
std::filesystem::path::string_type NormalPath(const std::string& path);

// ---- each system's

// The characters that end a folder's part of a path.
extern const char* const kSeparators;
uint64_t ProcessId();
// Ends the process at once with `code`: nothing of it runs after this.
[[noreturn]] void EndAtOnce(int code);

// Renames `from` to `to`, replacing `to` in one step; false with the system's error `code`.
bool Rename(const std::string& from, const std::string& to, int& code);
// Gives the file `existing` the further name `link`; false with the system's error `code`.
bool Link(const std::string& existing, const std::string& link, int& code);
// Removes the name `path` (a name that is gone already counts as removed); false with `code`.
bool Remove(const std::string& path, int& code);
// Whether `a` and `b` name the same file, both named and not empty.
bool SameFile(const std::string& a, const std::string& b);
// Whether the standard output is the regular file `path`.
bool IsStandardOutput(const std::string& path);
// Whether no name in `folder` leads to `file` (whose own folder is `home`), told by one look at
// the folder; false where that cannot be told so.
bool FolderCannotName(const std::filesystem::path& folder, const std::string& file, const std::filesystem::path& home);
// False with the reason where another program's hold keeps `path` from being renamed or removed.
bool CanReplace(const std::string& path, TReason* error);
// The folder `folder` opened for a flush of its whole volume, where that flush waits for each
// file as the file's own would (TFlushTogether); -1 elsewhere.
intptr_t OpenVolume(const std::string& folder);
void CloseVolume(intptr_t handle);
// Flushes the volume of `folder`, open as `handle` (OpenVolume).
bool FlushVolume(intptr_t handle, const std::string& folder, TReason* error);

}  // namespace Sys

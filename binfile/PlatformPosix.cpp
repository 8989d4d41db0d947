// The file services' calls into a POSIX system (Linux, macOS).
#include "binfile/CodePage.h"
#include "binfile/FileFaults.h"
#include "binfile/FileSystem.h"
#include "binfile/Interrupts.h"
#include "binfile/OsFile.h"
#include "binfile/PlatformSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>

#ifdef __linux__
#include <sys/vfs.h>
#endif

namespace fs = std::filesystem;

namespace {

// Seconds that opening a named pipe for writing waits for a reader.
constexpr int kPipeReaderWait = 3;

bool SameIdentity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

#ifdef __APPLE__
timespec ChangeTimeOf(const struct stat& state) { return state.st_ctimespec; }
#else
timespec ChangeTimeOf(const struct stat& state) { return state.st_ctim; }
#endif

void FactsOfStat(const struct stat& info, Files::TFileFacts& facts)
{
  using TType = Files::TFileFacts::TType;
  facts.Type = S_ISREG(info.st_mode)   ? TType::Regular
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

// `folder` opened for reading as a folder, or -1 with errno.
int OpenFolder(const fs::path& folder)
{
  int fd;
  do
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

namespace Sys {

const char* const kSeparators = "/";

std::string SystemMessage(int code) { return std::generic_category().message(code); }

bool HeldByAnother(int code) { return code == EBUSY || code == ETXTBSY; }

int HeldCode() { return EBUSY; }

uint64_t ProcessId() { return static_cast<uint64_t>(::getpid()); }

void EndAtOnce(int code) { std::_Exit(code); }

bool Rename(const std::string& from, const std::string& to, int& code)
{
  std::error_code ec;
  fs::rename(fs::u8path(from), fs::u8path(to), ec);  // rename(2) replaces `to` atomically
  code = ec.value();
  return !ec;
}

bool Link(const std::string& existing, const std::string& link, int& code)
{
  if (::link(existing.c_str(), link.c_str()) == 0)
    return true;
  code = errno;
  return false;
}

bool Remove(const std::string& path, int& code)
{
  if (::unlink(path.c_str()) == 0 || errno == ENOENT)
    return true;
  code = errno;
  return false;
}

bool SameFile(const std::string& a, const std::string& b)
{
  struct stat first;
  struct stat second;
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
    return SameIdentity(first, second);
  return NormalPath(a) == NormalPath(b);
}

bool IsStandardOutput(const std::string& path)
{
  struct stat mine;
  struct stat named;
  return ::fstat(STDOUT_FILENO, &mine) == 0 && ::stat(path.c_str(), &named) == 0 && SameIdentity(mine, named);
}

bool FolderCannotName(const fs::path& folder, const std::string& file, const fs::path& home)
{
  struct stat target;
  struct stat dir;
  struct stat homeDir;
  if (::stat(file.c_str(), &target) != 0 || target.st_nlink != 1)
    return false;
  if (::stat(folder.c_str(), &dir) != 0)
    return errno == ENOENT || errno == ENOTDIR;  // no folder, no names
  if (::stat(home.c_str(), &homeDir) != 0 || SameIdentity(homeDir, dir))
    return false;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing)
    return false;
  bool none = true;
  // The kind of each entry comes with the listing: only links (and entries of a kind not told)
  // are looked at.
  while (const dirent* entry = none ? ::readdir(listing) : nullptr) {
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
      continue;
    struct stat other;
    const std::string path = (folder / entry->d_name).native();
    if (::stat(path.c_str(), &other) == 0 && SameIdentity(other, target))
      none = false;
  }
  ::closedir(listing);
  return none;
}

bool CanReplace(const std::string&, TReason*) { return true; }

#ifdef __linux__
namespace {

// Whether syncfs on a file system of this type waits for each file's data and entries as fsync
// of each would: the local file systems, which write their journal or tree out with it. (A
// network or FUSE volume may not pass the flush on.)
bool FlushesLikeEachFile(decltype(statfs::f_type) type)
{
  constexpr unsigned long ext = 0xEF53, xfs = 0x58465342, btrfs = 0x9123683E, f2fs = 0xF2F52010, tmpfs = 0x01021994;
  const auto t = static_cast<unsigned long>(type);
  return t == ext || t == xfs || t == btrfs || t == f2fs || t == tmpfs;
}

}  // namespace

intptr_t OpenVolume(const std::string& folder)
{
  const int fd = OpenFolder(fs::u8path(folder));
  struct statfs volume;
  if (fd >= 0 && ::fstatfs(fd, &volume) == 0 && FlushesLikeEachFile(volume.f_type))
    return fd;
  if (fd >= 0)
    ::close(fd);
  return -1;
}

bool FlushVolume(intptr_t handle, const std::string& folder, TReason* error)
{
  if (Faults()) {
    InjectedStop("flush volume", folder);
    if (InjectedFlushFault(folder)) {
      if (error)
        *error = TReason::Plain(FaultText(std::errc::io_error));
      return false;
    }
  }
  // syncfs reports the volume's write errors since the folder was opened here (Linux 5.8 on).
  if (DiskFlushes() && ::syncfs(static_cast<int>(handle)) != 0) {
    if (error)
      *error = TReason::Plain(SystemMessage(errno));
    return false;
  }
  return true;
}
#else
intptr_t OpenVolume(const std::string&) { return -1; }

bool FlushVolume(intptr_t, const std::string&, TReason*) { return true; }
#endif

void CloseVolume(intptr_t handle)
{
  if (handle >= 0)
    ::close(static_cast<int>(handle));
}

}  // namespace Sys

namespace Files {

bool CopyFileAccess(const std::string& from, const std::string& to, TReason* error)
{
  struct stat old;
  if (::stat(from.c_str(), &old) != 0) {
    if (error)
      *error = TReason::Plain(Sys::SystemMessage(errno));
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
      *error = TReason::Plain(Sys::SystemMessage(why));
    return false;
  }
  return true;
}

bool FlushFolderOf(const std::string& path, TReason* error)
{
  if (!Sys::DiskFlushes())
    return true;
  Sys::InjectedStop("flush folder", path);
  const int fd = OpenFolder(Sys::FolderOf(path));
  if (fd < 0) {
    if (error)
      *error = TReason::Plain(Sys::SystemMessage(errno));
    return false;
  }
  const bool flushed = ::fsync(fd) == 0;
  const int why = errno;
  ::close(fd);
  // Some file systems cannot flush a folder and say so with EINVAL: there is nothing to wait for.
  if (!flushed && why != EINVAL) {
    if (error)
      *error = TReason::Plain(Sys::SystemMessage(why));
    return false;
  }
  return true;
}

bool FileSizeAndTime(const std::string& path, int64_t& size, int64_t& modified)
{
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
}

bool FileIdentityAndChange(const std::string& path, uint64_t& volume, uint64_t& index, int64_t& changed, bool& settled)
{
  struct stat state;
  if (::stat(path.c_str(), &state) != 0)
    return false;
  volume = static_cast<uint64_t>(state.st_dev);
  index = static_cast<uint64_t>(state.st_ino);
  const timespec change = ChangeTimeOf(state);
  changed = int64_t(change.tv_sec) * 1000000000 + change.tv_nsec;
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  settled = changed <= (int64_t(now.tv_sec) - 2) * 1000000000 + now.tv_nsec;
  return true;
}

int64_t FileTimeSecondsAgo(int seconds)
{
  const auto then = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
  return static_cast<int64_t>(then.time_since_epoch().count());
}

bool FactsOf(const std::string& path, TFileFacts& facts)
{
  facts = TFileFacts();
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0)
    return false;
  FactsOfStat(info, facts);
  return true;
}

std::string RunningUser() { return std::to_string(::geteuid()); }

bool IsSuperuser(const std::string& owner) { return owner == "0"; }

bool IsReadOnly(const std::string& path)
{
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

bool HeldFilesKeepTheirNames()
{
  const TFileFaults* faults = Sys::Faults();
  return faults && !faults->HeldFile.empty();
}

}  // namespace Files

// ---- the system's code page

std::optional<TCodePage> TCodePage::SystemAnsi() { return std::nullopt; }

const TCodePage& TCodePage::Automatic()
{
  // The language of messages, as the C library takes it: the first of these that is set.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (locale && *locale) {
      const TCodePage* page = Windows(LanguageNumber(locale));
      return page ? *page : Windows1252();
    }
  }
  return Windows1252();
}

// ---- TOsFile

bool TOsFile::FailWithSystemError()
{
  const int code = errno;
  Refuse(Sys::SystemMessage(code));
  denied_ = code == EACCES || code == EPERM || code == EROFS;
  return false;
}

bool TOsFile::OpenHandle(const std::string& path, Mode mode)
{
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
      return Refuse("no program opened the named pipe to read it within " + std::to_string(kPipeReaderWait) +
                    " seconds: start its reader first");
    if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
      const int code = errno;
      ::close(fd);
      return Refuse(Sys::SystemMessage(code));
    }
  } else {
    do
      fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0 && mode == Mode::ReadRegular && errno == ELOOP)
    return Refuse("it is a symbolic link, which is not followed here");
  if (fd < 0)
    return FailWithSystemError();
  // A folder opened for writing has failed above (EISDIR); for reading it opens, and is refused here.
  if (mode == Mode::Read || mode == Mode::ReadRegular) {
    const bool regularOnly = mode == Mode::ReadRegular;
    struct stat info;
    std::string why;
    if (::fstat(fd, &info) != 0)
      why = regularOnly ? Sys::SystemMessage(errno) : std::string();
    else if (S_ISDIR(info.st_mode))
      why = std::generic_category().message(EISDIR);
    else if (regularOnly && S_ISFIFO(info.st_mode))
      why = "it is a named pipe, not a regular file";
    else if (regularOnly && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
      why = "it is a device, not a regular file";
    else if (regularOnly && !S_ISREG(info.st_mode))
      why = "it is not a regular file";
    else if (regularOnly && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
      why = Sys::SystemMessage(errno);  // reads of the regular file then wait for its data as usual
    if (!why.empty()) {
      ::close(fd);
      return Refuse(why);
    }
  }
  handle_ = fd;
  return true;
}

bool TOsFile::HandleSize(int64_t& size)
{
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0)
    return FailWithSystemError();
  size = S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : 0;
  return true;
}

bool TOsFile::HandleFacts(Files::TFileFacts& facts)
{
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0)
    return FailWithSystemError();
  FactsOfStat(info, facts);
  return true;
}

bool TOsFile::ReadChunk(const int64_t* position, char* out, int64_t want, int64_t& got)
{
  for (;;) {
    const ssize_t read =
        position ? ::pread(static_cast<int>(handle_), out, static_cast<size_t>(want), static_cast<off_t>(*position))
                 : ::read(static_cast<int>(handle_), out, static_cast<size_t>(want));
    if (read >= 0) {
      got = static_cast<int64_t>(read);
      return true;
    }
    if (errno != EINTR)
      return FailWithSystemError();
  }
}

bool TOsFile::WriteChunk(const int64_t* position, const char* bytes, int64_t want, int64_t& put)
{
  for (;;) {
    const ssize_t written =
        position ? ::pwrite(static_cast<int>(handle_), bytes, static_cast<size_t>(want), static_cast<off_t>(*position))
                 : ::write(static_cast<int>(handle_), bytes, static_cast<size_t>(want));
    if (written >= 0) {
      put = static_cast<int64_t>(written);
      return true;
    }
    if (errno != EINTR)
      return FailWithSystemError();
  }
}

#ifdef __linux__
bool TOsFile::FlushHandle(bool dataOnly)
{
  if ((dataOnly ? ::fdatasync(static_cast<int>(handle_)) : ::fsync(static_cast<int>(handle_))) != 0)
    return FailWithSystemError();
  return true;
}

void TOsFile::StartHandleWriteBack(int64_t position, int64_t count)
{
  // Only starts the writing; a failure shows in the Flush that follows.
  ::sync_file_range(static_cast<int>(handle_), position, count, SYNC_FILE_RANGE_WRITE);
}

bool TOsFile::CopyInside(TOsFile& from, int64_t& fromPosition, int64_t& position, int64_t& count)
{
  // Inside the system, without passing the bytes through this process.
  while (count > 0) {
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
      return Refuse("the file to copy from ended early");
    fromPosition += copied;
    position += copied;
    count -= copied;
  }
  return true;
}
#else
bool TOsFile::FlushHandle(bool)
{
  if (::fsync(static_cast<int>(handle_)) != 0)
    return FailWithSystemError();
  return true;
}

void TOsFile::StartHandleWriteBack(int64_t, int64_t) {}

bool TOsFile::CopyInside(TOsFile&, int64_t&, int64_t&, int64_t&) { return true; }
#endif

#ifdef F_OFD_SETLK
TOsFile::TLock TOsFile::LockSlot(int64_t slot, bool exclusive)
{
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
  if (done == 0)
    return TLock::Taken;
  if (errno == EAGAIN || errno == EACCES)
    return TLock::Busy;
  FailWithSystemError();
  return TLock::Unavailable;
}
#else
TOsFile::TLock TOsFile::LockSlot(int64_t, bool)
{
  Refuse("locks of open files are not available here");
  return TLock::Unavailable;
}
#endif

bool TOsFile::ReleaseHandle(intptr_t handle)
{
  lockedSlots_[0] = lockedSlots_[1] = -1;
  // The descriptor is released even when close reports an error, so it is never retried.
  return ::close(static_cast<int>(handle)) == 0;
}

// ---- Interrupts

namespace {

// The registered temporaries, each with the number of its registrations: a registration comes
// and goes in constant time, so that a folder of many new files costs the same per file as one.
// Never freed: a handler may run while the program ends. The handler walks it without changing
// it, which takes no memory.
using TTemporaries = std::unordered_map<std::string, int>;
TTemporaries* temporaries = nullptr;
bool interruptsCaught = false;
int uninterruptedDepth = 0;  // of the main thread, the only one that writes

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
    for (const auto& temporary : *temporaries)
      ::unlink(temporary.first.c_str());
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
    temporaries = new TTemporaries();
  change(*temporaries);
  if (interruptsCaught)
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

namespace Interrupts {

void CatchInterrupts()
{
  if (interruptsCaught)
    return;
  ChangeTemporaries([](TTemporaries&) {});  // made now, not in a handler
  interruptsCaught = true;
  struct sigaction action = {};
  action.sa_handler = OnInterruptSignal;
  action.sa_mask = InterruptSignals();  // one handler at a time
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal, &action, nullptr);
}

void AddTemporary(const std::string& path)
{
  ChangeTemporaries([&](TTemporaries& names) { ++names[path]; });
}

void ForgetTemporary(const std::string& path)
{
  ChangeTemporaries([&](TTemporaries& names) {
    const auto found = names.find(path);
    if (found != names.end() && --found->second <= 0)
      names.erase(found);
  });
}

TUninterrupted::TUninterrupted()
{
  if (uninterruptedDepth++ > 0 || !interruptsCaught)
    return;
  const sigset_t set = InterruptSignals();
  sigprocmask(SIG_BLOCK, &set, &maskBeforeScope);
}

TUninterrupted::~TUninterrupted()
{
  if (--uninterruptedDepth > 0 || !interruptsCaught)
    return;
  // A signal that came meanwhile is delivered here.
  sigprocmask(SIG_SETMASK, &maskBeforeScope, nullptr);
}

void Interrupt() { raise(SIGINT); }

}  // namespace Interrupts

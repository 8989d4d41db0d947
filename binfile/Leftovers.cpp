#include "binfile/Leftovers.h"

#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/Journal.h"
#include "binfile/OsFile.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace Files {

namespace {

// The bytes read at a time.
constexpr int64_t kPiece = 1 << 20;
// How long a recovery waits for a run that holds the file: kWaits steps of kWaitStep.
constexpr int kWaits = 100;
constexpr std::chrono::milliseconds kWaitStep(20);

std::function<void(const std::string&)>& Reporter()
{
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

fs::file_type TypeOf(const std::string& path)
{
  std::error_code ec;
  return fs::symlink_status(fs::u8path(path), ec).type();
}

bool Exists(const std::string& path) { return TypeOf(path) != fs::file_type::not_found; }

// Whether a run of this program is writing the file `path` (it holds one of the locks).
bool BeingWritten(const std::string& path)
{
  TOsFile probe;
  if (!probe.Open(path, TOsFile::Mode::Read))
    return false;
  return probe.TryLock(TemporaryLockSlot, false) == TOsFile::TLock::Busy ||
         probe.TryLock(WritingLockSlot, false) == TOsFile::TLock::Busy;
}

// Removes the leftover `path` where it is a plain file that no run is writing (a folder, a link
// or a device under such a name is not this program's). True when nothing of that name is left.
bool RemoveLeftover(const std::string& path)
{
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::not_found)
    return true;
  if (type != fs::file_type::regular || BeingWritten(path))
    return false;
  return RemoveFile(path);
}

// The temporaries a replacement of the file `path` leaves, and one of its backup (TFileGuard's
// backup is `path` + ".bak", whatever the path leads to).
std::vector<std::string> TemporariesOf(const std::string& path)
{
  return {ResolveLinks(path) + ".NEW", ResolveLinks(path + ".bak") + ".NEW"};
}

// A working copy beside the file (velkora-cli's) and what its own saves left beside it; the
// copy's leftovers go only with the copy.
void RemoveWorkingCopy(const std::string& copy)
{
  if (!RemoveLeftover(copy))
    return;
  for (const std::string& temporary : TemporariesOf(copy))
    RemoveLeftover(temporary);
  RemoveLeftover(copy + ".bak.old");
  RemoveLeftover(copy + ".bak");
  RemoveLeftover(TRollbackJournal::PathOf(copy));
}

// Reads the journal file at `path` whole; a file far longer than any journal of a file of its
// header's length is not read into memory but taken as damaged.
TRollbackJournal::TRead ReadJournal(const std::string& path, TRollbackJournal& journal, std::string& why)
{
  // Nothing but a plain file is read: a pipe would wait for a writer, a device might never end.
  if (TypeOf(path) != fs::file_type::regular) {
    why = "it is no plain file";
    return TRollbackJournal::TRead::Damaged;
  }
  TOsFile in;
  int64_t length = 0;
  if (!in.Open(path, TOsFile::Mode::Read) || !in.Size(length)) {
    why = in.ErrorString();
    return TRollbackJournal::TRead::Damaged;
  }
  std::string header(static_cast<size_t>(std::min(length, TRollbackJournal::HeaderSize)), '\0');
  int64_t got = 0;
  if (!in.Read(0, header.data(), static_cast<int64_t>(header.size()), got) || got != int64_t(header.size())) {
    why = in.ErrorString();
    return TRollbackJournal::TRead::Damaged;
  }
  const TRollbackJournal::TRead first = journal.Decode(header);
  if (first != TRollbackJournal::TRead::Torn || length == TRollbackJournal::HeaderSize)
    return first;
  // Every range takes 16 bytes and at least one byte of the file, which it holds at most once.
  if (length - TRollbackJournal::HeaderSize > 17 * journal.FileSize)
    return TRollbackJournal::TRead::Damaged;
  std::string bytes(static_cast<size_t>(length), '\0');
  if (!in.Read(0, bytes.data(), length, got) || got != length) {
    why = in.ErrorString();
    return TRollbackJournal::TRead::Damaged;
  }
  return journal.Decode(bytes);
}

// The hash of the file `in` of `length` bytes as it is (`now`) and as it would be with the
// journal's old bytes put back (`before`); false when it cannot be read in full.
bool HashBothWays(TOsFile& in, int64_t length, const TRollbackJournal& journal, uint64_t& now, uint64_t& before)
{
  const std::unique_ptr<char[]> piece(new char[static_cast<size_t>(std::min(kPiece, std::max<int64_t>(length, 1)))]);
  THasher asIs;
  THasher putBack;
  for (int64_t start = 0; start < length; start += kPiece) {
    const int64_t count = std::min(kPiece, length - start);
    int64_t got = 0;
    if (!in.Read(start, piece.get(), count, got) || got != count)
      return false;
    asIs.Add(piece.get(), static_cast<size_t>(count));
    journal.PutBack(start, piece.get(), count);
    putBack.Add(piece.get(), static_cast<size_t>(count));
  }
  now = asIs.Value();
  before = putBack.Value();
  return true;
}

// Applies the journal at `journalPath` to the file `file` (open in `handle`, writable or not)
// where it fits, and removes it where its save is over or never began. False, with `notice`,
// where it is left alone; `notice` also says when a save was taken back.
bool SettleJournal(const std::string& path, TOsFile& handle, bool writable, const std::string& journalPath,
                   std::string& notice)
{
  TRollbackJournal journal;
  std::string why;
  const TRollbackJournal::TRead read = ReadJournal(journalPath, journal, why);
  const std::string takenBack = path +
                                ": a save of this file was stopped before it was complete (the program was ended, "
                                "or the computer went off). It has been taken back: the file is as it was before "
                                "that save.";
  const std::string leftAlone =
      " It was not applied and is left where it is; the file cannot be saved until it is moved away.";
  switch (read) {
    case TRollbackJournal::TRead::Unfinished:
    case TRollbackJournal::TRead::Finished:
      // Its save never began to write the file, or was complete.
      RemoveFile(journalPath);
      return true;
    case TRollbackJournal::TRead::Damaged:
      notice = path + ": the journal " + journalPath + " of a save that was stopped part-way is damaged" +
               (why.empty() ? std::string() : " (" + why + ")") + "." + leftAlone;
      return false;
    case TRollbackJournal::TRead::Torn:
    case TRollbackJournal::TRead::Whole: break;
  }
  int64_t length = -1;
  uint64_t now = 0;
  uint64_t before = 0;
  // A torn journal's ranges are not known: it fits only a file that its save never wrote.
  const TRollbackJournal none;
  const TRollbackJournal& ranges = read == TRollbackJournal::TRead::Whole ? journal : none;
  const bool hashed =
      handle.Size(length) && length == journal.FileSize && HashBothWays(handle, length, ranges, now, before);
  // The file as its save leaves it: the save was complete, only the journal's removal was not on
  // the disk yet. Nothing is taken back.
  if (hashed && read == TRollbackJournal::TRead::Whole && now == journal.NewHash) {
    RemoveFile(journalPath);
    return true;
  }
  const bool fits = hashed && before == journal.OldHash;
  if (!fits) {
    notice =
        path + ": the journal " + journalPath + " of a save that was stopped part-way " +
        (read == TRollbackJournal::TRead::Torn ? "is damaged" : "does not fit the file, which has been changed since") +
        "." + leftAlone;
    return false;
  }
  if (now != before) {
    // Put back and on the disk before the journal goes.
    bool back = writable;
    for (size_t i = 0; back && i < journal.Count(); ++i)
      back = handle.Write(journal.Position(i), journal.OldBytes(i), journal.Length(i));
    if (!back || !handle.FlushData()) {
      notice = path + ": a save of this file was stopped before it was complete, and it could not be taken back now (" +
               (writable ? handle.ErrorString() : "the file cannot be opened for writing") +
               "): the file may hold some of that save's values and not others. The journal " + journalPath +
               " is kept; the save is taken back the next time the file is opened and can be written.";
      return false;
    }
  }
  RemoveFile(journalPath);
  FlushFolderOf(journalPath);
  notice = takenBack;
  return true;
}

}  // namespace

void SetRecoveryReporter(std::function<void(const std::string&)> reporter) { Reporter() = std::move(reporter); }

void SettleOlderBackup(const std::string& path)
{
  const std::string file = ResolveLinks(path);
  const std::string backup = ResolveLinks(path + ".bak");
  const std::string older = backup + ".old";
  // A backup that is the file itself under a second name holds nothing of its own.
  const bool backupIsFile = Exists(backup) && Exists(file) && SameFile(backup, file);
  if (TypeOf(older) == fs::file_type::regular) {
    if (!Exists(backup) || backupIsFile) {
      // The file's second name goes first: a rename over a file held open is refused on some
      // systems (Windows without POSIX renames, Wine). Stopped in between, this comes back here.
      if ((!backupIsFile || RemoveFile(backup)) && RenameReplacing(older, backup))
        FlushFolderOf(backup);
    } else {
      RemoveFile(older);
    }
  } else if (backupIsFile) {
    RemoveFile(backup);
  }
}

bool RecoverInterruptedRuns(const std::string& path, std::string* notice)
{
  if (notice)
    notice->clear();
  const std::string file = ResolveLinks(path);
  if (TypeOf(file) != fs::file_type::regular)
    return true;  // nothing to set right; the opening says what is wrong with the file
  const std::string journal = TRollbackJournal::PathOf(path);
  const std::string backup = ResolveLinks(path + ".bak");
  const std::vector<std::string> copies = {file + ".velkora-new", file + ".velkora-theirs"};
  // Mostly there is nothing: a few looks at names, no file opened.
  bool any = Exists(journal) || Exists(backup + ".old") || (Exists(backup) && SameFile(backup, file));
  for (const std::string& name : TemporariesOf(path))
    any = any || Exists(name);
  for (const std::string& copy : copies) {
    any = any || Exists(copy);
    for (const std::string& name :
         {copy + ".bak", copy + ".bak.NEW", copy + ".bak.old", copy + ".NEW", TRollbackJournal::PathOf(copy)})
      any = any || Exists(name);
  }
  if (!any)
    return true;

  // Held shared while it works: a save cannot begin meanwhile, and one that is running (holding it
  // exclusively) keeps everything here as its own.
  TOsFile holder;
  const bool writable = holder.Open(file, TOsFile::Mode::ReadWriteExisting);
  if (!writable && !holder.Open(file, TOsFile::Mode::Read))
    return true;
  // A run that holds it is saving the file now, or was killed a moment ago and the system has not
  // yet let go of its files: it gets a moment. A save that goes on longer keeps what is here as
  // its own.
  for (int wait = 0; holder.TryLock(WritingLockSlot, false) == TOsFile::TLock::Busy; ++wait) {
    if (wait == kWaits)
      return true;
    std::this_thread::sleep_for(kWaitStep);
  }
  // A new file for this one's place is being written (a scene save): its backup and the older one
  // are that save's to settle.
  if (BeingWritten(file + ".NEW"))
    return true;

  bool settled = true;
  std::string told;
  if (Exists(journal))
    settled = SettleJournal(path, holder, writable, journal, told);
  for (const std::string& temporary : TemporariesOf(path))
    RemoveLeftover(temporary);
  for (const std::string& copy : copies)
    RemoveWorkingCopy(copy);
  holder.Close();
  // With the file let go of: a name of a file held open is removed only once it is closed on some
  // systems (Windows without POSIX deletion, Wine), and the backup may be such a name.
  SettleOlderBackup(path);

  if (!told.empty() && Reporter())
    Reporter()(told);
  if (notice)
    *notice = told;
  return settled;
}

}  // namespace Files

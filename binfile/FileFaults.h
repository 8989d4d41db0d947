#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Failures to inject into the file services, for tests of what the callers do when a disk fills
// up, a device fails or another program holds a file. A fault reports an error text as the
// system would; data before a failing write's limit is still written, as on a full disk.
struct TFileFaults {
  // The write that would take the bytes written (by all files, since the faults were set)
  // past this many writes only up to it and then fails. Negative: never.
  int64_t FailAfterBytes = -1;
  // The write call with this number (1 = the first since the faults were set) fails
  // without writing anything. 0: never; negative: every one.
  int FailWriteCall = 0;
  // With a path, FailWriteCall counts only the writes to the file of that path (by any of its
  // names). Empty: every write counts.
  std::string FailWriteOf;
  bool FailFlush = false;  // every Flush of a writable file fails
  // With a path, only the flushes of the file of that path (by any of its names) fail: every one,
  // or with FailFlushCall the one of that number among them. Empty: FailFlush and FailFlushCall
  // count every file.
  std::string FailFlushOf;
  // The Flush of a writable file with this number (1 = the first since the faults were set)
  // fails. 0: never.
  int FailFlushCall = 0;
  bool FailClose = false;           // every Close of a writable file fails (the file is released)
  bool FailOpenForWriting = false;  // every Open in a writing mode fails
  // Every Open of the file of this path (by any of its names) in a writing mode fails, as for a
  // read-only file or one of another user, which this user may not write. Empty: none.
  std::string ReadOnlyFile;
  bool FailLink = false;  // every LinkFileReplacing fails, as on a volume without links
  // Every ReplaceFileAtomically fails at once, touching neither file, as if the system had
  // refused the rename with this error code (GetLastError() on Windows, errno elsewhere).
  // 0: never.
  int FailReplaceWith = 0;
  // With a path, FailReplaceWith fails only the renames of the file of that path (from that name).
  std::string FailReplaceOf;
  // Another program holds the file of this path open without sharing its deletion, as a game or
  // a virus scanner may: no name of that file (this one or a hard link to it) can be removed,
  // and no rename can move it or replace it ("the file is in use by another program"). Reading
  // it, writing into it and giving it a further name still work. Empty: none.
  std::string HeldFile;
  // The hold of HeldFile begins only once this many steps (as StopAtStep counts them) have been
  // taken: another program that opens the file while a save runs. 0: from the start.
  int HoldFromStep = 0;
  // The hold of HeldFile ends this many milliseconds after the faults were set: a virus scanner or
  // an indexer that holds a file for a moment. 0: it lasts.
  int HoldForMilliseconds = 0;
  // Only this many changes of a folder's entries (a file created, a name given, renamed or
  // removed) still succeed; every later one fails, as in a folder that has become read-only.
  // Negative: no limit.
  int FolderChangesAllowed = -1;
  // The process ends at once, as if it were killed, when it comes to the step with this number
  // (1 = the first since the faults were set), before the step is taken: a step is a write, a
  // flush of a file or of a folder, the making of a new file, a rename, a removal or a new name of
  // a file. Nothing of the process runs after it (no destructor, no buffer is written out); what
  // the steps before it wrote stays in the system's cache, as after a kill. 0: never.
  int StopAtStep = 0;
  // Where each step (as StopAtStep counts them) is recorded as it is taken: its kind ("create",
  // "write", "flush", "flush folder", "rename", "link", "remove"), a space and the path it changes
  // ("rename" and "link": both, the old name first). Null: none.
  std::vector<std::string>* Steps = nullptr;
  // The exit status of a process ended by StopAtStep.
  static constexpr int StoppedExitCode = 86;
};

namespace Files {

// Installs `faults` (nullptr removes them) into every TOsFile opened for writing and the file
// system operations, and restarts the counts of bytes and calls. The caller keeps ownership and
// keeps the object alive while it is installed.
void SetFileFaults(const TFileFaults* faults);

}  // namespace Files

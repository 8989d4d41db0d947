#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What a run of this program that was stopped half-way (killed, the computer off) leaves beside a
// game file, and how the next run that opens the file sets it right.
namespace Files {

// The locks (TOsFile::TryLock) by which a run says that it is working on a file, so that other
// runs (another window, velkora-cli) leave it alone. A save in place holds WritingLockSlot
// exclusively on the game file while it writes it (TInPlaceSave); RecoverInterruptedRuns holds it
// shared while it sets the file right. A temporary file holds TemporaryLockSlot while it is being
// written (TSafeReplacement): a scene save's `<file>.NEW` says so for the whole save up to its
// flush. Both lie far beyond any data: no read or write meets them.
constexpr int64_t WritingLockSlot = int64_t(1) << 62;
constexpr int64_t TemporaryLockSlot = WritingLockSlot + 1;

// Sets right what interrupted runs left beside the game file `path`; every opening of a game
// file (the file classes' Load) calls it before reading the file. While another run holds the
// file (a save in progress, or one killed a moment ago whose files the system has not let go of
// yet) it waits up to two seconds, and does nothing if the file is held still; nor while a new
// file for its place is being written (`<file>.NEW` of a scene save). In turn:
//
// - A rollback journal (Journal.h) that fits the file is applied and removed: the file is again
//   as it was before the save that was stopped. One whose save never began to write the file
//   (cut short while it was being made), and one whose save was complete (the file is as that
//   save leaves it, byte for byte), are removed. One that does not fit the file, or is damaged, is
//   left alone, never applied, and reported.
// - The temporary files of the program's safe replacements and working copies are removed:
//   `<file>.NEW`, `<file>.velkora-new` and `<file>.velkora-theirs` (with the leftovers of their
//   own saves: their `.NEW`, `.bak`, `.bak.NEW`, `.bak.old` and journal), and the backup's
//   temporary `<file>.bak.NEW`. Only plain files go, and none that a run is writing (one that
//   holds TemporaryLockSlot or WritingLockSlot on it).
// - An older backup left waiting under `<file>.bak.old` takes the backup's name again where the
//   backup is missing or is a second name of the file itself (a scene save stopped before the new
//   file took the old one's place), and goes otherwise; a backup that is a second name of the
//   file goes where no older one waits (SettleOlderBackup).
//
// True when nothing is left undone; false where a journal was left alone or could not be
// applied. `notice` (may be null) receives what the user should be told, in plain words (empty
// when nothing): that a stopped save was taken back, or why a journal was left alone.
bool RecoverInterruptedRuns(const std::string& path, std::string* notice = nullptr);

// Where every notice of RecoverInterruptedRuns also goes as it is made: the command-line tool
// prints them. None by default (an empty function).
void SetRecoveryReporter(std::function<void(const std::string& notice)> reporter);

// The part of RecoverInterruptedRuns that concerns the backup `<path>.bak` and the older one kept
// under `<path>.bak.old` while a replacement makes the file its backup by a second name, for a
// caller that holds the file already (a save before it makes the backup).
void SettleOlderBackup(const std::string& path);

}  // namespace Files

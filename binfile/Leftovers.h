#pragma once
#include "binfile/OsFile.h"
#include "binfile/Reason.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a run of this program that was stopped half-way (killed, the computer off) leaves beside a
// game file, and how a later opening of the file finds it, tells it and sets it right.
namespace Files {

// The locks (TOsFile::TryLock) by which a run says that it is working on a file, so that other
// runs (another window, velkora-cli) leave it alone. A save in place holds WritingLockSlot
// exclusively on the game file while it writes it (TInPlaceSave); an opening holds it while it
// reads the file (TOpening), shared to look, exclusively to set right. A temporary file holds
// TemporaryLockSlot while it is being written (TSafeReplacement). Both lie far beyond any data: no
// read or write meets them.
constexpr int64_t WritingLockSlot = int64_t(1) << 62;
constexpr int64_t TemporaryLockSlot = WritingLockSlot + 1;

// How long an opening waits for another run's save of the file before it gives up (the window's
// pop-up lets the user stop sooner).
constexpr std::chrono::milliseconds SaveWait{10000};

// What an opening may do beside the file.
enum class TRecovery {
  // Only looks, changing nothing in the file or beside it: the commands that only read.
  Inspect,
  // Sets right what interrupted runs left: the editor, and the commands that change the file.
  SetRight,
};

// One opening of a game file, from before it is read until it has been read. Begin waits while
// another run saves the file (up to SaveWait, the progress pop-up telling it, TProgress::Wait)
// and then holds the file, so that no save of another run begins before End: what is read is
// never a save half-way.
//
// With SetRight it sets right what interrupted runs left beside the file, changing nothing that
// it cannot prove this program made: a rollback journal (Journal.h) is applied only where it is
// this program's own for this file (TOwnMark's ownership, OwnedAsOurs, and the file's name in it;
// never beside a scene, `journals` false), and only where it fits the file; one whose save never
// wrote the file, or was complete, goes. Temporaries, a working copy's and the backups kept aside
// go or take their names back only where their marks (OwnMark.h) show them this program's, made
// for this file by a run that has ended, in the file's folder; nothing is followed through a link.
// What is left alone is named once in the notice. With Inspect nothing is changed: a stopped save
// is told, not taken back.
class TOpening {
public:
  enum class TState {
    Clear,  // the file can be read as it is
    Busy,   // another run is saving the file, and went on longer than the opening waited
    // A save of the file was stopped part-way and has not been taken back, or its journal cannot
    // be read or does not fit: the file may hold some of that save's values and not others.
    Doubtful,
  };

  TOpening() = default;
  ~TOpening() { End(); }
  TOpening(const TOpening&) = delete;
  TOpening& operator=(const TOpening&) = delete;

  TState Begin(const std::string& path, TRecovery how, bool journals = true);
  TState State() const { return state_; }
  // In plain words, naming the file: for Clear what was set right and what was left alone (once
  // End has run), for Busy and Doubtful why the file is not to be used as it is and what the user
  // can do. Empty when there is nothing to tell.
  const TReason& Notice() const { return notice_; }
  // Whether a journal beside the file was left where it is.
  bool JournalLeftAlone() const { return journalLeftAlone_; }
  // Lets go of the file, so that other runs may save it, and (SetRight) removes or puts back what
  // interrupted runs left beside it. The Clear notice is whole from then on.
  void End();

private:
  void LeaveAlone(const std::string& path, const TReason& why);
  void SetRightBeside();

  std::string path_;  // as given
  std::string file_;  // links resolved
  TRecovery how_ = TRecovery::Inspect;
  TState state_ = TState::Clear;
  bool begun_ = false;
  bool journalLeftAlone_ = false;
  TReason told_;
  std::vector<TReason> leftAlone_;  // each name once, with why where there is a why
  TReason notice_;
  TOsFile holder_;
};

// Begin and End of a TOpening: sets right (or only inspects) what interrupted runs left beside the
// game file `path`. True when the file is Clear and no journal was left alone. `notice` (may be
// null) receives the English of the opening's Notice().
bool RecoverInterruptedRuns(const std::string& path, std::string* notice = nullptr, TRecovery how = TRecovery::SetRight,
                            bool journals = true);

// Where every Clear notice of an opening also goes, in English, as it is made: the command-line
// tool prints them. None by default (an empty function). Busy and Doubtful are the caller's to tell.
void SetRecoveryReporter(std::function<void(const std::string& notice)> reporter);

// The part of an opening's setting right that concerns the backup `<path>.bak` and the older one
// kept under `<path>.bak.old` while a scene save makes the file its backup by a second name, for
// a save that holds the file already (before it makes the backup). Only what their marks show
// this program's is touched.
void SettleOlderBackup(const std::string& path);

// Why a save in place of `path` cannot make its journal: what is under the journal's name, and what
// the user can do. Empty when the name is free, or when it held only a journal of this program's
// whose save was over or never began, which is then removed.
TReason JournalInTheWay(const std::string& path);

}  // namespace Files

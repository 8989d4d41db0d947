#include "binfile/Leftovers.h"

#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/Journal.h"
#include "binfile/OwnMark.h"
#include "binfile/Progress.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Reasons {
// Why a save cannot make its journal beside the file (JournalInTheWay).
inline constexpr TReasonForm JournalNameIsFolder =
    VELKORA_REASON("Reason",
                   "a save makes its journal %1 beside the file before it writes, and a folder of that name is in the "
                   "way: move or rename that folder, then save again");
inline constexpr TReasonForm FileUnreadable = VELKORA_REASON("Reason", "the file cannot be read (%1)");
inline constexpr TReasonForm EarlierJournalStays = VELKORA_REASON(
    "Reason",
    "the journal %1 of an earlier save is beside the file and cannot be removed (%2): remove it, then save again");
inline constexpr TReasonForm StoppedSaveNotTakenBack = VELKORA_REASON(
    "Reason",
    "a save of this file that was stopped part-way has not been taken back yet (its journal %1 is beside "
    "the file): open the file again to have that save taken back, then make the changes again");
inline constexpr TReasonForm DoubtfulJournal = VELKORA_REASON(
    "Reason",
    "the journal %1 of an earlier save that was stopped part-way is beside the file, but %2, so opening "
    "the file does not apply it: if the file is as it should be, move the journal away, then save again");
inline constexpr TReasonForm ForeignJournal = VELKORA_REASON(
    "Reason",
    "%1 is in the way of the journal a save makes beside the file, and nothing shows that Velkora made it "
    "for this file (%2): move it away, then save again");

// What an opening tells (TOpening::Notice).
inline constexpr TReasonForm SavedByAnotherRun =
    VELKORA_REASON("Reason",
                   "The file is being saved by another run of Velkora at this moment, so it was not read: open it "
                   "again once that save is done.");
inline constexpr TReasonForm SaveNotTakenBack = VELKORA_REASON(
    "Reason",
    "A save of this file was stopped part-way and has not been taken back, so the file may hold some of that save's "
    "values and not others: open it in the Velkora editor, or import or patch it with velkora-cli, to have that save "
    "taken back.");
// Why it could not be taken back, and the journal's path.
inline constexpr TReasonForm SaveNotTakenBackNow = VELKORA_REASON(
    "Reason",
    "A save of this file was stopped part-way and could not be taken back now (%1), so the file may hold some of "
    "that save's values and not others: the journal %2 beside it keeps the values the file had, and opening the file "
    "again once it can be written takes that save back.");
inline constexpr TReasonForm FileIsReadOnly = VELKORA_REASON("Reason", "the file is read-only");
inline constexpr TReasonForm FileNotWritable = VELKORA_REASON("Reason", "the file cannot be opened for writing");
// The journal's path, and what is wrong with it (TJournalFinding::Why).
inline constexpr TReasonForm JournalLeftDoubtful = VELKORA_REASON(
    "Reason",
    "The journal %1 of a save of this file that was stopped part-way is there, but %2, so it cannot be told whether "
    "the file holds some of that save's values and not others: it was not applied and is left where it is, and the "
    "file cannot be saved while it is there (if the file is as it should be, move the journal away).");
inline constexpr TReasonForm SaveTakenBack = VELKORA_REASON(
    "Reason",
    "%1: a save of this file was stopped before it was complete (the program was ended, or the computer went off). "
    "It has been taken back: the file is as it was before that save.");
// What was left alone beside the file: after a notice of why the file is not to be used as it is
// (one name, or a list), or after the file's path when that is all there is to tell.
inline constexpr TReasonForm OneLeftAloneBesideIt =
    VELKORA_REASON("Reason", "%1 Left alone beside it, as nothing shows that Velkora made it for it: %2.");
inline constexpr TReasonForm SomeLeftAloneBesideIt =
    VELKORA_REASON("Reason", "%1 Left alone beside it, as nothing shows that Velkora made them for it: %2.");
inline constexpr TReasonForm OneLeftAloneBesideFile =
    VELKORA_REASON("Reason", "%1: left alone beside the file, as nothing shows that Velkora made it for it: %2.");
inline constexpr TReasonForm SomeLeftAloneBesideFile =
    VELKORA_REASON("Reason", "%1: left alone beside the file, as nothing shows that Velkora made them for it: %2.");
// A name left alone, and why.
inline constexpr TReasonForm NameAndWhy = VELKORA_REASON("Reason", "%1 (%2)");

// What is wrong with a journal (TJournalFinding::Why).
inline constexpr TReasonForm KindKeepsNoJournal =
    VELKORA_REASON("Reason", "no save of this kind of file keeps a journal");
inline constexpr TReasonForm JournalUnreadable = VELKORA_REASON("Reason", "it cannot be read (%1)");
inline constexpr TReasonForm JournalDamaged = VELKORA_REASON("Reason", "it is damaged");
inline constexpr TReasonForm JournalOfAnotherFile = VELKORA_REASON("Reason", "it is the journal of another file");
inline constexpr TReasonForm JournalDoesNotFit =
    VELKORA_REASON("Reason", "it does not fit the file, which has been changed since");
}  // namespace Reasons

namespace Files {

namespace {

// The bytes read at a time.
constexpr int64_t kPiece = 1 << 20;

std::function<void(const std::string&)>& Reporter()
{
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

// Whether a run of this program is writing the file `path` (it holds one of the locks).
bool BeingWritten(const std::string& path)
{
  TOsFile probe;
  if (!probe.Open(path, TOsFile::Mode::Read))
    return false;
  return probe.TryLock(TemporaryLockSlot, false) == TOsFile::TLock::Busy ||
         probe.TryLock(WritingLockSlot, false) == TOsFile::TLock::Busy;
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

// What the journal beside a file says of it.
struct TJournalFinding {
  enum class TKind {
    None,       // there is none
    Removable,  // this program's, and its save never wrote the file or was complete
    FitsAsIs,   // this program's, and the file is as it was before its save: nothing to put back
    Fits,       // this program's, and putting its bytes back makes the file as it was before its save
    Doubtful,   // this program's, but damaged or not fitting the file (Why): it cannot be told whether
                // the file holds a save half-way
    Foreign,    // nothing shows it this program's, for this file (Why)
  };
  TKind Kind = TKind::None;
  TReason Why;
  bool IsFolder = false;
  TRollbackJournal Journal;  // Fits: the ranges to put back
};

// Looks at the journal beside the file `file` (links resolved), which `in` holds open; the facts
// of the file and of its folder given. Its stated sizes are checked against the file and against
// its own length before any of its ranges is read.
TJournalFinding InspectJournal(const std::string& file, TOsFile& in, const TFileFacts& fileFacts,
                               const TFileFacts& folderFacts, bool journals)
{
  using TKind = TJournalFinding::TKind;
  TJournalFinding finding;
  const auto found = [&finding](TKind kind, const TReason& why = TReason()) {
    finding.Kind = kind;
    finding.Why = why;
    return std::move(finding);
  };
  const std::string path = TRollbackJournal::PathOf(file);
  TFileFacts facts;
  if (!FactsOf(path, facts))
    return finding;
  finding.IsFolder = facts.Type == TFileFacts::TType::Folder;
  TReason why;
  if (!OwnedAsOurs(facts, fileFacts, folderFacts, &why))
    return found(TKind::Foreign, why);
  if (!journals)
    return found(TKind::Foreign, TReason(Reasons::KindKeepsNoJournal));
  TOsFile journal;
  TFileFacts opened;
  if (!journal.Open(path, TOsFile::Mode::ReadRegular) || !journal.Facts(opened))
    return found(TKind::Foreign, journal.Error());
  if (!opened.SameFileAs(facts))
    return found(TKind::Foreign, TReason(Reasons::ItChanged));
  if (opened.Links != 1)
    return found(TKind::Foreign, TReason(Reasons::ItHasOtherNames));
  // Shorter than its header: stopped while it was being made, before its save wrote the file.
  if (opened.Size < TRollbackJournal::HeaderSize)
    return found(TKind::Removable);
  TRollbackJournal& read = finding.Journal;
  std::string header(static_cast<size_t>(TRollbackJournal::HeaderSize), '\0');
  int64_t got = 0;
  if (!journal.Read(0, &header[0], TRollbackJournal::HeaderSize, got) || got != TRollbackJournal::HeaderSize)
    return found(TKind::Doubtful, TReason(Reasons::JournalUnreadable, {journal.Error()}));
  switch (read.DecodeHeader(header.data())) {
    case TRollbackJournal::TRead::Finished: return found(TKind::Removable);
    case TRollbackJournal::TRead::Whole: break;
    case TRollbackJournal::TRead::Damaged:
    case TRollbackJournal::TRead::Unfinished:
    case TRollbackJournal::TRead::Torn: return found(TKind::Doubtful, TReason(Reasons::JournalDamaged));
  }
  if (!read.Names(file))
    return found(TKind::Foreign, TReason(Reasons::JournalOfAnotherFile));
  const TReason changed(Reasons::JournalDoesNotFit);
  int64_t length = -1;
  if (!in.Size(length) || length != read.FileSize)
    return found(TKind::Doubtful, changed);
  // The ranges, where they are all there: their length is bounded by the file's now.
  bool torn = uint64_t(opened.Size - TRollbackJournal::HeaderSize) != read.StatedBodyLength;
  if (!torn) {
    std::string body(static_cast<size_t>(read.StatedBodyLength), '\0');
    if (!journal.Read(TRollbackJournal::HeaderSize, &body[0], static_cast<int64_t>(body.size()), got) ||
        got != static_cast<int64_t>(body.size()))
      return found(TKind::Doubtful, TReason(Reasons::JournalUnreadable, {journal.Error()}));
    switch (read.DecodeBody(body.data(), body.size())) {
      case TRollbackJournal::TRead::Whole: break;
      case TRollbackJournal::TRead::Torn: torn = true; break;
      default: return found(TKind::Doubtful, TReason(Reasons::JournalDamaged));
    }
  }
  // A torn journal's ranges are not known: it fits only a file that its save never wrote.
  const TRollbackJournal none;
  uint64_t now = 0;
  uint64_t before = 0;
  if (!HashBothWays(in, length, torn ? none : read, now, before))
    return found(TKind::Doubtful, TReason(Reasons::FileUnreadable, {in.Error()}));
  // The file as its save leaves it: the save was complete, only the journal's removal was not on
  // the disk yet.
  if (!torn && now == read.NewHash)
    return found(TKind::Removable);
  if (before != read.OldHash)
    return found(TKind::Doubtful, torn ? TReason(Reasons::JournalDamaged) : changed);
  return found(now == before ? TKind::FitsAsIs : TKind::Fits);
}

// The backup `<file>.bak` and the older one kept aside as `<file>.bak.old`, `file` the game file's
// path as it was opened (TFileGuard::BackupPath): put right where their marks show them this
// program's, from a run that has ended. `fileFacts` are the game file's, `folderFacts` those of
// the folder of `file`. `leaveAlone` (may be empty) hears of what is there and is not shown this
// program's.
void SettleBackups(const std::string& file, const TFileFacts& fileFacts, const TFileFacts& folderFacts,
                   const std::function<void(const std::string&, const TReason&)>& leaveAlone)
{
  const std::string backup = file + ".bak";
  const std::string older = backup + ".old";
  const TMarkCheck backupMark = CheckMark(backup, file, fileFacts, folderFacts);
  const TMarkCheck olderMark = CheckMark(older, file, fileFacts, folderFacts);
  using TState = TMarkCheck::TState;
  // A save that is running keeps both.
  if (backupMark.State == TState::InUse || olderMark.State == TState::InUse)
    return;
  TFileFacts backupFacts;
  TFileFacts olderFacts;
  FactsOf(backup, backupFacts);
  FactsOf(older, olderFacts);
  const bool backupThere = backupFacts.Type != TFileFacts::TType::None;
  // The file's own second name, given it as its backup by a save that was stopped before the new
  // file took its place.
  const bool secondName = backupMark.State == TState::Ours && backupFacts.Type == TFileFacts::TType::Regular &&
                          backupFacts.SameFileAs(fileFacts);
  const bool olderOurs = olderMark.Claims(olderFacts);
  bool backupSettled = true;
  if (olderOurs) {
    if (!backupThere || secondName) {
      // The file's second name goes first: a rename over a file held open is refused on some
      // systems (Windows without POSIX renames, Wine). Stopped in between, this comes back here.
      backupSettled = (!secondName || RemoveFile(backup)) && RenameReplacing(older, backup);
      if (backupSettled)
        FlushFolderOf(backup);
    } else if (backupFacts.Type == TFileFacts::TType::Regular && !backupFacts.SameFileAs(fileFacts)) {
      // The save was complete: the backup holds the file as it was before it.
      RemoveFile(older);
    } else if (leaveAlone) {
      leaveAlone(older, TReason());
    }
  } else if (olderFacts.Type != TFileFacts::TType::None && leaveAlone) {
    leaveAlone(older, olderMark.State == TState::Foreign ? olderMark.Why : TReason());
  }
  if (secondName && !olderOurs)
    backupSettled = RemoveFile(backup);
  // A second name under the backup's temporary name, from a save stopped while it gave that name.
  TFileFacts linking;
  if (backupMark.State == TState::Ours && FactsOf(backup + ".NEW", linking) &&
      linking.Type == TFileFacts::TType::Regular && linking.SameFileAs(fileFacts) &&
      CheckMark(backup + ".NEW", file, fileFacts, folderFacts).State == TState::None)
    RemoveFile(backup + ".NEW");
  // The marks go with what they mark; one whose file is still there (a rename or removal that
  // failed) stays with it, for the next opening.
  TFileFacts olderNow;
  FactsOf(older, olderNow);
  if ((backupMark.State == TState::Ours && backupSettled) || backupMark.State == TState::Empty)
    RemoveFile(TOwnMark::PathOf(backup));
  if ((olderMark.State == TState::Ours && !olderMark.Claims(olderNow)) || olderMark.State == TState::Empty)
    RemoveFile(TOwnMark::PathOf(older));
  if (leaveAlone) {
    if (backupMark.State == TState::Foreign)
      leaveAlone(TOwnMark::PathOf(backup), backupMark.Why);
    if (olderMark.State == TState::Foreign)
      leaveAlone(TOwnMark::PathOf(older), olderMark.Why);
  }
}

}  // namespace

// ---- TOpening

void TOpening::LeaveAlone(const std::string& path, const TReason& why)
{
  const TReason named = why.English().empty() ? TReason(Reasons::Plain, {NameOf(path)})
                                              : TReason(Reasons::NameAndWhy, {NameOf(path), why});
  const std::string english = named.English();
  if (std::none_of(leftAlone_.begin(), leftAlone_.end(),
                   [&english](const TReason& told) { return told.English() == english; }))
    leftAlone_.push_back(named);
}

TOpening::TState TOpening::Begin(const std::string& path, TRecovery how, bool journals)
{
  End();
  path_ = path;
  how_ = how;
  state_ = TState::Clear;
  journalLeftAlone_ = false;
  told_ = TReason();
  leftAlone_.clear();
  notice_ = TReason();
  file_ = ResolveLinks(path);
  TFileFacts fileFacts;
  // Nothing to set right: the opening says what is wrong with the file.
  if (!FactsOf(file_, fileFacts) || fileFacts.Type != TFileFacts::TType::Regular)
    return state_;
  // Held exclusively to set right, which may write the file; shared to look. A file marked
  // read-only is not written, by whoever could.
  const bool writable =
      how == TRecovery::SetRight && !IsReadOnly(file_) && holder_.Open(file_, TOsFile::Mode::ReadWriteExisting);
  if (!writable && !holder_.Open(file_, TOsFile::Mode::Read))
    return state_;
  begun_ = true;
  const bool free =
      WaitUntil([&] { return holder_.TryLock(WritingLockSlot, writable) != TOsFile::TLock::Busy; },
                path + " is being saved by another run of Velkora; waiting until that save is done", SaveWait);
  if (!free) {
    holder_.Close();
    begun_ = false;
    state_ = TState::Busy;
    notice_ = TReason(Reasons::SavedByAnotherRun);
    return state_;
  }

  TFileFacts folderFacts;
  FactsOf(FolderOf(file_), folderFacts);
  TJournalFinding journal = InspectJournal(file_, holder_, fileFacts, folderFacts, journals);
  const std::string journalPath = TRollbackJournal::PathOf(file_);
  const bool setRight = how == TRecovery::SetRight;
  using TKind = TJournalFinding::TKind;
  switch (journal.Kind) {
    case TKind::None: break;
    case TKind::Removable:
      if (setRight)
        RemoveFile(journalPath);
      break;
    case TKind::FitsAsIs:
      // The save never changed a byte: only its journal goes, and the user hears that it was not done.
      if (setRight && RemoveFile(journalPath)) {
        FlushFolderOf(journalPath);
        told_ = TReason(Reasons::SaveTakenBack, {path});
      }
      break;
    case TKind::Fits: {
      if (!setRight) {
        state_ = TState::Doubtful;
        notice_ = TReason(Reasons::SaveNotTakenBack);
        break;
      }
      // Put back and on the disk before the journal goes.
      const TRollbackJournal& ranges = journal.Journal;
      bool back = writable;
      for (size_t i = 0; back && i < ranges.Count(); ++i)
        back = holder_.Write(ranges.Position(i), ranges.OldBytes(i), ranges.Length(i));
      back = back && holder_.FlushData();
      if (!back) {
        state_ = TState::Doubtful;
        const TReason why = writable ? holder_.Error()
                                     : TReason(IsReadOnly(file_) ? Reasons::FileIsReadOnly : Reasons::FileNotWritable);
        notice_ = TReason(Reasons::SaveNotTakenBackNow, {why, journalPath});
        journalLeftAlone_ = true;
        break;
      }
      if (RemoveFile(journalPath))
        FlushFolderOf(journalPath);
      told_ = TReason(Reasons::SaveTakenBack, {path});
      break;
    }
    case TKind::Doubtful:
      state_ = TState::Doubtful;
      journalLeftAlone_ = true;
      notice_ = TReason(Reasons::JournalLeftDoubtful, {journalPath, journal.Why});
      break;
    case TKind::Foreign:
      journalLeftAlone_ = true;
      LeaveAlone(journalPath, journal.Why);
      break;
  }
  return state_;
}

void TOpening::End()
{
  if (!begun_)
    return;
  begun_ = false;
  // With the file let go of: a name of a file held open is removed only once it is closed on some
  // systems (Windows without POSIX deletion, Wine), and the backup may be such a name.
  holder_.Close();
  if (how_ == TRecovery::SetRight)
    SetRightBeside();
  // Each name once, in one sentence.
  TReason alone;
  for (const TReason& named : leftAlone_)
    alone = alone.Empty() ? named : TReason(Reasons::ListNext, {alone, named});
  const bool one = leftAlone_.size() == 1;
  if (state_ != TState::Clear) {
    if (!alone.Empty())
      notice_ = TReason(one ? Reasons::OneLeftAloneBesideIt : Reasons::SomeLeftAloneBesideIt, {notice_, alone});
    return;
  }
  if (!alone.Empty())
    alone = TReason(one ? Reasons::OneLeftAloneBesideFile : Reasons::SomeLeftAloneBesideFile, {path_, alone});
  notice_ = told_.Empty() ? alone : alone.Empty() ? told_ : TReason(Reasons::OneAfterAnother, {told_, alone});
  if (!notice_.Empty() && Reporter())
    Reporter()(notice_.English());
}

void TOpening::SetRightBeside()
{
  TFileFacts fileFacts;
  TFileFacts folderFacts;
  if (!FactsOf(file_, fileFacts) || fileFacts.Type != TFileFacts::TType::Regular)
    return;
  FactsOf(FolderOf(file_), folderFacts);
  const auto leaveAlone = [this](const std::string& path, const TReason& why) { LeaveAlone(path, why); };

  // A temporary of this program's, made for the file `of` (the game file, its backup, a working
  // copy): removed where its mark shows it made by a run that has ended, and no run holds either
  // lock on it. `also` removes what it carries with it first.
  const auto temporary = [&](const std::string& path, const std::string& of, const std::function<void()>& also) {
    const TMarkCheck mark = CheckMark(path, of, fileFacts, folderFacts);
    TFileFacts facts;
    const bool there = FactsOf(path, facts);
    using TMark = TMarkCheck::TState;
    switch (mark.State) {
      case TMark::InUse: return;
      case TMark::None:
        if (there)
          LeaveAlone(path, facts.Type == TFileFacts::TType::Regular ? TReason() : TReason(Reasons::ItIsNoPlainFile));
        return;
      case TMark::Foreign:
        LeaveAlone(TOwnMark::PathOf(path), mark.Why);
        if (there)
          LeaveAlone(path, TReason());
        return;
      case TMark::Empty:
        if (there)
          LeaveAlone(path, TReason());
        RemoveFile(TOwnMark::PathOf(path));
        return;
      case TMark::Ours: break;
    }
    if (there) {
      // Something else has the name now: not the file the run made.
      if (!mark.Claims(facts)) {
        LeaveAlone(path, TReason());
        RemoveFile(TOwnMark::PathOf(path));
        return;
      }
      // A run writes it (either lock held): its own.
      if (BeingWritten(path))
        return;
      if (also)
        also();
      if (!RemoveFile(path))
        return;  // the mark stays with it, for the next opening
    }
    RemoveFile(TOwnMark::PathOf(path));
  };

  // The backup lies beside the path as given (TFileGuard::BackupPath), a link's own name not followed.
  TFileFacts backupFolderFacts;
  FactsOf(FolderOf(path_), backupFolderFacts);
  SettleBackups(path_, fileFacts, backupFolderFacts, leaveAlone);
  temporary(path_ + ".bak.NEW", path_ + ".bak", nullptr);
  temporary(file_ + ".NEW", file_, nullptr);
  // A working copy beside the file (velkora-cli's), and what its own saves left beside it, which
  // go only with it.
  for (const std::string& copy : {file_ + ".velkora-new", file_ + ".velkora-theirs"}) {
    temporary(copy, file_, [&] {
      temporary(copy + ".NEW", copy, nullptr);
      temporary(copy + ".bak.NEW", copy + ".bak", nullptr);
      const std::string journal = TRollbackJournal::PathOf(copy);
      TFileFacts facts;
      if (FactsOf(journal, facts) && OwnedAsOurs(facts, fileFacts, folderFacts, nullptr))
        RemoveFile(journal);
    });
  }
}

// ---- the rest

bool RecoverInterruptedRuns(const std::string& path, std::string* notice, TRecovery how, bool journals)
{
  TOpening opening;
  opening.Begin(path, how, journals);
  opening.End();
  if (notice)
    *notice = opening.Notice().English();
  return opening.State() == TOpening::TState::Clear && !opening.JournalLeftAlone();
}

void SetRecoveryReporter(std::function<void(const std::string&)> reporter) { Reporter() = std::move(reporter); }

void SettleOlderBackup(const std::string& path)
{
  TFileFacts fileFacts;
  TFileFacts folderFacts;
  if (!FactsOf(ResolveLinks(path), fileFacts))
    return;
  FactsOf(FolderOf(path), folderFacts);
  SettleBackups(path, fileFacts, folderFacts, nullptr);
}

TReason JournalInTheWay(const std::string& path)
{
  const std::string file = ResolveLinks(path);
  const std::string journal = TRollbackJournal::PathOf(file);
  TFileFacts facts;
  if (!FactsOf(journal, facts))
    return TReason();
  if (facts.Type == TFileFacts::TType::Folder)
    return TReason(Reasons::JournalNameIsFolder, {journal});
  TFileFacts fileFacts;
  TFileFacts folderFacts;
  FactsOf(file, fileFacts);
  FactsOf(FolderOf(file), folderFacts);
  TOsFile in;
  if (!in.Open(file, TOsFile::Mode::Read))
    return TReason(Reasons::FileUnreadable, {in.Error()});
  const TJournalFinding finding = InspectJournal(file, in, fileFacts, folderFacts, true);
  using TKind = TJournalFinding::TKind;
  switch (finding.Kind) {
    case TKind::None: return TReason();
    case TKind::Removable: {
      TReason why;
      if (RemoveFile(journal, &why))
        return TReason();
      return TReason(Reasons::EarlierJournalStays, {journal, why});
    }
    case TKind::FitsAsIs:
    case TKind::Fits: return TReason(Reasons::StoppedSaveNotTakenBack, {journal});
    case TKind::Doubtful: return TReason(Reasons::DoubtfulJournal, {journal, finding.Why});
    case TKind::Foreign: break;
  }
  return TReason(Reasons::ForeignJournal, {journal, finding.Why});
}

}  // namespace Files

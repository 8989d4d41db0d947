#pragma once
#include "binfile/FileSystem.h"
#include "binfile/OsFile.h"

#include <cstdint>
#include <string>

// How a run of this program claims a file it makes beside a game file as its own (a temporary, a
// second name it gives the file, an older backup it keeps aside), so that a later run that finds
// the file left there (the run was killed, the computer went off) may remove it or put it back,
// and never touches a file that merely carries such a name.
//
// The mark is a small file beside the marked one, `<marked>.velkora-mark`: a signature, the run
// that made it, the names of the marked file and of the file it belongs to, and the marked file's
// identity once it exists. It is made before the marked file and removed after it, so that the
// marked file never exists unclaimed; until its identity is in the mark, whatever has the marked
// name was made after the claim, by that run. The run holds a lock on the mark for as long as the
// marked file is its own: a mark whose lock is free is one whose run has ended.
class TOwnMark {
public:
  enum class TKind : uint64_t {
    Temporary = 1,    // a new file being written (TSafeReplacement)
    SecondName = 2,   // the backup's name given to the game file itself (TFileGuard)
    OlderBackup = 3,  // the older backup kept aside under `<backup>.old` (TFileGuard)
  };

  TOwnMark() = default;
  ~TOwnMark() { Leave(); }
  TOwnMark(const TOwnMark&) = delete;
  TOwnMark& operator=(const TOwnMark&) = delete;

  // Claims the name `marked` for the game file `belongsTo` (both in one folder). A mark left there
  // by a run that has ended is replaced; one that a running run holds, or one that is not this
  // program's, stops the claim. False with `error` in plain words.
  bool Claim(const std::string& marked, const std::string& belongsTo, TKind kind, TReason* error = nullptr);
  // The marked file now exists: its identity goes into the mark.
  void Made();
  // The marked file is no longer this run's (gone, put in another's place, or kept on purpose for
  // the user): the mark goes, and its lock with it.
  void Drop();
  // Lets go of the mark (and its lock) and leaves it, with the file it marks, to the next opening
  // of the file, which removes both: for a marked file that cannot be removed now.
  void Leave();
  bool Claimed() const { return file_.IsOpen(); }
  // Whether the last Claim failed because the folder takes no new files (TOsFile::Denied), and
  // the system's reason.
  bool Denied() const { return denied_; }
  const TReason& DeniedWhy() const { return deniedWhy_; }

  // The mark of `marked`.
  static std::string PathOf(const std::string& marked) { return marked + ".velkora-mark"; }
  static constexpr int64_t Size = 88;

private:
  std::string path_;    // the mark's
  std::string marked_;  // the marked file's
  TOsFile file_;
  std::string bytes_;
  bool denied_ = false;
  TReason deniedWhy_;
};

namespace Reasons {

inline constexpr TReasonForm AnotherRunWorksOn =
    VELKORA_REASON("Reason", "another run of Velkora is working on %1 at this moment");
inline constexpr TReasonForm LeftoverNotRemoved = VELKORA_REASON("Reason", "the leftover %1 cannot be removed (%2)");
inline constexpr TReasonForm InTheWayNotOurs =
    VELKORA_REASON("Reason", "%1 is in the way, and nothing shows that Velkora made it (%2)");
inline constexpr TReasonForm ItIsALink = VELKORA_REASON("Reason", "it is a symbolic link");
inline constexpr TReasonForm ItIsAFolder = VELKORA_REASON("Reason", "it is a folder");
inline constexpr TReasonForm ItCannotBeLookedAt = VELKORA_REASON("Reason", "it cannot be looked at");
inline constexpr TReasonForm ItIsNoPlainFile = VELKORA_REASON("Reason", "it is no plain file");
inline constexpr TReasonForm ItHasOtherNames = VELKORA_REASON("Reason", "it has other names");
inline constexpr TReasonForm ItChanged = VELKORA_REASON("Reason", "it changed while it was looked at");
inline constexpr TReasonForm NoMarkOfVelkoras = VELKORA_REASON("Reason", "it is no mark of Velkora's");
inline constexpr TReasonForm MarkOfAnotherFile = VELKORA_REASON("Reason", "it is the mark of another file");
inline constexpr TReasonForm AnotherUsersInOpenFolder = VELKORA_REASON(
    "Reason", "it belongs to another user (%1) than the file's, in a folder where other users may make files");
inline constexpr TReasonForm AnotherUsers = VELKORA_REASON("Reason", "it belongs to another user (%1)");

}  // namespace Reasons

namespace Files {

// Whether `item`, a name beside the game file `file` in the folder `folder` (their facts), may be
// taken for this program's own: a plain file (not a link to one), owned by the file's owner, the
// user this program runs as or the superuser; in a folder other users may write, by the file's
// owner or the superuser only. False with `why` (a clause in plain words) otherwise.
bool OwnedAsOurs(const TFileFacts& item, const TFileFacts& file, const TFileFacts& folder, TReason* why);
// The part of OwnedAsOurs that concerns the owner alone, for a name of any kind (a link).
bool OwnerTrusted(const TFileFacts& item, const TFileFacts& file, const TFileFacts& folder, TReason* why);

// What a mark says of the name `marked` beside the game file `file` (FactsOf `file` and its folder
// given).
struct TMarkCheck {
  enum class TState {
    None,     // no mark: nothing shows that this program made `marked`
    InUse,    // a run that is still running holds it: everything it marks is that run's
    Ours,     // this program's, for this file, and its run has ended
    Empty,    // an empty file under the mark's name: a run ended while it was making it
    Foreign,  // something under the mark's name that is not this program's mark (Why)
  };
  TState State = TState::None;
  TOwnMark::TKind Kind = TOwnMark::TKind::Temporary;
  // Whether the mark holds the identity of the marked file; without one, whatever has the marked
  // name was made by the mark's run after it claimed the name.
  bool Identified = false;
  TFileFacts Marked;  // the identity (Volume, Index) the mark holds
  TReason Why;
  // Whether `facts` (of the name `marked` now) is the file the mark claims: its own, not a link.
  bool Claims(const TFileFacts& facts) const
  {
    return State == TState::Ours && facts.Type == TFileFacts::TType::Regular &&
           (!Identified || (facts.Volume == Marked.Volume && facts.Index == Marked.Index));
  }
};
TMarkCheck CheckMark(const std::string& marked, const std::string& file, const TFileFacts& fileFacts,
                     const TFileFacts& folderFacts);

// The file name of `path` (its last part), as the marks and the journals name files.
std::string NameOf(const std::string& path);
// The folder `path` lies in ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace Files

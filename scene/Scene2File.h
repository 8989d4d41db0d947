#pragma once
#include "binfile/Binaryfile.h"
#include "binfile/FileGuard.h"
#include "binfile/Leftovers.h"
#include "binfile/Reason.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One step of the scene index walk: an object (kinds 0x10, 0x11), a definition (kind 0x21,
// possibly with a script) or a record of any other kind, which only takes up an index.
struct SceneRecord {
  bool HasScript = false;
  uint32_t ObjectLength = 0;
  uint32_t ObjectPos = 0;
  uint8_t Kind = 0;
  std::string Name;
  int32_t DefinitionType = 0;
  int32_t DataLengthOffset = 0;
  uint32_t ScriptLength = 0;
  uint32_t ScriptLengthPos = 0;
  std::string Script;
  bool ScriptChanged = false;
};

namespace Reasons {

inline constexpr TReasonForm SceneNotOpened =
    VELKORA_REASON("Reason", "The file could not be opened, so no objects or scripts could be read from it.");
inline constexpr TReasonForm SceneTooLarge = VELKORA_REASON(
    "Reason",
    "The file is too large to be read into the memory available, so no objects or scripts could be read from it.");
// Why the scripts of records were not saved: the records' names (one, or a list), then the reason.
inline constexpr TReasonForm ScriptNotSaved =
    VELKORA_REASON("Reason", "The script of %1 could not be saved: %2. The file was not changed.");
inline constexpr TReasonForm ScriptsNotSaved =
    VELKORA_REASON("Reason", "The scripts of %1 could not be saved: %2. The file was not changed.");
// A list of names: all but the last joined by ListNext (binfile/Reason.h), the last added by ListLast.
inline constexpr TReasonForm ListLast = VELKORA_REASON("Reason", "%1 and %2");
inline constexpr TReasonForm RecordHasNoScript = VELKORA_REASON("Reason", "the record has no script");
inline constexpr TReasonForm PlacesOverlap = VELKORA_REASON("Reason", "their places in the file overlap");
inline constexpr TReasonForm ScriptNoLongerFits = VELKORA_REASON("Reason", "the script no longer fits the file");
inline constexpr TReasonForm ScriptsNoLongerFit = VELKORA_REASON("Reason", "the scripts no longer fit the file");
inline constexpr TReasonForm InUseByAnother = VELKORA_REASON("Reason", "%1 is in use by another program");
inline constexpr TReasonForm SceneFolderTakesNoFiles =
    VELKORA_REASON("Reason",
                   "a save makes the new file %1 beside the scene, and the folder %2 takes no new files (%3): make the "
                   "folder writable, or copy the scene into a folder you can write to and open it there, then save "
                   "again");
inline constexpr TReasonForm CopyNotMade = VELKORA_REASON("Reason", "the copy could not be made (%1)");
inline constexpr TReasonForm CopyNotWritten = VELKORA_REASON("Reason", "the copy could not be written");
inline constexpr TReasonForm CopyIncomplete = VELKORA_REASON("Reason", "the copy is incomplete");
inline constexpr TReasonForm CopyNotFlushed = VELKORA_REASON("Reason", "the copy could not be put on the disk (%1)");
inline constexpr TReasonForm CopyNotCommitted = VELKORA_REASON("Reason", "the copy could not replace the file (%1)");
inline constexpr TReasonForm CopyNotRemoved = VELKORA_REASON("Reason", "%1; the copy %2 could not be removed (%3)");

}  // namespace Reasons

namespace Scene {

constexpr uint32_t WalkStart = 168;
constexpr uint32_t TotalLengthPos = 2;
constexpr uint8_t KindObjectData = 0x10;
constexpr uint8_t KindObject = 0x11;
constexpr uint8_t KindDefinition = 0x21;
constexpr uint8_t TypeSubChunkByte = 0x22;
// Definition types whose data sub-chunk ends in a script.
constexpr int32_t TypeScript5 = 5;
constexpr int32_t TypeScript27 = 27;
// A stored script shorter than this is no script.
constexpr uint32_t MinScriptLength = 5;

// Walks `bytes` (the whole file) from position 168 while p + 120 < `totalLength` and returns
// one record per step. Every read stays inside `bytes`: a `totalLength` beyond the file is
// bounded by the file's length, and the walk stops after a zero step, after a step that
// reaches the bound, and after a definition whose name scan or script runs past the end of
// the file (such a definition is kept without a script). `onRecord` sees each record as it
// is taken (progress, repaint).
std::vector<SceneRecord> WalkRecords(const std::string& bytes, uint32_t totalLength,
                                     const std::function<void(const SceneRecord&)>& onRecord = {});

// The script as the editor shows it: the stored bytes up to the first zero byte.
std::string ScriptForEditor(const std::string& script);

// The text to store for the editor's text: split into lines at every CR LF, lone CR and
// lone LF, each line followed by CR LF (or `lineEnd`), the last one included; a text ending in a
// line break gets no extra empty line, an empty text stays empty.
std::string ScriptFromEditor(const std::string& text, std::string_view lineEnd = "\r\n");

// The line end every line break of `script` is ("\r\n" or "\n"), or empty for a script of
// mixed line ends or lone CRs. A script without any has the script editor's CR LF.
std::string_view LineEndOf(std::string_view script);

// The script to store when the editor's `text` (the shown script, edited) replaces `script`:
// `script` itself when the text is still what it shows; else the edited span goes in and every
// other byte stays as it was, each line's own line end included. A line break typed in takes
// the script's line end (in a script of mixed line ends, that of the line it is typed in; CR LF
// in a script without any), and so does a last line left without one, unless a zero byte
// follows the shown text: the zero byte and the bytes after it stay as they were.
std::string EditedScript(const std::string& script, const std::string& text);

// The arithmetic of writing a record's `Script` in place of the stored one.
struct ScriptSavePlan {
  uint32_t Start = 0;             // ScriptLengthPos + 4: the old text's first byte
  uint32_t End = 0;               // just after the old text
  uint32_t NewScriptLength = 0;   // n, the length of the edited text
  uint32_t NewObjectLength = 0;   // n + ObjectLength - ScriptLength (32-bit)
  bool WritesDataLength = false;  // types 5 and 27 only
  uint32_t NewDataLength = 0;     // n + 20 (type 5) or n + 89 (type 27)
};
ScriptSavePlan PlanScriptSave(const SceneRecord& record);

// Whether `later`'s script can be written in the same copy of the file as `earlier`'s: it lies
// further on, and its length fields and text lie after earlier's old text.
bool ShareCopy(const SceneRecord& earlier, const SceneRecord& later);

}  // namespace Scene

// The index of one scene file and the writing of edited scripts: the accessor kept open on
// the file, its TotalLength and the records of the walk. The scene window shows and edits
// them. Operations that can fail return false and leave the reason in Error() (empty after a
// success); its English is UTF-8, as every message of the core, record names included.
class TSceneFile {
public:
  // Called now and then during a walk, so the window showing the index stays drawn.
  std::function<void()> Repaint;

  // Opens the accessor on `path` (UTF-8, kept open) and replaces the records with the walk of
  // it, with the progress pop-up titled "Reading Objects" and a status per named record (the
  // caller shows and hides the pop-up). False when the file cannot be opened, or read into
  // memory: the index is then empty and Error() says so. A damaged file is
  // indexed as far as the walk's guards let it go and counts as read. The file is read within an
  // opening of it (Files::TOpening): while another run saves it, it is not read; what an
  // interrupted run left beside it is set right first (`how`; a journal is never applied to a
  // scene, whose save keeps none), and Notice() says what the user should hear of it.
  bool Load(const std::string& path, Files::TRecovery how = Files::TRecovery::SetRight);
  // Whether the last Load read nothing because another run was saving the file.
  bool Busy() const { return busy_; }
  // What the last Load set right before reading the file, and what it left alone beside it, in
  // plain words; empty when nothing.
  const TReason& Notice() const { return notice_; }

  // Writes every named, changed record with a script, in index order, all of them through one
  // copy of the file (SaveScripts) and one read of the index afterwards. Only when a script's
  // length fields lie inside the text of one before it (a damaged file) do the scripts from there
  // on go into a further copy, after the index was read again and the edits carried onto their
  // records, found by their kind, name and (shifted) position. `shownIndex`, when given, is the
  // record index the window shows; it is updated to that record's index in the fresh table (none
  // when it is gone). False when the scripts could not be written: the save stops there, the
  // records (with their edits) are as before that copy, and Error() says why.
  bool Save(std::optional<int>* shownIndex = nullptr);
  // Whether the last Save wrote at least one script (and so read the index again), even if
  // it failed on a later copy.
  bool Written() const { return written_; }

  // Writes records' Scripts into the file: a copy of the file with the new texts, the script,
  // definition and data lengths of each and the new TotalLength (a TSafeReplacement of the file,
  // FileName() + ".NEW" next to the file a symbolic link leads to) replaces the file in one rename;
  // the link stays. The records come in increasing position, each sharing the copy with the one
  // before (Scene::ShareCopy). The file itself is not touched before the rename; on failure it is
  // byte-identical, the copy is gone (one that cannot be removed is named in Error()), the
  // backup is again what it was before the save, and the accessor is open on the file again.
  // Nothing at all is written unless the file is still the one read, this user may write it (it
  // is not marked read-only), no other program holds it so that it cannot be replaced (a hold of
  // a few seconds is waited out, the progress pop-up telling it), and its backup is made
  // (Guard()). The records are not read again (Save does that).
  bool SaveScripts(const std::vector<SceneRecord>& records);
  // SaveScripts of one record.
  bool SaveScript(const SceneRecord& record) { return SaveScripts({record}); }

  // The reason the last Load, Save or SaveScript failed (English() for the command line and the
  // logs, translated in the windows); empty after a success.
  const TReason& Error() const { return error_; }

  // Releases the file and drops the records.
  void Close();
  // Closes the accessor and keeps the records; a save opens the file itself, so it still works.
  void ReleaseFile() { File.Close(); }

  const std::string& FileName() const { return fileName_; }  // the path given to Load
  bool IsOpen() const { return File.IsOpen(); }              // the accessor is open on the file
  uint32_t TotalLength() const { return totalLength_; }      // the file length the header gave

  // The checks before writing and the backup; Guard().Refusal() tells why a save wrote nothing.
  TFileGuard& Guard() { return guard_; }

  // The records of the walk, in walk order; RecordAt(i) is non-null exactly for 0 <= i < Count().
  int Count() const { return static_cast<int>(records_.size()); }
  SceneRecord* RecordAt(int index);
  // The bytes of the record at `index` in the file as it is on disk (edits not yet saved are not
  // in them): from its position on, its ObjectLength of them or up to `limit`, as far as the file
  // reaches; empty outside the records or when the file is not open.
  std::string SpanBytes(int index, int64_t limit);
  const std::vector<SceneRecord>& Records() const { return records_; }

private:
  // Load's reading of the file, once it may be read.
  bool ReadFile(const std::string& path);
  struct Identity {
    uint32_t ObjectPos;
    uint8_t Kind;
    std::string Name;
  };
  static Identity IdentityOf(const SceneRecord& record) { return {record.ObjectPos, record.Kind, record.Name}; }
  // The index of the record with that identity, or -1.
  int Find(const Identity& identity) const;
  // Sets Error() to the reason the scripts of `records` were not saved and reopens the
  // accessor; false.
  bool ScriptsNotSaved(const std::vector<SceneRecord>& records, const TReason& why);
  // False with `why` as Error().
  bool Fail(const TReason& why);
  void ClearError();

  TBinaryFile File;
  TFileGuard guard_;
  std::string fileName_;
  uint32_t totalLength_ = 0;
  std::vector<SceneRecord> records_;
  TReason error_;
  TReason notice_;
  bool busy_ = false;
  bool written_ = false;
};

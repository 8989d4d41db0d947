#pragma once
#include "binfile/Binaryfile.h"
#include "binfile/FileGuard.h"
#include "binfile/InPlaceSave.h"
#include "binfile/Leftovers.h"
#include "binfile/Progress.h"
#include "binfile/Reason.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the file classes of the record files share: the records read into memory in file order,
// the file the load leaves open for reading, the guard a save checks the file against, the load's
// notice and the reason of the last failure (one error shape: bool plus Error()). A class
// of a kind derives from it and adds the reading and the writing of its own records.
template <class Record>
class TRecordFile {
public:
  // What the last Load set right before reading the file (a save that was stopped and has been
  // taken back), and what it left alone beside it, in plain words; empty when nothing.
  const TReason& Notice() const { return notice_; }
  // Why the last operation failed (its English for the command line and the logs, translated in
  // the windows); empty after a success.
  const TReason& Error() const { return error_; }
  // Whether the last Load read nothing because another run was saving the file.
  bool Busy() const { return busy_; }
  // The path given to Load.
  const std::string& FileName() const { return fileName_; }
  // The checks before writing and the backup; Guard().Refusal() tells why a write wrote nothing.
  TFileGuard& Guard() { return guard_; }
  // Closes the file the load left open for reading and keeps the records; a save opens the file
  // itself, so it still works. Lets the file be removed or replaced meanwhile.
  void ReleaseFile() { file_.Close(); }
  // The file read is to be saved into `copy`, a new, empty file of this run's own (a command's
  // working copy): a later Save fills the copy with the file's bytes, read again, and the records'
  // values over them, finds that the file still holds the bytes read (by their hash, or their
  // settled stamp) or leaves the copy unfinished, and makes no backup nor a journal
  // (TFileGuard::StandFor).
  void StandFor(const std::string& copy)
  {
    file_.Close();
    guard_.StandFor(copy);
    fileName_ = copy;
  }
  // With `only`, the next loads read what the records' names and values need and no more: the
  // records keep no bytes, the file's bytes are hashed only where its stamp cannot prove it
  // unchanged later (Files::StampCanProve), and the records can be saved only into a copy
  // (StandFor), which takes the other bytes from the file. For a file read only to be compared
  // (the mods of a merge) or merged into a copy (its stock file). With `inPlace` too, the bytes
  // are hashed all the same and the records are saved in place as well: that save reads the
  // whole file, finds it still the bytes read by their hash, and takes the bytes beside the
  // fields from it. For a command that changes values only (an import without field notes).
  // A kind may read the whole all the same.
  void ReadValuesOnly(bool only, bool inPlace = false)
  {
    valuesOnly_ = only;
    valuesInPlace_ = only && inPlace;
  }
  // Closes the file and drops the records.
  void Close()
  {
    file_.Close();
    guard_.Close();
    records_.clear();
  }

  // The number of records held, in file order.
  int Count() const { return static_cast<int>(records_.size()); }
  // The record at `index`, or null outside 0..Count()-1.
  Record* RecordAt(int index)
  {
    return index < 0 || index >= Count() ? nullptr : &records_[static_cast<size_t>(index)];
  }
  const Record* RecordAt(int index) const
  {
    return index < 0 || index >= Count() ? nullptr : &records_[static_cast<size_t>(index)];
  }
  // The records held, in file order.
  const std::vector<Record>& Records() const { return records_; }
  // Puts the values of the record at `index` back to `record` (undo and redo); the file is not
  // touched. Nothing happens outside 0..Count()-1.
  void RestoreRecord(int index, const Record& record)
  {
    if (Record* held = RecordAt(index))
      *held = record;
  }

protected:
  // A kind's Load: `read` (the kind's reading of the file at `path`, which begins with
  // OpenForLoad) within an opening of the file (Files::TOpening), which first waits while another
  // run saves the file and sets right (`how` SetRight) or only looks at (Inspect) what
  // interrupted runs left beside it, and holds the file until it has been read. A file another
  // run goes on saving is not read (`drop` empties the object); a save of it that was stopped
  // part-way and not taken back fails the load with what the user can do, the records read kept.
  bool LoadOpened(const std::string& path, Files::TRecovery how, const std::function<bool()>& read,
                  const std::function<void()>& drop)
  {
    notice_ = TReason();
    Files::TOpening opening;
    busy_ = opening.Begin(path, how) == Files::TOpening::TState::Busy;
    if (busy_) {
      drop();
      fileName_ = path;
      guard_.Opened(path, TFileFingerprint());
      return Fail(opening.Notice());
    }
    const bool loaded = read();
    opening.End();
    if (opening.State() == Files::TOpening::TState::Doubtful)
      return Fail(loaded ? opening.Notice() : TReason(Reasons::OneAfterAnother, {opening.Notice(), TReason(error_)}));
    notice_ = opening.Notice();
    return loaded;
  }
  // The reading's prologue: forgets the last failure and opens the file at `path` for reading;
  // whether it opened.
  bool OpenForLoad(const std::string& path)
  {
    fileName_ = path;
    error_ = TReason();
    file_.Close();
    return file_.Open(path) == 1;
  }
  // The save's prologue: forgets the last failure; with no records there is nothing to write,
  // and the progress pop-up titled `caption` shows and hides as for a save. Whether that is so.
  bool NothingToSave(const char* caption)
  {
    error_ = TReason();
    if (!records_.empty())
      return false;
    const TProgressScope shown;
    Progress().SetCaption(caption);
    return true;
  }
  // The save's epilogue: `saved`, or false with the reason of `save` put after `what` ("The
  // vehicles were not saved").
  bool Saved(bool saved, const TInPlaceSave& save, const TReason& what) { return saved || Fail(save.Report(what)); }
  // False with `reason` as Error().
  bool Fail(const TReason& reason)
  {
    error_ = reason;
    return false;
  }

  TBinaryFile file_;
  TFileGuard guard_;
  std::vector<Record> records_;  // in file order
  std::string fileName_;
  TReason error_;
  TReason notice_;
  bool busy_ = false;
  bool valuesOnly_ = false;
  bool valuesInPlace_ = false;
};

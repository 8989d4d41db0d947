#include "binfile/InPlaceSave.h"

#include "binfile/Bytes.h"
#include "binfile/FileSystem.h"
#include "binfile/Fingerprint.h"
#include "binfile/Hash.h"
#include "binfile/Leftovers.h"
#include "binfile/Progress.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The bytes read at a time.
constexpr int64_t kPiece = 1 << 20;
// Changed ranges closer than this go into one write with the unchanged bytes between them: a
// system call costs about as much as copying a few KiB into the system's cache, and the disk
// writes whole pages anyway.
constexpr int64_t kGap = 4096;

// The first position from `at` on, before `end`, where `a` and `b` differ (or `end`).
size_t FirstDifference(const char* a, const char* b, size_t at, size_t end)
{
  while (at < end && a[at] == b[at])
    ++at;
  return at;
}

// The first position from `at` on, before `end`, where `a` and `b` agree (or `end`).
size_t FirstAgreement(const char* a, const char* b, size_t at, size_t end)
{
  while (at < end && a[at] != b[at])
    ++at;
  return at;
}

}  // namespace

// ---- TFilePiece

void TFilePiece::Put(int64_t position, const void* bytes, int64_t count)
{
  const int64_t from = std::max(position, start_);
  const int64_t to = std::min(position + count, start_ + count_);
  if (from >= to)
    return;
  const char* value = static_cast<const char*>(bytes) + (from - position);
  const int64_t at = from - start_;
  const int64_t length = to - from;
  // A value the file holds already changes nothing, unless it is put over one that does.
  if (reach_ <= at && SameBytes(old_ + at, value, static_cast<size_t>(length)))
    return;
  if (!changes_.empty() && changes_.back().At + changes_.back().Length > at)
    sorted_ = false;
  reach_ = std::max(reach_, at + length);
  changes_.push_back({at, length, values_.size()});
  values_.append(value, static_cast<size_t>(length));
}

const std::vector<TFilePiece::TChange>& TFilePiece::Changes()
{
  if (sorted_)
    return changes_;
  // Values put out of order (a record's fields in an order of their own): in the order of their
  // positions. Where none lies over another, each keeps its bytes, and one that the file holds
  // already changes nothing.
  std::vector<TChange> ordered = changes_;
  std::sort(ordered.begin(), ordered.end(), [](const TChange& x, const TChange& y) { return x.At < y.At; });
  bool overlapping = false;
  for (size_t k = 1; k < ordered.size() && !overlapping; ++k)
    overlapping = ordered[k - 1].At + ordered[k - 1].Length > ordered[k].At;
  if (!overlapping) {
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [&](const TChange& c) {
                                   return SameBytes(old_ + c.At, values_.data() + c.Offset,
                                                    static_cast<size_t>(c.Length));
                                 }),
                  ordered.end());
    changes_.swap(ordered);
    sorted_ = true;
    return changes_;
  }
  // Values put over each other, in the order they were put: the piece as they leave it, compared
  // with the file byte by byte.
  const int64_t low = std::min_element(changes_.begin(), changes_.end(), [](const TChange& x, const TChange& y) {
                        return x.At < y.At;
                      })->At;
  int64_t high = 0;
  for (const TChange& c : changes_)
    high = std::max(high, c.At + c.Length);
  std::string now(old_ + low, static_cast<size_t>(high - low));
  for (const TChange& c : changes_)
    now.replace(static_cast<size_t>(c.At - low), static_cast<size_t>(c.Length), values_, c.Offset,
                static_cast<size_t>(c.Length));
  const char* before = old_ + low;
  std::vector<TChange> changes;
  std::string values;
  const size_t n = now.size();
  for (size_t i = FirstDifference(before, now.data(), 0, n); i < n; i = FirstDifference(before, now.data(), i, n)) {
    const size_t end = FirstAgreement(before, now.data(), i, n);
    changes.push_back({low + int64_t(i), int64_t(end - i), values.size()});
    values.append(now, i, end - i);
    i = end;
  }
  changes_.swap(changes);
  values_.swap(values);
  sorted_ = true;
  return changes_;
}

// ---- TInPlaceSave

bool TInPlaceSave::Refuse(TFileGuard::TRefusal refusal, const TReason& why)
{
  guard_.RefuseWrite(refusal, why);
  error_ = why;
  return false;
}

bool TInPlaceSave::Fail(TOutcome outcome, const TReason& why)
{
  // Done with the file: the next opening may take over what is left.
  file_.Close();
  outcome_ = outcome;
  error_ = why;
  return false;
}

TReason TInPlaceSave::Report(const TReason& lead) const
{
  const TReason& why = error_;
  switch (outcome_) {
    case TOutcome::NothingWritten:
    case TOutcome::Written: return TReason(Reasons::NothingWritten, {lead, why});
    case TOutcome::TakenBack: return TReason(Reasons::TakenBack, {lead, why});
    case TOutcome::LeftUnfinished: return TReason(Reasons::LeftUnfinished, {lead, why});
    case TOutcome::LeftToJournal: break;
  }
  return TReason(Reasons::LeftToJournal, {lead, why, journalPath_});
}

bool TInPlaceSave::Open()
{
  if (opened_)
    return true;
  const std::string& path = guard_.Path();
  // A file marked read-only is not written, even where the system would let this user.
  if (Files::IsReadOnly(path))
    return Refuse(TFileGuard::TRefusal::ReadOnly, TReason(Reasons::IsReadOnly, {path}));
  if (!file_.Open(path, TOsFile::Mode::ReadWriteExisting)) {
    // The reason is the first one the checks find: a file changed or gone says so; else it
    // cannot be written.
    if (!guard_.CheckUnchanged() || !guard_.CheckWritable()) {
      error_ = guard_.Error();
      return false;
    }
    return Refuse(TFileGuard::TRefusal::Unwritable, Reasons::CannotOpenForWriting);
  }
  // Another run that reads the file (an opening) or saves it holds it a moment: the save waits.
  if (!WaitUntil([this] { return file_.TryLock(Files::WritingLockSlot, true) != TOsFile::TLock::Busy; },
                 path + " is being read or saved by another run of Velkora; waiting until it is done",
                 Files::SaveWait)) {
    file_.Close();
    return Refuse(TFileGuard::TRefusal::Unwritable, Reasons::AnotherRunSaves);
  }
  // A journal left by an earlier save that could not be taken back is not written over: it may be
  // all that can set the file right. Nor is anything else under its name.
  journalPath_ = TRollbackJournal::PathOf(path);
  const TReason inTheWay = Files::JournalInTheWay(path);
  if (!inTheWay.Empty()) {
    file_.Close();
    return Refuse(TFileGuard::TRefusal::Unwritable, inTheWay);
  }
  opened_ = true;
  return true;
}

int64_t TInPlaceSave::Read(int64_t position, char* out, int64_t count)
{
  if (!Open())
    return -1;
  int64_t done = 0;
  if (!file_.Read(position, out, count, done))
    return 0;
  return done;
}

bool TInPlaceSave::Prepare(const TPut& put)
{
  outcome_ = TOutcome::NothingWritten;
  runs_.clear();
  spans_.clear();
  newBytes_.clear();
  journal_ = TRollbackJournal();
  filled_ = false;
  if (!Open())
    return false;
  if (!guard_.Source().empty())
    return Fill(put);
  // The file as it is now, read once: its stamp first, so that a change while it is read shows
  // in the next one.
  TFileFingerprint now = Files::FileStamp(guard_.Path());
  int64_t size = -1;
  if (!file_.Size(size) || now.Size < 0)
    size = -1;
  bool whole = size >= 0;
  // A file of another length has changed: it is not read.
  if (whole && size == guard_.Fingerprint().Size) {
    // Left uninitialised: every byte is read into before it is used.
    const std::unique_ptr<char[]> old(new char[static_cast<size_t>(std::min(kPiece, std::max<int64_t>(size, 1)))]);
    // The two hashes are one up to the first piece that changes.
    THasher oldHash;
    THasher newHash;
    bool changes = false;
    // The backup, where the save makes it, is written from the bytes read here.
    guard_.StartBackup();
    for (int64_t start = 0; whole && start < size; start += kPiece) {
      const int64_t count = std::min(kPiece, size - start);
      int64_t got = 0;
      if (!file_.Read(start, old.get(), count, got) || got != count) {
        whole = false;
        break;
      }
      TFilePiece piece(start, old.get(), count);
      put(piece);
      const std::vector<TFilePiece::TChange>& changed = piece.Changes();
      if (!changed.empty() && !changes) {
        newHash = oldHash;
        changes = true;
      }
      oldHash.Add(old.get(), static_cast<size_t>(count));
      guard_.BackupBytes(old.get(), count);
      // The new bytes: the old ones with the changes in their places.
      int64_t hashed = 0;
      for (const TFilePiece::TChange& c : changed) {
        newHash.Add(old.get() + hashed, static_cast<size_t>(c.At - hashed));
        newHash.Add(piece.Values().data() + c.Offset, static_cast<size_t>(c.Length));
        hashed = c.At + c.Length;
      }
      if (changes)
        newHash.Add(old.get() + hashed, static_cast<size_t>(count - hashed));
      // The writes that take the changes: changes closer than kGap share one, a write never
      // reaches beyond the piece.
      for (size_t k = 0; k < changed.size(); ++k) {
        const TFilePiece::TChange& c = changed[k];
        const int64_t position = start + c.At;
        if (k > 0 && position - (runs_.back().Position + runs_.back().Length) <= kGap)
          spans_.back().Last = runs_.size();
        else
          spans_.push_back({runs_.size(), runs_.size()});
        runs_.push_back({position, c.Length, newBytes_.size()});
        newBytes_.append(piece.Values(), c.Offset, static_cast<size_t>(c.Length));
        journal_.Add(position, old.get() + c.At, c.Length);
      }
    }
    // Bytes beyond the length measured: the file has grown since.
    char beyond = 0;
    int64_t more = 0;
    if (whole && (!file_.Read(size, &beyond, 1, more) || more != 0))
      whole = false;
    if (whole) {
      now.Hash = oldHash.Value();
      newHash_ = changes ? newHash.Value() : now.Hash;
    }
  }
  now.Size = whole ? size : -1;
  if (!whole && size >= 0 && Files::FileStamp(guard_.Path()).Size >= 0)
    now.Size = size + 1;  // readable, but not the bytes measured: changed
  if (!guard_.CheckUnchanged(now) || !guard_.BackUpOnce(now)) {
    guard_.DropStartedBackup();
    error_ = guard_.Error();
    return false;
  }
  size_ = size;
  journal_.FileSize = size;
  journal_.OldHash = now.Hash;
  journal_.NewHash = newHash_;
  return true;
}

bool TInPlaceSave::Fill(const TPut& put)
{
  const std::string& source = guard_.Source();
  const TFileFingerprint& read = guard_.Fingerprint();
  // Bytes read with their hash are checked by it; others by the stamp taken after they are read
  // again, which any change before or meanwhile moves.
  TFileFingerprint now = Files::FileStamp(source);
  TOsFile from;
  int64_t size = -1;
  if (!from.Open(source, TOsFile::Mode::Read) || !from.Size(size) || now.Size < 0)
    size = -1;
  bool whole = size >= 0 && size == read.Size;
  THasher hash;
  if (whole) {
    // Left uninitialised: every byte is read into before it is used.
    const std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(std::min(kPiece, std::max<int64_t>(size, 1)))]);
    for (int64_t start = 0; start < size; start += kPiece) {
      const int64_t count = std::min(kPiece, size - start);
      int64_t got = 0;
      if (!from.Read(start, bytes.get(), count, got) || got != count) {
        whole = false;
        break;
      }
      if (read.Hashed)
        hash.Add(bytes.get(), static_cast<size_t>(count));
      TFilePiece piece(start, bytes.get(), count);
      put(piece);
      for (const TFilePiece::TChange& c : piece.Changes())
        std::memcpy(bytes.get() + c.At, piece.Values().data() + c.Offset, static_cast<size_t>(c.Length));
      if (!file_.Write(start, bytes.get(), count))
        return Fail(TOutcome::LeftUnfinished, TReason(Reasons::WritingFailed, {file_.Error()}));
      // The disk starts on the piece now: the flush before the copy takes its target's place waits less.
      file_.StartWriteBack(start, count);
    }
    // Bytes beyond the length measured: the file has grown since.
    char beyond = 0;
    int64_t more = 0;
    if (whole && (!from.Read(size, &beyond, 1, more) || more != 0))
      whole = false;
  }
  from.Close();
  if (read.Hashed) {
    now.Hash = hash.Value();
  } else {
    now = Files::FileStamp(source);
    now.Hashed = false;
  }
  now.Size = whole ? size : -1;
  if (!whole && size >= 0 && Files::FileStamp(source).Size >= 0)
    now.Size = size + 1;  // readable, but not the bytes read: changed
  if (!guard_.CheckUnchanged(now)) {
    error_ = guard_.Error();
    return false;
  }
  size_ = size;
  filled_ = true;
  return true;
}

bool TInPlaceSave::TakeBack(bool& wroteAny)
{
  bool back = true;
  wroteAny = false;
  for (size_t i = 0; back && i < journal_.Count(); ++i) {
    back = file_.Write(journal_.Position(i), journal_.OldBytes(i), journal_.Length(i));
    wroteAny = wroteAny || back;
  }
  return back && file_.FlushData();
}

bool TInPlaceSave::HoldsTheOldBytes()
{
  std::string now;
  for (size_t i = 0; i < journal_.Count(); ++i) {
    now.resize(static_cast<size_t>(journal_.Length(i)));
    int64_t got = 0;
    if (!file_.Read(journal_.Position(i), &now[0], journal_.Length(i), got) || got != journal_.Length(i) ||
        now.compare(0, now.size(), journal_.OldBytes(i), now.size()) != 0)
      return false;
  }
  return true;
}

bool TInPlaceSave::Write(const std::function<void(int64_t position)>& reached)
{
  if (!opened_)
    return Fail(TOutcome::NothingWritten, error_.Empty() ? TReason(Reasons::NotCheckedBeforeSave) : error_);
  if (filled_) {
    outcome_ = TOutcome::Written;
    file_.Close();
    guard_.Filled();
    return true;
  }
  if (runs_.empty()) {
    outcome_ = TOutcome::Written;
    file_.Close();
    guard_.Written(size_, newHash_);
    return true;
  }
  // The journal first, whole and on the disk: from the first write to the file on, a stop at any
  // moment leaves what is needed to take the save back. A new file's entry in its folder is on the
  // disk with the file's own flush (ext4, XFS, btrfs, NTFS). The run's own temporary needs none.
  const bool journaled = !guard_.IsOwnTemporary();
  if (journaled) {
    TOsFile journal;
    TReason why;
    journal_.BelongsTo(guard_.Path());
    const std::string bytes = journal_.Encode();
    if (!Files::CreateNewFile(journal, journalPath_, &why)) {
      if (journal.Denied())
        return Fail(TOutcome::NothingWritten,
                    TReason(Reasons::JournalFolderTakesNoFiles, {journalPath_, Files::FolderOf(journalPath_), why}));
      return Fail(TOutcome::NothingWritten, TReason(Reasons::JournalNotMade, {journalPath_, why}));
    }
    // It holds the file's bytes: no one may read it who may not read the file. Given before any is in it.
    if (!Files::CopyFileAccess(Files::ResolveLinks(guard_.Path()), journalPath_, &why)) {
      journal.Close();
      Files::RemoveFile(journalPath_);
      return Fail(TOutcome::NothingWritten, TReason(Reasons::JournalWithoutAccess, {journalPath_, why}));
    }
    const bool written = journal.Write(0, bytes.data(), static_cast<int64_t>(bytes.size()));
    const bool flushed = written && journal.Flush();
    why = journal.Error();
    const bool closed = journal.Close();
    if (!written || !flushed || !closed) {
      Files::RemoveFile(journalPath_);
      return Fail(TOutcome::NothingWritten,
                  TReason(written ? Reasons::JournalNotFlushed : Reasons::JournalNotWritten, {journalPath_, why}));
    }
  }
  // Each write takes a span: its changed ranges and the bytes between them as the file holds them:
  // read again through one buffer, which costs less than keeping every piece from the check.
  std::string buffer;
  TReason failure;
  for (const TSpan& span : spans_) {
    const TRun& first = runs_[span.First];
    const TRun& last = runs_[span.Last];
    const int64_t start = first.Position;
    const int64_t length = last.Position + last.Length - start;
    if (reached)
      reached(start + length);
    buffer.resize(static_cast<size_t>(length));
    int64_t got = 0;
    if (span.First != span.Last && (!file_.Read(start, buffer.data(), length, got) || got != length)) {
      failure = TReason(Reasons::ReadingFailed, {file_.Error()});
      break;
    }
    for (size_t r = span.First; r <= span.Last; ++r)
      std::memcpy(buffer.data() + (runs_[r].Position - start), newBytes_.data() + runs_[r].Offset,
                  static_cast<size_t>(runs_[r].Length));
    if (!file_.Write(start, buffer.data(), length)) {
      failure = TReason(Reasons::WritingFailed, {file_.Error()});
      break;
    }
  }
  // Once, at the end: the values are on the disk before the journal goes. The run's own temporary
  // is flushed by the commit that puts it in its target's place, and goes when the save fails.
  if (!journaled) {
    if (!failure.Empty())
      return Fail(TOutcome::LeftUnfinished, failure);
    file_.Close();
    outcome_ = TOutcome::Written;
    guard_.Written(size_, newHash_);
    return true;
  }
  if (failure.Empty() && !file_.FlushData())
    failure = TReason(Reasons::FlushFailed, {file_.Error()});
  if (!failure.Empty()) {
    // The journal holds what was there before: put back, the file is as it was, and the journal
    // can go. Otherwise it stays for the next opening, unless nothing could be written at all and
    // the file reads as it was (a file made immutable meanwhile): then nothing of this save ever
    // reached it.
    bool wroteAny = false;
    if (!TakeBack(wroteAny)) {
      if (wroteAny || !HoldsTheOldBytes())
        return Fail(TOutcome::LeftToJournal, failure);
      TReason why;
      if (!Files::RemoveFile(journalPath_, &why))
        failure = TReason(Reasons::JournalNotRemoved, {failure, journalPath_, why});
      return Fail(TOutcome::NothingWritten, failure);
    }
    // The file is as it was and on the disk: a journal that is still found fits it as it is.
    Files::RemoveFile(journalPath_);
    return Fail(TOutcome::TakenBack, failure);
  }
  // The save is complete: an opening that still finds the journal (its removal not yet on the disk
  // when the computer went off) sees the file as the save left it and removes the journal. One
  // that cannot be removed is marked as finished. The writing lock is held until then: another
  // run would otherwise find the journal of a save that is still going on.
  TReason why;
  if (!Files::RemoveFile(journalPath_, &why)) {
    TOsFile journal;
    const char finished[16] = {};
    if (!journal.Open(journalPath_, TOsFile::Mode::ReadWriteExisting) || !journal.Write(0, finished, 16) ||
        !journal.Flush())
      return Fail(TOutcome::LeftToJournal, TReason(Reasons::JournalLeft, {journalPath_, why}));
  }
  file_.Close();
  outcome_ = TOutcome::Written;
  guard_.Written(size_, newHash_);
  return true;
}

bool TInPlaceSave::WriteShowing(const std::string& caption, const std::vector<int32_t>& bases,
                                const std::function<const std::string&(size_t record)>& name)
{
  TProgressScope shown;
  TProgress& progress = Progress();
  progress.SetCaption(caption);
  size_t next = 0;
  const auto reached = [&](int64_t position) {
    for (; next < bases.size() && bases[next] < position; ++next)
      progress.SetStatus(name(next));
  };
  const bool written = Write(reached);
  reached(std::numeric_limits<int64_t>::max());
  return written;
}

#include "binfile/InPlaceSave.h"

#include "binfile/FileSystem.h"
#include "binfile/Fingerprint.h"
#include "binfile/Hash.h"
#include "binfile/Leftovers.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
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
  while (end - at >= 8 && std::memcmp(a + at, b + at, 8) == 0)
    at += 8;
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
  if (from < to)
    std::memcpy(bytes_ + (from - start_), static_cast<const char*>(bytes) + (from - position),
                static_cast<size_t>(to - from));
}

void TFilePiece::PutLE(int64_t position, uint32_t value, int width)
{
  char bytes[4];
  for (int i = 0; i < width; ++i)
    bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  Put(position, bytes, width);
}

// ---- TInPlaceSave

bool TInPlaceSave::Refuse(TFileGuard::TRefusal refusal, const std::string& why)
{
  guard_.RefuseWrite(refusal, why);
  error_ = guard_.ErrorString();
  return false;
}

bool TInPlaceSave::Fail(TOutcome outcome, const std::string& why)
{
  // Done with the file: the next opening may take over what is left.
  file_.Close();
  outcome_ = outcome;
  error_ = why;
  return false;
}

std::string TInPlaceSave::Report(const std::string& lead) const
{
  std::string text = lead + ": " + error_ + ". ";
  switch (outcome_) {
    case TOutcome::NothingWritten:
    case TOutcome::Written: return text + "Nothing was written.";
    case TOutcome::TakenBack: return text + "What had been written was taken back: the file is as it was.";
    case TOutcome::LeftToJournal: break;
  }
  return text + "What had been written could not be taken back now; that is done the next time the file is opened.";
}

bool TInPlaceSave::Open()
{
  if (opened_)
    return true;
  const std::string& path = guard_.Path();
  if (!file_.Open(path, TOsFile::Mode::ReadWriteExisting)) {
    // The reason is the first one the checks find: a file changed or gone says so; else it
    // cannot be written.
    if (!guard_.CheckUnchanged() || !guard_.CheckWritable()) {
      error_ = guard_.ErrorString();
      return false;
    }
    return Refuse(TFileGuard::TRefusal::Unwritable, "the file cannot be opened for writing");
  }
  if (file_.TryLock(Files::WritingLockSlot, true) == TOsFile::TLock::Busy)
    return Refuse(TFileGuard::TRefusal::Unwritable, "another program is saving the file at this moment");
  // A journal left by an earlier save that could not be taken back is not written over: it may be
  // all that can set the file right.
  journalPath_ = TRollbackJournal::PathOf(path);
  std::error_code ec;
  if (fs::symlink_status(fs::u8path(journalPath_), ec).type() != fs::file_type::not_found)
    return Refuse(TFileGuard::TRefusal::Unwritable,
                  "the journal " + journalPath_ +
                      " of an earlier save that was interrupted is still beside it; open the file again to have that "
                      "save taken back, or move the journal away if the file is as it should be");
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
  if (!Open())
    return false;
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
    const std::unique_ptr<char[]> changed(new char[static_cast<size_t>(std::min(kPiece, std::max<int64_t>(size, 1)))]);
    THasher oldHash;
    THasher newHash;
    for (int64_t start = 0; whole && start < size; start += kPiece) {
      const int64_t count = std::min(kPiece, size - start);
      int64_t got = 0;
      if (!file_.Read(start, old.get(), count, got) || got != count) {
        whole = false;
        break;
      }
      std::memcpy(changed.get(), old.get(), static_cast<size_t>(count));
      TFilePiece piece(start, changed.get(), count);
      put(piece);
      oldHash.Add(old.get(), static_cast<size_t>(count));
      newHash.Add(changed.get(), static_cast<size_t>(count));
      // The changed ranges of the piece, and the writes that take them: ranges closer than kGap
      // share one, a write never reaches beyond the piece.
      const size_t n = static_cast<size_t>(count);
      bool spanOpen = false;
      for (size_t at = FirstDifference(old.get(), changed.get(), 0, n); at < n;
           at = FirstDifference(old.get(), changed.get(), at, n)) {
        const size_t end = FirstAgreement(old.get(), changed.get(), at, n);
        const int64_t position = start + static_cast<int64_t>(at);
        const int64_t length = static_cast<int64_t>(end - at);
        if (spanOpen && position - (runs_.back().Position + runs_.back().Length) <= kGap)
          spans_.back().Last = runs_.size();
        else
          spans_.push_back({runs_.size(), runs_.size()});
        spanOpen = true;
        runs_.push_back({position, length, newBytes_.size()});
        newBytes_.append(changed.get() + at, end - at);
        journal_.Add(position, old.get() + at, length);
        at = end;
      }
    }
    // Bytes beyond the length measured: the file has grown since.
    char beyond = 0;
    int64_t more = 0;
    if (whole && (!file_.Read(size, &beyond, 1, more) || more != 0))
      whole = false;
    if (whole) {
      now.Hash = oldHash.Value();
      newHash_ = newHash.Value();
    }
  }
  now.Size = whole ? size : -1;
  if (!whole && size >= 0 && Files::FileStamp(guard_.Path()).Size >= 0)
    now.Size = size + 1;  // readable, but not the bytes measured: changed
  if (!guard_.CheckUnchanged(now) || !guard_.BackUpOnce()) {
    error_ = guard_.ErrorString();
    return false;
  }
  size_ = size;
  journal_.FileSize = size;
  journal_.OldHash = now.Hash;
  journal_.NewHash = newHash_;
  return true;
}

bool TInPlaceSave::TakeBack()
{
  bool back = true;
  for (size_t i = 0; back && i < journal_.Count(); ++i)
    back = file_.Write(journal_.Position(i), journal_.OldBytes(i), journal_.Length(i));
  return back && file_.Flush();
}

bool TInPlaceSave::Write(const std::function<void(int64_t position)>& reached)
{
  if (!opened_)
    return Fail(TOutcome::NothingWritten, error_.empty() ? "the file was not checked before the save" : error_);
  if (runs_.empty()) {
    outcome_ = TOutcome::Written;
    file_.Close();
    guard_.Written(size_, newHash_);
    return true;
  }
  // The journal first, whole and on the disk: from the first write to the file on, a stop at any
  // moment leaves what is needed to take the save back. A new file's entry in its folder is on the
  // disk with the file's own flush (ext4, XFS, btrfs, NTFS).
  {
    TOsFile journal;
    std::string why;
    const std::string bytes = journal_.Encode();
    if (!Files::CreateNewFile(journal, journalPath_, &why))
      return Fail(TOutcome::NothingWritten, "the journal " + journalPath_ + " could not be made (" + why + ")");
    const bool written = journal.Write(0, bytes.data(), static_cast<int64_t>(bytes.size()));
    const bool flushed = written && journal.Flush();
    why = journal.ErrorString();
    const bool closed = journal.Close();
    if (!written || !flushed || !closed) {
      Files::RemoveFile(journalPath_);
      return Fail(TOutcome::NothingWritten, "the journal " + journalPath_ + " could not be " +
                                                (written ? "flushed to the disk" : "written") + " (" + why + ")");
    }
  }
  // Each write takes a span: its changed ranges and the bytes between them as the file holds them.
  std::string buffer;
  std::string failure;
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
      failure = "reading the file failed (" + file_.ErrorString() + ")";
      break;
    }
    for (size_t r = span.First; r <= span.Last; ++r)
      std::memcpy(buffer.data() + (runs_[r].Position - start), newBytes_.data() + runs_[r].Offset,
                  static_cast<size_t>(runs_[r].Length));
    if (!file_.Write(start, buffer.data(), length)) {
      failure = "writing to the file failed (" + file_.ErrorString() + ")";
      break;
    }
  }
  // Once, at the end: the values are on the disk before the journal goes.
  if (failure.empty() && !file_.Flush())
    failure = "the file could not be flushed to the disk (" + file_.ErrorString() + ")";
  if (!failure.empty()) {
    // The journal holds what was there before: put back, the file is as it was, and the journal
    // can go. Otherwise it stays for the next opening.
    if (!TakeBack())
      return Fail(TOutcome::LeftToJournal, failure);
    Files::RemoveFile(journalPath_);
    Files::FlushFolderOf(journalPath_);
    return Fail(TOutcome::TakenBack, failure);
  }
  // The save is done once the journal is gone: its removal goes to the disk before the save says
  // so. A journal that cannot be removed is marked as finished, so that no opening takes back a
  // save that was complete. The writing lock is held until then: another run that found the
  // journal meanwhile would take the save back.
  std::string why;
  if (!Files::RemoveFile(journalPath_, &why)) {
    TOsFile journal;
    const char finished[16] = {};
    if (!journal.Open(journalPath_, TOsFile::Mode::ReadWriteExisting) || !journal.Write(0, finished, 16) ||
        !journal.Flush())
      return Fail(TOutcome::LeftToJournal, "the journal " + journalPath_ + " could not be removed (" + why + ")");
  }
  Files::FlushFolderOf(journalPath_);
  file_.Close();
  outcome_ = TOutcome::Written;
  guard_.Written(size_, newHash_);
  return true;
}

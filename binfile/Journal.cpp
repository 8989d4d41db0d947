/*
 * Turns a rollback journal into the bytes of its file and reads such bytes back into ranges of old
 * bytes. Encode writes a zeroed 96-byte header after the magic, appends each range as its
 * position, its length and its old bytes, and then fills in the header's numbers and hashes.
 * Decode checks the length, then DecodeHeader, then DecodeBody, and clears the ranges first so
 * that any refusal leaves none behind. PutBack lays the decoded old bytes over a piece of the
 * file, and the hash of that result is compared with OldHash.
 */
#include "binfile/Journal.h"

#include "binfile/Bytes.h"
#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/OwnMark.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kMagic[16] = {'V', 'E', 'L', 'K', 'O', 'R', 'A', '-', 'J', 'O', 'U', 'R', 'N', 'A', 'L', '\n'};
constexpr uint64_t kVersion = 2;
// Where the header's numbers lie.
constexpr size_t kVersionAt = 16, kFileSizeAt = 24, kOldHashAt = 32, kNewHashAt = 40, kCountAt = 48, kBodyLengthAt = 56,
                 kBodyHashAt = 64, kRunAt = 72, kNameAt = 80, kHeaderHashAt = 88;
// The least a range takes in the ranges' part: its position, its length and one byte.
constexpr uint64_t kLeastRange = 17;

// Only the last part of the path is hashed, so the folder the file lies in does not enter
// NameHash.
uint64_t HashOfName(const std::string& path)
{
  const std::string name = Files::NameOf(path);
  return Files::HashBytes(name.data(), name.size());
}

}  // namespace

// Encode writes NameHash and RunId into the header, so this must run before Encode.
void TRollbackJournal::BelongsTo(const std::string& path)
{
  NameHash = HashOfName(path);
  RunId = Files::RunId();
}

bool TRollbackJournal::Names(const std::string& path) const { return NameHash == HashOfName(path); }

// The order is not checked here; PutBack's binary search needs the ranges added in increasing
// position without overlap.
void TRollbackJournal::Add(int64_t position, const char* oldBytes, int64_t count)
{
  ranges_.push_back({position, count, old_.size()});
  old_.append(oldBytes, static_cast<size_t>(count));
}

std::string TRollbackJournal::Encode() const
{
  std::string bytes(kMagic, sizeof kMagic);
  bytes.resize(static_cast<size_t>(HeaderSize), '\0');
  // Each range also carries 16 bytes for its position and its length.
  bytes.reserve(static_cast<size_t>(HeaderSize) + 16 * ranges_.size() + old_.size());
  for (const TRange& r : ranges_) {
    AppendLE64(bytes, static_cast<uint64_t>(r.Position));
    AppendLE64(bytes, static_cast<uint64_t>(r.Length));
    bytes.append(old_, r.Offset, static_cast<size_t>(r.Length));
  }
  const size_t body = bytes.size() - static_cast<size_t>(HeaderSize);
  PutLE64(bytes, kVersionAt, kVersion);
  PutLE64(bytes, kFileSizeAt, static_cast<uint64_t>(FileSize));
  PutLE64(bytes, kOldHashAt, OldHash);
  PutLE64(bytes, kNewHashAt, NewHash);
  PutLE64(bytes, kCountAt, ranges_.size());
  PutLE64(bytes, kBodyLengthAt, body);
  PutLE64(bytes, kBodyHashAt, Files::HashBytes(bytes.data() + HeaderSize, body));
  PutLE64(bytes, kRunAt, RunId);
  PutLE64(bytes, kNameAt, NameHash);
  // This hash is worked out last because it covers every number put before it; it fills bytes 88
  // to 95, which ends the 96-byte header.
  PutLE64(bytes, kHeaderHashAt, Files::HashBytes(bytes.data(), kHeaderHashAt));
  return bytes;
}

TRollbackJournal::TRead TRollbackJournal::DecodeHeader(const char* header)
{
  ranges_.clear();
  old_.clear();
  // This test comes before the magic check, so a journal marked as finished is never reported as
  // Damaged.
  if (std::all_of(header, header + sizeof kMagic, [](char c) { return c == '\0'; }))
    return TRead::Finished;
  const uint64_t fileSize = EightBytes(header + kFileSizeAt);
  // The size is later stored as int64_t, so any larger value is refused here.
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || EightBytes(header + kVersionAt) != kVersion ||
      EightBytes(header + kHeaderHashAt) != Files::HashBytes(header, kHeaderHashAt) || fileSize > uint64_t(INT64_MAX))
    return TRead::Damaged;
  FileSize = static_cast<int64_t>(fileSize);
  OldHash = EightBytes(header + kOldHashAt);
  NewHash = EightBytes(header + kNewHashAt);
  RunId = EightBytes(header + kRunAt);
  NameHash = EightBytes(header + kNameAt);
  StatedCount = EightBytes(header + kCountAt);
  StatedBodyLength = EightBytes(header + kBodyLengthAt);
  bodyHash_ = EightBytes(header + kBodyHashAt);
  // Ranges that do not overlap, each of one byte at least, in a file of FileSize bytes: no more of
  // them than fit, and a part no longer than their heads and the file's bytes once. Worked out
  // without any product that could overflow.
  if (StatedCount > fileSize || StatedCount > StatedBodyLength / kLeastRange ||
      StatedBodyLength - 16 * StatedCount > fileSize)
    return TRead::Damaged;
  // Take fileSize 100 and 3 ranges: the part must be at least 51 bytes (3 × 17) and at most 148
  // (100 + 3 × 16). The middle test keeps 16 × StatedCount below StatedBodyLength, so the
  // subtraction cannot wrap.
  return TRead::Whole;
}

TRollbackJournal::TRead TRollbackJournal::DecodeBody(const char* body, size_t length)
{
  ranges_.clear();
  old_.clear();
  // A part of the wrong length or with the wrong hash counts as Torn, since it was cut off while
  // being written; bad ranges inside a part whose hash matches count as Damaged.
  if (length != StatedBodyLength || bodyHash_ != Files::HashBytes(body, length))
    return TRead::Torn;
  // The ranges as the header announces them: in order, inside the file and inside the journal.
  const uint64_t fileSize = static_cast<uint64_t>(FileSize);
  size_t at = 0;
  uint64_t previousEnd = 0;
  // Ranges added before a failing check are dropped, so a Damaged result leaves nothing to put
  // back.
  const auto damaged = [this] {
    ranges_.clear();
    old_.clear();
    return TRead::Damaged;
  };
  for (uint64_t i = 0; i < StatedCount; ++i) {
    if (length - at < 16)
      return damaged();
    const uint64_t position = EightBytes(body + at);
    const uint64_t count = EightBytes(body + at + 8);
    at += 16;
    // The bounds are compared without adding numbers together, so nothing can overflow. With
    // fileSize 10, position 8 and count 3, count exceeds 10 − 8 and the journal is Damaged. A
    // position before previousEnd means two ranges overlap or are out of order.
    if (count == 0 || position < previousEnd || position > fileSize || count > fileSize - position ||
        count > length - at)
      return damaged();
    Add(static_cast<int64_t>(position), body + at, static_cast<int64_t>(count));
    at += static_cast<size_t>(count);
    previousEnd = position + count;
  }
  // Bytes left over after the stated ranges make the journal Damaged.
  if (at != length)
    return damaged();
  return TRead::Whole;
}

TRollbackJournal::TRead TRollbackJournal::Decode(const std::string& bytes)
{
  ranges_.clear();
  old_.clear();
  if (bytes.size() < static_cast<size_t>(HeaderSize))
    return TRead::Unfinished;
  const TRead header = DecodeHeader(bytes.data());
  if (header != TRead::Whole)
    return header;
  return DecodeBody(bytes.data() + HeaderSize, bytes.size() - static_cast<size_t>(HeaderSize));
}
// The search works because ranges sorted without overlap also have ends that increase. For a piece
// from 100 of 50 bytes and a range at 90 of 20 bytes, from is 100 and to is 110: 10 old bytes,
// taken from offset 10 of the range, go to piece[0].
void TRollbackJournal::PutBack(int64_t start, char* piece, int64_t count) const
{
  const int64_t end = start + count;
  // The first range that ends after the piece begins.
  auto r = std::partition_point(ranges_.begin(), ranges_.end(),
                                [start](const TRange& range) { return range.Position + range.Length <= start; });
  for (; r != ranges_.end() && r->Position < end; ++r) {
    const int64_t from = std::max(start, r->Position);
    const int64_t to = std::min(end, r->Position + r->Length);
    std::memcpy(piece + (from - start), old_.data() + r->Offset + (from - r->Position), static_cast<size_t>(to - from));
  }
}

// Links are resolved first, so the journal lies beside the file the link leads to.
std::string TRollbackJournal::PathOf(const std::string& path) { return Files::ResolveLinks(path) + ".velkora-journal"; }

#include "binfile/FileBytes.h"

#include <algorithm>
#include <cstring>

const char* TFileBytes::At(uint64_t pos, uint64_t count)
{
  const int64_t from = static_cast<int64_t>(pos);
  const int64_t n = static_cast<int64_t>(count);
  if (n == 0)
    return missing_.data();
  if (from < start_ || from + n > end_)
    Load(from, std::max(n, Piece));
  if (from >= start_ && from + n <= end_)
    return buffer_.get() + (from - start_);
  // The file has become shorter since it was measured.
  missing_.assign(static_cast<size_t>(count), '\0');
  return missing_.data();
}

uint64_t TFileBytes::Find(uint64_t from, uint64_t to, char byte)
{
  // Through the piece in memory first, then piece by piece.
  for (uint64_t pos = from; pos < to;) {
    const auto held = [&] { return int64_t(pos) >= start_ && int64_t(pos) < end_; };
    if (!held())
      At(pos, 1);
    if (!held())
      break;  // the file has become shorter since it was measured
    const uint64_t count = std::min<uint64_t>(to, uint64_t(end_)) - pos;
    const char* bytes = buffer_.get() + (int64_t(pos) - start_);
    if (const void* found = std::memchr(bytes, byte, static_cast<size_t>(count)))
      return pos + static_cast<uint64_t>(static_cast<const char*>(found) - bytes);
    pos += count;
  }
  return to;
}

std::string TFileBytes::Copy(uint64_t pos, uint64_t count)
{
  if (count <= uint64_t(Piece))
    return std::string(At(pos, count), static_cast<size_t>(count));
  return file_.ReadBlock(static_cast<int32_t>(pos), static_cast<int32_t>(count));  // a long text: read on its own
}

TFileFingerprint TFileBytes::Fingerprint(TFileFingerprint stamp)
{
  if (!hash_) {
    stamp.Hashed = false;
    return stamp;
  }
  while (!ended_)
    HashUpTo(hashed_ + Piece);
  stamp.Size = hashed_;
  stamp.Hash = hasher_.Value();
  return stamp;
}

void TFileBytes::Load(int64_t pos, int64_t want)
{
  // What lies before `pos` and has not been hashed is read for the hash first, through the buffer.
  HashUpTo(pos);
  // A walk that moves on a little keeps the end of the piece it had.
  const int64_t keep = pos >= start_ && pos < end_ ? end_ - pos : 0;
  if (keep > 0 && pos > start_)
    std::memmove(buffer_.get(), buffer_.get() + (pos - start_), static_cast<size_t>(keep));
  Reserve(want, keep);
  const int64_t got = file_.ReadInto(pos + keep, buffer_.get() + keep, want - keep);
  start_ = pos;
  end_ = pos + keep + got;
  if (!ended_ && start_ <= hashed_ && end_ > hashed_) {
    hasher_.Add(buffer_.get() + (hashed_ - start_), static_cast<size_t>(end_ - hashed_));
    hashed_ = end_;
  }
}

void TFileBytes::HashUpTo(int64_t end)
{
  while (!ended_ && hashed_ < end) {
    const int64_t wanted = std::min(Piece, end - hashed_);
    Reserve(wanted, 0);
    const int64_t got = file_.ReadInto(hashed_, buffer_.get(), wanted);
    start_ = hashed_;
    end_ = hashed_ + got;
    hasher_.Add(buffer_.get(), static_cast<size_t>(got));
    hashed_ += got;
    ended_ = got < wanted;
  }
}

void TFileBytes::Reserve(int64_t count, int64_t keep)
{
  if (count <= capacity_)
    return;
  const int64_t capacity = std::max(count, Piece);
  std::unique_ptr<char[]> larger(new char[static_cast<size_t>(capacity)]);
  if (keep > 0)
    std::memcpy(larger.get(), buffer_.get(), static_cast<size_t>(keep));
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

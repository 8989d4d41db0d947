/*
 * Add holds bytes in pending_ until a whole 32-byte block is ready, so AddBlocks only sees whole
 * blocks, however the input is cut into pieces. Value folds the lanes and the held bytes without
 * changing any state, so it may be called between Adds.
 */
#include "binfile/Hash.h"

#include <algorithm>
#include <cstring>

namespace {
// The little-endian word of the eight bytes at `bytes`; written out, compilers read it with one load.
uint64_t WordAt(const char* bytes)
{
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return uint64_t(b[0]) | uint64_t(b[1]) << 8 | uint64_t(b[2]) << 16 | uint64_t(b[3]) << 24 | uint64_t(b[4]) << 32 |
         uint64_t(b[5]) << 40 | uint64_t(b[6]) << 48 | uint64_t(b[7]) << 56;
}
}  // namespace

void THasher::AddBlocks(const char* bytes, size_t blocks)
{
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (size_t k = 0; k < blocks; ++k, bytes += 32) {
    a = (a ^ WordAt(bytes)) * Prime;
    b = (b ^ WordAt(bytes + 8)) * Prime;
    c = (c ^ WordAt(bytes + 16)) * Prime;
    d = (d ^ WordAt(bytes + 24)) * Prime;
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
}

void THasher::Add(const char* bytes, size_t count)
{
  if (pendingCount_ > 0) {
    // With 20 bytes pending and 50 added, 12 complete the block, which is hashed; of the 38 left,
    // one block goes to AddBlocks and 6 are held.
    const size_t take = std::min(count, sizeof pending_ - pendingCount_);
    std::memcpy(pending_ + pendingCount_, bytes, take);
    pendingCount_ += take;
    bytes += take;
    count -= take;
    // Still short of a block: all the input is held and nothing is hashed yet.
    if (pendingCount_ < sizeof pending_)
      return;
    AddBlocks(pending_, 1);
    pendingCount_ = 0;
  }
  AddBlocks(bytes, count / 32);
  pendingCount_ = count % 32;
  std::memcpy(pending_, bytes + count / 32 * 32, pendingCount_);
}

uint64_t THasher::Value() const
{
  uint64_t hash = Start;
  for (uint64_t lane : lanes_)
    hash = (hash ^ lane) * Prime;
  for (size_t i = 0; i < pendingCount_; ++i)
    hash = (hash ^ static_cast<unsigned char>(pending_[i])) * Prime;
  return hash;
}

namespace Files {

uint64_t HashBytes(const char* bytes, size_t count)
{
  THasher hasher;
  hasher.Add(bytes, count);
  return hasher.Value();
}

}  // namespace Files

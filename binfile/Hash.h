#pragma once
#include <cstddef>
#include <cstdint>

// A 64-bit hash of bytes that arrive in pieces of any length, for telling whether a file's
// bytes are still the ones read: FNV-1a steps over little-endian 64-bit words, the words dealt
// in turn to four lanes (four steps that do not wait for each other make a 16 MiB file take
// well under a millisecond), the lanes then folded into one value, and the bytes after the last
// whole 32-byte block folded in one at a time. Value() depends only on the bytes added, not on
// how they were cut into pieces.
class THasher {
public:
  void Add(const char* bytes, size_t count);
  uint64_t Value() const;

  static constexpr uint64_t Start = 0xcbf29ce484222325ull;
  static constexpr uint64_t Prime = 0x100000001b3ull;

private:
  void AddBlocks(const char* bytes, size_t blocks);

  uint64_t lanes_[4] = {Start, Start + 1, Start + 2, Start + 3};
  char pending_[32] = {};  // the bytes after the last whole block
  size_t pendingCount_ = 0;
};

namespace Files {

// THasher's value of `count` bytes.
uint64_t HashBytes(const char* bytes, size_t count);

}  // namespace Files

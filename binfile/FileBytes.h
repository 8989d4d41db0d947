#pragma once
#include "binfile/Binaryfile.h"
#include "binfile/Fingerprint.h"
#include "binfile/Hash.h"

#include <cstdint>
#include <memory>
#include <string>

// The bytes of a file for a reader that walks it from its start towards its end, read a piece at
// a time into one buffer that is used again for every piece: each byte is read about once, and the
// whole file is never held at once. Every byte of the file also passes through a hash once, in
// order, for the file's fingerprint: the pieces the reader asks for, and what it steps over, read
// for the hash alone; Fingerprint() reads what the reader left.
class TFileBytes {
public:
  // The bytes of `file`, open for reading, whose length was measured as `size`; without `hash`
  // only the pieces the reader asks for are read, and nothing is hashed.
  TFileBytes(TBinaryFile& file, uint64_t size, bool hash = true) : file_(file), size_(size), hash_(hash), ended_(!hash)
  {
  }
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;

  uint64_t Size() const { return size_; }
  // The `count` bytes at `pos`, valid until the next call. Where the file has become shorter
  // since it was measured and no longer holds them all, they read as zero bytes.
  const char* At(uint64_t pos, uint64_t count);
  // The position of the first `byte` at or after `from` and before `to`, or `to`.
  uint64_t Find(uint64_t from, uint64_t to, char byte);
  // The `count` bytes at `pos` as a text of their own.
  std::string Copy(uint64_t pos, uint64_t count);
  // `stamp` (taken before the walk) with the length of the file, read to its end now, and the
  // hash of its bytes; without the hash, `stamp` as it is, marked not Hashed.
  TFileFingerprint Fingerprint(TFileFingerprint stamp);

  // The bytes read at a time.
  static constexpr int64_t Piece = 1 << 20;

private:
  // Makes the buffer hold the `want` bytes from `pos` on (fewer where the file ends), keeping
  // those of them it holds already, and hashes what it read beyond the bytes hashed so far.
  void Load(int64_t pos, int64_t want);
  // Reads and hashes the bytes from the last one hashed up to `end`, or to the end of the file.
  void HashUpTo(int64_t end);
  // Makes room for `count` bytes in the buffer, keeping its first `keep`.
  void Reserve(int64_t count, int64_t keep);

  TBinaryFile& file_;
  uint64_t size_;
  std::unique_ptr<char[]> buffer_;  // left uninitialised: every byte is read into before it is used
  int64_t capacity_ = 0;
  int64_t start_ = 0;  // the file's bytes [start_, end_) are in the buffer
  int64_t end_ = 0;
  std::string missing_;
  THasher hasher_;
  int64_t hashed_ = 0;  // the bytes from the file's start hashed so far
  bool hash_ = true;
  bool ended_ = false;  // the end of the file has been reached (or nothing is hashed)
};

#pragma once
#include "binfile/OsFile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A piece of a file read into memory at once, with the typed reads of TBinaryFile on it: a caller
// that reads many values takes them from here instead of asking the system for each. It holds
// the bytes as they were when read; writes made afterwards are not in it.
class TBinaryImage {
public:
  TBinaryImage() = default;
  // The bytes of the file from position `start` on.
  TBinaryImage(int64_t start, std::string bytes) : start_(start), bytes_(std::move(bytes)) {}

  int64_t Start() const { return start_; }
  int64_t End() const { return start_ + static_cast<int64_t>(bytes_.size()); }
  const std::string& Bytes() const { return bytes_; }
  // Whether the `count` bytes at `position` of the file are all here.
  bool Holds(int64_t position, int64_t count) const { return position >= start_ && position + count <= End(); }
  // The `count` bytes at `position` of the file, or null when they are not all here.
  const char* At(int64_t position, int64_t count) const
  {
    return Holds(position, count) ? bytes_.data() + (position - start_) : nullptr;
  }

  // As TBinaryFile's reads, at base + offset counted from the start of the file: a value that
  // is not wholly here reads as 0 (an empty text).
  uint8_t ReadByte(int32_t base, int32_t offset) const;
  uint16_t ReadShort(int32_t base, int32_t offset) const;
  int32_t ReadInt(int32_t base, int32_t offset) const;
  float ReadFloat(int32_t base, int32_t offset) const;
  std::string ReadString16(int32_t base, int32_t offset) const { return ReadText(base, offset, 16); }
  std::string ReadString32(int32_t base, int32_t offset) const { return ReadText(base, offset, 32); }
  std::string ReadString36(int32_t base, int32_t offset) const { return ReadText(base, offset, 36); }

private:
  // The little-endian number of `width` bytes at base + offset, or 0.
  uint32_t ReadLE(int32_t base, int32_t offset, int width) const;
  std::string ReadText(int32_t base, int32_t offset, int32_t width) const;

  int64_t start_ = 0;
  std::string bytes_;
};

// One byte range [Start, End) of a file and the block that takes its place in a copy.
struct TBlockReplacement {
  int32_t Start = 0;
  int32_t End = 0;
  std::string Block;
};

// Positioned, typed access to one game file: little-endian reads at base + offset
// through a read-only handle, and in-place writes that each reopen the file by `Path`.
// Results are 1 for success and -1 for failure; nothing throws and nothing is shown.
//
// Paths are UTF-8; game text is 8-bit and passed through unchanged. No read or write
// reaches outside the file: a typed read there gives 0 (an empty text), a write that
// would extend the file or starts before it fails.
class TBinaryFile {
public:
  TBinaryFile() = default;
  ~TBinaryFile();
  TBinaryFile(const TBinaryFile&) = delete;
  TBinaryFile& operator=(const TBinaryFile&) = delete;

  std::string Path;  // set by every Open, even a failed one
  int32_t Size = 0;  // length measured by the last successful Open or by ReplaceBlock

  int Open(const std::string& path);
  int Close();
  bool IsOpen() const { return reader_.IsOpen(); }

  uint8_t ReadByte(int32_t base, int32_t offset);
  uint16_t ReadShort(int32_t base, int32_t offset);
  int32_t ReadInt(int32_t base, int32_t offset);
  float ReadFloat(int32_t base, int32_t offset);
  std::string ReadString16(int32_t base, int32_t offset) { return ReadText(base, offset, 16); }
  std::string ReadString32(int32_t base, int32_t offset) { return ReadText(base, offset, 32); }
  std::string ReadString36(int32_t base, int32_t offset) { return ReadText(base, offset, 36); }
  // Exactly `count` bytes from `position`; bytes past the end of the file read as 0x0A.
  std::string ReadBlock(int32_t position, int32_t count);
  // The `count` bytes at `position` read at once, as the file is now (with every write made
  // before): fewer where the file ends, none when the reading handle is not open.
  TBinaryImage ReadImage(int64_t position, int64_t count);
  // Up to `count` bytes at `position` into `out`, as the file is now: the number read, fewer
  // where the file ends, 0 when it cannot be read or the reading handle is not open.
  int64_t ReadInto(int64_t position, char* out, int64_t count);

  // The accessor's typed writes, kept with its 1/-1 results as the interface the record files
  // were first written against: the saves no longer call them (they write through TInPlaceSave, a
  // failure as bool and a reason), only the accessor's own tests do. No new code calls them.
  int WriteByte(int32_t base, int32_t offset, int32_t value);
  int WriteShort(int32_t base, int32_t offset, int32_t value);
  int WriteInt(int32_t base, int32_t offset, int32_t value);
  int WriteFloat(int32_t base, int32_t offset, float value);
  // Writes a float as the exact four bytes given by its bit pattern (keeps NaN payloads).
  int WriteFloatBits(int32_t base, int32_t offset, uint32_t bits);
  // Up to 16 characters, followed by one zero byte when shorter; the rest of the field is kept.
  int WriteString16(int32_t base, int32_t offset, const std::string& text);

  // Writes `Path` + ".NEW": the file's bytes before `start`, then `block`, then the bytes
  // from `end` on. The file itself is not changed. Closes the reading handle; `Size` holds the
  // old file's length. -1 when the arguments are out of range, a file cannot be opened, or any
  // read, write or close fails. The copy is always a new file: a file left under its name is
  // removed first (-1 when it cannot be, or when a folder or link has the name). It is not
  // waited for until it is on the disk: the caller does that before it takes the file's place.
  // The progress pop-up shows "Saving Changes" with the status "Saving ..." at the start, and
  // "Saving ." before positions StatusEvery, 2 StatusEvery, ... of the old file (skipped ones
  // too), each status after a repaint of the main window.
  int ReplaceBlock(int32_t start, int32_t end, const std::string& block);
  // The same with several ranges replaced in one copy, in the order given: each range starts at
  // or after the end of the one before (-1 otherwise). The progress is that of one ReplaceBlock.
  // `writtenHash` (if given) receives HashBytes of the whole copy when it was written; without
  // it, the unchanged bytes are copied inside the system where it can (TOsFile::CopyFrom).
  int ReplaceBlocks(const std::vector<TBlockReplacement>& replacements, uint64_t* writtenHash = nullptr);
  // The same into `out`, a new, empty file open for writing (a TSafeReplacement's), instead of
  // `Path` + ".NEW"; `out` stays open. -1 also when `out` is not open.
  int ReplaceBlocks(const std::vector<TBlockReplacement>& replacements, TOsFile& out, uint64_t* writtenHash);

  // Within its scope, the in-place writes of `file` keep within `length`, the file's length as a
  // save has just checked it, instead of measuring the file for each write: every write is then
  // one open, one positioned write and one close.
  class TKnownLength {
  public:
    TKnownLength(TBinaryFile& file, int64_t length) : file_(file) { file_.knownLength_ = length; }
    ~TKnownLength() { file_.knownLength_ = -1; }
    TKnownLength(const TKnownLength&) = delete;
    TKnownLength& operator=(const TKnownLength&) = delete;

  private:
    TBinaryFile& file_;
  };

  // The bytes ReplaceBlock copies inside the system at a time, and the positions of the old file
  // between two of its statuses.
  static constexpr int64_t CopyPiece = 16 << 20;
  static constexpr int64_t StatusEvery = 10000;

  static bool IsNumericChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }
  static bool IsNumericText(const std::string& text);

  // Length of the file at `path` now, or -1 when it cannot be measured.
  static int64_t FileLength(const std::string& path);

private:
  // Fills `bytes` from `position`; false unless all of it lies in the file.
  bool ReadRaw(int64_t position, std::string& bytes);
  std::string ReadText(int32_t base, int32_t offset, int32_t width);
  int WriteRaw(int64_t position, const std::string& bytes);
  int WriteLE(int32_t base, int32_t offset, uint32_t value, int width);

  TOsFile reader_;
  int64_t knownLength_ = -1;  // TKnownLength's, or -1: each write measures the file
};

#include "binfile/Binaryfile.h"

#include "binfile/Bytes.h"
#include "binfile/Hash.h"
#include "binfile/Progress.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

int32_t ClampToInt32(int64_t value)
{
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// Bytes copied inside the system at a time: a file of the game's size in one or two calls, as cp
// copies it, while the pop-up still hears of a large file's copy now and then.
constexpr int64_t kCopyPiece = TBinaryFile::CopyPiece;
// Bytes read into memory at a time where the copy's hash is wanted.
constexpr int64_t kBuffer = 1 << 20;

}  // namespace

// ---- TBinaryImage

uint32_t TBinaryImage::ReadLE(int32_t base, int32_t offset, int width) const
{
  const int64_t position = int64_t(base) + offset;
  return Holds(position, width) ? GetLE(bytes_, static_cast<size_t>(position - start_), width) : 0;
}

uint8_t TBinaryImage::ReadByte(int32_t base, int32_t offset) const
{
  return static_cast<uint8_t>(ReadLE(base, offset, 1));
}

uint16_t TBinaryImage::ReadShort(int32_t base, int32_t offset) const
{
  return static_cast<uint16_t>(ReadLE(base, offset, 2));
}

int32_t TBinaryImage::ReadInt(int32_t base, int32_t offset) const
{
  return static_cast<int32_t>(ReadLE(base, offset, 4));
}

float TBinaryImage::ReadFloat(int32_t base, int32_t offset) const { return BitsToFloat(ReadLE(base, offset, 4)); }

std::string TBinaryImage::ReadText(int32_t base, int32_t offset, int32_t width) const
{
  const int64_t position = int64_t(base) + offset;
  if (!Holds(position, width))
    return std::string();
  const char* field = bytes_.data() + (position - start_);
  const void* zero = std::memchr(field, '\0', static_cast<size_t>(width));
  return std::string(field, zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : size_t(width));
}

// ---- TBinaryFile

TBinaryFile::~TBinaryFile() { Close(); }

int TBinaryFile::Open(const std::string& path)
{
  Path = path;
  if (!reader_.Open(path, TOsFile::Mode::Read))
    return -1;
  int64_t length = 0;
  Size = reader_.Size(length) ? ClampToInt32(length) : 0;
  return 1;
}

int TBinaryFile::Close()
{
  if (!reader_.IsOpen())
    return -1;
  reader_.Close();
  return 1;
}

bool TBinaryFile::ReadRaw(int64_t position, std::string& bytes)
{
  if (!reader_.IsOpen() || position < 0)
    return false;
  int64_t done = 0;
  return reader_.Read(position, bytes.data(), static_cast<int64_t>(bytes.size()), done) &&
         done == static_cast<int64_t>(bytes.size());
}

uint8_t TBinaryFile::ReadByte(int32_t base, int32_t offset)
{
  std::string b(1, '\0');
  return ReadRaw(int64_t(base) + offset, b) ? static_cast<uint8_t>(GetLE(b, 0, 1)) : 0;
}

uint16_t TBinaryFile::ReadShort(int32_t base, int32_t offset)
{
  std::string b(2, '\0');
  return ReadRaw(int64_t(base) + offset, b) ? static_cast<uint16_t>(GetLE(b, 0, 2)) : 0;
}

int32_t TBinaryFile::ReadInt(int32_t base, int32_t offset)
{
  std::string b(4, '\0');
  return ReadRaw(int64_t(base) + offset, b) ? static_cast<int32_t>(GetLE(b, 0)) : 0;
}

float TBinaryFile::ReadFloat(int32_t base, int32_t offset)
{
  std::string b(4, '\0');
  return ReadRaw(int64_t(base) + offset, b) ? BitsToFloat(GetLE(b, 0)) : 0.0f;
}

std::string TBinaryFile::ReadText(int32_t base, int32_t offset, int32_t width)
{
  std::string field(static_cast<size_t>(width), '\0');
  if (!ReadRaw(int64_t(base) + offset, field))
    return std::string();
  const size_t zero = field.find('\0');
  if (zero != std::string::npos)
    field.resize(zero);
  return field;
}

std::string TBinaryFile::ReadBlock(int32_t position, int32_t count)
{
  if (count <= 0)
    return std::string();
  std::string block(static_cast<size_t>(count), '\x0A');
  if (reader_.IsOpen() && position >= 0) {
    // Whatever lies past the end of the file keeps the filler.
    int64_t done = 0;
    reader_.Read(position, block.data(), count, done);
  }
  return block;
}

TBinaryImage TBinaryFile::ReadImage(int64_t position, int64_t count)
{
  int64_t length = 0;
  if (!reader_.IsOpen() || position < 0 || count <= 0 || !reader_.Size(length) || position >= length)
    return TBinaryImage(std::max<int64_t>(position, 0), std::string());
  std::string bytes(static_cast<size_t>(std::min(count, length - position)), '\0');
  bytes.resize(static_cast<size_t>(ReadInto(position, bytes.data(), static_cast<int64_t>(bytes.size()))));
  return TBinaryImage(position, std::move(bytes));
}

int64_t TBinaryFile::ReadInto(int64_t position, char* out, int64_t count)
{
  int64_t done = 0;
  if (!reader_.IsOpen() || position < 0 || count <= 0 || !reader_.Read(position, out, count, done))
    return 0;
  return done;
}

int TBinaryFile::WriteRaw(int64_t position, const std::string& bytes)
{
  // In-place writes never extend the file.
  const int64_t count = static_cast<int64_t>(bytes.size());
  if (position < 0 || (knownLength_ >= 0 && position + count > knownLength_))
    return -1;
  TOsFile out;
  if (!out.Open(Path, TOsFile::Mode::ReadWriteExisting))
    return -1;
  int64_t length = knownLength_;
  if (length < 0 && (!out.Size(length) || position + count > length))
    return -1;
  const bool written = out.Write(position, bytes.data(), count);
  // The value is in the file for every reader once written; closing reports what the system
  // could not store after all (a network share's quota, say). It is not flushed to the disk:
  // a save writes every field on its own, and waiting for the disk each time would make a
  // save of a few thousand fields take minutes.
  const bool closed = out.Close();
  return written && closed ? 1 : -1;
}

int TBinaryFile::WriteLE(int32_t base, int32_t offset, uint32_t value, int width)
{
  std::string b;
  AppendLE(b, value, width);
  return WriteRaw(int64_t(base) + offset, b);
}

int TBinaryFile::WriteByte(int32_t base, int32_t offset, int32_t value)
{
  return WriteLE(base, offset, static_cast<uint32_t>(value), 1);
}

int TBinaryFile::WriteShort(int32_t base, int32_t offset, int32_t value)
{
  return WriteLE(base, offset, static_cast<uint32_t>(value), 2);
}

int TBinaryFile::WriteInt(int32_t base, int32_t offset, int32_t value)
{
  return WriteLE(base, offset, static_cast<uint32_t>(value), 4);
}

int TBinaryFile::WriteFloat(int32_t base, int32_t offset, float value)
{
  return WriteFloatBits(base, offset, FloatToBits(value));
}

int TBinaryFile::WriteFloatBits(int32_t base, int32_t offset, uint32_t bits) { return WriteLE(base, offset, bits, 4); }

int TBinaryFile::WriteString16(int32_t base, int32_t offset, const std::string& text)
{
  std::string field = text.substr(0, 16);
  if (field.size() < 16)
    field.push_back('\0');
  return WriteRaw(int64_t(base) + offset, field);
}

bool TBinaryFile::IsNumericText(const std::string& text)
{
  return std::all_of(text.begin(), text.end(), IsNumericChar);
}

int64_t TBinaryFile::FileLength(const std::string& path)
{
  std::error_code ec;
  const auto length = fs::file_size(fs::u8path(path), ec);
  return ec ? -1 : static_cast<int64_t>(length);
}

int TBinaryFile::ReplaceBlock(int32_t start, int32_t end, const std::string& block)
{
  return ReplaceBlocks({{start, end, block}});
}

int TBinaryFile::ReplaceBlocks(const std::vector<TBlockReplacement>& replacements, uint64_t* writtenHash)
{
  // Always a new file: one left by an earlier attempt is removed first, never written into.
  TOsFile out;
  Files::CreateNewFile(out, Path + ".NEW");
  int result = ReplaceBlocks(replacements, out, writtenHash);
  // Closing reports what the system could not store after all.
  if (!out.Close())
    result = -1;
  return result;
}

int TBinaryFile::ReplaceBlocks(const std::vector<TBlockReplacement>& replacements, TOsFile& out, uint64_t* writtenHash)
{
  const TProgressScope shown;
  TProgress& progress = Progress();
  progress.SetCaption("Saving Changes");

  Close();
  TOsFile in;
  const bool inOpen = in.Open(Path, TOsFile::Mode::Read);
  const bool outOpen = out.IsOpen();
  bool ordered = true;
  int64_t previousEnd = 0;
  for (const TBlockReplacement& r : replacements) {
    ordered = ordered && r.Start >= previousEnd && r.End >= r.Start;
    previousEnd = r.End;
  }
  int64_t oldSize = -1;
  if (!inOpen || !outOpen || !ordered || !in.Size(oldSize) ||
      (!replacements.empty() && replacements.back().Start > oldSize)) {
    in.Close();
    return -1;
  }
  progress.SetStatus("Saving ...");
  progress.RepaintMain();
  Size = ClampToInt32(oldSize);

  // The walk over the old file tells "Saving ." before every StatusEvery-th position (skipped
  // positions count too), after a repaint of the main window: before a piece is copied, for the
  // positions in it. The pop-up repaints by time, so the calls cost next to nothing.
  static const std::string dot = "Saving .";
  int64_t nextMark = StatusEvery;
  const auto reach = [&](int64_t before) {
    for (; nextMark < before && nextMark < oldSize; nextMark += StatusEvery) {
      progress.RepaintMain();
      progress.SetStatus(dot);
    }
  };
  int64_t written = 0;    // the output's length so far
  int64_t writeBack = 0;  // where the output's bytes not yet sent towards the disk begin
  const auto wrote = [&](int64_t count) {
    written += count;
    // The disk starts on the copy while it is being made, where the copy is flushed before it
    // replaces the old file (the scene save, which wants the hash too): the flush waits less.
    if (writtenHash && written - writeBack >= kBuffer) {
      out.StartWriteBack(writeBack, written - writeBack);
      writeBack = written;
    }
  };
  // A hash of the copy needs its bytes here; without one, the unchanged spans are copied inside
  // the system, as cp copies a file.
  THasher hasher;
  std::unique_ptr<char[]> buffer;  // left uninitialised: every byte is read into before it is used
  if (writtenHash)
    buffer.reset(new char[static_cast<size_t>(kBuffer)]);
  bool ok = true;
  // Copies the old bytes [from, to) to the output, a piece at a time.
  const auto copyRange = [&](int64_t from, int64_t to) {
    while (ok && from < to) {
      const int64_t n = std::min(writtenHash ? kBuffer : kCopyPiece, to - from);
      reach(from + n);
      if (writtenHash) {
        int64_t got = 0;
        ok = in.Read(from, buffer.get(), n, got) && got == n && out.Write(written, buffer.get(), n);
        if (ok)
          hasher.Add(buffer.get(), static_cast<size_t>(n));
      } else {
        ok = out.CopyFrom(in, from, written, n);
      }
      if (ok)
        wrote(n);
      from += n;
    }
  };
  const auto put = [&](int64_t at, const std::string& block) {
    reach(at + 1);
    if (!ok || block.empty())
      return;
    const int64_t n = static_cast<int64_t>(block.size());
    ok = out.Write(written, block.data(), n);
    if (ok) {
      if (writtenHash)
        hasher.Add(block.data(), block.size());
      wrote(n);
    }
  };
  // The old file's bytes outside the ranges are copied, each range's block takes its place.
  int64_t from = 0;  // the old position the copy goes on from
  for (const TBlockReplacement& r : replacements) {
    copyRange(from, r.Start);
    put(r.Start, r.Block);
    from = std::max<int64_t>(from, std::min<int64_t>(r.End, oldSize));
  }
  copyRange(from, oldSize);
  reach(oldSize);
  // Not waited for here: the caller flushes the copy before it takes the old file's place, by
  // which time the disk has most of it.
  int64_t expected = oldSize;
  for (const TBlockReplacement& r : replacements)
    expected += static_cast<int64_t>(r.Block.size()) - (std::min<int64_t>(r.End, oldSize) - r.Start);
  int64_t outSize = -1;
  int result = -1;
  if (ok && written == expected && out.Size(outSize) && outSize == expected) {
    result = 1;
    if (writtenHash)
      *writtenHash = hasher.Value();
  }
  in.Close();
  return result;
}

#include "binfile/WholeFile.h"

#include "binfile/OsFile.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Files {

namespace {

// Room to read into: a text, or raw room that grows by copying into a larger one.
char* Resize(std::string& bytes, size_t size)
{
  bytes.resize(size);
  return bytes.data();
}

char* Resize(TRawBytes& bytes, size_t size)
{
  if (size > bytes.Capacity) {
    const size_t capacity = std::max(size, bytes.Capacity + bytes.Capacity / 2);
    std::shared_ptr<char[]> larger(new char[capacity]);
    if (bytes.Size)
      std::memcpy(larger.get(), bytes.Block.get(), bytes.Size);
    bytes.Block = std::move(larger);
    bytes.Capacity = capacity;
  }
  bytes.Size = size;
  return bytes.Block.get();
}

// The file read in order to its end, opened in `mode`; at most `limit` bytes (none when negative).
template <class TRoom>
bool ReadWhole(const std::string& path, TOsFile::Mode mode, int64_t limit, TRoom& bytes, TReason* error)
{
  Resize(bytes, 0);
  TOsFile file;
  int64_t size = 0;
  bool ok = file.Open(path, mode) && file.Size(size);
  TReason why = file.Error();
  if (ok && limit >= 0 && size > limit) {
    ok = false;
    why = TooLarge(limit);
  }
  // To the end of the file, also when it has grown since it was measured. Read in order, not by
  // position: a pipe or a device (standard input as /dev/stdin) has no positions.
  for (int64_t done = 0; ok;) {
    int64_t want = std::max<int64_t>(size - done, 0) + 65536;
    // One byte beyond the limit tells a file that goes on (an endless device too) from one that ends there.
    if (limit >= 0)
      want = std::min(want, limit + 1 - done);
    char* room = Resize(bytes, static_cast<size_t>(done + want));
    int64_t got = 0;
    ok = file.ReadOn(room + done, want, got);
    why = file.Error();
    done += got;
    if (ok && limit >= 0 && done > limit) {
      ok = false;
      why = TooLarge(limit);
    } else if (ok && got < want) {
      Resize(bytes, static_cast<size_t>(done));
      return true;
    }
  }
  Resize(bytes, 0);
  return Fail(error, why);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, TReason* error)
{
  return ReadWhole(path, TOsFile::Mode::Read, -1, bytes, error);
}

bool ReadFileUpTo(const std::string& path, int64_t limit, std::string& bytes, TReason* error)
{
  return ReadWhole(path, TOsFile::Mode::Read, limit, bytes, error);
}

bool ReadFileUpTo(const std::string& path, int64_t limit, TRawBytes& bytes, TReason* error)
{
  return ReadWhole(path, TOsFile::Mode::Read, limit, bytes, error);
}

bool ReadRegularFile(const std::string& path, std::string& bytes, TReason* error)
{
  return ReadWhole(path, TOsFile::Mode::ReadRegular, -1, bytes, error);
}

TReason TooLarge(int64_t limit)
{
  const bool mebibytes = limit >= (int64_t(1) << 20) && limit % (int64_t(1) << 20) == 0;
  return TReason(mebibytes ? Reasons::HoldsMoreMiB : Reasons::HoldsMoreBytes,
                 {std::to_string(mebibytes ? limit >> 20 : limit)});
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, TReason* error)
{
  TSafeReplacement file(path);
  return file.Open(error) && file.Write(bytes, error) && file.Commit(error);
}

}  // namespace Files

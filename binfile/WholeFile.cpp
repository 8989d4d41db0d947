#include "binfile/WholeFile.h"

#include "binfile/OsFile.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <cstdint>

namespace Files {

namespace {

// The file read in order to its end, opened in `mode`; at most `limit` bytes (none when negative).
bool ReadWhole(const std::string& path, TOsFile::Mode mode, int64_t limit, std::string& bytes, TReason* error)
{
  bytes.clear();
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
    bytes.resize(static_cast<size_t>(done + want));
    int64_t got = 0;
    ok = file.ReadOn(bytes.data() + done, want, got);
    why = file.Error();
    done += got;
    if (ok && limit >= 0 && done > limit) {
      ok = false;
      why = TooLarge(limit);
    } else if (ok && got < want) {
      bytes.resize(static_cast<size_t>(done));
      return true;
    }
  }
  bytes.clear();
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

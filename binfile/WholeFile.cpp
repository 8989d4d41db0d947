#include "binfile/WholeFile.h"

#include "binfile/OsFile.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <cstdint>

namespace Files {

namespace {

bool ReadWhole(const std::string& path, TOsFile::Mode mode, std::string& bytes, std::string* error)
{
  bytes.clear();
  TOsFile file;
  int64_t size = 0;
  bool ok = file.Open(path, mode) && file.Size(size);
  // To the end of the file, also when it has grown since it was measured. Read in order, not by
  // position: a pipe or a device (standard input as /dev/stdin) has no positions.
  for (int64_t done = 0; ok;) {
    const int64_t want = std::max<int64_t>(size - done, 0) + 65536;
    bytes.resize(static_cast<size_t>(done + want));
    int64_t got = 0;
    ok = file.ReadOn(bytes.data() + done, want, got);
    done += got;
    if (ok && got < want) {
      bytes.resize(static_cast<size_t>(done));
      return true;
    }
  }
  bytes.clear();
  if (error)
    *error = file.ErrorString();
  return false;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error)
{
  return ReadWhole(path, TOsFile::Mode::Read, bytes, error);
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string* error)
{
  return ReadWhole(path, TOsFile::Mode::ReadRegular, bytes, error);
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error)
{
  TSafeReplacement file(path);
  return file.Open(error) && file.Write(bytes, error) && file.Commit(error);
}

}  // namespace Files

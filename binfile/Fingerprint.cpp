#include "binfile/Fingerprint.h"

#include "binfile/Hash.h"
#include "binfile/OsFile.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Files {

namespace {

// Bytes read at a time.
constexpr int64_t kChunk = 1 << 20;

}  // namespace

TFileFingerprint FileStamp(const std::string& path)
{
  TFileFingerprint stamp;
  std::error_code ec;
  const fs::path p = fs::u8path(path);
  const auto size = fs::file_size(p, ec);
  if (ec)
    return stamp;
  const auto modified = fs::last_write_time(p, ec);
  if (ec)
    return stamp;
  stamp.Size = static_cast<int64_t>(size);
  stamp.Modified = static_cast<int64_t>(modified.time_since_epoch().count());
  return stamp;
}

TFileFingerprint FileFingerprint(const std::string& path)
{
  // The time is taken first: a change while the bytes are read shows in the next stamp.
  TFileFingerprint print = FileStamp(path);
  TOsFile file;
  if (print.Size < 0 || !file.Open(path, TOsFile::Mode::Read))
    return TFileFingerprint();
  std::vector<char> buffer(static_cast<size_t>(kChunk));
  THasher hash;
  int64_t position = 0;
  for (;;) {
    int64_t got = 0;
    if (!file.Read(position, buffer.data(), kChunk, got))
      return TFileFingerprint();
    hash.Add(buffer.data(), static_cast<size_t>(got));
    position += got;
    if (got < kChunk)
      break;
  }
  print.Size = position;
  print.Hash = hash.Value();
  return print;
}

bool StampIsSettled(const TFileFingerprint& stamp)
{
  const auto settled = fs::file_time_type::clock::now() - std::chrono::seconds(2);
  return stamp.Size >= 0 && stamp.Modified <= settled.time_since_epoch().count();
}

}  // namespace Files

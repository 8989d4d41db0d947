/*
 * Reads a file's stamp (length, modification time, volume, index and change time) without reading
 * its bytes, and a fingerprint that adds a hash of all its bytes, streamed in 1 MiB chunks through
 * THasher. The stamp is taken before the read, so a change made during the read shows in a later
 * stamp. StampProvesUnchanged compares such a later stamp with a settled one, field by field.
 */
#include "binfile/Fingerprint.h"

#include "binfile/FileSystem.h"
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
  int64_t size = 0;
  int64_t modified = 0;
  if (Files::FileSizeAndTime(path, size, modified)) {
    stamp.Size = size;
    stamp.Modified = modified;
    bool changeSettled = false;
    // Settled stays false unless the identity and change time are found, the change time is
    // reported settled and StampIsSettled passes.
    if (Files::FileIdentityAndChange(path, stamp.Volume, stamp.Index, stamp.Changed, changeSettled))
      stamp.Settled = changeSettled && StampIsSettled(stamp);
  }
  return stamp;
}

TFileFingerprint FileFingerprint(const std::string& path)
{
  // The time is taken first: a change while the bytes are read shows in the next stamp.
  TFileFingerprint print = FileStamp(path);
  TOsFile file;
  // A file that cannot be seen or opened gives a default fingerprint, with Size -1.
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
    // A short read ends the loop: a 2 MiB file is read as 1 MiB, 1 MiB, then 0 bytes, which leaves
    // position at 2 MiB.
    if (got < kChunk)
      break;
  }
  // The length is what was actually read, which can differ from the stamp's length if the file
  // changed meanwhile.
  print.Size = position;
  print.Hash = hash.Value();
  return print;
}

bool StampIsSettled(const TFileFingerprint& stamp)
{
  return stamp.Size >= 0 && stamp.Modified <= FileTimeSecondsAgo(2);
}

bool StampCanProve(const TFileFingerprint& read) { return read.Settled && read.Size >= 0 && read.Changed != 0; }

bool StampProvesUnchanged(const TFileFingerprint& read, const TFileFingerprint& now)
{
  return StampCanProve(read) && now.Size == read.Size && now.Modified == read.Modified && now.Changed == read.Changed &&
         now.Volume == read.Volume && now.Index == read.Index;
}

}  // namespace Files

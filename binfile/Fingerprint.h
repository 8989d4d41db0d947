#pragma once
#include <cstdint>
#include <string>

// What a file is on disk: its length, its last modification time and a hash of its bytes.
struct TFileFingerprint {
  int64_t Size = -1;     // -1: the file could not be seen or read
  int64_t Modified = 0;  // the modification time, in ticks of the file system's clock
  uint64_t Hash = 0;     // HashBytes of all of its bytes; 0 in a stamp (FileStamp)
};

namespace Files {

// The file's length and modification time now, without reading it; Size -1 when it cannot be seen.
TFileFingerprint FileStamp(const std::string& path);
// The stamp and the hash of the bytes read now; Size -1 when the file cannot be read in full.
TFileFingerprint FileFingerprint(const std::string& path);

// Whether a change to the file made from now on would show in its time: the time in `stamp`, taken
// just now, lies further back than one tick of the coarsest file-system clock (FAT's two seconds).
// A change within the same tick as the last one keeps the time, so a recent time proves nothing.
bool StampIsSettled(const TFileFingerprint& stamp);

}  // namespace Files

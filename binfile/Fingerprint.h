#pragma once
#include <cstdint>
#include <string>

// What a file is on disk: its length, its last modification time and a hash of its bytes; and,
// from its stamp, its identity and the time of its last change of any kind.
struct TFileFingerprint {
  int64_t Size = -1;     // -1: the file could not be seen or read
  int64_t Modified = 0;  // the modification time, in ticks of the file system's clock
  uint64_t Hash = 0;     // HashBytes of all of its bytes; 0 in a stamp (FileStamp)
  // The status change time (Files::FileIdentityAndChange), 0 where unknown; the volume and index.
  int64_t Changed = 0;
  uint64_t Volume = 0;
  uint64_t Index = 0;
  // When the stamp was taken, its modification and change times lay further back than one tick of
  // the coarsest file-system clock: a change made from then on moves them.
  bool Settled = false;
  // Whether Hash holds the hash of the bytes: a file read for its values alone whose stamp was
  // settled is not hashed (TFileBytes), and only its stamp can then tell it unchanged.
  bool Hashed = true;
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

// Whether the stamp `now` proves the file still holds the bytes `read` was taken of, without
// reading it: `read` is a fingerprint whose stamp was settled, and the file is the same file
// (volume and index) with the same length, modification time and change time. A program that
// writes the file moves its change time, also when it sets the modification time back, and one
// that puts another file in its place changes its index; only a clock set back, or a write to the
// disk beneath the file system, would escape it.
bool StampProvesUnchanged(const TFileFingerprint& read, const TFileFingerprint& now);
// Whether a file read with the stamp `read` (taken before the read) can be proven unchanged later by
// its stamp alone (StampProvesUnchanged), with no hash of its bytes: the stamp is settled and
// holds the change time.
bool StampCanProve(const TFileFingerprint& read);

}  // namespace Files

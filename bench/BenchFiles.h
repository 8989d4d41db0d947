#pragma once
// The plain file work the saves are measured against, through the program's own file class
// (TOsFile), so that the figures compare like with like on every system.
#include "binfile/OsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Bench {

// Stops the benchmark when a step of it failed.
inline void Require(bool ok, const char* what)
{
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
  }
}

// Writes `bytes` as the whole file `path` and puts it on the disk.
inline void WriteFlushed(const std::string& path, const std::string& bytes)
{
  TOsFile file;
  Require(file.Open(path, TOsFile::Mode::CreateTruncate) && file.Write(0, bytes.data(), int64_t(bytes.size())) &&
              file.Flush(),
          "writing the file");
}

// A read of the whole file `path` (`size` bytes, into `buffer`), then, in place, an overwrite of
// all of it or (`count` > 0) a write of the `count` bytes at `at`, and one flush: what a save in
// place of all values or of one cannot do without.
inline size_t ReadWriteFlush(const std::string& path, char* buffer, int64_t size, int64_t at = 0, int64_t count = -1)
{
  TOsFile file;
  int64_t got = 0;
  Require(file.Open(path, TOsFile::Mode::ReadWriteExisting) && file.Read(0, buffer, size, got) &&
              file.Write(at, buffer + at, count < 0 ? size : count) && file.Flush(),
          "the plain read, write and flush");
  return size_t(got);
}

}  // namespace Bench

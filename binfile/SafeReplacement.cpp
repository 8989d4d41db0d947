#include "binfile/SafeReplacement.h"

#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/OsFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Files {

namespace {

// Bytes copied at a time.
constexpr int64_t kChunk = 1 << 20;

}  // namespace

bool CopyFileSafely(const std::string& from, const std::string& to, uint64_t* copiedHash, std::string* error)
{
  std::string why;
  // The copy is made next to the file that `to` leads to, so that the rename stays in one folder.
  const std::string target = ResolveLinks(to);
  const std::string temp = target + ".NEW";
  std::error_code ec;
  const bool replacing = fs::exists(fs::u8path(target), ec);
  TOsFile in;
  TOsFile out;
  const auto fail = [&](const std::string& reason) {
    if (error)
      *error = reason;
    return false;
  };
  if (!in.Open(from, TOsFile::Mode::Read))
    return fail(in.ErrorString());
  if (!out.Open(temp, TOsFile::Mode::CreateTruncate))
    return fail(out.ErrorString());
  std::vector<char> buffer(static_cast<size_t>(kChunk));
  THasher copied;
  int64_t position = 0;
  bool ok = true;
  for (;;) {
    int64_t got = 0;
    if (!in.Read(position, buffer.data(), kChunk, got)) {
      why = in.ErrorString();
      ok = false;
      break;
    }
    if (got > 0 && !out.Write(position, buffer.data(), got)) {
      why = out.ErrorString();
      ok = false;
      break;
    }
    out.StartWriteBack(position, got);
    copied.Add(buffer.data(), static_cast<size_t>(got));
    position += got;
    if (got < kChunk)
      break;
  }
  // The copy's bytes are on the disk before its name replaces anything.
  if (ok && !out.Flush()) {
    why = out.ErrorString();
    ok = false;
  }
  if (!out.Close() && ok) {
    why = out.ErrorString();
    ok = false;
  }
  in.Close();
  // A new file takes the access of the one copied; one replaced keeps its own (ReplaceFileAtomically).
  if (ok && !replacing)
    ok = CopyFileAccess(from, temp, &why);
  if (ok)
    ok = ReplaceFileAtomically(temp, target, &why);
  if (!ok) {
    RemoveFile(temp);
    return fail(why);
  }
  if (copiedHash)
    *copiedHash = copied.Value();
  return true;
}

}  // namespace Files

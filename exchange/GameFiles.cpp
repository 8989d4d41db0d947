// Game files on disk: loading one whole, changing one all or nothing, keeping an export off it.
#include "exchange/GameFiles.h"

#include "binfile/Binaryfile.h"
#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace Exchange {

namespace {

bool Fail(std::string* error, const std::string& why)
{
  if (error)
    *error = why;
  return false;
}

// The first sentence (or clause) of a loader's account of a damaged file: what is wrong, without
// what the editor would do about it.
std::string WhatIsWrong(const std::string& problem)
{
  const size_t end = std::min(problem.find(". "), problem.find("; "));
  return end == std::string::npos ? problem : problem.substr(0, end) + ".";
}

}  // namespace

std::unique_ptr<TGameFile> LoadGameFile(const TFileKind& kind, const std::string& path, std::string* damage,
                                        std::string* error)
{
  std::error_code ec;
  if (TBinaryFile::FileLength(path) < 0 || fs::is_directory(fs::u8path(path), ec)) {
    Fail(error, path + " cannot be opened");
    return nullptr;
  }
  std::unique_ptr<TGameFile> file = kind.NewGameFile();
  std::string problem;
  const bool whole = file->Load(path, &problem);
  if (damage)
    *damage = whole ? std::string() : problem;
  else if (!whole) {
    Fail(error, path + " cannot be used: " + WhatIsWrong(problem));
    return nullptr;
  }
  return file;
}

bool UpdateGameFile(const TFileKind& kind, const std::string& path, const TApplier& apply, bool save,
                    TFileUpdate& update, std::string* error)
{
  update = TFileUpdate();
  // What the file is before anything is read from it: the copy must be made of these bytes, and
  // the file must still hold them when the copy takes its place.
  TFileGuard guard;
  guard.Opened(path);
  std::unique_ptr<TGameFile> file = LoadGameFile(kind, path, nullptr, error);
  if (!file)
    return false;
  if (!save) {
    // A dry run applies in memory only, and tells each value against the file as it is.
    update.Report = apply(file->Records(), true);
    if (update.Report.Blocked())
      return true;
    const std::unique_ptr<TGameFile> before = LoadGameFile(kind, path, nullptr, error);
    if (!before)
      return false;
    update.Changes = Compare(file->Records(), before->Records());
    return true;
  }
  // A preview first: a refused or empty change makes no copy.
  update.Report = apply(file->Records(), false);
  file.reset();
  if (update.Report.Blocked() || update.Report.Changes == 0)
    return true;

  const std::string unchanged = "; " + path + " is left unchanged";
  TSafeReplacement copy(path, ".velkora-new");
  std::string why;
  uint64_t copied = 0;
  if (!copy.Open(&why) || !copy.CopyFrom(path, &copied, &why) || !copy.Close(&why))
    return Fail(error, "a working copy of " + path + " cannot be made (" + why + ")" + unchanged);
  if (copied != guard.Fingerprint().Hash)
    return Fail(error, path + " was changed by another program while it was read" + unchanged);
  {
    // Held until the saved copy has been read back, and released before the copy goes.
    std::unique_ptr<TGameFile> working = LoadGameFile(kind, copy.TemporaryPath(), nullptr, error);
    if (!working)
      return false;
    const TApplyReport report = apply(working->Records(), true);
    if (report.Blocked()) {
      update.Report = report;
      return true;
    }
    const bool saved = working->Save();
    Files::RemoveFile(copy.TemporaryPath() + ".bak");  // the copy's own backup: the file's is made below
    if (!saved)
      return Fail(error, path + " could not be saved" + unchanged);
    update.Report = report;
    const std::unique_ptr<TGameFile> reread = LoadGameFile(kind, copy.TemporaryPath(), nullptr, &why);
    if (!reread || !Compare(reread->Records(), working->Records()).empty())
      return Fail(error, "the saved copy of " + path + " does not hold the values applied" + unchanged);
  }
  if (!guard.CheckUnchanged())
    return Fail(error, path + ": " + guard.Why() + "; nothing was written");
  // As the editor does, the file as it was goes to <path>.bak before the copy takes its place; as a
  // copy, so that a file another program holds (and which then cannot be replaced) never shares
  // its bytes with its backup, and an older backup is put back if the copy cannot take the place.
  if (!guard.BackUpCopyBeforeReplacing())
    return Fail(error, guard.Why() + unchanged);
  if (!copy.Commit(&why)) {
    guard.ReplacementAbandoned();
    return Fail(error, path + " could not be replaced by its saved copy (" + why + ")" + unchanged);
  }
  guard.Written();
  update.Saved = true;
  return true;
}

bool ExportWouldReplace(const TRecordsAdapter& records, const std::string& output, TFormat format,
                        const std::string& file, std::string* target)
{
  std::vector<std::string> paths{output};
  if (records.Kind().Scripts) {
    // The folder's index file and a script file for each listed record, as ExportScripts names them.
    const fs::path folder = fs::u8path(output);
    paths.push_back((folder / (format == TFormat::Json ? "index.json" : "index.csv")).u8string());
    for (int i = 0; i < records.Count(); ++i)
      if (records.Listed(i))
        paths.push_back((folder / fs::u8path(ScriptFileName(i, records.Name(i)))).u8string());
  }
  for (const std::string& path : paths) {
    if (Files::SameFile(path, file)) {
      if (target)
        *target = path;
      return true;
    }
  }
  return false;
}

}  // namespace Exchange

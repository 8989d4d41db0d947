// The one road of the command-line tool's writes: outputs checked against the inputs, streams
// written as streams, files replaced whole with their backup, inputs checked unchanged.
#include "exchange/CommandFiles.h"

#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/Interrupts.h"
#include "binfile/OsFile.h"
#include "binfile/Reason.h"
#include "binfile/SafeReplacement.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Exchange {

namespace {

constexpr const char* NothingWritten = "; nothing was written";

fs::file_type TypeOf(const std::string& path)
{
  std::error_code ec;
  return fs::status(fs::u8path(path), ec).type();
}

// The names besides its own that writing an output touches: the temporaries the tool makes
// beside it and, with a backup, the backup and its own temporaries; beside the name as given and
// beside the file its links lead to, since the backup goes beside the one and the copies beside
// the other. A file saved in place (`journal`) also keeps its journal beside it.
std::vector<std::string> SideNames(const std::string& path, bool backup, bool journal = false)
{
  std::vector<std::string> names;
  for (const std::string& name : {path, Files::ResolveLinks(path)}) {
    names.insert(names.end(), {name + ".NEW", name + ".velkora-new"});
    if (backup)
      for (const char* suffix : {".bak", ".bak.NEW", ".bak.old"})
        names.push_back(name + suffix);
    if (journal)
      names.push_back(name + ".velkora-journal");
  }
  return names;
}

// Whether `path`, an output, is standard output: "-", or a name of the file or pipe it is.
bool IsStandardOutput(const std::string& path) { return path == "-" || Files::IsStandardOutput(path); }

}  // namespace

void TCommandFiles::Input(const std::string& path, const std::string& what, const TFileFingerprint& read)
{
  if (path != "-")
    inputs_.push_back({path, what, read.Size >= 0, read});
}

void TCommandFiles::Input(const std::string& path, const std::string& what, const std::string& bytes)
{
  // A pipe or a device is read once: what it gives a second read is other bytes, not a change.
  if (IsStream(path))
    return Input(path, what);
  TFileFingerprint read;
  read.Size = static_cast<int64_t>(bytes.size());
  read.Hash = Files::HashBytes(bytes.data(), bytes.size());
  Input(path, what, read);
}

void TCommandFiles::Input(const std::string& path, const std::string& what)
{
  if (path != "-")
    inputs_.push_back({path, what, false, TFileFingerprint()});
}

const TCommandFiles::TOutput* TCommandFiles::OutputOf(const std::string& target) const
{
  for (const TOutput& output : outputs_)
    if (output.Target == target)
      return &output;
  return nullptr;
}

bool TCommandFiles::IsStream(const std::string& path)
{
  if (path == "-")
    return true;
  const fs::file_type type = TypeOf(path);
  return type == fs::file_type::character || type == fs::file_type::fifo;
}

bool TCommandFiles::Writable(const std::string& path, TReason* error)
{
  std::error_code ec;
  const fs::file_status status = fs::status(fs::u8path(path), ec);
  if (status.type() == fs::file_type::directory)
    return Fail(error, TReason::Plain(path + " is a folder"));
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (!ec && (status.permissions() & anyWrite) == fs::perms::none)
    return Fail(error, TReason::Plain(path + " is read-only"));
  TOsFile file;
  if (!file.Open(path, TOsFile::Mode::ReadWriteExisting))
    return Fail(error, TReason::Plain(path + " cannot be written (" + file.Error().English() + ")"));
  return true;
}

bool TCommandFiles::Output(const std::string& path, const std::string& what, bool backup, TReason* error)
{
  // Two outputs on standard output (as "-" and as /dev/stdout or the file it is) would mix, or the
  // one replace the other.
  if (IsStandardOutput(path))
    for (const TOutput& output : outputs_)
      if (IsStandardOutput(output.Path))
        return Fail(error, TReason::Plain((path == "-" && output.Path == "-"
                                               ? std::string("standard output")
                                               : (path == "-" ? output.Path : path) + " is standard output, which") +
                                          " cannot take both " + output.What + " and " + what + NothingWritten));
  if (path == "-") {
    outputs_.push_back({path, path, what, false});
    return StandardOutputFree(error);
  }
  const std::string target = Files::ResolveLinks(path);
  switch (TypeOf(target)) {
    case fs::file_type::not_found: backup = false; break;
    case fs::file_type::regular: {
      TReason why;
      if (!Writable(target, &why))
        return Fail(error, TReason::Plain(why.English() + NothingWritten));
      break;
    }
    case fs::file_type::directory: return Fail(error, TReason::Plain(path + " is a folder" + NothingWritten));
    case fs::file_type::character:
    case fs::file_type::fifo:
      // Written as a stream: nothing is replaced, and whoever reads it gets the bytes.
      outputs_.push_back({path, target, what, false});
      return true;
    default:
      return Fail(error,
                  TReason::Plain(path + " is a device or a socket, which is written neither as a file nor as a stream" +
                                 NothingWritten));
  }
  for (const TInput& input : inputs_) {
    if (Files::SameFile(path, input.Path))
      return Fail(error, TReason::Plain(path + " names " + input.What + " " + input.Path + ": writing " + what +
                                        " there would replace it" + NothingWritten));
    for (const std::string& side : SideNames(path, backup))
      if (Files::SameFile(side, input.Path))
        return Fail(error, TReason::Plain(input.Path + " (" + input.What + ") is in the way of " + what + ": writing " +
                                          path + " replaces " + side + NothingWritten));
  }
  for (const TOutput& output : outputs_) {
    const bool same = Files::SameFile(path, output.Path) ||
                      (output.Backup && Files::SameFile(path, output.Path + ".bak")) ||
                      (output.Backup && Files::SameFile(path, output.Target + ".bak")) ||
                      (backup && Files::SameFile(path + ".bak", output.Path)) ||
                      (backup && Files::SameFile(target + ".bak", output.Path));
    if (same)
      return Fail(error, TReason::Plain(path + " would take both " + output.What + " and " + what +
                                        ", one replacing the other" + NothingWritten));
  }
  outputs_.push_back({path, target, what, backup});
  return true;
}

bool TCommandFiles::SaveInPlace(const std::string& path, TReason* error)
{
  for (const TInput& input : inputs_) {
    if (Files::SameFile(path, input.Path))
      continue;  // the file itself, which the save is for
    for (const std::string& side : SideNames(path, true, true))
      if (Files::SameFile(side, input.Path))
        return Fail(error, TReason::Plain(input.Path + " (" + input.What + ") is in the way of the save of " + path +
                                          ", which writes " + side + NothingWritten));
  }
  return StandardOutputFree(error);
}

bool TCommandFiles::StandardOutputFree(TReason* error) const
{
  for (const TInput& input : inputs_)
    if (Files::IsStandardOutput(input.Path))
      return Fail(error, TReason::Plain("standard output is " + input.What + " " + input.Path +
                                        ": what the command writes there would change it" + NothingWritten));
  for (const TOutput& output : outputs_)
    if (output.Path != "-" && TypeOf(output.Target) == fs::file_type::regular && Files::IsStandardOutput(output.Path))
      return Fail(error, TReason::Plain("standard output is " + output.Path + ", which " + output.What +
                                        " replaces: what the command writes there would be lost" + NothingWritten));
  return true;
}

bool TCommandFiles::InputsUnchanged(TReason* error)
{
  for (const TInput& input : inputs_) {
    if (!input.Known)
      continue;
    // A file whose stamp proves it the one read is not read again; any other is read and hashed.
    if (Files::StampProvesUnchanged(input.Read, Files::FileStamp(input.Path)))
      continue;
    const TFileFingerprint now = Files::FileFingerprint(input.Path);
    // One read for its values alone, not hashed, has only its stamp to tell: that stamp moved.
    if (!input.Read.Hashed || now.Size != input.Read.Size || now.Hash != input.Read.Hash)
      return Fail(error, TReason::Plain(input.What + " " + input.Path +
                                        " has been changed by another program since it was read" + NothingWritten));
  }
  return true;
}

bool TCommandFiles::Write(const std::string& path, const std::string& bytes, TReason* error)
{
  TReason why;
  if (path != "-" && IsStream(path)) {
    TOsFile stream;
    if (stream.Open(path, TOsFile::Mode::WriteExisting) &&
        stream.WriteOn(bytes.data(), static_cast<int64_t>(bytes.size())) && stream.Close())
      return true;
    return Fail(error, TReason::Plain(path + " cannot be written (" + stream.Error().English() + ")"));
  }
  TSafeReplacement copy(path);
  if (!copy.Open(&why) || !copy.Write(bytes, &why))
    return Fail(error, TReason::Plain(path + " cannot be written (" + why.English() + ")"));
  return Replace(copy, error);
}

bool TCommandFiles::Replace(TSafeReplacement& copy, TReason* error)
{
  const std::string& target = copy.Target();
  const TOutput* output = OutputOf(target);
  std::error_code ec;
  const bool backup = output && output->Backup && fs::is_regular_file(fs::u8path(target), ec);
  TReason why;
  if (!copy.Flush(&why))
    return Fail(error, TReason::Plain(target + " cannot be written (" + why.English() + ")"));
  // What the target is now: its backup must hold these bytes.
  TFileGuard guard;
  if (backup)
    guard.Opened(target);
  if (!InputsUnchanged(error))
    return false;
  // From the backup to the rename, or back to the older backup: not stopped half-way.
  const Interrupts::TUninterrupted wait;
  if (backup && !guard.BackUpCopyBeforeReplacing())
    return Fail(error, TReason::Plain(target + ": " + guard.Error().English() + NothingWritten));
  if (!copy.Commit(&why)) {
    if (backup)
      guard.ReplacementAbandoned();
    return Fail(error, TReason::Plain(target + " could not be replaced (" + why.English() + ")" + NothingWritten));
  }
  if (backup)
    guard.Written();
  return true;
}

}  // namespace Exchange

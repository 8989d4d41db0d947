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

void TCommandFiles::Input(const std::string& path, const std::string& what, std::string_view bytes)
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
    return Fail(error, TReason(Reasons::IsAFolder, {path}));
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (!ec && (status.permissions() & anyWrite) == fs::perms::none)
    return Fail(error, TReason(Reasons::IsReadOnly, {path}));
  TOsFile file;
  if (!file.Open(path, TOsFile::Mode::ReadWriteExisting))
    return Fail(error, TReason(Reasons::NotWritable, {path, file.Error()}));
  return true;
}

bool TCommandFiles::Output(const std::string& path, const std::string& what, bool backup, TReason* error)
{
  // Two outputs on standard output (as "-" and as /dev/stdout or the file it is) would mix, or the
  // one replace the other.
  if (IsStandardOutput(path))
    for (const TOutput& output : outputs_)
      if (IsStandardOutput(output.Path))
        return Fail(error, path == "-" && output.Path == "-"
                               ? TReason(Reasons::StandardOutputTakesBoth, {output.What, what})
                               : TReason(Reasons::IsStandardOutputTakingBoth,
                                         {path == "-" ? output.Path : path, output.What, what}));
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
        return Fail(error, TReason(Reasons::NothingWrittenAfter, {why}));
      break;
    }
    case fs::file_type::directory:
      return Fail(error, TReason(Reasons::NothingWrittenAfter, {TReason(Reasons::IsAFolder, {path})}));
    case fs::file_type::character:
    case fs::file_type::fifo:
      // Written as a stream: nothing is replaced, and whoever reads it gets the bytes.
      outputs_.push_back({path, target, what, false});
      return true;
    default: return Fail(error, TReason(Reasons::DeviceOrSocket, {path}));
  }
  for (const TInput& input : inputs_) {
    if (Files::SameFile(path, input.Path))
      return Fail(error, TReason(Reasons::OutputNamesInput, {path, input.What, input.Path, what}));
    for (const std::string& side : SideNames(path, backup))
      if (Files::SameFile(side, input.Path))
        return Fail(error, TReason(Reasons::InputInTheWay, {input.Path, input.What, what, path, side}));
  }
  for (const TOutput& output : outputs_) {
    const bool same = Files::SameFile(path, output.Path) ||
                      (output.Backup && Files::SameFile(path, output.Path + ".bak")) ||
                      (output.Backup && Files::SameFile(path, output.Target + ".bak")) ||
                      (backup && Files::SameFile(path + ".bak", output.Path)) ||
                      (backup && Files::SameFile(target + ".bak", output.Path));
    if (same)
      return Fail(error, TReason(Reasons::OutputTakesBoth, {path, output.What, what}));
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
        return Fail(error, TReason(Reasons::InputInTheWayOfSave, {input.Path, input.What, path, side}));
  }
  return StandardOutputFree(error);
}

bool TCommandFiles::StandardOutputFree(TReason* error) const
{
  for (const TInput& input : inputs_)
    if (Files::IsStandardOutput(input.Path))
      return Fail(error, TReason(Reasons::StandardOutputIsInput, {input.What, input.Path}));
  for (const TOutput& output : outputs_)
    if (output.Path != "-" && TypeOf(output.Target) == fs::file_type::regular && Files::IsStandardOutput(output.Path))
      return Fail(error, TReason(Reasons::StandardOutputIsReplaced, {output.Path, output.What}));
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
      return Fail(error, TReason(Reasons::InputChanged, {input.What, input.Path}));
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
    return Fail(error, TReason(Reasons::NotWritable, {path, stream.Error()}));
  }
  TSafeReplacement copy(path);
  if (!copy.Open(&why) || !copy.Write(bytes, &why))
    return Fail(error, TReason(Reasons::NotWritable, {path, why}));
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
    return Fail(error, TReason(Reasons::NotWritable, {target, why}));
  // What the target is now: its backup must hold these bytes.
  TFileGuard guard;
  if (backup)
    guard.Opened(target);
  if (!InputsUnchanged(error))
    return false;
  // From the backup to the rename, or back to the older backup: not stopped half-way.
  const Interrupts::TUninterrupted wait;
  if (backup && !guard.BackUpCopyBeforeReplacing())
    return Fail(error, TReason(Reasons::BackupRefused, {target, guard.Error()}));
  if (!copy.Commit(&why)) {
    if (backup)
      guard.ReplacementAbandoned();
    return Fail(error, TReason(Reasons::NotReplaced, {target, why}));
  }
  if (backup)
    guard.Written();
  return true;
}

}  // namespace Exchange

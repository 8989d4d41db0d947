// Working copies of game files for merge and merge-driver: a copy saved by its file's own save.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "binfile/Fingerprint.h"
#include "binfile/Interrupts.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Merge.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace Cli {

// `copy` (a safe replacement of some target) made a copy of `source`, which must still hold the
// bytes `read` when it was read, with `put` applied to its records, saved by its file's own save.
// False with `error`; the copy goes with `copy` then.
bool SaveChangedCopy(const std::string& source, const TFileFingerprint& read, TSafeReplacement& copy,
                     const std::function<bool(TRecordsAdapter&, TReason*)>& put, TReason* error, TGameFile* loaded)
{
  TReason notMade;
  // The file as read, where its kind lets it, stands for the copy: its save fills the copy with the
  // file's bytes and the values in one pass, and finds that the file still holds the bytes read,
  // which spares copying the file, then reading, hashing and taking apart the copy once more.
  bool made = copy.Open(&notMade);
  const bool standing = made && loaded && loaded->StandFor(copy.TemporaryPath());
  if (made && !standing)
    made = copy.CopyFrom(source, nullptr, &notMade);
  if (!made || !copy.Close(&notMade))
    return ::Fail(error, TReason(Reasons::WorkingCopyNotMade, {copy.TemporaryPath(), notMade}));
  TReason why;
  // The copy is no one's but this run's: its save makes no backup of it and no journal, and leaves
  // its flush to the commit (TFileGuard::OwnTemporary).
  const TReason changed(Reasons::SourceChanged, {source});
  const TReason notSaved(Reasons::CopyNotSaved, {copy.TemporaryPath()});
  if (standing) {
    const bool saved = put(loaded->Records(), &why) && loaded->Save();
    if (saved)
      return true;
    if (why.Empty())
      why = loaded->Guard().Refusal() == TFileGuard::TRefusal::Changed ? changed : loaded->Error();
    return ::Fail(error, why.Empty() ? notSaved : why);
  }
  // The copy is the command's own, no input of it.
  TReason unloaded;
  const TFileKind* kind = KindOf(copy.TemporaryPath(), &unloaded);
  std::unique_ptr<TGameFile> file =
      kind ? LoadGameFile(*kind, copy.TemporaryPath(), nullptr, &unloaded, Files::TRecovery::SetRight) : nullptr;
  // A copy of other bytes than those read would carry values that neither the file as read nor
  // any mod holds: the copy's load hashes what was copied (a copy that cannot be loaded is read
  // for its hash).
  const TFileFingerprint copied = file ? file->Guard().Fingerprint() : Files::FileFingerprint(copy.TemporaryPath());
  if (copied.Size != read.Size || copied.Hash != read.Hash)
    return ::Fail(error, changed);
  if (file)
    file->Guard().OwnTemporary();
  const bool saved = file && put(file->Records(), &why) && file->Save();
  if (file && why.Empty())
    why = file->Error();
  file.reset();
  if (saved)
    return true;
  return ::Fail(error, !unloaded.Empty() ? unloaded : why.Empty() ? notSaved : why);
}

bool WriteChangedCopy(const std::string& source, const TFileFingerprint& read, const std::string& output,
                      const std::function<bool(TRecordsAdapter&, TReason*)>& put, const std::function<void()>& release,
                      TReason* error, TGameFile* loaded)
{
  if (TCommandFiles::IsStream(output)) {
    // Built in a file of its own, then written as a stream.
    TSafeReplacement copy(TemporaryName(), ".velkora-new");
    std::string bytes;
    TReason why;
    if (!SaveChangedCopy(source, read, copy, put, &why, loaded))
      return ::Fail(error, TReason(Reasons::NothingWrittenAfter, {why}));
    if (!Files::ReadWholeFile(copy.TemporaryPath(), bytes, &why))
      return ::Fail(
          error, TReason(Reasons::NothingWrittenAfter, {TReason(Reasons::ModNotReadWhy, {copy.TemporaryPath(), why})}));
    release();
    return commandFiles.InputsUnchanged(error) && WriteOutput(output, bytes, error);
  }
  TSafeReplacement copy(output, ".velkora-new");
  if (TReason why; !SaveChangedCopy(source, read, copy, put, &why, loaded))
    return ::Fail(error, TReason(Reasons::OutputLeftAsItWas, {why, output}));
  // What the command holds open is let go before the copy takes OUT's place.
  release();
  return commandFiles.Replace(copy, error);
}

std::string TemporaryName()
{
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  std::random_device random;
  for (;;) {
    const fs::path name = folder / ("velkora-" + IntToStr(static_cast<int64_t>(random())) + ".bin");
    if (!fs::exists(fs::symlink_status(name, ec)))
      return name.u8string();
  }
}

}  // namespace Cli

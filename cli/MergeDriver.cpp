// velkora-cli merge-driver: a game file merged for git.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Merge.h"
#include "kinds/FileKinds.h"

namespace Cli {

int MergeDriver(const TArguments& args)
{
  // The arguments are in this order: the common ancestor, our version, their version, and the path
  // being merged, which is used only in messages.
  if (args.Positional.size() != 4)
    return Fail("merge-driver needs BASE OURS THEIRS PATH; see 'velkora-cli merge-driver --help'");
  const std::string& base = args.Positional[0];
  const std::string& ours = args.Positional[1];
  const std::string& theirs = args.Positional[2];
  const std::string& path = args.Positional[3];
  // Each line of `lines` is told separately because Tell flattens its text to one line. The split
  // ends at the last newline, since a missing '\n' clamps to the size. Ours is left untouched.
  const auto conflict = [&path](const std::string& lines) {
    for (size_t start = 0; start < lines.size();) {
      const size_t end = std::min(lines.find('\n', start), lines.size());
      Tell(lines.substr(start, end - start));
      start = end + 1;
    }
    Tell("merge-driver: " + path + ": left as ours");
    return ExitConflicts;
  };
  // Built on ours and on theirs, the result must be the same: otherwise a side changed something
  // beyond the values merged, which building on the other side would lose.
  TSafeReplacement onOurs(ours, ".velkora-new");
  // Its temporary sits beside ours with a different suffix, so both copies can exist at once.
  TSafeReplacement onTheirs(ours, ".velkora-theirs");  // for the comparison only: never put in place
  TReason error;
  bool built = false;
  {
    TMergeFiles files;
    if (TReason why; !LoadMergeFiles(base, {ours, theirs}, Kinds::Detect, Kinds::All(), files, &why))
      return Fail(path + ": " + why.English());
    commandFiles.Input(base, "the base", files.Stock->Guard().Fingerprint());
    commandFiles.Input(ours, "ours", files.ModsRead[0]);
    commandFiles.Input(theirs, "theirs", files.ModsRead[1]);
    // The mods are renamed so that unresolved conflicts are reported as "ours" and "theirs" rather
    // than by path.
    files.ModNames = {"ours", "theirs"};
    const TMerge merge(files.Stock->Records(), files.MergeMods());
    if (merge.Unresolved() > 0)
      return conflict(merge.UnresolvedText());
    // Records present on only one side are reported as notes; any of them makes the merge a
    // conflict.
    if (!merge.Notes().empty())
      return conflict(path + ": records only one side has cannot be merged\n");
    const auto put = [&merge](TRecordsAdapter& records, TReason* why) { return merge.ApplyTo(records, why); };
    // Failing to build on ours is an error, while a failure on theirs is only recorded in `built`
    // and reported below.
    if (!SaveChangedCopy(ours, files.ModsRead[0], onOurs, put, &error))
      return Fail(path + ": " + error.English());
    built = SaveChangedCopy(theirs, files.ModsRead[1], onTheirs, put, &error);
  }
  std::string onOursBytes;
  std::string onTheirsBytes;
  // The two copies must be byte for byte equal. A copy that cannot be read back counts as
  // different.
  const bool same = built && Files::ReadWholeFile(onOurs.TemporaryPath(), onOursBytes) &&
                    Files::ReadWholeFile(onTheirs.TemporaryPath(), onTheirsBytes) && onOursBytes == onTheirsBytes;
  if (!same) {
    // An unbuilt theirs copy reports the save error; otherwise a difference means the sides
    // changed more than mergeable values.
    if (!built)
      return Fail(path + ": " + error.English());
    return conflict(path + ": ours and theirs differ in more than the values that can be merged\n");
  }
  // Only the copy built on ours is put in place; the copy built on theirs is never installed.
  if (TReason why; !commandFiles.Replace(onOurs, &why))
    return Fail(path + ": " + why.English());
  return ExitOk;
}

}  // namespace Cli

// velkora-cli merge: mods of one stock file merged field by field.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Merge.h"
#include "kinds/FileKinds.h"

namespace Cli {

int Merge(const TArguments& args)
{
  const std::string stock = args.Value("base");
  const std::string output = args.Value("output");
  const bool dryRun = args.Has("dry-run");
  if (stock.empty() || args.Positional.empty())
    return Fail("merge needs --base STOCK and at least one MOD; see 'velkora-cli merge --help'");
  if (output.empty() && !dryRun)
    return Fail("merge needs -o OUT (or --dry-run); see 'velkora-cli merge --help'");
  TReason error;
  TMergeFiles files;
  // Written as a game file, the merged values go into a copy that the stock file stands for, which
  // takes the rest of its bytes from the file: its records need none of their own.
  const bool patchOut = FormatOfFileName(output) == TFormat::Json;
  files.StockValuesOnly = !patchOut;
  // Each mod is compared with the stock file as it is read, and let go: the merge holds one mod's
  // records at a time.
  std::unique_ptr<TMerge> merged;
  const auto each = [&](const std::string& name, const TRecordsAdapter& records) {
    if (!merged)
      merged = std::make_unique<TMerge>(files.Stock->Records());
    merged->AddMod(name, records);
  };
  if (TReason why; !LoadMergeFiles(stock, args.Positional, Kinds::Detect, Kinds::All(), files, &why, each))
    return Fail(why.English());
  merged->DecideAll();
  const TFileFingerprint stockRead = files.Stock->Guard().Fingerprint();
  commandFiles.Input(stock, "the stock file", stockRead);
  for (size_t m = 0; m < files.ModNames.size(); ++m)
    commandFiles.Input(files.ModNames[m], "the mod", files.ModsRead[m]);
  TMerge& merge = *merged;
  if (args.Has("resolve")) {
    const std::string resolve = args.Value("resolve");
    std::string json;
    if (!ReadInput(resolve, "the resolution file", json, &error))
      return Fail(error.English());
    if (TReason reason; !merge.Resolve(json, &reason))
      return Fail("the resolution file " + InputName(resolve) + " cannot be used: " + reason.English());
  }
  if (TReason reason; args.Has("prefer") && !merge.Prefer(args.Value("prefer"), &reason))
    return Fail("--prefer " + args.Value("prefer") + ": " + reason.English());

  // Every output is checked before anything is written: none may be an input or another output.
  if (TReason why; !dryRun && !commandFiles.Output(output, "the merged file", !patchOut, &why))
    return Fail(why.English());
  const std::string reportPath = args.Value("report", "-");
  if (TReason why; args.Has("report") && !commandFiles.Output(reportPath, "the report", false, &why))
    return Fail(why.English());
  // On standard output the merged file goes alone; the report then only where --report sends it.
  if (args.Has("report") || dryRun || output != "-") {
    const bool json = args.Has("report") && FormatOfFileName(reportPath) == TFormat::Json;
    if (!WriteOutput(reportPath, json ? merge.ReportJson() : merge.ReportText(), &error))
      return Fail(error.English());
  }
  if (!merge.Notes().empty())
    Tell(Plural(merge.Notes().size(), "record", "records") + " of the mods that the stock file lacks were left out");
  if (merge.Unresolved() > 0) {
    std::string lines = merge.UnresolvedText();
    for (size_t start = 0; start < lines.size();) {
      const size_t end = std::min(lines.find('\n', start), lines.size());
      Tell(lines.substr(start, end - start));
      start = end + 1;
    }
    Tell(Plural(static_cast<size_t>(merge.Unresolved()), "conflict is", "conflicts are") + " left unresolved; " +
         (dryRun ? std::string("nothing would be written") : output + " was not written"));
    return ExitConflicts;
  }
  if (dryRun)
    return ExitOk;
  const auto put = [&merge](TRecordsAdapter& records, TReason* why) { return merge.ApplyTo(records, why); };
  if (patchOut) {
    std::unique_ptr<TGameFile> result = OpenGameFile(stock, nullptr, &error);
    if (result && result->Guard().Fingerprint().Hash != stockRead.Hash)
      return Fail(stock + " has been changed by another program since it was read; nothing was written");
    TReason reason;
    if (!result || !merge.ApplyTo(result->Records(), &reason))
      return Fail("the merged change patch cannot be made: " + (result ? reason : error).English());
    if (!WriteOutput(output, MakePatch(result->Records(), files.Stock->Records()), &error))
      return Fail(error.English());
  } else if (!WriteChangedCopy(
                 stock, stockRead, output, put,
                 [&] {
                   // The stock file and the mods are let go before the copy takes OUT's place.
                   merged.reset();
                   files = TMergeFiles();
                 },
                 // The stock file as read takes the merged values and is saved into the copy: the
                 // merge is done with it (its report is written).
                 &error, files.Stock.get())) {
    return Fail(error.English());
  }
  if (output != "-")
    Summary(args, output + " written.");
  return ExitOk;
}

}  // namespace Cli

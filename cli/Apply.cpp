// Applying data to a game file and saving it, for import and patch.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"

namespace Cli {

// Lists the refusals of `dataName` one per line, then what became of FILE; exit status 2.
int Refused(const std::string& dataName, const std::string& path, const TApplyReport& report)
{
  for (const TProblem& problem : report.Problems)
    Tell(dataName + ": " + (problem.Line > 0 ? "line " + IntToStr(problem.Line) + ": " : "") +
         problem.Reason.English());
  if (report.Unlisted > 0)
    Tell(dataName + ": ... and " + Plural(static_cast<size_t>(report.Unlisted), "more problem", "more problems"));
  if (report.Misread > 0)
    Tell(dataName + ": --force takes the changes that look like a spreadsheet's misreading as they are");
  return Fail(dataName + " refused (" + Plural(static_cast<size_t>(report.ProblemCount()), "problem", "problems") +
              "); " + path + " is left unchanged");
}

int ApplyAndSave(const TArguments& args, const TFileKind& kind, const std::string& dataName, const TApplier& apply,
                 const TReason* unusable, Exchange::TRead read)
{
  const std::string& path = args.Positional[0];
  const bool dryRun = args.Has("dry-run");
  TFileUpdate update;
  // The file is saved where it is, its backup beside it, and the summary goes to standard output:
  // none of them may land on the data read, nor standard output on the file.
  commandFiles.Input(path, "the game file");
  if (TReason why; !(dryRun ? commandFiles.StandardOutputFree(&why) : commandFiles.SaveInPlace(path, &why)))
    return Fail(why.English());
  if (TReason why; !UpdateGameFile(kind, path, apply, !dryRun, update, &why, read))
    return Fail(why.English());
  if (unusable && !unusable->Empty())
    return Fail(unusable->English());
  const TApplyReport& report = update.Report;
  if (report.Refused())
    return Refused(dataName, path, report);
  for (const TProblem& skipped : report.Skipped)
    Tell(dataName + ": line " + IntToStr(skipped.Line) + ": left out: " + skipped.Reason.English());
  if (!report.Conflicts.empty()) {
    Out(ConflictsText(report.Conflicts));
    if (!report.Forced) {
      Tell(dataName + ": " + Plural(report.Conflicts.size(), "value", "values") + " of " + path +
           (report.Conflicts.size() == 1 ? " differs" : " differ") + " from what the patch was made against; " + path +
           " is left unchanged (--force applies the patch over them)");
      return ExitDifferent;
    }
  }
  if (dryRun) {
    Out(ChangesText(update.Changes));
    Summary(args, report.Changes == 0 ? "No value changes; " + path + " is left as it was."
                                      : Plural(static_cast<size_t>(report.Changes), "value", "values") +
                                            " would change; " + path + " is left as it was (dry run).");
    return ExitOk;
  }
  Summary(args, update.Saved
                    ? Plural(static_cast<size_t>(report.Changes), "value", "values") + " changed; " + path + " saved."
                    : "No value changes; " + path + " is left as it was.");
  return ExitOk;
}

}  // namespace Cli

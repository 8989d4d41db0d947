// velkora-cli lint: the values outside the stock file's ranges or a rules file's bounds.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Checks.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"

namespace Cli {

int Lint(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("lint needs one FILE; see 'velkora-cli lint --help'");
  const std::string stockPath = args.Value("against");
  const std::string rulesPath = args.Value("rules");
  const std::string format = args.Value("format", "text");
  if (format != "text" && format != "json")
    return Fail("unknown lint format " + format + " (text or json)");
  if (stockPath.empty() && rulesPath.empty())
    return Fail("lint needs something to check against: --against STOCK, --rules RULES or both");
  // The margin defaults to 25. A value that cannot be read as a number, or that is negative, is
  // refused before any file is opened.
  double margin = 25;
  if (args.Has("margin") && (!ReadNumber(args.Value("margin"), margin) || margin < 0))
    return Fail("the margin " + args.Value("margin") + " is no percentage (a number of 0 or more)");
  TReason error;
  const std::unique_ptr<TGameFile> file = OpenGameFile(args.Positional[0], nullptr, &error);
  if (!file)
    return Fail(error.English());
  TValueChecks checks;
  if (!stockPath.empty()) {
    // The stock file reuses `error`; its failure ends the command before any check is made.
    const std::unique_ptr<TGameFile> stock = OpenGameFile(stockPath, nullptr, &error);
    if (!stock)
      return Fail(error.English());
    // Kinds are compared by address, so both files must have been detected as the very same kind
    // entry.
    if (&stock->Kind() != &file->Kind())
      return Fail(args.Positional[0] + " is a " + file->Kind().Name + " file and " + stockPath + " a " +
                  stock->Kind().Name + " file: a file is checked against a stock file of its kind");
    // The margin is handed on with the stock records to widen the ranges they give.
    checks.AddStockRanges(stock->Records(), margin);
  }
  if (!rulesPath.empty()) {
    std::string rules;
    // The rules may come from standard input, like any input read through ReadInput.
    if (!ReadInput(rulesPath, "the rules file", rules, &error))
      return Fail(error.English());
    // Rules are parsed against the checked file's records, so the fields they name must exist
    // there.
    if (TReason reason; !checks.AddRules(rules, file->Records(), &reason))
      return Fail(InputName(rulesPath) + ": " + reason.English());
  }
  const std::vector<TValueProblem> problems = CheckValues(file->Records(), checks);
  Out(format == "json" ? ProblemsJsonLines(file->Records(), problems) : ProblemsText(problems));
  // Any problem at all gives ExitDifferent; a clean file gives ExitOk.
  return problems.empty() ? ExitOk : ExitDifferent;
}

}  // namespace Cli

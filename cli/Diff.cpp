// velkora-cli diff: the values in which two game files differ.
#include "cli/Cli.h"

#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Text.h"

namespace Cli {

int Diff(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("diff needs FILE and OTHER; see 'velkora-cli diff --help'");
  const std::string& path = args.Positional[0];
  const std::string& otherPath = args.Positional[1];
  const std::string output = args.Value("output", "-");
  // The format follows a .json OUT only when --format is absent and OUT is a file; standard output
  // gets text unless asked otherwise.
  const std::string format =
      args.Value("format", ToFile(args) && FormatOfFileName(output) == TFormat::Json ? "json" : "text");
  if (format != "text" && format != "json")
    return Fail("unknown diff format " + format + " (text or json)");
  // Checked before either game file is opened: a difference list written over FILE or OTHER would
  // replace one of the files compared.
  for (const std::string& game : {path, otherPath})
    if (ToFile(args) && Files::SameFile(output, game))
      return Fail(output + " names the game file " + game + ": the differences would replace it; nothing was written");
  TReason error;
  const std::unique_ptr<TGameFile> file = OpenGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error.English());
  const std::unique_ptr<TGameFile> other = OpenGameFile(otherPath, nullptr, &error);
  if (!other)
    return Fail(error.English());
  // Kinds are compared as objects, by address, not by their names.
  if (&file->Kind() != &other->Kind())
    return Fail(path + " is a " + file->Kind().Name + " file and " + otherPath + " a " + other->Kind().Name +
                " file: only files of one kind can be compared");
  // Taken as the command's output only after both game files have become its inputs through
  // OpenGameFile, so the check can weigh it against them.
  if (TReason why; !commandFiles.Output(output, "the differences", false, &why))
    return Fail(why.English());
  // The differences are always computed, since they give the summary count and the exit status
  // even when the JSON text written is a patch made by MakePatch; records the patch leaves out are
  // told on standard error, not written.
  const std::vector<TDifference> differences = Compare(file->Records(), other->Records());
  std::string text;
  if (format == "json") {
    std::vector<TUnmatched> unmatched;
    text = MakePatch(file->Records(), other->Records(), &unmatched);
    for (const TUnmatched& record : unmatched)
      Tell("the patch leaves out " + JsonString(GameToUtf8(record.Record)) + ": " + record.Reason);
  } else {
    text = DifferencesText(differences);
  }
  if (!WriteOutput(output, text, &error))
    return Fail(error.English());
  if (ToFile(args))
    Summary(args, Plural(differences.size(), "difference", "differences") + " written to " + output + ".");
  return differences.empty() ? ExitOk : ExitDifferent;
}

}  // namespace Cli

// velkora-cli textconv: every value as a line, for git diff.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"

namespace Cli {

int Textconv(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("textconv needs one FILE; see 'velkora-cli textconv --help'");
  TReason error;
  TReason damage;
  const std::unique_ptr<TGameFile> file = OpenGameFile(args.Positional[0], &damage, &error);
  if (!file)
    return Fail(error.English());
  std::string text = RecordLines(file->Records());
  // A damaged file shows what could be read, and says so where the diff shows it.
  if (!damage.Empty())
    text += "(damaged: " + OneLine(damage.English()) + ")\n";
  Out(text);
  return ExitOk;
}

}  // namespace Cli

// velkora-cli info: a game file's kind, record count and problems.
#include "cli/Cli.h"

#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Text.h"

namespace Cli {

int Info(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("info needs one FILE; see 'velkora-cli info --help'");
  const std::string& path = args.Positional[0];
  // The format is checked before the file is opened, so a bad --format fails without reading
  // anything.
  const std::string format = args.Value("format", "text");
  if (format != "text" && format != "json")
    return Fail("unknown info format " + format + " (text or json)");
  TReason error;
  TReason damage;
  // Damage is collected separately from `error`: a damaged file still opens and is described.
  const std::unique_ptr<TGameFile> file = OpenGameFile(path, &damage, &error);
  if (!file)
    return Fail(error.English());
  TRecordsAdapter& records = file->Records();
  const bool scripts = file->Kind().Form.TextRecords;
  int scriptCount = 0;
  // The loop runs only for kinds with text records, and counts the listed records among them.
  for (int i = 0; scripts && i < records.Count(); ++i)
    scriptCount += records.Listed(i);
  if (format == "json") {
    // The problems array holds at most one string, the whole damage reason.
    Out("{\n  \"file\": " + JsonString(path) + ",\n  \"kind\": " + JsonString(file->Kind().Name) +
        ",\n  \"codePage\": " + JsonString(TCodePage::Game().Name()) + ",\n  \"records\": " +
        IntToStr(records.Count()) + (scripts ? ",\n  \"scripts\": " + IntToStr(scriptCount) : std::string()) +
        ",\n  \"problems\": [" + (damage.Empty() ? std::string() : JsonString(damage.English())) + "]\n}\n");
  } else {
    // OneLine keeps a multi-line damage reason on the single "problems:" line.
    Out("kind: " + std::string(file->Kind().Name) + "\nrecords: " + IntToStr(records.Count()) + "\n" +
        (scripts ? "scripts: " + IntToStr(scriptCount) + "\n" : std::string()) +
        "problems: " + (damage.Empty() ? std::string("none") : OneLine(damage.English())) + "\n");
  }
  // The description is printed first. A damaged file then still ends with a failure exit and its
  // reason on standard error.
  if (!damage.Empty())
    return Fail(path + ": " + damage.English());
  return ExitOk;
}

}  // namespace Cli

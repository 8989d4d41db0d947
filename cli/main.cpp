// velkora-cli: the records of the game files in bulk, for scripts and mod installers. Each
// command lives in a file of its own (cli/Cli.h lists them); this file picks the command.
#include "cli/Cli.h"

#include "binfile/Interrupts.h"
#include "binfile/Leftovers.h"

#include <map>
#include <new>
#include <optional>
#include <stdexcept>

namespace Cli {

namespace {

// Takes the arguments after the program name: strips the shared options that may come before the
// command, answers --version and help at once, then finds the command, parses its own options and
// runs it once the code page is chosen.
int Run(std::vector<std::string> args)
{
  // The options of every command (--code-page, -q) may also come before it.
  std::optional<std::string> codePage;
  // A -q before the command cannot go into the parsed options yet, since they are made only after
  // the command is known; it is carried over at the end.
  bool quietFirst = false;
  const std::string equals = "--code-page=";
  // Only leading options are taken off; the first other argument is the command. For "--code-page
  // v -q export f", codePage becomes "v", quietFirst is true and args ends as ["export", "f"].
  while (!args.empty() &&
         (args[0] == "--code-page" || args[0].rfind(equals, 0) == 0 || args[0] == "-q" || args[0] == "--quiet")) {
    if (args[0] == "-q" || args[0] == "--quiet") {
      quietFirst = true;
      args.erase(args.begin());
      continue;
    }
    // "--code-page=v" carries its value in the same argument, taken after the prefix's length and
    // erased alone; the separate form takes the next argument and erases both.
    const bool joined = args[0] != "--code-page";
    if (!joined && args.size() < 2)
      return Fail("the option --code-page needs a value");
    codePage = joined ? args[0].substr(equals.size()) : args[1];
    args.erase(args.begin(), args.begin() + (joined ? 1 : 2));
  }
  if (args.empty())
    return Fail("no command given; see 'velkora-cli --help'");
  const std::string& command = args[0];
  if (command == "--version") {
    Out("velkora-cli " VELKORA_VERSION "\n");
    return ExitOk;
  }
  if (command == "--help" || command == "-h" || command == "help") {
    // "help NAME" shows that command's help and fails on an unknown name; without a NAME the
    // general Usage is shown.
    const auto help = args.size() > 1 ? CommandHelp.find(args[1]) : CommandHelp.end();
    if (args.size() > 1 && help == CommandHelp.end())
      return Fail("unknown command " + args[1] + "; see 'velkora-cli --help'");
    Out(help != CommandHelp.end() ? help->second : Usage);
    return ExitOk;
  }
  // Options are keyed by spelling so that "-o" and "--output" lead to the same TOption, whose name
  // is the key the parsed options are stored under ("quiet", "code-page").
  struct TCommand {
    std::map<std::string, TOption> Options;  // by spelling
    int (*Run)(const TArguments&);
  };
  const TOption quiet{"quiet", false};
  const TOption output{"output", true};
  const TOption format{"format", true};
  const TOption dryRun{"dry-run", false};
  const TOption where{"where", true};
  const TOption skipRefused{"skip-refused", false};
  std::map<std::string, TCommand> commands = {
      {"export",
       {{{"--format", format},
         {"-o", output},
         {"--output", output},
         {"--bom", {"bom", false}},
         {"--notes", {"notes", true}},
         {"-q", quiet},
         {"--quiet", quiet}},
        Export}},
      {"import",
       {{{"--dry-run", dryRun},
         {"--force", {"force", false}},
         {"--notes", {"notes", true}},
         {"-q", quiet},
         {"--quiet", quiet}},
        Import}},
      {"patch",
       {{{"--dry-run", dryRun},
         {"--force", {"force", false}},
         {"--skip-missing", {"skip-missing", false}},
         {"-q", quiet},
         {"--quiet", quiet}},
        Patch}},
      {"diff", {{{"--format", format}, {"-o", output}, {"--output", output}, {"-q", quiet}, {"--quiet", quiet}}, Diff}},
      {"info", {{{"--format", format}, {"-q", quiet}, {"--quiet", quiet}}, Info}},
      {"merge",
       {{{"--base", {"base", true}},
         {"-o", output},
         {"--output", output},
         {"--prefer", {"prefer", true}},
         {"--resolve", {"resolve", true}},
         {"--report", {"report", true}},
         {"--dry-run", dryRun},
         {"-q", quiet},
         {"--quiet", quiet}},
        Merge}},
      {"textconv", {{{"-q", quiet}, {"--quiet", quiet}}, Textconv}},
      {"merge-driver", {{{"-q", quiet}, {"--quiet", quiet}}, MergeDriver}},
      {"lint",
       {{{"--against", {"against", true}},
         {"--rules", {"rules", true}},
         {"--margin", {"margin", true}},
         {"--format", format},
         {"-q", quiet},
         {"--quiet", quiet}},
        Lint}},
      {"find", {{{"-q", quiet}, {"--quiet", quiet}}, Find}},
      {"set",
       {{{"--where", where},
         {"--dry-run", dryRun},
         {"--skip-refused", skipRefused},
         {"-o", output},
         {"--output", output},
         {"-q", quiet},
         {"--quiet", quiet}},
        Set}},
      {"preset",
       {{{"--against", {"against", true}},
         {"--base", {"base", true}},
         {"--carry", {"carry", true}},
         {"--fields", {"fields", true}},
         {"--records", {"records", true}},
         {"--where", where},
         {"--dry-run", dryRun},
         {"--skip-refused", skipRefused},
         {"-o", output},
         {"--output", output},
         {"-q", quiet},
         {"--quiet", quiet}},
        Preset}},
  };
  // Each command takes --code-page after its name too; it is added here once instead of in every
  // entry above.
  for (auto& entry : commands)
    entry.second.Options["--code-page"] = {"code-page", true};
  const auto found = commands.find(command);
  if (found == commands.end())
    return Fail("unknown command " + command + "; see 'velkora-cli --help'");
  TArguments parsed;
  TReason error;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Only the arguments after the command name are parsed, against that command's own options, so
  // an option another command takes is refused here.
  if (!ParseArguments(rest, found->second.Options, parsed, &error))
    return Fail(error.English() + "; see 'velkora-cli " + command + " --help'");
  if (parsed.Help) {
    Out(CommandHelp.at(command));
    return ExitOk;
  }
  // An empty value marks quiet as given, the same as a -q after the command would.
  if (quietFirst)
    parsed.Options["quiet"] = std::string();
  // A --code-page after the command wins over one given before it.
  if (parsed.Has("code-page"))
    codePage = parsed.Value("code-page");
  // Before any game file is read.
  if (!ChooseCodePage(codePage, &error))
    return Fail(error.English());
  // The code page was chosen above, so every game file the command reads uses it.
  return found->second.Run(parsed);
}

}  // namespace

}  // namespace Cli

using namespace Cli;

int main(int argc, char** argv)
{
  // An interrupt removes the temporaries of the writes in progress (a save in place finishes first).
  Interrupts::CatchInterrupts();
  // Opening a game file sets right what an interrupted run left beside it; the user hears of it.
  Files::SetRecoveryReporter([](const std::string& notice) { Tell(notice); });
  int status = ExitError;
  try {
    // bad_alloc is caught before std::exception, from which it derives, so that running out of
    // memory gets its own message rather than the library's what() text.
    status = Run(Arguments(argc, argv));
  } catch (const std::bad_alloc&) {
    status = Fail("there is not enough memory for this command, so it stopped before it was done");
  } catch (const std::exception& e) {
    status = Fail(e.what());
  }
  // Whatever the command did, output that did not arrive is an error.
  if (TReason failure; !OutputTaken(&failure))
    status = Fail(failure.English());
  // The status may have been turned into a failure by output that was not taken, even after a
  // command that succeeded.
  return status;
}

// velkora-cli's command line: the arguments as UTF-8 and a command's options.
#include "cli/Cli.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

namespace Cli {

// Walks the arguments once. An argument is positional if it comes after "--", is shorter than two
// bytes (so "-" alone) or does not start with '-'. "--help" and "-h" set Help wherever they stand.
// Anything else must be a spelling in `options`. The first unknown or misused option returns
// false, with `out` already holding what came before it.
bool ParseArguments(const std::vector<std::string>& args, const std::map<std::string, TOption>& options,
                    TArguments& out, TReason* error)
{
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      out.Positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      out.Help = true;
      continue;
    }
    std::string spelling = arg;
    std::string value;
    bool hasValue = false;
    const size_t equals = arg.find('=');
    // Only a spelling that starts with "--" splits at its first '=': "--output=a=b" gives
    // "--output" and "a=b". A short "-o=x" is looked up whole and so is unknown.
    if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      spelling = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    const auto option = options.find(spelling);
    if (option == options.end()) {
      return Fail(error, TReason(Reasons::UnknownOption, {spelling}));
    }
    if (!option->second.TakesValue && hasValue) {
      return Fail(error, TReason(Reasons::OptionTakesNoValue, {spelling}));
    }
    // Without '=', the next argument is taken as the value whatever it looks like, so in "-o --"
    // the "--" is the value and does not end the options.
    if (option->second.TakesValue && !hasValue) {
      if (i + 1 >= args.size()) {
        return Fail(error, TReason(Reasons::OptionNeedsValue, {spelling}));
      }
      value = args[++i];
    }
    // An empty value is refused both as "--output=" and as an empty next argument.
    if (option->second.TakesValue && value.empty()) {
      return Fail(error, TReason(Reasons::OptionNeedsNonEmptyValue, {spelling}));
    }
    // Keyed by the option's Name, not its spelling, so two spellings of one option share an entry
    // and the later one wins; a flag is stored with an empty value.
    out.Options[option->second.Name] = value;
  }
  return true;
}

std::vector<std::string> Arguments(int argc, char** argv)
{
  std::vector<std::string> args;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  // Index 0, the program name, is skipped as on the other branch; when CommandLineToArgvW fails,
  // `wide` is null and no arguments are returned.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide && i < count; ++i) {
    // With -1 as the input length, the measured length counts the terminating null. The string is
    // sized one less, and the null written by the second call lands on the terminator std::string
    // keeps after its size.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1)
      WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
    args.push_back(arg);
  }
  LocalFree(wide);
  // Exported data goes to standard output byte for byte (its CR LF line ends included), and
  // lines end in LF on both outputs, as elsewhere.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#else
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
#endif
  return args;
}

}  // namespace Cli

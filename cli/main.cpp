// velkora-cli: the records of the game files in bulk, for scripts and mod installers.
#include "binfile/Binaryfile.h"
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "binfile/Interrupts.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Checks.h"
#include "exchange/CommandFiles.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Merge.h"
#include "exchange/Text.h"
#include "kinds/FileKinds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

namespace fs = std::filesystem;
using namespace Exchange;

namespace {

// Exit statuses: 0 done (diff: no difference), 1 diff found differences, patch, merge or
// merge-driver conflicts, lint problems; 2 error.
constexpr int ExitOk = 0;
constexpr int ExitDifferent = 1;
constexpr int ExitError = 2;
// merge and merge-driver: 1 when conflicts are left and nothing was written.
constexpr int ExitConflicts = 1;

// A line on standard error is cut after this many bytes.
constexpr size_t LongestLine = 500;

const char* const Usage =
    "Usage: velkora-cli COMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Exports, imports, patches and compares the records of the game's vehicles.bin,\n"
    "predmety.def (weapons) and scene2.bin files. The kind of a file is told from its first bytes.\n"
    "\n"
    "Commands:\n"
    "  export FILE [--format csv|json] [-o OUT] [--bom]\n"
    "                                                 write every record's values\n"
    "  import FILE DATA [--dry-run] [--force]         apply exported values and save FILE\n"
    "  patch FILE PATCH [--dry-run] [--force] [--skip-missing]\n"
    "                                                 apply a change patch and save FILE\n"
    "  diff FILE OTHER [--format text|json] [-o OUT]  list the values in which two files differ\n"
    "  info FILE [--format text|json]                 show a file's kind, record count and problems\n"
    "  merge --base STOCK MOD... -o OUT [--dry-run]   merge mods of one stock file field by field\n"
    "  textconv FILE                                  print every value as a line, for git diff\n"
    "  merge-driver BASE OURS THEIRS PATH             merge a file for git (a merge driver)\n"
    "  lint FILE [--against STOCK] [--rules RULES]    list the values outside the stock file's\n"
    "                                                 ranges or a rules file's bounds\n"
    "\n"
    "Every command takes -h or --help (its details), -q or --quiet (no summary line) and --\n"
    "(the end of the options: what follows is a name even if it begins with -). A DATA or PATCH\n"
    "given as - is read from standard input, an OUT given as - is standard output.\n"
    "\n"
    "--code-page PAGE, before the command or among its options, names the code page of the game's\n"
    "text: auto (the default: on Windows the system's ANSI code page, elsewhere the one of the\n"
    "language of LC_ALL, LC_MESSAGES or LANG), or 874, 1250 to 1258 (also as cp1250 or\n"
    "windows-1250). Without it the environment variable VELKORA_CODE_PAGE is taken.\n"
    "\n"
    "Data (exports, differences, listings) goes to standard output or OUT. A command that saves\n"
    "FILE or writes OUT ends with one summary line on standard output, unless -q is given.\n"
    "Problems go to standard error, one per line, each beginning \"velkora-cli: \".\n"
    "\n"
    "Exit status: 0 done (diff: no difference), 1 diff found differences, patch, merge or\n"
    "merge-driver found conflicts, or lint found problems, 2 error (refused data, a damaged or\n"
    "unreadable file, a failed write).\n"
    "'velkora-cli --version' shows the version.\n";

const std::map<std::string, const char*> CommandHelp = {
    {"export",
     "Usage: velkora-cli export FILE [--format csv|json] [-o OUT] [--bom] [-q]\n"
     "\n"
     "Writes every record of FILE in file order: its index, its name and every value the editor\n"
     "shows and edits, under the editor's row labels. Floats are written in the shortest form that\n"
     "reads back as the same value, with \".\" as the decimal point, in E notation where that is\n"
     "shorter (1e-20, 3e+16; a whole number below 16777216 as it is).\n"
     "  --format csv    CSV with one header row, every text in quotes (the default; JSON when\n"
     "                  OUT ends in .json, in any letter case)\n"
     "  --format json   JSON: {\"kind\": ..., \"codePage\": ..., \"records\": [{\"Index\": 0, ...}]}\n"
     "  -o OUT          write to OUT instead of standard output (- is standard output); OUT is\n"
     "                  replaced as a whole, and never when it is FILE itself under any name;\n"
     "                  a pipe or a device is written as a stream, a read-only OUT refused\n"
     "  --bom           begin the CSV with a UTF-8 byte-order mark, for spreadsheets that read a\n"
     "                  file without one in the system's code page (Excel opening a CSV by a\n"
     "                  double click)\n"
     "  -q, --quiet     no summary line\n"
     "For a scene file OUT is a folder: each script goes into a text file of its own, named by\n"
     "record index and name, and an index file (index.csv, or index.json with --format json)\n"
     "lists them.\n"
     "A damaged FILE is refused ('velkora-cli info' tells what is wrong).\n"
     "Everything is written as UTF-8, the script files too; game text is converted in the game's\n"
     "code page (see --code-page in 'velkora-cli --help'), which the JSON names as \"codePage\".\n"
     "Import reads script files as UTF-8 with or without a byte-order mark.\n"},
    {"import",
     "Usage: velkora-cli import FILE DATA [--dry-run] [--force] [-q]\n"
     "\n"
     "Applies the values of DATA (as export writes it, CSV or JSON, told by its content; - reads\n"
     "it from standard input) to the records of FILE that its rows name by index, each checked\n"
     "against the record's name, by the editor's own rules, and saves FILE. Every row is checked\n"
     "first: if any row cannot be applied (unknown record, another name, a value the editor would\n"
     "refuse), nothing is applied, FILE is left as it was and each refusal is listed by line.\n"
     "For a scene file DATA is the folder that export wrote (or its index file).\n"
     "  --dry-run     list each value that would change and write nothing:\n"
     "                  \"<name>\" (record <index>): <field> \"<old value>\" -> \"<new value>\"\n"
     "                (names and values as JSON strings)\n"
     "  --force       take changed texts that look like UTF-8 read in the wrong character set\n"
     "                (\"cafÃ©\" for \"café\", as a spreadsheet that opened the export without\n"
     "                being told it is UTF-8 saves them), which are refused otherwise\n"
     "  -q, --quiet   no summary line\n"
     "FILE is saved as the editor saves it, in place (a hard link to it stays one; a scene whose\n"
     "scripts change length is rebuilt through a copy that takes its place), and only if FILE is\n"
     "still as it was read; FILE as it was is first copied to its backup FILE.bak, replacing an\n"
     "older one. A read-only FILE is refused and nothing is written. Ctrl+C lets a save that has\n"
     "begun finish. A damaged FILE is refused.\n"},
    {"patch",
     "Usage: velkora-cli patch FILE PATCH [--dry-run] [--force] [--skip-missing] [-q]\n"
     "\n"
     "Applies a change patch (JSON, as 'diff --format json' writes it; - reads it from standard\n"
     "input) to the records of FILE that its entries name, and saves FILE. A name that no record\n"
     "has, or more than one record has, is refused. Like import, it applies all of the patch or\n"
     "nothing, and saves the same way: FILE as it was becomes FILE.bak.\n"
     "Where the patch tells what a value was and FILE holds neither that nor the patch's new value\n"
     "(the file has been changed since the patch was made, by a game update for example), the\n"
     "value is a conflict. Conflicts are listed on standard output, one per line:\n"
     "  \"<name>\" (record <index>): <field> is \"<value now>\" here; the patch changes \"<was>\" to \"<new>\"\n"
     "and then nothing is written and the exit status is 1.\n"
     "  --force          apply the patch over conflicts (they are still listed)\n"
     "  --skip-missing   leave out the records the patch names that FILE does not have (each\n"
     "                   told on standard error) instead of refusing the patch\n"
     "  --dry-run        list each value that would change, as import does, and write nothing\n"
     "  -q, --quiet      no summary line\n"},
    {"diff",
     "Usage: velkora-cli diff FILE OTHER [--format text|json] [-o OUT] [-q]\n"
     "\n"
     "Lists the values in which FILE differs from OTHER, a file of the same kind, pairing the\n"
     "records by name (the n-th record of a name with the n-th of the same name).\n"
     "  --format text   one line per difference (the default):\n"
     "    \"<name>\" (record <i>): <field> is \"<value>\" here, \"<other value>\" in the other file\n"
     "    \"<name>\" (record <i>, <j> in the other file): <field> is ... (as above)\n"
     "    \"<name>\" (record <i>): not in the other file\n"
     "    \"<name>\" (record <j> of the other file): not in this file\n"
     "                  Names and values are JSON strings: in quotes, with \\\" \\\\ \\n \\r \\t and\n"
     "                  \\uXXXX for quotes, backslashes and control characters.\n"
     "  --format json   a change patch holding FILE's values where they differ from OTHER's;\n"
     "                  'velkora-cli patch' applies it to another file. Records it cannot name\n"
     "                  (no name, a name not unique in both files, in one file only) are listed\n"
     "                  under \"unmatched\" and each told on standard error.\n"
     "  -o OUT          write to OUT instead of standard output (- is standard output); JSON\n"
     "                  when OUT ends in .json and no --format is given\n"
     "  -q, --quiet     no summary line\n"
     "Exit status: 0 when the files do not differ, 1 when they do, 2 on error.\n"},
    {"lint",
     "Usage: velkora-cli lint FILE [--against STOCK] [--rules RULES] [--margin PERCENT]\n"
     "                        [--format text|json]\n"
     "\n"
     "Checks the values of FILE, one problem per line, and changes nothing:\n"
     "  --against STOCK    against the range each value spans in STOCK, a file of the same kind\n"
     "                     (typically the game's own), widened by the margin\n"
     "  --margin PERCENT   how far beyond the stock range a value may lie, in percent of the\n"
     "                     range's ends (default 25: 800 to 6000 becomes 600 to 7500)\n"
     "  --rules RULES      against the rules of a JSON file: {\"kind\": \"vehicles\", \"rules\":\n"
     "                     [{\"field\": \"Weight\", \"minimum\": 500, \"maximum\": 8000},\n"
     "                      {\"field\": \"SoundType\", \"allowed\": [\"Pistol\", \"Rifle\"]}]}\n"
     "  --format text      \"<name>\" (record <index>): <reason> (the default; the name as a\n"
     "                     JSON string)\n"
     "  --format json      one JSON object per line: index, record, field, value, reason\n"
     "Give --against, --rules or both. Exit status: 0 when no value is outside, 1 when any is,\n"
     "2 on error.\n"},
    {"info",
     "Usage: velkora-cli info FILE [--format text|json]\n"
     "\n"
     "Shows the kind of FILE, the number of records read from it and any problem found while\n"
     "reading it.\n"
     "  --format text   \"kind: ...\", \"records: ...\", for a scene \"scripts: ...\", and\n"
     "                  \"problems: ...\" (\"none\" for a whole file), one per line (the default)\n"
     "  --format json   {\"file\": ..., \"kind\": ..., \"codePage\": ..., \"records\": ...,\n"
     "                   [\"scripts\": ...,] \"problems\": [...]}\n"
     "Exit status: 0 for a whole file, 2 for a damaged one (told on standard error as well) or\n"
     "on error.\n"},
    {"merge",
     "Usage: velkora-cli merge --base STOCK MOD... -o OUT [--prefer last|first|MOD]\n"
     "                         [--resolve FILE] [--report FILE] [--dry-run] [-q]\n"
     "\n"
     "Merges mods of the stock file STOCK, given in load order: each MOD a modded copy of STOCK\n"
     "or a change patch ('diff --format json') made against it. Records are paired by name;\n"
     "each value a mod changes is taken; a mod that lacks a record or leaves a value as it is\n"
     "changes nothing there. Values that several mods change alike are taken once; scripts that\n"
     "several mods change are merged line by line. Values that mods change differently are\n"
     "conflicts, to be resolved:\n"
     "  --prefer last|first|MOD  every conflict takes the last or first mod's value (in load\n"
     "                           order), or MOD's where MOD changed it\n"
     "  --resolve FILE           a resolution file (JSON):\n"
     "                           {\"resolve\": {\"<record>\": {\"<field>\": \"<mod>\"}}}, or\n"
     "                           {\"value\": \"<value>\"} in place of the mod; it goes first\n"
     "A MOD is named by its path as given, its file name, or its place in load order (1, 2, ...).\n"
     "The report lists every changed value with the mod it comes from and every conflict with\n"
     "each mod's value; it goes to standard output, or with --report FILE to FILE (JSON when FILE\n"
     "ends in .json). While any conflict is unresolved nothing is written and the exit status\n"
     "is 1. Otherwise OUT is written: a copy of STOCK with the merged values, saved by the\n"
     "editor's own save, which takes OUT's place only once complete (an existing OUT is kept as\n"
     "OUT.bak first); an OUT ending in .json gets the merged change patch instead. An OUT of -\n"
     "(standard output), a pipe or a device gets the merged file as a stream; on standard output\n"
     "it goes alone, and the report only where --report sends it. OUT and the report may be\n"
     "neither STOCK, a MOD, the resolution file nor each other, under any name.\n"
     "  --dry-run                merge and report, but write nothing\n"
     "  -q, --quiet              no summary line\n"
     "Exit status: 0 merged, 1 conflicts left unresolved, 2 error.\n"},
    {"textconv",
     "Usage: velkora-cli textconv FILE\n"
     "\n"
     "Prints every value of FILE as a line of text, in file order: \"<record>: <field> = <value>\",\n"
     "and each line of a script as \"<record>: Script | <line>\". For git's textconv, so that git\n"
     "diff and git log -p show the changes of these binary files as changed lines.\n"},
    {"merge-driver",
     "Usage: velkora-cli merge-driver BASE OURS THEIRS PATH\n"
     "\n"
     "A git merge driver (git passes %O %A %B %P): merges the changes OURS and THEIRS made to\n"
     "BASE as 'merge' does. When they merge cleanly the result is written into OURS and the exit\n"
     "status is 0. On a conflict, or when the two differ in anything but the values merged,\n"
     "OURS is left as it is, the conflicts go to standard error and the exit status is 1, so\n"
     "that git reports a conflict.\n"},
};

// ---- Output

// Whether standard output has failed, and why.
std::string outputFailure;

#ifdef _WIN32
// Writes `text` (UTF-8) as wide text when the standard handle `which` is a console, which would
// show UTF-8 bytes in its own code page; false when it is none (a file, a pipe). `failed` tells
// whether the console took it.
bool ToConsole(DWORD which, const std::string& text, bool& failed)
{
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode))
    return false;
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  DWORD written = 0;
  failed = !WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  return true;
}
#endif

// Writes `text` (UTF-8) to standard output: as it is to a file or a pipe, to a console as wide
// text. After a failure nothing more is written; main reports it.
void Out(const std::string& text)
{
  if (!outputFailure.empty() || text.empty())
    return;
#ifdef _WIN32
  bool failed = false;
  if (ToConsole(STD_OUTPUT_HANDLE, text, failed)) {
    if (failed)
      outputFailure = "the console does not take it";
    return;
  }
#endif
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    outputFailure = errno != 0 ? std::strerror(errno) : "the write failed";
}

// Writes one line (UTF-8) to standard error, as Out does; a failure there cannot be told.
void SayError(const std::string& line)
{
#ifdef _WIN32
  bool failed = false;
  if (ToConsole(STD_ERROR_HANDLE, line, failed))
    return;
#endif
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// `text` as one short line: control characters written as escapes (\n, \t, \u0001), and what
// goes beyond LongestLine bytes cut off at a character's start.
std::string OneLine(const std::string& text)
{
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      const std::string escaped = JsonString(std::string(1, c));
      line += escaped.substr(1, escaped.size() - 2);
    } else {
      line += c;
    }
  }
  if (line.size() > LongestLine) {
    size_t cut = LongestLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
      --cut;
    line = line.substr(0, cut) + " [...]";
  }
  return line;
}

// Tells one thing on standard error, as "velkora-cli: <text>".
void Tell(const std::string& text) { SayError("velkora-cli: " + OneLine(text) + "\n"); }

// Reports an error: one line on standard error, exit status 2.
int Fail(const std::string& message)
{
  Tell(message);
  return ExitError;
}

std::string Plural(size_t n, const char* one, const char* many)
{
  return IntToStr(static_cast<int64_t>(n)) + " " + (n == 1 ? one : many);
}

// ---- Arguments

struct TOption {
  std::string Name;
  bool TakesValue = false;
};

// A command's arguments: the positional ones and the options given (a flag's value is empty).
struct TArguments {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Options;
  bool Help = false;

  bool Has(const std::string& name) const { return Options.count(name) > 0; }
  // The option's value, or `otherwise` when it is not given.
  std::string Value(const std::string& name, const std::string& otherwise = std::string()) const
  {
    const auto found = Options.find(name);
    return found == Options.end() ? otherwise : found->second;
  }
};

// Splits `args` by the options the command takes (by spelling); false with `error` otherwise.
// "--" ends the options; "-" alone is an argument.
bool ParseArguments(const std::vector<std::string>& args, const std::map<std::string, TOption>& options,
                    TArguments& out, std::string* error)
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
    if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      spelling = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    const auto option = options.find(spelling);
    if (option == options.end()) {
      *error = "unknown option " + spelling;
      return false;
    }
    if (!option->second.TakesValue && hasValue) {
      *error = "the option " + spelling + " takes no value";
      return false;
    }
    if (option->second.TakesValue && !hasValue) {
      if (i + 1 >= args.size()) {
        *error = "the option " + spelling + " needs a value";
        return false;
      }
      value = args[++i];
    }
    out.Options[option->second.Name] = value;
  }
  return true;
}

// ---- Files

// The kind of the game file at `path`, or null with `error`.
const TFileKind* KindOf(const std::string& path, std::string* error)
{
  if (path == "-") {
    *error = "a game file cannot be read from standard input: name the file (a file named - as ./-)";
    return nullptr;
  }
  const TFileKind* kind = Kinds::Detect(path);
  std::error_code ec;
  if (!kind)
    *error = TBinaryFile::FileLength(path) < 0 || fs::is_directory(fs::u8path(path), ec)
                 ? path + " cannot be opened"
                 : path + " is no vehicles, weapons or scene file (unknown file kind)";
  return kind;
}

// The game file at `path`, or null with `error`; a damaged file is refused unless `damage` is
// given, which then says what is wrong with it.
std::unique_ptr<TGameFile> OpenGameFile(const std::string& path, std::string* damage, std::string* error)
{
  const TFileKind* kind = KindOf(path, error);
  return kind ? Exchange::LoadGameFile(*kind, path, damage, error) : nullptr;
}

// The files the command reads and writes, for the checks of its writes.
TCommandFiles commandFiles;

// The bytes of standard input, all of them up to LargestData; false with `error`.
bool ReadStandardInput(std::string& bytes, std::string* error)
{
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    if (static_cast<int64_t>(bytes.size()) > LargestData) {
      bytes.clear();
      *error = "standard input cannot be read (" + Files::TooLarge(LargestData) + ")";
      return false;
    }
    if (got < sizeof buffer)
      break;
  }
  if (!std::ferror(stdin))
    return true;
  *error = "standard input cannot be read";
  return false;
}

// Reads the data, patch, rules or resolution file `name` (- for standard input), which `what`
// names, and takes it as an input of the command; false with `error`.
bool ReadInput(const std::string& name, const std::string& what, std::string& bytes, std::string* error)
{
  if (name == "-")
    return ReadStandardInput(bytes, error);
  std::string why;
  if (Files::ReadFileUpTo(name, LargestData, bytes, &why)) {
    commandFiles.Input(name, what, bytes);
    return true;
  }
  *error = name + " cannot be read (" + why + ")";
  return false;
}

// How an input is named in messages.
std::string InputName(const std::string& name) { return name == "-" ? "standard input" : name; }

// Writes `text` to the output `output` (checked by commandFiles.Output), standard output for "-".
bool WriteOutput(const std::string& output, const std::string& text, std::string* error)
{
  if (output == "-") {
    Out(text);
    return true;
  }
  return commandFiles.Write(output, text, error);
}

// Whether OUT is a file (not standard output).
bool ToFile(const TArguments& args) { return args.Value("output", "-") != "-"; }

// The summary line of a command that saved or wrote a file, unless -q.
void Summary(const TArguments& args, const std::string& line)
{
  if (!args.Has("quiet"))
    Out(line + "\n");
}

// ---- Commands

int Export(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("export needs one FILE; see 'velkora-cli export --help'");
  const std::string& path = args.Positional[0];
  const std::string output = args.Value("output", "-");
  TFormat format = TFormat::Csv;
  if (args.Has("format")) {
    if (args.Value("format") == "json")
      format = TFormat::Json;
    else if (args.Value("format") != "csv")
      return Fail("unknown export format " + args.Value("format") + " (csv or json)");
  } else if (ToFile(args)) {
    format = FormatOfFileName(output).value_or(TFormat::Csv);
  }
  std::string error;
  const std::unique_ptr<TGameFile> file = OpenGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error);
  const TRecordsAdapter& records = file->Records();
  const auto exportToFolder = records.Kind().Form.ExportToFolder;
  const bool scripts = exportToFolder != nullptr;
  if (scripts && !ToFile(args))
    return Fail("a scene's scripts are exported into a folder: give it with -o FOLDER");
  if (args.Has("bom") && (scripts || format != TFormat::Csv))
    return Fail("--bom is for a CSV export of records (JSON and script files are read as UTF-8 without one)");
  std::string target;
  if (ToFile(args) && ExportWouldReplace(records, output, format, path, &target))
    return Fail(target + " names the game file " + path + ": the export would replace it; nothing was written");
  commandFiles.Input(path, "the game file", file->Guard().Fingerprint());
  if (!scripts && !commandFiles.Output(output, "the export", false, &error))
    return Fail(error);

  size_t listed = 0;
  for (int i = 0; i < records.Count(); ++i)
    listed += records.Listed(i);
  if (scripts) {
    if (!exportToFolder(records, output, format, &error))
      return Fail(error);
    Summary(args, Plural(listed, "script", "scripts") + " and " +
                      (format == TFormat::Json ? "index.json" : "index.csv") + " written to " + output + ".");
    return ExitOk;
  }
  if (!WriteOutput(output, (args.Has("bom") ? "\xEF\xBB\xBF" : "") + ExportRecords(records, format), &error))
    return Fail(error);
  if (ToFile(args))
    Summary(args, Plural(listed, "record", "records") + " written to " + output + ".");
  return ExitOk;
}

// Lists the refusals of `dataName` one per line, then what became of FILE; exit status 2.
int Refused(const std::string& dataName, const std::string& path, const TApplyReport& report)
{
  for (const TProblem& problem : report.Problems)
    Tell(dataName + ": " + (problem.Line > 0 ? "line " + IntToStr(problem.Line) + ": " : "") + problem.Reason);
  if (report.Misread > 0)
    Tell(dataName + ": --force takes texts that look like UTF-8 read in the wrong character set as they are");
  return Fail(dataName + " refused (" + Plural(report.Problems.size(), "problem", "problems") + "); " + path +
              " is left unchanged");
}

// Applies data to FILE and saves it, all or nothing (UpdateGameFile), and tells how it went.
int ApplyAndSave(const TArguments& args, const TFileKind& kind, const std::string& dataName, const TApplier& apply)
{
  const std::string& path = args.Positional[0];
  const bool dryRun = args.Has("dry-run");
  TFileUpdate update;
  std::string error;
  if (!UpdateGameFile(kind, path, apply, !dryRun, update, &error))
    return Fail(error);
  const TApplyReport& report = update.Report;
  if (report.Refused())
    return Refused(dataName, path, report);
  for (const TProblem& skipped : report.Skipped)
    Tell(dataName + ": line " + IntToStr(skipped.Line) + ": left out: " + skipped.Reason);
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

int Import(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("import needs FILE and DATA; see 'velkora-cli import --help'");
  const std::string& path = args.Positional[0];
  const std::string& dataPath = args.Positional[1];
  std::string error;
  const TFileKind* kind = KindOf(path, &error);
  if (!kind)
    return Fail(error);
  std::string data;
  if (kind->Form.ImportFromFolder) {
    std::error_code ec;
    if (dataPath == "-")
      return Fail("a scene's scripts are imported from the folder that export wrote, not from standard input");
    if (!fs::exists(fs::u8path(dataPath), ec))
      return Fail(dataPath + " cannot be opened");
  } else if (!ReadInput(dataPath, "the data", data, &error)) {
    return Fail(error);
  }
  return ApplyAndSave(args, *kind, InputName(dataPath), [&](TRecordsAdapter& records, bool apply) {
    TImportOptions options;
    options.TakeMisreadText = args.Has("force");
    const auto importFromFolder = records.Kind().Form.ImportFromFolder;
    return importFromFolder ? importFromFolder(records, dataPath, apply, Kinds::All())
                            : ImportRecords(records, data, apply, Kinds::All(), options);
  });
}

int Patch(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("patch needs FILE and PATCH; see 'velkora-cli patch --help'");
  const std::string& path = args.Positional[0];
  const std::string& patchPath = args.Positional[1];
  std::string error;
  const TFileKind* kind = KindOf(path, &error);
  if (!kind)
    return Fail(error);
  std::string patch;
  if (!ReadInput(patchPath, "the patch", patch, &error))
    return Fail(error);
  TPatchOptions options;
  options.Force = args.Has("force");
  options.SkipMissing = args.Has("skip-missing");
  return ApplyAndSave(args, *kind, InputName(patchPath), [&](TRecordsAdapter& records, bool apply) {
    return ApplyPatch(records, patch, apply, Kinds::All(), options);
  });
}

int Diff(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("diff needs FILE and OTHER; see 'velkora-cli diff --help'");
  const std::string& path = args.Positional[0];
  const std::string& otherPath = args.Positional[1];
  const std::string output = args.Value("output", "-");
  const std::string format =
      args.Value("format", ToFile(args) && FormatOfFileName(output) == TFormat::Json ? "json" : "text");
  if (format != "text" && format != "json")
    return Fail("unknown diff format " + format + " (text or json)");
  for (const std::string& game : {path, otherPath})
    if (ToFile(args) && Files::SameFile(output, game))
      return Fail(output + " names the game file " + game + ": the differences would replace it; nothing was written");
  std::string error;
  const std::unique_ptr<TGameFile> file = OpenGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error);
  const std::unique_ptr<TGameFile> other = OpenGameFile(otherPath, nullptr, &error);
  if (!other)
    return Fail(error);
  if (&file->Kind() != &other->Kind())
    return Fail(path + " is a " + file->Kind().Name + " file and " + otherPath + " a " + other->Kind().Name +
                " file: only files of one kind can be compared");
  commandFiles.Input(path, "the game file", file->Guard().Fingerprint());
  commandFiles.Input(otherPath, "the game file", other->Guard().Fingerprint());
  if (!commandFiles.Output(output, "the differences", false, &error))
    return Fail(error);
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
    return Fail(error);
  if (ToFile(args))
    Summary(args, Plural(differences.size(), "difference", "differences") + " written to " + output + ".");
  return differences.empty() ? ExitOk : ExitDifferent;
}

int Info(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("info needs one FILE; see 'velkora-cli info --help'");
  const std::string& path = args.Positional[0];
  const std::string format = args.Value("format", "text");
  if (format != "text" && format != "json")
    return Fail("unknown info format " + format + " (text or json)");
  std::string error;
  std::string damage;
  const std::unique_ptr<TGameFile> file = OpenGameFile(path, &damage, &error);
  if (!file)
    return Fail(error);
  TRecordsAdapter& records = file->Records();
  const bool scripts = file->Kind().Form.TextRecords;
  int scriptCount = 0;
  for (int i = 0; scripts && i < records.Count(); ++i)
    scriptCount += records.Listed(i);
  if (format == "json") {
    Out("{\n  \"file\": " + JsonString(path) + ",\n  \"kind\": " + JsonString(file->Kind().Name) +
        ",\n  \"codePage\": " + JsonString(TCodePage::Game().Name()) + ",\n  \"records\": " +
        IntToStr(records.Count()) + (scripts ? ",\n  \"scripts\": " + IntToStr(scriptCount) : std::string()) +
        ",\n  \"problems\": [" + (damage.empty() ? std::string() : JsonString(damage)) + "]\n}\n");
  } else {
    Out("kind: " + std::string(file->Kind().Name) + "\nrecords: " + IntToStr(records.Count()) + "\n" +
        (scripts ? "scripts: " + IntToStr(scriptCount) + "\n" : std::string()) +
        "problems: " + (damage.empty() ? std::string("none") : OneLine(damage)) + "\n");
  }
  if (!damage.empty())
    return Fail(path + ": " + damage);
  return ExitOk;
}

// `copy` (a safe replacement of some target) made a copy of `source`, which must still hold the
// bytes `read` when it was read, with `put` applied to its records, saved by its file's own save.
// False with `error`; the copy goes with `copy` then.
bool SaveChangedCopy(const std::string& source, const TFileFingerprint& read, TSafeReplacement& copy,
                     const std::function<bool(TRecordsAdapter&, std::string*)>& put, std::string* error)
{
  std::string why;
  uint64_t copied = 0;
  if (!copy.Open(&why) || !copy.CopyFrom(source, &copied, &why) || !copy.Close(&why)) {
    *error = "a working copy " + copy.TemporaryPath() + " cannot be made (" + why + ")";
    return false;
  }
  // A copy of other bytes than those read would carry values that neither the file as read nor
  // any mod holds.
  if (copied != read.Hash) {
    *error = source + " has been changed by another program since it was read";
    return false;
  }
  // The copy's save backs the copy up first: that backup is no one's, and goes at once (or with an
  // interrupt). So does the journal of the copy's save, which an interrupt would leave beside the
  // copy it removes.
  const std::string ownBackup = copy.TemporaryPath() + ".bak";
  const Interrupts::TTemporary removedOnInterrupt(ownBackup);
  const Interrupts::TTemporary journalRemovedOnInterrupt(TRollbackJournal::PathOf(copy.TemporaryPath()));
  std::unique_ptr<TGameFile> file = OpenGameFile(copy.TemporaryPath(), nullptr, error);
  const bool saved = file && put(file->Records(), &why) && file->Save();
  if (file && why.empty())
    why = file->ErrorString();
  file.reset();
  Files::RemoveFile(ownBackup);
  if (saved)
    return true;
  if (error->empty())
    *error = why.empty() ? copy.TemporaryPath() + " could not be saved" : why;
  return false;
}

// A name in the system's folder for temporary files that no other file has yet.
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

int Merge(const TArguments& args)
{
  const std::string stock = args.Value("base");
  const std::string output = args.Value("output");
  const bool dryRun = args.Has("dry-run");
  if (stock.empty() || args.Positional.empty())
    return Fail("merge needs --base STOCK and at least one MOD; see 'velkora-cli merge --help'");
  if (output.empty() && !dryRun)
    return Fail("merge needs -o OUT (or --dry-run); see 'velkora-cli merge --help'");
  std::string error;
  TMergeFiles files;
  if (!LoadMergeFiles(stock, args.Positional, Kinds::Detect, Kinds::All(), files, &error))
    return Fail(error);
  const TFileFingerprint stockRead = files.Stock->Guard().Fingerprint();
  commandFiles.Input(stock, "the stock file", stockRead);
  for (size_t m = 0; m < files.ModNames.size(); ++m)
    commandFiles.Input(files.ModNames[m], "the mod", files.ModsRead[m]);
  auto merged = std::make_unique<TMerge>(files.Stock->Records(), files.MergeMods());
  TMerge& merge = *merged;
  if (args.Has("resolve")) {
    const std::string resolve = args.Value("resolve");
    std::string json;
    if (!ReadInput(resolve, "the resolution file", json, &error))
      return Fail(error);
    if (!merge.Resolve(json, &error))
      return Fail("the resolution file " + InputName(resolve) + " cannot be used: " + error);
  }
  if (args.Has("prefer") && !merge.Prefer(args.Value("prefer"), &error))
    return Fail("--prefer " + args.Value("prefer") + ": " + error);

  // Every output is checked before anything is written: none may be an input or another output.
  const bool patchOut = FormatOfFileName(output) == TFormat::Json;
  if (!dryRun && !commandFiles.Output(output, "the merged file", !patchOut, &error))
    return Fail(error);
  const std::string reportPath = args.Value("report", "-");
  if (args.Has("report") && !commandFiles.Output(reportPath, "the report", false, &error))
    return Fail(error);
  // On standard output the merged file goes alone; the report then only where --report sends it.
  if (args.Has("report") || dryRun || output != "-") {
    const bool json = args.Has("report") && FormatOfFileName(reportPath) == TFormat::Json;
    if (!WriteOutput(reportPath, json ? merge.ReportJson() : merge.ReportText(), &error))
      return Fail(error);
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
  const auto put = [&merge](TRecordsAdapter& records, std::string* why) { return merge.ApplyTo(records, why); };
  if (patchOut) {
    std::unique_ptr<TGameFile> result = OpenGameFile(stock, nullptr, &error);
    if (result && result->Guard().Fingerprint().Hash != stockRead.Hash)
      return Fail(stock + " has been changed by another program since it was read; nothing was written");
    if (!result || !merge.ApplyTo(result->Records(), &error))
      return Fail("the merged change patch cannot be made: " + error);
    if (!WriteOutput(output, MakePatch(result->Records(), files.Stock->Records()), &error))
      return Fail(error);
  } else if (TCommandFiles::IsStream(output)) {
    // Built in a file of its own, then written as a stream.
    TSafeReplacement copy(TemporaryName(), ".velkora-new");
    std::string bytes;
    if (!SaveChangedCopy(stock, stockRead, copy, put, &error))
      return Fail(error + "; nothing was written");
    if (!Files::ReadWholeFile(copy.TemporaryPath(), bytes, &error))
      return Fail(copy.TemporaryPath() + " cannot be read (" + error + "); nothing was written");
    if (!commandFiles.InputsUnchanged(&error) || !WriteOutput(output, bytes, &error))
      return Fail(error);
  } else {
    TSafeReplacement copy(output, ".velkora-new");
    if (!SaveChangedCopy(stock, stockRead, copy, put, &error))
      return Fail(error + "; " + output + " is left as it was");
    // The stock file and the mods are let go before the copy takes OUT's place.
    merged.reset();
    files = TMergeFiles();
    if (!commandFiles.Replace(copy, &error))
      return Fail(error);
  }
  if (output != "-")
    Summary(args, output + " written.");
  return ExitOk;
}

int Textconv(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("textconv needs one FILE; see 'velkora-cli textconv --help'");
  std::string error;
  std::string damage;
  const std::unique_ptr<TGameFile> file = OpenGameFile(args.Positional[0], &damage, &error);
  if (!file)
    return Fail(error);
  std::string text = RecordLines(file->Records());
  // A damaged file shows what could be read, and says so where the diff shows it.
  if (!damage.empty())
    text += "(damaged: " + OneLine(damage) + ")\n";
  Out(text);
  return ExitOk;
}

int MergeDriver(const TArguments& args)
{
  if (args.Positional.size() != 4)
    return Fail("merge-driver needs BASE OURS THEIRS PATH; see 'velkora-cli merge-driver --help'");
  const std::string& base = args.Positional[0];
  const std::string& ours = args.Positional[1];
  const std::string& theirs = args.Positional[2];
  const std::string& path = args.Positional[3];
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
  TSafeReplacement onTheirs(ours, ".velkora-theirs");  // for the comparison only: never put in place
  std::string error;
  bool built = false;
  {
    TMergeFiles files;
    if (!LoadMergeFiles(base, {ours, theirs}, Kinds::Detect, Kinds::All(), files, &error))
      return Fail(path + ": " + error);
    commandFiles.Input(base, "the base", files.Stock->Guard().Fingerprint());
    commandFiles.Input(ours, "ours", files.ModsRead[0]);
    commandFiles.Input(theirs, "theirs", files.ModsRead[1]);
    files.ModNames = {"ours", "theirs"};
    const TMerge merge(files.Stock->Records(), files.MergeMods());
    if (merge.Unresolved() > 0)
      return conflict(merge.UnresolvedText());
    if (!merge.Notes().empty())
      return conflict(path + ": records only one side has cannot be merged\n");
    const auto put = [&merge](TRecordsAdapter& records, std::string* why) { return merge.ApplyTo(records, why); };
    if (!SaveChangedCopy(ours, files.ModsRead[0], onOurs, put, &error))
      return Fail(path + ": " + error);
    built = SaveChangedCopy(theirs, files.ModsRead[1], onTheirs, put, &error);
  }
  std::string onOursBytes;
  std::string onTheirsBytes;
  const bool same = built && Files::ReadWholeFile(onOurs.TemporaryPath(), onOursBytes) &&
                    Files::ReadWholeFile(onTheirs.TemporaryPath(), onTheirsBytes) && onOursBytes == onTheirsBytes;
  if (!same) {
    if (!built)
      return Fail(path + ": " + error);
    return conflict(path + ": ours and theirs differ in more than the values that can be merged\n");
  }
  if (!commandFiles.Replace(onOurs, &error))
    return Fail(path + ": " + error);
  return ExitOk;
}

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
  double margin = 25;
  if (args.Has("margin") && (!ReadNumber(args.Value("margin"), margin) || margin < 0))
    return Fail("the margin " + args.Value("margin") + " is no percentage (a number of 0 or more)");
  std::string error;
  const std::unique_ptr<TGameFile> file = OpenGameFile(args.Positional[0], nullptr, &error);
  if (!file)
    return Fail(error);
  TValueChecks checks;
  if (!stockPath.empty()) {
    const std::unique_ptr<TGameFile> stock = OpenGameFile(stockPath, nullptr, &error);
    if (!stock)
      return Fail(error);
    if (&stock->Kind() != &file->Kind())
      return Fail(args.Positional[0] + " is a " + file->Kind().Name + " file and " + stockPath + " a " +
                  stock->Kind().Name + " file: a file is checked against a stock file of its kind");
    checks.AddStockRanges(stock->Records(), margin);
  }
  if (!rulesPath.empty()) {
    std::string rules;
    if (!ReadInput(rulesPath, "the rules file", rules, &error))
      return Fail(error);
    if (!checks.AddRules(rules, file->Records(), &error))
      return Fail(InputName(rulesPath) + ": " + error);
  }
  const std::vector<TValueProblem> problems = CheckValues(file->Records(), checks);
  Out(format == "json" ? ProblemsJsonLines(file->Records(), problems) : ProblemsText(problems));
  return problems.empty() ? ExitOk : ExitDifferent;
}

// Makes the game's code page the one `given` names (--code-page), else the one VELKORA_CODE_PAGE
// names, else the automatic one; false with `error` for a name that is no code page.
bool ChooseCodePage(const std::optional<std::string>& given, std::string& error)
{
  const char* variable = std::getenv("VELKORA_CODE_PAGE");
  const bool fromVariable = !given && variable && *variable;
  if (!given && !fromVariable)
    return true;
  const std::string name = given ? *given : variable;
  int choice = 0;
  if (TCodePage::ReadChoice(name, choice) && TCodePage::SetGame(choice))
    return true;
  std::string numbers;
  for (const int number : TCodePage::WindowsNumbers())
    numbers += ", " + IntToStr(number);
  error = "unknown code page " + name + (fromVariable ? " in VELKORA_CODE_PAGE" : "") + " (auto" + numbers + ")";
  return false;
}

int Run(std::vector<std::string> args)
{
  // The options of every command may also come before it.
  std::optional<std::string> codePage;
  const std::string equals = "--code-page=";
  while (!args.empty() && (args[0] == "--code-page" || args[0].rfind(equals, 0) == 0)) {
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
    const auto help = args.size() > 1 ? CommandHelp.find(args[1]) : CommandHelp.end();
    if (args.size() > 1 && help == CommandHelp.end())
      return Fail("unknown command " + args[1] + "; see 'velkora-cli --help'");
    Out(help != CommandHelp.end() ? help->second : Usage);
    return ExitOk;
  }
  struct TCommand {
    std::map<std::string, TOption> Options;  // by spelling
    int (*Run)(const TArguments&);
  };
  const TOption quiet{"quiet", false};
  const TOption output{"output", true};
  const TOption format{"format", true};
  const TOption dryRun{"dry-run", false};
  std::map<std::string, TCommand> commands = {
      {"export",
       {{{"--format", format},
         {"-o", output},
         {"--output", output},
         {"--bom", {"bom", false}},
         {"-q", quiet},
         {"--quiet", quiet}},
        Export}},
      {"import", {{{"--dry-run", dryRun}, {"--force", {"force", false}}, {"-q", quiet}, {"--quiet", quiet}}, Import}},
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
  };
  for (auto& entry : commands)
    entry.second.Options["--code-page"] = {"code-page", true};
  const auto found = commands.find(command);
  if (found == commands.end())
    return Fail("unknown command " + command + "; see 'velkora-cli --help'");
  TArguments parsed;
  std::string error;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (!ParseArguments(rest, found->second.Options, parsed, &error))
    return Fail(error + "; see 'velkora-cli " + command + " --help'");
  if (parsed.Help) {
    Out(CommandHelp.at(command));
    return ExitOk;
  }
  if (parsed.Has("code-page"))
    codePage = parsed.Value("code-page");
  // Before any game file is read.
  if (!ChooseCodePage(codePage, error))
    return Fail(error);
  return found->second.Run(parsed);
}

// The command line as UTF-8 text (on Windows taken from the wide command line, since the
// 8-bit arguments there are in the system's code page).
std::vector<std::string> Arguments(int argc, char** argv)
{
  std::vector<std::string> args;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide && i < count; ++i) {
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

}  // namespace

int main(int argc, char** argv)
{
  // An interrupt removes the temporaries of the writes in progress (a save in place finishes first).
  Interrupts::CatchInterrupts();
  // Opening a game file sets right what an interrupted run left beside it; the user hears of it.
  Files::SetRecoveryReporter([](const std::string& notice) { Tell(notice); });
  int status = ExitError;
  try {
    status = Run(Arguments(argc, argv));
  } catch (const std::exception& e) {
    status = Fail(e.what());
  }
  // Whatever the command did, output that did not arrive is an error.
  if (!outputFailure.empty())
    status = Fail("standard output cannot be written (" + outputFailure + ")");
  return status;
}

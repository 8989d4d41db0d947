// velkora-cli: the records of the game files in bulk, for scripts and mod installers.
#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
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

// Exit statuses: 0 done (diff: no difference), 1 diff found differences, 2 error.
constexpr int ExitOk = 0;
constexpr int ExitDifferent = 1;
constexpr int ExitError = 2;

const char* const Usage =
    "Usage: velkora-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Exports, imports, patches and compares the records of the game's vehicles.bin,\n"
    "predmety.def (weapons) and scene2.bin files. The kind of a file is told from its first bytes.\n"
    "\n"
    "Commands:\n"
    "  export FILE [--format csv|json] [-o OUT]   write every record's values\n"
    "  import FILE DATA                            apply exported values and save FILE\n"
    "  patch FILE PATCH                            apply a change patch and save FILE\n"
    "  diff FILE OTHER [--format text|json]        list the values in which two files differ\n"
    "  info FILE                                   show a file's kind, record count and problems\n"
    "\n"
    "Run 'velkora-cli COMMAND --help' for a command's details.\n"
    "Exit status: 0 done, 1 diff found differences, 2 error (one line on standard error).\n";

const std::map<std::string, const char*> CommandHelp = {
    {"export",
     "Usage: velkora-cli export FILE [--format csv|json] [-o OUT]\n"
     "\n"
     "Writes every record of FILE in file order: its index, its name and every value the editor\n"
     "shows and edits, under the editor's row labels. Floats are written in the shortest form that\n"
     "reads back as the same value, with \".\" as the decimal point.\n"
     "  --format csv    CSV with one header row, every text in quotes (the default; JSON when\n"
     "                  OUT ends in .json, in any letter case)\n"
     "  --format json   JSON: {\"kind\": ..., \"records\": [{\"Index\": 0, \"Name\": ..., ...}]}\n"
     "  -o OUT          write to OUT instead of standard output\n"
     "For a scene file OUT is a folder: each script goes into a text file of its own, named by\n"
     "record index and name, and an index file (index.csv, or index.json with --format json)\n"
     "lists them.\n"
     "Everything is written as UTF-8, the script files too; game text is converted in the code\n"
     "page the editor shows it in (Windows-1252, or the system's ANSI code page on Windows).\n"
     "Import reads script files as UTF-8 with or without a byte-order mark.\n"},
    {"import",
     "Usage: velkora-cli import FILE DATA\n"
     "\n"
     "Applies the values of DATA (as export writes it, CSV or JSON, told by its content) to the\n"
     "records of FILE that its rows name by index, each checked against the record's name, by the\n"
     "editor's own rules, and saves FILE. Every row is checked first: if any row cannot be applied\n"
     "(unknown record, another name, a value the editor would refuse), nothing is applied, FILE is\n"
     "left as it was and the refused rows are listed by line. The save goes to a copy that takes\n"
     "FILE's place only once it is complete, so FILE is never left half changed.\n"
     "For a scene file DATA is the folder that export wrote (or its index file).\n"},
    {"patch",
     "Usage: velkora-cli patch FILE PATCH\n"
     "\n"
     "Applies a change patch (JSON, as 'diff --format json' writes it) to the records of FILE\n"
     "that its entries name, and saves FILE. A name that no record has, or more than one record\n"
     "has, is refused. Like import, it applies all of the patch or nothing.\n"},
    {"diff",
     "Usage: velkora-cli diff FILE OTHER [--format text|json]\n"
     "\n"
     "Lists the values in which FILE differs from OTHER, a file of the same kind, pairing the\n"
     "records by name.\n"
     "  --format text   one line per difference (the default)\n"
     "  --format json   a change patch holding FILE's values where they differ from OTHER's;\n"
     "                  'velkora-cli patch' applies it to another file\n"
     "Exit status: 0 when the files do not differ, 1 when they do, 2 on error.\n"},
    {"info",
     "Usage: velkora-cli info FILE\n"
     "\n"
     "Shows the kind of FILE, the number of records read from it and any problem found while\n"
     "reading it.\n"},
};

// Writes a message (UTF-8, as every text of the core) to `stream`: as it is to a file or a pipe,
// and on Windows as wide text to a console, which would show UTF-8 bytes in its own code page.
void Say(std::ostream& stream, const std::string& text)
{
#ifdef _WIN32
  const HANDLE handle = GetStdHandle(&stream == &std::cerr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    stream.flush();
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  stream << text;
  stream.flush();
}

// Reports an error: one line on standard error, exit status 2.
int Fail(const std::string& message)
{
  std::string line = message;
  for (char& c : line)
    if (c == '\n' || c == '\r')
      c = ' ';
  Say(std::cerr, "velkora-cli: " + line + "\n");
  return ExitError;
}

std::string Plural(int n, const char* one, const char* many) { return IntToStr(n) + " " + (n == 1 ? one : many); }

// A command's arguments: the positional ones and the values of its options.
struct TArguments {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Options;
  bool Help = false;
};

// Splits `args` by the options the command takes (each with a value); false with `error` otherwise.
bool ParseArguments(const std::vector<std::string>& args, const std::map<std::string, std::string>& optionNames,
                    TArguments& out, std::string& error)
{
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out.Help = true;
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::string name = arg;
      std::string value;
      bool hasValue = false;
      const size_t equals = arg.find('=');
      if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        hasValue = true;
      }
      const auto option = optionNames.find(name);
      if (option == optionNames.end()) {
        error = "unknown option " + arg;
        return false;
      }
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          error = "the option " + name + " needs a value";
          return false;
        }
        value = args[++i];
      }
      out.Options[option->second] = value;
      continue;
    }
    out.Positional.push_back(arg);
  }
  return true;
}

// A game file loaded for a command, or null with `error`. A damaged file is loaded as far as it
// could be read; `problem` (may be null) then says what is wrong with it, and is empty otherwise.
std::unique_ptr<TGameFile> LoadGameFile(const std::string& path, std::string* problem, std::string* error)
{
  const auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    return nullptr;
  };
  if (TBinaryFile::FileLength(path) < 0 || fs::is_directory(fs::u8path(path)))
    return fail(path + " cannot be opened");
  const TFileKind* kind = Kinds::Detect(path);
  if (!kind)
    return fail(path + " is no vehicles, weapons or scene file (unknown file kind)");
  std::unique_ptr<TGameFile> file = kind->NewGameFile();
  std::string why;
  const bool loaded = file->Load(path, &why);
  if (problem)
    *problem = loaded ? std::string() : why;
  return file;
}

int Export(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("export needs one FILE; see 'velkora-cli export --help'");
  const std::string& path = args.Positional[0];
  const auto formatOption = args.Options.find("format");
  const auto output = args.Options.find("output");
  TFormat format = TFormat::Csv;
  if (formatOption != args.Options.end()) {
    if (formatOption->second == "json")
      format = TFormat::Json;
    else if (formatOption->second != "csv")
      return Fail("unknown export format " + formatOption->second + " (csv or json)");
  } else if (output != args.Options.end()) {
    format = FormatOfFileName(output->second).value_or(TFormat::Csv);
  }
  std::string error;
  std::unique_ptr<TGameFile> file = LoadGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error);

  if (file->Kind().Scripts) {
    if (output == args.Options.end())
      return Fail("a scene's scripts are exported into a folder: give it with -o FOLDER");
    if (!ExportScripts(file->Records(), output->second, format, &error))
      return Fail(error);
    return ExitOk;
  }
  const std::string data = ExportRecords(file->Records(), format);
  if (output == args.Options.end()) {
    std::cout.write(data.data(), static_cast<std::streamsize>(data.size()));
    std::cout.flush();
    return std::cout ? ExitOk : Fail("standard output cannot be written");
  }
  if (!Files::WriteWholeFile(output->second, data, &error))
    return Fail(output->second + " cannot be written (" + error + ")");
  return ExitOk;
}

// Applies data to FILE and saves it, all or nothing: the values go into a copy of FILE, which is
// saved by the file's own save and then takes FILE's place in one step.
int ApplyAndSave(const std::string& path, const std::string& dataName,
                 const std::function<TApplyReport(TRecordsAdapter&, bool apply)>& apply)
{
  std::string error;
  std::unique_ptr<TGameFile> file = LoadGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error);
  // A preview on the file itself first: a refused or empty change makes no copy.
  const TApplyReport preview = apply(file->Records(), false);
  file.reset();
  if (preview.Refused())
    return Fail(dataName + " refused, " + path + " left unchanged: " + preview.ProblemText("; "));
  if (preview.Changes == 0) {
    Say(std::cout, "No value changes; " + path + " is left as it was.\n");
    return ExitOk;
  }

  // The working copy lies next to the file a link leads to; a copy left by an interrupted run is
  // removed first, never written into.
  TSafeReplacement copy(path, ".velkora-new");
  std::string why;
  if (!copy.Open(&why) || !copy.CopyFrom(path, nullptr, &why) || !copy.Close(&why))
    return Fail("a working copy of " + path + " cannot be made (" + why + "); it is left unchanged");
  // Released before the copy goes (declared after it).
  std::unique_ptr<TGameFile> working = LoadGameFile(copy.TemporaryPath(), nullptr, &error);
  if (!working)
    return Fail(error);
  const TApplyReport report = apply(working->Records(), true);
  if (report.Refused())
    return Fail(dataName + " refused, " + path + " left unchanged: " + report.ProblemText("; "));
  const bool saved = working->Save();
  working.reset();
  Files::RemoveFile(copy.TemporaryPath() + ".bak");  // the copy's own backup: the file's is made below
  if (!saved)
    return Fail(path + " could not be saved; it is left unchanged");
  // As in the editor: the file as it was goes to <path>.bak before it is replaced.
  if (!Files::CopyFileSafely(path, path + ".bak", nullptr, &why))
    return Fail("the backup " + path + ".bak could not be made (" + why + "); " + path + " is left unchanged");
  if (!copy.Commit(&why))
    return Fail(path + " could not be replaced by its saved copy (" + why + "); it is left unchanged");
  Say(std::cout, Plural(report.Changes, "value", "values") + " changed; " + path + " saved.\n");
  return ExitOk;
}

int Import(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("import needs FILE and DATA; see 'velkora-cli import --help'");
  const std::string& path = args.Positional[0];
  const std::string& dataPath = args.Positional[1];
  const TFileKind* kind = Kinds::Detect(path);
  std::string data;
  if (kind && kind->Scripts) {
    if (!fs::exists(fs::u8path(dataPath)))
      return Fail(dataPath + " cannot be opened");
  } else if (!Files::ReadWholeFile(dataPath, data)) {
    return Fail(dataPath + " cannot be read");
  }
  return ApplyAndSave(path, dataPath, [&](TRecordsAdapter& records, bool apply) {
    return records.Kind().Scripts ? ImportScripts(records, dataPath, apply, Kinds::All())
                                  : ImportRecords(records, data, apply, Kinds::All());
  });
}

int Patch(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("patch needs FILE and PATCH; see 'velkora-cli patch --help'");
  const std::string& path = args.Positional[0];
  const std::string& patchPath = args.Positional[1];
  std::string patch;
  if (!Files::ReadWholeFile(patchPath, patch))
    return Fail(patchPath + " cannot be read");
  return ApplyAndSave(path, patchPath, [&](TRecordsAdapter& records, bool apply) {
    return ApplyPatch(records, patch, apply, Kinds::All());
  });
}

int Diff(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("diff needs FILE and OTHER; see 'velkora-cli diff --help'");
  const auto formatOption = args.Options.find("format");
  const std::string format = formatOption == args.Options.end() ? "text" : formatOption->second;
  if (format != "text" && format != "json")
    return Fail("unknown diff format " + format + " (text or json)");
  std::string error;
  std::unique_ptr<TGameFile> file = LoadGameFile(args.Positional[0], nullptr, &error);
  if (!file)
    return Fail(error);
  std::unique_ptr<TGameFile> other = LoadGameFile(args.Positional[1], nullptr, &error);
  if (!other)
    return Fail(error);
  if (&file->Kind() != &other->Kind())
    return Fail(args.Positional[0] + " is a " + file->Kind().Name + " file and " + args.Positional[1] + " a " +
                other->Kind().Name + " file: only files of one kind can be compared");
  const std::vector<TDifference> differences = Compare(file->Records(), other->Records());
  const std::string text =
      format == "json" ? MakePatch(file->Records(), other->Records()) : DifferencesText(differences);
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.flush();
  return differences.empty() ? ExitOk : ExitDifferent;
}

int Info(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("info needs one FILE; see 'velkora-cli info --help'");
  std::string error;
  std::string problem;
  std::unique_ptr<TGameFile> file = LoadGameFile(args.Positional[0], &problem, &error);
  if (!file)
    return Fail(error);
  TRecordsAdapter& records = file->Records();
  std::cout << "kind: " << file->Kind().Name << "\n";
  std::cout << "records: " << records.Count() << "\n";
  if (file->Kind().Scripts) {
    int scripts = 0;
    for (int i = 0; i < records.Count(); ++i)
      scripts += records.Listed(i);
    std::cout << "scripts: " << scripts << "\n";
  }
  std::cout << "problems: " << (problem.empty() ? std::string("none") : problem) << std::endl;
  return ExitOk;
}

int Run(const std::vector<std::string>& args)
{
  if (args.empty())
    return Fail("no command given; see 'velkora-cli --help'");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    const auto help = args.size() > 1 ? CommandHelp.find(args[1]) : CommandHelp.end();
    std::cout << (help != CommandHelp.end() ? help->second : Usage);
    return ExitOk;
  }
  struct TCommand {
    std::map<std::string, std::string> Options;  // option spelling -> option name
    int (*Run)(const TArguments&);
  };
  const std::map<std::string, TCommand> commands = {
      {"export", {{{"--format", "format"}, {"-o", "output"}, {"--output", "output"}}, Export}},
      {"import", {{}, Import}},
      {"patch", {{}, Patch}},
      {"diff", {{{"--format", "format"}}, Diff}},
      {"info", {{}, Info}},
  };
  const auto found = commands.find(command);
  if (found == commands.end())
    return Fail("unknown command " + command + "; see 'velkora-cli --help'");
  TArguments parsed;
  std::string error;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (!ParseArguments(rest, found->second.Options, parsed, error))
    return Fail(error + "; see 'velkora-cli " + command + " --help'");
  if (parsed.Help) {
    std::cout << CommandHelp.at(command);
    return ExitOk;
  }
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
  // Exported data goes to standard output byte for byte (its CR LF line ends included).
  _setmode(_fileno(stdout), _O_BINARY);
#else
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
#endif
  return args;
}

}  // namespace

int main(int argc, char** argv)
{
  try {
    return Run(Arguments(argc, argv));
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

// velkora-cli: the records of the game files in bulk, for scripts and mod installers.
#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "exchange/Merge.h"
#include "kinds/FileKinds.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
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

// Exit statuses: 0 done (diff: no difference), 1 diff found differences, 2 error.
constexpr int ExitOk = 0;
constexpr int ExitDifferent = 1;
constexpr int ExitError = 2;
// merge and merge-driver: 1 when conflicts are left and nothing was written.
constexpr int ExitConflicts = 1;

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
    "  merge --base STOCK MOD... -o OUT            merge mods of one stock file field by field\n"
    "  textconv FILE                               print every value as a line, for git diff\n"
    "  merge-driver BASE OURS THEIRS PATH          merge a file for git (a merge driver)\n"
    "\n"
    "Run 'velkora-cli COMMAND --help' for a command's details.\n"
    "Exit status: 0 done, 1 diff found differences or merge left conflicts, 2 error (one line on\n"
    "standard error).\n";

const std::map<std::string, const char*> CommandHelp = {
    {"export",
     "Usage: velkora-cli export FILE [--format csv|json] [-o OUT]\n"
     "\n"
     "Writes every record of FILE in file order: its index, its name and every value the editor\n"
     "shows and edits, under the editor's row labels. Floats are written in the shortest form that\n"
     "reads back as the same value, with \".\" as the decimal point.\n"
     "  --format csv    CSV with one header row (the default; JSON when OUT ends in .json)\n"
     "  --format json   JSON: {\"kind\": ..., \"records\": [{\"Index\": 0, \"Name\": ..., ...}]}\n"
     "  -o OUT          write to OUT instead of standard output\n"
     "For a scene file OUT is a folder: each script goes into a text file of its own, named by\n"
     "record index and name, and an index file (index.csv, or index.json with --format json)\n"
     "lists them.\n"},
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
    {"merge",
     "Usage: velkora-cli merge --base STOCK MOD... -o OUT [--prefer last|first|MOD]\n"
     "                         [--resolve FILE] [--report FILE] [--dry-run]\n"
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
     "OUT.bak first); an OUT ending in .json gets the merged change patch instead.\n"
     "  --dry-run                merge and report, but write nothing\n"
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
  std::set<std::string> Flags;  // the options without a value that were given
  bool Help = false;
};

// Splits `args` by the options the command takes (each with a value) and its flags (options
// without one); false with `error` otherwise.
bool ParseArguments(const std::vector<std::string>& args, const std::map<std::string, std::string>& optionNames,
                    TArguments& out, std::string& error, const std::map<std::string, std::string>& flagNames = {})
{
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out.Help = true;
      continue;
    }
    if (const auto flag = flagNames.find(arg); flag != flagNames.end()) {
      out.Flags.insert(flag->second);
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
  } else if (output != args.Options.end() && fs::u8path(output->second).extension() == ".json") {
    format = TFormat::Json;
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

// `copy` (a safe replacement of some target) made a copy of `source` with `put` applied to its
// records, saved by its file's own save. False with `error`; the copy goes with `copy` then.
bool SaveChangedCopy(const std::string& source, TSafeReplacement& copy,
                     const std::function<bool(TRecordsAdapter&, std::string*)>& put, std::string& error)
{
  std::string why;
  if (!copy.Open(&why) || !copy.CopyFrom(source, nullptr, &why) || !copy.Close(&why)) {
    error = "a working copy " + copy.TemporaryPath() + " cannot be made (" + why + ")";
    return false;
  }
  std::unique_ptr<TGameFile> file = LoadGameFile(copy.TemporaryPath(), nullptr, &error);
  const bool saved = file && put(file->Records(), &why) && file->Save();
  file.reset();
  Files::RemoveFile(copy.TemporaryPath() + ".bak");  // the copy's own backup
  if (saved)
    return true;
  if (error.empty())
    error = why.empty() ? copy.TemporaryPath() + " could not be saved" : why;
  return false;
}

// Puts the saved `copy` in its target's place, an existing target kept as <target>.bak first when
// `backup`; false with `error`, the target then as it was. Nothing may hold the target open
// meanwhile: Windows would refuse to replace it.
bool ReplaceWithCopy(TSafeReplacement& copy, bool backup, std::string& error)
{
  const std::string resolved = Files::ResolveLinks(copy.Target());
  std::string why;
  std::error_code ec;
  if (backup && fs::exists(fs::u8path(resolved), ec) &&
      !Files::CopyFileSafely(resolved, resolved + ".bak", nullptr, &why))
    error = "the backup " + resolved + ".bak could not be made (" + why + ")";
  else if (!copy.Commit(&why))
    error = copy.Target() + " could not be replaced by the merged copy (" + why + ")";
  else
    return true;
  return false;
}

int Merge(const TArguments& args)
{
  const auto option = [&args](const char* name) {
    const auto found = args.Options.find(name);
    return found == args.Options.end() ? std::string() : found->second;
  };
  const std::string stock = option("base");
  const std::string output = option("output");
  const bool dryRun = args.Flags.count("dry-run") > 0;
  if (stock.empty() || args.Positional.empty())
    return Fail("merge needs --base STOCK and at least one MOD; see 'velkora-cli merge --help'");
  if (output.empty() && !dryRun)
    return Fail("merge needs -o OUT (or --dry-run); see 'velkora-cli merge --help'");
  std::string error;
  TMergeFiles files;
  if (!LoadMergeFiles(stock, args.Positional, Kinds::Detect, Kinds::All(), files, &error))
    return Fail(error);
  auto merged = std::make_unique<TMerge>(files.Stock->Records(), files.MergeMods());
  TMerge& merge = *merged;
  if (const std::string resolve = option("resolve"); !resolve.empty()) {
    std::string json;
    if (fs::is_directory(fs::u8path(resolve)) || !Files::ReadWholeFile(resolve, json))
      return Fail(resolve + " cannot be read");
    if (!merge.Resolve(json, &error))
      return Fail("the resolution file " + resolve + " cannot be used: " + error);
  }
  if (const std::string prefer = option("prefer"); !prefer.empty() && !merge.Prefer(prefer, &error))
    return Fail("--prefer " + prefer + ": " + error);

  const std::string reportPath = option("report");
  if (reportPath.empty()) {
    std::cout << merge.ReportText();
  } else {
    const bool json = fs::u8path(reportPath).extension().u8string() == ".json";
    if (!Files::WriteWholeFile(reportPath, json ? merge.ReportJson() : merge.ReportText()))
      return Fail(reportPath + " cannot be written");
  }
  if (!merge.Notes().empty())
    std::cerr << "velkora-cli: " << Plural(static_cast<int>(merge.Notes().size()), "record", "records")
              << " of the mods that the stock file lacks were left out" << std::endl;
  if (merge.Unresolved() > 0) {
    std::cerr << merge.UnresolvedText() << "velkora-cli: " << Plural(merge.Unresolved(), "conflict is", "conflicts are")
              << " left unresolved; "
              << (dryRun ? std::string("nothing would be written") : output + " was not written") << std::endl;
    return ExitConflicts;
  }
  if (dryRun)
    return ExitOk;
  if (fs::u8path(output).extension().u8string() == ".json") {
    std::unique_ptr<TGameFile> result = LoadGameFile(stock, nullptr, &error);
    if (!result || !merge.ApplyTo(result->Records(), &error))
      return Fail("the merged change patch cannot be made: " + error);
    if (!Files::WriteWholeFile(output, MakePatch(result->Records(), files.Stock->Records())))
      return Fail(output + " cannot be written");
  } else {
    TSafeReplacement copy(output, ".velkora-new");
    const auto put = [&merge](TRecordsAdapter& records, std::string* why) { return merge.ApplyTo(records, why); };
    if (!SaveChangedCopy(stock, copy, put, error))
      return Fail(error + "; " + output + " is left as it was");
    // The stock file and the mods are let go first: OUT may be one of them.
    merged.reset();
    files = TMergeFiles();
    if (!ReplaceWithCopy(copy, true, error))
      return Fail(error + "; " + output + " is left as it was");
  }
  std::cout << output << " written." << std::endl;
  return ExitOk;
}

int Textconv(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("textconv needs one FILE; see 'velkora-cli textconv --help'");
  std::string error;
  std::string problem;
  std::unique_ptr<TGameFile> file = LoadGameFile(args.Positional[0], &problem, &error);
  if (!file)
    return Fail(error);
  std::string text = RecordLines(file->Records());
  // A damaged file shows what could be read, and says so where the diff shows it.
  if (!problem.empty())
    text += "(damaged: " + problem + ")\n";
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.flush();
  return std::cout ? ExitOk : Fail("standard output cannot be written");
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
    std::cerr << lines << "velkora-cli merge-driver: " << path << ": left as ours" << std::endl;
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
    files.ModNames = {"ours", "theirs"};
    const TMerge merge(files.Stock->Records(), files.MergeMods());
    if (merge.Unresolved() > 0)
      return conflict(merge.UnresolvedText());
    if (!merge.Notes().empty())
      return conflict(path + ": records only one side has cannot be merged\n");
    const auto put = [&merge](TRecordsAdapter& records, std::string* why) { return merge.ApplyTo(records, why); };
    if (!SaveChangedCopy(ours, onOurs, put, error))
      return Fail(path + ": " + error);
    built = SaveChangedCopy(theirs, onTheirs, put, error);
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
  if (!ReplaceWithCopy(onOurs, false, error))
    return Fail(path + ": " + error);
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
    std::map<std::string, std::string> Flags = {};  // the same for options without a value
  };
  const std::map<std::string, TCommand> commands = {
      {"export", {{{"--format", "format"}, {"-o", "output"}, {"--output", "output"}}, Export}},
      {"import", {{}, Import}},
      {"patch", {{}, Patch}},
      {"diff", {{{"--format", "format"}}, Diff}},
      {"info", {{}, Info}},
      {"merge",
       {{{"--base", "base"},
         {"-o", "output"},
         {"--output", "output"},
         {"--prefer", "prefer"},
         {"--resolve", "resolve"},
         {"--report", "report"}},
        Merge,
        {{"--dry-run", "dry-run"}}}},
      {"textconv", {{}, Textconv}},
      {"merge-driver", {{}, MergeDriver}},
  };
  const auto found = commands.find(command);
  if (found == commands.end())
    return Fail("unknown command " + command + "; see 'velkora-cli --help'");
  TArguments parsed;
  std::string error;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (!ParseArguments(rest, found->second.Options, parsed, error, found->second.Flags))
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

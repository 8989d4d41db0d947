// velkora-cli as a script runs it: each command, its output and its exit status.
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "binfile/Hash.h"
#include "binfile/Journal.h"
#include "binfile/OwnMark.h"
#include "exchange/Checks.h"
#include "exchange/Exchange.h"
#include "scene/SceneAdapter.h"
#include "tests/exchange/ExchangeFixtures.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"
#include "tools/samples/WeaponsSample.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

using namespace Exchange;
namespace fs = std::filesystem;

namespace {

struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

class CliTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // velkora-cli reads game text in the code page VELKORA_CODE_PAGE names, when it is set: so
    // do the expectations.
    int choice = 0;
    if (const char* page = std::getenv("VELKORA_CODE_PAGE"); page && *page && TCodePage::ReadChoice(page, choice))
      codePage.emplace(choice);
    vehicles = dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
    weapons = dir.Write("predmety.def", Fixtures::WeaponsBytes());
    scene = dir.Write("scene2.bin", Fixtures::SceneBytes());
  }

  // Runs velkora-cli with `args` (paths quoted by the caller) in the shell. `input` (when given)
  // is its standard input, from a file or, with `pipe`, through a pipe; `output` is where its
  // standard output goes instead of a file that Out gets.
  TRun Cli(const std::string& args, const std::optional<std::string>& input = std::nullopt, bool pipe = false,
           const std::string& output = std::string())
  {
    std::string command = Quoted(VELKORA_CLI) + " " + args;
    if (input) {
      const std::string in = Quoted(dir.Write("stdin.txt", *input));
#ifdef _WIN32
      command = pipe ? "type " + in + " | " + command : command + " < " + in;
#else
      command = pipe ? "cat " + in + " | " + command : command + " < " + in;
#endif
    }
    return Shell(command, output);
  }

  // Runs velkora-cli with `args` and the environment variable `name` set to `value`.
  TRun CliWith(const std::string& name, const std::string& value, const std::string& args)
  {
#ifdef _WIN32
    return Shell("set \"" + name + "=" + value + "\" && " + Quoted(VELKORA_CLI) + " " + args);
#else
    return Shell(name + "='" + value + "' " + Quoted(VELKORA_CLI) + " " + args);
#endif
  }

  // Runs `line` in the shell, its output caught (or sent to `output`, a redirection target; with
  // `output` "as given", where `line` sends it).
  TRun Shell(const std::string& line, const std::string& output = std::string())
  {
    const std::string out = dir.Path("stdout.txt");
    const std::string err = dir.Path("stderr.txt");
    const bool asGiven = output == "as given";
    std::string command =
        line + (asGiven ? std::string() : " > " + (output.empty() ? Quoted(out) : output)) + " 2> " + Quoted(err);
    fs::remove(fs::u8path(out));
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd /c takes off one pair of outer quotes
#endif
    const int raw = std::system(command.c_str());
    TRun run;
#ifdef _WIN32
    // cmd.exe's own status: 9009 when it could not start the program (not found, or CreateProcess
    // failed), its message then on standard error.
    run.Status = raw;
#else
    run.Status = (raw & 0x7F) == 0 ? (raw >> 8) & 0xFF : -1;  // the exit status of a normal exit
#endif
    if (output.empty())
      run.Out = TScratchDir::Read(out);
    run.Err = TScratchDir::Read(err);
    return run;
  }

  // Expects an error: status 2, nothing on standard output, `lines` lines on standard error, each
  // beginning "velkora-cli: ".
  void ExpectError(const TRun& run, const std::string& part, size_t lines = 1)
  {
    EXPECT_EQ(run.Status, 2) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Lines(run.Err).size(), lines) << run.Err;
    for (const std::string& line : Lines(run.Err))
      EXPECT_EQ(line.rfind("velkora-cli: ", 0), 0u) << line;
    EXPECT_NE(run.Err.find(part), std::string::npos) << run.Err;
  }

  // The lines of `text`, each ended by LF; a last line without one is kept as it is.
  static std::vector<std::string> Lines(const std::string& text)
  {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }

  // The vehicles fixture's CSV export with record 0's Weight changed to `weight`.
  std::string ChangedCsv(const std::string& weight)
  {
    std::string changed = Library(dir.Write("fixture.bin", Fixtures::VehiclesBytes()), TFormat::Csv);
    const std::string row = "\r\n0,\"fordtco\",1200,";
    changed.replace(changed.find(row), row.size(), "\r\n0,\"fordtco\"," + weight + ",");
    return changed;
  }

  static std::string Library(const std::string& path, TFormat format)
  {
    auto file = Kinds::Detect(path)->NewGameFile();
    file->Load(path, nullptr);
    return ExportRecords(file->Records(), format);
  }

  bool LeftoverCopy() const
  {
    for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root())))
      if (entry.path().u8string().find(".velkora-new") != std::string::npos)
        return true;
    return false;
  }

  std::optional<TGameCodePageScope> codePage;
  TScratchDir dir;
  std::string vehicles, weapons, scene;
};

TEST_F(CliTest, HelpForTheToolAndEachCommand)
{
  for (const char* args : {"--help", "-h", "help"}) {
    const TRun run = Cli(args);
    EXPECT_EQ(run.Status, 0) << args << ": " << run.Err;
    EXPECT_EQ(run.Out.rfind("Usage: velkora-cli COMMAND [OPTIONS] ARGUMENTS\n", 0), 0u) << run.Out;
    EXPECT_EQ(run.Err, "");
  }
  for (const std::string command : {"export", "import", "patch", "diff", "info", "lint", "find", "set", "preset"}) {
    for (const std::string& args : {command + " --help", command + " -h", "help " + command}) {
      const TRun run = Cli(args);
      EXPECT_EQ(run.Status, 0) << args << ": " << run.Err;
      EXPECT_EQ(run.Out.rfind("Usage: velkora-cli " + command + " ", 0), 0u) << run.Out;
    }
  }
  // Those that save tell of the backup.
  for (const std::string command : {"import", "patch", "set"})
    EXPECT_NE(Cli(command + " --help").Out.find("FILE.bak"), std::string::npos) << command;
  const TRun version = Cli("--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, std::string("velkora-cli ") + VELKORA_VERSION + "\n");
}

// The help says every command takes -q: those without a summary line take it and do as before.
TEST_F(CliTest, EveryCommandTakesQuiet)
{
  const std::string rules = Quoted(dir.Write("rules.json", R"([{"field": "Weight", "maximum": 1000000}])"));
  const std::string ours = dir.Write("ours.bin", Fixtures::VehiclesBytes());
  const struct {
    std::string Args;
    int Status;
  } cases[] = {
      {"textconv " + Quoted(vehicles), 0},
      {"lint " + Quoted(vehicles) + " --rules " + rules, 0},
      {"merge-driver " + Quoted(vehicles) + " " + Quoted(ours) + " " + Quoted(vehicles) + " vehicles.bin", 0},
      {"info " + Quoted(vehicles), 0},
      {"export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("out.csv")), 0},
  };
  // After the command's names, or before the command, as --code-page may come.
  for (const auto& c : cases)
    for (const char* quiet : {"-q", "--quiet"})
      for (const std::string& args : {c.Args + " " + quiet, quiet + (" " + c.Args)}) {
        const TRun run = Cli(args);
        EXPECT_EQ(run.Status, c.Status) << args << ": " << run.Err;
        EXPECT_EQ(run.Err, "") << args;
      }
  EXPECT_EQ(Cli("export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("out.csv")) + " -q").Out, "");
  EXPECT_EQ(Cli("-q export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("out.csv"))).Out, "");
}

// A spreadsheet in German may write "," or a tab between values and "." between thousands: the
// groups of the value held change nothing, those of a whole number's column are read as groups, and
// a number that is the value held divided by 1000 (or rounded by a number format) is refused, told
// as such, unless --force takes it.
TEST_F(CliTest, ImportReadsThousandsGroupsAndRefusesWhatLooksMisread)
{
  const std::string before = TScratchDir::Read(vehicles);
  const struct {
    const char* Data;
    int Status;
    const char* Out;  // the start of standard output
    const char* Err;  // a part of standard error
  } cases[] = {
      {"\"Index\",\"Name\",\"RedLineRPM\"\n0,\"fordtco\",3.800\n", 0, "No value changes;", ""},
      {"\"Index\"\t\"Name\"\t\"RedLineRPM\"\n0\t\"fordtco\"\t3.800\n", 0, "No value changes;", ""},
      {"\"Index\",\"Name\",\"RedLineRPM\"\n0,\"fordtco\",2.500\n", 2, "", "\"2.500\" may be 2500"},
      {"\"Index\",\"Name\",\"RedLineRPM\"\n0,\"fordtco\",3.8\n", 2, "",
       "RedLineRPM of record 0 \"fordtco\": \"3.8\" where the file holds \"3800\" looks like a spreadsheet's "
       "misreading (the old value divided by 1000"},
      {"\"Index\",\"Name\",\"MaxSpeedKMH\"\n0,\"fordtco\",1.1E+02\n", 0, "No value changes;", ""},
      {"\"Index\",\"Name\",\"MaxRPM\"\n0,\"fordtco\",4.20E+03\n", 0, "No value changes;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Data);
    const TRun run = Cli("import " + Quoted(vehicles) + " " + Quoted(dir.Write("de.csv", c.Data)));
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_EQ(run.Out.rfind(c.Out, 0), 0u) << run.Out;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(vehicles)), "");
  }
  // A Weight of 1.485 is 1485, and 3.8 for the 3800 held is taken when forced.
  TRun run = Cli("import " + Quoted(vehicles) + " " +
                 Quoted(dir.Write("de.csv", "\"Index\",\"Name\",\"Weight\"\n0,\"fordtco\",1.485\n")));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + vehicles + " saved.\n");
  run = Cli("import " + Quoted(vehicles) + " " +
            Quoted(dir.Write("de.csv", "\"Index\",\"Name\",\"RedLineRPM\"\n0,\"fordtco\",3.8\n")) + " --force");
  EXPECT_EQ(run.Status, 0) << run.Err;
  run = Cli("export " + Quoted(vehicles) + " --format json");
  EXPECT_NE(run.Out.find("\"Weight\": \"1485\""), std::string::npos);
  EXPECT_NE(run.Out.find("\"RedLineRPM\": \"3.8\""), std::string::npos);
}

// A refusal counts every problem, the ones beyond those listed too.
TEST_F(CliTest, RefusalCountsEveryProblem)
{
  std::string csv = "\"Index\",\"Name\",\"Weight\"\n";
  for (int i = 0; i < 999; ++i)
    csv += "0,\"fordtco\",heavy\n";
  const TRun run = Cli("import " + Quoted(vehicles) + " " + Quoted(dir.Write("many.csv", csv)));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("... and 899 more problems\n"), std::string::npos) << run.Err.substr(run.Err.size() - 300);
  EXPECT_NE(run.Err.find("refused (999 problems); "), std::string::npos) << run.Err.substr(run.Err.size() - 300);
}

// A text that a spreadsheet read as the code page (the UTF-8 of "€" as "â‚¬") is refused with
// the way to take it, which --force is; the help says so.
TEST_F(CliTest, ImportRefusesTextsReadInTheWrongCharacterSetUnlessForced)
{
  std::string csv = Library(weapons, TFormat::Csv);
  const std::string object = "\"wpn_servrev\"";
  ASSERT_NE(csv.find(object), std::string::npos);
  // The UTF-8 of "€" read in the game's code page ("â‚¬" in Windows-1252).
  csv.replace(csv.find(object), object.size(), "\"wpn_" + TCodePage::Game().ToUtf8("\xE2\x82\xAC") + "\"");
  const std::string data = Quoted(dir.Write("misread.csv", csv));
  const std::string before = TScratchDir::Read(weapons);

  TRun run = Cli("import " + Quoted(weapons) + " " + data);
  ExpectError(run, "looks like the UTF-8 text \"wpn_€\" read in the wrong character set", 3);
  EXPECT_NE(run.Err.find("--force takes the changes that look like a spreadsheet's misreading as they are"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(weapons)), "");

  run = Cli("import " + Quoted(weapons) + " " + data + " --force");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + weapons + " saved.\n");
  EXPECT_NE(Cli("import --help").Out.find("--force"), std::string::npos);
}

// --bom begins a CSV export with a byte-order mark, which import takes; JSON takes none.
TEST_F(CliTest, ExportWritesAByteOrderMarkWhenAsked)
{
  const std::string out = dir.Path("bom.csv");
  TRun run = Cli("export " + Quoted(vehicles) + " --bom -o " + Quoted(out));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(TScratchDir::Read(out), "\xEF\xBB\xBF" + Library(vehicles, TFormat::Csv));
  run = Cli("import " + Quoted(vehicles) + " " + Quoted(out));
  EXPECT_EQ(run.Out, "No value changes; " + vehicles + " is left as it was.\n");
  EXPECT_EQ(Cli("export " + Quoted(vehicles) + " --bom").Out.rfind("\xEF\xBB\xBF\"Index\",", 0), 0u);
  ExpectError(Cli("export " + Quoted(vehicles) + " --bom --format json"), "--bom is for a CSV export of records");
  EXPECT_NE(Cli("export --help").Out.find("--bom"), std::string::npos);
  // The help names the record as lint writes it, quoted.
  EXPECT_NE(Cli("lint --help").Out.find("\"<name>\" (record <index>): <reason>"), std::string::npos);
}

TEST_F(CliTest, ErrorsGiveStatusTwoAndOneLine)
{
  const std::string missing = Quoted(dir.Path("missing.bin"));
  const std::string text = Quoted(dir.Write("notes.txt", "some notes"));
  struct {
    std::string Args;
    std::string Part;
  } cases[] = {
      {"", "no command given"},
      {"frobnicate", "unknown command frobnicate"},
      {"export", "export needs one FILE"},
      {"export " + Quoted(vehicles) + " --format xml", "unknown export format xml"},
      {"export " + Quoted(vehicles) + " --bogus", "unknown option --bogus"},
      {"export " + Quoted(vehicles) + " -o", "the option -o needs a value"},
      {"export " + missing, "missing.bin cannot be opened"},
      {"info " + text, "is no vehicles, weapons or scene file (unknown file kind)"},
      {"info " + Quoted(dir.Root()), "cannot be opened"},
      {"export " + Quoted(scene), "a scene's scripts are exported into a folder"},
      {"import " + Quoted(vehicles), "import needs FILE and DATA"},
      {"import " + Quoted(vehicles) + " " + missing, "missing.bin cannot be read"},
      {"patch " + Quoted(vehicles) + " " + missing, "missing.bin cannot be read"},
      {"diff " + Quoted(vehicles), "diff needs FILE and OTHER"},
      {"diff " + Quoted(vehicles) + " " + Quoted(weapons), "only files of one kind can be compared"},
      {"diff " + Quoted(vehicles) + " " + Quoted(vehicles) + " --format=yaml", "unknown diff format yaml"},
      {"info " + Quoted(vehicles) + " --format yaml", "unknown info format yaml"},
      {"info " + Quoted(vehicles) + " --quiet=yes", "the option --quiet takes no value"},
      {"help frobnicate", "unknown command frobnicate"},
      {"info -", "a game file cannot be read from standard input"},
      {"export - -o " + Quoted(dir.Path("out.csv")), "a game file cannot be read from standard input"},
      {"import " + Quoted(scene) + " -", "a scene's scripts are imported from the folder that export wrote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    ExpectError(Cli(c.Args), c.Part);
  }
}

TEST_F(CliTest, ExportWritesWhatTheLibraryWrites)
{
  TRun run = Cli("export " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, Library(vehicles, TFormat::Csv));
  run = Cli("export " + Quoted(weapons) + " --format json");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, Library(weapons, TFormat::Json));

  // -o: the format follows a .json name (in any letter case) unless --format says otherwise; a
  // summary line tells what was written, unless -q.
  run = Cli("export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("out.json")));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "7 records written to " + dir.Path("out.json") + ".\n");
  EXPECT_EQ(ByteDifferences(Library(vehicles, TFormat::Json), TScratchDir::Read(dir.Path("out.json"))), "");
  run = Cli("export " + Quoted(vehicles) + " --format=csv --output " + Quoted(dir.Path("out2.json")));
  EXPECT_EQ(ByteDifferences(Library(vehicles, TFormat::Csv), TScratchDir::Read(dir.Path("out2.json"))), "");
  run = Cli("export -q " + Quoted(vehicles) + " -o " + Quoted(dir.Path("OUT3.JSON")));
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ByteDifferences(Library(vehicles, TFormat::Json), TScratchDir::Read(dir.Path("OUT3.JSON"))), "");
  run = Cli("export " + Quoted(weapons) + " -o -");
  EXPECT_EQ(run.Out, Library(weapons, TFormat::Csv));
}

// Game text goes out and comes in as the windows show it: the editor's code page, also in a
// program whose own code page is UTF-8 (velkora-cli.exe on Windows).
TEST_F(CliTest, GameTextIsTheWindowsMapping)
{
  std::vector<Samples::TWeaponFields> records = Fixtures::WeaponRecords();
  records[2].Object = "\x80\x99\x9C";
  const std::string path = dir.Write("text.def", Samples::WeaponsFileBytes(records));
  const std::string shown = TCodePage::Game().ToUtf8("\x80\x99\x9C");
  TRun run = Cli("export " + Quoted(path));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("\r\n2,\"Heavy Revolver\",\"" + shown + "\","), std::string::npos) << run.Out.substr(0, 400);
  // So do the listings of diff and textconv (where a byte the code page leaves undefined reads as
  // a control character, written as an escape).
  TRun listing = Cli("diff " + Quoted(path) + " " + Quoted(weapons));
  EXPECT_NE(listing.Out.find("Object is " + JsonString(shown) + " here"), std::string::npos) << listing.Out;
  listing = Cli("textconv " + Quoted(path));
  auto loaded = Kinds::Detect(path)->NewGameFile();
  ASSERT_TRUE(loaded->Load(path, nullptr));
  EXPECT_EQ(listing.Out, RecordLines(loaded->Records()));
  loaded.reset();

  // The euro sign alone, as the window shows it, goes in as its byte.
  std::string data = run.Out;
  data.replace(data.find(shown), shown.size(), TCodePage::Game().ToUtf8("\x80"));
  run = Cli("import " + Quoted(path) + " " + Quoted(dir.Write("euro.csv", data)));
  EXPECT_EQ(run.Status, 0) << run.Err;
  auto saved = Kinds::Detect(path)->NewGameFile();
  ASSERT_TRUE(saved->Load(path, nullptr));
  EXPECT_EQ(saved->Records().Value(2, saved->Records().FieldIndex("Object")), "\x80");
}

// The code page of game text is the one --code-page or VELKORA_CODE_PAGE names: a name with č, ř
// and š is shown, edited and saved in Windows-1250 as its bytes; the same file in Windows-1252
// shows other letters and keeps its bytes. The JSON names the code page it was made in.
TEST_F(CliTest, GameTextInTheCodePageChosen)
{
  std::vector<Samples::TWeaponFields> records = Fixtures::WeaponRecords();
  records[2].Name =
      "Ko\xE8"
      "ka \xF8"
      "e\x9A\xED";  // "Kočka řeší" in Windows-1250
  const std::string bytes = Samples::WeaponsFileBytes(records);
  const std::string path = dir.Write("czech.def", bytes);
  const auto exported = [&](const std::string& run) {
    const TRun out = Cli(run);
    EXPECT_EQ(out.Status, 0) << run << ": " << out.Err;
    return out.Status == 0 ? nlohmann::json::parse(out.Out) : nlohmann::json();
  };
  const struct {
    std::string Choice;  // how the code page is chosen
    std::string Page;
    std::string Name;
  } cases[] = {
      {"--code-page 1250 export ", "windows-1250", "Kočka řeší"},
      {"export --code-page=cp1250 ", "windows-1250", "Kočka řeší"},
      {"--code-page windows-1252 export ", "windows-1252", "Koèka øeší"},
      {"export --code-page 1251 ", "windows-1251", "Koиka шeљн"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Choice);
    const nlohmann::json json = exported(c.Choice + Quoted(path) + " --format json");
    EXPECT_EQ(json["codePage"], c.Page);
    EXPECT_EQ(json["records"][2]["Name"], c.Name);
  }
  const nlohmann::json variable =
      nlohmann::json::parse(CliWith("VELKORA_CODE_PAGE", "1250", "export " + Quoted(path) + " --format json").Out);
  EXPECT_EQ(variable["codePage"], "windows-1250");
  EXPECT_EQ(variable["records"][2]["Name"], "Kočka řeší");
  // The option goes before the variable.
  EXPECT_EQ(nlohmann::json::parse(
                CliWith("VELKORA_CODE_PAGE", "1251", "export --code-page 1250 " + Quoted(path) + " --format json")
                    .Out)["codePage"],
            "windows-1250");
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");

  // Edited in Windows-1250: the name's letters find the record, and "čřš" is stored as E8 F8 9A.
  nlohmann::json edited = nlohmann::json::parse(Cli("export --code-page 1250 " + Quoted(path) + " --format json").Out);
  edited["records"][2]["Object"] = "čřš";
  const std::string data = dir.Write("czech.json", edited.dump(2));
  // In another code page, the JSON that names its own is refused, naming both; the CSV, which names
  // none, for the characters the other cannot hold.
  TRun run = Cli("import --code-page 1252 " + Quoted(path) + " " + Quoted(data));
  ExpectError(run,
              "the data was exported with the game's text in the code page windows-1250, and it is read in "
              "windows-1252 now",
              2);
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
  const std::string czechCsv =
      dir.Write("czech.csv", Cli("export --code-page 1250 " + Quoted(path) + " --format csv").Out);
  run = Cli("import --code-page 1252 " + Quoted(path) + " " + Quoted(czechCsv));
  ExpectError(run, "the Name value holds the character U+010D \"č\", which the game's 8-bit text cannot hold", 2);
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
  // And exported in 1250, imported in 1257, where the same letters are other bytes: refused too.
  run = Cli("import --code-page 1257 " + Quoted(path) + " " + Quoted(data));
  ExpectError(run, "exported with the game's text in the code page windows-1250, and it is read in windows-1257 now",
              2);
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(path)), "");
  run = CliWith("VELKORA_CODE_PAGE", "1250", "import " + Quoted(path) + " " + Quoted(data));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + path + " saved.\n");
  // The field's first four bytes, the text and its end, and no other byte of the file.
  std::string saved = bytes;
  saved.replace(saved.find("wpn_heavyrev"), 4, std::string("\xE8\xF8\x9A\0", 4));
  EXPECT_EQ(ByteDifferences(saved, TScratchDir::Read(path)), "");

  // In Windows-1252 the same bytes read as other letters, which come back as the same bytes.
  const std::string western = Cli("--code-page 1252 export " + Quoted(path)).Out;
  EXPECT_NE(western.find("\r\n2,\"Koèka øeší\",\"èøš\","), std::string::npos) << western.substr(0, 400);
  run = Cli("--code-page 1252 import " + Quoted(path) + " " + Quoted(dir.Write("western.csv", western)));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "No value changes; " + path + " is left as it was.\n");
  EXPECT_EQ(ByteDifferences(saved, TScratchDir::Read(path)), "");

  // A code page that is none is refused before anything is read.
  ExpectError(Cli("export --code-page 1249 " + Quoted(path)), "unknown code page 1249 (auto, 874, 1250");
  ExpectError(Cli("--code-page"), "the option --code-page needs a value");
  ExpectError(CliWith("VELKORA_CODE_PAGE", "utf-8", "export " + Quoted(path)),
              "unknown code page utf-8 in VELKORA_CODE_PAGE");
}

TEST_F(CliTest, ImportOfUnchangedDataLeavesTheFileAsItWas)
{
  for (const std::string& path : {vehicles, weapons}) {
    const std::string before = TScratchDir::Read(path);
    ASSERT_EQ(Cli("export " + Quoted(path) + " -o " + Quoted(dir.Path("data.csv"))).Status, 0);
    const TRun run = Cli("import " + Quoted(path) + " " + Quoted(dir.Path("data.csv")));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "No value changes; " + path + " is left as it was.\n");
    EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(path)), "");
  }
  EXPECT_FALSE(LeftoverCopy());
}

TEST_F(CliTest, ImportAppliesTheChangedValueAndSaves)
{
  const std::string csv = Library(vehicles, TFormat::Csv);
  std::string changed = csv;
  const std::string row = "\r\n0,\"fordtco\",1200,";
  changed.replace(changed.find(row), row.size(), "\r\n0,\"fordtco\",1333,");
  const std::string data = dir.Write("data.csv", changed);

  const TRun run = Cli("import " + Quoted(vehicles) + " " + Quoted(data));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + vehicles + " saved.\n");
  EXPECT_EQ(Library(vehicles, TFormat::Csv), changed);
  EXPECT_FALSE(LeftoverCopy());
  // Nothing but the Weight of record 0 (file offset 8 + 44) changed.
  const std::string before = Fixtures::VehiclesBytes();
  const std::string after = TScratchDir::Read(vehicles);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) {
      EXPECT_TRUE(i >= 52 && i < 56) << i;
    }
  }
}

// A working copy (and its backup) left beside the file by an interrupted run of an earlier version
// is removed, never written into: neither a stale file nor one that is a second name of the file
// itself stops the import.
// A working copy that a killed import or merge left beside the file does not stop an import: one
// that the killed run marked as its own goes, with what its save left; a file of the user's that
// merely carries such a name (a stale copy, a second name of the file) stays, named once on
// standard error.
TEST_F(CliTest, LeftoverWorkingCopyDoesNotStopAnImport)
{
  std::string changed = Library(vehicles, TFormat::Csv);
  const std::string row = "\r\n0,\"fordtco\",1200,";
  changed.replace(changed.find(row), row.size(), "\r\n0,\"fordtco\",1333,");
  const std::string data = dir.Write("data.csv", changed);
  const std::string leftover = vehicles + ".velkora-new";
  for (const char* kind : {"left by a killed run", "a stale copy of the user's", "a second name of the file"}) {
    SCOPED_TRACE(kind);
    dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
    const bool marked = std::string(kind) == "left by a killed run";
    {
      TOwnMark mark;
      if (marked) {
        ASSERT_TRUE(mark.Claim(leftover, vehicles, TOwnMark::TKind::Temporary));
      }
      if (std::string(kind) == "a second name of the file")
        fs::create_hard_link(fs::u8path(vehicles), fs::u8path(leftover));
      else
        dir.Write("vehicles.bin.velkora-new", std::string(100000, 'L'));
      if (marked) {
        mark.Made();
        mark.Leave();
      }
    }
    const TRun run = Cli("import " + Quoted(vehicles) + " " + Quoted(data));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Library(vehicles, TFormat::Csv), changed);
    EXPECT_EQ(LeftoverCopy(), !marked);
    EXPECT_EQ(run.Err, marked ? std::string()
                              : "velkora-cli: " + vehicles +
                                    ": left alone beside the file, as nothing shows that Velkora made it for it: "
                                    "vehicles.bin.velkora-new.\n");
    fs::remove(fs::u8path(leftover));
  }
}

// A save that was stopped half-way (its journal beside the file): a command that only reads the
// file changes nothing and refuses to report the mixed file as whole (info tells it as a problem,
// export and diff write nothing, textconv says so in the text it gives git); the next command that
// changes the file takes the save back, says so on standard error, and goes on as usual. The
// working copy a killed import left goes too, with that command.
TEST_F(CliTest, StoppedSaveIsTakenBackByTheNextRun)
{
  const std::string old = Fixtures::VehiclesBytes();
  std::string half = old;
  half.replace(52, 4, "\x12\x34\x56\x78");  // the Weight of record 0, at 8 + 44
  TRollbackJournal journal;
  journal.FileSize = int64_t(old.size());
  journal.OldHash = Files::HashBytes(old.data(), old.size());
  journal.Add(52, old.data() + 52, 4);
  journal.BelongsTo(vehicles);
  dir.Write("vehicles.bin", half);
  dir.Write("vehicles.bin.velkora-journal", journal.Encode());
  {
    TOwnMark mark;
    ASSERT_TRUE(mark.Claim(vehicles + ".velkora-new", vehicles, TOwnMark::TKind::Temporary));
    dir.Write("vehicles.bin.velkora-new", "left by an import that was killed");
    mark.Made();
    mark.Leave();
  }
  const std::string data = dir.Write("data.csv", Library(dir.Write("fixture.bin", old), TFormat::Csv));
  const std::string mixed =
      "A save of this file was stopped part-way and has not been taken back, so the file may "
      "hold some of that save's values and not others: open it in the Velkora editor, or "
      "import or patch it with velkora-cli, to have that save taken back.";

  TRun run = Cli("info " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 2) << run.Err;
  EXPECT_EQ(run.Out, "kind: vehicles\nrecords: 7\nproblems: " + mixed + "\n");
  EXPECT_EQ(run.Err, "velkora-cli: " + vehicles + ": " + mixed + "\n");
  const std::string out = dir.Path("out.csv");
  for (const std::string& reading :
       {"export " + Quoted(vehicles) + " -o " + Quoted(out), "diff " + Quoted(vehicles) + " " + Quoted(vehicles),
        "import --dry-run " + Quoted(vehicles) + " " + Quoted(data)}) {
    SCOPED_TRACE(reading);
    ExpectError(Cli(reading), vehicles + " cannot be used: " + mixed);
  }
  EXPECT_FALSE(fs::exists(fs::u8path(out)));
  run = Cli("textconv " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("(damaged: " + mixed + ")"), std::string::npos) << run.Out;
  // Nothing was changed by any of them.
  EXPECT_TRUE(TScratchDir::Read(vehicles) == half);
  EXPECT_TRUE(fs::exists(fs::u8path(vehicles + ".velkora-journal")));
  EXPECT_TRUE(LeftoverCopy());

  run = Cli("import " + Quoted(vehicles) + " " + Quoted(data));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "No value changes; " + vehicles + " is left as it was.\n");
  EXPECT_EQ(run.Err, "velkora-cli: " + vehicles +
                         ": a save of this file was stopped before it was complete (the program was ended, or the "
                         "computer went off). It has been taken back: the file is as it was before that save.\n");
  EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(vehicles)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(vehicles + ".velkora-journal")));
  EXPECT_FALSE(LeftoverCopy());
}

// An export replaces its output as a whole: a file that shared the output's bytes under another
// name keeps them.
TEST_F(CliTest, ExportReplacesItsOutputAsAWhole)
{
  const std::string out = dir.Write("out.csv", "an older export");
  const std::string other = dir.Path("other.csv");
  fs::create_hard_link(fs::u8path(out), fs::u8path(other));
  const TRun run = Cli("export " + Quoted(vehicles) + " -o " + Quoted(out));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ByteDifferences(Library(vehicles, TFormat::Csv), TScratchDir::Read(out)), "");
  EXPECT_EQ(TScratchDir::Read(other), "an older export");
}

// One problem per line, each naming the data and its line, and a last line telling what became of
// the file; every line short, however long the value it refuses.
TEST_F(CliTest, RefusedImportListsOneProblemPerLineAndLeavesTheFileUntouched)
{
  std::string bad = Library(weapons, TFormat::Csv);
  bad.replace(bad.find("Colt Detective"), 14, "Bazooka");
  bad.replace(bad.find(",\"Service Revolver\","), 20, ",\"Service Rifle\",");
  const std::string data = dir.Write("bad.csv", bad);
  const std::string before = TScratchDir::Read(weapons);
  TRun run = Cli("import " + Quoted(weapons) + " " + Quoted(data));
  ExpectError(run, "", 3);
  const std::vector<std::string> lines = Lines(run.Err);
  EXPECT_EQ(lines[0].rfind("velkora-cli: " + data +
                               ": line 2: SoundType of record 0 \"Pocket Revolver\": \"Bazooka\" is no SoundType name",
                           0),
            0u);
  EXPECT_EQ(lines[1], "velkora-cli: " + data +
                          ": line 3: record 1 is named \"Service Revolver\" in this file, not \"Service Rifle\"");
  EXPECT_EQ(lines[2], "velkora-cli: " + data + " refused (2 problems); " + weapons + " is left unchanged");
  EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(weapons)), "");
  EXPECT_FALSE(LeftoverCopy());

  // Nine refused rows, one with a value of a megabyte and line breaks.
  std::string many = "Index,Name,Weight\n";
  for (int i = 0; i < 8; ++i)
    many += IntToStr(100 + i) + ",ghost,1\n";
  many += "0,fordtco,\"" + std::string(1 << 20, '9') + "\n\r9\"\n";
  run = Cli("import " + Quoted(vehicles) + " " + Quoted(dir.Write("many.csv", many)));
  ExpectError(run, "refused (9 problems)", 10);
  for (const std::string& line : Lines(run.Err))
    EXPECT_LE(line.size(), 520u) << line.substr(0, 100);
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles)), "");
}

TEST_F(CliTest, SceneScriptsGoOutToAFolderAndBack)
{
  const std::string folder = dir.Path("scripts");
  TRun run = Cli("export " + Quoted(scene) + " -o " + Quoted(folder) + " --format json");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::exists(fs::u8path(folder) / "index.json"));
  run = Cli("import " + Quoted(scene) + " " + Quoted(folder));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ByteDifferences(Fixtures::SceneBytes(), TScratchDir::Read(scene)), "");

  Samples::WriteBytes((fs::u8path(folder) / ScriptFileName(6, "Radio")).u8string(), "play \"jazz\"\n");
  run = Cli("import " + Quoted(scene) + " " + Quoted(folder));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + scene + " saved.\n");
  auto saved = SceneKind.NewGameFile();
  saved->Load(scene, nullptr);
  EXPECT_EQ(saved->Records().Value(6, 0), "play \"jazz\"\r\n");
  EXPECT_FALSE(LeftoverCopy());
}

// A scene save that fails says once what was not saved and why, and what became of the file: the
// scene's own message, after the path, without the window's "Try saving again"; a scene marked
// read-only is refused as every game file is.
TEST_F(CliTest, FailedSceneSaveSaysItOnce)
{
  const std::string folder = dir.Path("scripts");
  ASSERT_EQ(Cli("export " + Quoted(scene) + " -o " + Quoted(folder)).Status, 0);
  Samples::WriteBytes((fs::u8path(folder) / ScriptFileName(6, "Radio")).u8string(), "play \"jazz\"\n");
  // What is in the way of the new scene's copy, put there where the opening leaves it alone.
  ASSERT_TRUE(fs::create_directory(fs::u8path(scene + ".NEW")));
  TRun run = Cli("import " + Quoted(scene) + " " + Quoted(folder));
  ExpectError(run, "", 2);
  EXPECT_EQ(run.Err, "velkora-cli: " + scene +
                         ": left alone beside the file, as nothing shows that Velkora made it for it: scene2.bin.NEW "
                         "(it is no plain file).\nvelkora-cli: " +
                         scene + ": The script of Radio could not be saved: the copy could not be made (" + scene +
                         ".NEW is in the way and is no file that can be removed). The file was not changed.\n");
  fs::remove(fs::u8path(scene + ".NEW"));
  fs::permissions(fs::u8path(scene), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  run = Cli("import " + Quoted(scene) + " " + Quoted(folder));
  fs::permissions(fs::u8path(scene), fs::perms::owner_write, fs::perm_options::add);
  ExpectError(run, scene + " is read-only; nothing was written");
  for (const char* never : {"Try saving again", "could not be saved: The script", "Sharing violation"})
    EXPECT_EQ(run.Err.find(never), std::string::npos) << run.Err;
  EXPECT_EQ(TScratchDir::Read(scene), Fixtures::SceneBytes());
}

TEST_F(CliTest, DiffTellsByItsStatusWhetherTheFilesDiffer)
{
  TRun run = Cli("diff " + Quoted(vehicles) + " " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");

  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 1300;
  const std::string modded = dir.Write("modded.bin", Samples::VehiclesFileBytes(records));
  run = Cli("diff " + Quoted(modded) + " " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Out, "\"fordtco\" (record 0): Weight is \"1300\" here, \"1200\" in the other file\n");
  EXPECT_EQ(run.Err, "");
  run = Cli("diff " + Quoted(modded) + " " + Quoted(vehicles) + " --format json");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Out.find("\"changes\": {\n    \"fordtco\": {\n      \"Weight\": \"1300\""), std::string::npos)
      << run.Out;

  // -o: to a file, with a summary line unless -q; "-" is standard output.
  const std::string out = dir.Path("differences.txt");
  run = Cli("diff " + Quoted(modded) + " " + Quoted(vehicles) + " -o " + Quoted(out));
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Out, "1 difference written to " + out + ".\n");
  EXPECT_EQ(TScratchDir::Read(out), "\"fordtco\" (record 0): Weight is \"1300\" here, \"1200\" in the other file\n");
  run = Cli("diff -q " + Quoted(modded) + " " + Quoted(vehicles) + " --format json --output=" + Quoted(out));
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(TScratchDir::Read(out).rfind("{", 0), 0u);
  run = Cli("diff " + Quoted(modded) + " " + Quoted(vehicles) + " -o -");
  EXPECT_EQ(run.Out, "\"fordtco\" (record 0): Weight is \"1300\" here, \"1200\" in the other file\n");
}

// Records that a patch cannot name are listed under "unmatched" and told on standard error.
TEST_F(CliTest, DiffTellsWhatThePatchLeavesOut)
{
  std::vector<Samples::TWeaponFields> records = Fixtures::WeaponRecords();
  records[Fixtures::wBoltRifle].Range = 99;  // one of the two "Bolt Rifle" records
  const std::string modded = dir.Write("modded.def", Samples::WeaponsFileBytes(records));
  const TRun run = Cli("diff " + Quoted(modded) + " " + Quoted(weapons) + " --format json");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "velkora-cli: the patch leaves out \"Bolt Rifle\": the name is not unique in both files\n");
  EXPECT_NE(run.Out.find("\"unmatched\""), std::string::npos) << run.Out;
}

TEST_F(CliTest, APatchFromDiffMakesAnotherFileTheSame)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 1300;
  records[Fixtures::vComma].Roof = 0;
  const std::string moddedBytes = Samples::VehiclesFileBytes(records);
  const std::string modded = dir.Write("modded.bin", moddedBytes);
  const std::string stock = dir.Write("stock.bin", Fixtures::VehiclesBytes());
  ASSERT_EQ(Cli("diff " + Quoted(modded) + " " + Quoted(stock) + " --format json").Status, 1);
  const std::string patch = dir.Write("mod.json", TScratchDir::Read(dir.Path("stdout.txt")));

  TRun run = Cli("patch " + Quoted(vehicles) + " " + Quoted(patch));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "2 values changed; " + vehicles + " saved.\n");
  EXPECT_EQ(ByteDifferences(moddedBytes, TScratchDir::Read(vehicles)), "");
  run = Cli("patch " + Quoted(vehicles) + " " + Quoted(patch));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "No value changes; " + vehicles + " is left as it was.\n");

  const std::string absent = dir.Write("absent.json", R"({"changes": {"hotrod": {"Weight": "900"}}})");
  ExpectError(Cli("patch " + Quoted(stock) + " " + Quoted(absent)),
              "line 1: no record is named \"hotrod\" in this file", 2);
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(stock)), "");
  ExpectError(Cli("patch " + Quoted(weapons) + " " + Quoted(patch)),
              "the data is for a vehicles file, not a weapons file", 2);
  EXPECT_FALSE(LeftoverCopy());
}

TEST_F(CliTest, LintListsOneProblemPerLineAndExitsOneWhenThereIsAny)
{
  // A file is within the ranges it spans itself.
  TRun run = Cli("lint " + Quoted(weapons) + " --against " + Quoted(weapons));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "");

  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 95000;
  records[Fixtures::vOddBoxes].HitPoints = 1000;
  const std::string modded = dir.Write("modded.bin", Samples::VehiclesFileBytes(records));
  const std::string rules = dir.Write("rules.json", R"({"kind": "vehicles", "rules": [
    {"field": "Weight", "maximum": 1400}, {"field": "FWD", "allowed": [0]}]})");
  auto file = Fixtures::Load(dir, "library.bin", Samples::VehiclesFileBytes(records));
  auto stock = Fixtures::Load(dir, "stock.bin", Fixtures::VehiclesBytes());
  const auto expected = [&](bool against, bool withRules, double margin) {
    TValueChecks checks;
    if (against)
      checks.AddStockRanges(stock->Records(), margin);
    if (withRules) {
      EXPECT_TRUE(checks.AddRules(TScratchDir::Read(rules), file->Records(), nullptr));
    }
    return CheckValues(file->Records(), checks);
  };
  const auto lines = [](const std::string& text) {
    std::vector<std::string> list;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      list.push_back(text.substr(start, end - start));
    return list;
  };

  run = Cli("lint " + Quoted(modded) + " --against " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, ProblemsText(expected(true, false, 25)));
  std::vector<std::string> out = lines(run.Out);
  ASSERT_EQ(out.size(), 3u) << run.Out;  // the weight, the hit points and the fixture's own nan
  EXPECT_EQ(out[0],
            "\"fordtco\" (record 0): Weight is 95000, above 1875.625 (the stock file holds 1200 to 1500.5, "
            "widened by 25 %)");
  EXPECT_EQ(out[1],
            "\"Odd\" (record 4): HitPoints is 1000, above 125 (the stock file always holds 100, widened by "
            "25 %)");

  run = Cli("lint " + Quoted(modded) + " --against " + Quoted(vehicles) + " --rules " + Quoted(rules) +
            " --margin 0 --format json");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Out, ProblemsJsonLines(file->Records(), expected(true, true, 0)));
  out = lines(run.Out);
  EXPECT_GT(out.size(), 3u);
  for (const std::string& line : out)
    EXPECT_TRUE(line.front() == '{' && line.back() == '}') << line;

  run = Cli("lint " + Quoted(modded) + " --rules " + Quoted(rules));
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Out, ProblemsText(expected(false, true, 25)));

  const std::string broken = dir.Write("broken.json", "[{\"field\": \"Weight\",\n \"maximun\": 1}]");
  const struct {
    std::string Args;
    std::string Part;
  } errors[] = {
      {"lint " + Quoted(vehicles), "lint needs something to check against"},
      {"lint " + Quoted(vehicles) + " --against " + Quoted(weapons),
       "a file is checked against a stock file of its kind"},
      {"lint " + Quoted(vehicles) + " --rules " + Quoted(broken), "broken.json: line 1: a rule knows"},
      {"lint " + Quoted(vehicles) + " --rules " + Quoted(dir.Path("none.json")), "none.json cannot be read"},
      {"lint " + Quoted(vehicles) + " --against " + Quoted(vehicles) + " --margin much", "the margin much is no"},
      {"lint " + Quoted(vehicles) + " --against " + Quoted(vehicles) + " --format xml", "unknown lint format xml"},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(e.Args);
    ExpectError(Cli(e.Args), e.Part);
  }
}

TEST_F(CliTest, InfoTellsKindCountAndProblems)
{
  TRun run = Cli("info " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "kind: vehicles\nrecords: 7\nproblems: none\n");
  run = Cli("info " + Quoted(weapons));
  EXPECT_EQ(run.Out, "kind: weapons\nrecords: 35\nproblems: none\n");
  run = Cli("info " + Quoted(scene));
  EXPECT_EQ(run.Out, "kind: scene\nrecords: 10\nscripts: 4\nproblems: none\n");

  // A vehicles file whose header announces more records than it holds: told, and exit status 2.
  std::string damaged = Fixtures::VehiclesBytes();
  damaged[4] = 9;
  const std::string damagedPath = dir.Write("damaged.bin", damaged);
  run = Cli("info " + Quoted(damagedPath));
  EXPECT_EQ(run.Status, 2) << run.Err;
  EXPECT_EQ(run.Out.rfind("kind: vehicles\nrecords: 7\nproblems: The file is damaged: ", 0), 0u) << run.Out;
  EXPECT_EQ(run.Err.rfind("velkora-cli: " + damagedPath + ": The file is damaged: ", 0), 0u) << run.Err;
  EXPECT_EQ(Lines(run.Err).size(), 1u);
  run = Cli("info " + Quoted(dir.Write("short.def", Fixtures::WeaponsBytes().substr(0, 188 * 3 + 10))));
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out.rfind("kind: weapons\nrecords: 3\nproblems: The file is shorter", 0), 0u) << run.Out;

  // In JSON.
  run = Cli("info --format json " + Quoted(scene));
  EXPECT_EQ(run.Status, 0) << run.Err;
  nlohmann::json info = nlohmann::json::parse(run.Out);
  EXPECT_EQ(info, nlohmann::json::parse(R"({"file": )" + nlohmann::json(scene).dump() +
                                        R"(, "kind": "scene", "codePage": ")" + TCodePage::Game().Name() +
                                        R"(", "records": 10, "scripts": 4, "problems": []})"));
  run = Cli("info --format=json " + Quoted(damagedPath));
  EXPECT_EQ(run.Status, 2);
  info = nlohmann::json::parse(run.Out);
  EXPECT_EQ(info["kind"], "vehicles");
  EXPECT_EQ(info["records"], 7);
  EXPECT_FALSE(info.contains("scripts"));
  ASSERT_EQ(info["problems"].size(), 1u);
  EXPECT_EQ(info["problems"][0].get<std::string>().rfind("The file is damaged: ", 0), 0u);
}

// A damaged file is not used: every command that reads one refuses it, naming it and what is
// wrong, and writes nothing.
TEST_F(CliTest, DamagedInputIsRefusedByEveryCommand)
{
  const std::string whole = Fixtures::VehiclesBytes();
  const std::string cut = dir.Write("cut.bin", whole.substr(0, whole.size() - 50));
  const std::string data = Quoted(dir.Write("data.csv", ChangedCsv("1333")));
  const std::string patch = Quoted(dir.Write("patch.json", R"({"changes": {"fordtco": {"Weight": "1333"}}})"));
  const std::string out = dir.Path("out.csv");
  for (const std::string& args :
       {"export " + Quoted(cut), "export " + Quoted(cut) + " -o " + Quoted(out),
        "diff " + Quoted(cut) + " " + Quoted(vehicles),
        "diff " + Quoted(vehicles) + " " + Quoted(cut) + " --format json", "import " + Quoted(cut) + " " + data,
        "patch " + Quoted(cut) + " " + patch, "import --dry-run " + Quoted(cut) + " " + data}) {
    SCOPED_TRACE(args);
    ExpectError(Cli(args), cut + " cannot be used: The file is damaged: ");
  }
  EXPECT_EQ(ByteDifferences(whole.substr(0, whole.size() - 50), TScratchDir::Read(cut)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(out)));
  EXPECT_FALSE(fs::exists(fs::u8path(cut + ".bak")));
  EXPECT_FALSE(LeftoverCopy());
}

// Output that does not arrive is an error of every command, with a message.
TEST_F(CliTest, WriteErrorsOnStandardOutputAreNoticed)
{
#ifdef _WIN32
  GTEST_SKIP() << "no device that refuses every write";
#else
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 1300;
  const std::string modded = Quoted(dir.Write("modded.bin", Samples::VehiclesFileBytes(records)));
  const std::string data = Quoted(dir.Write("data.csv", ChangedCsv("1333")));
  const std::string patch = Quoted(dir.Write("patch.json", R"({"changes": {"fordtco": {"Weight": "1400"}}})"));
  for (const std::string& args :
       {std::string("--help"), std::string("--version"), std::string("diff --help"), "export " + Quoted(vehicles),
        "export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("out.csv")), "diff " + modded + " " + Quoted(vehicles),
        "diff " + modded + " " + Quoted(vehicles) + " --format json", "info " + Quoted(scene),
        "info --format json " + Quoted(weapons), "import --dry-run " + Quoted(vehicles) + " " + data,
        "import " + Quoted(vehicles) + " " + data, "patch " + Quoted(vehicles) + " " + patch}) {
    SCOPED_TRACE(args);
    const TRun run = Cli(args, std::nullopt, false, "/dev/full");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "velkora-cli: standard output cannot be written (No space left on device)\n");
  }
#endif
}

// An export never writes over the game file it reads, under whatever name it is given; nor does
// diff over either file.
TEST_F(CliTest, OutputOntoTheGameFileIsRefused)
{
  fs::create_directory(fs::u8path(dir.Path("sub")));
  const std::string hardLink = dir.Path("second.csv");
  fs::create_hard_link(fs::u8path(vehicles), fs::u8path(hardLink));
  std::vector<std::pair<std::string, std::string>> cases = {
      {"export " + Quoted(vehicles) + " -o " + Quoted(vehicles), vehicles},
      {"export " + Quoted(vehicles) + " --format json -o " + Quoted(dir.Path("sub/../vehicles.bin")),
       dir.Path("sub/../vehicles.bin")},
      {"export " + Quoted(vehicles) + " -o " + Quoted(hardLink), hardLink},
      {"diff " + Quoted(weapons) + " " + Quoted(dir.Write("other.def", Fixtures::WeaponsBytes())) + " -o " +
           Quoted(weapons),
       weapons},
      {"diff " + Quoted(dir.Path("other.def")) + " " + Quoted(weapons) + " -o " + Quoted(weapons), weapons},
  };
  // A scene's scripts go into a folder: none of the files written there may be the scene.
  const std::string folder = dir.Path("scripts");
  fs::create_directory(fs::u8path(folder));
  fs::create_hard_link(fs::u8path(scene), fs::u8path(folder + "/index.csv"));
  cases.push_back({"export " + Quoted(scene) + " -o " + Quoted(folder), "index.csv"});
#ifndef _WIN32
  const std::string symlink = dir.Path("link.csv");
  fs::create_symlink(fs::u8path(vehicles), fs::u8path(symlink));
  cases.push_back({"export " + Quoted(vehicles) + " -o " + Quoted(symlink), symlink});
#endif
  for (const auto& [args, target] : cases) {
    SCOPED_TRACE(args);
    ExpectError(Cli(args), target + " names the game file ");
  }
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles)), "");
  EXPECT_EQ(ByteDifferences(Fixtures::WeaponsBytes(), TScratchDir::Read(weapons)), "");
  EXPECT_EQ(ByteDifferences(Fixtures::SceneBytes(), TScratchDir::Read(scene)), "");
}

// "-" is standard input for DATA and PATCH, a pipe can be read by its name, and "--" ends the options.
TEST_F(CliTest, StandardInputPipesAndTheEndOfOptions)
{
  const std::string changed = ChangedCsv("1333");
  TRun run = Cli("import " + Quoted(vehicles) + " -", changed);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + vehicles + " saved.\n");
  EXPECT_EQ(Library(vehicles, TFormat::Csv), changed);

  run = Cli("import " + Quoted(vehicles) + " -", ChangedCsv("1444"), true);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Library(vehicles, TFormat::Csv), ChangedCsv("1444"));
#ifndef _WIN32
  run = Cli("import " + Quoted(vehicles) + " /dev/stdin", ChangedCsv("1555"), true);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Library(vehicles, TFormat::Csv), ChangedCsv("1555"));
#endif
  run = Cli("patch " + Quoted(vehicles) + " -", R"({"changes": {"fordtco": {"Weight": "1200"}}})", true);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + vehicles + " saved.\n");
  run = Cli("patch " + Quoted(vehicles) + " -", "{\"changes\": 3}");
  ExpectError(run, "velkora-cli: standard input: line 1: ", 2);

  // A file whose name begins with "-", in the current folder.
  dir.Write("-v.bin", Fixtures::VehiclesBytes());
  const fs::path folder = fs::current_path();
  fs::current_path(fs::u8path(dir.Root()));
  run = Cli("info -- -v.bin");
  const TRun option = Cli("info -v.bin");
  fs::current_path(folder);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "kind: vehicles\nrecords: 7\nproblems: none\n");
  ExpectError(option, "unknown option -v.bin");
}

TEST_F(CliTest, DryRunListsEachChangeAndWritesNothing)
{
  // Records 1 and 3 are both "taxi": they change together.
  const std::string data = Quoted(dir.Write("data.csv", "Index,Name,Weight\n0,fordtco,1333\n1,taxi,1600\n"));
  const std::string change0 = "\"fordtco\" (record 0): Weight \"1200\" -> \"1333\"\n";
  TRun run = Cli("import --dry-run " + Quoted(vehicles) + " " + data);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, change0 + "\"taxi\" (record 1): Weight \"1500.5\" -> \"1600\"\n" +
                         "\"taxi\" (record 3): Weight \"1500.5\" -> \"1600\"\n" + "3 values would change; " + vehicles +
                         " is left as it was (dry run).\n");
  run = Cli("patch -q " + Quoted(vehicles) + " --dry-run " +
            Quoted(dir.Write("p.json", R"({"changes": {"fordtco": {"Weight": "1333"}}})")));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, change0);
  run = Cli("import --dry-run " + Quoted(vehicles) + " " +
            Quoted(dir.Write("same.csv", Library(vehicles, TFormat::Csv))));
  EXPECT_EQ(run.Out, "No value changes; " + vehicles + " is left as it was.\n");
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(vehicles + ".bak")));
  EXPECT_FALSE(LeftoverCopy());

  // Quiet: no summary line after a save either.
  run = Cli("import -q " + Quoted(vehicles) + " " + data);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles + ".bak")), "");
}

// A patch made against a file that a game update has changed since: the values changed on both
// sides are conflicts, listed, and nothing is written unless --force.
TEST_F(CliTest, PatchConflictsBlockUnlessForced)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 1300;
  records[Fixtures::vCafe].Gears = 9;
  const std::string mine = dir.Write("mine.bin", Samples::VehiclesFileBytes(records));
  ASSERT_EQ(Cli("diff " + Quoted(mine) + " " + Quoted(vehicles) + " -o " + Quoted(dir.Path("mod.json"))).Status, 1);
  const std::string patch = Quoted(dir.Path("mod.json"));
  records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Weight = 1250;  // the update changed it too
  const std::string updatedBytes = Samples::VehiclesFileBytes(records);
  const std::string updated = dir.Write("updated.bin", updatedBytes);

  const std::string conflict =
      "\"fordtco\" (record 0): Weight is \"1250\" here; the patch changes \"1200\" to \"1300\"\n";
  for (const std::string options : {"", "--dry-run "}) {
    const TRun run = Cli("patch " + options + Quoted(updated) + " " + patch);
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(run.Out, conflict);
    EXPECT_EQ(run.Err, "velkora-cli: " + dir.Path("mod.json") + ": 1 value of " + updated +
                           " differs from what the patch was made against; " + updated +
                           " is left unchanged (--force applies the patch over them)\n");
    EXPECT_EQ(ByteDifferences(updatedBytes, TScratchDir::Read(updated)), "");
    EXPECT_FALSE(fs::exists(fs::u8path(updated + ".bak")));
  }
  TRun run = Cli("patch --force " + Quoted(updated) + " " + patch);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, conflict + "2 values changed; " + updated + " saved.\n");
  EXPECT_EQ(ByteDifferences(TScratchDir::Read(mine), TScratchDir::Read(updated)), "");

  // --skip-missing: a record the file does not have is left out, the rest applied.
  const std::string partial = Quoted(dir.Write(
      "partial.json", "{\"changes\": {\"hotrod\": {\"Weight\": \"1\"},\n\"fordtco\": {\"Weight\": \"1222\"}}}"));
  ExpectError(Cli("patch " + Quoted(vehicles) + " " + partial), "line 1: no record is named \"hotrod\"", 2);
  run = Cli("patch --skip-missing " + Quoted(vehicles) + " " + partial);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "velkora-cli: " + dir.Path("partial.json") +
                         ": line 1: left out: no record is named \"hotrod\" in this file\n");
  EXPECT_EQ(run.Out, "1 value changed; " + vehicles + " saved.\n");
}

// Through a symbolic link the working copy is made beside the file the link leads to, and the link
// stays a link.
TEST_F(CliTest, ImportThroughALinkChangesTheFileItLeadsTo)
{
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
  fs::create_directory(fs::u8path(dir.Path("real")));
  const std::string target = dir.Write("real/vehicles.bin", Fixtures::VehiclesBytes());
  const std::string link = dir.Path("link.bin");
  fs::create_symlink(fs::u8path(target), fs::u8path(link));
  // A copy beside the link could not be made: a folder has its name.
  fs::create_directory(fs::u8path(link + ".velkora-new"));
  const TRun run = Cli("import " + Quoted(link) + " " + Quoted(dir.Write("data.csv", ChangedCsv("1333"))));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::is_symlink(fs::u8path(link)));
  EXPECT_EQ(Library(target, TFormat::Csv), ChangedCsv("1333"));
  EXPECT_FALSE(fs::exists(fs::u8path(target + ".velkora-new")));
#endif
}

// ---- merge, textconv, merge-driver and git

// Standard error's text with its line ends as LF (on Windows it is written with CR LF).
std::string WithoutCr(std::string text)
{
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

std::string VehiclesWith(const std::function<void(std::vector<Samples::TVehicleValues>&)>& change)
{
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  change(records);
  return Samples::VehiclesFileBytes(records);
}

// Two mods of the vehicles fixture: both change fordtco's Weight, a its Gears, b Odd's MaxPower.
// The names in the folder `folder`, sorted.
std::vector<std::string> NamesIn(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
    names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

struct TStreamCase {
  std::string Args;      // with OUT as {}
  std::string Standard;  // the same command with OUT on standard output
  int Status;
};

class MergeCliTest : public CliTest {
protected:
  void SetUp() override
  {
    CliTest::SetUp();
    a = dir.Write("a.bin", VehiclesWith([](auto& r) {
                    r[Fixtures::vPlain].Weight = 1300;
                    r[Fixtures::vPlain].Gears = 5;
                  }));
    b = dir.Write("b.bin", VehiclesWith([](auto& r) {
                    r[Fixtures::vPlain].Weight = 1400;
                    r[Fixtures::vOddBoxes].MaxPower = 50;
                  }));
    mods = "--base " + Quoted(vehicles) + " " + Quoted(a) + " " + Quoted(b);
  }
  // The fixture with both mods' changes and fordtco's Weight as given.
  static std::string Merged(float weight)
  {
    return VehiclesWith([weight](auto& r) {
      r[Fixtures::vPlain].Weight = weight;
      r[Fixtures::vPlain].Gears = 5;
      r[Fixtures::vOddBoxes].MaxPower = 50;
    });
  }

  // The commands that write OUT as a stream when it is a pipe or a device (TStreamCase).
  std::vector<TStreamCase> StreamCases() const;
  // Every file in the folder and what it holds, but what the shell catches of the output.
  std::map<std::string, std::string> Files() const
  {
    std::map<std::string, std::string> held;
    for (const std::string& name : NamesIn(dir.Root()))
      if (fs::is_regular_file(fs::u8path(dir.Path(name))) && name != "stdout.txt" && name != "stderr.txt")
        held[name] = TScratchDir::Read(dir.Path(name));
    return held;
  }

  std::string a, b, mods;
};

std::vector<TStreamCase> MergeCliTest::StreamCases() const
{
  return {
      {"export " + Quoted(vehicles) + " -o {}", "export " + Quoted(vehicles), 0},
      {"diff " + Quoted(a) + " " + Quoted(vehicles) + " --format json -o {}",
       "diff " + Quoted(a) + " " + Quoted(vehicles) + " --format json", 1},
      {"merge " + mods + " --prefer last -o {}", "merge " + mods + " --prefer last -o -", 0},
      {"merge " + mods + " --prefer last --dry-run --report {}", "merge " + mods + " --prefer last --dry-run", 0},
  };
}

TEST_F(MergeCliTest, UnresolvedConflictsWriteNothingAndExitOne)
{
  const std::string out = dir.Path("out.bin");
  TRun run = Cli("merge " + mods + " -o " + Quoted(out));
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(
      run.Out.find("\"fordtco\" (record 0) Weight: conflict: stock 1200, " + a + " 1300, " + b + " 1400; unresolved\n"),
      std::string::npos)
      << run.Out;
  EXPECT_EQ(WithoutCr(run.Err), "velkora-cli: conflict: \"fordtco\" (record 0) Weight: stock 1200, " + a + " 1300, " +
                                    b + " 1400\nvelkora-cli: 1 conflict is left unresolved; " + out +
                                    " was not written\n");
  EXPECT_FALSE(fs::exists(fs::u8path(out)));
  run = Cli("merge " + mods + " --dry-run");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_FALSE(LeftoverCopy());
}

TEST_F(MergeCliTest, ResolvedMergesAreWrittenWithABackupOfWhatWasThere)
{
  const std::string out = dir.Path("out.bin");
  TRun run = Cli("merge " + mods + " -o " + Quoted(out) + " --prefer last");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out.substr(run.Out.size() - out.size() - 10), out + " written.\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ByteDifferences(Merged(1400), TScratchDir::Read(out)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(out + ".bak")));

  // Over an existing file: the old one is kept as OUT.bak. A mod is named by its file name.
  const std::string resolution = dir.Write("resolve.json", R"({"resolve": {"fordtco": {"Weight": "a.bin"}}})");
  run = Cli("merge " + mods + " -o " + Quoted(out) + " --resolve " + Quoted(resolution) + " --report " +
            Quoted(dir.Path("report.json")));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, out + " written.\n");
  EXPECT_EQ(ByteDifferences(Merged(1300), TScratchDir::Read(out)), "");
  EXPECT_EQ(ByteDifferences(Merged(1400), TScratchDir::Read(out + ".bak")), "");
  EXPECT_NE(TScratchDir::Read(dir.Path("report.json")).find("\"unresolved\": 0"), std::string::npos);

  // A dry run writes nothing; a .json OUT gets the merged change patch.
  run = Cli("merge " + mods + " -o " + Quoted(dir.Path("dry.bin")) + " --prefer 1 --dry-run");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_FALSE(fs::exists(fs::u8path(dir.Path("dry.bin"))));
  run = Cli("merge " + mods + " -o " + Quoted(dir.Path("merged.json")) + " --prefer first");
  EXPECT_EQ(run.Status, 0) << run.Err;

  EXPECT_NE(
      TScratchDir::Read(dir.Path("merged.json"))
          .find("\"changes\": {\n    \"fordtco\": {\n      \"Weight\": \"1300\",\n      \"Gears\": \"5\"\n    },\n"
                "    \"Odd\": {\n      \"MaxPower\": \"50\"\n    }\n  },"),
      std::string::npos)
      << TScratchDir::Read(dir.Path("merged.json"));
  EXPECT_FALSE(LeftoverCopy());
}

TEST_F(MergeCliTest, ErrorsExitTwoWithOneLine)
{
  const std::string notJson = dir.Write("bad.json", "{\"resolve\": ");
  const std::string out = " -o " + Quoted(dir.Path("out.bin"));
  struct {
    std::string Args;
    std::string Part;
  } cases[] = {
      {"merge " + Quoted(a) + out, "merge needs --base STOCK and at least one MOD"},
      {"merge --base " + Quoted(vehicles) + out, "merge needs --base STOCK and at least one MOD"},
      {"merge " + mods, "merge needs -o OUT (or --dry-run)"},
      {"merge " + mods + out + " --prefer c.bin", "--prefer c.bin: no mod is named \"c.bin\""},
      {"merge " + mods + out + " --resolve " + Quoted(notJson), "the resolution file " + notJson + " cannot be used"},
      {"merge --base " + Quoted(vehicles) + " " + Quoted(weapons) + out, "is a weapons file, and the stock file a"},
      {"textconv", "textconv needs one FILE"},
      {"merge-driver " + Quoted(a) + " " + Quoted(b), "merge-driver needs BASE OURS THEIRS PATH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    ExpectError(Cli(c.Args), c.Part);
  }
  for (const std::string command : {"merge", "textconv", "merge-driver"}) {
    const TRun run = Cli(command + " --help");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("Usage: velkora-cli " + command + " ", 0), 0u) << run.Out;
  }
  EXPECT_FALSE(fs::exists(fs::u8path(dir.Path("out.bin"))));
}

TEST_F(MergeCliTest, TextconvPrintsEveryValueAsALine)
{
  TRun run = Cli("textconv " + Quoted(vehicles));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("fordtco: Weight = 1200\nfordtco: HitPoints = 100\n", 0), 0u) << run.Out;
  EXPECT_NE(run.Out.find("\ntaxi #2: Weight = 1500.5\n"), std::string::npos);
  EXPECT_NE(run.Out.find("\n" + TCodePage::Game().ToUtf8("Caf\xE9") + ": MaxSpeedKMH = nan\n"), std::string::npos);
  EXPECT_NE(run.Out.find("\n(record 6): Weight = 1200\n"), std::string::npos);
  run = Cli("textconv " + Quoted(scene));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Door_East: Script | open door_east\nDoor_East: Script | wait 3\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("Guard #2: Script | say hello\n"), std::string::npos) << run.Out;
  // A damaged file shows what could be read, and says so.
  std::string damaged = Fixtures::VehiclesBytes();
  damaged[4] = 9;
  run = Cli("textconv " + Quoted(dir.Write("damaged.bin", damaged)));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("\n(damaged: The file is damaged: "), std::string::npos) << run.Out;
}

TEST_F(MergeCliTest, TheMergeDriverWritesOursOnlyWhenEverythingMerges)
{
  const std::string theirs =
      dir.Write("theirs.bin", VehiclesWith([](auto& r) { r[Fixtures::vOddBoxes].MaxPower = 50; }));
  const std::string oursBytes = VehiclesWith([](auto& r) {
    r[Fixtures::vPlain].Weight = 1300;
    r[Fixtures::vPlain].Gears = 5;
  });
  TRun run = Cli("merge-driver " + Quoted(vehicles) + " " + Quoted(a) + " " + Quoted(theirs) + " vehicles.bin");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ByteDifferences(Merged(1300), TScratchDir::Read(a)), "");

  // A conflict leaves ours.
  dir.Write("a.bin", oursBytes);
  run = Cli("merge-driver " + Quoted(vehicles) + " " + Quoted(a) + " " + Quoted(b) + " data/vehicles.bin");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(WithoutCr(run.Err),
            "velkora-cli: conflict: \"fordtco\" (record 0) Weight: stock 1200, ours 1300, theirs 1400\n"
            "velkora-cli: merge-driver: data/vehicles.bin: left as ours\n");
  EXPECT_EQ(ByteDifferences(oursBytes, TScratchDir::Read(a)), "");

  // Theirs changed bytes that no value shows: taking its values alone would lose them.
  const std::string hidden = dir.Write("hidden.bin", VehiclesWith([](auto& r) {
                                         r[Fixtures::vOddBoxes].MaxPower = 50;
                                         r[Fixtures::vOddBoxes].FillerSeed = 77;
                                       }));
  run = Cli("merge-driver " + Quoted(vehicles) + " " + Quoted(a) + " " + Quoted(hidden) + " vehicles.bin");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("ours and theirs differ in more than the values that can be merged"), std::string::npos)
      << run.Err;
  EXPECT_EQ(ByteDifferences(oursBytes, TScratchDir::Read(a)), "");
  EXPECT_FALSE(LeftoverCopy());
  for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root())))
    EXPECT_EQ(entry.path().u8string().find(".velkora-theirs"), std::string::npos);
}

// Git with the driver and textconv configured, as the user's guide shows: a merge of branches that
// change different values of one record takes both; one of branches that change the same value
// differently is a conflict that leaves ours; git diff shows the values as lines.
TEST_F(MergeCliTest, GitMergesAndDiffsWithTheDriverAndTextconv)
{
#ifdef _WIN32
  GTEST_SKIP() << "git runs on the build machine only";
#else
  if (Shell("git --version").Status != 0) {
    if (std::getenv("CI"))
      FAIL() << "git is missing (tools/install-deps.sh installs it)";
    GTEST_SKIP() << "git is missing";
  }
  const std::string repo = dir.Path("repo");
  fs::create_directories(fs::u8path(repo));
  const auto git = [&](const std::string& args) { return Shell("cd " + Quoted(repo) + " && git " + args); };
  const auto write = [&](const std::string& bytes) { Samples::WriteBytes(repo + "/vehicles.bin", bytes); };
  const auto commit = [&](const std::string& message) {
    const TRun run = git("add -A && git commit -q -m " + Quoted(message));
    ASSERT_EQ(run.Status, 0) << run.Err;
  };
  ASSERT_EQ(git("init -q -b main && git config user.name Test && git config user.email test@example.org").Status, 0);
  // A driver and textconv that any user sets up so.
  ASSERT_EQ(git("config merge.velkora.name Velkora && git config merge.velkora.driver '" + std::string(VELKORA_CLI) +
                " merge-driver %O %A %B %P' && git config diff.velkora.textconv '" + VELKORA_CLI + " textconv'")
                .Status,
            0);
  Samples::WriteBytes(repo + "/.gitattributes", "*.bin binary merge=velkora diff=velkora\n");
  write(Fixtures::VehiclesBytes());
  commit("stock");
  ASSERT_EQ(git("branch weight && git branch speed && git branch heavier").Status, 0);
  ASSERT_EQ(git("checkout -q speed").Status, 0);
  write(VehiclesWith([](auto& r) { r[Fixtures::vPlain].MaxSpeedKMH = 125; }));
  commit("faster fordtco");
  ASSERT_EQ(git("checkout -q heavier").Status, 0);
  write(VehiclesWith([](auto& r) { r[Fixtures::vPlain].Weight = 1500; }));
  commit("heavier fordtco");
  ASSERT_EQ(git("checkout -q weight").Status, 0);
  const std::string ours = VehiclesWith([](auto& r) { r[Fixtures::vPlain].Weight = 1300; });
  write(ours);
  commit("lighter fordtco");

  TRun run = git("diff HEAD~1 HEAD");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("\n-fordtco: Weight = 1200\n+fordtco: Weight = 1300\n"), std::string::npos) << run.Out;

  run = git("merge -q --no-edit speed");
  EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
  EXPECT_TRUE(TScratchDir::Read(repo + "/vehicles.bin") == VehiclesWith([](auto& r) {
                r[Fixtures::vPlain].Weight = 1300;
                r[Fixtures::vPlain].MaxSpeedKMH = 125;
              }));

  run = git("merge --no-edit heavier");
  EXPECT_NE(run.Status, 0);
  // git's own message is in the user's language: the conflict is told by the file left unmerged.
  EXPECT_NE(git("ls-files -u").Out.find("\tvehicles.bin\n"), std::string::npos) << run.Out << run.Err;
  EXPECT_NE(run.Err.find("conflict: \"fordtco\" (record 0) Weight: stock 1200, ours 1300, theirs 1500"),
            std::string::npos)
      << run.Err;
  EXPECT_TRUE(TScratchDir::Read(repo + "/vehicles.bin") == VehiclesWith([](auto& r) {
                r[Fixtures::vPlain].Weight = 1300;
                r[Fixtures::vPlain].MaxSpeedKMH = 125;
              }));
  EXPECT_NE(git("status --porcelain").Out.find("UU vehicles.bin"), std::string::npos);
#endif
}

// ---- the one road of every write

// No output is written over a file the command reads, nor over another output, under any name:
// not OUT, not the report, not the backup that OUT keeps; each is refused before anything is
// written.
TEST_F(MergeCliTest, OutputsAreNeverAnInputOrEachOther)
{
  const std::string resolution = dir.Write("resolve.json", R"({"resolve": {"fordtco": {"Weight": "a.bin"}}})");
  const std::string merge = "merge " + mods + " --resolve " + Quoted(resolution);
  fs::create_directory(fs::u8path(dir.Path("sub")));
  const std::string out = dir.Path("out.bin");
  std::vector<std::string> cases;
  for (const std::string& input : {vehicles, a, resolution}) {
    const std::string name = fs::u8path(input).filename().u8string();
    std::vector<std::string> spellings{input, dir.Path("sub/../" + name), dir.Path("second-" + name)};
    fs::create_hard_link(fs::u8path(input), fs::u8path(spellings.back()));
#ifndef _WIN32
    spellings.push_back(dir.Path("link-" + name));
    fs::create_symlink(fs::u8path(input), fs::u8path(spellings.back()));
#endif
    for (const std::string& spelling : spellings) {
      cases.push_back(merge + " -o " + Quoted(spelling));
      cases.push_back(merge + " -o " + Quoted(out) + " --report " + Quoted(spelling));
      cases.push_back(merge + " -o " + Quoted(dir.Path("merged.json")) + " --report " + Quoted(spelling));
    }
  }
  // OUT's backup names an input.
  const std::string stockOut = dir.Path("stock.bin");
  dir.Write("stock.bin", "what OUT held");
  const std::string stockBackup = dir.Write("stock.bin.bak", TScratchDir::Read(vehicles));
  cases.push_back("merge --base " + Quoted(stockBackup) + " " + Quoted(a) + " -o " + Quoted(stockOut));
  // Two outputs on one file: the report and OUT, the report and OUT's backup, standard output twice.
  dir.Write("old.bin", "the old out");
  cases.push_back(merge + " -o " + Quoted(out) + " --report " + Quoted(dir.Path("sub/../out.bin")));
  cases.push_back(merge + " -o " + Quoted(dir.Path("old.bin")) + " --report " + Quoted(dir.Path("old.bin.bak")));
  cases.push_back(merge + " -o - --report -");
  const std::map<std::string, std::string> before = Files();
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    ExpectError(Cli(args), "; nothing was written");
    EXPECT_TRUE(Files() == before);
  }
}

// Standard output, when it is a file, and the backup a save keeps are outputs too: neither is ever
// one of the command's inputs, nor do two outputs share standard output under two names. Each is
// refused, saying which, before anything is written.
TEST_F(MergeCliTest, StandardOutputAndTheBackupAreNeverAnInput)
{
  const std::string cli = Quoted(VELKORA_CLI);
  const std::string data = dir.Write("data.csv", Library(vehicles, TFormat::Csv));
  const std::string patchFile =
      dir.Write("vehicles.bin.bak", Cli("diff " + Quoted(a) + " " + Quoted(vehicles) + " --format json").Out);
  dir.Write("out.txt", "");
  dir.Write("report.txt", "");
  const struct {
    std::string Line;  // a shell line
    const char* Says;  // a part of the refusal
    bool Posix;        // the line needs a POSIX shell or file system
  } cases[] = {
      {cli + " export " + Quoted(vehicles) + " >> " + Quoted(vehicles), "standard output is the game file", false},
      {cli + " textconv " + Quoted(vehicles) + " >> " + Quoted(vehicles), "standard output is the game file", false},
      {cli + " import " + Quoted(vehicles) + " " + Quoted(data) + " >> " + Quoted(data), "standard output is the data",
       false},
      {cli + " import " + Quoted(vehicles) + " " + Quoted(data) + " --dry-run >> " + Quoted(data),
       "standard output is the data", false},
      {cli + " diff " + Quoted(a) + " " + Quoted(b) + " 1<>" + Quoted(a), "standard output is the game file", true},
      {cli + " patch " + Quoted(vehicles) + " " + Quoted(patchFile) + " > " + Quoted(dir.Path("out.txt")),
       "(the patch) is in the way of the save of", false},
      {cli + " merge " + mods + " --prefer last -o - --report /dev/stdout > " + Quoted(dir.Path("out.txt")),
       "/dev/stdout is standard output, which cannot take both the merged file and the report", true},
      {cli + " merge " + mods + " --prefer last -o - --report " + Quoted(dir.Path("report.txt")) + " > " +
           Quoted(dir.Path("report.txt")),
       "is standard output, which cannot take both the merged file and the report", false},
      {cli + " export " + Quoted(vehicles) + " -o \"\" > " + Quoted(dir.Path("out.txt")), "the option -o needs a value",
       false},
  };
  const auto run = [&](const std::string& line) { return Shell(line, "as given"); };
#ifndef _WIN32
  // A backup that is a link to the data: the save would write the old game bytes over the data.
  const std::string mine = dir.Write("mine.csv", Library(vehicles, TFormat::Csv));
  fs::create_symlink(fs::u8path(mine), fs::u8path(dir.Path("b.bin.bak")));
  const std::string linked = cli + " import " + Quoted(b) + " " + Quoted(mine) + " > " + Quoted(dir.Path("out.txt"));
#endif
  const std::map<std::string, std::string> before = Files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
#ifdef _WIN32
    if (c.Posix)
      continue;
#endif
    const TRun refused = run(c.Line);
    EXPECT_EQ(refused.Status, 2) << refused.Err;
    EXPECT_NE(refused.Err.find(c.Says), std::string::npos) << refused.Err;
    const std::map<std::string, std::string> now = Files();
    for (const auto& [name, bytes] : before) {
      const auto found = now.find(name);
      EXPECT_TRUE(found != now.end()) << name;
      if (found != now.end()) {
        EXPECT_EQ(ByteDifferences(bytes, found->second), "") << name;
      }
    }
  }
#ifndef _WIN32
  const TRun refused = run(linked);
  EXPECT_EQ(refused.Status, 2);
  EXPECT_NE(refused.Err.find(mine + " (the data) is in the way of the save of " + b + ", which writes " + b + ".bak"),
            std::string::npos)
      << refused.Err;
  EXPECT_EQ(ByteDifferences(before.at("mine.csv"), TScratchDir::Read(mine)), "");
#endif
}

// The merged file goes to standard output alone: the report then only where --report sends it.
TEST_F(MergeCliTest, MergeToStandardOutput)
{
  TRun run = Cli("merge " + mods + " --prefer last -o -");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(run.Out == Merged(1400));
  EXPECT_EQ(run.Err, "");
  const std::string report = dir.Path("report.json");
  run = Cli("merge " + mods + " --prefer last -o - --report " + Quoted(report));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(run.Out == Merged(1400));
  EXPECT_NE(TScratchDir::Read(report).find("\"unresolved\": 0"), std::string::npos);
  EXPECT_EQ(NamesIn(dir.Root()), (std::vector<std::string>{"a.bin", "b.bin", "predmety.def", "report.json",
                                                           "scene2.bin", "stderr.txt", "stdout.txt", "vehicles.bin"}));
}

// `args` with OUT, {} in them, as `output`.
std::string WithOutput(std::string args, const std::string& output)
{
  args.replace(args.find("{}"), 2, Quoted(output));
  return args;
}

// A pipe or a character device named as an output gets the bytes as a stream, as its reader
// expects, and stays what it is; a pipe that no program reads is refused after a short wait.
TEST_F(MergeCliTest, PipesAreWrittenAsStreams)
{
#ifdef _WIN32
  GTEST_SKIP() << "named pipes in the file system are a POSIX matter";
#else
  const std::string pipe = dir.Path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  for (const TStreamCase& c : StreamCases()) {
    SCOPED_TRACE(c.Args);
    const TRun standard = Cli(c.Standard);
    ASSERT_LT(standard.Out.size(), 65536u);  // the pipe holds it all until it is read
    // The reading end is open before the program runs, so that it writes at once.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TRun run = Cli(WithOutput(c.Args, pipe));
    std::string read;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;)
      read.append(buffer, static_cast<size_t>(got));
    close(reader);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_TRUE(read == standard.Out);
    EXPECT_TRUE(fs::is_fifo(fs::u8path(pipe)));
  }
  // No reader: the command does not wait for ever.
  const auto started = std::chrono::steady_clock::now();
  const TRun alone = Cli(WithOutput(StreamCases().front().Args, pipe));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  ExpectError(alone, pipe + " cannot be written (no program opened the named pipe to read it within");
  EXPECT_TRUE(fs::is_fifo(fs::u8path(pipe)));
#endif
}

// A character device named as an output gets the bytes as a stream and stays a device; a device
// that takes no bytes is a failed write.
TEST_F(MergeCliTest, DevicesAreWrittenAsStreams)
{
#ifdef _WIN32
  GTEST_SKIP() << "device nodes in the file system are a POSIX matter";
#else
  const std::string null = dir.Path("null");
  const std::string full = dir.Path("full");
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "device nodes of one's own can be made by root only";
  for (const TStreamCase& c : StreamCases()) {
    SCOPED_TRACE(c.Args);
    EXPECT_EQ(Cli(WithOutput(c.Args, null)).Status, c.Status);
    const TRun failed = Cli(WithOutput(c.Args, full));
    EXPECT_EQ(failed.Status, 2);
    EXPECT_NE(failed.Err.find(full + " cannot be written (No space left on device)"), std::string::npos) << failed.Err;
    EXPECT_TRUE(fs::is_character_file(fs::u8path(null)));
    EXPECT_TRUE(fs::is_character_file(fs::u8path(full)));
  }
#endif
}

// Data, a patch, rules, a resolution or a mod that would not end (an endless device) or is larger
// than any such file can be is refused, not read until memory runs out.
TEST_F(MergeCliTest, EndlessInputsAreRefused)
{
  const std::string big = dir.Write("big.json", "{");
  fs::resize_file(fs::u8path(big), (uintmax_t(256) << 20) + 1);
  std::vector<std::string> sources{big};
#ifndef _WIN32
  sources.push_back("/dev/zero");
#endif
  for (const std::string& source : sources) {
    for (const std::string& args :
         {"import " + Quoted(vehicles) + " " + Quoted(source), "patch " + Quoted(vehicles) + " " + Quoted(source),
          "lint " + Quoted(vehicles) + " --rules " + Quoted(source),
          "merge " + mods + " --resolve " + Quoted(source) + " -o " + Quoted(dir.Path("out.bin")),
          "merge --base " + Quoted(vehicles) + " " + Quoted(source) + " -o " + Quoted(dir.Path("out.bin"))}) {
      SCOPED_TRACE(args);
      ExpectError(Cli(args),
                  source + " cannot be read (it holds more than 256 MiB, the most that is read of such a file)");
    }
  }
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(dir.Path("out.bin"))));
}

// A game file that may not be written is refused with the reason, and left as it was: read-only,
// or (run as another user) owned by someone else in a folder anyone may change.
TEST_F(CliTest, GameFileThatMayNotBeWrittenIsRefused)
{
  const std::string data = dir.Write("data.csv", ChangedCsv("1333"));
  const std::string patch = dir.Write("patch.json", R"({"changes": {"fordtco": {"Weight": "1333"}}})");
  struct TCase {
    std::string Case;
    std::string Prefix;  // before the program: the user it runs as
    bool ReadOnly;
    std::string Reason;
  };
  std::vector<TCase> all = {{"read-only", "", true, vehicles + " is read-only; nothing was written"}};
#ifndef _WIN32
  if (geteuid() == 0 && fs::exists("/usr/bin/setpriv")) {
    fs::permissions(fs::u8path(dir.Root()), fs::perms::all);
    all.push_back({"owned by another user", "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ", false,
                   vehicles + " cannot be written (Permission denied); nothing was written"});
  }
#endif
  for (const auto& c : all) {
    for (const std::string& command :
         {"import " + Quoted(vehicles) + " " + Quoted(data), "patch " + Quoted(vehicles) + " " + Quoted(patch)}) {
      SCOPED_TRACE(c.Case + ": " + command);
      dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
      if (c.ReadOnly)
        fs::permissions(fs::u8path(vehicles), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      const TRun run = Shell(c.Prefix + Quoted(VELKORA_CLI) + " " + command);
      fs::permissions(fs::u8path(vehicles), fs::perms::owner_write, fs::perm_options::add);
      ExpectError(run, c.Reason);
      EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles)), "");
      EXPECT_EQ(NamesIn(dir.Root()),
                (std::vector<std::string>{"data.csv", "fixture.bin", "patch.json", "predmety.def", "scene2.bin",
                                          "stderr.txt", "stdout.txt", "vehicles.bin"}));
    }
  }
}

// What another user of the machine puts beside a game file in a folder where every user may make
// files (mode 1777), put there by that user (nobody, through setpriv), steers no command of the
// file's owner, for any kind: a journal forged to fit the file writes nothing into it (not even
// beside a scene, whose save keeps none), and a `.bak` link to the owner's notes carries no backup
// there; commands that only read go on, telling what they left alone, and one that would save
// refuses, saying why.
TEST_F(CliTest, WhatAnotherUserPlantsSteersNothing)
{
#ifdef _WIN32
  GTEST_SKIP() << "another user (nobody, through setpriv) and a folder every user may write are POSIX matters";
#else
  if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
    GTEST_SKIP() << "running as another user needs the superuser and setpriv";
  const std::string shared = dir.Path("shared");
  const std::string mine = dir.Path("mine");
  fs::create_directory(fs::u8path(shared));
  fs::create_directory(fs::u8path(mine));
  fs::permissions(fs::u8path(dir.Root()), fs::perms::all);
  fs::permissions(fs::u8path(shared), fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(fs::u8path(mine), fs::perms::owner_all);
  const std::string notes = dir.Write("mine/notes.txt", "my notes");
  const std::string data = dir.Write("data.csv", ChangedCsv("1333"));
  for (const std::string name : {"vehicles.bin", "predmety.def", "scene2.bin"}) {
    SCOPED_TRACE(name);
    const std::string bytes = TScratchDir::Read(dir.Path(name));
    const std::string path = dir.Write("shared/" + name, bytes);
    // A journal of a "stopped save" whose old bytes are the other user's: it fits the file as it is.
    std::string theirs = bytes;
    theirs.replace(44, 15, "PWNED-BY-NOBODY");
    TRollbackJournal forged;
    forged.FileSize = int64_t(bytes.size());
    forged.OldHash = Files::HashBytes(theirs.data(), theirs.size());
    forged.NewHash = Files::HashBytes(bytes.data(), bytes.size());
    forged.Add(44, theirs.data() + 44, 15);
    forged.BelongsTo(path);
    const std::string planted = dir.Write("planted-journal", forged.Encode());
    fs::permissions(fs::u8path(planted), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TRun plant =
        Shell("/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'cp " + Quoted(planted) + " " +
              Quoted(path + ".velkora-journal") + " && ln -s " + Quoted(notes) + " " + Quoted(path + ".bak") + "'");
    ASSERT_EQ(plant.Status, 0) << plant.Err;
    const std::string told = "velkora-cli: " + path +
                             ": left alone beside the file, as nothing shows that Velkora made it for it: " + name +
                             ".velkora-journal (it belongs to another user (65534) than the file's, in a folder "
                             "where other users may make files).\n";
    TRun run = Cli("info " + Quoted(path));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("problems: none"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Err, told);
    const std::string out = dir.Path(name == std::string("scene2.bin") ? "scripts" : "out.csv");
    run = Cli("export " + Quoted(path) + " -o " + Quoted(out));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, told);
    if (name == std::string("vehicles.bin")) {
      // The save's own journal cannot be made while the planted one has its name...
      run = Cli("import " + Quoted(path) + " " + Quoted(data));
      EXPECT_EQ(run.Status, 2);
      EXPECT_EQ(run.Err, told + "velkora-cli: " + path + ": The vehicles were not saved: " + path +
                             ".velkora-journal is in the way of the journal a save makes beside the file, and nothing "
                             "shows that Velkora made it for this file (it belongs to another user (65534) than the "
                             "file's, in a folder where other users may make files): move it away, then save again. "
                             "Nothing was written.\n");
      // ...and once the user has moved it away, the backup is not written through the planted link.
      ASSERT_TRUE(fs::remove(fs::u8path(path + ".velkora-journal")));
      run = Cli("import " + Quoted(path) + " " + Quoted(data));
      EXPECT_EQ(run.Status, 2);
      EXPECT_EQ(run.Err, "velkora-cli: " + path + ": The vehicles were not saved: the backup's name " + path +
                             ".bak is a symbolic link, and it belongs to another user (65534) than the file's, in "
                             "a folder where other users may make files: the backup is not written through it "
                             "(remove the link, then save again). Nothing was written.\n");
    }
    EXPECT_TRUE(TScratchDir::Read(path) == bytes);
    EXPECT_EQ(TScratchDir::Read(notes), "my notes");
    EXPECT_TRUE(fs::is_symlink(fs::u8path(path + ".bak")));
  }
  EXPECT_EQ(NamesIn(mine), std::vector<std::string>{"notes.txt"});
#endif
}

// Import and patch save in place, as the editor does: a second name of the file (a mod manager's
// hard link) sees the change, and the file keeps its owner and permissions.
TEST_F(CliTest, ImportSavesInPlace)
{
  const std::string deployed = dir.Path("deployed.bin");
  fs::create_hard_link(fs::u8path(vehicles), fs::u8path(deployed));
  fs::permissions(fs::u8path(vehicles), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const TRun run = Cli("import " + Quoted(vehicles) + " " + Quoted(dir.Write("data.csv", ChangedCsv("1333"))));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Library(deployed, TFormat::Csv), ChangedCsv("1333"));
  EXPECT_TRUE(fs::equivalent(fs::u8path(vehicles), fs::u8path(deployed)));
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(vehicles + ".bak")), "");
#ifndef _WIN32
  EXPECT_EQ(fs::status(fs::u8path(vehicles)).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

// Another program changes the stock file or a mod after merge read it (here while merge waits for
// its resolution file, a pipe): nothing is written, OUT and its backup stay as they were. The files
// are read just after they were written (their stamps prove nothing: their bytes are hashed), and
// again once their stamps have settled (a mod is then read without its hash, and its stamp tells
// the change, also with its modification time set back).
TEST_F(MergeCliTest, InputsChangedBeforeTheWriteAreNotMerged)
{
#ifdef _WIN32
  GTEST_SKIP() << "named pipes in the file system are a POSIX matter";
#else
  const std::string pipe = dir.Path("resolve.pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::string out = dir.Path("out.bin");
  struct {
    const char* Case;
    std::string Path;  // the file changed; none: the merge is written
  } cases[] = {{"nothing changed", ""}, {"the stock file", vehicles}, {"a mod", a}};
  for (const bool settled : {false, true}) {
    if (settled)
      std::this_thread::sleep_for(std::chrono::milliseconds(2200));  // past the coarsest tick of a file's time
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Case) + (settled ? ", settled" : ""));
      const std::string was = c.Path.empty() ? "" : TScratchDir::Read(c.Path);
      const fs::file_time_type time = c.Path.empty() ? fs::file_time_type() : fs::last_write_time(fs::u8path(c.Path));
      dir.Write("out.bin", "the old out");
      dir.Write("out.bin.bak", "an older backup");
      TRun run;
      std::thread merge([&] { run = Cli("merge " + mods + " --resolve " + Quoted(pipe) + " -o " + Quoted(out)); });
      {
        // Opened once merge opens it: after it has read the stock file and the mods.
        std::ofstream resolution(pipe, std::ios::binary);
        if (!c.Path.empty()) {
          Samples::WriteBytes(c.Path, VehiclesWith([](auto& r) { r[Fixtures::vOddBoxes].Weight = 9999; }));
          if (settled)
            fs::last_write_time(fs::u8path(c.Path), time);
        }
        resolution << R"({"resolve": {"fordtco": {"Weight": "a.bin"}}})";
      }
      merge.join();
      if (c.Path.empty()) {
        // The resolution file, a pipe, is read once: no second read of it counts as a change.
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(ByteDifferences(Merged(1300), TScratchDir::Read(out)), "");
        EXPECT_EQ(TScratchDir::Read(out + ".bak"), "the old out");
        continue;
      }
      EXPECT_EQ(run.Status, 2) << run.Err;
      EXPECT_NE(run.Err.find(c.Path + " has been changed by another program since it was read"), std::string::npos)
          << run.Err;
      EXPECT_EQ(TScratchDir::Read(out), "the old out");
      EXPECT_EQ(TScratchDir::Read(out + ".bak"), "an older backup");
      EXPECT_EQ(NamesIn(dir.Root()),
                (std::vector<std::string>{"a.bin", "b.bin", "out.bin", "out.bin.bak", "predmety.def", "resolve.pipe",
                                          "scene2.bin", "stderr.txt", "stdout.txt", "vehicles.bin"}));
      Samples::WriteBytes(c.Path, was);
    }
  }
#endif
}

#ifndef _WIN32
// Whether the process `pid` has a handler of its own for SIGINT (Linux: its /proc status).
bool CatchesInterrupts(pid_t pid)
{
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1) & 1) != 0;
  return false;
}
#endif

// Ctrl+C at any moment of an import, a merge or a set into OUT: the program ends with 0 (done) or
// 130, the file written is old or new with its backup to match, and nothing else is left beside it.
TEST_F(CliTest, InterruptsLeaveTheOldOrTheNewFileAndNothingElse)
{
#ifdef _WIN32
  GTEST_SKIP() << "the interrupt is sent as a POSIX signal";
#else
  const std::string folder = dir.Path("game");
  fs::create_directory(fs::u8path(folder));
  const std::string game = folder + "/vehicles.bin";
  const std::string old = Samples::VehiclesGenerated(1500);
  Samples::WriteBytes(game, old);
  const std::string patch = dir.Write("patch.json", R"({"changes": {"fordtco": {"Weight": "1333"}}})");
  const std::string out = folder + "/out.bin";
  // What each command leaves when it is done.
  struct TCommand {
    const char* Name;
    std::vector<std::string> Args;
    std::string Written;
  } commands[] = {
      {"patch", {"patch", game, patch}, game},
      {"merge", {"merge", "--base", game, patch, "-o", out}, out},
      {"set", {"set", game, "Weight = Weight + 1", "-o", out}, out},
  };
  for (TCommand& command : commands) {
    Samples::WriteBytes(game, old);
    Samples::WriteBytes(out, "the old out");
    std::string line;
    for (const std::string& arg : command.Args)
      line += (line.empty() ? "" : " ") + Quoted(arg);
    ASSERT_EQ(Cli(line).Status, 0);
    const std::string done = TScratchDir::Read(command.Written);
    ASSERT_NE(done, TScratchDir::Read(command.Written == game ? game + ".bak" : out + ".bak"));
    for (int delay = 0; delay <= 400; delay = delay * 2 + 5) {
      SCOPED_TRACE(std::string(command.Name) + ", Ctrl+C after " + std::to_string(delay) + " ms");
      for (const std::string& name : NamesIn(folder))
        fs::remove(fs::u8path(folder + "/" + name));
      Samples::WriteBytes(game, old);
      Samples::WriteBytes(out, "the old out");
      const std::string before = TScratchDir::Read(command.Written);
      std::vector<char*> argv{const_cast<char*>(VELKORA_CLI)};
      for (std::string& arg : command.Args)
        argv.push_back(arg.data());
      argv.push_back(nullptr);
      // The interrupt is sent once the program catches it (before, the system's default would end
      // it): a run that ends before it is seen to catch it is tried again.
      int status = 0;
      bool sent = false;
      for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          const int null = open("/dev/null", O_WRONLY);
          dup2(null, 1);
          dup2(null, 2);
          execv(VELKORA_CLI, argv.data());
          _exit(127);
        }
        while (!sent && waitpid(child, &status, WNOHANG) == 0) {
          if (CatchesInterrupts(child)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            kill(child, SIGINT);
            waitpid(child, &status, 0);
            sent = true;
          }
        }
        if (!sent) {
          Samples::WriteBytes(game, old);
          Samples::WriteBytes(out, "the old out");
          fs::remove(fs::u8path(command.Written + ".bak"));
        }
      }
      ASSERT_TRUE(sent) << "the program was not seen to catch interrupts";
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      const int code = WEXITSTATUS(status);
      EXPECT_TRUE(code == 0 || code == 130) << code;
      const std::string now = TScratchDir::Read(command.Written);
      const std::string backup = command.Written + ".bak";
      if (now == before) {
        EXPECT_EQ(code, 130);
        EXPECT_FALSE(fs::exists(fs::u8path(backup)));
      } else {
        EXPECT_TRUE(now == done);
        EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(backup)), "");
      }
      for (const std::string& name : NamesIn(folder))
        EXPECT_TRUE(name == "vehicles.bin" || name == "out.bin" || folder + "/" + name == backup) << name;
    }
  }
#endif
}

// find lists the records a condition picks; set changes the fields of those records by formulas, to
// FILE (with its backup) or to OUT, and writes nothing while any new value is refused.
TEST_F(CliTest, FindAndSetByConditionsAndFormulas)
{
  const std::string original = Fixtures::VehiclesBytes();
  // The two taxis are the records of MaxPower 0.35; every other has 45.
  const struct {
    std::string Condition;
    int Status;
    std::string Out;
    std::string Err;
  } finds[] = {
      {"MaxPower < 1 && Weight > 1500", 0, "\"taxi\" (record 1)\n\"taxi\" (record 3)\n", ""},
      // A check box is 1 when checked, 0 when not: Odd's RWD byte is 2, which shows unchecked.
      {"RWD == 0 && FWD == 1", 0, "\"Odd\" (record 4)\n", ""},
      {"[MaxPower] >= 45 && RWD == 2", 1, "", ""},
      {"[Max Power] >= 45", 2, "", "unknown field \"Max Power\" (did you mean MaxPower?)"},
      {"Wieght > 1", 2, "", "at character 1"},
      {"Weight > (1", 2, "", "at character "},
  };
  for (const auto& f : finds) {
    const TRun run = Cli("find " + Quoted(vehicles) + " " + Quoted(f.Condition));
    if (f.Status == 2) {
      ExpectError(run, f.Err);
      continue;
    }
    EXPECT_EQ(run.Status, f.Status) << f.Condition << ": " << run.Err;
    EXPECT_EQ(run.Out, f.Out) << f.Condition;
  }
  EXPECT_NE(Cli("find " + Quoted(vehicles) + " \"Wieght > 1\"").Err.find("did you mean Weight?"), std::string::npos);

  // A division by zero on five records: refused, each listed, nothing written; a dry run lists.
  const std::string formula = "\"Weight = round(1000 / (Weight - 1200)) + 2000\"";
  TRun run = Cli("set " + Quoted(vehicles) + " " + formula);
  ExpectError(run, "\"Odd\" (record 4), Weight: a division by zero", 6);
  EXPECT_EQ(TScratchDir::Read(vehicles), original);
  run = Cli("set " + Quoted(vehicles) + " " + formula + " --where \"MaxPower < 1\" --dry-run");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "\"taxi\" (record 1): Weight \"1500.5\" -> \"2003\"\n\"taxi\" (record 3): Weight \"1500.5\" -> "
            "\"2003\"\n2 values would change; " +
                vehicles + " is left as it was (dry run).\n");
  EXPECT_EQ(TScratchDir::Read(vehicles), original);

  // To OUT, the refused values left out: FILE stays as it was.
  const std::string out = dir.Path("out.bin");
  run = Cli("set " + Quoted(vehicles) + " " + formula + " --skip-refused -o " + Quoted(out));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Lines(run.Err).size(), 5u) << run.Err;
  EXPECT_NE(run.Err.find("velkora-cli: the formula: left out: \"fordtco\" (record 0), Weight: a division by zero"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Out, "2 values changed; " + out + " written.\n");
  EXPECT_EQ(TScratchDir::Read(vehicles), original);
  std::vector<Samples::TVehicleValues> expected = Fixtures::VehicleRecords();
  expected[Fixtures::vTaxi].Weight = expected[Fixtures::vTaxi2].Weight = 2003;
  EXPECT_EQ(ByteDifferences(Samples::VehiclesFileBytes(expected), TScratchDir::Read(out)), "");

  // In place, the records a condition picks: the same bytes, and the backup.
  run = Cli("set " + Quoted(vehicles) + " " + formula + " --where \"MaxPower < 1\"");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "2 values changed; " + vehicles + " saved.\n");
  EXPECT_EQ(ByteDifferences(TScratchDir::Read(out), TScratchDir::Read(vehicles)), "");
  EXPECT_EQ(TScratchDir::Read(vehicles + ".bak"), original);

  // Faults in what is given: each an error of one line, nothing written.
  const std::string now = TScratchDir::Read(vehicles);
  const struct {
    std::string Args;
    std::string Err;
  } faults[] = {
      {"\"Weight = 1\" -o " + Quoted(vehicles), "nothing was written"},
      {"\"Weight = Weight *\"",
       "the formula \"Weight = Weight *\" cannot be read: the expression cannot be read: the end"},
      {"\"Name = 1\"", "Name"},
      {"\"Weight = 1\" --where \"Weight >\"", "the condition \"Weight >\" cannot be read"},
      {"\"Weight = 1; Weight = 2\"", "Weight"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.Args);
    ExpectError(Cli("set " + Quoted(vehicles) + " " + f.Args), f.Err);
    EXPECT_EQ(TScratchDir::Read(vehicles), now);
  }
}

// A preset made from one record against the stock file and applied to three records changes
// exactly those records' fields: the rest of the file is byte for byte as it was.
TEST_F(CliTest, PresetMadeFromOneRecordAndAppliedToThree)
{
  std::vector<Samples::TVehicleValues> tuned = Fixtures::VehicleRecords();
  tuned[Fixtures::vPlain].Weight = 1320;  // 1.1 times
  tuned[Fixtures::vPlain].MaxPower = 50;  // 5 more
  tuned[Fixtures::vPlain].RWD = 0;
  const std::string mod = dir.Write("mod.bin", Samples::VehiclesFileBytes(tuned));
  const std::string preset = dir.Path("tuning.json");
  TRun run = Cli("preset make " + Quoted(mod) + " fordtco --against " + Quoted(vehicles) +
                 " --carry \"ratio,MaxPower=difference\" -o " + Quoted(preset));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "3 values of \"fordtco\"; " + preset + " written.\n");
  const nlohmann::json json = nlohmann::json::parse(TScratchDir::Read(preset));
  EXPECT_DOUBLE_EQ(json["values"]["Weight"]["ratio"].get<double>(), 1.1);
  EXPECT_DOUBLE_EQ(json["values"]["MaxPower"]["difference"].get<double>(), 5);
  EXPECT_EQ(json["values"]["RWD"]["value"], "0");

  // Café by name, the record named with a comma and the unnamed record by index. A command line
  // that cmd runs reaches the program in the ANSI code page, not as the UTF-8 bytes written here:
  // there Café goes by its index too.
#ifdef _WIN32
  const std::string cafe = std::to_string(Fixtures::vCafe);
#else
  const std::string cafe = "Caf\xC3\xA9";
#endif
  run = Cli("preset apply " + Quoted(vehicles) + " " + Quoted(preset) + " --records \"" + cafe + ", 2,6\"");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "9 values changed; " + vehicles + " saved.\n");
  std::vector<Samples::TVehicleValues> expected = Fixtures::VehicleRecords();
  for (const int index : {Fixtures::vComma, Fixtures::vCafe, Fixtures::vUnnamed}) {
    expected[static_cast<size_t>(index)].Weight = 1320;
    expected[static_cast<size_t>(index)].MaxPower = 50;
    expected[static_cast<size_t>(index)].RWD = 0;
  }
  EXPECT_EQ(ByteDifferences(Samples::VehiclesFileBytes(expected), TScratchDir::Read(vehicles)), "");

  const struct {
    std::string Args;
    std::string Err;
  } faults[] = {
      {"apply " + Quoted(weapons) + " " + Quoted(preset) + " --records 0", "vehicles"},
      {"apply " + Quoted(vehicles) + " " + Quoted(preset), "--records NAMES or --where CONDITION"},
      {"apply " + Quoted(vehicles) + " " + Quoted(preset) + " --records nosuch", "no record is named \"nosuch\""},
      {"apply " + Quoted(vehicles) + " " + Quoted(preset) + " --records taxi", "2 records are named \"taxi\""},
      {"make " + Quoted(mod) + " fordtco", "--against STOCK or --base RECORD"},
      {"make " + Quoted(mod) + " fordtco --against " + Quoted(weapons), "a weapons file"},
      {"make " + Quoted(mod) + " fordtco --base 6 --fields FWD", "differs in no value"},
      {"frobnicate", "make or apply"},
  };
  const std::string now = TScratchDir::Read(vehicles);
  for (const auto& f : faults) {
    SCOPED_TRACE(f.Args);
    run = Cli("preset " + f.Args);
    EXPECT_EQ(run.Status, 2) << run.Err;
    EXPECT_NE(run.Err.find(f.Err), std::string::npos) << run.Err;
  }
  EXPECT_EQ(TScratchDir::Read(vehicles), now);
}

}  // namespace

namespace {

// export --notes adds the notes' columns and leaves the export without them as it was; import
// --notes writes those columns into the bytes; a refused notes file names its line and reason.
TEST_F(CliTest, NotesAddColumnsToExportAndImport)
{
  const std::string notes =
      dir.Write("notes.json", "{\"notes\": [\n  {\"name\": \"Spare\", \"offset\": 36, \"type\": \"int32\"}\n]}\n");
  const TRun plain = Cli("export " + Quoted(vehicles));
  const TRun noted = Cli("export " + Quoted(vehicles) + " --notes " + Quoted(notes));
  ASSERT_EQ(noted.Status, 0) << noted.Err;
  EXPECT_EQ(Cli("export " + Quoted(vehicles)).Out, plain.Out);
  const std::string header = noted.Out.substr(0, noted.Out.find("\r\n"));
  EXPECT_EQ(header, plain.Out.substr(0, plain.Out.find("\r\n")) + ",\"Spare\"");

  // The header and the first record, its note's value changed.
  const size_t end = noted.Out.find("\r\n", noted.Out.find("\r\n") + 2);
  const std::string edited = noted.Out.substr(0, noted.Out.rfind(',', end) + 1) + "1234567\r\n";
  const std::string data = dir.Write("noted.csv", edited);
  const TRun imported = Cli("import " + Quoted(vehicles) + " " + Quoted(data) + " --notes " + Quoted(notes));
  EXPECT_EQ(imported.Status, 0) << imported.Err;
  const std::string bytes = TScratchDir::Read(vehicles);
  EXPECT_EQ(GetInt(bytes, 8 + 36), 1234567);

  const std::string bad =
      dir.Write("bad.json", "{\"notes\": [\n{\"name\": \"x\", \"offset\": 44, \"type\": \"int32\"}]}");
  const TRun refused = Cli("export " + Quoted(vehicles) + " --notes " + Quoted(bad));
  EXPECT_EQ(refused.Status, 2);
  EXPECT_NE(refused.Err.find("line 2: \"x\" overlaps the field Weight"), std::string::npos) << refused.Err;
}

}  // namespace

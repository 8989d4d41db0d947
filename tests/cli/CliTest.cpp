// velkora-cli as a script runs it: each command, its output and its exit status.
#include "binfile/CodePage.h"
#include "exchange/Exchange.h"
#include "scene/SceneAdapter.h"
#include "tests/exchange/ExchangeFixtures.h"
#include "tools/samples/Samples.h"
#include "tools/samples/WeaponsSample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    vehicles = dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
    weapons = dir.Write("predmety.def", Fixtures::WeaponsBytes());
    scene = dir.Write("scene2.bin", Fixtures::SceneBytes());
  }

  // Runs velkora-cli with `args` (paths quoted by the caller) in the shell.
  TRun Cli(const std::string& args)
  {
    const std::string out = dir.Path("stdout.txt");
    const std::string err = dir.Path("stderr.txt");
    std::string command = Quoted(VELKORA_CLI) + " " + args + " > " + Quoted(out) + " 2> " + Quoted(err);
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd /c takes off one pair of outer quotes
#endif
    const int raw = std::system(command.c_str());
    TRun run;
#ifdef _WIN32
    run.Status = raw;
#else
    run.Status = (raw & 0x7F) == 0 ? (raw >> 8) & 0xFF : -1;  // the exit status of a normal exit
#endif
    run.Out = TScratchDir::Read(out);
    run.Err = TScratchDir::Read(err);
    return run;
  }

  // Expects an error: status 2, nothing on standard output, one line on standard error.
  void ExpectError(const TRun& run, const std::string& part)
  {
    EXPECT_EQ(run.Status, 2) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.rfind("velkora-cli: ", 0), 0u) << run.Err;
    ASSERT_FALSE(run.Err.empty());
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    EXPECT_NE(run.Err.find(part), std::string::npos) << run.Err;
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

  TScratchDir dir;
  std::string vehicles, weapons, scene;
};

TEST_F(CliTest, HelpForTheToolAndEachCommand)
{
  for (const char* args : {"--help", "-h", "help"}) {
    const TRun run = Cli(args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("Usage: velkora-cli COMMAND [ARGUMENTS]\n", 0), 0u) << run.Out;
    EXPECT_EQ(run.Err, "");
  }
  for (const std::string command : {"export", "import", "patch", "diff", "info"}) {
    for (const std::string& args : {command + " --help", command + " -h", "help " + command}) {
      const TRun run = Cli(args);
      EXPECT_EQ(run.Status, 0) << args;
      EXPECT_EQ(run.Out.rfind("Usage: velkora-cli " + command + " ", 0), 0u) << run.Out;
    }
  }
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

  // -o: the format follows a .json name unless --format says otherwise.
  run = Cli("export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("out.json")));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(TScratchDir::Read(dir.Path("out.json")), Library(vehicles, TFormat::Json));
  run = Cli("export " + Quoted(vehicles) + " --format=csv --output " + Quoted(dir.Path("out2.json")));
  EXPECT_EQ(TScratchDir::Read(dir.Path("out2.json")), Library(vehicles, TFormat::Csv));
  // In any letter case.
  run = Cli("export " + Quoted(vehicles) + " -o " + Quoted(dir.Path("OUT3.JSON")));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(TScratchDir::Read(dir.Path("OUT3.JSON")), Library(vehicles, TFormat::Json));
}

// Game text goes out and comes in as the windows show it: the editor's code page, also in a
// program whose own code page is UTF-8 (velkora-cli.exe on Windows).
TEST_F(CliTest, GameTextIsTheWindowsMapping)
{
  std::vector<Samples::TWeaponFields> records = Fixtures::WeaponRecords();
  records[2].Object = "\x80\x99\x9C";
  const std::string path = dir.Write("text.def", Samples::WeaponsFileBytes(records));
  const std::string shown = TCodePage::Game().ToUtf8("\x80\x99\x9C");
#ifndef _WIN32
  EXPECT_EQ(shown, "€™œ");
#endif
  TRun run = Cli("export " + Quoted(path));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("\r\n2,\"Heavy Revolver\",\"" + shown + "\","), std::string::npos) << run.Out.substr(0, 400);

  // The euro sign alone, as the window shows it, goes in as its byte.
  std::string data = run.Out;
  data.replace(data.find(shown), shown.size(), TCodePage::Game().ToUtf8("\x80"));
  run = Cli("import " + Quoted(path) + " " + Quoted(dir.Write("euro.csv", data)));
  EXPECT_EQ(run.Status, 0) << run.Err;
  auto saved = Kinds::Detect(path)->NewGameFile();
  ASSERT_TRUE(saved->Load(path, nullptr));
  EXPECT_EQ(saved->Records().Value(2, saved->Records().FieldIndex("Object")), "\x80");
}

TEST_F(CliTest, ImportOfUnchangedDataLeavesTheFileAsItWas)
{
  for (const std::string& path : {vehicles, weapons}) {
    const std::string before = TScratchDir::Read(path);
    ASSERT_EQ(Cli("export " + Quoted(path) + " -o " + Quoted(dir.Path("data.csv"))).Status, 0);
    const TRun run = Cli("import " + Quoted(path) + " " + Quoted(dir.Path("data.csv")));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "No value changes; " + path + " is left as it was.\n");
    EXPECT_EQ(TScratchDir::Read(path), before);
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

// A working copy left by an interrupted run is removed, never written into: neither a stale file
// nor one that is a second name of the file itself stops the import or touches the file first.
TEST_F(CliTest, LeftoverWorkingCopyDoesNotStopAnImport)
{
  std::string changed = Library(vehicles, TFormat::Csv);
  const std::string row = "\r\n0,\"fordtco\",1200,";
  changed.replace(changed.find(row), row.size(), "\r\n0,\"fordtco\",1333,");
  const std::string data = dir.Write("data.csv", changed);
  for (const bool secondName : {false, true}) {
    SCOPED_TRACE(secondName ? "a second name of the file" : "a stale copy");
    const std::string leftover = vehicles + ".velkora-new";
    dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
    if (secondName)
      fs::create_hard_link(fs::u8path(vehicles), fs::u8path(leftover));
    else
      dir.Write("vehicles.bin.velkora-new", std::string(100000, 'L'));
    const TRun run = Cli("import " + Quoted(vehicles) + " " + Quoted(data));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Library(vehicles, TFormat::Csv), changed);
    EXPECT_FALSE(LeftoverCopy());
  }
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
  EXPECT_EQ(TScratchDir::Read(out), Library(vehicles, TFormat::Csv));
  EXPECT_EQ(TScratchDir::Read(other), "an older export");
}

TEST_F(CliTest, RefusedImportListsTheLinesAndLeavesTheFileUntouched)
{
  std::string bad = Library(weapons, TFormat::Csv);
  bad.replace(bad.find("Colt Detective"), 14, "Bazooka");
  bad.replace(bad.find(",\"Service Revolver\","), 20, ",\"Service Rifle\",");
  const std::string data = dir.Write("bad.csv", bad);
  const std::string before = TScratchDir::Read(weapons);
  const TRun run = Cli("import " + Quoted(weapons) + " " + Quoted(data));
  ExpectError(run, "bad.csv refused, " + weapons +
                       " left unchanged: line 2: SoundType of record 0 \"Pocket Revolver\": "
                       "\"Bazooka\" is no SoundType name");
  EXPECT_NE(run.Err.find("; line 3: record 1 is named \"Service Revolver\" in this file, not \"Service Rifle\""),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(TScratchDir::Read(weapons), before);
  EXPECT_FALSE(LeftoverCopy());
}

TEST_F(CliTest, SceneScriptsGoOutToAFolderAndBack)
{
  const std::string folder = dir.Path("scripts");
  TRun run = Cli("export " + Quoted(scene) + " -o " + Quoted(folder) + " --format json");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::exists(fs::u8path(folder) / "index.json"));
  run = Cli("import " + Quoted(scene) + " " + Quoted(folder));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(TScratchDir::Read(scene), Fixtures::SceneBytes());

  Samples::WriteBytes((fs::u8path(folder) / ScriptFileName(6, "Radio")).u8string(), "play \"jazz\"\n");
  run = Cli("import " + Quoted(scene) + " " + Quoted(folder));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "1 value changed; " + scene + " saved.\n");
  auto saved = SceneKind.NewGameFile();
  saved->Load(scene, nullptr);
  EXPECT_EQ(saved->Records().Value(6, 0), "play \"jazz\"\r\n");
  EXPECT_FALSE(LeftoverCopy());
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
  EXPECT_EQ(run.Out, "\"fordtco\" (record 0): Weight is 1300 here, 1200 in the other file\n");
  EXPECT_EQ(run.Err, "");
  run = Cli("diff " + Quoted(modded) + " " + Quoted(vehicles) + " --format json");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Out.find("\"changes\": {\n    \"fordtco\": {\n      \"Weight\": \"1300\""), std::string::npos)
      << run.Out;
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
  EXPECT_EQ(TScratchDir::Read(vehicles), moddedBytes);
  run = Cli("patch " + Quoted(vehicles) + " " + Quoted(patch));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "No value changes; " + vehicles + " is left as it was.\n");

  const std::string absent = dir.Write("absent.json", R"({"changes": {"hotrod": {"Weight": "900"}}})");
  ExpectError(Cli("patch " + Quoted(stock) + " " + Quoted(absent)),
              "line 1: no record is named \"hotrod\" in this file");
  EXPECT_EQ(TScratchDir::Read(stock), Fixtures::VehiclesBytes());
  ExpectError(Cli("patch " + Quoted(weapons) + " " + Quoted(patch)),
              "the data is for a vehicles file, not a weapons file");
  EXPECT_FALSE(LeftoverCopy());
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

  // A vehicles file whose header announces more records than it holds.
  std::string damaged = Fixtures::VehiclesBytes();
  damaged[4] = 9;
  run = Cli("info " + Quoted(dir.Write("damaged.bin", damaged)));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("kind: vehicles\nrecords: 7\nproblems: The file is damaged: ", 0), 0u) << run.Out;
  run = Cli("info " + Quoted(dir.Write("short.def", Fixtures::WeaponsBytes().substr(0, 188 * 3 + 10))));
  EXPECT_EQ(run.Out.rfind("kind: weapons\nrecords: 3\nproblems: The file is shorter", 0), 0u) << run.Out;
}

}  // namespace

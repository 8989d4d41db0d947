// A scene's scripts as one text file each: export into a folder and import back as script edits.
#include "binfile/CodePage.h"
#include "binfile/FileFaults.h"
#include "binfile/FileSystem.h"
#include "exchange/Exchange.h"
#include "exchange/Merge.h"
#include "exchange/Text.h"
#include "scene/Scene2File.h"
#include "tests/exchange/ExchangeFixtures.h"
#include "tools/samples/Samples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace Exchange;
namespace fs = std::filesystem;

namespace {

class ScriptsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    bytes = Fixtures::SceneBytes();
    scene = Fixtures::Load(dir, "scene2.bin", bytes);
    ASSERT_TRUE(scene);
    folder = dir.Path("scripts");
  }
  std::string Export(TFormat format = TFormat::Csv)
  {
    TReason error;
    EXPECT_TRUE(ExportScripts(scene->Records(), folder, format, &error)) << error.English();
    return folder;
  }
  std::string ScriptPath(const std::string& file) const { return (fs::u8path(folder) / file).u8string(); }
  void WriteScript(const std::string& file, const std::string& text) const
  {
    Samples::WriteBytes(ScriptPath(file), text);
  }
  // The index of the listed record named `name` (the first one).
  int IndexOf(const std::string& name)
  {
    for (int i = 0; i < scene->Records().Count(); ++i)
      if (scene->Records().Listed(i) && scene->Records().Name(i) == name)
        return i;
    return -1;
  }
  std::string ScriptOf(TGameFile& file, int index) { return file.Records().Value(index, 0); }

  TScratchDir dir;
  std::string bytes;
  std::unique_ptr<TGameFile> scene;
  std::string folder;
};

TEST_F(ScriptsTest, EachScriptGoesIntoAFileOfItsOwnListedInTheIndex)
{
  Export();
  const int door = IndexOf("Door_East");
  const int guard = IndexOf("Guard");
  const int radio = IndexOf("Radio");
  ASSERT_GE(door, 0);
  EXPECT_EQ(ScriptFileName(door, "Door_East"), "0000" + std::to_string(door) + "_Door_East.txt");
  EXPECT_EQ(ByteDifferences(Fixtures::DoorScript(), TScratchDir::Read(ScriptPath(ScriptFileName(door, "Door_East")))),
            "");
  EXPECT_EQ(ByteDifferences(Fixtures::GuardScript(), TScratchDir::Read(ScriptPath(ScriptFileName(guard, "Guard")))),
            "");
  EXPECT_EQ(ByteDifferences(Fixtures::RadioScript(), TScratchDir::Read(ScriptPath(ScriptFileName(radio, "Radio")))),
            "");

  // Every text quoted, so that a spreadsheet keeps a name like "00123" as it is.
  std::string index = "\"Index\",\"Name\",\"File\",\"CodePage\"\r\n";
  int listed = 0;
  for (int i = 0; i < scene->Records().Count(); ++i) {
    if (!scene->Records().Listed(i))
      continue;
    ++listed;
    const std::string name = scene->Records().Name(i);
    index += std::to_string(i) + ",\"" + name + "\",\"" + ScriptFileName(i, name) + "\",\"" + TCodePage::Game().Name() +
             "\"\r\n";
  }
  EXPECT_EQ(listed, 4);  // "Lamp" has no script, "Short" a script too short to count
  EXPECT_EQ(ByteDifferences(index, TScratchDir::Read(ScriptPath("index.csv"))), "");
}

// Scripts exported in one code page and imported in another would come in as other bytes, edited
// or not: the index names its code page (the CSV in a column a spreadsheet keeps, the JSON as
// "codePage"), and an import in another is refused, naming both; an index without it is read.
TEST_F(ScriptsTest, AnIndexOfAnotherCodePageIsRefused)
{
  const int door = IndexOf("Door_East");
  const std::string before = ScriptOf(*scene, door);
  for (const TFormat format : {TFormat::Csv, TFormat::Json}) {
    SCOPED_TRACE(format == TFormat::Csv ? "CSV" : "JSON");
    fs::remove_all(fs::u8path(folder));
    {
      const TGameCodePageScope czech(1250);
      Export(format);
    }
    // Edited in the folder, with a letter both code pages hold, at other bytes (9A and F0).
    WriteScript(ScriptFileName(door, "Door_East"), "open door_east \xC5\xA1\r\n");
    const TGameCodePageScope baltic(1257);
    TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
    ASSERT_TRUE(report.Refused());
    EXPECT_EQ(report.ProblemCount(), 1) << report.ProblemText();
    EXPECT_NE(report.Problems[0].Reason.English().find("windows-1250"), std::string::npos)
        << report.Problems[0].Reason.English();
    EXPECT_NE(report.Problems[0].Reason.English().find("windows-1257"), std::string::npos)
        << report.Problems[0].Reason.English();
    EXPECT_EQ(ByteDifferences(before, ScriptOf(*scene, door)), "");
  }
  // An index made before it named its code page.
  fs::remove_all(fs::u8path(folder));
  Export();
  std::string index = TScratchDir::Read(ScriptPath("index.csv"));
  const std::string column = ",\"" + TCodePage::Game().Name() + "\"";
  for (size_t at = index.find(column); at != std::string::npos; at = index.find(column))
    index.erase(at, column.size());
  Samples::WriteBytes(ScriptPath("index.csv"), index.replace(index.find(",\"CodePage\""), 11, ""));
  WriteScript(ScriptFileName(door, "Door_East"), "open door_east\r\n");
  const TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
}

// An export that fails part-way leaves each file it did not finish as it was: it never writes
// into one in place.
TEST_F(ScriptsTest, AFailedExportLeavesTheFilesThatWereThere)
{
  Export();
  const std::string door = ScriptPath(ScriptFileName(IndexOf("Door_East"), "Door_East"));
  WriteScript(ScriptFileName(IndexOf("Door_East"), "Door_East"), "an older export");
  const std::string index = TScratchDir::Read(ScriptPath("index.csv"));
  {
    TFileFaults faults;
    faults.FailFlush = true;
    TInjectedFileFaults injected(faults);
    TReason error;
    EXPECT_FALSE(ExportScripts(scene->Records(), folder, TFormat::Csv, &error));
    EXPECT_NE(error.English().find(" cannot be written ("), std::string::npos) << error.English();
  }
  EXPECT_EQ(TScratchDir::Read(door), "an older export");
  EXPECT_EQ(ByteDifferences(index, TScratchDir::Read(ScriptPath("index.csv"))), "");
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
    EXPECT_NE(entry.path().extension(), ".NEW") << entry.path();
}

// Runs the export of tests/exchange/exportstop.cpp of the scene `scene` into `folder` (with every
// script changed, when `changed`), stopped at step `step` (0: never); its exit status.
int ExportStopped(const std::string& scene, const std::string& folder, int step, bool changed)
{
  std::vector<std::string> arguments{scene, folder, std::to_string(step)};
  if (changed)
    arguments.emplace_back("changed");
  return ExitStatusOf(VELKORA_EXPORTSTOP, arguments);
}

// The names in `folder` and their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder)
{
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder), ec))
    files[entry.path().filename().u8string()] = TScratchDir::Read(entry.path().u8string());
  return files;
}

// An export stopped at any step, as a killed program stops, into a folder that holds an earlier
// export of the scene (every step) and into a new one (every third): every script file and the
// index there is whole, the earlier export's or the new one's (the folder's new files are put on
// the disk together, then given their names one by one); besides them only temporaries named after
// them with ".NEW" can be left, which the next export removes (tried after every fourth stop and
// the last: each run is a program of its own, which Wine starts slowly). The scene has enough
// scripts for its files to be flushed together.
TEST(ScriptsKill, StoppedAtAnyStepEachFileIsOldOrNew)
{
  TScratchDir dir;
  const std::string scene = dir.Write("scene2.bin", Samples::SceneGenerated(48, 24 * 1024));
  const std::string folder = dir.Path("scripts");
  ASSERT_EQ(ExportStopped(scene, dir.Path("old"), 0, false), 0);
  ASSERT_EQ(ExportStopped(scene, dir.Path("new"), 0, true), 0);
  const std::map<std::string, std::string> old = FolderFiles(dir.Path("old"));
  const std::map<std::string, std::string> now = FolderFiles(dir.Path("new"));
  ASSERT_EQ(old.size(), now.size());
  ASSERT_GT(now.size(), Files::TFlushTogether::ManyFiles + 1);
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "into an earlier export" : "into a new folder");
    int mixed = 0;
    for (int step = 1;; step += earlier ? 1 : 3) {
      SCOPED_TRACE("stopped at step " + std::to_string(step));
      fs::remove_all(fs::u8path(folder));
      if (earlier)
        fs::copy(fs::u8path(dir.Path("old")), fs::u8path(folder));
      const int status = ExportStopped(scene, folder, step, true);
      ASSERT_TRUE(status == TFileFaults::StoppedExitCode || status == 0) << "exit status " << status;
      int asNew = 0, asOld = 0;
      for (const auto& [name, bytes] : FolderFiles(folder)) {
        const bool temporary = name.size() > 4 && name.compare(name.size() - 4, 4, ".NEW") == 0;
        const std::string file = temporary ? name.substr(0, name.size() - 4) : name;
        ASSERT_TRUE(now.count(file)) << name << " is no file of the export";
        if (temporary)
          continue;
        EXPECT_TRUE(bytes == now.at(file) || (earlier && bytes == old.at(file))) << name << " is neither";
        asNew += bytes == now.at(file);
        asOld += bytes != now.at(file);
      }
      mixed += asNew > 0 && asOld > 0;
      // What the stopped export left, an export now sets right.
      if (step % 4 == 1 || status == 0) {
        ASSERT_EQ(ExportStopped(scene, folder, 0, true), 0);
        EXPECT_TRUE(FolderFiles(folder) == now);
      }
      if (status == 0)
        break;
      ASSERT_LT(step, 100000) << "the export never ends";
    }
    // Stops among the renames, where some files are new and the others still old.
    if (earlier) {
      EXPECT_GT(mixed, 2);
    }
  }
}

TEST_F(ScriptsTest, FileNamesKeepOnlyCharactersSafeEverywhere)
{
  EXPECT_EQ(ScriptFileName(7, "Door East/2:\"x\"*?"), "00007_Door_East_2__x___.txt");
  EXPECT_EQ(ScriptFileName(123456, "Caf\xE9"), "123456_Caf_.txt");
  EXPECT_EQ(ScriptFileName(0, ""), "00000_.txt");
}

class ScriptsRoundTripTest : public ScriptsTest, public ::testing::WithParamInterface<TFormat> {};

TEST_P(ScriptsRoundTripTest, UnchangedScriptsChangeNothingAndTheSaveKeepsEveryByte)
{
  Export(GetParam());
  EXPECT_TRUE(fs::exists(fs::u8path(ScriptPath(GetParam() == TFormat::Csv ? "index.csv" : "index.json"))));
  for (bool apply : {false, true}) {
    const TApplyReport report = ImportScripts(scene->Records(), folder, apply, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(report.Changes, 0);
  }
  ASSERT_TRUE(scene->Save());
  scene.reset();
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(dir.Path("scene2.bin"))), "");
}

INSTANTIATE_TEST_SUITE_P(IndexFormats, ScriptsRoundTripTest, ::testing::Values(TFormat::Csv, TFormat::Json),
                         [](const auto& info) { return info.param == TFormat::Csv ? "Csv" : "Json"; });

TEST_F(ScriptsTest, AnEditedFileBecomesAScriptEditThatSaveWrites)
{
  Export();
  const int guard = IndexOf("Guard");
  const int radio = IndexOf("Radio");
  const int door = IndexOf("Door_East");
  const std::string text = "patrol kiosk\r\nwait 10\r\nend";
  WriteScript(ScriptFileName(guard, "Guard"), text);

  const TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  ASSERT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 1);
  // Stored with the line ends the script has (LF), the last line ended too.
  EXPECT_EQ(ScriptOf(*scene, guard), "patrol kiosk\nwait 10\nend\n");
  ASSERT_TRUE(scene->Save());
  scene.reset();

  auto saved = Fixtures::Load(dir, "saved.bin", TScratchDir::Read(dir.Path("scene2.bin")));
  EXPECT_EQ(ScriptOf(*saved, guard), "patrol kiosk\nwait 10\nend\n");
  EXPECT_EQ(ScriptOf(*saved, radio), Fixtures::RadioScript());
  EXPECT_EQ(ScriptOf(*saved, door), Fixtures::DoorScript());
}

// Script files are UTF-8 text in the windows' mapping of game text; a byte-order mark is taken
// off, and a file saved as 8-bit text is read as game text.
TEST_F(ScriptsTest, ScriptFilesAreUtf8Text)
{
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  Samples::TSceneBuilder builder;
  builder.Object(0x11, "Tram01").Definition("Words", 5, "say hello\r\n").Definition("Bytes", 5, all);
  bytes = builder.Build();
  scene = Fixtures::Load(dir, "bytes.bin", bytes);
  Export();
  const int bytesIndex = IndexOf("Bytes");
  const int words = IndexOf("Words");
  const std::string file = ScriptFileName(words, "Words");
  EXPECT_EQ(ByteDifferences(GameToUtf8(all), TScratchDir::Read(ScriptPath(ScriptFileName(bytesIndex, "Bytes")))), "");
  TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);

  const std::string shown = GameToUtf8("say \x80\x99\x9C\r\n");
  {
    const TGameCodePageScope western(1252);
    EXPECT_EQ(GameToUtf8("say \x80\x99\x9C\r\n"), "say €™œ\r\n");
  }
  for (const std::string& text : {"\xEF\xBB\xBF" + shown, shown, std::string("say \x80\x99\x9C\r\n")}) {
    WriteScript(file, text);
    report = ImportScripts(scene->Records(), folder, true, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(ScriptOf(*scene, words), "say \x80\x99\x9C\r\n");
  }

  WriteScript(file, "say 中文\r\n");
  report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  ASSERT_TRUE(report.Refused());
  EXPECT_EQ(
      report.Problems[0].Reason.English(),
      "the script file \"" + file + "\" holds the character U+4E2D \"中\", which the game's 8-bit text cannot hold");
}

// The index file itself names the folder; index.json names the game's code page, and one made
// before it did reads alike.
TEST_F(ScriptsTest, ImportTakesTheIndexFileItselfToo)
{
  Export(TFormat::Json);
  const std::string index = TScratchDir::Read(ScriptPath("index.json"));
  const std::string member = "\n  \"codePage\": \"" + TCodePage::Game().Name() + "\",";
  const size_t at = index.find(member);
  ASSERT_NE(at, std::string::npos) << index;
  const int door = IndexOf("Door_East");
  WriteScript(ScriptFileName(door, "Door_East"), "open door_east\r\n");
  for (const std::string& text : {index, std::string(index).erase(at, member.size())}) {
    WriteScript("index.json", text);
    auto file = Fixtures::Load(dir, "fresh.bin", bytes);
    const TApplyReport report = ImportScripts(file->Records(), ScriptPath("index.json"), true, Kinds::All());
    EXPECT_FALSE(report.Refused()) << report.ProblemText();
    EXPECT_EQ(report.Changes, 1);
    EXPECT_EQ(ScriptOf(*file, door), "open door_east\r\n");
  }
}

TEST_F(ScriptsTest, OtherLineEndsForTheSameTextChangeNothing)
{
  Export();
  const int door = IndexOf("Door_East");
  WriteScript(ScriptFileName(door, "Door_East"), "open door_east\nwait 3\nclose door_east");
  const TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  EXPECT_FALSE(report.Refused()) << report.ProblemText();
  EXPECT_EQ(report.Changes, 0);
}

// An edited script keeps the line ends the record's script has (the script editor's CR LF where
// it has none, and the text's own where the script mixes both), so that two mods that each changed
// a line of an LF script through an import merge cleanly.
TEST_F(ScriptsTest, AnEditedScriptKeepsTheScriptsOwnLineEnds)
{
  const int door = IndexOf("Door_East");  // CR LF
  const int guard = IndexOf("Guard");     // LF
  const int radio = IndexOf("Radio");
  TReason error;
  ASSERT_TRUE(scene->Records().SetValue(radio, 0, "play\r\nwait\nstop\r\n", &error)) << error.English();  // both
  const struct {
    int Index;
    const char* Text;
    const char* Stored;
  } cases[] = {
      {door, "open all\nwait 1\n", "open all\r\nwait 1\r\n"},
      {guard, "patrol kiosk\r\nif alarm\r\nend", "patrol kiosk\nif alarm\nend\n"},
      {radio, "play\nstop\r\nmore", "play\nstop\r\nmore\r\n"},
  };
  Export();
  for (const auto& c : cases)
    WriteScript(ScriptFileName(c.Index, scene->Records().Name(c.Index)), c.Text);
  const TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  ASSERT_FALSE(report.Refused()) << report.ProblemText();
  for (const auto& c : cases)
    EXPECT_EQ(ScriptOf(*scene, c.Index), c.Stored) << c.Text;

  // Two mods of the stock file, each with one line of the LF script changed through an import.
  auto stock = Fixtures::Load(dir, "stock.bin", bytes);
  std::vector<std::unique_ptr<TGameFile>> mods;
  for (const char* line : {"patrol kiosk\nif alarm\n  run tram\nend\n", "patrol post\nif alarm\n  run home\nend\n"}) {
    mods.push_back(Fixtures::Load(dir, "mod" + std::to_string(mods.size()) + ".bin", bytes));
    std::string crlf;
    for (const char* p = line; *p; ++p)
      crlf += *p == '\n' ? std::string("\r\n") : std::string(1, *p);  // as an editor on Windows saves it
    WriteScript(ScriptFileName(guard, "Guard"), crlf);
    for (const auto& c : cases)
      if (c.Index != guard)
        fs::remove(fs::u8path(ScriptPath(ScriptFileName(c.Index, scene->Records().Name(c.Index)))));
    Samples::WriteBytes(ScriptPath("index.csv"), "Index,Name,File\r\n" + std::to_string(guard) + ",Guard," +
                                                     ScriptFileName(guard, "Guard") + "\r\n");
    const TApplyReport imported = ImportScripts(mods.back()->Records(), folder, true, Kinds::All());
    ASSERT_FALSE(imported.Refused()) << imported.ProblemText();
  }
  const TMerge merge(stock->Records(), {{"a", &mods[0]->Records()}, {"b", &mods[1]->Records()}});
  EXPECT_EQ(merge.Unresolved(), 0) << merge.UnresolvedText();
  TReason reason;
  ASSERT_TRUE(merge.ApplyTo(stock->Records(), &reason)) << reason.English();
  EXPECT_EQ(ScriptOf(*stock, guard), "patrol kiosk\nif alarm\n  run home\nend\n");
}

// Only regular files of the folder are read: a named pipe is refused without waiting for a
// writer, and a symbolic link is not followed (to a system file, say), also for the index.
TEST_F(ScriptsTest, OnlyRegularFilesOfTheFolderAreRead)
{
#ifdef _WIN32
  GTEST_SKIP() << "named pipes in the file system and symbolic links are POSIX matters";
#else
  const int radio = IndexOf("Radio");
  const std::string radioFile = ScriptFileName(radio, "Radio");
  const std::string outside = dir.Write("outside.txt", "play \"elsewhere\"\r\n");
  const struct {
    const char* Name;
    std::function<void(const std::string& path)> Make;  // makes the file at `path`
    std::string File;
    const char* Reason;
  } cases[] = {
      {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, radioFile,
       "cannot be read (it is a named pipe, not a regular file)"},
      {"link", [&](const std::string& path) { fs::create_symlink(fs::u8path(outside), fs::u8path(path)); }, radioFile,
       "cannot be read (it is a symbolic link, which is not followed here)"},
      {"index link",
       [&](const std::string& path) {
         const std::string index = dir.Write("index-elsewhere.csv", TScratchDir::Read(path + ".kept"));
         fs::create_symlink(fs::u8path(index), fs::u8path(path));
       },
       "index.csv", "the index file \"index.csv\" cannot be read (it is a symbolic link"},
  };
  Export();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Export();
    const std::string path = ScriptPath(c.File);
    fs::rename(fs::u8path(path), fs::u8path(path + ".kept"));
    c.Make(path);
    TApplyReport report;
    {
      const TPipeRescue rescue(path, "play \"rescued\"\r\n");
      report = ImportScripts(scene->Records(), folder, true, Kinds::All());
    }
    ASSERT_TRUE(report.Refused());
    EXPECT_NE(report.Problems.front().Reason.English().find(c.Reason), std::string::npos) << report.ProblemText();
    EXPECT_EQ(report.Changes, 0);
    fs::remove(fs::u8path(path));
  }
#endif
}

struct TScriptRefusal {
  const char* Name;
  // Spoils the exported folder; gets the folder's index.csv text and returns it changed.
  std::string (*Spoil)(ScriptsTest& test, const std::string& index);
  int Line;
  const char* Reason;
};

std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

class RefusedScriptsTest : public ScriptsTest, public ::testing::WithParamInterface<TScriptRefusal> {
public:
  void RemoveScript(const std::string& name) { fs::remove(fs::u8path(ScriptPath(name))); }
  void MakeFolder(const std::string& name) { fs::create_directory(fs::u8path(ScriptPath(name))); }
  void Write(const std::string& name, const std::string& text) { WriteScript(name, text); }
};

const TScriptRefusal ScriptRefusals[] = {
    {"MissingFile",
     [](ScriptsTest& t, const std::string& index) {
       static_cast<RefusedScriptsTest&>(t).RemoveScript(ScriptFileName(6, "Radio"));
       return index;
     },
     4, "the script file \"00006_Radio.txt\" cannot be read"},
    {"OtherName",
     [](ScriptsTest&, const std::string& index) { return Replaced(index, "6,\"Radio\",", "6,\"Radi0\","); }, 4,
     "record 6 is named \"Radio\" in this file, not \"Radi0\""},
    {"RecordWithoutScript",
     [](ScriptsTest&, const std::string& index) { return Replaced(index, "6,\"Radio\",", "5,\"Lamp\","); }, 4,
     "record 5 has no script that the editor shows"},
    {"PathOutOfTheFolder",
     [](ScriptsTest&, const std::string& index) { return Replaced(index, "00006_Radio.txt", "../00006_Radio.txt"); }, 4,
     "the File \"../00006_Radio.txt\" is no file name in the folder"},
    {"NulInTheFileName",
     [](ScriptsTest&, const std::string& index) {
       return Replaced(index, "00006_Radio.txt", std::string("00006_Radio.txt\0../x", 20));
     },
     4, "the File value \"00006_Radio.txt\\0../x\" holds a NUL character (U+0000)"},
    {"FileNamesAFolder",
     [](ScriptsTest& t, const std::string& index) {
       static_cast<RefusedScriptsTest&>(t).MakeFolder("sub");
       return Replaced(index, "00006_Radio.txt", "sub");
     },
     4, "the script file \"sub\" cannot be read: it is a folder"},
    {"IndexIsAFolder",
     [](ScriptsTest& t, const std::string&) {
       static_cast<RefusedScriptsTest&>(t).RemoveScript("index.csv");
       static_cast<RefusedScriptsTest&>(t).MakeFolder("index.csv");
       return std::string();
     },
     0, "the index file \"index.csv\" cannot be read: it is a folder"},
    {"TooShort",
     [](ScriptsTest& t, const std::string& index) {
       static_cast<RefusedScriptsTest&>(t).Write(ScriptFileName(6, "Radio"), "go");
       return index;
     },
     4, "the script would be shorter than 5 bytes"},
    {"NulInTheScript",
     [](ScriptsTest& t, const std::string& index) {
       static_cast<RefusedScriptsTest&>(t).Write(ScriptFileName(6, "Radio"), std::string("play\0 \"news\"\r\n", 14));
       return index;
     },
     4, "the script holds a NUL character (U+0000), which would end it in the editor and the game"},
    {"LinesOfTwoEncodings",
     [](ScriptsTest& t, const std::string& index) {
       static_cast<RefusedScriptsTest&>(t).Write(ScriptFileName(6, "Radio"), "play \"caf\xC3\xA9\"\r\nstop \x80\r\n");
       return index;
     },
     4, "the script file \"00006_Radio.txt\": line 2 is not UTF-8 (the byte \\x80) while other lines are"},
    {"BothIndexFiles",
     [](ScriptsTest& t, const std::string& index) {
       static_cast<RefusedScriptsTest&>(t).Write("index.json", "{\"kind\": \"scene\", \"scripts\": []}");
       return index;
     },
     0, "the folder holds both index.csv and index.json"},
    {"NoIndex",
     [](ScriptsTest& t, const std::string&) {
       static_cast<RefusedScriptsTest&>(t).RemoveScript("index.csv");
       return std::string();
     },
     0, "the folder holds no index.csv or index.json"},
    {"VehiclesData",
     [](ScriptsTest&, const std::string&) { return std::string("Index,Name,Weight\r\n0,fordtco,1\r\n"); }, 1,
     "the data is for a vehicles file, not a scene file"},
};

TEST_P(RefusedScriptsTest, IsRefusedWithItsReasonAndChangesNothing)
{
  // The fixture's record indices these cases name.
  ASSERT_EQ(IndexOf("Radio"), 6);
  ASSERT_EQ(scene->Records().Name(5), "Lamp");
  Export();
  // A valid edit besides, which must not be applied either.
  WriteScript(ScriptFileName(IndexOf("Door_East"), "Door_East"), "open all\r\n");
  const std::string index = GetParam().Spoil(*this, TScratchDir::Read(ScriptPath("index.csv")));
  if (!index.empty())
    Samples::WriteBytes(ScriptPath("index.csv"), index);

  const TApplyReport report = ImportScripts(scene->Records(), folder, true, Kinds::All());
  ASSERT_TRUE(report.Refused());
  EXPECT_EQ(report.Problems.front().Line, GetParam().Line) << report.ProblemText();
  EXPECT_NE(report.Problems.front().Reason.English().find(GetParam().Reason), std::string::npos)
      << report.ProblemText();
  auto original = Fixtures::Load(dir, "original.bin", bytes);
  EXPECT_TRUE(Compare(scene->Records(), original->Records()).empty());
  ASSERT_TRUE(scene->Save());
  scene.reset();
  EXPECT_EQ(ByteDifferences(bytes, TScratchDir::Read(dir.Path("scene2.bin"))), "");
}

INSTANTIATE_TEST_SUITE_P(Folders, RefusedScriptsTest, ::testing::ValuesIn(ScriptRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

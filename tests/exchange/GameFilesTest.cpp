// Game files on disk as the command-line tool changes them: refused when damaged, updated all or
// nothing and in place, a change by another program meanwhile kept, a file that may not be
// written refused with the backup left as it was, and exports kept off the game file.
#include "binfile/FileSystem.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "scene/SceneAdapter.h"
#include "tests/exchange/ExchangeFixtures.h"
#include "tools/samples/Samples.h"
#include "vehicles/VehiclesAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Exchange;
namespace fs = std::filesystem;

namespace {

// Sets the Weight of the vehicles fixture's record 0 to `weight`.
TApplier SetWeight(const std::string& weight)
{
  return [weight](TRecordsAdapter& records, bool apply) {
    return ImportRecords(records, "Index,Name,Weight\n0,fordtco," + weight + "\n", apply, Kinds::All());
  };
}

std::string WeightOf(const std::string& path)
{
  const std::unique_ptr<TGameFile> file = LoadGameFile(VehiclesKind, path, nullptr, nullptr);
  return file ? file->Records().Value(0, file->Records().FieldIndex("Weight")) : std::string("unreadable");
}

// The names in `dir` other than those given.
std::vector<std::string> OtherNames(const TScratchDir& dir, const std::vector<std::string>& names)
{
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root()))) {
    const std::string name = entry.path().filename().u8string();
    if (std::find(names.begin(), names.end(), name) == names.end())
      others.push_back(name);
  }
  return others;
}

class GameFilesTest : public ::testing::Test {
protected:
  void SetUp() override { path = dir.Write("vehicles.bin", Fixtures::VehiclesBytes()); }

  TScratchDir dir;
  std::string path;
};

TEST_F(GameFilesTest, DamagedFileIsRefusedUnlessItsDamageIsAskedFor)
{
  const std::string bytes = Fixtures::VehiclesBytes();
  const std::string cut = dir.Write("cut.bin", bytes.substr(0, bytes.size() - 50));
  TReason error;
  EXPECT_FALSE(LoadGameFile(VehiclesKind, cut, nullptr, &error));
  EXPECT_EQ(error.English().rfind(cut + " cannot be used: The file is damaged: ", 0), 0u) << error.English();
  EXPECT_EQ(error.English().find(". "), std::string::npos)
      << error.English();  // what is wrong, not what the editor would do
  TReason damage;
  const auto file = LoadGameFile(VehiclesKind, cut, &damage, &error);
  ASSERT_TRUE(file);
  EXPECT_EQ(damage.English().rfind("The file is damaged: ", 0), 0u) << damage.English();
  EXPECT_GT(file->Records().Count(), 0);
  EXPECT_TRUE(LoadGameFile(VehiclesKind, path, &damage, &error));
  EXPECT_TRUE(damage.Empty());
  EXPECT_FALSE(LoadGameFile(VehiclesKind, dir.Path("missing.bin"), &damage, &error));
  EXPECT_EQ(error.English(), dir.Path("missing.bin") + " cannot be opened");
  EXPECT_STREQ(error.Form(), Reasons::FileNotOpened.English);

  // Nor is a damaged file updated.
  TFileUpdate update;
  EXPECT_FALSE(UpdateGameFile(VehiclesKind, cut, SetWeight("1333"), true, update, &error));
  EXPECT_EQ(ByteDifferences(bytes.substr(0, bytes.size() - 50), TScratchDir::Read(cut)), "");
}

TEST_F(GameFilesTest, UpdateSavesTheChangedCopyAndKeepsTheFileAsItWasAsBackup)
{
  dir.Write("vehicles.bin.bak", "an older backup");
  TFileUpdate update;
  TReason error;
  ASSERT_TRUE(UpdateGameFile(VehiclesKind, path, SetWeight("1333"), true, update, &error)) << error.English();
  EXPECT_TRUE(update.Saved);
  EXPECT_EQ(update.Report.Changes, 1);
  EXPECT_EQ(WeightOf(path), "1333");
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(path + ".bak")), "");
  EXPECT_EQ(OtherNames(dir, {"vehicles.bin", "vehicles.bin.bak"}), std::vector<std::string>{});

  // Unchanged or refused: nothing is written, no backup made.
  for (const char* weight : {"1333", "-5"}) {
    const std::string before = TScratchDir::Read(path);
    fs::remove(fs::u8path(path + ".bak"));
    ASSERT_TRUE(UpdateGameFile(VehiclesKind, path, SetWeight(weight), true, update, &error)) << error.English();
    EXPECT_FALSE(update.Saved);
    EXPECT_EQ(update.Report.Refused(), std::string(weight) == "-5");
    EXPECT_EQ(ByteDifferences(before, TScratchDir::Read(path)), "");
    EXPECT_EQ(OtherNames(dir, {"vehicles.bin"}), std::vector<std::string>{});
  }
}

TEST_F(GameFilesTest, DryRunListsTheChangesAndWritesNothing)
{
  // Records 1 and 3 share the name "taxi": a change to one changes both.
  const TApplier apply = [](TRecordsAdapter& records, bool apply) {
    return ImportRecords(records, "Index,Name,Weight\n0,fordtco,1333\n1,taxi,1600\n", apply, Kinds::All());
  };
  TFileUpdate update;
  TReason error;
  ASSERT_TRUE(UpdateGameFile(VehiclesKind, path, apply, false, update, &error)) << error.English();
  EXPECT_FALSE(update.Saved);
  EXPECT_EQ(update.Report.Changes, 3);
  EXPECT_EQ(ChangesText(update.Changes),
            "\"fordtco\" (record 0): Weight \"1200\" -> \"1333\"\n"
            "\"taxi\" (record 1): Weight \"1500.5\" -> \"1600\"\n"
            "\"taxi\" (record 3): Weight \"1500.5\" -> \"1600\"\n");
  EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(path)), "");
  EXPECT_EQ(OtherNames(dir, {"vehicles.bin"}), std::vector<std::string>{});
}

// Another program changes the file after it was read: its change stays, in the file, and nothing
// of the update is written.
TEST_F(GameFilesTest, ChangeByAnotherProgramMeanwhileIsKept)
{
  dir.Write("vehicles.bin.bak", "an older backup");
  std::vector<Samples::TVehicleValues> records = Fixtures::VehicleRecords();
  records[Fixtures::vPlain].Gears = 6;
  const std::string theirs = Samples::VehiclesFileBytes(records);
  const TApplier applyAndInterfere = [&](TRecordsAdapter& records, bool apply) {
    if (apply)
      Samples::WriteBytes(path, theirs);  // in place, as another program writes
    return SetWeight("1333")(records, apply);
  };
  TFileUpdate update;
  TReason error;
  EXPECT_FALSE(UpdateGameFile(VehiclesKind, path, applyAndInterfere, true, update, &error));
  EXPECT_NE(error.English().find("changed by another program"), std::string::npos) << error.English();
  EXPECT_EQ(ByteDifferences(theirs, TScratchDir::Read(path)), "");
  EXPECT_EQ(TScratchDir::Read(path + ".bak"), "an older backup");
  EXPECT_EQ(OtherNames(dir, {"vehicles.bin", "vehicles.bin.bak"}), std::vector<std::string>{});
}

// The file is saved in place, as the editor saves it: a second name of it (a mod manager's hard
// link) sees the change, and a file another program holds (a running game), which no replacement
// could take the place of, is saved all the same.
TEST_F(GameFilesTest, TheFileIsSavedInPlace)
{
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held by another program" : "a second name");
    dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
    const std::string link = dir.Path("deployed.bin");
    fs::remove(fs::u8path(link));
    fs::create_hard_link(fs::u8path(path), fs::u8path(link));
    TFileFaults faults;
    if (held)
      faults.HeldFile = path;
    TFileUpdate update;
    TReason error;
    {
      TInjectedFileFaults injected(faults);
      EXPECT_TRUE(UpdateGameFile(VehiclesKind, path, SetWeight("1333"), true, update, &error)) << error.English();
    }
    EXPECT_TRUE(update.Saved);
    EXPECT_EQ(WeightOf(path), "1333");
    EXPECT_EQ(WeightOf(link), "1333");
    EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(path + ".bak")), "");
    EXPECT_EQ(OtherNames(dir, {"vehicles.bin", "vehicles.bin.bak", "deployed.bin"}), std::vector<std::string>{});
  }
}

// A file that may not be written is refused with the reason before anything is written: the
// file and its backup are as they were.
TEST_F(GameFilesTest, UnwritableFileIsRefused)
{
  struct {
    const char* Case;
    bool ReadOnly;  // no write permission (the read-only attribute on Windows)
    bool Unopenable;
    const char* Reason;
  } cases[] = {
      {"read-only", true, false, " is read-only; nothing was written"},
      {"cannot be opened for writing", false, true, " cannot be written ("},
  };
  for (const auto& c : cases) {
    for (const bool hadBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.Case) + (hadBackup ? ", an older backup" : ""));
      dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
      fs::remove(fs::u8path(path + ".bak"));
      if (hadBackup)
        dir.Write("vehicles.bin.bak", "an older backup");
      if (c.ReadOnly)
        fs::permissions(fs::u8path(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
      TFileFaults faults;
      faults.FailOpenForWriting = c.Unopenable;
      TFileUpdate update;
      TReason error;
      {
        TInjectedFileFaults injected(faults);
        EXPECT_FALSE(UpdateGameFile(VehiclesKind, path, SetWeight("1333"), true, update, &error));
      }
      fs::permissions(fs::u8path(path), fs::perms::owner_write, fs::perm_options::add);
      EXPECT_NE(error.English().find(path + c.Reason), std::string::npos) << error.English();
      EXPECT_FALSE(update.Saved);
      EXPECT_EQ(ByteDifferences(Fixtures::VehiclesBytes(), TScratchDir::Read(path)), "");
      EXPECT_EQ(fs::exists(fs::u8path(path + ".bak")), hadBackup);
      if (hadBackup) {
        EXPECT_EQ(TScratchDir::Read(path + ".bak"), "an older backup");
      }
      const std::vector<std::string> names = hadBackup ? std::vector<std::string>{"vehicles.bin", "vehicles.bin.bak"}
                                                       : std::vector<std::string>{"vehicles.bin"};
      EXPECT_EQ(OtherNames(dir, names), std::vector<std::string>{});
    }
  }
}

TEST_F(GameFilesTest, ExportIsKeptOffTheGameFileUnderAnyName)
{
  const auto vehicles = LoadGameFile(VehiclesKind, path, nullptr, nullptr);
  ASSERT_TRUE(vehicles);
  fs::create_directory(fs::u8path(dir.Path("sub")));
  const std::string hardLink = dir.Path("second.csv");
  fs::create_hard_link(fs::u8path(path), fs::u8path(hardLink));
  std::string target;
  for (const std::string& output : {path, dir.Path("sub/../vehicles.bin"), hardLink}) {
    SCOPED_TRACE(output);
    EXPECT_TRUE(ExportWouldReplace(vehicles->Records(), output, TFormat::Csv, path, &target));
    EXPECT_EQ(target, output);
  }
  EXPECT_FALSE(ExportWouldReplace(vehicles->Records(), dir.Path("out.csv"), TFormat::Csv, path, &target));

  // A scene's scripts: the folder, its index file or a script file may be the scene file.
  const std::string scenePath = dir.Write("scene2.bin", Fixtures::SceneBytes());
  const auto scene = LoadGameFile(SceneKind, scenePath, nullptr, nullptr);
  ASSERT_TRUE(scene);
  const std::string folder = dir.Path("scripts");
  fs::create_directory(fs::u8path(folder));
  EXPECT_FALSE(ExportWouldReplace(scene->Records(), folder, TFormat::Csv, scenePath, &target));
  EXPECT_TRUE(ExportWouldReplace(scene->Records(), scenePath, TFormat::Csv, scenePath, &target));
  const std::string script = folder + "/" + ScriptFileName(6, "Radio");
  fs::create_hard_link(fs::u8path(scenePath), fs::u8path(script));
  EXPECT_TRUE(ExportWouldReplace(scene->Records(), folder, TFormat::Csv, scenePath, &target));
  EXPECT_TRUE(Files::SameFile(target, script)) << target;
  const std::string indexFolder = dir.Path("index");
  fs::create_directory(fs::u8path(indexFolder));
  fs::create_hard_link(fs::u8path(scenePath), fs::u8path(indexFolder + "/index.json"));
  EXPECT_FALSE(ExportWouldReplace(scene->Records(), indexFolder, TFormat::Csv, scenePath, &target));
  EXPECT_TRUE(ExportWouldReplace(scene->Records(), indexFolder, TFormat::Json, scenePath, &target));
}

}  // namespace

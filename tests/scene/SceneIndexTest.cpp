// The scene index walk: record offsets, kinds, the script rules and the guards against damaged files,
// and loading a file through TSceneFile.
#include "scene/Scene2File.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Samples::TSceneBuilder;

namespace {

std::vector<SceneRecord> Walk(const std::string& bytes)
{
  return Scene::WalkRecords(bytes, bytes.size() >= 6 ? static_cast<uint32_t>(GetInt(bytes, 2)) : 0);
}

std::string Text(size_t length, char fill = 'a')
{
  std::string text;
  while (text.size() < length)
    text += text.size() % 20 == 18 ? '\r' : text.size() % 20 == 19 ? '\n' : fill;
  return text;
}

TEST(SceneIndex, DefinitionOffsets)
{
  // A five-character name, one zero byte, then the type sub-chunk: the 0x22 byte is at p + 22.
  const std::string script = Text(120);
  std::vector<uint32_t> pos;
  std::string bytes = TSceneBuilder().Definition("Alpha", 5, script).Definition("Omega", 5, Text(90)).Build(&pos);
  const uint32_t p = pos[0];
  EXPECT_EQ(static_cast<unsigned char>(bytes[p + 22]), 0x22);

  std::vector<SceneRecord> records = Walk(bytes);
  ASSERT_EQ(records.size(), size_t(2));
  const SceneRecord& r = records[0];
  EXPECT_EQ(r.ObjectPos, p);
  EXPECT_EQ(r.Kind, uint8_t(0x21));
  EXPECT_EQ(r.Name, std::string("Alpha"));
  EXPECT_EQ(r.ObjectLength, uint32_t(GetInt(bytes, p + 6)));
  EXPECT_EQ(r.DefinitionType, 5);
  EXPECT_EQ(r.DataLengthOffset, 34);
  EXPECT_EQ(r.ScriptLengthPos, p + 48);
  EXPECT_EQ(r.ScriptLength, uint32_t(120));
  EXPECT_TRUE(r.HasScript);
  EXPECT_FALSE(r.ScriptChanged);
  EXPECT_EQ(r.Script, bytes.substr(p + 52, 120));
  EXPECT_EQ(r.Script, script);
  EXPECT_EQ(GetInt(bytes, p + r.DataLengthOffset), 20 + 120);
  // The next definition is reached through the definition's length.
  EXPECT_EQ(records[1].ObjectPos, p + r.ObjectLength);
  EXPECT_EQ(records[1].Name, std::string("Omega"));

  // The type is the int32 at p + 28: type 12 there means no script.
  PutInt(bytes, p + 28, 12);
  records = Walk(bytes);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].DefinitionType, 12);
  EXPECT_FALSE(records[0].HasScript);
  EXPECT_EQ(records[0].ScriptLengthPos, uint32_t(0));

  // Type 27 keeps its script length at p + k + 94 and its text after it.
  bytes = TSceneBuilder().Definition("Alpha", 27, script).Definition("Omega", 5, Text(90)).Build(&pos);
  records = Walk(bytes);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].DefinitionType, 27);
  EXPECT_EQ(records[0].ScriptLengthPos, pos[0] + 23 + 94);
  EXPECT_EQ(records[0].Script, script);
  EXPECT_EQ(GetInt(bytes, pos[0] + records[0].DataLengthOffset), 89 + 120);
}

TEST(SceneIndex, Kinds)
{
  struct Row {
    const char* Case;
    int Kind;
    std::string Name;
    std::string ExpectedName;
  };
  const Row rows[] = {
      {"0x10 object data", 0x10, "Lamp", "Lamp"},
      {"0x11 object", 0x11, "Tram", "Tram"},
      {"0x45 other", 0x45, "Ignored", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    std::vector<uint32_t> pos;
    const std::string bytes = TSceneBuilder()
                                  .Object(0x11, "First")
                                  .Object(static_cast<uint8_t>(row.Kind), row.Name, 40)
                                  .Object(0x10, "Third")
                                  .Definition("Script1", 5, Text(130))
                                  .Build(&pos);
    const std::vector<SceneRecord> records = Walk(bytes);
    ASSERT_EQ(records.size(), size_t(4));
    const SceneRecord& r = records[1];
    EXPECT_EQ(int(r.Kind), row.Kind);
    EXPECT_EQ(r.ObjectPos, pos[1]);
    EXPECT_EQ(r.ObjectLength, uint32_t(GetInt(bytes, pos[1])));
    EXPECT_EQ(r.Name, row.ExpectedName);
    EXPECT_FALSE(r.HasScript);
    EXPECT_EQ(r.ScriptLength, uint32_t(0));
    // Every step takes an index, whatever its kind.
    EXPECT_EQ(records[2].Name, std::string("Third"));
    EXPECT_EQ(records[3].Name, std::string("Script1"));
    EXPECT_EQ(records[3].Kind, uint8_t(0x21));
  }
}

TEST(SceneIndex, SixteenCharacterName)
{
  struct Row {
    const char* Case;
    int Kind;
    std::string Name;
    std::string Expected;
  };
  const Row rows[] = {
      {"0x10, 16 characters", 0x10, "StreetLightNorth", "StreetLightNorth"},
      {"0x11, 16 characters", 0x11, "StreetLightSouth", "StreetLightSouth"},
      {"0x10, 20 characters", 0x10, "StreetLightNorthEast", "StreetLightNorth"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const std::string bytes =
        TSceneBuilder().Object(static_cast<uint8_t>(row.Kind), row.Name).Object(0x10, "Next", 200).Build();
    const std::vector<SceneRecord> records = Walk(bytes);
    ASSERT_EQ(records.size(), size_t(2));
    EXPECT_EQ(records[0].Name, row.Expected);
    EXPECT_EQ(records[1].Name, std::string("Next"));
  }
}

TEST(SceneIndex, ScriptRules)
{
  struct Row {
    const char* Case;
    int Type;
    int ScriptLength;
    bool HasScript;
  };
  const Row rows[] = {
      {"type 5, 4 bytes", 5, 4, false},  {"type 5, 5 bytes", 5, 5, true}, {"type 27, 4 bytes", 27, 4, false},
      {"type 27, 5 bytes", 27, 5, true}, {"type 12", 12, 0, false},       {"type 0", 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const std::string bytes = TSceneBuilder()
                                  .Definition("Short", row.Type, Text(static_cast<size_t>(row.ScriptLength), 'z'), 40)
                                  .Definition("Long", 5, Text(150))
                                  .Build();
    const std::vector<SceneRecord> records = Walk(bytes);
    ASSERT_EQ(records.size(), size_t(2));
    const SceneRecord& r = records[0];
    EXPECT_EQ(r.Name, std::string("Short"));
    EXPECT_EQ(r.DefinitionType, row.Type);
    EXPECT_EQ(r.HasScript, row.HasScript);
    EXPECT_EQ(r.ScriptLength, uint32_t(row.HasScript ? row.ScriptLength : 0));
    if (row.HasScript) {
      EXPECT_EQ(r.Script, Text(static_cast<size_t>(row.ScriptLength), 'z'));
    } else {
      EXPECT_EQ(r.ScriptLengthPos, uint32_t(0));
      EXPECT_TRUE(r.Script.empty());
    }
    EXPECT_TRUE(records[1].HasScript);
  }
}

TEST(SceneIndex, LastBytesAreNotIndexed)
{
  // The last definition's p lies 4 bytes before its chunk; the file ends at 51 + n bytes after p.
  for (const int n : {69, 70}) {
    SCOPED_TRACE("script of " + std::to_string(n) + " bytes");
    std::vector<uint32_t> pos;
    const std::string bytes =
        TSceneBuilder().Definition("Head", 5, Text(200)).Definition("Tail", 5, Text(size_t(n))).Build(&pos);
    EXPECT_EQ(bytes.size() - pos[1], size_t(51 + n));
    const std::vector<SceneRecord> records = Walk(bytes);
    // p + 120 < TotalLength: 120 bytes before the end is not read, 121 is.
    EXPECT_EQ(records.size(), size_t(n == 69 ? 1 : 2));
  }
}

TEST(SceneIndex, EmptyAndShortFiles)
{
  std::string upTo288(288, '\0');
  upTo288[0] = 'S';
  PutInt(upTo288, 2, 288);
  std::string lies = upTo288;
  PutInt(lies, 2, 100000);  // claims more than the file holds
  const std::pair<const char*, std::string> rows[] = {
      {"empty", std::string()},
      {"one byte", std::string("S")},
      {"header only", std::string("SN\x06\x00\x00\x00", 6)},
      {"TotalLength 288", upTo288},
      {"288 bytes claiming 100000", lies},
  };
  for (const auto& [name, file] : rows) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Walk(file).empty());
  }
}

TEST(SceneIndex, DamagedFiles)
{
  struct Row {
    std::string Case;
    std::string Bytes;
    int Count;
    bool LastHasScript;
  };
  std::vector<Row> rows;

  std::vector<uint32_t> pos;
  const std::string good = TSceneBuilder()
                               .Object(0x11, "Tram")
                               .Object(0x10, "Lamp")
                               .Object(0x11, "Kiosk")
                               .Definition("Door", 5, Text(140))
                               .Definition("Guard", 27, Text(160))
                               .Build(&pos);
  rows.push_back({"intact", good, 5, true});

  std::string b = good;
  PutInt(b, pos[1], 0);
  rows.push_back({"zero step", b, 2, false});

  b = good;
  PutInt(b, pos[1], 0x7FFFFFF0);
  rows.push_back({"step past the end", b, 2, false});

  b = good;
  PutInt(b, pos[1], int32_t(0xFFFFFFF0u));  // would wrap back in 32 bits
  rows.push_back({"step wrapping around", b, 2, false});

  b = good;
  PutInt(b, 2, int32_t(good.size() + 500000));
  rows.push_back({"TotalLength beyond the file", b, 5, true});

  b = good;
  PutInt(b, 2, -1);
  rows.push_back({"TotalLength 0xFFFFFFFF", b, 5, true});

  // The last definition loses its type sub-chunk: no 0x22 byte up to the end of the file.
  b = good;
  for (size_t i = pos[4] + 16 + 6; i < b.size(); ++i)
    b[i] = 'x';
  rows.push_back({"name scan reaching the end", b, 5, false});

  b = good;
  const uint32_t lengthPos = pos[4] + 23 + 94;  // k = 23 for a five-character name
  ASSERT_EQ(GetInt(b, lengthPos), 160);
  PutInt(b, lengthPos, 161);  // one byte more than the file holds
  rows.push_back({"script one byte past the end", b, 5, false});

  b = good;
  PutInt(b, lengthPos, int32_t(0xFFFFFFF0u));
  rows.push_back({"script length 0xFFFFFFF0", b, 5, false});

  // The file is cut inside the last script while TotalLength keeps the old length.
  b = good.substr(0, good.size() - 30);
  rows.push_back({"file cut inside the last script", b, 5, false});

  // A long name puts the type sub-chunk far from p; the file ends two bytes after its 0x22 byte.
  const std::string longName(200, 'N');
  const std::string named = TSceneBuilder().Object(0x11, "Tram").Definition(longName, 5, Text(140)).Build(&pos);
  b = named.substr(0, pos[1] + 16 + 201 + 3);
  rows.push_back({"file cut inside the type sub-chunk", b, 2, false});

  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    // The walk reads the file's bytes where they lie, in a string allocated at exactly their
    // length: built with VELKORA_SANITIZE, AddressSanitizer stops the test at any read past them
    // (beyond the string's closing zero).
    const std::string file(row.Bytes.begin(), row.Bytes.end());
    const std::vector<SceneRecord> records = Walk(file);
    ASSERT_EQ(int(records.size()), row.Count);
    EXPECT_EQ(records.back().HasScript, row.LastHasScript);
    for (const SceneRecord& r : records) {
      EXPECT_LT(r.ObjectPos, file.size());
      if (r.HasScript) {
        EXPECT_LE(uint64_t(r.ScriptLengthPos) + 4 + r.ScriptLength, file.size());
      }
    }
  }
}

TEST(SceneIndex, NoFixedCapOnRecords)
{
  TSceneBuilder builder;
  for (int i = 0; i < 6000; ++i)
    builder.Object(i % 2 ? 0x10 : 0x11, "Obj" + std::to_string(i), 8);
  builder.Definition("Last", 5, Text(140));
  const std::vector<SceneRecord> records = Walk(builder.Build());
  ASSERT_EQ(records.size(), size_t(6001));
  EXPECT_EQ(records[5999].Name, std::string("Obj5999"));
  EXPECT_EQ(records.back().Name, std::string("Last"));
}

TEST(SceneFileLoad, ReadsTheIndexThroughTheAccessor)
{
  TScratchDir dir;
  TRecordingProgress progress;
  const std::string demo = Samples::SceneDemo();
  const std::string path = dir.Write("scene2.bin", demo);
  TSceneFile scene;
  EXPECT_TRUE(scene.Load(path));
  EXPECT_EQ(scene.Error().English(), std::string());
  EXPECT_EQ(scene.FileName(), path);
  EXPECT_TRUE(scene.IsOpen());
  EXPECT_EQ(scene.TotalLength(), uint32_t(demo.size()));
  EXPECT_EQ(scene.Count(), int(Walk(demo).size()));
  EXPECT_EQ(scene.Count(), 12);
  EXPECT_EQ(int(scene.Records().size()), scene.Count());
  ASSERT_FALSE(progress.Calls.empty());
  EXPECT_EQ(progress.Calls.front(), std::string("caption:Reading Objects"));
  EXPECT_EQ(progress.Count("status:Object Door_East"), 1);
  EXPECT_EQ(progress.Count("status:Object "), 0);  // the unnamed 0x45 record reports nothing
}

TEST(SceneFileLoad, RecordAtHoldsExactlyTheCountedRecords)
{
  TScratchDir dir;
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(dir.Write("scene2.bin", Samples::SceneDemo())));
  for (int i = 0; i < scene.Count(); ++i) {
    ASSERT_NE(scene.RecordAt(i), nullptr);
    EXPECT_EQ(scene.RecordAt(i), &scene.Records()[size_t(i)]);
  }
  EXPECT_EQ(scene.RecordAt(-1), nullptr);
  EXPECT_EQ(scene.RecordAt(scene.Count()), nullptr);

  scene.Close();
  EXPECT_FALSE(scene.IsOpen());
  EXPECT_EQ(scene.Count(), 0);
  EXPECT_TRUE(scene.Records().empty());
  EXPECT_EQ(scene.RecordAt(0), nullptr);
  EXPECT_EQ(scene.TotalLength(), uint32_t(0));
}

TEST(SceneFileLoad, FileThatCannotBeOpened)
{
  TScratchDir dir;
  TRecordingProgress progress;
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(dir.Write("scene2.bin", Samples::SceneDemo())));

  // A second load replaces the index, also with an empty one, and says why.
  const std::string missing = dir.Path("missing.bin");
  progress.Calls.clear();
  EXPECT_FALSE(scene.Load(missing));
  EXPECT_EQ(scene.Error().English(),
            std::string("The file could not be opened, so no objects or scripts could be read from it."));
  EXPECT_EQ(scene.FileName(), missing);
  EXPECT_FALSE(scene.IsOpen());
  EXPECT_EQ(scene.Count(), 0);
  EXPECT_EQ(scene.TotalLength(), uint32_t(0));
  EXPECT_EQ(scene.RecordAt(0), nullptr);
  EXPECT_EQ(progress.Calls, std::vector<std::string>{"caption:Reading Objects"});

  // The next good load clears the reason.
  EXPECT_TRUE(scene.Load(dir.Path("scene2.bin")));
  EXPECT_EQ(scene.Error().English(), std::string());
  EXPECT_EQ(scene.Count(), 12);
}

TEST(SceneFileLoad, DamagedOrShortFilesAreReadAsFarAsTheyGo)
{
  // Only a file that cannot be opened fails; a short or damaged one is indexed without a reason.
  TScratchDir dir;
  std::vector<uint32_t> pos;
  std::string damaged =
      TSceneBuilder().Object(0x11, "Tram").Object(0x10, "Lamp").Definition("Door", 5, Text(140)).Build(&pos);
  PutInt(damaged, pos[1], 0);  // zero step after the second record
  const std::pair<const char*, std::string> rows[] = {{"empty", std::string()}, {"damaged", damaged}};
  for (const auto& [name, bytes] : rows) {
    SCOPED_TRACE(name);
    TSceneFile scene;
    EXPECT_TRUE(scene.Load(dir.Write(std::string(name) + ".bin", bytes)));
    EXPECT_EQ(scene.Error().English(), std::string());
    EXPECT_EQ(scene.Count(), int(Walk(bytes).size()));
  }
}

}  // namespace

namespace {

void ExpectSameRecords(const std::vector<SceneRecord>& read, const std::vector<SceneRecord>& walked)
{
  ASSERT_EQ(read.size(), walked.size());
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const SceneRecord& a = read[i];
    const SceneRecord& b = walked[i];
    EXPECT_EQ(a.HasScript, b.HasScript);
    EXPECT_EQ(a.ObjectLength, b.ObjectLength);
    EXPECT_EQ(a.ObjectPos, b.ObjectPos);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.DefinitionType, b.DefinitionType);
    EXPECT_EQ(a.DataLengthOffset, b.DataLengthOffset);
    EXPECT_EQ(a.ScriptLength, b.ScriptLength);
    EXPECT_EQ(a.ScriptLengthPos, b.ScriptLengthPos);
    EXPECT_TRUE(a.Script == b.Script);
    EXPECT_FALSE(a.ScriptChanged);
  }
}

}  // namespace

// Load reads the file a piece (a megabyte) at a time rather than whole: records, names and
// scripts across the pieces' edges, a script longer than a piece, a name scan that runs through
// several pieces, and a file that ends inside a definition all give the walk of the whole file.
// The fingerprint taken along the way, for the checks before a save, is that of the whole file,
// also where the walk steps over or stops short of bytes.
TEST(SceneFileLoad, ReadingAPieceAtATimeGivesTheWalkOfTheWholeFile)
{
  std::vector<uint32_t> pos;
  std::string stopped =
      TSceneBuilder().Object(0x11, "Tram").Object(0x10, "Lamp", 1500000).Definition("Door", 5, Text(140)).Build(&pos);
  PutInt(stopped, pos[1], 0);            // the walk stops after the second record, before 1.5 MB of it
  stopped += std::string(2500000, 'z');  // and bytes past TotalLength
  const std::string longName = "N" + std::string(2500000, 'n');  // its scan crosses two edges
  std::string cut = TSceneBuilder().Object(0x11, "First", 40).Definition("Cut", 5, Text(300)).Build();
  cut.resize(cut.size() - 100);  // TotalLength now reaches past the file's end
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"many records over several pieces", Samples::SceneGenerated(6000, 3u << 20)},
      {"a script longer than a piece", TSceneBuilder()
                                           .Object(0x10, "Before", 1 << 20)
                                           .Definition("Long", 27, Text(1500000))
                                           .Definition("After", 5, Text(200))
                                           .Definition("Tail", 5, Text(200))
                                           .Build()},
      {"a name scan through several pieces",
       TSceneBuilder().Definition(longName, 5, Text(200)).Definition("Next", 5, Text(200)).Build()},
      {"a file shorter than its TotalLength", cut},
      {"a walk that stops early, in a file that goes on", stopped},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    TScratchDir dir;
    TSceneFile scene;
    const std::string path = dir.Write("scene2.bin", f.bytes);
    EXPECT_TRUE(scene.Load(path));
    const std::vector<SceneRecord> walked = Walk(f.bytes);
    ASSERT_FALSE(walked.empty());
    ExpectSameRecords(scene.Records(), walked);
    const TFileFingerprint whole = Files::FileFingerprint(path);
    EXPECT_EQ(scene.Guard().Fingerprint().Size, whole.Size);
    EXPECT_EQ(scene.Guard().Fingerprint().Hash, whole.Hash);
    EXPECT_EQ(scene.Guard().Fingerprint().Modified, whole.Modified);
  }
}

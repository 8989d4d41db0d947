// Writing edited scene scripts: the line rebuilding, the length arithmetic, the rebuilt file,
// several scripts in one save, and failures that must leave the old file as it was.
#include "binfile/CodePage.h"
#include "binfile/FileFaults.h"
#include "binfile/Hash.h"
#include "binfile/Journal.h"
#include "binfile/OwnMark.h"
#include "scene/Scene2File.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;
using Samples::TSceneBuilder;

namespace {

// The system's error for a file another program holds (ERROR_SHARING_VIOLATION on Windows).
#ifdef _WIN32
constexpr int kFileInUse = 32;
#else
constexpr int kFileInUse = EBUSY;
#endif

std::string Lines(int count, const std::string& word)
{
  std::string text;
  for (int i = 0; i < count; ++i)
    text += word + " " + std::to_string(i) + "\r\n";
  return text;
}

// Text of exactly `length` bytes.
std::string OfLength(size_t length, char fill)
{
  std::string text = Lines(int(length / 8) + 1, std::string(3, fill));
  text.resize(length);
  return text;
}

// Two objects, then four definitions: "Alpha" (five-character name) of `type` with a script of
// `scriptLength` bytes, "Beta" (type 5), "Gamma" (type 27), "Delta" (type 5).
std::string Fixture(int type, size_t scriptLength, std::vector<uint32_t>* pos = nullptr)
{
  return TSceneBuilder()
      .Object(0x11, "Tram")
      .Object(0x10, "Lamp")
      .Definition("Alpha", type, OfLength(scriptLength, 'a'))
      .Definition("Beta", 5, Lines(12, "beta"))
      .Definition("Gamma", 27, Lines(9, "gamma"))
      .Definition("Delta", 5, Lines(11, "delta"))
      .Build(pos);
}

int IndexOf(const TSceneFile& scene, const std::string& name)
{
  for (int i = 0; i < scene.Count(); ++i)
    if (scene.Records()[size_t(i)].Name == name)
      return i;
  return -1;
}

// Every definition with a script in the file has its three length fields consistent.
void VerifyConsistent(const std::string& bytes)
{
  ASSERT_EQ(uint32_t(GetInt(bytes, 2)), uint32_t(bytes.size()));
  const std::vector<SceneRecord> records = Scene::WalkRecords(bytes, uint32_t(GetInt(bytes, 2)));
  for (size_t i = 0; i < records.size(); ++i) {
    const SceneRecord& r = records[i];
    if (!r.HasScript)
      continue;
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(uint32_t(GetInt(bytes, r.ObjectPos + r.DataLengthOffset)),
              r.ScriptLength + (r.DefinitionType == 5 ? 20 : 89));
    // The definition ends where its script ends.
    EXPECT_EQ(uint64_t(r.ObjectPos) + 4 + r.ObjectLength, uint64_t(r.ScriptLengthPos) + 4 + r.ScriptLength);
  }
}

// Sets an edited text on the named record, as the window's capture does.
void Edit(TSceneFile& scene, const std::string& name, const std::string& text)
{
  SceneRecord* r = scene.RecordAt(IndexOf(scene, name));
  ASSERT_NE(r, nullptr) << name;
  r->Script = text;
  r->ScriptChanged = true;
}

TEST(SceneScriptText, ScriptFromEditor)
{
  const std::pair<std::string, std::string> rows[] = {
      {"", ""},
      {"wait 5", "wait 5\r\n"},
      {"a\nb", "a\r\nb\r\n"},                        // LF lines
      {"a\r\nb\r\n", "a\r\nb\r\n"},                  // CR LF kept
      {"a\rb", "a\r\nb\r\n"},                        // lone CR
      {"a\r\n\rb\nc", "a\r\n\r\nb\r\nc\r\n"},        // mixed
      {"a\n", "a\r\n"},                              // trailing break, no extra line
      {"a\n\n", "a\r\n\r\n"},                        // empty lines
      {"\n", "\r\n"},                                // only a break
      {"Caf\xE9 \xFF\x01", "Caf\xE9 \xFF\x01\r\n"},  // 8-bit bytes
  };
  for (const auto& [text, stored] : rows)
    EXPECT_EQ(Scene::ScriptFromEditor(text), stored) << "text: " << text;
}

TEST(SceneScriptText, ScriptForEditor)
{
  EXPECT_EQ(Scene::ScriptForEditor(std::string("ab\0cd", 5)), std::string("ab"));
  EXPECT_EQ(Scene::ScriptForEditor("a\r\nb"), std::string("a\r\nb"));
}

// An edited script keeps every byte the edit did not touch, each line's own line end among them;
// a text that is still what the script shows gives the script back as it was.
TEST(SceneScriptText, EditedScriptKeepsWhatWasNotEdited)
{
  const std::string zero("a\r\nb\0tail\n", 11);
  const struct {
    const char* What;
    std::string Script, Text, Expected;
  } rows[] = {
      {"LF, unchanged", "a\nb\n", "a\nb\n", "a\nb\n"},
      {"LF, a character typed", "a\nb\n", "ax\nb\n", "ax\nb\n"},
      {"LF, a line typed", "a\nb\n", "a\nnew\nb\n", "a\nnew\nb\n"},
      {"CR LF, a line typed", "a\r\nb\r\n", "a\nnew\nb\n", "a\r\nnew\r\nb\r\n"},
      {"CR LF, a break deleted", "a\r\nb\r\nc\r\n", "ab\nc\n", "ab\r\nc\r\n"},
      // Mixed: the lines not edited keep theirs; a new break takes that of the line it is typed in.
      {"mixed, a line edited", "a\r\nb\nc\r\n", "a\nB\nc\n", "a\r\nB\nc\r\n"},
      {"mixed, a break typed", "a\r\nbc\nd\r\n", "a\nb\nc\nd\n", "a\r\nb\nc\nd\r\n"},
      {"lone CR", "a\rb\r", "a\rbx\r", "a\rbx\r"},
      // A last line without a line end is still shown so; an edit gives it the script's.
      {"no last line end, unchanged", "a\nb", "a\nb", "a\nb"},
      {"no last line end, edited", "a\nb", "x\nb", "x\nb\n"},
      {"no line break at all, one typed", "abcdef", "abc\ndef", "abc\r\ndef\r\n"},
      {"the text as an LF text of a CR LF script", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n"},
      // The bytes from a zero byte on are not shown and stay.
      {"zero byte, unchanged", zero, "a\nb", zero},
      {"zero byte, edited", zero, "a\nbc", std::string("a\r\nbc\0tail\n", 12)},
      {"everything deleted", "a\nb\n", "", ""},
      {"repeated lines, one more", "x\nx\n", "x\nx\nx\n", "x\nx\nx\n"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Scene::EditedScript(row.Script, row.Text), row.Expected) << row.What;
}

TEST(SceneScriptText, LineEndOf)
{
  const std::pair<std::string, std::string> rows[] = {
      {"a\nb\n", "\n"}, {"a\r\nb\r\n", "\r\n"}, {"abc", "\r\n"}, {"a\r\nb\n", ""}, {"a\rb\r", ""},
  };
  for (const auto& [script, lineEnd] : rows)
    EXPECT_EQ(std::string(Scene::LineEndOf(script)), lineEnd) << script;
}

TEST(SceneScriptSave, Plan)
{
  struct Row {
    const char* Case;
    int Type;
    int NewLength;
    uint32_t ObjectLength;
    uint32_t DataLength;
  };
  const Row rows[] = {
      {"type 5, 125 bytes", 5, 125, 205, 145},
      {"type 5, 100 bytes", 5, 100, 180, 120},
      {"type 27, 125 bytes", 27, 125, 205, 214},
      {"type 5, same length", 5, 120, 200, 140},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const uint32_t p = 5000;
    SceneRecord r;
    r.HasScript = true;
    r.ObjectPos = p;
    r.ObjectLength = 200;
    r.DefinitionType = row.Type;
    r.DataLengthOffset = 34;
    r.ScriptLengthPos = p + 48;
    r.ScriptLength = 120;
    r.Script = std::string(size_t(row.NewLength), 'x');
    const Scene::ScriptSavePlan plan = Scene::PlanScriptSave(r);
    EXPECT_EQ(plan.Start, p + 52);
    EXPECT_EQ(plan.End, p + 172);
    EXPECT_EQ(plan.NewScriptLength, uint32_t(row.NewLength));
    EXPECT_EQ(plan.NewObjectLength, row.ObjectLength);
    EXPECT_TRUE(plan.WritesDataLength);
    EXPECT_EQ(plan.NewDataLength, row.DataLength);
  }
}

TEST(SceneScriptSave, SavedFile)
{
  struct Row {
    const char* Case;
    int Type;
    int NewLength;
  };
  const Row rows[] = {
      {"type 5, 120 to 125", 5, 125},
      {"type 5, 120 to 100", 5, 100},
      {"type 27, 120 to 125 (n + 89)", 27, 125},
      {"type 5, same length", 5, 120},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const int type = row.Type;
    const int newLength = row.NewLength;
    TScratchDir dir;
    std::vector<uint32_t> pos;
    const std::string old = Fixture(type, 120, &pos);
    const std::string path = dir.Write("scene2.bin", old);
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    const int alpha = IndexOf(scene, "Alpha");
    ASSERT_EQ(alpha, 2);
    const SceneRecord before = *scene.RecordAt(alpha);
    EXPECT_EQ(before.ScriptLengthPos, before.ObjectPos + (type == 5 ? 48 : 117));
    const std::vector<SceneRecord> oldRecords = scene.Records();

    const std::string edited = OfLength(size_t(newLength), 'e');
    Edit(scene, "Alpha", edited);
    std::optional<int> shown = IndexOf(scene, "Gamma");
    EXPECT_TRUE(scene.Save(&shown));
    EXPECT_TRUE(scene.Written());
    EXPECT_EQ(scene.Error().English(), std::string());

    const std::string now = Samples::ReadBytes(path);
    const int delta = newLength - 120;
    EXPECT_EQ(int64_t(now.size()), int64_t(old.size()) + delta);
    EXPECT_EQ(GetInt(now, 2), int32_t(now.size()));
    const uint32_t p = before.ObjectPos;
    EXPECT_EQ(GetInt(now, before.ScriptLengthPos), newLength);
    EXPECT_EQ(uint32_t(GetInt(now, p + 6)), before.ObjectLength + uint32_t(delta));
    EXPECT_EQ(GetInt(now, p + before.DataLengthOffset), newLength + (type == 5 ? 20 : 89));
    // The section enclosing the definitions keeps its length (Alpha's p is that length field).
    EXPECT_EQ(GetInt(now, p), GetInt(old, p));
    // Text replaced; every byte outside the four fields and the text is the old one.
    const uint32_t start = before.ScriptLengthPos + 4;
    EXPECT_EQ(now.substr(start, size_t(newLength)), edited);
    EXPECT_TRUE(now.substr(start + size_t(newLength)) == old.substr(start + 120));
    std::string head = now.substr(0, start);
    for (const uint32_t field : {2u, before.ScriptLengthPos, p + 6, p + uint32_t(before.DataLengthOffset)})
      for (int i = 0; i < 4; ++i)
        head[field + i] = old[field + i];
    EXPECT_TRUE(head == old.substr(0, start));
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW")));
    VerifyConsistent(now);

    // The index was read again: fresh positions, the saved text, nothing left changed.
    ASSERT_EQ(scene.Count(), int(oldRecords.size()));
    EXPECT_TRUE(scene.IsOpen());
    EXPECT_EQ(scene.TotalLength(), uint32_t(now.size()));
    for (int i = 0; i < scene.Count(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i));
      const SceneRecord& r = scene.Records()[size_t(i)];
      const SceneRecord& o = oldRecords[size_t(i)];
      EXPECT_EQ(r.Name, o.Name);
      EXPECT_FALSE(r.ScriptChanged);
      EXPECT_EQ(r.ObjectPos, i > alpha ? o.ObjectPos + uint32_t(delta) : o.ObjectPos);
      if (i != alpha) {
        EXPECT_EQ(r.Script, o.Script);
      }
    }
    EXPECT_EQ(scene.RecordAt(alpha)->Script, edited);
    EXPECT_EQ(scene.RecordAt(alpha)->ScriptLength, uint32_t(newLength));
    EXPECT_EQ(shown, std::optional<int>(IndexOf(scene, "Gamma")));
  }
}

TEST(SceneScriptSave, UnnamedChangedRecordIsNotWritten)
{
  TScratchDir dir;
  const std::string old =
      TSceneBuilder().Definition("", 5, Lines(30, "x")).Definition("Named", 5, Lines(30, "y")).Build();
  const std::string path = dir.Write("scene2.bin", old);
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  ASSERT_EQ(scene.Count(), 2);
  EXPECT_TRUE(scene.RecordAt(0)->HasScript);
  scene.RecordAt(0)->Script = "changed\r\n";
  scene.RecordAt(0)->ScriptChanged = true;
  EXPECT_TRUE(scene.Save());
  EXPECT_FALSE(scene.Written());
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "");
}

TEST(SceneScriptSave, NothingChanged)
{
  TScratchDir dir;
  TRecordingProgress progress;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  progress.Calls.clear();
  const bool saved = scene.Save();
  EXPECT_TRUE(!scene.Written() && saved);
  EXPECT_EQ(progress.Calls, (std::vector<std::string>{"show", "caption:Saving Objects", "hide"}));
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "");
}

TEST(SceneScriptSave, SeveralScriptsInOneSave)
{
  TScratchDir dir;
  TRecordingProgress progress;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  const std::string alphaText = Lines(20, "longer alpha");  // grows
  const std::string gammaText = "short\r\n";                // shrinks
  const std::string deltaText = Lines(11, "DELTA");         // same length as before
  EXPECT_EQ(deltaText.size(), scene.RecordAt(IndexOf(scene, "Delta"))->Script.size());
  const std::vector<std::pair<std::string, std::string>> edits = {
      {"Alpha", alphaText}, {"Gamma", gammaText}, {"Delta", deltaText}};
  for (const auto& [name, text] : edits)
    Edit(scene, name, text);
  std::optional<int> shown = IndexOf(scene, "Delta");
  progress.Calls.clear();
  EXPECT_TRUE(scene.Save(&shown));
  EXPECT_TRUE(scene.Written());

  const std::string now = Samples::ReadBytes(path);
  VerifyConsistent(now);
  const std::vector<SceneRecord> fresh = Scene::WalkRecords(now, uint32_t(GetInt(now, 2)));
  ASSERT_EQ(fresh.size(), size_t(6));
  EXPECT_EQ(fresh[2].Script, alphaText);
  EXPECT_EQ(fresh[3].Script, Lines(12, "beta"));
  EXPECT_EQ(fresh[4].Script, gammaText);
  EXPECT_EQ(fresh[5].Script, deltaText);
  for (const SceneRecord& r : scene.Records())
    EXPECT_FALSE(r.ScriptChanged);
  ASSERT_EQ(scene.Count(), 6);
  EXPECT_EQ(scene.RecordAt(5)->ObjectPos, fresh[5].ObjectPos);
  EXPECT_EQ(shown, std::optional<int>(5));

  // One status per written script, then one copy of the file and one re-read, each under its own title.
  std::vector<std::string> titled;
  for (const std::string& call : progress.Calls)
    if (call.rfind("caption:", 0) == 0 || call == "status:Alpha" || call == "status:Gamma" || call == "status:Delta")
      titled.push_back(call);
  const std::string saving = "caption:Saving Objects", copying = "caption:Saving Changes",
                    reading = "caption:Reading Objects";
  EXPECT_EQ(titled, (std::vector<std::string>{saving, "status:Alpha", "status:Gamma", "status:Delta", copying, reading,
                                              saving}));
  EXPECT_EQ(progress.Count("status:Saving ..."), 1);
  EXPECT_EQ(progress.Calls.front(), std::string("show"));
  EXPECT_EQ(progress.Calls.back(), std::string("hide"));
}

// One copy for several scripts gives the file that writing them one at a time gives, each
// against the positions of the file as the scripts before it left it.
TEST(SceneScriptSave, OneCopyGivesWhatOneCopyPerScriptGives)
{
  const std::string old = Samples::SceneGenerated(40, 24 * 1024);
  std::vector<std::string> scripted;
  {
    TScratchDir dir;
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(dir.Write("scene2.bin", old)));
    for (const SceneRecord& r : scene.Records())
      if (r.HasScript)
        scripted.push_back(r.Name);
  }
  ASSERT_GE(scripted.size(), size_t(12));
  const std::string firstName = scripted.front(), lastName = scripted.back();
  // Each case: record names and how each one's text changes.
  using Change = std::pair<std::string, std::string (*)(const std::string&)>;
  auto grow = [](const std::string& t) { return t + Lines(7, "more"); };
  auto shrink = [](const std::string& t) { return t.substr(0, t.size() / 3); };
  auto same = [](const std::string& t) { return std::string(t.size(), 's'); };
  auto tiny = [](const std::string&) { return std::string("ab"); };
  const struct {
    const char* name;
    std::vector<Change> changes;
  } cases[] = {
      {"first and last grow", {{firstName, grow}, {lastName, grow}}},
      {"mixed", {{scripted[1], shrink}, {scripted[2], grow}, {scripted[5], same}, {scripted[9], shrink}}},
      {"every script",
       [&] {
         std::vector<Change> all;
         for (size_t i = 0; i < scripted.size(); ++i)
           all.push_back({scripted[i], i % 3 == 0 ? +grow : i % 3 == 1 ? +shrink : +same});
         return all;
       }()},
      {"to two bytes, next to each other", {{scripted[3], tiny}, {scripted[4], tiny}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string together = dir.Write("together.bin", old);
    const std::string inTurn = dir.Write("inturn.bin", old);

    TRecordingProgress progress;
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(together));
    for (const Change& change : c.changes)
      Edit(scene, change.first, change.second(scene.RecordAt(IndexOf(scene, change.first))->Script));
    progress.Calls.clear();
    EXPECT_TRUE(scene.Save()) << scene.Error().English();
    EXPECT_EQ(progress.Count("caption:Saving Changes"), 1);
    EXPECT_EQ(progress.Count("caption:Reading Objects"), 1);
    for (const SceneRecord& r : scene.Records())
      EXPECT_FALSE(r.ScriptChanged) << r.Name;

    // In turn: in index order, each written alone into the file as it is then.
    std::vector<Change> ordered = c.changes;
    TSceneFile reference;
    ASSERT_TRUE(reference.Load(inTurn));
    std::sort(ordered.begin(), ordered.end(), [&](const Change& a, const Change& b) {
      return IndexOf(reference, a.first) < IndexOf(reference, b.first);
    });
    for (const Change& change : ordered) {
      ASSERT_TRUE(reference.Load(inTurn));
      SceneRecord record = *reference.RecordAt(IndexOf(reference, change.first));
      record.Script = change.second(record.Script);
      ASSERT_TRUE(reference.SaveScript(record)) << reference.Error().English();
    }
    const std::string now = Samples::ReadBytes(together);
    EXPECT_EQ(ByteDifferences(now, Samples::ReadBytes(inTurn)), "");
    EXPECT_NE(now, old);
    VerifyConsistent(now);
  }
}

TEST(SceneScriptSave, ShareCopy)
{
  SceneRecord earlier;
  earlier.ObjectPos = 1000;
  earlier.ScriptLengthPos = 1048;
  earlier.ScriptLength = 100;  // its old text ends at 1152
  const struct {
    const char* name;
    uint32_t laterPos;
    bool share;
  } rows[] = {
      {"fields right after the text", 1146, true},
      {"further on", 5000, true},
      {"first field inside the text", 1145, false},
      {"inside the definition", 1100, false},
      {"the same record", 1000, false},
      {"before it", 200, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SceneRecord later;
    later.ObjectPos = row.laterPos;
    EXPECT_EQ(Scene::ShareCopy(earlier, later), row.share);
  }
}

// Records that one copy cannot take together are refused, and nothing is written.
TEST(SceneScriptSave, SaveScriptsRefusesRecordsOutOfOrder)
{
  TScratchDir dir;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  SceneRecord gamma = *scene.RecordAt(IndexOf(scene, "Gamma"));
  SceneRecord alpha = *scene.RecordAt(IndexOf(scene, "Alpha"));
  gamma.Script = alpha.Script = "edited\r\n";
  EXPECT_FALSE(scene.SaveScripts({gamma, alpha}));
  EXPECT_EQ(scene.Error().English(),
            std::string("The scripts of Gamma and Alpha could not be saved: their places in the "
                        "file overlap. The file was not changed."));
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW")));
  EXPECT_TRUE(scene.IsOpen());
  EXPECT_TRUE(scene.SaveScripts({}));
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "");
}

// A damaged file whose first script's stored length reaches into the next definition: that text
// lies outside its own chunk, so it is not taken as a script, and the other scripts are saved in
// one copy as usual, leaving the damaged record's bytes as they were.
TEST(SceneScriptSave, ScriptReachingIntoTheNextChunkIsNotTaken)
{
  std::vector<uint32_t> pos;
  std::string old = Fixture(5, 120, &pos);
  TScratchDir dir;
  std::string path = dir.Write("scene2.bin", old);
  uint32_t alphaLengthPos = 0;
  {
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    alphaLengthPos = scene.RecordAt(IndexOf(scene, "Alpha"))->ScriptLengthPos;
  }
  PutInt(old, alphaLengthPos, 120 + 10);  // the stored text takes in the next chunk's first 10 bytes
  path = dir.Write("scene2.bin", old);

  TRecordingProgress progress;
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  const SceneRecord alpha = *scene.RecordAt(IndexOf(scene, "Alpha"));
  EXPECT_FALSE(alpha.HasScript);
  Edit(scene, "Beta", Lines(3, "new beta"));
  Edit(scene, "Delta", Lines(14, "new delta"));
  progress.Calls.clear();
  EXPECT_TRUE(scene.Save()) << scene.Error().English();
  EXPECT_EQ(progress.Count("caption:Saving Changes"), 1);

  const std::string now = Samples::ReadBytes(path);
  EXPECT_EQ(GetInt(now, 2), int32_t(now.size()));
  EXPECT_EQ(GetInt(now, int(alphaLengthPos)), 130);  // the damaged length is left alone
  EXPECT_EQ(scene.RecordAt(IndexOf(scene, "Beta"))->Script, Lines(3, "new beta"));
  EXPECT_EQ(scene.RecordAt(IndexOf(scene, "Delta"))->Script, Lines(14, "new delta"));
  for (const SceneRecord& r : scene.Records())
    EXPECT_FALSE(r.ScriptChanged) << r.Name;
}

// A scene's save keeps no journal: one beside a scene, even one that would take the scene back to
// bytes of its own choosing and fits it as it is, is never applied by an opening; it is left alone
// and named.
TEST(SceneScriptSave, NoJournalIsAppliedToAScene)
{
  TScratchDir dir;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  std::string other = old;
  other.replace(40, 5, "OTHER");
  TRollbackJournal journal;
  journal.FileSize = int64_t(old.size());
  journal.OldHash = Files::HashBytes(other.data(), other.size());
  journal.Add(40, other.data() + 40, 5);
  journal.BelongsTo(path);
  const std::string journalPath = dir.Write("scene2.bin.velkora-journal", journal.Encode());
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  EXPECT_EQ(scene.Notice().English(), path +
                                          ": left alone beside the file, as nothing shows that Velkora made it for it: "
                                          "scene2.bin.velkora-journal (no save of this kind of file keeps a journal).");
  EXPECT_TRUE(Samples::ReadBytes(path) == old);
  EXPECT_TRUE(fs::exists(fs::u8path(journalPath)));
}

// A save that fails leaves the scene as it was and nothing of itself beside it: the copy that could
// not take the scene's place goes, and only what was in the way before stays.
TEST(SceneScriptSave, FailedSave)
{
  struct Obstacle {
    std::string Name;
    std::string Reason;
  };
  const std::string inTheWay = "the copy could not be made (%s.NEW is in the way and is no file that can be removed)";
  std::vector<Obstacle> obstacles = {
      {"folder", inTheWay},
      // Another program holds the file: the rename fails as the system would fail it.
      {"held", "the copy could not replace the file (the file is in use by another program)"},
      // The copy cannot be put on the disk: it does not take the file's place.
      {"unflushed",
       "the copy could not be put on the disk (" + std::make_error_code(std::errc::io_error).message() + ")"}};
#ifdef __linux__
  obstacles.push_back({"devfull", inTheWay});  // a link to a device the copy could not be written to
#endif
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE("obstacle: " + obstacle.Name);
    TScratchDir dir;
    const std::string old = Fixture(5, 120);
    const std::string path = dir.Write("scene2.bin", old);
    const fs::path copy = fs::u8path(path + ".NEW");
    std::error_code ec;
    std::optional<TInjectedFileFaults> injected;
    TFileFaults held;
    held.FailReplaceWith = kFileInUse;
    TFileFaults unflushed;
    unflushed.FailFlush = true;
    const bool injectedFault = obstacle.Name == "held" || obstacle.Name == "unflushed";
    if (obstacle.Name == "folder") {
      ASSERT_TRUE(fs::create_directory(copy, ec)) << ec.message();
    } else if (!injectedFault)
      fs::create_symlink("/dev/full", copy, ec);
    ASSERT_FALSE(ec) << ec.message();

    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    if (injectedFault) {
      // The backup is made first, so that only the replacement of the file meets the fault.
      ASSERT_TRUE(scene.Guard().BackUpOnce());
      injected.emplace(obstacle.Name == "held" ? held : unflushed);
    }
    const int alpha = IndexOf(scene, "Alpha");
    const int gamma = IndexOf(scene, "Gamma");
    Edit(scene, "Alpha", Lines(3, "new alpha"));
    Edit(scene, "Gamma", Lines(3, "new gamma"));
    const std::vector<SceneRecord> before = scene.Records();

    EXPECT_FALSE(scene.Save());
    EXPECT_FALSE(scene.Written());
    // The reason of the failed write is kept, naming the records that could not be saved.
    std::string reason = obstacle.Reason;
    if (reason.find("%s") != std::string::npos)
      reason.replace(reason.find("%s"), 2, path);
    EXPECT_EQ(scene.Error().English(),
              "The scripts of Alpha and Gamma could not be saved: " + reason + ". The file was not changed.");
    EXPECT_TRUE(Samples::ReadBytes(path) == old);  // byte-identical
    EXPECT_EQ(fs::exists(copy, ec) || fs::is_symlink(copy, ec), !injectedFault);
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW.velkora-mark")));
    // The backup is what it was before the save: the one made for these faults a file of its own,
    // none where none was.
    const std::string backup = path + ".bak";
    EXPECT_EQ(fs::exists(fs::u8path(backup)), injectedFault);
    if (injectedFault) {
      EXPECT_TRUE(Samples::ReadBytes(backup) == old);
      EXPECT_FALSE(fs::equivalent(fs::u8path(path), fs::u8path(backup), ec));
    }
    ASSERT_EQ(scene.Count(), int(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(scene.Records()[i].Script, before[i].Script);
      EXPECT_EQ(scene.Records()[i].ScriptChanged, before[i].ScriptChanged);
    }
    EXPECT_TRUE(scene.IsOpen());

    // Once the obstacle is gone, saving again completes both changes.
    injected.reset();
    fs::remove(copy, ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_TRUE(scene.Save());
    EXPECT_TRUE(scene.Written());
    EXPECT_EQ(scene.Error().English(), std::string());
    const std::string now = Samples::ReadBytes(path);
    VerifyConsistent(now);
    const std::vector<SceneRecord> fresh = Scene::WalkRecords(now, uint32_t(GetInt(now, 2)));
    ASSERT_EQ(fresh.size(), before.size());
    EXPECT_EQ(fresh[size_t(alpha)].Script, Lines(3, "new alpha"));
    EXPECT_EQ(fresh[size_t(gamma)].Script, Lines(3, "new gamma"));
  }
}

TEST(SceneScriptSave, SaveScriptWritesOneRecordWithoutReadingAgain)
{
  TScratchDir dir;
  const std::string path = dir.Write("scene2.bin", Fixture(5, 120));
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  SceneRecord gamma = *scene.RecordAt(IndexOf(scene, "Gamma"));
  gamma.Script = Lines(2, "rewritten");
  EXPECT_TRUE(scene.SaveScript(gamma));
  EXPECT_EQ(scene.Error().English(), std::string());
  EXPECT_TRUE(scene.IsOpen());
  const std::string now = Samples::ReadBytes(path);
  VerifyConsistent(now);
  EXPECT_EQ(Scene::WalkRecords(now, uint32_t(GetInt(now, 2)))[size_t(IndexOf(scene, "Gamma"))].Script,
            Lines(2, "rewritten"));
  // The table still holds the positions it was read with.
  EXPECT_EQ(scene.RecordAt(IndexOf(scene, "Gamma"))->Script, Lines(9, "gamma"));
  EXPECT_EQ(scene.TotalLength(), uint32_t(Fixture(5, 120).size()));
}

TEST(SceneScriptSave, SaveScriptRefusals)
{
  // Each refusal names the record and the reason, and leaves the file and the accessor as they were.
  struct Row {
    const char* Record;
    void (*Spoil)(SceneRecord&);
    const char* Reason;
  };
  const Row rows[] = {
      {"Tram", [](SceneRecord&) {}, "the record has no script"},
      {"Beta", [](SceneRecord& r) { r.ScriptLengthPos += 100000; }, "the script no longer fits the file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Record);
    TScratchDir dir;
    const std::string old = Fixture(5, 120);
    const std::string path = dir.Write("scene2.bin", old);
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    SceneRecord record = *scene.RecordAt(IndexOf(scene, row.Record));
    record.Script = "edited\r\n";
    row.Spoil(record);
    EXPECT_FALSE(scene.SaveScript(record));
    EXPECT_EQ(scene.Error().English(), std::string("The script of ") + row.Record +
                                           " could not be saved: " + row.Reason + ". The file was not changed.");
    EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "");
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW")));
    EXPECT_TRUE(scene.IsOpen());
  }
}

// A refusal names the record in UTF-8, as every message of the core, whatever bytes the game's
// text holds.
TEST(SceneScriptSave, RefusalNamesTheRecordInUtf8)
{
  TScratchDir dir;
  const std::string path = dir.Write("scene2.bin", TSceneBuilder()
                                                       .Object(0x11, "Tram")
                                                       .Definition("Caf\xE9", 5, Lines(3, "coffee"))
                                                       .Definition("Beta", 5, Lines(4, "beta"))
                                                       .Definition("Delta", 5, Lines(11, "delta"))
                                                       .Build());
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  ASSERT_GE(IndexOf(scene, "Caf\xE9"), 0);
  ASSERT_GE(IndexOf(scene, "Beta"), 0);
  SceneRecord cafe = *scene.RecordAt(IndexOf(scene, "Caf\xE9"));
  SceneRecord beta = *scene.RecordAt(IndexOf(scene, "Beta"));
  cafe.Script = beta.Script = "edited\r\n";
  EXPECT_FALSE(scene.SaveScripts({beta, cafe}));
  EXPECT_EQ(scene.Error().English(),
            "The scripts of Beta and " + TCodePage::Game().ToUtf8("Caf\xE9") +
                " could not be saved: their places in the file overlap. The file was not changed.");
}

// ---- Safety before writing: the file read, the backup, links and modes

// Another program changed the file after it was loaded: the save writes nothing, not even a copy.
TEST(SceneScriptSave, FileChangedOnDiskIsNotWritten)
{
  const std::string old = Fixture(5, 120);
  for (const TChangedFile& changed : ChangedVersions(old, Scene::WalkStart)) {
    SCOPED_TRACE(changed.Tag);
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", old);
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    Edit(scene, "Alpha", Lines(3, "new alpha"));
    Edit(scene, "Gamma", Lines(3, "new gamma"));
    const std::vector<SceneRecord> before = scene.Records();
    dir.Write("scene2.bin", changed.Bytes);

    EXPECT_FALSE(scene.Save());
    EXPECT_FALSE(scene.Written());
    EXPECT_EQ(scene.Guard().Refusal(), TFileGuard::TRefusal::Changed);
    EXPECT_EQ(scene.Error().English(),
              "The scripts of Alpha and Gamma could not be saved: the file has been changed by another "
              "program since it was opened. The file was not changed.");
    EXPECT_EQ(ByteDifferences(changed.Bytes, Samples::ReadBytes(path)), "");
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW")));
    EXPECT_FALSE(fs::exists(fs::u8path(path + ".bak")));
    ASSERT_EQ(scene.Count(), int(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(scene.Records()[i].Script, before[i].Script);
      EXPECT_EQ(scene.Records()[i].ScriptChanged, before[i].ScriptChanged);
    }
  }
}

TEST(SceneScriptSave, BackupOncePerOpening)
{
  TScratchDir dir;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  const std::string backup = path + ".bak";
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  EXPECT_FALSE(fs::exists(fs::u8path(backup)));
  // Two scripts in one save: the backup is the file before the first of them, not between them.
  Edit(scene, "Alpha", Lines(20, "longer alpha"));
  Edit(scene, "Delta", "short\r\n");
  ASSERT_TRUE(scene.Save());
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(backup)), "");
  Edit(scene, "Beta", Lines(2, "beta again"));
  ASSERT_TRUE(scene.Save());
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(backup)), "");

  // A new opening backs up the file as it is then.
  scene.Close();
  const std::string current = Samples::ReadBytes(path);
  TSceneFile again;
  ASSERT_TRUE(again.Load(path));
  Edit(again, "Gamma", "g\r\n");
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ByteDifferences(current, Samples::ReadBytes(backup)), "");
}

TEST(SceneScriptSave, FailedBackupStopsTheSave)
{
  TScratchDir dir;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  ASSERT_TRUE(fs::create_directory(fs::u8path(path + ".bak.NEW")));
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  Edit(scene, "Alpha", Lines(3, "new alpha"));
  EXPECT_FALSE(scene.Save());
  EXPECT_FALSE(scene.Written());
  EXPECT_EQ(scene.Guard().Refusal(), TFileGuard::TRefusal::NoBackup);
  EXPECT_NE(scene.Error().English().find(path + ".bak could not be made"), std::string::npos)
      << scene.Error().English();
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "");
  EXPECT_FALSE(fs::exists(fs::u8path(path + ".NEW")));
  EXPECT_TRUE(scene.RecordAt(IndexOf(scene, "Alpha"))->ScriptChanged);
}

// The rebuilt scene takes the old one's place through a link, and keeps its mode.
TEST(SceneScriptSave, ReplacedSceneKeepsItsLinkAndMode)
{
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links and mode bits are POSIX matters";
#else
  TScratchDir dir;
  const std::string old = Fixture(5, 120);
  fs::create_directory(fs::u8path(dir.Path("game")));
  const std::string real = dir.Write("game/scene2.bin", old);
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;  // 640
  fs::permissions(fs::u8path(real), mode);
  const std::string link = dir.Path("scene2.bin");
  fs::create_symlink(fs::u8path(real), fs::u8path(link));
  // The copy is made next to the file the link leads to: this folder in the link's place is no obstacle.
  ASSERT_TRUE(fs::create_directory(fs::u8path(link + ".NEW")));

  TSceneFile scene;
  ASSERT_TRUE(scene.Load(link));
  Edit(scene, "Alpha", Lines(3, "new alpha"));
  ASSERT_TRUE(scene.Save()) << scene.Error().English();
  EXPECT_TRUE(fs::is_symlink(fs::u8path(link)));
  const std::string now = Samples::ReadBytes(real);
  VerifyConsistent(now);
  EXPECT_EQ(Scene::WalkRecords(now, uint32_t(GetInt(now, 2)))[size_t(IndexOf(scene, "Alpha"))].Script,
            Lines(3, "new alpha"));
  EXPECT_EQ(fs::status(fs::u8path(real)).permissions() & fs::perms::mask, mode);
  EXPECT_FALSE(fs::exists(fs::u8path(real + ".NEW")));
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(link + ".bak")), "");
#endif
}

// ---- A save that fails part-way: the scene, and its backups, as they were

// After a failed save: the scene holds its old bytes, `.bak` (where there is one) is a file of its
// own, and once the obstacle is gone the same save goes through with the backup of the old bytes.
void ExpectFailedThenSaved(TSceneFile& scene, const std::string& path, const std::string& old,
                           const std::string& olderBackup)
{
  const std::string backup = path + ".bak";
  std::error_code ec;
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "") << "the scene lost its bytes";
  if (fs::exists(fs::u8path(backup), ec)) {
    EXPECT_FALSE(fs::equivalent(fs::u8path(path), fs::u8path(backup), ec)) << "the backup is a second name";
    const std::string kept = Samples::ReadBytes(backup);
    EXPECT_TRUE(kept == old || kept == olderBackup) << "the backup holds neither the file nor the older backup";
  } else {
    EXPECT_TRUE(olderBackup.empty()) << "the older backup is lost";
  }
  EXPECT_TRUE(scene.RecordAt(IndexOf(scene, "Alpha"))->ScriptChanged);
  ASSERT_TRUE(scene.Save()) << scene.Error().English();
  EXPECT_EQ(scene.RecordAt(IndexOf(scene, "Alpha"))->Script, Lines(3, "new alpha"));
  EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(backup)), "");
  EXPECT_FALSE(fs::equivalent(fs::u8path(path), fs::u8path(backup), ec));
}

// Edits a script and saves it, the first save of an opening and a later one, while `hold` (called
// with the scene's path) holds the scene the way another program holds a file without sharing its
// deletion, until the object it returns goes: the save waits for it (the progress telling it),
// and once the hold has lasted fails, saying so, with the scene as it was; once the scene is let
// go, the save goes through.
void SaveWhileHeld(const std::function<std::shared_ptr<void>(const std::string& path)>& hold)
{
  TRecordingProgress progress;
  progress.WaitLimit = std::chrono::milliseconds(300);
  for (const bool firstSave : {true, false}) {
    SCOPED_TRACE(firstSave ? "the first save of the opening" : "a later save");
    TScratchDir dir;
    const std::string old = Fixture(5, 120);
    const std::string path = dir.Write("scene2.bin", old);
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    if (!firstSave) {
      ASSERT_TRUE(scene.Guard().BackUpOnce());
    }
    Edit(scene, "Alpha", Lines(3, "new alpha"));
    {
      const std::shared_ptr<void> held = hold(path);
      ASSERT_TRUE(held);
      EXPECT_FALSE(scene.Save());
      EXPECT_EQ(ByteDifferences(old, Samples::ReadBytes(path)), "") << "the scene lost its bytes while it was held";
      // No second name of the held scene is left beside it, which could be neither moved nor removed.
      EXPECT_FALSE(fs::exists(fs::u8path(path + ".bak.NEW")));
    }
    // The message names the held scene, not a leftover or the backup.
    EXPECT_NE(scene.Error().English().find(path + " is in use by another program"), std::string::npos)
        << scene.Error().English();
    EXPECT_EQ(scene.Error().English().find("leftover"), std::string::npos) << scene.Error().English();
    EXPECT_EQ(progress.Count("wait:" + path + " is in use by another program; waiting for it to let go of the file"),
              1);
    ExpectFailedThenSaved(scene, path, old, std::string());
  }
}

// The backup cannot give the held scene its second name, nor can that name be removed again: the
// first save must fail without touching the scene, never write into that second name.
TEST(SceneScriptSave, SceneHeldByAnotherProgram)
{
  SaveWhileHeld([](const std::string& path) {
    TFileFaults held;
    held.HeldFile = path;
    return std::make_shared<TInjectedFileFaults>(held);
  });
}

// Edits a script and saves it while `hold` holds the scene for a moment, as a virus scanner or an
// indexer does after a write (about 700 ms): the save waits, the progress telling it, and goes
// through once the scene is let go.
void SaveWhileHeldForAMoment(const std::function<std::shared_ptr<void>(const std::string& path)>& hold)
{
  TRecordingProgress progress;
  TScratchDir dir;
  const std::string old = Fixture(5, 120);
  const std::string path = dir.Write("scene2.bin", old);
  TSceneFile scene;
  ASSERT_TRUE(scene.Load(path));
  Edit(scene, "Alpha", Lines(3, "new alpha"));
  const std::shared_ptr<void> held = hold(path);
  ASSERT_TRUE(held);
  EXPECT_TRUE(scene.Save()) << scene.Error().English();
  EXPECT_EQ(progress.Count("wait:" + path + " is in use by another program; waiting for it to let go of the file"), 1);
  EXPECT_EQ(scene.RecordAt(IndexOf(scene, "Alpha"))->Script, Lines(3, "new alpha"));
  EXPECT_TRUE(Samples::ReadBytes(path + ".bak") == old);
}

TEST(SceneScriptSave, SceneHeldForAMomentByAnotherProgram)
{
  SaveWhileHeldForAMoment([](const std::string& path) {
    TFileFaults held;
    held.HeldFile = path;
    held.HoldForMilliseconds = 700;
    return std::make_shared<TInjectedFileFaults>(held);
  });
}

#ifdef _WIN32
// Another process holding a file open without sharing its deletion (tests/support/holdfile.cpp,
// built next to this test), from construction until the object goes.
class THolder {
public:
  explicit THolder(const std::string& path)
  {
    static int serial = 0;
    const std::wstring tag =
        L"velkora-hold-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
    ready_ = CreateEventW(nullptr, TRUE, FALSE, (tag + L"-ready").c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, (tag + L"-release").c_str());
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring program = (fs::path(self).parent_path() / L"holdfile.exe").wstring();
    std::wstring command =
        L"\"" + program + L"\" \"" + fs::u8path(path).wstring() + L"\" " + tag + L"-ready " + tag + L"-release";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!ready_ || !release_ ||
        !CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_))
      return;
    const HANDLE either[] = {ready_, process_.hProcess};
    held_ = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
  }
  ~THolder() { Release(); }
  // Lets go of the file and waits until the holder has ended.
  void Release()
  {
    const std::lock_guard<std::mutex> once(releasing_);
    if (process_.hProcess) {
      SetEvent(release_);
      if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
      process_ = {};
    }
    if (ready_)
      CloseHandle(ready_);
    if (release_)
      CloseHandle(release_);
    ready_ = release_ = nullptr;
  }
  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;

  bool Held() const { return held_; }

private:
  HANDLE ready_ = nullptr;
  HANDLE release_ = nullptr;
  PROCESS_INFORMATION process_ = {};
  bool held_ = false;
  std::mutex releasing_;
};

// The same with a real second process holding the scene, as Windows (and Wine) enforce it.
TEST(SceneScriptSave, SceneHeldByAnotherProcess)
{
  SaveWhileHeld([](const std::string& path) -> std::shared_ptr<void> {
    auto holder = std::make_shared<THolder>(path);
    return holder->Held() ? holder : nullptr;
  });
}

// A real second process that lets go of the scene after 700 ms, while the save waits.
TEST(SceneScriptSave, SceneHeldForAMomentByAnotherProcess)
{
  SaveWhileHeldForAMoment([](const std::string& path) -> std::shared_ptr<void> {
    auto holder = std::make_shared<THolder>(path);
    if (!holder->Held())
      return nullptr;
    std::thread([holder] {
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      holder->Release();
    }).detach();
    return holder;
  });
}
#endif

// An older backup an interrupted save left waiting under scene2.bin.bak.old, marked as that save's,
// is gone once a save has put its scene in place, the first save of an opening and a later one
// alike; the backup is the scene as the opening found it. A file of the user's under that name
// stays as it is.
TEST(SceneScriptSave, SaveRemovesAnOlderBackupLeftWaiting)
{
  for (const bool marked : {true, false}) {
    for (const bool firstSave : {true, false}) {
      SCOPED_TRACE(std::string(marked ? "left by a save that was stopped" : "the user's") + ", " +
                   (firstSave ? "the first save of the opening" : "a later save"));
      TScratchDir dir;
      const std::string old = Fixture(5, 120);
      const std::string path = dir.Write("scene2.bin", old);
      TSceneFile scene;
      ASSERT_TRUE(scene.Load(path));
      if (!firstSave) {
        Edit(scene, "Beta", Lines(2, "new beta"));
        ASSERT_TRUE(scene.Save()) << scene.Error().English();
      }
      {
        TOwnMark mark;
        if (marked) {
          ASSERT_TRUE(mark.Claim(path + ".bak.old", path, TOwnMark::TKind::OlderBackup));
        }
        dir.Write("scene2.bin.bak.old", "older");
        if (marked) {
          mark.Made();
          mark.Leave();
        }
      }
      Edit(scene, "Alpha", Lines(3, "new alpha"));
      ASSERT_TRUE(scene.Save()) << scene.Error().English();
      EXPECT_EQ(fs::exists(fs::u8path(path + ".bak.old")), !marked);
      EXPECT_FALSE(fs::exists(fs::u8path(path + ".bak.old.velkora-mark")));
      if (!marked) {
        EXPECT_EQ(Samples::ReadBytes(path + ".bak.old"), "older");
      }
      EXPECT_TRUE(Samples::ReadBytes(path + ".bak") == old);
    }
  }
}

// A scene this user may not write is not replaced by a new file, which would be writable and
// this user's: the save is refused as a save in place is, with the true reason, and nothing is
// written. A scene marked read-only (its mode; on Windows its read-only attribute) is refused even
// where the system would let this user write it (root), its mark kept; one this user may not open
// for writing (another user's) is injected.
TEST(SceneScriptSave, ReadOnlySceneIsRefused)
{
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "marked read-only" : "not writable by this user");
    TScratchDir dir;
    const std::string old = Fixture(5, 120);
    const std::string path = dir.Write("scene2.bin", old);
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    Edit(scene, "Alpha", Lines(3, "new alpha"));
    TFileFaults faults;
    if (marked)
      fs::permissions(fs::u8path(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    else
      faults.ReadOnlyFile = path;
    {
      TInjectedFileFaults injected(faults);
      EXPECT_FALSE(scene.Save());
    }
    EXPECT_EQ(scene.Guard().Refusal(), marked ? TFileGuard::TRefusal::ReadOnly : TFileGuard::TRefusal::Unwritable);
    EXPECT_NE(scene.Error().English().find(marked ? path + " is read-only" : "the file cannot be opened for writing"),
              std::string::npos)
        << scene.Error().English();
    EXPECT_TRUE(Samples::ReadBytes(path) == old);
    EXPECT_EQ(fs::status(fs::u8path(path)).permissions() & fs::perms::owner_write,
              marked ? fs::perms::none : fs::perms::owner_write);
    for (const char* made : {".bak", ".bak.NEW", ".NEW"})
      EXPECT_FALSE(fs::exists(fs::u8path(path + made))) << made;
    EXPECT_TRUE(scene.RecordAt(IndexOf(scene, "Alpha"))->ScriptChanged);
    // Made writable again, the same save goes through.
    fs::permissions(fs::u8path(path), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(scene.Save()) << scene.Error().English();
    EXPECT_EQ(scene.RecordAt(IndexOf(scene, "Alpha"))->Script, Lines(3, "new alpha"));
  }
}

// The copy cannot take the scene's place: another program begins to hold the scene after the
// save's check (the hold keeps every name of the scene, as on Windows), or the system refuses the
// rename. The backup is exactly what it was before the save, the older one or none, and nothing of
// the save is left beside the scene: no copy, no older backup waiting, no mark.
TEST(SceneScriptSave, FailedSaveKeepsTheOlderBackup)
{
  for (const bool olderBackup : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(held ? "held after the check" : "the rename refused") + ", " +
                   (olderBackup ? "an older backup" : "no backup"));
      TScratchDir dir;
      const std::string old = Fixture(5, 120);
      const std::string path = dir.Write("scene2.bin", old);
      const std::string older = "an older backup";
      if (olderBackup)
        dir.Write("scene2.bin.bak", older);
      TSceneFile scene;
      ASSERT_TRUE(scene.Load(path));
      Edit(scene, "Alpha", Lines(3, "new alpha"));
      {
        TFileFaults faults;
        if (held) {
          faults.HeldFile = path;
          faults.HoldFromStep = 1;  // from the save's first step on, after its check
        } else {
          faults.FailReplaceWith = kFileInUse;
          faults.FailReplaceOf = path + ".NEW";
        }
        TInjectedFileFaults injected(faults);
        EXPECT_FALSE(scene.Save());
      }
      EXPECT_NE(scene.Error().English().find("the copy could not replace the file (the file is in use by another "
                                             "program). The file was not changed."),
                std::string::npos)
          << scene.Error().English();
      if (olderBackup) {
        EXPECT_TRUE(Samples::ReadBytes(path + ".bak") == older);
      } else {
        EXPECT_FALSE(fs::exists(fs::u8path(path + ".bak")));
      }
      std::vector<std::string> beside;
      for (const auto& entry : fs::directory_iterator(fs::u8path(dir.Root())))
        beside.push_back(entry.path().filename().u8string());
      std::sort(beside.begin(), beside.end());
      const std::vector<std::string> expected = olderBackup ? std::vector<std::string>{"scene2.bin", "scene2.bin.bak"}
                                                            : std::vector<std::string>{"scene2.bin"};
      EXPECT_EQ(beside, expected);
      ExpectFailedThenSaved(scene, path, old, olderBackup ? older : std::string());
    }
  }
}

// The folder stops taking changes part-way through the save (a volume turned read-only): the
// scene keeps its bytes, and `.bak` is never left a second name of it. Every point up to the
// scene's own rename is tried (the marks, the copy, the backup's second name); a folder that
// refuses exactly that rename, and everything after, leaves nothing that could still be undone.
TEST(SceneScriptSave, FolderThatStopsTakingChanges)
{
  // The folder's changes before the scene's rename, in a save that meets no fault.
  int changes = 0;
  {
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", Fixture(5, 120));
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    Edit(scene, "Alpha", Lines(3, "new alpha"));
    std::vector<std::string> steps;
    TFileFaults faults;
    faults.Steps = &steps;
    {
      TInjectedFileFaults injected(faults);
      ASSERT_TRUE(scene.Save()) << scene.Error().English();
    }
    for (const std::string& step : steps) {
      if (step == "rename " + path + ".NEW " + path)
        break;
      changes += step.rfind("create ", 0) == 0 || step.rfind("rename ", 0) == 0 || step.rfind("link ", 0) == 0 ||
                 step.rfind("remove ", 0) == 0;
    }
  }
  ASSERT_GE(changes, 4);  // the copy's mark and the copy, the backup's mark and its second name
  for (int allowed = 0; allowed < changes; ++allowed) {
    SCOPED_TRACE("changes allowed: " + std::to_string(allowed));
    TScratchDir dir;
    const std::string old = Fixture(5, 120);
    const std::string path = dir.Write("scene2.bin", old);
    TSceneFile scene;
    ASSERT_TRUE(scene.Load(path));
    Edit(scene, "Alpha", Lines(3, "new alpha"));
    {
      TFileFaults faults;
      faults.FolderChangesAllowed = allowed;
      TInjectedFileFaults injected(faults);
      EXPECT_FALSE(scene.Save());
    }
    ExpectFailedThenSaved(scene, path, old, std::string());
  }
}

}  // namespace

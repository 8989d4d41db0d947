// Searching and replacing in the scene's scripts: plain text with and without letter case and
// as whole words, line numbers by the editor's line breaks, the shown text only (up to a zero
// byte), replacing with every other byte kept, and the history of script steps.
#include "scene/ScriptFind.h"
#include "scene/ScriptHistory.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/Samples.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

SceneRecord Script(const std::string& name, const std::string& script)
{
  SceneRecord r;
  r.Kind = Scene::KindDefinition;
  r.Name = name;
  r.HasScript = true;
  r.Script = script;
  r.ScriptLength = uint32_t(script.size());
  return r;
}

// The hits as "record:line:column:line text" lines.
std::vector<std::string> Hits(const std::vector<SceneRecord>& records, Scene::TMatcher& matcher)
{
  std::vector<std::string> out;
  for (const Scene::TScriptHit& hit : Scene::FindInScripts(records, matcher))
    out.push_back(std::to_string(hit.Record) + ":" + std::to_string(hit.Line) + ":" +
                  std::to_string(hit.Start - hit.LineStart) + ":" + hit.LineText);
  return out;
}

}  // namespace

TEST(ScriptFind, FindsByTheEditorsLinesAndOptions)
{
  const std::vector<SceneRecord> records = {
      Script("Guard", "patrol guard_post kiosk\nif alarm\n  run_to Tram01\nend\n"),
      SceneRecord(),  // no script: skipped
      Script("Mixed", "a tram01\r\nb\rc tram01x\r\n\r\nd TRAM01"),
      Script("", "tram01 in an unnamed record\r\n"),
      Script("Zero", std::string("tram01\r\n\0tram01 after the zero byte", 34)),
  };
  struct TCase {
    const char* Needle;
    bool MatchCase;
    bool WholeWord;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"tram01",
       false,
       false,
       {"0:3:9:  run_to Tram01", "2:1:2:a tram01", "2:3:2:c tram01x", "2:5:2:d TRAM01", "4:1:0:tram01"}},
      {"tram01", true, false, {"2:1:2:a tram01", "2:3:2:c tram01x", "4:1:0:tram01"}},
      {"tram01", false, true, {"0:3:9:  run_to Tram01", "2:1:2:a tram01", "2:5:2:d TRAM01", "4:1:0:tram01"}},
      {"TRAM01", true, true, {"2:5:2:d TRAM01"}},
      {"kiosk\n", false, false, {"0:1:18:patrol guard_post kiosk"}},
      {"after the zero", false, false, {}},
      {"", false, false, {}},
      {"a", false, true, {"2:1:0:a tram01"}},
  };
  for (const TCase& c : cases) {
    Scene::TPlainMatcher matcher(c.Needle, c.MatchCase, c.WholeWord);
    EXPECT_EQ(Hits(records, matcher), c.Expected)
        << "needle " << c.Needle << " case " << c.MatchCase << " word " << c.WholeWord;
  }
}

// The search without letter case against a plain comparison of lower-cased bytes, on texts with
// many near matches, so that a wrong shift of the search skips one.
TEST(ScriptFind, IgnoringCaseFindsWhatALowerCasedSearchFinds)
{
  std::mt19937 random(7);
  const std::string letters = "aAbB";
  for (int round = 0; round < 300; ++round) {
    std::string text, needle;
    const size_t length = random() % 60, needleLength = 1 + random() % 4;
    for (size_t i = 0; i < length; ++i)
      text.push_back(letters[random() % letters.size()]);
    for (size_t i = 0; i < needleLength; ++i)
      needle.push_back(letters[random() % letters.size()]);
    std::string lowerText = text, lowerNeedle = needle;
    for (char& c : lowerText)
      c = char(std::tolower(c));
    for (char& c : lowerNeedle)
      c = char(std::tolower(c));
    std::vector<size_t> expected, found;
    for (size_t at = lowerText.find(lowerNeedle); at != std::string::npos; at = lowerText.find(lowerNeedle, at + 1))
      expected.push_back(at);
    Scene::TPlainMatcher matcher(needle, false, false);
    matcher.Start(text);
    for (auto m = matcher.Next(0); m; m = matcher.Next(m->Start + 1))
      found.push_back(m->Start);
    ASSERT_EQ(found, expected) << "text " << text << " needle " << needle;
  }
}

// The code page's own letter case and letters, as the window gives them.
TEST(ScriptFind, CodePageLettersCountAsLetters)
{
  Scene::TByteClasses classes = Scene::TByteClasses::Ascii();
  classes.Fold[0xC9] = 0xE9;   // É as é
  classes.Word[0xD7] = false;  // × is no letter
  const std::vector<SceneRecord> records = {Script("Cafe", "say \"CAF\xC9\"\r\n3\xD7x\r\n")};
  Scene::TPlainMatcher cafe("caf\xE9", false, true, std::string(), classes);
  EXPECT_EQ(Hits(records, cafe), std::vector<std::string>{"0:1:5:say \"CAF\xC9\""});
  Scene::TPlainMatcher x("x", false, true, std::string(), classes);
  EXPECT_EQ(Hits(records, x), std::vector<std::string>{"0:2:2:3\xD7x"});
}

TEST(ScriptFind, ReplaceKeepsEveryOtherByte)
{
  struct TCase {
    std::string Script;
    const char* Needle;
    const char* Replacement;
    bool WholeWord;
    std::string Expected;
    size_t Count;
  };
  const TCase cases[] = {
      // Line ends and tabs stay as the file has them.
      {"open\tdoor\nopen gate\r\nreopen\r", "open", "shut", true, "shut\tdoor\nshut gate\r\nreopen\r", 2},
      {"open\tdoor\nopen gate\r\nreopen\r", "open", "shut", false, "shut\tdoor\nshut gate\r\nreshut\r", 3},
      // The bytes from a zero byte on are not searched and stay.
      {std::string("open\0open", 9), "open", "x", false, std::string("x\0open", 6), 1},
      {"nothing here", "open", "x", false, "nothing here", 0},
      // A replacement that holds the text searched for is not searched again.
      {"ab ab", "ab", "abab", false, "abab abab", 2},
  };
  for (const TCase& c : cases) {
    Scene::TPlainMatcher matcher(c.Needle, true, c.WholeWord, c.Replacement);
    size_t count = 99;
    EXPECT_EQ(Scene::ReplaceInScript(c.Script, matcher, &count), c.Expected) << c.Script;
    EXPECT_EQ(count, c.Count) << c.Script;
  }
}

TEST(ScriptFind, LinesAndOffsets)
{
  const std::string text = "a\r\nbb\rccc\n\r\nd";
  struct TCase {
    size_t Offset;
    int Line;
  };
  for (const TCase& c : {TCase{0, 1}, TCase{1, 1}, TCase{3, 2}, TCase{6, 3}, TCase{10, 4}, TCase{12, 5}, TCase{99, 5}})
    EXPECT_EQ(Scene::LineOfOffset(text, c.Offset), c.Line) << c.Offset;
  for (const TCase& c : {TCase{0, 1}, TCase{3, 2}, TCase{6, 3}, TCase{10, 4}, TCase{12, 5}, TCase{13, 6}})
    EXPECT_EQ(Scene::OffsetOfLine(text, c.Line), c.Offset) << c.Line;
}

// Steps of many scripts and typing steps in the order made; a script counts as changed while it
// differs from the file's.
TEST(ScriptHistory, StepsInOrderAndChangedAgainstTheFile)
{
  TScratchDir dir;
  TSceneFile file;
  ASSERT_TRUE(file.Load(dir.Write("scene2.bin", Samples::SceneDemo())));
  int door = -1, radio = -1;
  for (int i = 0; i < file.Count(); ++i) {
    if (file.RecordAt(i)->Name == "Door_East")
      door = i;
    if (file.RecordAt(i)->Name == "Radio")
      radio = i;
  }
  ASSERT_GE(door, 0);
  ASSERT_GE(radio, 0);
  const std::string doorScript = file.RecordAt(door)->Script;
  std::vector<std::string> typed;
  std::vector<int> set;
  TScriptHistory history(
      file, [&](int record, bool redo) { typed.push_back((redo ? "redo " : "undo ") + std::to_string(record)); },
      [&](const std::vector<int>& records) { set.insert(set.end(), records.begin(), records.end()); });

  history.PushTyping(radio);
  ASSERT_TRUE(history.RecordStep("Replace in Scripts", [&] {
    file.RecordAt(door)->Script = "changed\r\n";
    file.RecordAt(door)->ScriptChanged = true;
  }));
  EXPECT_EQ(set, std::vector<int>{door});
  EXPECT_FALSE(history.RecordStep("Nothing", [] {}));
  history.PushTyping(radio);
  EXPECT_EQ(history.Count(), 3u);
  EXPECT_EQ(history.UndoName(), "");

  history.Undo();  // the typing
  EXPECT_EQ(typed, std::vector<std::string>{"undo " + std::to_string(radio)});
  EXPECT_EQ(history.UndoName(), "Replace in Scripts");
  history.Undo();
  EXPECT_EQ(file.RecordAt(door)->Script, doorScript);
  EXPECT_FALSE(file.RecordAt(door)->ScriptChanged);  // back at the file's script
  EXPECT_TRUE(history.IsClean());
  history.Redo();
  EXPECT_TRUE(file.RecordAt(door)->ScriptChanged);
  EXPECT_FALSE(history.IsClean());

  // Radio's typing history is gone: its steps go, and the others keep their order.
  history.ForgetTyping(radio);
  EXPECT_EQ(history.Count(), 1u);
  EXPECT_EQ(history.Position(), 1u);
  EXPECT_EQ(history.UndoName(), "Replace in Scripts");
  EXPECT_FALSE(history.CanRedo());
}

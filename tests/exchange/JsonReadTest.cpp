// The JSON reader: values with their lines, numbers as written, and plain errors.
#include "exchange/JsonRead.h"

#include <gtest/gtest.h>

using namespace Exchange;

namespace {

TEST(JsonReadTest, EveryValueKnowsItsLine)
{
  TJsonNode root;
  int line = 0;
  TReason error;
  ASSERT_TRUE(ParseJson("{\n  \"records\": [\n    {\"a\": 1},\n\n    {\"b\": \"x\",\n     \"c\": true}\n  ]\n}\n", root,
                        nullptr, &line, &error))
      << error.English();
  ASSERT_EQ(root.Type, TJsonNode::Object);
  EXPECT_EQ(root.Line, 1);
  const TJsonNode* records = root.Find("records");
  ASSERT_TRUE(records);
  EXPECT_EQ(records->Line, 2);
  ASSERT_EQ(records->Items.size(), 2u);
  EXPECT_EQ(records->Items[0].Line, 3);
  EXPECT_EQ(records->Items[1].Line, 5);
  EXPECT_EQ(records->Items[1].Find("c")->Line, 6);
  EXPECT_EQ(records->Items[1].Find("c")->Text, "true");
  EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(JsonReadTest, NumbersKeepTheTextTheyWereWrittenWith)
{
  TJsonNode root;
  int line = 0;
  TReason error;
  ASSERT_TRUE(
      ParseJson(R"([0.35, 1500, -2, 1e3, 0.100000001490116, 18446744073709551615])", root, nullptr, &line, &error));
  std::vector<std::string> texts;
  for (const TJsonNode& item : root.Items) {
    EXPECT_EQ(item.Type, TJsonNode::Number);
    texts.push_back(item.Text);
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"0.35", "1500", "-2", "1e3", "0.100000001490116", "18446744073709551615"}));
}

TEST(JsonReadTest, StringsLiteralsAndNumbersAsTheGrammarHasThem)
{
  TJsonNode root;
  int line = 0;
  TReason error;
  ASSERT_TRUE(ParseJson(R"(  {"s": "a\"b\\c\/d\b\f\n\r\t\u00e9\u20AC\ud83d\ude00", "t": true, "f": false, "n": null,
                          "num": [-0, 0.5e-3, 1E+2, -12.25]} )",
                        root, nullptr, &line, &error))
      << error.English();
  EXPECT_EQ(root.Find("s")->Text, "a\"b\\c/d\b\f\n\r\té€😀");
  EXPECT_EQ(root.Find("t")->Type, TJsonNode::Bool);
  EXPECT_EQ(root.Find("f")->Text, "false");
  EXPECT_EQ(root.Find("n")->Type, TJsonNode::Null);
  std::vector<std::string> numbers;
  for (const TJsonNode& item : root.Find("num")->Items)
    numbers.push_back(item.Text);
  EXPECT_EQ(numbers, (std::vector<std::string>{"-0", "0.5e-3", "1E+2", "-12.25"}));

  // What the grammar does not allow.
  for (const char* text :
       {"[01]", "[1.]", "[.5]", "[+1]", "[-]", "[1e]", "[\"\\x\"]", "[\"\\ud800\"]", "[\"\\udc00x\"]", "[\"a\nb\"]",
        "[tru]", "[1,]", "{\"a\" 1}", "{1: 2}", "[1 2]", "nul", "[NaN]"}) {
    EXPECT_FALSE(ParseJson(text, root, nullptr, &line, &error)) << text;
    EXPECT_EQ(error.English().find("the JSON text"), 0u) << text << ": " << error.English();
  }
}

// Nesting deeper than any exported data is refused plainly, without running out of stack.
TEST(JsonReadTest, DeepNestingIsRefused)
{
  TJsonNode root;
  int line = 0;
  TReason error;
  const std::string deep = "\n" + std::string(175000, '[') + std::string(175000, ']');
  EXPECT_FALSE(ParseJson(deep, root, nullptr, &line, &error));
  EXPECT_EQ(line, 2);
  EXPECT_EQ(error.English(),
            "the JSON text nests lists and objects deeper than 64 levels, which no exported data does");
  const std::string deepest = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(ParseJson(deepest, root, nullptr, &line, &error)) << error.English();
  EXPECT_FALSE(ParseJson("[" + deepest + "]", root, nullptr, &line, &error));
}

// The items of a top-level list are handed on as they are read and leave the tree, so that a long
// list costs the memory of one item.
TEST(JsonReadTest, ItemsOfTopLevelListsAreHandedOn)
{
  std::vector<std::string> seen;
  const TJsonItemSink sink = [&](const std::string& member, const TJsonNode& list, const std::string& key,
                                 TJsonNode& item) {
    seen.push_back(member + "/" + (list.Type == TJsonNode::Object ? "{}" : "[]") + key + "=" +
                   (item.Type == TJsonNode::Object ? item.Members.front().second.Text : item.Text) + "@" +
                   std::to_string(item.Line));
  };
  TJsonNode root;
  int line = 0;
  TReason error;
  ASSERT_TRUE(ParseJson(
      "{\"kind\": \"x\",\n \"records\": [{\"a\": \"1\"},\n {\"a\": \"2\"}],\n \"changes\": {\"k\": {\"b\": \"3\"}}}",
      root, sink, &line, &error))
      << error.English();
  EXPECT_EQ(seen, (std::vector<std::string>{"records/[]=1@2", "records/[]=2@3", "changes/{}k=3@4"}));
  EXPECT_EQ(root.Find("kind")->Text, "x");
  EXPECT_TRUE(root.Find("records")->Items.empty());
  EXPECT_TRUE(root.Find("changes")->Members.empty());

  seen.clear();
  ASSERT_TRUE(ParseJson("[\"a\", {\"x\": \"b\"}]", root, sink, &line, &error));
  EXPECT_EQ(seen, (std::vector<std::string>{"/[]=a@1", "/[]=b@1"}));
}

// A node written back compactly, with its type and every element, to compare whole items.
std::string Shown(const TJsonNode& node)
{
  if ((node.Type != TJsonNode::Array && !node.Items.empty()) ||
      (node.Type != TJsonNode::Object && !node.Members.empty()) || (!node.IsScalar() && !node.Text.empty()))
    return "a text or elements that are not its own";
  switch (node.Type) {
    case TJsonNode::Null: return "null";
    case TJsonNode::String: return "'" + node.Text + "'";
    case TJsonNode::Array: {
      std::string out = "[";
      for (const TJsonNode& item : node.Items)
        out += Shown(item) + ";";
      return out + "]";
    }
    case TJsonNode::Object: {
      std::string out = "{";
      for (const auto& [key, value] : node.Members)
        out += key + ":" + Shown(value) + ";";
      return out + "}";
    }
    default: return node.Text;
  }
}

// Each item handed on holds exactly what its text gives it, whatever the item before it held:
// more or fewer members, or another kind of value under the same key.
TEST(JsonReadTest, HandedOnItemsHoldNothingOfTheItemsBefore)
{
  const std::vector<std::pair<const char*, const char*>> items = {
      {R"({"a": "1", "b": [1, {"c": true}], "d": {"e": null}})", "{a:'1';b:[1;{c:true;};];d:{e:null;};}"},
      {R"({"a": 2})", "{a:2;}"},
      {R"({"b": {"x": "y"}, "a": [], "d": "z"})", "{b:{x:'y';};a:[];d:'z';}"},
      {R"({})", "{}"},
      {R"([{"a": "1"}, "2"])", "[{a:'1';};'2';]"},
      {R"("plain")", "'plain'"},
      {R"({"a": [[3]], "b": {}})", "{a:[[3;];];b:{};}"},
  };
  std::string text = "[";
  std::vector<std::string> expected;
  for (const auto& [item, shown] : items) {
    text += (text.size() > 1 ? ",\n" : "") + std::string(item);
    expected.push_back(shown);
  }
  text += "]";
  for (const bool keyed : {false, true}) {
    std::string document = text;
    if (keyed) {
      // The same items as the members of a top-level object.
      document = "{\"changes\": {";
      for (size_t k = 0; k < items.size(); ++k)
        document += (k ? ",\n\"" : "\"") + std::to_string(k) + "\": " + items[k].first;
      document += "}}";
    }
    std::vector<std::string> seen;
    const TJsonItemSink sink = [&](const std::string&, const TJsonNode&, const std::string&, TJsonNode& item) {
      seen.push_back(Shown(item));
    };
    TJsonNode root;
    TReason error;
    ASSERT_TRUE(ParseJson(document, root, sink, nullptr, &error)) << error.English();
    EXPECT_EQ(seen, expected) << document;
  }
}

// Strings and blanks are scanned a word of eight bytes at a time: whatever ends a string's plain
// run (its closing quote, an escape, a character of two bytes, a control byte, NUL or the end of
// the text) is found at every place of a word, with the text before it in full and nothing of the
// text after it, whether the text goes on after the string or ends within its word.
TEST(JsonReadTest, StringsEndWhereverTheirRunStops)
{
  struct {
    std::string Stop;  // written after the plain run
    const char* Read;  // the string's text after the run, or null when the text is refused there
    bool Ascii;        // whether the reader found the text all ASCII without escapes
    const char* Error;
  } cases[] = {
      {"\"", "", true, nullptr},
      {"\\\"x\"", "\"x", false, nullptr},
      {"\\u00e9\"", "\xC3\xA9", false, nullptr},
      {"\xC3\xA9\"", "\xC3\xA9", false, nullptr},
      {"\x7F\"", "\x7F", true, nullptr},
      {"\x1F\"", nullptr, false, "damaged"},
      {"\n\"", nullptr, false, "damaged"},
      {std::string(1, '\0') + "\"", nullptr, false, "damaged"},
      {"", nullptr, false, "ends before it is complete"},
      {"\\", nullptr, false, "ends before it is complete"},
  };
  for (const auto& c : cases) {
    for (size_t run = 0; run <= 17; ++run) {
      for (const std::string& after :
           {std::string("]"), std::string(", \"\xC3\xA9\"]"), "," + std::string(12, ' ') + "1]"}) {
        // The string begins after a few blank lines and an indentation of `run` spaces.
        const int lines = static_cast<int>(run % 3);
        const std::string plain(run, static_cast<char>('a' + run));
        const std::string text = "[" + std::string(static_cast<size_t>(lines), '\n') + std::string(run, ' ') + "\"" +
                                 plain + c.Stop + (c.Read ? after : std::string());
        TJsonNode root;
        int line = 0;
        TReason error;
        const bool read = ParseJson(text, root, nullptr, &line, &error);
        const std::string where =
            "stop " + std::to_string(&c - cases) + ", run " + std::to_string(run) + ", then " + after;
        if (c.Read) {
          ASSERT_TRUE(read) << where << ": " << error.English();
          ASSERT_FALSE(root.Items.empty()) << where;
          const TJsonNode& string = root.Items.front();
          EXPECT_EQ(string.Text, plain + c.Read) << where;
          EXPECT_EQ(string.Ascii, c.Ascii) << where;
          EXPECT_EQ(string.Line, lines + 1) << where;
        } else {
          EXPECT_FALSE(read) << where;
          EXPECT_NE(error.English().find(c.Error), std::string::npos) << where << ": " << error.English();
          EXPECT_EQ(line, lines + 1) << where;
        }
      }
    }
  }
}

// Blanks are skipped by runs, a line's indentation as a guess of the one before it: every line is
// counted and every value found, however the lines are indented.
TEST(JsonReadTest, LinesAreCountedHoweverTheyAreIndented)
{
  const size_t indents[] = {6, 6, 0, 7, 7, 6, 8, 7, 9, 17, 16, 3, 3, 2, 16, 1, 0, 6, 6, 5, 2};
  std::string text = "[";
  std::vector<std::string> expected;
  int line = 1;
  for (size_t k = 0; k < std::size(indents); ++k) {
    text += k ? ",\n" : "\n";
    ++line;
    if (k % 4 == 3) {
      // A line of blanks alone, as long as the next one's indentation.
      text += std::string(indents[k], ' ') + (k % 8 == 3 ? "\t\r\n" : "\n");
      ++line;
    }
    text += std::string(indents[k], ' ') + (k % 3 == 2 ? "\t" : "") + "\"" + std::to_string(k) + "\"";
    expected.push_back(std::to_string(k) + "@" + std::to_string(line));
  }
  for (const std::string& end : {std::string("\n]"), "\n" + std::string(5, ' ') + "]"}) {
    TJsonNode root;
    TReason error;
    ASSERT_TRUE(ParseJson(text + end, root, nullptr, nullptr, &error)) << error.English();
    std::vector<std::string> seen;
    for (const TJsonNode& item : root.Items)
      seen.push_back(item.Text + "@" + std::to_string(item.Line));
    EXPECT_EQ(seen, expected);
  }
}

// Keys and values that items reuse keep no text of the item before: the same bytes are the same
// text only when no escape reads them otherwise.
TEST(JsonReadTest, ReusedKeysAndValuesTakeTheirOwnText)
{
  std::vector<std::string> seen;
  const TJsonItemSink sink = [&](const std::string&, const TJsonNode&, const std::string&, TJsonNode& item) {
    for (const auto& [key, value] : item.Members)
      seen.push_back(key + "=" + value.Text + (value.Ascii ? "" : " (to decode)"));
  };
  TJsonNode root;
  TReason error;
  ASSERT_TRUE(
      ParseJson("[{\"a\\\\b\": \"\\\\n\"}, {\"a\\b\": \"\\n\"}, {\"a\\b\": \"\\\\n\"}, {\"ab\": \"n\"},\n"
                " {\"ab\": \"xy\"}, {\"ab\": \"\xC3\xA9\"}, {\"ab\": \"zz\"}, {\"ab\": \"\xC3\xA9\"}]",
                root, sink, nullptr, &error))
      << error.English();
  EXPECT_EQ(seen, (std::vector<std::string>{"a\\b=\\n (to decode)", "a\b=\n (to decode)", "a\b=\\n (to decode)", "ab=n",
                                            "ab=xy", "ab=\xC3\xA9 (to decode)", "ab=zz", "ab=\xC3\xA9 (to decode)"}));

  // A text of the same length that differs in one byte, or holds a character of two bytes, at
  // every place of its words.
  std::string text = "[";
  std::vector<std::string> expected;
  for (size_t size = 1; size <= 20; ++size)
    for (size_t at = 0; at < size; ++at) {
      std::string changed(size, 'a');
      changed[at] = 'b';
      std::string wide(size, 'a');
      if (at + 1 < size)
        wide.replace(at, 2, "\xC3\xA9");
      for (const std::string& value : {std::string(size, 'a'), changed, wide}) {
        text += (text.size() > 1 ? ", {\"" : "{\"") + value + "\": \"" + value + "\"}";
        expected.push_back(value + "=" + value + (value == wide && at + 1 < size ? " (to decode)" : ""));
      }
    }
  seen.clear();
  ASSERT_TRUE(ParseJson(text + "]", root, sink, nullptr, &error)) << error.English();
  EXPECT_EQ(seen, expected);

  // A control character is refused as it stands in the text even where an escape gave the same
  // key or value before, wherever it stands in the word, and whether the text goes on after it.
  for (size_t size = 1; size <= 17; ++size)
    for (size_t at = 0; at < size; ++at)
      for (const bool key : {true, false})
        for (const std::string& after : {std::string("]"), ", " + std::string(16, '1') + "]"}) {
          std::string escaped(size, 'a');
          std::string raw = escaped;
          escaped.replace(at, 1, "\\u0001");
          raw[at] = '\x01';
          const auto item = [&](const std::string& text) {
            return key ? "{\"" + text + "\": 1}" : "{\"a\": \"" + text + "\"}";
          };
          const std::string damaged = "[" + item(escaped) + ",\n" + item(raw) + after;
          int line = 0;
          EXPECT_FALSE(ParseJson(damaged, root, sink, &line, &error)) << damaged;
          EXPECT_EQ(line, 2) << damaged;
          EXPECT_NE(error.English().find("damaged"), std::string::npos) << error.English();
        }
}

TEST(JsonReadTest, RepeatedKeysAreKeptInOrder)
{
  TJsonNode root;
  int line = 0;
  TReason error;
  ASSERT_TRUE(ParseJson(R"({"a": "1", "a": "2"})", root, nullptr, &line, &error));
  ASSERT_EQ(root.Members.size(), 2u);
  EXPECT_EQ(root.Members[1].second.Text, "2");
}

TEST(JsonReadTest, DamagedOrShortTextIsToldWithItsLine)
{
  struct {
    const char* Text;
    int Line;
    const char* Error;
  } cases[] = {
      {"{\n  \"a\": [1,\n", 3, "ends before it is complete"},
      {"{\n  \"a\": 1\n  \"b\": 2\n}", 3, "damaged"},
      {"", 1, "ends before it is complete"},
      {"{\"a\":\n \"cut", 2, "ends before it is complete"},
      {"[1] x", 1, "damaged"},
  };
  for (const auto& c : cases) {
    TJsonNode root;
    int line = 0;
    TReason error;
    EXPECT_FALSE(ParseJson(c.Text, root, nullptr, &line, &error)) << c.Text;
    EXPECT_EQ(line, c.Line) << c.Text;
    EXPECT_NE(error.English().find(c.Error), std::string::npos) << c.Text << ": " << error.English();
  }
}

}  // namespace

// The JSON reader: values with their lines, numbers as written, and plain errors.
#include "exchange/JsonRead.h"

#include <gtest/gtest.h>

using namespace Exchange;

namespace {

TEST(JsonReadTest, EveryValueKnowsItsLine)
{
  TJsonNode root;
  int line = 0;
  std::string error;
  ASSERT_TRUE(ParseJson("{\n  \"records\": [\n    {\"a\": 1},\n\n    {\"b\": \"x\",\n     \"c\": true}\n  ]\n}\n", root,
                        line, error))
      << error;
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
  std::string error;
  ASSERT_TRUE(ParseJson(R"([0.35, 1500, -2, 1e3, 0.100000001490116, 18446744073709551615])", root, line, error));
  std::vector<std::string> texts;
  for (const TJsonNode& item : root.Items) {
    EXPECT_EQ(item.Type, TJsonNode::Number);
    texts.push_back(item.Text);
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"0.35", "1500", "-2", "1e3", "0.100000001490116", "18446744073709551615"}));
}

TEST(JsonReadTest, RepeatedKeysAreKeptInOrder)
{
  TJsonNode root;
  int line = 0;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"a": "1", "a": "2"})", root, line, error));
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
    std::string error;
    EXPECT_FALSE(ParseJson(c.Text, root, line, error)) << c.Text;
    EXPECT_EQ(line, c.Line) << c.Text;
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Text << ": " << error;
  }
}

}  // namespace

// The line diff and the three-way line merge of scripts.
#include "exchange/LineMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace Exchange;

namespace {

// The length of a longest common run of lines, by the textbook table.
size_t CommonLength(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
  // The table has one row and one column more than the texts; that last row and column stay zero
  // and stand for an empty remainder of either text.
  std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
  // Filled from the ends backwards, so table[i][j] holds the longest common run of a[i..] and
  // b[j..]; the `i-- > 0` form reaches 0 without the unsigned index wrapping. For a = {x, y} and b
  // = {y}: table[1][0] = table[2][1] + 1 = 1, then table[0][0] = max(table[1][0], table[0][1]) =
  // max(1, 0) = 1.
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      table[i][j] = a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
  // The corner covers both texts whole, which makes it the reference that MatchLines' pair count
  // is checked against.
  return table[0][0];
}

TEST(LineMergeTest, SplitLinesKeepsEveryByteAndLineEnd)
{
  EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
  // Each line keeps its own line end, CR LF or LF, and a last line without one is kept as it
  // stands.
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a\r\n", "b\n", "c"}));
  // A lone CR ends a line too, while CR LF counts as one end and not two, so these four bytes give
  // three lines.
  EXPECT_EQ(SplitLines("\n\r\n\r"), (std::vector<std::string>{"\n", "\r\n", "\r"}));
}

TEST(LineMergeTest, MatchLinesPairsALongestCommonRunOfEqualLinesInOrder)
{
  // A fixed seed makes every run draw the same 400 rounds, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    // Few different lines, so that many pairings are possible.
    const auto text = [&](size_t lines) {
      std::vector<std::string> out;
      for (size_t i = 0; i < lines; ++i)
        out.push_back(std::string(1, static_cast<char>('a' + random() % 4)) + (random() % 2 ? "\r\n" : "\n"));
      return out;
    };
    // From 0 to 24 lines a side, so empty texts are among the rounds.
    const std::vector<std::string> a = text(random() % 25);
    const std::vector<std::string> b = text(random() % 25);
    // The result has one entry per line of a: the index of the line of b it pairs with, or a
    // negative value for none.
    const std::vector<int> pairs = MatchLines(a, b);
    ASSERT_EQ(pairs.size(), a.size());
    size_t paired = 0;
    int last = -1;
    for (size_t i = 0; i < a.size(); ++i) {
      if (pairs[i] < 0)
        continue;
      // Paired indexes must rise strictly, so pairs keep their order and no line of b is used
      // twice.
      ASSERT_GT(pairs[i], last) << "round " << round;
      ASSERT_LT(pairs[i], static_cast<int>(b.size()));
      // Paired lines are equal byte for byte, line ends included.
      ASSERT_EQ(a[i], b[static_cast<size_t>(pairs[i])]);
      last = pairs[i];
      ++paired;
    }
    // Any valid pairing would pass the checks above; this demands as many pairs as the longest
    // common run holds.
    EXPECT_EQ(paired, CommonLength(a, b)) << "round " << round;
  }
}

TEST(LineMergeTest, TextsTooDifferentForTheSearchPairOnlyTheirCommonEnds)
{
  std::vector<std::string> a{"head\n"};
  std::vector<std::string> b{"head\n"};
  // 3000 lines unique to each side between a shared head and tail, with nothing in common in the
  // middle.
  for (int i = 0; i < 3000; ++i) {
    a.push_back("a" + std::to_string(i) + "\n");
    b.push_back("b" + std::to_string(i) + "\n");
  }
  a.push_back("tail\n");
  b.push_back("tail\n");
  const std::vector<int> pairs = MatchLines(a, b);
  EXPECT_EQ(pairs.front(), 0);
  EXPECT_EQ(pairs.back(), static_cast<int>(b.size()) - 1);
  // Only the shared ends are paired; every middle line of a is left unpaired.
  EXPECT_EQ(std::count(pairs.begin(), pairs.end(), -1), 3000);
}

TEST(LineMergeTest, MergesAsDiff3Does)
{
  // The base uses CR LF throughout, which the conflict markers in the expected texts follow.
  const std::string base = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n";
  struct {
    const char* Name;
    std::string Ours;
    std::string Theirs;
    bool Conflict;
    std::string Expected;
  } cases[] = {
      {"nothing changed", base, base, false, base},
      {"one side changed", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n", base, false,
       "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n"},
      {"lines apart", "ONE\r\ntwo\r\nthree\r\nfour\r\nfive\r\n", "one\r\ntwo\r\nthree\r\nFOUR\r\nfive\r\n", false,
       "ONE\r\ntwo\r\nthree\r\nFOUR\r\nfive\r\n"},
      {"the same change", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n", false,
       "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n"},
      {"deleted and changed apart", "two\r\nthree\r\nfour\r\nfive\r\n", "one\r\ntwo\r\nthree\r\nfour\r\nFIVE\r\n",
       false, "two\r\nthree\r\nfour\r\nFIVE\r\n"},
      {"insertions apart", "zero\r\none\r\ntwo\r\nthree\r\nfour\r\nfive\r\n",
       "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n", false,
       "zero\r\none\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n"},
      // Only the line end changed is a change of the line: its bytes are taken as they are.
      {"a line end changed", "one\r\ntwo\nthree\r\nfour\r\nfive\r\n", "one\r\ntwo\r\nthree\r\nfour\r\nFIVE\r\n", false,
       "one\r\ntwo\nthree\r\nfour\r\nFIVE\r\n"},
      {"the same line changed", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n", "one\r\nZWEI\r\nthree\r\nfour\r\nfive\r\n",
       true,
       "one\r\n<<<<<<< A\r\nTWO\r\n||||||| stock\r\ntwo\r\n=======\r\nZWEI\r\n>>>>>>> B\r\nthree\r\nfour\r\nfive\r\n"},
      // Changes of neighbouring lines overlap, as in diff3.
      {"neighbouring lines", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n", "one\r\ntwo\r\nTHREE\r\nfour\r\nfive\r\n", true,
       "one\r\n<<<<<<< A\r\nTWO\r\nthree\r\n||||||| stock\r\ntwo\r\nthree\r\n=======\r\ntwo\r\nTHREE\r\n>>>>>>> "
       "B\r\nfour\r\nfive\r\n"},
      {"different lines added at the end", base + "six\r\n", base + "seven\r\n", true,
       base + "<<<<<<< A\r\nsix\r\n||||||| stock\r\n=======\r\nseven\r\n>>>>>>> B\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The three labels go into the markers: the base's after "|||||||", ours after "<<<<<<<" and
    // theirs after ">>>>>>>".
    const TLineMerge merge = MergeLines(base, c.Ours, c.Theirs, "stock", "A", "B");
    EXPECT_EQ(merge.Conflict, c.Conflict);
    EXPECT_EQ(merge.Text, c.Expected);
    // The merge does not depend on which side is which, but for the markers.
    if (!c.Conflict) {
      // Swapped sides and labels must give the same text; with a conflict the sections would swap,
      // so only clean merges are compared.
      EXPECT_EQ(MergeLines(base, c.Theirs, c.Ours, "stock", "B", "A").Text, c.Expected);
    }
  }
}

TEST(LineMergeTest, ALastLineWithoutLineEndStaysSoAndMarkersStandOnTheirOwnLines)
{
  // LF line ends in the base give LF markers.
  const std::string base = "a\nb\nc";
  // Changes at both ends of a base whose last line has no line end merge cleanly and keep that
  // last line bare.
  EXPECT_EQ(MergeLines(base, "A\nb\nc", "a\nb\nC", "stock", "x", "y").Text, "A\nb\nC");
  const TLineMerge merge = MergeLines(base, "a\nb\nC", "a\nb\nD", "stock", "x", "y");
  EXPECT_TRUE(merge.Conflict);
  // In a conflict the bare last lines "C", "c" and "D" each get an LF so the next marker starts
  // its own line, and the merged text then ends with a line end.
  EXPECT_EQ(merge.Text, "a\nb\n<<<<<<< x\nC\n||||||| stock\nc\n=======\nD\n>>>>>>> y\n");
  // Bytes of every value pass through, zero bytes included.
  const std::string binary = std::string("p\0q\n", 4) + "\xFF\xFE\n";
  // Ours appends a line and theirs prepends one, so the result has both around the unchanged
  // lines, NUL and high bytes intact.
  EXPECT_EQ(MergeLines(binary, binary + "r\n", "s\n" + binary, "stock", "x", "y").Text, "s\n" + binary + "r\n");
}

}  // namespace

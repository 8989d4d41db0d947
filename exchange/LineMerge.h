#pragma once
#include <string>
#include <string_view>
#include <vector>

// Three-way merging of texts line by line, as diff3 does it: the changes two copies of a text
// made to it, put together. Lines keep their line ends exactly (CR LF, LF, or none at the end).
namespace Exchange {

// The lines of `text`, each with its line end (a line ends after LF; a CR before it stays with
// it); the last one may have none.
std::vector<std::string> SplitLines(const std::string& text);

// The lines of `text` as an editor shows them, each with its end: CR LF, a lone CR or a lone LF
// (the last one may have none).
std::vector<std::string> BreakLines(std::string_view text);

// For each line of `a`, the index of the line of `b` it is paired with in a longest run of lines
// the two have in common, in order; -1 for a line that `b` drops or changes (Myers' difference
// algorithm). Between lines that differ in more than a few thousand places, only the lines
// both begin and end with are paired.
std::vector<int> MatchLines(const std::vector<std::string>& a, const std::vector<std::string>& b);

// A stretch of lines in which two texts differ: lines [StockFirst, StockFirst + StockCount) of
// the first (the stock one) stand where [MineFirst, MineFirst + MineCount) of the second stand.
struct TLineHunk {
  int StockFirst = 0;
  int StockCount = 0;
  int MineFirst = 0;
  int MineCount = 0;
};

// The stretches in which the lines of `mine` differ from those of `stock`, lines compared without
// their ends (CR LF, CR or LF), in order.
std::vector<TLineHunk> LineHunks(const std::vector<std::string>& stock, const std::vector<std::string>& mine);

struct TLineMerge {
  bool Conflict = false;  // the changes overlap: Text shows them between markers
  std::string Text;       // the merged text, or with a conflict the text with the markers
};

// Merges `ours` and `theirs`, each changed from `base`. A stretch of lines that only one of them
// changed takes that change; one both changed alike takes it once; one both changed differently
// (overlapping or adjacent changes) is a conflict, shown as
//   <<<<<<< oursLabel / ours' lines / ||||||| baseLabel / base's lines / ======= / theirs' lines /
//   >>>>>>> theirsLabel
// each marker a line of its own, ended as base's lines end (CR LF when base has any, else LF).
TLineMerge MergeLines(const std::string& base, const std::string& ours, const std::string& theirs,
                      const std::string& baseLabel, const std::string& oursLabel, const std::string& theirsLabel);

}  // namespace Exchange

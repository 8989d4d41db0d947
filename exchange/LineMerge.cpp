#include "exchange/LineMerge.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace Exchange {

namespace {

// The most differences the search looks for between the lines that two texts do not begin and
// end with alike; its memory grows with the square of this.
constexpr int MaxDifferences = 2000;

int Size(const std::vector<int>& lines) { return static_cast<int>(lines.size()); }

// A line without its end.
std::string WithoutBreak(const std::string& line)
{
  size_t n = line.size();
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
    --n;
  return line.substr(0, n);
}

// Myers' search for a shortest way from `a` to `b` (lines as numbers): pairs the lines it keeps
// in `pairs` (for each line of `a`, its line of `b`, offset by `aFrom` and `bFrom`). False,
// pairing nothing, when that takes more than MaxDifferences lines dropped or added.
bool PairShortest(const std::vector<int>& a, const std::vector<int>& b, int aFrom, int bFrom, std::vector<int>& pairs)
{
  const int n = Size(a);
  const int m = Size(b);
  const int limit = std::min(n + m, MaxDifferences);
  const int offset = limit + 1;
  // v[k + offset]: how far along `a` the furthest path on diagonal k (x - y) has come.
  std::vector<int> v(static_cast<size_t>(2 * offset + 1), 0);
  // trace[d]: v of the diagonals -d, -d + 2, ..., d after d steps.
  std::vector<std::vector<int>> trace;
  const auto at = [&](int k) -> int& { return v[static_cast<size_t>(k + offset)]; };
  for (int d = 0; d <= limit; ++d) {
    std::vector<int> band(static_cast<size_t>(d + 1));
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      int y = x - k;
      while (x < n && y < m && a[static_cast<size_t>(x)] == b[static_cast<size_t>(y)])
        ++x, ++y;
      at(k) = x;
      band[static_cast<size_t>((k + d) / 2)] = x;
      if (x < n || y < m)
        continue;
      trace.push_back(std::move(band));
      // Back from the end: each step came from the neighbouring diagonal, then ran along its own.
      for (int step = d; step >= 0; --step) {
        const int diagonal = x - y;
        int startX = 0;
        int previousX = 0;
        int previousY = 0;
        if (step > 0) {
          const std::vector<int>& before = trace[static_cast<size_t>(step - 1)];
          const auto was = [&](int kk) { return before[static_cast<size_t>((kk + step - 1) / 2)]; };
          const bool down = diagonal == -step || (diagonal != step && was(diagonal - 1) < was(diagonal + 1));
          const int previousK = down ? diagonal + 1 : diagonal - 1;
          previousX = was(previousK);
          previousY = previousX - previousK;
          startX = down ? previousX : previousX + 1;
        }
        while (x > startX) {
          --x, --y;
          pairs[static_cast<size_t>(aFrom + x)] = bFrom + y;
        }
        x = previousX;
        y = previousY;
      }
      return true;
    }
    trace.push_back(std::move(band));
  }
  return false;
}

bool SameLines(const std::vector<std::string>& a, int aFrom, int aTo, const std::vector<std::string>& b, int bFrom,
               int bTo)
{
  return aTo - aFrom == bTo - bFrom &&
         std::equal(a.begin() + aFrom, a.begin() + aTo, b.begin() + bFrom, b.begin() + bTo);
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text)
{
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.emplace_back(text, start, next - start);
    start = next;
  }
  return lines;
}

std::vector<std::string> BreakLines(std::string_view text)
{
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::vector<int> MatchLines(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  std::vector<int> pairs(a.size(), -1);
  // The lines both begin and end with are paired as they are; the search runs between them.
  int first = 0;
  while (first < n && first < m && a[static_cast<size_t>(first)] == b[static_cast<size_t>(first)]) {
    pairs[static_cast<size_t>(first)] = first;
    ++first;
  }
  int last = 0;
  while (last < n - first && last < m - first &&
         a[static_cast<size_t>(n - 1 - last)] == b[static_cast<size_t>(m - 1 - last)]) {
    pairs[static_cast<size_t>(n - 1 - last)] = m - 1 - last;
    ++last;
  }
  if (first + last == n || first + last == m)
    return pairs;
  // Lines as numbers, equal lines the same number.
  std::unordered_map<std::string, int> numbers;
  const auto number = [&](const std::vector<std::string>& lines, int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i)
      out.push_back(numbers.emplace(lines[static_cast<size_t>(i)], static_cast<int>(numbers.size())).first->second);
    return out;
  };
  const std::vector<int> aNumbers = number(a, first, n - last);
  const std::vector<int> bNumbers = number(b, first, m - last);
  PairShortest(aNumbers, bNumbers, first, first, pairs);
  return pairs;
}

std::vector<TLineHunk> LineHunks(const std::vector<std::string>& stock, const std::vector<std::string>& mine)
{
  std::vector<std::string> a, b;
  for (const std::string& line : stock)
    a.push_back(WithoutBreak(line));
  for (const std::string& line : mine)
    b.push_back(WithoutBreak(line));
  const std::vector<int> pairs = MatchLines(a, b);
  std::vector<TLineHunk> hunks;
  int i = 0, j = 0;
  const int n = int(a.size()), m = int(b.size());
  while (i < n || j < m) {
    if (i < n && pairs[size_t(i)] == j) {
      ++i;
      ++j;
      continue;
    }
    TLineHunk hunk{i, 0, j, 0};
    while (i < n && pairs[size_t(i)] < 0) {
      ++i;
      ++hunk.StockCount;
    }
    const int next = i < n ? pairs[size_t(i)] : m;
    hunk.MineCount = next - j;
    j = next;
    hunks.push_back(hunk);
  }
  return hunks;
}

TLineMerge MergeLines(const std::string& base, const std::string& ours, const std::string& theirs,
                      const std::string& baseLabel, const std::string& oursLabel, const std::string& theirsLabel)
{
  const std::vector<std::string> o = SplitLines(base);
  const std::vector<std::string> a = SplitLines(ours);
  const std::vector<std::string> b = SplitLines(theirs);
  const std::vector<int> toA = MatchLines(o, a);
  const std::vector<int> toB = MatchLines(o, b);
  const int nO = static_cast<int>(o.size());
  const std::string eol = base.find("\r\n") != std::string::npos ? "\r\n" : "\n";

  TLineMerge merge;
  std::string& out = merge.Text;
  const auto append = [&out](const std::vector<std::string>& lines, int from, int to) {
    for (int i = from; i < to; ++i)
      out += lines[static_cast<size_t>(i)];
  };
  // Conflicting lines go between markers, each on a line of its own.
  const auto appendBlock = [&](const std::vector<std::string>& lines, int from, int to) {
    append(lines, from, to);
    if (!out.empty() && out.back() != '\n')
      out += eol;
  };
  int i = 0;
  int ia = 0;
  int ib = 0;
  for (;;) {
    // A stretch that all three hold alike.
    int same = 0;
    while (i + same < nO && toA[static_cast<size_t>(i + same)] == ia + same &&
           toB[static_cast<size_t>(i + same)] == ib + same)
      ++same;
    if (same > 0) {
      append(o, i, i + same);
      i += same, ia += same, ib += same;
      continue;
    }
    // Up to the next line of base that both kept: what each made of the lines before it.
    int next = i;
    while (next < nO && (toA[static_cast<size_t>(next)] < 0 || toB[static_cast<size_t>(next)] < 0))
      ++next;
    const int aEnd = next < nO ? toA[static_cast<size_t>(next)] : static_cast<int>(a.size());
    const int bEnd = next < nO ? toB[static_cast<size_t>(next)] : static_cast<int>(b.size());
    if (i == next && ia == aEnd && ib == bEnd)
      break;
    if (SameLines(o, i, next, a, ia, aEnd))
      append(b, ib, bEnd);
    else if (SameLines(o, i, next, b, ib, bEnd) || SameLines(a, ia, aEnd, b, ib, bEnd))
      append(a, ia, aEnd);
    else {
      merge.Conflict = true;
      if (!out.empty() && out.back() != '\n')
        out += eol;
      out += "<<<<<<< " + oursLabel + eol;
      appendBlock(a, ia, aEnd);
      out += "||||||| " + baseLabel + eol;
      appendBlock(o, i, next);
      out += "=======" + eol;
      appendBlock(b, ib, bEnd);
      out += ">>>>>>> " + theirsLabel + eol;
    }
    i = next, ia = aEnd, ib = bEnd;
  }
  return merge;
}

}  // namespace Exchange

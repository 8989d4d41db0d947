/*
 * Plain-text matching, plus search, replace and line-number helpers over a script's shown text. A
 * TMatcher is started on a text and then asked for successive matches. FindInScripts and
 * ReplaceInScript both drive that loop and step past empty matches so it always moves forward.
 * TPlainMatcher uses std::string::find when case matters, and a Horspool search over case-folded
 * bytes otherwise, then filters candidates for whole words. Line counting treats CR LF, a lone CR
 * and a lone LF each as one break.
 */
#include "scene/ScriptFind.h"

#include <cstring>

namespace Scene {

const TByteClasses& TByteClasses::Ascii()
{
  static const TByteClasses classes = [] {
    TByteClasses c;
    for (int b = 0; b < 256; ++b) {
      // Only A to Z fold, to a to z; every other byte folds to itself.
      c.Fold[static_cast<size_t>(b)] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
      c.Word[static_cast<size_t>(b)] =
          (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b >= 0x80;
    }
    return c;
  }();
  return classes;
}

TPlainMatcher::TPlainMatcher(std::string needle, bool matchCase, bool wholeWord, std::string replacement,
                             const TByteClasses& classes)
    : needle_(std::move(needle)),
      matchCase_(matchCase),
      wholeWord_(wholeWord),
      replacement_(std::move(replacement)),
      classes_(classes)
{
  folded_ = needle_;
  for (char& c : folded_)
    c = static_cast<char>(classes_.Fold[static_cast<unsigned char>(c)]);
  // A byte absent from the needle's first n-1 bytes shifts by the whole length n; one present
  // shifts by the distance from its last such place to the end. Example: for "abca", 'a' shifts 3,
  // 'b' 2, 'c' 1, and every other byte 4.
  skip_.fill(folded_.size());
  for (size_t i = 0; i + 1 < folded_.size(); ++i)
    skip_[static_cast<unsigned char>(folded_[i])] = folded_.size() - 1 - i;
}

std::optional<size_t> TPlainMatcher::Find(size_t from) const
{
  const size_t n = folded_.size();
  // An empty needle never matches, nor does a start too near the end for the needle to fit.
  if (n == 0 || from > text_.size() || text_.size() - from < n)
    return std::nullopt;
  if (matchCase_) {
    const size_t at = text_.find(needle_, from);
    return at == std::string_view::npos ? std::nullopt : std::optional<size_t>(at);
  }
  // Horspool's search on the folded bytes: the window's last byte decides how far it moves.
  const unsigned char* text = reinterpret_cast<const unsigned char*>(text_.data());
  const unsigned char* fold = classes_.Fold.data();
  const unsigned char last = static_cast<unsigned char>(folded_[n - 1]);
  for (size_t i = from; i + n <= text_.size();) {
    const unsigned char c = fold[text[i + n - 1]];
    // The earlier bytes are compared, from the front, only when the window's last byte fits; k
    // reaching n-1 means all n-1 matched.
    if (c == last) {
      size_t k = 0;
      while (k + 1 < n && fold[text[i + k]] == static_cast<unsigned char>(folded_[k]))
        ++k;
      if (k + 1 >= n)
        return i;
    }
    i += skip_[c];
  }
  return std::nullopt;
}

std::optional<TTextMatch> TPlainMatcher::Next(size_t from)
{
  // A candidate that fails the whole-word test is dropped and the search resumes one byte after
  // its start, so overlapping candidates are still tried.
  for (std::optional<size_t> at = Find(from); at; at = Find(*at + 1)) {
    const size_t end = *at + needle_.size();
    if (wholeWord_ && ((*at > 0 && WordAt(*at - 1)) || WordAt(end)))
      continue;
    return TTextMatch{*at, end};
  }
  return std::nullopt;
}

std::string_view ShownScript(const std::string& script)
{
  const void* zero = std::memchr(script.data(), 0, script.size());
  return std::string_view(script.data(),
                          zero ? static_cast<size_t>(static_cast<const char*>(zero) - script.data()) : script.size());
}

namespace {

// The end of the line that holds `at`: the position of its line break, or the text's end.
size_t LineEnd(std::string_view text, size_t at)
{
  const size_t end = text.find_first_of("\r\n", at);
  return end == std::string_view::npos ? text.size() : end;
}

// Moves `pos` (a line's start, on line `line`) on to the start of the line that holds `target`.
void AdvanceLines(std::string_view text, size_t target, size_t& pos, int& line)
{
  for (;;) {
    const size_t end = LineEnd(text, pos);
    // Stops when the current line's break lies at or past the target, or the line runs to the
    // text's end.
    if (end >= target || end >= text.size())
      return;
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n')
      ++next;
    if (next > target)
      return;  // the target is inside the line break
    pos = next;
    ++line;
  }
}

}  // namespace

std::vector<TScriptHit> FindInScripts(const std::vector<SceneRecord>& records, TMatcher& matcher, size_t limit)
{
  std::vector<TScriptHit> hits;
  for (size_t r = 0; r < records.size() && hits.size() < limit; ++r) {
    const SceneRecord& record = records[r];
    if (!record.HasScript || record.Name.empty())
      continue;
    const std::string_view text = ShownScript(record.Script);
    matcher.Start(text);
    // Matches come in increasing order, so lineStart and line carry on from one match to the next
    // and each record's text is walked once.
    size_t lineStart = 0;
    int line = 1;
    for (size_t from = 0; from <= text.size() && hits.size() < limit;) {
      const std::optional<TTextMatch> match = matcher.Next(from);
      if (!match)
        break;
      AdvanceLines(text, match->Start, lineStart, line);
      TScriptHit hit;
      hit.Record = static_cast<int>(r);
      hit.Line = line;
      hit.LineStart = lineStart;
      hit.Start = match->Start;
      hit.End = match->End;
      hit.LineText = std::string(text.substr(lineStart, LineEnd(text, lineStart) - lineStart));
      hits.push_back(std::move(hit));
      // An empty match moves the search one byte on, so the loop cannot repeat the same match.
      from = match->End > match->Start ? match->End : match->Start + 1;
    }
  }
  return hits;
}

std::string ReplaceInScript(const std::string& script, TMatcher& matcher, size_t* count)
{
  const std::string_view text = ShownScript(script);
  matcher.Start(text);
  std::string result;
  size_t done = 0;  // the bytes before this are in result
  size_t replaced = 0;
  for (size_t from = 0; from <= text.size();) {
    const std::optional<TTextMatch> match = matcher.Next(from);
    if (!match)
      break;
    result.append(text.data() + done, match->Start - done);
    // Replacement receives the match found on the text just started, which a regex matcher needs
    // to rerun its captures.
    result += matcher.Replacement(*match);
    done = match->End;
    ++replaced;
    if (match->End > match->Start) {
      from = match->End;
    } else if (match->Start < text.size()) {
      // An empty match: the byte after it is kept, and the search goes on behind it.
      result.push_back(text[match->Start]);
      done = match->Start + 1;
      from = match->Start + 1;
    } else {
      break;
    }
  }
  if (count)
    *count = replaced;
  if (replaced == 0)
    return script;
  // done is an offset into the shown text, which is a prefix of script, so this adds the unmatched
  // rest of the shown text and everything from the zero byte on.
  if (done < script.size())
    result.append(script, done, std::string::npos);
  return result;
}

int LineOfOffset(std::string_view text, size_t offset)
{
  size_t pos = 0;
  int line = 1;
  // An offset past the end counts as the end, which gives the number of the last line.
  AdvanceLines(text, offset < text.size() ? offset : text.size(), pos, line);
  return line;
}

// For a line of 1 or less, the loop does not run and 0 is returned.
size_t OffsetOfLine(std::string_view text, int line)
{
  size_t pos = 0;
  for (int at = 1; at < line; ++at) {
    const size_t end = LineEnd(text, pos);
    if (end >= text.size())
      return text.size();
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n')
      ++pos;
  }
  return pos;
}

}  // namespace Scene

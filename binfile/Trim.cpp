#include "binfile/Trim.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view Trim(std::string_view text)
{
  // By hand: find_first_not_of searches the set of blanks anew for each character, and most
  // texts trimmed are short values with no blanks at all.
  size_t first = 0;
  size_t last = text.size();
  // Every blank lies below the first printable character: a text that begins and ends above it
  // is its own trimmed text.
  if (last > 0 && static_cast<unsigned char>(text[0]) > ' ' && static_cast<unsigned char>(text[last - 1]) > ' ')
    return text;
  while (first < last && IsBlank(text[first]))
    ++first;
  while (last > first && IsBlank(text[last - 1]))
    --last;
  if (first == last)
    return std::string_view();
  return text.substr(first, last - first);
}

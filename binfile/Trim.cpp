#include "binfile/Trim.h"

std::string_view Trim(std::string_view text)
{
  const char* blanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos)
    return std::string_view();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

#pragma once
#include <string>

// `text` without blanks (space, tab, line breaks, vertical tab, form feed) at either end, as the
// grids trim an entry and its row label before looking at them.
std::string Trim(const std::string& text);

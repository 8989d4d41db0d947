#pragma once
#include <string_view>

// `text` without blanks (space, tab, line breaks, vertical tab, form feed) at either end, as the
// grids trim an entry and its row label before looking at them (a view into `text`).
std::string_view Trim(std::string_view text);

#pragma once
#include <string>

// False, with `why` put into `error` when it is given: the one way a function that returns bool
// and takes a last `std::string* error` says why it failed.
inline bool Fail(std::string* error, const std::string& why)
{
  if (error)
    *error = why;
  return false;
}

#pragma once
#include <cstdint>
#include <string>

namespace Files {

// Copies the file `from` to `to` without ever leaving a half-written `to`: into `to` + ".NEW"
// first, which is flushed to the disk and then renamed to `to` (ReplaceFileAtomically: an
// existing `to` keeps its link and its permissions; a new one gets those of `from`).
// `copiedHash` (if given) receives the hash of the bytes copied. False with `error` in plain
// words when anything fails; `to` is then as it was.
bool CopyFileSafely(const std::string& from, const std::string& to, uint64_t* copiedHash = nullptr,
                    std::string* error = nullptr);

}  // namespace Files

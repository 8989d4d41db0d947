#pragma once
#include "binfile/Reason.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Reasons {

inline constexpr TReasonForm HoldsMoreMiB =
    VELKORA_REASON("Reason", "it holds more than %1 MiB, the most that is read of such a file");
inline constexpr TReasonForm HoldsMoreBytes =
    VELKORA_REASON("Reason", "it holds more than %1 bytes, the most that is read of such a file");

}  // namespace Reasons

// A whole file read into memory, or written from it, at once. Paths are UTF-8.
namespace Files {

// The bytes of the file `path`, all of them, read in order to its end: also a pipe or a device
// (standard input as /dev/stdin). False with `error` when it cannot be read (a folder is no file);
// `bytes` is then empty.
bool ReadWholeFile(const std::string& path, std::string& bytes, TReason* error = nullptr);

// ReadWholeFile of a file that may hold at most `limit` bytes (none when negative): a longer one
// (an endless device such as /dev/zero too) is read no further than one byte past the limit and
// refused, `error` then saying so in TooLarge's words.
bool ReadFileUpTo(const std::string& path, int64_t limit, std::string& bytes, TReason* error = nullptr);
// Bytes read whole into room that is not cleared before it is read into (a text's resize clears
// it): for a large input, a table of many records.
struct TRawBytes {
  std::shared_ptr<char[]> Block;
  size_t Size = 0;
  size_t Capacity = 0;
  std::string_view View() const { return {Block.get(), Size}; }
};
bool ReadFileUpTo(const std::string& path, int64_t limit, TRawBytes& bytes, TReason* error = nullptr);
// Why data longer than `limit` bytes is refused: "it holds more than 256 MiB, the most that is read of
// such a file".
TReason TooLarge(int64_t limit);
// ReadWholeFile for a file found in a folder rather than named by the user: only a regular file
// is read. A symbolic link is not followed, and a named pipe or a device is refused by what it is
// (without waiting for a pipe's writer).
bool ReadRegularFile(const std::string& path, std::string& bytes, TReason* error = nullptr);

// Makes `bytes` the content of the file `path`, created or replaced through a TSafeReplacement:
// a failure leaves an existing file as it was. False with `error`.
bool WriteWholeFile(const std::string& path, const std::string& bytes, TReason* error = nullptr);

}  // namespace Files

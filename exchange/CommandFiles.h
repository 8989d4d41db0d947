#pragma once
#include "binfile/Fingerprint.h"
#include "binfile/Reason.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSafeReplacement;

// Why a command's output or save was refused or failed. `what` names an input or output as the
// command does ("the game file", "the export"); every such refusal ends in "; nothing was written".
namespace Reasons {
inline constexpr TReasonForm NothingWrittenAfter = VELKORA_REASON("Reason", "%1; nothing was written");
inline constexpr TReasonForm NotWritable = VELKORA_REASON("Reason", "%1 cannot be written (%2)");
inline constexpr TReasonForm StandardOutputTakesBoth =
    VELKORA_REASON("Reason", "standard output cannot take both %1 and %2; nothing was written");
inline constexpr TReasonForm IsStandardOutputTakingBoth =
    VELKORA_REASON("Reason", "%1 is standard output, which cannot take both %2 and %3; nothing was written");
inline constexpr TReasonForm DeviceOrSocket = VELKORA_REASON(
    "Reason", "%1 is a device or a socket, which is written neither as a file nor as a stream; nothing was written");
inline constexpr TReasonForm OutputNamesInput =
    VELKORA_REASON("Reason", "%1 names %2 %3: writing %4 there would replace it; nothing was written");
inline constexpr TReasonForm InputInTheWay =
    VELKORA_REASON("Reason", "%1 (%2) is in the way of %3: writing %4 replaces %5; nothing was written");
inline constexpr TReasonForm OutputTakesBoth =
    VELKORA_REASON("Reason", "%1 would take both %2 and %3, one replacing the other; nothing was written");
inline constexpr TReasonForm InputInTheWayOfSave =
    VELKORA_REASON("Reason", "%1 (%2) is in the way of the save of %3, which writes %4; nothing was written");
inline constexpr TReasonForm StandardOutputIsInput = VELKORA_REASON(
    "Reason", "standard output is %1 %2: what the command writes there would change it; nothing was written");
inline constexpr TReasonForm StandardOutputIsReplaced = VELKORA_REASON(
    "Reason",
    "standard output is %1, which %2 replaces: what the command writes there would be lost; nothing was written");
inline constexpr TReasonForm InputChanged =
    VELKORA_REASON("Reason", "%1 %2 has been changed by another program since it was read; nothing was written");
inline constexpr TReasonForm BackupRefused = VELKORA_REASON("Reason", "%1: %2; nothing was written");
inline constexpr TReasonForm NotReplaced =
    VELKORA_REASON("Reason", "%1 could not be replaced (%2); nothing was written");
}  // namespace Reasons

namespace Exchange {

// Data, change patches, rules and resolution files are read up to this size: no such file for
// the game's files comes near it, and an endless device is not read until memory runs out.
constexpr int64_t LargestData = int64_t(256) << 20;

// The files one command reads and writes, and the one road every write of the command-line tool
// takes: each output is checked against every input and every other output by identity (another
// spelling, a symbolic link or a second name of a file is that file), and so is the backup an
// output keeps; a pipe or a character device is written as a stream, never replaced; a folder,
// another kind of device and a read-only file are refused; a file is replaced only through a
// TSafeReplacement, after the inputs have been checked unchanged, with an older backup kept until
// the new file is in place, and with interrupts waiting meanwhile. Paths are UTF-8; "-" is
// standard input or output, which the caller reads and writes itself.
class TCommandFiles {
public:
  // The command has read the file `path`, which `what` names in messages ("the stock file"):
  // with the fingerprint taken as it was read (a game file's guard), or the bytes read, so that
  // InputsUnchanged can tell; without either only its names count (a folder of scripts, and a
  // pipe or a device read as a stream, whose bytes no second read gives again).
  void Input(const std::string& path, const std::string& what, const TFileFingerprint& read);
  void Input(const std::string& path, const std::string& what, std::string_view bytes);
  void Input(const std::string& path, const std::string& what);

  // Checks `path` as an output, named `what` in messages ("OUT", "the report"), that the command
  // writes as a whole (Write, Replace); with `backup` an existing file there is kept as
  // `<path>.bak`. "-" is standard output, which must be free (StandardOutputFree) and, whatever
  // name it goes by (/dev/stdout), takes one output at most. False with `error` in plain words,
  // ending in "; nothing was written", when it cannot be written so.
  bool Output(const std::string& path, const std::string& what, bool backup, TReason* error);
  // Checks that the game file `path`, an input saved where it is (import, patch), can be saved so:
  // what the save writes beside it (the backup, the journal, the copies) is no other input, and
  // standard output is free (StandardOutputFree). False with `error` otherwise.
  bool SaveInPlace(const std::string& path, TReason* error);
  // Whether standard output may take what the command writes there (data, listings, its summary):
  // it is none of the inputs, nor a file an output replaces. False with `error` naming it otherwise.
  bool StandardOutputFree(TReason* error) const;
  // Whether the output `path` is written as a stream: standard output, a pipe or a character device.
  static bool IsStream(const std::string& path);
  // Whether the existing file `path` may be changed: false with `error` ("<path> is read-only")
  // for a folder, a file without write permission (the read-only attribute on Windows) or one
  // this user cannot open for writing.
  static bool Writable(const std::string& path, TReason* error);

  // Whether every input whose content was taken is still what was read: false with `error`
  // naming the first that is not. An input whose stamp proves it unchanged (a game file read with
  // its settled stamp, Files::StampProvesUnchanged) is not read again; the others are hashed anew,
  // but for one read without its hash (not Hashed), which counts as changed.
  bool InputsUnchanged(TReason* error);

  // Writes `bytes` to the checked output `path`: as a stream, or through a TSafeReplacement as
  // Replace puts it in place. False with `error`; a file that is replaced is then as it was.
  bool Write(const std::string& path, const std::string& bytes, TReason* error);
  // Puts `copy`, a filled TSafeReplacement of a checked output, in its target's place: the inputs
  // are checked unchanged first, an existing target becomes its backup where the output keeps
  // one (an older backup is put back if the copy cannot take the place), and interrupts wait
  // until it is done. False with `error`; the target and its backup are then as they were.
  bool Replace(TSafeReplacement& copy, TReason* error);

private:
  struct TInput {
    std::string Path;
    std::string What;
    bool Known = false;  // whether Read holds what it was
    TFileFingerprint Read;
  };
  struct TOutput {
    std::string Path;
    std::string Target;  // links resolved
    std::string What;
    bool Backup = false;
  };
  const TOutput* OutputOf(const std::string& target) const;

  std::vector<TInput> inputs_;
  std::vector<TOutput> outputs_;
};

}  // namespace Exchange

#pragma once
#include "exchange/Exchange.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Game files on disk as the command-line tool works on them: loaded whole or refused, changed all
// or nothing with the editor's checks and backup, and kept from being overwritten by an export.
namespace Exchange {

// How much of a game file a command reads (TGameFile::ReadValuesOnly).
enum class TRead {
  Whole,          // the records with their bytes: for a command that reads or changes bytes
  Values,         // the names and values alone, for a command that only reads them (an export)
  ValuesInPlace,  // the names and values alone, to be changed and saved in place (an import)
};

// Loads the file at `path` as a game file of `kind`. Null, with `error` naming the path, when it
// cannot be opened or is damaged. With `damage` given, a damaged file is loaded as far as it could
// be read instead, and `damage` says what is wrong with it (no reason for a whole file).
// A file that another run is saving is never loaded; one whose save was stopped part-way counts as
// damaged. `how`: whether what interrupted runs left beside it is set right or only looked at
// (TGameFile::Load). `read`: how much of the file is read.
std::unique_ptr<TGameFile> LoadGameFile(const TFileKind& kind, const std::string& path, TReason* damage, TReason* error,
                                        Files::TRecovery how = Files::TRecovery::Inspect, TRead read = TRead::Whole);

// ImportRecords, ApplyPatch or ImportScripts bound to its data: applies it to `records`, or with
// `apply` false previews it.
using TApplier = std::function<TApplyReport(TRecordsAdapter& records, bool apply)>;

// What UpdateGameFile found and did.
struct TFileUpdate {
  // What applying the data to the file found: its refusals and conflicts, the values changed.
  TApplyReport Report;
  // For a dry run that is not blocked: each value that would change, the new value as This and
  // the old one as Other.
  std::vector<TDifference> Changes;
  // The file was saved.
  bool Saved = false;
};

// Applies `apply` to the game file of `kind` at `path` and saves it, all or nothing. The file is
// loaded once and the data applied to its records once, all of it or nothing; nothing is written
// when that is blocked, changes nothing, or `save` is false (a dry run, which lists the changes).
// Otherwise the kind's own save writes the records, as the editor's Save does: in place (a scene
// whose scripts change length is rebuilt through a copy that takes its place), after checking
// that the file is still the one read, with the file as it was kept as its backup `<path>.bak`,
// and with interrupts waiting until it is done. A read-only file is refused. False with `error`
// when the file cannot be used (LoadGameFile) or the change cannot be saved. What interrupted runs
// left beside the file is set right only where it is saved (not on a dry run). `read`: what
// of the file `apply` needs (LoadGameFile).
bool UpdateGameFile(const TFileKind& kind, const std::string& path, const TApplier& apply, bool save,
                    TFileUpdate& update, TReason* error, TRead read = TRead::Whole);

// Whether exporting `records` to `output` (a file; for scripts a folder) with `format` would write
// onto the file `file` under any of its names: a link, a second name or another spelling of it.
// `target` (may be null) then receives the path the export would write.
bool ExportWouldReplace(const TRecordsAdapter& records, const std::string& output, TFormat format,
                        const std::string& file, std::string* target);

}  // namespace Exchange

namespace Reasons {
// A game file that cannot be opened, or read but not used (another run saving it, or damaged): the
// path and what is wrong.
inline constexpr TReasonForm FileNotOpened = VELKORA_REASON("Reason", "%1 cannot be opened");
inline constexpr TReasonForm FileNotUsable = VELKORA_REASON("Reason", "%1 cannot be used: %2");
// A game file whose save failed: the path, and the file class's reason.
inline constexpr TReasonForm FileNotSaved = VELKORA_REASON("Reason", "%1: %2");
}  // namespace Reasons

#pragma once
// What the commands of velkora-cli share: exit statuses, the output road, the arguments, the
// files a command reads and writes, and the commands themselves (one file each).
#include "binfile/WholeFile.h"
#include "exchange/CellEdits.h"
#include "exchange/CommandFiles.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TFileKind;
class TSafeReplacement;
struct TFileFingerprint;

// Why velkora-cli refused its arguments or could not read or write a file (told in English).
namespace Reasons {
inline constexpr TReasonForm UnknownOption = VELKORA_REASON("Reason", "unknown option %1");
inline constexpr TReasonForm OptionTakesNoValue = VELKORA_REASON("Reason", "the option %1 takes no value");
inline constexpr TReasonForm OptionNeedsValue = VELKORA_REASON("Reason", "the option %1 needs a value");
inline constexpr TReasonForm OptionNeedsNonEmptyValue =
    VELKORA_REASON("Reason", "the option %1 needs a value, and \"\" is none");
// The name given, and the code pages there are (", 1250, 1251, ...").
inline constexpr TReasonForm UnknownCodePage = VELKORA_REASON("Reason", "unknown code page %1 (auto%2)");
inline constexpr TReasonForm UnknownCodePageInVariable =
    VELKORA_REASON("Reason", "unknown code page %1 in VELKORA_CODE_PAGE (auto%2)");
inline constexpr TReasonForm ConsoleRefused =
    VELKORA_REASON("Reason", "standard output cannot be written (the console does not take it)");
inline constexpr TReasonForm StandardOutputNotWritten =
    VELKORA_REASON("Reason", "standard output cannot be written (%1)");
inline constexpr TReasonForm StandardOutputWriteFailed =
    VELKORA_REASON("Reason", "standard output cannot be written (the write failed)");
inline constexpr TReasonForm GameFileFromStandardInput =
    VELKORA_REASON("Reason", "a game file cannot be read from standard input: name the file (a file named - as ./-)");
inline constexpr TReasonForm UnknownFileKind =
    VELKORA_REASON("Reason", "%1 is no vehicles, weapons or scene file (unknown file kind)");
inline constexpr TReasonForm StandardInputUnreadable = VELKORA_REASON("Reason", "standard input cannot be read");
inline constexpr TReasonForm StandardInputUnreadableWhy =
    VELKORA_REASON("Reason", "standard input cannot be read (%1)");
inline constexpr TReasonForm NotesOfNoRecords =
    VELKORA_REASON("Reason", "--notes is for the records of a vehicles or weapons file");
// An input named as the messages name it, and why it cannot be used.
inline constexpr TReasonForm InputRefused = VELKORA_REASON("Reason", "%1: %2");
inline constexpr TReasonForm ConditionUnreadable = VELKORA_REASON("Reason", "the condition %1 cannot be read: %2");
inline constexpr TReasonForm FormulaUnreadable = VELKORA_REASON("Reason", "the formula %1 cannot be read: %2");
inline constexpr TReasonForm PresetUnusable = VELKORA_REASON("Reason", "the preset cannot be used: %1");
inline constexpr TReasonForm WorkingCopyNotMade = VELKORA_REASON("Reason", "a working copy %1 cannot be made (%2)");
inline constexpr TReasonForm SourceChanged =
    VELKORA_REASON("Reason", "%1 has been changed by another program since it was read");
inline constexpr TReasonForm CopyNotSaved = VELKORA_REASON("Reason", "%1 could not be saved");
inline constexpr TReasonForm OutputLeftAsItWas = VELKORA_REASON("Reason", "%1; %2 is left as it was");
}  // namespace Reasons

namespace Cli {

using namespace Exchange;

// Exit statuses: 0 done (diff: no difference), 1 diff found differences, patch, merge or
// merge-driver conflicts, lint problems; 2 error.
constexpr int ExitOk = 0;
constexpr int ExitDifferent = 1;
constexpr int ExitError = 2;
// merge and merge-driver: 1 when conflicts are left and nothing was written.
constexpr int ExitConflicts = 1;

// A line on standard error is cut after this many bytes.
constexpr size_t LongestLine = 500;

// ---- Help (cli/Help.cpp)

// The text of velkora-cli --help, and of each command's --help by command.
extern const char* const Usage;
extern const std::map<std::string, const char*> CommandHelp;

// ---- Output (cli/Output.cpp)

// Writes `text` (UTF-8) to standard output: as it is to a file or a pipe, to a console as wide
// text. Before the first write, standard output is checked to be none of the files the command
// reads or replaces (commandFiles.StandardOutputFree); refused there, or after a failure, nothing
// more is written, and main reports it.
void Out(const std::string& text);
// Whether standard output took everything written to it; false with what became of it.
bool OutputTaken(TReason* failure);
// Writes one line (UTF-8) to standard error, as Out does; a failure there cannot be told.
void SayError(const std::string& line);
// `text` as one short line: control characters written as escapes (\n, \t, \u0001), and what
// goes beyond LongestLine bytes cut off at a character's start.
std::string OneLine(const std::string& text);
// Tells one thing on standard error, as "velkora-cli: <text>".
void Tell(const std::string& text);
// Reports an error: one line on standard error, exit status 2.
int Fail(const std::string& message);
// "1 record", "2 records".
std::string Plural(size_t n, const char* one, const char* many);

// ---- Arguments (cli/Arguments.cpp, cli/CodePage.cpp)

struct TOption {
  std::string Name;
  bool TakesValue = false;
};

// A command's arguments: the positional ones and the options given (a flag's value is empty).
struct TArguments {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Options;
  bool Help = false;

  bool Has(const std::string& name) const { return Options.count(name) > 0; }
  // The option's value, or `otherwise` when it is not given.
  std::string Value(const std::string& name, const std::string& otherwise = std::string()) const
  {
    const auto found = Options.find(name);
    return found == Options.end() ? otherwise : found->second;
  }
};

// Splits `args` by the options the command takes (by spelling); false with `error` otherwise.
// "--" ends the options; "-" alone is an argument.
bool ParseArguments(const std::vector<std::string>& args, const std::map<std::string, TOption>& options,
                    TArguments& out, TReason* error);
// The command line as UTF-8 text (on Windows taken from the wide command line, since the
// 8-bit arguments there are in the system's code page).
std::vector<std::string> Arguments(int argc, char** argv);
// Makes the game's code page the one `given` names (--code-page), else the one VELKORA_CODE_PAGE
// names, else the automatic one; false with `error` for a name that is no code page.
bool ChooseCodePage(const std::optional<std::string>& given, TReason* error);

// ---- Files (cli/Files.cpp)

// The files the command reads and writes, for the checks of its writes.
extern TCommandFiles commandFiles;
// The kind of the game file at `path`, or null with `error`.
const TFileKind* KindOf(const std::string& path, TReason* error);
// The game file at `path`, or null with `error`; a damaged file is refused unless `damage` is
// given, which then says what is wrong with it (empty for a whole file). The file is an input of the command
// (commandFiles). Only a command's own working copy is opened with `how` SetRight: an opening that only reads changes
// nothing beside the file (Files::TOpening). `read`: how much of the file the
// command reads (Exchange::LoadGameFile).
std::unique_ptr<TGameFile> OpenGameFile(const std::string& path, TReason* damage, TReason* error,
                                        Files::TRecovery how = Files::TRecovery::Inspect,
                                        Exchange::TRead read = Exchange::TRead::Whole);
// Reads the data, patch, rules or resolution file `name` (- for standard input), which `what`
// names, and takes it as an input of the command; false with `error`.
bool ReadInput(const std::string& name, const std::string& what, std::string& bytes, TReason* error);
// ReadInput into raw room (a table of many records).
bool ReadInput(const std::string& name, const std::string& what, Files::TRawBytes& bytes, TReason* error);
// How an input is named in messages.
std::string InputName(const std::string& name);
// Writes `text` to the output `output` (checked by commandFiles.Output), standard output for "-".
bool WriteOutput(const std::string& output, const std::string& text, TReason* error);
// Whether OUT is a file (not standard output).
bool ToFile(const TArguments& args);
// The summary line of a command that saved or wrote a file, unless -q.
void Summary(const TArguments& args, const std::string& line);

// ---- Shared by commands

// Lists the refusals of `dataName` one per line, then what became of FILE; exit status 2
// (cli/Apply.cpp).
int Refused(const std::string& dataName, const std::string& path, const TApplyReport& report);
// Applies data to FILE and saves it, all or nothing (UpdateGameFile), and tells how it went. When
// `apply` has set `unusable` (may be null) to an error, as it does for data that cannot be used at
// all (while blocking the save by a problem), only that error is told. `read`: what of the file
// `apply` needs (UpdateGameFile).
int ApplyAndSave(const TArguments& args, const TFileKind& kind, const std::string& dataName, const TApplier& apply,
                 const TReason* unusable = nullptr, Exchange::TRead read = Exchange::TRead::Whole);
// `copy` (a safe replacement of some target) made a copy of `source`, which must still hold the
// bytes `read` when it was read, with `put` applied to its records, saved by its file's own save.
// With `loaded`, the file as it was read from `source` (`read` its fingerprint), whose records `put`
// then changes: where its kind can, it stands for the copy, which its save fills
// (TGameFile::StandFor), rather than the copy being made and loaded; whoever holds it must not use its records as the
// stock's after this. False with `error`; the copy goes with `copy` then (cli/WorkingCopy.cpp).
bool SaveChangedCopy(const std::string& source, const TFileFingerprint& read, TSafeReplacement& copy,
                     const std::function<bool(TRecordsAdapter&, TReason*)>& put, TReason* error,
                     TGameFile* loaded = nullptr);
// Writes to the checked output `output` (commandFiles.Output) a copy of `source`, which must
// still hold the bytes `read`, with `put` applied, saved by its file's own save (SaveChangedCopy):
// for a stream made in a temporary file and written out, else made beside OUT and put in its
// place, after `release` has let go of what the command holds open; `loaded` as for
// SaveChangedCopy. False with `error`, which says what became of OUT (cli/WorkingCopy.cpp).
bool WriteChangedCopy(const std::string& source, const TFileFingerprint& read, const std::string& output,
                      const std::function<bool(TRecordsAdapter&, TReason*)>& put, const std::function<void()>& release,
                      TReason* error, TGameFile* loaded = nullptr);
// A name in the system's folder for temporary files that no other file has yet.
std::string TemporaryName();

// The plan of changes a command makes over FILE's records; false with `error` when it cannot be
// made (a formula or a preset that cannot be used).
using TPlanMaker = std::function<bool(TRecordsAdapter& records, TCellPlan& plan, TReason* error)>;
// The records --where CONDITION picks, those it has no value for as refusals; without --where
// every listed record. False with `error` for a condition that cannot be read (cli/Set.cpp).
bool PickedRecords(const TArguments& args, const TRecordsAdapter& records, std::vector<int>& targets,
                   std::vector<TCellRefusal>& undecided, TReason* error);
// Applies the plan `make` makes over the records of FILE (the first positional argument), named
// `what` in messages, and saves FILE in place as import does, or with -o OUT writes the changed
// copy there; --dry-run lists each change and writes nothing. A refused value is listed and
// nothing is written (exit status 2), unless --skip-refused: then each is told as left out and the
// rest applied (cli/Set.cpp).
int ChangeAndSave(const TArguments& args, const TFileKind& kind, const std::string& what, const TPlanMaker& make);

// ---- The commands, each in the file of its name; an exit status.

int Export(const TArguments& args);
int Import(const TArguments& args);
int Patch(const TArguments& args);
int Diff(const TArguments& args);
int Info(const TArguments& args);
int Merge(const TArguments& args);
int Textconv(const TArguments& args);
int MergeDriver(const TArguments& args);
int Lint(const TArguments& args);
int Find(const TArguments& args);
int Set(const TArguments& args);
int Preset(const TArguments& args);

}  // namespace Cli

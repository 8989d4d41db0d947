// Game files on disk: loading one whole, changing one all or nothing, keeping an export off it.
#include "exchange/GameFiles.h"

#include "binfile/Binaryfile.h"
#include "binfile/FileSystem.h"
#include "binfile/Interrupts.h"
#include "exchange/CommandFiles.h"

#include <algorithm>
#include <any>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace Exchange {

namespace {

// What is wrong with a damaged file, without what the editor would do about it: a loader's reason
// that says more begins with what is wrong, as its first argument, in a form that begins "%1 " (a
// damaged file's "%1 It announces ...", an opening's notice and what it left alone, a notice and
// then why the reading failed).
TReason WhatIsWrong(const TReason& problem)
{
  const std::vector<TReasonArgument>& arguments = problem.Arguments();
  if (problem.Form() && std::strncmp(problem.Form(), "%1 ", 3) == 0 && !arguments.empty() &&
      arguments.front().Kind == TReasonArgument::TKind::Reason)
    return WhatIsWrong(*arguments.front().Nested);
  return problem;
}

}  // namespace

std::unique_ptr<TGameFile> LoadGameFile(const TFileKind& kind, const std::string& path, TReason* damage, TReason* error,
                                        Files::TRecovery how, TRead read)
{
  std::error_code ec;
  if (TBinaryFile::FileLength(path) < 0 || fs::is_directory(fs::u8path(path), ec)) {
    Fail(error, TReason(Reasons::FileNotOpened, {path}));
    return nullptr;
  }
  std::unique_ptr<TGameFile> file = kind.NewGameFile();
  file->ReadValuesOnly(read != TRead::Whole, read == TRead::ValuesInPlace);
  TReason problem;
  const bool whole = file->Load(path, &problem, how);
  // Another run saving the file: nothing was read, not even a part.
  if (file->Busy()) {
    Fail(error, TReason(Reasons::FileNotUsable, {path, problem}));
    return nullptr;
  }
  if (damage)
    *damage = whole ? TReason() : problem;
  else if (!whole) {
    Fail(error, TReason(Reasons::FileNotUsable, {path, WhatIsWrong(problem)}));
    return nullptr;
  }
  return file;
}

namespace {

// The values in which `records` differ from `before`, their Snapshot() taken before a change, as
// Compare lists them against the file as it was: the new value as This, the old one as Other.
std::vector<TDifference> ChangesSince(TRecordsAdapter& records, const std::any& before)
{
  std::vector<TDifference> changes;
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i) || records.ChangedValues(i, before) == 0)
      continue;
    for (int f = 0; f < static_cast<int>(records.Fields().size()); ++f)
      changes.push_back(
          {records.Name(i), i, i, records.Fields()[static_cast<size_t>(f)], records.Value(i, f), std::string()});
  }
  // The old values, from the records put back as they were.
  const std::any after = records.Snapshot();
  records.Restore(before);
  std::vector<TDifference> differing;
  for (TDifference& change : changes) {
    change.Other = records.Value(change.Index, records.FieldIndex(change.Field));
    if (change.Other != change.This)
      differing.push_back(std::move(change));
  }
  records.Restore(after);
  return differing;
}

}  // namespace

bool UpdateGameFile(const TFileKind& kind, const std::string& path, const TApplier& apply, bool save,
                    TFileUpdate& update, TReason* error, TRead read)
{
  update = TFileUpdate();
  // Loaded once: the data is checked and applied to these records, which the file's own save
  // then writes. A dry run changes nothing, beside the file either.
  std::unique_ptr<TGameFile> file =
      LoadGameFile(kind, path, nullptr, error, save ? Files::TRecovery::SetRight : Files::TRecovery::Inspect, read);
  if (!file)
    return false;
  // The working copies an interrupted import or patch of an earlier version left beside the file
  // went as it was opened (Files::RecoverInterruptedRuns).
  TRecordsAdapter& records = file->Records();
  // A dry run tells each value against the records as they were.
  std::any before;
  if (!save)
    before = records.Snapshot();
  // One parse and one check of the data, applied all or nothing.
  update.Report = apply(records, true);
  if (update.Report.Blocked() || update.Report.Changes == 0)
    return true;
  if (!save) {
    update.Changes = ChangesSince(records, before);
    return true;
  }
  TReason why;
  if (!TCommandFiles::Writable(Files::ResolveLinks(path), &why))
    return Fail(error, TReason(Reasons::NothingWrittenAfter, {why}));
  // The save checks that the file is still the one read and makes its backup, as the editor's
  // does; an interrupt waits until it is done.
  bool saved = false;
  {
    const Interrupts::TUninterrupted wait;
    saved = file->Save();
  }
  // The file class's message says what was not saved and why, and what became of the file.
  if (!saved)
    return Fail(error, TReason(Reasons::FileNotSaved, {path, file->Error()}));
  update.Saved = true;
  return true;
}

std::vector<std::string> DataFilePaths(const TRecordsAdapter&, const std::string& output, TFormat) { return {output}; }

const TRecordsForm ValueRecordsForm{false, nullptr, nullptr, DataFilePaths, ValueLine, false};
const TRecordsForm TextRecordsForm{true, ExportScripts, ImportScripts, ScriptFolderPaths, TextLines, true};

bool ExportWouldReplace(const TRecordsAdapter& records, const std::string& output, TFormat format,
                        const std::string& file, std::string* target)
{
  // A folder of many files is told apart from the game file by one look at the folder.
  const std::vector<std::string> paths = records.Kind().Form.ExportedPaths(records, output, format);
  const int named = Files::FirstNaming(paths, file);
  if (named < 0)
    return false;
  if (target)
    *target = paths[static_cast<size_t>(named)];
  return true;
}

}  // namespace Exchange

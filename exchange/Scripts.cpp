// A scene's scripts as one text file each, with an index file, and reading them back.
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "binfile/FileSystem.h"
#include "binfile/SafeReplacement.h"
#include "binfile/WholeFile.h"
#include "exchange/Apply.h"
#include "exchange/Csv.h"
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace Exchange {

namespace fs = std::filesystem;

std::string ScriptFileName(int index, const std::string& name)
{
  std::string number = IntToStr(index);
  if (number.size() < 5)
    number.insert(0, 5 - number.size(), '0');
  std::string safe;
  for (const char c : name.substr(0, 64)) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    safe += plain ? c : '_';
  }
  return number + "_" + safe + ".txt";
}

namespace {

// The path of a file in the folder `folder` is this followed by its name (which has no folder of
// its own), as `folder / name` would give it; thousands of names are joined so without a path's
// parsing each.
std::string FolderPrefix(const fs::path& folder) { return (folder / "").u8string(); }

}  // namespace

std::vector<std::string> ScriptFolderPaths(const TRecordsAdapter& records, const std::string& output, TFormat format)
{
  std::vector<std::string> paths{output};
  const std::string prefix = FolderPrefix(fs::u8path(output));
  paths.push_back(prefix + (format == TFormat::Json ? "index.json" : "index.csv"));
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      paths.push_back(prefix + ScriptFileName(i, records.Name(i)));
  return paths;
}

bool ExportScripts(const TRecordsAdapter& records, const std::string& folder, TFormat indexFormat, TReason* error)
{
  const fs::path dir = fs::u8path(folder);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec))
    return Fail(error, TReason(Reasons::FolderNotMade, {folder}));
  // The scripts go in as UTF-8 text, each into a new file beside its name, put on the disk
  // together (one flush of the folder's volume where the system allows it) and then given their
  // names; the index comes last. A stop at any moment leaves every script file and the index
  // whole, old or new; before the names are given, new files beside them.
  Files::TFlushTogether flush(folder);
  const std::string prefix = FolderPrefix(dir);
  std::vector<std::unique_ptr<TSafeReplacement>> files;
  // The CSV index names the code page on every row, as a column a spreadsheet keeps.
  std::string csv = "\"Index\",\"Name\",\"File\",\"CodePage\"\r\n";
  std::string codePage;
  AppendCsvField(codePage, TCodePage::Game().Name(), true);
  std::string json = "{\n  \"kind\": ";
  AppendJsonString(json, records.Kind().Name);
  json += ",\n  \"codePage\": ";
  AppendJsonString(json, TCodePage::Game().Name());
  json += ",\n  \"scripts\": [";
  bool first = true;
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = GameToUtf8(records.Name(i));
    const std::string file = ScriptFileName(i, records.Name(i));
    // Unmarked: no opening of a game file looks into this folder, and a mark would hold a handle
    // for each of the files until they are all in place.
    files.push_back(std::make_unique<TSafeReplacement>(prefix + file, ".NEW", false));
    TReason why;
    if (!files.back()->Open(&why) || !files.back()->Write(GameToUtf8(records.Value(i, 0)), &why) ||
        !files.back()->Close(&why))
      return Fail(error, TReason(Reasons::ScriptFileNotWritten, {file, why}));
    csv += IntToStr(i) + ",";
    AppendCsvField(csv, name, true);
    csv += ",";
    AppendCsvField(csv, file, true);
    csv += "," + codePage + "\r\n";
    json += first ? "\n    {\n      \"Index\": " : ",\n    {\n      \"Index\": ";
    first = false;
    json += IntToStr(i) + ",\n      \"Name\": ";
    AppendJsonString(json, name);
    json += ",\n      \"File\": ";
    AppendJsonString(json, file);
    json += "\n    }";
  }
  json += first ? "]\n}\n" : "\n  ]\n}\n";
  std::vector<TSafeReplacement*> all;
  for (const auto& file : files)
    all.push_back(file.get());
  TReason why;
  if (!TSafeReplacement::CommitAll(all, flush, &why))
    return Fail(error, TReason(Reasons::ScriptFilesNotWritten, {why}));
  const bool csvIndex = indexFormat == TFormat::Csv;
  const std::string indexName = csvIndex ? "index.csv" : "index.json";
  // Unmarked, as the script files are.
  TSafeReplacement index(prefix + indexName, ".NEW", false);
  if (!index.Open(&why) || !index.Write(csvIndex ? csv : json, &why) || !index.Commit(&why))
    return Fail(error, TReason(Reasons::IndexFileNotWritten, {indexName, why}));
  return true;
}

namespace {

// Whether `file` may name a script file in the index's folder: a plain name, no path, no
// control character.
bool IsPlainFileName(const std::string& file)
{
  if (file.empty() || file == "." || file == "..")
    return false;
  return std::none_of(file.begin(), file.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || (static_cast<unsigned char>(c) < 0x20);
  });
}

const std::vector<std::string>& IndexLabels()
{
  static const std::vector<std::string> labels{"File", "CodePage"};
  return labels;
}

}  // namespace

TApplyReport ImportScripts(TRecordsAdapter& records, const std::string& path, bool apply, const TFileKinds& kinds)
{
  TApplyReport report;
  TProblems problems{report};
  const fs::path given = fs::u8path(path);
  std::error_code ec;
  fs::path folder = given;
  fs::path index;
  // Files found in the folder are read only as regular files: a link there is not followed, and
  // a named pipe is refused rather than waited on.
  bool inFolder = false;
  if (fs::is_directory(given, ec)) {
    inFolder = true;
    for (const char* name : {"index.csv", "index.json"})
      if (fs::exists(fs::symlink_status(given / name, ec))) {
        if (!index.empty()) {
          problems.Add(0, TReason(Reasons::BothIndexFiles));
          return report;
        }
        index = given / name;
      }
    if (index.empty()) {
      problems.Add(0, TReason(Reasons::NoIndexFile));
      return report;
    }
  } else {
    index = given;
    folder = given.parent_path();
  }
  std::string data;
  TReason why;
  if (fs::is_directory(fs::symlink_status(index, ec)) ||
      !(inFolder ? Files::ReadRegularFile(index.u8string(), data, &why)
                 : Files::ReadWholeFile(index.u8string(), data, &why))) {
    const std::string name = QuoteUtf8(index.filename().u8string());
    problems.Add(0, why.Empty() ? TReason(Reasons::IndexFileIsFolder, {name})
                                : TReason(Reasons::IndexFileUnreadable, {name, why}));
    return report;
  }
  const TTableShape shape{records.Kind(), IndexLabels(), "scripts", kinds};
  TRowApplier applier(records, TRowApplier::TKey::Index, report);
  bool otherCodePage = false;
  const auto readScript = [&](TDataRow& row) {
    std::string file;
    for (const auto& value : row.Values) {
      if (value.first == 0) {
        file = std::string(Trim(value.second));
        continue;
      }
      // The code page the scripts were exported in, where the index names it: the texts of another
      // one would come in as other bytes.
      const std::string page(Trim(value.second));
      int choice = 0;
      if (page.empty())
        continue;
      if (!TCodePage::ReadChoice(page, choice) || choice == 0) {
        problems.Add(row.Line, TReason(Reasons::NoCodePageColumn, {QuoteUtf8(page)}));
        return;
      }
      if (choice != TCodePage::Game().Number()) {
        if (std::exchange(otherCodePage, true))
          return;  // told once
        problems.Add(row.Line, TReason(Reasons::ScriptsOtherCodePage,
                                       {TCodePage::Windows(choice)->Name(), TCodePage::Game().Name()}));
        return;
      }
    }
    if (!IsPlainFileName(file)) {
      problems.Add(row.Line, TReason(Reasons::NoFileInFolder, {Quote(file)}));
      return;
    }
    const fs::path scriptPath = folder / fs::u8path(GameToUtf8(file));
    std::string bytes;
    std::string_view text;
    std::string converted;
    TReason failure;
    if (fs::is_directory(fs::symlink_status(scriptPath, ec)) ||
        !Files::ReadRegularFile(scriptPath.u8string(), bytes, &failure)) {
      problems.Add(row.Line, failure.Empty() ? TReason(Reasons::ScriptFileIsFolder, {Quote(file)})
                                             : TReason(Reasons::ScriptFileUnreadable, {Quote(file), failure}));
      return;
    }
    if (TReason unreadable; !FileText(bytes, text, converted, &unreadable)) {
      problems.Add(row.Line, TReason(Reasons::ScriptFileSays, {Quote(file), unreadable}));
      return;
    }
    row.Values.assign(1, {0, std::string()});
    char32_t refused = 0;
    if (!Utf8ToGame(text, row.Values[0].second, &refused)) {
      problems.Add(row.Line, TReason(Reasons::ScriptHoldsForeign, {Quote(file), CharacterWords(refused)}));
      return;
    }
    applier.Add(row);
  };
  if (ReadTable(data, shape, readScript, problems))
    applier.Finish(apply);
  return report;
}

}  // namespace Exchange

// A scene's scripts as one text file each, with an index file, and reading them back.
#include "binfile/Convert.h"
#include "binfile/WholeFile.h"
#include "exchange/Apply.h"
#include "exchange/Csv.h"
#include "exchange/Exchange.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Exchange {

using ordered_json = nlohmann::ordered_json;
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

bool ExportScripts(const TRecordsAdapter& records, const std::string& folder, TFormat indexFormat, std::string* error)
{
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    return false;
  };
  const fs::path dir = fs::u8path(folder);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec))
    return fail("the folder " + folder + " cannot be made");
  std::string csv = CsvLine({"Index", "Name", "File"});
  ordered_json scripts = ordered_json::array();
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string file = ScriptFileName(i, records.Name(i));
    std::string why;
    if (!Files::WriteWholeFile((dir / fs::u8path(file)).u8string(), records.Value(i, 0), &why))
      return fail("the script file " + file + " cannot be written (" + why + ")");
    csv += CsvLine({IntToStr(i), Latin1ToUtf8(records.Name(i)), file});
    scripts.push_back({{"Index", i}, {"Name", Latin1ToUtf8(records.Name(i))}, {"File", file}});
  }
  ordered_json root;
  root["kind"] = records.Kind().Name;
  root["scripts"] = std::move(scripts);
  const bool csvIndex = indexFormat == TFormat::Csv;
  const std::string indexName = csvIndex ? "index.csv" : "index.json";
  std::string why;
  if (!Files::WriteWholeFile((dir / indexName).u8string(), csvIndex ? csv : root.dump(2) + "\n", &why))
    return fail("the index file " + indexName + " cannot be written (" + why + ")");
  return true;
}

TApplyReport ImportScripts(TRecordsAdapter& records, const std::string& path, bool apply, const TFileKinds& kinds)
{
  TApplyReport report;
  TProblems problems{report.Problems};
  const fs::path given = fs::u8path(path);
  std::error_code ec;
  fs::path folder = given;
  fs::path index;
  if (fs::is_directory(given, ec)) {
    for (const char* name : {"index.csv", "index.json"})
      if (index.empty() && fs::exists(given / name, ec))
        index = given / name;
    if (index.empty()) {
      problems.Add(0, "the folder holds no index.csv or index.json");
      return report;
    }
  } else {
    index = given;
    folder = given.parent_path();
  }
  std::string data;
  if (!Files::ReadWholeFile(index.u8string(), data)) {
    problems.Add(0, "the index file " + index.filename().u8string() + " cannot be read");
    return report;
  }
  const TTableShape shape{records.Kind(), {"File"}, "scripts", kinds};
  std::vector<TDataRow> rows;
  if (!ReadTable(data, shape, rows, problems))
    return report;
  const int scriptField = 0;
  for (TDataRow& row : rows) {
    std::string file;
    for (const auto& [label, value] : row.Values)
      if (label == "File")
        file = Trim(value);
    row.Values.clear();
    if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\:") != std::string::npos) {
      problems.Add(row.Line, "the File " + Quoted(file) + " is no file name in the folder");
      continue;
    }
    std::string script;
    if (!Files::ReadWholeFile((folder / fs::u8path(Latin1ToUtf8(file))).u8string(), script)) {
      problems.Add(row.Line, "the script file " + Quoted(file) + " cannot be read");
      continue;
    }
    row.Values.emplace_back(records.Fields()[scriptField], script);
  }
  if (!report.Problems.empty())
    return report;
  ApplyByIndex(records, rows, apply, report);
  return report;
}

}  // namespace Exchange

// Export of every record as CSV or JSON, and the import of such data.
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Apply.h"
#include "exchange/Csv.h"
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <algorithm>
#include <optional>

namespace Exchange {

std::optional<TFormat> FormatOfFileName(const std::string& path)
{
  const size_t dot = path.find_last_of("./\\");
  if (dot == std::string::npos || path[dot] != '.')
    return std::nullopt;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (extension == "json")
    return TFormat::Json;
  if (extension == "csv")
    return TFormat::Csv;
  return std::nullopt;
}

namespace {

// A game text as a JSON string, as AppendJsonString of GameAsUtf8 writes it: in one pass over the
// text where it is ASCII that needs no escape (every number, most names).
void AppendGameTextJson(std::string& out, std::string_view game, std::string& converted, bool keepsAscii)
{
  const bool plain = keepsAscii && std::all_of(game.begin(), game.end(), [](char c) {
                       const auto b = static_cast<unsigned char>(c);
                       return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
                     });
  if (!plain)
    return AppendJsonString(out, GameAsUtf8(game, converted));
  out += '"';
  out.append(game.data(), game.size());
  out += '"';
}

}  // namespace

std::string ExportRecords(const TRecordsAdapter& records, TFormat format)
{
  const std::vector<std::string>& fields = records.Fields();
  const int fieldCount = static_cast<int>(fields.size());
  std::vector<char> textField(fields.size());
  for (int f = 0; f < fieldCount; ++f)
    textField[static_cast<size_t>(f)] = records.IsText(f);
  std::string out;
  std::string converted;  // a text that is not ASCII, as UTF-8
  // Once the first record is written, room for as many more of its length as there can be: the
  // text is not copied again and again as it grows.
  bool reserved = false;
  const auto reserve = [&](size_t start, int index) {
    if (!reserved)
      out.reserve(out.size() + (out.size() - start) * static_cast<size_t>(records.Count() - index) * 9 / 8 + 64);
    reserved = true;
  };
  if (format == TFormat::Csv) {
    // Every text is quoted: the labels, the names and the values of text fields.
    out += "\"Index\",\"Name\"";
    for (const std::string& label : fields) {
      out += ',';
      AppendCsvField(out, label, true);
    }
    out += "\r\n";
    for (int i = 0; i < records.Count(); ++i) {
      if (!records.Listed(i))
        continue;
      const size_t start = out.size();
      out += IntToStr(i);
      out += ',';
      AppendCsvField(out, GameAsUtf8(records.Name(i), converted), true);
      for (int f = 0; f < fieldCount; ++f) {
        out += ',';
        AppendCsvField(out, GameAsUtf8(records.Value(i, f), converted), textField[static_cast<size_t>(f)]);
      }
      out += "\r\n";
      reserve(start, i);
    }
    return out;
  }
  // As nlohmann-json's dump(2) writes it, each value a text.
  std::vector<std::string> keys;
  for (const std::string& label : fields) {
    keys.emplace_back(",\n      ");
    AppendJsonString(keys.back(), label);
    keys.back() += ": ";
  }
  out += "{\n  \"kind\": ";
  AppendJsonString(out, records.Kind().Name);
  out += ",\n  \"codePage\": ";
  AppendJsonString(out, TCodePage::Game().Name());
  out += ",\n  \"records\": [";
  const bool keepsAscii = TCodePage::Game().KeepsAscii();
  bool first = true;
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const size_t start = out.size();
    out += first ? "\n    {\n      \"Index\": " : ",\n    {\n      \"Index\": ";
    first = false;
    out += IntToStr(i);
    out += ",\n      \"Name\": ";
    AppendGameTextJson(out, records.Name(i), converted, keepsAscii);
    for (int f = 0; f < fieldCount; ++f) {
      out += keys[static_cast<size_t>(f)];
      AppendGameTextJson(out, records.Value(i, f), converted, keepsAscii);
    }
    out += "\n    }";
    reserve(start, i);
  }
  out += first ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

TApplyReport ImportRecords(TRecordsAdapter& records, std::string_view data, bool apply, const TFileKinds& kinds,
                           const TImportOptions& options)
{
  TApplyReport report;
  TProblems problems{report};
  // Made anew, with the report, when the data is read again from its beginning.
  std::optional<TRowApplier> applier;
  const auto start = [&] {
    report = TApplyReport();
    applier.emplace(records, TRowApplier::TKey::Index, report);
    applier->RefuseMisreadText(!options.TakeMisreadText);
  };
  start();
  if (ReadTable(
          data, RecordsShape(records, kinds), [&](TDataRow& row) { applier->Add(row); }, problems, start))
    applier->Finish(apply);
  return report;
}

}  // namespace Exchange

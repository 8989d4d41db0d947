// Export of every record as CSV or JSON, and the import of such data.
#include "binfile/Convert.h"
#include "exchange/Apply.h"
#include "exchange/Csv.h"
#include "exchange/Exchange.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <nlohmann/json.hpp>

namespace Exchange {

using ordered_json = nlohmann::ordered_json;

std::string ExportRecords(const TRecordsAdapter& records, TFormat format)
{
  const std::vector<std::string>& fields = records.Fields();
  if (format == TFormat::Csv) {
    std::vector<std::string> line{"Index", "Name"};
    line.insert(line.end(), fields.begin(), fields.end());
    std::string out = CsvLine(line);
    for (int i = 0; i < records.Count(); ++i) {
      if (!records.Listed(i))
        continue;
      line.assign({IntToStr(i), Latin1ToUtf8(records.Name(i))});
      for (int f = 0; f < static_cast<int>(fields.size()); ++f)
        line.push_back(Latin1ToUtf8(records.Value(i, f)));
      out += CsvLine(line);
    }
    return out;
  }
  ordered_json list = ordered_json::array();
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    ordered_json record;
    record["Index"] = i;
    record["Name"] = Latin1ToUtf8(records.Name(i));
    for (int f = 0; f < static_cast<int>(fields.size()); ++f)
      record[fields[static_cast<size_t>(f)]] = Latin1ToUtf8(records.Value(i, f));
    list.push_back(std::move(record));
  }
  ordered_json root;
  root["kind"] = records.Kind().Name;
  root["records"] = std::move(list);
  return root.dump(2) + "\n";
}

TApplyReport ImportRecords(TRecordsAdapter& records, const std::string& data, bool apply, const TFileKinds& kinds)
{
  TApplyReport report;
  TProblems problems{report.Problems};
  std::vector<TDataRow> rows;
  if (!ReadTable(data, RecordsShape(records, kinds), rows, problems))
    return report;
  ApplyByIndex(records, rows, apply, report);
  return report;
}

}  // namespace Exchange

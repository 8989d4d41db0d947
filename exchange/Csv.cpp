#include "exchange/Csv.h"

namespace Exchange {

bool ReadCsv(const std::string& text, std::vector<TCsvRecord>& records, int& errorLine, std::string& error)
{
  records.clear();
  int line = 1;
  size_t i = 0;
  const size_t n = text.size();
  // Steps over the line break at `i` (CR LF, LF or CR), counting the line.
  auto skipBreak = [&] {
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
      ++i;
    ++i;
    ++line;
  };
  auto isBreak = [&](size_t k) { return text[k] == '\r' || text[k] == '\n'; };

  while (i < n) {
    TCsvRecord record;
    record.Line = line;
    bool endOfRecord = false;
    while (!endOfRecord) {
      std::string field;
      if (i < n && text[i] == '"') {
        const int opened = line;
        ++i;
        bool closed = false;
        while (i < n) {
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (isBreak(i)) {
            // A line break inside quotes belongs to the field, as it was written.
            const size_t from = i;
            skipBreak();
            field.append(text, from, i - from);
            continue;
          }
          field += text[i++];
        }
        if (!closed) {
          errorLine = opened;
          error = "a quoted value that begins on this line is never closed (the file may be cut short)";
          return false;
        }
        if (i < n && text[i] != ',' && !isBreak(i)) {
          errorLine = line;
          error = "a quoted value is followed by other text before the next comma";
          return false;
        }
      } else {
        while (i < n && text[i] != ',' && !isBreak(i))
          field += text[i++];
      }
      record.Fields.push_back(std::move(field));
      if (i >= n) {
        endOfRecord = true;
      } else if (text[i] == ',') {
        ++i;
      } else {
        skipBreak();
        endOfRecord = true;
      }
    }
    bool blank = true;
    for (const std::string& f : record.Fields)
      blank = blank && f.empty();
    if (!blank)
      records.push_back(std::move(record));
  }
  return true;
}

std::string CsvField(const std::string& field)
{
  const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos ||
                      (!field.empty() &&
                       (field.front() == ' ' || field.back() == ' ' || field.front() == '\t' || field.back() == '\t'));
  if (!quoted)
    return field;
  std::string out = "\"";
  for (const char c : field) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvLine(const std::vector<std::string>& fields)
{
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      out += ',';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
  return out;
}

}  // namespace Exchange

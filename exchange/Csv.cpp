/*
 * Reads and writes CSV text. TCsvReader walks the string_view it holds with a position and a line
 * counter, returning one record per Next call. It reuses the record's field strings from call to
 * call, and Stop moves the position to the end so that every later Next returns false.
 * CsvSeparator guesses the separator from the first line that has content. ReadCsv collects every
 * record with the comma separator. AppendCsvField quotes and doubles quotes when needed, and
 * CsvField and CsvLine are built on it.
 */
#include "exchange/Csv.h"

namespace Exchange {

// Moving `at_` to the end makes Next's loop finish, so any further Next returns false with an
// empty record while the error stays set.
bool TCsvReader::Stop(int line, const TReasonForm& why)
{
  errorLine_ = line;
  error_ = TReason(why);
  at_ = text_.size();
  return false;
}

bool TCsvReader::Next(TCsvRecord& record)
{
  const std::string_view text = text_;
  const size_t n = text.size();
  // The end of the run of characters from `from` that are none of a, b and c (or n). Checked a
  // character at a time: string_view's find_first_of searches its set anew for each character.
  const auto runEnd = [&](size_t from, char a, char b, char c) {
    while (from < n && text[from] != a && text[from] != b && text[from] != c)
      ++from;
    return from;
  };
  // Steps over the line break at `at_` (CR LF, LF or CR), counting the line.
  auto skipBreak = [&] {
    if (text[at_] == '\r' && at_ + 1 < n && text[at_ + 1] == '\n')
      ++at_;
    ++at_;
    ++line_;
  };
  // Repeats until a record with some non-empty field is found. A record that ends blank is passed
  // over and the next one read into the same `record`.
  while (at_ < n) {
    record.Line = line_;
    size_t fields = 0;
    bool blank = true;
    for (bool endOfRecord = false; !endOfRecord;) {
      // Field strings are kept from the previous call and only added when a record has more
      // fields. The resize below drops the extra ones.
      if (fields == record.Fields.size())
        record.Fields.emplace_back();
      std::string& field = record.Fields[fields++];
      field.clear();
      if (at_ < n && text[at_] == '"') {
        // The line where the quote opened, so an unclosed quote is reported where it began, not at
        // the end of the text.
        const int opened = line_;
        ++at_;
        for (;;) {
          const size_t stop = runEnd(at_, '"', '\r', '\n');
          if (stop == n)
            return Stop(opened, Reasons::QuoteNeverClosed);
          field.append(text, at_, stop - at_);
          at_ = stop;
          if (text[at_] != '"') {
            // A line break inside quotes belongs to the field, as it was written.
            const size_t from = at_;
            skipBreak();
            field.append(text, from, at_ - from);
            continue;
          }
          // A doubled quote inside a quoted field stands for one quote character.
          if (at_ + 1 < n && text[at_ + 1] == '"') {
            field += '"';
            at_ += 2;
            continue;
          }
          ++at_;
          break;
        }
        // After a closing quote only the separator, a line break or the end may follow, so
        // `"ab"c,` is refused. Any separator other than comma or semicolon gets the tab wording.
        if (at_ < n && text[at_] != separator_ && text[at_] != '\r' && text[at_] != '\n')
          return Stop(line_, separator_ == ','   ? Reasons::TextAfterQuoteComma
                             : separator_ == ';' ? Reasons::TextAfterQuoteSemicolon
                                                 : Reasons::TextAfterQuoteTab);
      } else {
        const size_t stop = runEnd(at_, separator_, '\r', '\n');
        field.append(text, at_, stop - at_);
        at_ = stop;
      }
      // A record is blank only if every field is empty. That includes a line of bare separators
      // such as `,,` and a line holding just `""`.
      blank = blank && field.empty();
      // At the end of the text the record ends without a break. A trailing separator still opens a
      // field, so "a," gives "a" and "".
      if (at_ >= n) {
        endOfRecord = true;
      } else if (text[at_] == separator_) {
        ++at_;
      } else {
        skipBreak();
        endOfRecord = true;
      }
    }
    record.Fields.resize(fields);
    if (!blank)
      return true;
  }
  record.Fields.clear();
  return false;
}

// Quotes switch the quoted state and hide what is inside them. A comma outside quotes settles on
// comma at once, even after semicolons on the same line. A line break ends the scan only once
// content or a semicolon has been seen, so blank lines at the start are passed over. Tabs count
// only on a line that has content.
char CsvSeparator(std::string_view text)
{
  bool quoted = false;
  bool semicolon = false;
  bool tab = false;
  bool content = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      content = true;
    } else if (quoted) {
      continue;
    } else if (c == ',') {
      return ',';
    } else if (c == ';') {
      semicolon = true;
    } else if (c == '\t') {
      tab = true;
    } else if (c == '\r' || c == '\n') {
      if (content || semicolon)
        break;
    } else {
      content = true;
    }
  }
  return semicolon ? ';' : tab && content ? '\t' : ',';
}

// `records` is cleared first. On damaged quoting it holds the records read before the damage, and
// an empty Error() tells a normal end apart from damage.
bool ReadCsv(const std::string& text, std::vector<TCsvRecord>& records, int* errorLine, TReason* error)
{
  records.clear();
  TCsvReader reader(text);
  TCsvRecord record;
  while (reader.Next(record))
    records.push_back(record);
  if (reader.Error().Empty())
    return true;
  if (errorLine)
    *errorLine = reader.ErrorLine();
  return Fail(error, reader.Error());
}

void AppendCsvField(std::string& out, std::string_view field, bool text)
{
  // A semicolon also forces quotes, so the field stays whole for a reader that takes semicolons as
  // the separator.
  const bool quoted = text || field.find_first_of(",\"\r\n;") != std::string_view::npos ||
                      (!field.empty() &&
                       (field.front() == ' ' || field.back() == ' ' || field.front() == '\t' || field.back() == '\t'));
  if (!quoted) {
    out += field;
    return;
  }
  out += '"';
  // Copies up to and including each quote, then adds a second one, so a"b becomes "a""b".
  for (size_t from = 0;;) {
    const size_t quote = field.find('"', from);
    if (quote == std::string_view::npos) {
      out.append(field, from);
      break;
    }
    out.append(field, from, quote + 1 - from);
    out += '"';
    from = quote + 1;
  }
  out += '"';
}

std::string CsvField(std::string_view field, bool text)
{
  std::string out;
  AppendCsvField(out, field, text);
  return out;
}

std::string CsvLine(const std::vector<std::string>& fields)
{
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      out += ',';
    AppendCsvField(out, fields[i]);
  }
  out += "\r\n";
  return out;
}

}  // namespace Exchange

#pragma once
#include "binfile/Reason.h"

#include <string>
#include <string_view>
#include <vector>

// CSV as RFC 4180 gives it: fields separated by commas, records by line breaks, a field that
// holds a comma, a quote or a line break enclosed in quotes with its quotes doubled. Read with
// semicolons as the separator too, as spreadsheets in some languages save it.
//
// Written by hand: the CSV library Debian offers (libcsv) has no MinGW build, and this code
// must build for Windows with MinGW as well.
namespace Reasons {
inline constexpr TReasonForm QuoteNeverClosed =
    VELKORA_REASON("Reason", "a quoted value that begins on this line is never closed (the file may be cut short)");
inline constexpr TReasonForm TextAfterQuoteComma =
    VELKORA_REASON("Reason", "a quoted value is followed by other text before the next comma");
inline constexpr TReasonForm TextAfterQuoteSemicolon =
    VELKORA_REASON("Reason", "a quoted value is followed by other text before the next semicolon");
inline constexpr TReasonForm TextAfterQuoteTab =
    VELKORA_REASON("Reason", "a quoted value is followed by other text before the next tab");
}  // namespace Reasons

namespace Exchange {

struct TCsvRecord {
  int Line = 0;  // line of the file on which the record begins (from 1)
  std::vector<std::string> Fields;
};

// Reads the records of `text` (without a byte-order mark) one at a time, so that a long file
// costs the memory of one record. Records end at CR LF, LF or a lone CR; records whose fields are
// all empty (blank lines) are skipped. A quoted field must be closed before the end of the text,
// and its closing quote followed by the separator or a line break.
class TCsvReader {
public:
  explicit TCsvReader(std::string_view text, char separator = ',') : text_(text), separator_(separator) {}
  // The next record into `record`; false at the end of the text or at damaged quoting, which
  // Error() and ErrorLine() then tell.
  bool Next(TCsvRecord& record);
  const TReason& Error() const { return error_; }
  int ErrorLine() const { return errorLine_; }
  // Whether nothing but blanks and line breaks follows the last record read.
  bool AtEnd() const { return text_.find_first_not_of(" \t\r\n", at_) == std::string_view::npos; }

private:
  // Stops reading at damaged quoting on `line`: false, with Error() and ErrorLine() set.
  bool Stop(int line, const TReasonForm& why);

  std::string_view text_;
  char separator_;
  size_t at_ = 0;
  int line_ = 1;
  TReason error_;
  int errorLine_ = 0;
};

// The separator of `text`: a semicolon when the first line that is not blank holds semicolons
// outside quotes and no comma there, else a tab when it holds tabs and no comma (the tab-separated
// text spreadsheets save as "Unicode Text"), else a comma.
char CsvSeparator(std::string_view text);

// Every record of `text`, read with commas as the separator; false at damaged quoting, with
// `errorLine` and `error` (each may be null) saying where and what.
bool ReadCsv(const std::string& text, std::vector<TCsvRecord>& records, int* errorLine, TReason* error);

// One field as it is written: quoted when `text` is true (a text column, which spreadsheets then
// keep as text instead of guessing a number or a date in it) or when it holds a comma, a quote, a
// line break or blanks at either end.
std::string CsvField(std::string_view field, bool text = false);
void AppendCsvField(std::string& out, std::string_view field, bool text = false);
// One record: its fields joined by commas, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace Exchange

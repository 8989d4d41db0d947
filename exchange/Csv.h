#pragma once
#include <string>
#include <vector>

// CSV as RFC 4180 gives it: fields separated by commas, records by line breaks, a field that
// holds a comma, a quote or a line break enclosed in quotes with its quotes doubled.
//
// Written by hand: the CSV library Debian offers (libcsv) has no MinGW build, and this code
// must build for Windows with MinGW as well.
namespace Exchange {

struct TCsvRecord {
  int Line = 0;  // line of the file on which the record begins (from 1)
  std::vector<std::string> Fields;
};

// Reads `text` (without a byte-order mark). Records end at CR LF, LF or a lone CR; records
// whose fields are all empty (blank lines) are skipped. False when a quoted field is not
// closed before the end of the text, or a closing quote is followed by anything but a comma or
// a line break; `errorLine` and `error` then say where and what.
bool ReadCsv(const std::string& text, std::vector<TCsvRecord>& records, int& errorLine, std::string& error);

// One field as it is written: quoted when it holds a comma, a quote, a line break or blanks at
// either end.
std::string CsvField(const std::string& field);
// One record: its fields joined by commas, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace Exchange

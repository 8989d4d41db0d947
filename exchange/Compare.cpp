// The comparison of two files of one kind, record by record and value by value.
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Apply.h"
#include "exchange/Exchange.h"
#include "exchange/Table.h"
#include "exchange/Text.h"

#include <cstdint>
#include <map>
#include <set>

namespace Exchange {

// Lists the differences between two files of one kind. PairByName gives, for each record here, the
// index of its partner in `other`, or a negative number when it has none. A listed record without
// a partner gives one difference with OtherIndex -1. A paired record gives one difference for each
// field whose values differ as strings. Then each listed record of `other` that no record here
// took gives one difference with Index -1.
std::vector<TDifference> Compare(const TRecordsAdapter& records, const TRecordsAdapter& other)
{
  std::vector<TDifference> differences;
  // Indexed by this file's record index, so it holds an entry for every record, listed or not.
  const std::vector<int> pairs = PairByName(records, other);
  std::set<int> paired;
  const int fieldCount = static_cast<int>(records.Fields().size());
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = records.Name(i);
    const int j = pairs[static_cast<size_t>(i)];
    if (j < 0) {
      // Field and both values stay empty; DifferencesText reads Index and OtherIndex to tell which
      // kind of line to write.
      differences.push_back({name, i, -1, std::string(), std::string(), std::string()});
      continue;
    }
    // Remembered so that the second loop reports only the other file's records that no record here
    // took.
    paired.insert(j);
    for (int f = 0; f < fieldCount; ++f) {
      const std::string mine = records.Value(i, f);
      const std::string theirs = other.Value(j, f);
      if (mine != theirs)
        differences.push_back({name, i, j, records.Fields()[static_cast<size_t>(f)], mine, theirs});
    }
  }
  for (int j = 0; j < other.Count(); ++j)
    if (other.Listed(j) && !paired.count(j))
      differences.push_back({other.Name(j), -1, j, std::string(), std::string(), std::string()});
  return differences;
}

std::string JsonString(const std::string& text)
{
  const auto escaped = [](uint32_t code) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
      out += digits[(code >> shift) & 0xF];
    return out;
  };
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '"' || c == '\\')
        out += {'\\', static_cast<char>(c)};
      else if (c == '\n')
        out += "\\n";
      else if (c == '\r')
        out += "\\r";
      else if (c == '\t')
        out += "\\t";
      else if (c < 0x20 || c == 0x7F)
        out += escaped(c);
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The sequence length comes from the lead byte: F0 and above give 4, E0 give 3, C0 give 2. A
    // continuation byte (80–BF) gives 0 and is taken as invalid.
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (length == 0 || !TCodePage::IsUtf8(std::string_view(text).substr(i, length))) {
      // Only the one bad byte is replaced and skipped, so the bytes after it are tried again as
      // starts of their own.
      out += escaped(0xFFFD);
      ++i;
      continue;
    }
    // 0x7F >> length keeps the lead byte's payload bits, and each continuation byte adds six. For
    // example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    uint32_t code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // Outside ASCII, a code of 0x9F or less is a C1 control (0x80–0x9F). These and the two line
    // and paragraph separators are escaped so that they cannot act as line breaks in the output.
    if (code <= 0x9F || code == 0x2028 || code == 0x2029)
      out += escaped(code);
    else
      out.append(text, i, length);
    i += length;
  }
  return out + "\"";
}

namespace {

// `"<name>" (record <i>)`, the start of each line of the listings.
std::string RecordText(const std::string& name, int index)
{
  return JsonString(GameToUtf8(name)) + " (record " + IntToStr(index) + ")";
}

std::string ValueText(const std::string& value) { return JsonString(GameToUtf8(value)); }

}  // namespace

// Writes one line per difference, with a shape chosen by which index is negative. A paired line
// names the other file's index only when it differs. For example, Index 4, OtherIndex 6 and field
// Speed give `"Tank" (record 4, 6 in the other file): Speed is "90" here, "80" in the other file`.
std::string DifferencesText(const std::vector<TDifference>& differences)
{
  std::string text;
  for (const TDifference& d : differences) {
    if (d.Index < 0) {
      text += JsonString(GameToUtf8(d.Record)) + " (record " + IntToStr(d.OtherIndex) +
              " of the other file): not in this file\n";
    } else if (d.OtherIndex < 0) {
      text += RecordText(d.Record, d.Index) + ": not in the other file\n";
    } else {
      text += JsonString(GameToUtf8(d.Record)) + " (record " + IntToStr(d.Index) +
              (d.OtherIndex != d.Index ? ", " + IntToStr(d.OtherIndex) + " in the other file" : "") + "): " + d.Field +
              " is " + ValueText(d.This) + " here, " + ValueText(d.Other) + " in the other file\n";
    }
  }
  return text;
}

namespace {

// A value's control characters as \xNN, so that it stays on its line.
std::string Escaped(const std::string& text)
{
  // Hex digits are uppercase, so a tab becomes \x09. Escaping happens before GameToUtf8, so the
  // escapes themselves are plain ASCII.
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      out += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
    else
      out += c;
  }
  return GameToUtf8(out);
}

}  // namespace

// A single line of the form `key = value`, with control characters escaped so that the value
// cannot break the line.
std::string ValueLine(const std::string& key, const std::string& value) { return key + " = " + Escaped(value) + "\n"; }

// Writes one `key | part` line for each line of the value. A CR just before an LF is dropped, and
// a final LF adds no empty line. For example, "a\r\nb\n" gives "k | a" and "k | b". A lone CR with
// no LF after it stays in and is escaped as \x0D. An empty value gives no lines at all.
std::string TextLines(const std::string& key, const std::string& value)
{
  std::string text;
  size_t start = 0;
  while (start < value.size()) {
    const size_t end = value.find('\n', start);
    size_t stop = end == std::string::npos ? value.size() : end;
    if (stop > start && end != std::string::npos && value[stop - 1] == '\r')
      --stop;
    text += key + " | " + Escaped(value.substr(start, stop - start)) + "\n";
    start = end == std::string::npos ? value.size() : end + 1;
  }
  return text;
}

// Lists every listed record's fields, one key per record, through the kind's Form.ValueLines. A
// record without a name is keyed by its index. A repeated name gets a count from its second record
// on.
std::string RecordLines(const TRecordsAdapter& records)
{
  std::string text;
  std::map<std::string, int> seen;
  const std::vector<std::string>& fields = records.Fields();
  for (int i = 0; i < records.Count(); ++i) {
    if (!records.Listed(i))
      continue;
    const std::string name = records.Name(i);
    // The count is per name. The first "Tank" is keyed "Tank" and the second "Tank #2". Empty
    // names are counted too, but they are keyed by index.
    const int n = ++seen[name];
    const std::string key =
        name.empty() ? "(record " + IntToStr(i) + ")" : Escaped(name) + (n > 1 ? " #" + IntToStr(n) : std::string());
    for (size_t f = 0; f < fields.size(); ++f) {
      const std::string value = records.Value(i, static_cast<int>(f));
      text += records.Kind().Form.ValueLines(key + ": " + fields[f], value);
    }
  }
  return text;
}

// Other is the value before and This the value after, so each line reads old -> new.
std::string ChangesText(const std::vector<TDifference>& changes)
{
  std::string text;
  for (const TDifference& c : changes)
    text +=
        RecordText(c.Record, c.Index) + ": " + c.Field + " " + ValueText(c.Other) + " -> " + ValueText(c.This) + "\n";
  return text;
}

// Shows the value the file now holds beside the change the patch expected to make from Was to New.
std::string ConflictsText(const std::vector<TConflict>& conflicts)
{
  std::string text;
  for (const TConflict& c : conflicts)
    text += RecordText(c.Record, c.Index) + ": " + c.Field + " is " + ValueText(c.Now) + " here; the patch changes " +
            ValueText(c.Was) + " to " + ValueText(c.New) + "\n";
  return text;
}

}  // namespace Exchange

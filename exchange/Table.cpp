#include "exchange/Table.h"

#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "binfile/Convert.h"
#include "exchange/Csv.h"
#include "exchange/JsonRead.h"
#include "exchange/Text.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace Exchange {

namespace {

// Columns that are not values.
constexpr int IndexColumn = -1;
constexpr int NameColumn = -2;
constexpr int UnknownColumn = -3;

// Labels named in one message at most.
constexpr size_t NamedLabelsAtMost = 10;

bool LooksLikeJson(std::string_view text)
{
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

// Steps through JSON text as export writes it: blanks counted by line, strings of printable
// ASCII without escapes, whole numbers. Each step is false where the text holds anything else,
// which the full reader then reads.
struct TPlainJson {
  const char* At;
  const char* const End;
  int Line = 1;

  void Blanks()
  {
    // Mostly there is none: this much is done where it is asked for.
    if (End == At || static_cast<unsigned char>(At[0]) <= ' ')
      SkipBlanks();
  }
  void SkipBlanks()
  {
    while (At < End) {
      const char c = *At++;
      if (c == ' ') {
        // Indentation: eight spaces at a time.
        for (; End - At >= 8; At += 8)
          if (const uint64_t other = EightBytes(At) ^ (EveryByte * ' ')) {
            At += LowestByte(other);
            break;
          }
      } else if (c == '\n') {
        ++Line;
      } else if (c != '\t' && c != '\r') {
        --At;
        return;
      }
    }
  }
  bool Take(char c)
  {
    Blanks();
    if (At >= End || *At != c)
      return false;
    ++At;
    return true;
  }
  // A string's text, at its opening quote.
  bool String(std::string_view& text)
  {
    if (At >= End || *At != '"')
      return false;
    const char* const first = ++At;
    for (; At < End; ++At) {
      const unsigned char c = static_cast<unsigned char>(*At);
      if (c == '"') {
        text = std::string_view(first, static_cast<size_t>(At++ - first));
        return true;
      }
      if (c < 0x20 || c >= 0x80 || c == '\\')
        return false;
    }
    return false;
  }
  // Whether the string at the opening quote is `text`, which holds no quote, backslash, control
  // character or byte above ASCII; steps over it when it is.
  bool Is(const std::string& text)
  {
    const size_t size = text.size();
    if (static_cast<size_t>(End - At) < size + 2 || *At != '"' || At[size + 1] != '"' ||
        !SameBytes(At + 1, text.data(), size))
      return false;
    At += size + 2;
    return true;
  }
  // A whole number as JSON writes it: 0, or digits that do not begin with 0.
  bool Whole(std::string_view& text)
  {
    const char* const first = At;
    if (At < End && *At == '0')
      ++At;
    else
      while (At < End && *At >= '0' && *At <= '9')
        ++At;
    text = std::string_view(first, static_cast<size_t>(At - first));
    return At > first;
  }
};

// `to` made `from`: written over where it has the same length, as the values of one column mostly
// have from row to row.
void Assign(std::string& to, std::string_view from)
{
  if (to.size() == from.size())
    std::memcpy(&to[0], from.data(), from.size());
  else
    to.assign(from.data(), from.size());
}

// Whether `text` is printable ASCII without a quote or backslash: a JSON string holds it as it is.
bool PlainText(const std::string& text)
{
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// Reads one table: the labels of its shape by name, and the labels it does not know.
class TTableReader {
public:
  TTableReader(const TTableShape& shape, const TRowSink& sink, TProblems& problems)
      : shape_(shape), sink_(sink), problems_(problems), seen_(shape.Labels.size())
  {
    for (size_t i = 0; i < shape.Labels.size(); ++i)
      columns_.emplace(shape.Labels[i], static_cast<int>(i));
    for (const char* label : {"Index", "Name"})
      order_.emplace_back(label, LookUp(label));
    for (size_t i = 0; i < shape.Labels.size(); ++i)
      order_.emplace_back(shape.Labels[i], static_cast<int>(i));
    orderSize_ = order_.size();
    plainLabels_ = std::all_of(order_.begin(), order_.end(), [](const auto& label) { return PlainText(label.first); });
  }

  bool ReadCsv(std::string_view text);
  bool ReadJson(std::string_view text);
  // Reads JSON `text` that holds records as export writes them: an object of a "kind" and a
  // "codePage" that fit, each at most once, and then the "records", a list of objects whose
  // members are the shape's labels, each at most once, with texts of printable ASCII without
  // escapes (and an Index that may be a whole number). It hands on the rows ReadJson would, with
  // no node tree between. False as soon as the text holds anything else, having handed on some
  // rows perhaps: ReadJson then reads the text from its beginning, for the same rows and refusals.
  bool ReadExported(std::string_view text);

private:
  // The column of a label: its position in the shape's labels, IndexColumn, NameColumn or
  // UnknownColumn. `after` is the column of the label before, or UnknownColumn.
  int ColumnOf(const std::string& label, int after = UnknownColumn) const
  {
    // Rows name their columns in the order export writes them, mostly: Index, Name, the labels.
    const size_t next = after == UnknownColumn ? 0
                        : after == IndexColumn ? 1
                        : after == NameColumn  ? 2
                                               : static_cast<size_t>(after) + 3;
    if (next < orderSize_) {
      const auto& [expected, column] = order_[next];
      if (expected.size() == label.size() && SameBytes(expected.data(), label.data(), label.size()))
        return column;
    }
    return LookUp(label);
  }
  int LookUp(const std::string& label) const
  {
    const auto found = columns_.find(label);
    if (found != columns_.end())
      return found->second;
    return label == "Index" ? IndexColumn : label == "Name" ? NameColumn : UnknownColumn;
  }
  // Notes a label the shape does not know; JSON rows repeat theirs, which count once (`distinct`).
  void Unknown(const std::string& label, int line, bool distinct);
  // Why the labels that the shape does not know are refused: the data may be of another kind.
  TReason UnknownLabelsReason() const;
  void JsonItem(const std::string& member, const TJsonNode& list, const std::string& key, TJsonNode& item);
  // Takes the members of a JSON record object into `row`: the values and, unless the table is
  // keyed, the record's "Index" and "Name" (a keyed table names its records by their keys).
  void ReadJsonRow(TJsonNode& object, TDataRow& row);
  // The kind of the shape's kinds that bears the name `name` (the last, were there two), or null.
  const TFileKind* KindNamed(std::string_view name) const
  {
    const TFileKind* named = nullptr;
    for (const TFileKind* k : shape_.Kinds)
      if (name == k->Name)
        named = k;
    return named;
  }
  // Why the "kind" member of the JSON document does not fit the shape's kind, or empty.
  bool KindFits(const TJsonNode& root, TReason* error) const;
  // Whether the "codePage" member of the JSON document, where it has one, names the code page the
  // game's text is read in now; false with `error` naming both otherwise.
  static bool CodePageFits(const TJsonNode& root, TReason* error);
  // The problems found since `mark` (a count of problems) are taken back.
  void TakeBack(int mark);

  const TTableShape& shape_;
  const TRowSink& sink_;
  TProblems& problems_;
  std::unordered_map<std::string, int> columns_;
  std::vector<std::pair<std::string, int>> order_;  // Index, Name and the labels, with their columns
  size_t orderSize_ = 0;
  bool plainLabels_ = false;                    // whether every label of order_ is PlainText
  std::vector<char> seen_;                      // per label, for one JSON row
  std::vector<std::string> unknown_;            // the first unknown labels, in order of appearance
  std::unordered_set<std::string> unknownSet_;  // of JSON rows, whose labels repeat
  int64_t unknownCount_ = 0;
  int unknownLine_ = 0;
  // Per other kind: its labels, and whether every unknown label is one of them.
  std::vector<std::unordered_set<std::string>> otherLabels_;
  std::vector<char> allOthers_;
  std::unordered_map<std::string, int> keyLines_;  // a keyed table's record names, with their lines
  TDataRow jsonRow_;                               // the row of the JSON item being read
  // Whether ASCII text is its own game text, so that a JSON string the reader found all ASCII
  // needs no decoding.
  const bool keepsAscii_ = TCodePage::Game().KeepsAscii();
};

void TTableReader::Unknown(const std::string& label, int line, bool distinct)
{
  if (distinct && !unknownSet_.insert(label).second)
    return;
  if (unknown_.empty()) {
    unknownLine_ = line;
    for (const TFileKind* other : shape_.Kinds) {
      const std::vector<std::string>& labels = other->Fields();
      otherLabels_.emplace_back(labels.begin(), labels.end());
      allOthers_.push_back(other != &shape_.Kind);
    }
  }
  ++unknownCount_;
  if (unknown_.size() < NamedLabelsAtMost)
    unknown_.push_back(label);
  for (size_t k = 0; k < otherLabels_.size(); ++k)
    allOthers_[k] = allOthers_[k] && otherLabels_[k].count(label) > 0;
}

TReason TTableReader::UnknownLabelsReason() const
{
  for (size_t k = 0; k < allOthers_.size(); ++k)
    if (allOthers_[k])
      return TReason(Reasons::DataForOtherKindHas,
                     {shape_.Kinds[k]->Name, shape_.Kind.Name, QuoteUtf8(unknown_.front())});
  std::string names;
  for (const std::string& label : unknown_)
    names += (names.empty() ? "" : ", ") + QuoteUtf8(label);
  const TReasonArgument list =
      unknownCount_ > static_cast<int64_t>(unknown_.size())
          ? TReasonArgument(
                TReason(Reasons::AndMore, {names, IntToStr(unknownCount_ - static_cast<int64_t>(unknown_.size()))}))
          : TReasonArgument(names);
  return TReason(unknownCount_ == 1 ? Reasons::ColumnNoValue : Reasons::ColumnsNoValues, {list, shape_.Kind.Name});
}

bool TTableReader::ReadCsv(std::string_view text)
{
  const char separator = CsvSeparator(text);
  TCsvReader reader(text, separator);
  TCsvRecord header;
  if (!reader.Next(header)) {
    problems_.Add(reader.ErrorLine(), reader.Error().Empty() ? TReason(Reasons::DataEmpty) : reader.Error());
    return false;
  }
  const int before = problems_.Count();
  std::vector<int> columns;
  columns.reserve(header.Fields.size());
  // Per label, then Index and Name: whether a column has named it.
  std::vector<char> named(shape_.Labels.size() + 2, 0);
  for (const std::string& field : header.Fields) {
    const std::string label(Trim(field));
    const int column = ColumnOf(label, columns.empty() ? UnknownColumn : columns.back());
    if (column == UnknownColumn) {
      Unknown(label, header.Line, false);
    } else {
      char& twice = named[column >= 0 ? static_cast<size_t>(column) : shape_.Labels.size() + (column == IndexColumn)];
      if (twice)
        problems_.Add(header.Line, TReason(Reasons::ColumnTwice, {QuoteUtf8(label)}));
      twice = 1;
    }
    columns.push_back(column);
  }
  const bool hasIndex = named[shape_.Labels.size() + 1] != 0;
  const bool hasName = named[shape_.Labels.size()] != 0;
  if (!unknown_.empty())
    problems_.Add(header.Line, UnknownLabelsReason());
  if (!hasIndex)
    problems_.Add(header.Line, TReason(Reasons::NoIndexColumn));
  if (!hasName)
    problems_.Add(header.Line, TReason(Reasons::NoNameColumn));
  if (problems_.Count() != before)
    return false;

  TCsvRecord record;
  TDataRow row;
  while (reader.Next(record)) {
    if (record.Fields.size() != columns.size()) {
      const bool cut = record.Fields.size() < columns.size() && reader.AtEnd();
      problems_.Add(record.Line, TReason(cut ? Reasons::RowCutShort : Reasons::RowLength,
                                         {IntToStr(static_cast<int64_t>(record.Fields.size())),
                                          IntToStr(static_cast<int64_t>(columns.size()))}));
      continue;
    }
    row.Line = record.Line;
    row.Spreadsheet = true;
    row.DecimalComma = separator == ';';
    row.HasIndex = row.HasName = false;
    row.Values.clear();
    bool decoded = true;
    for (size_t c = 0; c < columns.size(); ++c) {
      std::string& field = record.Fields[c];
      if (columns[c] == IndexColumn) {
        row.HasIndex = true;
        row.Index = Trim(field);
      } else if (columns[c] == NameColumn) {
        row.HasName = true;
        row.Name = std::move(field);
        decoded = Decode(row.Name, record.Line, "Name", problems_) && decoded;
      } else {
        row.Values.emplace_back(columns[c], std::move(field));
        decoded = Decode(row.Values.back().second, record.Line, FieldArgument(header.Fields[c]), problems_) && decoded;
      }
    }
    if (decoded)
      sink_(row);
  }
  if (!reader.Error().Empty()) {
    problems_.Add(reader.ErrorLine(), reader.Error());
    return false;
  }
  return true;
}

void TTableReader::ReadJsonRow(TJsonNode& object, TDataRow& row)
{
  std::fill(seen_.begin(), seen_.end(), 0);
  bool seenIndex = false;
  bool seenName = false;
  int last = UnknownColumn;
  // The row's values are written over those of the row before, whose texts keep their room.
  size_t values = 0;
  size_t held = row.Values.size();
  for (auto& [key, value] : object.Members) {
    const int column = ColumnOf(key, last);
    last = column;
    bool repeated = false;
    if (column == IndexColumn) {
      repeated = seenIndex;
      seenIndex = true;
    } else if (column == NameColumn) {
      repeated = seenName;
      seenName = true;
    } else if (column >= 0) {
      repeated = seen_[static_cast<size_t>(column)] != 0;
      seen_[static_cast<size_t>(column)] = 1;
    }
    if (repeated) {
      problems_.Add(value.Line, TReason(Reasons::RecordNamesTwice, {QuoteUtf8(key)}));
      continue;
    }
    if (shape_.Keyed && (column == IndexColumn || column == NameColumn)) {
      problems_.Add(value.Line, TReason(Reasons::KeyNoValueToChange, {QuoteUtf8(key)}));
      continue;
    }
    if (column == UnknownColumn) {
      Unknown(key, value.Line, true);
      continue;
    }
    if (column == IndexColumn) {
      if (value.Type != TJsonNode::Number && value.Type != TJsonNode::String) {
        problems_.Add(value.Line, TReason(Reasons::IndexNoNumber));
        continue;
      }
      row.HasIndex = true;
      row.Index = Trim(value.Text);
      continue;
    }
    if (value.Type != TJsonNode::String && value.Type != TJsonNode::Number) {
      problems_.Add(value.Line, TReason(Reasons::ValueTextOrNumber, {FieldArgument(key)}));
      continue;
    }
    if (column == NameColumn) {
      row.Name = value.Text;
      row.HasName = (value.Ascii && keepsAscii_) || Decode(row.Name, value.Line, key, problems_);
      continue;
    }
    if ((value.Ascii && keepsAscii_) || Decode(value.Text, value.Line, FieldArgument(key), problems_)) {
      if (values < held) {
        auto& [at, text] = row.Values[values];
        at = column;
        if (text.size() != value.Text.size() || !SameBytes(text.data(), value.Text.data(), text.size()))
          text = value.Text;
      } else {
        row.Values.emplace_back(column, value.Text);
        ++held;
      }
      ++values;
    }
  }
  row.Values.resize(values);
}

void TTableReader::JsonItem(const std::string& member, const TJsonNode& list, const std::string& key, TJsonNode& item)
{
  const bool records = shape_.Keyed ? member == shape_.ListKey && list.Type == TJsonNode::Object
                                    : (member.empty() || member == shape_.ListKey) && list.Type == TJsonNode::Array;
  if (!records) {
    if (shape_.OtherItems)
      shape_.OtherItems(member, list, key, item);
    return;
  }
  // One row serves every item, so that its list of values is not made anew for each.
  TDataRow& row = jsonRow_;
  row.Line = item.Line;
  row.HasIndex = row.HasName = false;
  row.Index.clear();
  row.Name.clear();
  if (shape_.Keyed) {
    row.HasName = true;
    row.Name = key;
    if (!Decode(row.Name, item.Line, TReason(Reasons::RecordNameWords), problems_))
      return;
    const auto [at, added] = keyLines_.emplace(row.Name, row.Line);
    if (!added) {
      problems_.Add(row.Line, TReason(Reasons::PatchNamesTwice, {Quote(row.Name), IntToStr(at->second)}));
      return;
    }
    if (item.Type != TJsonNode::Object) {
      problems_.Add(item.Line, TReason(Reasons::ChangesObject, {Quote(row.Name)}));
      return;
    }
  } else if (item.Type != TJsonNode::Object) {
    problems_.Add(item.Line, TReason(Reasons::RecordObject));
    return;
  }
  const int before = problems_.Count();
  ReadJsonRow(item, row);
  if (problems_.Count() == before)
    sink_(row);
}

bool TTableReader::KindFits(const TJsonNode& root, TReason* error) const
{
  const TJsonNode* declared = root.Find("kind");
  if (!declared)
    return true;
  const TFileKind* named = declared->Type == TJsonNode::String ? KindNamed(declared->Text) : nullptr;
  if (named == &shape_.Kind)
    return true;
  return Fail(error, named ? TReason(Reasons::DataForOtherKind, {named->Name, shape_.Kind.Name})
                           : TReason(Reasons::NoKindOfFile, {QuoteUtf8(declared->Text)}));
}

bool TTableReader::CodePageFits(const TJsonNode& root, TReason* error)
{
  const TJsonNode* declared = root.Find("codePage");
  if (!declared)
    return true;
  int choice = 0;
  if (declared->Type != TJsonNode::String || !TCodePage::ReadChoice(declared->Text, choice) || choice == 0) {
    return Fail(error, TReason(Reasons::NoCodePage, {QuoteUtf8(declared->Text)}));
  }
  const TCodePage& game = TCodePage::Game();
  if (choice == game.Number())
    return true;
  const std::string exported = TCodePage::Windows(choice)->Name();
  return Fail(error,
              TReason(Reasons::OtherCodePage,
                      {exported, game.Name().empty() ? TReasonArgument(TReason(Reasons::AnotherCodePage)) : game.Name(),
                       std::to_string(choice)}));
}

void TTableReader::TakeBack(int mark)
{
  TApplyReport& report = problems_.Report;
  const int listed = std::min(mark, ListedProblemsAtMost);
  report.Problems.resize(static_cast<size_t>(std::min(listed, static_cast<int>(report.Problems.size()))));
  report.Unlisted = std::max(mark - listed, 0);
}

bool TTableReader::ReadJson(std::string_view text)
{
  TJsonNode root;
  int errorLine = 0;
  TReason error;
  const int mark = problems_.Count();
  const bool parsed = ParseJson(
      text, root,
      [this](const std::string& member, const TJsonNode& list, const std::string& key, TJsonNode& item) {
        JsonItem(member, list, key, item);
      },
      &errorLine, &error);
  // The document as a whole comes first: rows read from a document of the wrong shape or kind
  // tell nothing.
  TReason whole;
  int wholeLine = root.Line;
  if (!parsed) {
    whole = error;
    wholeLine = errorLine;
  } else if (shape_.Keyed && root.Type != TJsonNode::Object) {
    whole = TReason(Reasons::PatchIsObject);
  } else if (root.Type == TJsonNode::Object && !KeysGivenOnce(root, &whole, &wholeLine)) {
  } else if (root.Type == TJsonNode::Object && !KindFits(root, &whole)) {
    wholeLine = root.Find("kind")->Line;
  } else if (root.Type == TJsonNode::Object && !CodePageFits(root, &whole)) {
    wholeLine = root.Find("codePage")->Line;
  } else if (root.Type == TJsonNode::Object) {
    const TJsonNode* list = root.Find(shape_.ListKey);
    if (!list) {
      whole = shape_.Keyed           ? TReason(root.Find("records") ? Reasons::RecordsNotPatch : Reasons::NoChanges)
              : root.Find("changes") ? TReason(Reasons::PatchNotRecords)
                                     : TReason(Reasons::NoList, {shape_.ListKey});
    } else if (shape_.Keyed && list->Type != TJsonNode::Object) {
      whole = TReason(Reasons::ChangesKeyed);
      wholeLine = list->Line;
    } else if (!shape_.Keyed && list->Type != TJsonNode::Array) {
      whole = TReason(Reasons::RecordsList);
      wholeLine = list->Line;
    }
  } else if (root.Type != TJsonNode::Array) {
    whole = TReason(Reasons::RecordsList);
  }
  if (!whole.Empty()) {
    TakeBack(mark);
    problems_.Add(wholeLine, whole);
    return false;
  }
  if (shape_.Whole)
    shape_.Whole(root);
  if (!unknown_.empty()) {
    problems_.Add(unknownLine_, UnknownLabelsReason());
    return false;
  }
  return true;
}

bool TTableReader::ReadExported(std::string_view text)
{
  if (shape_.Keyed || !keepsAscii_ || !plainLabels_)
    return false;
  TPlainJson json{text.data(), text.data() + text.size()};
  if (!json.Take('{'))
    return false;
  // The members before the records.
  bool kind = false;
  bool codePage = false;
  std::string_view key;
  std::string_view value;
  for (;;) {
    json.Blanks();
    if (!json.String(key) || !json.Take(':'))
      return false;
    if (key == shape_.ListKey)
      break;
    json.Blanks();
    if (!json.String(value) || !json.Take(','))
      return false;
    int choice = 0;
    if (key == "kind" && !kind && KindNamed(value) == &shape_.Kind)
      kind = true;
    else if (key == "codePage" && !codePage && TCodePage::ReadChoice(value, choice) && choice != 0 &&
             choice == TCodePage::Game().Number())
      codePage = true;
    else
      return false;
  }
  if (!json.Take('['))
    return false;
  TDataRow& row = jsonRow_;
  json.Blanks();
  if (json.At < json.End && *json.At == ']') {
    ++json.At;
  } else {
    do {
      if (!json.Take('{'))
        return false;
      row.Line = json.Line;
      row.HasIndex = row.HasName = false;
      row.Index.clear();
      row.Name.clear();
      std::fill(seen_.begin(), seen_.end(), 0);
      char seenIndex = 0;
      char seenName = 0;
      int last = UnknownColumn;
      size_t values = 0;
      json.Blanks();
      if (json.At < json.End && *json.At == '}') {
        ++json.At;
      } else {
        do {
          json.Blanks();
          // The label export writes next, or any other.
          const size_t next = last == UnknownColumn ? 0
                              : last == IndexColumn ? 1
                              : last == NameColumn  ? 2
                                                    : static_cast<size_t>(last) + 3;
          int column = UnknownColumn;
          if (next < orderSize_ && json.Is(order_[next].first)) {
            column = order_[next].second;
          } else {
            if (!json.String(key))
              return false;
            column = LookUp(std::string(key));
          }
          last = column;
          char* seen = column == IndexColumn  ? &seenIndex
                       : column == NameColumn ? &seenName
                       : column >= 0          ? &seen_[static_cast<size_t>(column)]
                                              : nullptr;
          if (!seen || *seen || !json.Take(':'))
            return false;
          *seen = 1;
          json.Blanks();
          if (!(json.String(value) || (column == IndexColumn && json.Whole(value))))
            return false;
          if (column == IndexColumn) {
            row.HasIndex = true;
            Assign(row.Index, Trim(value));
          } else if (column == NameColumn) {
            row.HasName = true;
            Assign(row.Name, value);
          } else if (values < row.Values.size()) {
            row.Values[values].first = column;
            Assign(row.Values[values].second, value);
            ++values;
          } else {
            row.Values.emplace_back(column, std::string(value));
            ++values;
          }
        } while (json.Take(','));
        if (!json.Take('}'))
          return false;
      }
      row.Values.resize(values);
      sink_(row);
    } while (json.Take(','));
    if (!json.Take(']'))
      return false;
  }
  if (!json.Take('}'))
    return false;
  json.Blanks();
  return json.At == json.End;
}

}  // namespace

void TProblems::Add(int line, TReason reason)
{
  if (Report.Problems.size() < static_cast<size_t>(ListedProblemsAtMost))
    Report.Problems.push_back({line, std::move(reason)});
  else
    ++Report.Unlisted;
}

std::string ShownValue(const std::string& value)
{
  if (value.size() > 60 || value.find_first_of("\r\n") != std::string::npos)
    return "a text of " + IntToStr(value.size()) + " bytes";
  return value;
}

std::string KindWords(const TFileKind& kind) { return std::string(kind.Name) + " file"; }

bool Decode(std::string& text, int line, const TReasonArgument& label, TProblems& problems)
{
  // Most values are short ASCII texts: one look at each byte finds a NUL and tells whether
  // there is anything to convert.
  bool ascii = true;
  for (const char c : text) {
    if (c == '\0') {
      problems.Add(line, TReason(Reasons::ValueHoldsNul, {label, QuoteUtf8(text)}));
      return false;
    }
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  if (ascii && TCodePage::Game().KeepsAscii())
    return true;
  char32_t refused = 0;
  if (!Utf8ToGame(text, text, &refused)) {
    problems.Add(line, TReason(Reasons::ValueHoldsForeign, {label, CharacterWords(refused)}));
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::string& data, TJsonNode& root, TProblems& problems)
{
  std::string_view text;
  std::string converted;
  TReason error;
  int errorLine = 0;
  if (FileText(data, text, converted, &error) && ParseJson(text, root, nullptr, &errorLine, &error) &&
      KeysGivenOnceThroughout(root, &error, &errorLine))
    return true;
  problems.Add(errorLine, error);
  return false;
}

bool ReadTable(std::string_view data, const TTableShape& shape, const TRowSink& sink, TProblems& problems,
               const std::function<void()>& restart)
{
  std::string_view text;
  std::string converted;
  TReason error;
  if (!FileText(data, text, converted, &error)) {
    problems.Add(0, error);
    return false;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problems.Add(0, TReason(Reasons::DataEmpty));
    return false;
  }
  TTableReader reader(shape, sink, problems);
  if (LooksLikeJson(text)) {
    if (!restart)
      return reader.ReadJson(text);
    if (reader.ReadExported(text))
      return true;
    restart();
    return TTableReader(shape, sink, problems).ReadJson(text);
  }
  if (shape.Keyed) {
    problems.Add(0, TReason(Reasons::PatchIsObject));
    return false;
  }
  return reader.ReadCsv(text);
}

TTableShape RecordsShape(const TRecordsAdapter& records, const TFileKinds& kinds, bool keyed)
{
  return {records.Kind(), records.Fields(), keyed ? "changes" : "records", kinds, keyed};
}

}  // namespace Exchange

#include "exchange/JsonRead.h"

#include "binfile/Bytes.h"
#include "binfile/CodePage.h"

#include <cstdio>

namespace Exchange {

const TJsonNode* TJsonNode::Find(const std::string& key) const
{
  for (const auto& member : Members)
    if (member.first == key)
      return &member.second;
  return nullptr;
}

namespace {

// Reads JSON (RFC 8259) into the node tree without recursion, counting lines as it goes: written
// by hand for speed (a reader that counts lines through the general library's character-by-
// character input took as long as six plain copies of the data) and so that no nesting can
// exhaust the stack.
class TJsonReader {
public:
  TJsonReader(std::string_view text, TJsonNode& root, const TJsonItemSink& items)
      : at_(text.data()), end_(text.data() + text.size()), root_(root), items_(items)
  {
  }

  bool Read();

  std::string Error;
  int ErrorLine = 0;

private:
  // Stops the reading: at the end of the text ("cut short") or at a character that is not allowed.
  bool Fail()
  {
    ErrorLine = line_;
    Error = at_ >= end_ ? "the JSON text ends before it is complete (the file may be cut short)"
                        : "the JSON text is damaged here";
    return false;
  }
  void SkipBlanks()
  {
    while (at_ < end_) {
      const unsigned char c = static_cast<unsigned char>(*at_);
      if (c > ' ')
        return;
      ++at_;
      if (c == ' ') {
        // Indentation: a run of spaces, eight at a time.
        for (; end_ - at_ >= 8; at_ += 8)
          if (const uint64_t other = EightBytes(at_) ^ (EveryByte * ' ')) {
            at_ += LowestByte(other);
            break;
          }
      } else if (c == '\n') {
        ++line_;
      } else if (c != '\t' && c != '\r') {
        --at_;
        return;
      }
    }
  }
  // Whether the next character, after blanks, is `c`; steps over it when it is.
  bool Take(char c)
  {
    SkipBlanks();
    if (at_ < end_ && *at_ == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // The bytes of `word` at which a string's plain run stops (marks above the lowest may be false).
  static uint64_t Stops(uint64_t word)
  {
    return BytesEqual(word, '"') | BytesEqual(word, '\\') | BytesBelow(word, 0x20);
  }
  // Steps over the characters of a string that stand for themselves (no quote, backslash or
  // control character), eight at a time; their bytes are or-ed into `bytes`.
  void SkipPlain(uint64_t& bytes)
  {
    for (; end_ - at_ >= 8; at_ += 8) {
      const uint64_t word = EightBytes(at_);
      const uint64_t stop = Stops(word);
      if (stop) {
        const int plain = LowestByte(stop);
        bytes |= word & ((uint64_t(1) << (8 * plain)) - 1);
        at_ += plain;
        return;
      }
      bytes |= word;
    }
    for (; at_ < end_; ++at_) {
      const unsigned char c = static_cast<unsigned char>(*at_);
      if (c == '"' || c == '\\' || c < 0x20)
        return;
      bytes |= c;
    }
  }
  // Reads the string at the opening quote into `out`, which is left as it is when it holds the
  // same text already (keys repeat, in the members that items reuse); `ascii` (may be null) tells
  // whether the text was all ASCII without escapes.
  bool ReadString(std::string& out, bool* ascii = nullptr)
  {
    ++at_;  // the opening quote
    const char* run = at_;
    uint64_t bytes = 0;
    SkipPlain(bytes);
    if (at_ >= end_ || *at_ != '"')
      return ReadEscaped(out, run, bytes, ascii);
    const size_t size = static_cast<size_t>(at_ - run);
    if (out.size() != size || !SameBytes(out.data(), run, size))
      out.assign(run, size);
    ++at_;
    if (ascii)
      *ascii = (bytes & HighBits) == 0;
    return true;
  }
  // The rest of ReadString from a character that is no plain one, after the plain run from `run`.
  bool ReadEscaped(std::string& out, const char* run, uint64_t bytes, bool* ascii);
  // Reads a member's key, and the colon after it, into the innermost object's next member,
  // which Place then gives the value.
  bool ReadKey()
  {
    SkipBlanks();
    if (at_ >= end_ || *at_ != '"')
      return Fail();
    const TOpen& open = stack_.back();
    std::vector<std::pair<std::string, TJsonNode>>& members = open.Node->Members;
    auto& member = open.Filled < members.size() ? members[open.Filled] : members.emplace_back();
    member_ = &member;
    return ReadString(member.first) && (Take(':') || Fail());
  }
  bool ReadHex(unsigned& value);
  bool ReadNumber(std::string& out);
  bool ReadWord(const char* word);
  // Places a node of `type` where the reading stands: the root, the next item or the member whose
  // key was read last.
  TJsonNode& Place(TJsonNode::TType type, int line)
  {
    TJsonNode* node = &root_;
    if (!stack_.empty()) {
      TOpen& parent = stack_.back();
      const size_t at = parent.Filled++;
      if (parent.Node->Type == TJsonNode::Array) {
        std::vector<TJsonNode>& items = parent.Node->Items;
        node = at < items.size() ? &items[at] : &items.emplace_back();
      } else {
        if (stack_.size() == 1)
          rootMember_ = member_->first;
        node = &member_->second;
      }
    }
    node->Type = type;
    node->Line = line;
    node->Ascii = false;
    // A string's or number's reading writes its text, over the one there when it differs.
    if (type != TJsonNode::String && type != TJsonNode::Number)
      node->Text.clear();
    if (type != TJsonNode::Object)
      node->Members.clear();
    if (type != TJsonNode::Array)
      node->Items.clear();
    return *node;
  }
  // The innermost container is complete: the elements it holds from before are dropped.
  void Close();
  // A value is complete: an item of a top-level list goes to the sink and leaves the tree.
  void Done()
  {
    if (stack_.size() <= 2 && items_)
      HandOn();
  }
  void HandOn();

  const char* at_;
  const char* const end_;
  int line_ = 1;
  TJsonNode& root_;
  const TJsonItemSink& items_;
  // The open containers, each with the number of elements read into it. A container's elements
  // are written over where it holds some already (a top-level list holds the item handed on
  // before, whose room the next item takes with all its members), and those left over are
  // dropped when it closes. A child is only added to the innermost container, so the pointers to
  // the outer ones stay valid.
  struct TOpen {
    TJsonNode* Node;
    size_t Filled;
  };
  std::vector<TOpen> stack_;
  std::pair<std::string, TJsonNode>* member_ = nullptr;  // the member whose key was read last
  std::string rootMember_;                              // the key of the root object's member being read
};

bool TJsonReader::ReadHex(unsigned& value)
{
  value = 0;
  for (int k = 0; k < 4; ++k, ++at_) {
    if (at_ >= end_)
      return false;
    const char c = *at_;
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0)
      return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

bool TJsonReader::ReadEscaped(std::string& out, const char* run, uint64_t bytes, bool* ascii)
{
  // Escapes: the text is put together piece by piece.
  if (ascii)
    *ascii = false;
  out.assign(run, at_);
  for (;;) {
    if (at_ >= end_ || static_cast<unsigned char>(*at_) < 0x20)
      return Fail();
    if (*at_++ == '"')
      return true;
    if (at_ >= end_)
      return Fail();
    const char escape = *at_++;
    switch (escape) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned c = 0;
        if (!ReadHex(c))
          return Fail();
        // A surrogate pair is one character; a lone surrogate is none.
        if (c >= 0xDC00 && c < 0xE000)
          return Fail();
        if (c >= 0xD800 && c < 0xDC00) {
          unsigned low = 0;
          if (at_ + 1 >= end_ || at_[0] != '\\' || at_[1] != 'u')
            return Fail();
          at_ += 2;
          if (!ReadHex(low) || low < 0xDC00 || low >= 0xE000)
            return Fail();
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        TCodePage::AppendUtf8(out, c);
        break;
      }
      default: --at_; return Fail();
    }
    run = at_;
    SkipPlain(bytes);
    out.append(run, at_);
  }
}

bool TJsonReader::ReadNumber(std::string& out)
{
  const char* start = at_;
  const auto digits = [&] {
    const char* first = at_;
    while (at_ < end_ && *at_ >= '0' && *at_ <= '9')
      ++at_;
    return at_ > first;
  };
  if (*at_ == '-')
    ++at_;
  if (at_ < end_ && *at_ == '0')
    ++at_;
  else if (!digits())
    return Fail();
  if (at_ < end_ && *at_ == '.') {
    ++at_;
    if (!digits())
      return Fail();
  }
  if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
    ++at_;
    if (at_ < end_ && (*at_ == '+' || *at_ == '-'))
      ++at_;
    if (!digits())
      return Fail();
  }
  const size_t size = static_cast<size_t>(at_ - start);
  if (out.size() != size || !SameBytes(out.data(), start, size))
    out.assign(start, size);
  return true;
}

bool TJsonReader::ReadWord(const char* word)
{
  for (; *word; ++word, ++at_)
    if (at_ >= end_ || *at_ != *word)
      return Fail();
  return true;
}

void TJsonReader::Close()
{
  const TOpen& open = stack_.back();
  if (open.Node->Type == TJsonNode::Array)
    open.Node->Items.resize(open.Filled);
  else
    open.Node->Members.resize(open.Filled);
  stack_.pop_back();
  Done();
}

void TJsonReader::HandOn()
{
  if (stack_.empty())
    return;
  const bool rootList = stack_.size() == 1 && root_.Type == TJsonNode::Array;
  const bool memberList = stack_.size() == 2 && root_.Type == TJsonNode::Object;
  if (!rootList && !memberList)
    return;
  // The item stays where it is, for the next item to write over; the list holds none.
  TOpen& list = stack_.back();
  list.Filled = 0;
  static const std::string none;
  if (list.Node->Type == TJsonNode::Array) {
    items_(rootList ? none : rootMember_, *list.Node, none, list.Node->Items.front());
  } else {
    auto& item = list.Node->Members.front();
    items_(rootMember_, *list.Node, item.first, item.second);
  }
}

bool TJsonReader::Read()
{
  // Reads one value, or opens a container, where the text stands; then, while containers close
  // or take their next element, moves on to the next value to read.
  for (;;) {
    SkipBlanks();
    if (at_ >= end_)
      return Fail();
    const char c = *at_;
    const int line = line_;
    if (c == '{' || c == '[') {
      if (stack_.size() >= static_cast<size_t>(MaxJsonDepth)) {
        ErrorLine = line_;
        Error = "the JSON text nests lists and objects deeper than " + std::to_string(MaxJsonDepth) +
                " levels, which no exported data does";
        return false;
      }
      ++at_;
      stack_.push_back({&Place(c == '{' ? TJsonNode::Object : TJsonNode::Array, line), 0});
      const char close = c == '{' ? '}' : ']';
      if (Take(close)) {
        Close();
      } else if (c == '{') {
        if (!ReadKey())
          return false;
        continue;
      } else {
        continue;
      }
    } else {
      bool read;
      if (c == '"') {
        TJsonNode& node = Place(TJsonNode::String, line);
        read = ReadString(node.Text, &node.Ascii);
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        read = ReadNumber(Place(TJsonNode::Number, line).Text);
      } else if (c == 't' || c == 'f') {
        Place(TJsonNode::Bool, line).Text = c == 't' ? "true" : "false";
        read = ReadWord(c == 't' ? "true" : "false");
      } else if (c == 'n') {
        Place(TJsonNode::Null, line);
        read = ReadWord("null");
      } else {
        return Fail();
      }
      if (!read)
        return false;
      Done();
    }
    // After a value: the containers it ends, then the next element's place.
    for (;;) {
      if (stack_.empty()) {
        SkipBlanks();
        return at_ >= end_ || Fail();
      }
      const bool object = stack_.back().Node->Type == TJsonNode::Object;
      if (Take(',')) {
        if (object && !ReadKey())
          return false;
        break;
      }
      if (!Take(object ? '}' : ']'))
        return Fail();
      Close();
    }
  }
}

}  // namespace

bool ParseJson(std::string_view text, TJsonNode& root, const TJsonItemSink& items, int* errorLine, std::string* error)
{
  root = TJsonNode();
  TJsonReader reader(text, root, items);
  if (reader.Read())
    return true;
  root = TJsonNode();
  if (errorLine)
    *errorLine = reader.ErrorLine;
  if (error)
    *error = reader.Error;
  return false;
}

void AppendJsonString(std::string& out, std::string_view text)
{
  out += '"';
  for (size_t from = 0;;) {
    size_t at = from;
    while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20 && text[at] != '"' && text[at] != '\\')
      ++at;
    out.append(text, from, at - from);
    if (at == text.size())
      break;
    const char c = text[at];
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        out += escaped;
      }
    }
    from = at + 1;
  }
  out += '"';
}

}  // namespace Exchange

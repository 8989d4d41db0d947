#include "exchange/JsonRead.h"

#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "exchange/Text.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace Exchange {

const TJsonNode* TJsonNode::Find(const std::string& key) const
{
  for (const auto& member : Members)
    if (member.first == key)
      return &member.second;
  return nullptr;
}

bool KeysGivenOnce(const TJsonNode& node, TReason* error, int* line)
{
  std::unordered_map<std::string_view, int> lines;
  for (const auto& [key, value] : node.Members) {
    const auto [first, added] = lines.emplace(key, value.Line);
    if (added)
      continue;
    if (line)
      *line = value.Line;
    return Fail(error, TReason(Reasons::KeyGivenTwice, {QuoteUtf8(key), std::to_string(first->second)}));
  }
  return true;
}

bool KeysGivenOnceThroughout(const TJsonNode& node, TReason* error, int* line)
{
  // Walked with a list of its own rather than by recursion, as the reader reads.
  std::vector<const TJsonNode*> pending{&node};
  while (!pending.empty()) {
    const TJsonNode* at = pending.back();
    pending.pop_back();
    if (at->Type == TJsonNode::Object && !KeysGivenOnce(*at, error, line))
      return false;
    for (auto it = at->Members.rbegin(); it != at->Members.rend(); ++it)
      pending.push_back(&it->second);
    for (auto it = at->Items.rbegin(); it != at->Items.rend(); ++it)
      pending.push_back(&*it);
  }
  return true;
}

namespace {

// Reads JSON (RFC 8259) into the node tree without recursion, counting lines as it goes: written
// by hand for speed (a reader that counts lines through the general library's character-by-
// character input took as long as six plain copies of the data) and so that no nesting can
// exhaust the stack.
class TJsonReader {
public:
  TJsonReader(std::string_view text, TJsonNode& root, const TJsonItemSink& items)
      : begin_(text.data()), end_(text.data() + text.size()), root_(root), items_(items)
  {
  }

  bool Read();

  TReason Error;
  int ErrorLine = 0;

private:
  // Each step of the reading takes the place in the text where it begins and returns the place
  // after what it read, or null when the text is refused there; the place is passed on rather
  // than kept in the reader, so that it can stay in a register.

  // Stops the reading at `at`: at the end of the text ("cut short") or at a character that is
  // not allowed. Returns null.
  const char* Stop(const char* at)
  {
    ErrorLine = line_;
    Error = TReason(at >= end_ ? Reasons::JsonCutShort : Reasons::JsonDamaged);
    return nullptr;
  }
  const char* SkipBlanks(const char* at)
  {
    while (at < end_) {
      const unsigned char c = static_cast<unsigned char>(*at);
      if (c > ' ')
        return at;
      if (c == '\n') {
        ++line_;
        // Lines are mostly indented as the line before: then the indentation is only checked,
        // and the place after it does not wait for its scan.
        ++at;
        if (end_ - at >= 8 && indent_ < 8) {
          const uint64_t other = EightBytes(at) ^ (EveryByte * ' ');
          if ((other & ((uint64_t(1) << (8 * indent_)) - 1)) == 0 && (other >> (8 * indent_) & 0xFF) != 0) {
            at += indent_;
            continue;
          }
        }
        const char* line = at;
        at = SkipSpaces(at);
        indent_ = static_cast<size_t>(at - line);
        continue;
      }
      if (c != ' ' && c != '\t' && c != '\r')
        return at;
      at = SkipSpaces(at + 1);
    }
    return at;
  }
  // Steps over a run of spaces, eight at a time.
  const char* SkipSpaces(const char* at) const
  {
    if (at < end_ && *at == ' ')
      for (; end_ - at >= 8; at += 8)
        if (const uint64_t other = EightBytes(at) ^ (EveryByte * ' '))
          return at + LowestByte(other);
    return at;
  }
  // Steps over blanks, and over the character `c` when it follows them; whether it does.
  bool Take(const char*& at, char c)
  {
    at = SkipBlanks(at);
    if (at < end_ && *at == c) {
      ++at;
      return true;
    }
    return false;
  }
  // The bytes of `word` at which a string's plain run stops (marks above the lowest may be false).
  static uint64_t Stops(uint64_t word)
  {
    return BytesEqual(word, '"') | BytesEqual(word, '\\') | BytesBelow(word, 0x20);
  }
  // Whether the `size` bytes at `at` are all characters of a string that stand for themselves;
  // their bytes are or-ed into `bytes`.
  bool AllPlain(const char* at, size_t size, uint64_t& bytes) const
  {
    for (; size >= 8; at += 8, size -= 8) {
      const uint64_t word = EightBytes(at);
      if (Stops(word))
        return false;
      bytes |= word;
    }
    if (size == 0)
      return true;
    // The last few in a word of their own where the text goes on that far.
    if (end_ - at >= 8) {
      const uint64_t these = (uint64_t(1) << (8 * size)) - 1;
      const uint64_t word = EightBytes(at);
      bytes |= word & these;
      return (Stops(word) & these) == 0;
    }
    for (; size > 0; ++at, --size) {
      const unsigned char c = static_cast<unsigned char>(*at);
      if (c == '"' || c == '\\' || c < 0x20)
        return false;
      bytes |= c;
    }
    return true;
  }
  // Steps over the characters of a string that stand for themselves (no quote, backslash or
  // control character), eight at a time; their bytes are or-ed into `bytes`.
  const char* SkipPlain(const char* at, uint64_t& bytes) const
  {
    for (; end_ - at >= 8; at += 8) {
      const uint64_t word = EightBytes(at);
      if (const uint64_t stop = Stops(word)) {
        const int plain = LowestByte(stop);
        bytes |= word & ((uint64_t(1) << (8 * plain)) - 1);
        return at + plain;
      }
      bytes |= word;
    }
    for (; at < end_; ++at) {
      const unsigned char c = static_cast<unsigned char>(*at);
      if (c == '"' || c == '\\' || c < 0x20)
        return at;
      bytes |= c;
    }
    return at;
  }
  // Reads the string at the opening quote into `out`, which is left as it is when it holds the
  // same text already (keys repeat, in the members that items reuse); `ascii` (may be null) tells
  // whether the text was all ASCII without escapes.
  const char* ReadString(const char* at, std::string& out, bool* ascii = nullptr)
  {
    const char* run = at + 1;  // after the opening quote
    uint64_t bytes = 0;
    // A value mostly has the length of the one its reused member held in the item before: where
    // the text agrees, the characters are only checked and copied, and the place after the
    // string does not wait for their scan.
    const size_t held = out.size();
    if (static_cast<size_t>(end_ - run) > held && run[held] == '"' && AllPlain(run, held, bytes)) {
      if (!SameBytes(out.data(), run, held))
        std::memcpy(&out[0], run, held);
      if (ascii)
        *ascii = (bytes & HighBits) == 0;
      return run + held + 1;
    }
    at = SkipPlain(run, bytes);
    if (at >= end_ || *at != '"')
      return ReadEscaped(at, run, out, bytes, ascii);
    const size_t size = static_cast<size_t>(at - run);
    if (out.size() != size || !SameBytes(out.data(), run, size))
      out.assign(run, size);
    if (ascii)
      *ascii = (bytes & HighBits) == 0;
    return at + 1;
  }
  // The rest of ReadString from `at`, a character that is no plain one, after the plain run from
  // `run`.
  const char* ReadEscaped(const char* at, const char* run, std::string& out, uint64_t bytes, bool* ascii);
  // Reads a member's key, and the colon after it, into the innermost object's next member,
  // which Place then gives the value.
  const char* ReadKey(const char* at)
  {
    at = SkipBlanks(at);
    if (at >= end_ || *at != '"')
      return Stop(at);
    const TOpen& open = stack_.back();
    std::vector<std::pair<std::string, TJsonNode>>& members = open.Node->Members;
    auto& member = open.Filled < members.size() ? members[open.Filled] : members.emplace_back();
    member_ = &member;
    // Where the text holds the key the member has already (as items repeat their keys), the key
    // is only checked: the place after it does not wait for the scan of its characters.
    const std::string& key = member.first;
    const size_t size = key.size();
    uint64_t bytes = 0;
    if (static_cast<size_t>(end_ - at) > size + 1 && at[size + 1] == '"' && SameBytes(at + 1, key.data(), size) &&
        AllPlain(at + 1, size, bytes))
      at += size + 2;
    else if (!(at = ReadString(at, member.first)))
      return nullptr;
    return Take(at, ':') ? at : Stop(at);
  }
  static bool ReadHex(const char*& at, const char* end, unsigned& value);
  const char* ReadNumber(const char* at, std::string& out);
  const char* ReadWord(const char* at, const char* word);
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

  const char* const begin_;
  const char* const end_;
  int line_ = 1;
  size_t indent_ = 0;  // the spaces that began the last line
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
  std::string rootMember_;                               // the key of the root object's member being read
};

bool TJsonReader::ReadHex(const char*& at, const char* end, unsigned& value)
{
  value = 0;
  for (int k = 0; k < 4; ++k, ++at) {
    if (at >= end)
      return false;
    const char c = *at;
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

const char* TJsonReader::ReadEscaped(const char* at, const char* run, std::string& out, uint64_t bytes, bool* ascii)
{
  // Escapes: the text is put together piece by piece.
  if (ascii)
    *ascii = false;
  out.assign(run, at);
  for (;;) {
    if (at >= end_ || static_cast<unsigned char>(*at) < 0x20)
      return Stop(at);
    if (*at++ == '"')
      return at;
    if (at >= end_)
      return Stop(at);
    const char escape = *at++;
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
        if (!ReadHex(at, end_, c))
          return Stop(at);
        // A surrogate pair is one character; a lone surrogate is none.
        if (c >= 0xDC00 && c < 0xE000)
          return Stop(at);
        if (c >= 0xD800 && c < 0xDC00) {
          unsigned low = 0;
          if (at + 1 >= end_ || at[0] != '\\' || at[1] != 'u')
            return Stop(at);
          at += 2;
          if (!ReadHex(at, end_, low) || low < 0xDC00 || low >= 0xE000)
            return Stop(at);
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        TCodePage::AppendUtf8(out, c);
        break;
      }
      default: return Stop(at - 1);
    }
    run = at;
    at = SkipPlain(at, bytes);
    out.append(run, at);
  }
}

const char* TJsonReader::ReadNumber(const char* at, std::string& out)
{
  const char* start = at;
  const auto digits = [&] {
    const char* first = at;
    while (at < end_ && *at >= '0' && *at <= '9')
      ++at;
    return at > first;
  };
  if (*at == '-')
    ++at;
  if (at < end_ && *at == '0')
    ++at;
  else if (!digits())
    return Stop(at);
  if (at < end_ && *at == '.') {
    ++at;
    if (!digits())
      return Stop(at);
  }
  if (at < end_ && (*at == 'e' || *at == 'E')) {
    ++at;
    if (at < end_ && (*at == '+' || *at == '-'))
      ++at;
    if (!digits())
      return Stop(at);
  }
  const size_t size = static_cast<size_t>(at - start);
  if (out.size() != size || !SameBytes(out.data(), start, size))
    out.assign(start, size);
  return at;
}

const char* TJsonReader::ReadWord(const char* at, const char* word)
{
  for (; *word; ++word, ++at)
    if (at >= end_ || *at != *word)
      return Stop(at);
  return at;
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
  const char* at = begin_;
  for (;;) {
    at = SkipBlanks(at);
    if (at >= end_)
      return Stop(at);
    const char c = *at;
    const int line = line_;
    if (c == '{' || c == '[') {
      if (stack_.size() >= static_cast<size_t>(MaxJsonDepth)) {
        ErrorLine = line_;
        Error = TReason(Reasons::JsonTooDeep, {std::to_string(MaxJsonDepth)});
        return false;
      }
      ++at;
      stack_.push_back({&Place(c == '{' ? TJsonNode::Object : TJsonNode::Array, line), 0});
      if (Take(at, c == '{' ? '}' : ']')) {
        Close();
      } else if (c == '{') {
        if (!(at = ReadKey(at)))
          return false;
        continue;
      } else {
        continue;
      }
    } else {
      if (c == '"') {
        TJsonNode& node = Place(TJsonNode::String, line);
        at = ReadString(at, node.Text, &node.Ascii);
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        at = ReadNumber(at, Place(TJsonNode::Number, line).Text);
      } else if (c == 't' || c == 'f') {
        Place(TJsonNode::Bool, line).Text = c == 't' ? "true" : "false";
        at = ReadWord(at, c == 't' ? "true" : "false");
      } else if (c == 'n') {
        Place(TJsonNode::Null, line);
        at = ReadWord(at, "null");
      } else {
        return Stop(at);
      }
      if (!at)
        return false;
      Done();
    }
    // After a value: the containers it ends, then the next element's place.
    for (;;) {
      if (stack_.empty()) {
        at = SkipBlanks(at);
        return at >= end_ || Stop(at);
      }
      const bool object = stack_.back().Node->Type == TJsonNode::Object;
      if (Take(at, ',')) {
        if (!object)
          break;
        if (!(at = ReadKey(at)))
          return false;
        // A member whose value is a string, as a record's are, is read here at once.
        at = SkipBlanks(at);
        if (at >= end_ || *at != '"')
          break;
        TJsonNode& node = Place(TJsonNode::String, line_);
        if (!(at = ReadString(at, node.Text, &node.Ascii)))
          return false;
        Done();
        continue;
      }
      if (!Take(at, object ? '}' : ']'))
        return Stop(at);
      Close();
    }
  }
}

}  // namespace

bool ParseJson(std::string_view text, TJsonNode& root, const TJsonItemSink& items, int* errorLine, TReason* error)
{
  root = TJsonNode();
  TJsonReader reader(text, root, items);
  if (reader.Read())
    return true;
  root = TJsonNode();
  if (errorLine)
    *errorLine = reader.ErrorLine;
  return Fail(error, reader.Error);
}

void AppendJsonString(std::string& out, std::string_view text)
{
  // Most texts (every value an export writes) need no escape: they go in whole, between quotes.
  size_t plain = 0;
  while (plain < text.size() && static_cast<unsigned char>(text[plain]) >= 0x20 && text[plain] != '"' &&
         text[plain] != '\\')
    ++plain;
  if (plain == text.size()) {
    out.push_back('"');
    out.append(text.data(), text.size());
    out.push_back('"');
    return;
  }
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

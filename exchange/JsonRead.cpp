#include "exchange/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Exchange {

const TJsonNode* TJsonNode::Find(const std::string& key) const
{
  for (const auto& member : Members)
    if (member.first == key)
      return &member.second;
  return nullptr;
}

namespace {

// A character iterator that counts the line breaks it steps over, so the reader knows the line
// it has reached when the parser reports a value.
class TLineCountingIterator {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TLineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
  reference operator*() const { return *at_; }
  TLineCountingIterator& operator++()
  {
    if (*at_ == '\n')
      ++*line_;
    ++at_;
    return *this;
  }
  TLineCountingIterator operator++(int)
  {
    TLineCountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TLineCountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const TLineCountingIterator& other) const { return at_ != other.at_; }

private:
  const char* at_;
  int* line_;
};

// Builds the node tree from the parser's events.
class TNodeBuilder {
public:
  using json = nlohmann::json;

  TNodeBuilder(TJsonNode& root, const int& line, std::size_t length, const TJsonItemSink& items)
      : root_(root), line_(line), length_(length), items_(items)
  {
  }

  bool null() { return Value(TJsonNode::Null, std::string()); }
  bool boolean(bool value) { return Value(TJsonNode::Bool, value ? "true" : "false"); }
  // Only a negative number comes as a signed one (the others are unsigned): a 0 here was "-0".
  bool number_integer(json::number_integer_t value)
  {
    return Value(TJsonNode::Number, value == 0 ? "-0" : std::to_string(value));
  }
  bool number_unsigned(json::number_unsigned_t value) { return Value(TJsonNode::Number, std::to_string(value)); }
  bool number_float(json::number_float_t, const json::string_t& text) { return Value(TJsonNode::Number, text); }
  bool string(json::string_t& value) { return Value(TJsonNode::String, std::move(value)); }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(TJsonNode::Object); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(TJsonNode::Array); }
  bool end_array() { return Close(); }
  bool key(json::string_t& key)
  {
    key_ = std::move(key);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error)
  {
    // The text ended too early when the parser says so, or when it stopped at the last character
    // without having expected the text to end there (a string cut short).
    const std::string message = error.what();
    ErrorPosition = position;
    AtEnd = message.find("unexpected end of input") != std::string::npos ||
            (position >= length_ && message.find("expected end of input") == std::string::npos);
    return false;
  }

  // Where the parser stopped: the count of characters read, the last one the offending one;
  // or the end of the text.
  std::size_t ErrorPosition = 0;
  bool AtEnd = false;
  // The line of a container nested deeper than MaxJsonDepth, or 0.
  int TooDeepLine = 0;

private:
  // Places a new node where the parser stands: the root, the next array item or the member of the last key.
  TJsonNode* Place()
  {
    if (stack_.empty())
      return &root_;
    TJsonNode* parent = stack_.back();
    if (stack_.size() == 1 && parent->Type == TJsonNode::Object)
      member_ = key_;
    if (parent->Type == TJsonNode::Array) {
      parent->Items.emplace_back();
      return &parent->Items.back();
    }
    parent->Members.emplace_back(key_, TJsonNode());
    return &parent->Members.back().second;
  }
  bool Value(TJsonNode::TType type, std::string text)
  {
    TJsonNode* node = Place();
    node->Type = type;
    node->Text = std::move(text);
    node->Line = line_;
    Done();
    return true;
  }
  bool Open(TJsonNode::TType type)
  {
    if (stack_.size() >= static_cast<size_t>(MaxJsonDepth)) {
      TooDeepLine = line_;
      return false;
    }
    TJsonNode* node = Place();
    node->Type = type;
    node->Line = line_;
    stack_.push_back(node);
    return true;
  }
  bool Close()
  {
    stack_.pop_back();
    Done();
    return true;
  }
  // A value is complete: an item of a top-level list goes to the sink and leaves the tree.
  void Done()
  {
    if (!items_ || stack_.empty())
      return;
    const bool rootList = stack_.size() == 1 && root_.Type == TJsonNode::Array;
    const bool memberList = stack_.size() == 2 && root_.Type == TJsonNode::Object;
    if (!rootList && !memberList)
      return;
    TJsonNode* list = stack_.back();
    static const std::string none;
    if (list->Type == TJsonNode::Array) {
      items_(rootList ? none : member_, *list, none, list->Items.back());
      list->Items.pop_back();
    } else {
      auto& last = list->Members.back();
      items_(member_, *list, last.first, last.second);
      list->Members.pop_back();
    }
  }

  TJsonNode& root_;
  const int& line_;
  const std::size_t length_;
  const TJsonItemSink& items_;
  // The open containers. A child is only added to the innermost one, so the pointers to the
  // outer ones stay valid.
  std::vector<TJsonNode*> stack_;
  std::string key_;
  std::string member_;  // the key of the root object's member being read
};

}  // namespace

bool ParseJson(const std::string& text, TJsonNode& root, int& errorLine, std::string& error, const TJsonItemSink& items)
{
  root = TJsonNode();
  int line = 1;
  TNodeBuilder builder(root, line, text.size(), items);
  const TLineCountingIterator first(text.data(), &line);
  const TLineCountingIterator last(text.data() + text.size(), &line);
  if (nlohmann::json::sax_parse(first, last, &builder))
    return true;
  root = TJsonNode();
  if (builder.TooDeepLine > 0) {
    errorLine = builder.TooDeepLine;
    error = "the JSON text nests lists and objects deeper than " + std::to_string(MaxJsonDepth) +
            " levels, which no exported data does";
    return false;
  }
  const std::size_t before = builder.AtEnd ? text.size() : std::min(builder.ErrorPosition, text.size()) - 1;
  errorLine = 1;
  for (std::size_t i = 0; i < before; ++i)
    errorLine += text[i] == '\n';
  error = builder.AtEnd ? "the JSON text ends before it is complete (the file may be cut short)"
                        : "the JSON text is damaged here";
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

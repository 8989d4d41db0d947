#include "exchange/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

  TNodeBuilder(TJsonNode& root, const int& line, std::size_t length) : root_(root), line_(line), length_(length) {}

  bool null() { return Value(TJsonNode::Null, std::string()); }
  bool boolean(bool value) { return Value(TJsonNode::Bool, value ? "true" : "false"); }
  bool number_integer(json::number_integer_t value) { return Value(TJsonNode::Number, std::to_string(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return Value(TJsonNode::Number, std::to_string(value)); }
  bool number_float(json::number_float_t, const json::string_t& text) { return Value(TJsonNode::Number, text); }
  bool string(json::string_t& value) { return Value(TJsonNode::String, value); }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(TJsonNode::Object); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(TJsonNode::Array); }
  bool end_array() { return Close(); }
  bool key(json::string_t& key)
  {
    key_ = key;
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

private:
  // Places a new node where the parser stands: the root, the next array item or the member of the last key.
  TJsonNode* Place()
  {
    if (stack_.empty())
      return &root_;
    TJsonNode* parent = stack_.back();
    if (parent->Type == TJsonNode::Array) {
      parent->Items.emplace_back();
      return &parent->Items.back();
    }
    parent->Members.emplace_back(key_, TJsonNode());
    return &parent->Members.back().second;
  }
  bool Value(TJsonNode::TType type, const std::string& text)
  {
    TJsonNode* node = Place();
    node->Type = type;
    node->Text = text;
    node->Line = line_;
    return true;
  }
  bool Open(TJsonNode::TType type)
  {
    TJsonNode* node = Place();
    node->Type = type;
    node->Line = line_;
    stack_.push_back(node);
    return true;
  }
  bool Close()
  {
    stack_.pop_back();
    return true;
  }

  TJsonNode& root_;
  const int& line_;
  const std::size_t length_;
  // The open containers. A child is only added to the innermost one, so the pointers to the
  // outer ones stay valid.
  std::vector<TJsonNode*> stack_;
  std::string key_;
};

}  // namespace

bool ParseJson(const std::string& text, TJsonNode& root, int& errorLine, std::string& error)
{
  root = TJsonNode();
  int line = 1;
  TNodeBuilder builder(root, line, text.size());
  const TLineCountingIterator first(text.data(), &line);
  const TLineCountingIterator last(text.data() + text.size(), &line);
  if (nlohmann::json::sax_parse(first, last, &builder))
    return true;
  const std::size_t before = builder.AtEnd ? text.size() : std::min(builder.ErrorPosition, text.size()) - 1;
  errorLine = 1;
  for (std::size_t i = 0; i < before; ++i)
    errorLine += text[i] == '\n';
  error = builder.AtEnd ? "the JSON text ends before it is complete (the file may be cut short)"
                        : "the JSON text is damaged here";
  return false;
}

}  // namespace Exchange

#pragma once
#include <string>
#include <utility>
#include <vector>

// A JSON document read with the line on which each value begins, so that refusals can name
// the line of the record they refuse. Numbers keep the text they were written with.
namespace Exchange {

struct TJsonNode {
  enum TType { Null, Bool, Number, String, Array, Object };
  TType Type = Null;
  std::string Text;  // String: the text (UTF-8); Number: its text as written; Bool: "true" or "false"
  std::vector<std::pair<std::string, TJsonNode>> Members;  // Object: in file order, repeated keys kept
  std::vector<TJsonNode> Items;                            // Array
  int Line = 0;

  bool IsScalar() const { return Type == Bool || Type == Number || Type == String; }
  // The first member named `key`, or null.
  const TJsonNode* Find(const std::string& key) const;
};

// Parses UTF-8 JSON `text`. False when it is no valid JSON; `errorLine` and `error` then say
// where and what in plain words.
bool ParseJson(const std::string& text, TJsonNode& root, int& errorLine, std::string& error);

}  // namespace Exchange

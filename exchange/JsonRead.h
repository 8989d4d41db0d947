#pragma once
#include "binfile/Reason.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON document read with the line on which each value begins, so that refusals can name
// the line of the record they refuse. Numbers keep the text they were written with. And JSON
// strings written, for the exports that write their JSON themselves.
namespace Reasons {
inline constexpr TReasonForm KeyGivenTwice = VELKORA_REASON(
    "Reason", "%1 is given twice (also on line %2): other programs would read only one of them, so neither is taken");
inline constexpr TReasonForm JsonCutShort =
    VELKORA_REASON("Reason", "the JSON text ends before it is complete (the file may be cut short)");
inline constexpr TReasonForm JsonDamaged = VELKORA_REASON("Reason", "the JSON text is damaged here");
inline constexpr TReasonForm JsonTooDeep = VELKORA_REASON(
    "Reason", "the JSON text nests lists and objects deeper than %1 levels, which no exported data does");
}  // namespace Reasons

namespace Exchange {

struct TJsonNode {
  enum TType { Null, Bool, Number, String, Array, Object };
  TType Type = Null;
  std::string Text;  // String: the text (UTF-8); Number: its text as written; Bool: "true" or "false"
  std::vector<std::pair<std::string, TJsonNode>> Members;  // Object: in file order, repeated keys kept
  std::vector<TJsonNode> Items;                            // Array
  int Line = 0;
  // String: the reader found its text all ASCII and without escapes, so that it holds no NUL and
  // no byte >= 0x80 (false: not known). Only the reader sets it; code that changes Text after
  // the reading must clear it.
  bool Ascii = false;

  bool IsScalar() const { return Type == Bool || Type == Number || Type == String; }
  // The first member named `key`, or null.
  const TJsonNode* Find(const std::string& key) const;
};

// Whether the object `node` gives every key once. When it does not, `error` says which key it
// holds twice, as "\"records\" is given twice (also on line 3)...", and `line` (both may be null)
// is the line of its second member. Readers differ on which of the two they take.
bool KeysGivenOnce(const TJsonNode& node, TReason* error, int* line = nullptr);
// KeysGivenOnce for `node` and every object within it, at any depth: a key given twice anywhere
// is refused, as readers differ on it there too (Python's json and jq take the last, others the
// first), so that no value is taken that another program would have read otherwise.
bool KeysGivenOnceThroughout(const TJsonNode& node, TReason* error, int* line = nullptr);

// Containers nested deeper than this are refused, so that no reader of the tree runs out of stack.
constexpr int MaxJsonDepth = 64;

// Receives each item of a list at the top of the document as soon as it is read: an item of the
// document's array (`member` empty), or an item of an array or object `list` that is a member of
// the document's object (`member` its key; `key` the item's key when `list` is an object). The
// item is then dropped from the tree, so that a long list costs the memory of one item.
using TJsonItemSink =
    std::function<void(const std::string& member, const TJsonNode& list, const std::string& key, TJsonNode& item)>;

// Parses UTF-8 JSON `text`, handing the items of its top-level lists to `items` when given. False
// when it is no valid JSON or nests deeper than MaxJsonDepth; `errorLine` and `error` (each may be
// null) then say where and what in plain words.
bool ParseJson(std::string_view text, TJsonNode& root, const TJsonItemSink& items, int* errorLine, TReason* error);

// Appends the UTF-8 `text` as a JSON string: in quotes, with quotes, backslashes and control
// characters escaped, as nlohmann-json's dump writes it.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Exchange

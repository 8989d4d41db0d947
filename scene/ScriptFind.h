#pragma once
#include "scene/Scene2File.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Searching and replacing in the scene's scripts, on their 8-bit text. A script is searched as the
// script editor shows it (its bytes up to the first zero byte), line by line as the editor splits
// it (at CR LF, a lone CR and a lone LF).
namespace Scene {

// How bytes compare when letter case is ignored, and which bytes make up words: for the game's
// code page, made by the window from its characters. Ascii() knows the ASCII letters only and
// counts every byte from 0x80 on as a letter.
struct TByteClasses {
  std::array<unsigned char, 256> Fold{};  // the byte each byte compares as without case
  std::array<bool, 256> Word{};           // letters, digits and '_'
  static const TByteClasses& Ascii();
};

// A match: the bytes [Start, End) of the text searched.
struct TTextMatch {
  size_t Start = 0;
  size_t End = 0;
};

// What is searched for. A matcher is started on a text and then asked for the matches in it, one
// after the other.
class TMatcher {
public:
  virtual ~TMatcher() = default;
  // Starts on `text`, which stays alive and unchanged until the next Start.
  virtual void Start(std::string_view text) = 0;
  // The first match that begins at or after `from`, or none. A match may be empty (a regular
  // expression's); the caller then asks again from one byte further on.
  virtual std::optional<TTextMatch> Next(size_t from) = 0;
  // The text that replaces `match` in the text started on.
  virtual std::string Replacement(const TTextMatch& match) const = 0;
};

// Plain text, with or without letter case, anywhere or as a whole word (no word byte right before
// or after it), replaced by a fixed text.
class TPlainMatcher : public TMatcher {
public:
  TPlainMatcher(std::string needle, bool matchCase, bool wholeWord, std::string replacement = std::string(),
                const TByteClasses& classes = TByteClasses::Ascii());
  void Start(std::string_view text) override { text_ = text; }
  std::optional<TTextMatch> Next(size_t from) override;
  std::string Replacement(const TTextMatch&) const override { return replacement_; }

private:
  std::optional<size_t> Find(size_t from) const;
  bool WordAt(size_t i) const { return i < text_.size() && classes_.Word[static_cast<unsigned char>(text_[i])]; }

  std::string needle_;
  std::string folded_;  // the needle without case
  bool matchCase_;
  bool wholeWord_;
  std::string replacement_;
  TByteClasses classes_;
  std::array<size_t, 256> skip_{};  // Horspool's shift per folded byte
  std::string_view text_;
};

// One line of a script that holds a match.
struct TScriptHit {
  int Record = 0;        // the record's index
  int Line = 0;          // the line's number in the editor, from 1
  size_t LineStart = 0;  // where the line begins in the script
  size_t Start = 0;      // the match in the script: its first byte and the byte after it
  size_t End = 0;
  std::string LineText;  // the line, without its line break
};

// The shown text of a script: its bytes up to the first zero byte.
std::string_view ShownScript(const std::string& script);

// Every match in the shown text of every named record with a script, in record order, at most
// `limit` of them (a match per hit, so a line with two matches gives two hits).
std::vector<TScriptHit> FindInScripts(const std::vector<SceneRecord>& records, TMatcher& matcher,
                                      size_t limit = static_cast<size_t>(-1));

// `script` with every match in its shown text replaced; every other byte (line ends, tabs, the
// bytes from a zero byte on) stays as it was. `count` receives the number of matches replaced.
std::string ReplaceInScript(const std::string& script, TMatcher& matcher, size_t* count = nullptr);

// The number of the line (from 1) that holds byte `offset` of `text`, lines ending at CR LF, a
// lone CR and a lone LF.
int LineOfOffset(std::string_view text, size_t offset);
// The byte offset at which line `line` (from 1) of `text` begins; the end of the text for a line
// past its last one.
size_t OffsetOfLine(std::string_view text, int line);

}  // namespace Scene

#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// An 8-bit character set whose 256 byte values stand for 256 different Unicode characters, so
// that any byte string comes back unchanged from Encode(Decode(bytes)). The game's text is
// 8-bit in the system's ANSI code page; Windows1252() is that code page where there is none.
class TCodePage {
public:
  // The code page with `characters[b]` for byte b; none when two bytes share a character, or a
  // character is not a Unicode scalar value.
  static std::optional<TCodePage> FromCharacters(const std::array<char32_t, 256>& characters);
  // Windows-1252. The five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
  // control characters of the same value.
  static const TCodePage& Windows1252();
  // The system's ANSI code page, when it is a single-byte one in which every byte reads as a
  // character of its own and is written back as the same byte (Windows only; none elsewhere, and
  // none for a multi-byte code page such as UTF-8 or a far-eastern one). It is the code page of
  // the system's locale, not the process's active one, which a manifest can make UTF-8: every
  // program of the project reads game text alike.
  static std::optional<TCodePage> SystemAnsi();
  // The code page of the game's text: SystemAnsi(), or Windows1252() where there is none.
  static const TCodePage& Game();

  char32_t Character(unsigned char byte) const { return characters_[byte]; }
  // The byte of `character`, or -1 when the code page cannot store it.
  int Byte(char32_t character) const;

  // The UTF-16 text of `bytes` (every byte gives one character).
  std::u16string Decode(std::string_view bytes) const;
  // The same text as UTF-8: for messages that name game text, and the exchange's files.
  std::string ToUtf8(std::string_view bytes) const;
  // The bytes of the UTF-8 `text`. Returns false when it is no valid UTF-8 (`refused` then holds
  // U+FFFD) or holds a character that cannot be stored (`refused` then holds the first such
  // character); `bytes` is then left as it was.
  bool FromUtf8(std::string_view text, std::string* bytes, char32_t* refused = nullptr) const;
  // Whether bytes 0..0x7F stand for the ASCII characters, so that ASCII text is its own bytes.
  bool KeepsAscii() const { return asciiSame_; }
  // The character of the UTF-8 sequence at `i` of `text` and the sequence's length in `length`;
  // `length` 0 when no valid sequence begins there.
  static char32_t DecodeUtf8(std::string_view text, size_t i, size_t& length);
  // Appends the UTF-8 form of the Unicode scalar value `c` to `text`.
  static void AppendUtf8(std::string& text, char32_t c);
  // Whether `text` is valid UTF-8: no overlong form, surrogate, value past U+10FFFF or cut sequence.
  static bool IsUtf8(std::string_view text);
  // The bytes of the UTF-16 `text`. Returns false when a character cannot be stored (a lone
  // surrogate counts as one); `refused` (if given) then holds the first such character, and
  // `bytes` is left as it was.
  bool Encode(std::u16string_view text, std::string* bytes, char32_t* refused = nullptr) const;

private:
  explicit TCodePage(const std::array<char32_t, 256>& characters);

  std::array<char32_t, 256> characters_;
  bool asciiSame_ = false;                                      // whether bytes 0..0x7F are the ASCII characters
  std::array<std::pair<char32_t, unsigned char>, 256> sorted_;  // by character, for Byte()
};

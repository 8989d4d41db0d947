#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An 8-bit character set whose 256 byte values stand for 256 different Unicode characters, so
// that any byte string comes back unchanged from Encode(Decode(bytes)). The game's text is
// 8-bit in a Windows code page: by default the system's ANSI code page on Windows and the one of
// the user's language elsewhere; the user may choose another (SetGame).
class TCodePage {
public:
  // The code page with `characters[b]` for byte b, and the Windows code page `number` it is (0
  // for none); none when two bytes share a character, or a character is not a Unicode scalar value.
  static std::optional<TCodePage> FromCharacters(const std::array<char32_t, 256>& characters, int number = 0);
  // The numbers of the single-byte Windows code pages there are tables for: 874 and 1250 to 1258.
  static const std::vector<int>& WindowsNumbers();
  // The Windows code page `number` (one of WindowsNumbers()), null for another number. A byte it
  // leaves undefined stands for the character of its own value (U+0081 for 0x81), as Windows
  // reads those of 1250 to 1252 (a few of 874, 1253 and 1255 it reads as private-use characters).
  static const TCodePage* Windows(int number);
  // Windows-1252. The five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
  // control characters of the same value.
  static const TCodePage& Windows1252();
  // The system's ANSI code page, when it is a single-byte one in which every byte reads as a
  // character of its own and is written back as the same byte (Windows only; none elsewhere, and
  // none for a multi-byte code page such as UTF-8 or a far-eastern one). It is the code page of
  // the system's locale, not the process's active one, which a manifest can make UTF-8: every
  // program of the project reads game text alike.
  static std::optional<TCodePage> SystemAnsi();
  // The Windows code page that goes with the language of a locale named as the C library names
  // it ("cs_CZ.UTF-8", "ru", "sr_RS@latin"): 1250 for Czech, 1251 for Russian and so on, as
  // Windows sets the ANSI code page for the language; 1252 for any other language, and for "C".
  static int LanguageNumber(std::string_view locale);
  // The code page the game's text is in unless the user chooses another: on Windows the system's
  // ANSI code page (its table, or the system's own mapping where there is no table), elsewhere
  // LanguageNumber() of the first of LC_ALL, LC_MESSAGES and LANG that is set; Windows-1252 when
  // neither gives one.
  static const TCodePage& Automatic();

  // A choice of the game's code page: 0 for Automatic(), else a number of WindowsNumbers(). Reads
  // it as a user writes it: "auto", "1250", "cp1250" or "windows-1250", in any letter case; false
  // for anything else.
  static bool ReadChoice(std::string_view text, int& choice);
  // The code page of the game's text, Automatic() until SetGame chooses another. Every mapping of
  // game text goes through it: the windows, the exchange's files and the messages.
  static const TCodePage& Game();
  // Makes the code page of `choice` (as ReadChoice gives it) the game's from now on; false, with
  // the game's code page left as it was, for a number without a table. Text read before keeps the
  // characters it was read as: set it before any game file is read.
  static bool SetGame(int choice);

  // The Windows code page number (1250), 0 for a code page made of characters alone.
  int Number() const { return number_; }
  // The code page's name in exported data ("windows-1250"), empty when it has no number.
  std::string Name() const;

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
  TCodePage(const std::array<char32_t, 256>& characters, int number);

  std::array<char32_t, 256> characters_;
  int number_ = 0;
  bool asciiSame_ = false;                                      // whether bytes 0..0x7F are the ASCII characters
  std::array<std::pair<char32_t, unsigned char>, 256> sorted_;  // by character, for Byte()
};

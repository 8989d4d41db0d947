/*
 * Converts between the game's 8-bit text and QString through the game's code page, one byte per
 * character. GameText maps each byte. The checked GameBytes reports the first character the page
 * cannot hold, while the unchecked form writes '?' for it. CannotStoreMessage words that refusal
 * for the user, with the character's code point.
 */
#include "ui/GameText.h"

#include "binfile/CodePage.h"

#include <QCoreApplication>
#include <QList>

namespace {

std::u16string Utf16(const QString& text)
{
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

}  // namespace

const TCodePage& GameCodePage() { return TCodePage::Game(); }

QString GameText(const std::string& bytes)
{
  // Every byte is one character of the code page: one of the 16-bit plane is written in place.
  const TCodePage& page = GameCodePage();
  // The text is sized to the bytes at once: while each character fits one QChar, character i lands
  // at position i.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char32_t c = page.Character(static_cast<unsigned char>(bytes[i]));
    // A character beyond the 16-bit plane needs two QChars, so the positions no longer line up;
    // the page then decodes the whole string instead.
    if (c > 0xFFFF) {
      const std::u16string wide = page.Decode(bytes);
      return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
    }
    out[i] = QChar(static_cast<char16_t>(c));
  }
  return text;
}

bool GameBytes(const QString& text, std::string* bytes, QString* refused)
{
  char32_t character = 0;
  if (GameCodePage().Encode(Utf16(text), bytes, &character))
    return true;
  if (refused) {
    // A character below 0x10000 is one QChar; a larger one needs a surrogate pair, which fromUcs4
    // builds.
    if (character < 0x10000) {
      *refused = QString(QChar(static_cast<char16_t>(character)));
    } else {
      const char32_t pair[1] = {character};
      *refused = QString::fromUcs4(pair, 1);
    }
  }
  return false;
}

std::string GameBytes(const QString& text)
{
  const TCodePage& page = GameCodePage();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  // toUcs4 joins surrogate pairs, so each character gives one byte; a negative Byte means the page
  // lacks that character.
  for (const char32_t c : text.toUcs4()) {
    const int byte = page.Byte(c);
    bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return bytes;
}

QString CannotStoreMessage(const QString& character)
{
  // The code point of the first character; a lone surrogate shows as itself.
  uint code = character.isEmpty() ? 0 : character[0].unicode();
  // A high and a low surrogate are joined into their one code point; an empty text gives 0.
  if (character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
    code = QChar::surrogateToUcs4(character[0], character[1]);
  // Example: "Ж" is 0x416, printed as "416" and padded to "0416"; a code such as 0x1F600 stays
  // "1F600".
  const QString hex = QString::number(code, 16).toUpper().rightJustified(4, QChar('0'));
  return QCoreApplication::translate("GameText", "The character \"%1\" (U+%2) cannot be stored in the game's text.")
      .arg(character, hex);
}

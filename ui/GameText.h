#pragma once
#include <QString>

#include <string>

class TCodePage;

// The bridge between the game's 8-bit text and the widgets' text, in the game's code page
// (TCodePage::Game(): the one chosen in Edit > Preferences..., by default the system's ANSI code
// page on Windows and the one of the user's language elsewhere). Every byte of a field the user
// did not edit comes back unchanged from GameBytes(GameText(bytes)).
// The core's messages are UTF-8, not game text: they go through QString::fromStdString.
const TCodePage& GameCodePage();

QString GameText(const std::string& bytes);
// The 8-bit text of `text`. Returns false when a character cannot be stored; `refused` (if
// given) then holds the first such character, and `bytes` is left as it was.
bool GameBytes(const QString& text, std::string* bytes, QString* refused = nullptr);
// The 8-bit text of `text` that came from GameText (a character the code page cannot hold
// becomes '?'). Text the user typed goes through the checked form above.
std::string GameBytes(const QString& text);
// The message for a character that cannot be stored:
// "The character "Ж" (U+0416) cannot be stored in the game's text."
QString CannotStoreMessage(const QString& character);

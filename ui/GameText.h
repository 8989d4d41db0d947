#pragma once
#include <QString>

#include <string>

// The bridge between the game's 8-bit text and the widgets' text. Every byte of a field the
// user did not edit must come back unchanged from GameBytes(GameText(bytes)).
QString GameText(const std::string& bytes);
// The 8-bit text of `text` (a character the 8-bit set cannot hold becomes '?').
std::string GameBytes(const QString& text);

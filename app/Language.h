#pragma once
#include "binfile/Reason.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>

// The languages of Edit > Preferences... "Language", as the settings store keeps them.
enum class TLanguageChoice { System = 0, English = 1, Czech = 2, German = 3 };

namespace Language {

// The code of the translation for `choice`: "cs", "de", or empty for English. System is the first
// of `system`'s user interface languages when it is Czech or German, else English.
QString Code(TLanguageChoice choice, const QLocale& system = QLocale::system());

// The folders where the translations are looked for: beside the program (the build tree and the
// Windows package), the installed data folder, and Qt's own translations folder.
QStringList Folders();

// Installs the translators of the language `code` (Velkora's velkora_<code>.qm and Qt's
// qtbase_<code>.qm, each from the first of `folders` that has it) in place of the ones installed
// before; an empty `code` removes them, leaving the English texts. False, with the reason in
// `error`, when Velkora's translation is not found (Qt's alone is not enough to be worth it).
bool Install(const QString& code, const QStringList& folders, TReason* error = nullptr);

}  // namespace Language

/*
 * Works out the translation language from the user's choice or the system locale, and swaps the
 * application's translators for it at run time. Install keeps the loaded translators in one
 * function-local store, removing the previous pair before loading a new one. Velkora's translation
 * is required; Qt's own is optional.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace Reasons {
// A language whose translation is missing: its code, and the folders looked in.
inline constexpr TReasonForm NoTranslation = VELKORA_REASON("Reason", "velkora_%1.qm is in none of %2");
}  // namespace Reasons

namespace {

struct TInstalled {
  std::unique_ptr<QTranslator> Velkora;
  std::unique_ptr<QTranslator> Qt;
};

TInstalled& Installed()
{
  // Created on first use and kept for the whole run, since a translator must stay alive while it
  // is installed.
  static TInstalled installed;
  return installed;
}

// Loads `name`_`code`.qm from the first of `folders` that has it.
std::unique_ptr<QTranslator> Load(const QString& name, const QString& code, const QStringList& folders)
{
  // One translator is tried against each folder in turn; null when no folder has the file.
  auto translator = std::make_unique<QTranslator>();
  for (const QString& folder : folders)
    if (translator->load(name + "_" + code, folder))
      return translator;
  return nullptr;
}

void Remove(std::unique_ptr<QTranslator>& translator)
{
  // Unregistered before it is destroyed, so the application never holds a freed translator.
  if (translator)
    QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

}  // namespace

QString Language::Code(TLanguageChoice choice, const QLocale& system)
{
  switch (choice) {
    case TLanguageChoice::English: return QString();
    case TLanguageChoice::Czech: return "cs";
    case TLanguageChoice::German: return "de";
    case TLanguageChoice::System: break;
  }
  const QStringList languages = system.uiLanguages();
  const QString first = languages.isEmpty() ? system.name() : languages.first();
  // For example a first UI language "de-AT" gives the name "de_AT", whose part before the
  // underscore is "de".
  const QString language = QLocale(first).name().section('_', 0, 0);
  return language == "cs" || language == "de" ? language : QString();
}

QStringList Language::Folders()
{
  const QString program = QCoreApplication::applicationDirPath();
  return {program + "/translations", QDir::cleanPath(program + "/../share/velkora/translations"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool Language::Install(const QString& code, const QStringList& folders, TReason* error)
{
  TInstalled& installed = Installed();
  Remove(installed.Velkora);
  Remove(installed.Qt);
  if (code.isEmpty())
    return true;
  installed.Velkora = Load("velkora", code, folders);
  // The old translators are already removed here, so a failure leaves the English texts.
  if (!installed.Velkora)
    return Fail(error, TReason(Reasons::NoTranslation, {code.toStdString(), folders.join(", ").toStdString()}));
  installed.Qt = Load("qtbase", code, folders);
  if (installed.Qt)
    QCoreApplication::installTranslator(installed.Qt.get());
  // Installed last so it is searched before Qt's, since the most recently installed translator is
  // consulted first.
  QCoreApplication::installTranslator(installed.Velkora.get());
  return true;
}

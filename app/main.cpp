// Velkora: a value editor for the game's vehicles.bin, predmety.def and scene2.bin.
//
// Usage: velkora [file ...]   Each file named on the command line is opened as if chosen
// with File > Open.
#include "app/Html.h"
#include "app/Language.h"
#include "app/MainForm.h"
#include "app/Preferences.h"
#include "app/Progress.h"
#include "app/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velkora");
  QGuiApplication::setDesktopFileName("velkora");  // the menu entry and icon of the Linux desktops

  // The windows' language, chosen in Edit > Preferences...; only the program loads a translation,
  // so the tests see the English texts whatever the machine's language.
  TPreferences preferences;
  preferences.Load(*OpenSettings());
  Language::Install(Language::Code(preferences.Language), Language::Folders());

  MainForm = new TMainForm;
  ProgressForm = new TProgressForm(MainForm);
  HtmlForm = new THtmlForm(MainForm);
  SetProgress(ProgressForm);
  MainForm->show();

  // Files named on the command line open as if chosen with File > Open, by their full path.
  // On Windows QApplication::arguments() reads the wide command line, not the ANSI `argv`,
  // so any folder name arrives intact.
  const QStringList arguments = QApplication::arguments().mid(1);
  for (const QString& argument : arguments) {
    const QString path = QDir::toNativeSeparators(QFileInfo(argument).absoluteFilePath());
    if (!MainForm->ActivateIfOpen(path))
      MainForm->OpenFile(path);
  }

  const int result = app.exec();
  SetProgress(nullptr);
  delete MainForm;  // also deletes ProgressForm and HtmlForm
  ProgressForm = nullptr;
  HtmlForm = nullptr;
  MainForm = nullptr;
  Language::Install(QString(), {});  // the translators go while the application still exists
  return result;
}

#pragma once
#include "app/Language.h"
#include "ui/Theme.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSettings;

// The user's choices of Edit > Preferences..., kept in the settings store beside the window
// geometry. Both are off until the user turns them on, so that the program behaves as described
// for it: windows close and the program exits without a question, and Save follows the state of
// the active window as it was the last time the File menu opened.
struct TPreferences {
  // "Ask whether to save when a window with unsaved changes closes" (Save / Discard / Cancel),
  // on File > Close, the window's close button and Exit alike.
  bool AskToSave = false;
  // "Keep Save in step with the active window": Save (and Ctrl+S) is enabled whenever the active
  // window has unsaved changes, right after an edit too.
  bool SaveInStep = false;
  // "Theme": the desktop's colours (System), or the program's Light or Dark ones.
  TThemeChoice Theme = TThemeChoice::System;
  // "Language": the user's language where Velkora has it (System), or English, Czech or German.
  // It takes effect at the next start.
  TLanguageChoice Language = TLanguageChoice::System;

  // "Game text": the code page of the game's text, 0 for the automatic one (TCodePage::Automatic())
  // or the number of a Windows code page (TCodePage::WindowsNumbers()).
  int GameCodePage = 0;

  // Reads and writes the choices at the current group of `store`, as the integers 0 and 1
  // "AskToSave" and "SaveInStep", and the integer "GameCodePage"; a missing or unreadable value is
  // off (the automatic code page for "GameCodePage"). "Theme" is 0 System, 1 Light, 2 Dark; any
  // other value is System. "Language" is 0 System, 1 English, 2 Czech, 3 German; any other value
  // is System.
  void Load(QSettings& store);
  void Save(QSettings& store) const;
};

// Edit > Preferences...: a check box for each choice, the code page of the game's text, the
// theme's list, OK and Cancel. With `filesOpen` the code page cannot be changed: the open files'
// text was read in the one in use, and their edits and saves take it back in that one.
class TPreferencesForm : public QDialog {
  Q_OBJECT
public:
  explicit TPreferencesForm(const TPreferences& preferences, QWidget* parent = nullptr, bool filesOpen = false);
  // The choices as the form shows them.
  TPreferences Chosen() const;

  QCheckBox* AskToSaveCheckBox;
  QCheckBox* SaveInStepCheckBox;
  QComboBox* ThemeBox;     // System, Light, Dark in the order of TThemeChoice
  QComboBox* LanguageBox;  // System, English, Čeština, Deutsch in the order of TLanguageChoice
  QLabel* LanguageNote;    // that a new language shows at the next start
  QComboBox* GameTextComboBox;
  QLabel* GameTextNote;  // why the code page cannot be changed now; hidden while it can
  QDialogButtonBox* Buttons;
};

/*
 * Holds the user's preference choices, reads and writes them as integers in a QSettings store, and
 * builds the dialog that edits them. Load checks each stored value and falls back to the default
 * for anything missing, non-numeric or out of range. The form is filled from a TPreferences when
 * it is built, and Chosen reads the widgets back into a fresh TPreferences, so a caller shows the
 * dialog, checks that it was accepted, then takes Chosen and saves it. The theme and language
 * lists must keep the enums' order, since their indexes are cast straight to and from them.
 */
#include "app/Preferences.h"

#include "binfile/CodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// toInt clears `ok` for a missing key or a value that is not a number, and the choice is then off;
// any other nonzero integer counts as on, so a stored "2" reads as true.
bool ReadChoice(QSettings& store, const char* name)
{
  bool ok = false;
  const int value = store.value(name).toInt(&ok);
  return ok && value != 0;
}

// "Windows-1250 (Central European)": a code page as the list of "Game text" shows it.
QString CodePageText(int number)
{
  // QT_TRANSLATE_NOOP only marks the names for translation in the form's context; they are
  // translated at lookup through TPreferencesForm::tr, which is why a static table of plain
  // strings works here.
  static const std::pair<int, const char*> scripts[] = {
      {874, QT_TRANSLATE_NOOP("TPreferencesForm", "Thai")},
      {1250, QT_TRANSLATE_NOOP("TPreferencesForm", "Central European")},
      {1251, QT_TRANSLATE_NOOP("TPreferencesForm", "Cyrillic")},
      {1252, QT_TRANSLATE_NOOP("TPreferencesForm", "Western European")},
      {1253, QT_TRANSLATE_NOOP("TPreferencesForm", "Greek")},
      {1254, QT_TRANSLATE_NOOP("TPreferencesForm", "Turkish")},
      {1255, QT_TRANSLATE_NOOP("TPreferencesForm", "Hebrew")},
      {1256, QT_TRANSLATE_NOOP("TPreferencesForm", "Arabic")},
      {1257, QT_TRANSLATE_NOOP("TPreferencesForm", "Baltic")},
      {1258, QT_TRANSLATE_NOOP("TPreferencesForm", "Vietnamese")},
  };
  QString text = QString("Windows-%1").arg(number);
  // A number missing from the table keeps the bare "Windows-N" text, for example 932 gives
  // "Windows-932"; the page numbers are distinct, so at most one script is appended.
  for (const auto& [page, script] : scripts)
    if (page == number)
      text += QString(" (%1)").arg(TPreferencesForm::tr(script));
  return text;
}

}  // namespace

void TPreferences::Load(QSettings& store)
{
  AskToSave = ReadChoice(store, "AskToSave");
  SaveInStep = ReadChoice(store, "SaveInStep");
  bool ok = false;
  const int theme = store.value("Theme").toInt(&ok);
  // Only 1 and 2 are cast; 0, any other number and an unreadable value all give System, for
  // example a stored 5.
  Theme = ok && (theme == 1 || theme == 2) ? static_cast<TThemeChoice>(theme) : TThemeChoice::System;
  const int language = store.value("Language").toInt(&ok);
  // Values 1 to 3 are cast; 0 and anything outside that range give System, which keeps the later
  // index cast in the form within the list.
  Language = ok && language >= 1 && language <= 3 ? static_cast<TLanguageChoice>(language) : TLanguageChoice::System;
  // A number without a table (written by hand, or by a later version) is the automatic choice.
  const int page = store.value("GameCodePage").toInt(&ok);
  // The stored page is accepted only when TCodePage::WindowsNumbers lists it; 0 and every unlisted
  // number give 0, the automatic page.
  const std::vector<int>& numbers = TCodePage::WindowsNumbers();
  GameCodePage = ok && std::find(numbers.begin(), numbers.end(), page) != numbers.end() ? page : 0;
}

// Writes every key unconditionally, each as a value that Load accepts again, so Save followed by
// Load gives back the same choices.
void TPreferences::Save(QSettings& store) const
{
  // Integers, as the window geometry is kept: 32-bit values in the registry.
  store.setValue("AskToSave", AskToSave ? 1 : 0);
  store.setValue("SaveInStep", SaveInStep ? 1 : 0);
  store.setValue("Theme", static_cast<int>(Theme));
  store.setValue("GameCodePage", GameCodePage);
  store.setValue("Language", static_cast<int>(Language));
}

TPreferencesForm::TPreferencesForm(const TPreferences& preferences, QWidget* parent, bool filesOpen) : QDialog(parent)
{
  setObjectName("PreferencesForm");
  setWindowTitle(tr("Preferences"));
  auto* layout = new QVBoxLayout(this);
  AskToSaveCheckBox = new QCheckBox(tr("&Ask whether to save when a window with unsaved changes closes"), this);
  AskToSaveCheckBox->setObjectName("AskToSaveCheckBox");
  AskToSaveCheckBox->setToolTip(
      tr("Closing a window or exiting asks Save, Discard or Cancel for each window "
         "with unsaved changes; without it, unsaved changes are discarded"));
  AskToSaveCheckBox->setChecked(preferences.AskToSave);
  layout->addWidget(AskToSaveCheckBox);
  SaveInStepCheckBox = new QCheckBox(tr("&Keep Save in step with the active window"), this);
  SaveInStepCheckBox->setObjectName("SaveInStepCheckBox");
  SaveInStepCheckBox->setToolTip(
      tr("Save and Ctrl+S work as soon as the active window has unsaved changes; "
         "without it, they follow the window as it was when the File menu last opened"));
  SaveInStepCheckBox->setChecked(preferences.SaveInStep);
  layout->addWidget(SaveInStepCheckBox);
  auto* choices = new QFormLayout;
  GameTextComboBox = new QComboBox(this);
  GameTextComboBox->setObjectName("GameTextComboBox");
  GameTextComboBox->setToolTip(
      tr("The code page in which the game keeps its text: names and texts are shown, edited, exported "
         "and imported in it. Automatic is the system's ANSI code page on Windows, elsewhere the one "
         "of your language"));
  // The automatic entry carries the data 0, the value GameCodePage holds for it; its label names
  // the page TCodePage::Automatic resolves to at this moment.
  GameTextComboBox->addItem(tr("Automatic: %1").arg(CodePageText(TCodePage::Automatic().Number())), 0);
  for (const int number : TCodePage::WindowsNumbers())
    GameTextComboBox->addItem(CodePageText(number), number);
  // findData gives -1 for a page the list does not hold, and std::max turns that into 0, the
  // automatic entry.
  GameTextComboBox->setCurrentIndex(std::max(GameTextComboBox->findData(preferences.GameCodePage), 0));
  // With files open the list is disabled but still shows the current page, and the note below it
  // says why.
  GameTextComboBox->setEnabled(!filesOpen);
  choices->addRow(tr("&Game text:"), GameTextComboBox);
  GameTextNote = new QLabel(tr("Close the open files to change the code page of the game's text."), this);
  GameTextNote->setObjectName("GameTextNote");
  GameTextNote->setVisible(filesOpen);
  choices->addRow(GameTextNote);
  ThemeBox = new QComboBox(this);
  ThemeBox->setObjectName("ThemeBox");
  ThemeBox->addItems({tr("System"), tr("Light"), tr("Dark")});
  ThemeBox->setToolTip(tr("The colours of the windows: the desktop's, or light or dark ones of the program's own"));
  // The index is the enum's integer; Load has already limited Theme to 0..2, matching the three
  // items.
  ThemeBox->setCurrentIndex(static_cast<int>(preferences.Theme));
  choices->addRow(tr("&Theme:"), ThemeBox);
  LanguageBox = new QComboBox(this);
  LanguageBox->setObjectName("LanguageBox");
  // Each language by its own name, so that a user who cannot read the current one finds theirs.
  LanguageBox->addItems({tr("System"), "English", QString::fromUtf8("Čeština"), "Deutsch"});
  LanguageBox->setToolTip(tr("The language of the windows: your desktop's when Velkora has it, else English"));
  LanguageBox->setCurrentIndex(static_cast<int>(preferences.Language));
  choices->addRow(tr("&Language:"), LanguageBox);
  LanguageNote = new QLabel(tr("A new language shows at the next start."), this);
  LanguageNote->setObjectName("LanguageNote");
  LanguageNote->setVisible(false);
  // The lambda keeps the index shown when the dialog opened, so the note appears only while the
  // choice differs from it and hides again when the user returns to the first choice.
  connect(LanguageBox, &QComboBox::currentIndexChanged, LanguageNote,
          [this, initial = LanguageBox->currentIndex()](int index) { LanguageNote->setVisible(index != initial); });
  choices->addRow(LanguageNote);
  layout->addLayout(choices);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->setObjectName("Buttons");
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  // With a fixed size constraint the dialog follows the layout's size hint, growing and shrinking
  // as the language note is shown and hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads every widget as it stands; a disabled code-page list still yields the entry it was opened
// with, so the code page is unchanged while files are open.
TPreferences TPreferencesForm::Chosen() const
{
  TPreferences chosen;
  chosen.AskToSave = AskToSaveCheckBox->isChecked();
  chosen.SaveInStep = SaveInStepCheckBox->isChecked();
  chosen.Theme = static_cast<TThemeChoice>(ThemeBox->currentIndex());
  chosen.Language = static_cast<TLanguageChoice>(LanguageBox->currentIndex());
  chosen.GameCodePage = GameTextComboBox->currentData().toInt();
  return chosen;
}

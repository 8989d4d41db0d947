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

bool ReadChoice(QSettings& store, const char* name)
{
  bool ok = false;
  const int value = store.value(name).toInt(&ok);
  return ok && value != 0;
}

// "Windows-1250 (Central European)": a code page as the list of "Game text" shows it.
QString CodePageText(int number)
{
  static const std::pair<int, const char*> scripts[] = {
      {874, "Thai"},    {1250, "Central European"}, {1251, "Cyrillic"}, {1252, "Western European"},
      {1253, "Greek"},  {1254, "Turkish"},          {1255, "Hebrew"},   {1256, "Arabic"},
      {1257, "Baltic"}, {1258, "Vietnamese"},
  };
  QString text = QString("Windows-%1").arg(number);
  for (const auto& [page, script] : scripts)
    if (page == number)
      text += QString(" (%1)").arg(script);
  return text;
}

}  // namespace

void TPreferences::Load(QSettings& store)
{
  AskToSave = ReadChoice(store, "AskToSave");
  SaveInStep = ReadChoice(store, "SaveInStep");
  bool ok = false;
  const int theme = store.value("Theme").toInt(&ok);
  Theme = ok && (theme == 1 || theme == 2) ? static_cast<TThemeChoice>(theme) : TThemeChoice::System;
  // A number without a table (written by hand, or by a later version) is the automatic choice.
  const int page = store.value("GameCodePage").toInt(&ok);
  const std::vector<int>& numbers = TCodePage::WindowsNumbers();
  GameCodePage = ok && std::find(numbers.begin(), numbers.end(), page) != numbers.end() ? page : 0;
}

void TPreferences::Save(QSettings& store) const
{
  // Integers, as the window geometry is kept: 32-bit values in the registry.
  store.setValue("AskToSave", AskToSave ? 1 : 0);
  store.setValue("SaveInStep", SaveInStep ? 1 : 0);
  store.setValue("Theme", static_cast<int>(Theme));
  store.setValue("GameCodePage", GameCodePage);
}

TPreferencesForm::TPreferencesForm(const TPreferences& preferences, QWidget* parent, bool filesOpen) : QDialog(parent)
{
  setObjectName("PreferencesForm");
  setWindowTitle("Preferences");
  auto* layout = new QVBoxLayout(this);
  AskToSaveCheckBox = new QCheckBox("&Ask whether to save when a window with unsaved changes closes", this);
  AskToSaveCheckBox->setObjectName("AskToSaveCheckBox");
  AskToSaveCheckBox->setToolTip(
      "Closing a window or exiting asks Save, Discard or Cancel for each window "
      "with unsaved changes; without it, unsaved changes are discarded");
  AskToSaveCheckBox->setChecked(preferences.AskToSave);
  layout->addWidget(AskToSaveCheckBox);
  SaveInStepCheckBox = new QCheckBox("&Keep Save in step with the active window", this);
  SaveInStepCheckBox->setObjectName("SaveInStepCheckBox");
  SaveInStepCheckBox->setToolTip(
      "Save and Ctrl+S work as soon as the active window has unsaved changes; "
      "without it, they follow the window as it was when the File menu last opened");
  SaveInStepCheckBox->setChecked(preferences.SaveInStep);
  layout->addWidget(SaveInStepCheckBox);
  auto* choices = new QFormLayout;
  GameTextComboBox = new QComboBox(this);
  GameTextComboBox->setObjectName("GameTextComboBox");
  GameTextComboBox->setToolTip(
      "The code page in which the game keeps its text: names and texts are shown, edited, exported "
      "and imported in it. Automatic is the system's ANSI code page on Windows, elsewhere the one "
      "of your language");
  GameTextComboBox->addItem("Automatic: " + CodePageText(TCodePage::Automatic().Number()), 0);
  for (const int number : TCodePage::WindowsNumbers())
    GameTextComboBox->addItem(CodePageText(number), number);
  GameTextComboBox->setCurrentIndex(std::max(GameTextComboBox->findData(preferences.GameCodePage), 0));
  GameTextComboBox->setEnabled(!filesOpen);
  choices->addRow("&Game text:", GameTextComboBox);
  GameTextNote = new QLabel("Close the open files to change the code page of the game's text.", this);
  GameTextNote->setObjectName("GameTextNote");
  GameTextNote->setVisible(filesOpen);
  choices->addRow(GameTextNote);
  ThemeBox = new QComboBox(this);
  ThemeBox->setObjectName("ThemeBox");
  ThemeBox->addItems({"System", "Light", "Dark"});
  ThemeBox->setToolTip("The colours of the windows: the desktop's, or light or dark ones of the program's own");
  ThemeBox->setCurrentIndex(static_cast<int>(preferences.Theme));
  choices->addRow("&Theme:", ThemeBox);
  layout->addLayout(choices);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->setObjectName("Buttons");
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

TPreferences TPreferencesForm::Chosen() const
{
  TPreferences chosen;
  chosen.AskToSave = AskToSaveCheckBox->isChecked();
  chosen.SaveInStep = SaveInStepCheckBox->isChecked();
  chosen.Theme = static_cast<TThemeChoice>(ThemeBox->currentIndex());
  chosen.GameCodePage = GameTextComboBox->currentData().toInt();
  return chosen;
}

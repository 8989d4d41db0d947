#include "app/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSettings>
#include <QVBoxLayout>

namespace {

bool ReadChoice(QSettings& store, const char* name)
{
  bool ok = false;
  const int value = store.value(name).toInt(&ok);
  return ok && value != 0;
}

}  // namespace

void TPreferences::Load(QSettings& store)
{
  AskToSave = ReadChoice(store, "AskToSave");
  SaveInStep = ReadChoice(store, "SaveInStep");
  bool ok = false;
  const int theme = store.value("Theme").toInt(&ok);
  Theme = ok && (theme == 1 || theme == 2) ? static_cast<TThemeChoice>(theme) : TThemeChoice::System;
}

void TPreferences::Save(QSettings& store) const
{
  // Integers, as the window geometry is kept: 32-bit values in the registry.
  store.setValue("AskToSave", AskToSave ? 1 : 0);
  store.setValue("SaveInStep", SaveInStep ? 1 : 0);
  store.setValue("Theme", static_cast<int>(Theme));
}

TPreferencesForm::TPreferencesForm(const TPreferences& preferences, QWidget* parent) : QDialog(parent)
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
  return chosen;
}

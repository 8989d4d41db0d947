#pragma once
#include "app/MainForm.h"
#include "app/Settings.h"
#include "binfile/CodePage.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// What every application test class sets up before its first test, as its first member:
// the program's name, and no way for anything to reach the user's own settings or
// folders, even through the default store.
class TAppTestEnvironment {
public:
  TAppTestEnvironment()
  {
    QCoreApplication::setApplicationName("Velkora");
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fallback_.path());
  }

private:
  QTemporaryDir fallback_;
};

// A settings store of its own for one test (an INI file in a scratch folder), installed
// for its lifetime so no test reaches the user's settings. The game's code page, which a main
// window sets from the store, is the automatic one again afterwards.
class TTestStore {
public:
  TTestStore()
  {
    const QString file = dir_.filePath("Velkora.ini");
    SetSettingsFactory([file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); });
  }
  ~TTestStore()
  {
    SetSettingsFactory({});
    TCodePage::SetGame(0);
  }
  std::unique_ptr<QSettings> Open() const { return OpenSettings(); }

private:
  QTemporaryDir dir_;
};

// The main window with the open dialog replaced: FileOpenExecute takes NextPath
// (empty means the user cancelled). Installed as the global MainForm for its lifetime.
class TTestMainForm : public TMainForm {
public:
  TTestMainForm() { MainForm = this; }
  ~TTestMainForm() override { MainForm = nullptr; }
  QString NextPath;
  int DialogRuns = 0;

protected:
  QString ChooseOpenPath() override
  {
    ++DialogRuns;
    return NextPath;
  }
};

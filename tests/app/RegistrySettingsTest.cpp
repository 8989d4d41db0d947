// Windows only: the main window's place and size, and the preferences, land in the user's own
// registry key, HKEY_CURRENT_USER\SOFTWARE\Velkora, as 32-bit integers, and are read back from there.
// The user's settings are copied aside before each test and put back after it.
#include "tests/app/AppFixture.h"

#include <QtTest>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

const wchar_t kKey[] = L"SOFTWARE\\Velkora";
const wchar_t kBackupKey[] = L"SOFTWARE\\Velkora registry test backup";

// The user's key as it was before a test, restored when this object goes.
class TKeyBackup {
public:
  TKeyBackup()
  {
    HKEY key = nullptr;
    existed_ = RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (!existed_)
      return;
    RegDeleteTreeW(HKEY_CURRENT_USER, kBackupKey);
    HKEY backup = nullptr;
    saved_ = RegCreateKeyExW(HKEY_CURRENT_USER, kBackupKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &backup, nullptr) ==
                 ERROR_SUCCESS &&
             RegCopyTreeW(key, nullptr, backup) == ERROR_SUCCESS;
    if (backup)
      RegCloseKey(backup);
    RegCloseKey(key);
  }
  ~TKeyBackup()
  {
    if (existed_ && !saved_)
      return;  // nothing was written: the test stopped at Saved()
    RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    if (!existed_)
      return;
    HKEY backup = nullptr;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kBackupKey, 0, KEY_READ, &backup) == ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS &&
        RegCopyTreeW(backup, nullptr, key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      RegCloseKey(backup);
      RegDeleteTreeW(HKEY_CURRENT_USER, kBackupKey);
      return;
    }
    if (key)
      RegCloseKey(key);
    if (backup)
      RegCloseKey(backup);
    qWarning("the user's settings are left in HKEY_CURRENT_USER\\SOFTWARE\\Velkora registry test backup");
  }
  TKeyBackup(const TKeyBackup&) = delete;
  TKeyBackup& operator=(const TKeyBackup&) = delete;

  // Whether the key may be written: it did not exist, or it is safely copied aside.
  bool Saved() const { return !existed_ || saved_; }

private:
  bool existed_ = false;
  bool saved_ = false;
};

// A value of the user's key as the registry holds it.
struct TRegistryValue {
  bool Found = false;
  DWORD Type = REG_NONE;
  DWORD Size = 0;
  DWORD Dword = 0;  // the data, when it is a REG_DWORD
};

TRegistryValue ReadValue(const wchar_t* name)
{
  TRegistryValue value;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return value;
  BYTE data[256] = {};
  DWORD size = sizeof data;
  value.Found = RegQueryValueExW(key, name, nullptr, &value.Type, data, &size) == ERROR_SUCCESS;
  value.Size = size;
  if (value.Found && value.Type == REG_DWORD && size == sizeof(DWORD))
    std::memcpy(&value.Dword, data, sizeof(DWORD));
  RegCloseKey(key);
  return value;
}

}  // namespace

class TRegistrySettingsTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void windowValuesAreDwords_data()
  {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    QTest::newRow("on the screen") << QPoint(321, 123) << QSize(640, 480);
    QTest::newRow("beyond the left and top edges") << QPoint(-8, -31) << QSize(1936, 1056);
  }
  void windowValuesAreDwords()
  {
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    TKeyBackup backup;
    QVERIFY2(backup.Saved(), "the user's settings could not be copied aside");
    SetSettingsFactory({});  // the user's own store
    {
      TTestMainForm form;
      form.show();
      form.move(place);
      form.resize(size);
      form.FileExit1->trigger();
    }
    const struct {
      const wchar_t* Name;
      int Expected;
    } values[] = {{L"WindowLeft", place.x()},
                  {L"WindowTop", place.y()},
                  {L"WindowWidth", size.width()},
                  {L"WindowHeight", size.height()}};
    for (const auto& v : values) {
      const TRegistryValue value = ReadValue(v.Name);
      const QByteArray name = QString::fromWCharArray(v.Name).toUtf8();
      QVERIFY2(value.Found, name.constData());
      QVERIFY2(value.Type == REG_DWORD, name.constData());
      QCOMPARE(value.Size, DWORD(sizeof(DWORD)));
      QCOMPARE(static_cast<int32_t>(value.Dword), v.Expected);
    }

    // The next start reads them from there.
    TTestMainForm again;
    QCOMPARE(again.pos(), place);
    QCOMPARE(again.size(), size);
  }

  void preferencesAreDwords()
  {
    TKeyBackup backup;
    QVERIFY2(backup.Saved(), "the user's settings could not be copied aside");
    SetSettingsFactory({});  // the user's own store
    {
      TPreferences chosen;
      chosen.SaveInStep = true;
      std::unique_ptr<QSettings> store = OpenSettings();
      chosen.Save(*store);
    }
    for (const auto& [name, expected] : {std::pair{L"AskToSave", 0}, std::pair{L"SaveInStep", 1}}) {
      const TRegistryValue value = ReadValue(name);
      const QByteArray text = QString::fromWCharArray(name).toUtf8();
      QVERIFY2(value.Found && value.Type == REG_DWORD, text.constData());
      QCOMPARE(static_cast<int32_t>(value.Dword), expected);
    }
    TTestMainForm form;
    QVERIFY(form.Preferences.SaveInStep);
    QVERIFY(!form.Preferences.AskToSave);
  }
};

QTEST_MAIN(TRegistrySettingsTest)
#include "RegistrySettingsTest.moc"

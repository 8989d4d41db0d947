// What the loads, the saves and ReplaceBlock tell the progress pop-up, call by call: every
// "show", caption, status, main-window repaint and "hide", in order. The expected sequences in
// data/statussequence were recorded from the program before its progress pop-up, tree building
// and file reading were made faster; those changes must not change a single call (the pop-up
// decides for itself when it is on screen and what it repaints). A mismatch writes the actual
// sequence next to the test executable (statussequence-<case>.txt) for a diff.
#include "binfile/Binaryfile.h"
#include "scene/Scene2.h"
#include "tests/support/TestSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/Vehicles.h"
#include "weapons/Weapons.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// The generated scene of the sequences: objects of both kinds and definitions of types 5, 27
// and 12, big enough for ReplaceBlock to report "Saving ." several times.
std::string SceneBytes() { return Samples::SceneGenerated(240, 64 * 1024); }

std::vector<std::string> ReadLines(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  if (!in)
    return lines;
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines)
    out << line << '\n';
}

// The scene window's record index of the first definition with a script, after `skip` others.
int ScriptRecord(TScene2Win& win, int skip)
{
  for (int i = 0; i < win.RecordCount(); ++i)
    if (win.RecordAt(i)->HasScript && skip-- == 0)
      return i;
  return -1;
}

}  // namespace

class TStatusSequenceTest : public QObject {
  Q_OBJECT

  // Runs `work` with the progress calls recorded and compares them with the expected file.
  void Check(const char* name, const std::function<void()>& prepare, const std::function<void()>& work)
  {
    TRecordingDialogs dialogs;
    if (prepare)
      prepare();
    std::vector<std::string> calls;
    {
      TRecordingProgress progress;
      work();
      calls = progress.Calls;
    }
    const std::string expectedPath = std::string(VELKORA_STATUS_SEQUENCES) + "/" + name + ".txt";
    const std::vector<std::string> expected = ReadLines(expectedPath);
    if (calls != expected) {
      const std::string actual = QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QString("statussequence-%1.txt").arg(name))
                                     .toStdString();
      WriteLines(actual, calls);
      size_t at = 0;
      while (at < calls.size() && at < expected.size() && calls[at] == expected[at])
        ++at;
      QFAIL(qPrintable(QString("%1: %2 calls, %3 expected; first difference at call %4: \"%5\" instead of \"%6\" "
                               "(actual sequence in %7)")
                           .arg(name)
                           .arg(calls.size())
                           .arg(expected.size())
                           .arg(at + 1)
                           .arg(QString::fromLatin1(at < calls.size() ? calls[at].c_str() : "(end)"))
                           .arg(QString::fromLatin1(at < expected.size() ? expected[at].c_str() : "(end)"))
                           .arg(QString::fromStdString(actual))));
    }
  }

  TScratchDir dir_;

private slots:
  void vehicles()
  {
    const std::string path = dir_.Write("vehicles.bin", Samples::VehiclesGenerated(60));
    TVehiclesWin win;
    win.SetCaption("Vehicles Editor - " + QString::fromStdString(path));
    Check("vehicles-load", {}, [&] { win.LoadFile(path); });
    Check("vehicles-save", {}, [&] { win.SaveFile(); });
  }

  void weapons()
  {
    const std::string path = dir_.Write("predmety.def", Samples::WeaponsDemo());
    TWeaponsWin win;
    win.SetCaption("Weapons Editor - " + QString::fromStdString(path));
    Check("weapons-load", {}, [&] { win.LoadFile(path); });
    Check("weapons-save", {}, [&] { win.SaveFile(); });
  }

  void sceneLoad()
  {
    const std::string demo = dir_.Write("demo.bin", Samples::SceneDemo());
    const std::string generated = dir_.Write("scene2.bin", SceneBytes());
    TScene2Win win;
    Check("scene-demo-load", {}, [&] { win.LoadFile(demo); });
    Check("scene-load", {}, [&] { win.LoadFile(generated); });
  }

  void sceneSaveOfOneScript()
  {
    const std::string path = dir_.Write("scene2.bin", SceneBytes());
    TScene2Win win;
    win.LoadFile(path);
    const int target = ScriptRecord(win, 3);
    QVERIFY(target >= 0);
    win.RecordAt(target)->Script = "// changed\r\n" + win.RecordAt(target)->Script;
    win.RecordAt(target)->ScriptChanged = true;
    win.Modified = true;
    Check("scene-save-one-script", {}, [&] { win.SaveFile(); });
    QVERIFY(!win.Modified);
  }

  void replaceBlock()
  {
    const std::string path = dir_.Write("scene2.bin", SceneBytes());
    TBinaryFile file;
    Check(
        "replaceblock", [&] { QCOMPARE(file.Open(path), 1); },
        [&] { QCOMPARE(file.ReplaceBlock(30000, 30100, std::string(500, 'x')), 1); });
    // A file shorter than one status interval, and a block at the very end.
    const std::string small = dir_.Write("small.bin", std::string(9999, 's'));
    Check(
        "replaceblock-small", [&] { QCOMPARE(file.Open(small), 1); },
        [&] { QCOMPARE(file.ReplaceBlock(9999, 9999, "end"), 1); });
  }
};

QTEST_MAIN(TStatusSequenceTest)

#include "StatusSequenceTest.moc"

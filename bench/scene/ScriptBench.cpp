// The script workbench's figures, in the program as the user runs it (main window on screen,
// offscreen platform):
//   bench_scripts [rounds]
// - Find in Scripts over a generated 64 MiB scene, in the window as the user runs it (the search
//   and its results listed) and the search alone, with and without letter case, against a plain
//   search of the file's bytes (std::string_view::find, every occurrence, and the standard
//   library's Horspool search) in the same run;
// - typing in a script of 1 MiB and in a scene of 5,000 scripts: one key pressed and released
//   and the editor repainted, against the same key in a bare QPlainTextEdit holding the same
//   script, and against one frame at 60 Hz (16.7 ms).
// The cases run interleaved round by round; the figures are medians.
#include "../BenchProgram.h"
#include "../BenchSupport.h"

#include "scene/Scene2.h"
#include "scene/ScriptFind.h"
#include "scene/ScriptFindPane.h"
#include "tools/samples/Samples.h"
#include "tools/samples/SceneSample.h"
#include "ui/GameText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// One key typed into `editor` as the user types it, the editor painted afterwards.
void TypeKey(QPlainTextEdit* editor, Qt::Key key, const QString& text)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(editor, &press);
  QCoreApplication::sendEvent(editor, &release);
  QCoreApplication::processEvents();
  editor->viewport()->repaint();
}

// A script of about `bytes` bytes in lines like the game's.
std::string LongScript(size_t bytes)
{
  std::string script;
  for (int i = 0; script.size() < bytes; ++i)
    script += "wait_for tram01 station " + std::to_string(i) + "\r\nset_state counter 1 2 3 // step\r\n";
  return script;
}

int RecordNamed(TScene2Win* win, const std::string& name)
{
  for (int i = 0; i < win->RecordCount(); ++i)
    if (win->RecordAt(i)->Name == name)
      return i;
  return -1;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::printf(
        "bench_scripts [rounds]\n"
        "Find in Scripts over a generated 64 MiB scene against a plain search of its bytes, and one\n"
        "key typed into a 1 MiB script and into a scene of 5,000 scripts against the same key in a\n"
        "bare QPlainTextEdit and against one frame (16.7 ms). Rounds default to 7; medians.\n");
    return 0;
  }
  Bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  Bench::TProgram program;
  const fs::path dir = fs::temp_directory_path() /
                       ("velkora-scripts-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);

  // ---- Find in Scripts over 64 MiB: one script holds the text searched for.
  std::string big = Samples::SceneGenerated(80000, 64u << 20);
  const std::string line = "set_state counter 1 2 3";
  const size_t mark = big.find(line, big.size() / 2);
  big.replace(mark, line.size(), "set_state counter 9 8 7");
  const std::string bigPath = (dir / "big.bin").u8string();
  Samples::WriteBytes(bigPath, big);
  TScene2Win* findWin = program.NewEditor<TScene2Win>(QString::fromStdString("Scene2 Editor - " + bigPath));
  findWin->LoadFile(bigPath);
  int scripts = 0;
  for (const SceneRecord& r : findWin->Scene.Records())
    scripts += r.HasScript;
  findWin->ShowFindInScripts();
  findWin->FindPane->FindEdit->setText("Counter 9 8 7");
  std::printf("Find in Scripts: scene2.bin of %zu bytes (%.1f MiB), %d records, %d scripts; %d rounds, medians\n",
              big.size(), big.size() / 1048576.0, findWin->RecordCount(), scripts, rounds);

  // ---- Typing: a scene holding one script of 1 MiB, and a scene of 5,000 scripts.
  const std::string longScript = LongScript(1u << 20);
  Samples::TSceneBuilder oneBig;
  oneBig.Object(0x11, "Tram01", 48).Definition("Long", 5, longScript).Definition("Tail", 5, std::string(150, 't'));
  const std::string longPath = (dir / "long.bin").u8string();
  Samples::WriteBytes(longPath, oneBig.Build());
  const std::string manyPath = (dir / "many.bin").u8string();
  Samples::WriteBytes(manyPath, Samples::SceneGenerated(11112, 16u << 20));

  TScene2Win* longWin = program.NewEditor<TScene2Win>(QString::fromStdString("Scene2 Editor - " + longPath));
  longWin->LoadFile(longPath);
  longWin->ObjectTree->Select(longWin->ItemOf(RecordNamed(longWin, "Long")));
  TScene2Win* manyWin = program.NewEditor<TScene2Win>(QString::fromStdString("Scene2 Editor - " + manyPath));
  manyWin->LoadFile(manyPath);
  int manyScripts = 0;
  for (const SceneRecord& r : manyWin->Scene.Records())
    manyScripts += r.HasScript;
  manyWin->ObjectTree->Select(manyWin->ItemOf(RecordNamed(manyWin, "Def02500")));
  QPlainTextEdit bare;
  bare.resize(longWin->Editor->size());
  bare.setPlainText(GameText(longScript));
  bare.show();
  for (QPlainTextEdit* editor :
       {static_cast<QPlainTextEdit*>(longWin->Editor), static_cast<QPlainTextEdit*>(manyWin->Editor), &bare}) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(cursor);
    editor->setFocus();
  }
  QCoreApplication::processEvents();
  std::printf("Typing: a script of %zu bytes (%d lines); a scene of %d records, %d scripts\n", longScript.size(),
              longWin->Editor->blockCount(), manyWin->RecordCount(), manyScripts);

  Bench::TInterleaved runs;
  size_t sink = 0;
  const size_t plain = runs.Add("plain search of the file's bytes", [&] {
    const std::string_view bytes(big);
    for (size_t at = bytes.find("counter 9 8 7"); at != std::string_view::npos;
         at = bytes.find("counter 9 8 7", at + 1))
      ++sink;
  });
  const std::string needle = "counter 9 8 7";
  const std::boyer_moore_horspool_searcher<std::string::const_iterator> horspool(needle.begin(), needle.end());
  const size_t plainHorspool = runs.Add("plain search of the file's bytes, Horspool", [&] {
    for (auto at = std::search(big.cbegin(), big.cend(), horspool); at != big.cend();
         at = std::search(at + 1, big.cend(), horspool))
      ++sink;
  });
  const size_t searchCase = runs.Add("Find in Scripts search, match case", [&] {
    Scene::TPlainMatcher matcher("counter 9 8 7", true, false);
    sink += Scene::FindInScripts(findWin->Scene.Records(), matcher).size();
  });
  const size_t searchNoCase = runs.Add("Find in Scripts search, any case", [&] {
    Scene::TPlainMatcher matcher("Counter 9 8 7", false, false, std::string(), GameByteClasses());
    sink += Scene::FindInScripts(findWin->Scene.Records(), matcher).size();
  });
  const size_t window = runs.Add("Find in Scripts in the window (Enter, results listed)",
                                 [&] { sink += size_t(findWin->FindInScripts()); });
  const size_t keyBare = runs.Add("key in a bare QPlainTextEdit, 1 MiB", [&] { TypeKey(&bare, Qt::Key_X, "x"); });
  const size_t keyLong =
      runs.Add("key in the script editor, 1 MiB script", [&] { TypeKey(longWin->Editor, Qt::Key_X, "x"); });
  const size_t keyMany =
      runs.Add("key in the script editor, 5,000 scripts", [&] { TypeKey(manyWin->Editor, Qt::Key_X, "x"); });
  runs.Run(rounds);
  runs.PrintTimes();
  const bool found = findWin->FindPane->Results->topLevelItemCount() == 1;
  const bool typed = longWin->Modified && manyWin->Modified;

  std::printf("\n");
  Bench::Row("what (64 MiB scene; 1 MiB script; 5,000 scripts)", "figure", "goal");
  Bench::Row("Find in Scripts in the window / plain search of the bytes",
             Bench::Ratio(runs.Median(window) / runs.Median(plain)), "<= 2 x");
  Bench::Row("Find in Scripts in the window / Horspool search of the bytes",
             Bench::Ratio(runs.Median(window) / runs.Median(plainHorspool)), "<= 2 x");
  Bench::Row("Find in Scripts search, match case / plain search",
             Bench::Ratio(runs.Median(searchCase) / runs.Median(plain)), "");
  Bench::Row("Find in Scripts search, any case / plain search",
             Bench::Ratio(runs.Median(searchNoCase) / runs.Median(plain)), "");
  char ms[64];
  std::snprintf(ms, sizeof ms, "%.2f ms (bare %.2f ms)", runs.Median(keyLong), runs.Median(keyBare));
  Bench::Row("a key typed in a 1 MiB script", ms, "< 16.7 ms");
  std::snprintf(ms, sizeof ms, "%.2f ms", runs.Median(keyMany));
  Bench::Row("a key typed in a scene of 5,000 scripts", ms, "< 16.7 ms");
  std::printf("(%zu)\n", sink % 10);
  program.CloseEditors();
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!found || !typed) {
    std::fprintf(stderr, "bench_scripts: the search found %s, the typing %s\n", found ? "its match" : "nothing",
                 typed ? "changed the scripts" : "changed nothing");
    return 1;
  }
  return 0;
}

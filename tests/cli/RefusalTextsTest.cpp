// velkora-cli's refusals, each kind once: its command line and the exact English it prints.
// Scripts and users read these texts; they stay as they are, whatever language a window speaks.
#include "tests/exchange/ExchangeFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct TRun {
  int Status = -1;
  std::string Err;
};

// Wraps a path in double quotes so the shell takes a path with spaces as one argument; the
// characters inside are passed on unchanged.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Every occurrence of `from` in `text` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
  // The search resumes at at + to.size(), just past the inserted text, so a `to` that itself holds
  // `from` is never matched again. Example: Replaced("a<dir>b<dir>", "<dir>", "/t") finds 1, gives
  // "a/tb<dir>", searches again from 3, finds 4 and returns "a/tb/t". An empty `from` would match
  // at every position, so the guard returns the text unchanged.
  for (size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Each row runs the built program once through the shell, then compares its exit status and its
// whole standard error with the row's text, after the scratch folder's path has been put back as
// <dir>.
TEST(RefusalTextsTest, EachRefusalSaysWhatItSaidBefore)
{
  TScratchDir dir;
  dir.Write("vehicles.bin", Fixtures::VehiclesBytes());
  dir.Write("predmety.def", Fixtures::WeaponsBytes());
  std::string damaged = Fixtures::VehiclesBytes();
  // Seven bytes cut from the end leave the last announced vehicle partly outside the file, which
  // the damaged.bin rows expect as vehicle 7 of 7 with only 6 whole.
  damaged.resize(damaged.size() - 7);
  dir.Write("damaged.bin", damaged);
  // Not a file of any game kind; other rows also use it as a merge input, as an output and as a
  // path that would need a folder beneath it.
  dir.Write("notes.txt", "no game file\n");
  // An array left open, so the JSON text ends before it is complete.
  dir.Write("bad.json", "{\"records\": [");
  dir.Write("rules.json", "[{\"field\": \"Nowhere\", \"maximum\": 1}]");
  dir.Write("weight.csv", "Index,Name,Weight\r\n0,\"fordtco\",12.5\r\n");
  dir.Write("unknown.csv", "Index,Name,Colour\r\n0,\"fordtco\",red\r\n");
  // Valid JSON, but an array where a resolution file must be an object.
  dir.Write("resolve.json", "[1, 2]");
  // A folder where an output's new copy would be made.
  fs::create_directory(fs::u8path(dir.Path("blocked.csv.NEW")));
  dir.Write("quote.csv", "Index,Name,Weight\r\n0,\"fordtco\"x,12\r\n");
  dir.Write("scene2.bin", Fixtures::SceneBytes());
  // The folder of the scratch files is written <dir> below; the separator after it is "/".
  const struct {
    // The command line after the program's path, with <dir> for the scratch folder; the shell
    // reads it as written, so its quotes group words.
    const char* Args;
    // The exact standard error without its final newline; a line break inside a raw string stands
    // for a second printed line.
    const char* Err;
  } cases[] = {
      {R"(frobnicate)", R"(velkora-cli: unknown command frobnicate; see 'velkora-cli --help')"},
      {R"(export)", R"(velkora-cli: export needs one FILE; see 'velkora-cli export --help')"},
      {R"(export --frob "<dir>/vehicles.bin")",
       R"(velkora-cli: unknown option --frob; see 'velkora-cli export --help')"},
      {R"(export "<dir>/vehicles.bin" --format xml)", R"(velkora-cli: unknown export format xml (csv or json))"},
      {R"(export "<dir>/vehicles.bin" -o "<dir>/blocked.csv")",
       R"(velkora-cli: <dir>/blocked.csv cannot be written (<dir>/blocked.csv.NEW is in the way and is no file that can be removed))"},
      {R"(info "<dir>/missing.bin")", R"(velkora-cli: <dir>/missing.bin cannot be opened)"},
      {R"(info "<dir>/notes.txt")",
       R"(velkora-cli: <dir>/notes.txt is no vehicles, weapons or scene file (unknown file kind))"},
      {R"(info "<dir>/damaged.bin")",
       R"(velkora-cli: <dir>/damaged.bin: The file is damaged: vehicle 7 reaches past the end of the file. It announces 7 vehicles, but only the first 6 lie wholly inside the file. Only those were loaded, and the rest of the file will not be changed.)"},
      {R"(export "<dir>/vehicles.bin" -o "<dir>/vehicles.bin")",
       R"(velkora-cli: <dir>/vehicles.bin names the game file <dir>/vehicles.bin: the export would replace it; nothing was written)"},
      {R"(import "<dir>/vehicles.bin" "<dir>/weight.csv")",
       R"(velkora-cli: <dir>/weight.csv: line 2: Weight of record 0 "fordtco": "12.5" is no whole number, and Weight takes whole numbers only
velkora-cli: <dir>/weight.csv refused (1 problem); <dir>/vehicles.bin is left unchanged)"},
      {R"(import "<dir>/vehicles.bin" "<dir>/unknown.csv")",
       R"(velkora-cli: <dir>/unknown.csv: line 1: the column "Colour" is no value of a vehicles file
velkora-cli: <dir>/unknown.csv refused (1 problem); <dir>/vehicles.bin is left unchanged)"},
      {R"(patch "<dir>/vehicles.bin" "<dir>/bad.json")",
       R"(velkora-cli: <dir>/bad.json: line 1: the JSON text ends before it is complete (the file may be cut short)
velkora-cli: <dir>/bad.json refused (1 problem); <dir>/vehicles.bin is left unchanged)"},
      {R"(diff "<dir>/vehicles.bin" "<dir>/predmety.def")",
       R"(velkora-cli: <dir>/vehicles.bin is a vehicles file and <dir>/predmety.def a weapons file: only files of one kind can be compared)"},
      {R"(lint "<dir>/vehicles.bin" --rules "<dir>/rules.json")",
       R"(velkora-cli: <dir>/rules.json: line 1: "Nowhere" is no value of vehicles records)"},
      {R"(import "<dir>/vehicles.bin" "<dir>/quote.csv")",
       R"(velkora-cli: <dir>/quote.csv: line 2: a quoted value is followed by other text before the next comma
velkora-cli: <dir>/quote.csv refused (1 problem); <dir>/vehicles.bin is left unchanged)"},
      {R"(lint "<dir>/vehicles.bin" --rules "<dir>/bad.json")",
       R"(velkora-cli: <dir>/bad.json: the rules are no valid JSON (line 1: the JSON text ends before it is complete (the file may be cut short)))"},
      {R"(lint "<dir>/vehicles.bin" --against "<dir>/vehicles.bin" --margin lots)",
       R"(velkora-cli: the margin lots is no percentage (a number of 0 or more))"},
      {R"(find "<dir>/vehicles.bin" "Weight >")",
       R"(velkora-cli: the condition "Weight >" cannot be read: the expression cannot be read: the end, where the expression is not complete, at character 9)"},
      {R"(set "<dir>/vehicles.bin" Weight=abc)",
       R"(velkora-cli: the formula "Weight=abc" cannot be read: unknown name "abc" at character 8; the fields are Weight, HitPoints, DownForceFront, DownForceRear, PushFactor1, PushFactor2, Gears, GearFactor, GearSpeedFactor, ShiftDelayTicks, FirstGearLength, SecondGearLength, ThirdGearLength, FourthGearLength, RWD, FWD, MaxPower, MaxSpeedKMH, RedLineRPM, MaxRPM, IdleRPM, PowerBandPeakRPM, PowerBandKwHi, PowerBandKwLo, PowerBandRPMHi, PowerBandRPMLo, SpeedModifier, CenterOfGravity, RearWheelSlip, FourWheelTurning, Roo [...])"},
      {R"(merge --base "<dir>/vehicles.bin" "<dir>/vehicles.bin" -o "<dir>/out.bin" --resolve "<dir>/resolve.json")",
       R"(velkora-cli: the resolution file <dir>/resolve.json cannot be used: line 1: a resolution file is a JSON object whose "resolve" object is keyed by record name)"},
      {R"(--code-page klingon info "<dir>/vehicles.bin")",
       R"(velkora-cli: unknown code page klingon (auto, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258))"},
      {R"(preset apply "<dir>/vehicles.bin" "<dir>/bad.json")",
       R"(velkora-cli: preset apply needs either --records NAMES or --where CONDITION; see 'velkora-cli preset --help')"},
      {R"(export "<dir>/vehicles.bin" -o "<dir>/blocked.csv.NEW")",
       R"(velkora-cli: <dir>/blocked.csv.NEW is a folder; nothing was written)"},
      {R"(merge --base "<dir>/vehicles.bin" "<dir>/vehicles.bin" -o "<dir>/vehicles.bin")",
       R"(velkora-cli: <dir>/vehicles.bin names the stock file <dir>/vehicles.bin: writing the merged file there would replace it; nothing was written)"},
      {R"(merge --base "<dir>/vehicles.bin" "<dir>/vehicles.bin" -o "<dir>/notes.txt" --report "<dir>/notes.txt")",
       R"(velkora-cli: <dir>/notes.txt would take both the merged file and the report, one replacing the other; nothing was written)"},
      {R"(export "<dir>/scene2.bin" -o "<dir>/notes.txt/scripts")",
       R"(velkora-cli: the folder <dir>/notes.txt/scripts cannot be made)"},
      {R"(merge --base "<dir>/vehicles.bin" "<dir>/notes.txt" -o "<dir>/out.bin")",
       R"(velkora-cli: <dir>/notes.txt is no vehicles file and no change patch)"},
      {R"(import "<dir>/damaged.bin" "<dir>/weight.csv")",
       R"(velkora-cli: <dir>/damaged.bin cannot be used: The file is damaged: vehicle 7 reaches past the end of the file.)"},
  };
  // Every row writes the same two capture files; the shell's > and 2> truncate them, so each row
  // reads only its own output.
  for (const auto& c : cases) {
    const std::string args = Replaced(c.Args, "<dir>", dir.Root());
    const std::string out = dir.Path("stdout.txt");
    const std::string err = dir.Path("stderr.txt");
    // Standard output lands in stdout.txt and is never read; standard error goes to stderr.txt for
    // the comparison.
    std::string command = Quoted(VELKORA_CLI) + " " + args + " > " + Quoted(out) + " 2> " + Quoted(err);
#ifdef _WIN32
    // On Windows std::system hands the line to cmd, which strips the first and last quote of a
    // line that starts with one; this extra pair is what it strips, so the quoted program path and
    // arguments stay whole.
    command = "\"" + command + "\"";
#endif
    const int raw = std::system(command.c_str());
#ifdef _WIN32
    // On Windows the returned value is the program's exit code itself.
    const int status = raw;
#else
    // On POSIX std::system returns a wait status: low seven bits of zero mean a normal exit, whose
    // code sits in bits 8 to 15. Exit code 2 gives raw 512; 512 & 0x7F is 0 and (512 >> 8) & 0xFF
    // is 2. A death by signal becomes -1 and fails the check for 2.
    const int status = (raw & 0x7F) == 0 ? (raw >> 8) & 0xFF : -1;
#endif
    std::string said = Replaced(TScratchDir::Read(err), dir.Root(), "<dir>");
    // Only the separator right after <dir> becomes "/", so one expected text fits both Windows and
    // POSIX; separators further in stay as printed.
    said = Replaced(said, "<dir>\\", "<dir>/");
    // VELKORA_SHOW_REFUSALS=<file>: the rows as this build says them, for a new row.
    if (const char* show = std::getenv("VELKORA_SHOW_REFUSALS"))
      if (FILE* rows = std::fopen(show, "a")) {
        // Appends the row in the array's own layout, with the arguments still holding <dir> and
        // the text cut by its last character, the final newline, ready to paste as a new case.
        std::fprintf(rows, "      {R\"(%s)\",\n       R\"(%s)\"},\n", c.Args, said.substr(0, said.size() - 1).c_str());
        std::fclose(rows);
      }
    // Every refusal exits with status 2; the arguments go with a failure to name the row.
    EXPECT_EQ(status, 2) << args;
    // The program ends its standard error with one newline, added here to the expected text.
    EXPECT_EQ(said, std::string(c.Err) + "\n") << args;
  }
}

}  // namespace

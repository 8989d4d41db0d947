// Writes the demo game files (vehicles.bin, predmety.def, scene2.bin) into a folder.
//
// Usage: makesamples [folder]   (default "demo"; created when missing); --help or -h for help.
#include "tools/samples/Samples.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

int MakeSamples(const std::filesystem::path& dir)
{
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"vehicles.bin", Samples::VehiclesDemo()},
      {"predmety.def", Samples::WeaponsDemo()},
      {"scene2.bin", Samples::SceneDemo()},
  };
  int status = 0;
  for (const auto& f : files) {
    const std::string path = (dir / f.name).u8string();
    if (Samples::WriteBytes(path, f.bytes)) {
      std::cout << path << " (" << f.bytes.size() << " bytes)\n";
    } else {
      std::cerr << "cannot write " << path << "\n";
      status = 1;
    }
  }
  return status;
}

const char* const Usage =
    "Usage: makesamples [folder]\n"
    "Writes the demo game files vehicles.bin, predmety.def and scene2.bin into the folder\n"
    "(default \"demo\"; it is created when missing).\n"
    "  -h, --help  show this help and make nothing\n"
    "  --          ends the options: a folder named after it may begin with \"-\"\n";

// Reads the command line (the arguments after the program's name): help, an unknown option
// (refused with exit status 2, as velkora-cli does) or the folder, the first one given.
int Run(const std::vector<std::filesystem::path>& arguments)
{
  std::filesystem::path folder;
  bool options = true;
  for (const std::filesystem::path& argument : arguments) {
    const std::string text = argument.u8string();
    if (options && text == "--") {
      options = false;
    } else if (options && (text == "--help" || text == "-h")) {
      std::cout << Usage;
      return 0;
    } else if (options && text.size() > 1 && text[0] == '-') {
      std::cerr << "makesamples: unknown option " << text << "\n" << Usage;
      return 2;
    } else if (folder.empty()) {
      folder = argument;
    }
  }
  return MakeSamples(folder.empty() ? std::filesystem::path("demo") : folder);
}

}  // namespace

#ifdef _WIN32
// On Windows `argv` of main() is in the ANSI code page, which cannot name every folder: the
// wide arguments can.
int wmain(int argc, wchar_t** argv)
{
  return Run(std::vector<std::filesystem::path>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#else
int main(int argc, char** argv)
{
  std::vector<std::filesystem::path> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(std::filesystem::u8path(argv[i]));
  return Run(arguments);
}
#endif

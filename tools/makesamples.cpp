// Writes the demo game files (vehicles.bin, predmety.def, scene2.bin) into a folder.
//
// Usage: makesamples [folder]   (default "demo"; created when missing)
#include "tools/samples/Samples.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const Usage =
    "Usage: makesamples [FOLDER]\n"
    "Writes the demo game files vehicles.bin, predmety.def and scene2.bin into FOLDER (default\n"
    "\"demo\", created when missing), replacing files of those names.\n";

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

// `args` are the arguments after the program's name. A folder whose name starts with "-" is
// given as ./-name.
int Run(const std::vector<std::filesystem::path>& args)
{
  const std::string first = args.empty() ? std::string() : args[0].u8string();
  if (first == "-h" || first == "--help") {
    std::cout << Usage;
    return 0;
  }
  if (args.size() > 1 || (!first.empty() && first[0] == '-')) {
    std::cerr << Usage;
    return 2;
  }
  return MakeSamples(args.empty() ? std::filesystem::path("demo") : args[0]);
}

}  // namespace

#ifdef _WIN32
// On Windows `argv` of main() is in the ANSI code page, which cannot name every folder: the
// wide arguments can.
int wmain(int argc, wchar_t** argv) { return Run(std::vector<std::filesystem::path>(argv + 1, argv + argc)); }
#else
int main(int argc, char** argv)
{
  std::vector<std::filesystem::path> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(std::filesystem::u8path(argv[i]));
  return Run(args);
}
#endif

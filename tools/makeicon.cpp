// Writes the program's icon into a folder: velkora.ico (Windows), velkora.svg and
// velkora-<size>.png (the Linux desktops).
//
// Usage: makeicon <folder>
#include "tools/icon/Icon.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool Write(const std::filesystem::path& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out)
    std::cerr << "cannot write " << path.u8string() << "\n";
  return static_cast<bool>(out);
}

int MakeIcon(const std::filesystem::path& dir)
{
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = Write(dir / "velkora.ico", Icon::Ico()) && Write(dir / "velkora.svg", Icon::Svg());
  for (const int size : {32, 48, 64, 128, 256})
    ok = ok && Write(dir / ("velkora-" + std::to_string(size) + ".png"), Icon::Png(size));
  return ok ? 0 : 1;
}

}  // namespace

#ifdef _WIN32
// Wide arguments on Windows, where `argv` of main() cannot name every folder.
int wmain(int argc, wchar_t** argv)
{
  if (argc != 2) {
    std::cerr << "usage: makeicon <folder>\n";
    return 2;
  }
  return MakeIcon(std::filesystem::path(argv[1]));
}
#else
int main(int argc, char** argv)
{
  if (argc != 2) {
    std::cerr << "usage: makeicon <folder>\n";
    return 2;
  }
  return MakeIcon(std::filesystem::u8path(argv[1]));
}
#endif

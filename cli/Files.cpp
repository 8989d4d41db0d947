// The game files, inputs and outputs of a velkora-cli command.
#include "cli/Cli.h"

#include "binfile/Binaryfile.h"
#include "binfile/WholeFile.h"
#include "kinds/FileKinds.h"

#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace fs = std::filesystem;

namespace Cli {

TCommandFiles commandFiles;

const TFileKind* KindOf(const std::string& path, std::string* error)
{
  if (path == "-") {
    *error = "a game file cannot be read from standard input: name the file (a file named - as ./-)";
    return nullptr;
  }
  const TFileKind* kind = Kinds::Detect(path);
  std::error_code ec;
  if (!kind)
    *error = TBinaryFile::FileLength(path) < 0 || fs::is_directory(fs::u8path(path), ec)
                 ? path + " cannot be opened"
                 : path + " is no vehicles, weapons or scene file (unknown file kind)";
  return kind;
}

std::unique_ptr<TGameFile> OpenGameFile(const std::string& path, std::string* damage, std::string* error,
                                        Files::TRecovery how)
{
  const TFileKind* kind = KindOf(path, error);
  TReason damaged;
  TReason why;
  std::unique_ptr<TGameFile> file =
      kind ? Exchange::LoadGameFile(*kind, path, damage ? &damaged : nullptr, &why, how) : nullptr;
  if (damage)
    *damage = damaged.English();
  if (kind && !file && error)
    *error = why.English();
  if (file)
    commandFiles.Input(path, "the game file", file->Guard().Fingerprint());
  return file;
}

namespace {

// The bytes of standard input, all of them up to LargestData; false with `error`.
bool ReadStandardInput(std::string& bytes, std::string* error)
{
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    if (static_cast<int64_t>(bytes.size()) > LargestData) {
      bytes.clear();
      *error = "standard input cannot be read (" + Files::TooLarge(LargestData).English() + ")";
      return false;
    }
    if (got < sizeof buffer)
      break;
  }
  if (!std::ferror(stdin))
    return true;
  *error = "standard input cannot be read";
  return false;
}

}  // namespace

bool ReadInput(const std::string& name, const std::string& what, std::string& bytes, std::string* error)
{
  if (name == "-")
    return ReadStandardInput(bytes, error);
  TReason why;
  if (Files::ReadFileUpTo(name, LargestData, bytes, &why)) {
    commandFiles.Input(name, what, bytes);
    return true;
  }
  *error = name + " cannot be read (" + why.English() + ")";
  return false;
}

std::string InputName(const std::string& name) { return name == "-" ? "standard input" : name; }

bool WriteOutput(const std::string& output, const std::string& text, std::string* error)
{
  if (output == "-") {
    Out(text);
    return true;
  }
  TReason why;
  return commandFiles.Write(output, text, &why) || (*error = why.English(), false);
}

bool ToFile(const TArguments& args) { return args.Value("output", "-") != "-"; }

void Summary(const TArguments& args, const std::string& line)
{
  if (!args.Has("quiet"))
    Out(line + "\n");
}

}  // namespace Cli

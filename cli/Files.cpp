// The game files, inputs and outputs of a velkora-cli command.
#include "cli/Cli.h"

#include "binfile/Binaryfile.h"
#include "binfile/WholeFile.h"
#include "exchange/Merge.h"
#include "kinds/FileKinds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace fs = std::filesystem;

namespace Cli {

// Shared by the commands below: every successful read of a named input is registered here with a
// label and either its fingerprint or its bytes.
TCommandFiles commandFiles;

// Returns null with `error` set whenever no kind can be used: "-" is refused outright, because a
// game file is detected from a named path.
const TFileKind* KindOf(const std::string& path, TReason* error)
{
  if (path == "-") {
    ::Fail(error, TReason(Reasons::GameFileFromStandardInput));
    return nullptr;
  }
  // When detection fails, the reason is chosen by probing the path: a negative length or a
  // directory gives FileNotOpened, and any other readable file gives UnknownFileKind.
  const TFileKind* kind = Kinds::Detect(path);
  // Passing `ec` keeps is_directory from throwing; an error there counts as "not a directory".
  std::error_code ec;
  if (!kind)
    ::Fail(error, TReason(TBinaryFile::FileLength(path) < 0 || fs::is_directory(fs::u8path(path), ec)
                              ? Reasons::FileNotOpened
                              : Reasons::UnknownFileKind,
                          {path}));
  return kind;
}

std::unique_ptr<TGameFile> OpenGameFile(const std::string& path, TReason* damage, TReason* error, Files::TRecovery how,
                                        Exchange::TRead read)
{
  const TFileKind* kind = KindOf(path, error);
  // An undetected kind skips loading entirely, and only a loaded file is registered, under the
  // fingerprint its guard took while reading.
  std::unique_ptr<TGameFile> file = kind ? Exchange::LoadGameFile(*kind, path, damage, error, how, read) : nullptr;
  if (file)
    commandFiles.Input(path, "the game file", file->Guard().Fingerprint());
  return file;
}

namespace {

// The bytes of standard input, all of them up to LargestData; false with `error`.
bool ReadStandardInput(std::string& bytes, TReason* error)
{
#ifdef _WIN32
  // Binary mode keeps Windows from translating line endings, so the bytes arrive exactly as sent.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  bytes.clear();
  char buffer[65536];
  for (;;) {
    // Reads in 64 KiB chunks. A chunk shorter than the buffer means end of input or an error. For
    // example, 65536 bytes and then 100 bytes take two passes.
    const size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    // The size is checked after each append, so at most one chunk beyond LargestData is held
    // before everything is dropped.
    if (static_cast<int64_t>(bytes.size()) > LargestData) {
      bytes.clear();
      return ::Fail(error, TReason(Reasons::StandardInputUnreadableWhy, {Files::TooLarge(LargestData)}));
    }
    if (got < sizeof buffer)
      break;
  }
  // A short read alone cannot tell end of input from failure; ferror decides which.
  return !std::ferror(stdin) || ::Fail(error, TReason(Reasons::StandardInputUnreadable));
}

}  // namespace

bool ReadInput(const std::string& name, const std::string& what, std::string& bytes, TReason* error)
{
  // Standard input has no path, so it is never registered with commandFiles.
  if (name == "-")
    return ReadStandardInput(bytes, error);
  TReason why;
  if (Files::ReadFileUpTo(name, LargestData, bytes, &why)) {
    commandFiles.Input(name, what, bytes);
    return true;
  }
  return ::Fail(error, TReason(Reasons::ModNotReadWhy, {name, why}));
}

bool ReadInput(const std::string& name, const std::string& what, Files::TRawBytes& bytes, TReason* error)
{
  if (name == "-") {
    std::string read;
    if (!ReadStandardInput(read, error))
      return false;
    // At least one byte is allocated, so even empty input leaves a non-null block.
    bytes.Block.reset(new char[std::max<size_t>(read.size(), 1)]);
    // Size and Capacity both equal the bytes read, so the block holds no spare room.
    bytes.Size = bytes.Capacity = read.size();
    std::memcpy(bytes.Block.get(), read.data(), read.size());
    return true;
  }
  TReason why;
  if (Files::ReadFileUpTo(name, LargestData, bytes, &why)) {
    commandFiles.Input(name, what, bytes.View());
    return true;
  }
  return ::Fail(error, TReason(Reasons::ModNotReadWhy, {name, why}));
}

std::string InputName(const std::string& name) { return name == "-" ? "standard input" : name; }

bool WriteOutput(const std::string& output, const std::string& text, TReason* error)
{
  if (output == "-") {
    Out(text);
    return true;
  }
  return commandFiles.Write(output, text, error);
}

// Output goes to a file only when --output names something other than "-", its default.
bool ToFile(const TArguments& args) { return args.Value("output", "-") != "-"; }

void Summary(const TArguments& args, const std::string& line)
{
  if (!args.Has("quiet"))
    Out(line + "\n");
}

}  // namespace Cli

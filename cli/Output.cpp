// velkora-cli's output road: data and summaries on standard output, problems on standard error.
#include "cli/Cli.h"

#include "binfile/Convert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Cli {

namespace {

// Why standard output has failed; empty while it has not.
TReason outputFailure;

#ifdef _WIN32
// Writes `text` (UTF-8) as wide text when the standard handle `which` is a console, which would
// show UTF-8 bytes in its own code page; false when it is none (a file, a pipe). `failed` tells
// whether the console took it.
bool ToConsole(DWORD which, const std::string& text, bool& failed)
{
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode))
    return false;
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  DWORD written = 0;
  failed = !WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  return true;
}
#endif

}  // namespace

bool OutputTaken(TReason* failure) { return outputFailure.Empty() || Fail(failure, outputFailure); }

void Out(const std::string& text)
{
  if (!outputFailure.Empty() || text.empty())
    return;
  static bool checked = false;
  if (!checked) {
    checked = true;
    if (TReason taken; !commandFiles.StandardOutputFree(&taken)) {
      outputFailure = taken;
      return;
    }
  }
#ifdef _WIN32
  bool failed = false;
  if (ToConsole(STD_OUTPUT_HANDLE, text, failed)) {
    if (failed)
      outputFailure = TReason(Reasons::ConsoleRefused);
    return;
  }
#endif
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    outputFailure = errno != 0 ? TReason(Reasons::StandardOutputNotWritten, {std::strerror(errno)})
                               : TReason(Reasons::StandardOutputWriteFailed);
}

void SayError(const std::string& line)
{
#ifdef _WIN32
  bool failed = false;
  if (ToConsole(STD_ERROR_HANDLE, line, failed))
    return;
#endif
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string OneLine(const std::string& text)
{
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      const std::string escaped = JsonString(std::string(1, c));
      line += escaped.substr(1, escaped.size() - 2);
    } else {
      line += c;
    }
  }
  if (line.size() > LongestLine) {
    size_t cut = LongestLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
      --cut;
    line = line.substr(0, cut) + " [...]";
  }
  return line;
}

void Tell(const std::string& text) { SayError("velkora-cli: " + OneLine(text) + "\n"); }

int Fail(const std::string& message)
{
  Tell(message);
  return ExitError;
}

std::string Plural(size_t n, const char* one, const char* many)
{
  return IntToStr(static_cast<int64_t>(n)) + " " + (n == 1 ? one : many);
}

}  // namespace Cli

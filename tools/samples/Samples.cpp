#include "tools/samples/Samples.h"

#include "binfile/WholeFile.h"

namespace Samples {

bool WriteBytes(const std::string& path, const std::string& bytes) { return Files::WriteWholeFile(path, bytes); }

std::string ReadBytes(const std::string& path)
{
  std::string bytes;
  Files::ReadWholeFile(path, bytes);
  return bytes;
}

}  // namespace Samples

#include "tools/samples/Samples.h"

#include "binfile/OsFile.h"
#include "binfile/WholeFile.h"

namespace Samples {

bool WriteBytes(const std::string& path, const std::string& bytes)
{
  // In place, as another program writes a file: a test's "other program" changes the file its
  // code under test holds open, which no rename could replace on Windows.
  TOsFile file;
  return file.Open(path, TOsFile::Mode::CreateTruncate) &&
         file.Write(0, bytes.data(), static_cast<int64_t>(bytes.size())) && file.Close();
}

std::string ReadBytes(const std::string& path)
{
  std::string bytes;
  Files::ReadWholeFile(path, bytes);
  return bytes;
}

}  // namespace Samples

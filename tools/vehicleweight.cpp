// vehicleweight IN OUT RECORD WEIGHT: writes a copy of the vehicles.bin IN to OUT with the
// Weight of record RECORD (counted from 0 in file order) set to WEIGHT, every other byte as
// it was. The real-window check compares the editor's save with this file. It walks the
// records by their lengths and writes at the samples' own field offset, independent of the
// editor's code.
#include "binfile/Bytes.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 5) {
    std::cerr << "usage: vehicleweight IN OUT RECORD WEIGHT\n";
    return 2;
  }
  std::string bytes = Samples::ReadBytes(argv[1]);
  const long record = std::strtol(argv[3], nullptr, 10);
  const float weight = std::strtof(argv[4], nullptr);
  // After the kind marker and the record count, each record is its 4-byte length and its body.
  size_t base = 8;
  for (long i = 0; i < record && base + 4 <= bytes.size(); ++i)
    base += GetLE(bytes, base) + 4;
  const size_t at = base + Samples::VehicleAt::Weight;
  if (bytes.size() < 8 || record < 0 || at + 4 > bytes.size()) {
    std::cerr << argv[1] << " has no record " << argv[3] << "\n";
    return 1;
  }
  PutLE(bytes, at, FloatToBits(weight));
  if (!Samples::WriteBytes(argv[2], bytes)) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}

#pragma once
// A generated vehicles.bin in a folder of its own under the system's temporary folder, for the
// window benchmarks; the folder goes when the object does.
#include "BenchSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace Bench {

class TGeneratedVehicles {
public:
  // `bench` names the folder; the line printed says the file's size and the rounds to come.
  TGeneratedVehicles(const char* bench, int records, int rounds)
  {
    const std::string bytes = Samples::VehiclesGenerated(records);
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("velkora-") + bench + "-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
    Path = (dir_ / "vehicles.bin").u8string();
    Samples::WriteBytes(Path, bytes);
    std::printf("vehicles.bin: %d records, %zu bytes; %d rounds, medians\n", records, bytes.size(), rounds);
  }
  ~TGeneratedVehicles()
  {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TGeneratedVehicles(const TGeneratedVehicles&) = delete;
  TGeneratedVehicles& operator=(const TGeneratedVehicles&) = delete;

  std::string Path;

private:
  std::filesystem::path dir_;
};

}  // namespace Bench

// The byte view's work on a large vehicles.bin, without Qt: the variation map over every record
// (their bytes as a save leaves them, then the distinct values per offset and the varying words)
// against a plain read of the file, and what a record switch or an edit costs the view (a
// record's bytes, an edit of one byte), interleaved round by round, as medians.
//   bytes_bench [--records N] [--rounds R] [FOLDER]
#include "../BenchFiles.h"
#include "../BenchSupport.h"

#include "binfile/RecordHistory.h"
#include "binfile/RecordLayout.h"
#include "tools/samples/VehiclesSample.h"
#include "vehicles/VehiclesAdapter.h"
#include "vehicles/VehiclesFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
  int records = 10000;
  int rounds = 15;
  fs::path base = fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::puts("bytes_bench [--records N (10000)] [--rounds R (15)] [FOLDER (the temporary folder)]");
      return 0;
    }
    if ((arg == "--records" || arg == "--rounds") && i + 1 < argc)
      (arg == "--records" ? records : rounds) = std::max(1, std::atoi(argv[++i]));
    else
      base = fs::u8path(arg);
  }
  const std::string bytes = Samples::VehiclesGenerated(records);
  const fs::path dir = base / ("velkora-bytes-bench-" + std::to_string(Bench::Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string path = (dir / "vehicles.bin").u8string();
  Bench::WriteFlushed(path, bytes);
  std::printf("vehicles.bin: %d records, %zu bytes, in %s; %d rounds, medians\n", records, bytes.size(),
              dir.u8string().c_str(), rounds);

  TVehiclesFile file;
  Bench::Require(file.Load(path), "the load");
  const TRecordLayout& layout = VehicleLayout();
  std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  size_t sink = 0;
  int record = 0;

  Bench::TInterleaved cases;
  const size_t read = cases.Add("plain read of the file", [&] {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    sink += std::fread(buffer.get(), 1, bytes.size(), f);
    std::fclose(f);
  });
  // As the byte view makes it: each record's bytes gathered in turn through the records' adapter.
  const std::unique_ptr<Exchange::TRecordsAdapter> adapter = Exchange::AdaptRecords(file);
  const size_t map = cases.Add("variation map over every record",
                               [&] { sink += Exchange::VaryingBytes(*adapter, nullptr, {}, nullptr).Words.size(); });
  std::vector<std::string> held;
  for (int i = 0; i < file.Count(); ++i)
    held.push_back(file.RecordBytes(i));
  const std::vector<std::string_view> heldViews(held.begin(), held.end());
  cases.Add("variation map alone (the bytes gathered before)",
            [&] { sink += VaryingBytes(heldViews, layout.Size, layout).Words.size(); });
  const size_t show = cases.Add("a record's bytes (a record switch)", [&] {
    record = (record + 7919) % file.Count();
    sink += file.RecordBytes(record).size();
  });
  const size_t edit = cases.Add("a byte edit as one undo step", [&] {
    TRecordHistory<VehicleRecord> history(VehicleRecordFields(), file);
    history.RecordStep("Bytes",
                       [&] { sink += file.SetRecordBytes(record, 40, std::string(1, char(sink & 0xFF)), nullptr); });
  });
  cases.Run(rounds);
  cases.PrintTimes();
  Bench::Row("variation map / plain read", Bench::Ratio(cases.Median(map) / cases.Median(read)), "<= 2 x");
  Bench::Row("a record switch (ms)", std::to_string(cases.Median(show)), "< 16 ms");
  Bench::Row("a byte edit as one undo step (ms)", std::to_string(cases.Median(edit)), "< 16 ms");
  std::printf("(%zu)\n", sink & 1);
  fs::remove_all(dir);
  return 0;
}

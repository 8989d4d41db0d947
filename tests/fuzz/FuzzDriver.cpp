// Runs a fuzz target without libFuzzer, as a test of every build (the sanitizers' and Windows'
// too): over the files named on the command line (a corpus, or an input libFuzzer found), or else
// over the target's own seeds (FuzzSeeds) and a fixed run of changes of them, the same on every
// run: bytes flipped, cut off, repeated, and numbers that readers of lengths trip over put in.
// A failure is the target's own (it aborts) or a sanitizer's report. `--write-seeds FOLDER`
// writes the seeds there instead, one file each, as the start of a corpus for libFuzzer.
#include "tests/fuzz/Fuzz.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// One change of `bytes`, picked by `random`.
void Change(std::string& bytes, std::mt19937_64& random)
{
  const auto pick = [&random](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
  switch (random() % 6) {
    case 0:  // a few bytes flipped
      for (size_t i = 0, n = 1 + pick(4); i < n && !bytes.empty(); ++i)
        bytes[pick(bytes.size())] ^= static_cast<char>(1 + pick(255));
      break;
    case 1:  // cut off
      bytes.resize(pick(bytes.size() + 1));
      break;
    case 2: {  // a piece repeated
      const size_t at = pick(bytes.size() + 1);
      const size_t count = pick(bytes.size() - at + 1);
      bytes.insert(at, bytes.substr(at, count));
      break;
    }
    case 3: {  // a number a length reader trips over, little-endian
      static const uint64_t numbers[] = {
          0, 1, 0x7F, 0xFFFFFFFFu, uint64_t(1) << 31, uint64_t(1) << 62, uint64_t(INT64_MAX), ~uint64_t(0)};
      if (bytes.size() >= 8) {
        const size_t at = pick(bytes.size() - 7) & ~size_t(7);
        const uint64_t value = numbers[pick(std::size(numbers))];
        for (size_t i = 0; i < 8; ++i)
          bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
      }
      break;
    }
    case 4:  // random bytes appended
      for (size_t i = 0, n = pick(64); i < n; ++i)
        bytes.push_back(static_cast<char>(random()));
      break;
    default:  // a byte set
      if (!bytes.empty())
        bytes[pick(bytes.size())] = static_cast<char>(random());
      break;
  }
}

int Run(const std::string& bytes)
{
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
    int n = 0;
    for (const std::string& seed : FuzzSeeds())
      std::ofstream(std::string(argv[2]) + "/seed-" + std::to_string(++n), std::ios::binary) << seed;
    return 0;
  }
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "%s cannot be read\n", argv[i]);
        return 2;
      }
      Run(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return 0;
  }
  std::mt19937_64 random(20261101);
  size_t runs = 0;
  for (const std::string& seed : FuzzSeeds()) {
    Run(seed);
    std::string changed = seed;
    for (int i = 0; i < FuzzChangesPerSeed; ++i, ++runs) {
      // Now and then a fresh start from the seed, else the changes pile up.
      if (i % 8 == 0)
        changed = seed;
      Change(changed, random);
      Run(changed);
    }
  }
  std::printf("%zu inputs run\n", runs);
  return 0;
}

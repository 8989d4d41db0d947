#pragma once
// What a fuzz target gives: libFuzzer's entry, and its seeds for the runs without libFuzzer
// (FuzzDriver.cpp), inputs that reach deep into what it reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::string> FuzzSeeds();
// How many changes of each seed the run without libFuzzer tries: fewer where an input costs many
// file operations (slow under Wine).
extern const int FuzzChangesPerSeed;

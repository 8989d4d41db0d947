// Fuzz target: the rollback journal's bytes, as a file of any content under its name gives them.
// Whatever they are, reading them ends with one of its answers, never a crash, an overflow or a
// read beyond them; a journal read as whole is one this program could have written (encoding it
// again gives the same bytes) whose ranges lie in order inside the file it states.
#include "binfile/Journal.h"
#include "tests/fuzz/Fuzz.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TRollbackJournal journal;
  const TRollbackJournal::TRead read = journal.Decode(bytes);
  if (read == TRollbackJournal::TRead::Whole) {
    if (journal.Encode() != bytes)
      std::abort();
    int64_t end = 0;
    for (size_t i = 0; i < journal.Count(); ++i) {
      if (journal.Position(i) < end || journal.Length(i) <= 0 ||
          journal.Length(i) > journal.FileSize - journal.Position(i))
        std::abort();
      end = journal.Position(i) + journal.Length(i);
    }
    // Putting the old bytes back into a piece of a small file touches the piece only.
    if (journal.FileSize <= (1 << 16)) {
      std::string piece(static_cast<size_t>(journal.FileSize), '\0');
      journal.PutBack(0, &piece[0], journal.FileSize);
    }
  }
  if (size >= size_t(TRollbackJournal::HeaderSize)) {
    TRollbackJournal header;
    if (header.DecodeHeader(bytes.data()) == TRollbackJournal::TRead::Whole &&
        header.StatedBodyLength - 16 * header.StatedCount > uint64_t(header.FileSize))
      std::abort();
  }
  return 0;
}

const int FuzzChangesPerSeed = 400;

std::vector<std::string> FuzzSeeds()
{
  std::vector<std::string> seeds;
  const std::string file(3000, 'f');
  TRollbackJournal journal;
  journal.FileSize = int64_t(file.size());
  journal.OldHash = 1;
  journal.NewHash = 2;
  journal.BelongsTo("vehicles.bin");
  seeds.push_back(journal.Encode());
  journal.Add(10, file.data(), 4);
  journal.Add(100, file.data(), 1);
  journal.Add(2990, file.data(), 10);
  seeds.push_back(journal.Encode());
  std::string finished = journal.Encode();
  finished.replace(0, 16, std::string(16, '\0'));
  seeds.push_back(finished);
  seeds.push_back(std::string());
  return seeds;
}

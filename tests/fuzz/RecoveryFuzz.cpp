// Fuzz target: an opening of a game file with whatever lies beside it, a journal and a temporary
// with its mark made of the input, first only looked at and then set right. Whatever they hold,
// the opening ends without a crash; looking changes nothing; setting right changes the file only
// by applying a journal of this program's that fits it (the file then is the one the journal says
// it was before its save), and removes the temporary only where its mark shows it this program's.
//
// The input: a byte of choices, the file's length (two bytes), its bytes, and then either a
// journal built to fit the file from the input's numbers (its ranges, their old bytes) with some
// of its bytes changed, or the journal's bytes as they come; with the fourth choice, what is left
// is a mark beside a temporary. With the seventh, the backups as a scene save stopped part-way
// leaves them (an older backup kept aside, the backup a second name of the file, each marked or
// not, as a byte of the input says): setting right never loses the older backup's bytes.
#include "binfile/FileSystem.h"
#include "binfile/Hash.h"
#include "binfile/Journal.h"
#include "binfile/Leftovers.h"
#include "binfile/OwnMark.h"
#include "tests/fuzz/Fuzz.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// The input, taken a piece at a time; past its end, zeros.
class TInput {
public:
  TInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t Number(int bytes)
  {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= uint32_t(Byte()) << (8 * i);
    return value;
  }
  std::string Bytes(size_t count)
  {
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
      bytes.push_back(static_cast<char>(Byte()));
    return bytes;
  }
  std::string Rest()
  {
    const std::string rest(reinterpret_cast<const char*>(data_) + std::min(at_, size_), size_ - std::min(at_, size_));
    at_ = size_;
    return rest;
  }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The scratch folder of this process, removed when it ends (never freed: the removal runs then).
const std::string& Folder()
{
  static const std::string* folder = [] {
    // What reaches the disk and when is not what this target looks at: the flushes only cost time.
    Files::SetDiskFlushes(false);
    const fs::path path = fs::temp_directory_path() / ("velkora-fuzz-" + std::to_string(Files::RunId()));
    fs::create_directories(path);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::u8path(Folder()), ec);
    });
    return new std::string(path.u8string());
  }();
  return *folder;
}

void Write(const std::string& path, const std::string& bytes)
{
  std::ofstream(fs::u8path(path), std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path)
{
  std::ifstream in(fs::u8path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
  std::error_code ec;
  return fs::exists(fs::symlink_status(fs::u8path(path), ec));
}

void Check(bool holds)
{
  if (!holds)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  TInput input(data, size);
  const uint8_t choices = input.Byte();
  const size_t length = 1 + input.Number(2) % 4096;
  const std::string file = input.Bytes(length);
  std::string journal;
  if (choices & 1) {
    // A journal of a save that changed some ranges, fitting the file as those ranges were before.
    TRollbackJournal built;
    std::string before = file;
    int64_t next = 0;
    for (int i = 0, n = input.Byte() % 6; i < n && next < int64_t(length); ++i) {
      const int64_t position = next + int64_t(input.Number(2) % (length - size_t(next)));
      const int64_t count = std::min<int64_t>(1 + input.Byte() % 32, int64_t(length) - position);
      const std::string old = input.Bytes(size_t(count));
      before.replace(size_t(position), size_t(count), old);
      built.Add(position, old.data(), count);
      next = position + count;
    }
    built.FileSize = int64_t(length);
    built.OldHash = Files::HashBytes(before.data(), before.size());
    built.NewHash = (choices & 2) ? Files::HashBytes(file.data(), file.size()) : input.Number(4);
    built.BelongsTo((choices & 4) ? "another.bin" : "vehicles.bin");
    journal = built.Encode();
    for (int i = 0, n = (choices >> 4) & 3; i < n && !journal.empty(); ++i)
      journal[input.Number(2) % journal.size()] ^= static_cast<char>(input.Byte() | 1);
  } else {
    journal = (choices & 8) ? input.Bytes(input.Number(2) % 2048) : input.Rest();
  }
  const std::string path = Folder() + "/vehicles.bin";
  const std::string journalPath = path + ".velkora-journal";
  const std::string temporary = path + ".NEW";
  const std::string mark = TOwnMark::PathOf(temporary);
  Write(path, file);
  Write(journalPath, journal);
  const bool marked = (choices & 8) != 0;
  const std::string backup = path + ".bak";
  const std::string older = backup + ".old";
  const bool backups = (choices & 0x40) != 0;
  const uint8_t layout = backups ? input.Byte() : 0;
  if (backups) {
    // The older backup kept aside, marked or not; the backup's name: none, a file, or the file's
    // own second name, marked or not.
    const auto put = [&](const std::string& name, TOwnMark::TKind kind, bool mine, const auto& make) {
      TOwnMark claim;
      if (mine)
        claim.Claim(name, path, kind);
      make();
      if (mine) {
        claim.Made();
        claim.Leave();
      }
    };
    if (layout & 1)
      put(older, TOwnMark::TKind::OlderBackup, layout & 2, [&] { Write(older, "the older backup"); });
    if ((layout & 12) == 4)
      Write(backup, "a backup");
    if ((layout & 12) == 8)
      put(backup, TOwnMark::TKind::SecondName, layout & 16, [&] {
        std::error_code ec;
        fs::create_hard_link(fs::u8path(path), fs::u8path(backup), ec);
      });
  }
  if (marked) {
    Write(temporary, "a temporary");
    Write(mark, input.Rest());
  }

  // Looking changes nothing.
  {
    Files::TOpening opening;
    opening.Begin(path, Files::TRecovery::Inspect);
    opening.End();
    Check(Read(path) == file && Read(journalPath) == journal && (!marked || Exists(temporary)));
  }
  // Setting right applies only a journal that fits, and removes only a temporary shown this program's.
  Files::TFileFacts fileFacts;
  Files::TFileFacts folderFacts;
  Files::TFileFacts temporaryFacts;
  Files::FactsOf(path, fileFacts);
  Files::FactsOf(Folder(), folderFacts);
  Files::FactsOf(temporary, temporaryFacts);
  const bool ours = marked && Files::CheckMark(temporary, path, fileFacts, folderFacts).Claims(temporaryFacts);
  {
    Files::TOpening opening;
    opening.Begin(path, Files::TRecovery::SetRight);
    opening.End();
  }
  const std::string now = Read(path);
  if (now != file) {
    TRollbackJournal read;
    Check(read.Decode(journal) == TRollbackJournal::TRead::Whole && read.Names(path) &&
          read.OldHash == Files::HashBytes(now.data(), now.size()) && !Exists(journalPath));
  }
  if (marked)
    Check(Exists(temporary) != ours);
  // The older backup kept aside goes only where its save was complete: the backup's name holds a
  // file of its own, the file as it was before that save.
  const bool saveComplete = (layout & 2) && (layout & 12) == 4;
  if (backups && (layout & 1) && !saveComplete)
    Check(Read(older) == "the older backup" || Read(backup) == "the older backup");
  if (backups && (layout & 12) == 8 && !(layout & 16))
    Check(Exists(backup));  // a second name the user gave the file stays
  // All of them go: a file written again over its old bytes would be put on the disk at once by
  // some file systems (ext4 does so for a file cut to nothing), which is slow.
  for (const std::string& name :
       {path, journalPath, temporary, mark, backup, older, TOwnMark::PathOf(backup), TOwnMark::PathOf(older)})
    Files::RemoveFile(name);
  return 0;
}

const int FuzzChangesPerSeed = 60;

std::vector<std::string> FuzzSeeds()
{
  // A file of 300 bytes with a journal of two ranges built to fit it; the same not yet begun
  // (complete), of another file, and with a byte changed; a raw journal of a header's length; a
  // temporary beside it with an empty mark and with one of the right length.
  std::string built = {char(1), char(44), char(1)};
  built += std::string(300, 'x');
  built += {char(2), char(10), char(0), char(3), 'a', 'b', 'c', 'd', char(50), char(0), char(1), 'e'};
  std::vector<std::string> seeds = {built};
  for (const char choices : {char(3), char(5), char(0x11)}) {
    std::string seed = built;
    seed[0] = choices;
    seeds.push_back(seed);
  }
  std::string raw = {char(0), char(100), char(0)};
  raw += std::string(100, 'y');
  raw += std::string(size_t(TRollbackJournal::HeaderSize), 'J');
  seeds.push_back(raw);
  std::string withMark = {char(8), char(20), char(0)};
  withMark += std::string(20, 'z');
  withMark += {char(4), char(0)};
  withMark += "JJJJ";
  seeds.push_back(withMark);
  withMark += std::string(size_t(TOwnMark::Size), 'M');
  seeds.push_back(withMark);
  // A scene save stopped with the backup the file's second name and the older one aside, marked.
  for (const char layout : {char(1 | 2 | 8 | 16), char(1 | 2 | 4), char(1 | 8)}) {
    std::string stopped = {char(0x40), char(10), char(0)};
    stopped += std::string(10, 's');
    stopped += layout;
    seeds.push_back(stopped);
  }
  return seeds;
}

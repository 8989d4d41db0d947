// Block replacement: the ".NEW" copy's content, its progress cadence and its failures.
#include "binfile/Binaryfile.h"
#include "binfile/Hash.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

TEST(ReplaceBlock, Content)
{
  const struct {
    const char* name;
    int32_t start;
    int32_t end;
    std::string block;
    std::string expected;
  } cases[] = {
      {"replace", 2, 4, "\xAA\xBB\xCC", Bytes({0x00, 0x01, 0xAA, 0xBB, 0xCC, 0x04, 0x05})},
      {"insert", 2, 2, "\xAA", Bytes({0x00, 0x01, 0xAA, 0x02, 0x03, 0x04, 0x05})},
      {"delete", 1, 5, "", Bytes({0x00, 0x05})},
      {"append at the end", 6, 6, "\xAA", Bytes({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0xAA})},
      {"whole file", 0, 6, "xyz", "xyz"},
      {"end past the file", 4, 99, "\xEE", Bytes({0x00, 0x01, 0x02, 0x03, 0xEE})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string old = Bytes({0, 1, 2, 3, 4, 5});
    const std::string path = dir.Write("scene2.bin", old);
    TBinaryFile f;
    ASSERT_EQ(f.Open(path), 1);
    EXPECT_EQ(f.ReplaceBlock(c.start, c.end, c.block), 1);
    EXPECT_EQ(ByteDifferences(c.expected, TScratchDir::Read(path + ".NEW")), "");
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    EXPECT_EQ(f.Close(), -1);  // the reading handle was closed by the copy
    EXPECT_EQ(f.Size, 6);
  }
}

// A copy of several pieces: the replaced range lies across the first mark. With every status due,
// "Saving ." comes before each mark of the old file.
TEST(ReplaceBlock, LargeFileCopiesAcrossChunksWithStatusCadence)
{
  constexpr int64_t piece = TBinaryFile::CopyPiece;
  TScratchDir dir;
  std::string old(size_t(2 * piece + piece / 2), '\0');
  for (size_t i = 0; i < old.size(); ++i)
    old[i] = static_cast<char>(i * 7 + i / 256);
  const std::string path = dir.Write("big.bin", old);
  const std::string block(70000, 'B');
  TRecordingProgress progress;
  TBinaryFile f;
  f.Path = path;
  const int32_t start = int32_t(piece - 6), end = int32_t(piece + 64465);
  EXPECT_EQ(f.ReplaceBlock(start, end, block), 1);
  const std::string expected = old.substr(0, size_t(start)) + block + old.substr(size_t(end));
  EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path + ".NEW")), "");
  EXPECT_EQ(progress.Count("status:Saving ..."), 1);
  EXPECT_EQ(progress.Count("status:Saving ."), 2);  // before the marks at one and two pieces
  ASSERT_GE(progress.Calls.size(), 2u);
  EXPECT_EQ(progress.Calls.front(), std::string("show"));
  EXPECT_EQ(progress.Calls[1], std::string("caption:Saving Changes"));
  EXPECT_EQ(progress.Calls.back(), std::string("hide"));
}

// "Saving ." comes at the marks of the old file (every CopyPiece positions), but only where the
// pop-up's interval has passed since the last status: by time, not by bytes.
TEST(ReplaceBlock, StatusCadence)
{
  constexpr int64_t piece = TBinaryFile::CopyPiece;
  const struct {
    const char* name;
    int64_t size;
    std::chrono::milliseconds interval;
    int dots;
  } cases[] = {
      {"two and a half pieces, every mark due", 2 * piece + piece / 2, std::chrono::milliseconds(0), 2},
      {"one piece", piece, std::chrono::milliseconds(0), 0},
      {"one piece and a byte", piece + 1, std::chrono::milliseconds(0), 1},
      {"empty", 0, std::chrono::milliseconds(0), 0},
      {"the interval not passed at any mark", 3 * piece + 1, std::chrono::hours(1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("f.bin", std::string(size_t(c.size), 'x'));
    TRecordingProgress progress;
    progress.Interval = c.interval;
    TBinaryFile f;
    f.Path = path;
    EXPECT_EQ(f.ReplaceBlock(0, 0, "ab"), 1);
    EXPECT_EQ(progress.Count("status:Saving ..."), 1);
    EXPECT_EQ(progress.Count("status:Saving ."), c.dots);
    EXPECT_EQ(progress.Count("repaint"), 1 + c.dots);
    EXPECT_EQ(TBinaryFile::FileLength(path + ".NEW"), int64_t(c.size + 2));
  }
}

TEST(ReplaceBlock, ExistingLongerCopyIsTruncated)
{
  TScratchDir dir;
  const std::string path = dir.Write("f.bin", "short");
  dir.Write("f.bin.NEW", std::string(1000, 'L'));
  TBinaryFile f;
  f.Path = path;
  EXPECT_EQ(f.ReplaceBlock(0, 1, "S"), 1);
  EXPECT_EQ(TScratchDir::Read(path + ".NEW"), std::string("Short"));
}

TEST(ReplaceBlock, Failures)
{
  const std::string faults[] = {
      "old file missing",       "copy cannot be created", "start beyond the end", "end before start",
#ifdef __linux__
      "copy cannot be written",
#endif
  };
  for (const std::string& fault : faults) {
    SCOPED_TRACE(fault);
    TScratchDir dir;
    const std::string old(30000, 'o');
    std::string path = dir.Write("scene2.bin", old);
    int32_t start = 2, end = 4;
    if (fault == "old file missing")
      path = dir.Path("gone.bin");
    if (fault == "copy cannot be created")
      std::filesystem::create_directory(path + ".NEW");
    if (fault == "start beyond the end")
      start = end = 30001;
    if (fault == "end before start")
      end = 1;
    if (fault == "copy cannot be written")
      std::filesystem::create_symlink("/dev/full", path + ".NEW");
    TRecordingProgress progress;
    TBinaryFile f;
    f.Path = path;
    EXPECT_EQ(f.ReplaceBlock(start, end, "new text"), -1);
    ASSERT_FALSE(progress.Calls.empty());
    EXPECT_EQ(progress.Calls.back(), std::string("hide"));
    if (fault != "old file missing") {
      EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    }
  }
}

// A copy the system cannot complete is reported, wherever the failure shows: half-way
// through the copy (a full disk), in a single write, when the copy is flushed to the disk
// or when it is closed. The old file stays byte for byte as it was, the accessor's reading
// handle is closed and the progress pop-up is hidden.
TEST(ReplaceBlock, CopyFailingAnywhereReturnsMinusOne)
{
  const struct {
    const char* name;
    TFileFaults faults;
  } cases[] = {
      {"disk full half-way", FileFaults([](TFileFaults& f) { f.FailAfterBytes = 45000; })},
      {"disk full at the block", FileFaults([](TFileFaults& f) { f.FailAfterBytes = 20001; })},
      {"second write fails", FileFaults([](TFileFaults& f) { f.FailWriteCall = 2; })},
      {"close fails", FileFaults([](TFileFaults& f) { f.FailClose = true; })},
      {"copy cannot be opened", FileFaults([](TFileFaults& f) { f.FailOpenForWriting = true; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    std::string old(90000, '\0');
    for (size_t i = 0; i < old.size(); ++i)
      old[i] = static_cast<char>(i * 13 + i / 251);
    const std::string path = dir.Write("scene2.bin", old);
    TRecordingProgress progress;
    TBinaryFile f;
    ASSERT_EQ(f.Open(path), 1);
    {
      TInjectedFileFaults injected(c.faults);
      EXPECT_EQ(f.ReplaceBlock(20000, 20100, std::string(500, 'N')), -1);
    }
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    EXPECT_EQ(f.Close(), -1);
    ASSERT_FALSE(progress.Calls.empty());
    EXPECT_EQ(progress.Calls.back(), std::string("hide"));
    // The same call succeeds once the fault is gone.
    EXPECT_EQ(f.ReplaceBlock(20000, 20100, std::string(500, 'N')), 1);
    EXPECT_EQ(ByteDifferences(old.substr(0, 20000) + std::string(500, 'N') + old.substr(20100),
                              TScratchDir::Read(path + ".NEW")),
              "");
  }
}

// Several ranges replaced in one copy give what replacing them one after another, from the
// last to the first, gives; with the progress of a single copy of the old file.
TEST(ReplaceBlocks, ContentOfSeveralRangesInOneCopy)
{
  constexpr int32_t piece = int32_t(TBinaryFile::CopyPiece);
  constexpr int32_t size = 3 * piece + 500;
  std::string old(size_t(size), '\0');
  for (size_t i = 0; i < old.size(); ++i)
    old[i] = static_cast<char>(i * 11 + i / 253);
  const struct {
    const char* name;
    std::vector<TBlockReplacement> ranges;
  } cases[] = {
      {"none", {}},
      {"one", {{100, 200, "one"}}},
      {"grow, shrink, keep",
       {{5, 10, std::string(3000, 'g')}, {piece - 100, piece + 9000, "s"}, {2 * piece, 2 * piece + 4, "KEEP"}}},
      {"adjacent ranges", {{10, 20, "a"}, {20, 30, "bb"}, {30, 30, "ccc"}}},
      {"two insertions at one position", {{500, 500, "x"}, {500, 500, "y"}}},
      {"ranges across the marks",
       {{piece - 1, piece + 1, "AB"}, {2 * piece - 10, 2 * piece + 15000, ""}, {2 * piece + 15000, size - 1, "Z"}}},
      {"whole file", {{0, size, "all"}}},
      {"up to and at the end", {{size - 1000, size, "end"}, {size, size, "+tail"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string path = dir.Write("scene2.bin", old);
    std::string expected = old;
    for (auto r = c.ranges.rbegin(); r != c.ranges.rend(); ++r)
      expected.replace(size_t(r->Start), size_t(r->End - r->Start), r->Block);
    TRecordingProgress progress;
    TBinaryFile f;
    ASSERT_EQ(f.Open(path), 1);
    uint64_t hash = 0;
    EXPECT_EQ(f.ReplaceBlocks(c.ranges, &hash), 1);
    EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path + ".NEW")), "");
    // The hash of what was written, taken piece by piece as it was written.
    EXPECT_EQ(hash, Files::HashBytes(expected.data(), expected.size()));
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    EXPECT_EQ(f.Size, size);
    EXPECT_EQ(f.Close(), -1);
    // One status at each mark of the old file, whatever the ranges skip.
    std::vector<std::string> single = {"show", "caption:Saving Changes", "status:Saving ...", "repaint"};
    for (int dot = 0; dot < 3; ++dot) {
      single.push_back("repaint");
      single.push_back("status:Saving .");
    }
    single.push_back("hide");
    EXPECT_EQ(progress.Calls, single);
  }
}

TEST(ReplaceBlocks, RangesOutOfOrderOrOverlappingAreRefused)
{
  const struct {
    const char* name;
    std::vector<TBlockReplacement> ranges;
  } cases[] = {
      {"overlapping", {{10, 20, "a"}, {19, 30, "b"}}},
      {"out of order", {{100, 110, "a"}, {10, 20, "b"}}},
      {"end before start", {{10, 20, "a"}, {30, 25, "b"}}},
      {"second beyond the end", {{10, 20, "a"}, {5001, 5001, "b"}}},
      {"negative start", {{-1, 2, "a"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string old(5000, 'o');
    const std::string path = dir.Write("scene2.bin", old);
    TRecordingProgress progress;
    TBinaryFile f;
    ASSERT_EQ(f.Open(path), 1);
    EXPECT_EQ(f.ReplaceBlocks(c.ranges), -1);
    EXPECT_EQ(ByteDifferences(old, TScratchDir::Read(path)), "");
    EXPECT_EQ(f.Close(), -1);
    ASSERT_FALSE(progress.Calls.empty());
    EXPECT_EQ(progress.Calls.back(), std::string("hide"));
  }
}

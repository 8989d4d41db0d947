// The file accessor: typed reads, fixed-width texts, blocks, in-place writes and failures.
#include "binfile/Binaryfile.h"
#include "binfile/Bytes.h"
#include "binfile/FileBytes.h"
#include "binfile/Hash.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

TEST(BinaryFile, OpenMissingFileKeepsSizeAndSetsPath)
{
  TScratchDir dir;
  const std::string good = dir.Write("good.bin", Bytes({1, 2, 3, 4, 5}));
  TBinaryFile f;
  ASSERT_EQ(f.Open(good), 1);
  EXPECT_EQ(f.Size, 5);
  EXPECT_EQ(f.Close(), 1);

  const std::string missing = dir.Path("missing.bin");
  EXPECT_EQ(f.Open(missing), -1);
  EXPECT_EQ(f.Path, missing);
  EXPECT_EQ(f.Size, 5);
  EXPECT_EQ(f.Close(), -1);

  // A failed Open does not spoil the next one.
  ASSERT_EQ(f.Open(good), 1);
  EXPECT_EQ(f.ReadInt(0, 1), 0x05040302);
}

TEST(BinaryFile, EmptyFileOpensWithSizeZero)
{
  TScratchDir dir;
  TBinaryFile f;
  ASSERT_EQ(f.Open(dir.Write("empty.bin", "")), 1);
  EXPECT_EQ(f.Size, 0);
  EXPECT_EQ(f.ReadInt(0, 0), 0);
  EXPECT_EQ(f.ReadString16(0, 0), std::string());
}

TEST(BinaryFile, TypedReadsAreLittleEndian)
{
  TScratchDir dir;
  std::string bytes(16, '\0');
  PutInt(bytes, 0, -2);
  PutShort(bytes, 4, 0xBEEF);
  PutFloat(bytes, 8, 1.5f);
  bytes[12] = '\xFE';
  TBinaryFile f;
  ASSERT_EQ(f.Open(dir.Write("t.bin", bytes)), 1);
  EXPECT_EQ(f.ReadInt(0, 0), -2);
  EXPECT_EQ(f.ReadShort(2, 2), uint16_t(0xBEEF));
  EXPECT_EQ(f.ReadFloat(4, 4), 1.5f);
  EXPECT_EQ(f.ReadByte(12, 0), uint8_t(0xFE));
  // Reads in any order; a read past the end gives 0 and does not affect later reads.
  EXPECT_EQ(f.ReadInt(14, 0), 0);
  EXPECT_EQ(f.ReadInt(-4, 0), 0);
  EXPECT_EQ(f.ReadInt(0, 0), -2);
}

TEST(BinaryFile, FixedWidthTexts)
{
  const struct {
    const char* name;
    std::string field;
    std::string expected;
  } cases[] = {
      {"zero-terminated", std::string("Thompson\0\0\0\0\0\0\0\0", 16), "Thompson"},
      {"no zero byte", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"8-bit bytes", std::string("\xE9\xFF\x80x\0garbage\0\0\0\0\0", 16), "\xE9\xFF\x80x"},
      {"empty", std::string(16, '\0'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    // The field after 4 bytes of padding, followed by bytes that must not leak into the text.
    const std::string bytes = std::string(4, 'x') + c.field + std::string(40, 'Z');
    TBinaryFile f;
    ASSERT_EQ(f.Open(dir.Write("s.bin", bytes)), 1);
    EXPECT_EQ(f.ReadString16(0, 4), c.expected);
    EXPECT_LE(f.ReadString32(0, 4).size(), 32u);
    EXPECT_LE(f.ReadString36(0, 4).size(), 36u);
  }
}

TEST(BinaryFile, ReadBlockFillsPastTheEndWithLineFeeds)
{
  TScratchDir dir;
  TBinaryFile f;
  ASSERT_EQ(f.Open(dir.Write("b.bin", Bytes({0, 1, 2, 3, 4, 5, 6, 7}))), 1);
  EXPECT_EQ(f.ReadBlock(4, 10), Bytes({4, 5, 6, 7, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(f.ReadBlock(0, 0), std::string());
  EXPECT_EQ(f.Close(), 1);
  EXPECT_EQ(f.ReadBlock(0, 3), Bytes({10, 10, 10}));  // closed: filler only
}

TEST(BinaryFile, WritesPatchExactlyTheirBytes)
{
  TScratchDir dir;
  const std::string original(300, '\x55');
  const std::string path = dir.Write("w.bin", original);
  TBinaryFile f;
  ASSERT_EQ(f.Open(path), 1);

  EXPECT_EQ(f.WriteInt(100, 8, 1), 1);
  std::string expected = original;
  PutInt(expected, 108, 1);
  EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path)), "");
  // The open reading handle sees the write at once.
  EXPECT_EQ(f.ReadInt(100, 8), 1);

  EXPECT_EQ(f.WriteShort(0, 0, -1), 1);
  EXPECT_EQ(f.WriteByte(0, 2, 300), 1);
  expected[0] = '\xFF';
  expected[1] = '\xFF';
  expected[2] = '\x2C';
  EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path)), "");

  EXPECT_EQ(f.WriteFloat(0, 4, -2.0f), 1);
  EXPECT_EQ(f.ReadFloat(0, 4), -2.0f);
  EXPECT_EQ(f.WriteFloatBits(0, 4, 0x7FC01234u), 1);  // a NaN keeps its exact bits
  EXPECT_EQ(uint32_t(f.ReadInt(0, 4)), 0x7FC01234u);
  EXPECT_EQ(f.Size, 300);
  EXPECT_EQ(TBinaryFile::FileLength(path), int64_t(300));
}

TEST(BinaryFile, WriteString16KeepsTheRestOfTheField)
{
  TScratchDir dir;
  const std::string original(260, 'Q');
  const std::string path = dir.Write("s.bin", original);
  TBinaryFile f;
  f.Path = path;
  EXPECT_EQ(f.WriteString16(188, 36, "Colt1"), 1);
  std::string expected = original;
  expected.replace(224, 6, std::string("Colt1\0", 6));
  EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path)), "");

  EXPECT_EQ(f.WriteString16(188, 36, "ABCDEFGHIJKLMNOPQRST"), 1);
  expected.replace(224, 16, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path)), "");
}

TEST(BinaryFile, WritesNeverReachOutsideTheFile)
{
  const struct {
    const char* name;
    int32_t base;
    int32_t offset;
  } cases[] = {
      {"past the end", 8, 0},
      {"crossing the end", 6, 0},
      {"before the start", 0, -1},
      {"overflowing sum", 0x7FFFFFFF, 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string original = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
    const std::string path = dir.Write("o.bin", original);
    TBinaryFile f;
    f.Path = path;
    EXPECT_EQ(f.WriteInt(c.base, c.offset, 0x11111111), -1);
    EXPECT_EQ(ByteDifferences(original, TScratchDir::Read(path)), "");
  }
}

// A save that has measured the file lets its writes keep within that length: they never extend
// the file either, and outside the scope each write measures the file again.
TEST(BinaryFile, WritesWithinAKnownLength)
{
  TScratchDir dir;
  const std::string original = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
  const std::string path = dir.Write("k.bin", original);
  TBinaryFile f;
  ASSERT_EQ(f.Open(path), 1);
  {
    const TBinaryFile::TKnownLength length(f, 8);
    EXPECT_EQ(f.WriteInt(4, 0, 0x11111111), 1);
    EXPECT_EQ(f.WriteInt(6, 0, 0x22222222), -1);
    EXPECT_EQ(f.WriteByte(0, -1, 0), -1);
  }
  {
    // Told a length the file no longer has, the writes go by the length they were told.
    const TBinaryFile::TKnownLength length(f, 4);
    EXPECT_EQ(f.WriteInt(4, 0, 0x33333333), -1);
  }
  EXPECT_EQ(f.WriteInt(4, 0, 0x44444444), 1);
  EXPECT_EQ(f.WriteInt(6, 0, 0x55555555), -1);
  EXPECT_EQ(ByteDifferences(Bytes({1, 2, 3, 4, 0x44, 0x44, 0x44, 0x44}), TScratchDir::Read(path)), "");
}

TEST(BinaryFile, FailedWritesReturnMinusOne)
{
  TScratchDir dir;
  TBinaryFile f;
  // Missing file: nothing is created.
  const std::string missing = dir.Path("missing.bin");
  EXPECT_EQ(f.Open(missing), -1);
  EXPECT_EQ(f.WriteInt(0, 0, 1), -1);
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A folder where the file should be.
  std::filesystem::create_directory(dir.Path("folder"));
  f.Path = dir.Path("folder");
  EXPECT_EQ(f.WriteByte(0, 0, 1), -1);
  // Once the file exists, the same write succeeds.
  dir.Write("missing.bin", std::string(4, '\0'));
  f.Path = missing;
  EXPECT_EQ(f.WriteInt(0, 0, 7), 1);
  EXPECT_EQ(GetInt(TScratchDir::Read(missing), 0), 7);
}

TEST(BinaryFile, DeviceWithoutLengthTakesNoWrite)
{
#ifdef __linux__
  // /dev/full accepts the open but reports length 0, so every write would extend it and is
  // refused before a byte is written. Writes that fail on the way are covered by the fault
  // tests below.
  TBinaryFile f;
  f.Path = "/dev/full";
  EXPECT_EQ(f.WriteInt(0, 0, 1), -1);
  EXPECT_EQ(f.WriteString16(0, 0, "abc"), -1);
#else
  GTEST_SKIP() << "needs /dev/full";
#endif
}

// An in-place write the system cannot complete reports -1, wherever the failure shows: at
// the open, in the write itself, or only when the file is closed (where a network share
// reports what it could not store). Afterwards the file is released and writable again.
TEST(BinaryFile, WriteFailingAnywhereReturnsMinusOne)
{
  const struct {
    const char* name;
    TFileFaults faults;
    bool untouched;  // the failure comes before any byte reaches the file
  } cases[] = {
      {"open for writing fails", FileFaults([](TFileFaults& f) { f.FailOpenForWriting = true; }), true},
      {"the write call fails", FileFaults([](TFileFaults& f) { f.FailWriteCall = 1; }), true},
      {"disk full after 2 bytes", FileFaults([](TFileFaults& f) { f.FailAfterBytes = 2; }), false},
      {"disk full at once", FileFaults([](TFileFaults& f) { f.FailAfterBytes = 0; }), true},
      {"close fails", FileFaults([](TFileFaults& f) { f.FailClose = true; }), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchDir dir;
    const std::string original(32, '\x55');
    const std::string path = dir.Write("w.bin", original);
    TBinaryFile f;
    ASSERT_EQ(f.Open(path), 1);
    {
      TInjectedFileFaults injected(c.faults);
      EXPECT_EQ(f.WriteInt(8, 4, 0x01020304), -1);
    }
    {
      TInjectedFileFaults injected(c.faults);
      EXPECT_EQ(f.WriteString16(16, 0, "Colt"), -1);
    }
    if (c.untouched) {
      EXPECT_EQ(ByteDifferences(original, TScratchDir::Read(path)), "");
    }
    EXPECT_EQ(TBinaryFile::FileLength(path), int64_t(32));
    // Reading is not affected, and the same write succeeds once the fault is gone.
    EXPECT_EQ(f.ReadByte(31, 0), 0x55);
    EXPECT_EQ(f.WriteInt(8, 4, 0x01020304), 1);
    EXPECT_EQ(f.ReadInt(8, 4), 0x01020304);
  }
}

TEST(BinaryFile, NumericText)
{
  const struct {
    const char* text;
    bool numeric;
  } cases[] = {
      {"", true},    {"12", true},   {"0.5", true},  {"1.2.3", true},
      {"-1", false}, {"1e5", false}, {"1,5", false}, {" 1", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TBinaryFile::IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

// A piece read into memory answers every typed read as the accessor would, where the piece
// holds the value; everything else reads as 0 or an empty text.
TEST(BinaryImage, ReadsAsTheAccessorDoesWhereItHoldsTheBytes)
{
  TScratchDir dir;
  std::string bytes(64, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(0x30 + (i * 7) % 50);
  PutInt(bytes, 8, -2);
  PutShort(bytes, 12, 0xBEEF);
  PutFloat(bytes, 16, 1.5f);
  bytes[20] = '\xFE';
  bytes.replace(24, 13, std::string("Thompson\0tail", 13));
  TBinaryFile f;
  ASSERT_EQ(f.Open(dir.Write("image.bin", bytes)), 1);

  const struct {
    const char* name;
    int64_t position;
    int64_t count;
    int64_t start;
    int64_t end;
  } pieces[] = {
      {"whole file", 0, 64, 0, 64},    {"more than the file", 0, 1000, 0, 64}, {"middle", 10, 20, 10, 30},
      {"to the end", 40, 100, 40, 64}, {"past the end", 64, 10, 64, 64},
  };
  for (const auto& p : pieces) {
    SCOPED_TRACE(p.name);
    const TBinaryImage image = f.ReadImage(p.position, p.count);
    EXPECT_EQ(image.Start(), p.start);
    EXPECT_EQ(image.End(), p.end);
    for (int32_t base = -4; base < 68; ++base) {
      SCOPED_TRACE("at " + std::to_string(base));
      const auto holds = [&](int width) { return image.Holds(base, width); };
      EXPECT_EQ(image.ReadByte(base, 0), holds(1) ? f.ReadByte(base, 0) : 0);
      EXPECT_EQ(image.ReadShort(0, base), holds(2) ? f.ReadShort(0, base) : 0);
      EXPECT_EQ(image.ReadInt(base - 3, 3), holds(4) ? f.ReadInt(base, 0) : 0);
      EXPECT_EQ(FloatToBits(image.ReadFloat(base, 0)), holds(4) ? FloatToBits(f.ReadFloat(base, 0)) : 0u);
      EXPECT_EQ(image.ReadString16(base, 0), holds(16) ? f.ReadString16(base, 0) : std::string());
      EXPECT_EQ(image.ReadString32(base, 0), holds(32) ? f.ReadString32(base, 0) : std::string());
      EXPECT_EQ(image.ReadString36(base, 0), holds(36) ? f.ReadString36(base, 0) : std::string());
    }
  }
  const TBinaryImage whole = f.ReadImage(0, 64);
  EXPECT_EQ(whole.ReadInt(0, 8), -2);
  EXPECT_EQ(whole.ReadShort(12, 0), uint16_t(0xBEEF));
  EXPECT_EQ(whole.ReadFloat(16, 0), 1.5f);
  EXPECT_EQ(whole.ReadByte(20, 0), uint8_t(0xFE));
  EXPECT_EQ(whole.ReadString16(24, 0), std::string("Thompson"));

  // Nothing is read from a closed accessor, nor at a negative position.
  EXPECT_EQ(f.ReadImage(-1, 10).End(), f.ReadImage(-1, 10).Start());
  f.Close();
  const TBinaryImage none = f.ReadImage(0, 64);
  EXPECT_EQ(none.End(), none.Start());
  EXPECT_EQ(none.ReadInt(8, 0), 0);
}

// A piece holds the file as it was when read: with every write made before, none made after.
TEST(BinaryImage, HoldsTheWritesMadeBeforeIt)
{
  TScratchDir dir;
  TBinaryFile f;
  ASSERT_EQ(f.Open(dir.Write("w.bin", std::string(32, '\0'))), 1);
  ASSERT_EQ(f.WriteInt(4, 4, 1234), 1);
  const TBinaryImage before = f.ReadImage(0, 32);
  EXPECT_EQ(before.ReadInt(8, 0), 1234);
  ASSERT_EQ(f.WriteInt(8, 0, 99), 1);
  EXPECT_EQ(before.ReadInt(8, 0), 1234);
  EXPECT_EQ(f.ReadImage(0, 32).ReadInt(8, 0), 99);
}

// A walk through a file of a few pieces gives the bytes that lie where it asks, however it moves
// (on by a little, over whole pieces, back, further than a piece at once), and the fingerprint
// covers every byte of the file exactly once, in order.
TEST(FileBytes, WalksGiveTheFileBytesAndTheirHash)
{
  const int64_t piece = TFileBytes::Piece;
  std::string content(static_cast<size_t>(3 * piece + 12345), '\0');
  uint32_t seed = 7;
  for (char& c : content) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  // A byte found nowhere else, in the third piece.
  std::replace(content.begin(), content.end(), '\x5A', '\x5B');
  const uint64_t marker = uint64_t(2 * piece + 777);
  content[marker] = '\x5A';
  TScratchDir dir;
  const std::string path = dir.Write("pieces.bin", content);
  const uint64_t size = content.size();
  const auto expectAt = [&](TFileBytes& bytes, uint64_t pos, uint64_t count) {
    SCOPED_TRACE("at " + std::to_string(pos) + ", " + std::to_string(count) + " bytes");
    ASSERT_EQ(std::string(bytes.At(pos, count), count), content.substr(pos, count));
  };
  const struct {
    const char* name;
    std::function<void(TFileBytes&)> walk;
  } walks[] = {
      {"nothing read", [](TFileBytes&) {}},
      {"records in a row, some across two pieces",
       [&](TFileBytes& bytes) {
         for (uint64_t pos = 8; pos + 1571 <= size; pos += 1788)
           expectAt(bytes, pos, 1571);
       }},
      {"over whole pieces",
       [&](TFileBytes& bytes) {
         expectAt(bytes, 0, 10);
         expectAt(bytes, uint64_t(3 * piece) - 5, 20);
       }},
      {"further than a piece at once",
       [&](TFileBytes& bytes) {
         expectAt(bytes, 100, uint64_t(piece + piece / 2));
         expectAt(bytes, uint64_t(piece + piece / 2) + 90, 30);
         expectAt(bytes, size - 4, 4);
       }},
      {"back to the start",
       [&](TFileBytes& bytes) {
         expectAt(bytes, uint64_t(2 * piece), 16);
         expectAt(bytes, 3, 16);
         expectAt(bytes, uint64_t(2 * piece) + 8, 16);
       }},
      {"a search across pieces, and copies",
       [&](TFileBytes& bytes) {
         EXPECT_EQ(bytes.Find(10, size, '\x5A'), marker);
         EXPECT_EQ(bytes.Find(marker + 1, size, '\x5A'), size);
         EXPECT_EQ(bytes.Find(20, marker, '\x5A'), marker);
         EXPECT_EQ(bytes.Copy(marker - 3, 7), content.substr(marker - 3, 7));
         EXPECT_EQ(bytes.Copy(50, uint64_t(2 * piece)), content.substr(50, size_t(2 * piece)));
         EXPECT_EQ(bytes.Copy(size, 0), std::string());
       }},
  };
  for (const auto& w : walks) {
    SCOPED_TRACE(w.name);
    TBinaryFile file;
    ASSERT_EQ(file.Open(path), 1);
    TFileBytes bytes(file, size);
    EXPECT_EQ(bytes.Size(), size);
    w.walk(bytes);
    TFileFingerprint stamp;
    stamp.Modified = 42;
    const TFileFingerprint print = bytes.Fingerprint(stamp);
    EXPECT_EQ(print.Size, int64_t(size));
    EXPECT_EQ(print.Modified, 42);
    EXPECT_EQ(print.Hash, Files::HashBytes(content.data(), content.size()));
  }
}

// A file that became shorter or longer than measured: bytes that it no longer holds all of read
// as zero bytes, and the fingerprint is that of the file as it is.
TEST(FileBytes, FileOfAnotherLengthThanMeasured)
{
  const std::string content(5000, 'v');
  TScratchDir dir;
  const std::string path = dir.Write("short.bin", content);
  for (const uint64_t measured : {uint64_t(6000), uint64_t(4000)}) {
    SCOPED_TRACE(measured);
    TBinaryFile file;
    ASSERT_EQ(file.Open(path), 1);
    TFileBytes bytes(file, measured);
    EXPECT_EQ(std::string(bytes.At(4998, 4), 4), std::string(4, '\0'));
    EXPECT_EQ(bytes.Find(4990, measured, 'x'), measured);
    const TFileFingerprint print = bytes.Fingerprint(TFileFingerprint());
    EXPECT_EQ(print.Size, 5000);
    EXPECT_EQ(print.Hash, Files::HashBytes(content.data(), content.size()));
  }
}

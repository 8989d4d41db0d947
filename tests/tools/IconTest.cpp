// The program's icon: the picture and the .ico, .png and .svg files made of it.
#include "tools/icon/Icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Builds the value from the last byte down, so bytes 34 12 with bytes = 2 give 0x1234. b.at throws
// on a read past the end, so a short file fails the test instead of reading past the string.
uint32_t LE(const std::string& b, size_t pos, int bytes)
{
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(b.at(pos + static_cast<size_t>(i)));
  return v;
}

// Most significant byte first, the order PNG uses for chunk lengths and CRCs.
uint32_t BE(const std::string& b, size_t pos)
{
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v = v << 8 | static_cast<unsigned char>(b.at(pos + i));
  return v;
}

// CRC-32 bit by bit, apart from the table-driven one under test.
uint32_t Crc32(const std::string& bytes)
{
  // Uses the reflected CRC-32 polynomial that PNG uses, starting from all ones and inverted at the
  // end.
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }

}  // namespace

TEST(IconTest, Picture)
{
  const int size = 64;
  const std::vector<uint32_t> pixels = Icon::Render(size);
  // Pixels are row-major, so (x, y) is at index y * size + x.
  ASSERT_EQ(pixels.size(), size_t(size * size));
  const auto at = [&](int x, int y) { return pixels[size_t(y * size + x)]; };
  // Outside the rounded tile: clear; its edge: partly covered; inside: opaque, in its colours.
  for (const auto& corner : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {5, 5}})
    EXPECT_EQ(at(corner.first, corner.second), 0u) << corner.first << "," << corner.second;
  EXPECT_EQ(at(32, 0), 0u);
  EXPECT_EQ(Alpha(at(32, 3)), 0u);  // the tile's straight top edge lies between rows 3 and 4
  EXPECT_EQ(Alpha(at(32, 4)), 255u);
  EXPECT_EQ(at(10, 10), 0xFF1F4E79u);  // the tile
  EXPECT_EQ(at(32, 33), 0xFFF2A413u);  // the needle's hub at the gauge's centre
  EXPECT_EQ(at(32, 14), 0xFFFFFFFFu);  // the gauge's rim
  bool partial = false;
  for (const uint32_t p : pixels)
    partial = partial || (Alpha(p) > 0 && Alpha(p) < 255);
  EXPECT_TRUE(partial) << "the tile's rounded corners are anti-aliased";
}

TEST(IconTest, IcoFile)
{
  const std::string ico = Icon::Ico();
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(LE(ico, 0, 2), 0u);
  EXPECT_EQ(LE(ico, 2, 2), 1u);  // an icon, not a cursor
  const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
  // After the 6-byte header, each image has a 16-byte directory entry.
  ASSERT_EQ(LE(ico, 4, 2), std::size(sizes));
  // With 7 sizes, the first image starts at 6 + 7 * 16 = 118.
  size_t next = 6 + 16 * std::size(sizes);  // the images follow the directory without gaps
  for (size_t i = 0; i < std::size(sizes); ++i) {
    SCOPED_TRACE(sizes[i]);
    const size_t entry = 6 + 16 * i;
    const uint32_t size = uint32_t(sizes[i]);
    // An entry's width and height are one byte each, so 256 % 256 = 0.
    EXPECT_EQ(LE(ico, entry, 1), size % 256);  // 256 is written as 0
    EXPECT_EQ(LE(ico, entry + 1, 1), size % 256);
    EXPECT_EQ(LE(ico, entry + 6, 2), 32u);
    const uint32_t bytes = LE(ico, entry + 8, 4);
    const uint32_t offset = LE(ico, entry + 12, 4);
    EXPECT_EQ(offset, next);
    // The mask has 1 bit per pixel, and each row is rounded up to 4 bytes: for 16 that is 4 bytes
    // a row, so the image takes 40 + 1024 + 64 = 1128 bytes.
    const uint32_t maskRow = (size + 31) / 32 * 4;
    ASSERT_EQ(bytes, 40 + size * size * 4 + maskRow * size);
    ASSERT_LE(size_t(offset) + bytes, ico.size());
    EXPECT_EQ(LE(ico, offset, 4), 40u);
    EXPECT_EQ(LE(ico, offset + 4, 4), size);
    EXPECT_EQ(LE(ico, offset + 8, 4), 2 * size);  // colour rows and mask rows
    EXPECT_EQ(LE(ico, offset + 14, 2), 32u);
    // Rows bottom-up: the first stored row is the picture's last.
    const std::vector<uint32_t> pixels = Icon::Render(int(size));
    const size_t lastRow = size_t(size - 1) * size;
    for (uint32_t x = 0; x < size; ++x)
      ASSERT_EQ(LE(ico, offset + 40 + 4 * x, 4), pixels[lastRow + x]) << "x " << x;
    // Stored row size - 1 at column size/2 must be the picture's top row, which confirms the order
    // from the other end.
    EXPECT_EQ(LE(ico, offset + 40 + 4 * (lastRow + size / 2), 4), pixels[size / 2]);
    next = offset + bytes;
  }
  EXPECT_EQ(next, ico.size());
}

TEST(IconTest, PngFile)
{
  const int size = 48;
  const std::string png = Icon::Png(size);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n"));
  std::string types, zlib;
  size_t pos = 8;
  // Each chunk has a 4-byte length, a 4-byte type, the data and a CRC over the type and data: 12
  // bytes on top of the data.
  while (pos < png.size()) {
    const uint32_t length = BE(png, pos);
    const std::string type = png.substr(pos + 4, 4);
    const std::string data = png.substr(pos + 8, length);
    EXPECT_EQ(BE(png, pos + 8 + length), Crc32(type + data)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(BE(data, 0), uint32_t(size));
      EXPECT_EQ(BE(data, 4), uint32_t(size));
      // The rest of IHDR is bit depth 8, colour type 6 (RGBA), and zero for compression, filter
      // and interlace.
      EXPECT_EQ(data.substr(8), std::string("\x08\x06\x00\x00\x00", 5));
    }
    // IDAT payloads are joined into one zlib stream.
    if (type == "IDAT")
      zlib += data;
    types += type + " ";
    pos += 12 + length;
  }
  EXPECT_EQ(pos, png.size());
  EXPECT_EQ(types, "IHDR IDAT IEND ");

  // The zlib stream holds stored blocks; together they are the filtered rows of the picture.
  ASSERT_GE(zlib.size(), 6u);
  // zlib requires CMF * 256 + FLG to be a multiple of 31.
  EXPECT_EQ((uint8_t(zlib[0]) * 256 + uint8_t(zlib[1])) % 31, 0);
  std::string raw;
  size_t at = 2;
  bool last = false;
  // Only stored blocks are parsed: a header byte whose low bit marks the last block, then LEN and
  // its ones' complement NLEN, little-endian.
  while (!last) {
    last = zlib.at(at) & 1;
    const uint32_t length = LE(zlib, at + 1, 2);
    ASSERT_EQ(LE(zlib, at + 3, 2), ~length & 0xFFFF);
    raw += zlib.substr(at + 5, length);
    at += 5 + length;
  }
  // Adler-32 of the uncompressed rows, stored big-endian after the last block.
  uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + uint8_t(c)) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(BE(zlib, at), b << 16 | a);
  EXPECT_EQ(at + 4, zlib.size());

  const std::vector<uint32_t> pixels = Icon::Render(size);
  // Each row is a filter byte plus 4 bytes per pixel: 48 * 193 = 9264.
  ASSERT_EQ(raw.size(), size_t(size * (1 + 4 * size)));
  for (int y = 0; y < size; ++y) {
    const size_t row = size_t(y) * (1 + 4 * size);
    // Filter type 0 stores the row's bytes unchanged.
    ASSERT_EQ(raw[row], '\0');
    for (int x = 0; x < size; ++x) {
      const uint32_t p = pixels[size_t(y * size + x)];
      const uint32_t rgba = BE(raw, row + 1 + 4 * size_t(x));
      // Moves alpha from the top byte to the bottom byte: 0xFF1F4E79 becomes 0x1F4E79FF.
      ASSERT_EQ(rgba, (p << 8) | (p >> 24)) << x << "," << y;
    }
  }
}

TEST(IconTest, SvgFile)
{
  const std::string svg = Icon::Svg();
  // rfind with position 0 matches only at the start, which makes this a prefix check.
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"16\" y=\"16\" width=\"224\" height=\"224\" rx=\"44\" fill=\"#1F4E79\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<polygon points=\"121,125 135,139 186,74\" fill=\"#F2A413\"/>"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

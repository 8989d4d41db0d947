/*
 * Rasterizes a fixed list of flat shapes and packs the pixels as ICO or PNG bytes, or writes the
 * same shapes as SVG text. Shapes() holds the drawing in a 256 x 256 box. Render supersamples that
 * drawing at any size by asking Inside() which shapes cover each sample, and the last covering
 * shape wins. Ico() renders seven sizes and stores them as bottom-up 32-bit bitmaps behind an icon
 * directory. Png() renders one size into a zlib stream of stored blocks, framed by CRC-checked
 * chunks.
 */
#include "tools/icon/Icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Icon {

namespace {

// The shapes in a 256 x 256 box, painted in order.
struct TShape {
  enum { Tile, Circle, Polygon } kind;
  uint32_t color;              // 0xRRGGBB, opaque
  std::vector<double> values;  // Tile: x, y, w, h, radius; Circle: cx, cy, r; Polygon: x0, y0, x1, y1, ...
};

// Built once, on the first call. The order is the paint order, so a later shape covers an earlier
// one: the face circle inside the rim leaves only a white ring.
const std::vector<TShape>& Shapes()
{
  static const std::vector<TShape> shapes = {
      {TShape::Tile, 0x1F4E79, {16, 16, 224, 224, 44}},            // the tile
      {TShape::Circle, 0xFFFFFF, {128, 132, 82}},                  // the gauge's rim
      {TShape::Circle, 0x1F4E79, {128, 132, 64}},                  // its face
      {TShape::Polygon, 0xF2A413, {121, 125, 135, 139, 186, 74}},  // the needle
      {TShape::Circle, 0xF2A413, {128, 132, 15}},                  // its hub
      {TShape::Tile, 0xFFFFFF, {72, 188, 112, 26, 8}},             // the value field
      {TShape::Tile, 0x1F4E79, {80, 196, 48, 10, 3}},              // its text
  };
  return shapes;
}

bool Inside(const TShape& s, double x, double y)
{
  const std::vector<double>& v = s.values;
  switch (s.kind) {
    case TShape::Tile: {
      const double r = v[4];
      // A rounded rectangle test: the point is clamped into the box shrunk by the radius, and it
      // is inside when it lies in the outer box and within the radius of that clamped point. For
      // the tile, (16, 16) clamps to (60, 60), which is more than 44 away, so it is outside; (16,
      // 128) clamps to (60, 128), exactly 44 away, so it is inside.
      const double cx = std::clamp(x, v[0] + r, v[0] + v[2] - r);
      const double cy = std::clamp(y, v[1] + r, v[1] + v[3] - r);
      return x >= v[0] && x <= v[0] + v[2] && y >= v[1] && y <= v[1] + v[3] &&
             (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    case TShape::Circle: return (x - v[0]) * (x - v[0]) + (y - v[1]) * (y - v[1]) <= v[2] * v[2];
    // Even-odd rule: a ray running right from the point flips `in` at each edge it crosses. The
    // span test keeps only edges that straddle y, which also keeps yj - yi nonzero in the
    // division, and j trails i so that the last vertex joins the first.
    case TShape::Polygon: {
      bool in = false;
      const size_t n = v.size() / 2;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
          in = !in;
      }
      return in;
    }
  }
  return false;
}

// Appends the lowest `bytes` (1 to 4) bytes of `value`, lowest first.
void PutLE(std::string& out, uint32_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Four bytes, highest first: the order PNG uses for lengths, sizes and checksums.
void PutBE(std::string& out, uint32_t value)
{
  for (int i = 3; i >= 0; --i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The CRC-32 that PNG puts after each chunk, taken over bytes[from..end]. The 256-entry table is
// built once, on the first call.
uint32_t Crc32(const std::string& bytes, size_t from)
{
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i)
    crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The length counts only the data, while the CRC covers the type and the data; that is why `start`
// is taken after the length is written.
void PngChunk(std::string& png, const char* type, const std::string& data)
{
  PutBE(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png += type;
  png += data;
  PutBE(png, Crc32(png, start));
}

}  // namespace

std::vector<uint32_t> Render(int size)
{
  // 4 x 4 samples a pixel; a sample takes the colour of the last shape that covers it.
  constexpr int n = 4;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
  const double scale = 256.0 / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          // Sample centres are mapped into the 256-box. At size 16 the scale is 16, so the first
          // sample of pixel (0, 0) sits at 0.125 * 16 = 2.
          const double x = (px + (sx + 0.5) / n) * scale;
          const double y = (py + (sy + 0.5) / n) * scale;
          const TShape* top = nullptr;
          for (const TShape& s : Shapes())
            if (Inside(s, x, y))
              top = &s;
          if (top) {
            r += (top->color >> 16) & 0xFF;
            g += (top->color >> 8) & 0xFF;
            b += top->color & 0xFF;
            a += 1;
          }
        }
      }
      uint32_t pixel = 0;
      // Colour is the mean over the covered samples only (straight alpha), and alpha is the
      // covered fraction. For example, 6 of 16 samples give lround(95.625) = 96. A pixel with no
      // covered sample stays 0, fully transparent.
      if (a > 0) {
        const auto channel = [&](double sum) { return static_cast<uint32_t>(std::lround(sum / a)); };
        pixel = static_cast<uint32_t>(std::lround(255.0 * a / (n * n))) << 24 | channel(r) << 16 | channel(g) << 8 |
                channel(b);
      }
      pixels[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)] = pixel;
    }
  }
  return pixels;
}

std::string Ico()
{
  // The directory is a 6-byte header plus one 16-byte entry per size, and it is placed before the
  // images. The first offset is therefore 6 + 16 * 7 = 118, and each offset grows by the image
  // lengths in the same order the images are appended.
  const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
  const int count = static_cast<int>(std::size(sizes));
  std::string directory, images;
  PutLE(directory, 0, 2);  // reserved
  PutLE(directory, 1, 2);  // an icon
  PutLE(directory, static_cast<uint32_t>(count), 2);
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(count);
  for (const int size : sizes) {
    // A 32-bit bitmap without its file header: the height counts the colour rows and the
    // 1-bit mask rows, both bottom-up; the mask is left clear as the alpha channel decides.
    std::string image;
    // Mask rows are padded to 4 bytes: sizes 16 and 24 take 4 bytes, and 48 takes (48 + 31) / 32 *
    // 4 = 8.
    const uint32_t maskRow = static_cast<uint32_t>((size + 31) / 32 * 4);
    PutLE(image, 40, 4);
    PutLE(image, static_cast<uint32_t>(size), 4);
    PutLE(image, static_cast<uint32_t>(2 * size), 4);
    PutLE(image, 1, 2);   // planes
    PutLE(image, 32, 2);  // bits a pixel
    PutLE(image, 0, 4);   // no compression
    PutLE(image, static_cast<uint32_t>(size * size * 4) + maskRow * static_cast<uint32_t>(size), 4);
    image.append(4 * 4, '\0');  // no resolution, no palette: four fields of 0
    const std::vector<uint32_t> pixels = Render(size);
    // Rows run bottom-up. Each 0xAARRGGBB pixel written low byte first gives the B, G, R, A byte
    // order of a 32-bit bitmap.
    for (int y = size - 1; y >= 0; --y)
      for (int x = 0; x < size; ++x)
        PutLE(image, pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)], 4);
    image.append(maskRow * static_cast<uint32_t>(size), '\0');

    directory.push_back(static_cast<char>(size == 256 ? 0 : size));  // 0 stands for 256
    directory.push_back(static_cast<char>(size == 256 ? 0 : size));
    PutLE(directory, 0, 2);  // no palette, reserved
    PutLE(directory, 1, 2);  // planes
    PutLE(directory, 32, 2);
    PutLE(directory, static_cast<uint32_t>(image.size()), 4);
    PutLE(directory, offset, 4);
    offset += static_cast<uint32_t>(image.size());
    images += image;
  }
  return directory + images;
}

std::string Png(int size)
{
  // Rows of RGBA with filter byte 0, in a zlib stream of stored (uncompressed) blocks.
  std::string raw;
  const std::vector<uint32_t> pixels = Render(size);
  for (int y = 0; y < size; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < size; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
      raw.push_back(static_cast<char>((p >> 16) & 0xFF));
      raw.push_back(static_cast<char>((p >> 8) & 0xFF));
      raw.push_back(static_cast<char>(p & 0xFF));
      raw.push_back(static_cast<char>(p >> 24));
    }
  }
  std::string zlib = {'\x78', '\x01'};
  // At least one block is written, even when `raw` is empty. Blocks hold at most 65535 bytes, and
  // only the last one has its final bit set; the rest of that byte is the padding a stored block
  // needs.
  for (size_t pos = 0; pos == 0 || pos < raw.size();) {
    const size_t length = std::min<size_t>(65535, raw.size() - pos);
    zlib.push_back(pos + length == raw.size() ? '\x01' : '\x00');
    // LEN, then its ones' complement NLEN: 100 gives 0x0064 and 0xFF9B.
    PutLE(zlib, static_cast<uint32_t>(length), 2);
    PutLE(zlib, static_cast<uint32_t>(~length & 0xFFFF), 2);
    zlib.append(raw, pos, length);
    pos += length;
  }
  // Adler-32 of the uncompressed rows, stored big-endian with the b sum in the high half.
  uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  PutBE(zlib, b << 16 | a);

  std::string header;
  PutBE(header, static_cast<uint32_t>(size));
  PutBE(header, static_cast<uint32_t>(size));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1A\n";
  PngChunk(png, "IHDR", header);
  PngChunk(png, "IDAT", zlib);
  PngChunk(png, "IEND", "");
  return png;
}

std::string Svg()
{
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  char line[256];
  for (const TShape& s : Shapes()) {
    const std::vector<double>& v = s.values;
    const unsigned color = s.color;
    switch (s.kind) {
      case TShape::Tile:
        std::snprintf(line, sizeof line,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#%06X\"/>\n", v[0], v[1],
                      v[2], v[3], v[4], color);
        svg += line;
        break;
      case TShape::Circle:
        std::snprintf(line, sizeof line, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"#%06X\"/>\n", v[0], v[1], v[2],
                      color);
        svg += line;
        break;
      case TShape::Polygon:
        svg += "  <polygon points=\"";
        for (size_t i = 0; i < v.size(); i += 2) {
          std::snprintf(line, sizeof line, "%s%g,%g", i ? " " : "", v[i], v[i + 1]);
          svg += line;
        }
        std::snprintf(line, sizeof line, "\" fill=\"#%06X\"/>\n", color);
        svg += line;
        break;
    }
  }
  return svg + "</svg>\n";
}

}  // namespace Icon

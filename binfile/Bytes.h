#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// Little-endian packing of the game files' numbers and float32 bit casts, on byte strings; and
// scans of text eight bytes at a time.

inline uint32_t FloatToBits(float value)
{
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float BitsToFloat(uint32_t bits)
{
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The unsigned little-endian number of the `width` bytes (1 to 4) at `bytes`.
inline uint32_t GetLE(const char* bytes, int width = 4)
{
  if (width == 4) {
    // One load where the machine's order is the file's: the file readers take dozens a record.
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap32(word);
#endif
    return word;
  }
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes[i]);
  return value;
}

// The same at `pos` of `bytes`; the caller keeps it inside.
inline uint32_t GetLE(const std::string& bytes, size_t pos, int width = 4) { return GetLE(bytes.data() + pos, width); }

// Writes the low `width` bytes (1 to 4) of `value` at `pos`, growing `bytes` when it is shorter.
inline void PutLE(std::string& bytes, size_t pos, uint32_t value, int width = 4)
{
  if (bytes.size() < pos + static_cast<size_t>(width))
    bytes.resize(pos + static_cast<size_t>(width), '\0');
  for (int i = 0; i < width; ++i)
    bytes[pos + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Appends the low `width` bytes of `value`.
inline void AppendLE(std::string& bytes, uint32_t value, int width = 4) { PutLE(bytes, bytes.size(), value, width); }

// Writes the eight bytes of `value` at `pos` of `bytes` (which holds them), lowest first.
inline void PutLE64(std::string& bytes, size_t pos, uint64_t value)
{
  for (size_t i = 0; i < 8; ++i)
    bytes[pos + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Appends the eight bytes of `value`, lowest first.
inline void AppendLE64(std::string& bytes, uint64_t value)
{
  bytes.resize(bytes.size() + 8);
  PutLE64(bytes, bytes.size() - 8, value);
}

// Eight bytes from `at` as one word, the first byte lowest, on any byte order: the unsigned
// little-endian 64-bit number there.
inline uint64_t EightBytes(const char* at)
{
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

constexpr uint64_t EveryByte = 0x0101010101010101u;  // times a byte value: that byte eight times
constexpr uint64_t HighBits = 0x8080808080808080u;

// The high bit of every byte of `word` below `limit` (1 to 0x80). A byte after (above) such a
// byte may be marked as well, so only the lowest mark is sure: enough to find the first.
constexpr uint64_t BytesBelow(uint64_t word, unsigned limit) { return (word - EveryByte * limit) & ~word & HighBits; }

// The high bit of every byte of `word` that is `c`; as BytesBelow, only the lowest mark is sure.
constexpr uint64_t BytesEqual(uint64_t word, char c)
{
  return BytesBelow(word ^ (EveryByte * static_cast<unsigned char>(c)), 1);
}

// The position (0 to 7) of the lowest byte of `word` that is not zero; `word` is not 0.
inline int LowestByte(uint64_t word)
{
#if defined(__GNUC__)
  return __builtin_ctzll(word) >> 3;
#else
  int at = 0;
  for (; (word & 0xFF) == 0; word >>= 8)
    ++at;
  return at;
#endif
}

// Whether the `size` bytes at `a` and `b` are the same: for short texts, which a call of memcmp
// costs more than the comparison itself. They are compared in pieces of eight, four or two
// bytes, the last of which may overlap the piece before.
inline bool SameBytes(const char* a, const char* b, size_t size)
{
  const auto same = [&](size_t at, auto piece) {
    decltype(piece) x, y;
    std::memcpy(&x, a + at, sizeof x);
    std::memcpy(&y, b + at, sizeof y);
    return x == y;
  };
  if (size >= 8) {
    size_t at = 0;
    for (; size - at > 16; at += 8)
      if (!same(at, uint64_t()))
        return false;
    return same(at, uint64_t()) && same(size - 8, uint64_t());
  }
  if (size >= 4)
    return same(0, uint32_t()) && same(size - 4, uint32_t());
  if (size >= 2)
    return same(0, uint16_t()) && same(size - 2, uint16_t());
  return size == 0 || *a == *b;
}

#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// Little-endian packing of the game files' numbers and float32 bit casts, on byte strings.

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

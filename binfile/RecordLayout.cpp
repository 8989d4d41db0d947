#include "binfile/RecordLayout.h"

#include "binfile/Bytes.h"

#include <algorithm>
#include <cstring>
#include <limits>

const TFieldSpan* TRecordLayout::At(int32_t offset) const
{
  const auto after = std::upper_bound(Fields.begin(), Fields.end(), offset,
                                      [](int32_t at, const TFieldSpan& field) { return at < field.Offset; });
  if (after == Fields.begin())
    return nullptr;
  const TFieldSpan& field = *(after - 1);
  return offset < field.Offset + field.Size ? &field : nullptr;
}

int32_t TRecordLayout::NamedBytes() const
{
  int32_t named = 0;
  for (const TFieldSpan& field : Fields)
    named += field.Size;
  return named;
}

std::vector<TRecordLayout::TGap> TRecordLayout::Gaps(int32_t length) const
{
  std::vector<TGap> gaps;
  int32_t at = 0;
  for (const TFieldSpan& field : Fields) {
    if (field.Offset >= length)
      break;
    if (field.Offset > at)
      gaps.push_back({at, field.Offset - at});
    at = std::max(at, field.Offset + field.Size);
  }
  if (at < length)
    gaps.push_back({at, length - at});
  return gaps;
}

namespace {

struct TTypeName {
  TSpanType Type;
  const char* Name;
  int32_t Size;
};
constexpr TTypeName TypeNames[] = {
    {TSpanType::Bytes, "bytes", 0}, {TSpanType::UInt8, "uint8", 1},     {TSpanType::UInt16, "uint16", 2},
    {TSpanType::Int32, "int32", 4}, {TSpanType::Float32, "float32", 4}, {TSpanType::Text, "text", 0},
};

}  // namespace

const char* SpanTypeName(TSpanType type)
{
  for (const TTypeName& row : TypeNames)
    if (row.Type == type)
      return row.Name;
  return "bytes";
}

bool SpanTypeOf(std::string_view name, TSpanType& type)
{
  for (const TTypeName& row : TypeNames)
    if (name == row.Name) {
      type = row.Type;
      return true;
    }
  return false;
}

int32_t SpanTypeSize(TSpanType type)
{
  for (const TTypeName& row : TypeNames)
    if (row.Type == type)
      return row.Size;
  return 0;
}

TByteVariation VaryingBytes(const std::vector<std::string_view>& records, int32_t length, const TRecordLayout& layout)
{
  TByteVariation variation;
  const size_t width = static_cast<size_t>(std::max(length, 0));
  variation.Distinct.assign(width, 0);
  // Which 4-byte words of uninterpreted bytes the ranges are taken of.
  std::vector<char> uninterpreted(width / 4, 0);
  for (const TRecordLayout::TGap& gap : layout.Gaps(length))
    for (int32_t at = (gap.Offset + 3) / 4 * 4; at + 4 <= gap.Offset + gap.Size; at += 4)
      uninterpreted[static_cast<size_t>(at / 4)] = 1;
  // Started empty: the first value read sets each end (a range without a finite float stays
  // inverted, +inf above -inf).
  struct TRange {
    int Values = 0;
    float MinFloat = std::numeric_limits<float>::infinity(), MaxFloat = -std::numeric_limits<float>::infinity();
    int32_t MinInt = std::numeric_limits<int32_t>::max(), MaxInt = std::numeric_limits<int32_t>::min();
  };
  std::vector<TRange> ranges(width / 4);

  // A block of offsets at a time, over every record: the table of the byte values seen at the
  // block's offsets stays in the processor's nearest cache.
  constexpr size_t Block = 64;
  std::vector<uint8_t> seen(Block * 256);
  for (size_t from = 0; from < width; from += Block) {
    const size_t to = std::min(width, from + Block);
    std::fill(seen.begin(), seen.end(), uint8_t(0));
    for (const std::string_view record : records) {
      const size_t held = std::min(to, record.size());
      const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
      for (size_t at = from; at < held; ++at)
        seen[(at - from) * 256 + bytes[at]] = 1;
      for (size_t word = from / 4; word * 4 + 4 <= held; ++word) {
        if (!uninterpreted[word])
          continue;
        uint32_t bits;
        std::memcpy(&bits, bytes + word * 4, 4);  // little-endian, as the files are
        TRange& range = ranges[word];
        const auto number = static_cast<int32_t>(bits);
        // Not finite: the exponent's bits all set; such a value widens neither end.
        const bool finite = (bits & 0x7F800000u) != 0x7F800000u;
        const float value = BitsToFloat(bits);
        range.MinInt = std::min(range.MinInt, number);
        range.MaxInt = std::max(range.MaxInt, number);
        ++range.Values;
        range.MinFloat = std::min(range.MinFloat, finite ? value : range.MinFloat);
        range.MaxFloat = std::max(range.MaxFloat, finite ? value : range.MaxFloat);
      }
    }
    for (size_t at = from; at < to; ++at) {
      const uint8_t* values = seen.data() + (at - from) * 256;
      variation.Distinct[at] = static_cast<int>(std::count(values, values + 256, uint8_t(1)));
    }
  }
  for (size_t word = 0; word < ranges.size(); ++word) {
    const size_t at = word * 4;
    const bool varies = variation.Distinct[at] > 1 || variation.Distinct[at + 1] > 1 ||
                        variation.Distinct[at + 2] > 1 || variation.Distinct[at + 3] > 1;
    if (!uninterpreted[word] || !varies)
      continue;
    const TRange& range = ranges[word];
    const bool hasFloat = range.MinFloat <= range.MaxFloat;
    variation.Words.push_back({static_cast<int32_t>(at), range.Values, hasFloat, hasFloat ? range.MinFloat : 0,
                               hasFloat ? range.MaxFloat : 0, range.MinInt, range.MaxInt});
  }
  return variation;
}

std::vector<bool> ChangedOffsets(const std::vector<std::string_view>& records,
                                 const std::vector<std::string_view>& stock, int32_t length)
{
  std::vector<bool> changed(static_cast<size_t>(std::max(length, 0)), false);
  for (size_t i = 0; i < records.size() && i < stock.size(); ++i) {
    if (stock[i].empty())
      continue;
    const size_t held = std::min({changed.size(), records[i].size(), stock[i].size()});
    for (size_t at = 0; at < held; ++at)
      if (records[i][at] != stock[i][at])
        changed[at] = true;
  }
  return changed;
}

#include "binfile/RecordLayout.h"

#include "binfile/Bytes.h"

#include <algorithm>
#include <cmath>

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
  // Per offset, which of the 256 byte values some record holds there: one store per byte read.
  std::vector<uint8_t> seen(width * 256, 0);
  for (const std::string_view record : records) {
    const size_t held = std::min(width, record.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    for (size_t at = 0; at < held; ++at)
      seen[at * 256 + bytes[at]] = 1;
  }
  variation.Distinct.assign(width, 0);
  for (size_t at = 0; at < width; ++at) {
    const uint8_t* values = seen.data() + at * 256;
    variation.Distinct[at] = static_cast<int>(std::count(values, values + 256, uint8_t(1)));
  }

  for (const TRecordLayout::TGap& gap : layout.Gaps(length)) {
    for (int32_t at = gap.Offset; at + 4 <= gap.Offset + gap.Size; at += 4) {
      const auto varies = [&](int32_t k) { return variation.Distinct[static_cast<size_t>(at + k)] > 1; };
      if (!varies(0) && !varies(1) && !varies(2) && !varies(3))
        continue;
      TByteVariation::TWord word{at, 0, false, 0, 0, 0, 0};
      for (const std::string_view record : records) {
        if (record.size() < static_cast<size_t>(at) + 4)
          continue;
        const uint32_t bits = GetLE(record.data() + at);
        const auto number = static_cast<int32_t>(bits);
        const float value = BitsToFloat(bits);
        word.MinInt = word.Values == 0 ? number : std::min(word.MinInt, number);
        word.MaxInt = word.Values == 0 ? number : std::max(word.MaxInt, number);
        ++word.Values;
        if (std::isfinite(value)) {
          word.MinFloat = word.HasFloat ? std::min(word.MinFloat, value) : value;
          word.MaxFloat = word.HasFloat ? std::max(word.MaxFloat, value) : value;
          word.HasFloat = true;
        }
      }
      variation.Words.push_back(word);
    }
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

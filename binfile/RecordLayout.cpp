/*
 * Answers questions about a layout's field spans (which field covers an offset, how many bytes are
 * named, which stretches are unnamed) and gathers, over many records, how each byte offset varies.
 * TVariationPass takes records one at a time through Add: it keeps the first byte seen at each
 * offset, marks offsets that ever differ from it, collects a 256-bit set of values per varying
 * offset until the count cap, and widens int32 and float32 ranges per four-byte word. Take turns
 * that state into a TByteVariation; Changed reports offsets that differed from a stock record. The
 * byte loops are chosen once, using AVX2 builds when the processor has them.
 */
#include "binfile/RecordLayout.h"

#include "binfile/Bytes.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Binary search that takes Fields as sorted by Offset: the field before upper_bound's result is
// the last one starting at or before offset; e.g. with fields at 0 (size 4) and 8 (size 2), offset
// 6 lands on the first field, but 6 is not below 4, so null.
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
  // Sizes are summed as they are, so overlapping fields count twice.
  int32_t named = 0;
  for (const TFieldSpan& field : Fields)
    named += field.Size;
  return named;
}

std::vector<TRecordLayout::TGap> TRecordLayout::Gaps(int32_t length) const
{
  std::vector<TGap> gaps;
  // at is the end of the named bytes so far, and max keeps an overlapping field from moving it
  // back; e.g. length 12 with fields 0+4 and 8+2 gives gaps {4,4} and {10,2}.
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
// The rows that SpanTypeName, SpanTypeOf and SpanTypeSize search; bytes and text have size 0.
constexpr TTypeName TypeNames[] = {
    {TSpanType::Bytes, "bytes", 0}, {TSpanType::UInt8, "uint8", 1},     {TSpanType::UInt16, "uint16", 2},
    {TSpanType::Int32, "int32", 4}, {TSpanType::Float32, "float32", 4}, {TSpanType::Text, "text", 0},
};

// Records between two looks for the offsets whose count has reached the cap.
constexpr int CapLook = 16;

int PopCount(uint64_t bits)
{
  int count = 0;
  // Each round clears the lowest set bit, so the loop runs once per set bit.
  for (; bits; bits &= bits - 1)
    ++count;
  return count;
}

// The variation pass's loops over a whole record: plain loops the compiler turns into vector
// instructions, built twice where the compiler can, for the processors with AVX2 and for all.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define VELKORA_WIDE_LOOPS 1
#define VELKORA_INLINE inline __attribute__((always_inline))
#else
#define VELKORA_INLINE inline
#endif

// Whether any of `count` bytes differs from `first` where `varies` is 0.
VELKORA_INLINE bool FreshLoop(const uint8_t* bytes, const uint8_t* first, const uint8_t* varies, size_t count)
{
  // ORs the differing bits with those of varying offsets masked off, so there is no branch per
  // byte; any bit left means some offset differs for the first time.
  uint8_t fresh = 0;
  for (size_t at = 0; at < count; ++at)
    fresh |= static_cast<uint8_t>((bytes[at] ^ first[at]) & ~varies[at]);
  return fresh != 0;
}

// Widens each word's ranges by the record's `words` words, without branches.
VELKORA_INLINE void RangesLoop(const uint8_t* bytes, size_t words, int32_t* __restrict minInt,
                               int32_t* __restrict maxInt, float* __restrict minFloat, float* __restrict maxFloat)
{
  constexpr float Inf = std::numeric_limits<float>::infinity();
  for (size_t word = 0; word < words; ++word) {
    uint32_t bits;
    std::memcpy(&bits, bytes + word * 4, 4);  // little-endian, as the files are
    const auto number = static_cast<int32_t>(bits);
    float value;
    std::memcpy(&value, &bits, 4);
    // Not finite: the exponent's bits all set; such a value widens neither end.
    const bool finite = (bits & 0x7F800000u) != 0x7F800000u;
    // A NaN or infinity becomes +Inf as the low end and -Inf as the high, so it widens neither; a
    // word that only ever held such values keeps its minimum above its maximum.
    const float low = finite ? value : Inf, high = finite ? value : -Inf;
    minInt[word] = number < minInt[word] ? number : minInt[word];
    maxInt[word] = number > maxInt[word] ? number : maxInt[word];
    minFloat[word] = low < minFloat[word] ? low : minFloat[word];
    maxFloat[word] = high > maxFloat[word] ? high : maxFloat[word];
  }
}

bool FreshAll(const uint8_t* bytes, const uint8_t* first, const uint8_t* varies, size_t count)
{
  return FreshLoop(bytes, first, varies, count);
}
void RangesAll(const uint8_t* bytes, size_t words, int32_t* minInt, int32_t* maxInt, float* minFloat, float* maxFloat)
{
  RangesLoop(bytes, words, minInt, maxInt, minFloat, maxFloat);
}

#ifdef VELKORA_WIDE_LOOPS
__attribute__((target("avx2"))) bool FreshWide(const uint8_t* bytes, const uint8_t* first, const uint8_t* varies,
                                               size_t count)
{
  return FreshLoop(bytes, first, varies, count);
}
__attribute__((target("avx2"))) void RangesWide(const uint8_t* bytes, size_t words, int32_t* minInt, int32_t* maxInt,
                                                float* minFloat, float* maxFloat)
{
  RangesLoop(bytes, words, minInt, maxInt, minFloat, maxFloat);
}
#endif

struct TPassLoops {
  bool (*Fresh)(const uint8_t*, const uint8_t*, const uint8_t*, size_t) = FreshAll;
  void (*Ranges)(const uint8_t*, size_t, int32_t*, int32_t*, float*, float*) = RangesAll;
};

const TPassLoops& PassLoops()
{
  // Chosen once, on first use, through a function-local static; outside x86 GCC or Clang builds,
  // both pointers stay on the plain loops.
  static const TPassLoops loops = [] {
    TPassLoops chosen;
#ifdef VELKORA_WIDE_LOOPS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
      chosen.Fresh = FreshWide;
      chosen.Ranges = RangesWide;
    }
#endif
    return chosen;
  }();
  return loops;
}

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

// values_ holds four 64-bit words per offset, one bit per byte value; heldBy_ counts records by
// how many offsets they held, 0 to width_.
TVariationPass::TVariationPass(int32_t length, const TRecordLayout& layout)
    : width_(static_cast<size_t>(std::max(length, 0))),
      uninterpreted_(width_ / 4, 0),
      first_(width_, '\0'),
      varies_(width_, 0),
      values_(width_ * 4, 0),
      heldBy_(width_ + 1, 0),
      minInt_(width_ / 4, std::numeric_limits<int32_t>::max()),
      maxInt_(width_ / 4, std::numeric_limits<int32_t>::min()),
      minFloat_(width_ / 4, std::numeric_limits<float>::infinity()),
      maxFloat_(width_ / 4, -std::numeric_limits<float>::infinity()),
      changed_(width_, 0)
{
  // Marks each whole aligned four-byte word inside a gap; e.g. a gap at 5 of size 9 rounds up to
  // 8, and only the word 8..11 fits before 14.
  for (const TRecordLayout::TGap& gap : layout.Gaps(length))
    for (int32_t at = (gap.Offset + 3) / 4 * 4; at + 4 <= gap.Offset + gap.Size; at += 4)
      uninterpreted_[static_cast<size_t>(at / 4)] = 1;
}

void TVariationPass::Vary(size_t at)
{
  varies_[at] = 0xFF;
  const auto value = static_cast<uint8_t>(first_[at]);
  // The value set starts with the first record's byte, which was seen before the offset was known
  // to vary; varying_ stays sorted for the lower_bound in Add.
  values_[at * 4 + value / 64] |= uint64_t(1) << (value % 64);
  varying_.insert(std::upper_bound(varying_.begin(), varying_.end(), uint32_t(at)), uint32_t(at));
}

void TVariationPass::Add(std::string_view record)
{
  // Bytes past width_ are ignored; a shorter record leaves the offsets past its end untouched.
  const size_t held = std::min(record.size(), width_);
  const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
  const auto* first = reinterpret_cast<const uint8_t*>(first_.data());
  ++heldBy_[held];
  // Offsets that no earlier record reached take this record's bytes as their first value, so they
  // cannot count as differing here.
  if (held > firstHeld_) {
    std::memcpy(&first_[firstHeld_], bytes + firstHeld_, held - firstHeld_);
    firstHeld_ = held;
  }
  // Does any offset differ from the first record for the first time?
  const TPassLoops& loops = PassLoops();
  // A fast check first; only when some offset is newly different does the byte loop find which
  // ones and call Vary.
  const bool fresh = loops.Fresh(bytes, first, varies_.data(), held);
  if (fresh)
    for (size_t at = 0; at < held; ++at)
      if ((bytes[at] ^ first[at]) & ~varies_[at])
        Vary(at);
  // The values at the offsets that vary.
  uint64_t* const values = values_.data();
  const uint32_t* const varying = varying_.data();
  // Because varying_ is sorted, lower_bound gives how many varying offsets lie below held.
  const size_t counted =
      static_cast<size_t>(std::lower_bound(varying_.begin(), varying_.end(), uint32_t(held)) - varying_.begin());
  for (size_t i = 0; i < counted; ++i) {
    const uint32_t at = varying[i];
    const uint8_t value = bytes[at];
    values[size_t(at) * 4 + value / 64] |= uint64_t(1) << (value % 64);
  }
  // Now and then, those that have reached the cap drop out (a record adds at most one value to
  // each, so none can pass it by more than the records between two looks).
  if (++added_ % CapLook == 0)
    varying_.erase(std::remove_if(varying_.begin(), varying_.end(),
                                  [values](uint32_t at) {
                                    const uint64_t* set = values + size_t(at) * 4;
                                    return PopCount(set[0]) + PopCount(set[1]) + PopCount(set[2]) + PopCount(set[3]) >=
                                           TByteVariation::CountCap;
                                  }),
                   varying_.end());
  // Every word's range, named or not (the map keeps those it lists).
  loops.Ranges(bytes, held / 4, minInt_.data(), maxInt_.data(), minFloat_.data(), maxFloat_.data());
}

void TVariationPass::Add(std::string_view record, std::string_view stock)
{
  Add(record);
  // Compares only where record, stock and width_ all reach; once a record differs at an offset,
  // changed_ stays 1 there.
  const size_t held = std::min({width_, record.size(), stock.size()});
  for (size_t at = 0; at < held; ++at)
    changed_[at] |= static_cast<uint8_t>(record[at] != stock[at]);
}

TByteVariation TVariationPass::Take() const
{
  TByteVariation variation;
  variation.Distinct.assign(width_, 0);
  // Records that hold at least `at + 1` offsets, from the longest down.
  std::vector<int> holders(width_ + 1, 0);
  // holders[at] counts the records that hold more than at offsets; e.g. width 4 with one 4-byte
  // and one 2-byte record gives holders[3]=1 and holders[1]=2.
  for (size_t at = width_; at-- > 0;)
    holders[at] = holders[at + 1] + heldBy_[at + 1];
  for (size_t at = 0; at < width_; ++at) {
    const uint64_t* set = &values_[at * 4];
    // A varying offset gets its value count, clamped to CountCap since offsets dropped between
    // looks may overshoot; a constant offset counts 1 if any record held it, else 0.
    variation.Distinct[at] = varies_[at]
                                 ? std::min(PopCount(set[0]) + PopCount(set[1]) + PopCount(set[2]) + PopCount(set[3]),
                                            TByteVariation::CountCap)
                                 : (holders[at] > 0 ? 1 : 0);
  }
  for (size_t word = 0; word < uninterpreted_.size(); ++word) {
    const size_t at = word * 4;
    // Only unnamed, aligned words with at least one varying byte are listed.
    if (!uninterpreted_[word] || !(varies_[at] | varies_[at + 1] | varies_[at + 2] | varies_[at + 3]))
      continue;
    const bool hasFloat = minFloat_[word] <= maxFloat_[word];
    // holders[at + 3] counts the records that hold the whole word; without a finite float,
    // hasFloat is false and both float ends are 0.
    variation.Words.push_back({static_cast<int32_t>(at), holders[at + 3], hasFloat, hasFloat ? minFloat_[word] : 0,
                               hasFloat ? maxFloat_[word] : 0, minInt_[word], maxInt_[word]});
  }
  return variation;
}

std::vector<bool> TVariationPass::Changed() const { return std::vector<bool>(changed_.begin(), changed_.end()); }

TByteVariation VaryingBytes(const std::vector<std::string_view>& records, int32_t length, const TRecordLayout& layout)
{
  TVariationPass pass(length, layout);
  for (const std::string_view record : records)
    pass.Add(record);
  return pass.Take();
}

std::vector<bool> ChangedOffsets(const std::vector<std::string_view>& records,
                                 const std::vector<std::string_view>& stock, int32_t length)
{
  // An empty layout is enough here, since only Changed is read; records are paired with stock by
  // index up to the shorter list.
  TVariationPass pass(length, TRecordLayout{});
  for (size_t i = 0; i < records.size() && i < stock.size(); ++i)
    pass.Add(records[i], stock[i]);
  return pass.Changed();
}

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binfile/Reason.h"

// Why an edit of a record's bytes was refused, for every kind whose records are bytes of a file.
namespace Reasons {
inline constexpr TReasonForm BytesBeyondRecord =
    VELKORA_REASON("Reason", "The bytes were not changed: they would reach beyond the record's %1 bytes.");
inline constexpr TReasonForm BytesOfFixedField =
    VELKORA_REASON("Reason", "The bytes were not changed: %1 cannot be changed here.");
inline constexpr TReasonForm BytesOfNoRecord =
    VELKORA_REASON("Reason", "The bytes were not changed: the record is not in the file.");
inline constexpr TReasonForm BytesNotEdited =
    VELKORA_REASON("Reason", "The bytes were not changed: the records of this file are not edited byte by byte.");
}  // namespace Reasons

// A record's bytes as a file class holds them, shared by the copies of the record until one of
// them changes them: the undo history copies every record before each change, and the bytes are
// most of a record. The records of a file as read share one block of its bytes (one allocation for
// the file rather than one per record); a record's bytes become its own when it changes them.
class TRecordBytes {
public:
  TRecordBytes() = default;
  TRecordBytes(std::string bytes) : own_(std::make_shared<std::string>(std::move(bytes))) {}
  // The `size` bytes at `at`, in a block that `at` keeps alive (its aliasing owner).
  TRecordBytes(std::shared_ptr<const char> at, size_t size) : shared_(std::move(at)), size_(size) {}
  std::string_view View() const { return own_ ? std::string_view(*own_) : std::string_view(shared_.get(), size_); }
  size_t size() const { return View().size(); }
  const char* data() const { return View().data(); }
  // The bytes to change: this record's own, copied first when another record shares them.
  std::string& Edit()
  {
    if (!own_ || own_.use_count() > 1) {
      own_ = std::make_shared<std::string>(View());
      shared_.reset();
      size_ = 0;
    }
    return *own_;
  }
  bool operator==(const TRecordBytes& other) const
  {
    return (own_ == other.own_ && shared_ == other.shared_ && size_ == other.size_) || View() == other.View();
  }
  bool operator!=(const TRecordBytes& other) const { return !(*this == other); }

private:
  std::shared_ptr<std::string> own_;    // bytes of this record's own, shared with its copies
  std::shared_ptr<const char> shared_;  // or bytes within a block of many records
  size_t size_ = 0;
};

// Which bytes of a record each named field covers, as a kind's file class reads and writes them:
// the one table the byte view, the variation map, the field notes and the command-line tool
// take a record's layout from.
enum class TSpanType { Bytes, UInt8, UInt16, Int32, Float32, Text };

struct TFieldSpan {
  std::string Name;    // the field's name: the grid row's label, or the record's own parts ("Name")
  int32_t Offset = 0;  // from the record's first byte
  int32_t Size = 0;
  TSpanType Type = TSpanType::Bytes;
  bool Editable = false;  // an edit of the record's bytes may change it
};

struct TRecordLayout {
  int32_t Size = 0;                // the bytes of a whole record of the kind
  std::vector<TFieldSpan> Fields;  // in offset order, none overlapping another

  // The field that covers the record's byte `offset`, or null.
  const TFieldSpan* At(int32_t offset) const;
  // The bytes the fields cover.
  int32_t NamedBytes() const;
  // The spans of a record of `length` bytes that no field covers: offset and size, in order.
  struct TGap {
    int32_t Offset;
    int32_t Size;
  };
  std::vector<TGap> Gaps(int32_t length) const;
};

// The name of a span type as notes files and the byte view write it ("float32", "int32", ...),
// and the type of such a name (false for none); the size a value of the type takes (0: any).
const char* SpanTypeName(TSpanType type);
bool SpanTypeOf(std::string_view name, TSpanType& type);
int32_t SpanTypeSize(TSpanType type);

// How the records' bytes vary, offset by offset, over the records given (each a record's bytes;
// a record shorter than `length` counts for the offsets it holds).
struct TByteVariation {
  // Distinct values are counted up to this many: enough to tell one, a few and many apart, and
  // an offset leaves the count as soon as it has reached it.
  static constexpr int CountCap = 16;
  // Per offset: how many distinct byte values the records hold there, exact below CountCap;
  // CountCap means that many or more.
  std::vector<int> Distinct;
  // A 4-byte word of bytes no field covers that holds more than one value: its offset and the
  // range of its values read as float32 (finite values only; none when no value is finite) and as
  // int32, little-endian.
  struct TWord {
    int32_t Offset;
    int Values;  // records that hold the whole word
    bool HasFloat;
    float MinFloat, MaxFloat;
    int32_t MinInt, MaxInt;
  };
  std::vector<TWord> Words;
};

// The variation map made one record at a time, each record's bytes read once in order: Add every
// record (the bytes need live only for the call), then Take the map. An offset is compared with
// the first record that holds it; only the offsets found to differ collect their distinct values,
// until they have TByteVariation::CountCap of them.
class TVariationPass {
public:
  TVariationPass(int32_t length, const TRecordLayout& layout);
  void Add(std::string_view record);
  // Also marks the offsets at which `record` differs from its pair in the stock file (none for an
  // empty `stock`).
  void Add(std::string_view record, std::string_view stock);
  TByteVariation Take() const;
  // Per offset: whether any record differed from its stock pair there.
  std::vector<bool> Changed() const;

private:
  void Vary(size_t at);

  size_t width_;
  std::vector<char> uninterpreted_;  // per 4-byte word
  std::string first_;                // per offset, the first record's byte that holds it
  size_t firstHeld_ = 0;             // the offsets first_ holds: those of the longest record yet
  std::vector<uint8_t> varies_;      // per offset: 0xFF once a record differs from first_ there
  std::vector<uint32_t> varying_;    // the offsets that vary, ascending, still counted (below the cap)
  std::vector<uint64_t> values_;     // per offset, the set of its byte values (256 bits)
  std::vector<int> heldBy_;          // per length, the records that hold that many offsets
  // Per word, the range of its values as int32 and (finite ones) as float32.
  std::vector<int32_t> minInt_, maxInt_;
  std::vector<float> minFloat_, maxFloat_;
  std::vector<uint8_t> changed_;  // per offset: 1 where a record differs from its stock pair
  int added_ = 0;
};

TByteVariation VaryingBytes(const std::vector<std::string_view>& records, int32_t length, const TRecordLayout& layout);

// The offsets (of `length`) at which a record differs from its pair: per offset, true where any
// pair of `records` and `stock` (parallel; an empty view for a record without a pair) differs.
std::vector<bool> ChangedOffsets(const std::vector<std::string_view>& records,
                                 const std::vector<std::string_view>& stock, int32_t length);

// A record's bytes through the records' adapter, for every kind whose records are fixed records of
// the file: the layout, edits of the bytes (in uninterpreted spans and in fields), what a save
// writes of them, the refusals, and the variation map.
#include "binfile/Bytes.h"
#include "binfile/RecordLayout.h"
#include "exchange/Adapter.h"
#include "kinds/FileKinds.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/Samples.h"
#include "tools/samples/VehiclesSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TByteKind {
  const char* Kind;
  std::string (*Bytes)();
  const char* Field;  // a value field the byte edits reach
};
void PrintTo(const TByteKind& kind, std::ostream* os) { *os << kind.Kind; }

const TByteKind ByteKinds[] = {
    {"vehicles", Samples::VehiclesDemo, "MaxRPM"},
    {"weapons", Samples::WeaponsDemo, "Damage"},
};

std::string FloatBytes(float value)
{
  std::string bytes;
  AppendLE(bytes, FloatToBits(value));
  return bytes;
}

class RecordBytes : public ::testing::TestWithParam<TByteKind> {
protected:
  void SetUp() override
  {
    original_ = GetParam().Bytes();
    path_ = dir_.Write("file", original_);
    file_ = Kinds::Named(GetParam().Kind)->NewGameFile();
    ASSERT_TRUE(file_->Load(path_, nullptr));
    layout_ = Records().Layout();
    ASSERT_NE(layout_, nullptr);
  }
  Exchange::TRecordsAdapter& Records() { return file_->Records(); }
  // The first uninterpreted span of record 1 at least 4 bytes long, 4-aligned.
  int32_t Gap() const
  {
    for (const TRecordLayout::TGap& gap : layout_->Gaps(layout_->Size))
      if (gap.Size >= 8)
        return (gap.Offset + 3) / 4 * 4;
    return -1;
  }

  TScratchDir dir_;
  TRecordingProgress progress_;
  std::string original_, path_;
  std::unique_ptr<Exchange::TGameFile> file_;
  const TRecordLayout* layout_ = nullptr;
};

// The layout covers the record without overlaps, and every field it names is a value the adapter
// knows, or one of the record's own parts that byte edits leave alone.
TEST_P(RecordBytes, TheLayoutNamesEachByteOnce)
{
  int32_t end = 0;
  for (const TFieldSpan& field : layout_->Fields) {
    EXPECT_GE(field.Offset, end) << field.Name;
    EXPECT_GT(field.Size, 0) << field.Name;
    end = field.Offset + field.Size;
    EXPECT_TRUE(!field.Editable || Records().FieldIndex(field.Name) >= 0 || field.Name == "Object") << field.Name;
  }
  EXPECT_LE(end, layout_->Size);
  EXPECT_EQ(static_cast<int32_t>(Records().Bytes(1).size()) >= layout_->Size, true);
  EXPECT_EQ(Records().Bytes(Records().Count()), "");
}

// An edit puts exactly its bytes into the file at the record's base (a field it reaches takes
// the value they make); a refused edit changes nothing.
TEST_P(RecordBytes, AnEditSavesExactlyItsBytes)
{
  const TFieldSpan* field = nullptr;
  for (const TFieldSpan& span : layout_->Fields)
    if (span.Name == GetParam().Field)
      field = &span;
  ASSERT_NE(field, nullptr);
  const std::string before = Records().Bytes(1);
  struct TCase {
    const char* Tag;
    int32_t Offset;
    std::string Bytes;
    bool Taken;
  };
  const std::string flipped(1, static_cast<char>(before[static_cast<size_t>(Gap()) + 1] ^ 0x5A));
  const TCase cases[] = {
      {"one byte in an uninterpreted span", Gap() + 1, flipped, true},
      {"a float32 at an uninterpreted offset", Gap(), FloatBytes(-12.75f), true},
      {"a float32 over a field", field->Offset, FloatBytes(4321.5f), true},
      {"into the record's name", layout_->Fields[0].Offset + 4, "x", false},
      {"past the record's end", static_cast<int32_t>(before.size()) - 1, "xy", false},
      {"before the record", -1, "x", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Tag);
    ASSERT_TRUE(file_->Load(path_, nullptr));
    TReason error;
    EXPECT_EQ(Records().SetBytes(1, c.Offset, c.Bytes, &error), c.Taken) << error.English();
    EXPECT_EQ(error.Empty(), c.Taken) << error.English();
    ASSERT_TRUE(file_->Save()) << file_->Error().English();
    std::string expected = original_;
    if (c.Taken)
      expected.replace(static_cast<size_t>(Records().Base(1) + c.Offset), c.Bytes.size(), c.Bytes);
    EXPECT_EQ(ByteDifferences(expected, TScratchDir::Read(path_)), "");
    if (c.Offset == field->Offset) {
      EXPECT_EQ(Records().Value(1, Records().FieldIndex(field->Name)), "4321.5");
    }
    dir_.Write("file", original_);
  }
}

// The map of distinct values marks exactly the offsets at which the records differ, and the list
// of varying words reads them as int32 and float32.
TEST(ByteVariation, MarksExactlyTheOffsetsThatDiffer)
{
  TRecordLayout layout;
  layout.Size = 32;
  layout.Fields = {{"Named", 0, 4, TSpanType::Int32, true}};
  std::string a(32, '\0');
  std::string b = a, c = a;
  PutLE(b, 0, 7);                  // a named field
  PutLE(b, 8, FloatToBits(2.5f));  // an uninterpreted word, in two records
  PutLE(c, 8, FloatToBits(-1.0f));
  b[21] = 'x';                                  // one byte
  const std::string shorter = a.substr(0, 10);  // holds offsets 0 to 9 only
  const TByteVariation variation = VaryingBytes({a, b, c, shorter}, layout.Size, layout);
  std::vector<int32_t> varying;
  for (int32_t at = 0; at < layout.Size; ++at)
    if (variation.Distinct[static_cast<size_t>(at)] > 1)
      varying.push_back(at);
  EXPECT_EQ(varying, (std::vector<int32_t>{0, 10, 11, 21}));
  EXPECT_EQ(variation.Distinct[11], 3);
  ASSERT_EQ(variation.Words.size(), 2u);
  const TByteVariation::TWord& word = variation.Words[0];
  EXPECT_EQ(word.Offset, 8);
  EXPECT_EQ(word.Values, 3);
  EXPECT_TRUE(word.HasFloat);
  EXPECT_EQ(word.MinFloat, -1.0f);
  EXPECT_EQ(word.MaxFloat, 2.5f);
  EXPECT_EQ(word.MinInt, static_cast<int32_t>(FloatToBits(-1.0f)));
  EXPECT_EQ(word.MaxInt, static_cast<int32_t>(FloatToBits(2.5f)));
  EXPECT_EQ(variation.Words[1].Offset, 20);

  const std::vector<bool> changed = ChangedOffsets({b, c}, {a, std::string()}, layout.Size);
  std::vector<int32_t> offsets;
  for (int32_t at = 0; at < layout.Size; ++at)
    if (changed[static_cast<size_t>(at)])
      offsets.push_back(at);
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 10, 11, 21}));
}

// The map made one record at a time equals the map taken the plain way (a set of values per offset,
// capped as the map caps it; every word read in every record) on generated records: a few offsets
// vary among few values, one among exactly one value fewer than the cap and one among exactly the
// cap, others through every byte value (so that they stop being counted), one reaches the cap
// only late, some words hold infinities and NaNs, and some records are short.
TEST(ByteVariation, EqualsThePlainCount)
{
  TRecordLayout layout;
  layout.Size = 64;
  layout.Fields = {{"Named", 4, 4, TSpanType::Float32, true}, {"Flag", 13, 1, TSpanType::UInt8, true}};
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<std::string> records;
  for (int i = 0; i < 700; ++i) {
    std::string record(64, '\x11');
    PutLE(record, 4, FloatToBits(float(i % 3)));  // three values in a field
    record[13] = char(i % 2);
    record[17] = char(i * 7);                                                 // every byte value, in time
    record[18] = char(next() >> 24);                                          // most of them
    PutLE(record, 20, i == 0 ? 0x7F800000u : i == 1 ? 0xFFC00000u : next());  // +inf, a NaN, any word
    PutLE(record, 28, i % 5 == 0 ? 0x7F800001u : 0xFF800000u);                // no finite value at all
    record[24] = char(i % (TByteVariation::CountCap - 1));                    // just below the cap
    record[25] = char(i % TByteVariation::CountCap);                          // just at it
    record[26] = char(i < 600 ? i % 3 : i);                                   // few values, then many
    if (i == 400)
      record[60] = 'x';  // one record differs, late
    if (i % 97 == 3)
      record.resize(size_t(i % 50));  // short records hold a part
    if (i == 650)
      record += "beyond the layout";
    records.push_back(record);
  }
  const std::vector<std::string_view> views(records.begin(), records.end());
  const TByteVariation fast = VaryingBytes(views, layout.Size, layout);

  std::vector<int> distinct(64);
  for (size_t at = 0; at < 64; ++at) {
    std::vector<bool> seen(256);
    for (const std::string& record : records)
      if (at < record.size())
        seen[static_cast<uint8_t>(record[at])] = true;
    distinct[at] = std::min(int(std::count(seen.begin(), seen.end(), true)), TByteVariation::CountCap);
  }
  EXPECT_EQ(fast.Distinct, distinct);
  EXPECT_EQ(fast.Distinct[17], TByteVariation::CountCap);
  EXPECT_EQ(fast.Distinct[24], TByteVariation::CountCap - 1);
  EXPECT_EQ(fast.Distinct[25], TByteVariation::CountCap);
  EXPECT_EQ(fast.Distinct[26], TByteVariation::CountCap);
  EXPECT_EQ(fast.Distinct[60], 2);

  std::vector<int32_t> listed;
  for (const TRecordLayout::TGap& gap : layout.Gaps(64))
    for (int32_t at = (gap.Offset + 3) / 4 * 4; at + 4 <= gap.Offset + gap.Size; at += 4)
      if (*std::max_element(distinct.begin() + at, distinct.begin() + at + 4) > 1)
        listed.push_back(at);
  ASSERT_EQ(fast.Words.size(), listed.size());
  EXPECT_EQ(listed, (std::vector<int32_t>{16, 20, 24, 28, 60}));
  for (size_t i = 0; i < listed.size(); ++i) {
    const TByteVariation::TWord& word = fast.Words[i];
    SCOPED_TRACE("word at " + std::to_string(listed[i]));
    EXPECT_EQ(word.Offset, listed[i]);
    int values = 0;
    bool hasFloat = false;
    float minFloat = 0, maxFloat = 0;
    int32_t minInt = 0, maxInt = 0;
    for (const std::string& record : records) {
      if (record.size() < size_t(listed[i]) + 4)
        continue;
      const uint32_t bits = GetLE(record, size_t(listed[i]), 4);
      const auto number = static_cast<int32_t>(bits);
      minInt = values == 0 ? number : std::min(minInt, number);
      maxInt = values == 0 ? number : std::max(maxInt, number);
      ++values;
      const float value = BitsToFloat(bits);
      if (std::isfinite(value)) {
        minFloat = hasFloat ? std::min(minFloat, value) : value;
        maxFloat = hasFloat ? std::max(maxFloat, value) : value;
        hasFloat = true;
      }
    }
    EXPECT_EQ(word.Values, values);
    EXPECT_EQ(word.HasFloat, hasFloat);
    EXPECT_EQ(word.MinFloat, minFloat);
    EXPECT_EQ(word.MaxFloat, maxFloat);
    EXPECT_EQ(word.MinInt, minInt);
    EXPECT_EQ(word.MaxInt, maxInt);
  }
  EXPECT_FALSE(fast.Words[3].HasFloat);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordBytes, ::testing::ValuesIn(ByteKinds),
                         [](const ::testing::TestParamInfo<TByteKind>& info) { return std::string(info.param.Kind); });

}  // namespace

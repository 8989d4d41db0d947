// What every kind of game file in the registry does through the per-kind interface (its game
// file and its records' adapter), written once and run for each kind: it loads, a save without
// edits keeps every byte, a damaged file is refused with a reason, an edit changes exactly the
// bytes of its field, and no call leaves the progress pop-up shown. A kind added to the registry
// runs here as soon as it has a sample below.
#include "exchange/Adapter.h"
#include "kinds/FileKinds.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/Samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A kind in the names and messages of the tests: its name.
static void PrintTo(const TFileKind* kind, std::ostream* os) { *os << kind->Name; }

namespace {

// A sample file of a kind and an edit to make in it: the value `Field` of the record named
// `Record` (a name no other record has) set to what `Edited` makes of its current text.
struct TKindSample {
  const char* Kind;
  std::string (*Bytes)();
  const char* Record;
  const char* Field;
  std::string (*Edited)(const std::string& current);
};

const TKindSample KindSamples[] = {
    {"vehicles", Samples::VehiclesDemo, "taxi", "Weight", [](const std::string&) { return std::string("1650"); }},
    {"weapons", Samples::WeaponsDemo, "Pocket Revolver", "RoundsPerClip",
     [](const std::string&) { return std::string("7"); }},
    // A script of the same length, one letter changed.
    {"scene", Samples::SceneDemo, "Finale", "Script",
     [](const std::string& current) {
       std::string edited = current;
       edited[edited.find("2.5")] = '3';
       return edited;
     }},
};

// Whether the pop-up is shown after `calls`: the last "show" came after the last "hide".
bool PopUpShown(const std::vector<std::string>& calls)
{
  bool shown = false;
  for (const std::string& call : calls)
    if (call == "show" || call == "hide")
      shown = call == "show";
  return shown;
}

class FileKindSuite : public ::testing::TestWithParam<const TFileKind*> {
protected:
  void SetUp() override
  {
    for (const TKindSample& sample : KindSamples)
      if (std::string(sample.Kind) == GetParam()->Name)
        sample_ = &sample;
    ASSERT_NE(sample_, nullptr) << "no sample of the kind " << GetParam()->Name;
    path_ = dir_.Write(GetParam()->GameFileName, sample_->Bytes());
  }

  // A game file of the kind loaded from `path`; `error` gets the reason it was refused.
  std::unique_ptr<Exchange::TGameFile> Load(const std::string& path, bool* loaded = nullptr,
                                            std::string* error = nullptr)
  {
    std::unique_ptr<Exchange::TGameFile> file = GetParam()->NewGameFile();
    TReason why;
    const bool ok = file->Load(path, &why);
    if (error)
      *error = why.English();
    if (loaded)
      *loaded = ok;
    ExpectPopUpHidden("Load");
    return file;
  }

  void ExpectPopUpHidden(const char* call) const
  {
    EXPECT_FALSE(PopUpShown(progress_.Calls)) << call << " left the progress pop-up shown";
  }

  // Every value of every listed record, in order.
  static std::vector<std::string> Values(Exchange::TRecordsAdapter& records)
  {
    std::vector<std::string> values;
    for (int i = 0; i < records.Count(); ++i)
      if (records.Listed(i))
        for (int f = 0; f < static_cast<int>(records.Fields().size()); ++f)
          values.push_back(std::to_string(i) + " " + records.Fields()[static_cast<size_t>(f)] + ": " +
                           records.Value(i, f));
    return values;
  }

  TRecordingProgress progress_;
  TScratchDir dir_;
  const TKindSample* sample_ = nullptr;
  std::string path_;
};

TEST_P(FileKindSuite, LoadsItsFileWithAllItsRecords)
{
  EXPECT_EQ(Kinds::Detect(path_), GetParam());
  bool loaded = false;
  std::string error;
  std::unique_ptr<Exchange::TGameFile> file = Load(path_, &loaded, &error);
  EXPECT_TRUE(loaded) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(&file->Kind(), GetParam());
  EXPECT_EQ(&file->Records().Kind(), GetParam());
  EXPECT_EQ(&file->Records().Fields(), &GetParam()->Fields());
  EXPECT_GT(file->Records().Count(), 1);
  EXPECT_EQ(Kinds::Named(GetParam()->Name), GetParam());
}

TEST_P(FileKindSuite, SaveWithoutEditsKeepsEveryByte)
{
  std::unique_ptr<Exchange::TGameFile> file = Load(path_);
  EXPECT_TRUE(file->Save());
  ExpectPopUpHidden("Save");
  file.reset();
  EXPECT_EQ(ByteDifferences(sample_->Bytes(), TScratchDir::Read(path_)), "");
}

TEST_P(FileKindSuite, ADamagedFileIsRefusedWithAReason)
{
  const std::string bytes = sample_->Bytes();
  const std::string cut = dir_.Write("cut-" + std::string(GetParam()->GameFileName), bytes.substr(0, bytes.size() / 2));
  ASSERT_EQ(Kinds::Detect(cut), GetParam());
  bool loaded = true;
  std::string error;
  Load(cut, &loaded, &error);
  EXPECT_FALSE(loaded);
  EXPECT_NE(error, "");

  loaded = true;
  error.clear();
  Load(dir_.Path("missing"), &loaded, &error);
  EXPECT_FALSE(loaded);
  EXPECT_NE(error, "");
}

TEST_P(FileKindSuite, AnEditChangesExactlyTheBytesOfItsField)
{
  std::unique_ptr<Exchange::TGameFile> file = Load(path_);
  Exchange::TRecordsAdapter& records = file->Records();
  int index = -1;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i) && records.Name(i) == sample_->Record)
      index = i;
  const int field = records.FieldIndex(sample_->Field);
  ASSERT_GE(index, 0);
  ASSERT_GE(field, 0);
  const std::string text = sample_->Edited(records.Value(index, field));
  ASSERT_NE(text, records.Value(index, field));
  ASSERT_TRUE(records.Check(index, field, text).Changes);
  std::vector<std::string> expected = Values(records);
  records.Apply(index, {{field, text}});
  ExpectPopUpHidden("Apply");
  EXPECT_EQ(records.Value(index, field), text);
  ASSERT_TRUE(file->Save());
  ExpectPopUpHidden("Save");
  file.reset();

  // Read back, the record holds the new value and every other value is as it was.
  const std::string prefix = std::to_string(index) + " " + sample_->Field + ": ";
  for (std::string& value : expected)
    if (value.compare(0, prefix.size(), prefix) == 0)
      value = prefix + text;
  std::unique_ptr<Exchange::TGameFile> again = Load(path_);
  EXPECT_EQ(Values(again->Records()), expected);

  // In the file, the bytes that changed lie within one value's width.
  const std::string before = sample_->Bytes();
  const std::string after = TScratchDir::Read(path_);
  ASSERT_EQ(after.size(), before.size());
  size_t first = before.size();
  size_t last = 0;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) {
      first = std::min(first, i);
      last = i;
    }
  ASSERT_LT(first, before.size());
  EXPECT_LT(last - first, size_t(4)) << "bytes " << first << " to " << last << " changed";
}

// What a merge relies on: SetValue puts a value exactly as Value() gives it into the one record
// it names, whatever other records share its name, and the save keeps it.
TEST_P(FileKindSuite, SetValueTakesEveryValueExactlyIntoItsOneRecord)
{
  std::unique_ptr<Exchange::TGameFile> file = Load(path_);
  // The values come from a copy: a file held open cannot be replaced on Windows.
  std::unique_ptr<Exchange::TGameFile> other = Load(dir_.Write("other", sample_->Bytes()));
  Exchange::TRecordsAdapter& records = file->Records();
  std::vector<int> listed;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      listed.push_back(i);
  ASSERT_GT(listed.size(), 2u);
  const int fieldCount = static_cast<int>(records.Fields().size());
  // Each record takes every value of the record listed after it.
  const auto next = [&](size_t k) { return listed[(k + 1) % listed.size()]; };
  for (size_t k = 0; k < listed.size(); ++k)
    for (int f = 0; f < fieldCount; ++f) {
      TReason error;
      EXPECT_TRUE(records.SetValue(listed[k], f, other->Records().Value(next(k), f), &error)) << error.English();
    }
  const auto expectTaken = [&](Exchange::TRecordsAdapter& now) {
    for (size_t k = 0; k < listed.size(); ++k) {
      for (int f = 0; f < fieldCount; ++f)
        EXPECT_EQ(now.Value(listed[k], f), other->Records().Value(next(k), f))
            << "record " << listed[k] << " field " << f;
      EXPECT_TRUE(now.SameValues(listed[k], other->Records(), next(k)));
    }
  };
  expectTaken(records);
  ASSERT_TRUE(file->Save());
  file.reset();
  std::unique_ptr<Exchange::TGameFile> again = Load(path_);
  expectTaken(again->Records());
  // A record compared with itself holds the same values; with another of other values, not.
  EXPECT_TRUE(again->Records().SameValues(listed[0], again->Records(), listed[0]));
  EXPECT_FALSE(again->Records().SameValues(listed[0], other->Records(), listed[0]));
}

INSTANTIATE_TEST_SUITE_P(Registry, FileKindSuite, ::testing::ValuesIn(Kinds::All()),
                         [](const auto& test) { return std::string(test.param->Name); });

}  // namespace

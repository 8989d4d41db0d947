// Field notes: the notes files refused (one row each, with the line and the reason), and the
// notes' columns in an export and an import, the default export left as it was.
#include "binfile/Bytes.h"
#include "exchange/Exchange.h"
#include "exchange/FieldNotes.h"
#include "kinds/FileKinds.h"
#include "tests/support/CoreSupport.h"
#include "tools/samples/Samples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Exchange;

namespace {

// A gap of the vehicles' layout: 36 to 44 lies between the name and Weight.
const char* const GoodNotes = R"({"notes": [
  {"name": "Brake bias", "offset": 36, "type": "float32", "description": "front share", "min": 0, "max": 1},
  {"name": "Tag", "offset": 40, "type": "bytes", "size": 2}
]})";

// Fixture for the field-notes tests: SetUp writes the demo vehicles file into a scratch directory
// and loads it with the vehicles kind, and Records() and Read() both work on that loaded file.
class FieldNotes : public ::testing::Test {
protected:
  void SetUp() override
  {
    path_ = dir_.Write("vehicles.bin", Samples::VehiclesDemo());
    file_ = Kinds::Named("vehicles")->NewGameFile();
    // A fatal failure here makes gtest skip the test body, so no test runs against an unloaded
    // file.
    ASSERT_TRUE(file_->Load(path_, nullptr));
  }
  TRecordsAdapter& Records() { return file_->Records(); }
  // Checks notes against the loaded file's record layout and field names, so overlaps and name
  // clashes are judged against that file's real fields.
  bool Read(const std::string& json, std::vector<TFieldNote>& notes, TReason* error)
  {
    return ReadFieldNotes(json, *Records().Layout(), Records().Fields(), notes, error);
  }

  TScratchDir dir_;
  TRecordingProgress progress_;
  std::string path_;
  std::unique_ptr<TGameFile> file_;
};

TEST_F(FieldNotes, RefusedFilesSayTheLineAndTheReason)
{
  const struct {
    const char* Tag;
    const char* Json;
    const char* Error;
  } cases[] = {
      {"not JSON", "{\"notes\": [\n{\"name\": \"x\",,}]}", "line 2: the notes are not JSON"},
      {"no list", "{\"note\": []}", "line 1: the file holds no \"notes\" list"},
      {"overlaps a named field", "{\"notes\": [\n\n{\"name\": \"x\", \"offset\": 42, \"type\": \"int32\"}]}",
       "line 3: \"x\" overlaps the field Weight"},
      {"runs past the record", "{\"notes\": [{\"name\": \"x\", \"offset\": 1782, \"type\": \"int32\"}]}",
       "line 1: \"x\" runs past the end of the record's 1784 bytes"},
      {"bad type", "{\"notes\": [{\"name\": \"x\", \"offset\": 36, \"type\": \"double\"}]}",
       "line 1: \"x\" has no type of uint8, uint16, int32, float32, bytes or text"},
      {"bytes without a size", "{\"notes\": [{\"name\": \"x\", \"offset\": 36, \"type\": \"bytes\"}]}",
       "line 1: \"x\" is of type bytes and needs a size"},
      {"two notes overlap",
       "{\"notes\": [{\"name\": \"x\", \"offset\": 36, \"type\": \"int32\"},\n"
       "{\"name\": \"y\", \"offset\": 38, \"type\": \"uint16\"}]}",
       "line 2: \"y\" overlaps the note \"x\""},
      {"named like a field", "{\"notes\": [{\"name\": \"Weight\", \"offset\": 36, \"type\": \"int32\"}]}",
       "line 1: \"Weight\" is the name of a field"},
      {"no name", "{\"notes\": [{\"offset\": 36, \"type\": \"int32\"}]}", "line 1: the note has no name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tag);
    // The vector starts with one note, so the check at the end shows that a refusal clears what
    // was there.
    std::vector<TFieldNote> notes(1);
    TReason error;
    EXPECT_FALSE(Read(c.Json, notes, &error));
    // Only the prefix is compared, so the reason may go on after the expected text.
    EXPECT_EQ(error.English().substr(0, std::string(c.Error).size()), c.Error) << error.English();
    EXPECT_TRUE(notes.empty());
  }
}

TEST_F(FieldNotes, AreReadAndWrittenBack)
{
  std::vector<TFieldNote> notes;
  TReason error;
  ASSERT_TRUE(Read(GoodNotes, notes, &error)) << error.English();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].Name, "Brake bias");
  // No size is given for the float32 note, so its size of 4 comes from the type; the bytes note
  // takes its size of 2 from the file.
  EXPECT_EQ(notes[0].Size, 4);
  EXPECT_EQ(notes[0].Max, 1.0);
  EXPECT_EQ(notes[1].Size, 2);
  std::vector<TFieldNote> again;
  ASSERT_TRUE(Read(WriteFieldNotes(notes), again, &error)) << error.English();
  // Notes are compared by their written text, so writing, reading back and writing again must give
  // the same output.
  EXPECT_EQ(WriteFieldNotes(again), WriteFieldNotes(notes));
}

// The notes add their columns after the record's own; the export without them is as it was; an
// import of the notes' columns writes their bytes.
TEST_F(FieldNotes, AddColumnsToExportsAndImports)
{
  const std::string plain = ExportRecords(Records(), TFormat::Csv);
  std::vector<TFieldNote> notes;
  ASSERT_TRUE(Read(GoodNotes, notes, nullptr));
  const std::unique_ptr<TRecordsAdapter> noted = WithNotes(Records(), notes);
  const std::string csv = ExportRecords(*noted, TFormat::Csv);
  EXPECT_EQ(ExportRecords(Records(), TFormat::Csv), plain);
  const std::string header = csv.substr(0, csv.find("\r\n"));
  EXPECT_EQ(header, plain.substr(0, plain.find("\r\n")) + ",\"Brake bias\",\"Tag\"");
  const std::string bytes = Records().Bytes(0);
  // The first data row is the text between the first and second CRLF.
  const std::string first =
      csv.substr(csv.find("\r\n") + 2, csv.find("\r\n", csv.find("\r\n") + 2) - csv.find("\r\n") - 2);
  // The notes' columns follow the record's own, so the row's last cell is the Tag note.
  EXPECT_EQ(first.substr(first.rfind(',') + 1), NoteValue(notes[1], bytes));
  // The first column past the record's own fields is the first note, Brake bias.
  EXPECT_EQ(noted->Value(0, static_cast<int>(Records().Fields().size())), NoteValue(notes[0], bytes));

  const std::string data =
      "\"Index\",\"Name\",\"Brake bias\",\"Tag\"\r\n0,\"" + Records().Name(0) + "\",0.25,\"ABCD\"\r\n";
  // The data names only Index, Name and the two note columns. Passing true applies it rather than
  // previewing it.
  const TApplyReport report = ImportRecords(*noted, data, true, Kinds::All());
  EXPECT_TRUE(report.Problems.empty()) << (report.Problems.empty() ? "" : report.Problems.front().Reason.English());
  // Brake bias is read back as a little-endian float at offset 36, and Tag's text "ABCD" is stored
  // as the two bytes AB CD at 40.
  EXPECT_EQ(BitsToFloat(GetLE(Records().Bytes(0), 36)), 0.25f);
  EXPECT_EQ(Records().Bytes(0).substr(40, 2), "\xAB\xCD");
}

}  // namespace

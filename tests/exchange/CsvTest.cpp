// The hand-written CSV reader and writer.
#include "exchange/Csv.h"

#include <gtest/gtest.h>

using namespace Exchange;

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Reads the whole text and expects success, printing the English reason if it fails. It returns
// each record's fields and, when `lines` is given, appends each record's Line in the same order.
TRows Read(const std::string& text, std::vector<int>* lines = nullptr)
{
  std::vector<TCsvRecord> records;
  int errorLine = 0;
  TReason error;
  EXPECT_TRUE(ReadCsv(text, records, &errorLine, &error)) << error.English();
  TRows rows;
  for (const TCsvRecord& r : records) {
    rows.push_back(r.Fields);
    if (lines)
      lines->push_back(r.Line);
  }
  return rows;
}

TEST(CsvTest, ReadsRecordsWhateverTheLineEnds)
{
  const TRows expected{{"a", "b"}, {"1", "2"}};
  // The five texts end their lines with CR LF, LF or a lone CR, and some leave the last line
  // unended. All five must give the same two records.
  for (const char* text : {"a,b\r\n1,2\r\n", "a,b\n1,2\n", "a,b\r1,2\r", "a,b\n1,2", "a,b\r\n1,2"})
    EXPECT_EQ(Read(text), expected) << text;
}

TEST(CsvTest, QuotedFieldsHoldCommasQuotesAndLineBreaks)
{
  std::vector<int> lines;
  const TRows rows = Read("name,note\r\n\"Big, \"\"Bad\"\" Car\",\"two\r\nlines\"\r\n\"\",x\r\nlast,\"\"\r\n", &lines);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"Big, \"Bad\" Car", "two\r\nlines"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"last", ""}));
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 5}));
}

TEST(CsvTest, EmptyFieldsAndBlankLines)
{
  std::vector<int> lines;
  EXPECT_EQ(Read("\r\na,,b,\r\n\r\n,,\r\n \r\nc\r\n", &lines), (TRows{{"a", "", "b", ""}, {" "}, {"c"}}));
  EXPECT_EQ(lines, (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(Read(""), TRows{});
}

// A quote opens quoting only at the start of a field; elsewhere it is kept as text.
TEST(CsvTest, AQuoteInsideAnUnquotedFieldIsText) { EXPECT_EQ(Read("12\" pipe,x\n"), (TRows{{"12\" pipe", "x"}})); }

TEST(CsvTest, DamagedQuotingIsReportedWithItsLine)
{
  struct {
    const char* Text;
    int Line;
    const char* Error;
  } cases[] = {
      {"a,b\r\n1,\"open\r\n2,3\r\n", 2, "never closed"},
      {"a,b\r\n1,\"2\"x\r\n", 2, "followed by other text"},
      {"\"", 1, "never closed"},
  };
  for (const auto& c : cases) {
    std::vector<TCsvRecord> records;
    int line = 0;
    TReason error;
    EXPECT_FALSE(ReadCsv(c.Text, records, &line, &error)) << c.Text;
    EXPECT_EQ(line, c.Line) << c.Text;
    // Only a part of the English reason is checked.
    EXPECT_NE(error.English().find(c.Error), std::string::npos) << error.English();
  }
}

// Spreadsheets in some languages separate values by semicolons and quote every text, the header
// too: the separator is told by the first line.
TEST(CsvTest, SemicolonsSeparateWhereTheHeaderSaysSo)
{
  const struct {
    const char* Text;
    char Separator;
  } cases[] = {
      {"\"Index\";\"Name\";\"Weight\"\r\n0;\"a,b\";1.5\r\n", ';'},
      {"Index;Name\r\n", ';'},
      {"\r\n\r\nIndex;Name\n", ';'},
      {"\"Index\",\"Name;x\"\r\n", ','},
      {"Index,Name;x\r\n", ','},
      {"Index\r\n0;1\r\n", ','},
      {"", ','},
  };
  // In these cases, a semicolon is chosen only when the first non-blank line has one outside
  // quotes and no comma there. Semicolons inside quotes or on later lines, and empty text, leave
  // the comma.
  for (const auto& c : cases)
    EXPECT_EQ(CsvSeparator(c.Text), c.Separator) << c.Text;
  TCsvReader reader("\"Index\";\"Name\"\r\n0;\"Big; \"\"Bad\"\", Car\"\r\n", ';');
  TCsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.Fields, (std::vector<std::string>{"Index", "Name"}));
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.Fields, (std::vector<std::string>{"0", "Big; \"Bad\", Car"}));
  // Next returns false at the end of the text too. An empty Error tells that clean end apart from
  // damage.
  EXPECT_FALSE(reader.Next(record));
  EXPECT_TRUE(reader.Error().Empty());

  TCsvReader damaged("\"a\"x;b\r\n", ';');
  EXPECT_FALSE(damaged.Next(record));
  EXPECT_EQ(damaged.Error().English(), "a quoted value is followed by other text before the next semicolon");
}

TEST(CsvTest, WriterQuotesOnlyWhatNeedsIt)
{
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField(""), "");
  EXPECT_EQ(CsvField("1.5"), "1.5");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvField(" padded"), "\" padded\"");
  // The writer always separates by commas, yet it still quotes semicolons.
  EXPECT_EQ(CsvField("a;b"), "\"a;b\"");  // read back by a reader that takes semicolons too
  // A trailing empty field ends the line with a comma before the CR LF.
  EXPECT_EQ(CsvLine({"a", "b,c", ""}), "a,\"b,c\",\r\n");
  // A text column's values are always quoted.
  EXPECT_EQ(CsvField("00123", true), "\"00123\"");
  EXPECT_EQ(CsvField("", true), "\"\"");
  EXPECT_EQ(CsvField("say \"hi\"", true), "\"say \"\"hi\"\"\"");
}

TEST(CsvTest, WhatTheWriterWritesReadsBack)
{
  const TRows rows{{"Index", "Name", "Script"},
                   {"0", "Big, \"Bad\" Car", "line 1\r\nline \"2\"\r\n"},
                   {"1", " lead", "trail "},
                   {"2", "", ","}};
  std::string text;
  for (const auto& row : rows)
    text += CsvLine(row);
  // Commas, doubled quotes, CR LF inside a field, leading and trailing spaces, an empty field and
  // a lone comma all read back unchanged.
  EXPECT_EQ(Read(text), rows);
}

}  // namespace

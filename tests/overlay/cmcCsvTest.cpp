/*
 * Exercises the reading and writing of separated text as a pair. The reader takes a given
 * separator, one named by a "sep=" line or a guessed one, and returns records with their start
 * lines and a problem instead of throwing away the position of an error. The writer adds the
 * quotes and apostrophes that the reader takes off again, so the tests compare written text byte
 * by byte and also read it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exchange/cmcCsv.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Leaves out the line numbers, so that tables compare by their texts alone.
Rows FieldsOf(const cmcCsv::Table& table) {
  Rows rows;
  for (const cmcCsv::Record& record : table.records) rows.push_back(record.fields);
  return rows;
}

// The separator is the one the reader has to report, whether it was guessed or named in the text;
// what identifies the case in a failure.
struct ReadCase {
  const char* what;
  std::string text;
  Rows rows;
  char separator;
};

// The cases of RFC 4180 and what spreadsheets write beside them.
const ReadCase kReadCases[] = {
    {"CRLF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, ','},
    {"LF line ends, no last line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, ','},
    {"lone CR line ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, ','},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "Ch,Name\r\n1,x\r\n",
     {{"Ch", "Name"}, {"1", "x"}},
     ','},
    {"quoted separator", "\"146,5125\",b\r\n", {{"146,5125", "b"}}, ','},
    {"doubled quote", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}, ','},
    {"quoted line ends", "\"two\r\nlines\",\"and\nmore\"\r\n", {{"two\nlines", "and\nmore"}}, ','},
    {"empty fields", ",,\r\n\"\",x,\r\n", {{"", "", ""}, {"", "x", ""}}, ','},
    {"semicolons", "Ch;RX\r\n1;146,51250\r\n", {{"Ch", "RX"}, {"1", "146,51250"}}, ';'},
    {"tabs", "a\tb\tc\n", {{"a", "b", "c"}}, '\t'},
    {"sep line", "sep=;\r\na;b,c\r\n", {{"a", "b,c"}}, ';'},
    {"blanks are kept", " a , b \r\n", {{" a ", " b "}}, ','},
    {"blank line", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}, ','},
    {"no comma guesses a comma", "alone\r\n", {{"alone"}}, ','},
    {"UTF-8 stays as it is", "Größe,表\r\n", {{"Größe", "表"}}, ','},
    {"empty text", "", {}, ','},
};

// A CRLF inside quotes is read as a single LF, and a blank line gives a record with one empty
// field, not an empty record. The decimal comma in "1;146,51250" must not win over the semicolon.
TEST(cmcCsvTest, ReadsTheCasesOfTheStandardAndOfSpreadsheets) {
  for (const ReadCase& c : kReadCases) {
    const cmcCsv::Table table = cmcCsv::Read(c.text);
    EXPECT_EQ(table.problem, cmcCsv::Problem::None) << c.what;
    EXPECT_EQ(FieldsOf(table), c.rows) << c.what;
    EXPECT_EQ(table.separator, c.separator) << c.what;
  }
}

// A "sep=" line that names no separator, or a line end, is passed over and
// the separator guessed as usual.
TEST(cmcCsvTest, ASepLineWithoutASeparatorIsPassedOver) {
  const ReadCase cases[] = {
      {"CRLF",
       "sep=\r\nStatus,Query,Text\r\n0,None,X\r\n",
       {{"Status", "Query", "Text"}, {"0", "None", "X"}},
       ','},
      {"LF", "sep=\nCh;RX\n1;2\n", {{"Ch", "RX"}, {"1", "2"}}, ';'},
      {"CR", "sep=\ra\tb\r", {{"a", "b"}}, '\t'},
      {"at the end", "sep=", {}, ','},
  };
  for (const ReadCase& c : cases) {
    const cmcCsv::Table table = cmcCsv::Read(c.text);
    EXPECT_EQ(table.problem, cmcCsv::Problem::None) << c.what;
    EXPECT_EQ(FieldsOf(table), c.rows) << c.what;
    EXPECT_EQ(table.separator, c.separator) << c.what;
    if (!table.records.empty()) {
      EXPECT_EQ(table.records[0].line, 2) << c.what;
    }
  }
}

// Tables whose texts look like what a reader takes apart: each reads back as
// written, with its separator given and, written with commas, guessed.
TEST(cmcCsvTest, EveryTableReadsBackAsWritten) {
  // The first line must not mislead the reader: a field "sep=;" is data here, and after {"a;b"}
  // the guess still has to be a comma, or "c,d" would come back as one field.
  const Rows cases[] = {
      {{"\xEF\xBB\xBF"
        "a",
        "b"}},  // a second byte-order mark, the first one the writer's own
      {{"sep=;"}, {"a"}},
      {{"sep="}, {"a"}},
      {{"a;b"}, {"c", "d"}},
      {{"a\tb"}, {"c;d", "e"}},
      {{"=cmd|' /C calc'!A0", "'=x", "''@y", "'plain", "'", "-", "-1.5", "+2"}},
      {{""}, {"", ""}, {"x\ny"}},
  };
  for (const Rows& rows : cases) {
    const std::string text = cmcCsv::Write(rows);
    EXPECT_EQ(FieldsOf(cmcCsv::Read(text)), rows) << text;
    // A blank or a bar as separator also occurs inside "=cmd|' /C calc'!A0", so the writer has to
    // protect the field differently for each separator.
    for (char separator : {',', ';', '\t', ' ', '|'})
      EXPECT_EQ(FieldsOf(cmcCsv::Read(cmcCsv::Write(rows, separator), separator)), rows)
          << separator << " " << text;
  }
}

// A text that a spreadsheet runs as a formula is written as a text (an
// apostrophe before it) and read without the apostrophe again.
TEST(cmcCsvTest, FormulasAreWrittenAsTexts) {
  // A formula that already has an apostrophe gets a second one, since reading takes off just one:
  // "'=x" is written as "''=x". "'quoted'" hides no formula and stays, and so do signed numbers
  // such as -110, while a lone "-" is marked.
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"+CALL", "'+CALL"},
      {"-x", "'-x"},
      {"-", "'-"},
      {"\tx", "\"'\tx\""},
      {"'=x", "''=x"},
      {"-110", "-110"},
      {"+1.5", "+1.5"},
      {"'quoted'", "'quoted'"},
      {"a=b", "a=b"},
  };
  for (const auto& c : cases) {
    // The last record ends with CRLF too, so even a single field is followed by one.
    EXPECT_EQ(cmcCsv::Write({{c.text}}), std::string(c.field) + "\r\n") << c.text;
    EXPECT_EQ(FieldsOf(cmcCsv::Read(std::string(c.field) + "\r\n")), (Rows{{c.text}})) << c.field;
  }
}

// With the tab given, the semicolon is plain text and stays inside the first field.
TEST(cmcCsvTest, AGivenSeparatorIsNotGuessed) {
  EXPECT_EQ(FieldsOf(cmcCsv::Read("a;b\tc\r\n", '\t')), (Rows{{"a;b", "c"}}));
}

TEST(cmcCsvTest, EachRecordKnowsTheLineItStartsOn) {
  const cmcCsv::Table table = cmcCsv::Read("sep=,\r\nh\r\n\"a\r\nb\"\r\nc\r\n");
  // Stops the test on a wrong count, because the records are indexed below.
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[0].line, 2);
  EXPECT_EQ(table.records[1].line, 3);
  EXPECT_EQ(table.records[2].line, 5);
}

TEST(cmcCsvTest, MalformedQuotesAreReportedWithTheirLine) {
  // For a quote that is never closed the line is the one where it opens, 3 here, and not the one
  // where the text runs out.
  const struct {
    const char* text;
    cmcCsv::Problem problem;
    int32_t line;
  } cases[] = {
      {"a\r\nb\r\n\"open\r\nstill\r\n", cmcCsv::Problem::UnclosedQuote, 3},
      {"a\r\n\"closed\"then,x\r\n", cmcCsv::Problem::TextAfterQuote, 2},
  };
  for (const auto& c : cases) {
    const cmcCsv::Table table = cmcCsv::Read(c.text);
    EXPECT_EQ(table.problem, c.problem) << c.text;
    EXPECT_EQ(table.problem_line, c.line) << c.text;
  }
}

TEST(cmcCsvTest, WritesWhatItReadsBack) {
  // Quotes are written only where needed: for a comma, a quote, a line feed or a leading blank.
  // The blanks within "RX frequency MHz" need none, and a line feed in a field stays LF although
  // records end with CRLF.
  const Rows rows = {{"Ch", "RX frequency MHz", "Name"},
                     {"1", "146.51250", "a, b"},
                     {"2", "", "say \"hi\""},
                     {"3", " lead", "two\nlines"}};
  const std::string text = cmcCsv::Write(rows);
  EXPECT_EQ(text,
            "Ch,RX frequency MHz,Name\r\n1,146.51250,\"a, b\"\r\n2,,\"say \"\"hi\"\"\"\r\n"
            "3,\" lead\",\"two\nlines\"\r\n");
  EXPECT_EQ(FieldsOf(cmcCsv::Read(text)), rows);
  for (char separator : {';', '\t'})
    EXPECT_EQ(FieldsOf(cmcCsv::Read(cmcCsv::Write(rows, separator), separator)), rows) << separator;
}

}  // namespace

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Tables in the CSV form of RFC 4180, as spreadsheets write and read them:
// records ending in CRLF (or LF, or CR), fields separated by a comma, or by a
// semicolon or a tab in some locales, a field in double quotes holding
// separators, line ends and quotes (written twice). A UTF-8 byte-order mark at
// the start is skipped; a first line "sep=X" names the separator, as one
// spreadsheet writes it.
//
// A text that a spreadsheet would run as a formula (one that is not a number
// and begins with = + - @, a tab or a CR) is written with an apostrophe before
// it, as spreadsheets mark a text, and read without it: a field that begins
// with apostrophes and then one of those characters loses its first
// apostrophe. A text that begins with apostrophes before such a character
// gets one more, so every text reads back as written.
class cmcCsv {
 public:
  struct Record {
    int32_t line = 0;  // the line (from 1) where the record starts
    std::vector<std::string> fields;
  };
  enum class Problem { None, UnclosedQuote, TextAfterQuote };
  struct Table {
    std::vector<Record> records;
    char separator = ',';
    Problem problem = Problem::None;
    int32_t problem_line = 0;  // the line of the record that has the problem
  };

  // separator 0: the separator named by a "sep=" line (one that names none,
  // or a line end, is passed over), else the one of comma, semicolon and tab
  // that the first record holds most often outside quotes (a comma when it
  // holds none). Line ends inside quotes become line feeds. A text ending in
  // a line end has no empty last record.
  static Table Read(const std::string& text, char separator = 0);
  // The records, each ending in CRLF; a field is quoted when it holds a comma,
  // a semicolon, a tab, the separator, a quote or a line end, has a blank at
  // either end, or begins with a byte-order mark or "sep=". Every table whose
  // records hold a field or more and whose fields hold no CR reads back the
  // same, with its separator given and, written with commas, guessed.
  static std::string Write(const std::vector<std::vector<std::string>>& rows, char separator = ',');

  // An optional sign, digits and an optional decimal point among them.
  static bool IsNumber(const std::string& text);
  // The text as a field holds it, and the field's text (the guard above).
  static std::string Guarded(const std::string& text);
  static std::string Unguarded(const std::string& field);
};

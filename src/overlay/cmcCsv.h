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

  // separator 0: the separator named by a "sep=" line, else the one of comma,
  // semicolon and tab that the first record holds most often outside quotes
  // (a comma when it holds none). Line ends inside quotes become line feeds.
  // A text ending in a line end has no empty last record.
  static Table Read(const std::string& text, char separator = 0);
  // The records, each ending in CRLF; a field is quoted when it holds the
  // separator, a quote, a line end, or a blank at either end.
  static std::string Write(const std::vector<std::vector<std::string>>& rows, char separator = ',');
};

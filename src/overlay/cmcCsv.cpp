/*
 * Reads CSV text into records of fields and writes rows back, quoting where the text needs it.
 * Read skips a byte order mark, settles the separator if none was given, first by a "sep=" line
 * and then by a guess, and parses in one pass with a single index. Faulty quoting ends the pass
 * with a problem and its line, and the records completed before it stay in the table.
 */
#include "overlay/cmcCsv.h"

#include <algorithm>

namespace {
const std::string kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The length of the line end at i: 2 for CRLF, 1 for a lone CR or LF.
size_t LineEndLength(const std::string& text, size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// The separator the first record holds most often outside quotes.
char GuessSeparator(const std::string& text, size_t from) {
  const char candidates[] = {',', ';', '\t'};
  size_t counts[3] = {0, 0, 0};
  bool quoted = false;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    // A doubled quote switches twice and so changes nothing. Line ends inside quotes do not end
    // the record.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    for (int k = 0; k < 3; ++k)
      if (c == candidates[k]) ++counts[k];
  }
  const size_t* most = std::max_element(counts, counts + 3);  // the first of equal counts
  // The order of the candidates decides a tie, and a record with none of them is taken as
  // comma-separated.
  return *most == 0 ? ',' : candidates[most - counts];
}

// A first line "sep=X": X, and from moves past the line.
char NamedSeparator(const std::string& text, size_t& from) {
  if (text.compare(from, 4, "sep=") != 0 || from + 4 >= text.size()) return 0;
  const size_t end = from + 5;
  // Just one character may stand between "sep=" and the line end; "sep=;x" is left in place as an
  // ordinary record.
  if (end < text.size() && !IsLineEnd(text[end])) return 0;
  const char separator = text[from + 4];
  from = end < text.size() ? end + LineEndLength(text, end) : end;
  return separator;
}

bool NeedsQuotes(const std::string& field, char separator) {
  if (field.empty()) return false;
  // A blank at either end is quoted too, although Read would keep it without quotes.
  if (field.front() == ' ' || field.back() == ' ') return true;
  return field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
}
}  // namespace

cmcCsv::Table cmcCsv::Read(const std::string& text, char separator) {
  Table table;
  size_t i = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
  int32_t line = 1;
  if (separator == 0) {
    const size_t before = i;
    separator = NamedSeparator(text, i);
    if (i != before) ++line;
    if (separator == 0) separator = GuessSeparator(text, i);
  }
  table.separator = separator;
  while (i < text.size()) {
    Record record;
    // The line on which the record begins; quoted fields may carry it over several lines.
    record.line = line;
    std::string field;
    bool end_of_record = false;
    while (!end_of_record) {
      // A quote opens a quoted field only as its first character; in a"b it is ordinary text.
      if (i < text.size() && text[i] == '"') {
        // A quoted field, up to the quote that is not doubled.
        ++i;
        bool closed = false;
        while (i < text.size()) {
          // The doubled quote must be tested before the single one, which would otherwise close
          // the field at its first half.
          if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
          } else if (text[i] == '"') {
            ++i;
            closed = true;
            break;
          } else if (IsLineEnd(text[i])) {
            // Each form of line end inside quotes is stored as one line feed.
            field += '\n';
            i += LineEndLength(text, i);
            ++line;
          } else {
            field += text[i++];
          }
        }
        if (!closed) {
          table.problem = Problem::UnclosedQuote;
          // The record's first line is reported, since an open quote has by now run to the end of
          // the text.
          table.problem_line = record.line;
          return table;
        }
        if (i < text.size() && text[i] != separator && !IsLineEnd(text[i])) {
          table.problem = Problem::TextAfterQuote;
          table.problem_line = line;
          return table;
        }
      } else {
        while (i < text.size() && text[i] != separator && !IsLineEnd(text[i])) field += text[i++];
      }
      record.fields.push_back(std::move(field));
      field.clear();
      if (i < text.size() && text[i] == separator) {
        // The record goes on after a separator even at the end of the text, so "a," yields two
        // fields, the second empty.
        ++i;
      } else {
        // The end of the text closes a record as a line end does. A final line end adds no extra
        // record, while a blank line yields one with a single empty field.
        if (i < text.size()) i += LineEndLength(text, i);
        ++line;
        end_of_record = true;
      }
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

std::string cmcCsv::Write(const std::vector<std::vector<std::string>>& rows, char separator) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    for (size_t n = 0; n < row.size(); ++n) {
      if (n > 0) text += separator;
      const std::string& field = row[n];
      if (!NeedsQuotes(field, separator)) {
        text += field;
        continue;
      }
      text += '"';
      for (char c : field) {
        // Doubled so that Read takes it as content: a"b is written as "a""b".
        if (c == '"') text += '"';
        text += c;
      }
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}

#include "app/exchange/cmcCsv.h"

#include <algorithm>

namespace {
const std::string kByteOrderMark = "\xEF\xBB\xBF";
const std::string kSepLine = "sep=";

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
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    for (int k = 0; k < 3; ++k)
      if (c == candidates[k]) ++counts[k];
  }
  const size_t* most = std::max_element(counts, counts + 3);  // the first of equal counts
  return *most == 0 ? ',' : candidates[most - counts];
}

// A first line "sep=X": X, and from moves past the line. A line "sep=" that
// names no separator is passed over and names none.
char NamedSeparator(const std::string& text, size_t& from) {
  if (text.compare(from, kSepLine.size(), kSepLine) != 0) return 0;
  const size_t at = from + kSepLine.size();
  if (at >= text.size() || IsLineEnd(text[at])) {
    from = at < text.size() ? at + LineEndLength(text, at) : at;
    return 0;
  }
  const size_t end = at + 1;
  if (end < text.size() && !IsLineEnd(text[end])) return 0;
  from = end < text.size() ? end + LineEndLength(text, end) : end;
  return text[at];
}

// Quoted, a field reads back as it is whatever separator a reader guesses, and
// is never taken for a byte-order mark or a "sep=" line.
bool NeedsQuotes(const std::string& field, char separator) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  if (field.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) return true;
  if (field.compare(0, kSepLine.size(), kSepLine) == 0) return true;
  return field.find_first_of(std::string{separator, ',', ';', '\t', '"', '\r', '\n'}) !=
         std::string::npos;
}

// The characters that make a spreadsheet take a text for a formula.
bool IsFormulaStart(char c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

}  // namespace

bool cmcCsv::IsNumber(const std::string& text) {
  size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      ++digits;
    else if (text[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  return digits > 0;
}

std::string cmcCsv::Guarded(const std::string& text) {
  const size_t first = text.find_first_not_of('\'');
  if (first == std::string::npos || !IsFormulaStart(text[first]) || IsNumber(text)) return text;
  return '\'' + text;
}

std::string cmcCsv::Unguarded(const std::string& field) {
  const size_t first = field.find_first_not_of('\'');
  if (first == 0 || first == std::string::npos || !IsFormulaStart(field[first])) return field;
  return field.substr(1);
}

cmcCsv::Table cmcCsv::Read(const std::string& text, char separator) {
  Table table;
  size_t i =
      text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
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
    record.line = line;
    std::string field;
    bool end_of_record = false;
    while (!end_of_record) {
      if (i < text.size() && text[i] == '"') {
        // A quoted field, up to the quote that is not doubled.
        ++i;
        bool closed = false;
        while (i < text.size()) {
          if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
          } else if (text[i] == '"') {
            ++i;
            closed = true;
            break;
          } else if (IsLineEnd(text[i])) {
            field += '\n';
            i += LineEndLength(text, i);
            ++line;
          } else {
            field += text[i++];
          }
        }
        if (!closed) {
          table.problem = Problem::UnclosedQuote;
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
      record.fields.push_back(Unguarded(field));
      field.clear();
      if (i < text.size() && text[i] == separator) {
        ++i;
      } else {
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
      const std::string field = Guarded(row[n]);
      if (!NeedsQuotes(field, separator)) {
        text += field;
        continue;
      }
      text += '"';
      for (char c : field) {
        if (c == '"') text += '"';
        text += c;
      }
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}

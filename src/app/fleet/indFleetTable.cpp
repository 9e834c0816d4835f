/*
 * Turns the CSV text of a fleet table into rows of values for cells of the model. The headings are
 * read first, since they fix where the name and serial stand and which cell each other column
 * sets; the rows are then cut up by that layout. Faults are collected instead of stopping at the
 * first, so one reading can report several, and a table with faults may still hold rows. In
 * faults, lines and columns count from 1, and column 0 means no single column.
 */
#include "app/fleet/indFleetTable.h"

#include <algorithm>
#include <cctype>

#include "app/exchange/cmcCsv.h"
#include "app/shown/indPageReference.h"
#include "overlay/Blanks.h"

namespace {
// NAME.zcf within a file system's longest file name.
constexpr size_t kLongestName = 255 - 4;

// The character goes through unsigned char because tolower is undefined for negative values, which
// bytes above 0x7f can be.
std::string Folded(std::string text) {
  TrimBlanks(text);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool AllEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string& field) { return field.empty(); });
}

bool SameCell(const indCellReference& a, const indCellReference& b) {
  return a.category == b.category && a.cell == b.cell && a.row == b.row;
}

// The cell of a page that the target names, as the page holds it (a
// reference without its category names a page's cell of no category).
std::optional<indCellReference> ShownCell(const indPageIndex& pages,
                                          const indPageReference::Target& target) {
  const uint32_t category = target.category == CT_None ? CT_Null : target.category;
  std::optional<indCellReference> shown;
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t c, int32_t r) {
    const cmcCellObj& cell = page.Table().Cell(c, r);
    if (cell.Category == category && cell.CellId == target.cell && cell.Row == target.row)
      shown = indCellReference{cell.Category, cell.CellId, cell.Row};
    // Returning false ends the visit at the first match.
    return !shown;
  });
  return shown;
}

std::string CsvProblem(cmcCsv::Problem problem) {
  return problem == cmcCsv::Problem::UnclosedQuote ? "a quote is not closed"
                                                   : "text follows a closing quote";
}
}  // namespace

indFleetTable indFleetTable::Read(const std::string& text, const indPageReference& references,
                                  std::vector<dstTableRefusal>& faults) {
  const cmcCsv::Table csv = cmcCsv::Read(text);
  indFleetTable table;
  if (csv.records.empty()) {
    faults.push_back({1, 0, "", "the table has no headings"});
    return table;
  }
  table.ReadHeadings(csv.records.front().fields, csv.records.front().line, references, faults);
  for (size_t r = 1; r < csv.records.size(); ++r) {
    const cmcCsv::Record& record = csv.records[r];
    if (csv.problem != cmcCsv::Problem::None && record.line >= csv.problem_line) break;
    // A spreadsheet writes rows it holds nothing in as separators alone.
    if (!AllEmpty(record.fields)) table.ReadRow(record.fields, record.line, faults);
  }
  if (csv.problem != cmcCsv::Problem::None)
    faults.push_back({csv.problem_line, 0, "", CsvProblem(csv.problem)});
  return table;
}

void indFleetTable::ReadHeadings(const std::vector<std::string>& headings, int32_t line,
                                 const indPageReference& references,
                                 std::vector<dstTableRefusal>& faults) {
  headings_ = headings;
  for (size_t i = 0; i < headings.size(); ++i) {
    const std::string& heading = headings[i];
    const int32_t column = static_cast<int32_t>(i) + 1;
    const auto fault = [&](const std::string& why) {
      faults.push_back({line, column, heading, why});
    };
    const std::string folded = Folded(heading);
    if (folded == "name" || folded == "serial") {
      // One branch serves both columns: field refers to the member that the heading sets, and a
      // value of 0 or more means it has been set already.
      int32_t& field = folded == "name" ? name_ : serial_;
      if (field >= 0)
        fault("the heading stands twice");
      else
        field = static_cast<int32_t>(i);
      continue;
    }
    std::string error;
    const std::optional<indPageReference::Target> target = references.Parse(heading, error);
    if (!target) {
      fault(error);
      continue;
    }
    const std::optional<indCellReference> cell = ShownCell(references.Pages(), *target);
    if (!cell) {
      fault("no page of the model shows " + heading);
      continue;
    }
    // Compares the resolved cells and not the heading texts, so two spellings of one cell are
    // caught as well.
    if (std::find_if(columns_.begin(), columns_.end(), [&](const Column& other) {
          return SameCell(other.ref, *cell);
        }) != columns_.end()) {
      fault("another heading names the same cell");
      continue;
    }
    columns_.push_back({column, heading, *cell});
  }
  if (name_ < 0) faults.push_back({line, 0, "", "the table has no name column"});
}

void indFleetTable::ReadRow(const std::vector<std::string>& fields, int32_t line,
                            std::vector<dstTableRefusal>& faults) {
  // A row that is too long is dropped, as its extra fields belong to no heading. A short row is
  // taken, and its absent fields read as empty.
  if (fields.size() > headings_.size()) {
    faults.push_back({line, 0, "",
                      "the row has " + std::to_string(fields.size()) + " fields, the headings " +
                          std::to_string(headings_.size())});
    return;
  }
  // A column the table lacks has a negative index and gives an empty string, as does a field past
  // the end of a short row.
  const auto field = [&fields](int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < fields.size() ? fields[index] : std::string();
  };
  Row row{line, field(name_), field(serial_), {}};
  // Without a name column this check is skipped, since ReadHeadings has reported that once for the
  // whole table. A row with a bad name is reported but still added.
  if (name_ >= 0 && !IsSafeFileName(row.name)) {
    const std::string why =
        row.name.empty() ? "the radio has no name" : "the name cannot name the radio's file";
    faults.push_back({line, name_ + 1, headings_[name_], why});
  }
  // The values stand in the order of columns_, so values[i] belongs to columns_[i]; the 1 comes
  // off because columns are counted from 1.
  for (const Column& column : columns_) row.values.push_back(field(column.column - 1));
  rows_.push_back(std::move(row));
}

// Gives, for example, "fleet.csv:7, column serial: reason", or "fleet.csv:7: reason" when the
// fault has no heading.
std::string indFleetTable::Message(const std::string& table_name, const dstTableRefusal& problem) {
  std::string message = table_name + ":" + std::to_string(problem.line);
  if (!problem.heading.empty()) message += ", column " + problem.heading;
  return message + ": " + problem.reason;
}

// The length is counted in bytes: 251 pass and 252 do not, which leaves room for the four of the
// extension. Bytes from 0x80 up are accepted, so names in UTF-8 may hold letters beyond ASCII.
bool indFleetTable::IsSafeFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kLongestName) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || byte < 0x20 || byte == 0x7f;
  });
}

#include "app/exchange/indPageTable.h"

#include <cstdlib>
#include <map>

#include "app/shown/indCellTexts.h"
#include "app/shown/indCellTyping.h"
#include "app/shown/indShownValue.h"
#include "cells/CellIds.h"
#include "memmap/indEditedRadio.h"
#include "overlay/Blanks.h"
#include "overlay/FillPlaces.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "ui/cuiSheetTable.h"

namespace {
// The reasons of "GI_AppMess_Table_Reason", by line.
enum Reason {
  kHeading = 1,
  kFieldCount = 2,
  kTooManyRows = 3,
  kTooManyColumns = 4,
  kChangedLater = 9,
};

std::string Trimmed(std::string text) {
  TrimBlanks(text);
  return text;
}

bool IsBlank(const std::string& text) { return Trimmed(text).empty(); }

std::string Reason(int line, const std::vector<PlaceValue>& args) {
  return FillPlaces(cmcGTex::Global().GetText("GI_AppMess_Table_Reason", line), args);
}

// The refusal of a table that holds no line at all.
dstTableRefusal EmptyTable(int reason) {
  return {0, 0, "", cmcGTex::Global().GetText("GI_AppMess_Table_File", reason)};
}

}  // namespace

// One value of the table and the cell it goes into.
struct indPageTable::Target {
  int32_t line;
  int32_t column;  // from 1
  cuiCellPos pos;
  std::string value;
  bool input = false;  // the cell takes a value (else it only shows one)
};

bool indPageTable::IsTable() const { return page_.HasHeadings(); }

indPageTable::Rows indPageTable::Read(const indEditedRadio& radio) const {
  Rows rows;
  std::vector<std::string>& headings = rows.emplace_back();
  for (int32_t c = 0; c < page_.Columns(); ++c)
    headings.push_back(Latin1ToUtf8(page_.HeadingLine(c)));
  indCellTexts texts(radio);
  for (int32_t r = page_.HeadingRows(); r < page_.Rows(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int32_t c = 0; c < page_.Columns(); ++c) {
      const cmcCellObj& cell = page_.Cell(c, r);
      if (cell.StyleBit(cmcCellObj::kJoinLeft))
        row.emplace_back();
      else
        row.push_back(Latin1ToUtf8(cell.IsLabel() ? cell.GetCaption() : texts.Text(cell)));
    }
  }
  return rows;
}

std::optional<dstTableRefusal> indPageTable::CheckHeadings(const cmcCsv::Record& record) const {
  const int32_t columns = page_.Columns();
  if (static_cast<int32_t>(record.fields.size()) != columns)
    return dstTableRefusal{record.line, 1, "",
                           Reason(kFieldCount, {static_cast<int64_t>(record.fields.size()),
                                                static_cast<int64_t>(columns)})};
  for (int32_t c = 0; c < columns; ++c) {
    const std::string heading = page_.HeadingLine(c);
    if (Trimmed(cuiSheetTable::OneLine(record.fields[c])) != Trimmed(heading))
      return dstTableRefusal{record.line, c + 1, heading,
                             Reason(kHeading, {indShownValue::Excerpt(record.fields[c]), heading})};
  }
  return std::nullopt;
}

std::optional<dstTableRefusal> indPageTable::Import(indEditedRadio& radio,
                                                    const cmcCsv::Table& table) const {
  if (table.records.empty()) return EmptyTable(0);
  if (auto refused = CheckHeadings(table.records.front())) return refused;
  return Fill(radio, table, 1, {0, page_.HeadingRows()}, true);
}

std::optional<dstTableRefusal> indPageTable::Paste(indEditedRadio& radio,
                                                   const cmcCsv::Table& table,
                                                   cuiCellPos at) const {
  if (table.records.empty()) return EmptyTable(1);
  return Fill(radio, table, 0, at, false);
}

// Types the values into a page as a user does, and keeps what the page came
// to show; the first value it cannot place ends the work.
class indPageTable::Typist {
 public:
  Typist(const cuiSheetTable& page, indEditedRadio& radio) : typing_(radio, page) {}

  // Empties the row of a list the way the user does: Clear, or else Delete,
  // of the cell's context menu.
  void EmptyRow(const cmcCellObj& cell) { typing_.EmptyRow(cell); }

  std::string Shown(const cmcCellObj& cell) { return typing_.Shown(cell); }
  cmcCellObj PageCell(const cmcCellObj& cell, int32_t row) {
    return typing_.PageCell(cell.Category, cell.CellId, row);
  }

  // Types the value into the cell; the reason when it is refused (empty
  // unless asked for). landed is where the value went.
  std::optional<std::string> Type(const cmcCellObj& cell, const std::string& value,
                                  cmcCellObj& landed, indCellTyping::Reasons reasons) {
    auto refused = typing_.Type(cell, value, landed, reasons);
    if (!refused) return std::nullopt;
    return refused->reason;
  }

 private:
  indCellTyping typing_;
};

dstTableRefusal indPageTable::Refusal(const Target& t, std::string reason) const {
  return {t.line, t.column, page_.HeadingLine(t.pos.col), std::move(reason)};
}

std::optional<dstTableRefusal> indPageTable::Collect(const cmcCsv::Table& table,
                                                     size_t first_record, cuiCellPos at, bool whole,
                                                     Lines& lines) const {
  const int32_t columns = page_.Columns();
  for (size_t k = first_record; k < table.records.size(); ++k) {
    const cmcCsv::Record& record = table.records[k];
    bool empty = true;
    for (const std::string& field : record.fields) empty = empty && IsBlank(field);
    const int32_t row = at.row + static_cast<int32_t>(k - first_record);
    if (row >= page_.Rows()) {
      if (empty) continue;
      return dstTableRefusal{record.line, 1, "",
                             Reason(kTooManyRows, {static_cast<int64_t>(page_.Rows() - at.row)})};
    }
    if (whole && static_cast<int32_t>(record.fields.size()) != columns && !empty)
      return dstTableRefusal{record.line, 1, "",
                             Reason(kFieldCount, {static_cast<int64_t>(record.fields.size()),
                                                  static_cast<int64_t>(columns)})};
    std::vector<Target>& targets = lines.emplace_back();
    for (size_t j = 0; j < record.fields.size(); ++j) {
      const int32_t col = at.col + static_cast<int32_t>(j);
      const Target target{record.line, static_cast<int32_t>(j) + 1, {col, row}, record.fields[j]};
      if (col >= columns) {
        if (IsBlank(target.value)) continue;
        return dstTableRefusal{record.line, target.column, "",
                               Reason(kTooManyColumns, {static_cast<int64_t>(columns - at.col)})};
      }
      if (page_.Handled(col, row)) targets.push_back(target);
    }
  }
  return std::nullopt;
}

// Which cells take a value, asked on a copy: pressing Enter on the others
// opens nothing.
void indPageTable::MarkInputs(const indEditedRadio& radio, Lines& lines) const {
  indEditedRadio scratch(radio);
  indCellTyping probe(scratch, page_);
  for (std::vector<Target>& targets : lines)
    for (Target& t : targets) t.input = probe.TakesInput(page_.Cell(t.pos.col, t.pos.row));
}

// From the last line up, so that the rows below a counted list's emptied row
// are emptied already when it closes its gap.
void indPageTable::EmptyRows(Typist& typist, const Lines& lines) const {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const cmcCellObj* first = nullptr;
    bool values = false;
    bool shows = false;
    for (const Target& t : *line) {
      if (!t.input) continue;
      const cmcCellObj& cell = page_.Cell(t.pos.col, t.pos.row);
      if (!first) first = &cell;
      values = values || !IsBlank(t.value);
      shows = shows || !IsBlank(typist.Shown(cell));
    }
    if (first && !values && shows && first->Category != CT_Null) typist.EmptyRow(*first);
  }
}

std::optional<dstTableRefusal> indPageTable::TypeLines(Typist& typist, const Lines& lines) const {
  for (const std::vector<Target>& targets : lines) {
    std::map<uint32_t, int32_t> moved;  // the rows a sorting list moved this line's entry to
    for (const Target& t : targets) {
      if (!t.input) continue;
      cmcCellObj cell = page_.Cell(t.pos.col, t.pos.row);
      const auto row = moved.find(cell.Category);
      if (row != moved.end()) cell = typist.PageCell(cell, row->second);
      if (indCellTyping::SameValue(typist.Shown(cell), t.value)) continue;
      cmcCellObj landed;
      // A blank value that the cell does not take leaves the cell as it is:
      // a row filled in a spreadsheet names only the values it sets.
      const bool blank = IsBlank(t.value);
      const auto reason =
          typist.Type(cell, t.value, landed,
                      blank ? indCellTyping::Reasons::Skipped : indCellTyping::Reasons::Given);
      if (reason && !blank) return Refusal(t, *reason);
      if (landed.Category == cell.Category && landed.Row != cell.Row)
        moved[cell.Category] = landed.Row;
    }
  }
  return std::nullopt;
}

// A value typed early may change later (a list that sorts itself, a cell
// that follows another one): the page must show the whole table at the end.
std::optional<dstTableRefusal> indPageTable::Verify(Typist& typist, const Lines& lines) const {
  for (const std::vector<Target>& targets : lines)
    for (const Target& t : targets) {
      if (!t.input || IsBlank(t.value)) continue;
      const std::string shown = typist.Shown(page_.Cell(t.pos.col, t.pos.row));
      if (!indCellTyping::Matches(shown, t.value))
        return Refusal(t, Reason(kChangedLater, {shown}));
    }
  return std::nullopt;
}

std::optional<dstTableRefusal> indPageTable::Fill(indEditedRadio& radio, const cmcCsv::Table& table,
                                                  size_t first_record, cuiCellPos at,
                                                  bool whole) const {
  Lines lines;
  if (auto refused = Collect(table, first_record, at, whole, lines)) return refused;
  indEditedRadio work(radio);
  MarkInputs(work, lines);
  Typist typist(page_, work);
  if (whole) EmptyRows(typist, lines);
  if (auto refused = TypeLines(typist, lines)) return refused;
  if (auto refused = Verify(typist, lines)) return refused;
  radio.CurrentImage.Assign(work.CurrentImage);
  return std::nullopt;
}

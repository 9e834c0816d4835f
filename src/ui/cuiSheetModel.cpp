/*
 * Builds a sheet's cell array from its overlay sections and answers questions about the result.
 * Build goes in a fixed order: the style, whose print font ratio the basic cell needs; the basic
 * cell, which every parsed cell refers to; a scan that counts columns and unrolls loops into
 * row_lines_; and then the parsing of the rows into an array of the final size. Captions are
 * measured during that last pass, so column widths and row heights grow as the cells are read.
 */
#include "ui/cuiSheetModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cells/cmcCellCapsule.h"
#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "overlay/TextExtent.h"
#include "overlay/cmcGTex.h"
#include "platform/FatalError.h"
#include "platform/cmcCanvas.h"
#include "ui/OverlayItems.h"

namespace {
std::string FontHeightItem(const char* format, int32_t value) {
  char item[48];
  std::snprintf(item, sizeof item, format, value);
  return item;
}

// Parses into a cell that is thrown away, just to count the definitions. ParseRow steps through
// the line in the same way, so the widest count is enough columns for every row.
int32_t CountDefinitions(std::string_view rest) {
  int32_t n = 0;
  cmcCellObj probe;
  while (!rest.empty()) {
    rest = probe.Parse(rest, nullptr, nullptr, true);
    ++n;
  }
  return n;
}
}  // namespace

void cuiSheetModel::Build(cmcGTex& table, const std::string& name, cmcCanvas& measure,
                          const Options& options) {
  options_ = options;
  style_.Apply(table.GetText(name + "_Style", 0));
  BuildBasicCell(table, name);
  const std::vector<std::string> body = ScanBody(table, name);
  rows_ = static_cast<int32_t>(row_lines_.size());
  if (columns_ == 0 || rows_ == 0) ConfigurationError("Illegal Cell assign");
  // The product is taken in 64 bits so that it cannot overflow before it is compared with the
  // limit.
  if (int64_t{columns_} * rows_ > kMaxCells)
    ConfigurationError("Sheet '" + name + "' would have more than " + std::to_string(kMaxCells) +
                       " cells.");

  // Clearing first makes resize create fresh cells instead of keeping those of an earlier build.
  cells_.clear();
  cells_.resize(static_cast<size_t>(columns_) * rows_);
  col_widths_.assign(columns_, options_.print_scale);
  row_heights_.assign(rows_, options_.print_scale);
  // The counts stand for no selectable cell; ParseRow lowers them as it finds some.
  first_sel_col_ = columns_;
  first_sel_row_ = rows_;
  // Rows are parsed from top to bottom because the loop variables carry over from one to the next.
  for (int32_t r = 0; r < rows_; ++r) ParseRow(body[row_lines_[r]], r, measure);
  // The grid needs one scrolling column and row; a negative count means none.
  fixed_cols_ = std::max(0, std::min(style_.FixedCols, columns_ - 1));
  fixed_rows_ = std::max(0, std::min(style_.FixedRows, rows_ - 1));
}

void cuiSheetModel::BuildBasicCell(cmcGTex& table, const std::string& name) {
  std::string definition = table.GetText(name + "_BasicCell", 0);
  // The height item is appended, so it is parsed after the sheet's own definition. A font_percent
  // of 120 adds "{(Font=,,,%120,,,)}"; when printing with a ratio of 80, "{(Font=,,,%80,,,)}"
  // follows it.
  if (options_.font_height != 0)
    definition += FontHeightItem("{(Font=,,,%d,,,)}", options_.font_height);
  else
    definition += FontHeightItem("{(Font=,,,%%%d,,,)}", options_.font_percent);
  if (options_.printing && style_.PrintFontRatio != 100)
    definition += FontHeightItem("{(Font=,,,%%%d,,,)}", style_.PrintFontRatio);
  basic_.Parse(definition, nullptr, nullptr);
}

// Collects in row_lines_ the line number each row is parsed from. Directive lines start with a
// colon and give no row, while an empty line gives a row of default cells.
std::vector<std::string> cuiSheetModel::ScanBody(cmcGTex& table, const std::string& name) {
  const std::string section = name + "_Cells";
  loop_start_ = loop_end_ = loop_count_ = -1;
  loop_body_ = 0;
  row_lines_.clear();
  std::vector<std::string> lines = table.GetLines(section);
  for (int32_t k = 0; k < static_cast<int32_t>(lines.size()); ++k) {
    const std::string& line = lines[k];
    if (!line.empty() && line[0] == ':') {
      ApplyDirective(line, k, name);
      continue;
    }
    columns_ = std::max(columns_, CountDefinitions(line));
    row_lines_.push_back(k);
    // Counts the rows since LoopFrom while the loop is still open.
    if (loop_start_ >= 0 && loop_end_ < 0)
      ++loop_body_;
    else
      loop_body_ = 0;
  }
  return lines;
}

void cuiSheetModel::ApplyDirective(const std::string& line, int32_t k, const std::string& name) {
  static const std::string kLoopFrom = "LoopFrom ";
  for (const std::string& item : ParenItems(line)) {
    if (StartsWith(item, kLoopFrom)) {
      if (item.size() == kLoopFrom.size()) continue;
      loop_start_ = k;
      // A count below 1 is taken as 1, so the body appears at least once.
      loop_count_ =
          std::max(1, DecimalOf(SkipBlanks(std::string_view(item).substr(kLoopFrom.size()))));
    } else if (StartsWith(item, "LoopTo")) {
      loop_end_ = k;
    }
  }
  if (loop_start_ < 0 || loop_end_ < 0 || loop_count_ <= 0) return;
  // The length is worked out in 64 bits and checked before anything is appended, so a huge count
  // cannot fill the memory first.
  const int64_t rows =
      static_cast<int64_t>(row_lines_.size()) + static_cast<int64_t>(loop_count_ - 1) * loop_body_;
  if (rows > kMaxRows)
    ConfigurationError("Sheet '" + name + "' would have more than " + std::to_string(kMaxRows) +
                       " rows.");
  // Starts at 1 because the scan has added the first pass. The body is taken to be the lines
  // directly after LoopFrom, with no directive between them.
  for (int32_t repetition = 1; repetition < loop_count_; ++repetition)
    for (int32_t i = 1; i <= loop_body_; ++i) row_lines_.push_back(loop_start_ + i);
  loop_start_ = loop_end_ = loop_count_ = -1;
  loop_body_ = 0;
}

// A line with fewer definitions than the sheet has columns leaves the rest of its row as default
// cells.
void cuiSheetModel::ParseRow(std::string_view line, int32_t row, cmcCanvas& measure) {
  std::string_view rest = line;
  for (int32_t col = 0; !rest.empty(); ++col) {
    cmcCellObj& cell = Cell(col, row);
    rest = cell.Parse(rest, loop_vars_, &basic_);
    MeasureCell(cell, col, row, measure);
    if (cell.Selectable()) {
      first_sel_col_ = std::min(first_sel_col_, col);
      first_sel_row_ = std::min(first_sel_row_, row);
    }
  }
}

void cuiSheetModel::MeasureCell(const cmcCellObj& cell, int32_t col, int32_t row,
                                cmcCanvas& measure) {
  // Every cell's font is put on the canvas: printing goes on with the last one.
  measure.SetFont(FontOf(cell));
  const bool fit_width = cell.StyleBit(cmcCellObj::kFitWidth);
  const bool fit_height = cell.StyleBit(cmcCellObj::kFitHeight);
  if (!fit_width && !fit_height) return;
  const cmcCanvas::Extent extent = TextExtent(measure, cell.GetCaption());
  const int32_t scale = options_.print_scale;
  // The margin grows with the print scale: a caption 40 wide needs 48 at scale 1, and one 200 wide
  // needs 240 at scale 5. The widest caption decides.
  if (fit_width) col_widths_[col] = std::max(col_widths_[col], extent.width + 8 * scale);
  if (fit_height) row_heights_[row] = std::max(row_heights_[row], extent.height + 2 * scale);
}

void cuiSheetModel::IllegalCell() { FatalError("Illegal Cell selection"); }

bool cuiSheetModel::Selectable(int32_t col, int32_t row) const {
  return Cell(col, row).Selectable();
}

// If column 2 is selectable and 3 and 4 are unselectable Tail cells, column 4 gives 2. A
// selectable cell gives its own column.
int32_t cuiSheetModel::AnchorColumn(int32_t col, int32_t row) const {
  while (col > 0 && Cell(col, row).Behaviour(cmcCellObj::kTail) && !Selectable(col, row)) --col;
  return Selectable(col, row) ? col : -1;
}

// The cell's own font wins, then the basic cell's, then the default. The result is a reference,
// valid only as long as the cell that holds the font.
const datFont& cuiSheetModel::FontOf(const cmcCellObj& cell) const {
  static const datFont kPlatformDefault;
  if (cell.Font) return *cell.Font;
  return basic_.Font ? *basic_.Font : kPlatformDefault;
}

std::vector<cuiCellPos> cuiSheetModel::RepaintCells(const cmcCellObj& ref, uint8_t flags,
                                                    int32_t col_end, int32_t row_end) const {
  std::vector<cuiCellPos> cells;
  // The caller's limits may exceed the sheet, so they are cut to the array.
  col_end = std::min(col_end, columns_);
  row_end = std::min(row_end, rows_);
  for (int32_t r = 0; r < row_end; ++r) {
    for (int32_t c = 0; c < col_end; ++c) {
      const cmcCellObj& cell = Cell(c, r);
      const bool same_id = cell.CellId == ref.CellId;
      const bool same_category = cell.Category == ref.Category;
      const bool handled = !cell.IsLabel();
      // The conditions are joined by "or", so a cell that meets several is listed once. Row here
      // is the cell's own field and not its grid row: with RF_Neighbours and a reference Row of 5,
      // cells with Row 4, 5 and 6 qualify. The difference is taken in 64 bits to avoid overflow.
      if (((flags & RF_SameId) && same_id) ||
          ((flags & RF_Record) && cell.Row == ref.Row && same_category && handled) ||
          ((flags & (RF_Cell | RF_SameId | RF_Record)) && same_id && cell.Row == ref.Row) ||
          ((flags & RF_Neighbours) && std::abs(int64_t{cell.Row} - ref.Row) <= 1 && same_category &&
           handled) ||
          ((flags & RF_All) && handled))
        cells.push_back({c, r});
    }
  }
  return cells;
}

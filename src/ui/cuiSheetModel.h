#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cells/cmcCellObj.h"
#include "ui/cuiCellPos.h"
#include "ui/cuiSheetStyle.h"

class cmcCanvas;
class cmcGTex;

// What a sheet is built from the overlay: its style, the basic cell, the cell
// array (columns x rows, row-major) and the column widths and row heights.
// Sections, for a sheet named N: N_Style, N_BasicCell and N_Cells.
class cuiSheetModel {
 public:
  struct Options {
    int32_t print_scale = 1;  // printer dots per 1/120 inch; 1 on screen
    bool printing = false;
    int32_t font_height = 0;     // absolute basic-cell font height; 0: font_percent
    int32_t font_percent = 100;  // the user's font-size percentage
  };

  // The most rows a sheet may have, its loops repeated, and the most cells.
  static constexpr int32_t kMaxRows = 10000;
  static constexpr int32_t kMaxCells = 100000;

  cuiSheetModel() = default;
  cuiSheetModel(const cuiSheetModel&) = delete;  // the cells point at the basic cell
  cuiSheetModel& operator=(const cuiSheetModel&) = delete;

  // Reads the three sections and builds; `measure` sizes the captions of the
  // cells that fit their column or row. Overlay errors are fatal.
  void Build(cmcGTex& table, const std::string& name, cmcCanvas& measure, const Options& options);

  bool Built() const { return !cells_.empty(); }
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  // Fatal "Illegal Cell selection" outside the array.
  cmcCellObj& Cell(int32_t col, int32_t row) { return cells_[Index(col, row)]; }
  const cmcCellObj& Cell(int32_t col, int32_t row) const { return cells_[Index(col, row)]; }
  bool Contains(int32_t col, int32_t row) const {
    return col >= 0 && row >= 0 && col < columns_ && row < rows_ && Built();
  }
  bool Selectable(int32_t col, int32_t row) const;
  // Walking left from the cell over Tail cells that are not selectable: the
  // column where the walk stops if that cell is selectable, else -1.
  int32_t AnchorColumn(int32_t col, int32_t row) const;

  const cmcCellObj& BasicCell() const { return basic_; }
  const datFont& FontOf(const cmcCellObj& cell) const;
  const cuiSheetStyle& Style() const { return style_; }
  const std::vector<int32_t>& RowLines() const { return row_lines_; }
  const std::vector<int32_t>& ColumnWidths() const { return col_widths_; }
  const std::vector<int32_t>& RowHeights() const { return row_heights_; }
  int32_t PrintScale() const { return options_.print_scale; }
  bool Printing() const { return options_.printing; }
  // The leftmost column and topmost row that hold a selectable cell; the
  // column and row counts when there is none.
  int32_t FirstSelectableCol() const { return first_sel_col_; }
  int32_t FirstSelectableRow() const { return first_sel_row_; }
  int32_t FixedCols() const { return fixed_cols_; }
  int32_t FixedRows() const { return fixed_rows_; }

  // The cells among the first col_end columns and row_end rows that a repaint
  // with these RF_ flags, asked for the reference cell, redraws.
  std::vector<cuiCellPos> RepaintCells(const cmcCellObj& ref, uint8_t flags, int32_t col_end,
                                       int32_t row_end) const;

 private:
  size_t Index(int32_t col, int32_t row) const {
    if (!Contains(col, row)) IllegalCell();
    return static_cast<size_t>(row) * columns_ + col;
  }
  [[noreturn]] static void IllegalCell();
  void BuildBasicCell(cmcGTex& table, const std::string& name);
  // Returns the body's lines up to its end mark, which the rows are parsed from.
  std::vector<std::string> ScanBody(cmcGTex& table, const std::string& name);
  // A loop that would make the sheet longer than kMaxRows is fatal.
  void ApplyDirective(const std::string& line, int32_t k, const std::string& name);
  void ParseRow(std::string_view line, int32_t row, cmcCanvas& measure);
  void MeasureCell(const cmcCellObj& cell, int32_t col, int32_t row, cmcCanvas& measure);

  Options options_;
  cuiSheetStyle style_;
  cmcCellObj basic_;
  std::vector<cmcCellObj> cells_;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<int32_t> row_lines_;
  std::vector<int32_t> col_widths_;
  std::vector<int32_t> row_heights_;
  int32_t first_sel_col_ = 0;
  int32_t first_sel_row_ = 0;
  int32_t fixed_cols_ = 0;
  int32_t fixed_rows_ = 0;
  // Body scan state.
  int32_t loop_start_ = -1;
  int32_t loop_end_ = -1;
  int32_t loop_count_ = -1;
  int32_t loop_body_ = 0;
  // @ch0 to @ch9: they carry over from row to row, which numbers repeated rows.
  int32_t loop_vars_[10] = {};
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/cuiCellPos.h"
#include "ui/cuiSheetModel.h"

class cmcGTex;

// A sheet's cells read as a table: the grid rows below its heading rows (the
// fixed rows), each cell with the heading of its column and the label of its
// row. Built from the overlay without a window; headings and labels are the
// captions of the sheet's label cells, so they do not depend on the image.
class cuiSheetTable {
 public:
  cuiSheetTable(cmcGTex& table, std::string name);
  cuiSheetTable(const cuiSheetTable&) = delete;
  cuiSheetTable& operator=(const cuiSheetTable&) = delete;

  const std::string& Name() const { return name_; }
  const cuiSheetModel& Model() const { return model_; }
  int32_t Columns() const { return model_.Columns(); }
  int32_t Rows() const { return model_.Rows(); }
  // The rows above the table's body; 0 for a page of settings.
  int32_t HeadingRows() const { return model_.FixedRows(); }
  bool HasHeadings() const { return HeadingRows() > 0; }

  const cmcCellObj& Cell(int32_t col, int32_t row) const { return model_.Cell(col, row); }
  // A cell that the handler draws and the user may act on: not a label, not
  // a cell joined to its left neighbour.
  bool Handled(int32_t col, int32_t row) const {
    const cmcCellObj& cell = Cell(col, row);
    return !cell.IsLabel() && !cell.StyleBit(cmcCellObj::kJoinLeft);
  }
  // The captions of the column's label cells in the heading rows, one line
  // under the other; empty without heading rows.
  std::string Heading(int32_t col) const;
  // The heading on one line: its lines joined by a blank, or directly after a
  // line that ends in a hyphen ("Band-" and "width": "Bandwidth").
  std::string HeadingLine(int32_t col) const { return OneLine(Heading(col)); }
  static std::string OneLine(const std::string& text);
  // The label of the cell's row: the nearest label left of the cell; in a row
  // of a list without such a label, the entry's number (its row from 1).
  std::string RowLabel(int32_t col, int32_t row) const;
  // The grid position of the first handled cell with the three values.
  std::optional<cuiCellPos> Find(uint32_t category, int32_t cell_id, int32_t row) const;

 private:
  using Key = std::tuple<uint32_t, int32_t, int32_t>;  // category, cell, row

  std::string name_;
  cuiSheetModel model_;
  using Position = std::pair<Key, cuiCellPos>;

  // Of the first handled cell of each key, row by row, sorted by key.
  std::vector<Position> positions_;
};

/*
 * Moves the current cell of a sheet by keyboard steps or by cell identity, landing on selectable
 * cells. Move first tries the straight line and, if that finds nothing, the nearest selectable
 * cell of the lines beyond. It reports the scrolling as a result and leaves the grid itself to the
 * caller. The model must be built before the cursor is placed.
 */
#include "ui/cuiSheetCursor.h"

#include <cstdlib>

#include "ui/cuiSheetModel.h"

bool cuiSheetCursor::CurrentSelectable() const {
  // Contains goes first because Selectable is fatal outside the array.
  return model_.Contains(current_.col, current_.row) &&
         model_.Selectable(current_.col, current_.row);
}

cuiSheetCursor::Scroll cuiSheetCursor::Move(int32_t dx, int32_t dy) {
  if (dx != 0) dy = 0;
  if (dx == 0 && dy == 0) return {};
  cuiCellPos at = current_;
  if (!StraightPass(dx, dy, at)) NearestPass(dx, dy, at);
  sticky_ = current_;
  Scroll scroll;
  // After a failed move, at lies beyond the edge, which still asks for a scroll. With one fixed
  // row and row 1 the first selectable, moving up from row 1 ends at row -1, so the grid scrolls
  // to top row 1 and shows its beginning.
  if (at.col <= model_.FirstSelectableCol()) scroll.left_col = model_.FixedCols();
  if (at.row <= model_.FirstSelectableRow()) scroll.top_row = model_.FixedRows();
  return scroll;
}

bool cuiSheetCursor::StraightPass(int32_t dx, int32_t dy, cuiCellPos& at) {
  const int32_t cols = model_.Columns();
  const int32_t rows = model_.Rows();
  for (;;) {
    if (Wraps()) {
      // Adding the count keeps the remainder from going negative: in 5 columns, a step left from
      // column 0 gives (0 - 1 + 5) % 5 = 4.
      at = {(at.col + dx + cols) % cols, (at.row + dy + rows) % rows};
      // Back at the start, the line has no other selectable cell; without this test the walk would
      // never end.
      if (at == current_) return false;
    } else {
      at = {at.col + dx, at.row + dy};
      if (!model_.Contains(at.col, at.row)) return false;
    }
    if (model_.Selectable(at.col, at.row)) {
      current_ = at;
      return true;
    }
  }
}

// Steps on from the sticky position of the other axis, at each step drawing
// the position to the nearest selectable cell of the new column (row).
bool cuiSheetCursor::NearestPass(int32_t dx, int32_t dy, cuiCellPos& at) {
  at = {dy != 0 ? sticky_.col : current_.col, dx != 0 ? sticky_.row : current_.row};
  for (;;) {
    at = {at.col + dx, at.row + dy};
    if (!model_.Contains(at.col, at.row)) return false;
    const int32_t nearest = dx != 0 ? NearestSelectable(true, at.col, at.row)
                                    : NearestSelectable(false, at.row, at.col);
    if (nearest >= 0) (dx != 0 ? at.row : at.col) = nearest;
    if (model_.Selectable(at.col, at.row)) {
      current_ = at;
      return true;
    }
  }
}

int32_t cuiSheetCursor::NearestSelectable(bool in_column, int32_t line, int32_t target) const {
  const int32_t count = in_column ? model_.Rows() : model_.Columns();
  // This exceeds any distance within the line, so the first selectable cell is always taken.
  int32_t best = 2 * count;
  int32_t found = -1;
  for (int32_t i = 0; i < count; ++i) {
    const bool selectable = in_column ? model_.Selectable(line, i) : model_.Selectable(i, line);
    if (selectable && std::abs(i - target) < best) {
      best = std::abs(i - target);
      found = i;
    }
  }
  return found;
}

void cuiSheetCursor::PlaceInitial() {
  if (model_.Selectable(0, 0)) current_ = {0, 0};
  // If only (1, 1) is selectable, the move down finds it through NearestPass and the other three
  // leave it there.
  Move(0, 1);
  Move(0, -1);
  Move(1, 0);
  Move(-1, 0);
}

bool cuiSheetCursor::GotoCell(uint32_t category, int32_t cell_id, int32_t row) {
  bool found = false;
  for (int32_t r = 0; r < model_.Rows(); ++r) {
    for (int32_t c = 0; c < model_.Columns(); ++c) {
      const cmcCellObj& cell = model_.Cell(c, r);
      if (cell.Selectable() && cell.Category == category && cell.CellId == cell_id &&
          cell.Row == row) {
        current_ = {c, r};
        found = true;
        break;
      }
    }
  }
  return found;
}

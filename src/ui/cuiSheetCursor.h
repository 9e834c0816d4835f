#pragma once
#include <cstdint>

#include "ui/cuiCellPos.h"

class cuiSheetModel;

// The current cell of a sheet and the rules the sheet moves it by. The window
// shows the current cell and applies the scroll requests; a cell the user
// selects in the grid is reported back with SetCurrent.
class cuiSheetCursor {
 public:
  // Left column and top row the grid is to scroll to; -1 leaves it.
  struct Scroll {
    int32_t left_col = -1;
    int32_t top_row = -1;
  };

  explicit cuiSheetCursor(const cuiSheetModel& model) : model_(model) {}

  cuiCellPos Current() const { return current_; }
  void SetCurrent(cuiCellPos cell) { current_ = cell; }
  bool CurrentSelectable() const;

  // A popup list that fits without scroll bars wraps around at its edges.
  void SetPopupMode(bool on) { popup_mode_ = on; }
  bool PopupMode() const { return popup_mode_; }
  void SetScrollBarsShown(bool shown) { scroll_bars_shown_ = shown; }

  // One step (dx, dy from -1 to 1; dx wins) to a selectable cell.
  Scroll Move(int32_t dx, int32_t dy);
  // Cell (0, 0) if it is selectable, then one move down, up, right and left.
  void PlaceInitial();
  // The first selectable cell of each row with the three values becomes the
  // current cell, the last row that has one winning. False when none has.
  bool GotoCell(uint32_t category, int32_t cell_id, int32_t row);

 private:
  bool StraightPass(int32_t dx, int32_t dy, cuiCellPos& at);
  bool NearestPass(int32_t dx, int32_t dy, cuiCellPos& at);
  // Along column col (moving across) or row row (moving up or down), the
  // index of the selectable cell nearest to target; ties go to the lower
  // index; -1 when there is none.
  int32_t NearestSelectable(bool in_column, int32_t line, int32_t target) const;
  bool Wraps() const { return popup_mode_ && !scroll_bars_shown_; }

  const cuiSheetModel& model_;
  cuiCellPos current_;
  cuiCellPos sticky_;
  bool popup_mode_ = false;
  bool scroll_bars_shown_ = true;
};

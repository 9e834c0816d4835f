/*
 * Turns mouse positions into edits of a grid of 0/1 bytes and reports the dots whose shown value
 * changes. A press anchors a stroke, moves rebuild it through Stroke() and Redraw(), and the
 * release folds it into the base. What shows is base_ combined with stroke_ according to mode_, so
 * a box can shrink again during a drag without losing the dots beneath.
 */
#include "editors/cuiCEditDots.h"

#include <algorithm>

cuiCEditDots::cuiCEditDots(int32_t dot_size, int32_t columns, int32_t rows,
                           const std::vector<uint8_t>& dots)
    : dot_size_(dot_size), columns_(columns), rows_(rows) {
  const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  shown_.assign(count, 0);
  // Values become 0 or 1 because Redraw() combines them bitwise: outside a clearing box a stored 2
  // would give 2 & 1 = 0 and vanish. Missing dots stay 0 and surplus ones are ignored.
  for (size_t i = 0; i < count && i < dots.size(); ++i) shown_[i] = dots[i] ? 1 : 0;
  base_ = shown_;
  stroke_.assign(count, 0);
}

datRect cuiCEditDots::DotRect(int32_t c, int32_t r) const {
  const int32_t left = c * (dot_size_ + 1) + 2;
  const int32_t top = r * (dot_size_ + 1) + 2;
  return {left, top, left + dot_size_, top + dot_size_};
}

datRect cuiCEditDots::Frame() const {
  const datRect last = DotRect(columns_ - 1, rows_ - 1);
  return {0, 0, last.right + 2, last.bottom + 2};
}

cuiCEditDots::Hit cuiCEditDots::HitTest(int32_t x, int32_t y) const {
  // Division truncates towards zero, so with 10-pixel dots x = 0 gives -2 / 11 = 0 and the margin
  // counts as column 0. The gap after a dot belongs to that dot.
  const int32_t c = (x - 2) / (dot_size_ + 1);
  const int32_t r = (y - 2) / (dot_size_ + 1);
  return {c, r, c >= 0 && r >= 0 && c < columns_ && r < rows_};
}

datRect cuiCEditDots::PreviewRect(int32_t c, int32_t r, int32_t width, int32_t height) const {
  const int32_t x0 = (width - kPreviewDot * columns_) / 2;
  const int32_t y0 = (height - kPreviewDot * rows_) / 2;
  const int32_t left = x0 + kPreviewDot * c;
  const int32_t top = y0 + kPreviewDot * r;
  return {left, top, left + kPreviewDot, top + kPreviewDot};
}

void cuiCEditDots::ButtonDown(int32_t x, int32_t y, uint8_t button, uint8_t held) {
  buttons_ = 0;
  const Hit hit = HitTest(x, y);
  if (!hit.inside) return;
  buttons_ = button & (kLeft | kRight);
  if (buttons_ == 0) return;
  // Folds in a stroke still pending from the other button before the anchor moves.
  CommitStroke();
  anchor_col_ = hit.col;
  anchor_row_ = hit.row;
  Move(x, y, held);
}

void cuiCEditDots::Move(int32_t x, int32_t y, uint8_t held) {
  buttons_ &= held;
  if (buttons_ == 0) return;
  Stroke(x, y);
  Redraw();
}

void cuiCEditDots::ButtonUp(int32_t x, int32_t y, uint8_t held) {
  buttons_ &= held;
  CommitStroke();
  // Under Replace an emptied stroke would blank the pattern at the next Redraw(), so the mode goes
  // back to Set after the commit.
  mode_ = Mode::Set;
}

void cuiCEditDots::Stroke(int32_t x, int32_t y) {
  std::fill(stroke_.begin(), stroke_.end(), 0);
  const Hit hit = HitTest(x, y);
  const bool left = (buttons_ & kLeft) != 0;
  switch (tool_) {
    case Tool::Pen:
      mode_ = Mode::Set;
      // The pen writes straight into base_, so dots from earlier moves stay although stroke_ is
      // emptied each time.
      if (hit.inside) base_[Index(hit.col, hit.row)] = left ? 1 : 0;
      break;
    case Tool::Box: {
      mode_ = left ? Mode::Set : Mode::Clear;
      // A box dragged beyond the grid ends at its edge.
      const int32_t c = std::clamp(hit.col, 0, columns_ - 1);
      const int32_t r = std::clamp(hit.row, 0, rows_ - 1);
      for (int32_t j = std::min(r, anchor_row_); j <= std::max(r, anchor_row_); ++j)
        for (int32_t i = std::min(c, anchor_col_); i <= std::max(c, anchor_col_); ++i)
          stroke_[Index(i, j)] = 1;
      break;
    }
    case Tool::Shift: {
      mode_ = Mode::Replace;
      // The whole pattern follows the mouse, wrapping around at the edges.
      const int32_t dc = hit.col % columns_;
      const int32_t dr = hit.row % rows_;
      // Adding columns_ keeps the index from going negative. With 5 columns, anchor 1 and the
      // mouse on 3, dot 3 reads (5 + 1 + 3 - 3) % 5 = 1.
      for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c)
          stroke_[Index(c, r)] = base_[Index((columns_ + anchor_col_ + c - dc) % columns_,
                                             (rows_ + anchor_row_ + r - dr) % rows_)];
      break;
    }
  }
}

void cuiCEditDots::Redraw() {
  for (int32_t r = 0; r < rows_; ++r) {
    for (int32_t c = 0; c < columns_; ++c) {
      const size_t i = Index(c, r);
      uint8_t value = base_[i] | stroke_[i];
      if (mode_ == Mode::Clear) value = base_[i] & !stroke_[i];
      if (mode_ == Mode::Replace) value = stroke_[i];
      if (value == shown_[i]) continue;
      // Stored before the callback, which may read the dot through Shown().
      shown_[i] = value;
      if (on_dot_) on_dot_(c, r);
    }
  }
}

void cuiCEditDots::CommitStroke() {
  Redraw();
  base_ = shown_;
  std::fill(stroke_.begin(), stroke_.end(), 0);
}

void cuiCEditDots::Clear() {
  std::fill(base_.begin(), base_.end(), 0);
  Redraw();
}

std::string cuiCEditDots::Answer() {
  CommitStroke();
  std::string text;
  for (uint8_t dot : shown_) text += dot ? '1' : '0';
  return text;
}

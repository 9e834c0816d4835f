/*
 * Places windows by integer arithmetic: CentreOver centres and then moves each axis through
 * IntoRange, while PlacePopup tries below the cell, then above, then over it.
 */
#include "platform/WindowGeometry.h"

namespace {
// The start of a span of the given length moved inside [low, high).
int32_t IntoRange(int32_t start, int32_t length, int32_t low, int32_t high) {
  if (start < low) return low;
  // Summed in 64 bits so that it cannot overflow; start 90, length 20 and high 100 give 80.
  if (int64_t{start} + length > high) return high - length;
  return start;
}
}  // namespace

datRect CentreOver(const datRect& window, const datRect& control, const datRect& work) {
  const int32_t width = window.Width();
  const int32_t height = window.Height();
  int32_t left = control.left + (control.Width() - width) / 2;
  int32_t top = control.top + (control.Height() - height) / 2;
  left = IntoRange(left, width, work.left, work.right);
  top = IntoRange(top, height, work.top, work.bottom);
  return {left, top, left + width, top + height};
}

PopupPosition PlacePopup(const datRect& cell, int32_t width, int32_t height, const datRect& work) {
  const int32_t x = cell.left;
  const int32_t y = cell.top;
  int32_t top = y + cell.Height();
  bool overlapping = false;
  if (top + height > work.bottom) {
    // No room above either: with work from 0 to 600, y 300 and height 400, top becomes 200.
    if (height >= y - work.top) {
      top = work.bottom - height;
      overlapping = true;
    } else {
      top = y - height;
    }
  }
  int32_t left = x + 8;
  if (left + width > work.right) {
    left = work.right - width;
    // Moves beside the cell, if it fits there, to leave it uncovered.
    if (overlapping && width < x - work.left) left = x - width;
  }
  return {left, top};
}

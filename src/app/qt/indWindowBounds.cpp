/*
 * Shifts a window rectangle, one edge after the other, until enough of it lies on the work area.
 */
#include "app/qt/indWindowBounds.h"

namespace {
constexpr int32_t kReachable = 16;

datRect MovedTo(const datRect& r, int32_t left, int32_t top) {
  return {left, top, left + r.Width(), top + r.Height()};
}
}  // namespace

datRect KeepOnWorkArea(const datRect& window, const datRect& work) {
  datRect w = window;
  if (work.right - kReachable < w.left) w = MovedTo(w, work.right - kReachable, w.top);
  if (work.bottom - kReachable < w.top) w = MovedTo(w, w.left, work.bottom - kReachable);
  if (w.right < work.left + kReachable) w = MovedTo(w, work.left + kReachable - w.Width(), w.top);
  // Comes last, so the top edge wins when the work area is lower than 16 pixels.
  if (w.top < work.top) w = MovedTo(w, w.left, work.top);
  return w;
}

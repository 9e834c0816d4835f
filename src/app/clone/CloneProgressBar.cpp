/*
 * Turns a count of frames into a number of filled segments and paints the bar one segment at a
 * time.
 */
#include "app/clone/CloneProgressBar.h"

#include <algorithm>

#include "platform/cmcCanvas.h"

namespace CloneProgressBar {

int32_t FilledSegments(int32_t frames, int32_t expected) {
  const int32_t most = std::max({expected, frames, 1});
  // 33LL makes the product 64 bits wide, so a large count cannot overflow; 50 frames of 100 give
  // 1650 / 100 = 16.
  return static_cast<int32_t>(33LL * frames / most);
}

void Paint(cmcCanvas& canvas, const datRect& client, int32_t filled) {
  const int32_t w = (client.Width() + 1) / kSegments;
  for (int32_t i = 0; i < kSegments; ++i) {
    const int32_t left = client.left + w * i;
    canvas.SetBrushColor(i < filled ? clSysHighlight : clSysWindow);
    canvas.FillRect({left, client.top, left + w - 1, client.bottom});
    canvas.SetBrushColor(clSysWindow);
    canvas.FillRect({left + w - 1, client.top, left + w, client.bottom});
  }
}

}  // namespace CloneProgressBar

#pragma once
#include <cstdint>

#include "platform/datRect.h"

class cmcCanvas;

// The bar of the "Cloning" window: 32 segments, filled in proportion to the
// frames moved.
namespace CloneProgressBar {

constexpr int32_t kSegments = 32;
// The bar's drawing area is 256 pixels wide and 16 high.
constexpr int32_t kWidth = 256;
constexpr int32_t kHeight = 16;

// 33 × frames / the larger of expected and frames (at least 1), so the bar
// is full only once every frame has moved.
int32_t FilledSegments(int32_t frames, int32_t expected);
// Each segment w = (width + 1) / 32 pixels wide: w - 1 pixels in the highlight
// colour when filled, in the window colour when not, then one pixel of the
// window colour.
void Paint(cmcCanvas& canvas, const datRect& client, int32_t filled);

}  // namespace CloneProgressBar

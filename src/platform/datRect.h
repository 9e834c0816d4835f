#pragma once
#include <cstdint>

// A rectangle in pixels: right and bottom lie just outside it.
struct datRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const datRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

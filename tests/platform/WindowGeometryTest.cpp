/*
 * Checks two pure calculations on screen rectangles: centring a window over a control, and placing
 * a popup next to a cell. Both keep the result inside a work area, which need not start at 0,0.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/WindowGeometry.h"

namespace {

TEST(WindowGeometryTest, CentreOverKeepsTheWindowInTheWorkArea) {
  const datRect work{50, 30, 1050, 830};
  const datRect window{0, 0, 200, 100};
  // The 1 by 1 control shows the rounding: (1 - 200) / 2 is -99, so left is 300 - 99 = 201, where
  // rounding down would give 200. For the control near INT32_MAX the centred left is INT32_MAX -
  // 175, and adding the width of 200 to it would overflow 32 bits, yet the window has to land in
  // the corner.
  const struct {
    datRect control;
    datRect placed;
  } cases[] = {
      {{100, 100, 500, 400}, {200, 200, 400, 300}},    // centred
      {{300, 300, 301, 301}, {201, 251, 401, 351}},    // smaller control: halves toward zero
      {{-300, 300, 0, 500}, {50, 350, 250, 450}},      // against the left
      {{900, 300, 1200, 500}, {850, 350, 1050, 450}},  // against the right
      {{300, -200, 600, 0}, {350, 30, 550, 130}},      // against the top
      {{300, 800, 600, 1000}, {350, 730, 550, 830}},   // against the bottom
      {{INT32_MAX - 100, INT32_MAX - 100, INT32_MAX - 50, INT32_MAX - 50},
       {850, 730, 1050, 830}},                         // far beyond the right and bottom
      {{-500, -500, -300, -300}, {50, 30, 250, 130}},  // top-left corner
  };
  for (const auto& c : cases) {
    const datRect r = CentreOver(window, c.control, work);
    EXPECT_EQ(r, c.placed) << c.control.left << "," << c.control.top << " -> " << r.left << ","
                           << r.top;
  }
}

// The popup goes below the cell and 8 to the right of the cell's left edge, else above the cell,
// else against the bottom of the work area. Ending exactly on the lower edge still fits, 700 + 100
// = 800, but a popup as high as the room above, 500 - 500 = 0, goes to the bottom.
TEST(WindowGeometryTest, PlacePopupBesideTheCell) {
  // At the bottom the popup would cover a cell near the right edge, so it moves to the left of it:
  // 900 - 200 = 700. A width of 900 leaves no room there, and left becomes 1000 - 900 = 100.
  const struct {
    const char* what;
    datRect work;
    datRect cell;  // on the screen
    int32_t width;
    int32_t height;
    int32_t left;
    int32_t top;
  } cases[] = {
      {"below", {0, 0, 1000, 800}, {100, 100, 180, 120}, 200, 100, 108, 120},
      {"just fits below", {0, 0, 1000, 800}, {100, 680, 180, 700}, 200, 100, 108, 700},
      {"above", {0, 0, 1000, 800}, {100, 750, 180, 770}, 200, 100, 108, 650},
      {"over the cell at the bottom", {0, 0, 1000, 800}, {100, 400, 180, 420}, 200, 500, 108, 300},
      {"as high as the room above", {0, 0, 1000, 800}, {100, 500, 180, 520}, 200, 500, 108, 300},
      {"against the right", {0, 0, 1000, 800}, {900, 100, 980, 120}, 200, 100, 800, 120},
      {"above, against the right", {0, 0, 1000, 800}, {900, 750, 980, 770}, 200, 100, 800, 650},
      {"bottom-right corner", {0, 0, 1000, 800}, {900, 400, 980, 420}, 200, 500, 700, 300},
      {"corner without room on the left",
       {0, 0, 1000, 800},
       {900, 400, 980, 420},
       900,
       500,
       100,
       300},
      {"offset work area", {100, 50, 1100, 850}, {1000, 400, 1080, 420}, 200, 500, 800, 350},
      {"offset work area, above", {100, 50, 1100, 850}, {300, 800, 380, 820}, 200, 100, 308, 700},
  };
  for (const auto& c : cases) {
    const PopupPosition p = PlacePopup(c.cell, c.width, c.height, c.work);
    EXPECT_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.top, c.top) << c.what;
  }
}

}  // namespace

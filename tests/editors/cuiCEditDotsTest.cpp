/*
 * Drives the dot grid cuiCEditDots as a window would, with button presses, moves and releases in
 * pixels, and reads back which dots are lit. Make builds the grid and records the dots it reports
 * as changed. Shown gives the state during a drag, and Answer gives the pattern as digits. A
 * stroke needs a press inside the grid before its moves, and the tool is set before the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/cuiCEditDots.h"

namespace {

using Tool = cuiCEditDots::Tool;
constexpr uint8_t kLeft = cuiCEditDots::kLeft;
constexpr uint8_t kRight = cuiCEditDots::kRight;
constexpr int32_t kDot = 12;

// A pattern of 8 x 19 dots lit where lit(c, r) holds.
template <typename Lit>
std::vector<uint8_t> Pattern(Lit lit) {
  std::vector<uint8_t> dots;
  for (int32_t r = 0; r < 19; ++r)
    for (int32_t c = 0; c < 8; ++c) dots.push_back(lit(c, r) ? 1 : 0);
  return dots;
}

std::string Digits(const std::vector<uint8_t>& dots) {
  std::string digits;
  for (uint8_t dot : dots) digits += dot ? '1' : '0';
  return digits;
}

// The centre of a dot of the grid box (or of where it would be).
int32_t X(int32_t c) { return c * (kDot + 1) + 2 + kDot / 2; }

class CEditDotsTest : public ::testing::Test {
 protected:
  void Make(const std::vector<uint8_t>& dots) {
    grid = std::make_unique<cuiCEditDots>(kDot, 8, 19, dots);
    grid->SetOnDot([this](int32_t c, int32_t r) { changed.push_back(c + r * 8); });
  }
  // Drags with one button from dot (c0, r0) through the points given.
  void Drag(uint8_t button, int32_t c0, int32_t r0, const std::vector<std::pair<int, int>>& to) {
    grid->ButtonDown(X(c0), X(r0), button, button);
    for (const auto& [c, r] : to) grid->Move(X(c), X(r), button);
    grid->ButtonUp(X(to.back().first), X(to.back().second), 0);
  }
  std::vector<uint8_t> Shown() const {
    std::vector<uint8_t> dots;
    for (int32_t r = 0; r < 19; ++r)
      for (int32_t c = 0; c < 8; ++c) dots.push_back(grid->Shown(c, r));
    return dots;
  }

  std::unique_ptr<cuiCEditDots> grid;
  std::vector<int32_t> changed;
};

// The frame is 107 wide: two margins of 2, eight dots of 12 and seven gaps of 1. The preview's
// dots are 4 pixels here, so 8 * 4 = 32 leaves 4 on each side of a width of 40, and 19 * 4 = 76
// leaves 12 above and below; dot (1, 1) then starts at 8, 16.
TEST_F(CEditDotsTest, DotsAreLaidOutWithGapsAndAMarginAndThePreviewIsCentred) {
  Make({});
  EXPECT_EQ(grid->DotRect(0, 0), (datRect{2, 2, 14, 14}));
  EXPECT_EQ(grid->DotRect(1, 2), (datRect{15, 28, 27, 40}));
  EXPECT_EQ(grid->Frame(), (datRect{0, 0, 107, 250}));
  const cuiCEditDots::Hit gap = grid->HitTest(14, 27);  // the gap goes with the dot before it
  EXPECT_EQ(gap.col, 0);
  EXPECT_EQ(gap.row, 1);
  EXPECT_TRUE(gap.inside);
  EXPECT_FALSE(grid->HitTest(-20, 5).inside);
  EXPECT_FALSE(grid->HitTest(X(8), 5).inside);
  EXPECT_FALSE(grid->HitTest(5, X(19)).inside);
  EXPECT_EQ(grid->PreviewRect(1, 1, 40, 100), (datRect{8, 16, 12, 20}));
}

TEST_F(CEditDotsTest, TheShiftToolMovesThePatternWrappingAroundTheEdges) {
  struct Case {
    int32_t to_col, to_row;
    int32_t col_shift, row_shift;
  };
  // From dot (2, 5): three to the right; one to the left and two up.
  const Case cases[] = {{5, 5, 3, 0}, {1, 3, -1, -2}};
  const auto lit = [](int32_t c, int32_t r) { return c == 0 || c == 6 || r == 1; };
  for (const Case& k : cases) {
    Make(Pattern(lit));
    grid->SetTool(Tool::Shift);
    grid->ButtonDown(X(2), X(5), kLeft, kLeft);
    grid->Move(X(k.to_col), X(k.to_row), kLeft);
    const auto moved = Pattern([&](int32_t c, int32_t r) {
      // Looks up where a dot came from. Adding 8 or 19 first keeps the remainder from going
      // negative: with a shift of 3, column 1 comes from column 6.
      return lit((c - k.col_shift + 8) % 8, (r - k.row_shift + 19) % 19);
    });
    EXPECT_EQ(Shown(), moved) << "while dragging to " << k.to_col;
    grid->ButtonUp(X(k.to_col), X(k.to_row), 0);
    EXPECT_EQ(grid->Answer(), Digits(moved));
  }
}

// The box runs from the pressed dot to the current one and is limited to the last dot (7, 18).
// Moving on from (6, 17) only enlarges it, as the committed pattern is still untouched.
TEST_F(CEditDotsTest, ARightButtonBoxClearsUpToTheGridsEdgeWhenReleasedOutside) {
  Make(Pattern([](int32_t, int32_t) { return true; }));
  grid->SetTool(Tool::Box);
  grid->ButtonDown(X(5), X(16), kRight, kRight);
  grid->Move(X(6), X(17), kRight);
  grid->Move(X(12), X(30), kRight);  // beyond the right and the bottom edge
  grid->ButtonUp(X(12), X(30), 0);
  EXPECT_EQ(Shown(), Pattern([](int32_t c, int32_t r) { return c < 5 || r < 16; }));
  // A later stroke starts from what was committed.
  grid->ButtonDown(X(0), X(0), kLeft, kLeft);
  grid->Move(X(7), X(18), kLeft);
  grid->ButtonUp(X(7), X(18), 0);
  EXPECT_EQ(Shown(), Pattern([](int32_t, int32_t) { return true; }));
}

// No tool is chosen, so this also shows that a new grid starts with the pen. The point (9, 1) is
// outside and draws nothing, not even the dots on the way to it. Dot (1, 10) is reported as 1 + 10
// * 8 = 81, and the release does not report it again.
TEST_F(CEditDotsTest, ThePenSetsWithTheLeftButtonAndClearsWithTheRight) {
  Make(Pattern([](int32_t c, int32_t r) { return r == 10; }));
  Drag(kLeft, 1, 1, {{2, 1}, {3, 1}, {9, 1}});
  Drag(kRight, 0, 10, {{1, 10}});
  EXPECT_EQ(Shown(), Pattern([](int32_t c, int32_t r) {
              return (r == 1 && c >= 1 && c <= 3) || (r == 10 && c >= 2);
            }));
  EXPECT_EQ(changed, (std::vector<int32_t>{9, 10, 11, 80, 81}));
}

TEST_F(CEditDotsTest, NothingHappensOutsideTheGridOrWithoutAButton) {
  const auto none = Pattern([](int32_t, int32_t) { return false; });
  Make(none);
  // The press misses the grid, so no stroke begins and moving into the grid with the button held
  // must not draw.
  grid->ButtonDown(-30, X(3), kLeft, kLeft);
  grid->Move(X(3), X(3), kLeft);
  grid->ButtonUp(X(3), X(3), 0);
  grid->Move(X(4), X(4), 0);
  grid->ButtonDown(X(4), X(4), 0, 0);  // a middle button
  grid->Move(X(4), X(4), 0);
  EXPECT_EQ(Shown(), none);
  EXPECT_TRUE(changed.empty());
}

// 8 * 19 dots give 152 digits. On the diagonal, dot (0, 0) is digit 0 and dot (1, 1) is digit 9.
TEST_F(CEditDotsTest, ClearEmptiesThePatternAndTheAnswerHasADigitPerDot) {
  Make(Pattern([](int32_t c, int32_t r) { return c == r; }));
  std::string before = grid->Answer();
  ASSERT_EQ(before.size(), 152u);
  EXPECT_EQ(before.substr(0, 10), "1000000001");
  grid->Clear();
  EXPECT_EQ(grid->Answer(), std::string(152, '0'));
}

}  // namespace

/*
 * Drives the cursor of a built sheet with moves, direct positioning and GotoCell, and checks where
 * it lands and which scroll position each move asks for. A move first runs straight along its row
 * or column; if that finds no selectable cell, a second pass looks in the next column or row for
 * the one nearest to a sticky position. Moves update the sticky position, while SetCurrent leaves
 * it alone, so the order of the calls in a test matters. In the returned Scroll, -1 stands for no
 * change on that axis.
 */
#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "ui/SheetTestSupport.h"
#include "ui/cuiSheetCursor.h"

namespace {

class SheetCursorTest : public SheetTest {
 protected:
  cuiSheetCursor& Cursor() { return sheet->Cursor(); }
  cuiSheetCursor::Scroll Move(int32_t dx, int32_t dy) { return Cursor().Move(dx, dy); }
};

TEST_F(SheetCursorTest, InitialCursorMakesFourMovesFromTheTopLeft) {
  // (0, 0) cannot take the cursor: down finds row 1, right row 2 of column 2,
  // left back to column 1.
  Build("", "", {"a|b|c", "d|{S}e|f", "g|h|{S}i"});
  EXPECT_EQ(Current(), (cuiCellPos{1, 1}));
  EXPECT_FALSE(shown.grid_disabled);
}

TEST_F(SheetCursorTest, SelectableTopLeftCellStaysCurrent) {
  Build("", "", {"{S}a|{S}b", "{S}c|d"});
  EXPECT_EQ(Current(), (cuiCellPos{0, 0}));
}

TEST_F(SheetCursorTest, StraightPassSkipsCellsThatCannotTakeTheCursor) {
  Build("", "", {"{S}a|b|{S}c|{S}d", "{S}e|f|g|h", "{S}i|j|k|{S}l"});
  Move(1, 0);
  EXPECT_EQ(Current(), (cuiCellPos{2, 0}));
  Move(1, 0);
  // Starts from (3, 0), which the second move right reached. Cell (3, 1) has no {S}, so the
  // straight pass goes on to row 2.
  Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{3, 2}));
  Move(-1, 1);  // dx wins
  EXPECT_EQ(Current(), (cuiCellPos{0, 2}));
}

TEST_F(SheetCursorTest, SecondPassFindsTheNearestRowOfTheNextColumn) {
  // Right on the last selectable cell of row 0: column 2 has a selectable
  // cell only further down.
  Build("", "", {"a|{S}b|c", "d|e|f", "g|h|{S}i", "j|k|{S}l"});
  ASSERT_EQ(Current(), (cuiCellPos{1, 0}));
  const cuiSheetCursor::Scroll scroll = Move(1, 0);
  EXPECT_EQ(Current(), (cuiCellPos{2, 2}));
  EXPECT_EQ(scroll.left_col, -1);
  EXPECT_EQ(scroll.top_row, -1);
}

TEST_F(SheetCursorTest, NearestRowTiesGoToTheUpperRow) {
  Build("", "", {"a|{S}b|c", "{S}d|e|{S}f", "g|{S}h|i", "j|k|{S}l"});
  Cursor().SetCurrent({1, 0});
  // Cell (1, 1) has no {S}, so the straight pass down column 1 ends in row 2. That makes row 2 the
  // sticky row for the move right.
  Move(0, 1);
  ASSERT_EQ(Current(), (cuiCellPos{1, 2}));
  Move(1, 0);  // column 2: rows 1 and 3 are both one away from row 2
  EXPECT_EQ(Current(), (cuiCellPos{2, 1}));
}

TEST_F(SheetCursorTest, SecondPassStartsFromTheStickyColumn) {
  Build("", "", {"{S}a|b|c|{S}d", "{S}e|f|{S}g|h"});
  ASSERT_EQ(Current(), (cuiCellPos{0, 0}));  // the last of the four moves left it here
  Cursor().SetCurrent({3, 0});               // a click does not change the sticky column
  Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{0, 1}));  // nearest to the sticky column 0, not to 3
  Cursor().SetCurrent({3, 0});
  Move(0, 1);  // the move made column 0 sticky again
  EXPECT_EQ(Current(), (cuiCellPos{0, 1}));
}

TEST_F(SheetCursorTest, StickyPositionFollowsEveryMove) {
  Build("", "", {"{S}a|b|c|{S}d", "{S}e|f|{S}g|h"});
  Move(1, 0);  // to (3, 0), which becomes sticky
  // Cell (3, 1) cannot take the cursor. Of the selectable columns in row 1, column 0 is three away
  // from the sticky column and column 2 is one away, so column 2 wins.
  Move(0, 1);  // nearest to the sticky column 3 in row 1
  EXPECT_EQ(Current(), (cuiCellPos{2, 1}));
}

TEST_F(SheetCursorTest, LeavingTheSelectableCellsScrollsToTheEdges) {
  // Column 1 and row 1 are both the first selectable ones and the first behind the fixed ones, so
  // a scroll to the edge gives 1 here, not 0.
  Build("(FixedCols=1)(FixedRows=1)", "", {"a|b|c", "d|{S}e|{S}f", "g|{S}h|i"});
  ASSERT_EQ(Current(), (cuiCellPos{1, 1}));
  cuiSheetCursor::Scroll scroll = Move(-1, 0);
  EXPECT_EQ(Current(), (cuiCellPos{1, 1}));
  EXPECT_EQ(scroll.left_col, 1);
  EXPECT_EQ(scroll.top_row, 1) << "the row examined last is the first selectable row";
  scroll = Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{1, 2}));
  EXPECT_EQ(scroll.left_col, 1);
  EXPECT_EQ(scroll.top_row, -1);
  // Cell (2, 2) has no {S}, so the second pass goes up to (2, 1). Reaching the first selectable
  // row is what sets top_row to 1.
  scroll = Move(1, 0);
  EXPECT_EQ(Current(), (cuiCellPos{2, 1}));
  EXPECT_EQ(scroll.left_col, -1);
  EXPECT_EQ(scroll.top_row, 1);
  EXPECT_EQ(Move(0, 0).left_col, -1);
}

const std::vector<std::string> kList = {"{S}one", "{S}two", "{S}three", "{S}four", "{S}five"};

// Wrapping needs both popup mode and hidden scroll bars. Both are set before Show, and the wrap is
// checked in both directions: from row 4 down to row 0 and back up again.
TEST_F(SheetCursorTest, PopupListWithoutScrollBarsWrapsAround) {
  Make("", "", kList);
  sheet->SetPopupMode(true);
  Cursor().SetScrollBarsShown(false);
  sheet->Show(canvas, 100);
  Cursor().SetCurrent({0, 4});
  Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{0, 0}));
  Move(0, -1);
  EXPECT_EQ(Current(), (cuiCellPos{0, 4}));
}

// Differs from the wrapping test only in leaving out SetScrollBarsShown(false), so scroll bars
// count as shown unless told otherwise.
TEST_F(SheetCursorTest, PopupListWithScrollBarsStaysAtItsEnds) {
  Make("", "", kList);
  sheet->SetPopupMode(true);
  sheet->Show(canvas, 100);
  Cursor().SetCurrent({0, 4});
  Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{0, 4}));
}

TEST_F(SheetCursorTest, WrapWithoutAnotherSelectableCellStays) {
  Make("", "", {"a", "{S}b", "c"});
  sheet->SetPopupMode(true);
  Cursor().SetScrollBarsShown(false);
  sheet->Show(canvas, 100);
  Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{0, 1}));
}

TEST_F(SheetCursorTest, TenMovesStopAtTheLastRow) {
  Build("", "", {"{S}a", "{S}b", "{S}c", "{S}d", "{S}e", "{S}f"});
  for (int i = 0; i < 10; ++i) Move(0, 1);
  EXPECT_EQ(Current(), (cuiCellPos{0, 5}));
}

// Cell id, category and row position must all match, and the cell must be selectable. Row 1 fails
// for lack of {S}; in row 3 one cell has another category and the other has position 3. That
// leaves rows 0 and 2: the lower row wins, and within it the first column. A failed search returns
// false and leaves the cursor where it was.
TEST_F(SheetCursorTest, GotoCellPicksTheLastMatchingRow) {
  const std::string own = "(%CT_Conv.CL_PersConv_FreqRx[2])";
  Build("", "",
        {"{S}a|{S" + own + "}b", "x|{" + own + "}c", "{S" + own + "}d|{S" + own + "}e",
         "{S(%CT_Aad.CL_PersConv_FreqRx[2])}f|{S(%CT_Conv.CL_PersConv_FreqRx[3])}g"});
  EXPECT_TRUE(Cursor().GotoCell(CT_Conv, CL_PersConv_FreqRx, 2));
  EXPECT_EQ(Current(), (cuiCellPos{0, 2}));
  EXPECT_FALSE(Cursor().GotoCell(CT_Conv, CL_PersConv_FreqRx, 9));
  EXPECT_EQ(Current(), (cuiCellPos{0, 2}));
}

}  // namespace

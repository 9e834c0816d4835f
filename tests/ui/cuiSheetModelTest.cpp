/*
 * Builds sheets from overlay text and checks the cell array that the model makes of them: rows
 * repeated by loops, cells derived from the basic cell, fixed counts, measured sizes, fonts, tail
 * anchors and repaint scopes. Build or Make takes the style, the basic cell and the body lines, in
 * that order. Tests that need a printer or a font height use Make, so that they can set it before
 * Show. Overlay errors end the process with exit code 3, which the death tests check in a child
 * process, leaving the fixture usable afterwards.
 */
#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "ui/SheetTestSupport.h"
#include "ui/cuiSheetModel.h"

namespace {

using Lines = std::vector<std::string>;

class SheetModelTest : public SheetTest {
 protected:
  const cuiSheetModel& Model() { return sheet->Model(); }
  std::string CaptionAt(int32_t col, int32_t row) { return Model().Cell(col, row).GetCaption(); }
};
class SheetModelDeathTest : public SheetModelTest {};

TEST_F(SheetModelDeathTest, BodyWithoutCellsIsFatal) {
  // The empty line may count as a row, but it brings no column. The empty body and the loop
  // without lines inside it bring no row, so all three end up without a cell.
  for (const Lines& body : {Lines{""}, Lines{}, Lines{":(LoopFrom 2)", ":(LoopTo)"}}) {
    EXPECT_EXIT(Build("", "", body), ::testing::ExitedWithCode(3), "^Illegal Cell assign\n");
  }
}

// A sheet may have 10000 rows; a loop that would make more is an overlay error.
TEST_F(SheetModelDeathTest, ALoopBeyondTheRowsOfASheetIsFatal) {
  // 4999 repetitions of two lines plus "h" and "t" make 1 + 9998 + 1 = 10000 rows, exactly the
  // limit.
  Build("", "", {"h", ":(LoopFrom 4999)", "a", "b", ":(LoopTo)", "t"});
  EXPECT_EQ(Model().Rows(), 10000);
  // 5000 repetitions give 10002 rows. With 2000000000 the two lines would give 4000000000 rows,
  // more than an int32_t can hold, so the limit must be caught without an overflow hiding it.
  for (const char* count : {"5000", "2000000000"}) {
    EXPECT_EXIT(
        Build("", "", {"h", ":(LoopFrom " + std::string(count) + ")", "a", "b", ":(LoopTo)", "t"}),
        ::testing::ExitedWithCode(3), "^Sheet 'S' would have more than 10000 rows.\n$")
        << count;
  }
}

// A sheet may have 100000 cells (a bar at the end of a row adds none): a long
// row in a long loop would otherwise take gigabytes before a cell is drawn.
TEST_F(SheetModelDeathTest, RowsAndColumnsBeyondTheCellsOfASheetAreFatal) {
  // 100 bars make 100 cells, and 1000 rows of them reach 100000 exactly. One more bar gives
  // 101000. The case with 9999 rows stays below the row limit, so it is the cell limit that
  // reports it.
  Build("", "", {":(LoopFrom 1000)", std::string(100, '|'), ":(LoopTo)"});
  EXPECT_EQ(Model().Rows(), 1000);
  EXPECT_EQ(Model().Columns(), 100);
  for (const Lines& body : {Lines{":(LoopFrom 1000)", std::string(101, '|'), ":(LoopTo)"},
                            Lines{":(LoopFrom 9999)", std::string(8000, '|'), ":(LoopTo)"}}) {
    EXPECT_EXIT(Build("", "", body), ::testing::ExitedWithCode(3),
                "^Sheet 'S' would have more than 100000 cells.\n$")
        << body[0];
  }
}

TEST_F(SheetModelDeathTest, CellOutsideTheArrayIsFatal) {
  Build("", "", {"a|b|c"});
  // Column numbers run from 0 to 2 here, so 3 is the first one past the end.
  EXPECT_EXIT(Model().Cell(3, 0), ::testing::ExitedWithCode(3), "^Illegal Cell selection\n");
  EXPECT_EXIT(Model().Cell(0, -1), ::testing::ExitedWithCode(3), "^Illegal Cell selection\n");
}

TEST_F(SheetModelDeathTest, MissingSectionIsFatal) {
  // The overlay is written by hand because it has to lack the basic cell section; the message must
  // name that section.
  UseOverlay("#S_Style\n\n#S_Cells\na\n#End_Of_Ovl\n");
  cuiSheetCore core(cmcGTex::Global(), nullptr, "S", nullptr, 0, 0);
  EXPECT_EXIT(core.Show(canvas, 100), ::testing::ExitedWithCode(3), "S_BasicCell");
}

struct LoopCase {
  const char* name;
  Lines body;
  // For each sheet row, the index of the body line it came from. Loop lines are counted in the
  // index but make no row.
  std::vector<int32_t> row_lines;
  // Makes gtest print the case name in a failure message rather than the bytes of the struct.
  friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class SheetLoopTest : public SheetModelTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SheetLoopTest, RowLinesFollowTheLoops) {
  Build("", "", GetParam().body);
  EXPECT_EQ(Model().RowLines(), GetParam().row_lines);
  EXPECT_EQ(Model().Rows(), static_cast<int32_t>(GetParam().row_lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Body, SheetLoopTest,
    ::testing::Values(
        LoopCase{"TwoLinesThreeTimes",
                 {"h", ":(LoopFrom 3)", "a", "b", ":(LoopTo)", "t"},
                 {0, 2, 3, 2, 3, 2, 3, 5}},
        LoopCase{"CountZeroRunsOnce", {":(LoopFrom 0)", "a", ":(LoopTo)"}, {1}},
        LoopCase{"CountOneRunsOnce", {":(LoopFrom 1)", "a", ":(LoopTo)"}, {1}},
        LoopCase{"NoCountIsIgnored", {":(LoopFrom )", "a", ":(LoopTo)", "b"}, {1, 3}},
        LoopCase{"TextAroundItemsIsIgnored", {": x (LoopFrom 2) y", "a", ":(LoopTo)z"}, {1, 1}},
        LoopCase{"TwoLoops",
                 {":(LoopFrom 2)", "a", ":(LoopTo)", ":(LoopFrom 2)", "b", ":(LoopTo)"},
                 {1, 1, 4, 4}},
        LoopCase{"EmptyLinesAreRows", {"", "a", ""}, {0, 1, 2}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SheetModelTest, RepeatedRowsAreParsedAgainWithTheLoopVariables) {
  // Advanced before the caption: the repetitions count from 1.
  Build("", "", {":(LoopFrom 3)", "{(@ch0++)}\\(@ch0)|\\(@ch1)|{(@ch1++)}", ":(LoopTo)"});
  // The third cell advances @ch1 only after the second has used it, so the cells of a row must be
  // parsed from left to right.
  for (int32_t r = 0; r < 3; ++r) {
    EXPECT_EQ(CaptionAt(0, r), std::to_string(r + 1));
    EXPECT_EQ(CaptionAt(1, r), std::to_string(r));  // advanced after it: from 0
  }
}

TEST_F(SheetModelTest, LoopVariableGivesRowPositions) {
  Build("", "",
        {"{(@ch0=5)}", ":(LoopFrom 2)", "{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])(@ch0++)}",
         ":(LoopTo)"});
  // The item that reads @ch0 stands before the one that advances it, so the first repetition still
  // gets 5 and the second gets 6.
  EXPECT_EQ(Model().Cell(0, 1).Row, 5);
  EXPECT_EQ(Model().Cell(0, 2).Row, 6);
  EXPECT_EQ(Model().Cell(0, 2).Category, static_cast<uint32_t>(CT_Conv));
}

TEST_F(SheetModelTest, ShortRowLeavesPlainLabels) {
  Build("", "{S>(Color=clRed)}basic", {"a|b|c", "x"});
  EXPECT_EQ(Model().Columns(), 3);
  EXPECT_TRUE(Model().Cell(0, 1).Selectable());
  // Cells the row never defined do not take over the basic cell: its red colour, its {S} and its
  // right alignment are all absent, and Template is null.
  for (int32_t c : {1, 2}) {
    const cmcCellObj& cell = Model().Cell(c, 1);
    EXPECT_EQ(cell.CellId, CL_None);
    EXPECT_EQ(cell.Color, clSysWindow);
    EXPECT_FALSE(cell.Selectable());
    EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignLeft);
    EXPECT_EQ(cell.Template, nullptr);
  }
}

TEST_F(SheetModelTest, EmptyDefinitionBetweenBarsIsTheBasicCell) {
  Build("", "{S>(Color=clRed)(%CL_Person_OwnPrefix)}basic", {"a||c", "d|"});
  EXPECT_EQ(Model().Columns(), 3);
  // Nothing between two bars still counts as a definition. The cell takes colour, alignment,
  // selectability and cell id from the basic cell, but not its caption "basic".
  const cmcCellObj& middle = Model().Cell(1, 0);
  EXPECT_TRUE(middle.Selectable());
  EXPECT_EQ(middle.Color, 0x0000FFu);
  EXPECT_EQ(middle.HAlign(), cmcCellObj::AlignRight);
  EXPECT_EQ(middle.CellId, CL_Person_OwnPrefix);
  EXPECT_EQ(middle.GetCaption(), "");
  EXPECT_EQ(CaptionAt(2, 0), "c");
  // The bar at the end of "d|" made no cell: column 1 of row 1 is a plain label.
  EXPECT_EQ(Model().Cell(1, 1).Template, nullptr);
  EXPECT_EQ(Model().Cell(0, 1).Template, &Model().BasicCell());
}

struct FixedCase {
  const char* name;
  const char* style;
  int32_t cols;
  int32_t rows;
  friend void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }
};

class SheetFixedTest : public SheetModelTest, public ::testing::WithParamInterface<FixedCase> {};

// The grid is three by three, so at most two columns and two rows can be fixed: 5 and 9 both
// become 2. A negative count becomes 0.
TEST_P(SheetFixedTest, FixedCountsLeaveOneScrollingColumnAndRow) {
  Build(GetParam().style, "", {"a|b|c", "d", "e"});
  EXPECT_EQ(Model().FixedCols(), GetParam().cols);
  EXPECT_EQ(Model().FixedRows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Style, SheetFixedTest,
    ::testing::Values(FixedCase{"BeyondTheGrid", "(FixedCols=5)(FixedRows=9)", 2, 2},
                      FixedCase{"Within", "(FixedCols=1)(FixedRows=1)", 1, 1},
                      FixedCase{"None", "", 0, 0}, FixedCase{"Negative", "(FixedCols=-3)", 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(SheetModelTest, FitWidthAndHeightMeasureTheCaptionOnTheCanvas) {
  // The recording canvas measures 8 pixels a byte and 16 a line.
  Build("", "", {"{W}abc\\nlonger|{H}x\\ny\\nz|{W}", "{WH}ab|plain"});
  // Column 0 takes its longest line, "longer": 6 * 8 plus a margin of 8, which beats "ab" with 24.
  // Column 1 has no {W} and keeps the default of 1. Column 2 fits an empty caption, so only the
  // margin is left.
  EXPECT_EQ(Model().ColumnWidths(), (std::vector<int32_t>{6 * 8 + 8, 1, 8}));
  // Row 0 is set by the three lines of the {H} cell, plus a margin of 2. The two-line caption
  // beside it has no {H} and does not count.
  EXPECT_EQ(Model().RowHeights(), (std::vector<int32_t>{3 * 16 + 2, 16 + 2}));
}

TEST_F(SheetModelTest, PrintScaleSizesDefaultsAndMargins) {
  Make("", "", {"{W}abcd|b", "{H}c"});
  sheet->SetPrinter(600);  // scale 5
  sheet->Show(canvas, 100);
  EXPECT_EQ(Model().PrintScale(), 5);
  // The scale multiplies the default size and the margins, not the measured text: the margin of 8
  // becomes 40, the one of 2 becomes 10, and a column or row without fitting gets 5 instead of 1.
  EXPECT_EQ(Model().ColumnWidths(), (std::vector<int32_t>{4 * 8 + 40, 5}));
  EXPECT_EQ(Model().RowHeights(), (std::vector<int32_t>{5, 16 + 10}));
}

TEST_F(SheetModelTest, EveryCellsFontGoesOnTheMeasuringCanvas) {
  // "b" inherits its font from the basic cell, and "c" sets its font on the canvas although it
  // asks for no fitting. The undefined cell beside "c" adds no call.
  Build("", "{(Font=,Basic)}", {"{W(Font=,Own)}a|{W}b", "{(Font=,Last)}c"});
  std::vector<std::string> fonts;
  for (const std::string& call : canvas.Calls())
    if (call.rfind("Font ", 0) == 0) fonts.push_back(call);
  EXPECT_EQ(fonts, (std::vector<std::string>{"Font Own", "Font Basic", "Font Last"}));
}

struct FontCase {
  const char* name;
  int32_t dpi;  // 0: on screen
  const char* style;
  int32_t font_height;
  int32_t percent;
  int32_t expected;
  friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
};

class SheetFontTest : public SheetModelTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(SheetFontTest, BasicCellGetsTheSheetFontSize) {
  const FontCase& c = GetParam();
  Make(c.style, "{(Font=,,,-20,,,)}", {"a"});
  // Without this call the sheet stays in screen mode, where the print ratio must have no effect.
  if (c.dpi) sheet->SetPrinter(c.dpi);
  sheet->SetFontHeight(c.font_height);
  sheet->Show(canvas, c.percent);
  ASSERT_TRUE(Model().BasicCell().Font.has_value());
  EXPECT_EQ(Model().BasicCell().Font->height, c.expected);
}

// With a font height of 0, the basic cell's own -20 is scaled by the percentage: 150 gives -30,
// and 33 gives -6.6, cut to -6. Any other height replaces it and ignores the percentage. When
// printing, PrintFontRatio then applies: 50 turns -44 into -22.
INSTANTIATE_TEST_SUITE_P(
    Basic, SheetFontTest,
    ::testing::Values(FontCase{"Percentage", 0, "", 0, 150, -30},
                      FontCase{"PercentageTruncates", 0, "", 0, 33, -6},
                      FontCase{"AbsoluteHeight", 0, "", -44, 150, -44},
                      FontCase{"RatioOnlyWhenPrinting", 0, "(PrintFontRatio=50)", -44, 100, -44},
                      FontCase{"PrintRatio", 600, "(PrintFontRatio=50)", -44, 100, -22},
                      FontCase{"PrintWithoutRatio", 600, "", -44, 100, -44}),
    [](const auto& info) { return info.param.name; });

TEST_F(SheetModelTest, FirstSelectableColumnAndRowAreFoundSeparately) {
  Build("", "", {"a|b|c", "d|e|{S}f", "g|{S}h|i"});
  // Column 1 comes from "h" and row 1 from "f"; the cell (1, 1) where they cross is not selectable
  // itself. Callers must not take the pair for a cursor position.
  EXPECT_EQ(Model().FirstSelectableCol(), 1);
  EXPECT_EQ(Model().FirstSelectableRow(), 1);
  Build("", "", {"a|b"});
  // With nothing selectable, both results are one past the end, that is the column count 2 and the
  // row count 1.
  EXPECT_EQ(Model().FirstSelectableCol(), 2);
  EXPECT_EQ(Model().FirstSelectableRow(), 1);
}

TEST_F(SheetModelTest, AnchorOfTailCells) {
  Build("", "", {"{S}v|{T}unit|{T}more|x|{T}orphan", "{T}first|{ST}own"});
  // A tail cell leads left through other tail cells to a selectable one, so "more" passes "unit"
  // and reaches "v". "x" is neither tail nor selectable and has no anchor, which also cuts off
  // "orphan". "first" has nothing to its left, while "own" is selectable and therefore its own
  // anchor.
  EXPECT_EQ(Model().AnchorColumn(2, 0), 0);
  EXPECT_EQ(Model().AnchorColumn(1, 0), 0);
  EXPECT_EQ(Model().AnchorColumn(0, 0), 0);
  EXPECT_EQ(Model().AnchorColumn(3, 0), -1);
  EXPECT_EQ(Model().AnchorColumn(4, 0), -1);
  EXPECT_EQ(Model().AnchorColumn(0, 1), -1);
  EXPECT_EQ(Model().AnchorColumn(1, 1), 1);
}

struct RepaintCase {
  const char* name;
  uint8_t flags;
  std::vector<cuiCellPos> cells;
  friend void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }
};

class SheetRepaintTest : public SheetModelTest,
                         public ::testing::WithParamInterface<RepaintCase> {};

// Column 0: the reference's category and row positions 3, 4, 5, 7; column 1 the
// same cell id in another category; column 2 labels with the same row positions.
TEST_P(SheetRepaintTest, CellsOfTheRepaintScope) {
  Build("", "",
        {"{(%CT_Conv.CL_PersConv_FreqRx[3])}|{(%CT_Aad.CL_PersConv_FreqRx[4])}|{(%CT_Conv.[4])}",
         "{(%CT_Conv.CL_PersConv_FreqRx[4])}|{(%CT_Conv.CL_PersConv_FreqTx[4])}|x",
         "{(%CT_Conv.CL_PersConv_FreqTx[5])}|{(%CT_Aad.CL_PersConv_FreqTx[4])}|x",
         "{(%CT_Conv.CL_PersConv_FreqRx[7])}|x|x"});
  const cmcCellObj& ref = Model().Cell(0, 1);  // FreqRx of row position 4
  // The end of 99 lies far outside the grid, so the scan has to stop at the real columns and rows.
  std::vector<cuiCellPos> got = Model().RepaintCells(ref, GetParam().flags, 99, 99);
  EXPECT_EQ(got, GetParam().cells);
}

// Cells are listed row by row, from left to right. Cell needs the same cell id and row position
// but ignores the category. Record gives position 4 in the reference's category, and also (1, 0),
// which shares its cell id. Neighbours stays in the category and takes positions 3 to 5, so
// position 7 is out. All takes the cells with a cell id, which excludes (2, 0), whose definition
// has only a category and a position.
INSTANTIATE_TEST_SUITE_P(
    Flags, SheetRepaintTest,
    ::testing::Values(RepaintCase{"None", 0, {}}, RepaintCase{"Cell", RF_Cell, {{1, 0}, {0, 1}}},
                      RepaintCase{"SameId", RF_SameId, {{0, 0}, {1, 0}, {0, 1}, {0, 3}}},
                      RepaintCase{"Record", RF_Record, {{1, 0}, {0, 1}, {1, 1}}},
                      RepaintCase{"Neighbours", RF_Neighbours, {{0, 0}, {0, 1}, {1, 1}, {0, 2}}},
                      RepaintCase{
                          "All", RF_All, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SheetModelTest, RepaintScopeStopsAtTheGivenEnd) {
  Build("", "",
        {"{(%CL_Person_OwnPrefix)}|{(%CL_Person_OwnPrefix)}", "{(%CL_Person_OwnPrefix)}|x"});
  // The end is exclusive: the matching cells in column 1 and in row 1 are left out.
  EXPECT_EQ(Model().RepaintCells(Model().Cell(0, 0), RF_All, 1, 1),
            (std::vector<cuiCellPos>{{0, 0}}));
}

}  // namespace

/*
 * Draws single cells of small sheets onto a recording canvas and compares the recorded calls. A
 * test creates the sheet with Make or Build, sets the handler's answers, then calls Draw, which
 * paints one cell into a rectangle of the test's choice. Build shows the sheet at once, so tests
 * that need a printer or popup mode call Make, change the mode and only then call Show.
 * Parameterized fixtures cover alignment, highlighting and the place of the warning mark.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "cells/CellIds.h"
#include "ui/SheetTestSupport.h"
#include "ui/cuiCellPainter.h"

namespace {

// Gives eight hexadecimal digits, the form in which the canvas records brush and font colours;
// clYellow, for example, becomes 0000FFFF.
std::string Color(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", c);
  return buf;
}

class CellPainterTest : public SheetTest {
 protected:
  const datRect kRect{10, 20, 110, 60};

  cuiCellPainter::Drawn Draw(int32_t col, int32_t row, const datRect& rect,
                             cuiCellPainter::State state = {}) {
    // Without this, calls left from Show or an earlier Draw would mix with this cell's, and
    // FirstBrush could return an old brush.
    canvas.ClearCalls();
    return sheet->DrawCell(col, row, rect, canvas, state);
  }
  std::vector<std::string> CallsOf(const std::string& kind) const {
    std::vector<std::string> found;
    for (const std::string& call : canvas.Calls())
      if (call.rfind(kind + " ", 0) == 0) found.push_back(call);
    return found;
  }
  // The first brush is the cell's background. at() throws when there was no brush call, so a
  // missing background fails the test.
  std::string FirstBrush() const { return CallsOf("Brush").at(0); }
  std::string LastFontColor() const {
    const auto colors = CallsOf("FontColor");
    return colors.empty() ? "" : colors.back();
  }
};

TEST_F(CellPainterTest, NothingIsDrawnBeforeTheBuild) {
  Make("", "", {"a"});
  const cuiCellPainter::Drawn drawn = Draw(0, 0, kRect);
  EXPECT_EQ(drawn.cell, nullptr);
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(CellPainterTest, LabelShowsItsCaptionWithoutTheHandler) {
  Build("", "", {"caption"});
  const cuiCellPainter::Drawn drawn = Draw(0, 0, kRect);
  EXPECT_EQ(drawn.text, "caption");
  EXPECT_EQ(drawn.cell, &sheet->Model().Cell(0, 0));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(CallsOf("Fill"), (std::vector<std::string>{"Fill 10,20,110,60"}));
  // Text starts 4 to the right of and 1 below the corner of kRect: 10 + 4 and 20 + 1.
  EXPECT_EQ(CallsOf("Text"), (std::vector<std::string>{"Text 14,21 caption"}));
}

TEST_F(CellPainterTest, OtherCellsTakeTheHandlersTextThroughTheDrawingCapsule) {
  Build("", "", {"{(%CL_Person_OwnPrefix)}ignored"});
  answers[CL_Person_OwnPrefix] = {"0123"};
  const cuiCellPainter::Drawn drawn = Draw(0, 0, kRect);
  EXPECT_EQ(drawn.text, "0123");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(notifies[0]);
  EXPECT_EQ(calls[0].Cell, &sheet->Model().Cell(0, 0));
  EXPECT_EQ(calls[0].Canvas, &canvas);
  EXPECT_EQ(calls[0].CellRect, kRect);
  EXPECT_EQ(calls[0].Grid, nullptr);
  EXPECT_EQ(calls[0].Action, 0);
  EXPECT_EQ(CallsOf("Text"), (std::vector<std::string>{"Text 14,21 0123"}));
}

struct LayoutCase {
  const char* name;
  const char* attributes;
  int32_t dpi;  // 0: on screen
  const char* text;
  std::vector<std::string> lines;
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class CellLayoutTest : public CellPainterTest, public ::testing::WithParamInterface<LayoutCase> {};

// The rectangle is 100 wide and 40 high; text is 8 pixels a byte, 16 a line.
TEST_P(CellLayoutTest, TextIsPlacedByTheAlignment) {
  const LayoutCase& c = GetParam();
  Make("", "", {std::string("{") + c.attributes + "(%CL_Person_OwnPrefix)}"});
  if (c.dpi) sheet->SetPrinter(c.dpi);
  sheet->Show(canvas, 100);
  answers[CL_Person_OwnPrefix] = {c.text};
  Draw(0, 0, kRect);
  EXPECT_EQ(CallsOf("Text"), c.lines);
}

// "ab" is 16 wide and 16 high. Centred, it starts at 10 + (100 - 16) / 2 = 52 and 20 + (40 - 16) /
// 2 = 32. At the right and bottom, gaps of 3 and 1 remain: 110 - 16 - 3 = 91 and 60 - 16 - 1 = 43.
// Two lines are 32 high and start at 24, each centred by its own width. At 600 dpi the gaps grow
// to 20 on the left, 19 on the right and 5 above and below.
INSTANTIATE_TEST_SUITE_P(
    Align, CellLayoutTest,
    ::testing::Values(
        LayoutCase{"LeftTop", "<~", 0, "ab", {"Text 14,21 ab"}},
        LayoutCase{"CentreMiddle", "^-", 0, "ab", {"Text 52,32 ab"}},
        LayoutCase{"RightBottom", ">_", 0, "ab", {"Text 91,43 ab"}},
        LayoutCase{
            "LinesCentredEachOnItsOwn", "^-", 0, "a\nbcd", {"Text 56,24 a", "Text 48,40 bcd"}},
        LayoutCase{"PrintScaleLeftTop", "<~", 600, "ab", {"Text 30,25 ab"}},
        LayoutCase{"PrintScaleRightBottom", ">_", 600, "ab", {"Text 75,39 ab"}},
        LayoutCase{"EmptyText", "", 0, "", {"Text 14,21 "}}),
    [](const auto& info) { return info.param.name; });

struct HighlightCase {
  const char* name;
  bool popup;
  cuiCellPainter::State state;
  TColor brush;
  bool highlight_text;
  friend void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }
};

class CellHighlightTest : public CellPainterTest,
                          public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(CellHighlightTest, CurrentCellIsHighlighted) {
  const HighlightCase& c = GetParam();
  Make("", "{(Color=clYellow)}", {"{S}current|{S}other"});
  sheet->SetPopupMode(c.popup);
  sheet->Show(canvas, 100);
  Draw(0, 0, kRect, c.state);
  EXPECT_EQ(FirstBrush(), "Brush " + Color(c.brush));
  EXPECT_EQ(LastFontColor(), c.highlight_text ? "FontColor " + Color(clSysHighlightText) : "");
  Draw(1, 0, kRect, c.state);
  EXPECT_EQ(FirstBrush(), "Brush " + Color(0x00FFFF));
  EXPECT_EQ(LastFontColor(), "");
}

// An open editor keeps the cell's own background but still sets the highlight text colour; a popup
// list highlights even without the focus.
INSTANTIATE_TEST_SUITE_P(
    State, CellHighlightTest,
    ::testing::Values(HighlightCase{"Focused", false, {true, false}, clSysHighlight, true},
                      HighlightCase{"Unfocused", false, {false, false}, clSysBtnFace, false},
                      HighlightCase{"PopupList", true, {false, false}, clSysHighlight, true},
                      HighlightCase{"EditorOpen", false, {true, true}, 0x00FFFF, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(CellPainterTest, CurrentCellThatCannotTakeTheCursorIsNotHighlighted) {
  Build("", "", {"label"});
  // The cursor rests on the label because the sheet has no cell marked S; that alone gives no
  // highlight.
  ASSERT_EQ(Current(), (cuiCellPos{0, 0}));
  Draw(0, 0, kRect, {true, false});
  EXPECT_EQ(FirstBrush(), "Brush " + Color(clSysWindow));
}

TEST_F(CellPainterTest, TailCellsOfTheCurrentRowHighlightWithTheirCell) {
  Build("", "", {"{S}v|{T}unit|{T}more|x|{T}orphan", "{S}w|{T}unit"});
  const cuiCellPainter::State focused{true, false};
  for (int32_t col : {1, 2}) {
    Draw(col, 0, kRect, focused);
    EXPECT_EQ(FirstBrush(), "Brush " + Color(clSysHighlight)) << col;
  }
  // Column 3 is no tail, column 4 is a tail of x and not of the current cell, and (1, 1) is a tail
  // in another row.
  for (const cuiCellPos cell : {cuiCellPos{3, 0}, cuiCellPos{4, 0}, cuiCellPos{1, 1}}) {
    Draw(cell.col, cell.row, kRect, focused);
    EXPECT_EQ(FirstBrush(), "Brush " + Color(clSysWindow)) << cell.col << "," << cell.row;
  }
}

TEST_F(CellPainterTest, JoinedCellDrawsItsLeftNeighbourAcrossTheColumns) {
  Build("", "", {"{SW}abcdefgh|{+}|{+}|x"});  // column 0 is 72 wide, the others 1
  // Column 0 ends at 8 x 8 + 8 = 72, so column 2 runs from 73 to 74. Only that strip is filled,
  // yet the text starts at 0 + 4, where the left cell itself would place it.
  const cuiCellPainter::Drawn drawn = Draw(2, 0, {73, 0, 74, 16}, {true, false});
  EXPECT_EQ(drawn.cell, &sheet->Model().Cell(0, 0));
  EXPECT_EQ(drawn.text, "abcdefgh");
  EXPECT_EQ(CallsOf("Fill"), (std::vector<std::string>{"Fill 73,0,74,16"}));
  EXPECT_EQ(CallsOf("Text"), (std::vector<std::string>{"Text 4,1 abcdefgh"}));
  EXPECT_EQ(FirstBrush(), "Brush " + Color(clSysHighlight));
}

TEST_F(CellPainterTest, PrintingDrawsWhiteOrGreyBackgrounds) {
  Make("", "", {"plain|{(Color=clWhite)}white|{(Color=clYellow)(%CL_Person_OwnPrefix)}yellow"});
  sheet->SetPrinter(600);
  sheet->Show(canvas, 100);
  // The red must not survive: the last font colour has to be the painter's own black or white.
  // Only column 2 has a cell id; the labels are drawn without the handler.
  script = [](cmcCellCapsule& c) {
    c.Canvas->SetFontColor(clRgbRed);  // a codec may colour its text
    return CR_None;
  };
  const std::pair<int32_t, TColor> cases[] = {{0, 0xFFFFFF}, {1, 0xFFFFFF}, {2, 0x606060}};
  for (const auto& [col, background] : cases) {
    Draw(col, 0, kRect, {true, false});
    EXPECT_EQ(FirstBrush(), "Brush " + Color(background)) << col;
    EXPECT_EQ(LastFontColor(), "FontColor " + Color(background == 0x606060 ? 0xFFFFFF : 0)) << col;
  }
}

TEST_F(CellPainterTest, PrintingHighlightsNothing) {
  Make("", "", {"{S}current"});
  sheet->SetPrinter(600);
  sheet->Show(canvas, 100);
  Draw(0, 0, kRect, {true, false});
  EXPECT_EQ(FirstBrush(), "Brush " + Color(0xFFFFFF));
}

TEST_F(CellPainterTest, UnderlineAlongTheBottomEdge) {
  Build("", "", {"{B}plain|{B(Color=clYellow)}yellow"});
  Draw(0, 0, kRect);
  // Brush 0 is the background and brush 1 the underline, a strip one pixel high at the bottom:
  // grey on the default background, white on yellow, black in print.
  EXPECT_EQ(CallsOf("Brush").at(1), "Brush " + Color(0x808080));
  EXPECT_EQ(CallsOf("Fill").at(1), "Fill 10,59,110,60");
  Draw(1, 0, kRect);
  EXPECT_EQ(CallsOf("Brush").at(1), "Brush " + Color(0xFFFFFF));
  Make("", "", {"{B}plain"});
  sheet->SetPrinter(600);
  sheet->Show(canvas, 100);
  Draw(0, 0, kRect);
  EXPECT_EQ(CallsOf("Brush").at(1), "Brush " + Color(0));
}

struct MarkCase {
  const char* name;
  const char* align;
  const char* text;
  uint8_t place;
  int32_t x;
  friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class CellMarkTest : public CellPainterTest, public ::testing::WithParamInterface<MarkCase> {};

// The images are 16 wide and 12 high; the rectangle runs from 10 to 110.
TEST_P(CellMarkTest, WarningMarkPlace) {
  const MarkCase& c = GetParam();
  Build("", "", {std::string("{") + c.align + "(%CL_Person_OwnPrefix)}"});
  answers[CL_Person_OwnPrefix] = {c.text, true, c.place};
  const cuiCellPainter::Drawn drawn = Draw(0, 0, kRect);
  EXPECT_TRUE(drawn.warning);
  EXPECT_EQ(CallsOf("Image"), (std::vector<std::string>{"Image " + std::to_string(c.x) + ",47 5"}));
}

// The mark's top is 60 - 12 - 1 = 47 and its rightmost place is 110 - 16 - 1 = 93. After
// left-aligned "ab" it stands at 14 + 16 = 30. Twelve characters end at 14 + 96 = 110 and
// right-aligned "ab" at 91 + 16 = 107, so both marks are held at 93.
INSTANTIATE_TEST_SUITE_P(
    Place, CellMarkTest,
    ::testing::Values(MarkCase{"RightAlignedAutoAtTheLeftEdge", ">", "ab", MP_Auto, 10},
                      MarkCase{"LeftAlignedAutoAfterTheText", "<", "ab", MP_Auto, 30},
                      MarkCase{"AfterTheLastLine", "<", "long line\nab", MP_Auto, 30},
                      MarkCase{"AfterTextStopsBeforeTheRightEdge", "<", "0123456789ab", MP_Auto,
                               93},
                      MarkCase{"Left", "^", "ab", MP_Left, 10},
                      MarkCase{"Right", "<", "ab", MP_Right, 93},
                      MarkCase{"AfterTextOfARightAlignedCell", ">", "ab", MP_AfterText, 93}),
    [](const auto& info) { return info.param.name; });

TEST_F(CellPainterTest, HandlerMayRealignTheCellBeforeTheLayout) {
  Build("", "", {"{<(%CL_Person_OwnPrefix)}"});
  answers[CL_Person_OwnPrefix] = {"ab", true};
  script = [](cmcCellCapsule& c) {
    c.Cell->SetHAlign(cmcCellObj::AlignRight);
    return CR_None;
  };
  Draw(0, 0, kRect);
  EXPECT_EQ(CallsOf("Text"), (std::vector<std::string>{"Text 91,21 ab"}));
  // The automatic place follows the new alignment: a right-aligned cell has its mark at the left
  // edge.
  EXPECT_EQ(CallsOf("Image"), (std::vector<std::string>{"Image 10,47 5"}));
}

TEST_F(CellPainterTest, WithoutImagesTheWarningIsOnlyReported) {
  // Must come before Build, since Make hands the images to the sheet's constructor.
  images.reset();
  Build("", "", {"{(%CL_Person_OwnPrefix)}"});
  answers[CL_Person_OwnPrefix] = {"ab", true};
  EXPECT_TRUE(Draw(0, 0, kRect).warning);
  EXPECT_TRUE(CallsOf("Image").empty());
}

TEST_F(CellPainterTest, PrintedWarningIsABlackCross) {
  Make("", "", {"{>(%CL_Person_OwnPrefix)}"});
  sheet->SetPrinter(600);
  sheet->Show(canvas, 100);
  answers[CL_Person_OwnPrefix] = {"ab", true};
  Draw(0, 0, {0, 0, 100, 40});  // mark width 20: k = 2, h = 10, top 40 - 20 - 2
  EXPECT_TRUE(CallsOf("Image").empty());
  EXPECT_EQ(CallsOf("Pen"), (std::vector<std::string>{"Pen 00000000 1"}));
  EXPECT_EQ(CallsOf("Brush").back(), "Brush 00000000");
  EXPECT_EQ(CallsOf("Polygon"),
            (std::vector<std::string>{
                "Polygon 2,18 10,26 17,18 19,20 12,28 19,35 17,37 10,30 2,37 0,35 8,28 0,20"}));
}

TEST_F(CellPainterTest, TailCellToTheRightIsToBeDrawnAgain) {
  Build("", "", {"{S}v|{T}unit|w"});
  // Only column 0 has a tail cell as its right neighbour, and that tail takes its highlight from
  // column 0.
  EXPECT_TRUE(Draw(0, 0, kRect).redraw_right);
  EXPECT_FALSE(Draw(1, 0, kRect).redraw_right);
  EXPECT_FALSE(Draw(2, 0, kRect).redraw_right);
}

}  // namespace

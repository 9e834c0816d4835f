// What the sheet widget puts on the screen: the highlight of the current cell
// and its Tail cells, joined cells, underlines and warning marks, read back
// from the pixels of the real grid.
#include <gtest/gtest.h>

#include <QImage>

#include "cells/CellIds.h"
#include "qt/SheetTestSupport.h"

namespace {

// Grabs the grid as an image and checks single pixels or whole cells for the highlight, warning
// mark, underline and joined text. OpenOwn builds a small overlay from the given rows and a sheet
// whose handler answers each cell with the same value, so only the markup and the warn flag vary.
// Expected colours come from the grid's palette and the icon itself where possible, which keeps
// the checks independent of the style. An image is a snapshot, so it must be taken again after the
// cursor or the focus changes.
class SheetDrawingTest : public SheetWidgetTest {
 protected:
  // A sheet on its own overlay whose cells the test answers.
  void OpenOwn(const std::string& basic, const std::vector<std::string>& body) {
    std::string text = "#S_Style\n\n#S_BasicCell\n" + basic + "\n#S_Cells\n";
    for (const std::string& line : body) text += line + "\n";
    UseOverlay(text + "#End\n");
    sheet = std::make_unique<cuiSheet>(
        pane, cmcGTex::Global(),
        [this](cmcCellCapsule& c, bool) {
          // A fixed answer for whatever cell is asked; warn is read at each call, so the handler
          // sees its current value.
          c.DisplayText = "value";
          c.Warning = warn;
          return CR_None;
        },
        "S", images.get());
    pane->layout()->addWidget(sheet.get());
    sheet->Show(100);
    sheet->show();
    // The highlight depends on the focus, so the grid takes it before anything is grabbed.
    Grid().setFocus();
    Settle();
  }
  QImage Shot() { return Grid().viewport()->grab().toImage(); }
  QColor At(const QImage& shot, cuiCellPos cell, int dx, int dy) {
    const datRect r = Grid().CellRect(cell);
    return shot.pixelColor(r.left + dx, r.top + dy);
  }
  // Whether any pixel of the cell's rectangle has the colour.
  bool Shows(const QImage& shot, cuiCellPos cell, const QColor& colour) {
    const datRect r = Grid().CellRect(cell);
    // Right and bottom are exclusive, so a neighbouring cell's pixels are not examined.
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (shot.pixelColor(x, y) == colour) return true;
    return false;
  }
  // Whether the cell shows ink: a pixel much darker than the white page.
  bool Inked(const QImage& shot, cuiCellPos cell) {
    const datRect r = Grid().CellRect(cell);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (shot.pixelColor(x, y).lightness() < 128) return true;
    return false;
  }
  QColor Role(QPalette::ColorRole role) { return Grid().palette().color(role); }

  bool warn = false;
};

TEST_F(SheetDrawingTest, TheCurrentCellAndItsTailsShowTheHighlightWhileTheGridHasTheFocus) {
  OpenOwn("{<-WH}", {"{S(%CL_Set_Backlight)}MMMMMM|{T}unit|plain",
                     "{S(%CL_Set_Contrast)}MMMMMM|{T}unit|plain"});
  QImage shot = Shot();
  EXPECT_EQ(sheet->Current(), (cuiCellPos{0, 0}));
  // One pixel in from the corner is background, clear of the text.
  EXPECT_EQ(At(shot, {0, 0}, 1, 1), Role(QPalette::Highlight));
  EXPECT_EQ(At(shot, {1, 0}, 1, 1), Role(QPalette::Highlight)) << "the Tail goes with its cell";
  EXPECT_EQ(At(shot, {2, 0}, 1, 1), Role(QPalette::Base));
  // The Tail in the next row belongs to another cell and stays plain until the cursor moves there.
  EXPECT_EQ(At(shot, {1, 1}, 1, 1), Role(QPalette::Base));
  Key(Qt::Key_Down);
  shot = Shot();
  EXPECT_EQ(At(shot, {1, 0}, 1, 1), Role(QPalette::Base));
  EXPECT_EQ(At(shot, {1, 1}, 1, 1), Role(QPalette::Highlight));
  Grid().clearFocus();
  Settle();
  EXPECT_EQ(At(Shot(), {0, 1}, 1, 1), Role(QPalette::Button)) << "without the focus";
}

TEST_F(SheetDrawingTest, AWarningShowsItsMarkAndAnUnderlineItsLine) {
  // Set before the sheet is opened, so that its first drawing already has the warning.
  warn = true;
  OpenOwn("{<-WH}", {"{S>(%CL_Set_Backlight)}MMMMMMMMMM|{B}label"});
  const QImage shot = Shot();
  // The expected colour is taken from the middle of the 16 by 16 icon rather than written down
  // here.
  const QColor mark = images->Icon(5).pixmap(16, 16).toImage().pixelColor(8, 8);
  const datRect r = Grid().CellRect({0, 0});
  EXPECT_EQ(shot.pixelColor(r.left + 8, r.bottom - 3), mark)
      << "right-aligned: the mark on the left";
  EXPECT_FALSE(Shows(shot, {1, 0}, mark));
  const datRect label = Grid().CellRect({1, 0});
  // The line is one pixel thick: bottom - 1 is the cell's last row, and the row above it is page
  // colour again.
  EXPECT_EQ(shot.pixelColor(label.left + 2, label.bottom - 1), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(shot.pixelColor(label.left + 2, label.bottom - 2), Role(QPalette::Base));
}

TEST_F(SheetDrawingTest, AJoinedCellCarriesTheTextOfTheCellOnItsLeft) {
  // The heading is far longer than the four letters that fill its column, and the cell to its
  // right has no text of its own, so ink there can only come from the heading.
  OpenOwn("{<-H}", {"{SW(%CL_Set_Backlight)}MMMM|{SW(%CL_Set_Contrast)}MMMM",
                    "A heading wider than its column|{+}"});
  const QImage shot = Shot();
  // Shows that the heading is drawn at all before its overflow is judged.
  ASSERT_TRUE(Inked(shot, {0, 1}));
  EXPECT_TRUE(Inked(shot, {1, 1})) << "the heading runs on into the joined column";
}

}  // namespace

#pragma once
// What a page's picture must show, read from its pixels: the page's title in
// its panel, the highlight on the current cell, and each heading of the fixed
// row inside its own column, placed as the cell aligns it. `shot` is a
// picture of `shown`, a widget that holds the sheet.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

namespace page_picture {

// The overlay's title colour of the pages (TitleFont=,,clNavy,...).
inline const QColor kTitleInk(0x00, 0x00, 0x80);

// A pixel of text: much darker than the page's light backgrounds.
inline bool Inked(const QImage& shot, int x, int y) {
  return shot.pixelColor(x, y).lightness() < 128;
}

// The smallest rectangle of the inked pixels within area, if any.
inline std::optional<QRect> InkWithin(const QImage& shot, const QRect& area) {
  std::optional<QRect> ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Inked(shot, x, y)) ink = ink ? ink->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
  return ink;
}

// The cell's rectangle in the picture's coordinates.
inline QRect CellInPicture(cuiSheet& sheet, QWidget& shown, cuiCellPos cell) {
  const datRect r = sheet.Grid().CellRect(cell);
  const QPoint origin = sheet.Grid().viewport()->mapTo(&shown, QPoint(r.left, r.top));
  return {origin, QSize(r.right - r.left, r.bottom - r.top)};
}

// The title panel shows the page's title on the button colour, in navy.
inline void ExpectTitle(const QImage& shot, cuiSheet& sheet, QWidget& shown) {
  const std::string& title = sheet.Core().Model().Style().TitleString;
  ASSERT_FALSE(title.empty()) << sheet.Name();
  ASSERT_NE(sheet.Title(), nullptr) << sheet.Name();
  EXPECT_EQ(sheet.Title()->text().toStdString(), title);
  const QRect label(sheet.Title()->mapTo(&shown, QPoint(0, 0)), sheet.Title()->size());
  ASSERT_TRUE(shot.rect().contains(label)) << sheet.Name();
  EXPECT_EQ(shot.pixelColor(label.topLeft() + QPoint(1, 1)),
            sheet.palette().color(QPalette::Button));
  int navy = 0;
  for (int y = label.top(); y <= label.bottom(); ++y)
    for (int x = label.left(); x <= label.right(); ++x)
      if (shot.pixelColor(x, y) == kTitleInk) ++navy;
  EXPECT_GT(navy, 20) << sheet.Name() << ": the title's text";
}

// The current cell shows the highlight while the grid has the focus.
inline void ExpectHighlightAtTheCursor(const QImage& shot, cuiSheet& sheet, QWidget& shown) {
  ASSERT_TRUE(sheet.Grid().hasFocus()) << sheet.Name();
  const QRect cell = CellInPicture(sheet, shown, sheet.Current());
  ASSERT_TRUE(shot.rect().contains(cell)) << sheet.Name();
  const QColor highlight = sheet.Grid().palette().color(QPalette::Highlight);
  EXPECT_EQ(shot.pixelColor(cell.topLeft() + QPoint(1, 1)), highlight) << sheet.Name();
  const QRect above = CellInPicture(sheet, shown, {sheet.Current().col, 0});
  EXPECT_NE(shot.pixelColor(above.topLeft() + QPoint(1, 1)), highlight) << "the heading";
}

// Each heading of the fixed row that the picture shows whole has its text in
// its own column: centred for a centred cell, near the side it aligns to.
inline void ExpectHeadingsInTheirColumns(const QImage& shot, cuiSheet& sheet, QWidget& shown) {
  const cuiSheetModel& model = sheet.Core().Model();
  const QRect viewport(sheet.Grid().viewport()->mapTo(&shown, QPoint(0, 0)),
                       sheet.Grid().viewport()->size());
  int checked = 0;
  for (int32_t col = 0; col < model.Columns(); ++col) {
    const cmcCellObj& cell = model.Cell(col, 0);
    const bool joined_on =
        col + 1 < model.Columns() && model.Cell(col + 1, 0).StyleBit(cmcCellObj::kJoinLeft);
    if (cell.StyleBit(cmcCellObj::kJoinLeft) || joined_on) continue;
    const QRect rect = CellInPicture(sheet, shown, {col, 0});
    // A cell the viewport cuts off ends at its edge.
    if (!viewport.contains(rect) || rect.right() >= viewport.right()) continue;
    // Inside the grid lines.
    const std::optional<QRect> ink = InkWithin(shot, rect.adjusted(1, 1, -1, -1));
    ASSERT_TRUE(ink.has_value()) << sheet.Name() << ": no text in the heading of column " << col;
    SCOPED_TRACE(sheet.Name() + ": column " + std::to_string(col));
    if (cell.HAlign() == cmcCellObj::AlignCentre) {
      EXPECT_LE(std::abs(ink->center().x() - rect.center().x()), 2);
    } else if (cell.HAlign() == cmcCellObj::AlignRight) {
      EXPECT_LE(rect.right() - ink->right(), 8);
    } else {
      EXPECT_LE(ink->left() - rect.left(), 8);
    }
    ++checked;
  }
  EXPECT_GE(checked, 2) << sheet.Name();
}

}  // namespace page_picture

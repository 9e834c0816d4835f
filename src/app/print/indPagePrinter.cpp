/*
 * Prints a sheet by building it, measuring it and building it again with a smaller font until it
 * fits. The frame and grid methods serve both for measuring and for drawing, chosen by a flag, so
 * the measured layout is the one that gets drawn. Nothing reaches the paper until the size is
 * settled. A flag remembers whether a page has been printed, so that page breaks fall only between
 * pages.
 */
#include "app/print/indPagePrinter.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "overlay/cmcGTex.h"
#include "platform/cmcCanvas.h"
#include "platform/cmcPrinter.h"
#include "ui/cuiSheetCore.h"

namespace {
constexpr TColor kBlack = clRgbBlack;

int32_t NumberIn(cmcGTex& table, const std::string& key) {
  return DecimalOf(SkipBlanks(table.GetText(key, 0)));
}

// Makes the rectangle at least one pixel high and wide.
void AtLeastOnePixel(datRect& r) {
  // An empty grid would otherwise have a height or width of 0, by which PrintSheet divides.
  if (r.bottom <= r.top) r.bottom = r.top + 1;
  if (r.right <= r.left) r.right = r.left + 1;
}
}  // namespace

indPagePrinter::indPagePrinter(cmcGTex& table, cuiCellHandler handler, cmcPrinter& printer,
                               const datRect& margins, cuiImageList images, std::string footer)
    : table_(table),
      handler_(std::move(handler)),
      printer_(printer),
      margins_(margins),
      images_(images),
      footer_(std::move(footer)) {}

int32_t indPagePrinter::FontHeight(int32_t points, int32_t dpi) {
  // A point is 1/72 inch: 12 points at 600 dpi give -100.
  return -static_cast<int32_t>(std::lround(points * static_cast<double>(dpi) / 72.0));
}

bool indPagePrinter::PrintSheet(const std::string& name, bool cancelled) {
  const int32_t dpi = printer_.Dpi();
  cmcCanvas& canvas = printer_.Canvas();
  int32_t h = FontHeight(NumberIn(table_, "GI_Sys_Printer_FontPoints"), dpi);
  std::unique_ptr<cuiSheetCore> sheet;
  // Counts 3, 2, 1, 0: four builds with at most three reductions between them. The last build is
  // printed even if it is still too large.
  for (int c = kBuilds - 1; c >= 0; --c) {
    sheet = std::make_unique<cuiSheetCore>(table_, handler_, name, nullptr, 0, 0, images_);
    sheet->SetPrinter(dpi);
    sheet->SetFontHeight(h);
    sheet->Show(canvas, 100);
    // Tested only after the build, because the style comes from the built sheet. Leaving here,
    // before NewPage, means a skipped sheet costs no empty page.
    if (sheet->Model().Style().NoPrint || cancelled) return false;
    if (c == 0) break;
    const datRect inner = Frame(*sheet, false);
    datRect extent = GridLayout(*sheet, inner.left, inner.top, false);
    AtLeastOnePixel(extent);
    if (extent.right <= inner.right && extent.bottom <= inner.bottom) break;
    // The tighter direction decides. A grid of 1250 by 1400 in a frame of 1000 by 1400 gives 0.8,
    // so a height of -100 becomes 80. abs is needed because the first height is negative.
    const double s = std::min(static_cast<double>(inner.Height()) / extent.Height(),
                              static_cast<double>(inner.Width()) / extent.Width());
    // A frame without room inside cannot be fitted: the page prints as built.
    if (s <= 0) break;
    // Height 0 would stand for the screen's font size.
    h = std::max(1, static_cast<int32_t>(std::abs(h) * s));
  }
  // Skipped for the first page, which goes on the page the open document already has.
  if (page_printed_) printer_.NewPage();
  const datRect inner = Frame(*sheet, true);
  GridLayout(*sheet, inner.left, inner.top, true);
  page_printed_ = true;
  return true;
}

datRect indPagePrinter::Frame(const cuiSheetCore& sheet, bool draw) {
  cmcCanvas& canvas = printer_.Canvas();
  const cuiSheetStyle& style = sheet.Model().Style();
  const int32_t points = NumberIn(table_, "GI_Sys_Printer_FrameFont");
  // Of the title's font, the size, height, styles and colour are replaced, so the frame looks
  // alike whatever the sheet's title style.
  datFont font = style.TitleFont.value_or(datFont());
  font.size = points;
  font.height = FontHeight(points, printer_.Dpi());
  font.styles = 0;
  font.color = kBlack;
  canvas.SetFont(font);
  canvas.SetFontColor(kBlack);
  const int32_t h = std::abs(font.height);
  // One unit for gaps and rule thickness, at least 1 pixel. With h = 100 it is 11: the upper rule
  // runs from 111 to 122 below the top margin, and the inside starts at 166. The bottom mirrors
  // this.
  const int32_t a = static_cast<int32_t>(0.1 * h + 1);
  const datRect& m = margins_;

  const auto right_aligned = [&](const std::string& text, int32_t top) {
    // The width is measured in the canvas's current font, so the frame font must be set before
    // this is called.
    canvas.TextOut(m.right - 1 - canvas.LineExtent(text).width, top, text);
  };
  if (draw) {
    if (!style.TitleString.empty()) canvas.TextOut(m.left, m.top, style.TitleString);
    right_aligned(table_.GetText("GI_Sys_AppTitleRev", 0), m.top);
    canvas.SetBrushColor(kBlack);
  }
  int32_t y = m.top + h + a;
  if (draw) canvas.FillRect({m.left, y, m.right, y + a});
  // The gap is counted from the rule's upper edge, which leaves four units clear below it.
  const int32_t inner_top = y + 5 * a;
  if (draw) {
    if (!footer_.empty()) canvas.TextOut(m.left, m.bottom - h - 1, footer_);
    right_aligned(table_.GetText("GI_Sys_Maker", 0), m.bottom - h - 1);
  }
  // Here y is the lower rule's bottom edge, while above it was the upper rule's top edge; hence y
  // - a to y.
  y = m.bottom - h - a;
  if (draw) canvas.FillRect({m.left, y - a, m.right, y});
  return {m.left, inner_top, m.right, y - 5 * a};
}

// Widths 30 and 50 with two rows of 10 from (5, 5) return the rectangle 5, 5, 85, 25. Without rows
// it has no size, which the caller evens out before dividing.
datRect indPagePrinter::GridLayout(cuiSheetCore& sheet, int32_t x0, int32_t y0, bool draw) {
  const cuiSheetModel& model = sheet.Model();
  const std::vector<int32_t>& widths = model.ColumnWidths();
  const std::vector<int32_t>& heights = model.RowHeights();
  int32_t right = x0;
  int32_t y = y0;
  for (int32_t r = 0; r < model.Rows(); ++r) {
    int32_t x = x0;
    for (int32_t c = 0; c < model.Columns(); ++c) {
      const datRect cell{x, y, x + widths[c], y + heights[r]};
      if (draw) sheet.DrawCell(c, r, cell, printer_.Canvas());
      // The next cell starts exactly where this one ends, so no gap or overlap builds up along the
      // row.
      x = cell.right;
    }
    right = x;
    y += heights[r];
  }
  return {x0, y0, right, y};
}

/*
 * Draws one cell at a time: background, underline, text, then warning mark, each over the one
 * before. The text is a label's caption or the cell handler's answer. TextOf leaves that answer in
 * the shared capsule_, from which DrawCell takes the warning and DrawWarning the mark's place, so
 * TextOf has to run first for each cell. While the model is printing, colours come down to black,
 * white and kPrintGrey.
 */
#include "ui/cuiCellPainter.h"

#include <algorithm>
#include <vector>

#include "cells/cmcCellObj.h"
#include "overlay/TextExtent.h"
#include "platform/cmcCanvas.h"
#include "ui/cuiImageList.h"
#include "ui/cuiSheetCursor.h"
#include "ui/cuiSheetModel.h"

namespace {
constexpr TColor kWhite = 0xFFFFFFu;
constexpr TColor kScreenUnderline = 0x808080u;

// The system window colour counts as white without being resolved, so such cells print white and
// not grey.
bool IsWhite(TColor color) { return color == clSysWindow || color == kWhite; }

// Keeps empty lines: "a\n" gives "a" and "", and an empty text gives one empty line, so the loop
// in DrawText runs at least once.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.push_back(text.substr(start, lf - start));
  lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

cuiCellPainter::cuiCellPainter(cuiSheetModel& model, const cuiSheetCursor& cursor,
                               const cuiCellHandler& handler, const cuiImageList* images)
    : model_(model), cursor_(cursor), handler_(handler), images_(images) {}

cuiCellPainter::Drawn cuiCellPainter::DrawCell(int32_t col, int32_t row, const datRect& rect,
                                               cmcCanvas& canvas, const State& state) {
  Drawn drawn;
  if (!model_.Built()) return drawn;
  datRect text_rect = rect;
  int32_t anchor = col;
  // Text is laid out over the joined run up to this cell, while rect stays the cell's own for the
  // fill. With columns 0 and 1 of widths 50 and 30 and column 2 joined through to 0, left goes
  // from 80 to 50 to 0.
  while (anchor > 0 && model_.Cell(anchor, row).StyleBit(cmcCellObj::kJoinLeft))
    text_rect.left -= model_.ColumnWidths()[--anchor];
  cmcCellObj& cell = model_.Cell(anchor, row);

  const bool highlighted = !model_.Printing() && Highlighted(anchor, row, cell);
  const bool active = state.focused || cursor_.PopupMode();
  const TColor background = Background(cell, highlighted, active, state);
  canvas.SetBrushColor(background);
  canvas.FillRect(rect);
  if (cell.StyleBit(cmcCellObj::kUnderline)) DrawUnderline(cell, rect, canvas);
  canvas.SetFont(model_.FontOf(cell));
  if (highlighted && active) canvas.SetFontColor(clSysHighlightText);

  drawn.cell = &cell;
  drawn.text = TextOf(cell, text_rect, canvas);
  // Set after TextOf, whose handler is given the canvas, so on paper this colour wins over the
  // ones chosen before.
  if (model_.Printing()) canvas.SetFontColor(background == kPrintGrey ? kWhite : clRgbBlack);
  const int32_t text_end = DrawText(cell, drawn.text, text_rect, canvas);
  drawn.warning = capsule_.Warning;
  if (drawn.warning && images_) DrawWarning(cell, rect, text_end, canvas);
  capsule_.Warning = false;
  drawn.redraw_right =
      model_.Contains(col + 1, row) && model_.Cell(col + 1, row).Behaviour(cmcCellObj::kTail);
  return drawn;
}

bool cuiCellPainter::Highlighted(int32_t col, int32_t row, const cmcCellObj& cell) const {
  const cuiCellPos current = cursor_.Current();
  if (cell.Selectable() && current == cuiCellPos{col, row}) return true;
  // A Tail cell is also highlighted when another cell of its row is current, provided AnchorColumn
  // gives no negative column.
  return cell.Behaviour(cmcCellObj::kTail) && row == current.row &&
         model_.AnchorColumn(col, row) >= 0;
}

TColor cuiCellPainter::Background(const cmcCellObj& cell, bool highlighted, bool active,
                                  const State& state) const {
  if (model_.Printing()) return IsWhite(cell.Color) ? kWhite : kPrintGrey;
  // Without the focus the current cell stays marked, in the button face colour; under a visible
  // editor it keeps its own colour.
  if (highlighted && !state.editor_visible) return active ? clSysHighlight : clSysBtnFace;
  return cell.Color;
}

void cuiCellPainter::DrawUnderline(const cmcCellObj& cell, const datRect& rect,
                                   cmcCanvas& canvas) const {
  TColor line = kWhite;
  if (IsWhite(cell.Color)) line = model_.Printing() ? clRgbBlack : kScreenUnderline;
  canvas.SetBrushColor(line);
  canvas.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom});
}

std::string cuiCellPainter::TextOf(cmcCellObj& cell, const datRect& text_rect, cmcCanvas& canvas) {
  // Cleared before the label's early return too, so that a label is not drawn with what the
  // previous cell left behind.
  capsule_.Clear();
  if (cell.IsLabel()) return cell.GetCaption();
  capsule_.Cell = &cell;
  capsule_.Canvas = &canvas;
  capsule_.CellRect = text_rect;
  handler_(capsule_, false);
  return capsule_.DisplayText;
}

int32_t cuiCellPainter::DrawText(const cmcCellObj& cell, const std::string& text, const datRect& r,
                                 cmcCanvas& canvas) const {
  const int32_t scale = model_.PrintScale();
  const cmcCanvas::Extent extent = TextExtent(canvas, text);
  int32_t y = r.top + scale;
  // The added 1 rounds an odd remainder up: height 20 and text height 13 put the text 4 below the
  // top.
  if (cell.VAlign() == cmcCellObj::AlignMiddle) y = r.top + (r.Height() - extent.height + 1) / 2;
  if (cell.VAlign() == cmcCellObj::AlignBottom) y = r.bottom - extent.height - scale;
  int32_t end = r.left;
  for (const std::string& line : Lines(text)) {
    const cmcCanvas::Extent size = canvas.LineExtent(line);
    int32_t x = r.left + 4 * scale;
    if (cell.HAlign() == cmcCellObj::AlignCentre) x = r.left + (r.Width() - size.width + 1) / 2;
    if (cell.HAlign() == cmcCellObj::AlignRight) x = r.right - size.width - 4 * scale + 1;
    canvas.TextOut(x, y, line);
    end = x + size.width;
    y += size.height;
  }
  return end;
}

void cuiCellPainter::DrawWarning(const cmcCellObj& cell, const datRect& rect, int32_t text_end,
                                 cmcCanvas& canvas) const {
  const int32_t w = model_.Printing() ? rect.Height() / 2 : images_->width;
  uint8_t place = capsule_.MarkPlace;
  // A right-aligned text fills the right side, so its mark goes to the left edge.
  if (place == MP_Auto) place = cell.HAlign() == cmcCellObj::AlignRight ? MP_Left : MP_AfterText;
  // The mark follows the last line but is held inside the right edge: text end 95, right 100 and
  // mark width 16 give 83, not 95.
  int32_t x = std::min(text_end, rect.right - w - 1);
  if (place == MP_Left) x = rect.left;
  if (place == MP_Right) x = rect.right - w - 1;
  if (model_.Printing())
    DrawCross(x, rect.bottom, w, canvas);
  else
    canvas.DrawImage(x, rect.bottom - images_->height - 1, kWarningImage);
}

void cuiCellPainter::DrawCross(int32_t x, int32_t bottom, int32_t w, cmcCanvas& canvas) const {
  const int32_t k = w / 8;
  const int32_t h = w / 2;
  const int32_t y = bottom - w - k;
  const int32_t m = w - 1;
  // The twelve corners run clockwise round a diagonal cross in a square of side w. For w 16, k is
  // 2, h 8 and m 15, so the outline starts (2,0), (8,6), (13,0), (15,2), (10,8). Below w 8, k is 0
  // and the arms shrink to bare lines.
  const cmcCanvas::Point corners[] = {{k, 0},     {h, h - k}, {m - k, 0}, {m, k},
                                      {h + k, h}, {m, m - k}, {m - k, m}, {h, h + k},
                                      {k, m},     {0, m - k}, {h - k, h}, {0, k}};
  std::vector<cmcCanvas::Point> polygon;
  for (const cmcCanvas::Point& p : corners) polygon.push_back({x + p.x, y + p.y});
  canvas.SetPen(clRgbBlack, 1);
  canvas.SetBrushColor(clRgbBlack);
  canvas.Polygon(polygon);
}

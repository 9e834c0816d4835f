#include "cells/DisplayFont.h"

#include <algorithm>

#include "cells/DisplayFontTable.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "platform/cmcCanvas.h"

static_assert(kPatternSize == DisplayFont::kRecordSize, "one record size");

namespace {
constexpr TColor kGrey = 0x808080;
constexpr uint8_t kBlank[DisplayFont::kRecordSize] = {};

// Dot rows and columns as pixel spans of a character h high and w wide.
struct Geometry {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
};

Geometry Measure(const cmcCellCapsule& c) {
  const datRect& r = c.CellRect;
  // Whole multiples of 19 rows and 8 columns give every dot the same size. A cell 41 pixels high
  // gives h = 38 and w = 16, so dots of 2 by 2. Below 19 rows the width is stretched by half: 15
  // pixels give h = 12 and w = 5, widened to 7.
  int32_t h = r.bottom - r.top - 3;
  if (h >= DisplayFont::kRows) h = h / DisplayFont::kRows * DisplayFont::kRows;
  int32_t w = h * DisplayFont::kColumns / DisplayFont::kRows;
  if (h < DisplayFont::kRows) w = static_cast<int32_t>(w * 1.5);
  if (w >= DisplayFont::kColumns) w = w / DisplayFont::kColumns * DisplayFont::kColumns;
  const bool centred = c.Cell && c.Cell->HAlign() == cmcCellObj::AlignCentre;
  const int32_t x = centred ? r.left + (r.right - r.left - w - 1) / 2 : r.left + w / 2;
  const int32_t y = r.top + (r.bottom - r.top - h - 1) / 2;
  return {x, y, w, h};
}

// The span from a + size * i / n to a + size * (i + 1) / n, at least one pixel.
void Span(int32_t a, int32_t size, int32_t i, int32_t n, int32_t& from, int32_t& to) {
  from = a + size * i / n;
  // With fewer pixels than rows a span could be empty and its dot vanish; at size 12, row 0 of 19
  // would run from 0 to 0 and is widened to 0 to 1.
  to = std::max(a + size * (i + 1) / n, from + 1);
}

void DrawPattern(cmcCanvas& canvas, const uint8_t* record, const Geometry& g) {
  for (int32_t r = 1; r <= DisplayFont::kRows; ++r) {
    const uint8_t bits = record[r];
    if (bits == 0) continue;
    datRect dot;
    Span(g.y, g.h, r - 1, DisplayFont::kRows, dot.top, dot.bottom);
    for (int32_t col = 0; col < DisplayFont::kColumns; ++col) {
      if ((bits & (0x80 >> col)) == 0) continue;
      Span(g.x, g.w, col, DisplayFont::kColumns, dot.left, dot.right);
      canvas.FillRect(dot);
    }
  }
}
}  // namespace

const uint8_t* DisplayFont::Pattern(uint8_t code, const uint8_t* userPatterns) {
  if (code >= kDisplayFontFirst) return kDisplayFontGlyphs[code - kDisplayFontFirst];
  // Entry 0 of the built-in table is code 32, the space.
  if (code < kFirstUserCode) return kDisplayFontGlyphs[0];
  return userPatterns ? userPatterns + (code - kFirstUserCode) * kRecordSize : kBlank;
}

void DisplayFont::DrawPatternText(cmcCellCapsule& c, const std::vector<uint8_t>& text,
                                  int32_t fieldLength, bool frame, const uint8_t* userPatterns) {
  if (!c.Canvas) return;
  cmcCanvas& canvas = *c.Canvas;
  canvas.PatternText({text.begin(), std::find(text.begin(), text.end(), 0)});
  if (!canvas.KeepsShapes()) return;
  const TColor before = canvas.BrushColor();
  const TColor ink = canvas.FontColor();
  Geometry g = Measure(c);
  for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    canvas.SetBrushColor(static_cast<int32_t>(i) >= fieldLength ? clRgbOlive : ink);
    DrawPattern(canvas, Pattern(text[i], userPatterns), g);
    if (frame) {
      canvas.SetBrushColor(kGrey);
      canvas.FrameRect({g.x - 1, g.y - 1, g.x + g.w + 1, g.y + g.h + 1});
    }
    g.x += g.w + g.w / 8 + 1;
  }
  canvas.SetBrushColor(before);
}

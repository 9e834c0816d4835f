/*
 * Walks the grid row by row, adding up row heights and column widths into each cell's rectangle,
 * draws the cell on the canvas and collects the text that text_of makes of the result.
 */
#include "ui/SheetText.h"

#include "ui/cuiSheetCore.h"

std::string EscapeLineFeeds(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  return escaped;
}

std::string DisplayTextOf(const cuiCellPainter::Drawn& drawn) { return drawn.text; }

std::string SheetText(cuiSheetCore& sheet, cmcCanvas& canvas, const CellTextOf& text_of) {
  const cuiSheetModel& model = sheet.Model();
  std::string out;
  int32_t top = 0;
  for (int32_t r = 0; r < model.Rows(); ++r) {
    const int32_t bottom = top + model.RowHeights()[r];
    int32_t left = 0;
    for (int32_t c = 0; c < model.Columns(); ++c) {
      const int32_t right = left + model.ColumnWidths()[c];
      if (c > 0) out += '\t';
      // A joined cell still gets its tab, so the columns stay aligned; drawing it would repeat the
      // text of the run's left end.
      if (!model.Cell(c, r).StyleBit(cmcCellObj::kJoinLeft)) {
        const cuiCellPainter::Drawn drawn =
            sheet.DrawCell(c, r, {left, top, right, bottom}, canvas);
        out += EscapeLineFeeds(text_of(drawn));
        if (drawn.warning) out += " !";
      }
      left = right;
    }
    out += '\n';
    top = bottom;
  }
  return out;
}

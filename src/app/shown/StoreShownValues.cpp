/*
 * Draws all cells through one indCellTexts, so a correction made by one cell is already there for
 * the next.
 */
#include "app/shown/StoreShownValues.h"

#include "app/indPageIndex.h"
#include "app/shown/indCellTexts.h"
#include "app/shown/indDrawnTexts.h"
#include "memmap/indEditedRadio.h"

bool StoreShownValues(const indPageIndex& pages, indEditedRadio& radio, indDrawnTexts* drawn) {
  indCellTexts texts(radio);
  bool keeping = drawn != nullptr;
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    const cuiSheetTable& table = page.Table();
    std::string text = texts.Text(table.Cell(col, row));
    // Once false it stays false, even if a later cell undoes the difference: texts kept earlier
    // may be outdated.
    keeping = keeping && !texts.Image().Differs(radio.CurrentImage);
    if (keeping) drawn->Keep(table, col, row, std::move(text));
    return true;
  });
  if (drawn && !keeping) drawn->Forget();
  if (!texts.Image().Differs(radio.CurrentImage)) return false;
  radio.CurrentImage.Assign(texts.Image());
  return true;
}

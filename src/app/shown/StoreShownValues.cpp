#include "app/shown/StoreShownValues.h"

#include "app/indPageIndex.h"
#include "app/shown/indCellTexts.h"
#include "memmap/indEditedRadio.h"

bool StoreShownValues(const indPageIndex& pages, indEditedRadio& radio) {
  indCellTexts drawn(radio);
  pages.VisitCells([&drawn](const indPageIndex::Page& page, int32_t col, int32_t row) {
    drawn.Text(page.Table().Cell(col, row));
    return true;
  });
  if (!drawn.Image().Differs(radio.CurrentImage)) return false;
  radio.CurrentImage.Assign(drawn.Image());
  return true;
}

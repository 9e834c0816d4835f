#pragma once
#include <cstdint>
#include <string>

#include "platform/datRect.h"
#include "ui/cuiCellHandler.h"
#include "ui/cuiImageList.h"

class cmcGTex;
class cmcPrinter;
class cuiSheetCore;

// Prints settings pages into the printer's open document: each page is its
// sheet rebuilt for the printer, shrunk (at most three times) until its grid
// fits inside a frame of titles and rules, then drawn cell by cell.
class indPagePrinter {
 public:
  // handler: what evaluates the cells; margins: the area inside the paper
  // margins, in printer pixels; images: the list the sheets take their
  // warning marks' size from.
  // footer: the line at the bottom left of each page, beside the maker's.
  indPagePrinter(cmcGTex& table, cuiCellHandler handler, cmcPrinter& printer,
                 const datRect& margins, cuiImageList images, std::string footer = {});

  // Prints the sheet on a page of its own; false when the sheet is not to be
  // printed (NoPrint) or cancelled is set, and then nothing is drawn.
  bool PrintSheet(const std::string& name, bool cancelled);
  // A page has been printed in this document.
  bool PagePrinted() const { return page_printed_; }

  // Height in printer pixels of a font of this many points (negative: a
  // character height).
  static int32_t FontHeight(int32_t points, int32_t dpi);
  // The frame around the page: the sheet's title and the application's title
  // above a rule, the footer and the maker's line below one. Returns the rectangle inside it;
  // draws only with draw set.
  datRect Frame(const cuiSheetCore& sheet, bool draw);
  // The cells side by side from (x0, y0) in the sizes the build gave them;
  // returns the rectangle they cover. Draws only with draw set.
  datRect GridLayout(cuiSheetCore& sheet, int32_t x0, int32_t y0, bool draw);

  static constexpr int kBuilds = 4;

 private:
  cmcGTex& table_;
  cuiCellHandler handler_;
  cmcPrinter& printer_;
  datRect margins_;
  cuiImageList images_;
  std::string footer_;
  bool page_printed_ = false;
};

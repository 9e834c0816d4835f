#pragma once

class indDrawnTexts;
class indEditedRadio;
class indPageIndex;

// Drawing a cell may correct the value it shows and store the correction (a
// value beyond its cell's limits, fleet blocks out of order, a row beyond its
// list's count tidied): the window stores it only for the pages it draws.
// This draws every cell of the pages once, on a copy of the radio, and takes
// the image that drawing leaves, so that what is saved or written to a radio
// is what the pages show. True when the image changed; the radio's other
// state is left as it was. With drawn, the texts of the cells are kept there
// when no cell changed the image while drawn, and none are otherwise.
bool StoreShownValues(const indPageIndex& pages, indEditedRadio& radio,
                      indDrawnTexts* drawn = nullptr);

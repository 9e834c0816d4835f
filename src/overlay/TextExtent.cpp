/*
 * Measures a text of several lines by asking the canvas for one line at a time.
 */
#include "overlay/TextExtent.h"

#include <algorithm>
#include <string>

cmcCanvas::Extent TextExtent(const cmcCanvas& canvas, std::string_view text) {
  cmcCanvas::Extent total;
  size_t begin = 0;
  while (true) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    const cmcCanvas::Extent line = canvas.LineExtent(std::string(text.substr(begin, end - begin)));
    total.width = std::max(total.width, line.width);
    total.height += line.height;
    // Tested after measuring, so an empty text or the empty line after a final line feed is
    // measured too.
    if (end == text.size()) return total;
    begin = end + 1;
  }
}

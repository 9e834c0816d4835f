/*
 * Draws a private copy of the cell and returns the text its canvas collected.
 */
#include "app/shown/indCellTexts.h"

std::string indCellTexts::Text(const cmcCellObj& cell) {
  cell_ = cell;
  capsule_.Clear();
  capsule_.Cell = &cell_;
  capsule_.Canvas = &canvas_;
  cells_.HandleCell(capsule_, false);
  return canvas_.TakeText(capsule_.DisplayText);
}

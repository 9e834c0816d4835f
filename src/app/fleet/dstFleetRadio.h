#pragma once

#include <cstdint>
#include <string>

#include "image/cmcEeprom.h"

// One radio of a fleet table: the row that names it and the image it gets,
// the base with the row's values typed in, as a save leaves it.
struct dstFleetRadio {
  int32_t line = 0;    // the table's line (from 1) of the row
  std::string name;    // the radio's label: its file and its log lines
  std::string serial;  // the serial text the radio reports; empty when the table has none
  cmcEeprom image;
};

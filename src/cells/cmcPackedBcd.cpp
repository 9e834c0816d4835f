/*
 * Packs byte-wide values into half-bytes; dest needs Length() / 2 bytes, rounded up.
 */
#include "cells/cmcPackedBcd.h"

#include "overlay/Nibbles.h"

void cmcPackedBcd::WriteNibbles(uint8_t* dest) const {
  for (int32_t k = 0; k < Length(); ++k) SetNibble(dest, k, At(k));
}

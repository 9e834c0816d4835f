#pragma once
#include <cstdint>

#include "image/cmcBuff.h"

// Digits held one value per byte, to be packed two to a byte.
class cmcPackedBcd : public cmcBuff {
 public:
  // Writes value k into half-byte k of dest, high half first; the other
  // half-bytes of dest stay as they are.
  void WriteNibbles(uint8_t* dest) const;
};

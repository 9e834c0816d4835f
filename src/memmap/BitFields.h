#pragma once
#include <cstdint>

#include "memmap/CellCall.h"

class indEditedRadio;

// Bits of a big-endian field of the current image.
struct BitField {
  int32_t offset;
  uint8_t bytes;  // 1 or 2: the field is read and written as one value
  uint8_t low;    // the lowest bit of the group
  uint8_t width;  // the number of bits
};

uint32_t ReadBits(const indEditedRadio& radio, const BitField& field);
// Stores the low bits of value; the other bits of the field stay.
void WriteBits(indEditedRadio& radio, const BitField& field, uint32_t value);

// The bits as a value of the choice list, written back when the choice
// changed it; any nonzero value sets a one-bit field. Returns changed.
bool EditChoiceBits(CellCall& call, const BitField& field, const char* list);

/*
 * Reads and writes bit groups inside big-endian bytes or words of the image, and puts the choice
 * codec on top of them.
 */
#include "memmap/BitFields.h"

#include "cells/ChoiceCodecs.h"
#include "cells/CodecHelpers.h"
#include "memmap/indEditedRadio.h"

namespace {
// For low 6 and width 2 this is 3 << 6, or 0xC0.
uint32_t Mask(const BitField& field) { return ((1u << field.width) - 1u) << field.low; }
}  // namespace

uint32_t ReadBits(const indEditedRadio& radio, const BitField& field) {
  const uint8_t* at = radio.At(field.offset, field.bytes);
  return (ReadBigEndian(at, field.bytes) & Mask(field)) >> field.low;
}

void WriteBits(indEditedRadio& radio, const BitField& field, uint32_t value) {
  uint8_t* at = radio.At(field.offset, field.bytes);
  const uint32_t others = ReadBigEndian(at, field.bytes) & ~Mask(field);
  // The mask cuts a value that is too wide, so it cannot spill into neighbouring bits.
  WriteBigEndian(at, field.bytes, others | ((value << field.low) & Mask(field)));
}

bool EditChoiceBits(CellCall& call, const BitField& field, const char* list) {
  int32_t value = static_cast<int32_t>(ReadBits(call.radio, field));
  if (!ChoiceCodecs::EditChoiceInt(call.capsule, value, list, call.result)) return false;
  // Without the test, a choice value of 2 would be masked to 0 in a one-bit field.
  WriteBits(call.radio, field, field.width == 1 ? value != 0 : static_cast<uint32_t>(value));
  return true;
}

#include "memmap/BitFields.h"

#include "cells/ChoiceCodecs.h"
#include "memmap/ImageFields.h"

namespace {
uint32_t Mask(const BitField& field) { return ((1u << field.width) - 1u) << field.low; }
}  // namespace

uint32_t ReadBits(const BitField& field) {
  return (ReadBigEndian(ImageAt(field.offset), field.bytes) & Mask(field)) >> field.low;
}

void WriteBits(const BitField& field, uint32_t value) {
  uint8_t* at = ImageAt(field.offset);
  const uint32_t others = ReadBigEndian(at, field.bytes) & ~Mask(field);
  WriteBigEndian(at, field.bytes, others | ((value << field.low) & Mask(field)));
}

bool EditChoiceBits(CellCall& call, const BitField& field, const char* list) {
  int32_t value = static_cast<int32_t>(ReadBits(field));
  if (!ChoiceCodecs::EditChoiceInt(call.capsule, value, list, call.result)) return false;
  WriteBits(field, field.width == 1 ? value != 0 : static_cast<uint32_t>(value));
  return true;
}

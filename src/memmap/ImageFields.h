#pragma once
#include <cstdint>

#include "memmap/CellCall.h"

// The regular fields of the memory map: one byte, word or long in the current
// image, or a few bits of one byte, each edited by one codec family. Every row
// type begins with the cell id, for the field tables of the areas.

// The count bytes of the current image from offset on; a range outside the
// image is fatal.
uint8_t* CurrentBytes(int32_t offset, int32_t count = 1);

// width bits of the byte at offset, from bit shift up (bits numbered from 0).
struct BitRange {
  int32_t offset;
  uint8_t shift;
  uint8_t width;
};
int32_t ReadBits(const BitRange& bits);
// Writes the low bits of value into the field, the other bits of the byte
// kept; a one-bit field is set by any nonzero value.
void WriteBits(const BitRange& bits, int32_t value);

// Whether the codec asked for the in-place editor or opened a window.
inline bool EditorRequested(const CellCall& call) { return call.result != CR_None; }
// Adds line 0 of the overlay text key to the cell's text.
void AppendNote(CellCall& call, const char* key);

// EditByteRange; with a zero note, a zero byte shows that text after the
// number unless an editor was requested.
struct ByteRangeField {
  int32_t cell;
  int32_t offset;
  int32_t min;
  int32_t max;
  const char* zeroNote = nullptr;
};
// EditByteOffset: the byte shown as value + shown.
struct ByteOffsetField {
  int32_t cell;
  int32_t offset;
  int32_t min;
  int32_t max;
  int32_t shown;
};
// EditWord.
struct WordField {
  int32_t cell;
  int32_t offset;
  int32_t min;
  int32_t max;
};
// EditLong.
struct LongField {
  int32_t cell;
  int32_t offset;
  int32_t min;
  int32_t max;
};
// EditDecimalByte.
struct DecimalByteField {
  int32_t cell;
  int32_t offset;
  int32_t divisor;
  bool offFlag;
};

// EditChoiceByte on the whole byte.
struct ChoiceByteField {
  int32_t cell;
  int32_t offset;
  const char* key;
};
// EditChoiceInt on the value of a few bits; a changed value is written back.
struct ChoiceBitsField {
  int32_t cell;
  BitRange bits;
  const char* key;
};
// EditEnableBit: bit n of the enable bit array.
struct EnableBitField {
  int32_t cell;
  int32_t n;
};

void EditField(CellCall& call, const ByteRangeField& field);
void EditField(CellCall& call, const ByteOffsetField& field);
void EditField(CellCall& call, const WordField& field);
void EditField(CellCall& call, const LongField& field);
void EditField(CellCall& call, const DecimalByteField& field);
void EditField(CellCall& call, const ChoiceByteField& field);
void EditField(CellCall& call, const ChoiceBitsField& field);
void EditField(CellCall& call, const EnableBitField& field);
// EditChoiceInt on the bits; true when it wrote a changed value back.
bool EditChoiceBits(CellCall& call, const BitRange& bits, const char* key);

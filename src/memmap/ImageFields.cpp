/*
 * Edits fields of the global current image, each described by a row with an offset and its codec's
 * parameters. Every access gets its address from CurrentBytes, which checks the whole span before
 * a codec or a bit operation touches it. Bit fields are read into an integer, edited there and
 * merged back without disturbing their neighbours in the byte.
 */
#include "memmap/ImageFields.h"

#include "app/indMain.h"
#include "cells/ChoiceCodecs.h"
#include "cells/NumericCodecs.h"
#include "overlay/cmcGTex.h"
#include "platform/FatalError.h"

uint8_t* CurrentBytes(int32_t offset, int32_t count) {
  cmcEeprom& image = indMain::Global().CurrentImage;
  // Comparing with Size() - offset avoids the overflow that offset + count could have. In an image
  // of 100 bytes, offset 98 allows a count of 2 but not 3, and offset 100 allows none.
  if (offset < 0 || count < 1 || count > image.Size() - offset)
    FatalError("Out of EEPROM image address (GetByte).");
  return image.Data() + offset;
}

namespace {
// Width 3 and shift 2 give (8 - 1) << 2 = 0x1C, the bits 2 to 4.
uint8_t Mask(const BitRange& bits) { return static_cast<uint8_t>(((1u << bits.width) - 1) << bits.shift); }
}  // namespace

int32_t ReadBits(const BitRange& bits) {
  return (*CurrentBytes(bits.offset) & Mask(bits)) >> bits.shift;
}

void WriteBits(const BitRange& bits, int32_t value) {
  // A one-bit field takes any nonzero value as 1, so that a 2 is not cut to 0 by the mask. Wider
  // fields keep just their low bits: 9 in a field of width 3 is stored as 1.
  const uint32_t field = bits.width == 1 ? (value != 0) : static_cast<uint32_t>(value);
  uint8_t& byte = *CurrentBytes(bits.offset);
  byte = static_cast<uint8_t>((byte & ~Mask(bits)) | ((field << bits.shift) & Mask(bits)));
}

void AppendNote(CellCall& call, const char* key) {
  call.capsule.DisplayText += cmcGTex::Global().GetText(key, 0);
}

void EditField(CellCall& call, const ByteRangeField& field) {
  uint8_t* byte = CurrentBytes(field.offset);
  NumericCodecs::EditByteRange(call.capsule, byte, field.min, field.max, call.result);
  if (field.zeroNote && *byte == 0 && !EditorRequested(call)) AppendNote(call, field.zeroNote);
}

void EditField(CellCall& call, const ByteOffsetField& field) {
  NumericCodecs::EditByteOffset(call.capsule, CurrentBytes(field.offset), field.min, field.max,
                                field.shown, call.result);
}

void EditField(CellCall& call, const WordField& field) {
  NumericCodecs::EditWord(call.capsule, CurrentBytes(field.offset, 2), field.min, field.max,
                          call.result);
}

void EditField(CellCall& call, const LongField& field) {
  NumericCodecs::EditLong(call.capsule, CurrentBytes(field.offset, 4), field.min, field.max,
                          call.result);
}

void EditField(CellCall& call, const DecimalByteField& field) {
  NumericCodecs::EditDecimalByte(call.capsule, CurrentBytes(field.offset), field.divisor,
                                 field.offFlag, call.result);
}

void EditField(CellCall& call, const ChoiceByteField& field) {
  ChoiceCodecs::EditChoiceByte(call.capsule, CurrentBytes(field.offset), field.key, call.result);
}

// Returns true when the codec reported a change and the bits were written; otherwise the image
// keeps its byte.
bool EditChoiceBits(CellCall& call, const BitRange& bits, const char* key) {
  int32_t value = ReadBits(bits);
  if (!ChoiceCodecs::EditChoiceInt(call.capsule, value, key, call.result)) return false;
  WriteBits(bits, value);
  return true;
}

void EditField(CellCall& call, const ChoiceBitsField& field) { EditChoiceBits(call, field.bits, field.key); }

void EditField(CellCall& call, const EnableBitField& field) {
  // Checks the image from its start through the byte that holds bit n, as the codec takes the
  // image's start. For n = 10 the span is kEnableBitsOffset + 2 bytes, since bit 10 lies in the
  // second enable byte.
  uint8_t* image = CurrentBytes(0, ChoiceCodecs::kEnableBitsOffset + field.n / 8 + 1);
  ChoiceCodecs::EditEnableBit(call.capsule, image, field.n, call.result);
}

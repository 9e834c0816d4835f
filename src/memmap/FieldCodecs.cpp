#include "memmap/FieldCodecs.h"

#include "cells/ChoiceCodecs.h"
#include "cells/NumericCodecs.h"
#include "memmap/ImageFields.h"
#include "overlay/cmcGTex.h"

void AppendNote(CellCall& call, const char* key) {
  call.capsule.DisplayText += cmcGTex::Global().GetText(key, 0);
}

void EditField(CellCall& call, const ByteRangeField& field) {
  uint8_t* byte = ImageAt(field.offset);
  NumericCodecs::EditByteRange(call.capsule, byte, field.min, field.max, call.result);
  if (field.zeroNote && *byte == 0 && !EditorRequested(call)) AppendNote(call, field.zeroNote);
}

void EditField(CellCall& call, const ByteOffsetField& field) {
  NumericCodecs::EditByteOffset(call.capsule, ImageAt(field.offset), field.min, field.max,
                                field.shown, call.result);
}

void EditField(CellCall& call, const WordField& field) {
  NumericCodecs::EditWord(call.capsule, ImageAt(field.offset), field.min, field.max, call.result);
}

void EditField(CellCall& call, const LongField& field) {
  NumericCodecs::EditLong(call.capsule, ImageAt(field.offset), field.min, field.max, call.result);
}

void EditField(CellCall& call, const DecimalByteField& field) {
  NumericCodecs::EditDecimalByte(call.capsule, ImageAt(field.offset), field.divisor, field.offFlag,
                                 call.result);
}

void EditField(CellCall& call, const ChoiceByteField& field) {
  ChoiceCodecs::EditChoiceByte(call.capsule, ImageAt(field.offset), field.key, call.result);
}

void EditField(CellCall& call, const ChoiceBitsField& field) {
  EditChoiceBits(call, field.bits, field.key);
}

void EditField(CellCall& call, const EnableBitField& field) {
  ChoiceCodecs::EditEnableBit(call.capsule, ImageAt(0), field.n, call.result);
}

#include "memmap/FieldCodecs.h"

#include "cells/ChoiceCodecs.h"
#include "cells/NumericCodecs.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"

void AppendNote(CellCall& call, const char* key) {
  call.capsule.DisplayText += cmcGTex::Global().GetText(key, 0);
}

void EditField(CellCall& call, const ByteRangeField& field) {
  uint8_t* byte = call.radio.At(field.offset);
  NumericCodecs::EditByteRange(call.capsule, byte, field.min, field.max, call.result);
  // The byte is tested after the codec has run, so the note follows the value the codec left
  // there. With an editor requested, the text stays without the note.
  if (field.zeroNote && *byte == 0 && !EditorRequested(call)) AppendNote(call, field.zeroNote);
}

void EditField(CellCall& call, const ByteOffsetField& field) {
  NumericCodecs::EditByteOffset(call.capsule, call.radio.At(field.offset), field.min, field.max,
                                field.shown, call.result);
}

void EditField(CellCall& call, const WordField& field) {
  // Asks for both bytes of the word, since the codec works on more than the byte at the offset.
  NumericCodecs::EditWord(call.capsule, call.radio.At(field.offset, 2), field.min, field.max,
                          call.result);
}

void EditField(CellCall& call, const LongField& field) {
  NumericCodecs::EditLong(call.capsule, call.radio.At(field.offset, 4), field.min, field.max,
                          call.result);
}

void EditField(CellCall& call, const DecimalByteField& field) {
  NumericCodecs::EditDecimalByte(call.capsule, call.radio.At(field.offset), field.divisor,
                                 field.offFlag, call.result);
}

void EditField(CellCall& call, const ChoiceByteField& field) {
  ChoiceCodecs::EditChoiceByte(call.capsule, call.radio.At(field.offset), field.key, call.result);
}

void EditField(CellCall& call, const ChoiceBitsField& field) {
  EditChoiceBits(call, field.bits, field.key);
}

void EditField(CellCall& call, const EnableBitField& field) {
  uint8_t* image = call.radio.ImageAccessing({{ChoiceCodecs::kEnableBitsOffset + field.n / 8, 1}});
  ChoiceCodecs::EditEnableBit(call.capsule, image, field.n, call.result);
}

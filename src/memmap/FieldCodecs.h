#pragma once
#include <cstdint>
#include <vector>

#include "memmap/BitFields.h"
#include "memmap/CellCall.h"
#include "memmap/CellRows.h"

// The regular fields of the memory map, each edited by one codec family: a
// byte, word or long of the current image, or a few bits of it. Every row type
// begins with the cell id and has an EditField overload, so that a table of
// rows is bound with BindFields and a cell's field is read in its row.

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
// EditChoiceBits.
struct ChoiceBitsField {
  int32_t cell;
  BitField bits;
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

template <const auto& kTable>
void EditTableField(CellCall& call) {
  EditField(call, RowOf(kTable, call));
}

// Binds every row of the table to the EditField of its row type.
template <const auto& kTable>
void BindFields(std::vector<CellBinding>& bindings) {
  AddRows(bindings, kTable, &EditTableField<kTable>);
}

#pragma once
#include <cstdint>

#include "memmap/CellCall.h"

// A list of equal entries in the current image, one row per entry.
struct ListTable {
  int32_t offset;
  int32_t size;  // bytes of an entry
  int32_t rows;

  bool HasRow(int32_t row) const { return row >= 0 && row < rows; }
  int32_t EntryOffset(int32_t row) const { return offset + size * row; }
  uint8_t* Entry(int32_t row) const;
};

// A list whose used entries are the rows below the count byte; the first
// free row (at the count) is where entries are added.
struct CountedList : ListTable {
  int32_t countByte;

  int32_t Count() const;
};

// On a row above the first free one, the request moves one row up, again and
// again until it reaches the first free row. True when it was moved.
bool PassedUpward(CellCall& call, const CountedList& list);
// The first free row becomes a used one: the count grows and the whole
// sheet is repainted.
void Append(CellCall& call, const CountedList& list);

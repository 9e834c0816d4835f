#pragma once
#include <cstdint>

// The row operations of list sheets: carrying an entry up or down, and
// clearing, deleting and inserting records. An emptied entry takes the
// entry of the same kind and row from the reference image. Each adds its
// repaint scope to repaint; those that move the cursor set gotoRow and
// gotoRequest (the capsule's GotoRow and GotoRequest).

// Swaps the size bytes of the entry at start + size x row with those of the
// entry above (up) or below, when both rows lie within low..high.
void MoveRow(bool up, uint8_t* start, int32_t size, int32_t low, int32_t high, int32_t row,
             int32_t& gotoRow, int32_t& gotoRequest, uint8_t& repaint);

// Copies what the record of kind and row decodes from reference into current.
void ClearRecord(uint8_t* current, const uint8_t* reference, uint8_t kind, int32_t row,
                 uint8_t& repaint);
// The records after row move up by one; the last of the count records is cleared.
void DeleteRecord(uint8_t* current, const uint8_t* reference, int32_t count, uint8_t kind,
                  int32_t row, uint8_t& repaint);
// The records from row move down by one, dropping the last of the count
// records; the row is cleared.
void InsertRecord(uint8_t* current, const uint8_t* reference, int32_t count, uint8_t kind,
                  int32_t row, uint8_t& repaint);
// Exchanges the record of row with the one above (up) or below, when both
// rows lie within low..high; returns whether it did.
bool SwapRecords(bool up, uint8_t* current, uint8_t kind, int32_t row, int32_t low, int32_t high,
                 int32_t& gotoRow, int32_t& gotoRequest, uint8_t& repaint);

/*
 * Rows of a list are moved in two ways: as raw bytes of equal-sized entries, or as records decoded
 * and stored again through datCh. Deleting and inserting are chains of single-record copies
 * followed by a clear, so the direction of each chain matters. Repaint flags are added to those
 * already set, and a refused move leaves the image and all outputs untouched.
 */
#include "cells/ListRowOperations.h"

#include <algorithm>

#include "cells/cmcCellCapsule.h"
#include "cells/datCh.h"

namespace {
// For the range 0 to 5, row 0 cannot go up and row 5 cannot go down, while a row outside the range
// goes nowhere.
bool CanMove(bool up, int32_t low, int32_t high, int32_t row) {
  return up ? low < row && row <= high : low <= row && row < high;
}

void FollowTo(int32_t neighbour, int32_t& gotoRow, int32_t& gotoRequest, uint8_t& repaint) {
  gotoRow = neighbour;
  gotoRequest = 1;
  repaint |= RF_Neighbours;
}

void CopyRecord(uint8_t* image, uint8_t kind, int32_t from, int32_t to) {
  datCh record(image);
  record.Load(kind, from);
  record.Store(kind, to);
}
}  // namespace

void MoveRow(bool up, uint8_t* start, int32_t size, int32_t low, int32_t high, int32_t row,
             int32_t& gotoRow, int32_t& gotoRequest, uint8_t& repaint) {
  if (!CanMove(up, low, high, row)) return;
  const int32_t neighbour = up ? row - 1 : row + 1;
  std::swap_ranges(start + size * row, start + size * (row + 1), start + size * neighbour);
  FollowTo(neighbour, gotoRow, gotoRequest, repaint);
}

void ClearRecord(uint8_t* current, const uint8_t* reference, uint8_t kind, int32_t row,
                 uint8_t& repaint) {
  // The record only reads the reference image until it is bound to the current one.
  datCh record(const_cast<uint8_t*>(reference));
  record.Load(kind, row);
  // The load has to come first: rebinding before it would read the current image and write the
  // same record back.
  record.SetImage(current);
  record.Commit();
  repaint |= RF_Record;
}

void DeleteRecord(uint8_t* current, const uint8_t* reference, int32_t count, uint8_t kind,
                  int32_t row, uint8_t& repaint) {
  // Ascending order reads each record before it is overwritten. With 5 records and row 2, 3 goes
  // to 2 and 4 to 3, then 4 is cleared.
  for (int32_t r = row; r <= count - 2; ++r) CopyRecord(current, kind, r + 1, r);
  ClearRecord(current, reference, kind, std::max(row, count - 1), repaint);
  repaint |= RF_All;
}

void InsertRecord(uint8_t* current, const uint8_t* reference, int32_t count, uint8_t kind,
                  int32_t row, uint8_t& repaint) {
  // Descending order keeps row's record from being copied over all later ones: with 5 records and
  // row 2, 3 goes to 4 and 2 to 3.
  for (int32_t r = count - 1; r >= row + 1; --r) CopyRecord(current, kind, r - 1, r);
  ClearRecord(current, reference, kind, row, repaint);
  repaint |= RF_All;
}

bool SwapRecords(bool up, uint8_t* current, uint8_t kind, int32_t row, int32_t low, int32_t high,
                 int32_t& gotoRow, int32_t& gotoRequest, uint8_t& repaint) {
  if (!CanMove(up, low, high, row)) return false;
  const int32_t neighbour = up ? row - 1 : row + 1;
  datCh mine(current);
  datCh theirs(current);
  // Both records are held in memory before either is stored, as the first store overwrites the
  // neighbour.
  mine.Load(kind, row);
  theirs.Load(kind, neighbour);
  mine.Store(kind, neighbour);
  theirs.Store(kind, row);
  FollowTo(neighbour, gotoRow, gotoRequest, repaint);
  return true;
}

/*
 * Steers an addition to a counted list to its first free row, then raises the count byte.
 */
#include "memmap/CountedLists.h"

#include "memmap/ListRequests.h"
#include "memmap/indEditedRadio.h"

bool PassedUpward(CellCall& call, const CountedList& list) {
  // With a count of 5, row 7 is passed up, while row 5 is the first free one.
  if (call.row <= call.radio.Count(list)) return false;
  SendRequestUp(call);
  return true;
}

void Append(CellCall& call, const CountedList& list) {
  ++*call.radio.At(list.countByte);
  call.repaint |= RF_All;
}

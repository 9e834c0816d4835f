#include "memmap/CountedLists.h"

#include "memmap/ImageFields.h"
#include "memmap/ListRequests.h"

uint8_t* ListTable::Entry(int32_t row) const { return ImageAt(EntryOffset(row)); }

int32_t CountedList::Count() const { return *ImageAt(countByte); }

bool PassedUpward(CellCall& call, const CountedList& list) {
  if (call.row <= list.Count()) return false;
  SendRequestUp(call);
  return true;
}

void Append(CellCall& call, const CountedList& list) {
  uint8_t& count = *ImageAt(list.countByte);
  ++count;
  call.repaint |= RF_All;
}

#include "memmap/ListPageSteps.h"

#include <cstring>

#include "app/indMain.h"
#include "cells/ListRowOperations.h"
#include "memmap/ImageFields.h"
#include "memmap/UserConfirms.h"

bool ConfirmedDeletion(CellCall& call, const char* question, const std::function<void()>& remove) {
  if (!UserConfirms(question)) return false;
  const cmcEeprom& current = indMain::Global().CurrentImage;
  cmcEeprom before;
  before.Assign(current);
  remove();
  if (current.Differs(before)) call.repaint |= RF_All;
  return true;
}

void RestoreRow(const ListTable& list, int32_t row) {
  const uint8_t* source = indMain::Global().ReferenceImage.Data() + list.EntryOffset(row);
  std::memcpy(list.Entry(row), source, list.size);
}

void RemoveRow(const ListTable& list, int32_t row) {
  const int32_t last = list.rows - 1;
  std::memmove(list.Entry(row), list.Entry(row + 1), list.size * (last - row));
  RestoreRow(list, last);
}

void CloseGap(const CountedList& list, int32_t row) {
  const int32_t count = list.Count();
  RemoveRow(list, row);
  if (row < count) *ImageAt(list.countByte) = static_cast<uint8_t>(count - 1);
}

bool IsCarry(int32_t action) { return action == CA_CarryUp || action == CA_CarryDown; }

void CarryRow(CellCall& call, const ListTable& list, int32_t low, int32_t high) {
  cmcCellCapsule& capsule = call.capsule;
  MoveRow(capsule.Action == CA_CarryUp, list.Entry(0), list.size, low, high, call.row,
          capsule.GotoRow, capsule.GotoRequest, call.repaint);
}

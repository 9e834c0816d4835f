#include "memmap/ListPageSteps.h"

#include <cstring>

#include "cells/ListRowOperations.h"
#include "cells/datCh.h"
#include "memmap/UserConfirms.h"
#include "memmap/indEditedRadio.h"

bool ConfirmedDeletion(CellCall& call, const char* question, const std::function<void()>& remove) {
  if (!UserConfirms(question)) return false;
  const cmcEeprom& current = call.radio.CurrentImage;
  cmcEeprom before;
  // The copy must be taken before remove runs, or there would be nothing to compare with.
  before.Assign(current);
  remove();
  if (current.Differs(before)) call.repaint |= RF_All;
  return true;
}

void RestoreRow(indEditedRadio& radio, const ListTable& list, int32_t row) {
  std::memcpy(radio.Entry(list, row), radio.TemplateEntry(list, row), list.size);
}

void RemoveRow(indEditedRadio& radio, const ListTable& list, int32_t row) {
  const int32_t last = list.rows - 1;
  // Goes upward so that each entry is copied before it is overwritten. Removing row 1 of 4 copies
  // 2 to 1 and 3 to 2, then restores row 3; removing the last row only restores it.
  for (int32_t r = row; r < last; ++r)
    std::memcpy(radio.Entry(list, r), radio.Entry(list, r + 1), list.size);
  RestoreRow(radio, list, last);
}

void CloseGap(indEditedRadio& radio, const CountedList& list, int32_t row) {
  const int32_t count = radio.Count(list);
  RemoveRow(radio, list, row);
  // The test also keeps an empty list's count from wrapping from 0 to 255.
  if (row < count) *radio.At(list.countByte) = static_cast<uint8_t>(count - 1);
}

void NoteRecordRead(const CellCall& call) {
  for (const datCh::Span& span : datCh::LoadedBytes(call.kind, call.row))
    if (span.length > 0) call.radio.NoteRead(span.offset, span.length);
}

bool OnlyDraws(const cmcCellCapsule& capsule) {
  return capsule.Action == 0 && capsule.PopupPick == 0 && capsule.InputKind == IK_None;
}

uint8_t* EntryDrawing(CellCall& call, const ListTable& list, int32_t at, int32_t length) {
  if (!OnlyDraws(call.capsule)) return call.radio.Entry(list, call.row);
  const int32_t entry = list.EntryOffset(call.row);
  return call.radio.ImageAccessing({{entry + at, length}}) + entry;
}

bool IsCarry(int32_t action) { return action == CA_CarryUp || action == CA_CarryDown; }

void CarryRow(CellCall& call, const ListTable& list, int32_t low, int32_t high) {
  cmcCellCapsule& capsule = call.capsule;
  MoveRow(capsule.Action == CA_CarryUp, call.radio.Table(list), list.size, low, high, call.row,
          capsule.GotoRow, capsule.GotoRequest, call.repaint);
}

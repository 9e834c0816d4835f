#include "memmap/ContextMenuCells.h"

#include "app/indMain.h"
#include "cells/datCh.h"
#include "cells/CellIds.h"
#include "memmap/ChannelCopy.h"
#include "cells/cmcCellObj.h"

namespace {

constexpr int32_t kCharacterLength = 22;

const cmcCellObj* ContextCell(const CellCall& call) {
  const cmcCellCapsule* context = call.capsule.Context;
  return context ? context->Cell : nullptr;
}

}  // namespace

void MarkPasteEntry(CellCall& call) {
  const indMain& main = indMain::Global();
  bool pastable = false;
  if (call.kind == datCh::kConv)
    pastable = main.CopyBufferMatches(datCh::kConv, kChannelCopyLength);
  else if (call.kind == datCh::kCEdit)
    pastable = main.CopyBufferMatches(datCh::kCEdit, kCharacterLength);
  call.capsule.Cell->SetFlag(2, !pastable);
}

// These lists keep their order by themselves.
void MarkCarryEntry(CellCall& call) {
  const cmcCellObj* context = ContextCell(call);
  const bool five_digit = context && context->Category == CT_5Digit;
  const bool fixed_row = call.kind == datCh::kStCall && (call.row == 0 || call.row == 31);
  call.capsule.Cell->SetFlag(1, five_digit || call.kind == datCh::kBlockFreq || fixed_row);
}

// Shown only on transmit-frequency cells, checked while the channel's
// transmitter is inhibited.
void MarkTxInhibitEntry(CellCall& call) {
  cmcCellObj& entry = *call.capsule.Cell;
  const bool valid = call.record.Valid();
  const cmcCellObj* context = ContextCell(call);
  entry.SetFlag(2, !valid);
  entry.SetFlag(1, !(context && context->CellId == CL_PersConv_FreqTx));
  entry.SetFlag(0, valid && call.record.TxInhibit());
}

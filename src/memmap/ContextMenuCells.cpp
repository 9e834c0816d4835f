#include "memmap/ContextMenuCells.h"

#include "cells/CellIds.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/ChannelCopy.h"
#include "memmap/indEditedRadio.h"

namespace {

// Null when there is no context or it has no cell; callers must test for that.
const cmcCellObj* ContextCell(const CellCall& call) {
  const cmcCellCapsule* context = call.capsule.Context;
  return context ? context->Cell : nullptr;
}

}  // namespace

void MarkPasteEntry(CellCall& call) {
  const indEditedRadio& radio = call.radio;
  bool pastable = false;
  if (call.kind == datCh::kConv)
    pastable = radio.CopyBufferMatches(datCh::kConv, kChannelCopyLength);
  else if (call.kind == datCh::kCEdit)
    pastable = radio.CopyBufferMatches(datCh::kCEdit, kUserCharacters.size);
  call.capsule.Cell->SetFlag(MenuFlag::Disabled, !pastable);
}

// These lists keep their order by themselves.
void MarkCarryEntry(CellCall& call) {
  const cmcCellObj* context = ContextCell(call);
  const bool five_digit = context && context->Category == CT_5Digit;
  const bool fixed_row = call.kind == datCh::kStCall && (call.row == 0 || call.row == 31);
  call.capsule.Cell->SetFlag(MenuFlag::Hidden,
                             five_digit || call.kind == datCh::kBlockFreq || fixed_row);
}

// Shown only on transmit-frequency cells, checked while the channel's
// transmitter is inhibited.
void MarkTxInhibitEntry(CellCall& call) {
  cmcCellObj& entry = *call.capsule.Cell;
  const bool valid = call.record.Valid();
  const cmcCellObj* context = ContextCell(call);
  entry.SetFlag(MenuFlag::Disabled, !valid);
  entry.SetFlag(MenuFlag::Hidden, !(context && context->CellId == CL_PersConv_FreqTx));
  entry.SetFlag(MenuFlag::Checked, valid && call.record.TxInhibit());
}

#include "cells/CellIds.h"
#include "cells/ListRowOperations.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/ChannelCopy.h"
#include "memmap/ListPageSteps.h"
#include "memmap/ListPages.h"
#include "memmap/ListRequests.h"
#include "memmap/UserConfirms.h"
#include "memmap/indEditedRadio.h"

namespace {

constexpr int32_t kChannelRows = kConvChannels.rows;

uint8_t* Current(CellCall& call) { return call.radio.Image(); }
const uint8_t* Template(CellCall& call) { return call.radio.ReferenceImage.Data(); }

void InvertTxInhibit(datCh& record) {
  record.SetTxInhibit(!record.TxInhibit());
  record.Commit();
}

void DeleteChannel(CellCall& call) {
  // An unused row is deleted without asking. A refusal still counts as handled, since RunOperation
  // returns true either way.
  if (call.record.Valid() && !UserConfirms("GI_AppMess_Conv_Delete")) return;
  DeleteRecord(Current(call), Template(call), kChannelRows, datCh::kConv, call.row, call.repaint);
  call.record.Reload();
}

// The last channel would be pushed out of the list.
void InsertChannel(CellCall& call) {
  // A second record is loaded so that call.record keeps the row being worked on.
  datCh last(Current(call));
  last.Load(datCh::kConv, kChannelRows - 1);
  if (last.Valid() && !UserConfirms("GI_AppMess_Conv_Overflow")) return;
  InsertRecord(Current(call), Template(call), kChannelRows, datCh::kConv, call.row, call.repaint);
  call.record.Reload();
}

void ClearChannel(CellCall& call) {
  ClearRecord(Current(call), Template(call), datCh::kConv, call.row, call.repaint);
  call.record.Reload();
}

void CarryChannel(CellCall& call) {
  cmcCellCapsule& capsule = call.capsule;
  // When no swap takes place, handled stays false and the request goes on like an ordinary one.
  if (!SwapRecords(capsule.Action == CA_CarryUp, Current(call), datCh::kConv, call.row, 0,
                   kChannelRows - 1, capsule.GotoRow, capsule.GotoRequest, call.repaint))
    return;
  call.record.Reload();
  call.handled = true;
}

// Runs the operation the call asks for; false when it asks for none.
bool RunOperation(CellCall& call) {
  const int32_t action = call.capsule.Action;
  const int32_t pick = call.capsule.PopupPick;
  if (action == CA_Delete) {
    DeleteChannel(call);
  } else if (action == CA_Insert) {
    InsertChannel(call);
  } else if (pick == CL_PMenu_Clear) {
    ClearChannel(call);
  } else if (action == CA_Copy) {
    CopyChannel(call.radio, call.record);
    call.repaint |= RF_Record;
  } else if (action == CA_Paste) {
    PasteChannel(call.radio, call.record);
    // PasteChannel only fills the record's fields; this writes them to the row. If the buffer held
    // no channel, the row's own fields are stored again.
    call.record.Store(datCh::kConv, call.row);
    call.repaint |= RF_Record;
  } else {
    return false;
  }
  return true;
}

// Every request on an unused channel goes to its receive frequency, which
// makes the channel valid once a frequency is entered.
void PassToReceiveFrequency(CellCall& call) {
  cmcCellCapsule& capsule = call.capsule;
  capsule.DisplayText.clear();
  // The receive frequency cell must not redirect to itself; handled stays false so that its codec
  // can take the entry.
  if (capsule.Cell->CellId == CL_PersConv_FreqRx) return;
  SendRequestTo(call, CL_PersConv_FreqRx);
  call.handled = true;
}

// Drawing a cell of an unused channel other than its receive frequency shows
// it blank whatever the rest of the entry holds: only the flags byte is read.
bool DrawsBlank(const CellCall& call) {
  return !call.record.Valid() && call.capsule.Cell->CellId != CL_PersConv_FreqRx &&
         OnlyDraws(call.capsule);
}

}  // namespace

void RunChannelListStage(CellCall& call) {
  if (!kConvChannels.HasRow(call.row)) return;
  if (DrawsBlank(call)) {
    call.radio.NoteRead(kConvChannels.EntryOffset(call.row) + datCh::kConvFlagsByte, 1);
    PassToReceiveFrequency(call);
    return;
  }
  NoteRecordRead(call);
  if (call.capsule.PopupPick == CL_PMenu_TxInh && call.record.Valid()) {
    InvertTxInhibit(call.record);
  } else if (IsCarry(call.capsule.Action)) {
    CarryChannel(call);
  } else if (RunOperation(call)) {
    call.handled = true;
  }
  if (!call.handled && !call.record.Valid()) PassToReceiveFrequency(call);
}

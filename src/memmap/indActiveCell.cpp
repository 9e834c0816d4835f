#include "memmap/indActiveCell.h"

#include "app/indMain.h"
#include "memmap/CellIds.h"
#include "memmap/CellNameTable.h"
#include "platform/FatalError.h"
#include "ui/cmcCellObj.h"

namespace {

struct PickAction {
  int32_t pick;
  int32_t action;
};

// Context-menu picks that stand for an action; the others stay picks.
constexpr PickAction kPickActions[] = {
    {CL_PMenu_Edit, CA_Edit},           {CL_PMenu_Copy, CA_Copy},
    {CL_PMenu_Paste, CA_Paste},         {CL_PMenu_CarryUp, CA_CarryUp},
    {CL_PMenu_CarryDown, CA_CarryDown}, {CL_PMenu_Delete, CA_Delete},
    {CL_PMenu_Insert, CA_Insert},
};

void TurnPickIntoAction(cmcCellCapsule& capsule) {
  for (const PickAction& p : kPickActions) {
    if (capsule.PopupPick == p.pick) {
      capsule.Action = p.action;
      capsule.PopupPick = 0;
      return;
    }
  }
}

}  // namespace

uint8_t indActiveCell::ListKindOf(uint32_t category) {
  if (category > CT_None) FatalError("Unknown Cell Category.");
  return category < kCategoryCount ? kCategoryListKinds[category] : 0;
}

uint8_t indActiveCell::HandleCell(cmcCellCapsule& capsule, bool notify) {
  Call call;
  Prepare(capsule, call);
  Dispatch(capsule, call);
  Finish(capsule, call, notify);
  return call.result;
}

void indActiveCell::Prepare(cmcCellCapsule& capsule, Call& call) {
  const cmcCellObj& cell = *capsule.Cell;
  call.kind = ListKindOf(cell.Category);
  capsule.DisplayText.clear();
  capsule.Warning = false;
  capsule.GotoCategory = cell.Category;
  capsule.GotoCellId = static_cast<uint32_t>(cell.CellId);
  capsule.GotoRow = cell.Row;
  if (capsule.Action == CA_Click) capsule.Action = CA_Edit;
  if (capsule.PopupPick != 0) TurnPickIntoAction(capsule);
}

void indActiveCell::Dispatch(cmcCellCapsule&, Call&) {
  // No cell id is bound yet: every cell does nothing and shows an empty text.
}

void indActiveCell::Finish(cmcCellCapsule& capsule, Call& call, bool notify) {
  if (call.kind != 0) call.repaint |= RF_Record;
  if (notify && call.repaint != 0 && capsule.OnRepaint) capsule.OnRepaint(capsule, call.repaint);
  if (capsule.Action != 0 || capsule.InputKind != IK_None) {
    indMain::Global().StartWarningTimer();
    indMain::Global().CheckModified();
  }
}

bool indActiveCell::CellWarning(uint32_t category, int32_t cell_id, int32_t row) {
  cmcCellObj cell;
  cell.Category = category;
  cell.CellId = cell_id;
  cell.Row = row;
  cmcCellCapsule capsule;
  capsule.Cell = &cell;
  HandleCell(capsule, false);
  return capsule.Warning;
}

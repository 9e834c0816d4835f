#include "memmap/indActiveCell.h"

#include <string>

#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/CellBindingTable.h"
#include "memmap/ListPageSteps.h"
#include "memmap/ListPages.h"
#include "memmap/RowLists.h"
#include "memmap/indCellHost.h"
#include "memmap/indEditedRadio.h"
#include "platform/FatalError.h"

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

// Cells that are not written yet show their number.
constexpr int32_t kCellsYet[] = {CL_PMenu_Delete, CL_GroupCalls_Number, CL_GroupCalls_Enable};

void TurnPickIntoAction(cmcCellCapsule& capsule) {
  for (const PickAction& p : kPickActions) {
    if (capsule.PopupPick == p.pick) {
      // The pick replaces an action already set and is then cleared, so later stages do not meet
      // the same request twice.
      capsule.Action = p.action;
      capsule.PopupPick = 0;
      return;
    }
  }
}

// Menu commands that change the image, open or save a file, end the program
// or use the port: while the image is locked they show disabled and do nothing.
constexpr int32_t kLockedCommands[] = {
    CL_Menu_File_New,
    CL_Menu_File_Open,
    CL_Menu_File_Save,
    CL_Menu_File_SaveAs,
    CL_Menu_File_Recent,
    CL_Menu_File_Exit,
    CL_Menu_Port_Com,
    CL_Menu_Port_SpeedHigh,
    CL_Menu_Clone_Read,
    CL_Menu_Clone_Write,
    CL_Menu_Clone_Info,
    CL_Model_Cps,
    CL_Model_Mpt,
    CL_Menu_Edit_Undo,
    CL_Menu_Edit_Redo,
    CL_Menu_Edit_PasteTable,
    CL_Menu_File_ImportPage,
    CL_Menu_Clone_Compare,
    CL_Menu_Edit_Settings,
};

// Menu commands that only read the image: they stay usable while it is locked.
constexpr int32_t kReadingCommands[] = {
    CL_Menu_File_Print_Current, CL_Menu_File_Print_All, CL_Menu_View_FontSize,
    CL_Menu_View_ToolBar,       CL_Help_About,          CL_Help_Contents,
    CL_Menu_Edit_CopyTable,     CL_Menu_File_Compare,   CL_Menu_File_ExportPage,
    CL_Menu_File_ProgramFleet,
};

template <size_t n>
bool Holds(const int32_t (&cells)[n], int32_t cell) {
  for (int32_t c : cells)
    if (c == cell) return true;
  return false;
}

bool IsYet(int32_t cell) {
  if (cell > CL_None) return true;
  for (int32_t yet : kCellsYet)
    if (cell == yet) return true;
  return false;
}

}  // namespace

uint8_t indActiveCell::ListKindOf(uint32_t category) {
  if (category > CT_None) FatalError("Unknown Cell Category.");
  // A category from kCategoryCount up to CT_None gets kind 0, for which Prepare loads no record.
  return category < kCategoryCount ? kCategoryListKinds[category] : 0;
}

uint8_t indActiveCell::HandleCell(cmcCellCapsule& capsule, bool notify) {
  datCh record(radio_->CurrentImage.Data());
  CellCall call{*radio_,          *host_, capsule, record, ListKindOf(capsule.Cell->Category),
                capsule.Cell->Row};
  Prepare(call);
  const bool locked = host_->ImageLocked();
  if (locked) Refuse(capsule);
  const bool acting = CarriesAction(capsule);
  if (acting) host_->ActionStarts(capsule);
  if (!ListNotHolding(call.capsule.Cell->Category, call.capsule.Cell->CellId, call.row)) {
    RunListStage(call);
    if (!call.handled) RunCell(call);
  }
  Finish(call, notify);
  if (acting) host_->ActionEnded(capsule);
  if (locked && Holds(kLockedCommands, capsule.Cell->CellId))
    capsule.Cell->SetFlag(MenuFlag::Disabled, true);
  return call.result;
}

void indActiveCell::Prepare(CellCall& call) {
  cmcCellCapsule& capsule = call.capsule;
  const cmcCellObj& cell = *capsule.Cell;
  capsule.DisplayText.clear();
  capsule.Warning = false;
  // The cells of a kind without a record of its own (status calls,
  // characters) use none: the channel entry it would decode is not theirs.
  if (datCh::HasRecord(call.kind)) {
    if (!ListStageNotesRecord(cell.Category)) NoteRecordRead(call);
    call.record.Load(call.kind, call.row);
  }
  capsule.GotoCategory = cell.Category;
  capsule.GotoCellId = static_cast<uint32_t>(cell.CellId);
  capsule.GotoRow = cell.Row;
  if (capsule.Action == CA_Click) capsule.Action = CA_Edit;
  if (capsule.PopupPick != 0) TurnPickIntoAction(capsule);
}

void indActiveCell::RunCell(CellCall& call) {
  const int32_t cell = call.capsule.Cell->CellId;
  // A binding wins over the placeholder, so a cell in kCellsYet stops showing its number once it
  // has a handler.
  if (CellHandler handle = CellBindingTable::Find(cell)) {
    handle(call);
  } else if (IsYet(cell)) {
    call.capsule.DisplayText = std::to_string(cell) + " *Yet*";
  }
}

// While the image is locked, an action, pick or input that may change the
// image is dropped, and the call only shows the cell: copying and the reading
// commands still act.
void indActiveCell::Refuse(cmcCellCapsule& capsule) {
  const int32_t cell = capsule.Cell->CellId;
  if (!Holds(kLockedCommands, cell) && (capsule.Action == CA_Copy || Holds(kReadingCommands, cell)))
    return;
  capsule.Action = 0;
  capsule.PopupPick = 0;
  capsule.InputKind = IK_None;
}

// A pick that stays a pick (clear, transmit inhibit) changes the image as an
// action does, so it tells the application too.
bool indActiveCell::CarriesAction(const cmcCellCapsule& capsule) {
  return capsule.Action != 0 || capsule.PopupPick != 0 || capsule.InputKind != IK_None;
}

void indActiveCell::Finish(CellCall& call, bool notify) {
  cmcCellCapsule& capsule = call.capsule;
  if (call.kind != 0) call.repaint |= RF_Record;
  if (notify && call.repaint != 0 && capsule.OnRepaint) capsule.OnRepaint(capsule, call.repaint);
  // Judged from the capsule as the stages left it, and sent even when notify is false, which holds
  // back only the repaint.
  if (CarriesAction(capsule)) call.host.ImageMayHaveChanged();
}

bool indActiveCell::CellWarning(uint32_t category, int32_t cell_id, int32_t row) {
  cmcCellObj cell = cmcCellObj::For(category, cell_id, row);
  cmcCellCapsule capsule;
  capsule.Cell = &cell;
  HandleCell(capsule, false);
  return capsule.Warning;
}

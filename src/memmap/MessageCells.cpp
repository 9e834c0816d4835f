#include "cells/CellIds.h"
#include "cells/TextCodecs.h"
#include "memmap/CellBindingTable.h"
#include "memmap/DisplayTexts.h"
#include "memmap/FieldCodecs.h"
#include "memmap/ModelOnly.h"
#include "memmap/indEditedRadio.h"

namespace {

// The message text table: 51 slots of 12 bytes. Slot 0 is the opening text;
// slots 18 and 21 have no cell.
constexpr int32_t kMessageTexts = 0x1135;

// A row that names no model applies to both; the Killed text is bound to Cps alone.
struct MessageSlot {
  int32_t cell;
  int32_t slot;
  ModelOnly model = ModelOnly::Both;
};

// By slot: the cells are numbered in alphabetical order, the slots are not.
constexpr MessageSlot kMessages[] = {
    {CL_SysMes_Killed_Cps, 1, ModelOnly::Cps},
    {CL_SysMes_Connected, 2},
    {CL_SysMes_OK, 3},
    {CL_SysMes_Aborted, 4},
    {CL_SysMes_Failed, 5},
    {CL_SysMes_SystemBusy, 6},
    {CL_SysMes_NoReply, 7},
    {CL_SysMes_Engaged, 8},
    {CL_SysMes_CallBack, 9},
    {CL_SysMes_ClearDown, 10},
    {CL_SysMes_Diverted, 11},
    {CL_SysMes_Invalid, 12},
    {CL_SysMes_Rejected, 13},
    {CL_SysMes_Cancelled, 14},
    {CL_SysMes_Timeout, 15},
    {CL_SysMes_Calling, 16},
    {CL_SysMes_Aborting, 17},
    {CL_SysMes_Queued, 19},
    {CL_SysMes_Ringing, 20},
    {CL_SysMes_Despatcher, 22},
    {CL_SysMes_Queue, 23},
    {CL_SysMes_Low, 24},
    {CL_SysMes_Timer, 25},
    {CL_SysMes_Alerting, 26},
    {CL_SysMes_OverVoltage, 27},
    {CL_SysMes_SystemWide, 28},
    {CL_SysMes_Group, 29},
    {CL_SysMes_DynamicGrp, 30},
    {CL_SysMes_InterFleet, 31},
    {CL_SysMes_PABX, 32},
    {CL_SysMes_Telephone, 33},
    {CL_SysMes_Password, 34},
    {CL_SysMes_Ch, 35},
    {CL_SysMes_LowBattery, 36},
    {CL_SysMes_Off, 37},
    {CL_SysMes_On, 38},
    {CL_SysMes_Auto, 39},
    {CL_SysMes_US_Backlight, 40},
    {CL_SysMes_US_Ringer, 41},
    {CL_SysMes_US_Beep, 42},
    {CL_SysMes_US_Contrast, 43},
    {CL_SysMes_US_Squelch, 44},
    {CL_SysMes_US_Afmin, 45},
    {CL_SysMes_US_Compander, 46},
    {CL_SysMes_US_Micgain, 47},
    {CL_SysMes_US_Voxgain, 48},
    {CL_SysMes_US_Voxdelay, 49},
    {CL_SysMes_US_Scrambler, 50},
};

// The slot is multiplied by the text length: with slots of 12 bytes, slot 2 starts at 0x1135 + 24
// = 0x114D. A wrong slot number would therefore edit another message's text.
void EditField(CellCall& call, const MessageSlot& message) {
  // Must come first, or the edit would replace the indication and could change the text.
  if (ShownAsOtherModel(call, message.model)) return;
  EditDisplayText(
      call, call.radio.At(kMessageTexts + kDisplayTextLength * message.slot, kDisplayTextLength),
      true);
}

// One user character, the record of the cell's row.
void UserCharacter(CellCall& call) {
  TextCodecs::EditCharPattern(call.capsule, UserPatterns(call), call.result);
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::MessageCells() {
  // Filled once, on the first call, with the single handler ahead of the message rows.
  static const std::vector<CellBinding> cells = [] {
    std::vector<CellBinding> bindings = {{CL_Pcg, UserCharacter}};
    BindFields<kMessages>(bindings);
    return bindings;
  }();
  return cells;
}

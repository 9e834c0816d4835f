/*
 * Binds the settings, programmable-key and scrambler cells to the code that shows and edits them
 * in the radio's image. Most are plain table entries handed to BindFields; the two scrambler cells
 * have handlers of their own because both depend on the code table. SettingCells gathers all the
 * bindings into one list on its first call and returns that same list afterwards.
 */
#include <string>

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/ImageLists.h"
#include "cells/cmcCellObj.h"
#include "memmap/CellBindingTable.h"
#include "memmap/FieldCodecs.h"
#include "memmap/indEditedRadio.h"

namespace {

constexpr EnableBitField kEnableBits[] = {
    {CL_Set_SysInfoEnable, 0},       {CL_Set_BacklightEnable, 1}, {CL_Set_RingerSetEnable, 2},
    {CL_Set_BeepLevelSetEnable, 3},  {CL_Set_ContrastEnable, 6},  {CL_Set_SquelchSetEnable, 7},
    {CL_Set_AFMinLevelSetEnable, 8}, {CL_Set_CompanderEnable, 9}, {CL_Set_MicGainEnable, 10},
    {CL_Set_VoxGainEnable, 11},      {CL_Set_VoxDelayEnable, 12}, {CL_Set_ScramblerEnable, 13},
};

constexpr ChoiceBitsField kChoiceBits[] = {
    {CL_Set_Backlight, {0x9E, 1, 0, 2}, "GI_Sheet_Sel_Backlight"},
    {CL_Set_RingerLevel, {0x90, 1, 4, 4}, "GI_Sheet_Sel_Ringer"},
    {CL_Set_BeepLevel, {0x90, 1, 0, 4}, "GI_Sheet_Sel_Ringer"},
    {CL_Set_CompanderOn, {0x9E, 1, 7, 1}, "GI_Sheet_Sel_Misc_OnOff"},
    {CL_Set_VoxGain, {0x91, 1, 0, 4}, "GI_Sheet_Sel_VoxGain"},
    {CL_Set_VoxDelay, {0x91, 1, 4, 4}, "GI_Sheet_Sel_VoxDelay"},
};

constexpr ChoiceByteField kChoiceBytes[] = {
    {CL_Set_Contrast, 0x96, "GI_Sheet_Sel_Contrast"},
    {CL_Set_MicGain, 0x95, "GI_Sheet_Sel_MicGain"},
};

constexpr ByteRangeField kByteRanges[] = {
    {CL_Set_SquelchLevel, 0x93, 0, 255},
    {CL_Set_AFMinLevel, 0x94, 0, 255},
};

// The programmable keys: one byte per row; the last two rows of either table
// are the up and down keys, which have lists of their own.
struct KeyTable {
  int32_t cell;
  const ListTable& keys;
  const char* key;
};

constexpr KeyTable kKeyTables[] = {
    {CL_Key_Trunk, kTrunkKeys, "GI_Sheet_Sel_KeyAssign_Trunk"},
    {CL_Key_Conve, kConvKeys, "GI_Sheet_Sel_KeyAssign_Conve"},
};

// Rows count from 0, so 6 and 7 are the last two of eight; key tables of another length would need
// other numbers here.
const char* KeyList(const KeyTable& table, int32_t row) {
  if (row == 6) return "GI_Sheet_Sel_KeyAssign_UpOnly";
  if (row == 7) return "GI_Sheet_Sel_KeyAssign_DownOnly";
  return table.key;
}

void EditField(CellCall& call, const KeyTable& table) {
  ChoiceCodecs::EditChoiceByte(call.capsule, call.radio.Entry(table.keys, call.row),
                               KeyList(table, call.row), call.result);
}

// The scrambler selection: 0 for none, else slot s of the code table, whose
// code byte 0 switches the slot off. A selection of no slot warns too.
constexpr int32_t kSelection = 0x9A;
constexpr const char* kCodeOff = "GI_AppInd_ScrmCodeOff";

// The selection counts slots from 1 and the table from 0, so a selection of 3 reads row 2. HasRow
// comes first so that Entry is asked only for a row the table holds.
bool SelectsNoCode(const indEditedRadio& radio, uint8_t selection) {
  const int32_t slot = selection - 1;
  return !kScramblerCodes.HasRow(slot) || *radio.Entry(kScramblerCodes, slot) == 0;
}

void ScramblerSelection(CellCall& call) {
  uint8_t* selection = call.radio.At(kSelection);
  ChoiceCodecs::EditChoiceByte(call.capsule, selection, "GI_Sheet_Sel_Scrambler", call.result);
  // The byte is read again after the edit, so a new choice is judged at once. The test for 0 keeps
  // "none" from warning, since SelectsNoCode would take it as slot -1.
  if (*selection != 0 && SelectsNoCode(call.radio, *selection)) call.capsule.Warning = true;
}

void ScramblerSlot(CellCall& call) {
  // RowLists.cpp lists CL_ScrmSel under kScramblerCodes, so HandleCell has already turned away a
  // row outside the table.
  const uint8_t code = *call.radio.Entry(kScramblerCodes, call.row);
  call.capsule.DisplayText = "Code=" + std::to_string(code);
  if (code != 0) return;
  call.capsule.Warning = true;
  AppendNote(call, kCodeOff);
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::SettingCells() {
  static const std::vector<CellBinding> table = [] {
    std::vector<CellBinding> bindings = {
        {CL_Set_Scrambler, ScramblerSelection},
        {CL_ScrmSel, ScramblerSlot},
    };
    BindFields<kKeyTables>(bindings);
    BindFields<kEnableBits>(bindings);
    BindFields<kChoiceBits>(bindings);
    BindFields<kChoiceBytes>(bindings);
    BindFields<kByteRanges>(bindings);
    return bindings;
  }();
  return table;
}

#include "memmap/ConsistencyChecks.h"

#include <vector>

#include "cells/CellIds.h"
#include "cells/DecodeDialledNumber.h"
#include "cells/ImageLists.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"

namespace {

enum class Model { Any, Cps, Mpt };

// The cells of one category that a check asks for their warning, on rows
// 0 to rows - 1.
struct WatchedCells {
  uint32_t category;
  std::vector<int32_t> cells;
  int32_t rows;
};

// One check cell. Its id must be unique in the table, since the search ends at the first row with
// that id.
struct Check {
  int32_t cell;
  Model model;
  std::vector<WatchedCells> watched;  // asked in this order, row by row
};

const std::vector<Check>& Checks() {
  static const std::vector<Check> checks = {
      {CL_Check_Person_Identity_Cps,
       Model::Cps,
       {{CT_Null,
         {CL_Person_OwnPrefix, CL_Person_OwnNumber_Cps, CL_Person_DefaultIndFleet,
          CL_Person_DefaultGrpFleet},
         1}}},
      {CL_Check_Person_Identity_Mpt,
       Model::Mpt,
       {{CT_Null,
         {CL_Person_OwnPrefix, CL_Person_OwnNumber_Mpt, CL_Person_FleetInd, CL_Person_LastInd,
          CL_Person_FleetGrp, CL_Person_LastGrp},
         1}}},
      {CL_Check_Person_CallRange_Mpt,
       Model::Mpt,
       {{CT_Null, {CL_Person_FleetInd, CL_Person_FleetGrp}, 1}}},
      {CL_Check_Person_CallRange_Cps,
       Model::Cps,
       {{CT_CRange_I, {CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max}, 6},
        {CT_CRange_G, {CL_Person_CRangeGrp_Min, CL_Person_CRangeGrp_Max}, 6}}},
      {CL_Check_Person_5Digit_Mpt, Model::Mpt, {{CT_5Digit, {CL_Pers5digit_fin}, 40}}},
      {CL_Check_Call_Group, Model::Any, {{CT_Groups, {CL_CallGroup_Number}, 16}}},
      {CL_Check_Call_Option,
       Model::Any,
       {{CT_Null, {CL_CallOp_DespatcherNumber, CL_CallOp_SdmNumber}, 1}}},
      {CL_Check_Call_Emergency, Model::Any, {{CT_Null, {CL_CallEmer_EmergencyNumber}, 1}}},
      {CL_Check_Network_BlockFreq,
       Model::Any,
       {{CT_BlockFreq,
         {CL_NetBlock_FreqCH, CL_NetBlock_FreqRx, CL_NetBlock_FreqTx, CL_NetBlock_FreqStep},
         40}}},
      {CL_Check_Network_AAD, Model::Any, {{CT_Aad, {CL_Aad_Value}, 100}}},
      {CL_Check_Hunt_Normal, Model::Any, {{CT_HuntCh, {CL_HuntNCh}, 40}}},
      {CL_Check_Hunt_Pref, Model::Any, {{CT_PrefNdd, {CL_Ndd_Length, CL_Ndd_Value}, 4}}},
      {CL_Check_SetMode_Scrm, Model::Any, {{CT_Null, {CL_Set_Scrambler}, 1}}},
      {CL_Check_Call_Prefix_Cps,
       Model::Cps,
       {{CT_Null,
         {CL_CallOp_DespatcherPfix_Cps, CL_CallOp_SdmPfix_Cps, CL_CallEmer_EmergencyPfix_Cps},
         1}}},
      {CL_Check_Network_Identity, Model::Any, {{CT_Null, {CL_NetId_OperatorID}, 1}}},
      {CL_Check_Conv_Channels,
       Model::Any,
       {{CT_Conv,
         {CL_PersConv_FreqRx, CL_PersConv_FreqTx, CL_PersConv_ToneRx, CL_PersConv_ToneTx},
         32}}},
  };
  return checks;
}

// Cps needs IsCps to be true and Mpt needs it to be false: for Mpt on a non-Cps radio, false ==
// false gives a match.
bool ModelMatches(const indEditedRadio& radio, Model model) {
  return model == Model::Any || (model == Model::Cps) == radio.IsCps();
}

bool AnyWarns(CellCall& call, const WatchedCells& watched) {
  indActiveCell active(call.radio, call.host);
  for (int32_t row = 0; row < watched.rows; ++row)
    for (int32_t cell : watched.cells)
      if (active.CellWarning(watched.category, cell, row)) return true;
  return false;
}

}  // namespace

void CheckWatchedCells(CellCall& call) {
  for (const Check& check : Checks()) {
    if (check.cell != call.capsule.Cell->CellId) continue;
    // A check for the other model ends here without a warning, and its watched cells are not
    // asked.
    if (!ModelMatches(call.radio, check.model)) return;
    for (const WatchedCells& watched : check.watched) {
      if (AnyWarns(call, watched)) {
        call.capsule.Warning = true;
        return;
      }
    }
    return;
  }
}

// Decoding each entry's dial digits also stores its prefix and ident.
void CheckSelectableGroups(CellCall& call) {
  indEditedRadio& radio = call.radio;
  for (int32_t row = 0; row < kSelectableGroups.rows; ++row) {
    // The decoder writes into the entry itself, so this check can change the image. It stops at
    // the first entry that fails, and the rows after it are not decoded in this call.
    if (!DecodeDialledNumber(radio.Image(), radio.Entry(kSelectableGroups, row), false,
                             radio.IsCps())) {
      call.capsule.Warning = true;
      return;
    }
  }
}

#pragma once
#include <vector>

#include "memmap/CellCall.h"

// The binding of every cell id, gathered from the tables of the memory map's
// areas. Each area file lists its cells once, by name, next to their rules.
class CellBindingTable {
 public:
  // The handler of a cell id, or null for a cell without a binding.
  static CellHandler Find(int32_t cell);

  // The area tables; each returns the bindings of its cells, named by the
  // first and last cell of each of its runs in CellList.def.
  // Flex0 to CL_PMenu_TxInh:
  static const std::vector<CellBinding>& CommandCells();
  // CL_Person_OwnPrefix to CL_GroupCalls_Enable, CL_SelGrp_Number to CL_CallEmer_BeepLed:
  static const std::vector<CellBinding>& PersonalityCells();
  // CL_SysMes_Aborted to CL_SysMes_US_Scrambler, CL_Pcg:
  static const std::vector<CellBinding>& MessageCells();
  // CL_NetId_NetworkType to CL_Aad_Value, CL_HuntNNo to CL_Ndd_Prio:
  static const std::vector<CellBinding>& NetworkCells();
  // CL_TE_TA to CL_TE_NPOFF:
  static const std::vector<CellBinding>& TimerCells();
  // CL_Key_Trunk to CL_ScrmSel:
  static const std::vector<CellBinding>& SettingCells();
  // CL_PersConv_FreqRx to CL_PersConv_ScanTag, CL_Scrm_Type to CL_Ctcss_UserCTCSS:
  static const std::vector<CellBinding>& ChannelCells();
  // CL_Comm_CloneComment1 to CL_Map27_N3:
  static const std::vector<CellBinding>& CommonCells();
  // CL_Maker_SQLDelay to CL_Maker_PSave_OnTimer2:
  static const std::vector<CellBinding>& MakerCells();
  // The cells added after the fixed table, from kFirstAddedCell on: commands
  // and consistency checks.
  static const std::vector<CellBinding>& AddedCommandCells();
};

/*
 * Supplies the bindings for the menu commands, the consistency checks, the clone information lines
 * and the context menu entries. CellBindingTable::Find gathers this table with those of the other
 * areas on its first lookup and keeps the result, so a binding has to be listed here to be found.
 * The handlers themselves are defined elsewhere; here ids are only paired with them.
 */
#include "cells/CellIds.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CloneInfoCells.h"
#include "memmap/ConsistencyChecks.h"
#include "memmap/ContextMenuCells.h"
#include "memmap/MenuCommands.h"

// Cells 0, 22, 23, 45, 46, 50 and 52 have no binding; 51 shows "*Yet*"
// through the handler's frame.
const std::vector<CellBinding>& CellBindingTable::CommandCells() {
  // Several ids share a handler, as both carry entries and nearly all the checks do. A handler
  // receives nothing but the CellCall, so the cell in its capsule is what tells such ids apart. An
  // id left out of the table gets no handler from it.
  static const std::vector<CellBinding> table = {
      {Flex0, ShowCaption},
      {FlexDtcs, ShowCaption},
      {CL_Menu_File_New, CommandFileNew},
      {CL_Menu_File_Open, CommandFileOpen},
      {CL_Menu_File_Save, CommandFileSave},
      {CL_Menu_File_SaveAs, CommandFileSaveAs},
      {CL_Menu_File_Print_Current, CommandPrintCurrent},
      {CL_Menu_File_Print_All, CommandPrintAll},
      {CL_Menu_File_Recent, CommandRecentFile},
      {CL_Menu_File_Exit, CommandExit},
      {CL_Menu_View_FontSize, CommandFontSize},
      {CL_Menu_View_ToolBar, CommandToolBar},
      {CL_Menu_Port_Com, CommandComPort},
      {CL_Menu_Port_SpeedHigh, CommandHighSpeed},
      {CL_Menu_Clone_Read, CommandCloneRead},
      {CL_Menu_Clone_Write, CommandCloneWrite},
      {CL_Menu_Clone_Info, CommandCloneInfo},
      {CL_Model_Cps, CommandModelCps},
      {CL_Model_Mpt, CommandModelMpt},
      {CL_Help_About, CommandAbout},
      {CL_Help_Contents, CommandHelpContents},

      {CL_Check_Person_Identity_Cps, CheckWatchedCells},
      {CL_Check_Person_Identity_Mpt, CheckWatchedCells},
      {CL_Check_Person_CallRange_Mpt, CheckWatchedCells},
      {CL_Check_Person_CallRange_Cps, CheckWatchedCells},
      {CL_Check_Person_5Digit_Mpt, CheckWatchedCells},
      {CL_Check_SelGrp_Error, CheckSelectableGroups},
      {CL_Check_Call_Group, CheckWatchedCells},
      {CL_Check_Call_Option, CheckWatchedCells},
      {CL_Check_Call_Emergency, CheckWatchedCells},
      {CL_Check_Network_BlockFreq, CheckWatchedCells},
      {CL_Check_Network_AAD, CheckWatchedCells},
      {CL_Check_Hunt_Normal, CheckWatchedCells},
      {CL_Check_Hunt_Pref, CheckWatchedCells},
      {CL_Check_SetMode_Scrm, CheckWatchedCells},

      {CL_CloneInfo_Model, ShowCloneModel},
      {CL_CloneInfo_Revision, ShowCloneRevision},
      {CL_CloneInfo_Comment, ShowCloneComment},
      {CL_CloneInfo_PllRef, ShowClonePllRef},
      {CL_CloneInfo_Option, ShowCloneOption},
      {CL_CloneInfo_OverVolt, ShowCloneOverVolt},
      {CL_CloneInfo_Esn, ShowCloneEsn},

      {CL_PMenu_Paste, MarkPasteEntry},
      {CL_PMenu_CarryUp, MarkCarryEntry},
      {CL_PMenu_CarryDown, MarkCarryEntry},
      {CL_PMenu_TxInh, MarkTxInhibitEntry},
  };
  // Find passes on the address of this table, which therefore has to be a static object and not a
  // temporary.
  return table;
}

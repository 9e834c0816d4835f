#include "cells/CellIds.h"
#include "cells/cmcCellObj.h"
#include "memmap/CellBindingTable.h"
#include "memmap/ConsistencyChecks.h"
#include "memmap/indCellHost.h"

namespace {

using Command = indCellHost::Command;

// Disabled while the command cannot run, with the caption the application
// gives it; runs on CA_Edit.
template <Command command>
void RunCommand(CellCall& call) {
  cmcCellObj& item = *call.capsule.Cell;
  const std::string caption = call.host.CaptionOf(command);
  if (!caption.empty()) {
    item.SetCaption(caption);
    item.SetFlag(MenuFlag::NewCaption, true);
  }
  const bool can_run = call.host.CanRun(command);
  item.SetFlag(MenuFlag::Disabled, !can_run);
  if (call.capsule.Action == CA_Edit && can_run) call.host.Run(command);
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::AddedCommandCells() {
  static const std::vector<CellBinding> table = {
      {CL_Menu_Edit_Undo, RunCommand<Command::Undo>},
      {CL_Menu_Edit_Redo, RunCommand<Command::Redo>},
      {CL_Menu_Edit_CopyTable, RunCommand<Command::CopyPageAsTable>},
      {CL_Menu_Edit_PasteTable, RunCommand<Command::PasteTable>},
      {CL_Menu_File_Compare, RunCommand<Command::CompareWithFile>},
      {CL_Menu_File_ExportPage, RunCommand<Command::ExportPage>},
      {CL_Menu_File_ImportPage, RunCommand<Command::ImportPage>},
      {CL_Menu_Clone_Compare, RunCommand<Command::CompareWithRadio>},
      {CL_Menu_Edit_Settings, RunCommand<Command::Settings>},
      {CL_Menu_File_ProgramFleet, RunCommand<Command::ProgramFleet>},
      {CL_Check_Call_Prefix_Cps, CheckWatchedCells},
      {CL_Check_Network_Identity, CheckWatchedCells},
      {CL_Check_Conv_Channels, CheckWatchedCells},
  };
  return table;
}

#include "memmap/MenuCommands.h"

#include <string>

#include "app/indCommandHost.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "overlay/cmcGTex.h"
#include "settings/indEnviron.h"
#include "cells/cmcCellObj.h"

namespace {

bool Edit(const CellCall& call) { return call.capsule.Action == CA_Edit; }

cmcCellObj& Item(CellCall& call) { return *call.capsule.Cell; }

indCommandHost* Host() { return indCommandHost::Global(); }

indEnviron* Environ() { return indMain::Global().Environ; }

indFileHandling Files() { return indMain::Global().Files(); }

// Runs a window command on CA_Edit, when there is a window.
void OnEdit(CellCall& call, void (indCommandHost::*command)()) {
  if (Edit(call) && Host()) (Host()->*command)();
}

// A choice item stands for the value of its Row: checked while the setting
// holds it, and choosing it stores it.
bool ChooseSetting(CellCall& call, int32_t indEnviron::*setting) {
  indEnviron* settings = Environ();
  if (!settings) return false;
  const int32_t value = Item(call).Row;
  const bool chosen = Edit(call);
  if (chosen) settings->*setting = value;
  Item(call).SetFlag(0, settings->*setting == value);
  return chosen;
}

void ChangeModelTo(CellCall& call, bool cps) {
  indMain& main = indMain::Global();
  if (Edit(call)) main.ChangeModel(cps, true);
  Item(call).SetFlag(0, (main.ModelIsCps != 0) == cps);
}

}  // namespace

void ShowCaption(CellCall& call) { call.capsule.DisplayText = Item(call).Caption; }

void CommandFileNew(CellCall& call) {
  if (Edit(call)) Files().FileNew();
}

void CommandFileOpen(CellCall& call) {
  if (Edit(call)) Files().FileOpen();
}

void CommandFileSave(CellCall& call) {
  if (Edit(call)) Files().FileSave();
}

void CommandFileSaveAs(CellCall& call) {
  if (Edit(call)) Files().FileSaveAs();
}

void CommandPrintCurrent(CellCall& call) {
  Item(call).SetFlag(2, !(Host() && Host()->CanPrintCurrentSheet()));
  if (Edit(call) && Host()) Host()->PrintSheets(false);
}

void CommandPrintAll(CellCall& call) {
  if (Edit(call) && Host()) Host()->PrintSheets(true);
}

void CommandRecentFile(CellCall& call) {
  cmcCellObj& item = Item(call);
  indEnviron* settings = Environ();
  const int32_t row = item.Row;
  const std::string& folder = indMain::Global().CurrentDir;
  const std::string name = settings ? settings->RecentList.DisplayName(row, folder) : "";
  if (name.empty()) {
    item.SetFlag(2, true);
    if (row != 0) item.SetFlag(1, true);
    return;
  }
  item.SetCaption("&" + std::to_string(row + 1) + " " + name);
  item.SetFlag(3, true);
  if (Edit(call)) Files().OpenFile(settings->RecentList.DisplayName(row, ""));
}

void CommandExit(CellCall& call) { OnEdit(call, &indCommandHost::CloseMainWindow); }

void CommandFontSize(CellCall& call) {
  if (ChooseSetting(call, &indEnviron::FontSizePercentage)) indMain::Global().CloseSheet();
}

void CommandToolBar(CellCall& call) {
  OnEdit(call, &indCommandHost::ToggleToolBar);
  indEnviron* settings = Environ();
  Item(call).SetFlag(0, settings && settings->ToolBarVisible != 0);
}

void CommandComPort(CellCall& call) {
  if (ChooseSetting(call, &indEnviron::ComPort) && Host()) Host()->RefreshToolBar();
}

void CommandHighSpeed(CellCall& call) { ChooseSetting(call, &indEnviron::HighSpeed); }

void CommandCloneRead(CellCall& call) { OnEdit(call, &indCommandHost::CloneRead); }

void CommandCloneWrite(CellCall& call) { OnEdit(call, &indCommandHost::CloneWrite); }

void CommandCloneInfo(CellCall& call) { OnEdit(call, &indCommandHost::CloneInfo); }

void CommandModelCps(CellCall& call) { ChangeModelTo(call, true); }

void CommandModelMpt(CellCall& call) { ChangeModelTo(call, false); }

void CommandAbout(CellCall& call) { OnEdit(call, &indCommandHost::ShowAbout); }

void CommandHelpContents(CellCall& call) {
  if (!Edit(call) || !Host()) return;
  std::string folder = indMain::Global().DataDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  Host()->ShowHelpContents(folder + cmcGTex::Global().GetText("GI_Sys_MyHelpFile", 0));
}

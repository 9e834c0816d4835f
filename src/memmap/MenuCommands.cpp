#include "memmap/MenuCommands.h"

#include <string>

#include "cells/cmcCellObj.h"
#include "memmap/indCellHost.h"
#include "memmap/indCommandHost.h"
#include "memmap/indEditedRadio.h"
#include "overlay/Utf8Text.h"

namespace {

using Setting = indCellHost::Setting;

// Separates a real choice from a call that merely refreshes the item.
bool Edit(const CellCall& call) { return call.capsule.Action == CA_Edit; }

// Dereferenced without a test, so the capsule must carry a cell.
cmcCellObj& Item(CellCall& call) { return *call.capsule.Cell; }

// Runs a window command on CA_Edit, when there is a window.
void OnEdit(CellCall& call, void (indCommandHost::*command)()) {
  indCommandHost* window = call.host.Window();
  if (Edit(call) && window) (window->*command)();
}

// A choice item stands for the value of its Row: checked while the setting
// holds it, and choosing it stores it.
bool ChooseSetting(CellCall& call, Setting setting) {
  if (!call.host.SettingValue(setting)) return false;
  const int32_t value = Item(call).Row;
  const bool chosen = Edit(call);
  if (chosen) call.host.SetSetting(setting, value);
  Item(call).SetFlag(MenuFlag::Checked, call.host.SettingValue(setting) == value);
  return chosen;
}

void ChangeModelTo(CellCall& call, bool cps) {
  if (Edit(call)) call.host.ChangeModel(cps);
  Item(call).SetFlag(MenuFlag::Checked, call.radio.IsCps() == cps);
}

}  // namespace

void ShowCaption(CellCall& call) { call.capsule.DisplayText = Item(call).Caption; }

void CommandFileNew(CellCall& call) {
  if (Edit(call)) call.host.FileNew();
}

void CommandFileOpen(CellCall& call) {
  if (Edit(call)) call.host.FileOpen();
}

void CommandFileSave(CellCall& call) {
  if (Edit(call)) call.host.FileSave();
}

void CommandFileSaveAs(CellCall& call) {
  if (Edit(call)) call.host.FileSaveAs();
}

void CommandPrintCurrent(CellCall& call) {
  indCommandHost* window = call.host.Window();
  Item(call).SetFlag(MenuFlag::Disabled, !(window && window->CanPrintCurrentSheet()));
  if (Edit(call) && window) window->PrintSheets(false);
}

void CommandPrintAll(CellCall& call) {
  indCommandHost* window = call.host.Window();
  if (Edit(call) && window) window->PrintSheets(true);
}

void CommandRecentFile(CellCall& call) {
  cmcCellObj& item = Item(call);
  const int32_t row = item.Row;
  const std::string name = call.host.RecentFileName(row);
  if (name.empty()) {
    item.SetFlag(MenuFlag::Disabled, true);
    if (row != 0) item.SetFlag(MenuFlag::Hidden, true);
    return;
  }
  item.SetCaption("&" + std::to_string(row + 1) + " " + Utf8ToLatin1(name));  // a path
  item.SetFlag(MenuFlag::NewCaption, true);
  if (Edit(call)) call.host.OpenRecentFile(row);
}

void CommandExit(CellCall& call) { OnEdit(call, &indCommandHost::CloseMainWindow); }

void CommandFontSize(CellCall& call) {
  // The sheet is closed on an actual choice, not when the item is merely refreshed.
  if (ChooseSetting(call, Setting::FontSize)) call.host.CloseSheet();
}

void CommandToolBar(CellCall& call) {
  OnEdit(call, &indCommandHost::ToggleToolBar);
  Item(call).SetFlag(MenuFlag::Checked,
                     call.host.SettingValue(Setting::ToolBarVisible).value_or(0) != 0);
}

void CommandComPort(CellCall& call) {
  indCommandHost* window = call.host.Window();
  if (ChooseSetting(call, Setting::ComPort) && window) window->RefreshToolBar();
  // The item names the device that stands for its port; finding it asks the
  // system for its serial ports.
  if (call.capsule.StateOnly) return;
  const std::string caption = call.host.PortCaption(Item(call).Row);
  if (caption.empty()) return;
  Item(call).SetCaption(caption);
  Item(call).SetFlag(MenuFlag::NewCaption, true);
}

void CommandHighSpeed(CellCall& call) { ChooseSetting(call, Setting::HighSpeed); }

void CommandCloneRead(CellCall& call) { OnEdit(call, &indCommandHost::CloneRead); }

void CommandCloneWrite(CellCall& call) { OnEdit(call, &indCommandHost::CloneWrite); }

void CommandCloneInfo(CellCall& call) { OnEdit(call, &indCommandHost::CloneInfo); }

void CommandModelCps(CellCall& call) { ChangeModelTo(call, true); }

void CommandModelMpt(CellCall& call) { ChangeModelTo(call, false); }

void CommandAbout(CellCall& call) { OnEdit(call, &indCommandHost::ShowAbout); }

void CommandHelpContents(CellCall& call) {
  indCommandHost* window = call.host.Window();
  if (Edit(call) && window) window->ShowHelpContents(call.host.HelpFilePath());
}

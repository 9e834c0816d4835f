#pragma once
#include "memmap/CellCall.h"

// The menu and tool-bar commands: each computes its item's marks on every call
// and acts on CA_Edit.
void ShowCaption(CellCall& call);
void CommandFileNew(CellCall& call);
void CommandFileOpen(CellCall& call);
void CommandFileSave(CellCall& call);
void CommandFileSaveAs(CellCall& call);
void CommandPrintCurrent(CellCall& call);
void CommandPrintAll(CellCall& call);
void CommandRecentFile(CellCall& call);
void CommandExit(CellCall& call);
void CommandFontSize(CellCall& call);
void CommandToolBar(CellCall& call);
void CommandComPort(CellCall& call);
void CommandHighSpeed(CellCall& call);
void CommandCloneRead(CellCall& call);
void CommandCloneWrite(CellCall& call);
void CommandCloneInfo(CellCall& call);
void CommandModelCps(CellCall& call);
void CommandModelMpt(CellCall& call);
void CommandAbout(CellCall& call);
void CommandHelpContents(CellCall& call);

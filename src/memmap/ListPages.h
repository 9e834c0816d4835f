#pragma once
#include "memmap/CellCall.h"

// The category stage of the cell handler: the whole-row operations of the
// list pages, run before the cell of the row gets its turn. It sets handled
// when it consumed the action and beyond when the row is not in use.
void RunListStage(CellCall& call);
// Whether the category's stage notes itself what of the row's record a cell
// reads (the handler notes the whole record for the others).
bool ListStageNotesRecord(uint32_t category);

// The stage of the conventional channel list.
void RunChannelListStage(CellCall& call);

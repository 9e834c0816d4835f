#pragma once
#include "memmap/CellCall.h"

// The marks of the entries of a list page's context menu, computed for the
// row of the grid's current cell (the capsule's Context).
void MarkPasteEntry(CellCall& call);
void MarkCarryEntry(CellCall& call);
void MarkTxInhibitEntry(CellCall& call);

#pragma once
#include "memmap/CellCall.h"

// The consistency checks that the warning check evaluates: each sets the
// capsule's Warning when the settings it watches conflict.
void CheckWatchedCells(CellCall& call);
void CheckSelectableGroups(CellCall& call);

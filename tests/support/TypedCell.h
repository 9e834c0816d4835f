#pragma once
#include <cstdint>
#include <string>

#include "app/shown/indDetachedCellHost.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"

// Types the text into the cell of the radio as the user types it into a page.
inline void TypeIntoCell(indEditedRadio& radio, uint32_t category, int32_t cell_id, int32_t row,
                         const std::string& text) {
  indDetachedCellHost host;
  cmcCellObj cell = cmcCellObj::For(category, cell_id, row);
  cmcCellCapsule capsule;
  const int grid = 0;
  capsule.Cell = &cell;
  capsule.Grid = &grid;
  capsule.InputKind = IK_Typed;
  capsule.InputText = text;
  indActiveCell(radio, host).HandleCell(capsule, false);
}

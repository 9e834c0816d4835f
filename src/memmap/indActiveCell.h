#pragma once
#include <cstdint>

#include "cells/cmcCellCapsule.h"

// The cell handler: every sheet, menu, tool bar, editor and the warning check
// evaluates its cells through it. It holds no data, so any number may exist.
class indActiveCell {
 public:
  // Draws, queries or operates the capsule's cell and returns the handler
  // result; notify asks for the capsule's OnRepaint at the end.
  uint8_t HandleCell(cmcCellCapsule& capsule, bool notify);
  // Whether the cell given by the three numbers carries a warning mark.
  bool CellWarning(uint32_t category, int32_t cell_id, int32_t row);
  // The list-record kind that the category edits (0: none); fatal above 17.
  static uint8_t ListKindOf(uint32_t category);

 private:
  // The working values of one handler call.
  struct Call {
    uint8_t kind = 0;  // list-record kind of the cell's category
    uint8_t repaint = RF_Cell;
    uint8_t result = CR_None;
  };

  static void Prepare(cmcCellCapsule& capsule, Call& call);
  // What the cell id does: its command or its binding to the memory image.
  void Dispatch(cmcCellCapsule& capsule, Call& call);
  static void Finish(cmcCellCapsule& capsule, Call& call, bool notify);
};

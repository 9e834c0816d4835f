#pragma once
#include <cstdint>

#include "cells/cmcCellCapsule.h"
#include "memmap/CellCall.h"

// Requests that a list cell hands on to another cell: the sheet moves there
// and repeats the action, so lists only grow at their first free row.

// To the same cell one row up.
inline void SendRequestUp(CellCall& call) {
  call.capsule.GotoRow = call.row - 1;
  call.capsule.GotoRequest = 1;
  call.capsule.RepeatAction = static_cast<uint32_t>(call.capsule.Action);
}

// To another cell of the same row.
inline void SendRequestTo(CellCall& call, int32_t cell) {
  call.capsule.GotoCellId = static_cast<uint32_t>(cell);
  call.capsule.GotoRequest = 1;
  call.capsule.RepeatAction = static_cast<uint32_t>(call.capsule.Action);
}

#pragma once
#include <cstdint>
#include <string>

#include "cells/cmcCellCapsule.h"

// Capsules for codec tests: a stand-in grid marks a user action in a sheet.
inline const void* TestGrid() {
  static const int grid = 0;
  return &grid;
}

// A capsule carrying text typed into the in-place editor.
inline cmcCellCapsule Typed(const std::string& text) {
  cmcCellCapsule c;
  c.InputKind = IK_Typed;
  c.InputText = text;
  return c;
}

// A capsule for a key pressed on the cell in a sheet.
inline cmcCellCapsule Key(int32_t action) {
  cmcCellCapsule c;
  c.Grid = TestGrid();
  c.Action = action;
  return c;
}

#pragma once
#include <cstddef>
#include <vector>

#include "cells/cmcCellObj.h"
#include "memmap/CellCall.h"
#include "platform/FatalError.h"

// Tables of regular bindings: each row starts with the cell id it binds
// (member `cell`) and carries the field and the codec's parameters; one
// handler serves every row of its table.

// The row of the table that binds the call's cell.
template <typename Row, std::size_t N>
const Row& RowOf(const Row (&rows)[N], const CellCall& call) {
  for (const Row& row : rows)
    if (row.cell == call.capsule.Cell->CellId) return row;
  FatalError("A cell binding lost its field description.");
}

// Adds one binding per row of the table, all to the same handler.
template <typename Row, std::size_t N>
void AddRows(std::vector<CellBinding>& bindings, const Row (&rows)[N], CellHandler handler) {
  for (const Row& row : rows) bindings.push_back({row.cell, handler});
}

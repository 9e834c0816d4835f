#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "memmap/CellCall.h"
#include "platform/FatalError.h"
#include "ui/cmcCellObj.h"

// Tables of field descriptions: an area lists its regular cells as rows that
// begin with the cell id, followed by the field and its codec's parameters.
// Each row type has an EditField(CellCall&, const Row&) overload, found when a
// table is bound, that runs the codec family on the row's field.

// The row of the table that describes the call's cell.
template <typename Row, std::size_t N>
const Row& FieldOf(const Row (&table)[N], const CellCall& call) {
  for (const Row& row : table)
    if (row.cell == call.capsule.Cell->CellId) return row;
  FatalError("No field is bound to cell " + std::to_string(call.capsule.Cell->CellId) + ".");
}

template <const auto& kTable>
void EditTableField(CellCall& call) {
  EditField(call, FieldOf(kTable, call));
}

// Binds every cell of the table to its codec family.
template <const auto& kTable>
void BindFields(std::vector<CellBinding>& bindings) {
  for (const auto& row : kTable) bindings.push_back({row.cell, &EditTableField<kTable>});
}

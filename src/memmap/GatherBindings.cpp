/*
 * Merges binding tables into one array indexed by cell id, stopping on the first bad entry.
 */
#include "memmap/GatherBindings.h"

#include <string>

#include "platform/FatalError.h"

CellHandlers GatherBindings(const std::vector<const std::vector<CellBinding>*>& tables) {
  // The braces set every handler to null, which the test for double binding relies on; unbound
  // cells stay null.
  CellHandlers handlers{};
  for (const std::vector<CellBinding>* table : tables) {
    for (const CellBinding& binding : *table) {
      // Must come before the array is indexed.
      if (binding.cell < 0 || binding.cell >= kCellCount)
        FatalError("Cell " + std::to_string(binding.cell) + " has no place in the binding table.");
      if (handlers[binding.cell] != nullptr)
        FatalError("Cell " + std::to_string(binding.cell) + " is bound twice.");
      handlers[binding.cell] = binding.handle;
    }
  }
  return handlers;
}

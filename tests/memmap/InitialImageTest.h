#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "memmap/AreaCellTest.h"
#include "support/CloneFiles.h"

// Area cells on the model's initial image with the project's overlay, as the
// program starts.
class InitialImageTest : public AreaCellTest {
 protected:
  void UseProjectFiles() {
    UseProjectOverlay();
    LoadInitialImages(radio);
  }
  // Draws every cell of an area table in row 0 of the category where the
  // overlay's pages show it, and returns the cells that showed no text, in
  // ascending order. A text or list that the overlay lacks is fatal.
  std::vector<int32_t> CellsShownEmpty(const std::vector<CellBinding>& cells,
                                       uint32_t (*categoryOf)(int32_t cell) = nullptr) {
    std::vector<int32_t> empty;
    for (const CellBinding& binding : cells) {
      const uint32_t category = categoryOf ? categoryOf(binding.cell) : CT_Null;
      if (DrawCell(category, binding.cell).capsule.DisplayText.empty())
        empty.push_back(binding.cell);
    }
    std::sort(empty.begin(), empty.end());
    return empty;
  }
};

// Every cell of the memory map, under every category and on rows inside and
// far outside its list, driven on each model's initial image: nothing reaches
// outside the image (the sanitizer build and the fatal check of a debug build
// watch every access), and a row outside the cell's list changes nothing.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "memmap/InitialImageTest.h"
#include "memmap/RowLists.h"

namespace {

class EveryRowTest : public InitialImageTest, public ::testing::WithParamInterface<bool> {};

// Inside: the first and the last row; outside: just beyond either end, and far.
std::vector<int32_t> RowsToTry(uint32_t category, int32_t cell) {
  const std::optional<RowList> list = ListNotHolding(category, cell, INT32_MAX);
  const int32_t rows = list ? list->rows : 1;
  return {INT32_MIN, -1, 0, rows - 1, rows, 9999999, INT32_MAX};
}

TEST_P(EveryRowTest, StaysInsideTheImageAndOutsideRowsChangeNothing) {
  radio.ModelIsCps = GetParam() ? 1 : 0;
  UseProjectFiles();
  const cmcEeprom initial = [this] {
    cmcEeprom image;
    image.Assign(radio.CurrentImage);
    return image;
  }();
  for (int32_t cell = 0; cell < kCellCount; ++cell) {
    for (uint32_t category = 0; category < kCategoryCount; ++category) {
      for (int32_t row : RowsToTry(category, cell)) {
        radio.CurrentImage.Assign(initial);
        KeyOn(category, cell, row, 0);
        KeyOn(category, cell, row, CA_Space);
        TypeInto(category, cell, row, "1");
        if (ListNotHolding(category, cell, row)) {
          EXPECT_TRUE(radio.CurrentImage.Equals(initial))
              << kCategoryNames[category] << "." << kCellNames[cell] << "[" << row << "]";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryRowTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Cps" : "Mpt";
                         });

}  // namespace

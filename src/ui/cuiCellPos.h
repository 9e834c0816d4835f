#pragma once
#include <cstdint>

// A cell of a sheet's grid: column and row.
struct cuiCellPos {
  int32_t col = 0;
  int32_t row = 0;

  bool operator==(const cuiCellPos& o) const { return col == o.col && row == o.row; }
  bool operator!=(const cuiCellPos& o) const { return !(*this == o); }
};

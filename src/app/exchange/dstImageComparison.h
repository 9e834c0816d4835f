#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What differs between two images: every cell whose shown text differs, page
// by page in the tree's order, and the differing bytes that no cell shows.
struct dstImageComparison {
  struct Cell {
    std::string page;     // the page's text in the tree
    std::string sheet;    // the sheet it opens
    std::string row;      // the row's label
    std::string heading;  // the column's heading, one line
    std::string text_a;
    std::string text_b;
    uint32_t category = 0;
    int32_t cell = 0;
    int32_t list_row = 0;
  };
  struct Bytes {
    int32_t first = 0;
    int32_t last = 0;  // inclusive
    std::vector<uint8_t> bytes_a;
    std::vector<uint8_t> bytes_b;
  };

  bool Same() const { return cells.empty() && unshown.empty(); }

  std::vector<Cell> cells;
  std::vector<Bytes> unshown;
};

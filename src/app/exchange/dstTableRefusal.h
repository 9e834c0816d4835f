#pragma once
#include <cstdint>
#include <string>

// The first value of a table that its page refused: where it stands in the
// table (line and column from 1, as an editor and a spreadsheet count them;
// column 0 for a whole line, line 0 for the whole table), the column's
// heading, and why.
struct dstTableRefusal {
  int32_t line = 0;
  int32_t column = 0;
  std::string heading;
  std::string reason;
};

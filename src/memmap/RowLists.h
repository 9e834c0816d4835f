#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The lists whose rows the cells edit: the table of each list category, and
// the table that the row of a list's cell indexes whatever category the cell
// is used under. A cell of neither kind has no rows: its row is a value (a
// menu item's choice) or unused.

// A list that does not hold a row: the category's name, or else the cell's,
// and the number of its rows.
struct RowList {
  std::string name;
  int32_t rows;
};

// The first list of the category and of the cell that does not hold the row;
// none when both hold it (or neither has rows).
std::optional<RowList> ListNotHolding(uint32_t category, int32_t cell, int32_t row);
// Whether the category or the cell edits the rows of a list.
bool HasRows(uint32_t category, int32_t cell);
// The categories that the cell is used under with its list's rows; none for
// a cell of no list, or one whose rows select a list's rows under any category.
std::vector<uint32_t> CategoriesOfCell(int32_t cell);

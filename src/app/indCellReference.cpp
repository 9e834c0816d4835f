/*
 * Turns a typed cell name into category, cell and row numbers by cutting the text from the left:
 * up to the dot, then up to the bracket, then the digits. The first part that fails puts its
 * reason in error and ends the parse.
 */
#include "app/indCellReference.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "cells/CellNameTable.h"

namespace {
// Looks a name up without the fatal error of the overlay's lookups: a wrong
// name typed by the user is an input error.
int32_t IndexOf(const std::string& name, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (name == names[i]) return i;
  return -1;
}
}  // namespace

std::optional<indCellReference> indCellReference::Parse(const std::string& text,
                                                        std::string& error) {
  indCellReference ref;
  std::string rest = text;
  const auto dot = rest.find('.');
  if (dot != std::string::npos) {
    const std::string category = rest.substr(0, dot);
    const int32_t n = IndexOf(category, kCategoryNames, kCategoryCount);
    if (n < 0) {
      error = "unknown category '" + category + "'";
      return std::nullopt;
    }
    ref.category = static_cast<uint32_t>(n);
    rest = rest.substr(dot + 1);
  }
  const auto bracket = rest.find('[');
  const std::string cell = rest.substr(0, bracket);
  ref.cell = IndexOf(cell, kCellNames, kCellCount);
  if (ref.cell < 0) {
    const int32_t added = IndexOf(cell, kAddedCellNames, kAddedCellCount);
    // Index 2 in the table of added cells becomes kFirstAddedCell + 2. When both lookups fail, the
    // cell stays -1 for the check below.
    if (added >= 0) ref.cell = kFirstAddedCell + added;
  }
  if (ref.cell < 0) {
    error = "unknown cell '" + cell + "'";
    return std::nullopt;
  }
  if (bracket != std::string::npos) {
    const std::string row = rest.substr(bracket + 1);
    // row still holds the closing bracket: "12]" gives 12, and "]" alone is refused. Eight
    // characters leave at most seven digits, so stoi cannot overflow.
    if (row.size() < 2 || row.back() != ']' || row.size() > 8 ||
        !std::all_of(row.begin(), row.end() - 1, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      error = "bad row in '" + text + "'";
      return std::nullopt;
    }
    ref.row = std::stoi(row.substr(0, row.size() - 1));
  }
  return ref;
}

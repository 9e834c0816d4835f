#include "app/shown/indCellReference.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

#include "cells/CellNameTable.h"
#include "memmap/RowLists.h"

namespace {
// Looks a name up without the fatal error of the overlay's lookups: a wrong
// name typed by the user is an input error.
int32_t IndexOf(const std::string& name, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (name == names[i]) return i;
  return -1;
}

// "N]" with an optional minus sign; at most 18 digits, so that it fits.
std::optional<int64_t> RowOf(const std::string& text) {
  if (text.size() < 2 || text.back() != ']') return std::nullopt;
  const std::string number = text.substr(0, text.size() - 1);
  const size_t first_digit = number[0] == '-' ? 1 : 0;
  const size_t digits = number.size() - first_digit;
  if (digits == 0 || digits > 18) return std::nullopt;
  for (size_t i = first_digit; i < number.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(number[i]))) return std::nullopt;
  return std::stoll(number);
}

// Why the row is not one of the cell's: the list it lies outside; empty when
// it is one. A cell without rows takes row 0 only.
std::string OutsideItsList(const indCellReference& ref, int64_t row) {
  const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(row, INT32_MIN, INT32_MAX));
  std::optional<RowList> outside = ListNotHolding(ref.category, ref.cell, clamped);
  if (!outside && !HasRows(ref.category, ref.cell) && row != 0)
    outside = RowList{kCellNames[ref.cell], 1};
  if (!outside) return "";
  return "row " + std::to_string(row) + " is outside " + outside->name + " (rows 0 to " +
         std::to_string(outside->rows - 1) + ")";
}
// The one category a cell of a list's rows is used under; the reason in
// error when several are.
bool TakeListCategory(indCellReference& ref, const std::string& cell, std::string& error) {
  const std::vector<uint32_t> categories = CategoriesOfCell(ref.cell);
  if (categories.size() == 1) ref.category = categories.front();
  if (categories.size() <= 1) return true;
  std::string names;
  for (uint32_t category : categories)
    names += std::string(names.empty() ? "" : " or ") + kCategoryNames[category];
  error = "'" + cell + "' is used under " + names + ": name its category";
  return false;
}

std::string CellName(int32_t cell) {
  if (cell >= kFirstAddedCell && cell < kFirstAddedCell + kAddedCellCount)
    return kAddedCellNames[cell - kFirstAddedCell];
  return cell >= 0 && cell < kCellCount ? kCellNames[cell] : std::to_string(cell);
}
}  // namespace

std::string indCellReference::Name(uint32_t category, int32_t cell, int32_t row) {
  std::string name = category < kCategoryCount && category != CT_Null
                         ? std::string(kCategoryNames[category]) + "."
                         : std::string();
  name += CellName(cell);
  if (row != 0 || HasRows(category, cell)) name += "[" + std::to_string(row) + "]";
  return name;
}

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
    if (added >= 0) ref.cell = kFirstAddedCell + added;
  }
  if (ref.cell < 0) {
    error = "unknown cell '" + cell + "'";
    return std::nullopt;
  }
  if (dot == std::string::npos && !TakeListCategory(ref, cell, error)) return std::nullopt;
  if (bracket != std::string::npos) {
    const std::optional<int64_t> row = RowOf(rest.substr(bracket + 1));
    if (!row) {
      error = "bad row in '" + text + "'";
      return std::nullopt;
    }
    if (const std::string outside = OutsideItsList(ref, *row); !outside.empty()) {
      error = outside;
      return std::nullopt;
    }
    ref.row = static_cast<int32_t>(*row);
  }
  return ref;
}

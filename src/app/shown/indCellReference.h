#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "cells/CellIds.h"

// A cell named as the overlay names it, without the percent sign:
// [CT_Category.]CL_Cell[[row]]. Without a category, a cell of one list's
// rows is taken in that list's category.
struct indCellReference {
  uint32_t category = CT_None;
  int32_t cell = CL_None;
  int32_t row = 0;

  // The reference, or none (with the reason in error) when the text is not one.
  static std::optional<indCellReference> Parse(const std::string& text, std::string& error);
  // The reference as the tool takes it: the category (when the cell has one)
  // and the row (when the cell has rows, or the row is not 0).
  static std::string Name(uint32_t category, int32_t cell, int32_t row);
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "cells/CellIds.h"

// A cell named as the overlay names it, without the percent sign:
// [CT_Category.]CL_Cell[[row]].
struct indCellReference {
  uint32_t category = CT_None;
  int32_t cell = CL_None;
  int32_t row = 0;

  // The reference, or none (with the reason in error) when the text is not one.
  static std::optional<indCellReference> Parse(const std::string& text, std::string& error);
};

#pragma once
#include <cstdint>
#include <string_view>

#include "cells/CellIds.h"

// The name tables of CategoryList.def and CellList.def: a name's place is
// its number.
extern const char* const kCategoryNames[kCategoryCount];
// The list-record kind that each category edits (0: none).
extern const uint8_t kCategoryListKinds[kCategoryCount];
extern const char* const kCellNames[kCellCount];
// The names of the cells added after the fixed table; name n has the number
// kFirstAddedCell + n.
extern const char* const kAddedCellNames[kAddedCellCount];

// The number of a category name; CT_None for an empty name, fatal for an unknown one.
uint32_t CategoryNumber(std::string_view name);
// The number of a cell name; CL_None for an empty name, fatal for an unknown one.
int32_t CellNumber(std::string_view name);

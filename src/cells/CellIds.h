#pragma once
#include <cstdint>

// Category numbers: a category's place in CategoryList.def.
enum CategoryId : uint32_t {
#define CATEGORY(name, list_kind) name,
#include "cells/CategoryList.def"
  CT_None,  // no category; also the number of categories
};

constexpr int kCategoryCount = CT_None;

constexpr int kFirstAddedCell = 1000;

// The places of the added cells among themselves.
enum AddedCellPlace : int32_t {
#define ADDED_CELL(name) kAddedPlace_##name,
#include "cells/CellList.def"
  kAddedCellCount,
};

// Cell numbers: a cell's place in CellList.def.
enum CellId : int32_t {
#define CELL(name) name,
#include "cells/CellList.def"
  CL_None,  // no cell: a label; also the number of cells in the fixed table

// Cells added after the fixed table, numbered from kFirstAddedCell on:
// beyond the table and beyond the numbers near it, which show "*Yet*".
#define ADDED_CELL(name) name = kFirstAddedCell + kAddedPlace_##name,
#include "cells/CellList.def"
};

constexpr int kCellCount = CL_None;

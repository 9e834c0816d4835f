#pragma once
#include <array>
#include <vector>

#include "cells/CellIds.h"
#include "memmap/CellCall.h"

using CellHandlers = std::array<CellHandler, kCellCount>;

// The handlers of the given tables, by cell id. A cell bound twice, or a
// binding of a number outside the cell table, is a fatal programming error.
CellHandlers GatherBindings(const std::vector<const std::vector<CellBinding>*>& tables);

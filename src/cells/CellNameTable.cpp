#include "cells/CellNameTable.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FatalError.h"

const char* const kCategoryNames[kCategoryCount] = {
#define CATEGORY(name, list_kind) #name,
#include "cells/CategoryList.def"
};

const uint8_t kCategoryListKinds[kCategoryCount] = {
#define CATEGORY(name, list_kind) list_kind,
#include "cells/CategoryList.def"
};

const char* const kCellNames[kCellCount] = {
#define CELL(name) #name,
#include "cells/CellList.def"
};

const char* const kAddedCellNames[kAddedCellCount] = {
#define ADDED_CELL(name) #name,
#include "cells/CellList.def"
};

namespace {
using NameTable = std::unordered_map<std::string_view, int32_t>;

void AddName(NameTable& table, const char* name, int32_t value) {
  if (!table.emplace(name, value).second) FatalError("Overlapped Hash table.");
}

// Each name set has its own table, filled on first use: a category name is
// never taken for a cell name, nor the other way round. The keys view the
// names' static texts.
NameTable TableOf(const char* const* names, int count) {
  NameTable table;
  table.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) AddName(table, names[i], i);
  return table;
}

const NameTable& CategoryTable() {
  static const NameTable table = TableOf(kCategoryNames, kCategoryCount);
  return table;
}

// The fixed table's names and those of the cells added after it.
const NameTable& CellTable() {
  static const NameTable table = [] {
    NameTable cells = TableOf(kCellNames, kCellCount);
    for (int i = 0; i < kAddedCellCount; ++i)
      AddName(cells, kAddedCellNames[i], kFirstAddedCell + i);
    return cells;
  }();
  return table;
}
}  // namespace

uint32_t CategoryNumber(std::string_view name) {
  if (name.empty()) return CT_None;
  const NameTable& table = CategoryTable();
  const auto found = table.find(name);
  if (found == table.end())
    ConfigurationError("Cannot use the specified category.\n'" + std::string(name) + "'");
  return static_cast<uint32_t>(found->second);
}

int32_t CellNumber(std::string_view name) {
  if (name.empty()) return CL_None;
  const NameTable& table = CellTable();
  const auto found = table.find(name);
  if (found == table.end())
    ConfigurationError("Cannot use the specified cell.\n'" + std::string(name) + "'");
  return found->second;
}

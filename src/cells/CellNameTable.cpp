#include "cells/CellNameTable.h"

#include <string>
#include <string_view>

#include "overlay/cmcHash.h"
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
// Each name set has its own table, filled on first use: a category name is
// never taken for a cell name, nor the other way round.
cmcHash TableOf(const char* const* names, int count) {
  cmcHash table(1031);
  for (int i = 0; i < count; ++i) table.Add(names[i], i);
  return table;
}

const cmcHash& CategoryTable() {
  static const cmcHash table = TableOf(kCategoryNames, kCategoryCount);
  return table;
}

// The fixed table's names and those of the cells added after it.
const cmcHash& CellTable() {
  static const cmcHash table = [] {
    cmcHash cells = TableOf(kCellNames, kCellCount);
    for (int i = 0; i < kAddedCellCount; ++i) cells.Add(kAddedCellNames[i], kFirstAddedCell + i);
    return cells;
  }();
  return table;
}

// The number of a name of the table; an unknown name is a fault of the
// overlay, named by its kind.
int32_t NumberOf(const cmcHash& table, std::string_view name, const char* kind) {
  const cmcHash::Node* node = table.Find(name);
  if (node == nullptr)
    ConfigurationError(std::string("Cannot use the specified ") + kind + ".\n'" +
                       std::string(name) + "'");
  return node->value;
}
}  // namespace

uint32_t CategoryNumber(std::string_view name) {
  if (name.empty()) return CT_None;
  return static_cast<uint32_t>(NumberOf(CategoryTable(), name, "category"));
}

int32_t CellNumber(std::string_view name) {
  if (name.empty()) return CL_None;
  return NumberOf(CellTable(), name, "cell");
}

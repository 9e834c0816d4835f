#include "cells/ChoiceLists.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "overlay/cmcGTex.h"

namespace {
// The lists parsed from one load of one table. The table is only compared,
// never reached through: it may be gone when another takes its place.
struct ParsedLists {
  const cmcGTex* table = nullptr;
  uint64_t generation = 0;
  std::map<std::string, ChoiceLists::Lines, std::less<>> lists;
};

ChoiceLists::Lines Parse(cmcGTex& table, const std::string& key) {
  const std::string section = key + "_Cells";
  ChoiceLists::Lines lines;
  for (int32_t n = 0;; ++n) {
    std::string rest = table.GetText(section, n);
    if (!rest.empty() && rest[0] == '#') break;
    std::vector<cmcCellObj>& cells = lines.emplace_back();
    while (!rest.empty()) rest = cells.emplace_back().Parse(rest, nullptr, nullptr);
  }
  return lines;
}
}  // namespace

const ChoiceLists::Lines& ChoiceLists::Of(const char* key) {
  static ParsedLists parsed;
  cmcGTex& table = cmcGTex::Global();
  const uint64_t generation = table.Generation();
  if (parsed.table != &table || parsed.generation != generation) {
    parsed.lists.clear();
    parsed.table = &table;
    parsed.generation = generation;
  }
  auto it = parsed.lists.find(key);
  if (it == parsed.lists.end()) it = parsed.lists.emplace(key, Parse(table, key)).first;
  return it->second;
}

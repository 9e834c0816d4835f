#include "cells/ChoiceLists.h"

#include <cstdint>
#include <string>

#include "overlay/cmcGTex.h"
#include "overlay/cmcLoadCache.h"

namespace {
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
  static cmcLoadCache<Lines> parsed;
  return parsed.Get(cmcGTex::Global(), key, Parse);
}

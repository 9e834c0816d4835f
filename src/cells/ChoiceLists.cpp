#include "cells/ChoiceLists.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "overlay/cmcGTex.h"
#include "overlay/cmcLoadCache.h"

namespace {
ChoiceLists::Lines Parse(cmcGTex& table, const std::string& key) {
  const std::string section = key + "_Cells";
  ChoiceLists::Lines lines;
  for (int32_t n = 0;; ++n) {
    const std::string line = table.GetText(section, n);
    if (!line.empty() && line[0] == '#') break;
    std::vector<cmcCellObj>& cells = lines.emplace_back();
    for (std::string_view rest = line; !rest.empty();)
      rest = cells.emplace_back().Parse(rest, nullptr, nullptr);
  }
  return lines;
}
}  // namespace

const ChoiceLists::Lines& ChoiceLists::Of(const char* key) {
  static cmcLoadCache<Lines> parsed;
  return parsed.Get(cmcGTex::Global(), key, Parse);
}

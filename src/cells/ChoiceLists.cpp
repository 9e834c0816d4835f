/*
 * Turns each line of a choice section into a row of cells, keeping an empty line as an empty row.
 */
#include "cells/ChoiceLists.h"

#include <string>
#include <string_view>

#include "overlay/cmcGTex.h"
#include "overlay/cmcLoadCache.h"

namespace {
ChoiceLists::Lines Parse(cmcGTex& table, const std::string& key) {
  ChoiceLists::Lines lines;
  for (const std::string& line : table.GetLines(key + "_Cells")) {
    std::vector<cmcCellObj>& cells = lines.emplace_back();
    // Each cell's Parse returns the text left after it, where the next cell starts.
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

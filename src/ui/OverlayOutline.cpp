/*
 * Collects the numbered body lines of a table section and turns lines into a flat list whose
 * depths describe a tree.
 */
#include "ui/OverlayOutline.h"

#include <algorithm>

#include "overlay/cmcGTex.h"

std::vector<std::string> OverlayBodyLines(cmcGTex& table, const std::string& name) {
  std::vector<std::string> lines;
  // Empty lines are kept as entries; only a line beginning with '#' ends the loop.
  for (int32_t n = 0;; ++n) {
    std::string line = table.GetText(name + "_Body", n);
    if (!line.empty() && line[0] == '#') break;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<OutlineLine> ReadOutline(const std::vector<std::string>& lines) {
  std::vector<OutlineLine> outline;
  int32_t limit = 0;  // the deepest depth the next line may have
  for (const std::string& line : lines) {
    const size_t plus = line.find('+');
    const size_t indent = plus == std::string::npos ? line.size() : plus;
    // Indentations 0, 3, 3, 1 become depths 0, 1, 2, 1.
    const int32_t depth =
        static_cast<int32_t>(std::min<size_t>(indent, static_cast<size_t>(limit)));
    outline.push_back({depth, plus == std::string::npos ? std::string() : line.substr(plus + 1)});
    limit = depth + 1;
  }
  return outline;
}

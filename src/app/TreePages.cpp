#include "app/TreePages.h"

#include <algorithm>
#include <cstdint>

#include "cells/CellIds.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcLoadCache.h"

bool TreeNodeLeftOut(const cmcCellObj& node, bool cps, bool maker) {
  return (!maker && node.Flag(TreeFlag::MakerOnly)) ||
         node.Flag(cps ? TreeFlag::MptOnly : TreeFlag::CpsOnly);
}

std::vector<cmcCellObj> TreeNodes(cmcGTex& table, const std::string& base, bool cps, bool maker) {
  cmcCellObj basic;
  basic.Parse(table.GetText(base + "_BasicCell", 0), nullptr, nullptr);
  std::vector<cmcCellObj> nodes;
  size_t depth = 0;
  size_t left_out_depth = std::string::npos;  // the depth of the node being left out
  for (int32_t n = 0;; ++n) {
    const std::string line = table.GetText(base + "_Body", n);
    if (!line.empty() && line[0] == '#') break;
    const size_t plus = line.find('+');
    // The indentation gives the depth, at most one below the previous node's.
    const size_t indentation = plus == std::string::npos ? line.size() : plus;
    depth = n == 0 ? 0 : std::min(indentation, depth + 1);
    if (depth > left_out_depth) continue;
    left_out_depth = std::string::npos;
    cmcCellObj node;
    node.Parse(plus == std::string::npos ? std::string() : line.substr(plus + 1), nullptr, &basic);
    if (TreeNodeLeftOut(node, cps, maker))
      left_out_depth = depth;
    else
      nodes.push_back(node);
  }
  // The nodes point at the local basic cell; they keep what they took from it.
  for (cmcCellObj& node : nodes) node.Template = nullptr;
  return nodes;
}

std::vector<datTreePage> TreePages(cmcGTex& table, const std::string& base, bool cps, bool maker) {
  // A command asks for the same pages several times (to index them, to save,
  // to name cells): the tree of one load of the overlay is read once for each
  // model and mode.
  static cmcLoadCache<std::vector<datTreePage>> read;
  const std::string name = base + (cps ? "/cps" : "/mpt") + (maker ? "/maker" : "");
  return read.Get(table, name, [&](cmcGTex& from, const std::string&) {
    std::vector<datTreePage> pages;
    for (const cmcCellObj& node : TreeNodes(from, base, cps, maker))
      if (node.CellId == CallSheet && !node.Param.empty())
        pages.push_back({node.Param, node.GetCaption()});
    return pages;
  });
}

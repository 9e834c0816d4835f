/*
 * Takes one name per node TreeNodes returns, so a node with an empty Param yields an empty name.
 */
#include "app/TreeSheetNames.h"

#include "app/TreePages.h"

std::vector<std::string> TreeSheetNames(cmcGTex& table, const std::string& base, bool cps,
                                        bool maker) {
  std::vector<std::string> names;
  for (const cmcCellObj& node : TreeNodes(table, base, cps, maker)) names.push_back(node.Param);
  return names;
}

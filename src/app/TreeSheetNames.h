#pragma once
#include <string>
#include <vector>

class cmcGTex;

// The sheet names (Param) of the tree's nodes, folders included, in the
// tree's order, as the main controller's tree keeps them: nodes of maker-only
// pages (Flag0) only in maker mode, and neither the other model's nodes (Flag1
// under Cps, Flag2 under Mpt) nor, with a left-out node, its children. base is
// the tree's overlay name, "GI_Tree_Main" for the main window's tree.
std::vector<std::string> TreeSheetNames(cmcGTex& table, const std::string& base, bool cps,
                                        bool maker);

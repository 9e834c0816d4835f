#pragma once
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class cmcGTex;

// A page of the tree: the sheet it opens and the node's text.
struct datTreePage {
  std::string sheet;
  std::string caption;
};

// Whether the tree leaves the node out under the model (cps) and the mode:
// maker-only nodes (Flag0) outside maker mode, the other model's nodes
// (Flag1 under Cps, Flag2 under Mpt) always.
bool TreeNodeLeftOut(const cmcCellObj& node, bool cps, bool maker);

// The cells of the nodes of the tree named base ("GI_Tree_Main" for the main
// window), in the tree's order, as the main controller keeps the tree:
// neither the nodes left out nor the nodes below a node left out.
std::vector<cmcCellObj> TreeNodes(cmcGTex& table, const std::string& base, bool cps, bool maker);

// The nodes among them that open a page, folders left out.
std::vector<datTreePage> TreePages(cmcGTex& table, const std::string& base, bool cps, bool maker);

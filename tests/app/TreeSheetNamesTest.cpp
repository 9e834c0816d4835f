/*
 * Checks which sheet names are collected from an overlay tree, and in what order, for both models
 * and with maker mode on or off. The first test builds a small tree with every expected name in
 * view; the second looks in the project's main tree for pages bound to a mode or a model.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/TreeSheetNames.h"
#include "support/TestPlatform.h"

namespace {

class TreeSheetNamesTest : public PlatformTest {};

TEST_F(TreeSheetNamesTest, LeftOutNodesTakeTheirChildrenAlong) {
  // Flag0 limits a node to maker mode, Flag1 to cps and Flag2 to the other model. MakerPage and
  // MptChild carry no flag, so only their parent can take them out: with cps set and maker off,
  // Root, A, CpsOnly and B remain.
  UseOverlay(
      "#T_BasicCell\n{}\n#T_Body\n"
      "+{(%:Root)}QX\n"
      "   +{(%CallSheet:A)}deeper than one step: a child of the root\n"
      " +{(%:Maker)(Flag0=1)}maker folder\n"
      "  +{(%CallSheet:MakerPage)}maker page\n"
      " +{(%CallSheet:MptOnly)(Flag2=1)}\n"
      "  +{(%CallSheet:MptChild)}\n"
      " +{(%CallSheet:CpsOnly)(Flag1=1)}\n"
      " +{(%CallSheet:B)}\n"
      "#End\n");
  struct Case {
    bool cps;
    bool maker;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {true, false, {"Root", "A", "CpsOnly", "B"}},
      {true, true, {"Root", "A", "Maker", "MakerPage", "CpsOnly", "B"}},
      {false, false, {"Root", "A", "MptOnly", "MptChild", "B"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TreeSheetNames(cmcGTex::Global(), "T", c.cps, c.maker), c.names) << c.cps << c.maker;
}

TEST_F(TreeSheetNamesTest, TheMainTreeHasTheMakerPagesOnlyInMakerMode) {
  UseProjectOverlay();
  const auto has = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (bool cps : {true, false}) {
    const auto normal = TreeSheetNames(cmcGTex::Global(), "GI_Tree_Main", cps, false);
    const auto maker = TreeSheetNames(cmcGTex::Global(), "GI_Tree_Main", cps, true);
    EXPECT_FALSE(has(normal, "GI_Page_Maker_Radio"));
    EXPECT_TRUE(has(maker, "GI_Page_Maker_Radio"));
    EXPECT_EQ(has(normal, "GI_Page_Person_Cps"), cps);
    EXPECT_EQ(has(normal, "GI_Page_Person_Mpt"), !cps);
    EXPECT_EQ(normal.front(), "GI_Page_Folder");
  }
}

}  // namespace

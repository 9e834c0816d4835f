/*
 * Checks which pages of an overlay's tree are given for a model and mode, and that kept pages
 * never answer for another combination or an earlier overlay. Sheets reduces the pages to
 * "sheet=caption" strings, so that order and content are compared together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TreePages.h"
#include "support/TestPlatform.h"

namespace {

class TreePagesTest : public PlatformTest {};

std::vector<std::string> Sheets(bool cps, bool maker) {
  std::vector<std::string> sheets;
  for (const datTreePage& page : TreePages(cmcGTex::Global(), "T", cps, maker))
    sheets.push_back(page.sheet + "=" + page.caption);
  return sheets;
}

// The pages are kept per model and mode: asked in turn, and again, each
// model and mode gives its own.
TEST_F(TreePagesTest, EachModelAndModeHasItsOwnPagesAskedInAnyOrder) {
  // By the expected lists, Flag0 limits a page to maker mode, Flag1 to Cps and Flag2 to Mpt. The
  // root has no sheet and is not listed.
  UseOverlay(
      "#T_BasicCell\n{}\n#T_Body\n"
      "+{(%:Root)}QX\n"
      " +{(%CallSheet:Maker)(Flag0=1)}maker page\n"
      " +{(%CallSheet:MptOnly)(Flag2=1)}mpt page\n"
      " +{(%CallSheet:CpsOnly)(Flag1=1)}cps page\n"
      " +{(%CallSheet:B)}both\n"
      "#End\n");
  struct Case {
    bool cps;
    bool maker;
    std::vector<std::string> sheets;
  };
  const Case cases[] = {
      {true, false, {"CpsOnly=cps page", "B=both"}},
      {false, true, {"Maker=maker page", "MptOnly=mpt page", "B=both"}},
      {true, true, {"Maker=maker page", "CpsOnly=cps page", "B=both"}},
      {false, false, {"MptOnly=mpt page", "B=both"}},
  };
  // The second round asks again after the other combinations have been asked, when kept pages
  // could be mixed up.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) EXPECT_EQ(Sheets(c.cps, c.maker), c.sheets) << c.cps << c.maker;
}

TEST_F(TreePagesTest, ANewLoadOfTheOverlayGivesItsOwnPages) {
  UseOverlay("#T_BasicCell\n{}\n#T_Body\n+{(%CallSheet:First)}one\n#End\n");
  EXPECT_EQ(Sheets(true, false), std::vector<std::string>{"First=one"});
  // Model and mode stay the same, so pages kept from the first overlay would show up here as
  // "First=one".
  UseOverlay("#T_BasicCell\n{}\n#T_Body\n+{(%CallSheet:Second)}two\n#End\n");
  EXPECT_EQ(Sheets(true, false), std::vector<std::string>{"Second=two"});
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shown/indPageReference.h"
#include "overlay/cmcGTex.h"
#include "support/TestPlatform.h"

namespace {

class PageReferenceTest : public PlatformTest {};

// Titles that differ only in letter case and blanks at their ends are the
// same title: those pages are named by their sheet names.
TEST_F(PageReferenceTest, PagesOfTheSameTitleGoByTheirSheetNames) {
  UseOverlay(
      "#GI_Tree_Main_BasicCell\n{}\n#GI_Tree_Main_Body\n"
      "+{(%:Root)}QX\n"
      " +{(%CallSheet:PageA)}Calls\n"
      " +{(%CallSheet:PageB)} calls \n"
      " +{(%CallSheet:PageC)}Other\n"
      "#End_Of_Ovl\n");
  const indPageReference references(cmcGTex::Global(), true, false);
  std::vector<std::string> names;
  for (const indPageIndex::Page& page : references.Pages().Pages())
    names.push_back(references.PageName(page));
  EXPECT_EQ(names, (std::vector<std::string>{"PageA", "PageB", "Other"}));
}

}  // namespace

// Every page of both models opens on the real sheet widget, and a few leave
// their picture in the build folder.
#include <gtest/gtest.h>

#include "qt/SheetTestSupport.h"

namespace {

class SheetPagesTest : public SheetWidgetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SheetPagesTest, EveryPageOpensAndDrawsWithTheCursorOnASelectableCell) {
  UseModel(GetParam());
  const std::vector<std::string> pages = TreePages(GetParam());
  // TreePages returns an empty list when the data file can't be opened or no line matches, so this
  // floor keeps the loop below from passing without opening a page.
  ASSERT_GE(pages.size(), 30u);
  for (const std::string& name : pages) {
    // Open destroys the previous sheet first, so this reference is good for one round only.
    cuiSheet& page = Open(name);
    const cuiCellPos at = page.Current();
    EXPECT_TRUE(page.Core().Model().Selectable(at.col, at.row)) << name;
    EXPECT_EQ(Grid().Current(), at) << name;
    EXPECT_FALSE(Grid().grab().isNull()) << name;
  }
  // Opening and drawing pages must not change the model's image.
  EXPECT_TRUE(Main().CurrentImage.Equals(Main().ReferenceImage));
}

TEST_P(SheetPagesTest, ScreenshotsOfTheChannelListAndASettingsPage) {
  UseModel(GetParam());
  const std::string model = GetParam() ? "cps" : "mpt";
  Open("GI_Page_Conv");
  SaveScreenshot(window, "sheet-channels-" + model);
  Open(GetParam() ? "GI_Page_Person_Cps" : "GI_Page_Person_Mpt");
  SaveScreenshot(window, "sheet-identity-" + model);
  Open("GI_Page_UserSet");
  SaveScreenshot(window, "sheet-usersettings-" + model);
  Open("GI_Page_Conv");
  // The first key goes to the grid and opens the editor, which then has the focus. The rest must
  // go to the focus widget, which makes the typed text 451.25.
  QTest::keyClicks(&Grid(), "4");
  QTest::keyClicks(QApplication::focusWidget(), "51.25");
  Settle();
  SaveScreenshot(window, "sheet-editor-" + model);
}

INSTANTIATE_TEST_SUITE_P(Models, SheetPagesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Cps" : "Mpt";
                         });

}  // namespace

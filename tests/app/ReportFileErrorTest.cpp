#include "app/ReportFileError.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestPlatform.h"

namespace {

const char* kKeys[] = {"FileOpen", "FileAccess", "Model", "Extra", "MapRev",
                       "Format",   "Coverage",   "Data",  "Newer"};

class ReportFileErrorTest : public PlatformTest {
 protected:
  ReportFileErrorTest() {
    std::string text = "#GI_Sys_AppTitle\nQX-48DN Test\n#GI_Mess_FileErr_Headline\nFile error\n";
    for (const char* key : kKeys)
      text += std::string("#GI_Mess_FileErr_") + key + "\n" + key + " message\n";
    UseOverlay(text + "#End_Of_Ovl\n");
  }
};

TEST_F(ReportFileErrorTest, ShowsHeadlineAndMessage) {
  for (int32_t code = 1; code <= 9; ++code) {
    boxes.ClearBoxes();
    ReportFileError(code);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, std::string("File error\n\n") + kKeys[code - 1] + " message");
    EXPECT_EQ(box.caption, "QX-48DN Test");
    EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
  }
  boxes.ClearBoxes();
  for (int32_t code : {0, 10, -1}) ReportFileError(code);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace

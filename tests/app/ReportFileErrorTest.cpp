/*
 * Calls ReportFileError with error codes and reads back the message boxes that the platform
 * fixture recorded. The texts come from an overlay the test supplies: a headline, then the message
 * that belongs to the code. The overlay therefore has to be in place before the call. Recorded
 * boxes add up until ClearBoxes is called.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "app/ReportFileError.h"
#include "support/TestPlatform.h"

namespace {

// The order is that of the codes: code n uses the key at n - 1, so code 3 shows the text of
// "Model".
const char* kKeys[] = {"FileOpen", "FileAccess", "Model", "Extra", "MapRev",
                       "Format",   "Coverage",   "Data",  "Newer"};

class ReportFileErrorTest : public PlatformTest {
 protected:
  ReportFileErrorTest() {
    std::string text = "#GI_Sys_AppTitle\nQX-48DN Test\n#GI_Mess_FileErr_Headline\nFile error\n";
    // Gives each key a text that contains it, such as "Coverage message", so a mixed-up code shows
    // in the box.
    for (const char* key : kKeys)
      text += std::string("#GI_Mess_FileErr_") + key + "\n" + key + " message\n";
    UseOverlay(text + "#End_Of_Ovl\n");
  }
};

TEST_F(ReportFileErrorTest, ShowsHeadlineAndMessage) {
  for (int32_t code = 1; code <= 9; ++code) {
    boxes.ClearBoxes();
    ReportFileError(code, "", 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, std::string("File error\n\n") + kKeys[code - 1] + " message");
    EXPECT_EQ(box.caption, "QX-48DN Test");
    EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
  }
  boxes.ClearBoxes();
  // Codes outside 1 to 9 have no message and must open no box.
  for (int32_t code : {0, 10, -1}) ReportFileError(code, "", 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The message is a format of the overlay: the file and the system's reason go
// where it places them, and a format without places shows neither.
TEST_F(ReportFileErrorTest, NamesTheFileAndTheSystemsReasonWhereTheMessageSaysSo) {
  UseOverlay(
      "#GI_Sys_AppTitle\nQX-48DN Test\n#GI_Mess_FileErr_Headline\nFile error\n"
      "#GI_Mess_BackupErr_Write\nNot written\n"
      "#GI_Mess_FileErr_FileOpen\nCannot create %s: %s.\n#GI_Mess_FileErr_FileAccess\n%s: %s%s\n"
      "#GI_Mess_FileErr_Model\nModel %x %d\n#End_Of_Ovl\n");
  ReportFileError(FE_FileOpen, "/data/radio.zcf", EROFS);
  // The %s in the path must come out as it is and not be taken as another place to fill. The
  // format has three places for two values, so the last %s stays in the text. The fourth argument
  // names the text that replaces the headline.
  ReportFileError(FE_FileAccess, "/data/%s.zcf", ENOSPC, "GI_Mess_BackupErr_Write");
  ReportFileError(FE_Model, "/data/radio.zcf", 0);
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "File error\n\nCannot create /data/radio.zcf: Read-only file system.");
  EXPECT_EQ(boxes.Boxes()[1].text, "Not written\n\n/data/%s.zcf: No space left on device%s");
  EXPECT_EQ(boxes.Boxes()[2].text, "File error\n\nModel %x %d");
}

// Paths and the system's reasons are UTF-8, the box's texts the overlay's own
// characters, as in the save question.
TEST_F(ReportFileErrorTest, APathAndAReasonBeyondAsciiBecomeTheOverlaysCharacters) {
  UseOverlay(
      "#GI_Sys_AppTitle\nQX-48DN Test\n#GI_Mess_FileErr_Headline\nFile error\n"
      "#GI_Mess_FileErr_FileOpen\nCannot create %s: %s.\n#End_Of_Ovl\n");
  // Here the reason is passed as text and not as an errno value.
  ReportFileError(FE_FileOpen, "/data/n\u00f6n-\u00e4scii.zcf",
                  std::string("Zugriff verweigert \u00fc"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The two UTF-8 bytes of each letter beyond ASCII become one byte in the box: U+00F6 is \xF6.
  EXPECT_EQ(boxes.Boxes()[0].text,
            "File error\n\nCannot create /data/n\xF6n-\xE4scii.zcf: Zugriff verweigert \xFC.");
}

}  // namespace

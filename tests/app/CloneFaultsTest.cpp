// Faults of the line and of the radio during Clone Read and Clone Write, as
// the window meets them: each ends with one message, the port closed, and the
// image, the modified state and the file as they were.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>

#include "app/clone/CloneErrorText.h"
#include "app/indFileHandling.h"
#include "link/CloneFrames.h"
#include "link/dst_CDrv_Result.h"
#include "overlay/FillPlaces.h"
#include "support/CloneManFixture.h"

namespace {

struct Fault {
  const char* name;
  bool write;
  void (*set)(cmcRadioSim::Options&);
  CloneResult code;
};

// The transfers count 512 frames for a read and 504 for a write.
const Fault kFaults[] = {
    {"ReadPortVanishes", false, [](cmcRadioSim::Options& o) { o.hang_up = 256; },
     CloneResult::PortLost},
    {"ReadStopsAtTheStart", false, [](cmcRadioSim::Options& o) { o.stop_after = 0; },
     CloneResult::Timeout},
    {"ReadStopsInTheMiddle", false, [](cmcRadioSim::Options& o) { o.stop_after = 256; },
     CloneResult::Timeout},
    {"ReadStopsBeforeTheEndFrame", false, [](cmcRadioSim::Options& o) { o.stop_after = 512; },
     CloneResult::Timeout},
    {"ReadRepeatsAFrame", false, [](cmcRadioSim::Options& o) { o.duplicate = 100; },
     CloneResult::Format},
    {"ReadSwapsTwoFrames", false, [](cmcRadioSim::Options& o) { o.reorder = 100; },
     CloneResult::Format},
    {"ReadSwapsTheLastTwoFrames", false, [](cmcRadioSim::Options& o) { o.reorder = 510; },
     CloneResult::Format},
    {"WritePortVanishes", true, [](cmcRadioSim::Options& o) { o.hang_up = 252; },
     CloneResult::PortLost},
    {"WriteStopsAtTheStart", true, [](cmcRadioSim::Options& o) { o.stop_after = 0; },
     CloneResult::Timeout},
    {"WriteStopsInTheMiddle", true, [](cmcRadioSim::Options& o) { o.stop_after = 252; },
     CloneResult::Timeout},
    {"WriteStopsBeforeTheEndFrame", true, [](cmcRadioSim::Options& o) { o.stop_after = 504; },
     CloneResult::Timeout},
    {"WriteIsNeverAcknowledged", true, [](cmcRadioSim::Options& o) { o.no_ack = true; },
     CloneResult::Timeout},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class CloneFaultTest : public CloneManTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(CloneFaultTest, EndsWithOneMessageThePortClosedAndEverythingAsItWas) {
  const Fault& fault = GetParam();
  cmcRadioSim::Options options;
  fault.set(options);
  Radio(options);
  // A saved file, then an edit not saved yet.
  ASSERT_EQ(main.Files().SaveFile(temp.File("mine.zcf")), 0);
  const std::string file_before = ReadWholeFile(temp.File("mine.zcf"));
  const char comment[] = "NOT YET SAVED   ";
  main.Radio.CurrentImage.SetBlock(0x250, reinterpret_cast<const uint8_t*>(comment), 16);
  main.CheckModified();
  ASSERT_TRUE(main.Modified);
  const Kept before = Now();
  // A read asks to save first (No: read all the same); a write asks to go ahead (OK).
  boxes.QueueAnswer(fault.write ? MessageBox::Answer::Ok : MessageBox::Answer::No);

  fault.write ? commands.CloneWrite() : commands.CloneRead();
  Finish();

  EXPECT_EQ(commands.LastCode(), fault.code);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  const auto& message = boxes.Boxes()[1];
  EXPECT_EQ(message.icon, MessageBox::Icon::Error);
  dst_CDrv_Result failed;
  failed.Code = fault.code;
  failed.Device = Device();
  EXPECT_EQ(message.text, CloneErrorText(failed, manager.PortNumber()));
  ExpectKept(before);
  EXPECT_EQ(ReadWholeFile(temp.File("mine.zcf")), file_before);
  // The radio's end of a vanished port is gone with it: nothing may hold the device.
  if (fault.code == CloneResult::PortLost)
    EXPECT_FALSE(IsHeldOpen(Device()));
  else
    ExpectPortClosed();
}

INSTANTIATE_TEST_SUITE_P(Faults, CloneFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return info.param.name;
                         });

// A backup that cannot be saved, in a folder that takes no new file from
// anybody (sysfs; root included): the read keeps what it read, the write does
// not start. Either says so once.
class BackupFaultTest : public CloneManTest {
 protected:
  BackupFaultTest() { commands.SetBackups(&refusing); }

  // The backup's message for the backup file it names.
  void ExpectBackupMessage(const std::string& text, bool write) {
    const int refused =
        open("/sys/qx48dn-probe.zcf", O_WRONLY | O_CREAT | O_EXCL, 0644) < 0 ? errno : 0;
    ASSERT_NE(refused, 0) << "sysfs took a file";
    std::smatch name;
    ASSERT_TRUE(
        std::regex_search(text, name, std::regex("/sys/[-0-9_]+_0A100001_(read|write)\\.zcf")))
        << text;
    EXPECT_EQ(name[1], write ? "write" : "read");
    EXPECT_EQ(text, table.GetText(write ? "GI_Mess_BackupErr_Write" : "GI_Mess_BackupErr_Read", 0) +
                        "\n\n" +
                        FillPlaces(table.GetText("GI_Mess_FileErr_FileOpen", 0),
                                   {name[0].str(), std::string(std::strerror(refused))}));
  }

  indCloneBackups refusing{"/sys"};
};

TEST_F(BackupFaultTest, AReadKeepsTheImageAndSaysTheBackupFailed) {
  Radio();
  commands.CloneRead();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(radio_image));
  EXPECT_TRUE(main.Modified);
  EXPECT_TRUE(commands.LastBackup().empty());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectBackupMessage(boxes.Boxes()[0].text, false);
  ExpectPortClosed();
}

TEST_F(BackupFaultTest, AWriteDoesNotStartAndSaysWhy) {
  Radio();
  const char comment[] = "NOT WRITTEN     ";
  main.Radio.CurrentImage.SetBlock(0x250, reinterpret_cast<const uint8_t*>(comment), 16);
  main.CheckModified();
  const Kept before = Now();
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Cancel);
  ASSERT_EQ(boxes.Boxes().size(), 2u);  // the question, then the backup
  ExpectBackupMessage(boxes.Boxes()[1].text, true);
  EXPECT_EQ(Heard(CloneFrames::kIdentRequest), 1);
  EXPECT_EQ(Heard(CloneFrames::kWriteRequest), 0);
  EXPECT_EQ(Heard(CloneFrames::kData), 0);
  EXPECT_TRUE(radio->Image().Equals(radio_image));
  ExpectKept(before);
  ExpectPortClosed();
}

}  // namespace

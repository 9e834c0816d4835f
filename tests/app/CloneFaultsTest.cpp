// Faults of the line and of the radio during Clone Read and Clone Write, as
// the window meets them: each ends with one message, the port closed, and the
// image, the modified state and the file as they were.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/CloneErrorText.h"
#include "app/indFileHandling.h"
#include "link/dst_CDrv_Result.h"
#include "support/CloneManFixture.h"

namespace {

struct Fault {
  const char* name;
  bool write;
  void (*set)(cmcRadioSim::Options&);
  uint8_t code;
};

// The transfers count 512 frames for a read and 504 for a write.
const Fault kFaults[] = {
    {"ReadPortVanishes", false, [](cmcRadioSim::Options& o) { o.hang_up = 256; }, CE_PortLost},
    {"ReadStopsAtTheStart", false, [](cmcRadioSim::Options& o) { o.stop_after = 0; }, CE_Timeout},
    {"ReadStopsInTheMiddle", false, [](cmcRadioSim::Options& o) { o.stop_after = 256; }, CE_Timeout},
    {"ReadStopsBeforeTheEndFrame", false, [](cmcRadioSim::Options& o) { o.stop_after = 512; }, CE_Timeout},
    {"ReadRepeatsAFrame", false, [](cmcRadioSim::Options& o) { o.duplicate = 100; }, CE_Format},
    {"ReadSwapsTwoFrames", false, [](cmcRadioSim::Options& o) { o.reorder = 100; }, CE_Format},
    {"ReadSwapsTheLastTwoFrames", false, [](cmcRadioSim::Options& o) { o.reorder = 510; }, CE_Format},
    {"WritePortVanishes", true, [](cmcRadioSim::Options& o) { o.hang_up = 252; }, CE_PortLost},
    {"WriteStopsAtTheStart", true, [](cmcRadioSim::Options& o) { o.stop_after = 0; }, CE_Timeout},
    {"WriteStopsInTheMiddle", true, [](cmcRadioSim::Options& o) { o.stop_after = 252; }, CE_Timeout},
    {"WriteStopsBeforeTheEndFrame", true, [](cmcRadioSim::Options& o) { o.stop_after = 504; }, CE_Timeout},
    {"WriteIsNeverAcknowledged", true, [](cmcRadioSim::Options& o) { o.no_ack = true; }, CE_Timeout},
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
  main.CurrentImage.SetBlock(0x250, reinterpret_cast<const uint8_t*>(comment), 16);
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
  if (fault.code == CE_PortLost)
    EXPECT_FALSE(IsHeldOpen(Device()));
  else
    ExpectPortClosed();
}

INSTANTIATE_TEST_SUITE_P(Faults, CloneFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace

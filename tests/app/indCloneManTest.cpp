// The clone commands through the clone manager, against the simulated radio
// over a pseudo-terminal: what the user sees, what the radio receives, and
// that a failure leaves the image, the file and the modified state alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "link/CloneFrames.h"
#include "support/CloneFiles.h"
#include "support/CloneManFixture.h"

namespace {

TEST_F(CloneManTest, CloneReadTakesTheRadiosImageAsUnsavedData) {
  Radio();
  commands.CloneRead();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(radio_image));
  EXPECT_TRUE(main.Modified);
  EXPECT_TRUE(main.FileName.empty());
  // Byte 35 of the block holds the map revision, and the eight characters from byte 37 the serial
  // number. These have no terminating zero that the check could rely on, hence the explicit
  // length.
  EXPECT_EQ(main.Radio.CloneInfoBlock[35], 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(main.Radio.CloneInfoBlock) + 37, 8),
            "0A100001");
  // The progress of the read, with Cancel, and the main window locked throughout.
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(view.hidden, 1);
  EXPECT_FALSE(view.writing);
  EXPECT_TRUE(static_cast<bool>(view.cancel));
  // An image of 8192 bytes in frames of 16 makes 512 frames.
  EXPECT_EQ(view.last_frames, 512);
  EXPECT_EQ(view.last_expected, 512);
  // The first call must lock the window and the last one unlock it.
  ASSERT_FALSE(view.enabled_calls.empty());
  EXPECT_FALSE(view.enabled_calls.front());
  EXPECT_TRUE(view.enabled_calls.back());
  // Identification at 9600 with 14 FE, the read at 38400 with 50.
  std::vector<std::pair<int32_t, int32_t>> requests;
  // Frames of other commands are left out. As the whole list is compared, a repeated or additional
  // request would fail too.
  for (const auto& h : radio->Log())
    if (h.command == CloneFrames::kIdentRequest || h.command == CloneFrames::kReadRequest)
      requests.push_back({h.line_baud, h.leading_fe});
  EXPECT_EQ(requests, (std::vector<std::pair<int32_t, int32_t>>{{9600, 14}, {38400, 50}}));
  // A backup of what came from the radio.
  const std::vector<std::string> files = BackupFiles();
  ASSERT_EQ(files.size(), 1u);
  // The backup's name carries the serial number and the direction of the transfer.
  EXPECT_NE(files[0].find("_0A100001_read.zcf"), std::string::npos);
  cmcEeprom saved;
  ReadCloneFile(commands.LastBackup(), saved);
  EXPECT_TRUE(saved.Equals(radio_image));
  ExpectPortClosed();
}

TEST_F(CloneManTest, EveryFailedReadGivesOneMessageAndKeepsImageFileAndModifiedState) {
  // Each row changes one option of a radio that otherwise answers properly, so the code can come
  // from that fault alone. The setters are plain function pointers, which lambdas without captures
  // convert to.
  const struct {
    const char* name;
    void (*set)(cmcRadioSim::Options&);
    CloneResult code;
  } cases[] = {
      {"no answer", [](cmcRadioSim::Options& o) { o.silent = true; }, CloneResult::Timeout},
      {"another model", [](cmcRadioSim::Options& o) { o.wrong_model = true; }, CloneResult::Model},
      {"map revision 4", [](cmcRadioSim::Options& o) { o.map_revision = 4; }, CloneResult::MapRev},
      {"end count", [](cmcRadioSim::Options& o) { o.end_count = 3; }, CloneResult::EndCount},
      {"bad checksum", [](cmcRadioSim::Options& o) { o.bad_checksum = 9; }, CloneResult::Format},
      {"lower-case digit", [](cmcRadioSim::Options& o) { o.lower_case = 300; },
       CloneResult::Format},
      {"quiet mid-read", [](cmcRadioSim::Options& o) { o.stop_after = 100; }, CloneResult::Timeout},
      {"a frame missing", [](cmcRadioSim::Options& o) { o.drop_frame = 0; },
       CloneResult::Incomplete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cmcRadioSim::Options options;
    c.set(options);
    Radio(options);
    // Makes the image differ from the saved one, so that the read first asks about unsaved data.
    // CheckModified is needed because SetByte writes to the image directly.
    main.Radio.CurrentImage.SetByte(0x300, 0x42);
    main.CheckModified();
    // Taken after the edit: a failed read must keep the unsaved byte too, not go back to the saved
    // image.
    const Kept before = Now();
    // Without this the boxes of the row before would be counted among the two expected here, the
    // question and the error.
    boxes.ClearBoxes();
    boxes.QueueAnswer(MessageBox::Answer::No);  // unsaved data: read without saving them
    commands.CloneRead();
    Finish();
    EXPECT_EQ(commands.LastCode(), c.code);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::YesNoCancel);
    // Only the start of the message is compared, as more text may follow the head.
    EXPECT_EQ(boxes.Boxes()[1].text.substr(0, Head(c.code).size()), Head(c.code));
    EXPECT_EQ(boxes.Boxes()[1].icon, MessageBox::Icon::Error);
    ExpectKept(before);
    ExpectPortClosed();
    // The identification already reveals a wrong model or map revision, so the read itself must
    // not be requested.
    if (c.code == CloneResult::Model || c.code == CloneResult::MapRev) {
      EXPECT_EQ(Heard(CloneFrames::kReadRequest), 0);
    }
    EXPECT_TRUE(BackupFiles().empty());
    // The next row starts a radio of its own on the line.
    line.Close();
  }
}

TEST_F(CloneManTest, AMapRevisionOf4IsReportedWithTheNewBlockKept) {
  cmcRadioSim::Options options;
  options.map_revision = 4;
  Radio(options);
  commands.CloneInfo();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::MapRev);
  // The refusal comes after the block has been stored, so the unsupported revision can still be
  // looked up, though the information sheet does not open.
  EXPECT_EQ(main.Radio.CloneInfoBlock[35], 4);
  EXPECT_TRUE(information.shown.empty());
}

TEST_F(CloneManTest, GarbageBetweenFramesIsIgnored) {
  cmcRadioSim::Options options;
  options.garbage = true;
  Radio(options);
  commands.CloneRead();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(radio_image));
}

TEST_F(CloneManTest, ACancelledReadKeepsEverythingAndSaysNothing) {
  cmcRadioSim::Options options;
  // The radio is paced so that the read is still running when the cancel comes.
  options.pace = true;
  Radio(options);
  const Kept before = Now();
  view.cancel_after = 30;
  commands.CloneRead();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Cancel);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The cancel is set for 30 frames. The bound of 100 leaves room for frames that arrive before it
  // takes hold, yet lies far below the full 512.
  EXPECT_LT(view.last_frames, 100);
  ExpectKept(before);
  ExpectPortClosed();
  EXPECT_TRUE(BackupFiles().empty());
}

TEST_F(CloneManTest, ABusyPortNamesItsDeviceAndWhyItCannotBeOpened) {
  Radio();
  // Keeps the port open for the whole test, so that the clone command's own attempt to open it
  // fails.
  cmcComm holder;
  ASSERT_TRUE(holder.Open(Device(), "9600,N,8,1"));
  const Kept before = Now();
  commands.CloneRead();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Port);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const std::string& text = boxes.Boxes()[0].text;
  // A position of 0 means that the message begins with this text; what follows it is left open.
  EXPECT_EQ(text.find("The serial port COM1 cannot be opened.\n\nCOM1 is the device " + Device() +
                      ".\n" + table.GetText("GI_Mess_CloneErr_Port", 3)),
            0u)
      << text;
  ExpectKept(before);
}

TEST_F(CloneManTest, CloneWriteSendsTheImageFrom128AndSaysSo) {
  Radio();
  main.Radio.CurrentImage.SetByte(0x0040, 0x99);  // an adjustment: stays in the radio
  const char comment[] = "WRITTEN         ";
  // Seven letters and nine blanks fill the 16 bytes exactly; the terminating zero is not copied.
  main.Radio.CurrentImage.SetBlock(0x240, reinterpret_cast<const uint8_t*>(comment), 16);
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::OkCancel);  // the confirmation
  EXPECT_EQ(boxes.Boxes()[1].text, table.GetAllText("GI_Mess_CloneWrite_Succeeded"));
  EXPECT_TRUE(view.writing);
  EXPECT_FALSE(static_cast<bool>(view.cancel));
  // The first 128 bytes are not sent: (8192 - 128) / 16 = 504 frames.
  EXPECT_EQ(view.last_expected, 504);
  // Below 128 the radio must keep its own bytes, so the 0x99 at 0x40, which is 64, does not
  // arrive. From 128 on it must hold the current image, the comment at 0x240 included.
  for (int32_t a = 0; a < 8192; ++a)
    ASSERT_EQ(radio->Image().GetByte(a),
              a < 128 ? radio_image.GetByte(a) : main.Radio.CurrentImage.GetByte(a))
        << a;
  const std::vector<std::string> files = BackupFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find("_write.zcf"), std::string::npos);
  cmcEeprom saved;
  ReadCloneFile(commands.LastBackup(), saved);
  // The backup holds the whole current image, including the first 128 bytes that were not sent.
  EXPECT_TRUE(saved.Equals(main.Radio.CurrentImage));
}

TEST_F(CloneManTest, InMakerModeTheCautionComesFirstAndTheWholeImageIsWritten) {
  Radio();
  main.MakerMode = true;
  main.Radio.CurrentImage.SetByte(0x0040, 0x99);
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  // The caution, the confirmation and the report of success.
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[0].text, table.GetAllText("GI_Mess_Maker_Caution"));
  // In maker mode the first 128 bytes are sent too, so the 0x99 at 0x40 reaches the radio.
  EXPECT_TRUE(radio->Image().Equals(main.Radio.CurrentImage));

  // Answers the caution, the first box of the second write. The log is cleared of the first
  // write's frames, so its being empty shows that not even an identification was sent.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  radio->ClearLog();
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Cancel);
  EXPECT_TRUE(radio->Log().empty());
}

TEST_F(CloneManTest, AWriteWithWarningsIsRefusedBeforeAnythingIsSent) {
  Radio();
  // Changes only the model and leaves the image as it is.
  main.Radio.ModelIsCps = 0;  // the Cps template's numbers do not fit the Mpt rules
  ASSERT_FALSE(main.CheckWarnings());
  commands.CloneWrite();
  Finish();
  // A refused write ends with the same code as a cancelled one, and the warning takes the place of
  // the confirmation.
  EXPECT_EQ(commands.LastCode(), CloneResult::Cancel);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, table.GetAllText("GI_Mess_DataError"));
  EXPECT_TRUE(radio->Log().empty());
}

TEST_F(CloneManTest, AnotherRadioThanTheOneExpectedIsNeitherWrittenNorRead) {
  cmcRadioSim::Options options;
  options.serial = "0A100002";
  Radio(options);
  commands.SetExpectedSerial("0A100001");
  // Turns off the confirmation but not errors, so the one box below is the error.
  commands.SetMessagesShown(false);
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::OtherRadio);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text.substr(0, Head(CloneResult::OtherRadio).size()),
            Head(CloneResult::OtherRadio));
  EXPECT_TRUE(BackupFiles().empty());
  bool compared = false;
  commands.ReadToCompare([&compared](const cmcEeprom&) { compared = true; });
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::OtherRadio);
  EXPECT_FALSE(compared);
  // The serial number is known from the identification, so the read must stop before its own
  // request.
  EXPECT_EQ(Heard(CloneFrames::kReadRequest), 0);
  EXPECT_TRUE(radio->Image().Equals(radio_image));
  // The expected serial can be replaced on the same object, and the write then goes through.
  commands.SetExpectedSerial("0A100002");
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
}

TEST_F(CloneManTest, AWriteTheRadioRefusesIsAFailedWrite) {
  cmcRadioSim::Options options;
  // The radio answers the end of the write with a refusal and leaves its own image unchanged.
  options.ack = 1;
  Radio(options);
  const Kept before = Now();
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::WriteEnd);
  // The confirmation comes first and the error second.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text.substr(0, Head(CloneResult::WriteEnd).size()),
            Head(CloneResult::WriteEnd));
  ExpectKept(before);
  EXPECT_TRUE(radio->Image().Equals(radio_image));
}

TEST_F(CloneManTest, VerifyAfterWriteReadsTheRadioAgainAndNamesTheFirstDifference) {
  cmcRadioSim::Options options;
  options.stuck_address = 0x1234;
  Radio(options);
  // Flipping all bits makes the byte differ from the one stuck in the radio, whatever its value,
  // so the verification must find a difference.
  main.Radio.CurrentImage.SetByte(0x1234, static_cast<uint8_t>(radio_image.GetByte(0x1234) ^ 0xFF));
  commands.SetVerify(true);
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Verify);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  // The address is given in hexadecimal, without a prefix.
  EXPECT_NE(boxes.Boxes()[1].text.find("address 1234"), std::string::npos) << boxes.Boxes()[1].text;
  // The write needs no read request, so the single one is the verification's. It also shows the
  // progress a second time.
  EXPECT_EQ(Heard(CloneFrames::kReadRequest), 1);
  EXPECT_EQ(view.shown, 2);
  EXPECT_FALSE(static_cast<bool>(view.cancel));  // the verification belongs to the write

  radio->ClearLog();
  boxes.ClearBoxes();
  // Now the image asks for the byte that the stuck address already holds, so the verification,
  // still switched on, finds no difference.
  main.Radio.CurrentImage.SetByte(0x1234, radio_image.GetByte(0x1234));
  commands.CloneWrite();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  EXPECT_EQ(boxes.Boxes().back().text, table.GetAllText("GI_Mess_CloneWrite_Succeeded"));
}

TEST_F(CloneManTest, CloneInformationOpensTheInformationSheetOnTheRadiosBlock) {
  cmcRadioSim::Options options;
  options.serial = "0A1FFFFF";
  Radio(options);
  const Kept before = Now();
  commands.CloneInfo();
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  EXPECT_EQ(information.shown, std::vector<std::string>{table.GetText("GI_Sys_AppTitle", 0) +
                                                        " | GI_Sheet_CloneInfo"});
  EXPECT_EQ(view.shown, 0);  // identification shows no progress
  // A cell made by hand with nothing but its id is enough to get the text that the sheet would
  // show.
  cmcCellObj cell;
  cell.CellId = CL_CloneInfo_Esn;
  cmcCellCapsule capsule;
  capsule.Cell = &cell;
  main.ActiveCell().HandleCell(capsule, false);
  // The serial 0A1FFFFF is shown in three decimal parts: 0A is 010, 1 is 01, and FFFFF is 1048575.
  EXPECT_EQ(capsule.DisplayText, "010/01/1048575");
  ExpectKept(before);
}

TEST_F(CloneManTest, ACloneReadIsOneStepThatUndoTakesBack) {
  Radio();
  const Kept before = Now();
  commands.CloneRead();
  Finish();
  // The read must have replaced the image, or the undo below would have nothing to take back.
  ASSERT_TRUE(main.Radio.CurrentImage.Equals(radio_image));
  ASSERT_NE(main.History.UndoStep(), nullptr);
  EXPECT_EQ(main.History.UndoStep()->name, "Clone read");
  ASSERT_TRUE(main.Undo());
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before.image));
  EXPECT_FALSE(main.Modified);  // back at the saved image
  ASSERT_TRUE(main.Redo());
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(radio_image));
}

TEST_F(CloneManTest, AReadToCompareHandsTheRadiosImageOverAndKeepsTheCurrentOne) {
  Radio();
  const Kept before = Now();
  cmcEeprom compared;
  // The callback copies the image, as it gets no more than a reference to it.
  commands.ReadToCompare([&](const cmcEeprom& image) { compared.Assign(image); });
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Ok);
  EXPECT_TRUE(compared.Equals(radio_image));
  ExpectKept(before);
  // The current image did not change, so there is no step to undo, but what came from the radio is
  // still backed up.
  EXPECT_EQ(main.History.UndoStep(), nullptr);
  EXPECT_EQ(BackupFiles().size(), 1u);
}

TEST_F(CloneManTest, AFailedReadToCompareComparesNothing) {
  cmcRadioSim::Options options;
  options.wrong_model = true;
  Radio(options);
  const Kept before = Now();
  bool compared = false;
  commands.ReadToCompare([&](const cmcEeprom&) { compared = true; });
  Finish();
  EXPECT_EQ(commands.LastCode(), CloneResult::Model);
  // The callback runs after a successful read only, so a caller cannot rely on it to learn of a
  // failure.
  EXPECT_FALSE(compared);
  EXPECT_EQ(boxes.Boxes().size(), 1u);  // the clone error, once
  ExpectKept(before);
}

}  // namespace

/*
 * Checks the cells for the radio's common settings and its MAP27 port: texts, single-bit switches,
 * timers, signal levels and link parameters. Values go in as typed text or picked items, and the
 * tests then read the image at fixed offsets, where words and longs are stored high byte first.
 * Numbers out of range are expected to be limited to the nearest bound, not refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "memmap/CellBindingTable.h"
#include "memmap/InitialImageTest.h"
#include "support/RecordingPopupService.h"

namespace {

class CommonCellsTest : public InitialImageTest {
 protected:
  CommonCellsTest() {
    UseOverlay(
        "#GI_AppInd_TimerOff2\n"
        " (off)\n"
        "#GI_Sheet_Sel_Misc_Enable_Cells\n"
        "{(%Flex0[0])}Disable|{(%Flex0[1])}Enable\n"
        "#GI_Sheet_Sel_Misc_Enable_I_Cells\n"
        "{(%Flex0[0])}Enable|{(%Flex0[1])}Disable\n"
        "#GI_Sheet_Sel_Comm_StartScr_Cells\n"
        "{(%Flex0[0])}Text|{(%Flex0[1])}Logo\n"
        "#GI_Sheet_Sel_Map27Baud_Cells\n"
        "{(%Flex0[1200])}1200 bps|{(%Flex0[9600])}9600 bps|{(%Flex0[19200])}19200 bps\n"
        "#End_Of_Ovl\n");
  }

  // The explicit count keeps zero bytes in the result, which a plain C string would cut short.
  std::string Bytes(int32_t offset, int32_t count) {
    return std::string(reinterpret_cast<const char*>(At(offset)), count);
  }
  uint32_t Word(int32_t offset) { return Read(offset, 2); }
};

TEST_F(CommonCellsTest, CloneCommentsArePaddedWithBlanks) {
  std::memset(At(0x240), 0xFF, 32);
  TypeInto(CT_Null, CL_Comm_CloneComment1, 0, "Shop A");
  EXPECT_EQ(Bytes(0x240, 16), "Shop A          ");
  // The next comment starts right here, so an untouched 0xFF shows that the first write stopped
  // after 16 bytes.
  EXPECT_EQ(*At(0x250), 0xFF);
  // Drawing alone changes the image here: a comment still full of 0xFF is replaced by 16 blanks
  // and shown as empty.
  Answer second = DrawCell(CT_Null, CL_Comm_CloneComment2);
  EXPECT_EQ(second.capsule.DisplayText, "");
  EXPECT_EQ(Bytes(0x250, 16), std::string(16, ' '));
}

// The slot is 12 bytes, filled up with zeros after the text. The thirteenth byte belongs to what
// follows and must keep its x.
TEST_F(CommonCellsTest, TheOpeningTextIsMessageSlotZero) {
  std::memset(At(0x1135), 'x', 13);
  TypeInto(CT_Null, CL_Comm_OpeningText, 0, "HELLO");
  EXPECT_EQ(Bytes(0x1135, 13), std::string("HELLO\0\0\0\0\0\0\0x", 13));
}

TEST_F(CommonCellsTest, TheOpeningTextIsEditedInTheTextPopup) {
  // Has to exist before the key press, because the handler is not handed the service and this
  // object records its calls.
  RecordingPopupService popups;
  std::memcpy(At(0x1135), "HI\0", 3);
  EXPECT_EQ(KeyOn(CT_Null, CL_Comm_OpeningText, 0, CA_Edit).result, CR_Popup);
  ASSERT_EQ(popups.Calls().size(), 1u);
  EXPECT_EQ(popups.Calls()[0].maxLength, 12);
  // The popup gets a pointer into the image itself, not a copy of the patterns.
  EXPECT_EQ(popups.Calls()[0].userPatterns, At(0xE0));
}

// The start value 0x11 contains none of the tested bits, so setting one gives for example 0x11 |
// 0x40 = 0x51, and clearing it must bring back 0x11 exactly.
TEST_F(CommonCellsTest, SwitchesAreSingleBits) {
  struct Case {
    int32_t cell;
    int32_t offset;
    uint8_t bit;
  } cases[] = {
      {CL_Comm_PasswordEnable, 0xBF, 0x40},   {CL_Comm_CloneOutEnable, 0xBF, 0x80},
      {CL_Comm_StartupScreen, 0xBF, 0x08},    {CL_Comm_DialledCallEnable, 0x108F, 0x40},
      {CL_Comm_ManualHunt_Cps, 0x108F, 0x20},
  };
  for (const Case& k : cases) {
    *At(k.offset) = 0x11;
    PickIn(CT_Null, k.cell, 0, 1);
    EXPECT_EQ(*At(k.offset), 0x11 | k.bit) << k.cell;
    PickIn(CT_Null, k.cell, 0, 0);
    EXPECT_EQ(*At(k.offset), 0x11) << k.cell;
  }
}

// Despite its name the cell also works with the other model selected, both for writing and for
// showing.
TEST_F(CommonCellsTest, ManualHuntIsBoundUnderBothModels) {
  radio.ModelIsCps = 0;
  PickIn(CT_Null, CL_Comm_ManualHunt_Cps, 0, 1);
  EXPECT_EQ(*At(0x108F), 0x20);
  EXPECT_EQ(Shown(CL_Comm_ManualHunt_Cps), "Enable");
}

// The TOT timer is the one of the four that shows a plain 0. In the editor the note is left out
// for all of them, so that the text stays a number.
TEST_F(CommonCellsTest, ZeroTimersShowTheOffNoteUnlessEdited) {
  struct Case {
    int32_t cell;
    const char* shown;
  } cases[] = {
      {CL_Comm_TalkATimer, "0 (off)"},
      {CL_Comm_TalkAIntervalTimer, "0 (off)"},
      {CL_Comm_TOTTimer, "0"},
      {CL_Comm_TOTPenaltyTimer, "0 (off)"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Shown(k.cell), k.shown) << k.cell;
    const Answer enter = KeyOn(CT_Null, k.cell, 0, CA_Edit);
    EXPECT_EQ(enter.capsule.DisplayText, "0") << k.cell;
    EXPECT_EQ(enter.result, CR_EditText) << k.cell;
  }
  *At(0xB9) = 30;
  EXPECT_EQ(Shown(CL_Comm_TalkATimer), "30");
}

// Levels are stored in two's complement: 0x90 is 144 - 256 = -112. An entry of -130 is limited to
// -120, which is 0x88. The second level has its own upper limit, so -50 becomes -70 while -85 is
// kept.
TEST_F(CommonCellsTest, RssiLevelsAreSignedBytes) {
  *At(0x10F3) = 0x90;
  EXPECT_EQ(Shown(CL_Comm_RSSIL0), "-112");
  TypeInto(CT_Null, CL_Comm_RSSIL0, 0, "-130");
  EXPECT_EQ(*At(0x10F3), 0x88);
  TypeInto(CT_Null, CL_Comm_RSSIL2, 0, "-50");
  EXPECT_EQ(*At(0x10F4), static_cast<uint8_t>(-70));
  TypeInto(CT_Null, CL_Comm_RSSIL2, 0, "-85");
  EXPECT_EQ(*At(0x10F4), static_cast<uint8_t>(-85));
}

TEST_F(CommonCellsTest, BeepFrequenciesAreWords) {
  const int32_t cells[] = {CL_Comm_BeepFreq_Low, CL_Comm_BeepFreq_High1, CL_Comm_BeepFreq_High2};
  for (int32_t i = 0; i < 3; ++i) {
    TypeInto(CT_Null, cells[i], 0, "5000");
    // The three words follow each other from 0xB0, and 5000 is cut to the limit of 3000.
    EXPECT_EQ(Word(0xB0 + 2 * i), 3000u) << cells[i];
    TypeInto(CT_Null, cells[i], 0, "1000");
    EXPECT_EQ(Word(0xB0 + 2 * i), 1000u) << cells[i];
  }
}

// 20000 is limited to 15000, which is 0x3A98 in the low half of the long. The long at 0x10D6 lies
// between T0 and T2 and must stay zero when its neighbours are written.
TEST_F(CommonCellsTest, Map27TimersAreLongsUpTo15000) {
  const struct {
    int32_t cell;
    int32_t offset;
  } cases[] = {{CL_Map27_T0, 0x10D2}, {CL_Map27_T2, 0x10DA}, {CL_Map27_T3, 0x10DE}};
  for (const auto& k : cases) {
    TypeInto(CT_Null, k.cell, 0, "20000");
    EXPECT_EQ(Bytes(k.offset, 4), std::string("\0\0\x3A\x98", 4)) << k.cell;
  }
  EXPECT_EQ(Bytes(0x10D6, 4), std::string(4, '\0'));  // derived, no cell
}

// The item value is the speed itself, so it goes into the word unchanged.
TEST_F(CommonCellsTest, Map27LineSpeedIsAWordChoice) {
  for (uint32_t speed : {1200u, 9600u, 19200u}) {
    PickIn(CT_Null, CL_Map27_ConnectionSpeed, 0, static_cast<int32_t>(speed));
    EXPECT_EQ(Word(0x10D0), speed);
    EXPECT_EQ(Shown(CL_Map27_ConnectionSpeed), std::to_string(speed) + " bps");
  }
  *At(0x10D0) = 0;
  *At(0x10D1) = 100;  // no item of the list
  // A speed that is not in the list shows as blank, and drawing must not replace it.
  EXPECT_EQ(Shown(CL_Map27_ConnectionSpeed), "");
  EXPECT_EQ(Word(0x10D0), 100u);
}

TEST_F(CommonCellsTest, Map27EnableAndCounters) {
  PickIn(CT_Null, CL_MAP27_Enable, 0, 1);
  TypeInto(CT_Null, CL_Map27_N2, 0, "25");
  TypeInto(CT_Null, CL_Map27_N3, 0, "25");
  // The two counters have different limits: the same 25 is cut to 20 in N2 but accepted in N3.
  EXPECT_EQ(*At(0x1074), 1);
  EXPECT_EQ(*At(0x10E7), 20);
  EXPECT_EQ(*At(0x10E8), 25);
}

// The comments are blank in the initial image; the opening text draws itself.
TEST_F(CommonCellsTest, EveryCellShowsTheInitialImageWithTheProjectOverlay) {
  UseProjectFiles();
  EXPECT_EQ(
      CellsShownEmpty(CellBindingTable::CommonCells()),
      (std::vector<int32_t>{CL_Comm_CloneComment1, CL_Comm_CloneComment2, CL_Comm_OpeningText}));
}

}  // namespace

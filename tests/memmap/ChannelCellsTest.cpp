#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "memmap/CellBindingTable.h"
#include "memmap/InitialImageTest.h"
#include "memmap/cmcFrequencyPlan.h"
#include "platform/RecordingCanvas.h"

namespace {

// Channel entries lie back to back, so row 2 starts at 0x260 + 2 * 18 = 0x284. Bytes 0 to 3 hold
// the receive frequency, 4 to 7 the transmit frequency, 8 and 9 the receive tone, 10 and 11 the
// transmit tone, and 12 and 13 packed settings.
constexpr int32_t kChannels = 0x260;
constexpr int32_t kChannelSize = 18;

class ChannelCellsTest : public InitialImageTest {
 protected:
  ChannelCellsTest() {
    // The number in brackets is the value a pick delivers, not the position in the list: Tone is
    // the second lockout item but has value 3.
    UseOverlay(
        "#GI_AppInd_TimerOff\n"
        "Off\n"
        "#GI_AppInd_ScrmCodeOff\n"
        " (off)\n"
        "#GI_AppItem_Ctcss\n"
        "67.0,69.3,71.9\n"
        "#GI_Sheet_Sel_Ctcss_Cells\n"
        "{(%Flex0[52])}Off|{(%FlexDtcs[53])}DTCS...\n"
        "{(%Flex0[0])}67.0|{(%Flex0[1])}69.3|{(%Flex0[2])}71.9\n"
        "#GI_Sheet_Sel_Misc_OnOff2_Cells\n"
        "{(%Flex0[0])}Off|{(%Flex0[1])}On\n"
        "#GI_Sheet_Sel_Ch_Nar_Cells\n"
        "{(%Flex0[0])}Wide|{(%Flex0[1])}Narrow\n"
        "#GI_Sheet_Sel_Ch_RfPower_Cells\n"
        "{(%Flex0[0])}High|{(%Flex0[1])}Mid|{(%Flex0[2])}Low\n"
        "#GI_Sheet_Sel_Ch_Lockout_Cells\n"
        "{(%Flex0[0])}Off|{(%Flex0[3])}Tone\n"
        "#GI_Sheet_Sel_Scrm_Type_Cells\n"
        "{(%Flex0[0])}Type A|{(%Flex0[1])}Type B\n"
        "#GI_Sheet_Sel_Scrm_Syn_Cells\n"
        "{(%Flex0[0])}Syn 0|{(%Flex0[3])}Syn 3\n"
        "#GI_Sheet_Sel_Scrm_Timing_Cells\n"
        "{(%Flex0[0])}Timing 0|{(%Flex0[2])}Timing 2\n"
        "#End_Of_Ovl\n");
  }

  uint8_t* Channel(int32_t row) { return At(kChannels + kChannelSize * row); }
  // A channel in use on 146.5 MHz, receiving and transmitting, without tones.
  void UseChannel(int32_t row) {
    uint8_t* e = Channel(row);
    const uint8_t frequency[4] = {0x08, 0xBB, 0x69, 0xA0};  // 146 500 000 Hz
    std::memcpy(e, frequency, 4);
    std::memcpy(e + 4, frequency, 4);
    e[8] = e[10] = 0x80;
    e[12] = 0x20;  // scanned
  }
  // Every channel unused, so that the channel check looks at the test's own.
  void LeaveChannelsUnused() {
    for (int32_t row = 0; row < 32; ++row) Channel(row)[12] = 0x80;
  }
  uint32_t Long(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  }
};

// While both frequencies are equal, a new receive frequency is written to both and the transmit
// cell shows an arrow. A transmit frequency of its own ends this, and the cell then shows the
// number.
TEST_F(ChannelCellsTest, TheTransmitFrequencyFollowsWhileEqual) {
  UseChannel(2);
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 2, "146.5125");
  EXPECT_EQ(Long(Channel(2)), 146512500u);
  EXPECT_EQ(Long(Channel(2) + 4), 146512500u);
  EXPECT_EQ(Shown(CL_PersConv_FreqRx, 2, CT_Conv), "146.51250");
  EXPECT_EQ(Shown(CL_PersConv_FreqTx, 2, CT_Conv), "<-");
  TypeInto(CT_Conv, CL_PersConv_FreqTx, 2, "151.0");
  EXPECT_EQ(Long(Channel(2) + 4), 151000000u);
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 2, "146.513");  // on no raster: ignored
  // Input off the raster is dropped, not rounded, so the earlier value is still there.
  EXPECT_EQ(Long(Channel(2)), 146512500u);
  EXPECT_EQ(Shown(CL_PersConv_FreqTx, 2, CT_Conv), "151.00000");
}

TEST_F(ChannelCellsTest, AReceiveFrequencyPutsAChannelInUse) {
  // 0xA0 is unused (0x80) plus scanned (0x20). Entering a receive frequency clears just the first,
  // which leaves 0x20.
  Channel(4)[12] = 0xA0;
  EXPECT_EQ(Shown(CL_PersConv_FreqRx, 4, CT_Conv), "");
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 4, "440.00625");
  EXPECT_EQ(Channel(4)[12], 0x20);
  EXPECT_EQ(Long(Channel(4)), 440006250u);
  EXPECT_EQ(Shown(CL_PersConv_FreqRx, 4, CT_Conv), "440.00625");
}

// On an unused channel the typed transmit frequency is discarded: nothing is stored, and the
// answer asks the sheet to move to the receive cell, where a channel has to be started.
TEST_F(ChannelCellsTest, TypingOnAnUnusedChannelLandsOnItsReceiveFrequency) {
  Channel(5)[12] = 0x80;
  Answer tx = TypeInto(CT_Conv, CL_PersConv_FreqTx, 5, "146.5");
  EXPECT_TRUE(tx.capsule.GotoRequest);
  EXPECT_EQ(tx.capsule.GotoCellId, static_cast<uint32_t>(CL_PersConv_FreqRx));
  EXPECT_EQ(tx.capsule.DisplayText, "");
  EXPECT_EQ(Long(Channel(5) + 4), 0u);
  EXPECT_EQ(Channel(5)[12], 0x80);
}

TEST_F(ChannelCellsTest, TonesAreCommittedIntoTheChannel) {
  UseChannel(0);
  TypeInto(CT_Conv, CL_PersConv_ToneRx, 0, "023i");
  // The digits are octal: 023 is 19, the 0x13 in each pair.
  const uint8_t dtcs[4] = {0x60, 0x13, 0x60, 0x13};  // the transmit tone followed
  EXPECT_EQ(std::memcmp(Channel(0) + 8, dtcs, 4), 0);
  EXPECT_EQ(Shown(CL_PersConv_ToneRx, 0, CT_Conv), "023i");
  EXPECT_EQ(Shown(CL_PersConv_ToneTx, 0, CT_Conv), "<-");
  PickIn(CT_Conv, CL_PersConv_ToneTx, 0, 2);
  // The picked value 2 is stored as the index of 71.9 in the tone list, and the no-tone bit 0x80
  // is cleared. The transmit tone now differs from the receive tone, so its text replaces the
  // arrow.
  EXPECT_EQ(Channel(0)[10], 0x00);
  EXPECT_EQ(Channel(0)[11], 2);
  EXPECT_EQ(Shown(CL_PersConv_ToneTx, 0, CT_Conv), "71.9");
}

// A tone that is on must be one the tone list names (three here); the mark is
// on the cell and the channel check lists the page.
TEST_F(ChannelCellsTest, ACtcssToneOutsideTheToneListWarns) {
  struct Case {
    uint8_t flags;  // byte 0 of the tone: bit 7 off, bit 6 DTCS
    uint8_t index;
    bool warns;
  };
  const Case cases[] = {{0x00, 0, false},  {0x00, 2, false},   {0x00, 3, true},
                        {0x00, 52, true},  {0x00, 53, true},   {0x00, 255, true},
                        {0x80, 60, false}, {0x40, 0x13, false}};
  for (const bool rx : {true, false}) {
    const int32_t cell = rx ? CL_PersConv_ToneRx : CL_PersConv_ToneTx;
    for (const Case& c : cases) {
      LeaveChannelsUnused();
      UseChannel(4);
      uint8_t* tone = Channel(4) + (rx ? 8 : 10);
      tone[0] = c.flags;
      tone[1] = c.index;
      EXPECT_EQ(Warns(cell, 4, CT_Conv), c.warns) << rx << " " << int{c.index};
      EXPECT_EQ(Warns(CL_Check_Conv_Channels), c.warns) << rx << " " << int{c.index};
    }
  }
}

// No channel works below 1 MHz: a used channel there warns, an unused one or
// an inhibited transmit frequency does not.
TEST_F(ChannelCellsTest, AUsedChannelBelowOneMegahertzWarns) {
  struct Case {
    uint32_t rx;
    uint32_t tx;
    uint8_t byte12;  // bit 7 unused, bit 6 transmit inhibit
    int32_t cell;
    bool warns;
  };
  const Case cases[] = {
      {0, 146500000, 0x20, CL_PersConv_FreqRx, true},
      {999990, 146500000, 0x20, CL_PersConv_FreqRx, true},
      {1000000, 146500000, 0x20, CL_PersConv_FreqRx, false},
      {146500000, 0, 0x20, CL_PersConv_FreqTx, true},
      {146500000, 0, 0x60, CL_PersConv_FreqTx, false},
      {0, 0, 0xA0, CL_PersConv_FreqRx, false},
  };
  for (const Case& c : cases) {
    LeaveChannelsUnused();
    UseChannel(7);
    WriteBigEndian(Channel(7), 4, c.rx);
    WriteBigEndian(Channel(7) + 4, 4, c.tx);
    Channel(7)[12] = c.byte12;
    EXPECT_EQ(Warns(c.cell, 7, CT_Conv), c.warns) << c.rx << " " << c.tx;
    EXPECT_EQ(Warns(CL_Check_Conv_Channels), c.warns) << c.rx << " " << c.tx;
  }
}

// The user's frequency plan: a used frequency outside every range warns on its
// cell and in the channel check, one inside does not; without a plan only the
// lowest working frequency is judged.
TEST_F(ChannelCellsTest, AUsedChannelOutsideTheFrequencyPlanWarns) {
  struct Case {
    const char* plan;
    uint32_t rx;
    uint32_t tx;
    bool rx_warns;
    bool tx_warns;
  };
  const Case cases[] = {
      {"", 146500000, 480000000, false, false},
      {"146-174, 400-470", 146500000, 146500000, false, false},
      {"146-174, 400-470", 174000000, 400000000, false, false},
      {"146-174, 400-470", 145999999, 146500000, true, false},
      {"146-174, 400-470", 146500000, 470000001, false, true},
      {"400-470", 146500000, 146500000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plan) + " " + std::to_string(c.rx) + " " + std::to_string(c.tx));
    radio.FrequencyPlan = *cmcFrequencyPlan::Parse(c.plan, nullptr);
    LeaveChannelsUnused();
    UseChannel(9);
    WriteBigEndian(Channel(9), 4, c.rx);
    WriteBigEndian(Channel(9) + 4, 4, c.tx);
    EXPECT_EQ(Warns(CL_PersConv_FreqRx, 9, CT_Conv), c.rx_warns);
    EXPECT_EQ(Warns(CL_PersConv_FreqTx, 9, CT_Conv), c.tx_warns);
    EXPECT_EQ(Warns(CL_Check_Conv_Channels), c.rx_warns || c.tx_warns);
  }
}

TEST_F(ChannelCellsTest, ChannelChoicesKeepTheOtherBits) {
  struct Case {
    int32_t cell;
    int32_t value;
    int32_t byte;
    uint8_t after;  // from 0x20
    const char* shown;
  } cases[] = {
      {CL_PersConv_Tot, 1, 12, 0x30, "On"},
      {CL_PersConv_RfPower, 2, 12, 0x22, "Low"},
      {CL_PersConv_Lockout, 3, 12, 0x2C, "Tone"},
      {CL_PersConv_Nar, 1, 13, 0xA0, "Narrow"},
  };
  // Each round starts again from 0x20 in both setting bytes, so the cases do not build on each
  // other. Lockout 3 sits two bits up: 3 << 2 is 0x0C, and with 0x20 that gives 0x2C. The
  // frequency is compared as well, to catch a write to the wrong byte.
  for (const Case& k : cases) {
    UseChannel(7);
    Channel(7)[13] = 0x20;
    PickIn(CT_Conv, k.cell, 7, k.value);
    EXPECT_EQ(Channel(7)[k.byte], k.after) << k.cell;
    EXPECT_EQ(Shown(k.cell, 7, CT_Conv), k.shown) << k.cell;
    EXPECT_EQ(Long(Channel(7)), 146500000u) << k.cell;
  }
}

// The scan tag is stored in the channel, so an Off pick stays.
TEST_F(ChannelCellsTest, TheScanTagIsStoredInItsChannel) {
  UseChannel(3);
  EXPECT_EQ(Shown(CL_PersConv_ScanTag, 3, CT_Conv), "On");
  PickIn(CT_Conv, CL_PersConv_ScanTag, 3, 0);
  EXPECT_EQ(Channel(3)[12], 0x00);
  EXPECT_EQ(Shown(CL_PersConv_ScanTag, 3, CT_Conv), "Off");
  PickIn(CT_Conv, CL_PersConv_ScanTag, 3, 1);
  EXPECT_EQ(Channel(3)[12], 0x20);
  EXPECT_EQ(Shown(CL_PersConv_ScanTag, 3, CT_Conv), "On");
}

TEST_F(ChannelCellsTest, UserToneInTenthsOfAHertz) {
  *At(0x4A7) = 0x03;
  *At(0x4A8) = 0x75;  // 885
  EXPECT_EQ(Shown(CL_Ctcss_UserCTCSS), " 88.5");
  TypeInto(CT_Null, CL_Ctcss_UserCTCSS, 0, "67");
  EXPECT_EQ(*At(0x4A7) << 8 | *At(0x4A8), 670);
  // Too high a tone is limited to 300.0 Hz, stored as 3000, unlike an off-raster frequency, which
  // is ignored.
  TypeInto(CT_Null, CL_Ctcss_UserCTCSS, 0, "400");
  EXPECT_EQ(*At(0x4A7) << 8 | *At(0x4A8), 3000);
}

// The same raw 25 reads as 25.000 for the lockout penalty and as 0.250 for the others, which count
// in hundredths. Zero gives the Off text in the two CTCSS cells and a plain number in the DTMF
// cells.
TEST_F(ChannelCellsTest, TimersWithAndWithoutTheOffText) {
  struct Case {
    int32_t cell;
    int32_t offset;
    const char* zero;
    const char* of25;
  } cases[] = {
      {CL_Ctcss_LockoutPenaltyTimer, 0x4A4, "Off", " 25.000"},
      {CL_Ctcss_BurstTimer, 0x4A5, "Off", "  0.250"},
      {CL_DtmfDTMFDurationTimer, 0x4AD, "  0.000", "  0.250"},
      {CL_Dtmf1stDigitDurationTimer, 0x4AE, "  0.000", "  0.250"},
      {CL_DtmfAstaSharpDurationTimer, 0x4AF, "  0.000", "  0.250"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Shown(k.cell), k.zero) << k.cell;
    *At(k.offset) = 25;
    EXPECT_EQ(Shown(k.cell), k.of25) << k.cell;
  }
}

TEST_F(ChannelCellsTest, CtcssBurstIsTheTopBit) {
  *At(0x4A6) = 0x15;
  PickIn(CT_Null, CL_Ctcss_CTCSSBurst, 0, 1);
  EXPECT_EQ(*At(0x4A6), 0x95);
}

// Each memory takes 13 bytes: a digit count, then the digits packed two to a byte with * as 0xE
// and # as 0xF. So "12*#" becomes 4, 0x12, 0xEF. Row 2 begins at 26 and is filled with 0xFF first,
// so that the written bytes stand out.
TEST_F(ChannelCellsTest, DtmfCodesHoldTheirDigitCount) {
  std::memset(At(0x4B4 + 26), 0xFF, 13);
  TypeInto(CT_Dtmf, CL_DtmfCode, 2, "12*#");
  EXPECT_EQ(*At(0x4B4 + 26), 4);
  EXPECT_EQ(*At(0x4B4 + 27), 0x12);
  EXPECT_EQ(*At(0x4B4 + 28), 0xEF);
  EXPECT_EQ(*At(0x4B4 + 13), 0);  // the row before
  EXPECT_EQ(Shown(CL_DtmfCode, 2, CT_Dtmf), "12*#");
}

// The low bits hold the code minus one, so 3 is shown as 4. An entry of 9 is limited to 4, and the
// upper four bits survive every write.
TEST_F(ChannelCellsTest, GroupCodeIsShownFromOne) {
  *At(0x4E8) = 0xF3;
  EXPECT_EQ(Shown(CL_Scrm_GroupCode), "4");
  TypeInto(CT_Null, CL_Scrm_GroupCode, 0, "1");
  EXPECT_EQ(*At(0x4E8), 0xF0);
  TypeInto(CT_Null, CL_Scrm_GroupCode, 0, "9");
  EXPECT_EQ(*At(0x4E8), 0xF3);
}

// The picks build on one another in one byte: capture 3 sets 0xC0, timing 2 sets 0x20, and type 0
// clears 0x08. From 0x0F this gives 0xCF, 0xEF and 0xE7.
TEST_F(ChannelCellsTest, ScramblerModeBitsKeepTheirNeighbours) {
  *At(0x4E8) = 0x0F;
  PickIn(CT_Null, CL_Scrm_SynchronousCapture, 0, 3);
  EXPECT_EQ(*At(0x4E8), 0xCF);
  PickIn(CT_Null, CL_Scrm_ToneStartTiming, 0, 2);
  EXPECT_EQ(*At(0x4E8), 0xEF);
  PickIn(CT_Null, CL_Scrm_Type, 0, 0);
  EXPECT_EQ(*At(0x4E8), 0xE7);
}

// The type decides which other cells are grey, so a change must repaint the whole sheet. Merely
// drawing the cell must not ask for that, or painting would trigger more painting.
TEST_F(ChannelCellsTest, ChangingTheScramblerTypeRepaintsTheSheet) {
  EXPECT_TRUE(KeyOn(CT_Null, CL_Scrm_Type, 0, CA_Space).repaint & RF_All);
  EXPECT_EQ(*At(0x4E8), 0x08);
  EXPECT_FALSE(DrawCell(CT_Null, CL_Scrm_Type).repaint & RF_All);
}

TEST_F(ChannelCellsTest, SettingsOfTheOtherTypeAreGrey) {
  struct Case {
    int32_t cell;
    bool grey;
  } cases[] = {{CL_Scrm_Type, false},
               {CL_Scrm_GroupCode, true},
               {CL_Scrm_SynchronousCapture, true},
               {CL_Scrm_ToneStartTiming, true}};
  for (uint8_t mode : {0x00, 0x08}) {
    *At(0x4E8) = mode;
    for (const Case& k : cases) {
      // A new canvas for each cell keeps the font colour of the one before from counting as this
      // cell's.
      RecordingCanvas canvas;
      cmcCellCapsule drawn = CapsuleOf(CT_Null, k.cell);
      drawn.Canvas = &canvas;
      Handle(drawn);
      const bool grey = canvas.FontColor() == 0x808080;
      EXPECT_EQ(grey, k.grey && mode != 0) << k.cell << " mode " << int(mode);
    }
  }
}

// Codes are single bytes from 0x4EA, so row 4 is 0x4EE. The off note belongs to the display alone;
// the editor opens with a bare 0 that can be typed over.
TEST_F(ChannelCellsTest, AScramblerCodeOfZeroIsMarkedOff) {
  *At(0x4EE) = 0;
  *At(0x4EA) = 77;
  EXPECT_EQ(Shown(CL_Scrm_Code, 4, CT_Scrm), "0 (off)");
  EXPECT_EQ(Shown(CL_Scrm_Code, 0, CT_Scrm), "77");
  EXPECT_EQ(KeyOn(CT_Scrm, CL_Scrm_Code, 4, CA_Edit).capsule.DisplayText, "0");
  TypeInto(CT_Scrm, CL_Scrm_Code, 4, "12");
  EXPECT_EQ(*At(0x4EE), 12);
}

// The binding list is walked by cell, but the handler also needs a category. The range test relies
// on the channel cell ids running without a foreign id from the receive frequency to the scan tag.
uint32_t PageCategory(int32_t cell) {
  if (cell >= CL_PersConv_FreqRx && cell <= CL_PersConv_ScanTag) return CT_Conv;
  if (cell == CL_Scrm_Code) return CT_Scrm;
  return cell == CL_DtmfCode ? CT_Dtmf : CT_Null;
}

// The DTMF memories are empty in the initial image.
TEST_F(ChannelCellsTest, EveryCellShowsTheInitialImageWithTheProjectOverlay) {
  UseProjectFiles();
  // An unused channel draws its receive frequency blank, so row 0 is put in use before empty cells
  // are collected.
  UseChannel(0);
  EXPECT_EQ(CellsShownEmpty(CellBindingTable::ChannelCells(), PageCategory),
            std::vector<int32_t>{CL_DtmfCode});
}

}  // namespace

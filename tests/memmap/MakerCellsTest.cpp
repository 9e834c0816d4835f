/*
 * Types, picks and presses keys on the maker cells and compares the text they show with the bytes
 * they store between 0x0B and 0x24. The tests set the bytes directly, go through the cell handler
 * and read the same bytes back, so both directions of each conversion are pinned down. They run on
 * a small overlay of three lists, except for the last one, which switches to the project's overlay
 * and the initial images.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/indMain.h"
#include "memmap/CellBindingTable.h"
#include "memmap/InitialImageTest.h"

namespace {

class MakerCellsTest : public InitialImageTest {
 protected:
  MakerCellsTest() {
    // The order of the items matters: item 0 belongs to a cleared bit and item 1 to a set one.
    UseOverlay(
        "#GI_Sheet_Sel_Misc_OnOff_I_Cells\n"
        "{(%Flex0[0])}On|{(%Flex0[1])}Off\n"
        "#GI_Sheet_Sel_Maker_DtcsPolarity_Cells\n"
        "{(%Flex0[0])}Normal|{(%Flex0[1])}Reverse\n"
        "#GI_Sheet_Sel_Maker_PllRef_Cells\n"
        "{(%Flex0[0])}12.8 MHz|{(%Flex0[1])}14.4 MHz\n"
        "#End_Of_Ovl\n");
  }

  void SetIf(uint8_t b0, uint8_t b1, uint8_t b2) {
    *At(0x10) = b0;
    *At(0x11) = b1;
    *At(0x12) = b2;
  }
  std::string IfBytes() {
    // Three pairs of digits with two blanks and the closing zero take 9 of the 16 characters.
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", *At(0x10), *At(0x11), *At(0x12));
    return text;
  }
};

// The first half byte holds the sign, 8 for negative, and the other five hold the digits of the
// value in kHz. So -10.7 is 8 and 10700, stored as 81 07 00, and 7.05 is 0 and 07050, stored as 00
// 70 50. Too large a value ends at 99.975, and letters in front of the number are skipped.
TEST_F(MakerCellsTest, IntermediateFrequencyIsSignedPackedDecimalInSteps) {
  struct Case {
    const char* typed;
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"45.525", "04 55 25", " 45.52500"},
      {"45.51", "04 55 00", " 45.50000"},  // 45510 kHz lies off the 25 kHz raster
      {"-10.7", "81 07 00", "-10.70000"},
      {"150", "09 99 75", " 99.97500"},
      {"MHz 7.05", "00 70 50", "  7.05000"},
  };
  for (const Case& k : cases) {
    // Each case starts from 45.500, so no result depends on the one before.
    SetIf(0x04, 0x55, 0x00);
    EXPECT_EQ(TypeInto(CT_Null, CL_Maker_IFFrequency, 0, k.typed).capsule.DisplayText, k.shown)
        << k.typed;
    EXPECT_EQ(IfBytes(), k.bytes) << k.typed;
  }
}

TEST_F(MakerCellsTest, APositiveFrequencyClearsTheSign) {
  SetIf(0x81, 0x07, 0x00);
  EXPECT_EQ(Shown(CL_Maker_IFFrequency), "-10.70000");
  // The digits stay the same, so the change of the first byte from 81 to 01 is the sign alone.
  TypeInto(CT_Null, CL_Maker_IFFrequency, 0, "10.7");
  EXPECT_EQ(IfBytes(), "01 07 00");
}

TEST_F(MakerCellsTest, IntermediateFrequencyKeysStartTyping) {
  SetIf(0x04, 0x55, 0x00);
  // Space opens the editor with the present value, without the blank that pads it on display. A
  // minus sign starts a new text instead, with the caret behind it, and a letter starts nothing.
  // The bytes stay as they were, since no text has been entered yet.
  Answer enter = KeyOn(CT_Null, CL_Maker_IFFrequency, 0, CA_Space);
  EXPECT_EQ(enter.result, CR_EditText);
  EXPECT_EQ(enter.capsule.DisplayText, "45.50000");
  Answer minus = KeyOn(CT_Null, CL_Maker_IFFrequency, 0, '-');
  EXPECT_EQ(minus.result, CR_EditText);
  EXPECT_EQ(minus.capsule.DisplayText, "-");
  EXPECT_EQ(minus.capsule.SelStart, 1);
  EXPECT_EQ(KeyOn(CT_Null, CL_Maker_IFFrequency, 0, 'x').result, CR_None);
  EXPECT_EQ(IfBytes(), "04 55 00");
}

TEST_F(MakerCellsTest, DecoderSettingIsShownWithItsOffset) {
  *At(0x23) = 1;
  // The shown value is the byte plus 11. Typing 15 therefore stores 4, and 30 is held at the
  // largest byte, 12, which stands for 23.
  EXPECT_EQ(Shown(CL_Maker_Decode), "12");
  TypeInto(CT_Null, CL_Maker_Decode, 0, "30");
  EXPECT_EQ(*At(0x23), 12);
  TypeInto(CT_Null, CL_Maker_Decode, 0, "15");
  EXPECT_EQ(*At(0x23), 4);
}

// The byte 150 reads as 0.150 where a step is a millisecond and as 1.500 for the three cells with
// steps of ten milliseconds.
TEST_F(MakerCellsTest, TimersAreShownInSeconds) {
  struct Case {
    int32_t cell;
    int32_t offset;
    const char* shown;  // of the byte value 150
  } cases[] = {
      {CL_Maker_SignalDetectTimer, 0x18, "  0.150"},  {CL_Maker_NoiseDetectTimer, 0x19, "  0.150"},
      {CL_Maker_SQLDelayResetTimer, 0x1A, "  0.150"}, {CL_Maker_TXPLLFastTimer, 0x1B, "  0.150"},
      {CL_Maker_RXPLLFastTimer, 0x1C, "  0.150"},     {CL_Maker_TXMuteTimer, 0x1D, "  0.150"},
      {CL_Maker_RXMuteTimer, 0x1E, "  0.150"},        {CL_Maker_Let, 0x24, "  0.150"},
      {CL_Maker_PSave_OffTimer, 0x15, "  1.500"},     {CL_Maker_PSave_OnTimer1, 0x16, "  1.500"},
      {CL_Maker_PSave_OnTimer2, 0x17, "  1.500"},
  };
  for (const Case& k : cases) {
    *At(k.offset) = 150;
    EXPECT_EQ(Shown(k.cell), k.shown) << k.cell;
    *At(k.offset) = 0;
    EXPECT_EQ(Shown(k.cell), "  0.000") << k.cell;  // no off text
  }
}

TEST_F(MakerCellsTest, PlainBytesTakeTheirFullRange) {
  const int32_t cells[] = {CL_Maker_Attack, CL_Maker_Release, CL_Maker_PS};
  for (int32_t i = 0; i < 3; ++i) {
    // The three cells lie at 0x20, 0x21 and 0x22 in the order of the array, and 300 is held at 255
    // instead of wrapping to 44.
    TypeInto(CT_Null, cells[i], 0, "300");
    EXPECT_EQ(*At(0x20 + i), 255) << cells[i];
  }
}

TEST_F(MakerCellsTest, SwitchesAreSingleBitsOfTheMakerByte) {
  struct Case {
    int32_t cell;
    uint8_t bit;
  } cases[] = {{CL_Maker_SQLDelay, 0x80},
               {CL_Maker_TXPolarity, 0x40},
               {CL_Maker_RXPolarity, 0x20},
               {CL_Maker_PLLReference, 0x04}};
  // The start value 0x13 has none of the four bits set, so setting 0x80 must give 0x93 and
  // clearing it must give 0x13 again. A write that touched a neighbouring bit would show.
  for (const Case& k : cases) {
    *At(0x0B) = 0x13;
    PickIn(CT_Null, k.cell, 0, 1);
    EXPECT_EQ(*At(0x0B), 0x13 | k.bit) << k.cell;
    PickIn(CT_Null, k.cell, 0, 0);
    EXPECT_EQ(*At(0x0B), 0x13) << k.cell;
  }
  *At(0x0B) = 0x04;
  EXPECT_EQ(Shown(CL_Maker_PLLReference), "14.4 MHz");
}

TEST_F(MakerCellsTest, BoundOutsideTheMakerModeAlike) {
  // The capsule is built by hand because this test needs the handler of its own indMain, whose
  // radio is separate from the fixture's.
  indMain main;
  main.Radio.CurrentImage.SetByte(0x20, 77);
  for (bool maker : {false, true}) {
    main.MakerMode = maker;
    cmcCellObj cell;
    cell.CellId = CL_Maker_Attack;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    main.ActiveCell().HandleCell(capsule, false);
    EXPECT_EQ(capsule.DisplayText, "77") << maker;
  }
}

TEST_F(MakerCellsTest, EveryCellShowsTheInitialImageWithTheProjectOverlay) {
  // Has to come first, as the constructor's overlay lacks texts that the full set of cells needs.
  UseProjectFiles();
  EXPECT_EQ(CellsShownEmpty(CellBindingTable::MakerCells()), std::vector<int32_t>{});
}

}  // namespace

/*
 * Checks the setting cells against the exact image bytes and bits they stand for. A test puts
 * bytes into the image, draws a cell or sends it a pick or a typed text, and then compares the
 * shown text, the warning flag or the bytes left behind. The fixture's overlay supplies the texts,
 * so what a cell shows also tells which choice list it used. The scrambler tests tie three places
 * together: the selection at 0x9A, the five slot codes from 0x4EA and the cells that warn about
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "memmap/CellBindingTable.h"
#include "memmap/InitialImageTest.h"

namespace {

class SettingCellsTest : public InitialImageTest {
 protected:
  // The lists hold just the values the tests store or pick, for example 0, 5 and 15 for the
  // ringer. A test that stores another value in such a cell needs an entry for it here.
  SettingCellsTest() {
    UseOverlay(
        "#GI_AppInd_ScrmCodeOff\n"
        " (off)\n"
        "#GI_Sheet_Sel_KeyAssign_Trunk_Cells\n"
        "{(%Flex0[0])}None|{(%Flex0[1])}Trunk 1\n"
        "#GI_Sheet_Sel_KeyAssign_Conve_Cells\n"
        "{(%Flex0[0])}None|{(%Flex0[1])}Conve 1\n"
        "#GI_Sheet_Sel_KeyAssign_UpOnly_Cells\n"
        "{(%Flex0[0])}None|{(%Flex0[1])}Up\n"
        "#GI_Sheet_Sel_KeyAssign_DownOnly_Cells\n"
        "{(%Flex0[0])}None|{(%Flex0[1])}Down\n"
        "#GI_Sheet_Sel_Misc_Enable_Cells\n"
        "{(%Flex0[0])}Disable|{(%Flex0[1])}Enable\n"
        "#GI_Sheet_Sel_Ringer_Cells\n"
        "{(%Flex0[0])}Off|{(%Flex0[5])}Level 5|{(%Flex0[15])}Level 15\n"
        "#GI_Sheet_Sel_Scrambler_Cells\n"
        "{(%Flex0[0])}Off|{(%Flex0[2])}Code 2\n"
        "#End_Of_Ovl\n");
  }
};

// Rows 0 to 5 use the general list of their key group, row 6 the up list and row 7 the down list.
// The cases sit on both sides of that border.
TEST_F(SettingCellsTest, KeysTakeTheirListByRow) {
  struct Case {
    int32_t cell;
    int32_t row;
    const char* shown;  // of the byte value 1
  } cases[] = {
      {CL_Key_Trunk, 0, "Trunk 1"}, {CL_Key_Trunk, 5, "Trunk 1"}, {CL_Key_Trunk, 6, "Up"},
      {CL_Key_Trunk, 7, "Down"},    {CL_Key_Conve, 0, "Conve 1"}, {CL_Key_Conve, 5, "Conve 1"},
      {CL_Key_Conve, 6, "Up"},      {CL_Key_Conve, 7, "Down"},
  };
  // Covers both groups of eight keys. With the same value in each byte, a different text can only
  // come from a different list.
  for (int32_t offset = 0xA0; offset < 0xB0; ++offset) *At(offset) = 1;
  for (const Case& k : cases)
    EXPECT_EQ(Shown(k.cell, k.row), k.shown) << k.cell << " row " << k.row;
}

TEST_F(SettingCellsTest, AKeyIsTheByteOfItsRow) {
  // The second group starts at 0xA8, so its row 3 is 0xAB; row 7 of the first group is 0xA7.
  PickIn(CT_Null, CL_Key_Conve, 3, 1);
  PickIn(CT_Null, CL_Key_Trunk, 7, 1);
  // The other fourteen bytes are expected to be 0, which catches a pick that lands in a
  // neighbouring row.
  for (int32_t offset = 0xA0; offset < 0xB0; ++offset)
    EXPECT_EQ(*At(offset), offset == 0xAB || offset == 0xA7 ? 1 : 0) << offset;
}

TEST_F(SettingCellsTest, EachEnableIsOneBitOfTheArray) {
  struct Case {
    int32_t cell;
    int32_t offset;
    uint8_t bit;
  } cases[] = {
      {CL_Set_SysInfoEnable, 0xDE, 0x80},       {CL_Set_BacklightEnable, 0xDE, 0x40},
      {CL_Set_RingerSetEnable, 0xDE, 0x20},     {CL_Set_BeepLevelSetEnable, 0xDE, 0x10},
      {CL_Set_ContrastEnable, 0xDE, 0x02},      {CL_Set_SquelchSetEnable, 0xDE, 0x01},
      {CL_Set_AFMinLevelSetEnable, 0xDF, 0x80}, {CL_Set_CompanderEnable, 0xDF, 0x40},
      {CL_Set_MicGainEnable, 0xDF, 0x20},       {CL_Set_VoxGainEnable, 0xDF, 0x10},
      {CL_Set_VoxDelayEnable, 0xDF, 0x08},      {CL_Set_ScramblerEnable, 0xDF, 0x04},
  };
  // 0x0C and 0x03 are the bits that no case names. They are set beforehand to prove that a pick
  // keeps them: the first case must turn 0x0C into 0x8C and leave 0xDF at 0x03.
  for (const Case& k : cases) {
    *At(0xDE) = 0x0C;
    *At(0xDF) = 0x03;
    PickIn(CT_Null, k.cell, 0, 1);
    EXPECT_EQ(*At(0xDE), k.offset == 0xDE ? 0x0C | k.bit : 0x0C) << k.cell;
    EXPECT_EQ(*At(0xDF), k.offset == 0xDF ? 0x03 | k.bit : 0x03) << k.cell;
    EXPECT_EQ(Shown(k.cell), "Enable") << k.cell;
  }
}

// The ringer level is the high nibble and the beep level the low one. Picking 5 turns 0x3A into
// 0x5A, and picking 15 then gives 0x5F, so each write must keep the other half.
TEST_F(SettingCellsTest, LevelsShareTheirByteByNibbles) {
  *At(0x90) = 0x3A;
  PickIn(CT_Null, CL_Set_RingerLevel, 0, 5);
  EXPECT_EQ(*At(0x90), 0x5A);
  PickIn(CT_Null, CL_Set_BeepLevel, 0, 15);
  EXPECT_EQ(*At(0x90), 0x5F);
  EXPECT_EQ(Shown(CL_Set_RingerLevel), "Level 5");
  EXPECT_EQ(Shown(CL_Set_BeepLevel), "Level 15");
}

// 0x55 alternates set and clear bits, so a lost neighbour shows. Backlight takes the low two bits
// (01 becomes 10, giving 0x56), the compander switch bit 7, and the two vox settings one nibble
// each of 0x91.
TEST_F(SettingCellsTest, FieldsNarrowerThanAByteKeepTheOtherBits) {
  struct Case {
    int32_t cell;
    int32_t offset;
    int32_t value;
    uint8_t after;  // from 0x55
  } cases[] = {
      {CL_Set_Backlight, 0x9E, 2, 0x56},
      {CL_Set_CompanderOn, 0x9E, 1, 0xD5},
      {CL_Set_VoxGain, 0x91, 9, 0x59},
      {CL_Set_VoxDelay, 0x91, 9, 0x95},
  };
  for (const Case& k : cases) {
    *At(k.offset) = 0x55;
    PickIn(CT_Null, k.cell, 0, k.value);
    EXPECT_EQ(*At(k.offset), k.after) << k.cell;
  }
}

TEST_F(SettingCellsTest, WholeByteSettings) {
  PickIn(CT_Null, CL_Set_Contrast, 0, 7);
  PickIn(CT_Null, CL_Set_MicGain, 0, 3);
  // A number too large for the byte is limited to 255; cut to its low eight bits, 300 would be
  // stored as 44.
  TypeInto(CT_Null, CL_Set_SquelchLevel, 0, "300");
  TypeInto(CT_Null, CL_Set_AFMinLevel, 0, "12");
  EXPECT_EQ(*At(0x96), 7);
  EXPECT_EQ(*At(0x95), 3);
  EXPECT_EQ(*At(0x93), 255);
  EXPECT_EQ(*At(0x94), 12);
}

// The selection counts from 1 and the slot rows from 0: selection 2 means row 1, whose code is at
// 0x4EB. A code of 0 is an off slot, and both cells warn of it.
TEST_F(SettingCellsTest, ASelectedScramblerSlotThatIsOffWarns) {
  *At(0x4EA) = 9;
  *At(0x4EB) = 0;
  *At(0x9A) = 2;
  Answer selection = DrawCell(CT_Null, CL_Set_Scrambler);
  EXPECT_EQ(selection.capsule.DisplayText, "Code 2");
  EXPECT_TRUE(selection.capsule.Warning);
  Answer slot = DrawCell(CT_Null, CL_ScrmSel, 1);
  EXPECT_EQ(slot.capsule.DisplayText, "Code=0 (off)");
  EXPECT_TRUE(slot.capsule.Warning);
  Answer used = DrawCell(CT_Null, CL_ScrmSel);
  EXPECT_EQ(used.capsule.DisplayText, "Code=9");
  EXPECT_FALSE(used.capsule.Warning);
}

TEST_F(SettingCellsTest, TheScramblerWarningFollowsTheSelection) {
  *At(0x4EA) = 9;
  *At(0x4EB) = 0;
  *At(0x9A) = 1;
  EXPECT_FALSE(Warns(CL_Set_Scrambler));
  // The warning in the answer to a pick already goes by the new selection, so the value has to be
  // stored before the check is made.
  EXPECT_TRUE(PickIn(CT_Null, CL_Set_Scrambler, 0, 2).capsule.Warning);
  EXPECT_FALSE(PickIn(CT_Null, CL_Set_Scrambler, 0, 0).capsule.Warning);  // none selected
  EXPECT_EQ(*At(0x9A), 0);
}

// A stored selection of no slot warns; the bytes after the five codes are
// never taken for a code.
TEST_F(SettingCellsTest, ASelectionOfNoSlotWarns) {
  // Reaches as far as selection 255 could index, 0x4EA + 254. A check that read past the five
  // codes would find a 7 there, take the slot for used and not warn.
  for (int32_t a = 0x4EA; a < 0x4EA + 255; ++a) *At(a) = 7;
  for (uint8_t selection : {6, 7, 200, 255}) {
    *At(0x9A) = selection;
    EXPECT_TRUE(Warns(CL_Set_Scrambler)) << int(selection);
  }
  *At(0x9A) = 5;
  EXPECT_FALSE(Warns(CL_Set_Scrambler));
}

TEST_F(SettingCellsTest, TheScramblerCheckAsksTheSelection) {
  *At(0x9A) = 2;
  // Slot 2 has to be off in the initial image for this to warn, since the test sets only the
  // selection.
  EXPECT_TRUE(Warns(CL_Check_SetMode_Scrm));
  *At(0x4EB) = 5;
  EXPECT_FALSE(Warns(CL_Check_SetMode_Scrm));
}

TEST_F(SettingCellsTest, EveryCellShowsTheInitialImageWithTheProjectOverlay) {
  UseProjectFiles();
  // Comparing with an empty vector makes a failure print the offending entries, not just that
  // there are some.
  EXPECT_EQ(CellsShownEmpty(CellBindingTable::SettingCells()), std::vector<int32_t>{});
}

}  // namespace

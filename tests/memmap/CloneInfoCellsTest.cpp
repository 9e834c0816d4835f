#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cells/CellIds.h"
#include "memmap/CellHandlerFixture.h"

namespace {

const char kOverlay[] =
    "#GI_AppInd_Model\nCPS\nMPT\n"
    "#GI_Mess_CloneInfo_PllRef\nRef 0\nRef 1\nRef 2\nRef 3\nRef 4\nRef 5\nRef 6\nRef 7\n"
    "#GI_Mess_CloneInfo_Opt_OpA\nOption A\n"
    "#GI_Mess_CloneInfo_Opt_OpB\nOption B\n"
    "#GI_Mess_CloneInfo_Opt_OpC\nOption C\n"
    "#GI_Mess_CloneInfo_OverVolt\nOver-voltage guard\n"
    "#End_Of_Ovl\n";

// Offsets into the clone information block, not into the radio image.
constexpr int kRevision = 34;
constexpr int kSerial = 37;
constexpr int kOption = 46;
constexpr int kModel = 48;

class CloneInfoCellsTest : public CellHandlerTest {
 protected:
  CloneInfoCellsTest() { UseOverlay(kOverlay); }

  std::string Show(int32_t cell_id, int32_t row = 0) {
    Run(CT_Null, cell_id, row);
    return capsule.DisplayText;
  }
  // Copies exactly eight characters without a terminator, so the text must have at least that
  // many.
  void SetSerial(const char* text) { std::memcpy(radio.CloneInfoBlock + kSerial, text, 8); }
};

// The eight hex digits split into two, one and five: 0A, 1 and 00010 give 010, 01 and 000016. The
// last part is padded to six digits but may grow to seven. A single character that is no hex digit
// turns the whole number into dashes.
TEST_F(CloneInfoCellsTest, SerialNumber) {
  SetSerial("0A1FFFFF");
  EXPECT_EQ(Show(CL_CloneInfo_Esn), "010/01/1048575");
  SetSerial("0a100010");
  EXPECT_EQ(Show(CL_CloneInfo_Esn), "010/01/000016");
  SetSerial("0A1FFFFG");
  EXPECT_EQ(Show(CL_CloneInfo_Esn), "---/--/------");
  SetSerial("0A1 FFFF");
  EXPECT_EQ(Show(CL_CloneInfo_Esn), "---/--/------");
}

// The low three bits are read backwards: 001 becomes 100, so model 1 selects entry 4. Higher bits
// do not count, as 0xF8 shows.
TEST_F(CloneInfoCellsTest, PllReferenceReadsTheLowBitsInReverse) {
  const struct {
    uint8_t model;
    const char* text;
  } cases[] = {{0x01, "Ref 4"}, {0x04, "Ref 1"}, {0x02, "Ref 2"}, {0x07, "Ref 7"}, {0xF8, "Ref 0"}};
  for (const auto& c : cases) {
    radio.CloneInfoBlock[kModel] = c.model;
    EXPECT_EQ(Show(CL_CloneInfo_PllRef), c.text) << int(c.model);
  }
}

TEST_F(CloneInfoCellsTest, Options) {
  const struct {
    uint8_t option;
    const char* text;
  } cases[] = {
      {0x38, "Option A\nOption C\n"},
      {0x08, "Option C\n"},
      {0x20, "Option B\n"},
      {0x10, ""},
      {0x00, ""},
  };
  for (const auto& c : cases) {
    radio.CloneInfoBlock[kOption] = c.option;
    EXPECT_EQ(Show(CL_CloneInfo_Option), c.text) << int(c.option);
  }
}

TEST_F(CloneInfoCellsTest, ModelRevisionAndOverVoltage) {
  EXPECT_EQ(Show(CL_CloneInfo_Model), "MPT");
  EXPECT_EQ(Show(CL_CloneInfo_OverVolt), "");
  EXPECT_EQ(Show(CL_CloneInfo_Revision), "0.0");
  radio.CloneInfoBlock[kModel] = 0x18;
  radio.CloneInfoBlock[kRevision] = 0x2B;
  EXPECT_EQ(Show(CL_CloneInfo_Model), "CPS");
  EXPECT_EQ(Show(CL_CloneInfo_OverVolt), "Over-voltage guard");
  // Each half of the byte is printed in decimal, so 0x2B is 2.11.
  EXPECT_EQ(Show(CL_CloneInfo_Revision), "2.11");
}

TEST_F(CloneInfoCellsTest, CommentsAreShownOnly) {
  std::memcpy(radio.CloneInfoBlock + 2, "RADIO 1\x01        ", 16);
  std::memcpy(radio.CloneInfoBlock + 18, "SITE A          ", 16);
  EXPECT_EQ(Show(CL_CloneInfo_Comment, 0), "RADIO 1");
  EXPECT_EQ(Show(CL_CloneInfo_Comment, 1), "SITE A");

  capsule = cmcCellCapsule();
  cell = cmcCellObj();
  cell.Category = CT_Null;
  cell.CellId = CL_CloneInfo_Comment;
  capsule.Cell = &cell;
  // With a grid set, the edit key counts as pressed in a sheet. The handler must swallow it by
  // clearing the action and leave the image as it was.
  capsule.Grid = &cell;
  capsule.Action = CA_Edit;
  EXPECT_EQ(indActiveCell(radio, host).HandleCell(capsule, false), CR_None);
  EXPECT_EQ(capsule.Action, 0);
  EXPECT_FALSE(radio.CurrentImage.Differs(radio.SavedImage));
}

}  // namespace

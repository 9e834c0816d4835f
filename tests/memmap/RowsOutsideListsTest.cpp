// A row outside the list that its cell edits reaches no binding: the call
// changes nothing, reads nothing and asks for nothing, whatever the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cells/CellIds.h"
#include "memmap/AreaCellTest.h"

namespace {

// A row with typed set goes through TypeInto and its action is ignored. A row with typed null goes
// through KeyOn, which needs the action.
struct OutsideRow {
  const char* name;
  uint32_t category;
  int32_t cell;
  int32_t row;
  // The zeros beside typed texts are only fillers, as the loop picks the path by typed alone.
  int32_t action;  // 0: the text is typed
  const char* typed;
};

// The rows mix the first one past a list with ones far off. DTMF memories take 13 bytes each and
// end at row 3, so row 4 is the nearest miss, while row 200000000 gives an offset of 2600000000,
// more than a signed 32-bit integer holds. A bounds check made on the computed offset instead of
// the row could let that one through.
const OutsideRow kOutsideRows[] = {
    {"ConvKeyBeyondItsEight", CT_Null, CL_Key_Conve, 100, CA_Space, nullptr},
    {"TrunkKeyAfterTheLast", CT_Null, CL_Key_Trunk, 8, CA_Space, nullptr},
    {"KeyFarBeyondTheImage", CT_Null, CL_Key_Conve, 9999999, CA_Space, nullptr},
    {"KeyBelowTheFirst", CT_Null, CL_Key_Trunk, -1, CA_Space, nullptr},
    {"DtmfCodeInItsCategory", CT_Dtmf, CL_DtmfCode, 5, 0, "123456"},
    {"DtmfCodeWithoutCategory", CT_Null, CL_DtmfCode, 4, 0, "123456"},
    {"DtmfCodeWhoseOffsetOverflows", CT_Dtmf, CL_DtmfCode, 200000000, 0, "1"},
    {"ScramblerCode", CT_Scrm, CL_Scrm_Code, 5, 0, "7"},
    {"ScramblerCodeWithoutCategory", CT_Null, CL_Scrm_Code, 12, 0, "7"},
    {"ScramblerSlot", CT_Null, CL_ScrmSel, 5, CA_Edit, nullptr},
    {"Channel", CT_Conv, CL_PersConv_FreqRx, 32, 0, "450.1"},
    {"ChannelWithoutCategory", CT_Null, CL_PersConv_FreqRx, 32, 0, "450.1"},
    {"AadEntryFarDown", CT_Aad, CL_Aad_Type, 9999999, CA_Space, nullptr},
    {"HuntChannelAfterAFullList", CT_HuntCh, CL_HuntNCh, 40, 0, "100"},
    {"SelectableGroupName", CT_SelGrp, CL_SelGrp_Text, 16, 0, "NAME"},
    {"UserCharacter", CT_CEdit, CL_Pcg, 16, CA_Delete, nullptr},
    {"StatusCallQuery", CT_StCall, CL_CallSC_Query, 32, CA_Delete, nullptr},
};

class RowsOutsideListsTest : public AreaCellTest {
 protected:
  // Gives the cells real choices and a delete question, so that a key which did reach a byte would
  // have a value to step to or a box to open.
  RowsOutsideListsTest() {
    UseOverlay(ChoiceList("GI_Sheet_Sel_KeyAssign_Conve", {{0, "A"}, {1, "B"}}) +
               ChoiceList("GI_Sheet_Sel_KeyAssign_Trunk", {{0, "A"}, {1, "B"}}) +
               ChoiceList("GI_Sheet_Sel_AadType", {{0, "A"}, {1, "B"}}) +
               "#GI_AppMess_Confirm_CEdit_Delete\nDelete?\n#End_Of_Ovl\n");
    // The pattern differs from byte to byte, so a stray copy or write shows up. The two counts
    // must be set after it: the fill alone would leave 123 at 0xECE and 186 at 0xF49.
    for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a) *At(a) = static_cast<uint8_t>(a * 13 + 5);
    *At(0xECE) = 40;  // a full hunt channel list
    *At(0xF49) = 5;   // five AAD entries
  }
};

TEST_F(RowsOutsideListsTest, ReachNoBinding) {
  for (const OutsideRow& c : kOutsideRows) {
    // Taken anew for each row, so one failing row does not make the rows after it fail too.
    cmcEeprom before;
    before.Assign(radio.CurrentImage);
    const Answer answer = c.typed ? TypeInto(c.category, c.cell, c.row, c.typed)
                                  : KeyOn(c.category, c.cell, c.row, c.action);
    EXPECT_TRUE(radio.CurrentImage.Equals(before)) << c.name;
    EXPECT_EQ(answer.capsule.DisplayText, "") << c.name;
    EXPECT_FALSE(answer.capsule.Warning) << c.name;
    EXPECT_EQ(answer.result, CR_None) << c.name;
    EXPECT_EQ(answer.capsule.GotoRequest, 0) << c.name;
    EXPECT_EQ(answer.capsule.RepeatAction, 0u) << c.name;
  }
  // Checked once for the whole table, the two Delete rows included, so a failure here does not
  // tell which row opened a box.
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The last row of each of these lists is still reached.
TEST_F(RowsOutsideListsTest, TheLastRowOfEachListIsStillReached) {
  *At(0xA8 + 5) = 1;
  EXPECT_EQ(DrawCell(CT_Null, CL_Key_Conve, 5).capsule.DisplayText, "B");
  EXPECT_NE(TypeInto(CT_Dtmf, CL_DtmfCode, 3, "123").capsule.DisplayText, "");
  // Row 3 starts 3 * 13 = 39 bytes after the first memory, at 0x4DB.
  EXPECT_EQ(Read(0x4B4 + 13 * 3, 2), 0x0312u);
  EXPECT_NE(DrawCell(CT_Null, CL_ScrmSel, 4).capsule.DisplayText, "");
  EXPECT_EQ(TypeInto(CT_Conv, CL_PersConv_FreqRx, 31, "146.5125").capsule.DisplayText, "146.51250");
}

}  // namespace

/*
 * Runs whole cells through HandleCell and checks what happens around a cell's own handler: the
 * fallback text, the list stage that may finish the call early, the translation of menu picks, the
 * repaint flags and the notice to the host. Results are read from the capsule, the image bytes and
 * the host's change counter. The last tests cover the table that maps cell ids to handlers,
 * including the fatal exits for a bad table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/CellIds.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CellHandlerFixture.h"
#include "memmap/GatherBindings.h"

namespace {

constexpr int32_t kChannels = 0x260;
constexpr int32_t kSelGrp = 0x9BC;

class HandleCellFrameTest : public CellHandlerTest {
 protected:
  HandleCellFrameTest() {
    // The second text is needed because deleting a used channel asks for confirmation with it.
    UseOverlay("#GI_Sys_AppTitle\nQX-48DN\n#GI_AppMess_Conv_Delete\nDelete?\n#End_Of_Ovl\n");
  }

  // Overwrites the whole flags byte at offset 12 of the entry, so other flags of that channel are
  // lost.
  void MarkChannelUnused(int32_t row) { SetBytes(kChannels + 18 * row + 12, {0x80}); }
};

TEST_F(HandleCellFrameTest, CellsWithoutAWrittenBindingShowTheirNumber) {
  // CL_None is 337, so the id after it reads 338. The four cells at the end stay blank instead of
  // showing a number.
  const struct {
    int32_t cell;
    const char* text;
  } cases[] = {
      {400, "400 *Yet*"},
      {CL_None + 1, "338 *Yet*"},
      {CL_PMenu_Delete, "51 *Yet*"},
      {CL_GroupCalls_Number, "72 *Yet*"},
      {CL_None, ""},
      {CL_Null, ""},
      {CL_Menu_Debug_Compare, ""},
      {CL_PMenu_Edit, ""},
  };
  for (const auto& c : cases) {
    Run(CT_Null, c.cell, 0);
    EXPECT_EQ(capsule.DisplayText, c.text) << c.cell;
  }
}

TEST_F(HandleCellFrameTest, ACaptionCellShowsItsCaption) {
  cell = cmcCellObj();
  cell.CellId = Flex0;
  cell.Category = CT_Null;
  cell.SetCaption("Receive");
  capsule = cmcCellCapsule();
  capsule.Cell = &cell;
  indActiveCell(radio, host).HandleCell(capsule, false);
  EXPECT_EQ(capsule.DisplayText, "Receive");
}

TEST_F(HandleCellFrameTest, AHandledListActionSkipsTheCell) {
  MarkChannelUnused(2);
  cell = cmcCellObj();
  cell.Category = CT_Conv;
  cell.CellId = FlexDtcs;
  cell.Row = 2;
  cell.SetCaption("Tone");
  capsule = cmcCellCapsule();
  capsule.Cell = &cell;
  indActiveCell(radio, host).HandleCell(capsule, false);
  // The list stage answers for a cell of an unused channel that isn't its receive frequency, so
  // the caption is not drawn. With the same cell and capsule moved to row 3, a used channel, the
  // caption appears.
  EXPECT_EQ(capsule.DisplayText, "");
  cell.Row = 3;
  indActiveCell(radio, host).HandleCell(capsule, false);
  EXPECT_EQ(capsule.DisplayText, "Tone");
}

TEST_F(HandleCellFrameTest, AClickActsAsEditOnAnUnusedChannel) {
  MarkChannelUnused(6);
  Run(CT_Conv, CL_PersConv_ToneTx, 6, CA_Click);
  // The click is turned into CA_Edit before the move, so the receive cell of the same row is
  // opened for editing when the caller repeats the action.
  EXPECT_EQ(capsule.RepeatAction, static_cast<uint32_t>(CA_Edit));
  EXPECT_EQ(capsule.GotoRequest, 1);
  EXPECT_EQ(capsule.GotoCategory, static_cast<uint32_t>(CT_Conv));
  EXPECT_EQ(capsule.GotoCellId, static_cast<uint32_t>(CL_PersConv_FreqRx));
  EXPECT_EQ(capsule.GotoRow, 6);
}

TEST_F(HandleCellFrameTest, TypedInputOnAnUnusedChannelGoesToItsReceiveCell) {
  MarkChannelUnused(1);
  cell = cmcCellObj();
  cell.Category = CT_Conv;
  cell.CellId = CL_PersConv_FreqTx;
  cell.Row = 1;
  capsule = cmcCellCapsule();
  capsule.Cell = &cell;
  capsule.InputKind = IK_Typed;
  capsule.InputText = "145.5";
  indActiveCell(radio, host).HandleCell(capsule, false);
  EXPECT_EQ(capsule.GotoRequest, 1);
  EXPECT_EQ(capsule.GotoCellId, static_cast<uint32_t>(CL_PersConv_FreqRx));
  // Typed text leads to the receive cell too, but leaves no action to be repeated there.
  EXPECT_EQ(capsule.RepeatAction, 0u);
}

TEST_F(HandleCellFrameTest, RepaintFlagsOfListOperations) {
  // The expected flags add up: a cell repaints itself, a channel adds its record, a carry adds the
  // neighbouring rows and a deletion the whole list. The selection group has no record flag, and
  // its carry arrives as a menu pick with action 0.
  const struct {
    uint32_t category;
    int32_t cell;
    int32_t row;
    int32_t action;
    int32_t pick;
    uint8_t flags;
  } cases[] = {
      {CT_Conv, CL_PersConv_FreqRx, 4, 0, 0, RF_Cell | RF_Record},
      {CT_Conv, CL_PersConv_FreqRx, 4, CA_CarryDown, 0, RF_Cell | RF_Record | RF_Neighbours},
      {CT_Conv, CL_PersConv_FreqRx, 4, CA_Copy, 0, RF_Cell | RF_Record},
      {CT_Conv, CL_PersConv_FreqRx, 4, CA_Delete, 0, RF_Cell | RF_Record | RF_All},
      {CT_SelGrp, CL_SelGrp_Text, 4, 0, CL_PMenu_CarryUp, RF_Cell | RF_Neighbours},
      {CT_SelGrp, CL_SelGrp_Text, 4, 0, 0, RF_Cell},
  };
  for (const auto& c : cases) {
    Run(c.category, c.cell, c.row, c.action, c.pick);
    EXPECT_EQ(repaint, c.flags) << c.category << " " << c.action << " " << c.pick;
  }
}

TEST_F(HandleCellFrameTest, AContextMenuPickRunsAsTheListAction) {
  // Row r is filled with the value r + 1. Carrying row 2 down therefore leaves 4 in row 2 and 3 in
  // row 3, and the goto follows the moved group to row 3. The pick is reset to 0 once it has been
  // turned into an action.
  NumberRows(kSelGrp, 16, 31);
  Run(CT_SelGrp, CL_SelGrp_Number, 2, 0, CL_PMenu_CarryDown);
  EXPECT_EQ(Byte(kSelGrp + 31 * 2), 4);
  EXPECT_EQ(Byte(kSelGrp + 31 * 3), 3);
  EXPECT_EQ(capsule.GotoRow, 3);
  EXPECT_EQ(capsule.GotoRequest, 1);
  EXPECT_EQ(capsule.PopupPick, 0);
}

TEST_F(HandleCellFrameTest, APickThatStaysAPickTellsTheApplication) {
  const int32_t tx_inhibit_byte = kChannels + 18 * 3 + 12;
  Run(CT_Conv, CL_PersConv_FreqTx, 3, 0);
  // Drawing the cell must not count as a change; the pick that sets the inhibit bit 0x40 counts as
  // one.
  EXPECT_EQ(host.changes, 0);
  Run(CT_Conv, CL_PersConv_FreqTx, 3, 0, CL_PMenu_TxInh);
  EXPECT_EQ(Byte(tx_inhibit_byte) & 0x40, 0x40);
  EXPECT_EQ(host.changes, 1);
}

class BindingTableDeathTest : public PlatformTest {};

// Serves as an address to bind and compare; what it does is irrelevant to these tests.
void ShowNothing(CellCall&) {}

TEST_F(BindingTableDeathTest, ACellBoundTwiceIsFatal) {
  const std::vector<CellBinding> first = {{CL_Pcg, ShowNothing}};
  const std::vector<CellBinding> second = {{CL_Maker_Let, ShowNothing}, {CL_Pcg, ShowNothing}};
  // EXPECT_EXIT runs the call in a child process, so the exit with code 3 doesn't end the test
  // program. The clash is between two tables: CL_Pcg, cell 316, is in the first and again behind a
  // valid entry in the second.
  EXPECT_EXIT(GatherBindings({&first, &second}), ::testing::ExitedWithCode(3),
              "^Cell 316 is bound twice.\n$");
  const std::vector<CellBinding> outside = {{CL_None, ShowNothing}};
  EXPECT_EXIT(GatherBindings({&outside}), ::testing::ExitedWithCode(3),
              "^Cell 337 has no place in the binding table.\n$");
}

TEST(BindingTableTest, GatheredHandlersAreFoundByCell) {
  const std::vector<CellBinding> table = {{CL_Pcg, ShowNothing}};
  const CellHandlers handlers = GatherBindings({&table});
  EXPECT_EQ(handlers[CL_Pcg], &ShowNothing);
  EXPECT_EQ(handlers[CL_Maker_Let], nullptr);
  // Find looks in the program's own table and accepts ids without a place in it, here CL_None and
  // -1, by returning null.
  EXPECT_NE(CellBindingTable::Find(CL_Check_SelGrp_Error), nullptr);
  EXPECT_EQ(CellBindingTable::Find(CL_None), nullptr);
  EXPECT_EQ(CellBindingTable::Find(-1), nullptr);
}

}  // namespace

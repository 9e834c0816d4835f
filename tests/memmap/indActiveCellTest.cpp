/*
 * Checks what a call of HandleCell does to a capsule and when the main controller hears of it. The
 * fixture joins a controller, a recording view, a cell and a capsule, and takes the handler from
 * the controller. The tests set the capsule's inputs, call the handler, and read back its outputs,
 * the collected repaint flags or the controller's state after the warning timer. The last tests
 * cover the mapping from category to list kind and the fatal exit on an unknown category.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/indMain.h"
#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "support/RecordingMainView.h"
#include "support/StatusOverlay.h"
#include "support/TestPlatform.h"

namespace {

class ActiveCellTest : public PlatformTest {
 protected:
  ActiveCellTest() {
    UseOverlay(std::string(kStatusSection) +
               "#GI_Sys_AppTitle\nQX-48DN\n#GI_WarningCheckList\n{(%CL_Check_SelGrp_Error:Page)}\n"
               "#End_Of_Ovl\n");
    main.SetView(&view);
    // The copy must come before the SetByte below; the other way round both images would be equal
    // and there would be no change for Modified to report.
    main.Radio.SavedImage.Assign(main.Radio.CurrentImage);
    main.Radio.CurrentImage.SetByte(0x100, 0x5A);  // unsaved change
    cell.Category = CT_Null;
    cell.CellId = CL_Null;
    cell.Row = 3;
    capsule.Cell = &cell;
    capsule.OnRepaint = [this](cmcCellCapsule&, uint8_t flags) { repaints.push_back(flags); };
  }

  // Whether the main controller was told that the image may have changed.
  bool MainWasTold() {
    // The test runs no event loop, so it moves the clock and polls the timer itself. Exactly one
    // mark must have reached the view since the fixture was built.
    clock.Advance(250);
    main.PollWarningTimer();
    return main.Modified && view.marks.size() == 1;
  }

  indMain main;
  RecordingMainView view;
  cmcCellObj cell;
  cmcCellCapsule capsule;
  // Must stay below main, which has to exist before it can hand out the handler.
  indActiveCell handler = main.ActiveCell();
  std::vector<uint8_t> repaints;
};

TEST_F(ActiveCellTest, FixedStepsOfEveryCall) {
  // Stale values go in first, so the call itself has to clear them; the goto row falls back to the
  // cell's own row, 3.
  capsule.DisplayText = "old";
  capsule.Warning = true;
  capsule.GotoCategory = 9;
  capsule.GotoCellId = 9;
  capsule.GotoRow = 9;
  EXPECT_EQ(handler.HandleCell(capsule, false), CR_None);
  EXPECT_EQ(capsule.DisplayText, "");
  EXPECT_FALSE(capsule.Warning);
  EXPECT_EQ(capsule.GotoCategory, static_cast<uint32_t>(CT_Null));
  EXPECT_EQ(capsule.GotoCellId, static_cast<uint32_t>(CL_Null));
  EXPECT_EQ(capsule.GotoRow, 3);
  EXPECT_EQ(capsule.GotoRequest, 0);
}

TEST_F(ActiveCellTest, ClickBecomesEdit) {
  capsule.Action = CA_Click;
  handler.HandleCell(capsule, false);
  EXPECT_EQ(capsule.Action, CA_Edit);
}

TEST_F(ActiveCellTest, ContextMenuPicksBecomeActions) {
  const struct {
    int32_t pick;
    int32_t action;
    int32_t pick_after;
  } cases[] = {
      {CL_PMenu_Edit, CA_Edit, 0},           {CL_PMenu_Copy, CA_Copy, 0},
      {CL_PMenu_Paste, CA_Paste, 0},         {CL_PMenu_CarryUp, CA_CarryUp, 0},
      {CL_PMenu_CarryDown, CA_CarryDown, 0}, {CL_PMenu_Delete, CA_Delete, 0},
      {CL_PMenu_Insert, CA_Insert, 0},       {CL_PMenu_Clear, 0, CL_PMenu_Clear},
      {CL_PMenu_TxInh, 0, CL_PMenu_TxInh},
  };
  // Most picks are used up and reset to 0, but Clear and TxInh give no action and stay in
  // PopupPick.
  for (const auto& c : cases) {
    capsule.Action = 0;
    capsule.PopupPick = c.pick;
    handler.HandleCell(capsule, false);
    EXPECT_EQ(capsule.Action, c.action) << c.pick;
    EXPECT_EQ(capsule.PopupPick, c.pick_after) << c.pick;
  }
  // A pick outweighs a click: the click alone would have become CA_Edit.
  capsule.Action = CA_Click;
  capsule.PopupPick = CL_PMenu_Copy;
  handler.HandleCell(capsule, false);
  EXPECT_EQ(capsule.Action, CA_Copy);
}

TEST_F(ActiveCellTest, RepaintsOnlyWhenNotifying) {
  handler.HandleCell(capsule, false);
  EXPECT_TRUE(repaints.empty());
  handler.HandleCell(capsule, true);
  EXPECT_EQ(repaints, std::vector<uint8_t>{RF_Cell});
  capsule.OnRepaint = nullptr;
  handler.HandleCell(capsule, true);
  EXPECT_EQ(repaints.size(), 1u);
}

TEST_F(ActiveCellTest, CellsOfAListRepaintTheirRecord) {
  cell.Category = CT_Conv;
  handler.HandleCell(capsule, true);
  EXPECT_EQ(repaints, std::vector<uint8_t>{RF_Cell | RF_Record});
}

TEST_F(ActiveCellTest, DrawingDoesNotTellTheMainController) {
  handler.HandleCell(capsule, true);
  EXPECT_FALSE(MainWasTold());
  EXPECT_FALSE(main.Modified);
}

TEST_F(ActiveCellTest, AnActionTellsTheMainController) {
  capsule.Action = CA_Edit;
  handler.HandleCell(capsule, false);
  EXPECT_TRUE(MainWasTold());
}

TEST_F(ActiveCellTest, DeliveredInputTellsTheMainController) {
  // No action is set here, so the pending input alone has to cause the report.
  capsule.InputKind = IK_Typed;
  capsule.InputText = "12";
  handler.HandleCell(capsule, false);
  EXPECT_TRUE(MainWasTold());
}

TEST_F(ActiveCellTest, CellWarningLeavesNoTrace) {
  handler.CellWarning(CT_Null, CL_Person_OwnNumber_Cps, 0);
  EXPECT_FALSE(MainWasTold());
  EXPECT_FALSE(main.Modified);
  EXPECT_TRUE(repaints.empty());
}

TEST(ActiveCellListKindTest, EachCategoryGivesItsListKind) {
  // Indexed by category: 11 gives 2 and 13 gives 1. The loop includes CT_None, so a category added
  // before it needs an entry here too.
  const uint8_t expected[] = {0, 0, 5, 6, 0, 0, 0, 8, 0, 0, 3, 2, 4, 1, 0, 0, 7, 0};
  for (uint32_t category = 0; category <= CT_None; ++category)
    EXPECT_EQ(indActiveCell::ListKindOf(category), expected[category]) << category;
}

class ActiveCellDeathTest : public PlatformTest {};

TEST_F(ActiveCellDeathTest, UnknownCategoryIsFatal) {
  // The call runs in a child process, so its exit does not end the test program. 18 is the first
  // index past the table above.
  EXPECT_EXIT(indActiveCell::ListKindOf(18), ::testing::ExitedWithCode(3),
              "^Unknown Cell Category.\n$");
  cmcCellObj cell;
  cell.Category = 40;
  cmcCellCapsule capsule;
  capsule.Cell = &cell;
  indMain main;
  EXPECT_EXIT(main.ActiveCell().HandleCell(capsule, false), ::testing::ExitedWithCode(3),
              "^Unknown Cell Category.\n$");
}

}  // namespace

/*
 * Shows the same small sheet with different initial cells, saved views, printers and openers, and
 * checks the cursor, scroll position and model that result. ShowWith makes a fresh sheet, hands it
 * the saved view and only then calls Show, whose result goes into the shared member shown. Later
 * checks read that member together with Current(), so both describe the latest Show.
 */
#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "ui/SheetTestSupport.h"
#include "ui/cuiSheetCore.h"

namespace {

class SheetCoreTest : public SheetTest {
 protected:
  // Row 1 holds own numbers of row positions 3 and 4, row 2 one of 4 again.
  const std::vector<std::string> kBody = {
      "{S}top|x|x", "x|{S(%CL_Person_OwnNumber_Cps[3])}a|{S(%CL_Person_OwnNumber_Cps[4])}b",
      "x|{S(%CL_Person_OwnNumber_Cps[4])}c|{(%CL_Person_OwnNumber_Cps[5])}d"};

  void ShowWith(int32_t initial_id, int32_t initial_row, cuiSheetCore::SavedView saved = {}) {
    Make("", "", kBody, initial_id, initial_row);
    sheet->SetSavedView(saved);
    shown = sheet->Show(canvas, 100);
  }
};

// Both (2, 1) and (1, 2) hold row position 4. The expected (2, 1) shows that the upper row wins,
// although the other match lies further left.
TEST_F(SheetCoreTest, InitialCellIsTheFirstMatchingSelectableCell) {
  ShowWith(CL_Person_OwnNumber_Cps, 4);
  EXPECT_EQ(Current(), (cuiCellPos{2, 1}));
  EXPECT_EQ(shown.scroll.left_col, -1);
  EXPECT_EQ(shown.scroll.top_row, -1);
}

TEST_F(SheetCoreTest, InitialCellThatDoesNotMatchLeavesTheBuildsCursor) {
  ShowWith(CL_Person_OwnNumber_Cps, 5);  // only a cell that cannot take the cursor
  EXPECT_EQ(Current(), (cuiCellPos{0, 0}));
  ShowWith(0, 0);
  EXPECT_EQ(Current(), (cuiCellPos{0, 0}));
}

TEST_F(SheetCoreTest, SavedViewIsRestored) {
  ShowWith(CL_Person_OwnNumber_Cps, 4, {1, 2, 1, 2});
  EXPECT_EQ(Current(), (cuiCellPos{1, 2}));
  EXPECT_EQ(shown.scroll.left_col, 1);
  EXPECT_EQ(shown.scroll.top_row, 2);
  EXPECT_FALSE(shown.grid_disabled);
}

// Cell (2, 2) exists but has no {S}, and column 7 is outside the three columns. Either one
// discards the scroll part of the view too.
TEST_F(SheetCoreTest, SavedViewOnACellThatCannotTakeTheCursorIsIgnored) {
  for (const cuiSheetCore::SavedView& saved :
       {cuiSheetCore::SavedView{2, 2, 1, 1}, cuiSheetCore::SavedView{7, 0, 1, 1}}) {
    ShowWith(CL_Person_OwnNumber_Cps, 4, saved);
    EXPECT_EQ(Current(), (cuiCellPos{0, 0})) << "the initial cell is not looked for either";
    EXPECT_EQ(shown.scroll.left_col, -1);
    EXPECT_EQ(shown.scroll.top_row, -1);
  }
}

TEST_F(SheetCoreTest, SheetWithoutSelectableCellsHasItsGridDisabled) {
  Build("", "", {"a|b", "c"});
  EXPECT_TRUE(shown.grid_disabled);
  ShowWith(0, 0);
  EXPECT_FALSE(shown.grid_disabled);
}

TEST_F(SheetCoreTest, PrinterResolutionGivesThePrintScale) {
  // The values fit dpi / 120 rounded down, with a minimum of 1: 359 gives 2 and 96 gives 1 instead
  // of 0.
  for (const auto& [dpi, scale] : {std::pair{600, 5}, std::pair{359, 2}, std::pair{96, 1}}) {
    Make("", "", {"a"});
    sheet->SetPrinter(dpi);
    sheet->Show(canvas, 100);
    EXPECT_EQ(sheet->Model().PrintScale(), scale) << dpi;
    EXPECT_TRUE(sheet->Model().Printing());
  }
}

TEST_F(SheetCoreTest, OpenerCapsuleIsCopied) {
  cmcCellCapsule opener;
  opener.InputText = "opened";
  Make("", "", {"a"}, 0, 0, &opener);
  opener.InputText = "changed";
  ASSERT_NE(sheet->Opener(), nullptr);
  EXPECT_NE(sheet->Opener(), &opener);
  EXPECT_EQ(sheet->Opener()->InputText, "opened");
}

}  // namespace

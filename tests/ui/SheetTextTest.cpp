/*
 * Checks the plain-text form of a drawn sheet: tabs between columns, a line end after each row and
 * " !" after a cell with a warning. The scripted answers can be set after Build because the
 * handler is asked only when SheetText draws the cells.
 */
#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "ui/SheetTestSupport.h"
#include "ui/SheetText.h"

namespace {

class SheetTextTest : public SheetTest {};

TEST_F(SheetTextTest, OneLinePerRowWithTabsBetweenCells) {
  Build("", "",
        {"Prefix|{S>(%CL_Person_OwnPrefix)}|unit", "{S(%CL_Person_OwnNumber_Cps)}", "",
         "two\\nlines|{(%CL_PersConv_FreqRx)}"});
  answers[CL_Person_OwnPrefix] = {"250", true};
  answers[CL_Person_OwnNumber_Cps] = {"1234"};
  answers[CL_PersConv_FreqRx] = {"450.000\n(narrow)"};
  // Rows are padded to the three columns of the widest row, and a line break inside a cell becomes
  // a backslash and n, so one row stays one line.
  EXPECT_EQ(SheetText(*sheet, canvas),
            "Prefix\t250 !\tunit\n"
            "1234\t\t\n"
            "\t\t\n"
            "two\\nlines\t450.000\\n(narrow)\t\n");
}

TEST_F(SheetTextTest, CellsAreDrawnInTheirLaidOutRectangles) {
  Build("", "", {"{W}abc|{(%CL_Person_OwnPrefix)}", "{H}x\\ny|z"});
  SheetText(*sheet, canvas);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].CellRect, (datRect{32, 0, 33, 1}));  // 3 x 8 + 8 wide; rows 1 and 34 high
  EXPECT_EQ(calls[0].Canvas, &canvas);
}

TEST_F(SheetTextTest, JoinedCellsAreEmpty) {
  Build("", "", {"{(%CL_Person_OwnPrefix)}|{+}|after"});
  answers[CL_Person_OwnPrefix] = {"long value"};
  EXPECT_EQ(SheetText(*sheet, canvas), "long value\t\tafter\n");
  // The joined column asks the handler nothing.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SheetTextTest, CellTextComesFromTheGivenFunction) {
  Build("", "", {"label|{(%CL_Pcg)}"});
  answers[CL_Pcg] = {"", true};
  const CellTextOf pattern = [](const cuiCellPainter::Drawn& drawn) {
    return drawn.cell->CellId == CL_Pcg ? std::string("<pattern>\n") : drawn.text;
  };
  EXPECT_EQ(SheetText(*sheet, canvas, pattern), "label\t<pattern>\\n !\n");
}

}  // namespace
